#include "ui/shared_widgets/input/field_keyboard.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "hooks/keyboard_visible.h"

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"
#include "utils/translator.h"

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

// The field a press lands in: the widget itself, or the editor whose viewport it is.
QWidget* editorAt(QWidget* target)
{
    for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget())
        if (kit::editsText(w)) return w;
    return nullptr;
}

// The number keys' Done: a key of their face, in the theme's colour, that closes the keyboard.
class DoneKey : public QAbstractButton {
public:
    DoneKey(double fontSize, QWidget* parent) : QAbstractButton(parent), m_fontSize(fontSize)
    {
        setObjectName(QStringLiteral("FieldKeyboardDone"));
        // The field keeps the focus until the key has closed the keyboard.
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr int gap = 3;  // as the keys beside it
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face = QRectF(rect()).adjusted(gap, gap, -gap, -gap);
        QPainterPath shape;
        shape.addRoundedRect(face, 4, 4);
        const QColor ground = currentTheme().primary;
        p.fillPath(shape, isDown() ? ground.darker(115) : ground);
        QFont font = p.font();
        font.setPixelSize(std::max(1, qRound(kit::spf(m_fontSize))));
        font.setBold(true);
        p.setFont(font);
        p.setPen(kit::white);
        p.drawText(face, Qt::AlignCenter, Translator::tr(QStringLiteral("done")));
    }

private:
    double m_fontSize;
};

}  // namespace

FieldKeyboard* FieldKeyboard::install(QWidget* window, Fields fields, Size size)
{
    return new FieldKeyboard(window, fields, size);
}

void FieldKeyboard::ask(QWidget* field)
{
    field->setProperty(kAsks, true);
}
void FieldKeyboard::keepClosed(QWidget* field)
{
    field->setProperty(kKeepsClosed, true);
}

bool FieldKeyboard::systemKeyboard()
{
    return !qEnvironmentVariableIsEmpty("QT_IM_MODULE");
}

FieldKeyboard* FieldKeyboard::of(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->findChild<FieldKeyboard*>(QStringLiteral("FieldKeyboard"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

namespace {

// Keeps a widget hidden while a keyboard covers its window; it finds the window's own keyboard
// once the widget first shows in it.
class HiddenWhileKeyboard : public QObject {
public:
    explicit HiddenWhileKeyboard(QWidget* widget)
        : QObject(widget), m_widget(widget), m_system(useKeyboardVisible(widget))
    {
        connect(m_system, &KeyboardVisibility::changed, this, [this] { follow(); });
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show && !m_ours) {
            m_ours = FieldKeyboard::of(m_widget);
            if (m_ours) connect(m_ours, &FieldKeyboard::shownChanged, this, [this] { follow(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow() { m_widget->setVisible(!m_system->value() && !(m_ours && m_ours->isShown())); }

    QWidget* m_widget;
    KeyboardVisibility* m_system;
    QPointer<FieldKeyboard> m_ours;
};

}  // namespace

void FieldKeyboard::hideWhileShown(QWidget* widget)
{
    new HiddenWhileKeyboard(widget);
}

bool FieldKeyboard::isShown() const
{
    return m_strip->isVisibleTo(m_window) && m_field;
}

FieldKeyboard::FieldKeyboard(QWidget* window, Fields fields, Size size)
    : QObject(window), m_window(window), m_fields(fields), m_size(size)
{
    setObjectName(QStringLiteral("FieldKeyboard"));
    m_strip = new QWidget(window);
    m_strip->setObjectName(QStringLiteral("FieldKeyboardStrip"));
    fillBackground(m_strip, kit::grey200);
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 3);
    const auto make = [&](VirtualKeyboardType type) {
        VirtualKeyboardOptions options;
        options.type = type;
        options.height = kit::h(height());
        // In design units, as the keyboard scales its text itself.
        options.fontSize = m_size.fontSize > 0 ? m_size.fontSize : kit::designSize().width() / 40;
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
    // The number keys have no Return: Done closes them.
    auto* done = new DoneKey(m_numeric->options().fontSize, m_strip);
    connect(done, &QAbstractButton::clicked, this, &FieldKeyboard::dismiss);
    row->addWidget(done, 1);
    m_done = done;
    m_strip->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    window->installEventFilter(this);
    // Presses anywhere in the window: a tap outside the field closes the keyboard.
    qApp->installEventFilter(this);
}

bool FieldKeyboard::wants(const QWidget* widget) const
{
    if (!widget || !kit::editsText(widget) || systemKeyboard()) return false;
    if (widget->window() != m_window || widget->property(kKeepsClosed).toBool()) return false;
    // A field that asks the platform for no input method takes a scanner's keys, not a finger's.
    if (!widget->inputMethodQuery(Qt::ImEnabled).toBool()) return false;
    return m_fields == Fields::Every || widget->property(kAsks).toBool();
}

double FieldKeyboard::height() const
{
    return m_size.height > 0 ? m_size.height : kit::designSize().height() / 4;
}

void FieldKeyboard::focusChanged(QWidget* now)
{
    if (now && m_strip->isAncestorOf(now)) return;
    if (wants(now))
        open(now);
    else if (now || !m_field || !m_field->isVisible())
        close();
}

void FieldKeyboard::open(QWidget* field)
{
    const bool was = isShown();
    m_field = field;
    m_openedByFocus = true;
    const bool digits = takesDigits(field);
    // A telephone number has no decimal point.
    VirtualKeyboardOptions numbers = m_numeric->options();
    numbers.type = field->inputMethodHints() & Qt::ImhDialableCharactersOnly ? VirtualKeyboardType::Phone
                                                                             : VirtualKeyboardType::Numeric;
    if (digits && numbers.type != m_numeric->options().type) m_numeric->setOptions(numbers);
    m_numeric->setVisible(digits);
    m_done->setVisible(digits);
    m_letters->setVisible(!digits);
    place();
    m_strip->show();
    m_strip->raise();
    if (!was) emit shownChanged(true);
}

void FieldKeyboard::close()
{
    const bool was = isShown();
    m_field.clear();
    m_strip->hide();
    if (was) emit shownChanged(false);
}

void FieldKeyboard::dismiss()
{
    QPointer<QWidget> field = m_field;
    close();
    if (field && field->hasFocus()) field->clearFocus();
}

void FieldKeyboard::pressed(QWidget* target)
{
    if (target == m_strip || m_strip->isAncestorOf(target)) return;
    // The press that gave the field the focus has opened the keyboard already.
    const bool opening = std::exchange(m_openedByFocus, false);
    QWidget* editor = editorAt(target);
    if (!isShown()) {
        // Its field, closed but still focused, opens it again.
        if (editor && editor->hasFocus() && wants(editor)) {
            open(editor);
            m_openedByFocus = false;
        }
        return;
    }
    if (editor == m_field) {
        if (!opening) close();
        return;
    }
    // Another field takes the keyboard with the focus; anything else closes it.
    if (editor && wants(editor)) return;
    dismiss();
}

void FieldKeyboard::place()
{
    // Its height at the scale the window has now.
    VirtualKeyboard* shown = m_numeric->isVisibleTo(m_strip) ? m_numeric : m_letters;
    const int height = kit::h(this->height());
    if (shown->options().height != height) {
        VirtualKeyboardOptions options = shown->options();
        options.height = height;
        shown->setOptions(options);
    }
    // Across the bottom, or across the top for a field it would hide there.
    const bool hidesField =
        m_field && m_field->mapTo(m_window, QPoint(0, m_field->height())).y() > m_window->height() - height;
    m_strip->setGeometry(0, hidesField ? 0 : m_window->height() - height, m_window->width(), height);
}

bool FieldKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize && m_strip->isVisible()) place();
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() == m_window) pressed(target);
    }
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
        case VirtualKeyboardKeyAction::Backspace:
            send(Qt::Key_Backspace, QString());
            break;
        case VirtualKeyboardKeyAction::Space:
            send(Qt::Key_Space, QStringLiteral(" "));
            break;
        case VirtualKeyboardKeyAction::Shift:
            break;
        case VirtualKeyboardKeyAction::Return:
            // A one-line field hears its Return; the keyboard closes.
            if (qobject_cast<QLineEdit*>(field)) send(Qt::Key_Return, QStringLiteral("\r"));
            close();
            break;
    }
}
