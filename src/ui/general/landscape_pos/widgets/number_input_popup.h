#pragma once

#include <optional>

#include <QString>

#include "ui/shell/overlay_of.h"

class QLabel;
class DialogHeader;

// What the popup closes with: the number for "int" (whole), "money" and "double", the typed
// characters for "text".
struct NumberInputEntry {
    double number = 0;
    QString text;
};

// A number typed on the popup's own keypad: an integer ("int"), money shifted in from the
// right in cents ("money") or a real with a point ("double"). "Confirm" closes with the number
// (whole for "int"); "Cancel", the close icon or outside: nothing.
// "text" keeps the typed characters as they are (leading zeros too) and also takes them from a
// hardware keyboard, such as a card reader that types; it closes with the text.
class NumberInputPopup : public OverlayOf<NumberInputEntry> {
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
