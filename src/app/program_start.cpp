#include "app/program_start.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHostInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

#include <qcorosignal.h>

#include "app/body.h"
#include "app/customer_display_window.h"
#include "app/secondary_display_window.h"
#include "constants/role.h"
#include "local_storage/app_start.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/plugin_loader.h"
#include "platform/run_for.h"
#include "platform/window_manager.h"
#include "providers/pos_terminal_settings.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "services/flows/card_journal_settler.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/orvo/data_service.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/order_service.h"
#include "services/secondary_screen/secondary_display_receiver.h"
#include "ui/general/landscape_pos/widgets/customer_display_opener.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace ProgramStart {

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
    if (feed.isEmpty() || roleFromMode(FlavorUtils::getMode()) != Role::Pos) return false;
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

// Tells when the first paint of a widget or of one inside it has been handed to the screen.
class FrameWatch : public QObject {
    Q_OBJECT
public:
    FrameWatch(QWidget* widget, QObject* context, int boundMs) : QObject(context), m_widget(widget)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(boundMs, this, &FrameWatch::finish);
    }
    ~FrameWatch() override
    {
        if (qApp) qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() && m_widget &&
            (watched == m_widget || m_widget->isAncestorOf(static_cast<QWidget*>(watched)))) {
            m_seen = true;
            // The rest of the frame is painted and flushed before the queued call runs.
            QTimer::singleShot(0, this, &FrameWatch::finish);
        }
        return false;
    }

signals:
    void drawn();

private:
    void finish()
    {
        if (m_done) return;
        m_done = true;
        qApp->removeEventFilter(this);
        emit drawn();
        deleteLater();
    }

    QPointer<QWidget> m_widget;
    bool m_seen = false;
    bool m_done = false;
};

// Log lines of the start wait for the first frame: the first request to the order server sets
// up the network stack, tens of milliseconds on the UI thread.
using HeldLines = std::shared_ptr<std::vector<std::pair<QString, QString>>>;

HeldLines holdLogLines()
{
    auto held = std::make_shared<std::vector<std::pair<QString, QString>>>();
    LogService::setSink([held](const QString& level, const QString& message) { held->emplace_back(level, message); });
    return held;
}

// From now on lines go to the order server; the held ones first, in order.
void sendLogLines(const HeldLines& held)
{
    LogApi::installAsLogSink();
    for (const auto& [level, message] : *held) {
        if (level == QLatin1String("error"))
            LogService::error(message);
        else
            LogService::info(message);
    }
    held->clear();
}

// "--company-id=<32 hex digits>": the company the demo runs as, for a demo of an e-menu
// edition. A terminal already in demo mode takes it at once; the demo sign-in stores it later.
void useDemoCompany(const QStringList& arguments)
{
    static const QString flag = QStringLiteral("--company-id=");
    for (const QString& argument : arguments) {
        if (!argument.startsWith(flag)) continue;
        const QString company = argument.mid(flag.size());
        if (!DataService::setDemoCompanyId(company)) {
            LogService::info(QStringLiteral("Start: the company identifier given is not one; the demo keeps its own"));
            return;
        }
        if (hasOrderServer()) return;
        LocalStorage::setCompanyId(company);
        if (auto branch = LocalStorage::branch()) {
            branch->companyID = company;
            LocalStorage::setBranch(*branch);
        }
        return;
    }
}

}  // namespace

QCoro::Task<> firstFrame(QWidget* widget, int boundMs)
{
    if (!widget) co_return;
    // Owned by the application: it goes by itself once it has told.
    auto* watch = new FrameWatch(widget, qApp, boundMs);
    co_await qCoro(watch, &FrameWatch::drawn);
}

QCoro::Task<> run(QStringList arguments, std::unique_ptr<Body>& body, std::unique_ptr<QWidget>& display,
                  Options options)
{
    // Asks for the customer display on a terminal with one screen, as a window beside the POS.
    CustomerDisplayOpener::setDisplayOnOneScreen(arguments.removeAll(QString::fromLatin1(kCustomerDisplayArgument)) >
                                                 0);
    chooseStartLanguage();
    co_await openPreferencesForStart();
    if (options.preferencesOpened) options.preferencesOpened();
    // Log lines go to the order server (the device keeps none of its own): from here on on the
    // customer display, from the first frame on in the main window.
    if (auto window = CustomerDisplayWindow::fromArguments(arguments)) {
        LogApi::installAsLogSink();
        // The display speaks US English, and lives only as long as its link to window 0.
        Translator::setLanguage(QStringLiteral("en_US"));
        if (WindowChannel* link = window->channel())
            QObject::connect(link, &WindowChannel::closed, qApp, [] { QCoreApplication::quit(); });
        const QRect place = WindowClient::placement();
        // The screen window 0 named: separate screens of one display share their coordinates.
        for (QScreen* each : QGuiApplication::screens())
            if (!WindowClient::placementScreen().isEmpty() && each->name() == WindowClient::placementScreen())
                window->setScreen(each);
        if (place.isValid()) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint);
            window->setGeometry(place);
        }
        // A whole screen of its own is filled; a place over the POS on its one screen is kept.
        const auto screen = CustomerDisplayWindow::placedScreenFrame();
        const bool beside = screen && place.size() != screen->size();
        display = std::move(window);
        if (beside)
            display->show();
        else
            display->showFullScreen();
        display->activateWindow();
        co_return;
    }
    if (startSecondaryDisplay(display)) {
        LogApi::installAsLogSink();
        co_return;
    }
    useDemoCompany(arguments);
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVESSA_VERSION));
    LocalStorage::setDeviceId(options.hostName.isEmpty() ? QHostInfo::localHostName() : options.hostName);
    Body::setReconnectEventChannel([] {
        runFor(qApp, UdpEventManager::reconnect(), {}, {}, {.what = QStringLiteral("event channel reconnect")});
    });
    const HeldLines held = holdLogLines();
    body = std::make_unique<Body>();
    body->start([](ProviderContainer& window) {
        installEventHooks(window);
        // The journal's orders are locked only while this window holds none of its own.
        QPointer<ProviderContainer> held(&window);
        CardJournalSettler::instance()->setBusy([held] {
            return held && (held->read(takingOrderProvider) || !held->read(orderServiceProvider).id.isEmpty());
        });
    });

    // What the sign-in page does not need waits for its first frame.
    auto drawn = firstFrame(body->root());
    co_await drawn;
    sendLogLines(held);
    // Card money an earlier run left unrecorded goes to its order once the order server answers.
    if (hasOrderServer()) CardJournalSettler::instance()->start();
    // No sign-in needs the payment plug-in: it loads after the first frame too.
    PluginLoader::loadPaymentPlugin();
    if (body) body->watchConnectivity();
    auto sounds = loadSounds();
    co_await sounds;
    auto channel = UdpEventManager::startWebSocket();
    co_await channel;
}

}  // namespace ProgramStart

#include "program_start.moc"
