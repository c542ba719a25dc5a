#include "route_config/overlay_ui_feedback.h"

#include <qcorotimer.h>

#include "ui/kit/failure_notice.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/passcode_widget.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"

OverlayUiFeedback::OverlayUiFeedback(PageContext context) : m_context(context), m_host(context.overlays) {}

std::shared_ptr<UiFeedback> overlayUiFeedback(const PageContext& context)
{
    return std::make_shared<OverlayUiFeedback>(context);
}

namespace {

// The passcode dialog of the role, handing back what was typed; none when it was closed without a code.
QCoro::Task<std::optional<QString>> typedPasscode(QPointer<OverlayHost> host, PageContext context,
                                                  PasscodeDialog::Form form)
{
    if (!host) co_return std::nullopt;
    auto* dialog = new PasscodeDialog(context, form);
    auto asking = dialog->ask();
    const auto typed = co_await asking;
    co_return typed;
}

}  // namespace

QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPasscode(PasscodeLayout layout)
{
    return typedPasscode(m_host, m_context, PasscodeDialog::formFor(layout));
}

// The payment question rises from the bottom edge, in the box of the other roles.
QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPaymentPasscode()
{
    return typedPasscode(m_host, m_context, PasscodeDialog::Form::BottomBox);
}

QCoro::Task<> OverlayUiFeedback::showAlert(const QString&, const QString& message)
{
    if (!m_host) co_return;
    failure_notice::spoke();  // a service's own alert speaks for its failure
    // A caller's dialog up a moment ago already told the user (a staff card, a question).
    if (FailedAlert::toldByFreshDialog(m_host)) co_return;
    auto* alert = new StatusAlert(m_context, StatusAlert::Kind::Failed, message);
    auto shown = alert->ask();
    co_await shown;
}

QCoro::Task<bool> OverlayUiFeedback::ask(const QString& title, const QString& message, const QString& cancel,
                                         const QString& confirm)
{
    if (!m_host) co_return false;
    auto* dialog = new NoticeDialog(m_context, title.isEmpty() ? std::nullopt : std::optional<QString>(title), message,
                                    cancel, confirm);
    dialog->setDismissible(false);
    auto shown = dialog->ask();
    const auto answer = co_await shown;
    co_return answer&&* answer;
}

QCoro::Task<std::optional<int>> OverlayUiFeedback::choose(const QString& title, const QStringList& options)
{
    if (!m_host || options.isEmpty()) co_return std::nullopt;
    // The caller's list may be a temporary, gone once this resumes: only its size is kept.
    const qsizetype count = options.size();
    auto* dialog = new ChoiceDialog(m_context, title, options);
    auto shown = dialog->ask();
    const auto answer = co_await shown;
    if (!answer) co_return std::nullopt;
    const int index = *answer;
    if (index < 0 || index >= count) co_return std::nullopt;
    co_return index;
}

void OverlayUiFeedback::showMessage(const QString& text, ToastPosition position, int durationMs)
{
    if (m_host) m_host->showMessage(text, position, durationMs);
}

QCoro::Task<> OverlayUiFeedback::showLoading(LoadingRequest request)
{
    if (m_host) m_host->showLoading(request);
    co_return;
}

void OverlayUiFeedback::reportFailure(const QString& message, bool toast)
{
    if (!m_host) return;
    if (toast) {
        auto shown = reportFailureToast(m_host, message);  // not awaited: the failing caller goes on
        return;
    }
    auto shown = StatusAlert::reportFailure(m_context, message);  // not awaited: completes once closed
}

void OverlayUiFeedback::dismiss()
{
    if (m_host) m_host->dismiss();
}
