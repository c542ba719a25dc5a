/*
 * Shows failures and short notices over one window without blocking the event loop. showAlert
 * opens a message box and suspends its coroutine on DialogClosed until the box is gone;
 * showMessage places a label over the window that deletes itself after its time. The window is
 * held weakly, so it may go first.
 */
#include "ui/failure_alerts.h"

#include <coroutine>
#include <memory>

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

// Resumes once the dialog is closed, or destroyed with its window.
struct DialogClosed {
    QPointer<QDialog> dialog;

    // With no dialog left there is no signal to wait for, so the caller goes straight on.
    bool await_ready() const noexcept { return dialog.isNull(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // Both signals can fire for one box: closing emits finished, then WA_DeleteOnClose leads
        // to destroyed. The shared flag lets only the first resume the coroutine; resuming it
        // again would be undefined behaviour.
        auto resumed = std::make_shared<bool>(false);
        auto resume = [handle, resumed] {
            if (std::exchange(*resumed, true)) return;
            handle.resume();
        };
        QObject::connect(dialog, &QDialog::finished, dialog, resume);
        QObject::connect(dialog, &QObject::destroyed, resume);
    }
    void await_resume() const noexcept {}
};

}  // namespace

WidgetUiFeedback::WidgetUiFeedback(QWidget* window) : m_window(window) {}

QCoro::Task<> WidgetUiFeedback::showAlert(const QString& title, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("FailedAlert"));
    box->setTextFormat(Qt::PlainText);  // server texts
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    DialogClosed closed{box};
    co_await closed;
}

void WidgetUiFeedback::showMessage(const QString& text, ToastPosition position, int durationMs)
{
    BasicUiFeedback::showMessage(text, position, durationMs);
    if (!m_window) return;
    auto* toast = new QLabel(m_window);
    toast->setObjectName(QStringLiteral("Toast"));
    toast->setTextFormat(Qt::PlainText);
    toast->setText(text);
    toast->setAlignment(Qt::AlignCenter);
    toast->setWordWrap(true);
    toast->setStyleSheet(QStringLiteral("background: rgba(0,0,0,190); color: white; padding: 16px; border-radius: 8px;"));
    toast->setMaximumWidth(m_window->width() * 2 / 3);
    toast->adjustSize();
    const int x = (m_window->width() - toast->width()) / 2;
    // In a window 800 high, a toast 60 high sits at y 80 for Top, 370 in the middle and 660 for
    // Bottom.
    const int margin = m_window->height() / 10;
    int y = (m_window->height() - toast->height()) / 2;
    if (position == ToastPosition::Top) y = margin;
    if (position == ToastPosition::Bottom) y = m_window->height() - margin - toast->height();
    toast->move(x, y);
    toast->show();
    toast->raise();
    // The toast is the timer's context object, so nothing is called if the window has deleted it
    // earlier.
    QTimer::singleShot(durationMs, toast, &QObject::deleteLater);
}
