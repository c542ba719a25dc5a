/*
 * Sets up the application, launches the start sequence and runs the event loop until exit.
 */
#include <memory>

#include <QApplication>
#include <QWidget>

#include <qcorotask.h>

#include "app/body.h"
#include "app/program_exit.h"
#include "app/program_start.h"
#include "flavor.h"
#include "platform/method_channel.h"
#include "utils/flavor_utils.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Qt builds the default preference folder from these two names, so they are set before the
    // start sequence runs.
    QApplication::setApplicationName(QStringLiteral("Korvessa POS"));
    QApplication::setOrganizationName(QStringLiteral("Korvessa"));
    FlavorUtils::setFlavor(QString::fromLatin1(buildFlavor()));
    PlatformChannels::installPlatformHandlers();

    ProgramExit exit;
    std::unique_ptr<Body> body;
    std::unique_ptr<QWidget> display;
    auto starting = ProgramStart::run(QApplication::arguments().mid(1), body, display);
    // The event loop runs while the arguments are evaluated, so finish() begins only after it has
    // ended.
    return exit.finish(QApplication::exec(), body, display);
}
