#include "road_program.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "app/body.h"
#include "app/program_start.h"
#include "constants/role.h"
#include "local_storage/sp_util.h"
#include "offscreen_screens.h"
#include "platform/method_channel.h"
#include "platform/window_manager.h"
#include "services/cloud/cloud_client.h"
#include "services/events/event_frame.h"
#include "services/http/client/network_guard.h"
#include "services/http/order_server.h"
#include "services/orvo/data_service.h"
#include "services/orvo/demo_order_book.h"
#include "support/answer_clock.h"
#include "support/fake_cloud.h"
#include "support/standin_order_server.h"
#include "support/test_certificate.h"
#include "support/test_home.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_order.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "ui/kit/overlay.h"
#include "ui/kit/scale.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "ui/shell/router.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"
#include "utils/test_hosts.h"

namespace {

// What main() sets before the start.
void nameTheProgram(const char* flavor)
{
    QApplication::setApplicationName(QStringLiteral("Korvessa POS"));
    QApplication::setOrganizationName(QStringLiteral("Korvessa"));
    FlavorUtils::setFlavor(QString::fromLatin1(flavor));
    PlatformChannels::installPlatformHandlers();
}

// The role windows of this process, newest last.
QList<RoleWindow*> roleWindows()
{
    QList<RoleWindow*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<RoleWindow*>(top); w && w->isVisible()) found << w;
    return found;
}

// Tells `seen` of each failure alert ("alert") and toast ("toast") the window shows.
void watchNotices(RoleWindow* window, const std::function<void(const QString& kind, const QString& text)>& seen)
{
    OverlayHost* host = &window->overlays();
    QObject::connect(host, &OverlayHost::overlayOpened, host, [seen](Overlay* overlay) {
        auto* alert = qobject_cast<StatusAlert*>(overlay);
        if (alert && alert->kind() == StatusAlert::Kind::Failed)
            seen(QStringLiteral("alert"), alert->message());
        else if (overlay->objectName().contains(QLatin1String("Error")))
            seen(QStringLiteral("alert"), overlay->objectName());
    });
    QObject::connect(host, &OverlayHost::lookChanged, host, [seen, host](OverlayHost::Look look) {
        if (look == OverlayHost::Look::Message) seen(QStringLiteral("toast"), host->lookText());
    });
}

// A second counter of the stand-in's store, as the file at `setupPath` says: its order server
// and the maker's cloud those of the road that started it, its terminal prepared under its own name.
bool asSecondCounter(const QString& setupPath, ProgramStart::Options& options,
                     std::unique_ptr<TrustedInThisProcess>& trust)
{
    QFile file(setupPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QJsonObject setup = QJsonDocument::fromJson(file.readAll()).object();
    const QString name = setup.value(QStringLiteral("name")).toString();
    const int port = setup.value(QStringLiteral("port")).toInt();
    const QList<QSslCertificate> cloudCertificate =
        QSslCertificate::fromData(setup.value(QStringLiteral("certificate")).toString().toLatin1());
    if (name.isEmpty() || port <= 0 || port > 65535 || cloudCertificate.isEmpty()) return false;
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, quint16(port));
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, quint16(port));
    for (const auto host : {cloud::Host::Zapiro, cloud::Host::BackOffice})
        cloud::setBaseUrlOverride(host, setup.value(QStringLiteral("cloud")).toString());
    trust = std::make_unique<TrustedInThisProcess>(cloudCertificate.first());
    options.hostName = name;
    options.preferencesOpened = [name, key = setup.value(QStringLiteral("eventKey")).toString()] {
        if (!StandinOrderServer::prepareTerminal(QStringLiteral("127.0.0.1"), key, name))
            qWarning("the second counter's terminal was not prepared");
    };
    return true;
}

}  // namespace

namespace road {

int runAsWindow(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QString logPath = qEnvironmentVariable(kDialLogEnvironment);
    auto log = std::make_shared<QFile>(logPath);
    if (!logPath.isEmpty()) (void)log->open(QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered);
    auto lock = std::make_shared<std::mutex>();
    testhosts::restrictToLoopbackForTests();
    testhosts::watchDialsForTests([log, lock](const QString& address) {
        std::lock_guard guard(*lock);
        if (log->isOpen()) log->write((address + QLatin1Char('\n')).toUtf8());
    });
    nameTheProgram(kCounter);
    ProgramStart::Options options;
    std::unique_ptr<TrustedInThisProcess> trust;
    if (const QString counter = qEnvironmentVariable(kSecondCounterEnvironment);
        !counter.isEmpty() && !asSecondCounter(counter, options, trust))
        return 1;
    std::unique_ptr<Body> body;
    std::unique_ptr<QWidget> display;
    auto starting = ProgramStart::run(QApplication::arguments().mid(1), body, display, std::move(options));
    // The customer display's window, or a second counter's role window.
    const auto shownWindow = [&]() -> QWidget* {
        if (display) return display.get();
        const QList<RoleWindow*> windows = roleWindows();
        return windows.isEmpty() ? nullptr : windows.constLast();
    };
    // What the window shows, for the road in the other process; a picture of each new look.
    const QString textsPath = qEnvironmentVariable(kWindowTextsEnvironment);
    QTimer report;
    QStringList last;
    QString lastTables;
    int pictures = 0;
    const QString tapsPath = qEnvironmentVariable(kWindowTapsEnvironment);
    int tapped = 0;
    // A second counter's alerts and toasts, for the road to judge as its own.
    QPointer<RoleWindow> watched;
    QObject::connect(&report, &QTimer::timeout, &report, [&] {
        QWidget* top = shownWindow();
        if (!top || !top->isVisible()) return;
        if (auto* role = qobject_cast<RoleWindow*>(top); role && role != watched) {
            watched = role;
            watchNotices(role,
                         [path = textsPath + QStringLiteral(".notices")](const QString& kind, const QString& text) {
                             QFile notices(path);
                             if (notices.open(QIODevice::Append | QIODevice::Text))
                                 notices.write((kind + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8());
                         });
        }
        // The road's taps, in order: each waits until its widget shows.
        QFile taps(tapsPath);
        if (taps.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QList<QByteArray> names = taps.readAll().split('\n');
            // Only whole lines: the last piece is what follows the last line's end. A control
            // is tapped once a finger could: enabled, and in sight (not in a dialog still
            // folded up while it waits on an answer).
            while (tapped < names.size() - 1 && !names[tapped].isEmpty()) {
                QWidget* shown = nullptr;
                for (QWidget* w : top->findChildren<QWidget*>(QString::fromUtf8(names[tapped])))
                    if (w->isVisible() && w->isEnabled() && !w->visibleRegion().isEmpty()) shown = w;
                if (!shown) break;
                QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
                ++tapped;
            }
        }
        // Where it shows, for a road that checks it keeps off the counter.
        if (QFile place(textsPath + QStringLiteral(".place"));
            place.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            const QRect g = top->geometry();
            place.write(QStringLiteral("%1 %2,%3 %4x%5")
                            .arg(top->screen() ? top->screen()->name() : QString())
                            .arg(g.x())
                            .arg(g.y())
                            .arg(g.width())
                            .arg(g.height())
                            .toUtf8());
        }
        // The floor's tiles, painted and so no labels: each shown table's name, status (an absent one
        // shows as available) and guests.
        QString tables;
        for (const FloorTable* tile : top->findChildren<FloorTable*>())
            if (tile->isVisible())
                tables += QStringLiteral("%1\t%2\t%3\n")
                              .arg(tile->table().name.value_or(QString()),
                                   tile->table().tableStatus.value_or(QStringLiteral("available")))
                              .arg(tile->table().guests.value_or(0));
        QStringList texts;
        for (QLabel* label : top->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
        // The orders overview's tiles paint their rows: what a second counter lists.
        for (const OrdersOverviewPageOrder* tile : top->findChildren<OrdersOverviewPageOrder*>())
            if (tile->isVisible())
                for (const OrdersOverviewPageOrder::Row& row : tile->rows())
                    if (!row.text.isEmpty()) texts << row.text;
        if (texts == last && tables == lastTables) return;
        last = texts;
        lastTables = tables;
        // At the size it was laid out for: the window window 0 gave it on this screen.
        const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
        QDir().mkpath(dir.path());
        // Named after the road that started this window: roads run side by side. Whole or none,
        // and there before the texts of its look: a road that read them may end this process.
        const QString road = qEnvironmentVariable(kWindowShotsEnvironment, QStringLiteral("display"));
        QSaveFile picture(dir.absoluteFilePath(QStringLiteral("road_%1_%2.png").arg(road).arg(++pictures)));
        if (picture.open(QIODevice::WriteOnly) && top->grab().save(&picture, "PNG")) picture.commit();
        QFile out(textsPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            out.write(texts.join(QLatin1Char('\n')).toUtf8());
        if (QFile shown(textsPath + QStringLiteral(".tables"));
            shown.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            shown.write(tables.toUtf8());
        // Every look in turn, for a road that asks what a step showed after it went.
        QFile seen(textsPath + QStringLiteral(".seen"));
        if (seen.open(QIODevice::Append | QIODevice::Text))
            seen.write((texts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    });
    if (!textsPath.isEmpty()) report.start(50);
    const int code = QApplication::exec();
    testhosts::watchDialsForTests({});
    return code;
}

}  // namespace road

RoadTest::RoadTest() = default;
RoadTest::~RoadTest() = default;

void RoadTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    // A wait that jumps a stand-in's clock lets the windows' timers due sooner fire first, the
    // screens' debounces and countdowns among them.
    setUiClock(AnswerClock::seenTimers());
    AnswerClock::watchTimersUnder([] {
        QObjectList roots;
        for (QWidget* top : QApplication::topLevelWidgets()) roots << top;
        return roots;
    });
    // A fresh terminal: preferences, caches and configuration under a folder of this road's own,
    // which the road's second window (a process of its own) inherits and so shares.
    const QString home = m_home.path();
    TestHome::moveTo(home);
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toUtf8());
    qputenv(road::kDialLogEnvironment, (home + QStringLiteral("/window_dials.txt")).toUtf8());
    qputenv(road::kWindowTextsEnvironment, (home + QStringLiteral("/window_texts.txt")).toUtf8());
    qputenv(road::kWindowTapsEnvironment, (home + QStringLiteral("/window_taps.txt")).toUtf8());
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    qputenv(road::kWindowShotsEnvironment, (std::string("display_") + test->name()).c_str());
    networkguard::resetCounts();
    testhosts::watchDialsForTests([this](const QString& address) {
        std::lock_guard guard(m_dialLock);
        m_dials << address;
    });
}

void RoadTest::TearDown()
{
    // The second counter ends first: what it dialled is all written then.
    if (m_second) {
        m_second->terminate();
        if (!m_second->waitForFinished(5000)) {
            m_second->kill();
            m_second->waitForFinished(5000);
        }
        m_second.reset();
        // What it showed of failures counts as this road's own.
        QFile notices(qEnvironmentVariable(road::kWindowTextsEnvironment) + QStringLiteral(".notices"));
        if (notices.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& line :
                 QString::fromUtf8(notices.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const qsizetype colon = line.indexOf(QStringLiteral(": "));
                noted(line.left(colon) + QStringLiteral(" on the second counter"), line.mid(colon + 2));
            }
    }
    QStringList sent = dials();
    if (m_standin) {
        // A store's road reaches its order server and nothing else; the stand-in knows every request.
        sent.removeIf([&](const QString& dial) {
            return std::any_of(m_allowedDials.cbegin(), m_allowedDials.cend(),
                               [&](const QString& a) { return dial.contains(a); });
        });
        EXPECT_TRUE(sent.isEmpty()) << "besides the order server the road dialled:\n"
                                    << sent.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m_standin->unknown().isEmpty()) << "requests the stand-in does not know:\n"
                                                    << m_standin->unknown().join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_TRUE(sent.isEmpty()) << "a demo road sends nothing, yet it dialled:\n"
                                    << sent.join(QLatin1Char('\n')).toStdString();
        // Refused at the gate: the program still tried, and the user saw a page that cannot work.
        EXPECT_EQ(networkguard::attempts(), 0u)
            << "requests the demo tried, " << networkguard::refusals() << " refused";
    }
    const QStringList notices = unexpectedNotices();
    EXPECT_TRUE(notices.isEmpty()) << "failures the road did not expect:\n"
                                   << notices.join(QLatin1Char('\n')).toStdString();
    // As the program ends: no line goes to an order server once its windows go.
    LogService::setSink({});
    m_display.reset();
    m_body.reset();
    settle();
    // What lives for the process goes with the road, as a restart would take it: the preference
    // store (its file lies in this road's folder, which goes with the road) and the demo's orders.
    SpUtil::resetForTesting();
    demoorder::Book::instance().clear();
    testhosts::watchDialsForTests({});
    if (m_standin) {
        orderserver::clearPortOverridesForTests();
        for (const auto host : {cloud::Host::Zapiro, cloud::Host::BackOffice})
            cloud::setBaseUrlOverride(host, std::nullopt);
        m_cloud.reset();
        qunsetenv(eventframe::kKeyEnvironment);
    }
    qunsetenv(road::kDialLogEnvironment);
    qunsetenv(road::kWindowTextsEnvironment);
    qunsetenv(road::kWindowTapsEnvironment);
    qunsetenv(road::kWindowShotsEnvironment);
}

bool RoadTest::start(const char* flavor, QStringList arguments)
{
    nameTheProgram(flavor);
    if (!setScreens()) return false;
    // The start goes on (sounds, the event channel) while the road is driven.
    m_starting.emplace(ProgramStart::run(std::move(arguments), m_body, m_display));
    return roleShown();
}

bool RoadTest::roleShown()
{
    const bool shown = testutil::waitUntil([&] { return !roleWindows().isEmpty(); }, 15000 * m_patience);
    if (!shown) {
        ADD_FAILURE() << "no role window shows";
        return false;
    }
    m_window = roleWindows().constLast();
    watch(m_window);
    return true;
}

bool RoadTest::setScreens()
{
    const QSizeF design = kit::designSize(roleFromMode(FlavorUtils::getMode()));
    if (m_screens.isEmpty()) m_screens = {QRect(QPoint(0, 0), design.toSize())};
    if (road::setOffscreenScreens(m_screens)) return true;
    ADD_FAILURE() << "the offscreen screens could not be set";
    return false;
}

bool RoadTest::startOnStandin(const char* flavor, StandinOrderServer& standin, QStringList arguments,
                              std::function<void()> setUp)
{
    m_standin = &standin;
    // The terminal dials its server's fixed ports (orders, print service); here both are the stand-in's.
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, standin.port());
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, standin.port());
    // A store's terminal also tells the maker's cloud about itself: a fake that takes it.
    m_cloud = std::make_unique<FakeCloud>();
    if (!m_cloud->start()) return ADD_FAILURE() << "no fake cloud", false;
    m_cloud->setHandler([this, cloud = m_cloud.get()](const FakeOrderServer::Request& r) {
        if (m_cloudAnswer)
            if (auto answer = m_cloudAnswer(r)) return answer;
        return std::optional<FakeOrderServer::Answer>(cloud->ok());
    });
    for (const auto host : {cloud::Host::Zapiro, cloud::Host::BackOffice})
        cloud::setBaseUrlOverride(host, m_cloud->url());
    m_allowedDials << QStringLiteral("127.0.0.1:%1").arg(standin.port())
                   << QStringLiteral("127.0.0.1:%1").arg(m_cloud->port());
    nameTheProgram(flavor);
    if (!setScreens()) return false;
    ProgramStart::Options options;
    options.preferencesOpened = [setUp = std::move(setUp), key = standin.eventKeyBase64()] {
        // As korvessa_standin prepares a person's terminal: the preferences and the key file.
        if (!StandinOrderServer::prepareTerminal(QStringLiteral("127.0.0.1"), key))
            ADD_FAILURE() << "the terminal was not prepared";
        if (setUp) setUp();
    };
    m_starting.emplace(ProgramStart::run(std::move(arguments), m_body, m_display, std::move(options)));
    return roleShown();
}

bool RoadTest::signInToDemo()
{
    if (!waitForRoute(QStringLiteral("/login"), 15000)) return false;
    const bool signedIn = type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("demo-only")) &&
                          type(QStringLiteral("LoginPasswordFieldEdit"), DataService::shippedStorePassword()) &&
                          tap(QStringLiteral("LoginButton")) &&
                          testutil::waitUntil([&] { return currentPath() != QLatin1String("/login"); }, 10000);
    if (!signedIn) {
        ADD_FAILURE() << "the demo sign-in stays on the sign-in page";
        return false;
    }
    // A fresh terminal knows of no demo before its sign-in: the start's log lines may go to the
    // default order server when its first frame comes first. The demo's road starts here.
    {
        std::lock_guard guard(m_dialLock);
        m_dials.clear();
    }
    networkguard::resetCounts();
    return true;
}

void RoadTest::watch(RoleWindow* window)
{
    if (m_watched.contains(window)) return;
    m_watched << window;
    watchNotices(window, [this](const QString& kind, const QString& text) { noted(kind, text); });
}

void RoadTest::noted(const QString& kind, const QString& text)
{
    m_seenNotices << kind + QStringLiteral(": ") + text;
    for (const QString& expected : std::as_const(m_expected))
        if (text.contains(expected)) return;
    m_notices << kind + QStringLiteral(": ") + text;
}

QWidget* RoadTest::waitForWidget(const QString& name, int timeoutMs, const QMetaObject* kind) const
{
    QWidget* found = nullptr;
    testutil::waitUntil(
        [&] {
            found = nullptr;
            for (RoleWindow* w : roleWindows())
                for (QWidget* child : w->findChildren<QWidget*>(name))
                    if (child->isVisible() && kind->cast(child)) found = child;
            return found != nullptr;
        },
        timeoutMs * m_patience);
    return found;
}

QStringList RoadTest::tappable() const
{
    QStringList names;
    for (RoleWindow* w : roleWindows())
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->isVisible() && !child->objectName().isEmpty() &&
                !child->objectName().startsWith(QLatin1String("qt_")) &&
                (qobject_cast<QAbstractButton*>(child) || child->objectName().contains(QLatin1String("Button")) ||
                 child->objectName().contains(QLatin1Char('_'))))
                names << child->objectName();
    names.removeDuplicates();
    return names;
}

bool RoadTest::isShown(const QString& name) const
{
    for (RoleWindow* w : roleWindows())
        for (QWidget* child : w->findChildren<QWidget*>(name))
            if (child->isVisible()) return true;
    return false;
}

void RoadTest::failureShot()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    screenshot(QStringLiteral("failed_") +
               QString::fromStdString(std::string(test->test_suite_name()) + "_" + test->name())
                   .replace(QLatin1Char('/'), QLatin1Char('_')));
}

bool RoadTest::expectShown(const QString& name, int timeoutMs)
{
    if (waitForWidget(name, timeoutMs, &QWidget::staticMetaObject)) return true;
    failureShot();
    ADD_FAILURE() << name.toStdString() << " does not show on " << currentPath().toStdString()
                  << "; what can be tapped there:\n"
                  << tappable().join(QLatin1Char(' ')).toStdString();
    return false;
}

bool RoadTest::tap(const QString& name, int timeoutMs)
{
    QWidget* widget = waitForWidget(name, timeoutMs, &QWidget::staticMetaObject);
    if (!widget) {
        ADD_FAILURE() << "no " << name.toStdString() << " shows on " << currentPath().toStdString()
                      << "; what can be tapped there:\n"
                      << tappable().join(QLatin1Char(' ')).toStdString();
        return false;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

namespace {

// Inside a list that scrolls: the list, not the control, has to fit.
bool inScrollingList(const QWidget* widget, const QWidget* top)
{
    for (const QWidget* up = widget->parentWidget(); up && up != top; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up) || up->inherits("PaymentScrollBox")) return true;
    return false;
}

bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

QStringList RoadTest::outOfReach() const
{
    QStringList faults;
    RoleWindow* top = window();
    if (!top) return {QStringLiteral("(no window)")};
    const QRect screen = top->screen() ? top->screen()->geometry() : QRect();
    if (!screen.contains(top->geometry()))
        faults << QStringLiteral("window: %1 beyond its screen %2").arg(rectText(top->geometry()), rectText(screen));
    // With a dialog open, what counts is the dialog: the page under it waits.
    QWidget* layer = top->overlays().top() ? static_cast<QWidget*>(top->overlays().top()) : top;
    for (QWidget* control : layer->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || !control->isVisible() || !isControl(control) ||
            control->size().isEmpty())
            continue;
        // A button nobody sees or taps: it only keeps the focus off the fields.
        if (control->inherits("WindowsHideKeyboardInvisibleButton")) continue;
        const QPoint at = control->mapTo(top, QPoint(0, 0));
        const QRect whole(at, control->size());
        const QRect seen = control->visibleRegion().boundingRect().translated(at);
        if (seen.isEmpty()) continue;
        if (!inScrollingList(control, top) && !top->rect().contains(whole))
            faults << QStringLiteral("%1: %2 beyond the window %3")
                          .arg(control->objectName(), rectText(whole), rectText(top->rect()));
        QWidget* over = top->childAt(seen.center());
        // A control the finger passes through (a label in a bar) is not one to tap.
        if (over && over->isAncestorOf(control)) continue;
        if (over && over != control && !control->isAncestorOf(over)) {
            QString name = over->objectName();
            for (QWidget* up = over; name.isEmpty() && up; up = up->parentWidget()) name = up->objectName();
            faults << QStringLiteral("%1: covered by %2 (%3)")
                          .arg(control->objectName(), name, QString::fromLatin1(over->metaObject()->className()));
        }
    }
    faults.removeDuplicates();
    return faults;
}

QString RoadTest::windowPlace() const
{
    QFile file(qEnvironmentVariable(road::kWindowTextsEnvironment) + QStringLiteral(".place"));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

QRect RoadTest::windowFrame() const
{
    static const QRegularExpression frame(QStringLiteral("(-?\\d+),(-?\\d+) (\\d+)x(\\d+)$"));
    const QRegularExpressionMatch m = frame.match(windowPlace());
    if (!m.hasMatch()) return {};
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

QStringList RoadTest::shownUnder(const QRect& area, const QStringList& also) const
{
    QStringList under;
    RoleWindow* top = window();
    if (!top) return {QStringLiteral("(no window)")};
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        const bool named = also.contains(widget->objectName());
        if (widget->objectName().isEmpty() || !widget->isVisible() || (!isControl(widget) && !named)) continue;
        if (widget->visibleRegion().isEmpty()) continue;
        const QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        if (shown.intersects(area)) under << widget->objectName() + QLatin1Char(' ') + rectText(shown);
    }
    under.removeDuplicates();
    return under;
}

bool RoadTest::drag(QWidget* widget, QPoint by)
{
    if (!widget || !widget->isVisible() || !widget->window()->windowHandle()) return false;
    constexpr int kSteps = 12;
    constexpr int kStepMs = kDragStepMs;
    // Through the window, as the system hands a finger on: the scroll gestures see it there.
    QWindow* window = widget->window()->windowHandle();
    const auto at = [&](QPoint p) { return widget->mapTo(widget->window(), p); };
    const QPoint from = widget->rect().center();
    QElapsedTimer finger;
    finger.start();
    m_dragLongestStepMs = 0;
    qint64 last = 0;
    const auto step = [&] {
        m_dragLongestStepMs = std::max(m_dragLongestStepMs, finger.elapsed() - last);
        last = finger.elapsed();
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at(from));
    for (int i = 1; i <= kSteps; ++i) {
        // The finger's own pace: each step comes a moment after the last, the loop running meanwhile.
        if (!testutil::waitUntil([&] { return finger.elapsed() >= i * kStepMs; }, 1000)) return false;
        QTest::mouseMove(window, at(from + by * i / kSteps));
        step();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(from + by));
    step();
    return true;
}

bool RoadTest::tapKeys(const QString& prefix, const QString& keys)
{
    for (const QChar key : keys)
        if (!tap(prefix + key)) return false;
    return true;
}

bool RoadTest::type(const QString& name, const QString& text)
{
    auto* edit = waitFor<QLineEdit>(name);
    if (!edit) {
        ADD_FAILURE() << "no field " << name.toStdString();
        return false;
    }
    edit->setFocus();
    QTest::keyClicks(edit, text);
    return true;
}

void RoadTest::settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString RoadTest::currentPath() const
{
    if (!m_window) return {};
    const auto route = m_window->router().current();
    return route ? route->path : QString();
}

bool RoadTest::waitForRoute(const QString& path, int timeoutMs) const
{
    const bool reached = testutil::waitUntil([&] { return currentPath() == path; }, timeoutMs * m_patience);
    if (!reached) {
        const_cast<RoadTest*>(this)->failureShot();
        ADD_FAILURE() << "still on " << currentPath().toStdString() << ", not " << path.toStdString()
                      << "; what can be tapped there:\n"
                      << tappable().join(QLatin1Char(' ')).toStdString();
    }
    return reached;
}

Overlay* RoadTest::waitForOverlay(const QString& name, int timeoutMs) const
{
    Overlay* found = nullptr;
    testutil::waitUntil(
        [&] {
            found = nullptr;
            for (RoleWindow* w : roleWindows())
                for (Overlay* o : w->overlays().overlays())
                    if (o->objectName() == name) found = o;
            return found != nullptr;
        },
        timeoutMs * m_patience);
    return found;
}

QString RoadTest::screenshot(const QString& name, QWidget* which)
{
    QWidget* shown = which ? which : m_window.data();
    if (!shown) return {};
    // As large as the screen it took: the role's design size unless the road chose other screens.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    QDir().mkpath(dir.path());
    const QString file = dir.absoluteFilePath(QStringLiteral("road_") + name + QStringLiteral(".png"));
    shown->grab().save(file);
    return file;
}

QStringList RoadTest::dials() const
{
    QStringList all;
    {
        std::lock_guard guard(m_dialLock);
        all = m_dials;
    }
    QFile windows(QString::fromUtf8(qgetenv(road::kDialLogEnvironment)));
    if (windows.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray& line : windows.readAll().split('\n'))
            if (!line.isEmpty()) all << QStringLiteral("window: ") + QString::fromUtf8(line);
    return all;
}

QStringList RoadTest::unexpectedNotices() const
{
    return m_notices;
}

QStringList RoadTest::windowTexts() const
{
    QFile in(QString::fromUtf8(qgetenv(road::kWindowTextsEnvironment)));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList RoadTest::windowTextsSeen() const
{
    QFile in(QString::fromUtf8(qgetenv(road::kWindowTextsEnvironment)) + QStringLiteral(".seen"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<RoadTest::ShownTable> RoadTest::windowTable(const QString& table) const
{
    QFile in(QString::fromUtf8(qgetenv(road::kWindowTextsEnvironment)) + QStringLiteral(".tables"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 3 && fields[0] == table) return ShownTable{fields[1], fields[2].toInt()};
    }
    return std::nullopt;
}

bool RoadTest::windowShows(const QString& text, int timeoutMs) const
{
    return testutil::waitUntil([&] { return windowTexts().contains(text); }, timeoutMs * m_patience);
}

void RoadTest::managerPasscodeInWindow()
{
    tapInWindow(QStringLiteral("PosPasscodeField"));
    for (int i = 0; i < 4; ++i) tapInWindow(QStringLiteral("PosPasscodeNumberButton_1"));
    tapInWindow(QStringLiteral("PosPasscodeEnterButton"));
}

void RoadTest::tapInWindow(const QString& name)
{
    QFile taps(QString::fromUtf8(qgetenv(road::kWindowTapsEnvironment)));
    if (taps.open(QIODevice::Append | QIODevice::Text)) taps.write((name + QLatin1Char('\n')).toUtf8());
}

bool RoadTest::startSecondCounter(const QString& terminalName)
{
    if (!m_standin || !m_cloud) return ADD_FAILURE() << "a second counter needs the road on the stand-in", false;
    m_secondHome = std::make_unique<QTemporaryDir>();
    if (!m_secondHome->isValid()) return ADD_FAILURE() << "no home for the second counter", false;
    const QString home = m_secondHome->path();
    // How it starts; the fake cloud's certificate only (its key stays in this process).
    const QJsonObject setup{{QStringLiteral("name"), terminalName},
                            {QStringLiteral("port"), int(m_standin->port())},
                            {QStringLiteral("eventKey"), m_standin->eventKeyBase64()},
                            {QStringLiteral("cloud"), m_cloud->url()},
                            {QStringLiteral("certificate"),
                             QString::fromLatin1(TestCertificate::trustedForTheProgram().certificate.toPem())}};
    QFile how(home + QStringLiteral("/second_counter.json"));
    if (!how.open(QIODevice::WriteOnly | QIODevice::Truncate) || how.write(QJsonDocument(setup).toJson()) <= 0)
        return ADD_FAILURE() << "the second counter's set-up was not written", false;
    how.close();
    // Its own preferences, data, configuration (the event key) and runtime folder; the road's
    // window files (texts, taps, dials) as the customer display has them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    for (const auto& [key, sub] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                   {"XDG_DATA_HOME", "data"},
                                   {"XDG_CACHE_HOME", "cache"},
                                   {"XDG_RUNTIME_DIR", "runtime"}}) {
        QDir(home).mkpath(QLatin1String(sub));
        environment.insert(QLatin1String(key), home + QLatin1Char('/') + QLatin1String(sub));
    }
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QLatin1String(road::kSecondCounterEnvironment), how.fileName());
    // A screen of a counter's size, whatever this road's terminal is (a handheld's is a phone's).
    const QString platform = road::offscreenPlatformFor({QRect(QPoint(0, 0), kit::designSize(Role::Pos).toSize())},
                                                        home + QStringLiteral("/screens.json"));
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    environment.insert(
        QLatin1String(road::kWindowShotsEnvironment),
        QStringLiteral("counter_%1_%2")
            .arg(terminalName, QString::fromLatin1(test->name()).replace(QLatin1Char('/'), QLatin1Char('_'))));
    m_second = std::make_unique<QProcess>();
    m_second->setProcessEnvironment(environment);
    m_second->setProcessChannelMode(QProcess::ForwardedChannels);
    m_second->start(QCoreApplication::applicationFilePath(), {});
    if (!m_second->waitForStarted(10000)) return ADD_FAILURE() << "the second counter did not start", false;
    // Its window shows once it tells what it shows; its main page asks for the terminal's name
    // once it has the store's data (its staff's passcodes among them).
    const auto hasTheStore = [&] {
        const auto& asked = m_standin->requests();
        return std::any_of(asked.cbegin(), asked.cend(), [&](const FakeOrderServer::Request& r) {
            return r.rawPath == "/api/data/terminal" && r.header("pos_id") == terminalName.toUtf8();
        });
    };
    if (testutil::waitUntil([&] { return !windowTexts().isEmpty() && hasTheStore(); }, 15000 * m_patience)) return true;
    ADD_FAILURE() << "the second counter's main page does not show with the store's data";
    return false;
}
