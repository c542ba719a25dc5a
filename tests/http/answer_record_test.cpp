// An answer's record read straight from its text gives what the DOM road gives: the same record
// for a good answer, the same failure for a bad one, and the DOM road still serves a record that
// reads by hand or an answer that is not JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/order/order.h"
#include "services/http/api_service/api_result.h"

namespace {

HttpResponse answer(QByteArray body, QByteArray type = "application/json; charset=utf-8")
{
    HttpResponse r;
    r.status = 200;
    r.headers = {{"Content-Type", std::move(type)}};
    r.body = std::move(body);
    return r;
}

// The road every answer took before: a DOM of the text, then the record from it.
template <class T>
std::pair<std::optional<T>, QString> byDom(const HttpResponse& r)
{
    try {
        return {apiresult::read<T>(apiresult::object(r), r), {}};
    } catch (const HttpError& e) {
        return {std::nullopt, e.message()};
    }
}

template <class T>
std::pair<std::optional<T>, QString> byRecord(const HttpResponse& r)
{
    try {
        return {apiresult::record<T>(r), {}};
    } catch (const HttpError& e) {
        return {std::nullopt, e.message()};
    }
}

const char* kOrder = R"({"id":"o-1","orderNumber":"12","orderStatus":"open","totalAmount":10.89,"isCustom":true,
  "seatList":[{"seat":0,"detailsList":[{"id":"d1","menuItemID":7,"quantity":2,"price":5,"subtotalAmount":10,
  "modifierList":[{"id":"m1","name":"Caf\u00e9 \"large\"","price":0.5}]}]}],"unknownKey":{"deep":[1,2,3]}})";

TEST(AnswerRecord, ReadsAsTheDomRoadDoes)
{
    struct Case {
        const char* what;
        QByteArray body;
        QByteArray type = "application/json";
    };
    const Case cases[] = {
        {"a whole order", kOrder},
        {"an integer for a real, a missing number", R"({"id":"o","totalAmount":3})"},
        {"a key written twice", R"({"id":"a","id":"b"})"},
        {"an empty object", "{}"},
        {"truncated", R"({"id":"o","seatList":[{"seat":)"},
        {"not JSON at all", "<html>Bad gateway</html>"},
        {"a wrong kind", R"({"id":"o","seatList":{"seat":0}})"},
        {"a whole number out of range", R"({"id":"o","seatList":[{"seat":99999999999}]})"},
        {"a list, not an object", R"([{"id":"o"}])"},
        {"an empty body", ""},
        {"only spaces", "  \n"},
        {"a text body", R"({"id":"o"})", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse r = answer(c.body, c.type);
        const auto [dom, domFailure] = byDom<Order>(r);
        const auto [streamed, failure] = byRecord<Order>(r);
        EXPECT_EQ(failure, domFailure);
        ASSERT_EQ(streamed.has_value(), dom.has_value());
        if (dom) EXPECT_EQ(streamed->toJson().dump(), dom->toJson().dump());
    }
    // The whole order's nested texts and numbers arrived.
    const Order order = apiresult::record<Order>(answer(kOrder));
    ASSERT_EQ(order.seatList.size(), 1);
    ASSERT_EQ(order.seatList[0].detailsList.size(), 1);
    EXPECT_EQ(order.seatList[0].detailsList[0].modifierList.value(0).name,
              std::optional<QString>(QStringLiteral("Caf\u00e9 \"large\"")));
    EXPECT_EQ(order.seatList[0].detailsList[0].subtotalAmount, 10);
    // And it came straight from the text; an answer that is not a JSON object did not.
    auto dom = [](const Json& j, void* o) { *static_cast<Order*>(o) = Order::fromJson(j); };
    Order out;
    EXPECT_TRUE(apiresult::streamedRecord(answer(kOrder), typeid(Order), dom, &out));
    EXPECT_EQ(out.id, order.id);
    for (const HttpResponse& r : {answer(kOrder, "text/plain"), answer("[]"), answer("")})
        EXPECT_FALSE(apiresult::streamedRecord(r, typeid(Order), dom, &out)) << r.body.toStdString();
}

// A record that reads by hand keeps its own reader.
struct HandRead {
    QString seen;
    static HandRead fromJson(const Json& j) { return {QString::fromStdString(j.at("a").dump())}; }
};

TEST(AnswerRecord, ARecordReadByHandKeepsItsReader)
{
    HandRead out;
    EXPECT_FALSE(apiresult::streamedRecord(answer(R"({"a":1})"), typeid(HandRead), nullptr, &out));
    EXPECT_EQ(apiresult::record<HandRead>(answer(R"({"a":[1, 2]})")).seen, QStringLiteral("[1,2]"));
}

}  // namespace
