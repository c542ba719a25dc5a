/*
 * Places a dialog above an on-screen keyboard strip and supplies a line edit that takes focus
 * without the platform's own input panel. A shown flag drives the strip, and each change of it,
 * like each resize, runs the layout again. The field and its text controller mirror each other's
 * text, while the focus node forwards focus requests to the field and emits its focus changes.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_text_input.h"

#include <QFocusEvent>
#include <QPalette>

#include "ui/kit/palette.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"

namespace {
// The keyboard takes this share of its strip's height.
constexpr double kKeyboardShare = 0.8;
constexpr double kKeySize = 30;
}  // namespace

DialogWithKeyboard::DialogWithKeyboard(QWidget* dialog, KeyboardShownFlag* keyboardShown, VirtualKeyboardTarget* text,
                                       QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_flag(keyboardShown)
{
    setObjectName(QStringLiteral("DialogWithKeyboard"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Reparenting gives this widget ownership, so the dialog is deleted with it; the pointer must
    // not be null.
    m_dialog->setParent(this);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("DialogWithKeyboardStrip"));
    VirtualKeyboardOptions options;
    options.type = VirtualKeyboardType::Alphanumeric;
    options.textColor = currentTheme().textSelection;
    options.fontSize = kKeySize;
    m_keyboard = new VirtualKeyboard(text, options, text ? text->field() : nullptr, m_strip);
    // Without a flag the strip stays hidden and the dialog is centred in the full height.
    m_strip->setVisible(m_flag && m_flag->isOn());
    if (m_flag)
        connect(m_flag, &KeyboardShownFlag::changed, this, [this](bool on) {
            // Visibility must change first, because layOut() reads it to decide how much height is
            // free.
            m_strip->setVisible(on);
            layOut();
        });
    layOut();
}

void DialogWithKeyboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void DialogWithKeyboard::layOut()
{
    const int stripHeight = height() / 5;
    // isVisibleTo() ignores whether this widget is itself on screen yet, so the constructor's
    // layout already reserves room for a strip that will show.
    const bool keyboard = m_strip->isVisibleTo(this);
    m_strip->setGeometry(0, height() - stripHeight, width(), stripHeight);
    // At a height of 1920 the strip is 384, the keyboard 307 with 38 above it, and the dialog gets
    // the remaining 1536.
    const int keyboardHeight = qRound(stripHeight * kKeyboardShare);
    auto options = m_keyboard->options();
    if (options.height != keyboardHeight) {
        options.height = keyboardHeight;
        m_keyboard->setOptions(options);
    }
    m_keyboard->setGeometry(0, (stripHeight - keyboardHeight) / 2, width(), keyboardHeight);
    // The dialog stays in the middle of what the keyboard leaves free.
    const int free = keyboard ? height() - stripHeight : height();
    // A dialog of a fixed width keeps it: its layout's hint alone would place it off the middle.
    const QSize hint = m_dialog->sizeHint()
                           .expandedTo(m_dialog->minimumSize())
                           .boundedTo(m_dialog->maximumSize())
                           .boundedTo(QSize(width(), free));
    m_dialog->setGeometry((width() - hint.width()) / 2, (free - hint.height()) / 2, hint.width(), hint.height());
}

bool NoKeyboardEditableTextFocusNode::hasFocus() const
{
    return m_field && m_field->hasFocus();
}

void NoKeyboardEditableTextFocusNode::requestFocus()
{
    if (m_field) m_field->setFocus(Qt::OtherFocusReason);
}

NoKeyboardEditableText::NoKeyboardEditableText(KioskTextController* text, NoKeyboardEditableTextFocusNode* focusNode,
                                               QWidget* parent)
    : QLineEdit(parent), m_text(text), m_focusNode(focusNode)
{
    setObjectName(QStringLiteral("NoKeyboardEditableText"));
    // No input method: the platform never opens its on-screen keyboard for this field.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhNoPredictiveText);
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Text, kit::black);
    setPalette(p);
    if (m_focusNode) m_focusNode->attach(this);
    if (m_text) {
        setText(m_text->text());
        // The comparison ends the echo between the two connections and keeps the cursor in place
        // while typing mid-text, since QLineEdit::setText() moves it to the end.
        connect(m_text, &KioskTextController::textChanged, this, [this](const QString& value) {
            if (value != this->text()) setText(value);
        });
        connect(this, &QLineEdit::textChanged, m_text, [this](const QString& value) { m_text->setText(value); });
    }
}

QVariant NoKeyboardEditableText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void NoKeyboardEditableText::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Runs on every show, so a field that was hidden takes focus again when it reappears.
    setFocus(Qt::OtherFocusReason);
}

void NoKeyboardEditableText::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Emitted after the base class has handled the event, so listeners run once the line edit has
    // updated its own focus state.
    if (m_focusNode) emit m_focusNode->focusChanged(true);
}

void NoKeyboardEditableText::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_focusNode) emit m_focusNode->focusChanged(false);
}
