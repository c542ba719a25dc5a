#pragma once

// The program's own on-screen keyboard. It types straight into the field its owner points it at
// (through a holder the owner may switch to another field) and reports nothing else; every edit
// happens at the end of the field's text, whatever the cursor position. Made without a field, it
// only reports each key (`keyPressed`), for an owner that types into any kind of editor.

#include <memory>
#include <optional>

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/kit/palette.h"
class QGridLayout;
class QVBoxLayout;
class EventTimer;
class VirtualKeyboardKeyButton;

// Phone: the number keys with "-" in place of ".", for fields that take a telephone number.
enum class VirtualKeyboardType { Alphanumeric, Numeric, Phone };
enum class VirtualKeyboardKeyType { Action, String };
enum class VirtualKeyboardKeyAction { Backspace, Return, Shift, Space };

struct VirtualKeyboardKey {
    std::optional<QString> text;      // typed in lower case
    std::optional<QString> capsText;  // typed while upper case is on
    VirtualKeyboardKeyType keyType = VirtualKeyboardKeyType::String;
    std::optional<VirtualKeyboardKeyAction> action;

    static VirtualKeyboardKey string(const QString& text);
    static VirtualKeyboardKey actionKey(VirtualKeyboardKeyAction action);

    bool operator==(const VirtualKeyboardKey&) const = default;
};

// The field being typed into; the owner may swap it while the keyboard is shown.
class VirtualKeyboardTarget : public QObject {
    Q_OBJECT
public:
    explicit VirtualKeyboardTarget(QLineEdit* field = nullptr, QObject* parent = nullptr);

    QLineEdit* field() const { return m_field.data(); }
    void setField(QLineEdit* field);

signals:
    void fieldChanged(QLineEdit* field);

private:
    QPointer<QLineEdit> m_field;
};

struct VirtualKeyboardOptions {
    VirtualKeyboardType type = VirtualKeyboardType::Alphanumeric;
    int height = 330;  // pixels, already scaled by the owner
    QColor textColor = kit::black;
    double fontSize = 30;  // scaled
};

class VirtualKeyboard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRepeatMs = 250;
    // How long Backspace is held before the press counts as a long press.
    static constexpr int kLongPressMs = 500;

    // `focusNode`: the widget that takes the focus at every key press (usually the field).
    VirtualKeyboard(VirtualKeyboardTarget* target, VirtualKeyboardOptions options, QWidget* focusNode = nullptr,
                    QWidget* parent = nullptr);
    ~VirtualKeyboard() override;

    // The owner's new arguments: type, height, text colour and font size. The target, the focus
    // widget and the upper-case flag stay.
    void setOptions(VirtualKeyboardOptions options);
    const VirtualKeyboardOptions& options() const { return m_options; }

    // Applies one key to the target.
    void onKeyPress(const VirtualKeyboardKey& key);

    bool isUpperCase() const { return m_upperCase; }

signals:
    // A key of a keyboard without a field: the key and the text it types (in the case shown).
    void keyPressed(const VirtualKeyboardKey& key, const QString& text);

public:
    bool isBackspaceHeld() const { return m_backspaceHeld; }

    static QList<QList<VirtualKeyboardKey>> layoutOf(VirtualKeyboardType type);
    // The object name of a key's button: "VirtualKeyboardKey-" and its text or action name.
    static QString keyName(const VirtualKeyboardKey& key);

    QSize sizeHint() const override;

private:
    void rebuild();
    void backspacePressed();
    void backspaceReleased();
    void longPressRecognised();
    void repeatTick();

    QPointer<VirtualKeyboardTarget> m_target;
    QPointer<QWidget> m_focusNode;
    VirtualKeyboardOptions m_options;
    bool m_upperCase = false;
    bool m_backspaceHeld = false;
    std::shared_ptr<EventTimer> m_longPress;
    std::shared_ptr<EventTimer> m_repeat;
    QVBoxLayout* m_rows = nullptr;
    QList<VirtualKeyboardKeyButton*> m_keys;
};
