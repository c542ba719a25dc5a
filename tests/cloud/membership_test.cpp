/*
 * Tests customer creation, sign-in by phone code or QR code, the member holder and the reward
 * look-ups against the fake servers cloud, verification and zapiro. A phone sign-in gets a token
 * from verification, confirms the code there, then finds the customer through cloud and leaves it
 * in customerServiceProvider. A QR sign-in keeps its session in a provider of the container, where
 * a later QrSignIn finds it again. Tests that depend on time install a FixedClock with
 * Clock::setCurrent and must take it out again before that clock is destroyed.
 */
#include <gtest/gtest.h>

#include "support/fernet_reader.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QtEndian>

#include "cloud_fixture.h"
#include "services/customer_service/customer_service.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/phone_sign_in.h"
#include "services/customer_service/customer_service/qr_sign_in.h"
#include "services/customer_service/customer_service/self_order_members.h"
#include "services/customer_service/reward_customer_service.h"
#include "services/http/client/network_guard.h"
#include "support/event_loop_idle.h"

namespace {

using cloudtest::CloudTest;
using cloudtest::queryOf;
using httptest::attempt;
using membership::PhoneSignIn;
using A = FakeOrderServer::Answer;

Json bodyOf(const FakeOrderServer::Request& r)
{
    return Json::parse(r.body.toStdString());
}

TEST_F(CloudTest, CreatedCustomerIsCompletedForTheSavedBranch)
{
    answerAll(cloud, cloud.ok());
    FixedClock clock(*DateTime::fromParts(2025, 5, 2, 9, 30));
    Clock::setCurrent(&clock);
    // First name and notes are left out on purpose, to show what is filled in for them.
    Customer typed;
    typed.id = QStringLiteral("abc123");
    typed.lName = QStringLiteral("Lee");
    const auto out = attempt(customers::CustomerService::createCustomer(typed));
    // Reset before the first ASSERT, because a failing ASSERT returns at once and would leave the
    // global clock pointing at a destroyed local.
    Clock::setCurrent(nullptr);
    ASSERT_TRUE(out.value);
    EXPECT_EQ(out.value->code, 200);
    const Json sent = bodyOf(cloud.last());
    EXPECT_EQ(sent["fName"], "Guest");
    EXPECT_EQ(sent["notes"], "");
    // These ids are co-1 and br-1, while the other services' requests in these tests carry co-pref
    // and br-pref, so the two sources must not be swapped.
    EXPECT_EQ(sent["companyID"], "co-1");
    EXPECT_EQ(sent["branchID"], "br-1");
    EXPECT_EQ(sent["orderChannel"], "pos");
    EXPECT_EQ(sent["createDate"], "2025-05-02T09:30:00.000");
    // These fields must go out as a real 0, and the flags below as a real false; null would fail
    // the comparison. The streamed name tells which key failed.
    for (const char* zero : {"visits", "spendingCount", "paymentDueDate", "reportDate", "syncMongoStatus"})
        EXPECT_EQ(sent[zero], 0) << zero;
    for (const char* no : {"isDeleted", "isHouseAccount", "houseAccountStatus", "isMember", "smsMarketingSubcription"})
        EXPECT_EQ(sent[no], false) << no;
    // Indexing a const Json needs the key to exist, so the birthday has to be sent as an explicit
    // null rather than left out.
    EXPECT_TRUE(sent["birthday"].is_null());

    // The completion step is called directly here, without a request, to show that it fills gaps
    // only and keeps values that were given.
    typed.fName = QStringLiteral("Ann");
    typed.notes = Json("window seat");
    const Json kept = customers::CustomerService::recordToStore(typed).toJson();
    EXPECT_EQ(kept["fName"], "Ann");
    EXPECT_EQ(kept["notes"], "window seat");
}

TEST_F(CloudTest, PhoneSignInSendsChecksAndSignsInOnlyAfterConfirmation)
{
    ProviderContainer c;
    PhoneSignIn signIn(c);
    // Not agreed: nothing is sent.
    auto out = attempt(signIn.send("5550101", false));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::NotAgreed);
    EXPECT_EQ(out.value->message, PhoneSignIn::kCheckAgreements);
    EXPECT_TRUE(verification.requests().isEmpty());

    // Checking a code before one was sent is refused here: no request, no sign-in.
    out = attempt(signIn.check("5550101", "1234"));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::Refused);
    EXPECT_EQ(out.value->message, membership::CustomerService::kNoCodeRequested);
    EXPECT_TRUE(verification.requests().isEmpty());

    verification.enqueue(verification.ok({{"token", "tok-1"}}));
    out = attempt(signIn.send("5550101", true));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::CodeSent);
    // The token stays with the sign-in: never in the preferences.
    EXPECT_TRUE(signIn.hasToken());
    EXPECT_TRUE(LocalStorage::verifyCodeToken().isEmpty());
    const auto& asked = verification.last();
    EXPECT_EQ(asked.method, "POST");
    EXPECT_EQ(asked.rawPath, "/online-order/verify/phone");
    // Asking for a code carries no token, since the answer to this request is what supplies it.
    // The check further down must send it as a header.
    EXPECT_FALSE(asked.hasHeader("token"));
    EXPECT_EQ(bodyOf(asked),
              Json({{"companyId", "co-pref"}, {"phoneNumber", "5550101"}, {"channelId", "Tablet Order"}}));

    // A wrong code: the service's message, nobody signed in.
    verification.enqueue(FakeCloud::envelope(401, nullptr, "Wrong code"));
    out = attempt(signIn.check("5550101", "0000"));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::Refused);
    EXPECT_EQ(out.value->message, "Wrong code");
    // A refused code has to end the sign-in before the customer look-up, so cloud has seen no
    // request up to this point.
    EXPECT_TRUE(cloud.requests().isEmpty());
    EXPECT_EQ(verification.last().header("token"), "tok-1");
    EXPECT_EQ(bodyOf(verification.last())["verifyCode"], "0000");

    // The right code: the number's customer is looked up and signed in.
    verification.enqueue(verification.ok());
    // Two look-ups follow a confirmed code: the phone number yields just an id, and the id yields
    // the full record. The name "Ann" is only in the second answer, so finding it below proves
    // that both were made.
    cloud.setHandler([](const FakeOrderServer::Request& r) -> std::optional<A> {
        if (r.rawPath == "/api/v1/customers/pos/phone")
            return FakeCloud::envelope(0, Json::array({{{"id", "cust-9"}}}));
        if (r.rawPath == "/reward-service/loyalty-app/customers/cust-9")
            return FakeCloud::envelope(0, {{"id", "cust-9"}, {"fName", "Ann"}});
        return A::json(404, "{}");
    });
    out = attempt(signIn.check("5550101", "1234"));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::SignedIn);
    EXPECT_EQ(out.value->customerId, "cust-9");
    const auto member = c.read(membership::customerServiceProvider);
    // There are two layers to test before dereferencing: the provider's own value, and inside it
    // the member, which is empty when nobody is signed in.
    ASSERT_TRUE(member.value() && member.value()->has_value());
    EXPECT_EQ((*member.value())->fName, "Ann");

    // Confirmed but unknown number.
    verification.enqueue(verification.ok());
    // An empty list means the code was right but no customer has this number, which is a step of
    // its own and not a failure.
    cloud.setHandler(
        [](const FakeOrderServer::Request&) -> std::optional<A> { return FakeCloud::envelope(0, Json::array()); });
    out = attempt(signIn.check("5550102", "1234"));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::NotRegistered);

    // A failing service: the general message.
    verification.enqueue(A::json(500, "{}"));
    // This send follows the first one well within 60 seconds and still reaches the service. The
    // waiting time is enforced by resend, not by send; otherwise the step would be TooSoon.
    out = attempt(signIn.send("5550101", true));
    EXPECT_EQ(out.value->step, PhoneSignIn::Step::Failed);
    EXPECT_EQ(out.value->message, PhoneSignIn::kCannotSend);
}

// Where nothing may leave a guest is neither looked up nor signed in: the refusal has the words,
// and the look-up answers none unasked; elsewhere the cloud's phone look-up answers.
TEST_F(CloudTest, TheMemberLookUpIsAskedOnlyWhereASignInIsOffered)
{
    // An empty answer means that no request may be made. An empty registered means "not known",
    // which differs from false, the result for a number the cloud does not have.
    struct Case {
        const char* name;
        bool demo;
        std::optional<A> answer;
        std::optional<bool> registered;
    };
    const QList<Case> cases = {
        {"a member's number", false, FakeCloud::envelope(0, Json::array({{{"id", "c9"}}})), true},
        {"an unknown number", false, FakeCloud::envelope(0, Json::array()), false},
        {"the demo", true, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env->setBool("isDemoMode", c.demo);
        EXPECT_EQ(membership::signInRefusal(),
                  c.demo ? std::optional<QString>(networkguard::refusalText()) : std::optional<QString>());
        if (c.answer) cloud.enqueue(*c.answer);
        // The request log grows across the rows, so each row is judged by the difference: one more
        // request, or none in the demo.
        const auto before = cloud.requests().size();
        const auto out = attempt(membership::phoneRegistered(QStringLiteral("5550101")));
        ASSERT_TRUE(out.value);
        EXPECT_EQ(*out.value, c.registered);
        EXPECT_EQ(cloud.requests().size(), before + (c.answer ? 1 : 0));
    }
}

TEST_F(CloudTest, ResendLimitStartsOnceEvery60Seconds)
{
    FixedClock clock(*DateTime::fromParts(2025, 5, 2, 9, 0));
    Clock::setCurrent(&clock);
    ProviderContainer c;
    auto limiter = c.notifier(membership::verifyCodeRateLimiterProvider);
    EXPECT_FALSE(limiter->remainingSeconds());
    // A fallback serves repeated requests, unlike an enqueued answer, which is used up by one.
    verification.setFallback(verification.ok({{"token", "tok-2"}}));
    PhoneSignIn signIn(c);
    ASSERT_TRUE(attempt(signIn.resend("5550101")).value);
    const auto first = c.read(membership::verifyCodeRateLimiterProvider);
    EXPECT_EQ(first, clock.now().addSeconds(60));
    // At 20 seconds the window is still running, so setLimit must leave its end at 9:01:00 and 40
    // seconds remain. Restarting it here would let repeated calls push the end away for good.
    clock.advanceMicroseconds(20'000'000);
    limiter->setLimit();
    EXPECT_EQ(c.read(membership::verifyCodeRateLimiterProvider), first);
    EXPECT_EQ(limiter->remainingSeconds(), 40);
    // 20 + 41 = 61 seconds have passed, so the window is over and the next setLimit opens a new
    // one, ending at 9:02:01.
    clock.advanceMicroseconds(41'000'000);
    EXPECT_FALSE(limiter->remainingSeconds());
    limiter->setLimit();
    EXPECT_EQ(c.read(membership::verifyCodeRateLimiterProvider), clock.now().addSeconds(60));
    Clock::setCurrent(nullptr);
    EXPECT_TRUE(signIn.hasToken());
    EXPECT_TRUE(LocalStorage::verifyCodeToken().isEmpty());
}

TEST_F(CloudTest, TheFirstCodeStartsTheWindowAndResendsWaitItOut)
{
    FixedClock clock(*DateTime::fromParts(2025, 5, 2, 9, 0));
    Clock::setCurrent(&clock);
    ProviderContainer c;
    verification.setFallback(verification.ok({{"token", "tok-3"}}));
    PhoneSignIn signIn(c);
    ASSERT_EQ(attempt(signIn.send("5550101", true)).value->step, PhoneSignIn::Step::CodeSent);
    EXPECT_EQ(c.read(membership::verifyCodeRateLimiterProvider), clock.now().addSeconds(60));
    // The request count is cumulative and starts at 1 for the first send. A resend that is too
    // soon must leave it unchanged, which shows that the refusal is made locally.
    struct Case {
        qint64 atSeconds;
        PhoneSignIn::Step step;
        int requests;
    };
    // The first window ends at 60 seconds, so 0, 20 and 59 are refused and 61 goes through. That
    // resend opens a window up to 121, which is why 70 is refused again.
    for (const Case k : {Case{0, PhoneSignIn::Step::TooSoon, 1}, Case{20, PhoneSignIn::Step::TooSoon, 1},
                         Case{59, PhoneSignIn::Step::TooSoon, 1}, Case{61, PhoneSignIn::Step::CodeSent, 2},
                         Case{70, PhoneSignIn::Step::TooSoon, 2}}) {
        SCOPED_TRACE(k.atSeconds);
        // Set from the fixed start rather than advanced, so the offsets of the rows do not add up.
        clock.set(DateTime::fromParts(2025, 5, 2, 9, 0)->addSeconds(k.atSeconds));
        EXPECT_EQ(attempt(signIn.resend("5550101")).value->step, k.step);
        EXPECT_EQ(verification.requests().size(), k.requests);
    }
    // An answer without a token is a failure: no code can be checked with it.
    verification.setFallback(verification.ok());
    // 9:05 lies beyond the window opened by the resend at 61 seconds, so the result comes from the
    // missing token and cannot be TooSoon.
    clock.set(DateTime::fromParts(2025, 5, 2, 9, 5)->addSeconds(0));
    EXPECT_EQ(attempt(signIn.resend("5550101")).value->step, PhoneSignIn::Step::Failed);
    Clock::setCurrent(nullptr);
}

TEST_F(CloudTest, MemberHolderAndItsJson)
{
    // An empty member still writes all nine keys, each as null, so readers of the JSON can rely on
    // the keys being there.
    const Json empty = membership::Member{}.toJson();
    ASSERT_EQ(empty.size(), 9u);
    for (const auto& [k, v] : empty.items()) EXPECT_TRUE(v.is_null()) << k;
    membership::Member m = membership::Member::fromJson(
        {{"fName", "Ann"}, {"customerID", "c1"}, {"enableReward", true}, {"address", {{"city", "Troy"}}}});
    EXPECT_EQ(m.address->city, "Troy");
    EXPECT_EQ(m.enableReward, true);

    ProviderContainer c;
    EXPECT_EQ(c.read(membership::memberProvider), membership::Member{});
    answerAll(cloud, A::json(404, "{}"));
    auto holder = c.notifier(membership::customerServiceProvider);
    // The 404 does not make the task fail: it completes, and the holder then has a value that
    // contains no member.
    ASSERT_TRUE(testutil::runTask(holder->setCustomerById("nobody")));
    EXPECT_FALSE(c.read(membership::customerServiceProvider).value()->has_value());
    EXPECT_FALSE(cloud.last().hasHeader("device_type"));
}

TEST_F(CloudTest, RewardAndHouseAccountLookUps)
{
    zapiro.setHandler([](const FakeOrderServer::Request& r) -> std::optional<A> {
        // The levels are given out of order, 500, 0, 100, to show that getRewardLevels sorts them
        // by minimum points: bronze first, gold last.
        if (r.rawPath == "/api/v1/reward-lv")
            return FakeCloud::envelope(0, Json::array({{{"id", "gold"}, {"minPoints", 500}},
                                                       {{"id", "bronze"}, {"minPoints", 0}},
                                                       {{"id", "silver"}, {"minPoints", 100}}}));
        if (r.rawPath == "/api/v1/reward-customer")
            return r.rawQuery == "customer_id=c1" ? A::empty(204) : A::json(200, R"({"message":"Already"})");
        return A::json(404, "{}");
    });
    const auto levels = attempt(RewardCustomerService::getRewardLevels());
    ASSERT_EQ(levels.value->size(), 3);
    EXPECT_EQ((*levels.value)[0].id, "bronze");
    EXPECT_EQ((*levels.value)[2].id, "gold");
    EXPECT_EQ(zapiro.last().header("company_id"), "co-pref");

    EXPECT_EQ(attempt(RewardCustomerService::createRewardCustomer("c1")).value->code, 200);
    EXPECT_EQ(zapiro.last().header("branch_id"), "br-pref");
    const auto again = attempt(RewardCustomerService::createRewardCustomer("c2"));
    EXPECT_EQ(again.value->code, 500);
    EXPECT_EQ(again.value->message, "Already");
    // With every request failing, creation gives the general message, the levels are an empty list
    // and the house account is absent. None of them may throw at the caller.
    answerAll(zapiro, A::json(500, "{}"));
    EXPECT_EQ(attempt(RewardCustomerService::createRewardCustomer("c1")).value->message,
              RewardCustomerService::kTryLater);
    EXPECT_TRUE(attempt(RewardCustomerService::getRewardLevels()).value->isEmpty());
    EXPECT_FALSE(*attempt(HouseAccountService::getHouseAccountById("c1")).value);
    EXPECT_EQ(queryOf(zapiro.last()), (QList<std::pair<QString, QString>>{{"searchTerm", "c1"}}));

    answerAll(zapiro, FakeCloud::envelope(0, Json::array({{{"id", "x"}}})));
    EXPECT_TRUE(attempt(RewardCustomerService::getRewardLevels()).value->isEmpty());  // a level without minimum points
}

// --- QR sign-in ---

QByteArray urlDecode(const QByteArray& text)
{
    // With the abort flag Qt returns an empty array for malformed text. Without it, bad characters
    // would be skipped and a wrongly encoded token could still decode.
    return QByteArray::fromBase64(text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
}

// Runs each QR test on a clock that stands still until it is advanced. The clock goes in after the
// base set-up and comes out before the base tear-down; as a member it outlives both steps.
class QrSignInTest : public CloudTest {
protected:
    void SetUp() override
    {
        CloudTest::SetUp();
        Clock::setCurrent(&clock);
    }
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        CloudTest::TearDown();
    }
    FixedClock clock{DateTime::fromMillisecondsSinceEpoch(1746190800000, true)};  // 2025-05-02 13:00 UTC
    // A Fernet key is 32 bytes long, so a replacement must keep that length.
    QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    ProviderContainer container;
};

TEST_F(QrSignInTest, SessionIsNamedByTimeAndTerminalAndItsCodeDecodesByTheFernetFormat)
{
    LocalStorage::setTerminalName(QStringLiteral("Tablet 3"));
    const auto a = membership::QrSignIn::makeSession("T4");
    // The version-5 UUID of "1746190800000000Tablet 3" in the namespace 6ba7b810-9dad-11d1-80b4-00c04fd430c8.
    EXPECT_EQ(a.sessionId, "2208b310ddb858c095e5c497ccc60600");
    // The name behind the id counts microseconds, so a single one, ...000 to ...001, is enough for
    // a different session.
    clock.advanceMicroseconds(1);
    EXPECT_NE(membership::QrSignIn::makeSession("T4").sessionId, a.sessionId);
    EXPECT_EQ(a.branchId, "br-pref");
    EXPECT_EQ(a.tableName, "T4");
    EXPECT_FALSE(a.customerId.has_value());
    EXPECT_EQ(a.createTime, DateTime::fromMillisecondsSinceEpoch(1746190800000, true));
    // A session lasts 180 seconds from its creation; the expiry and reopening tests below build on
    // this number.
    EXPECT_EQ(a.expiredTime, a.createTime.addSeconds(180));
    EXPECT_TRUE(a.expiredTime.isUtc());
    const Json written = a.toJson();
    EXPECT_TRUE(written["customerId"].is_null());
    // The ending Z marks the times as UTC, so a reader in another time zone gets the same moment.
    EXPECT_TRUE(QString::fromStdString(written["createTime"].get<std::string>()).endsWith('Z'));
    EXPECT_TRUE(QString::fromStdString(written["expiredTime"].get<std::string>()).endsWith('Z'));

    membership::QrSignIn signIn(container, key);
    const QString text = signIn.qrText(a);
    ASSERT_TRUE(text.startsWith("token_"));
    // Each drawing makes a new token of the same record.
    EXPECT_NE(signIn.qrText(a), text);
    // The prefix "token_" has 6 characters. What follows is encoded twice: the first decoding
    // gives the token as text, the second, inside the decrypt call, gives its bytes.
    const QByteArray tokenText = urlDecode(text.mid(6).toLatin1());
    qint64 stamp = 0;
    const auto plain = fernetDecrypt(key, urlDecode(tokenText), &stamp);
    ASSERT_TRUE(plain);
    EXPECT_EQ(stamp, 1746190800);
    EXPECT_EQ(QRCodeLoginInfo::fromJson(Json::parse(plain->toStdString())), a);
    // Another key does not open it.
    QByteArray other = key;
    // In Fernet the first half of the key signs the token, so changing the first byte must already
    // make the signature fail.
    other[0] = 'x';
    EXPECT_FALSE(fernetDecrypt(other, urlDecode(tokenText), &stamp));
}

TEST_F(QrSignInTest, TheTokenTimeIsTheNearestSecond)
{
    membership::QrSignIn signIn(container, key);
    const auto session = membership::QrSignIn::makeSession("T4");
    // Each pair is an offset in microseconds from the start and the second expected in the token.
    // Half a second rounds up: 499'999 stays at ...800, while 500'000 gives ...801.
    const std::pair<qint64, qint64> cases[] = {
        {0, 1746190800}, {499'999, 1746190800}, {500'000, 1746190801}, {700'000, 1746190801}};
    qint64 at = 0;
    for (const auto& [micros, expected] : cases) {
        // The clock moves by relative steps, so the offset already reached is subtracted: 499'999,
        // then 1, then 200'000.
        clock.advanceMicroseconds(micros - at);
        at = micros;
        qint64 stamp = 0;
        // The session is the same in every row, so the token's time must come from the moment of
        // drawing and not from the session's creation.
        const QString text = signIn.qrText(session);
        ASSERT_TRUE(fernetDecrypt(key, urlDecode(urlDecode(text.mid(6).toLatin1())), &stamp)) << micros;
        EXPECT_EQ(stamp, expected) << micros;
    }
}

TEST_F(QrSignInTest, PollsUntilSignedInOrExpired)
{
    membership::QrSignIn signIn(container, key);
    // The spies are connected before start, or an early signal could be missed. Their counts add
    // up over the whole test, hence the waits for 1, 2 and 3.
    QSignalSpy shown(&signIn, &membership::QrSignIn::qrTextChanged);
    QSignalSpy signedIn(&signIn, &membership::QrSignIn::signedIn);
    QSignalSpy expired(&signIn, &membership::QrSignIn::expired);
    signIn.start("T4");
    ASSERT_TRUE(testutil::waitUntil([&] { return shown.count() == 1; }));
    EXPECT_TRUE(signIn.isPolling());
    EXPECT_EQ(signIn.pollInterval(), 3000);
    const auto session = container.read(membership::qRCodeLoginInfoStateProvider).value().value();
    ASSERT_TRUE(session);

    // Not yet signed in, then an answer without a customer: polling goes on.
    verification.enqueue(FakeCloud::envelope(404, nullptr, "waiting"));
    verification.enqueue(verification.ok({{"sessionId", session->sessionId.toStdString()}}));
    // The polls are called by hand, so the test need not wait for the 3000 ms interval.
    signIn.pollOnce();
    signIn.pollOnce();
    ASSERT_TRUE(verification.waitForRequests(2));
    // The answers must be processed before polling is judged; otherwise it might seem to go on
    // merely because nothing had been read yet.
    testutil::waitUntilIdle();
    EXPECT_TRUE(signIn.isPolling());
    EXPECT_EQ(queryOf(verification.last()), (QList<std::pair<QString, QString>>{{"sessionId", session->sessionId}}));
    EXPECT_EQ(verification.last().rawPath, "/online-order/verify/qrCode");

    verification.enqueue(verification.ok({{"sessionId", "s"},
                                          {"customerId", "cust-3"},
                                          {"branchId", "b"},
                                          {"tableName", "T4"},
                                          {"createTime", "2025-05-02T13:00:00Z"},
                                          {"expiredTime", "2025-05-02T13:03:00Z"}}));
    // The customer id in this answer is what ends the polling, and it is passed on with the
    // signal.
    signIn.pollOnce();
    ASSERT_TRUE(testutil::waitUntil([&] { return signedIn.count() == 1; }));
    EXPECT_EQ(signedIn.first().first().toString(), "cust-3");
    EXPECT_FALSE(signIn.isPolling());

    // A new session, then its 180 seconds pass: "expired" without asking the service.
    signIn.refresh();
    ASSERT_TRUE(testutil::waitUntil([&] { return shown.count() == 2; }));
    clock.advanceMicroseconds(181'000'000);
    // Emptied so that the check below sees only what happens after the expiry. The poll has to
    // compare the clock with the session before it sends anything.
    verification.clear();
    signIn.pollOnce();
    ASSERT_TRUE(testutil::waitUntil([&] { return expired.count() == 1; }));
    EXPECT_TRUE(signIn.isExpired());
    EXPECT_FALSE(signIn.isPolling());
    EXPECT_TRUE(verification.requests().isEmpty());

    // The service itself may say the session expired.
    signIn.refresh();
    ASSERT_TRUE(testutil::waitUntil([&] { return shown.count() == 3; }));
    EXPECT_FALSE(signIn.isExpired());
    // The clock has not moved since the refresh, so here the expiry can come only from the
    // service's 410, and it must end in the same signal.
    verification.enqueue(FakeCloud::envelope(410, nullptr, "expired"));
    signIn.pollOnce();
    ASSERT_TRUE(testutil::waitUntil([&] { return expired.count() == 2; }));
}

TEST_F(QrSignInTest, OpeningAgainKeepsTheSessionWhileItLasts)
{
    membership::QrSignIn first(container, key);
    QSignalSpy firstShown(&first, &membership::QrSignIn::qrTextChanged);
    first.open("T4");
    ASSERT_TRUE(testutil::waitUntil([&] { return firstShown.count() == 1; }));
    const QString sessionId = container.read(membership::qRCodeLoginInfoStateProvider).value().value()->sessionId;

    struct Case {
        qint64 laterSeconds;
        bool sameSession;
    };
    // The steps add up. At 100 seconds the session has 80 of its 180 left and is shown again; at
    // 200 it is over, so open makes a new one.
    for (const Case& c : {Case{100, true}, Case{100, false}}) {
        // 100 s after the code was made, then 200 s after it.
        clock.advanceMicroseconds(c.laterSeconds * 1'000'000);
        // A new object stands for opening the page again. The session survives the old one because
        // it is kept in the container.
        membership::QrSignIn again(container, key);
        QSignalSpy shown(&again, &membership::QrSignIn::qrTextChanged);
        again.open("T4");
        ASSERT_TRUE(testutil::waitUntil([&] { return shown.count() == 1; }));
        EXPECT_TRUE(again.isPolling());
        const QString now = container.read(membership::qRCodeLoginInfoStateProvider).value().value()->sessionId;
        EXPECT_EQ(now == sessionId, c.sameSession) << c.laterSeconds;
    }
}

TEST_F(QrSignInTest, NoSessionOrEmptySessionIdAsksNothing)
{
    // Without a session the result is an empty text, not an error, so a poll can treat it as
    // "nobody yet".
    EXPECT_EQ(attempt(membership::CustomerService::qrCodeLogin(container)).value, QString());
    QRCodeLoginInfo empty = membership::QrSignIn::makeSession("T1");
    empty.sessionId.clear();
    // Storing is a task and has to finish before the login reads the session, or the check would
    // only repeat the case with no session.
    ASSERT_TRUE(
        testutil::runTask(container.notifier(membership::qRCodeLoginInfoStateProvider)->setQRCodeLoginInfo(empty)));
    EXPECT_EQ(attempt(membership::CustomerService::qrCodeLogin(container)).value, QString());
    EXPECT_TRUE(verification.requests().isEmpty());
}

TEST(QrKey, TheKeyIsMadeFromTheConfiguredSeed)
{
    const QString seed = QStringLiteral("0123456789abcdef0123456789abcdef0123456789ab");
    EXPECT_EQ(membership::QrSignIn::keyFromSeed(seed), "MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3");
    // A seed that is too short gives no key at all, rather than a padded or weaker one.
    qputenv(membership::QrSignIn::kKeyEnvironment, "too-short");
    EXPECT_FALSE(membership::QrSignIn::deployedKey());
    // The second call sees the new value, so deployedKey must read the environment each time
    // instead of keeping its first result.
    qputenv(membership::QrSignIn::kKeyEnvironment, seed.toUtf8());
    EXPECT_EQ(membership::QrSignIn::deployedKey(), QByteArray("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3"));
    // The environment belongs to the whole process, so the variable is removed to keep it from
    // reaching other tests.
    qunsetenv(membership::QrSignIn::kKeyEnvironment);
}

}  // namespace
