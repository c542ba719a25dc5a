#pragma once

// The on-screen keyboard for a role window's text fields, where the system offers none: a tap on
// a field a guest or a waiter fills opens the program's own keyboard across the window (the number
// keys, with a Done key, for a field that takes digits only) and types into it. Done, Return, a
// tap on the field again or a tap anywhere outside the field and the keys close it; what was typed
// stays in the field. One per role window; a field that comes with keys of its own keeps it closed.

#include <QObject>
#include <QPointer>

class QWidget;
class VirtualKeyboard;
struct VirtualKeyboardKey;

// The keyboard's size in the window's design units; 0: a quarter of the window's height, and the
// keys' text a fortieth of its width.
struct FieldKeyboardSize {
    double height = 0;
    double fontSize = 0;
};

class FieldKeyboard : public QObject {
    Q_OBJECT
public:
    enum class Fields {
        Every,  // every editable field of the window
        Asked,  // only fields that ask for it
    };

    using Size = FieldKeyboardSize;

    // Watches the window's fields from now on; it goes with the window.
    static FieldKeyboard* install(QWidget* window, Fields fields, Size size = {});
    // A field that opens the keyboard on a window that opens it only for fields that ask.
    static void ask(QWidget* field);
    // A field with keys of its own: the keyboard stays closed for it.
    static void keepClosed(QWidget* field);
    // Whether the system brings a keyboard of its own (an input method is set up).
    static bool systemKeyboard();
    // The keyboard of the widget's window; none where the window has none.
    static FieldKeyboard* of(const QWidget* widget);
    // Hides the widget while an on-screen keyboard (ours or the system's) is shown over its
    // window, and shows it again once the keyboard is gone.
    static void hideWhileShown(QWidget* widget);

    // The keyboard's strip, shown while a field has it; the field it types into.
    QWidget* strip() const { return m_strip; }
    QWidget* field() const { return m_field.data(); }
    bool isShown() const;

signals:
    // The keyboard came up over the window, or went.
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldKeyboard(QWidget* window, Fields fields, Size size);
    double height() const;
    bool wants(const QWidget* widget) const;
    void focusChanged(QWidget* now);
    void open(QWidget* field);
    void close();
    void place();
    void typed(const VirtualKeyboardKey& key, const QString& text);
    void pressed(QWidget* target);
    // Closes the keyboard and takes the focus from its field, as a tap outside the field does.
    void dismiss();

    QWidget* m_window;
    Fields m_fields;
    Size m_size;
    QWidget* m_strip = nullptr;
    VirtualKeyboard* m_numeric = nullptr;
    VirtualKeyboard* m_letters = nullptr;
    QWidget* m_done = nullptr;
    QPointer<QWidget> m_field;
    // The keyboard opened as the field took the focus: the press that gave it does not close it.
    bool m_openedByFocus = false;
};
