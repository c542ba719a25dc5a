#include "ui/shell/overlay_ui_feedback.h"

#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"

OverlayUiFeedback::OverlayUiFeedback(PageContext context) : m_context(context), m_host(context.overlays) {}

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
