/*
 * Shows a keypad with a masked field for entering a passcode, and wraps it in an overlay that
 * fills the window or sits in a box. Every key goes through press(), which edits m_text and copies
 * it to the field; the field itself is never read. The enter button passes m_text to the callback
 * as typed, without checking its length or content, and in the dialog that callback answers the
 * overlay.
 */
#include "ui/shared_widgets/passcode_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

namespace {

// The side of a key before kit::r() scales it.
constexpr double kKey = 150;

}  // namespace

// Digits follow from the position: row 1, column 2 gives 1 * 3 + 2 = 5. The blank in the last row
// keeps 0 in the middle column.
VirtualNumberKeyRows PasscodeWidget::keyRows()
{
    VirtualNumberKeyRows rows;
    for (int r = 0; r < 3; ++r) {
        QList<VirtualNumberKey> row;
        for (int c = 1; c <= 3; ++c) row.append(VirtualNumberKey::digit(QString::number(r * 3 + c)));
        rows.append(row);
    }
    rows.append({VirtualNumberKey::blank(), VirtualNumberKey::digit(QStringLiteral("0")),
                 VirtualNumberKey::action(VirtualNumberKeyAction::backspace)});
    return rows;
}

PasscodeWidget::PasscodeWidget(std::function<void(const QString&)> onEnter, QWidget* parent)
    : QWidget(parent), m_onEnter(std::move(onEnter))
{
    setObjectName(QStringLiteral("PasscodeWidget"));
    setKind(this, "hhPage");
    const AppTheme& theme = currentTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(24), 0, kit::w(24), kit::h(50));
    column->setSpacing(kit::h(24));
    column->addSpacing(kit::h(50));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("PasscodeWidgetTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    setKind(m_title, "hhDarkText");
    setTextSize(m_title, 36, QFont::Bold);
    column->addWidget(m_title);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("PasscodeWidgetField"));
    m_field->setReadOnly(true);  // typed on the keys only: no system keyboard opens
    m_field->setFocusPolicy(Qt::NoFocus);
    // Only the display is masked; the typed code stays readable in m_text.
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setAlignment(Qt::AlignCenter);
    setKind(m_field, "hhField");
    setTextSize(m_field, 36, QFont::Bold);
    m_field->setFixedHeight(kit::h(90));
    column->addWidget(m_field);

    // The keypad takes the free height: rows spread with equal room between them, keys with equal
    // room around them.
    auto* pad = new QWidget(this);
    pad->setObjectName(QStringLiteral("PasscodeWidgetKeys"));
    auto* rows = new QVBoxLayout(pad);
    rows->setContentsMargins(0, 0, 0, 0);
    const int side = kit::r(kKey);
    const auto onKey = [this](const VirtualNumberKey& key) { press(key); };
    const auto keys = keyRows();
    for (int r = 0; r < keys.size(); ++r) {
        // Stretches go only between the rows, so the first and last rows touch the edges of the
        // pad. Within a row there is one on each side of every key.
        if (r > 0) rows->addStretch(1);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        for (const VirtualNumberKey& key : keys[r]) {
            row->addStretch(1);
            QWidget* cell = nullptr;
            if (key.keyType == VirtualNumberKeyType::string) {
                PinpadNumber::Options look;
                // Half the side as radius makes the key a circle.
                look.radius = side / 2.0;
                look.fontSize = 60;
                look.textColor = kit::white;
                // The button reports only its digit text, so it is wrapped in a key again and
                // press() can treat digits and backspace alike.
                cell = new PinpadNumber(
                    key, [onKey](const QString& digit) { onKey(VirtualNumberKey::digit(digit)); }, side, side, look,
                    pad);
            } else if (key.actionResponse == VirtualNumberKeyAction::backspace) {
                auto* icon = new QLabel;
                icon->setPixmap(icons::tinted(QStringLiteral("icons/backspace_outlined.svg"), kit::r(60), kit::white));
                ButtonOptions back;
                back.width = side;
                back.height = side;
                back.child = icon;
                back.radius = side / 2.0;
                back.action = [onKey] { onKey(VirtualNumberKey::action(VirtualNumberKeyAction::backspace)); };
                auto* button = new Button(back, pad);
                button->setObjectName(QStringLiteral("PasscodeWidgetBackspace"));
                cell = button;
            } else {
                // The blank key, and any other action, is empty room.
                cell = new QWidget(pad);
                // The empty cell needs the full key size, or the 0 and backspace would slide out
                // of line with the columns above.
                cell->setFixedSize(side, side);
            }
            row->addWidget(cell);
        }
        row->addStretch(1);
        rows->addLayout(row);
    }
    column->addWidget(pad, 1);
    // The column's own spacing still applies between pad and button, so it is subtracted here:
    // with h(50) at 50 and h(24) at 24, 26 is added and the gap is 50 in total.
    column->addSpacing(kit::h(50) - column->spacing());

    m_enterLabel = new QLabel;
    m_enterLabel->setTextFormat(Qt::PlainText);
    setKind(m_enterLabel, "hhWhiteText");
    setTextSize(m_enterLabel, 36, QFont::DemiBold);
    FutureButtonOptions enter;
    enter.child = m_enterLabel;
    enter.height = kit::h(120);
    enter.color = theme.primaryDark;
    enter.radius = kit::r(8);
    // The button takes an action that returns a task; co_return makes the lambda a coroutine
    // although it awaits nothing. The text isn't cleared afterwards, so a pad that stays open
    // keeps the code.
    enter.action = [this]() -> QCoro::Task<> {
        if (m_onEnter) m_onEnter(m_text);
        co_return;
    };
    m_enter = new FutureButton(enter, this);
    m_enter->setObjectName(QStringLiteral("PasscodeWidgetEnter"));
    // Computed once from the screen, not from the parent: 1080 less a wf(200) of 200 gives 880.
    // The lower bound keeps the width positive on a very narrow screen.
    m_enter->setFixedWidth(std::max(1, qRound(kit::screenSize().width() - kit::wf(200))));
    column->addWidget(m_enter, 0, Qt::AlignHCenter);
    // Both labels get their first text here, so this call has to come after they are created.
    retranslate();
}

// A key that is neither a digit with text nor a backspace changes nothing, and backspace on an
// empty code leaves it empty. The read-only field still accepts setText(), since that setting
// blocks only the user's own editing.
void PasscodeWidget::press(const VirtualNumberKey& key)
{
    if (key.keyType == VirtualNumberKeyType::string && key.text)
        m_text += *key.text;
    else if (key.actionResponse == VirtualNumberKeyAction::backspace && !m_text.isEmpty())
        m_text.chop(1);
    m_field->setText(m_text);
}

void PasscodeWidget::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("passcode")));
    m_enterLabel->setText(Translator::tr(QStringLiteral("enter")));
}

void PasscodeWidget::changeEvent(QEvent* event)
{
    // Qt sends this event when the installed translator changes, so an open pad switches language
    // without being rebuilt.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// ---- PasscodeDialog ----

PasscodeDialog::PasscodeDialog(const PageContext& context, Form form) : OverlayOf(context), m_form(form)
{
    setObjectName(QStringLiteral("PasscodeDialog"));
    auto* layout = new QVBoxLayout(this);
    // The box forms leave a margin as wide as the corner radius drawn in paintEvent(), so the
    // square pad doesn't cover the rounded corners.
    const int inset = form == Form::Panel ? 0 : kit::r(8);
    layout->setContentsMargins(inset, inset, inset, inset);
    m_panel = new PasscodeWidget([this](const QString& typed) { answer(typed); }, this);
    layout->addWidget(m_panel);
    if (form == Form::Panel) {
        setPlacement(Placement::Fill);
        // The whole-window panel has no outside to tap: a close icon leaves it without a code.
        KORIconTextButton::Icon look;
        look.iconColor = currentTheme().primaryDark;
        look.iconFontSize = 28;
        auto* close = new KORIconTextButton(
            0xF2BA, [this] { finish(); }, look, this);
        close->setObjectName(QStringLiteral("PasscodeDialogClose"));
        // The icon lies outside the layout, so it has to be sized before its width is used to
        // place it, and raised so that the pad doesn't cover it.
        close->adjustSize();
        // The right edge comes from the screen width because the dialog hasn't been given its own
        // size during construction.
        close->move(qRound(kit::screenSize().width()) - close->width() - kit::r(16), kit::r(16));
        close->raise();
    } else {
        setPlacement(form == Form::BottomBox ? Placement::Bottom : Placement::Center);
        setDismissible(true);
    }
}

// A portrait screen gets a set height, which the stretches in the keypad fill; a landscape or
// square one uses the layout's own height. Both are limited to the screen: at 1080 x 1920 with r()
// leaving sizes unchanged, the box is 800 x 1300.
QSize PasscodeDialog::sizeHint() const
{
    const QSizeF screen = kit::screenSize();
    if (m_form == Form::Panel) return screen.toSize();
    const int width = std::min(qRound(screen.width()), kit::r(800));
    const bool portrait = screen.height() > screen.width();
    const int height = portrait ? kit::r(1300) : layout()->sizeHint().height();
    return {width, std::min(height, qRound(screen.height()))};
}

void PasscodeDialog::paintEvent(QPaintEvent*)
{
    // The pad covers the whole panel with no margin, so only the box forms need a ground of their
    // own.
    if (m_form == Form::Panel) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::white);
    p.drawRoundedRect(rect(), kit::r(8), kit::r(8));
}
