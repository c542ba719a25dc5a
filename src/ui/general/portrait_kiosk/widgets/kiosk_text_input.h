#pragma once

// Text entry pieces of the kiosk's dialogs and pages: a dialog over the whole screen with the
// kiosk's on-screen keyboard along the bottom while its owner wants it, and a one-line field that
// never raises an on-screen keyboard (it takes what a hardware keyboard or a keyboard-like barcode
// scanner types).

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/shared_widgets/shared_flag.h"

class VirtualKeyboard;
class VirtualKeyboardTarget;

// Whether the kiosk's on-screen keyboard is wanted; its owner sets it and the views follow.
class KeyboardShownFlag : public SharedFlag {
    Q_OBJECT
public:
    using SharedFlag::SharedFlag;
};

// A text a page owns while one of its fields edits it.
class KioskTextController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        if (text == m_text) return;
        m_text = text;
        emit textChanged(text);
    }
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString m_text;
};

// The dialog in the middle of a see-through layer as large as its parent, and, while the flag is
// on, the alphanumeric keyboard typing into `text` across the bottom fifth. The frame follows the
// flag; it never changes it.
class DialogWithKeyboard : public QWidget {
    Q_OBJECT
public:
    DialogWithKeyboard(QWidget* dialog, KeyboardShownFlag* keyboardShown, VirtualKeyboardTarget* text,
                       QWidget* parent = nullptr);

    QWidget* dialog() const { return m_dialog; }
    // The keyboard strip; hidden while the flag is off.
    QWidget* keyboardStrip() const { return m_strip; }
    VirtualKeyboard* keyboard() const { return m_keyboard; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QWidget* m_dialog;
    QPointer<KeyboardShownFlag> m_flag;
    QWidget* m_strip;
    VirtualKeyboard* m_keyboard;
};

// Made by the page that shows a NoKeyboardEditableText and kept for the page's life: the page asks
// for the focus through it and learns whether the field has it.
class NoKeyboardEditableTextFocusNode : public QObject {
    Q_OBJECT
public:
    NoKeyboardEditableTextFocusNode() = default;

    bool hasFocus() const;
    void requestFocus();

signals:
    void focusChanged(bool hasFocus);

private:
    friend class NoKeyboardEditableText;
    void attach(QLineEdit* field) { m_field = field; }

    QPointer<QLineEdit> m_field;
};

// A one-line field bound to `text` that takes the focus as soon as it shows. Input methods are off
// for it, so focusing it never opens an on-screen keyboard; key presses still type into it.
class NoKeyboardEditableText : public QLineEdit {
    Q_OBJECT
public:
    NoKeyboardEditableText(KioskTextController* text, NoKeyboardEditableTextFocusNode* focusNode,
                           QWidget* parent = nullptr);

    // Answers "no input method" to the platform, which then keeps its keyboard closed.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<KioskTextController> m_text;
    QPointer<NoKeyboardEditableTextFocusNode> m_focusNode;
};
