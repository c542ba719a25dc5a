/*
 * Builds the window around an empty central frame, with a title made from program and role.
 */
#include "ui/root_window.h"

#include <QCoreApplication>
#include <QFrame>

RootWindow::RootWindow(const QString& role, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("RootWindow"));
    setWindowTitle(titleFor(role));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("RoleFrame"));
    setCentralWidget(frame);
    resize(1024, 768);
}

QString RootWindow::titleFor(const QString& role)
{
    const QString program = QCoreApplication::applicationName();
    // The two-argument arg() fills both places in one pass, so a "%2" inside the program name
    // stays as it is.
    return role.isEmpty() ? program : QStringLiteral("%1 — %2").arg(program, role);
}
