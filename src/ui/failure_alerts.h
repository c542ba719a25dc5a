#pragma once

#include <QPointer>
#include <QWidget>

#include "services/http/interceptor/http_failure_ui.h"

// Failed order-server requests shown over the role's window: a window-modal alert with one
// "OK" button, or a short toast in the middle. Neither waits for the user, so a failing request
// never holds up the caller.
class WidgetFailureUi : public HttpFailureUi {
public:
    explicit WidgetFailureUi(QWidget* window);

    void showFailedAlert(const QString& message) override;
    void showCenteredToast(const QString& message) override;

    static constexpr int kToastMs = 3000;

private:
    QPointer<QWidget> m_window;
};
