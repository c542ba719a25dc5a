#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui_feedback.h"

// The window's UI port for Widgets: alerts and toasts over the role's window; passcodes and the
// loading overlay as BasicUiFeedback has them until the overlay host takes them. An alert is a
// message box with one "OK" button, shown (never exec'd) so nothing waits in a nested loop; the
// caller awaits its closing or goes on at once.
class WidgetUiFeedback : public BasicUiFeedback {
    Q_OBJECT
public:
    explicit WidgetUiFeedback(QWidget* window);

    QCoro::Task<> showAlert(const QString& title, const QString& message) override;
    void showMessage(const QString& text, ToastPosition position, int durationMs) override;

private:
    QPointer<QWidget> m_window;
};
