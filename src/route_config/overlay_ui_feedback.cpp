#include "route_config/overlay_ui_feedback.h"

#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"

OverlayUiFeedback::OverlayUiFeedback(PageContext context) : m_context(context), m_host(context.overlays) {}

std::shared_ptr<UiFeedback> overlayUiFeedback(const PageContext& context)
{
    return std::make_shared<OverlayUiFeedback>(context);
}

namespace {

// The gate's entry screen handing back what was typed; none when it was closed without a code.
QCoro::Task<std::optional<QString>> typedPasscode(QPointer<OverlayHost> host, PageContext context,
                                                  Overlay::Placement placement)
{
    if (!host) co_return std::nullopt;
    auto* prompt = new PasscodePrompt(context);
    prompt->setPlacement(placement);
    auto asking = host->show(prompt);
    const RouteResult typed = co_await asking;
    if (!typed) co_return std::nullopt;
    co_return typed->toString();
}

}  // namespace

QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPasscode(PasscodeLayout)
{
    return typedPasscode(m_host, m_context, Overlay::Placement::Center);
}

// The payment question rises from the bottom edge.
QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPaymentPasscode()
{
    return typedPasscode(m_host, m_context, Overlay::Placement::Bottom);
}

QCoro::Task<> OverlayUiFeedback::showAlert(const QString&, const QString& message)
{
    if (!m_host) co_return;
    auto shown = m_host->show(new StatusAlert(m_context, StatusAlert::Kind::Failed, message));
    co_await shown;
}

QCoro::Task<bool> OverlayUiFeedback::ask(const QString& title, const QString& message, const QString& cancel,
                                         const QString& confirm)
{
    if (!m_host) co_return false;
    auto* dialog = new NoticeDialog(m_context, title.isEmpty() ? std::nullopt : std::optional<QString>(title), message,
                                    cancel, confirm);
    dialog->setDismissible(false);
    auto shown = m_host->show(dialog);
    const RouteResult answer = co_await shown;
    co_return answer && answer->canConvert<bool>() && answer->toBool();
}

QCoro::Task<std::optional<int>> OverlayUiFeedback::choose(const QString& title, const QStringList& options)
{
    if (!m_host || options.isEmpty()) co_return std::nullopt;
    auto shown = m_host->show(new ChoiceDialog(m_context, title, options));
    const RouteResult answer = co_await shown;
    if (!answer || !answer->canConvert<int>()) co_return std::nullopt;
    const int index = answer->toInt();
    if (index < 0 || index >= options.size()) co_return std::nullopt;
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

void OverlayUiFeedback::dismiss()
{
    if (m_host) m_host->dismiss();
}
