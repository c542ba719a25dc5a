/*
 * Shows an on-screen keyboard that edits a line edit. The options choose a layout, which rebuild
 * turns into rows of buttons. A tap ends in onKeyPress, which changes the end of the text in the
 * target's current field, or only emits keyPressed when there is no target. Backspace has its own
 * path: a press starts a long-press timer, and the release either deletes one character or ends a
 * repeating delete. The letter case is one state of the keyboard, toggled by Shift and passed to
 * the buttons through relabel.
 */
#include "ui/shared_widgets/input/virtual_keyboard.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"

namespace {

constexpr int kKeyGap = 3;  // pixels around each key, so the white keys stand apart
constexpr double kBackspaceIconSize = 50;

QString actionName(VirtualKeyboardKeyAction action)
{
    switch (action) {
        case VirtualKeyboardKeyAction::Backspace:
            return QStringLiteral("Backspace");
        case VirtualKeyboardKeyAction::Return:
            return QStringLiteral("Return");
        case VirtualKeyboardKeyAction::Shift:
            return QStringLiteral("Shift");
        case VirtualKeyboardKeyAction::Space:
            return QStringLiteral("Space");
    }
    return {};
}

QList<VirtualKeyboardKey> strings(std::initializer_list<const char*> texts)
{
    QList<VirtualKeyboardKey> row;
    for (const char* t : texts) row << VirtualKeyboardKey::string(QString::fromLatin1(t));
    return row;
}

}  // namespace

VirtualKeyboardKey VirtualKeyboardKey::string(const QString& text)
{
    // The capital form is derived here: "a" gives "A", ".com" gives ".COM", and digits stay the
    // same.
    return {text, text.toUpper(), VirtualKeyboardKeyType::String, std::nullopt};
}

VirtualKeyboardKey VirtualKeyboardKey::actionKey(VirtualKeyboardKeyAction action)
{
    VirtualKeyboardKey key{std::nullopt, std::nullopt, VirtualKeyboardKeyType::Action, action};
    // Return and Space carry a text that pressing them never uses.
    if (action == VirtualKeyboardKeyAction::Return) key.text = key.capsText = QStringLiteral("\n");
    if (action == VirtualKeyboardKeyAction::Space) key.text = key.capsText = QStringLiteral(" ");
    return key;
}

// ---- VirtualKeyboardTarget ----

VirtualKeyboardTarget::VirtualKeyboardTarget(QLineEdit* field, QObject* parent) : QObject(parent), m_field(field) {}

void VirtualKeyboardTarget::setField(QLineEdit* field)
{
    // Setting the same field again sends no signal. The new field is stored before the signal goes
    // out, so listeners already see it.
    if (m_field == field) return;
    m_field = field;
    emit fieldChanged(field);
}

// ---- one key ----

class VirtualKeyboardKeyButton : public QAbstractButton {
public:
    VirtualKeyboardKeyButton(VirtualKeyboard* keyboard, VirtualKeyboardKey key)
        : QAbstractButton(keyboard), m_keyboard(keyboard), m_key(std::move(key))
    {
        setObjectName(VirtualKeyboard::keyName(m_key));
        // The field keeps the focus while keys are tapped.
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        relabel();
    }

    const VirtualKeyboardKey& key() const { return m_key; }

    void relabel()
    {
        if (m_key.keyType == VirtualKeyboardKeyType::String)
            setText(m_keyboard->isUpperCase() ? m_key.capsText.value_or(QString()) : m_key.text.value_or(QString()));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& options = m_keyboard->options();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face = QRectF(rect()).adjusted(kKeyGap, kKeyGap, -kKeyGap, -kKeyGap);
        QPainterPath shape;
        shape.addRoundedRect(face, 4, 4);
        p.fillPath(shape, isDown() ? kit::grey300 : kit::white);
        if (m_key.keyType == VirtualKeyboardKeyType::String) {
            QFont font = p.font();
            font.setPixelSize(std::max(1, qRound(kit::spf(options.fontSize))));
            // A long key (".com") on a narrow key: its text shrinks to the face.
            const int wide = QFontMetrics(font).horizontalAdvance(text());
            const int room = int(face.width()) - 2 * kKeyGap;
            // The size shrinks in proportion: a 40 pixel font with text 90 wide and room for 60
            // becomes 40 * 60 / 90 = 26. A face with no room keeps the font as it is.
            if (wide > room && room > 0) font.setPixelSize(std::max(1, font.pixelSize() * room / wide));
            p.setFont(font);
            p.setPen(options.textColor);
            p.drawText(face, Qt::AlignCenter, text());
            return;
        }
        QString asset;
        QColor color = options.textColor;
        double size = options.fontSize * 1.2;
        // Every key that is not a String key must carry an action, since it is read here without a
        // check; actionKey sees to that.
        switch (*m_key.action) {
            case VirtualKeyboardKeyAction::Backspace:
                asset = QStringLiteral("icons/backspace.svg");
                color = currentTheme().primary;
                size = kBackspaceIconSize;
                break;
            case VirtualKeyboardKeyAction::Return:
                asset = QStringLiteral("icons/return.svg");
                break;
            case VirtualKeyboardKeyAction::Shift:
                asset = QStringLiteral("icons/shift.svg");
                break;
            case VirtualKeyboardKeyAction::Space:
                asset = QStringLiteral("icons/space_bar.svg");
                break;
        }
        // The icon is limited by both sides of the face, so it shrinks on small keys instead of
        // spilling over.
        const int side = std::min({qRound(kit::spf(size)), int(face.width()), int(face.height())});
        const QPixmap icon = icons::tinted(asset, std::max(1, side), color);
        p.drawPixmap(QPointF(face.center().x() - side / 2.0, face.center().y() - side / 2.0), icon);
    }

private:
    VirtualKeyboard* m_keyboard;
    VirtualKeyboardKey m_key;
};

// ---- VirtualKeyboard ----

VirtualKeyboard::VirtualKeyboard(VirtualKeyboardTarget* target, VirtualKeyboardOptions options, QWidget* focusNode,
                                 QWidget* parent)
    : QWidget(parent), m_target(target), m_focusNode(focusNode), m_options(std::move(options))
{
    setObjectName(QStringLiteral("VirtualKeyboard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // Comes last because it fills `m_rows` and reads the options.
    rebuild();
}

// A hold ends with the keyboard: its timers go with it.
VirtualKeyboard::~VirtualKeyboard() = default;

void VirtualKeyboard::setOptions(VirtualKeyboardOptions options)
{
    // Compared before the new options replace the old ones. Only type and height affect the
    // buttons themselves; font size and text colour are read at each paint, so a repaint is enough
    // for them and a running backspace hold goes on.
    const bool relayout = options.type != m_options.type || options.height != m_options.height;
    m_options = std::move(options);
    if (relayout)
        rebuild();
    else
        for (auto* key : m_keys) key->update();
}

QList<QList<VirtualKeyboardKey>> VirtualKeyboard::layoutOf(VirtualKeyboardType type)
{
    using A = VirtualKeyboardKeyAction;
    const auto action = &VirtualKeyboardKey::actionKey;
    if (type == VirtualKeyboardType::Numeric || type == VirtualKeyboardType::Phone) {
        auto last = strings({type == VirtualKeyboardType::Phone ? "-" : ".", "0"});
        last << action(A::Backspace);
        return {strings({"1", "2", "3"}), strings({"4", "5", "6"}), strings({"7", "8", "9"}), last};
    }
    auto second = strings({"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"});
    second << action(A::Backspace);
    auto third = strings({"a", "s", "d", "f", "g", "h", "j", "k", "l", ";", "'"});
    third << action(A::Return);
    QList<VirtualKeyboardKey> fourth{action(A::Shift)};
    fourth << strings({"z", "x", "c", "v", "b", "n", "m", ".com", ".", "-"}) << action(A::Shift);
    QList<VirtualKeyboardKey> fifth{VirtualKeyboardKey::string(QStringLiteral("@")), action(A::Space),
                                    VirtualKeyboardKey::string(QStringLiteral("_"))};
    return {strings({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}), second, third, fourth, fifth};
}

QString VirtualKeyboard::keyName(const VirtualKeyboardKey& key)
{
    // Built from the lower-case text, so the name stays the same when Shift changes the label. The
    // two Shift keys of the letter layout share one name.
    const QString what =
        key.keyType == VirtualKeyboardKeyType::Action ? actionName(*key.action) : key.text.value_or(QString());
    return QStringLiteral("VirtualKeyboardKey-") + what;
}

QSize VirtualKeyboard::sizeHint() const
{
    return {QWidget::sizeHint().width(), m_options.height};
}

void VirtualKeyboard::rebuild()
{
    // A hold has to end before its button is deleted, because that button can no longer report the
    // release. Once the buttons are gone, the layout holds just rows and stretches, which the loop
    // below removes.
    m_longPress.reset();
    m_repeat.reset();
    m_backspaceHeld = false;
    qDeleteAll(m_keys);
    m_keys.clear();
    while (QLayoutItem* item = m_rows->takeAt(0)) delete item;

    setFixedHeight(m_options.height);
    // A fifth of the height fits the five rows of the letter layout exactly. The number layouts
    // have four: at a height of 400 the keys are 80 high and take 320, and the remaining 80 are
    // shared by five stretches of 16 above, between and below the rows.
    const int keyHeight = m_options.height / 5;
    const auto rows = layoutOf(m_options.type);
    const bool spread = m_options.type != VirtualKeyboardType::Alphanumeric;
    for (const auto& keys : rows) {
        if (spread) m_rows->addStretch(1);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        for (const auto& key : keys) {
            auto* button = new VirtualKeyboardKeyButton(this, key);
            button->setFixedHeight(keyHeight);
            row->addWidget(button, 1);
            m_keys << button;
            // Backspace listens to press and release rather than clicked, since the time between
            // them decides between one deletion and a repeating one.
            if (key.action == VirtualKeyboardKeyAction::Backspace) {
                connect(button, &QAbstractButton::pressed, this, &VirtualKeyboard::backspacePressed);
                connect(button, &QAbstractButton::released, this, &VirtualKeyboard::backspaceReleased);
            } else {
                connect(button, &QAbstractButton::clicked, this, [this, key] { onKeyPress(key); });
            }
        }
        m_rows->addLayout(row);
    }
    if (spread) m_rows->addStretch(1);
}

void VirtualKeyboard::onKeyPress(const VirtualKeyboardKey& key)
{
    if (m_focusNode) m_focusNode->setFocus(Qt::OtherFocusReason);
    QLineEdit* field = m_target ? m_target->field() : nullptr;
    // Without a target the owner does the editing. Shift is applied before the signal, and a
    // String key reports its text in the current case: "q" sends "Q" while upper case is on.
    // Action keys send an empty text and are told apart by `key`.
    if (!m_target) {
        if (key.action == VirtualKeyboardKeyAction::Shift) {
            m_upperCase = !m_upperCase;
            for (auto* button : m_keys) button->relabel();
        }
        emit keyPressed(key, key.keyType == VirtualKeyboardKeyType::String
                                 ? (m_upperCase ? key.capsText.value_or(QString()) : key.text.value_or(QString()))
                                 : QString());
        return;
    }
    // A target with no field swallows the press, Shift included.
    if (!field) return;
    QString text = field->text();
    if (key.keyType == VirtualKeyboardKeyType::String) {
        text += m_upperCase ? key.capsText.value_or(QString()) : key.text.value_or(QString());
    } else {
        switch (*key.action) {
            case VirtualKeyboardKeyAction::Backspace:
                if (text.isEmpty()) return;  // the cursor stays where it was
                text.chop(1);
                break;
            // Adds no line break; the press only takes the cursor to the end below.
            case VirtualKeyboardKeyAction::Return:
                break;
            case VirtualKeyboardKeyAction::Space:
                text += QLatin1Char(' ');
                break;
            case VirtualKeyboardKeyAction::Shift:
                m_upperCase = !m_upperCase;
                for (auto* button : m_keys) button->relabel();
                break;
        }
    }
    // setText makes QLineEdit emit textChanged but not textEdited, so listeners for keyboard input
    // need the former. Unchanged text is not set again.
    if (text != field->text()) field->setText(text);
    field->deselect();
    // The length is read back from the field, which may have shortened the text, for example to
    // its maximum length.
    field->setCursorPosition(int(field->text().size()));
}

void VirtualKeyboard::backspacePressed()
{
    // Nothing is deleted yet: until the release or the timeout it is open whether this is a tap or
    // a hold.
    m_longPress = uiClock()->start("keyboardLongPress", kLongPressMs, false, [this] { longPressRecognised(); });
}

void VirtualKeyboard::backspaceReleased()
{
    // A timer still running means the hold was not recognised, so this was a tap and deletes
    // exactly one character. After a hold the ticks have done the deleting, and the release must
    // not delete one more.
    if (m_longPress && m_longPress->isActive()) {
        // A short tap.
        m_longPress.reset();
        onKeyPress(VirtualKeyboardKey::actionKey(VirtualKeyboardKeyAction::Backspace));
        return;
    }
    m_longPress.reset();
    // The repeat notices at its next tick and stops there.
    m_backspaceHeld = false;
}

void VirtualKeyboard::longPressRecognised()
{
    // Set before the repeat starts, because a tick that finds the flag down stops the repeat at
    // once.
    m_backspaceHeld = true;
    m_repeat = uiClock()->start("keyboardBackspaceRepeat", kRepeatMs, true, [this] { repeatTick(); });
}

void VirtualKeyboard::repeatTick()
{
    // The release only lowers the flag, so the first tick after it ends the repeat without
    // deleting. The timer is cancelled rather than destroyed, as it is running this very callback.
    if (!m_backspaceHeld) {
        if (m_repeat) m_repeat->cancel();
        return;
    }
    onKeyPress(VirtualKeyboardKey::actionKey(VirtualKeyboardKeyAction::Backspace));
}
