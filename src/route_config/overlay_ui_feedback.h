#pragma once

#include <QPointer>

#include "platform/ui_feedback.h"
#include "ui/kit/page_context.h"

class OverlayHost;

// The UI port of a role window: what services show opens on the window's overlay host (alerts
// as in-window failure alerts, toasts and the busy overlay as the host's one busy overlay).
class OverlayUiFeedback : public UiFeedback {
public:
    explicit OverlayUiFeedback(PageContext context);

    QCoro::Task<std::optional<QString>> askPasscode(PasscodeLayout layout) override;
    QCoro::Task<std::optional<QString>> askPaymentPasscode() override;
    // A failure alert over the window's pages; completes when it is closed (or the window goes).
    QCoro::Task<> showAlert(const QString& title, const QString& message) override;
    QCoro::Task<bool> ask(const QString& title, const QString& message, const QString& cancel,
                          const QString& confirm) override;
    QCoro::Task<std::optional<int>> choose(const QString& title, const QStringList& options) override;
    void showMessage(const QString& text, ToastPosition position, int durationMs) override;
    QCoro::Task<> showLoading(LoadingRequest request) override;
    void dismiss() override;
    // Left unsaid when the caller spoke for the failure (ui/kit/failure_notice.h).
    void reportFailure(const QString& message, bool toast) override;

private:
    PageContext m_context;
    QPointer<OverlayHost> m_host;
};

// The UI port of a role window, for RoleWindow's constructor.
std::shared_ptr<UiFeedback> overlayUiFeedback(const PageContext& context);
