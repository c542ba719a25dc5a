/*
 * Takes a number, an amount of money or free text from staff and closes with it. Keys from the
 * on-screen pad and, for text, from the keyboard meet in pressKey(), which changes m_cents for
 * money or m_text for the other kinds and then refreshes the shown value. Confirm reads the entry
 * back and closes with answer(), while Cancel and the header's close button call finish() without
 * one. The kind is set at construction and decides which of the two fields holds the entry.
 */
#include "ui/general/landscape_pos/widgets/number_input_popup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/input/keypad.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

namespace {
// In cents, so the largest money entry is 999,999.99.
constexpr qint64 kMaxCents = 99999999;
// Counted in characters of m_text, so a point uses up one place: "1234.5678" is full.
constexpr int kMaxDigits = 9;
constexpr int kMaxText = 64;
}  // namespace

// An unknown or empty text falls through to Int.
NumberInputPopup::Kind NumberInputPopup::kindOf(const QString& text)
{
    if (text == QLatin1String("money")) return Kind::Money;
    if (text == QLatin1String("double")) return Kind::Double;
    if (text == QLatin1String("text")) return Kind::Text;
    return Kind::Int;
}

NumberInputPopup::NumberInputPopup(const PageContext& context, const QString& title, Kind kind, double start)
    : OverlayOf(context), m_kind(kind)
{
    setObjectName(QStringLiteral("NumberInputPopup"));
    setDismissible(true);
    // Text is the kind that reads the keyboard, so the popup itself has to accept focus.
    if (kind == Kind::Text) setFocusPolicy(Qt::StrongFocus);
    // An int start loses its fraction (12.9 becomes "12"). A start of 0 leaves m_text empty, which
    // int and double show as "0".
    if (kind == Kind::Money) m_cents = Cents::fromAmount(start);
    else if (start != 0) m_text = kind == Kind::Int ? QString::number(qint64(start)) : QString::number(start);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    m_header = new DialogHeader(objectName(), {56, 20, QFont::DemiBold, 32}, [this] { finish(); }, this);
    m_header->setTitle(title);
    column->addWidget(m_header);

    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("NumberInputPopupValue"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setMinimumHeight(56);
    m_value->setContentsMargins(16, 0, 16, 0);
    QFont big = m_value->font();
    big.setPixelSize(28);
    big.setWeight(QFont::DemiBold);
    m_value->setFont(big);
    column->addWidget(m_value);

    auto* pad = new QHBoxLayout;
    pad->setContentsMargins(16, 0, 16, 0);
    auto* keypad = new Keypad([this] { pressKey(QStringLiteral("backspace")); }, [this](const QString& key) { pressKey(key); },
                              1.6, 8, this);
    pad->addWidget(keypad, 1);
    // The point key stands beside the pad for reals alone; pressKey() checks the kind again
    // because it is public.
    if (kind == Kind::Double) {
        SimpleButton::Options look;
        look.borderColor = currentTheme().primary;
        look.borderRadius = 8;
        look.fontSize = 24;
        look.width = 64;
        auto* point = new SimpleButton(QStringLiteral("."), [this] { pressKey(QStringLiteral(".")); }, look, this);
        point->setObjectName(QStringLiteral("NumberInputPopupPoint"));
        pad->addWidget(point);
    }
    column->addLayout(pad);

    DialogButtonRow buttons;
    buttons.cancelName = QStringLiteral("NumberInputPopupCancel");
    buttons.confirmName = QStringLiteral("NumberInputPopupConfirm");
    buttons.onCancel = [this] { finish(); };
    buttons.onConfirm = [this] {
        // Text closes as typed, even when empty; value() has no number for it.
        if (m_kind == Kind::Text) return answer({.text = m_text});
        const auto v = value();
        // An entry that does not parse as a number closes the popup as Cancel does.
        if (!v) return finish();
        answer({.number = m_kind == Kind::Int ? double(qint64(*v)) : *v});
    };
    column->addLayout(buttons.build(this));
    refresh();
}

QString NumberInputPopup::entryText() const
{
    if (m_kind == Kind::Money) return MathUtils::currencyFormat(m_cents / 100.0);
    if (m_kind == Kind::Text) return m_text;
    return m_text.isEmpty() ? QStringLiteral("0") : m_text;
}

// An empty int or double entry counts as 0, matching the "0" on display, so confirming an
// untouched popup answers 0 and not nothing.
std::optional<double> NumberInputPopup::value() const
{
    if (m_kind == Kind::Money) return m_cents / 100.0;
    if (m_kind == Kind::Text) return std::nullopt;
    if (m_text.isEmpty()) return 0.0;
    bool ok = false;
    const double v = m_text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void NumberInputPopup::pressKey(const QString& key)
{
    if (m_kind == Kind::Money) {
        m_cents = key == QLatin1String("backspace") ? cents_entry::backspace(m_cents)
                                                   : cents_entry::append(m_cents, key, kMaxCents, cents_entry::Overflow::Ignore);
    } else if (key == QLatin1String("backspace")) {
        m_text.chop(1);
    } else if (m_kind == Kind::Text) {
        // A key is taken whole or dropped whole, so the text is not cut in the middle of a key.
        if (m_text.size() + key.size() <= kMaxText) m_text += key;
    } else if (key == QLatin1String(".")) {
        // A second point is ignored, and a point typed first becomes "0." so that the entry starts
        // with a digit.
        if (m_kind == Kind::Double && !m_text.contains(QLatin1Char('.')))
            m_text += m_text.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
    } else if (m_text.size() + key.size() <= kMaxDigits) {
        // The key is added first and trimmed afterwards: "00" on an empty entry ends as "0", "0"
        // then "5" as "5", while "0.5" keeps its zero because a point follows it.
        m_text += key;
        // No leading zeros before other digits.
        while (m_text.size() > 1 && m_text.startsWith(QLatin1Char('0')) && m_text[1] != QLatin1Char('.')) m_text.remove(0, 1);
    }
    refresh();
}

// Taking focus on show lets typed characters arrive without a tap on the popup first.
void NumberInputPopup::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    if (m_kind == Kind::Text) setFocus();
}

void NumberInputPopup::keyPressEvent(QKeyEvent* event)
{
    if (m_kind != Kind::Text) return Overlay::keyPressEvent(event);
    // Enter confirms, so a reader that ends its input with Enter closes the popup by itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return answer({.text = m_text});
    if (event->key() == Qt::Key_Backspace) return pressKey(QStringLiteral("backspace"));
    const QString typed = event->text();
    // Control characters are not printable: Escape, for one, goes on to the base class instead of
    // into the text.
    if (!typed.isEmpty() && typed.at(0).isPrint()) return pressKey(typed);
    Overlay::keyPressEvent(event);
}

void NumberInputPopup::refresh()
{
    m_value->setText(entryText());
}

void NumberInputPopup::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}
