#pragma once

// What a text field does with each edit before it shows it: a chain of formatters, each seeing
// the text before the edit and the text the edit would give, and answering the text to show (or
// refusing the edit). FormattedLineEdit runs a chain on every edit the user makes; text the
// program sets passes unchanged and is never reported as typed.
//
//   auto* phone = new FormattedLineEdit({phoneMask("xxx-xxx-xxxx"), allowOnly("[-, 0-9]")});
//   connect(phone, &QLineEdit::textEdited, ...);  // user edits only, already formatted

#include <memory>
#include <optional>
#include <vector>

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>

struct TextEditValue {
    QString text;
    int cursor = 0;

    bool operator==(const TextEditValue&) const = default;
};

class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    // The value to show for the edit from `before` to `after`; none refuses it (`before` stays).
    virtual std::optional<TextEditValue> format(const TextEditValue& before, const TextEditValue& after) const = 0;
};
using TextFormatters = std::vector<std::shared_ptr<const TextInputFormatter>>;

// Runs the chain in order; none as soon as one formatter refuses.
std::optional<TextEditValue> formatEdit(const TextFormatters& chain, const TextEditValue& before,
                                        const TextEditValue& after);

// A mask in which `slot` stands for one character and every other character is a separator
// the mask puts in itself ("xxx-xxx-xxxx" with slot 'x'):
//   - an empty text and every edit that shortens the text are taken as they are;
//   - one added character: refused past the mask's length; where the mask holds a separator at
//     the new last place, the separator goes in before the character;
//   - several added at once (a paste): refused when the whole text is longer than the mask's
//     slots; otherwise the separators are taken out and put back at their places.
// The cursor goes to the end when the mask changed the text, and stays where it was otherwise.
class SeparatorMaskFormatter : public TextInputFormatter {
public:
    explicit SeparatorMaskFormatter(QString mask, QChar slot = QLatin1Char('x'));
    std::optional<TextEditValue> format(const TextEditValue& before, const TextEditValue& after) const override;

    // `raw` with its separators taken out and put back at the mask's places, characters past the
    // last slot dropped.
    QString apply(const QString& raw) const;

private:
    QString m_mask;
    QChar m_slot;
    int m_slots = 0;
};

// A mask whose slots take only characters of `accepted` ("###-###-####" with '#' taking [0-9]):
// every edit is read again from its accepted characters, placed into the slots with the
// separators between them; characters past the last slot are dropped. Deleting a separator
// deletes nothing (it comes back). The cursor goes to the end when the text changed shape.
class SlotMaskFormatter : public TextInputFormatter {
public:
    SlotMaskFormatter(QString mask, QChar slot = QLatin1Char('#'),
                      QRegularExpression accepted = QRegularExpression(QStringLiteral("[0-9]")));
    std::optional<TextEditValue> format(const TextEditValue& before, const TextEditValue& after) const override;

    // The accepted characters of `raw` placed into the mask (the mask shown "as far as it goes").
    QString apply(const QString& raw) const;
    // The accepted characters of `masked`, without separators.
    QString unmask(const QString& masked) const;

private:
    QString m_mask;
    QChar m_slot;
    QRegularExpression m_accepted;
};

// Keeps only the characters that match `allowed` (one character each, "[-, 0-9]"); the cursor
// moves back by the characters dropped before it.
class FilteringFormatter : public TextInputFormatter {
public:
    explicit FilteringFormatter(QRegularExpression allowed);
    std::optional<TextEditValue> format(const TextEditValue& before, const TextEditValue& after) const override;

private:
    QRegularExpression m_allowed;
};

// Money typed from the right: every digit of the text counts, and the digits are a whole number
// of cents shown as the system's money text (1, 2, 5 shows $1.25). An edit that would put a
// blank into the text is refused; digits that are none, "00" or "000" show an empty text.
class CurrencyInputFormatter : public TextInputFormatter {
public:
    std::optional<TextEditValue> format(const TextEditValue& before, const TextEditValue& after) const override;

    // The text for a number of cents.
    static QString textFor(qint64 cents);
};

std::shared_ptr<const TextInputFormatter> phoneMask(const QString& mask);            // "xxx-xxx-xxxx"
std::shared_ptr<const TextInputFormatter> digitMask(const QString& mask);            // "###-###-####"
std::shared_ptr<const TextInputFormatter> allowOnly(const QString& characterClass);  // "[-, 0-9]"
std::shared_ptr<const TextInputFormatter> currencyInput();

// A one-line field that runs its chain on every edit the user makes. `textEdited` reports those
// edits, formatted; text set through setText (or setValue) goes in as it is and is not an edit.
class FormattedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FormattedLineEdit(TextFormatters chain = {}, QWidget* parent = nullptr);

    void setFormatters(TextFormatters chain);
    // Program text: shown as given, never reported through textEdited.
    void setValue(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    class ChainValidator;
    ChainValidator* m_validator;
};
