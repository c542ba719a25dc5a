#include "road_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "app/body.h"
#include "app/program_start.h"
#include "local_storage/sp_util.h"
#include "services/orvo/demo_order_book.h"
#include "platform/method_channel.h"
#include "platform/window_manager.h"
#include "support/test_home.h"
#include "support/test_util.h"
#include "ui/kit/overlay.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "ui/shell/router.h"
#include "utils/flavor_utils.h"
#include "services/http/client/network_guard.h"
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
    std::unique_ptr<Body> body;
    std::unique_ptr<QWidget> display;
    auto starting = ProgramStart::run(QApplication::arguments().mid(1), body, display);
    // What the window shows, for the road in the other process; a picture of each new look.
    const QString textsPath = qEnvironmentVariable(kWindowTextsEnvironment);
    QTimer report;
    QStringList last;
    int pictures = 0;
    const QString tapsPath = qEnvironmentVariable(kWindowTapsEnvironment);
    int tapped = 0;
    QObject::connect(&report, &QTimer::timeout, &report, [&] {
        if (!display || !display->isVisible()) return;
        // The road's taps, in order: each waits until its widget shows.
        QFile taps(tapsPath);
        if (taps.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QList<QByteArray> names = taps.readAll().split('\n');
            // Only whole lines: the last piece is what follows the last line's end.
            while (tapped < names.size() - 1 && !names[tapped].isEmpty()) {
                QWidget* shown = nullptr;
                for (QWidget* w : display->findChildren<QWidget*>(QString::fromUtf8(names[tapped])))
                    if (w->isVisible()) shown = w;
                if (!shown) break;
                QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
                ++tapped;
            }
        }
        QStringList texts;
        for (QLabel* label : display->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
        if (texts == last) return;
        last = texts;
        QFile out(textsPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) out.write(texts.join(QLatin1Char('\n')).toUtf8());
        // Every look in turn, for a road that asks what a step showed after it went.
        QFile seen(textsPath + QStringLiteral(".seen"));
        if (seen.open(QIODevice::Append | QIODevice::Text)) seen.write((texts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        // At the size it was laid out for: the window window 0 gave it on this screen.
        const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
        QDir().mkpath(dir.path());
        // Named after the road that started this window: roads run side by side.
        const QString road = qEnvironmentVariable(kWindowShotsEnvironment, QStringLiteral("display"));
        display->grab().save(dir.absoluteFilePath(QStringLiteral("road_%1_%2.png").arg(road).arg(++pictures)));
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
    const QStringList sent = dials();
    EXPECT_TRUE(sent.isEmpty()) << "a demo road sends nothing, yet it dialled:\n" << sent.join(QLatin1Char('\n')).toStdString();
    // Refused at the gate: the program still tried, and the user saw a page that cannot work.
    EXPECT_EQ(networkguard::attempts(), 0u) << "requests the demo tried, " << networkguard::refusals() << " refused";
    const QStringList notices = unexpectedNotices();
    EXPECT_TRUE(notices.isEmpty()) << "failures the road did not expect:\n" << notices.join(QLatin1Char('\n')).toStdString();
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
    qunsetenv(road::kDialLogEnvironment);
    qunsetenv(road::kWindowTextsEnvironment);
    qunsetenv(road::kWindowTapsEnvironment);
    qunsetenv(road::kWindowShotsEnvironment);
}

bool RoadTest::start(const char* flavor, QStringList arguments)
{
    nameTheProgram(flavor);
    // The start goes on (sounds, the event channel) while the road is driven.
    m_starting.emplace(ProgramStart::run(std::move(arguments), m_body, m_display));
    const bool shown = testutil::waitUntil([&] { return !roleWindows().isEmpty(); }, 15000);
    if (!shown) {
        ADD_FAILURE() << "no role window shows";
        return false;
    }
    m_window = roleWindows().constLast();
    m_window->resize(m_window->designSize().toSize());
    watch(m_window);
    return true;
}

bool RoadTest::signInToDemo()
{
    if (!waitForRoute(QStringLiteral("/login"), 15000)) return false;
    const bool signedIn =
        type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("demo-only")) &&
        type(QStringLiteral("LoginPasswordFieldEdit"), LoginPage::demoPassword()) && tap(QStringLiteral("LoginButton")) &&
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
    OverlayHost* host = &window->overlays();
    QObject::connect(host, &OverlayHost::overlayOpened, host, [this](Overlay* overlay) {
        auto* alert = qobject_cast<StatusAlert*>(overlay);
        if (alert && alert->kind() == StatusAlert::Kind::Failed) noted(QStringLiteral("alert"), alert->message());
        else if (overlay->objectName().contains(QLatin1String("Error"))) noted(QStringLiteral("alert"), overlay->objectName());
    });
    QObject::connect(host, &OverlayHost::lookChanged, host, [this, host](OverlayHost::Look look) {
        if (look == OverlayHost::Look::Message) noted(QStringLiteral("toast"), host->lookText());
    });
}

void RoadTest::noted(const QString& kind, const QString& text)
{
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
        timeoutMs);
    return found;
}

QStringList RoadTest::tappable() const
{
    QStringList names;
    for (RoleWindow* w : roleWindows())
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->isVisible() && !child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")) &&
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
    screenshot(QStringLiteral("failed_") + QString::fromStdString(std::string(test->test_suite_name()) + "_" + test->name())
                                               .replace(QLatin1Char('/'), QLatin1Char('_')));
}

bool RoadTest::expectShown(const QString& name, int timeoutMs)
{
    if (waitForWidget(name, timeoutMs, &QWidget::staticMetaObject)) return true;
    failureShot();
    ADD_FAILURE() << name.toStdString() << " does not show on " << currentPath().toStdString()
                  << "; what can be tapped there:\n" << tappable().join(QLatin1Char(' ')).toStdString();
    return false;
}

bool RoadTest::tap(const QString& name, int timeoutMs)
{
    QWidget* widget = waitForWidget(name, timeoutMs, &QWidget::staticMetaObject);
    if (!widget) {
        ADD_FAILURE() << "no " << name.toStdString() << " shows on " << currentPath().toStdString()
                      << "; what can be tapped there:\n" << tappable().join(QLatin1Char(' ')).toStdString();
        return false;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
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
    const bool reached = testutil::waitUntil([&] { return currentPath() == path; }, timeoutMs);
    if (!reached) {
        const_cast<RoadTest*>(this)->failureShot();
        ADD_FAILURE() << "still on " << currentPath().toStdString() << ", not " << path.toStdString()
                      << "; what can be tapped there:\n" << tappable().join(QLatin1Char(' ')).toStdString();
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
        timeoutMs);
    return found;
}

QString RoadTest::screenshot(const QString& name, QWidget* which)
{
    QWidget* shown = which ? which : m_window.data();
    if (!shown) return {};
    if (auto* role = qobject_cast<RoleWindow*>(shown)) role->resize(role->designSize().toSize());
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

QStringList RoadTest::unexpectedNotices() const { return m_notices; }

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

void RoadTest::tapInWindow(const QString& name)
{
    QFile taps(QString::fromUtf8(qgetenv(road::kWindowTapsEnvironment)));
    if (taps.open(QIODevice::Append | QIODevice::Text)) taps.write((name + QLatin1Char('\n')).toUtf8());
}
