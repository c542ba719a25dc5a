/*
 * Provides a number entry card, a painted button, a quit question and a credit line. The guest
 * card keeps its state in the entry field: pad keys edit it through onKey, and confirm or close
 * ends the card through answer. The quit question gives no answer: it either finishes or runs the
 * shared quitAction. Both cards get their captions in retranslate, while the button reads the
 * theme on each paint and the credit line once at construction.
 */
#include "ui/shared_widgets/table_side_controls.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "utils/screen_scaling.h"

// ---- EnterGuestNumber ----

EnterGuestNumber::EnterGuestNumber(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("EnterGuestNumber"));
    setKind(this, "roundCard");
    const AppTheme& theme = currentTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(20), w(40), h(50));
    column->setSpacing(h(20));

    KORIconTextButton::Icon closeIcon;
    closeIcon.iconColor = kit::black;
    closeIcon.iconFontSize = 60;
    closeIcon.borderColor = kit::transparent;
    // Closing answers "0", so the asker gets the same result as from a typed 0 that was confirmed.
    auto* close = new KORIconTextButton(
        0xF2BA, [this] { answer(QStringLiteral("0")); }, closeIcon, this);
    close->setObjectName(QStringLiteral("EnterGuestNumberCloseButton"));
    column->addWidget(close, 0, Qt::AlignRight);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("EnterGuestNumberTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("EnterGuestNumberEntry"));
    // Read-only and without focus, so a hardware keyboard cannot edit it: the text changes through
    // the pad's onKey.
    m_entry->setReadOnly(true);
    m_entry->setFocusPolicy(Qt::NoFocus);
    m_entry->setAlignment(Qt::AlignCenter);
    m_entry->setFixedSize(w(680), h(140));
    setKind(m_entry, "guestNumberEntry");
    // A pill: the corners are half the entry's height where that is less than 50.
    setLookState(m_entry, h(140) / 2 < 50 ? "compact" : "");
    column->addWidget(m_entry, 0, Qt::AlignHCenter);

    NumberKeyGrid::Look keys;
    keys.keyHeight = keys.keyWidth = r(150);
    keys.spacing = r(20);
    keys.digit.radius = 50;
    keys.backspace.backgroundColor = kit::transparent;
    keys.backspace.borderColor = std::nullopt;
    keys.backspace.iconColor = kit::black54;
    keys.backspace.iconSize = sp(80);
    auto d = [](const char* t) { return VirtualNumberKey::digit(QString::fromLatin1(t)); };
    // The blank fills the first cell of the last row, so 0 stands under 8 and backspace under 9.
    const VirtualNumberKeyRows rows{
        {d("1"), d("2"), d("3")},
        {d("4"), d("5"), d("6")},
        {d("7"), d("8"), d("9")},
        {VirtualNumberKey::blank(), d("0"), VirtualNumberKey::action(VirtualNumberKeyAction::backspace)}};
    auto* pad = new NumberKeyGrid(
        rows, [this](const VirtualNumberKey& key) { onKey(key); }, keys, this);
    pad->setObjectName(QStringLiteral("EnterGuestNumberPad"));
    column->addWidget(pad, 1, Qt::AlignHCenter);

    column->addSpacing(h(50));
    ButtonOptions confirm;
    confirm.width = w(680);
    confirm.height = h(140);
    confirm.radius = 50;
    confirm.fontSize = 50;
    confirm.color = theme.primaryDark;
    confirm.borderColor = theme.primaryDark;
    // Reads the entry at the press, as typed: nothing entered gives an empty string, and 0 then 5
    // gives "05", so the asker has to handle both.
    confirm.action = [this] { answer(m_entry->text()); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("EnterGuestNumberConfirmButton"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
}

QString EnterGuestNumber::entry() const
{
    return m_entry->text();
}

QSize EnterGuestNumber::sizeHint() const
{
    return sizeForWidth(w(800));
}

// Applies one pad key to the entry. Backspace drops the last character and does nothing on an
// empty entry; another key without text leaves it as it is. Pressing 1, 2, backspace, 4 gives
// "14".
void EnterGuestNumber::onKey(const VirtualNumberKey& key)
{
    QString text = m_entry->text();
    if (key.actionResponse == VirtualNumberKeyAction::backspace)
        text.chop(1);
    else if (key.text)
        text += *key.text;
    m_entry->setText(text);
}

// The constructor gives the title and the confirm button no text, so their captions depend on this
// having run.
void EnterGuestNumber::retranslate()
{
    m_title->setText(text(QStringLiteral("numberGuest")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void EnterGuestNumber::applyTheme(const AppTheme& theme)
{
    setTextColour(m_title, theme.primaryDark);
    setTextSize(m_title, 50, QFont::Bold);
    setTextSize(m_entry, 80);
}

// ---- PrimaryColorButton ----

PrimaryColorButton::PrimaryColorButton(const QString& text, std::function<void()> onPressed, Options options,
                                       QWidget* parent)
    : QAbstractButton(parent), m_options(options)
{
    setObjectName(QStringLiteral("PrimaryColorButton"));
    setText(text);
    setFixedSize(m_options.width, m_options.height);
    setEnabled(!m_options.disabled);
    // The flag is checked besides Qt's enabled state, so a setEnabled(true) from outside does not
    // bring the action back. With an empty onPressed a click does nothing.
    connect(this, &QAbstractButton::clicked, this, [this, onPressed = std::move(onPressed)] {
        if (!m_options.disabled && onPressed) onPressed();
    });
}

// Changes the flag and the enabled state together. A plain setEnabled(false) would stop the clicks
// but leave the normal colours, as paintEvent looks only at the flag.
void PrimaryColorButton::setDisabledLook(bool disabled)
{
    if (m_options.disabled == disabled) return;
    m_options.disabled = disabled;
    setEnabled(!disabled);
    update();
}

void PrimaryColorButton::paintEvent(QPaintEvent*)
{
    const QColor primary = currentTheme().primary;
    QColor face = primary, textColor = kit::white;
    std::optional<QColor> border;
    // Disabled is tested first, so a disabled outlined button is grey with white text, not
    // outlined.
    if (m_options.disabled) {
        face = kit::grey200;
        border = kit::grey200;
    } else if (m_options.outlined) {
        face = kit::white;
        textColor = primary;
        border = primary;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border ? QPen(*border, 1) : QPen(Qt::NoPen));
    p.setBrush(isDown() ? face.darker(110) : face);
    // The 1 pixel pen straddles the path: on a width of 100 the path runs from 0.5 to 99.5 and the
    // stroke fills 0 to 100, so no edge is clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(m_options.fontSize)));
    p.setFont(font);
    p.setPen(textColor);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- ExitWarningView ----

std::function<void()>& ExitWarningView::quitAction()
{
    // One action for the whole process, handed out by reference: assigning to it changes what the
    // exit button runs from then on. It must hold a callable, since calling an empty std::function
    // throws.
    static std::function<void()> action = [] { QCoreApplication::exit(0); };
    return action;
}

ExitWarningView::ExitWarningView(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ExitWarningView"));
    setDismissible(true);
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    column->setSpacing(h(40));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ExitWarningViewMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    setTextColour(m_message, currentTheme().primary);
    setTextSize(m_message, 42);
    column->addWidget(m_message);
    auto option = [&](std::optional<QColor> color, std::function<void()> action) {
        ButtonOptions o;
        o.width = w(300);
        o.height = h(100);
        o.fontSize = 35;
        o.color = color;
        o.borderColor = color;
        o.action = std::move(action);
        return o;
    };
    m_cancel = new Button(option(kit::coolGrey, [this] { finish(); }), this);
    m_cancel->setObjectName(QStringLiteral("ExitWarningViewCancelButton"));
    // Looks the action up at the press, so one assigned after this view was built still counts.
    m_exit = new Button(option(std::nullopt, [] { quitAction()(); }), this);
    m_exit->setObjectName(QStringLiteral("ExitWarningViewExitButton"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addSpacing(w(40));
    row->addWidget(m_exit);
    row->addStretch(1);
    column->addLayout(row);
}

QSize ExitWarningView::sizeHint() const
{
    return sizeForWidth(w(800));
}

void ExitWarningView::retranslate()
{
    m_message->setText(text(QStringLiteral("kiosk.exitWarning.body")));
    m_cancel->setLabel(text(QStringLiteral("kiosk.exitWarning.cancel")));
    m_exit->setLabel(text(QStringLiteral("kiosk.exitWarning.exit")));
}

// ---- PoweredByKORVESSA ----

PoweredByKORVESSA::PoweredByKORVESSA(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PoweredByKORVESSA"));
    const QColor primary = currentTheme().primary;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, qRound(ScreenScaling::sp(20)));
    row->setSpacing(qRound(ScreenScaling::w(20)));
    row->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::korGlyph(0xF355, 40, primary));
    row->addWidget(icon);
    auto* label = new QLabel(QStringLiteral("Powered By KORVESSA"), this);
    QFont font = label->font();
    font.setPixelSize(std::max(1, qRound(ScreenScaling::sp(30))));
    font.setWeight(QFont::Medium);
    label->setFont(font);
    setTextColour(label, primary);
    row->addWidget(label);
    row->addStretch(1);
    // The bottom margin of sp(20) is added on top, so the icon and text keep h(50) between them
    // and the edge: unscaled, 70 less 20.
    setFixedHeight(qRound(ScreenScaling::h(50) + ScreenScaling::sp(20)));
}
