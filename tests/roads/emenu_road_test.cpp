#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "providers/taking_order.h"
#include "road_program.h"
#include "services/orvo/order_service.h"
#include "support/test_util.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_category_button.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/shell/role_window.h"
#include "utils/translator.h"

// The e-menu's demo as a guest walks it, in each edition the demo shows, from the tablet
// program's own start with the edition's company.
namespace {

struct Edition {
    const char* name;
    const char* companyId;
};
void PrintTo(const Edition& edition, std::ostream* out)
{
    *out << edition.name;
}

class EMenuRoad : public RoadTest, public ::testing::WithParamInterface<Edition> {
protected:
    bool startAtHome()
    {
        return start(road::kTablet, {QStringLiteral("--company-id=") + QString::fromLatin1(GetParam().companyId)}) &&
               signInToDemo() && waitForRoute(QStringLiteral("/em-v1-home"), 10000);
    }
    // The edition's order: PelMora's in the taking-order holder, the others' in the order service.
    Order held() const
    {
        if (const OrderPtr taking = window()->container().read(takingOrderProvider); taking && !taking->id.isEmpty())
            return *taking;
        return window()->container().read(orderServiceProvider);
    }
    // The gear, the master passcode, staff ordering saved, and home again.
    bool setUpForStaffOrdering()
    {
        expectNotice(QStringLiteral("Save setting successful"));
        return tap(QStringLiteral("EMenuHomeGear")) && waitForRoute(QStringLiteral("/password")) &&
               tapKeys(QStringLiteral("PasscodePageButton-"), QStringLiteral("4071")) &&
               tap(QStringLiteral("PasscodePageButton-enter")) && waitForRoute(QStringLiteral("/em-v1-setting")) &&
               tap(QStringLiteral("SettingsModeSegment-staffOrder")) && tap(QStringLiteral("SettingsModeSave")) &&
               tap(QStringLiteral("LandscapeModeSimpleHeaderBack")) && waitForRoute(QStringLiteral("/em-v1-home"));
    }
    // The first visible widget whose name matches.
    QWidget* firstShown(const QRegularExpression& name) const
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Category by category until a card offers options; its add opens the popup.
    bool addTheFirstDishWithOptions()
    {
        const auto categories = window()->findChildren<EMenuCategoryButton*>();
        for (EMenuCategoryButton* category : categories) {
            if (!category->isVisible()) continue;
            click(category);
            settle();
            for (auto* footer : window()->findChildren<EMenuV1TabletOrderMenuPageMenuItemCardFooter*>())
                if (footer->isVisible() && footer->hasOptions())
                    if (auto* add = footer->findChild<QWidget*>(QStringLiteral("EMenuCardAdd"));
                        add && add->isVisible()) {
                        click(add);
                        return true;
                    }
        }
        return ADD_FAILURE() << "no dish with options on the menu", false;
    }
    // On each step of the popup the first choice it shows, then Next, until the popup closes.
    bool chooseEachStep()
    {
        const QRegularExpression choices(QStringLiteral("^EMenu(VariantChip|OptionChip|ComboChoice)-"));
        for (int step = 0; step < 10; ++step) {
            if (!waitForOverlay(QStringLiteral("EMenuV1OptionsPopup"), 0)) return true;
            if (QWidget* choice = firstShown(choices)) click(choice);
            settle();
            if (!tap(QStringLiteral("EMenuOptionsNext"), 2000))
                return !waitForOverlay(QStringLiteral("EMenuV1OptionsPopup"), 0);
            settle();
        }
        return ADD_FAILURE() << "the options popup never closes", false;
    }
    QString shot(const char* step) const
    {
        return QStringLiteral("emenu_") + QString::fromLatin1(GetParam().name) + QLatin1Char('_') + QLatin1String(step);
    }
};

TEST_P(EMenuRoad, AGuestSeatsOrdersAndSendsFromTheEMenu)
{
    ASSERT_TRUE(startAtHome());
    screenshot(shot("home"));
    ASSERT_TRUE(setUpForStaffOrdering());
    ASSERT_TRUE(tap(QStringLiteral("EMenuHomeStart")));
    // A table from the picker, and the party's size.
    ASSERT_TRUE(tap(QStringLiteral("TablesThumbnailPageTable-T2")));
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderGuestInput-2")) && tap(QStringLiteral("TabletOrderGuestInputConfirm")));
    settle();
    screenshot(shot("after_party"));
    // The demo terminal has no QR seed: the QR sign-in, which could draw no code, is not offered,
    // and the phone sign-in opens instead.
    ASSERT_TRUE(expectShown(QStringLiteral("MembershipLoginMobile")));
    EXPECT_FALSE(isShown(QStringLiteral("MembershipLoginQrCode"))) << "a QR card with no code to scan";
    EXPECT_FALSE(isShown(QStringLiteral("MembershipLoginSelection-QRCode")));
    // A demo texts no code: Send says so, and asks nobody.
    const QString refused = Translator::tr(QStringLiteral("demoMode.notAvailable"));
    expectNotice(refused);
    ASSERT_TRUE(type(QStringLiteral("MembershipLoginMobilePhone"), QStringLiteral("2125550147")));
    ASSERT_TRUE(tap(QStringLiteral("MembershipLoginMobileSend")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (auto* label : window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == refused) return true;
        return false;
    })) << "Send says nothing";
    screenshot(shot("send_code"));
    ASSERT_TRUE(tap(QStringLiteral("MembershipLoginFooterSkip")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu"), 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("EMenuCardAdd")));
    screenshot(shot("menu"));
    // A dish into the cart, and the cart sent.
    ASSERT_TRUE(tap(QStringLiteral("EMenuCardAdd")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !held().detailList().isEmpty(); })) << "the dish is on the order";
    settle();
    screenshot(shot("added"));

    // A dish with options: the first card that has any, through the options popup, a choice on
    // each step.
    const int lines = int(held().detailList().size());
    ASSERT_TRUE(addTheFirstDishWithOptions());
    ASSERT_TRUE(waitForOverlay(QStringLiteral("EMenuV1OptionsPopup")));
    screenshot(shot("options"));
    ASSERT_TRUE(chooseEachStep());
    ASSERT_TRUE(testutil::waitUntil([&] { return held().detailList().size() == lines + 1; }))
        << "the composed dish is on the order";
    screenshot(shot("options_added"));
    expectNotice(QStringLiteral("Order sent"));
    ASSERT_TRUE(tap(QStringLiteral("EMenuCartAction")));
    // The waiter's passcode lets the order go.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    ASSERT_TRUE(tapKeys(QStringLiteral("PasscodePageButton-"), QStringLiteral("1111")) &&
                tap(QStringLiteral("PasscodePageButton-enter")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        const auto lines = held().detailList();
        return !lines.isEmpty() && std::none_of(lines.begin(), lines.end(), [](const OrderDetail& l) {
            return l.sendStatus == QLatin1String("new");
        });
    })) << "the cart's lines were sent";
    screenshot(shot("sent"));

    // A promotion code on the sent order.
    ASSERT_TRUE(tap(QStringLiteral("EMenuCartPromo")));
    ASSERT_TRUE(type(QStringLiteral("EMenuPromoCodeField"), QStringLiteral("WELCOME10")));
    ASSERT_TRUE(tap(QStringLiteral("EMenuPromoCodeApply")));
    // The demo has no promotions: the dialog says so under the field, and the code is not kept.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* error = waitFor<QLabel>(QStringLiteral("EMenuPromoCodeError"), 0);
        return error && error->text() == QLatin1String("Not available in demo mode");
    })) << "the promotion code's refusal shows";
    EXPECT_TRUE(held().promotionCode.value_or(QString()).isEmpty());
    screenshot(shot("promo"));
    ASSERT_TRUE(tap(QStringLiteral("EMenuPromoCodeCancel")));
}

INSTANTIATE_TEST_SUITE_P(Editions, EMenuRoad,
                         ::testing::Values(Edition{"PelMora", "e84b0a5f21c74d9eb3f6a02c8d57e193"},
                                           Edition{"TanvoloHouse", "5b1e7c40d29a4f63b8e05a7c31d6f248"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
