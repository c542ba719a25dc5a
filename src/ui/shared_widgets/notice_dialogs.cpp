/*
 * Builds modal question dialogs and the title bar they share. Each constructor lays out header,
 * text and buttons once, and a press ends the dialog either through answer() with a value or
 * through finish() without one. The header is coloured only when the owning dialog's applyTheme
 * passes the primary colour on, so a new dialog must forward it too. Button colours are instead
 * read from currentTheme() once, during construction.
 */
#include "ui/shared_widgets/notice_dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"

namespace {

QLabel* messageLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text shows a message containing < or & literally; QLabel would otherwise guess whether
    // it is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The dialog's ground and its message's text.
void dialogLook(QWidget* dialog, QLabel* message, double messageSize)
{
    setKind(dialog, "dialog");
    setTextColour(message, kit::black);
    setTextSize(message, messageSize);
}

double screenWidth()
{
    return kit::screenSize().width();
}

}  // namespace

// ---- DialogHeader ----

DialogHeader::DialogHeader(const QString& prefix, Look look, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    setObjectName(prefix + QStringLiteral("Header"));
    // The height is taken as pixels and not scaled here: a caller that wants scaling passes
    // h(100), one that doesn't passes 60.
    setFixedHeight(look.height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(prefix + QStringLiteral("Title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    setTextColour(m_title, kit::white);
    // The icon's scaled font size plus 20 pixels of room, or 0 without an icon. If spf() leaves 40
    // at 40, the close button is 60 wide and the empty space on the left is 60 as well.
    const int closeSide = look.closeIconSize ? qRound(kit::spf(*look.closeIconSize)) + 20 : 0;
    // The title stays centred on the whole bar.
    row->addSpacing(closeSide);
    row->addWidget(m_title, 1);
    if (look.closeIconSize) {
        KORIconTextButton::Icon icon;
        icon.iconColor = kit::white;
        icon.iconFontSize = *look.closeIconSize;
        icon.borderColor = kit::transparent;
        icon.hoverColor = kit::transparent;
        icon.width = closeSide;
        icon.height = look.height;
        // The callback is used only when there is an icon; without one it is dropped, so a header
        // with no closeIconSize can be given an empty function.
        auto* close = new KORIconTextButton(kCloseGlyph, std::move(onClose), icon, this);
        close->setObjectName(prefix + QStringLiteral("CloseButton"));
        row->addWidget(close);
    }
}

void DialogHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}
QString DialogHeader::title() const
{
    return m_title->text();
}

// Sets the title's size and weight as well as the bar's colour, so a header that never gets this
// call keeps the default font and no ground.
void DialogHeader::applyTheme(const QColor& primary)
{
    setTextSize(m_title, m_look.fontSize, m_look.weight);
    fillBackground(this, primary);
}

// ---- ConfirmAlert ----

ConfirmAlert::ConfirmAlert(const PageContext& context, const QString& message) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ConfirmAlert"));
    // The object name has to be set before this line, because it is the prefix for the names of
    // the header's parts: here ConfirmAlertHeader, ConfirmAlertTitle and ConfirmAlertCloseButton.
    m_header = new DialogHeader(
        objectName(), {h(100), 30, QFont::Normal, 50}, [this] { finish(); }, this);
    m_header->setTitle(QStringLiteral("Notice"));
    m_message = messageLabel(QStringLiteral("ConfirmAlertMessage"), message, this);

    // Two equal buttons share 40% of the screen less 70 pixels for the gap and the sides. On a
    // 1920 pixel screen that is (768 - 70) / 2 = 349 each.
    const int buttonWidth = qRound((screenWidth() * 0.4 - 70) / 2);
    auto option = [&](const QString& label, bool filled, std::function<void()> action) {
        ButtonOptions o;
        o.label = label;
        o.width = buttonWidth;
        o.height = h(100);
        o.fontSize = 30;
        if (!filled) {
            o.color = kit::white;
            o.textColor = currentTheme().primary;
        }
        o.action = std::move(action);
        return o;
    };
    // "No" finishes without a value instead of answering false, so a caller can't tell it from the
    // close icon.
    auto* no = new Button(option(QStringLiteral("No"), false, [this] { finish(); }), this);
    no->setObjectName(QStringLiteral("ConfirmAlertNoButton"));
    auto* yes = new Button(option(QStringLiteral("Yes"), true, [this] { answer(true); }), this);
    yes->setObjectName(QStringLiteral("ConfirmAlertYesButton"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(30));
    column->setSpacing(h(30));
    column->addWidget(m_header);
    column->addWidget(m_message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(no);
    row->addSpacing(w(30));
    row->addWidget(yes);
    row->addStretch(1);
    column->addLayout(row);
}

// The width follows the screen at 40%, but never falls below w(776); the height is then worked out
// for that width, which lets a long wrapped message make the alert taller.
QSize ConfirmAlert::sizeHint() const
{
    return sizeForWidth(std::max(qRound(screenWidth() * 0.4), w(776)));
}

void ConfirmAlert::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    dialogLook(this, m_message, 30);
}

// ---- NoticeDialog ----

NoticeDialog::NoticeDialog(const PageContext& context, std::optional<QString> title, const QString& message,
                           const QString& cancel, const QString& confirm)
    : OverlayOf(context), m_title(std::move(title))
{
    setObjectName(QStringLiteral("NoticeDialog"));
    setFixedSize(400, 300);
    // The title is left unset here because retranslate() supplies it. With no icon size the header
    // builds no close button, so the empty callback is never reached.
    m_header = new DialogHeader(objectName(), {60, 20, QFont::DemiBold, std::nullopt}, {}, this);
    m_message = messageLabel(QStringLiteral("NoticeDialogMessage"), message, this);

    auto option = [&](const QString& label, bool filled, bool answer) {
        ButtonOptions o;
        o.label = label;
        o.height = 60;
        o.fontSize = 20;
        if (!filled) {
            o.color = kit::white;
            o.textColor = currentTheme().primary;
        }
        // The bool parameter hides the member function of the same name, so this-> is needed to
        // call it. The value is captured by copy because the parameter is gone by the time the
        // button is pressed.
        o.action = [this, answer] { this->answer(answer); };
        return o;
    };
    auto* first = new Button(option(cancel, false, false), this);
    first->setObjectName(QStringLiteral("NoticeDialogCancelButton"));
    auto* second = new Button(option(confirm, true, true), this);
    second->setObjectName(QStringLiteral("NoticeDialogConfirmButton"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addWidget(m_message, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 16);
    row->setSpacing(16);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    column->addLayout(row);
}

// The arguments are taken by value because the coroutine may stay suspended until the dialog
// closes, long after a caller's temporaries have gone.
QCoro::Task<std::optional<bool>> NoticeDialog::show(PageContext context, QString message, QString cancel,
                                                    QString confirm)
{
    // Without an overlay host nothing is shown, and the caller gets the same empty result as for a
    // dialog closed unanswered.
    if (!context.overlays) co_return std::nullopt;
    auto* dialog = new NoticeDialog(context, std::nullopt, message, cancel, confirm);
    dialog->setDismissible(false);
    auto shown = dialog->ask();
    const auto result = co_await shown;  // unguarded: not a member; a static helper; touches only what it awaited
    co_return result;
}

// A title given to the constructor wins, even an empty one. Only a missing title is looked up, and
// it is looked up again on each call so that it follows the language.
void NoticeDialog::retranslate()
{
    m_header->setTitle(m_title.value_or(text(QStringLiteral("dialog.notice"))));
}

void NoticeDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    dialogLook(this, m_message, 16);
}

// ---- TwoChoiceDialog ----

TwoChoiceDialog::TwoChoiceDialog(const PageContext& context, Options options) : OverlayOf(context)
{
    setObjectName(QStringLiteral("TwoChoiceDialog"));
    setFixedSize(400, 300);
    // Left empty, this makes the header build no icon and reserve no side space, so the title gets
    // the full width.
    std::optional<double> close;
    if (!options.hideCloseIcon) close = 40;
    m_header = new DialogHeader(
        objectName(), {60, 20, QFont::DemiBold, close}, [this] { finish(); }, this);
    m_header->setTitle(options.title);
    m_message = messageLabel(QStringLiteral("TwoChoiceDialogMessage"), options.message, this);

    SimpleButtonOptions look;
    look.height = 60;
    look.fontSize = 20;
    look.foregroundColor = kit::white;
    look.backgroundColor = currentTheme().primary;
    // The answers count from 1 here, unlike ChoiceDialog, whose answers are indexes from 0.
    auto* first = new SimpleButton(
        options.first, [this] { answer(1); }, look, this);
    first->setObjectName(QStringLiteral("TwoChoiceDialogFirstButton"));
    auto* second = new SimpleButton(
        options.second, [this] { answer(2); }, look, this);
    second->setObjectName(QStringLiteral("TwoChoiceDialogSecondButton"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addWidget(m_message, 1);
    // One box layout serves both directions: side by side with 16 pixels between the buttons, or
    // stacked with 8. The equal stretch gives both buttons the same share.
    auto* choices =
        new QBoxLayout(options.direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    choices->setContentsMargins(16, 0, 16, 16);
    choices->setSpacing(options.direction == Qt::Horizontal ? 16 : 8);
    choices->addWidget(first, 1);
    choices->addWidget(second, 1);
    column->addLayout(choices);
}

void TwoChoiceDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    dialogLook(this, m_message, 16);
}

// ---- ChoiceDialog ----

ChoiceDialog::ChoiceDialog(const PageContext& context, const QString& title, const QStringList& options)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("ChoiceDialog"));
    // Header 60 plus list margins 8 and 16 make 84, and each option adds a 60 pixel button and an
    // 8 pixel gap. Three options give 84 + 204 + 8 = 296. The sum repeats the sizes set below, so
    // a change to the button height, margins or spacing must be made here too.
    setFixedSize(400, 84 + 68 * int(options.size()) + 8);
    m_header = new DialogHeader(
        objectName(), {60, 20, QFont::DemiBold, 40}, [this] { finish(); }, this);
    m_header->setTitle(title);

    SimpleButtonOptions look;
    look.height = 60;
    look.fontSize = 20;
    look.foregroundColor = kit::white;
    look.backgroundColor = currentTheme().primary;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    auto* list = new QVBoxLayout;
    list->setContentsMargins(16, 8, 16, 16);
    list->setSpacing(8);
    for (int i = 0; i < options.size(); ++i) {
        // The index is captured by copy, so each button keeps its own, and options with the same
        // label still give different answers.
        auto* option = new SimpleButton(
            options[i], [this, i] { answer(i); }, look, this);
        option->setObjectName(QStringLiteral("ChoiceDialogOption%1").arg(i));
        list->addWidget(option);
    }
    column->addLayout(list);
    // Takes up the spare height at the bottom, so the buttons stay directly under the header at
    // their own height.
    column->addStretch(1);
}

// There is no message label here, so the ground is set directly instead of through dialogLook().
void ChoiceDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "dialog");
}
