/*
 * Shows a number pad over the page and closes with the digits as text. Pad presses go through
 * onKey, which rewrites the read-only entry field, and that field is the one place the number is
 * held. Confirm answers with whatever it contains at that moment, while the close button answers
 * on its own without reading it. Texts and text colours are set in retranslate and applyTheme, not
 * while the widgets are built.
 */
#include "ui/general/tablet_order/widgets/tables/enter_guest_number.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"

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
    // Closing gives "0" whatever has been typed, so a caller can tell it from a confirm on an
    // empty field, which gives "".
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
    // Read-only and without focus, the field takes no typing of its own; its text changes only
    // through the pad and onKey.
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
    confirm.action = [this] { answer(m_entry->text()); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("EnterGuestNumberConfirmButton"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
}

QString EnterGuestNumber::entry() const
{
    return m_entry->text();
}

// The height follows from the layout at this width. In design units the 680 wide entry and the two
// side margins of 40 take 760 of the 800.
QSize EnterGuestNumber::sizeHint() const
{
    return sizeForWidth(w(800));
}

// Works on a copy of the text and writes it back: 1, 2, backspace, 5 leaves "15". Backspace on an
// empty field changes nothing, as does a key that has neither the backspace action nor a text.
void EnterGuestNumber::onKey(const VirtualNumberKey& key)
{
    QString text = m_entry->text();
    if (key.actionResponse == VirtualNumberKeyAction::backspace)
        text.chop(1);
    else if (key.text)
        text += *key.text;
    m_entry->setText(text);
}

// The title and the confirm button get their words only here, so a new fixed text of this overlay
// belongs here too.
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
