/*
 * Pins the JSON forms of a response envelope, a notification request and a failed-alert message.
 * Most cases compare dumped text, so key order, explicit nulls and number formatting all belong to
 * the tested contract. Malformed envelopes must raise JsonReadError instead of giving a partly
 * filled object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/custom_response/custom_response.h"
#include "models/error/failed_alert_message.h"
#include "models/orvo/notification/create_custom_notification_request.h"

namespace {

TEST(CustomResponse, ReadsCodeAndWritesNulls)
{
    const auto r = CustomResponse::fromJson(Json::parse(R"({"code":200})"));
    EXPECT_TRUE(r.isSuccess());
    EXPECT_EQ(r.toJson().dump(), R"({"code":200,"message":null,"data":null})");
    // A fractional code is cut, not rounded: 200.9 gives 200.
    EXPECT_EQ(CustomResponse::fromJson(Json::parse(R"({"code":200.9})")).code, 200);
    for (int code : {201, 204, 500}) EXPECT_FALSE(CustomResponse{code}.isSuccess()) << code;
    const auto withData = CustomResponse::fromJson(Json::parse(R"({"code":200,"message":"ok","data":{"a":[1,2]}})"));
    EXPECT_EQ(withData.data->dump(), R"({"a":[1,2]})");
    EXPECT_EQ(CustomResponse::fromJson(withData.toJson()), withData);
}

TEST(CustomResponse, BadEnvelopesFail)
{
    // An absent message or data is accepted, but a missing or null code is not. A quoted or
    // boolean code is refused too, without conversion.
    for (const char* text :
         {R"({})", R"({"code":null})", R"({"code":"200"})", R"({"code":true})", R"({"code":200,"message":3})",
          R"({"code":200,"data":[1]})", R"({"code":200,"data":"x"})"}) {
        EXPECT_THROW(CustomResponse::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(NotificationRequest, TargetsWriteNullWhenAbsent)
{
    CreateCustomNotificationRequest req;
    req.title = req.notificationType = "STOP_NOTIFICATION_SOUND";
    EXPECT_EQ(req.toJson().dump(), R"({"title":"STOP_NOTIFICATION_SOUND","description":null,"playSound":false,)"
                                   R"("orderId":null,"posIDs":null,"notificationType":"STOP_NOTIFICATION_SOUND"})");
    req.posIDs = QList<QString>{"pos-1"};
    EXPECT_EQ(req.toJson()["posIDs"].dump(), R"(["pos-1"])");
    // An empty list that has been set writes [], which stays distinct from the null of an unset
    // list.
    req.posIDs = QList<QString>{};
    EXPECT_EQ(req.toJson()["posIDs"].dump(), "[]");
}

TEST(FailedAlertMessage, KeepsTheEnteredValue)
{
    FailedAlertMessage m{Json(4.99), "Ask a supervisor"};
    EXPECT_EQ(m.toJson().dump(), R"({"value":4.99,"message":"Ask a supervisor"})");
    EXPECT_EQ(m.toString(), "FailedAlertMessage(value: 4.99, message: Ask a supervisor)");
}

}  // namespace
