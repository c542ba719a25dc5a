// The handheld's completion dialog when a step fails while it finishes: a receipt that cannot be
// made (the handheld's printer is not set up) or an order the server does not unlock (the network
// went) never holds the waiter in the dialog; the handheld goes home.
#include "payment_page_fixture.h"

#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"

namespace {

struct Case {
    const char* name;
    const char* button;
    bool unlockFails;
};

class CompletionTest : public PaymentPageTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        PaymentPageTest::SetUp();
        // The handheld prints on its own printer, whose receipt cannot be made: nothing about it
        // is set up on this device.
        HandposSetting handpos;
        handpos.printerType = HandposSetting::kPrinterTypeLocal;
        LocalStorage::setHandposSetting(handpos);
        LocalStorage::setDeviceBrand(QStringLiteral("sunmi"));
        LocalStorage::setPosTerminalSetting(std::nullopt);
    }
    void TearDown() override
    {
        LocalStorage::setHandposSetting(std::nullopt);
        LocalStorage::setDeviceBrand(QString());
        PaymentPageTest::TearDown();
    }
};

}  // namespace

TEST_P(CompletionTest, AFailedPrintOrUnlockIsLoggedAndTheDialogStillFinishes)
{
    const Case& c = GetParam();
    const QJsonObject order = check("o-1", "open", 23.40);
    route("GET /v2/order/split/o-1", json(QJsonArray{}));
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
    route("GET /api/order/o-1", json(order));
    const QJsonObject paid =
        check("o-1", "paid", 23.40,
              {{"paidAmount", 23.40},
               {"changeAmount", 0.0},
               {"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 23.40}}}}});
    route("POST /v2/payment/cash", json(paid));
    route("POST /v2/details/send/new", json(paid));
    route("GET /api/order/unlock", c.unlockFails ? Answer::drop() : json(QJsonObject{}));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return fieldText() == "$ 23.40"; }));
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "paid")));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog")), nullptr) << requestLog();

    ASSERT_TRUE(click(QStringLiteral("PaymentComplete-") + c.button));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"))) << requestLog();
    EXPECT_EQ(window->router().depth(), 1);
    EXPECT_GE(requestsTo("GET /api/order/unlock"), 1);
}

INSTANTIATE_TEST_SUITE_P(StepsFail, CompletionTest,
                         ::testing::Values(Case{"PrintFails", "print", false},
                                           Case{"PrintAndUnlockFail", "print", true},
                                           Case{"UnlockFails", "dontClearTable", true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
