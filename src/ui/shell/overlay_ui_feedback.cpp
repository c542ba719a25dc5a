#include "ui/shell/overlay_ui_feedback.h"

#include "services/orvo/log_service.h"
#include "ui/shell/overlay_host.h"

OverlayUiFeedback::OverlayUiFeedback(OverlayHost* host) : m_host(host) {}

QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPasscode(PasscodeLayout)
{
    // The staff passcode dialog comes with the staff passcode gate; until then nothing is typed.
    LogService::info(QStringLiteral("passcode asked before the passcode dialog exists"));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> OverlayUiFeedback::askPaymentPasscode() { return askPasscode(PasscodeLayout::Boxed); }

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
