#include <memory>

#include <QApplication>

#include <qcorotask.h>

#include "flavor.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "services/orvo/log_service.h"
#include "ui/root_window.h"
#include "utils/flavor_utils.h"

namespace {

// Opens the preference store before anything reads a setting; a bad preference file has been
// moved aside by then, so the program always gets this far.
QCoro::Task<> start(std::unique_ptr<RootWindow>& window)
{
    try {
        co_await SpUtil::getInstance();
        LocalStorage::setPosMode(FlavorUtils::getMode());
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Start-up: %1").arg(QString::fromUtf8(e.what())));
    }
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
