#include <memory>

#include <QApplication>

#include <qcorotask.h>

#include "flavor.h"
#include "ui/root_window.h"
#include "utils/app_start.h"
#include "utils/flavor_utils.h"

namespace {

QCoro::Task<> start(std::unique_ptr<RootWindow>& window)
{
    co_await openPreferencesForStart();
    window = std::make_unique<RootWindow>(FlavorUtils::getMode());
    window->show();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvessa POS"));
    QApplication::setOrganizationName(QStringLiteral("Korvessa"));
    FlavorUtils::setFlavor(QString::fromLatin1(buildFlavor()));

    std::unique_ptr<RootWindow> window;
    auto starting = start(window);
    return QApplication::exec();
}
