/*
 * Opens the discount and surcharge dialog in a test window, works it by tapping buttons found by
 * object name, and compares the choice it closes with against tables of expected values. The
 * fixture's helpers form one path: open shows a view, press types on its pad, and result waits for
 * the overlay to close before it reads the choice from the shared `shown` record. The view must
 * therefore be closed, by a choice or by finish, before a loop opens the next one. Percent values
 * go in as whole percents and come out as fractions, so 12.5 becomes a rate of 0.125, while
 * amounts stay in money.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "controls_fixture.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"

namespace {

// Leaves gaps on purpose: amounts 2, 4 and 5 stay unset so the label test can see them skipped. A
// button keeps the number of its field, so 20 sits on DiscountSurchargeQuickButton_3 although it
// is the second amount offered.
Suggestion quickValues()
{
    Suggestion s;
    s.amt1 = 5;
    s.amt3 = 20;
    s.perc1 = 10;
    s.perc2 = 12.5;
    return s;
}

// The flag tells a percent from an amount: 12.5 with true means 12.5 %, 5 with false means five in
// money. The order matters, as the tests pick a preset button by its index here.
QList<DiscountSurchargePreset> presets()
{
    return {{QStringLiteral("Happy Hour"), 12.5, true}, {QStringLiteral("Coupon"), 5, false}};
}

class DiscountSurchargeViewTest : public ControlsTest {
protected:
    // Without an order the view has no records to compare its presets with. The returned pointer
    // is for use while the dialog is open; the choice is read through result.
    DiscountSurchargeView* open(const QString& mode, std::optional<Order> order = std::nullopt)
    {
        return show(new DiscountSurchargeView(context(), quickValues(), presets(), mode, std::move(order)));
    }
    // A key of the dialog's pad: a digit text, "<" for backspace, "%" for the type switch.
    static void press(DiscountSurchargeView* view, const QString& key)
    {
        // ASSERT_TRUE leaves this helper alone, so after a key that can't be tapped the test is
        // marked failed but the caller goes on with its next key.
        if (key == QLatin1String("<"))
            ASSERT_TRUE(tap(view, QStringLiteral("BackSpaceButton")));
        else if (key == QLatin1String("%"))
            ASSERT_TRUE(tap(view, QStringLiteral("DiscountSurchargeTypeSwitch")));
        else
            ASSERT_TRUE(tap(view, QStringLiteral("PinpadNumber-") + key)) << key.toStdString();
    }
    // The discount is a whole percent held by the staff member's role, so 15 gives a choice with
    // rate 0.15. Tests call this before they open the view, which then finds the staff member
    // signed in.
    void signInWithEmployeeDiscount(double discount)
    {
        StaffType role;
        role.employeeDiscount = discount;
        Staff staff;
        staff.id = 7;
        staff.permissionsList = {StaffStaffType{7, 1, role}};
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(staff)));
    }
    static QString entry(DiscountSurchargeView* view)
    {
        return view->findChild<QLabel*>(QStringLiteral("DiscountSurchargeEntry"))->text();
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. When the dialog
    // closed without a result, an empty choice comes back, so the caller's comparisons fail
    // instead of reading an empty optional.
    DiscountSurchargeChoice result()
    {
        EXPECT_TRUE(waitClosed());
        EXPECT_TRUE(shown->result && shown->result->canConvert<DiscountSurchargeChoice>());
        return shown->result ? shown->result->value<DiscountSurchargeChoice>() : DiscountSurchargeChoice{};
    }
};

// Digits fill the entry from the hundredths upwards, so 2 then 5 reads 0.25, not 25. The table
// checks both the text on display and the value confirmed, since a percent is shown as 0.25 % but
// handed over as 0.0025.
TEST_F(DiscountSurchargeViewTest, TypedEntriesShiftInFromTheRightAndConfirm)
{
    struct Case {
        const char* what;
        QString mode;
        QStringList keys;
        QString shown;
        // The rate must be set in a row, because the loop dereferences it for the comparison.
        DiscountSurcharge confirmed;
    };
    // Traces: 1 and four zeros reach 100.00 %, and the fifth zero, which would make 1000.00,
    // changes nothing. 123456 reads 1,234.56 and a backspace shifts it down to 123.45. 51 reads
    // 0.51 until the 00 key moves it up two places to 51.00. Fourteen nines fill twelve whole
    // digits and two decimals, so the final 1 has no place left.
    const QList<Case> cases{
        {"percent stops at 100",
         "orderDiscount",
         {"%", "1", "0", "0", "0", "0", "0"},
         "100.00 %",
         {"percent", 1.0, "Order Discount"}},
        {"amount with groups, backspace",
         "itemSurcharge",
         {"1", "2", "3", "4", "5", "6", "<"},
         "$ 123.45",
         {"amount", 123.45, "Item Surcharge"}},
        {"double zero key", "itemDiscount", {"5", "1", "00"}, "$ 51.00", {"amount", 51.0, "Item Discount"}},
        {"switching clears the entry", "orderSurcharge", {"5", "%"}, "0.00 %", {"percent", 0.0, "Order Surcharge"}},
        {"untouched", "orderDiscount", {}, "$ 0.00", {"amount", 0.0, "Order Discount"}},
        {"other modes name entries by the mode",
         "surcharge",
         {"2", "5", "%", "2", "5"},
         "0.25 %",
         {"percent", 0.0025, "surcharge"}},
        {"a 13th whole digit is ignored",
         "orderDiscount",
         {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "1"},
         "$ 999,999,999,999.99",
         {"amount", 999999999999.99, "Order Discount"}},
        {"backspace on an empty entry", "orderDiscount", {"<"}, "$ 0.00", {"amount", 0.0, "Order Discount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = open(c.mode);
        for (const auto& key : c.keys) press(view, key);
        // The label is read before the confirm tap, which closes the dialog.
        EXPECT_EQ(entry(view), c.shown);
        ASSERT_TRUE(tap(view, QStringLiteral("DiscountSurchargeConfirmButton")));
        const auto choice = result();
        EXPECT_EQ(choice.value.type, c.confirmed.type);
        // An absent rate becomes -1, which matches no row. The tolerance absorbs rounding in the
        // percent division; at 999999999999.99 neighbouring doubles lie about 0.0001 apart, so
        // there it amounts to exact equality.
        EXPECT_NEAR(choice.value.rate.value_or(-1), *c.confirmed.rate, 1e-9);
        EXPECT_EQ(choice.value.name, c.confirmed.name);
        // An untouched or cleared entry also confirms as typed, with rate 0, so a confirmed zero
        // differs from a dialog closed without a choice.
        EXPECT_EQ(choice.kind, DiscountSurchargeKind::typed);
    }
}

// The title is translated even for the mode whose confirmed name stays the raw word "surcharge" in
// the table above.
TEST_F(DiscountSurchargeViewTest, TitleIsTheTranslatedMode)
{
    auto* view = open(QStringLiteral("surcharge"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("DiscountSurchargeDialogTitle"))->text(),
              QStringLiteral("Surcharge"));
}

// No row taps Confirm: the button itself must close the dialog, or result reports that it stayed
// open. The permission depends on the mode as well as the kind, so a preset asks for discountAll
// on an order discount and for surcharge on an order surcharge.
TEST_F(DiscountSurchargeViewTest, PresetsQuickValuesAndEmployeeDiscountCloseAtOnce)
{
    signInWithEmployeeDiscount(15);

    struct Case {
        const char* what;
        QString mode;
        // The 7 leaves 0.07 in the entry, which must not leak into the quick amount of 20. The %
        // brings up the percent buttons, so button 2 means 12.5 % there.
        QStringList before;  // keys pressed first
        QString button;
        // Preset buttons share one object name, so the index tells them apart.
        int index;
        DiscountSurcharge expected;
        DiscountSurchargeKind kind;
        StaffPermission permission;
    };
    const QString happyHour = QStringLiteral("Happy Hour (12.5 %)");
    // Built with the program's own formatter, so the expected name follows the currency format in
    // force.
    const QString coupon = QStringLiteral("Coupon (") + MathUtils::currencyFormat(5) + QStringLiteral(")");
    const QList<Case> cases{
        {"percent preset",
         "orderDiscount",
         {},
         "DiscountSurchargePresetButton",
         0,
         {"percent", 0.125, happyHour},
         DiscountSurchargeKind::preset,
         StaffPermission::discountAll},
        {"amount preset",
         "orderSurcharge",
         {},
         "DiscountSurchargePresetButton",
         1,
         {"amount", 5.0, coupon},
         DiscountSurchargeKind::preset,
         StaffPermission::surcharge},
        {"quick amount",
         "itemDiscount",
         {"7"},
         "DiscountSurchargeQuickButton_3",
         0,
         {"amount", 20.0, "Item Discount"},
         DiscountSurchargeKind::quickValue,
         StaffPermission::discountAll},
        {"quick percent",
         "orderSurcharge",
         {"%"},
         "DiscountSurchargeQuickButton_2",
         0,
         {"percent", 0.125, "Order Surcharge"},
         DiscountSurchargeKind::quickValue,
         StaffPermission::surcharge},
        {"employee discount",
         "orderDiscount",
         {},
         "DiscountSurchargeEmployeeDiscountButton",
         0,
         {"percent", 0.15, "Employee Discount (15 %)"},
         DiscountSurchargeKind::employeeDiscount,
         StaffPermission::employeeDiscount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = open(c.mode);
        for (const auto& key : c.before) press(view, key);
        ASSERT_TRUE(tap(view, c.button, c.index));
        const auto choice = result();
        EXPECT_EQ(choice.value.type, c.expected.type);
        EXPECT_NEAR(choice.value.rate.value_or(-1), *c.expected.rate, 1e-9);
        EXPECT_EQ(choice.value.name, c.expected.name);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.permission(), c.permission);
    }
}

TEST_F(DiscountSurchargeViewTest, QuickValueLabelsAndWhatIsOffered)
{
    // Collects the captions of the quick buttons in number order, passing over those that don't
    // exist or are hidden. A skipped value thus shortens the list instead of leaving a blank.
    auto labels = [](DiscountSurchargeView* view) {
        QStringList texts;
        for (int i = 1; i <= 5; ++i)
            if (auto* b = view->findChild<Button*>(QStringLiteral("DiscountSurchargeQuickButton_%1").arg(i));
                b && b->isVisible())
                texts << b->options().label;
        return texts;
    };
    auto* view = open(QStringLiteral("orderDiscount"));
    // Absent values are skipped; nobody signed in: no employee discount.
    EXPECT_EQ(labels(view), (QStringList{MathUtils::currencyFormat(5), MathUtils::currencyFormat(20)}));
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("DiscountSurchargeEmployeeDiscountButton")), nullptr);
    press(view, QStringLiteral("%"));
    // Lets events posted by the type switch run before visibility is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(view), (QStringList{QStringLiteral("10 %"), QStringLiteral("12 %")}));
    view->finish();
}

// A percent preset of 10 matches a record of 0.1, while an amount preset of 5 matches 5 and not
// 0.05, so only percents are scaled by a hundred. The mode picks which of the order's lists is
// searched: the discount in the surcharge row must not light the percent preset.
TEST_F(DiscountSurchargeViewTest, PresetsLightUpWhenTheEditedOrderCarriesThem)
{
    auto discount = [](const char* type, double rate) {
        OrderDiscount d;
        d.discountType = QString::fromLatin1(type);
        d.rate = rate;
        return d;
    };
    auto surcharge = [](const char* type, double rate) {
        OrderSurcharge s;
        s.surchargeType = QString::fromLatin1(type);
        s.rate = rate;
        return s;
    };
    const DiscountSurchargePreset percent{QStringLiteral("Ten"), 10, true};
    const DiscountSurchargePreset amount{QStringLiteral("Five off"), 5, false};
    struct Case {
        const char* what;
        QString mode;
        QList<OrderDiscount> discounts;
        QList<OrderSurcharge> surcharges;
        bool percentLit;
        bool amountLit;
    };
    const QList<Case> cases{
        {"percent record as a fraction", "orderDiscount", {discount("percent", 0.1)}, {}, true, false},
        {"amount record of the same money", "orderDiscount", {discount("amount", 5)}, {}, false, true},
        {"amount preset is not a hundredth", "orderDiscount", {discount("amount", 0.05)}, {}, false, false},
        {"surcharge modes read the surcharges",
         "surcharge",
         {discount("percent", 0.1)},
         {surcharge("amount", 5)},
         false,
         true},
        {"order surcharge", "orderSurcharge", {}, {surcharge("percent", 0.1)}, true, false},
        {"item modes have no order records to match", "itemDiscount", {discount("percent", 0.1)}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Order order;
        order.discountList = c.discounts;
        order.surchargeList = c.surcharges;
        // Built on the stack and never shown, since highlighting is asked of the view directly and
        // no tap or result is involved.
        DiscountSurchargeView view(context(), {}, {percent, amount}, c.mode, order);
        EXPECT_EQ(view.isHighlighted(percent), c.percentLit);
        EXPECT_EQ(view.isHighlighted(amount), c.amountLit);
    }
}

TEST_F(DiscountSurchargeViewTest, HandheldShowsPresetsInARowWithoutEmployeeDiscount)
{
    signInWithEmployeeDiscount(15);
    struct Case {
        QString posMode;
        bool employee;
        // Expected width of a pad key in pixels: 83 on the counter and 66 on the handheld.
        int keySide;
    };
    for (const auto& c : {Case{QStringLiteral("pos"), true, 75 + 8}, Case{QStringLiteral("handpos"), false, 58 + 8}}) {
        SCOPED_TRACE(c.posMode.toStdString());
        LocalStorage::setPosMode(c.posMode);
        PageContext onRole = context();
        // The context's role is set from the same mode as the stored setting, so the two agree
        // while the view is built.
        onRole.role = roleFromMode(c.posMode);
        auto* view = show(new DiscountSurchargeView(onRole, quickValues(), presets(), QStringLiteral("orderDiscount")));
        EXPECT_EQ(view->isHandheld(), !c.employee);
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("DiscountSurchargeEmployeeDiscountButton")) != nullptr,
                  c.employee);
        EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("DiscountSurchargePresetButton")).size(), 2);
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("PinpadNumber-1"))->width(), c.keySide);
        view->finish();
    }
}

TEST_F(DiscountSurchargeViewTest, TappingOutsideClosesWithoutResult)
{
    open(QStringLiteral("orderDiscount"));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("DiscountSurchargeDialog")));
    // The overlay's parent covers the area around the dialog, and a point near its corner lies
    // outside the dialog itself.
    QTest::mouseClick(window->overlays().top()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitClosed());
    // Dismissing leaves no result at all, unlike confirming an untouched entry, which yields a
    // typed choice of 0.
    EXPECT_FALSE(shown->result.has_value());
}

}  // namespace
