#include <memory>

#include <QApplication>
#include <QFile>
#include <QHostInfo>
#include <QLocale>
#include <QTimer>

#include <qcorotask.h>

#include "flavor.h"
#include "local_storage/app_start.h"
#include "local_storage/local_storage.h"
#include "platform/method_channel.h"
#include "platform/run_for.h"
#include "platform/window_manager.h"
#include "providers/pos_terminal_settings.h"
#include "providers/udp_event_manager.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/interceptor/http_interceptor.h"
#include "app/body.h"
#include "app/customer_display_window.h"
#include "app/secondary_display_window.h"
#include "services/secondary_screen/secondary_display_receiver.h"
#include "utils/flavor_utils.h"
#include "utils/translator.h"

namespace {

// The device's language when the program has it, else English.
void chooseStartLanguage()
{
    const QString device = QLocale::system().name();
    for (const QString& supported : {QStringLiteral("en_US"), QStringLiteral("zh_CH"), QStringLiteral("zh-Hans"),
                                     QStringLiteral("zh-Hant"), QStringLiteral("es-MX")}) {
        if (supported == device) {
            Translator::setLanguage(supported);
            return;
        }
    }
    Translator::setLanguage(QStringLiteral("en_US"));
}

// The main window's event hooks: the reconnection that Body asks for, and the online-order
// sound that follows the terminal settings.
void installEventHooks(ProviderContainer& container)
{
    container.set(onlineOrderSoundSyncProvider,
                  std::function<void(const QString&)>([&container](const QString& soundFile) {
                      runFor(&container, UdpEventManager::syncOnlineOrderSoundSource(soundFile), {}, {},
                             {.what = QStringLiteral("online-order sound")});
                  }));
}

QCoro::Task<> loadSounds()
{
    // A machine without sound still starts.
    try {
        auto loading = UdpEventManager::initAudio();
        co_await loading;
    } catch (...) {
    }
}

// The secondary display engine, fed route data from a file of JSON lines.
// Nothing in the program sends it any; this debug feed stands in for the host's presentation.
bool startSecondaryDisplay(std::unique_ptr<QWidget>& display)
{
    const QString feed = qEnvironmentVariable("KORVESSA_SECONDARY_DISPLAY_FEED");
    if (feed.isEmpty() || FlavorUtils::getMode() != QLatin1String("pos")) return false;
    Translator::setLanguage(QStringLiteral("en_US"));
    auto window = std::make_unique<SecondaryDisplayWindow>();
    window->showRoute(QStringLiteral("secondScreen"));
    auto* source = new QFile(feed, window.get());
    if (source->open(QIODevice::ReadOnly)) window->container().read(secondaryDisplayReceiverProvider)->feedFrom(source);
    window->resize(SecondaryDisplayWindow::kDesignSize.toSize());
    display = std::move(window);
    display->show();
    return true;
}

QCoro::Task<> start(QStringList arguments, std::unique_ptr<Body>& body, std::unique_ptr<QWidget>& display)
{
    chooseStartLanguage();
    co_await openPreferencesForStart();
    // Log lines go to the order server from here on; the device keeps none of its own.
    LogApi::installAsLogSink();
    if (auto window = CustomerDisplayWindow::fromArguments(arguments)) {
        // The display speaks US English, and lives only as long as its link to window 0.
        Translator::setLanguage(QStringLiteral("en_US"));
        if (WindowChannel* link = window->channel())
            QObject::connect(link, &WindowChannel::closed, qApp, [] { QCoreApplication::quit(); });
        const QRect place = WindowClient::placement();
        if (place.isValid()) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint);
            window->setGeometry(place);
        }
        display = std::move(window);
        display->showFullScreen();
        display->activateWindow();
        co_return;
    }
    if (startSecondaryDisplay(display)) co_return;
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVESSA_VERSION));
    LocalStorage::setDeviceId(QHostInfo::localHostName());
    auto sounds = loadSounds();
    co_await sounds;
    auto channel = UdpEventManager::startWebSocket();
    co_await channel;
    Body::setReconnectEventChannel([] {
        runFor(qApp, UdpEventManager::reconnect(), {}, {}, {.what = QStringLiteral("event channel reconnect")});
    });
    body = std::make_unique<Body>();
    body->start(installEventHooks);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvessa POS"));
    QApplication::setOrganizationName(QStringLiteral("Korvessa"));
    FlavorUtils::setFlavor(QString::fromLatin1(buildFlavor()));
    PlatformChannels::installPlatformHandlers();

    std::unique_ptr<Body> body;
    std::unique_ptr<QWidget> display;
    auto starting = start(QApplication::arguments().mid(1), body, display);
    return QApplication::exec();
}
