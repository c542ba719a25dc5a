#pragma once

// The counter POS entry controls: the digit keypad of the money and number dialogs, the search
// box, the numeric field with a unit, and a row of mutually exclusive text buttons.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QMargins>
#include <QValidator>
#include <QWidget>

class SimpleButton;

// 1 2 3 / 4 5 6 / 7 8 9 / "00" 0 backspace; the keys share the width, each `aspectRatio`
// (width / height) in shape. Digit keys are "NumberKeyPad_<text>".
class Keypad : public QWidget {
    Q_OBJECT
public:
    Keypad(std::function<void()> onBackspace, std::function<void(const QString&)> onDigit, double aspectRatio = 1,
           int spacing = 8, QWidget* parent = nullptr);

    static QStringList keyTexts();  // the twelve keys in reading order; the last is backspace

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {60, heightForWidth(60)}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize keySize(int width) const;
    double m_aspect;
    int m_spacing;
    QList<QAbstractButton*> m_keys;
};

// The number an entry reads as: none when it is empty, a lone "." or has two points.
std::optional<double> readNumberEntry(const QString& text);

// A numeric field with a unit label at its right end. Only digits and "." can be typed; every
// change reports the number, or nothing when the text is not one.
class NumberInputBox : public QWidget {
    Q_OBJECT
public:
    NumberInputBox(QLineEdit* controller, std::function<void(std::optional<double>)> onChange, const QString& unit,
                   int width, int height, int radius = 4, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }

protected:
    // The outline and the unit's ground are drawn here: their corners follow the caller's radius.
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_field;
    class QLabel* m_unit;
    int m_radius;
};

// The search box: a one-line field with a grey hint; every change reports the whole text.
class InputBox : public QWidget {
    Q_OBJECT
public:
    InputBox(std::function<void(const QString&)> onChange, const QString& hint, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
};

struct InputTextFieldOptions {
    std::function<void(const QString&)> onChanged;
    const QValidator* validator = nullptr;
    bool readOnly = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    double fontSize = 16;
    QWidget* suffix = nullptr;
    QMargins padding;
    QString hint;
    bool autofocus = false;
};

// The form field of the shared outlined look. A tap anywhere outside it takes its focus away,
// which closes the on-screen keyboard.
class InputTextField : public QLineEdit {
    Q_OBJECT
public:
    using Options = InputTextFieldOptions;
    explicit InputTextField(Options options = {}, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Options m_options;
};

// Buttons side by side of which one is selected (the first when the row is made). A tap selects
// the button and reports its index, also when it was already selected.
class IndividualToggleButtons : public QWidget {
    Q_OBJECT
public:
    IndividualToggleButtons(QStringList labels, std::function<void(int)> onSelected, QColor selectedColor,
                            QColor unselectedTextColor, int height, int width, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    QSize sizeHint() const override;

private:
    void rebuild();

    QStringList m_labels;
    std::function<void(int)> m_onSelected;
    QColor m_selectedColor;
    QColor m_unselectedText;
    int m_height;
    int m_width;
    int m_selected = 0;
    QList<SimpleButton*> m_buttons;
};
