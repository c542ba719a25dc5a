#include <QApplication>
#include <QMainWindow>

#include "flavor.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvessa POS"));
    QApplication::setOrganizationName(QStringLiteral("Korvessa"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("RootWindow"));
    window.setWindowTitle(QStringLiteral("Korvessa POS — %1").arg(QString::fromLatin1(buildFlavor())));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
