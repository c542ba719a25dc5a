#pragma once

// The secondary display's number dialog: a header bar in the display theme's primary colour
// with the title and a close icon, a read-only display line, a keypad of 1-9, "00", "0" and
// backspace, and "Confirm". Types: "money" (digits shift in from the right as cents, "$1,234.50"),
// "double" (the same with two decimals and no symbol), "int", "phone" (###-###-###########) and
// any other text (digits as typed).
//
// "Confirm" closes with the result (a number for "money", "int" and "double", else the display
// text); the close icon closes with the initial value as it was given.

#include <QString>

#include "services/theme/theme_utils.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/overlay_of.h"

class QLabel;

class SecondaryScreenNumberInputPopup : public OverlayOf<NumberInputValue> {
    Q_OBJECT
public:
    // A "double" popup needs a number to start from: anything else throws std::invalid_argument
    // ("Wrong initValue type").
    SecondaryScreenNumberInputPopup(const PageContext& context, const QString& title, const QString& type,
                                    const AppTheme& theme, NumberInputValue initValue = {});

    static QString getInitValue(const QString& type, const NumberInputValue& initValue);
    static NumberInputValue getResult(const QString& type, const QString& text);
    // The display text after a key ("0".."9", "00" or "backspace").
    static QString onPress(const QString& type, const QString& text, const QString& key);
    static QString formatInputText(const QString& type, const QString& text);

    QString displayText() const;
    void press(const QString& key);
    void confirm();
    void close();

private:
    QString m_type;
    NumberInputValue m_initValue;
    QLabel* m_display;
};
