/*
 * Builds the kiosk's two question dialogs from a shared message label and a shared button look.
 * Each button ends in answer(), which gives the result to whoever showed the dialog. The confirm
 * dialog can first run work handed in by its caller, and while that runs "no" still works but
 * further taps on "yes" are ignored.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

namespace {

// A colour or border passed as nullopt is handed on unset, leaving the choice to the button; "yes"
// uses this, while "no" asks for white with a grey border.
ButtonOptions answerButton(std::optional<QColor> color, std::optional<QColor> border, QColor textColor,
                           std::function<void()> action)
{
    ButtonOptions o;
    o.height = qRound(kit::hf(110));
    o.fontSize = 40;
    o.fontWeight = QFont::Bold;
    o.color = color;
    o.borderColor = border;
    o.textColor = textColor;
    o.radius = 12;
    o.action = std::move(action);
    return o;
}

QLabel* messageLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Qt would otherwise guess the format, and a message that looks like markup would be shown as
    // rich text instead of as written.
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, 48, QFont::Bold);
    setTextColour(label, kit::black87);
    return label;
}

}  // namespace

KioskPresenceDialog::KioskPresenceDialog(const PageContext& context) : KioskExclusiveDialog(context)
{
    setObjectName(QStringLiteral("KioskPresenceDialog"));
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(60), h(60), w(60), h(60));
    column->setSpacing(h(60));
    m_message = messageLabel(this, QStringLiteral("KioskPresenceDialogMessage"));
    column->addWidget(m_message);
    m_yes = new Button(answerButton(std::nullopt, std::nullopt, kit::white, [this] { answer(true); }), this);
    m_yes->setObjectName(QStringLiteral("KioskPresenceDialogYes"));
    column->addWidget(m_yes);
}

QSize KioskPresenceDialog::sizeHint() const
{
    return sizeForWidth(w(800));
}

// The constructor leaves the message and the button without text; they get it here, so a new text
// in this dialog needs its line here too.
void KioskPresenceDialog::retranslate()
{
    m_message->setText(text(QStringLiteral("kiosk.youThere")));
    m_yes->setLabel(text(QStringLiteral("yes")));
}

KioskConfirmDialog::KioskConfirmDialog(const PageContext& context, QString messageKey, YesWork onYes)
    : KioskExclusiveDialog(context), m_messageKey(std::move(messageKey)), m_onYes(std::move(onYes))
{
    setObjectName(QStringLiteral("KioskConfirmDialog"));
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(60), h(60), w(60), h(60));
    column->setSpacing(h(60));
    m_message = messageLabel(this, QStringLiteral("KioskConfirmDialogMessage"));
    column->addWidget(m_message);
    auto* row = new QHBoxLayout;
    row->setSpacing(w(40));
    m_no = new Button(answerButton(kit::white, kit::grey500, kit::black87, [this] { answer(false); }), this);
    m_no->setObjectName(QStringLiteral("KioskConfirmDialogNo"));
    m_yes = new Button(answerButton(std::nullopt, std::nullopt, kit::white,
                                    [this] {
                                        if (!m_confirming) run([this] { return confirm(); });
                                    }),
                       this);
    m_yes->setObjectName(QStringLiteral("KioskConfirmDialogYes"));
    // Equal stretch makes both buttons the same width, whatever the length of their words in the
    // current language.
    row->addWidget(m_no, 1);
    row->addWidget(m_yes, 1);
    column->addLayout(row);
}

QSize KioskConfirmDialog::sizeHint() const
{
    return sizeForWidth(w(860));
}

void KioskConfirmDialog::retranslate()
{
    m_message->setText(text(m_messageKey));
    m_no->setLabel(text(QStringLiteral("no")));
    m_yes->setLabel(text(QStringLiteral("yes")));
}

QCoro::Task<> KioskConfirmDialog::confirm()
{
    // Set before the first wait, so a second tap on "yes" finds it true and cannot start the work
    // twice.
    m_confirming = true;
    if (m_onYes) {
        // The task is kept in a local variable so that it lives in this coroutine until the wait
        // on it is over.
        auto work = m_onYes();
        co_await guarded(work);
    }
    // During the work the guest may have tapped "no", or another exclusive dialog may have
    // dismissed this one. The first answer then stands and no second one is given.
    if (!isFinished()) answer(true);
}
