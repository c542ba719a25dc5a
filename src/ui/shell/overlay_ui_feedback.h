#pragma once

#include <QPointer>

#include "platform/ui_feedback.h"

class OverlayHost;

// The UI port of a role window: what services show reaches the window's overlay host.
class OverlayUiFeedback : public UiFeedback {
public:
    explicit OverlayUiFeedback(OverlayHost* host);

    QCoro::Task<std::optional<QString>> askPasscode(PasscodeLayout layout) override;
    QCoro::Task<std::optional<QString>> askPaymentPasscode() override;
    void showMessage(const QString& text, ToastPosition position, int durationMs) override;
    QCoro::Task<> showLoading(LoadingRequest request) override;
    void dismiss() override;

private:
    QPointer<OverlayHost> m_host;
};
