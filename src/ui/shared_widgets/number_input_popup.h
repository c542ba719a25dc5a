#pragma once

// The number dialog of the counter POS and the handheld: a title bar with a cancel icon, a
// read-only display line, a 4 x 3 keypad, "Confirm" and an optional footer button. The display text is the value; every
// key rewrites it whole in the form of the popup's type:
//   money   "$1,234.50", digits shift in from the right as cents
//   double  "12.50", the same shifting without symbol or separators
//   int     digits as typed
//   phone   digits fitted to ###-###-####
//   text    digits as typed (any other type text behaves like it)
// "Confirm" (and Enter on the hardware keyboard) closes with the value; under `minValue` it
// closes with a FailedAlertMessage instead. The cancel icon closes with `initValue` as passed,
// nothing when none was (or with `cancelGivesNone`).

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include "models/error/failed_alert_message.h"
#include "ui/shell/overlay_of.h"

class QKeyEvent;
class QLabel;
class DialogHeader;
class Button;

// A number, a text or none: what a caller starts the popup with.
struct NumberInputValue {
    NumberInputValue() = default;
    NumberInputValue(std::nullopt_t) {}
    NumberInputValue(int v) : number(v) {}
    NumberInputValue(qint64 v) : number(double(v)) {}
    NumberInputValue(double v) : number(v) {}
    NumberInputValue(QString v) : text(std::move(v)) {}

    bool isNone() const { return !number && !text; }
    // The text form: a whole number without decimals, a real in its shortest form, the text.
    QString toText() const;

    std::optional<double> number;
    std::optional<QString> text;
};

// What the popup closes with: the number for "money", "int" and "double", the display text for
// "phone" and "text"; or, for a confirmed number under the minimum, the failure record alone.
struct NumberInputEntry {
    double number = 0;
    QString text;
    std::optional<FailedAlertMessage> belowMinimum;
};

struct NumberInputOptions {
    NumberInputValue initValue;
    QWidget* footerButton = nullptr;  // shown under "Confirm"; the popup takes it
    bool keyboard = false;            // the hardware keyboard types too
    std::optional<double> minValue;
    bool cancelGivesNone = false;  // the cancel icon closes with nothing, whatever the start
};

class NumberInputPopup : public OverlayOf<NumberInputEntry> {
    Q_OBJECT
public:
    enum class Kind { Int, Money, Double, Phone, Text };

    using Options = NumberInputOptions;

    // A "double" popup needs a number to start from: anything else throws std::invalid_argument
    // ("Wrong initValue type").
    NumberInputPopup(const PageContext& context, const QString& title, Kind kind, Options options = {});

    // The kind of a type text; an unknown text is "text".
    static Kind kindOf(const QString& type);
    // The display text the popup starts with.
    static QString getInitValue(Kind kind, const NumberInputValue& initValue);
    // The display text after a keypad key ("0".."9", "00" or "backspace").
    static QString formatInputText(Kind kind, const QString& text, const QString& key);
    // The display text after a typed character of the hardware keyboard.
    static QString typeCharacter(Kind kind, const QString& text, QChar character);
    // The value of a display text on confirmation.
    static NumberInputEntry getResult(Kind kind, const QString& text);
    // Digits fitted to ###-###-####: other characters dropped, digits past the tenth too.
    static QString fitPhone(const QString& text);

    Kind kind() const { return m_kind; }
    QString entryText() const { return m_text; }
    void pressKey(const QString& key);

    static QString keyName(const QString& key) { return QStringLiteral("NumberInputButton_") + key; }

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onConfirm();
    void _onCancel();
    bool _onKey(const QKeyEvent& key);
    bool continuesDelivery(QObject* watched, const QEvent* event) const;
    void refresh();
    int dialogWidth() const;

    Kind m_kind;
    Options m_options;
    QString m_text;
    bool m_listening = false;
    const QEvent* m_lastKey = nullptr;  // compared only, never read
    QPointer<QObject> m_lastReceiver;
    DialogHeader* m_header;
    QLabel* m_display;
    QWidget* m_keyboard;
    Button* m_confirm;
};

// One key of the popup's keypad: a square in the light primary colour with a primary border,
// its label or, for backspace, the backspace icon.
class NumberInputButton : public QAbstractButton {
    Q_OBJECT
public:
    NumberInputButton(const QString& key, int side, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    int m_side;
};

// The keypad: "1" "2" "3" / "4" "5" "6" / "7" "8" "9" / "00" "0" backspace.
class NumberInputPopupKeyboard : public QWidget {
    Q_OBJECT
public:
    NumberInputPopupKeyboard(int width, std::function<void(const QString&)> onPress, QWidget* parent = nullptr);

    static QList<QStringList> getKeyboardRow();
};
