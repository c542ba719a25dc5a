#include "ui/shell/overlay_ui_feedback.h"

#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"

OverlayUiFeedback::OverlayUiFeedback(PageContext context) : m_context(context), m_host(context.overlays) {}

QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPasscode(PasscodeLayout)
{
    if (!m_host) co_return std::nullopt;
    auto asking = m_host->show(new PasscodePrompt(m_context));
    const RouteResult typed = co_await asking;
    if (!typed) co_return std::nullopt;
    co_return typed->toString();
}

QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPaymentPasscode() { return askPasscode(PasscodeLayout::Boxed); }

QCoro::Task<> OverlayUiFeedback::showAlert(const QString&, const QString& message)
{
    if (!m_host) co_return;
    auto shown = m_host->show(new StatusAlert(m_context, StatusAlert::Kind::Failed, message));
    co_await shown;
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
