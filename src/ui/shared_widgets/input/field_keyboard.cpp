#include "ui/shared_widgets/input/field_keyboard.h"

#include <QApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"

namespace {

constexpr char kAsks[] = "fieldKeyboardAsks";
constexpr char kKeepsClosed[] = "fieldKeyboardKeepsClosed";

// A field for digits: its hints or its validator say so.
bool takesDigits(const QWidget* widget)
{
    constexpr Qt::InputMethodHints digits =
        Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly;
    if (widget->inputMethodHints() & digits) return true;
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    return line && qobject_cast<const QIntValidator*>(line->validator());
}

}  // namespace

FieldKeyboard* FieldKeyboard::install(QWidget* window, Fields fields) { return new FieldKeyboard(window, fields); }

void FieldKeyboard::ask(QWidget* field) { field->setProperty(kAsks, true); }
void FieldKeyboard::keepClosed(QWidget* field) { field->setProperty(kKeepsClosed, true); }

bool FieldKeyboard::systemKeyboard() { return !qEnvironmentVariableIsEmpty("QT_IM_MODULE"); }

FieldKeyboard::FieldKeyboard(QWidget* window, Fields fields) : QObject(window), m_window(window), m_fields(fields)
{
    setObjectName(QStringLiteral("FieldKeyboard"));
    m_strip = new QWidget(window);
    m_strip->setObjectName(QStringLiteral("FieldKeyboardStrip"));
    fillBackground(m_strip, kit::grey200);
    auto* column = new QVBoxLayout(m_strip);
    column->setContentsMargins(0, 0, 0, 0);
    const auto make = [&](VirtualKeyboardType type) {
        VirtualKeyboardOptions options;
        options.type = type;
        options.height = kit::h(kit::designSize().height() / 4);
        // In design units, as the keyboard scales its text itself.
        options.fontSize = kit::designSize().width() / 40;
        // No field of its own: it reports its keys, which go to whichever editor has the focus.
        auto* keyboard = new VirtualKeyboard(nullptr, options, nullptr, m_strip);
        connect(keyboard, &VirtualKeyboard::keyPressed, this, &FieldKeyboard::typed);
        column->addWidget(keyboard);
        return keyboard;
    };
    m_letters = make(VirtualKeyboardType::Alphanumeric);
    m_letters->setObjectName(QStringLiteral("FieldKeyboardLetters"));
    m_numeric = make(VirtualKeyboardType::Numeric);
    m_numeric->setObjectName(QStringLiteral("FieldKeyboardNumbers"));
    m_strip->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    window->installEventFilter(this);
}

bool FieldKeyboard::wants(const QWidget* widget) const
{
    if (!widget || !kit::editsText(widget) || systemKeyboard()) return false;
    if (widget->window() != m_window || widget->property(kKeepsClosed).toBool()) return false;
    // A field that asks the platform for no input method takes a scanner's keys, not a finger's.
    if (!widget->inputMethodQuery(Qt::ImEnabled).toBool()) return false;
    return m_fields == Fields::Every || widget->property(kAsks).toBool();
}

void FieldKeyboard::focusChanged(QWidget* now)
{
    if (now && m_strip->isAncestorOf(now)) return;
    if (wants(now)) open(now);
    else if (now || !m_field || !m_field->isVisible()) close();
}

void FieldKeyboard::open(QWidget* field)
{
    m_field = field;
    const bool digits = takesDigits(field);
    // A telephone number has no decimal point.
    VirtualKeyboardOptions numbers = m_numeric->options();
    numbers.type = field->inputMethodHints() & Qt::ImhDialableCharactersOnly ? VirtualKeyboardType::Phone
                                                                             : VirtualKeyboardType::Numeric;
    if (digits && numbers.type != m_numeric->options().type) m_numeric->setOptions(numbers);
    m_numeric->setVisible(digits);
    m_letters->setVisible(!digits);
    place();
    m_strip->show();
    m_strip->raise();
}

void FieldKeyboard::close()
{
    m_field.clear();
    m_strip->hide();
}

void FieldKeyboard::place()
{
    // A quarter of the window's height, at the scale the window has now.
    VirtualKeyboard* shown = m_numeric->isVisibleTo(m_strip) ? m_numeric : m_letters;
    const int height = kit::h(kit::designSize().height() / 4);
    if (shown->options().height != height) {
        VirtualKeyboardOptions options = shown->options();
        options.height = height;
        shown->setOptions(options);
    }
    // Across the bottom, or across the top for a field it would hide there.
    const bool hidesField = m_field && m_field->mapTo(m_window, QPoint(0, m_field->height())).y() > m_window->height() - height;
    m_strip->setGeometry(0, hidesField ? 0 : m_window->height() - height, m_window->width(), height);
}

bool FieldKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize && m_strip->isVisible()) place();
    return QObject::eventFilter(watched, event);
}

void FieldKeyboard::typed(const VirtualKeyboardKey& key, const QString& text)
{
    QWidget* field = m_field.data();
    if (!field) return;
    const auto send = [field](int code, const QString& typedText) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, typedText);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, typedText);
        QApplication::sendEvent(field, &release);
    };
    if (key.keyType == VirtualKeyboardKeyType::String) {
        if (!text.isEmpty()) send(Qt::Key_unknown, text);
        return;
    }
    switch (*key.action) {
    case VirtualKeyboardKeyAction::Backspace: send(Qt::Key_Backspace, QString()); break;
    case VirtualKeyboardKeyAction::Space: send(Qt::Key_Space, QStringLiteral(" ")); break;
    case VirtualKeyboardKeyAction::Shift: break;
    case VirtualKeyboardKeyAction::Return:
        // A one-line field hears its Return; the keyboard closes.
        if (qobject_cast<QLineEdit*>(field)) send(Qt::Key_Return, QStringLiteral("\r"));
        close();
        break;
    }
}
