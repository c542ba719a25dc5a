/*
 * Drives each role's real program on the screen sizes its terminals have and checks that nothing
 * the user needs is cut off or covered. ScreenRoad is one test run per row of a table: the row
 * gives the screen and the program, and its Walk picks the pages to visit. The CounterRoad tests
 * then cover the customer display, first on the counter's one screen and then on a second one, and
 * last the on-screen keyboard over a dialog. All of them choose their screens before the program
 * starts, wait for a route or widget before judging a page, and compare a list of problems with
 * the empty string, so a failure prints the problems themselves.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRect>
#include <QScreen>

#include "app/program_start.h"
#include "counter_road.h"
#include "platform/window_manager.h"
#include "road_program.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/widgets/customer_display_opener.h"
#include "ui/shell/role_window.h"

// Each role on the screens its terminals come with: its window takes the screen, and on each of
// its main pages every named control shows inside the window, uncovered. A picture of each page
// goes into the build's screenshots.
namespace {

// Which branch of the switch in EachMainPageFitsTheScreen a row takes. It is separate from the
// flavor, so a row must pair the two correctly: kKiosk with Walk::Kiosk, for example.
enum class Walk { Counter, Handheld, Kiosk, TableSide };

// One run of ScreenRoad. The name ends up in the test's name and in its picture files, so it must
// be unique and hold only letters, digits and underscores, as GoogleTest requires.
struct ScreenRow {
    const char* name;
    const char* flavor;
    Walk walk;
    QSize screen;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenRow. Without it a failing run would print the row as raw bytes.
void PrintTo(const ScreenRow& row, std::ostream* out)
{
    *out << row.name;
}

class ScreenRoad : public CounterRoad, public ::testing::WithParamInterface<ScreenRow> {
protected:
    // The page fits; its picture.
    void fits(const QString& page)
    {
        // Lets closed pages and overlays go first; one still on its way out could be counted as
        // covering the new page.
        settle();
        // Taken before the check, so a page that fails has its picture too. The row kiosk_768x1366
        // on the page menu gives road_fit_kiosk_768x1366_menu.png.
        screenshot(QStringLiteral("fit_%1_%2").arg(QString::fromLatin1(GetParam().name), page));
        // EXPECT rather than ASSERT: a page that does not fit fails the test, but the walk goes on
        // and reports the later pages as well.
        EXPECT_EQ(outOfReach().join(u'\n').toStdString(), "") << page.toStdString() << " on " << GetParam().name;
    }
    // Checks the sign-in page before signing in, because the page is gone once signInToDemo()
    // succeeds. False means the walk cannot go on.
    bool signIn()
    {
        if (!waitForRoute(QStringLiteral("/login"), 15000)) return false;
        fits(QStringLiteral("sign_in"));
        return signInToDemo();
    }
};

TEST_P(ScreenRoad, EachMainPageFitsTheScreen)
{
    const ScreenRow& row = GetParam();
    // Has to come before start(), which otherwise makes a screen of the role's design size.
    useScreens({QRect(QPoint(0, 0), row.screen)});
    ASSERT_TRUE(start(row.flavor));
    EXPECT_EQ(window()->geometry(), QRect(QPoint(0, 0), row.screen)) << "the window takes its screen";
    ASSERT_TRUE(signIn());
    // An ASSERT in a branch returns from the whole test, so a step that fails ends the walk there
    // instead of judging the wrong page.
    switch (row.walk) {
        case Walk::Counter:
            ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000) && expectShown(QStringLiteral("MainPageGrid"), 10000));
            fits(QStringLiteral("home"));
            ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && tap(QStringLiteral("PosPasscodeField")));
            fits(QStringLiteral("passcode"));
            // Each character is added to the prefix, so "1111" taps PosPasscodeNumberButton_1 four
            // times.
            ASSERT_TRUE(tapKeys(QStringLiteral("PosPasscodeNumberButton_"), QStringLiteral("1111")) &&
                        tap(QStringLiteral("PosPasscodeEnterButton")) &&
                        waitForRoute(QStringLiteral("/taking-order"), 10000));
            ASSERT_TRUE(addTwoDishes());
            fits(QStringLiteral("order"));
            ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
            fits(QStringLiteral("payment"));
            break;
        case Walk::Handheld:
            ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
            fits(QStringLiteral("pin"));
            ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
                        tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
                        waitForRoute(QStringLiteral("/home"), 10000));
            fits(QStringLiteral("floor"));
            ASSERT_TRUE(tap(QStringLiteral("HomePageFloorSectionTable-T1")) &&
                        waitForRoute(QStringLiteral("/guest-num-input")));
            fits(QStringLiteral("guests"));
            // The guest count uses the same widget names as the PIN pad before it. The wait for
            // /guest-num-input above makes sure the tap is meant for this page's pad.
            ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("2")));
            // The count shows before Save takes it.
            settle();
            ASSERT_TRUE(tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
                        waitForRoute(QStringLiteral("/taking-order"), 10000));
            // The route can be reached before the dishes are there. Judged too early, an empty
            // menu would fit without proving anything.
            ASSERT_TRUE(expectShown(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001"), 10000))
                << "the menu has loaded";
            fits(QStringLiteral("order"));
            break;
        case Walk::Kiosk:
            ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
            fits(QStringLiteral("attract"));
            ASSERT_TRUE(tap(QStringLiteral("KioskHomePageStart")) && waitForRoute(QStringLiteral("/stay-togo"), 10000));
            fits(QStringLiteral("stay_or_go"));
            ASSERT_TRUE(tap(QStringLiteral("KioskStayTogoPageStay")) && waitForRoute(QStringLiteral("/menu"), 10000));
            ASSERT_TRUE(expectShown(QStringLiteral("KioskMenuPageItemWidget-1001"), 10000)) << "the menu has loaded";
            fits(QStringLiteral("menu"));
            break;
        case Walk::TableSide:
            ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
            fits(QStringLiteral("home"));
            ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")) && waitForRoute(QStringLiteral("/menu"), 10000));
            ASSERT_TRUE(expectShown(QStringLiteral("MenuPageMenuItemCard-1001"), 10000)) << "the menu has loaded";
            fits(QStringLiteral("menu"));
            // No dish was added on this walk, so the cart is judged empty.
            ASSERT_TRUE(tap(QStringLiteral("HeaderShoppingCartButton")) && waitForRoute(QStringLiteral("/view-order")));
            fits(QStringLiteral("cart"));
            break;
    }
}

// Two sizes for each role. The last argument names the runs after their rows, as in
// EachMainPageFitsTheScreen/kiosk_768x1366, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenRoad,
    ::testing::Values(ScreenRow{"counter_1920x1080", road::kCounter, Walk::Counter, {1920, 1080}},
                      ScreenRow{"counter_1366x768", road::kCounter, Walk::Counter, {1366, 768}},
                      ScreenRow{"handheld_1080x1920", road::kHandheld, Walk::Handheld, {1080, 1920}},
                      ScreenRow{"handheld_600x1024", road::kHandheld, Walk::Handheld, {600, 1024}},
                      ScreenRow{"kiosk_1080x1920", road::kKiosk, Walk::Kiosk, {1080, 1920}},
                      ScreenRow{"kiosk_768x1366", road::kKiosk, Walk::Kiosk, {768, 1366}},
                      ScreenRow{"table_side_1280x800", road::kTablet, Walk::TableSide, {1280, 800}},
                      ScreenRow{"table_side_1920x1200", road::kTablet, Walk::TableSide, {1920, 1200}}),
    [](const auto& info) { return std::string(info.param.name); });

// The customer display asked for on the counter's one screen: the counter keeps the whole screen
// and the display lies in a column at its right edge, where the payment page leaves room: the
// cashier reaches the keypad, the tenders and the header while it is open.
class OneScreenDisplayRoad : public CounterRoad, public ::testing::WithParamInterface<QSize> {};

TEST_P(OneScreenDisplayRoad, TheDisplayCoversNothingOfThePaymentPage)
{
    const QRect screen(QPoint(0, 0), GetParam());
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    useScreens({screen});
    ASSERT_TRUE(startAtHome({QString::fromLatin1(ProgramStart::kCustomerDisplayArgument)}));
    // The display connects before its window is necessarily in place, so its frame is waited for
    // separately below.
    ASSERT_TRUE(testutil::waitUntil([] { return WindowManager::instance()->isConnected(1); }, 15000));
    EXPECT_EQ(window()->geometry(), screen) << "the counter keeps its screen";
    // The expected frame comes from the opener's own calculation, so this test holds no column
    // width of its own; the check that the screen contains it guards the result.
    const QRect display = CustomerDisplayOpener::besideFrame(screen);
    EXPECT_TRUE(testutil::waitUntil([&] { return windowFrame() == display; }, 10000))
        << "the display shows at " << windowPlace().toStdString();
    EXPECT_TRUE(screen.contains(display));
    screenshot(QStringLiteral("fit_counter_with_display_home_") + size);
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && tap(QStringLiteral("PosPasscodeField")));
    ASSERT_TRUE(tapKeys(QStringLiteral("PosPasscodeNumberButton_"), QStringLiteral("1111")) &&
                tap(QStringLiteral("PosPasscodeEnterButton")) && waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(addTwoDishes());
    settle();
    screenshot(QStringLiteral("fit_counter_with_display_order_") + size);
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    // shownUnder() lists only what shows, so an unfinished payment page would pass with an empty
    // list.
    ASSERT_TRUE(expectShown(QStringLiteral("CashViewKeyboard")));
    settle();
    screenshot(QStringLiteral("fit_counter_with_display_payment_") + size);
    // The display belongs to a second process, so the page is compared with its frame rather than
    // searched for covering widgets. The three extra names are added to the controls that are
    // counted anyway.
    EXPECT_EQ(shownUnder(display, {QStringLiteral("CashView"), QStringLiteral("CashViewKeyboard"),
                                   QStringLiteral("PaymentButtons")})
                  .join(u'\n')
                  .toStdString(),
              "")
        << "the display at " << windowPlace().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OneScreenDisplayRoad,
                         ::testing::Values(QSize(2048, 1536), QSize(1280, 800), QSize(1024, 768)),
                         [](const auto& info) {
                             // Gives names such as 1280x800, digits and an x only, which
                             // GoogleTest accepts.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// With a second screen the display fills it, and the counter fills the first.
TEST_F(CounterRoad, TheDisplayOpensOnTheSecondScreen)
{
    // The screens lie side by side: the first covers x from 0 to 1919, so the second begins at
    // 1920. The first in the list is the primary one.
    const QRect first(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1920, 1080);
    useScreens({first, second});
    // No display argument here, unlike on one screen: the second screen alone makes the display
    // open.
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(testutil::waitUntil([] { return WindowManager::instance()->isConnected(1); }, 15000))
        << "the display opens with a second screen";
    EXPECT_EQ(window()->geometry(), first);
    // Compares the screen's name and the frame in one string, "name x,y wxh", so the right size on
    // the wrong screen fails too.
    EXPECT_TRUE(testutil::waitUntil([&] { return windowPlace() == QStringLiteral("Screen1 1920,0 1920x1080"); }, 10000))
        << "the display shows at " << windowPlace().toStdString();
    screenshot(QStringLiteral("fit_counter_two_screens_home"));
    EXPECT_EQ(outOfReach().join(u'\n').toStdString(), "");
}

}  // namespace

namespace {

// The counter's temporary table takes its name from the on-screen keyboard: a tap on the field
// opens it, clear of the dialog's controls, and its keys type the name.
TEST_F(CounterRoad, ATemporaryTablesNameIsTypedOnTheOnScreenKeyboard)
{
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode() &&
                waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(tap(QStringLiteral("NewTemporaryTableButton")));
    // Null when no line edit of that name shows in time. The pointer is read only while the dialog
    // is open, before Confirm is tapped.
    auto* field = waitFor<QLineEdit>(QStringLiteral("TextInputField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(tap(QStringLiteral("TextInputField")));
    ASSERT_TRUE(expectShown(QStringLiteral("FieldKeyboardStrip"))) << "a tap on the name brings the keyboard";
    settle();
    screenshot(QStringLiteral("counter_temporary_table_keyboard"));
    EXPECT_EQ(outOfReach().join(u'\n').toStdString(), "") << "the keyboard hides none of the dialog";
    // Shift stays on until it is tapped again: Shift and a give "A", the second Shift turns it
    // off, then n and a give "na". The keys keep their lowercase names while shifted.
    for (const char* key : {"Shift", "a", "Shift", "n", "a"})
        ASSERT_TRUE(tap(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key))) << key;
    EXPECT_EQ(field->text(), QStringLiteral("Ana"));
    ASSERT_TRUE(tap(QStringLiteral("TextInputDialogConfirmButton")));
    EXPECT_TRUE(expectShown(QStringLiteral("NumberInputButton_2"))) << "the name is taken and the guests are asked for";
    // isShown() does not wait, so this comes after the guest dialog has been waited for.
    EXPECT_FALSE(isShown(QStringLiteral("FieldKeyboardStrip"))) << "the keyboard goes with its field";
}

}  // namespace
