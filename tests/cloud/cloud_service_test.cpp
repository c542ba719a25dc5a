/*
 * Drives CloudService against fake HTTPS servers and checks both directions: the request each
 * operation sends, and what it makes of the answer. The tests are table driven: a row wraps one
 * operation in a function, the test sets the fake's answer, runs the task to its end and compares.
 * Results of different types are first turned into short text, so that one table can hold them
 * all. The saved branch, the preferences, the demo flag and the login result are shared state
 * outside the service object, so tests set what they rely on before the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cloud_fixture.h"
#include "models/orvo/data/data.h"
#include "services/cloud/cloud_service.h"

namespace {

using cloudtest::CloudTest;
using cloudtest::queryOf;
using httptest::attempt;
using Query = QList<std::pair<QString, QString>>;

// The header sets an operation may go out with, as expectProfile spells them out. P and Q have the
// same expectations there; S is the one with the upper-case device type, and C and B carry a
// company but no device type.
enum class Profile { S, P, Q, C, B };

// The headers each client profile must (and must not) send.
void expectProfile(Profile p, const FakeOrderServer::Request& r)
{
    // S differs from P and Q in the letter case of device_type, and the comparison is
    // case-sensitive, so "POS" and "pos" can't stand in for each other.
    const bool shared = p == Profile::S;
    const bool pos = p == Profile::P || p == Profile::Q;
    EXPECT_EQ(r.header("device_type"), shared ? QByteArray("POS") : pos ? QByteArray("pos") : QByteArray());
    // "co-1" is the company of the saved branch, whereas the fixture's company preference is
    // "co-pref". The differing values prove that the header is taken from the branch.
    EXPECT_EQ(r.header("company_id"),
              (shared || p == Profile::C || p == Profile::B) ? QByteArray("co-1") : QByteArray());
    // For B the content type is left unchecked; for the others it has to be there even on a GET
    // without a body.
    if (p != Profile::B) EXPECT_EQ(r.header("content-type"), "application/json");
}

// Builds the same customer for the call and for the expected body, so both sides of a comparison
// come from one place. Leaving out houseAccount keeps the status unset, which is a third state
// beside true and false.
Customer customer(const char* id, std::optional<bool> houseAccount = std::nullopt)
{
    Customer c;
    c.id = QString::fromLatin1(id);
    c.fName = QStringLiteral("Ann");
    c.houseAccountStatus = houseAccount;
    return c;
}

// The parts have to form a real date, with months counted from 1, because the result of fromParts
// is dereferenced unchecked.
DateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return *DateTime::fromParts(y, m, d, h, min);
}

// One operation with the request it must produce.
struct RequestCase {
    const char* name;
    // Holds any operation behind one signature; drop makes the differing result types fit it.
    std::function<QCoro::Task<>(CloudService&)> call;
    Profile profile;
    QByteArray method;
    QByteArray path;
    // An ordered list, so the parameters have to be sent in exactly this order, and an empty list
    // means that no query is allowed.
    Query query;
    // Left unset, the body is not compared at all, as in the saveFloorPlan row.
    std::optional<Json> body = std::nullopt;
};

// Waits for an operation and discards both its result and any exception, so that a table about
// requests isn't disturbed by what an operation thinks of the answer. The task is taken by value
// and so lives in this coroutine's own frame until it has finished.
template <class T>
QCoro::Task<> drop(QCoro::Task<T> t)
{
    try {
        co_await std::move(t);
    } catch (...) {
    }
}

TEST_F(CloudTest, EveryOperationSendsItsRequestWithItsProfilesHeaders)
{
    // Every operation gets the same answer, whatever type it would like to read; only the outgoing
    // request counts in this test.
    answerAll(cloud, cloud.ok(nullptr));
    // Some values here are derived. The gift-card paths and branch_id use the preferences
    // "co-pref" and "br-pref", not the saved branch. The dated loyalty query widens its day: 2 May
    // 15:30 becomes 2 May 00:00 to 3 May 00:00. An empty phone is still sent as a parameter, and
    // update_houseaccount appears for a status of true but not for false.
    const QList<RequestCase> cases = {
        {"getCustomer",
         [](CloudService& s) { return drop(s.getCustomer("c1")); },
         Profile::S,
         "GET",
         "/api/v1/customers/c1",
         {}},
        {"findCustomer",
         [](CloudService& s) { return drop(s.findCustomer("555 01")); },
         Profile::S,
         "GET",
         "/api/v1/customers/find",
         {{"searchTerm", "555 01"}}},
        {"getCustomersBySearchTerm",
         [](CloudService& s) { return drop(s.getCustomersBySearchTerm("555")); },
         Profile::C,
         "GET",
         "/api/v1/customers/pos",
         {{"phone", "555"}}},
        {"getCustomersBySearchTerm limit",
         [](CloudService& s) { return drop(s.getCustomersBySearchTerm("", 20)); },
         Profile::C,
         "GET",
         "/api/v1/customers/pos",
         {{"phone", ""}, {"limit", "20"}}},
        {"getCustomerById",
         [](CloudService& s) { return drop(s.getCustomerById("c2")); },
         Profile::Q,
         "GET",
         "/api/v1/customers/c2",
         {}},
        {"findCustomerByPhoneNumber",
         [](CloudService& s) { return drop(s.findCustomerByPhoneNumber("5550101")); },
         Profile::B,
         "GET",
         "/api/v1/customers/pos/phone",
         {{"phone", "5550101"}}},
        {"createCustomer",
         [](CloudService& s) { return drop(s.createCustomer(customer("c3"))); },
         Profile::P,
         "POST",
         "/api/v1/customers",
         {},
         customer("c3").toJson()},
        {"updateCustomer house account",
         [](CloudService& s) { return drop(s.updateCustomer(customer("c4", true))); },
         Profile::P,
         "PUT",
         "/api/v1/customers/c4",
         {{"update_houseaccount", "true"}},
         customer("c4", true).toJson()},
        {"updateCustomer no house account",
         [](CloudService& s) { return drop(s.updateCustomer(customer("c5", false))); },
         Profile::P,
         "PUT",
         "/api/v1/customers/c5",
         {},
         customer("c5", false).toJson()},
        {"getLoyaltyMember",
         [](CloudService& s) { return drop(s.getLoyaltyMember("ann")); },
         Profile::S,
         "GET",
         "/api/v1/reward-customer/find",
         {{"searchTerm", "ann"}, {"withPhone", "true"}}},
        {"getLoyaltyMemberHistory",
         [](CloudService& s) { return drop(s.getLoyaltyMemberHistory("c6", 3, false)); },
         Profile::S,
         "GET",
         "/api/v1/reward-transaction",
         {{"customer_id", "c6"}, {"sortBy", "3"}, {"ascending", "false"}, {"limit", "50"}}},
        {"getLoyaltyMemberHistory dated",
         [](CloudService& s) { return drop(s.getLoyaltyMemberHistory("c6", 1, true, at(2025, 5, 2, 15, 30))); },
         Profile::S,
         "GET",
         "/api/v1/reward-transaction",
         {{"customer_id", "c6"},
          {"sortBy", "1"},
          {"ascending", "true"},
          {"limit", "50"},
          {"filterStartDate", "2025-05-02T00:00:00.000"},
          {"filterendDate", "2025-05-03T00:00:00.000"}}},
        {"newLoyaltyMemberHistory",
         [](CloudService& s) { return drop(s.newLoyaltyMemberHistory({RewardTransaction{}})); },
         Profile::S,
         "POST",
         "/api/v1/reward-transaction/multi",
         {},
         Json::array({RewardTransaction{}.toJson()})},
        {"getRewardSetting",
         [](CloudService& s) { return drop(s.getRewardSetting()); },
         Profile::S,
         "GET",
         "/api/v1/reward-setting",
         {}},
        {"getGiftCard",
         [](CloudService& s) { return drop(s.getGiftCard("9001")); },
         Profile::S,
         "GET",
         "/api/v1/gift-cards/co-pref/9001",
         {{"branch_id", "br-pref"}}},
        {"getGiftCardTransactionHistory",
         [](CloudService& s) { return drop(s.getGiftCardTransactionHistory("9001")); },
         Profile::S,
         "GET",
         "/api/v1/gift-cards/co-pref/9001/tran-history",
         {{"page", "1"}, {"limit", "100"}}},
        {"createGiftCard",
         [](CloudService& s) { return drop(s.createGiftCard({GiftCardTransaction{}})); },
         Profile::S,
         "POST",
         "/api/v1/gift-cards/purchase-multi",
         {},
         Json::array({GiftCardTransaction{}.toJson()})},
        {"adjustGiftCard",
         [](CloudService& s) { return drop(s.adjustGiftCard({GiftCardTransaction{}})); },
         Profile::S,
         "PUT",
         "/api/v1/gift-cards/adjust-multi",
         {},
         Json::array({GiftCardTransaction{}.toJson()})},
        {"getHouseAccount",
         [](CloudService& s) { return drop(s.getHouseAccount("c7")); },
         Profile::S,
         "GET",
         "/api/v1/house-account/pos",
         {{"searchTerm", "c7"}}},
        {"getHouseAccountHistory",
         [](CloudService& s) {
             // The times of day are there to be cut off: 13:05 on 1 April and 23:59 on 30 April
             // both go out as midnight of their own day. Unlike the loyalty query, no day is added
             // to the end.
             return drop(s.getHouseAccountHistory("c7", at(2025, 4, 1, 13, 5), at(2025, 4, 30, 23, 59)));
         },
         Profile::S,
         "GET",
         "/api/v1/house-account/pos/transactions",
         {{"SearchTerm", "c7"}, {"SDate", "2025-04-01T00:00:00.000"}, {"EDate", "2025-04-30T00:00:00.000"}}},
        {"newHouseAccountHistory",
         [](CloudService& s) { return drop(s.newHouseAccountHistory({HouseAccountTransaction("c7", "o1", 5.0)})); },
         Profile::S,
         "POST",
         "/api/v1/house-account/pos/transactions",
         {},
         Json::array({HouseAccountTransaction("c7", "o1", 5.0).toJson()})},
        {"getCertificates",
         [](CloudService& s) { return drop(s.getCertificates()); },
         Profile::C,
         "GET",
         "/api/v1/certificates",
         {}},
        {"saveFloorPlan",
         [](CloudService& s) {
             // The id is set because it becomes the last segment of the path.
             FloorSection f;
             f.id = QStringLiteral("f1");
             return drop(s.saveFloorPlan(f));
         },
         Profile::P,
         "PUT",
         "/api/v1/floor-section/f1",
         {}},
    };
    CloudService service;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the request log, so that the count of 1 below covers this row alone.
        cloud.clear();
        ASSERT_TRUE(testutil::runTask(c.call(service)));
        // Stops the test before last() is used on an empty log; it also catches an operation that
        // asks twice.
        ASSERT_EQ(cloud.requests().size(), 1);
        const auto& r = cloud.last();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.rawPath, c.path);
        EXPECT_EQ(queryOf(r), c.query);
        // Both sides are parsed JSON here, so spacing in the sent body doesn't matter.
        if (c.body) EXPECT_EQ(Json::parse(r.body.toStdString()), *c.body);
        expectProfile(c.profile, r);
    }
}

// Follows one service through changes of the saved state. The header has to change without a new
// CloudService, so the branch can't be remembered from the first call.
TEST_F(CloudTest, CompanyHeaderFollowsTheSavedBranchAndCompanyWideGiftCardsSendNoBranch)
{
    answerAll(cloud, cloud.ok(nullptr));
    CloudService service;
    LocalStorage::setBranch(std::nullopt);
    ASSERT_TRUE(testutil::runTask(drop(service.getCustomer("c1"))));
    EXPECT_FALSE(cloud.last().hasHeader("company_id"));
    // A saved branch without a company must behave like no branch at all: the header is left out,
    // not sent empty.
    Branch noCompany;
    noCompany.id = QStringLiteral("br-2");
    noCompany.companyID = QString();
    LocalStorage::setBranch(noCompany);
    ASSERT_TRUE(testutil::runTask(drop(service.getCustomer("c1"))));
    EXPECT_FALSE(cloud.last().hasHeader("company_id"));

    // The profiles that need a branch fail before sending anything.
    LocalStorage::setBranch(std::nullopt);
    // Drops the earlier getCustomer requests, which would otherwise make the check for an empty
    // log fail.
    cloud.clear();
    EXPECT_TRUE(attempt(service.getCustomersBySearchTerm("5")).failed());
    EXPECT_TRUE(attempt(service.findCustomerByPhoneNumber("5")).failed());
    EXPECT_TRUE(cloud.requests().isEmpty());

    // With companyWideGiftCards set, the query loses the branch_id that the plain getGiftCard row
    // expects. The saved branch is still unset at this point, so the look-up is also shown to work
    // without one.
    Data data;
    data.company = Company{};
    data.company->companyWideGiftCards = true;
    statetest::AppliedData applied(data);
    ASSERT_TRUE(testutil::runTask(drop(service.getGiftCard("9001"))));
    EXPECT_TRUE(queryOf(cloud.last()).isEmpty());
}

TEST_F(CloudTest, EmptyUploadsAreDoneWithoutAskingAndNoCloudCallWaitsForever)
{
    // The cloud may be out of reach; every client is bounded in time.
    const auto& shared = cloud::sharedClient()->options();
    // The limits are read from the client's options, so the test needn't wait for a real timeout.
    EXPECT_EQ(shared.connectTimeoutMs, cloud::kTimeoutMs);
    EXPECT_EQ(shared.receiveTimeoutMs, cloud::kTimeoutMs);
    EXPECT_EQ(cloud::makeClient({cloud::Host::Verification})->options().receiveTimeoutMs, cloud::kTimeoutMs);
    EXPECT_EQ(shared.maxStatus, 499);

    CloudService service;
    // An empty upload counts as a success. Comparing the optional itself with true also fails if
    // the call threw, since an empty optional equals no value.
    EXPECT_EQ(attempt(service.newLoyaltyMemberHistory({})).value, true);
    EXPECT_EQ(attempt(service.createGiftCard({})).value, true);
    EXPECT_EQ(attempt(service.adjustGiftCard({})).value, true);
    EXPECT_EQ(attempt(service.newHouseAccountHistory({})).value, true);
    EXPECT_TRUE(cloud.requests().isEmpty());
}

// One answer from the cloud and what an operation makes of it.
struct AnswerCase {
    const char* name;
    FakeOrderServer::Answer answer;
    // Yields text for every operation, which as() arranges; a failure stays an exception until the
    // test maps it to "error".
    std::function<QCoro::Task<QString>(CloudService&)> call;
    QString expected;  // the result in short text form; "error" when the call fails
};

// The text overloads give each result type a short form. Here "?" marks a customer without an id,
// so that it can't be confused with "none" for no customer.
QString text(const std::optional<Customer>& c)
{
    return c ? c->id.value_or(QStringLiteral("?")) : QStringLiteral("none");
}
QString text(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
// The space is written even without a message, which is why a plain success reads "200 " in the
// tables.
QString text(const CustomResponse& r)
{
    return QString::number(r.code) + QLatin1Char(' ') + r.message.value_or(QString());
}
QString text(const std::optional<Json>& j)
{
    return j ? QString::fromStdString(j->dump()) : QStringLiteral("none");
}
QString text(const std::optional<HouseAccountDTO>& a)
{
    return a ? a->customerId : QStringLiteral("none");
}
// Only the number of entries is kept, so rows using this say nothing about their content.
QString text(const QList<Json>& list)
{
    return QString::number(list.size()) + QStringLiteral(" entries");
}
QString text(const QString& s)
{
    return s;
}

// Wraps an operation so that its result T comes out as text; T is named by the caller and picks
// the overload. The overloads have to stand above this template, because types such as bool have
// no namespace through which a later one could be found. The inner lambda is a coroutine that
// reads its captured f, so the std::function holding it has to outlive the task; the tables do
// that.
template <class T, class F>
std::function<QCoro::Task<QString>(CloudService&)> as(F f)
{
    return [f](CloudService& s) -> QCoro::Task<QString> {
        auto task = f(s);
        T v = co_await task;
        co_return text(v);
    };
}

TEST_F(CloudTest, AnswersBecomeResultsOrFallbacks)
{
    using A = FakeOrderServer::Answer;
    const Json ann = {{"id", "c1"}, {"fName", "Ann"}, {"lName", "Lee"}};
    // The three reads of a customer differ on failure: getCustomer falls back to no customer on a
    // 500, while getCustomerById lets the error through.
    const auto get = as<std::optional<Customer>>([](CloudService& s) { return s.getCustomer("c1"); });
    const auto member = as<std::optional<Customer>>([](CloudService& s) { return s.getLoyaltyMember("ann"); });
    const auto byId = as<std::optional<Customer>>([](CloudService& s) { return s.getCustomerById("c1"); });
    const auto create = as<CustomResponse>([](CloudService& s) { return s.createCustomer(customer("c1")); });
    const auto update = as<CustomResponse>([](CloudService& s) { return s.updateCustomer(customer("c1")); });
    const auto loyaltyUpload =
        as<bool>([](CloudService& s) { return s.newLoyaltyMemberHistory({RewardTransaction{}}); });
    const auto giftUpload = as<bool>([](CloudService& s) { return s.createGiftCard({GiftCardTransaction{}}); });
    const auto floor = as<bool>([](CloudService& s) { return s.saveFloorPlan(FloorSection{}); });
    // Needs no as(), since the operation already yields a QString.
    const auto phone = [](CloudService& s) { return s.findCustomerByPhoneNumber("5550101"); };
    const auto preLogin = as<bool>([](CloudService& s) { return s.kioskPreLogin("u", "p"); });

    // The rows pin how strictly each operation reads the code. createCustomer, createGiftCard and
    // kioskPreLogin succeed on the number 0, while the create and pre-login rows refuse the text
    // "0"; the loyalty upload takes "0" and even a 204, which the gift upload refuses. getCustomer
    // ignores the code, so 7 still gives "c1", but not the status: a 404 carrying the same
    // customer gives "none". Of the two ids "c9" and "c10", the phone search returns the first.
    const QList<AnswerCase> cases = {
        {"customer read", FakeCloud::envelope(0, ann), get, "c1"},
        {"customer with another code is still read", FakeCloud::envelope(7, ann), get, "c1"},
        {"customer data null", FakeCloud::envelope(0, nullptr), get, "none"},
        {"customer on 404", FakeCloud::envelope(0, ann, {}, 404), get, "none"},
        {"customer on 500", A::json(500, "{}"), get, "none"},
        {"customer dropped", A::drop(), get, "none"},
        {"customer unreadable", FakeCloud::envelope(0, Json::array({1})), get, "none"},
        {"member read", FakeCloud::envelope(0, ann), member, "c1"},
        {"quiet read without data", A::json(200, R"({"code":0})"), byId, "none"},
        {"quiet read fails on 500", A::json(500, "{}"), byId, "error"},
        {"create with code 0", FakeCloud::envelope(0), create, "200 "},
        {"create with text code 0", FakeCloud::envelope("0", nullptr, "nope"), create, "500 nope"},
        {"create refused", FakeCloud::envelope(3, nullptr, "Phone in use"), create, "500 Phone in use"},
        {"create on 500", A::json(500, "{}"), create, "500 Sorry, something wrong"},
        {"update with code 0", FakeCloud::envelope(0), update, "200 "},
        {"update without message", A::json(200, R"({"code":1})"), update, "500 Sorry, something wrong"},
        {"update dropped", A::drop(), update, "500 Sorry, something wrong"},
        {"loyalty upload text code", FakeCloud::envelope("0"), loyaltyUpload, "true"},
        {"loyalty upload 204", A::empty(204), loyaltyUpload, "true"},
        {"loyalty upload code 1", FakeCloud::envelope(1), loyaltyUpload, "false"},
        {"gift upload number code", FakeCloud::envelope(0), giftUpload, "true"},
        {"gift upload 204", A::empty(204), giftUpload, "false"},
        {"gift upload 500", A::json(500, "{}"), giftUpload, "false"},
        {"floor plan 200", A::json(200, "{}"), floor, "true"},
        {"floor plan 404", A::json(404, "{}"), floor, "false"},
        {"phone first id", FakeCloud::envelope(0, Json::array({{{"id", "c9"}}, {{"id", "c10"}}})), phone, "c9"},
        {"phone empty list", FakeCloud::envelope(0, Json::array()), phone, ""},
        {"phone without id", FakeCloud::envelope(0, Json::array({{{"name", "x"}}})), phone, ""},
        {"phone 204", A::empty(204), phone, ""},
        {"phone 404", A::json(404, "{}"), phone, "error"},
        {"pre-login with text code", FakeCloud::envelope("0", {{"token", "t"}}, "no"), preLogin, "false"},
        {"pre-login without data", FakeCloud::envelope(0, nullptr, "No data"), preLogin, "false"},
        {"pre-login", FakeCloud::envelope(0, {{"token", "t"}}), preLogin, "true"},
    };
    CloudService service(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerAll(cloud, c.answer);
        const auto out = attempt(c.call(service));
        // A task that never finished has neither value nor error, so the dereference below has to
        // wait for this check.
        ASSERT_TRUE(out.finished);
        EXPECT_EQ(out.failed() ? QStringLiteral("error") : *out.value, c.expected);
    }
    // Read after the last row, a successful pre-login. The stored result is the answer's data
    // alone, without the envelope around it, and it is static, so it outlives the service.
    EXPECT_EQ(CloudService::loginResult(), Json({{"token", "t"}}));
}

// A gift-card number stays one segment of the path; one that cannot be is not sent at all.
TEST_F(CloudTest, AGiftCardNumberIsOneEncodedPathSegment)
{
    answerAll(cloud, cloud.ok(nullptr));
    struct Case {
        const char* number;
        QByteArray path;  // empty: nothing is sent
    };
    // Compared with the raw path, before any decoding. A slash becomes %2F, so
    // "12/../../customers" stays one segment; likewise the space, ?, =, # and % turn into %20,
    // %3F, %3D, %23 and %25. Dots are not encoded, so "." and ".." would still read as path steps
    // and are not sent.
    const Case cases[] = {
        {"9001", "/api/v1/gift-cards/co-pref/9001"},
        {"12/../../customers", "/api/v1/gift-cards/co-pref/12%2F..%2F..%2Fcustomers"},
        {"9 0?x=1#y%", "/api/v1/gift-cards/co-pref/9%200%3Fx%3D1%23y%25"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"90\n01", ""},
    };
    CloudService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QString number = QString::fromUtf8(c.number);
        // Both look-ups build the path from the number, so each number is tried on both, with
        // "/tran-history" added for the second.
        for (const bool history : {false, true}) {
            cloud.clear();
            if (history)
                ASSERT_TRUE(testutil::runTask(drop(service.getGiftCardTransactionHistory(number))));
            else
                ASSERT_TRUE(testutil::runTask(drop(service.getGiftCard(number))));
            if (c.path.isEmpty()) {
                EXPECT_TRUE(cloud.requests().isEmpty());
                continue;
            }
            ASSERT_EQ(cloud.requests().size(), 1);
            EXPECT_EQ(cloud.last().rawPath, history ? c.path + "/tran-history" : c.path);
        }
    }
}

// What the look-up makes of each answer: the handheld tells "not found" from "no card" by it.
TEST_F(CloudTest, GiftCardLookUpTellsAnAnswerFromNoCardAndFromAFailure)
{
    using A = FakeOrderServer::Answer;
    using O = CloudService::GiftCardLookup::Outcome;
    struct Case {
        const char* name;
        A answer;
        O outcome;
        double balance;
    };
    // Only a 200 with data counts as Answered, and a missing balance then reads as 0. A 201 gives
    // NoCard although its body holds a balance of 5, and a 404 is Failed, not NoCard.
    const Case cases[] = {
        {"a card", FakeCloud::envelope(0, {{"cardNumber", "9001"}, {"balance", 30.5}}), O::Answered, 30.5},
        {"a whole-number balance", FakeCloud::envelope(0, {{"balance", 50}}), O::Answered, 50},
        {"no balance", FakeCloud::envelope(0, Json::object()), O::Answered, 0},
        {"data null", FakeCloud::envelope(0, nullptr), O::NoCard, 0},
        {"no data", A::json(200, R"({"code":0})"), O::NoCard, 0},
        {"another success status", A::json(201, R"({"data":{"balance":5}})"), O::NoCard, 0},
        {"not found", A::json(404, R"({"message":"no card"})"), O::Failed, 0},
        {"server error", A::json(500, "{}"), O::Failed, 0},
        {"unreadable", A::json(200, "not json"), O::Failed, 0},
        {"data of the wrong kind", FakeCloud::envelope(0, Json::array({1})), O::Failed, 0},
        {"dropped", A::drop(), O::Failed, 0},
    };
    CloudService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerAll(cloud, c.answer);
        const auto out = attempt(service.lookUpGiftCard(QStringLiteral("9001")));
        // A value is required even for the failing answers: the look-up reports trouble through
        // its outcome and doesn't throw.
        ASSERT_TRUE(out.value);
        EXPECT_EQ(out.value->outcome, c.outcome);
        // The card is present exactly when the outcome is Answered, so a caller may rely on
        // either.
        EXPECT_EQ(out.value->card.has_value(), c.outcome == O::Answered);
        if (out.value->card) EXPECT_EQ(out.value->card->balance, c.balance);
    }
}

TEST_F(CloudTest, FallbacksOfTheRecordReads)
{
    // With each request failing, the record reads have to give empty results and not errors, so a
    // caller can go through them without a special case.
    answerAll(cloud, FakeOrderServer::Answer::json(500, "{}"));
    CloudService service;
    const auto history = attempt(service.getLoyaltyMemberHistory("c1", 1, true));
    ASSERT_TRUE(history.value);
    EXPECT_EQ(history.value->Count, 0);
    EXPECT_TRUE(history.value->rewardTransactions.isEmpty());
    const auto setting = attempt(service.getRewardSetting());
    ASSERT_TRUE(setting.value);
    EXPECT_TRUE(setting.value->rewardCredits.isEmpty());
    EXPECT_EQ(attempt(service.getGiftCardTransactionHistory("1")).value->size(), 0);
    EXPECT_EQ(attempt(service.getHouseAccountHistory("1", DateTime(), DateTime())).value->size(), 0);
    EXPECT_EQ(attempt(service.getCertificates()).value->size(), 0);

    // The counterpart to the fallback: a readable list of two entries must come through as two,
    // which shows that the 0 above comes from the failure.
    answerAll(cloud, FakeCloud::envelope(0, Json::array({{{"id", 1}}, {{"id", 2}}})));
    EXPECT_EQ(attempt(service.getCertificates()).value->size(), 2);
}

// The sign-in operations go to the cloud from the demo too, which sends nothing otherwise: the
// demo is held off while each runs and stays off only once the user signed in.
TEST_F(CloudTest, TheSignInRequestsGoOutFromTheDemoWhichEndsOnlyOnceSignedIn)
{
    using A = FakeOrderServer::Answer;
    const auto preLogin = as<bool>([](CloudService& s) { return s.kioskPreLogin("ann", "pw"); });
    const auto mobile = as<std::optional<Json>>([](CloudService& s) { return s.mobileLogin("ann", "pw"); });
    const auto postLogin = as<std::optional<Json>>([](CloudService& s) { return s.kioskPostLogin("co-1", "br-1"); });
    struct Case {
        const char* name;
        A answer;
        std::function<QCoro::Task<QString>(CloudService&)> call;
        QByteArray path;
        // Whether the demo is still on after the call. It ends for a sign-in that succeeded with
        // usable data; "data":false with code 0 keeps it, and so does kioskPostLogin even when it
        // succeeds.
        bool demoAfter;
    };
    const QList<Case> cases = {
        {"self-order sign-in", FakeCloud::envelope(0, {{"token", "t"}}), preLogin, "/api/v1/login/self-order/pre",
         false},
        {"self-order sign-in refused", FakeCloud::envelope(1, nullptr, "Wrong password"), preLogin,
         "/api/v1/login/self-order/pre", true},
        {"self-order sign-in on 500", A::json(500, "{}"), preLogin, "/api/v1/login/self-order/pre", true},
        {"staff sign-in", FakeCloud::envelope(0, {{"branches", Json::array()}}), mobile, "/api/v1/mobile/login", false},
        {"staff sign-in without a branch", A::json(200, R"({"code":0,"data":false})"), mobile, "/api/v1/mobile/login",
         true},
        {"staff sign-in refused", FakeCloud::envelope(7, nullptr, "Account locked"), mobile, "/api/v1/mobile/login",
         true},
        {"branch confirmed", FakeCloud::envelope(0), postLogin, "/api/v1/login/self-order/post", true},
    };
    CloudService service(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, since a successful sign-in in an earlier row has turned it off.
        LocalStorage::setIsDemoMode(true);
        // Queues a single answer for the one request that the row is expected to send.
        cloud.enqueue(c.answer);
        // The log isn't cleared between rows, so the check below compares it with its size before
        // the call.
        const auto requests = cloud.requests().size();
        const auto out = attempt(c.call(service));
        ASSERT_TRUE(out.finished);
        ASSERT_EQ(cloud.requests().size(), requests + 1) << "sent from the demo";
        EXPECT_EQ(cloud.last().rawPath, c.path);
        EXPECT_EQ(LocalStorage::isDemoMode(), c.demoAfter);
    }
    // The last row leaves the demo on, so it is turned off explicitly before the test ends.
    LocalStorage::setIsDemoMode(false);
}

// The cloud out of reach (a closed port of 127.0.0.1): what each call a screen makes hands its
// caller, and whether the client has told the user already. The screens' messages rest on it:
// the sign-in pages show "Please check your network." on the error (the client says nothing),
// the membership and house-account tenders "Not a ..." on none, the card-order charges stop on
// false, the phone sign-in shows that it cannot send the code on the error.
TEST_F(CloudTest, WithTheCloudOutOfReachEachCallerGetsWhatItsMessageRestsOn)
{
    // Replaces the address the fixture set for the back office; TearDown clears the override
    // again.
    cloud::setBaseUrlOverride(cloud::Host::BackOffice, QStringLiteral("http://127.0.0.1:9"));
    // The login result is static and may still hold a sign-in from another test, which would spoil
    // the check for null at the end.
    CloudService::setLoginResult(Json());
    struct Case {
        const char* caller;
        std::function<QCoro::Task<QString>(CloudService&)> call;
        QString expected;  // "error" when the call fails
        bool clientTells;  // the client's failure alert
    };
    // Calls that fail with "error" leave the message to the caller, and calls that return a
    // fallback have the client's alert shown. A row where both or neither spoke would mean two
    // messages for the user or none.
    const QList<Case> cases = {
        {"staff sign-in page", as<std::optional<Json>>([](CloudService& s) { return s.mobileLogin("ann", "pw"); }),
         "error", false},
        {"self-order sign-in page", as<bool>([](CloudService& s) { return s.kioskPreLogin("ann", "pw"); }), "error",
         false},
        {"start-up branch choice",
         as<std::optional<Json>>([](CloudService& s) { return s.kioskPostLogin("co-1", "br-1"); }), "error", false},
        {"membership tender", as<std::optional<Customer>>([](CloudService& s) { return s.getLoyaltyMember("ann"); }),
         "none", true},
        {"house-account tender",
         as<std::optional<HouseAccountDTO>>([](CloudService& s) { return s.getHouseAccount("c7"); }), "none", true},
        {"certificate view", as<QList<Json>>([](CloudService& s) { return s.getCertificates(); }), "0 entries", true},
        {"card-order charges", as<bool>([](CloudService& s) { return s.createGiftCard({GiftCardTransaction{}}); }),
         "false", true},
        {"phone sign-in", as<QString>([](CloudService& s) { return s.findCustomerByPhoneNumber("5550101"); }), "error",
         false},
        {"customer update", as<CustomResponse>([](CloudService& s) { return s.updateCustomer(customer("c1")); }),
         "500 Sorry, something wrong", true},
    };
    CloudService service(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        // The fake ui collects alerts and messages over all rows, so each row compares with the
        // counts taken just before its call.
        const auto alertsBefore = ui->alerts.size();
        const auto messagesBefore = ui->messages.size();
        const auto out = attempt(c.call(service));
        ASSERT_TRUE(out.finished);
        EXPECT_EQ(out.failed() ? QStringLiteral("error") : *out.value, c.expected);
        EXPECT_EQ(ui->alerts.size() > alertsBefore, c.clientTells);
        EXPECT_EQ(ui->messages.size(), messagesBefore) << "no toast from the client";
    }
    EXPECT_TRUE(CloudService::loginResult().is_null());
    // Confirms that no call reached the fake cloud by way of an address kept from before the
    // override.
    EXPECT_TRUE(cloud.requests().isEmpty());
}

}  // namespace
