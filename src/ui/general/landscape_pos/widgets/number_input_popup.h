#pragma once

#include <optional>

#include <QString>

#include "ui/kit/overlay.h"

class QLabel;
class DialogHeader;

// A number typed on the popup's own keypad: an integer ("int"), money shifted in from the
// right in cents ("money") or a real with a point ("double"). "Confirm" closes with the number
// (an int for "int", a double otherwise); "Cancel", the close icon or outside: nothing.
// "text" keeps the typed characters as they are (leading zeros too) and also takes them from a
// hardware keyboard, such as a card reader that types; it closes with the text.
class NumberInputPopup : public Overlay {
    Q_OBJECT
public:
    enum class Kind { Int, Money, Double, Text };
    NumberInputPopup(const PageContext& context, const QString& title, Kind kind, double start = 0);

    // Kind from its text ("int", "money", "double", "text").
    static Kind kindOf(const QString& text);

    Kind kind() const { return m_kind; }
    QString entryText() const;
    std::optional<double> value() const;
    void pressKey(const QString& key);  // a digit, "00", "." or "backspace"

    QSize sizeHint() const override { return sizeForWidth(420); }

protected:
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    Kind m_kind;
    qint64 m_cents = 0;  // money
    QString m_text;      // int and double
    DialogHeader* m_header;
    QLabel* m_value;
};
