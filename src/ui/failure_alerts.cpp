#include "ui/failure_alerts.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

WidgetFailureUi::WidgetFailureUi(QWidget* window) : m_window(window) {}

void WidgetFailureUi::showFailedAlert(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QString(), message, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("FailedAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void WidgetFailureUi::showCenteredToast(const QString& message)
{
    if (!m_window) return;
    auto* toast = new QLabel(message, m_window);
    toast->setObjectName(QStringLiteral("CenteredToast"));
    toast->setAlignment(Qt::AlignCenter);
    toast->setWordWrap(true);
    toast->setStyleSheet(QStringLiteral("background: rgba(0,0,0,190); color: white; padding: 16px; border-radius: 8px;"));
    toast->setMaximumWidth(m_window->width() * 2 / 3);
    toast->adjustSize();
    toast->move((m_window->width() - toast->width()) / 2, (m_window->height() - toast->height()) / 2);
    toast->show();
    toast->raise();
    QTimer::singleShot(kToastMs, toast, &QObject::deleteLater);
}
