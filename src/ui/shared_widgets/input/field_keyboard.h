#pragma once

// The on-screen keyboard for a role window's text fields, where the system offers none: a tap on
// a field a guest or a waiter fills opens the program's own keyboard across the window (the number
// keys for a field that takes digits only) and types into it; a tap elsewhere, or Return, closes
// it. One per role window; a field that comes with keys of its own keeps it closed.

#include <QObject>
#include <QPointer>

class QWidget;
class VirtualKeyboard;
struct VirtualKeyboardKey;

class FieldKeyboard : public QObject {
    Q_OBJECT
public:
    enum class Fields {
        Every,  // every editable field of the window
        Asked,  // only fields that ask for it
    };

    // Watches the window's fields from now on; it goes with the window.
    static FieldKeyboard* install(QWidget* window, Fields fields);
    // A field that opens the keyboard on a window that opens it only for fields that ask.
    static void ask(QWidget* field);
    // A field with keys of its own: the keyboard stays closed for it.
    static void keepClosed(QWidget* field);
    // Whether the system brings a keyboard of its own (an input method is set up).
    static bool systemKeyboard();

    // The keyboard's strip, shown while a field has it; the field it types into.
    QWidget* strip() const { return m_strip; }
    QWidget* field() const { return m_field.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldKeyboard(QWidget* window, Fields fields);
    bool wants(const QWidget* widget) const;
    void focusChanged(QWidget* now);
    void open(QWidget* field);
    void close();
    void place();
    void typed(const VirtualKeyboardKey& key, const QString& text);

    QWidget* m_window;
    Fields m_fields;
    QWidget* m_strip = nullptr;
    VirtualKeyboard* m_numeric = nullptr;
    VirtualKeyboard* m_letters = nullptr;
    QPointer<QWidget> m_field;
};
