#pragma once

// A road: one of the real programs started through its own start, offscreen, on a preference
// folder of its own, in demo mode, and driven by taps on named widgets and typed keys. Each road
// is watched as it goes: any address the program dials, and any failure alert or toast the road
// did not expect, fail it. A road ends with a picture of the window at the role's design size in
// <build>/screenshots.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <qcorotask.h>

#include "support/fake_order_server.h"

class Body;
class QProcess;
class QWidget;
class FakeCloud;
class StandinOrderServer;
class RoleWindow;
class Overlay;

namespace road {

// The builds' flavors, as the programs compile them in.
inline constexpr char kCounter[] = "pos_prod";
inline constexpr char kHandheld[] = "handpos_prod";
inline constexpr char kKiosk[] = "kiosk_prod";
inline constexpr char kTablet[] = "tablet_order_prod";

// The environment key through which a road's second process (the customer display) reports the
// addresses it dialled: a file, one "host:port" a line.
inline constexpr char kDialLogEnvironment[] = "KORVESSA_ROAD_DIAL_LOG";

// The environment key through which a road's window tells what it shows: a file that holds the
// texts of its shown labels, one a line, rewritten whenever they change.
inline constexpr char kWindowTextsEnvironment[] = "KORVESSA_ROAD_WINDOW_TEXTS";

// The environment key through which a road taps in its second window: a file the road appends
// widget names to, one a line; the window taps each once it shows.
inline constexpr char kWindowTapsEnvironment[] = "KORVESSA_ROAD_WINDOW_TAPS";

// The environment key that names a road's second window's pictures after the road.
inline constexpr char kWindowShotsEnvironment[] = "KORVESSA_ROAD_WINDOW_SHOTS";

// The environment key that makes a road's second window a second counter of the stand-in's
// store: a file that says how (its terminal name, the stand-in's port and event key, the fake
// cloud and the certificate it trusts).
inline constexpr char kSecondCounterEnvironment[] = "KORVESSA_ROAD_SECOND_COUNTER";

// Run from the road program's entry when this process was started as a window of another road:
// the program's own start with these arguments, the dials written where the parent reads them.
int runAsWindow(int argc, char** argv);

}  // namespace road

class RoadTest : public ::testing::Test {
protected:
    RoadTest();
    ~RoadTest() override;
    void SetUp() override;
    void TearDown() override;

    // Starts the program of that flavor as its main() does; true once its role window shows. Its
    // screen is as large as the role's design unless the road chose screens first.
    bool start(const char* flavor, QStringList arguments = {});
    // The screens the next start finds (the first is the primary one).
    void useScreens(QList<QRect> frames) { m_screens = std::move(frames); }
    // The same on a terminal already set up for the stand-in's store (its branch chosen, its order
    // server the stand-in, out of demo mode): it dials the stand-in and nothing else.
    // `setUp` runs once the preferences are open (a card terminal of the device, say).
    bool startOnStandin(const char* flavor, StandinOrderServer& standin, QStringList arguments = {},
                        std::function<void()> setUp = {});

    RoleWindow* window() const { return m_window; }
    // The demo sign-in on the sign-in page the program opens on; true once the page has gone.
    bool signInToDemo();

    // The shown widget of that name in any window of this process (the newest wins: a page under
    // the top one keeps its own controls of the same names, hidden), once there.
    template <class T = QWidget>
    T* waitFor(const QString& name, int timeoutMs = 5000) const
    {
        return qobject_cast<T*>(waitForWidget(name, timeoutMs, &T::staticMetaObject));
    }
    QWidget* waitForWidget(const QString& name, int timeoutMs, const QMetaObject* kind) const;
    bool isShown(const QString& name) const;
    // Waits for the named widget to show; a road failure naming what shows instead when it does not.
    bool expectShown(const QString& name, int timeoutMs = 5000);
    // The window as it is when a step fails, into road_failed_<test>.png.
    void failureShot();
    // The names of what shows and looks tappable (for a road's failure message).
    QStringList tappable() const;
    // A tap in the middle of the named widget; false when it does not show in time.
    bool tap(const QString& name, int timeoutMs = 5000);
    // A finger put down in the middle of the widget, moved by `by` in small steps over a quarter
    // of a second and lifted; false when the widget does not show.
    bool drag(QWidget* widget, QPoint by);
    // Whether the last drag's finger kept its pace: no step came much later than planned. A busy
    // machine can hold the road between steps; the scroller then clocks a finger that stopped, and
    // rightly gives no glide.
    bool dragKeptItsPace() const { return m_dragLongestStepMs <= 3 * kDragStepMs; }
    // Taps each key button `prefix` + character of `keys`.
    bool tapKeys(const QString& prefix, const QString& keys);
    // Types into the named line edit.
    bool type(const QString& name, const QString& text);

    // What keeps the shown page from fitting its screen, one "name: why" a line: the window
    // beyond its screen; a named control (button, field, list) that shows in part beyond the
    // window, or whose middle another widget covers. A control scrolled out of its list's view,
    // or on a page slid away, does not show and is no fault.
    QStringList outOfReach() const;
    // Where the road's second window shows: its screen's name and its frame ("name x,y wxh").
    QString windowPlace() const;
    // The frame of windowPlace(); an empty one before the second window shows.
    QRect windowFrame() const;
    // The named controls of the shown page (as outOfReach() counts them) and the widgets named in
    // `also` that show in part inside `area` (in the screen's coordinates), one "name x,y wxh" each.
    QStringList shownUnder(const QRect& area, const QStringList& also = {}) const;

    // Lets closed pages and overlays go and posted work run.
    static void settle();

    QString currentPath() const;
    bool waitForRoute(const QString& path, int timeoutMs = 5000) const;
    Overlay* waitForOverlay(const QString& name, int timeoutMs = 5000) const;

    // Every wait of the road's steps (a widget, a route, an overlay) lasts `factor` times as long:
    // for a road on a slow server, whose answers come seconds late.
    void beLenient(int factor) { m_patience = factor; }
    // The maker's cloud of a road on the stand-in answers a request with this when it gives an answer.
    void answerCloud(std::function<std::optional<FakeOrderServer::Answer>(const FakeOrderServer::Request&)> answer)
    {
        m_cloudAnswer = std::move(answer);
    }

    // A fake of the road's own that the program may dial besides the order server ("host:port").
    void allowDial(const QString& address) { m_allowedDials << address; }

    // What the road will see and is no fault: a failure alert's or toast's text (or a part of it).
    void expectNotice(const QString& text) { m_expected << text; }

    // The window as it shows on its screen, into <build>/screenshots/road_<name>.png.
    QString screenshot(const QString& name, QWidget* which = nullptr);

    // Everything dialled so far, one "host:port" each, this process's and its windows'.
    QStringList dials() const;
    QStringList unexpectedNotices() const;
    // Every failure alert and toast so far, expected or not ("alert: text").
    QStringList noticesSeen() const { return m_seenNotices; }
    // What the road's second window (the customer display) shows now: its labels' texts.
    QStringList windowTexts() const;
    // Every text the road's second window has shown so far, its looks one after another.
    QStringList windowTextsSeen() const;
    // Whether the road's second window shows that text within the time (lenient as the road's waits).
    bool windowShows(const QString& text, int timeoutMs) const;
    // A table on the floor the road's second window shows: the status its tile is coloured by
    // ("available" when free) and its guests; none when it does not show.
    struct ShownTable {
        QString status;
        int guests = 0;
    };
    std::optional<ShownTable> windowTable(const QString& table) const;
    // A tap on the named widget of the road's second window, as soon as it shows there.
    void tapInWindow(const QString& name);
    // The manager's passcode on the staff gate of the road's second counter.
    void managerPasscodeInWindow();
    // A second counter of the stand-in's store beside this one, as the road's second window: the
    // real program in a process of its own, on a home of its own, prepared as a terminal of the
    // stand-in under `terminalName` (its "pos_id"); true once its window shows. After
    // startOnStandin; it ends with the road.
    bool startSecondCounter(const QString& terminalName);

private:
    bool roleShown();
    void watch(RoleWindow* window);
    void noted(const QString& kind, const QString& text);
    // The offscreen screens of the next start: the road's own, or one of the role's design size.
    bool setScreens();

    QTemporaryDir m_home;
    int m_patience = 1;
    std::function<std::optional<FakeOrderServer::Answer>(const FakeOrderServer::Request&)> m_cloudAnswer;
    QList<QRect> m_screens;
    QPointer<StandinOrderServer> m_standin;
    std::unique_ptr<QTemporaryDir> m_secondHome;
    std::unique_ptr<QProcess> m_second;
    std::unique_ptr<FakeCloud> m_cloud;
    QStringList m_allowedDials;  // "host:port" of the stand-in and the fake cloud
    std::optional<QCoro::Task<>> m_starting;
    std::unique_ptr<Body> m_body;
    std::unique_ptr<QWidget> m_display;
    QPointer<RoleWindow> m_window;
    QList<QPointer<RoleWindow>> m_watched;
    QStringList m_expected;
    QStringList m_notices;
    QStringList m_seenNotices;
    mutable std::mutex m_dialLock;  // printers dial from worker threads
    QStringList m_dials;
    static constexpr int kDragStepMs = 20;
    qint64 m_dragLongestStepMs = 0;
};
