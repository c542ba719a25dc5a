/*
 * Tests a settings page made of tabs, each described by a SettingsTab with callbacks for whether
 * it shows, how its view is made and how it is saved. The fixture signs in a staff member, builds
 * four descriptions whose callbacks record their calls in made and order, and opens the page in
 * the window. The tests then switch tabs by mouse or through select(), run applyAll() and read
 * those records. Permission and printer state are set before open(), because the list of tabs is
 * read from the page as soon as it is opened.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "controls_fixture.h"
#include "models/general/staff/staff.h"
#include "services/orvo/staff_service.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/settings_tabs.h"

namespace {

// A tab as the settings pages write theirs: a view that holds an edit and checks it at save.
class ServerTab : public QLabel {
public:
    // The address stays with the caller and must outlive the view. Sharing it lets a test empty
    // the address after the view has been made and so turn the next check into a refusal.
    explicit ServerTab(QString* address) : m_address(address) { setObjectName(QStringLiteral("ServerTab")); }
    QCoro::Task<bool> check() const { co_return !m_address->isEmpty(); }

private:
    QString* m_address;
};

class SettingsTabsTest : public ControlsTest {
protected:
    // Gives the staff member one permission entry in which only terminalSetting is set by the
    // test. That is the permission the Server tab asks for.
    void signInWith(bool terminalSetting)
    {
        StaffType type;
        type.terminalSetting = terminalSetting;
        Staff staff;
        staff.nickName = QStringLiteral("Mei");
        staff.permissionsList = {StaffStaffType{1, 1, type}};
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(staff)));
    }

    // With everything shown the indexes are General 0, Server 1, Printers 2 and About 3, which the
    // tests use as plain numbers. The callbacks capture the fixture, so the pages must not outlive
    // it.
    QList<SettingsTab> describe()
    {
        QList<SettingsTab> tabs;
        tabs.append({.title = QStringLiteral("General"), .fixedTitle = true, .make = [this](const PageContext&) {
                         ++made["General"];
                         return new QLabel(QStringLiteral("general"));
                     }});
        tabs.append({.title = QStringLiteral("Server"),
                     .fixedTitle = true,
                     .permission = StaffPermission::terminalSetting,
                     .make =
                         [this](const PageContext&) {
                             ++made["Server"];
                             return new ServerTab(&address);
                         },
                     .apply =
                         [this](QWidget* view) {
                             // Recorded before the check runs, so a tab that refuses the save
                             // still appears in order. The cast holds because the page passes back
                             // the view that this tab's make created.
                             order.append(QStringLiteral("Server"));
                             return static_cast<ServerTab*>(view)->check();
                         }});
        tabs.append({.title = QStringLiteral("Printers"),
                     .fixedTitle = true,
                     .shown = [this] { return hasPrinters; },
                     .make =
                         [this](const PageContext&) {
                             ++made["Printers"];
                             return new QLabel(QStringLiteral("printers"));
                         }});
        tabs.append({.title = QStringLiteral("About"),
                     .fixedTitle = true,
                     .make =
                         [this](const PageContext&) {
                             ++made["About"];
                             return new QLabel(QStringLiteral("about"));
                         },
                     .apply = [this](QWidget*) -> QCoro::Task<bool> {
                         // This lambda is itself a coroutine, and its captured this lives in the
                         // lambda object, not in the task. It finishes without suspending, so the
                         // object is still there when it is used.
                         order.append(QStringLiteral("About"));
                         co_return true;
                     }});
        return tabs;
    }

    // The window is the page's parent, and pages also notes it so that TearDown can delete it
    // earlier.
    SettingsTabsPage* open()
    {
        auto* page = new SettingsTabsPage(context(), describe(), SettingsTabsPage::Bar::Top, window.get());
        page->resize(window->size());
        page->show();
        pages.push_back(page);
        return page;
    }
    static QStringList titles(const SettingsTabsPage& page)
    {
        QStringList out;
        for (const auto& tab : page.tabs()) out.append(tab.title);
        return out;
    }
    static void tapTab(SettingsTabsPage& page, int index)
    {
        auto* bar = page.findChild<QWidget*>(QStringLiteral("SettingsTabBar"));
        const int n = static_cast<int>(page.tabs().size());
        // The middle of a tab, taking all tabs as equally wide. With four tabs on a bar 800 wide,
        // index 1 gives 800 * 3 / 8 = 300, the centre of 200 to 400. The count is that of the tabs
        // shown, not of those described.
        const QPoint at(bar->width() * (2 * index + 1) / (2 * n), bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    }

    QString address = QStringLiteral("192.168.1.5");
    bool hasPrinters = true;
    QMap<QString, int> made;
    QStringList order;
    std::vector<QPointer<SettingsTabsPage>> pages;

    void TearDown() override
    {
        // Pages go before the base class tears down and while address and the records still exist.
        // A page already destroyed has left a null QPointer, and deleting null does nothing.
        for (auto& page : pages) delete page.data();
        ControlsTest::TearDown();
    }
};

TEST_F(SettingsTabsTest, TabsFollowPermissionAndDevice)
{
    struct Case {
        bool permission;
        bool printers;
        QStringList shown;
    };
    const QList<Case> cases{
        {true, true, {"General", "Server", "Printers", "About"}},
        {false, true, {"General", "Printers", "About"}},
        {true, false, {"General", "Server", "About"}},
    };
    // Each round opens another page in the same window; the earlier ones stay until TearDown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.join(',').toStdString());
        signInWith(c.permission);
        hasPrinters = c.printers;
        EXPECT_EQ(titles(*open()), c.shown);
    }
}

TEST_F(SettingsTabsTest, ViewIsMadeOnFirstChoiceAndKept)
{
    signInWith(true);
    SettingsTabsPage* page = open();
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(made.value("General"), 1);
    EXPECT_EQ(made.value("Server"), 0) << "a tab nobody chose has no view yet";

    tapTab(*page, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return page->currentIndex() == 1; }));
    QWidget* server = page->view(1);
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->isVisible());

    tapTab(*page, 0);
    ASSERT_TRUE(testutil::waitUntil([&] { return page->currentIndex() == 0; }));
    tapTab(*page, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return page->currentIndex() == 1; }));
    EXPECT_EQ(page->view(1), server) << "edits live in the view, so coming back shows the same one";
    EXPECT_EQ(made.value("Server"), 1);
    screenshot(QStringLiteral("settings_tabs_page"));
}

TEST_F(SettingsTabsTest, LeaveGuardKeepsTheTabWhenItSaysStay)
{
    signInWith(true);
    SettingsTabsPage* page = open();
    QList<std::pair<int, int>> asked;
    bool leave = false;
    page->setLeaveGuard([&](int from, int to) -> QCoro::Task<bool> {
        asked.append({from, to});
        co_return leave;
    });

    EXPECT_EQ(testutil::runTask(page->select(2)), std::optional<bool>(false));
    EXPECT_EQ(page->currentIndex(), 0);
    // The guard is asked before the view is made, so a refused switch leaves no trace of the new
    // tab.
    EXPECT_EQ(made.value("Printers"), 0);

    leave = true;
    EXPECT_EQ(testutil::runTask(page->select(2)), std::optional<bool>(true));
    EXPECT_EQ(page->currentIndex(), 2);
    // Both attempts started from tab 0, because the refused one did not move the page: hence the
    // same pair twice.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{0, 2}, {0, 2}}));
    EXPECT_EQ(testutil::runTask(page->select(2)), std::optional<bool>(true)) << "the current tab asks nothing";
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(SettingsTabsTest, ApplyRunsMadeTabsInOrderAndStopsAtARefusal)
{
    signInWith(true);
    SettingsTabsPage* page = open();
    // Only General has a view at this point, and it has no apply callback, so the save succeeds
    // without calling anything.
    EXPECT_EQ(testutil::runTask(page->applyAll()), std::optional<bool>(true));
    EXPECT_TRUE(order.isEmpty()) << "tabs without a view have nothing to store";

    // The tabs are visited as 3 and then 1, yet saved as Server and then About: the order of the
    // tabs counts, not the order of the visits.
    testutil::runTask(page->select(3));
    testutil::runTask(page->select(1));
    EXPECT_EQ(testutil::runTask(page->applyAll()), std::optional<bool>(true));
    EXPECT_EQ(order, (QStringList{"Server", "About"}));

    order.clear();
    // ServerTab reads the address through its pointer, so the view made earlier now refuses. About
    // comes after it and must not be called.
    address.clear();
    EXPECT_EQ(testutil::runTask(page->applyAll()), std::optional<bool>(false));
    EXPECT_EQ(order, (QStringList{"Server"})) << "a refusal stops the save";
}

TEST_F(SettingsTabsTest, LeftBarDrawsTheChosenTabOnTheBackground)
{
    signInWith(true);
    QList<SettingsTab> tabs{{.title = QStringLiteral("pos.terminalSettingPage.serverSetting.title"),
                             .make = [](const PageContext&) { return new QLabel; }}};
    auto* page = new SettingsTabsPage(context(), std::move(tabs), SettingsTabsPage::Bar::Left, window.get());
    pages.push_back(page);
    page->resize(window->size());
    page->show();
    // Lets pending layout and paint events run, so the bar has its final size before it is
    // grabbed.
    QCoreApplication::processEvents();
    const QImage drawn = page->findChild<QWidget*>(QStringLiteral("SettingsTabBar"))->grab().toImage();
    // The chosen tab is drawn on the background colour, the rest of the bar in the primary.
    EXPECT_EQ(drawn.pixelColor(2, 2), currentTheme().background);
    EXPECT_EQ(drawn.pixelColor(2, drawn.height() - 2), currentTheme().primary);
}

}  // namespace
