/*
 * Rewrites the text of a line edit while the user types, through a chain of mask, filter and money
 * formatters. FormattedLineEdit raises a flag around typing events; Qt then calls the validator,
 * which runs the chain from the last accepted text to the proposed one and writes the result back.
 * With the flag down, text is accepted as it is and only remembered as the start of the next edit.
 * The formatters keep no state between edits, so one can serve several fields.
 */
#include "ui/shared_widgets/input/text_formatters.h"

#include <algorithm>

#include <QEvent>
#include <QValidator>

#include "utils/math_utils.h"

// Each formatter gets the same `before` but the output of the one ahead of it, so the order of the
// chain matters. An empty chain returns `after` unchanged.
std::optional<TextEditValue> formatEdit(const TextFormatters& chain, const TextEditValue& before,
                                        const TextEditValue& after)
{
    TextEditValue value = after;
    for (const auto& formatter : chain) {
        auto next = formatter->format(before, value);
        if (!next) return std::nullopt;
        value = std::move(*next);
    }
    return value;
}

// ---- "xxx-xxx-xxxx" ----

SeparatorMaskFormatter::SeparatorMaskFormatter(QString mask, QChar slot) : m_mask(std::move(mask)), m_slot(slot)
{
    for (const QChar c : m_mask)
        if (c == m_slot) ++m_slots;
}

namespace {
// `chars` in the slots of `mask`, the separators between them; past the last slot dropped.
QString fillSlots(const QString& mask, QChar slot, const QString& chars)
{
    // Separators are written only when another character follows, so none trails: with
    // "xxx-xxx-xxxx", "123" stays "123" and "1234" becomes "123-4".
    QString out;
    int at = 0;
    for (const QChar c : chars) {
        while (at < mask.size() && mask[at] != slot) out.append(mask[at++]);
        if (at >= mask.size()) break;
        out.append(c);
        ++at;
    }
    return out;
}
}  // namespace

QString SeparatorMaskFormatter::apply(const QString& raw) const
{
    QString bare;
    // The slot character is part of the mask too, so it is tested first; otherwise it would be
    // removed as a separator.
    for (const QChar c : raw)
        if (c == m_slot || !m_mask.contains(c)) bare.append(c);
    return fillSlots(m_mask, m_slot, bare);
}

std::optional<TextEditValue> SeparatorMaskFormatter::format(const TextEditValue& before,
                                                            const TextEditValue& after) const
{
    if (after.text.isEmpty() || after.text.size() <= before.text.size()) return after;  // deleting never reformats
    const qsizetype added = after.text.size() - before.text.size();
    if (added == 1) {
        // Also keeps the index into the mask below within its range.
        if (after.text.size() > m_mask.size()) return std::nullopt;
        const qsizetype last = after.text.size() - 1;
        if (m_mask[last] != m_slot) {
            // Typing 4 after "123" gives "1234"; its last place, 3, holds '-' in the mask, so the
            // text becomes "123-4" with the cursor at 5. The separator adds a place, hence the
            // second length check.
            QString text = before.text + m_mask[last] + after.text.back();
            if (text.size() > m_mask.size()) return std::nullopt;
            return TextEditValue{text, int(text.size())};
        }
        return after;
    }
    // A paste: the whole text regrouped.
    if (after.text.size() > m_slots) return std::nullopt;
    const QString text = apply(after.text);
    if (text == after.text) return after;
    return TextEditValue{text, int(text.size())};
}

// ---- "###-###-####" ----

SlotMaskFormatter::SlotMaskFormatter(QString mask, QChar slot, QRegularExpression accepted)
    : m_mask(std::move(mask)), m_slot(slot), m_accepted(std::move(accepted))
{
}

QString SlotMaskFormatter::unmask(const QString& masked) const
{
    QString out;
    for (const QChar c : masked)
        if (m_accepted.match(QString(c)).hasMatch()) out.append(c);
    return out;
}

QString SlotMaskFormatter::apply(const QString& raw) const
{
    return fillSlots(m_mask, m_slot, unmask(raw));
}

std::optional<TextEditValue> SlotMaskFormatter::format(const TextEditValue& before, const TextEditValue& after) const
{
    // The text is rebuilt from its accepted characters, so later ones move up: "555-123-4" without
    // its first 5 becomes "551-234".
    QString text = apply(after.text);
    // A separator deleted alone comes back at once: take the slot before it with it.
    if (after.text.size() < before.text.size() && text == before.text && !text.isEmpty()) {
        const QString bare = unmask(before.text);
        text = apply(bare.left(bare.size() - 1));
    }
    if (text == after.text) return after;
    return TextEditValue{text, int(text.size())};
}

// ---- filter ----

FilteringFormatter::FilteringFormatter(QRegularExpression allowed) : m_allowed(std::move(allowed)) {}

std::optional<TextEditValue> FilteringFormatter::format(const TextEditValue&, const TextEditValue& after) const
{
    TextEditValue out;
    for (qsizetype i = 0; i < after.text.size(); ++i) {
        if (m_allowed.match(QString(after.text[i])).hasMatch()) {
            out.text.append(after.text[i]);
        } else if (i < after.cursor) {
            // Used as a negative count until the loop ends, then added to the real cursor. With
            // digits allowed, "12a3" and cursor 3 give "123" and cursor 2.
            --out.cursor;
        }
    }
    out.cursor = std::clamp(int(after.cursor + out.cursor), 0, int(out.text.size()));
    return out;
}

// ---- currency ----

QString CurrencyInputFormatter::textFor(qint64 cents)
{
    return MathUtils::currencyFormat(double(cents) / 100.0);
}

std::optional<TextEditValue> CurrencyInputFormatter::format(const TextEditValue& before,
                                                            const TextEditValue& after) const
{
    if (after.text.contains(QLatin1Char(' ')) && !before.text.contains(QLatin1Char(' '))) return std::nullopt;
    QString digits;
    // The currency sign and separators are ignored, so the value shifts by one digit per key:
    // "$1.25" followed by 6 reads as 1256 cents.
    for (const QChar c : after.text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    // Deleting the last digit of "$0.05" leaves "$0.0", read as "00"; this empties the field
    // rather than leaving a zero amount.
    if (digits.isEmpty() || digits == QLatin1String("00") || digits == QLatin1String("000")) return TextEditValue{};
    // Leading zeros carry no value; past the twelfth digit the amount stops growing.
    digits = digits.right(12);
    // Twelve digits at most fit a qint64, and textFor's double holds that many cents exactly.
    const qint64 cents = digits.toLongLong();
    const QString text = textFor(cents);
    return TextEditValue{text, int(text.size())};
}

std::shared_ptr<const TextInputFormatter> phoneMask(const QString& mask)
{
    return std::make_shared<SeparatorMaskFormatter>(mask);
}
std::shared_ptr<const TextInputFormatter> digitMask(const QString& mask)
{
    return std::make_shared<SlotMaskFormatter>(mask);
}
std::shared_ptr<const TextInputFormatter> allowOnly(const QString& characterClass)
{
    // The anchors go around a pattern that is tested against one character at a time, so it has to
    // be a class matching a single character.
    return std::make_shared<FilteringFormatter>(
        QRegularExpression(QStringLiteral("^") + characterClass + QStringLiteral("$")));
}
std::shared_ptr<const TextInputFormatter> currencyInput()
{
    return std::make_shared<CurrencyInputFormatter>();
}

// ---- the field ----

// The chain as Qt's validator: Qt hands it the text an edit would give and shows what it makes of
// it, or undoes the edit when it refuses. Only edits the user makes are formatted.
class FormattedLineEdit::ChainValidator : public QValidator {
public:
    ChainValidator(QLineEdit* field) : QValidator(field), m_field(field) {}

    TextFormatters chain;
    bool userEdit = false;
    // The text and cursor last accepted, which serve as `before` for the next edit. A refused edit
    // leaves them untouched.
    TextEditValue shown;

    State validate(QString& input, int& pos) const override
    {
        auto* self = const_cast<ChainValidator*>(this);
        if (!userEdit || input == shown.text) {
            self->shown = {input, pos};
            return Acceptable;
        }
        const auto formatted = formatEdit(chain, shown, {input, pos});
        if (!formatted) return Invalid;
        input = formatted->text;
        pos = std::clamp(formatted->cursor, 0, int(input.size()));
        self->shown = {input, pos};
        return Acceptable;
    }

private:
    QLineEdit* m_field;
};

FormattedLineEdit::FormattedLineEdit(TextFormatters chain, QWidget* parent) : QLineEdit(parent)
{
    m_validator = new ChainValidator(this);
    m_validator->chain = std::move(chain);
    setValidator(m_validator);
    // A touch terminal has no context menu; a paste from it would skip the chain.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void FormattedLineEdit::setFormatters(TextFormatters chain)
{
    // The text already shown is not reformatted; the new chain first acts on the next edit.
    m_validator->chain = std::move(chain);
}

void FormattedLineEdit::setValue(const QString& text)
{
    if (text == this->text()) return;
    setText(text);
}

bool FormattedLineEdit::event(QEvent* event)
{
    const auto type = event->type();
    const bool typing = type == QEvent::KeyPress || type == QEvent::InputMethod || type == QEvent::ShortcutOverride;
    if (!typing) return QLineEdit::event(event);
    // The earlier value is restored afterwards, so a typing event nested in another does not lower
    // the flag too soon.
    const bool was = m_validator->userEdit;
    m_validator->userEdit = true;
    const bool handled = QLineEdit::event(event);
    m_validator->userEdit = was;
    return handled;
}
