#include <memory>

#include <QApplication>

#include <qcorotask.h>

#include "flavor.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/interceptor/http_interceptor.h"
#include "ui/failure_alerts.h"
#include "ui/root_window.h"
#include "local_storage/app_start.h"
#include "utils/flavor_utils.h"

namespace {

QCoro::Task<> start(std::unique_ptr<RootWindow>& window)
{
    co_await openPreferencesForStart();
    // Log lines go to the order server from here on; the device keeps none of its own.
    LogApi::installAsLogSink();
    window = std::make_unique<RootWindow>(FlavorUtils::getMode());
    // The window's state, and its UI port: the one way services reach the user.
    auto* container = new ProviderContainer(window.get());
    container->set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(std::make_shared<WidgetUiFeedback>(window.get())));
    HttpInterceptor::setUiContainer(container);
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
