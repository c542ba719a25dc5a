#pragma once

// The amount to tender as the handheld payment page takes it, cash-register style: every digit
// comes in at the cents end of "$ 1,234.50". A text of one digit or none is left as typed and
// is worth 0; a whole part of 13 or more characters is refused and the amount stays.

#include <QString>

class PaymentAmountEntry {
public:
    const QString& text() const { return m_text; }
    // The digits of the text as cents; 0 with fewer than two digits.
    qint64 cents() const;

    // The text after a change (the keypad appends to it or takes its last character away).
    void setText(const QString& text);
    void setCents(qint64 cents);
    void clear() { m_text.clear(); }

    // A digit key ("0".."9", "00") or the backspace.
    void press(const QString& key);
    void backspace();

private:
    QString m_text;
};
