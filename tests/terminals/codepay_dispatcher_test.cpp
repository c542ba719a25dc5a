#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "local_storage/device_policy.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "terminals/codepay_fixture.h"

namespace {

using CodepayDispatch = CodepayTest;

TEST_F(CodepayDispatch, HubOperationsTakeTheCodepayPrompts)
{
    PosTerminalSetting setting;
    setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
    setting.paymentSetting.magtekSetting = QStringLiteral("On Terminal (Except Dinein)");
    setting.paymentSetting.requestTip = true;
    setting.paymentSetting.requestSignature = true;
    LocalStorage::setPosTerminalSetting(setting);
    PaymentTerminalApi api("codepay");
    ASSERT_TRUE(run(api.payCC("D1", false, 12, 2)).success);  // dine-in
    ASSERT_TRUE(run(api.payCC("T1", true, 12, 2)).success);   // to go
    const DevicePolicy before = devicePolicy();
    setDevicePolicy(DevicePolicy::forRole(Role::HandPos));
    ASSERT_TRUE(run(api.payCC("H1", false, 12, 2)).success);
    setDevicePolicy(before);
    const PaymentResult refund = run(api.refundCC("orig", 5));
    ASSERT_TRUE(refund.success) << refund.message.toStdString();
    ASSERT_TRUE(run(api.auth("A1", 30)).success);
    ASSERT_EQ(hub.requests.size(), 5);
    struct Expect {
        const char* type;
        bool signature;
        std::optional<bool> tip;
    } expected[] = {{"1", false, false}, {"1", true, true}, {"1", true, false}, {"3", false, {}}, {"4", false, {}}};
    for (int i = 0; i < 5; ++i) {
        const Json& biz = hub.requests[i]["biz_data"];
        EXPECT_EQ(biz["trans_type"], expected[i].type) << i;
        EXPECT_EQ(biz["on_screen_signature"], expected[i].signature) << i;
        EXPECT_EQ(biz.contains("on_screen_tip"), expected[i].tip.has_value()) << i;
        if (expected[i].tip) EXPECT_EQ(biz["on_screen_tip"], *expected[i].tip) << i;
    }
    EXPECT_EQ(hub.requests[0]["biz_data"]["tip_amount"], "2.00");
    // A refund runs under a new reference of its own.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{16}$")
                    .match(QString::fromStdString(hub.requests[3]["biz_data"]["merchant_order_no"].get<std::string>()))
                    .hasMatch());
    EXPECT_EQ(hub.connections, 1);
}

TEST_F(CodepayDispatch, FollowUpOperationsGoToTheGateway)
{
    PaymentTerminalApi api("codepay");
    EXPECT_TRUE(run(api.voidCC("0.0.0.1", "R", "T-1", 12)));
    EXPECT_TRUE(run(api.postAuth("0.0.0.1", "R", "T-1", 20.004, 3)).success);
    const PaymentResult increment = run(api.incrementalAuth("0.0.0.1", "R", "T-1", 5));
    ASSERT_TRUE(increment.success);
    EXPECT_EQ(increment.paymentResponse->status, "Authorized");
    EXPECT_TRUE(run(api.tipAdjustCC("0.0.0.1", "R", "T-1", 3.456, 20)));
    EXPECT_TRUE(run(api.doBatch("0.0.0.1", "merchantNo=M-42")));
    EXPECT_TRUE(run(api.returnCC("C-9", 7.5)));
    ASSERT_EQ(gateway.calls.size(), 6);
    const QList<QByteArray> paths{"cancel", "capture", "incremental-auth", "tip-adjustment", "batch-close", "return"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(gateway.calls[i].path, paths[i]);
        EXPECT_TRUE(gateway.calls[i].signatureValid) << paths[i].toStdString();
    }
    EXPECT_EQ(gateway.calls[1].body["trans_amount"], 20.0);
    EXPECT_EQ(gateway.calls[3].body["tip_amount"], 3.46);
    EXPECT_EQ(gateway.calls[4].body["merchant_no"], "M-42");
    EXPECT_EQ(gateway.calls[5].body["trans_no"], "C-9");
    EXPECT_EQ(hub.connections, 0);

    // A refusal of the gateway is the operation's failure.
    gateway.script.append({200, FakeCodepayGateway::answer("7", "No such transaction", Json::object())});
    EXPECT_FALSE(run(api.voidCC("0.0.0.1", "R", "T-1", 12)));
    // No EBT or batch report on Codepay.
    EXPECT_EQ(run(api.getEBTBalance("food", "R")), std::nullopt);
    EXPECT_EQ(run(api.getSummary("0.0.0.1")), std::nullopt);
    expectNoSecretLogged();
}

}  // namespace
