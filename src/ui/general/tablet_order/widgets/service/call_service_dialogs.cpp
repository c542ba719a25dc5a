/*
 * Lets a guest call staff from the tablet through a list of requests, a free-text request and a
 * check-out confirmation, on top of shared functions that send the notification. The list dialog
 * uses sendLater, which only starts the send, and closes at once; the other two dialogs wait for
 * the answer through send and stay open unless it succeeds. Both ways ask NotificationService for
 * a refusal first and take the table from the tablet order setting. Where a toast or another
 * dialog follows, the context is copied before finish, because it is needed after the dialog has
 * closed.
 */
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui_feedback.h"
#include "providers/device_mode_providers.h"
#include "services/orvo/notification_service.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace call_service {

QString otherDescription(const QString& text)
{
    return QStringLiteral("Other: ") + text + QStringLiteral("\n其它: ") + text;
}

// A locked table without a name gives the same empty string as no locked table.
QString lockedTableName(ProviderContainer& container)
{
    const TabletOrderSetting setting = container.read(tabletOrderModeProvider);
    return setting.userLockedTableSection ? setting.userLockedTableSection->name.value_or(QString()) : QString();
}

namespace {
// A call the store cannot send: the guest is told why, and nothing is tried.
bool refused(const PageContext& context)
{
    const std::optional<QString> refusal = NotificationService::callRefusal();
    if (!refusal) return false;
    // Without overlays the call still counts as refused, only nothing is shown.
    if (context.overlays) context.overlays->showMessage(*refusal, ToastPosition::Center);
    return true;
}
}  // namespace

bool sendLater(const PageContext& context, const QString& description)
{
    if (refused(context)) return false;
    // The context must carry a container here, since it is dereferenced without a test.
    ProviderContainer& c = *context.container;
    std::shared_ptr<UiFeedback> ui = c.read(uiFeedbackProvider);
    if (!ui) return false;
    // The captures hold the feedback port by shared pointer and the table name as it is now, so
    // the send needs nothing from the dialog that started it.
    auto sending = [ui, description, table = call_service::lockedTableName(c)]() -> QCoro::Task<> {
        try {
            auto t = NotificationService::sendNotificationToPOS(*ui, description, table);
            co_await t;  // unguarded: not a member; a free task; holds its own feedback port
        } catch (const std::exception&) {
            // Already shown by the service.
        }
    };
    // Run for the router and not for the dialog, because submitOnClicked finishes the dialog
    // before an answer can come.
    runFor(context.router, sending);
    // True means that the send was started, not that it was accepted.
    return true;
}

// The parameters are taken by value, because references to the caller's arguments could dangle
// once the coroutine is suspended.
QCoro::Task<bool> send(PageContext context, QString description)
{
    if (refused(context)) co_return false;
    std::shared_ptr<UiFeedback> ui = context.container ? context.container->read(uiFeedbackProvider) : nullptr;
    if (!ui) co_return false;
    try {
        auto sending =
            NotificationService::sendNotificationToPOS(*ui, description, lockedTableName(*context.container));
        const QString id = co_await sending;  // unguarded: not a member; a free task; holds its own feedback port
        // An empty id counts as not accepted, so the waiting dialog stays open.
        co_return !id.isEmpty();
    } catch (const std::exception&) {
        co_return false;  // already shown by the service
    }
}

// `busy` points into the dialog, so writing it after the wait relies on guardedBy resuming only
// while the dialog lives. send turns standard exceptions into false, so a failed request still
// reaches the line that clears the flag; otherwise the dialog could not send again.
QCoro::Task<> sendAndClose(Overlay* dialog, QString description, bool* busy)
{
    *busy = true;
    auto sending = send(dialog->context(), description);
    const bool sent = co_await guardedBy(dialog, sending);
    *busy = false;
    if (!sent) co_return;
    const PageContext c = dialog->context();
    dialog->finish();
    CallServiceDialog::showSuccessfullyToast(c);
}

}  // namespace call_service

namespace {

using call_service::sendLater;

// The button starts without a label; the dialog's retranslate fills it in, so a change of language
// reaches it too.
SimpleButton* outlinedEntry(QWidget* parent, std::function<void()> action)
{
    SimpleButtonOptions look = primaryButtonLook(true, 32, qRound(kit::hf(100)));
    return new SimpleButton(QString(), std::move(action), look, parent);
}

QLabel* titleLabel(QWidget* parent, const char* name, double size)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setTextSize(label, size, QFont::Bold);
    setTextColour(label, currentTheme().textSelection);
    return label;
}

}  // namespace

// ---- CallServiceDialog ----

CallServiceDialog::CallServiceDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("CallServiceDialog"));
    setKind(this, "card");
    // submitOnClicked chooses the action by position in this list: 0 asks for the check-out, 1 for
    // water and 2 opens the free-text dialog. Moving or adding an entry needs the matching change
    // there.
    m_entries = {{QStringLiteral("kiosk.checkOut")},
                 {QStringLiteral("kiosk.addMoreWater")},
                 {QStringLiteral("kiosk.otherService")}};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    column->setSpacing(h(24));
    m_title = titleLabel(this, "CallServiceDialogTitle", 40);
    column->addWidget(m_title);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto* entry = outlinedEntry(this, [this, i] { submitOnClicked(i); });
        entry->setObjectName(QStringLiteral("CallServiceEntry-") + QString::number(i));
        m_buttons.append(entry);
        column->addWidget(entry);
    }
    SimpleButtonOptions cancel = primaryButtonLook(false, 32, h(100));
    m_cancel = new SimpleButton(
        QString(), [this] { finish(); }, cancel, this);
    m_cancel->setObjectName(QStringLiteral("CallServiceCancel"));
    column->addWidget(m_cancel);
}

QSize CallServiceDialog::sizeHint() const
{
    return sizeForWidth(w(700));
}

void CallServiceDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.callService")));
    // The constructor appends one button for each entry in the same order, so one index fits both
    // lists.
    for (int i = 0; i < m_buttons.size(); ++i) m_buttons[i]->setText(text(m_entries[i].labelKey));
    m_cancel->setText(text(QStringLiteral("cancel")));
}

void CallServiceDialog::showSuccessfullyToast(const PageContext& context)
{
    if (context.overlays)
        context.overlays->showMessage(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title")),
                                      ToastPosition::Center);
}

// The list closes whatever was tapped, also when sendLater refused; `sent` is then false and no
// success toast covers the refusal message.
void CallServiceDialog::submitOnClicked(int index)
{
    const PageContext c = context();
    bool sent = false;
    if (index == 0) sent = sendLater(c, call_service::kCheckOut);
    if (index == 1) sent = sendLater(c, call_service::kMoreWater);
    finish();
    if (index == 2) {
        // Opened after finish, with the copied context, so the free-text dialog takes the place of
        // the list and does not lie on top of it.
        if (c.overlays) c.overlays->open(new CallServiceOtherDialog(c));
    } else if (sent) {
        showSuccessfullyToast(c);
    }
}

// ---- CallServiceOtherDialog ----

CallServiceOtherDialog::CallServiceOtherDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("CallServiceOtherDialog"));
    setDismissible(true);
    auto* column = cardColumn({w(40), h(40), w(40), h(40)}, h(30));
    m_title = titleLabel(this, "CallServiceOtherDialogTitle", 40);
    column->addWidget(m_title);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("CallServiceOtherField"));
    setKind(m_field, "field");
    setTextSize(m_field, 32);
    column->addWidget(m_field);
    // The submit button gets a slot of its own, so that retranslate can replace it without
    // disturbing the column.
    m_submitSlot = new QWidget(this);
    auto* slot = new QHBoxLayout(m_submitSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_submitSlot, 0, Qt::AlignHCenter);
}

QSize CallServiceOtherDialog::sizeHint() const
{
    return sizeForWidth(w(700));
}

void CallServiceOtherDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.otherService")));
    // The button is rebuilt instead of relabelled. On the first call m_submit is null, which
    // delete accepts, and Qt's layout lets go of a deleted widget by itself.
    delete m_submit;
    PrimaryColorButtonOptions look;
    look.outlined = true;
    look.width = w(200);
    look.height = h(70);
    look.fontSize = 26;
    m_submit = new PrimaryColorButton(
        text(QStringLiteral("kiosk.submit")), [this] { onSubmit(); }, look, m_submitSlot);
    m_submit->setObjectName(QStringLiteral("CallServiceOtherSubmit"));
    m_submitSlot->layout()->addWidget(m_submit);
}

void CallServiceOtherDialog::onSubmit()
{
    // An empty field is ignored silently and does not start the debounce.
    if (m_field->text().isEmpty()) return;
    Debouncer::run(QStringLiteral("callOtherService"), kDebounceMs, this, [this] { run([this] { return send(); }); });
}

QCoro::Task<> CallServiceOtherDialog::send()
{
    const QString typed = m_field->text();
    // Tested again, since the field can be emptied between the tap and the debounced run.
    if (typed.isEmpty()) co_return;
    auto sending = call_service::send(context(), call_service::otherDescription(typed));
    const bool sent = co_await guarded(sending);
    if (!sent) co_return;  // the service showed why; the text stays for another try
    m_field->clear();
    const PageContext c = context();
    finish();
    CallServiceDialog::showSuccessfullyToast(c);
}

// ---- CallServiceCheckOutDialog ----

CallServiceCheckOutDialog::CallServiceCheckOutDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("CallServiceCheckOutDialog"));
    setDismissible(true);
    auto* column = cardColumn({w(40), h(40), w(40), h(40)}, h(24));
    m_title = titleLabel(this, "CallServiceCheckOutTitle", 40);
    column->addWidget(m_title);
    m_text = titleLabel(this, "CallServiceCheckOutText", 32);
    // titleLabel has already set the selection colour, so this has to come after it.
    setTextColour(m_text, currentTheme().primary);
    column->addWidget(m_text);
    m_yes = outlinedEntry(this, [this] {
        // sendAndClose raises m_sending while its request is out, so a second tap on "yes" is
        // ignored and does not send the request twice.
        if (!m_sending) run([this] { return call_service::sendAndClose(this, call_service::kCheckOut, &m_sending); });
    });
    m_yes->setObjectName(QStringLiteral("CallServiceCheckOutYes"));
    column->addWidget(m_yes);
    m_cancel = outlinedEntry(this, [this] { finish(); });
    m_cancel->setObjectName(QStringLiteral("CallServiceCheckOutCancel"));
    column->addWidget(m_cancel);
}

QSize CallServiceCheckOutDialog::sizeHint() const
{
    return sizeForWidth(w(700));
}

void CallServiceCheckOutDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("tabletOrder.menuPage.callService.checkout")));
    m_text->setText(text(QStringLiteral("tabletOrder.menuPage.callService.readyToPay")));
    m_yes->setText(text(QStringLiteral("tabletOrder.menuPage.callService.yes")));
    m_cancel->setText(text(QStringLiteral("tabletOrder.menuPage.callService.cancel")));
}
