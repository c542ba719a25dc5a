// Money posted once: each posting against the fake order server or the fake cloud, its first
// answer refused, applied then lost, applied then late, a 5xx or a body of the wrong shape; then
// tried again on the same screen or after a restart. The money on the fake moves once, and an
// answer that was lost says "not known" with what to check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "models/general/tip_pool/tip_pool.h"
#include "services/cloud/cloud_client.h"
#include "services/flows/card_batch.h"
#include "services/flows/card_journal.h"
#include "services/flows/card_journal_settler.h"
#include "services/flows/card_order_steps.h"
#include "services/flows/card_tip_adjust.h"
#include "services/flows/money_posting.h"
#include "services/flows/payout_posting.h"
#include "services/flows/reversal.h"
#include "services/flows/tip_pool_payout.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"
#include "support/fake_cloud.h"
#include "support/short_time_out.h"
#include "taking_order/taking_order_fixture.h"

namespace postingtest {

using Answer = FakeOrderServer::Answer;
using Outcome = MoneyPosting::Outcome;

// How the far side treats the first request of a posting; the requests after it are taken and
// answered well. AppliedThenLost, AppliedThenLate and WrongShape all move the money, though the
// caller gets no answer it can read as success, so sending again blindly would move it twice.
enum class First { Refused, AppliedThenLost, AppliedThenLate, ServerError, WrongShape };

const char* nameOf(First f)
{
    switch (f) {
        case First::Refused:
            return "refused";
        case First::AppliedThenLost:
            return "applied then lost";
        case First::AppliedThenLate:
            return "applied then late";
        case First::ServerError:
            return "5xx";
        case First::WrongShape:
            return "wrong shape";
    }
    return "";
}
HttpResponse response(int status, QByteArray body)
{
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// Whether the money moved on the first request, whatever the caller could read of the answer. The
// main test uses it twice: for the count expected after the first press, and to pick what staff
// say they found.
bool applies(First f)
{
    return f == First::AppliedThenLost || f == First::AppliedThenLate || f == First::WrongShape;
}

// The client gives up at 700 ms and the late answer comes at 1500 ms, after the caller has gone
// on. kLateMs has to stay above kGiveUpMs, or AppliedThenLate becomes a plain success.
constexpr int kGiveUpMs = 700;
constexpr int kLateMs = 1500;

// One posting as a screen runs it, reduced to its outcome.
struct Posted {
    Outcome outcome = Outcome::NotKnown;
    QString what;  // what to check, when not known
    QString message;
};

Posted postedOf(const MoneyPosting::Result& r)
{
    return {r.outcome, r.what, MoneyPosting::notKnownMessage(r)};
}
Posted postedOf(const Reversal::Outcome& o)
{
    // A reversal tells only how it ended, so what and message stay empty and the check of the
    // message in the main test is passed over for it. Ends other than Done and Refused count as
    // not known.
    return {o.end == Reversal::End::Done      ? Outcome::Done
            : o.end == Reversal::End::Refused ? Outcome::Refused
                                              : Outcome::NotKnown,
            {},
            {}};
}

}  // namespace postingtest

using namespace postingtest;

// Runs postings through the flows against two fakes, the order server and the cloud. A test that
// relies on answer() sets kind and first; answer() spends first on the first matching request and
// counts in moved each one that takes the money, and lookUp() then shows the far side as moved
// says. The journal lies in a temporary folder that outlasts restart(), so a test can see what
// survives on disk.
class MoneyPostingTest : public takingtest::TakingOrderTest {
protected:
    // How the far side takes one posting: where it goes, how it answers, how it is looked up.
    struct Kind {
        const char* name;
        bool onCloud;
        QByteArray method;
        QByteArray path;
        bool staffChecks;         // nothing can look it up: staff say what happened
        Outcome wrongShapeFirst;  // what a 200 of the wrong shape is to it
        QCoro::Task<Posted> (*post)(MoneyPostingTest*);
    };

    void SetUp() override
    {
        TakingOrderTest::SetUp();
        // The journal shared by the program is kept and put back in TearDown; without that the
        // tests that follow in the same process would write into this test's folder.
        programJournal = CardJournal::shared();
        ASSERT_TRUE(folder.isValid());
        restart();
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        cloud.setHandler([this](const FakeOrderServer::Request& r) { return answer(r, true); });
        server.setHandler([this](const FakeOrderServer::Request& r) { return answer(r, false); });
    }
    void TearDown() override
    {
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        CardJournal::setSharedForTesting(programJournal);
        TakingOrderTest::TearDown();
    }

    // A new program on the same disk: nothing of the last run is held in memory.
    void restart()
    {
        // The folder is the same, so entries written before are read back from disk, while what
        // the old journal object held in memory is left behind. It is set as shared too, since the
        // flows find the journal there while the tests use the member.
        journal = std::make_shared<CardJournal>(folder.filePath(QStringLiteral("journal")));
        CardJournal::setSharedForTesting(journal);
    }

    std::optional<Answer> answer(const FakeOrderServer::Request& r, bool fromCloud)
    {
        if (!kind) return std::nullopt;
        // Side, method and path must all fit to count as the posting; other requests are treated
        // as look-ups. After the first, each match adds one to moved, so a second sending of money
        // already taken shows up as 2.
        if (fromCloud == kind->onCloud && r.method == kind->method && r.rawPath == kind->path) {
            if (!first) {
                ++moved;
                return ok(fromCloud);
            }
            // Taking the value out leaves first empty, so the special answer is given once and the
            // retry meets a far side that works.
            const First f = *std::exchange(first, std::nullopt);
            switch (f) {
                case First::Refused:
                    // The cloud's refusal is a 2xx whose body says so, the order server's a 4xx.
                    return fromCloud ? FakeCloud::envelope(1, nullptr, QStringLiteral("refused"))
                                     : Answer::json(400, R"({"message":"refused"})");
                case First::AppliedThenLost:
                    // Counted before the answer is dropped: the money has moved while the caller
                    // sees only a broken connection.
                    ++moved;
                    return Answer::drop();
                case First::AppliedThenLate:
                    ++moved;
                    return ok(fromCloud).after(kLateMs);
                case First::ServerError:
                    return Answer::json(503, R"({"message":"down"})");
                case First::WrongShape:
                    ++moved;
                    return Answer::text(200, "<html>busy</html>");
            }
        }
        return lookUp(r);
    }
    Answer ok(bool fromCloud) const
    {
        if (fromCloud) return cloud.ok(true);
        // Each answer has the shape its own client reads: the distribution, the whole order with
        // the tender on it, the payment with its tip. A payout needs only the 200, so {} will do.
        if (kind->path.startsWith("/v2/tippooling")) return Answer::json(200, R"({"staffId":10,"poolName":"Kitchen"})");
        if (kind->path.startsWith("/v2/payment/")) return Answer::json(200, tenderedOrder());
        if (kind->path == "/v2/creditcard/tip/adjust") return Answer::json(200, cardPayment(kTip));
        return Answer::json(200, "{}");
    }
    // What the far side shows of the money: the look-ups.
    std::optional<Answer> lookUp(const FakeOrderServer::Request& r) const
    {
        if (r.method == "GET" && r.rawPath == "/v2/tippooling") {
            // Once the money has moved the pool has no contributions left; before that it holds
            // Ann's 100.0, the same as the pool tipPool() posts from. The look-up can tell from
            // the difference whether the distribution went.
            const QByteArray left =
                moved ? "[]" : R"([{"amount":100.0,"staff":"Ann","created":"2026-01-02T10:00:00.000"}])";
            return Answer::json(
                200, R"([{"id":"tp-1","name":"Kitchen","description":"","created":"2026-01-02T09:00:00.000",)"
                     R"("enabled":true,"contributions":)" +
                         left + "}]");
        }
        if (r.method == "GET" && r.rawPath == "/api/order/o-1")
            return Answer::json(200, moved ? tenderedOrder() : takingtest::orderJson("o-1"));
        // After the posting the list holds the very JSON of the form that was sent, so the look-up
        // can find it by its own contents; an empty list means it did not arrive.
        if (r.method == "GET" && r.rawPath == "/api/payout")
            return Answer::json(200, moved ? "[" + payoutSent + "]" : "[]");
        if (r.method == "GET" && r.rawPath == "/v2/creditcard/transactions/unbatched")
            return Answer::json(200, "[" + cardPayment(moved ? kTip : 0) + "]");
        // A top-up is found by its movement: 50.0, the amount cardOrder() puts on a line, dated
        // now so that it isn't older than the posting that looks for it.
        if (r.method == "GET" && r.rawPath.endsWith("/tran-history"))
            return moved
                       ? cloud.ok(Json::array({{{"amt", 50.0},
                                                {"balance", 80.0},
                                                {"tranType", 2},
                                                {"tranDate", Clock::current().now().toIso8601String().toStdString()}}}))
                       : cloud.ok(Json::array());
        // Comes after the history test, since the prefix alone would also take a history address
        // under gift-cards. The card is null until it was bought, then shows with the 50.0 it was
        // sold for.
        if (r.method == "GET" && r.rawPath.startsWith("/api/v1/gift-cards/"))
            return moved ? cloud.ok(Json{{"cardNumber", "6000000000000001"}, {"balance", 50.0}}) : cloud.ok(nullptr);
        return std::nullopt;
    }

    // The card payment R-7 as the order server lists it, with its tip.
    static constexpr double kTip = 5.5;
    static QByteArray cardPayment(double tip)
    {
        return R"({"POSReferenceNumber":"R-7","terminalIP":"10.0.0.21","saleAmount":40.0,"tipAmount":)" +
               QByteArray::number(tip) + "}";
    }

    // Order o-1 once the tender is on it.
    QByteArray tenderedOrder() const
    {
        const QString type = kind->path.endsWith("gift-card")    ? "gift card"
                             : kind->path.endsWith("membership") ? "membership"
                                                                 : "house account";
        return takingtest::orderJson(
            "o-1", {}, QStringLiteral(R"("paymentList":[{"paymentType":"%1","paidAmount":10.0}])").arg(type));
    }

    Posted post(const Kind& k)
    {
        // Picks the client that the kind's flow sends through and holds its time-out short for the
        // length of the post; with another client shortened, a late answer could still arrive in
        // time and read as success.
        auto shortClient =
            std::make_unique<ShortTimeOut>(k.onCloud                             ? cloud::sharedClient()
                                           : k.path.startsWith("/v2/tippooling") ? TipPoolApi().client()
                                           : k.path.startsWith("/v2/payment/")   ? ApiService().orderPayment().client()
                                           : k.path.startsWith("/v2/creditcard") ? CcTransactionApi().client()
                                                                                 : PayoutApi().client(),
                                           kGiveUpMs, true);
        // A tender needs an order to pay. It is held afresh, without payments, on each press, so a
        // payment found on it afterwards came from this press or from what the far side shows.
        if (k.path.startsWith("/v2/payment/")) hold(takingtest::order("o-1"));
        const std::optional<Posted> r = testutil::runTask(k.post(this), 15000);
        EXPECT_TRUE(r.has_value()) << "the posting did not end in time";
        return r.value_or(Posted{});
    }

    static QCoro::Task<Posted> tipPool(MoneyPostingTest*)
    {
        TipPool pool;
        pool.id = QStringLiteral("tp-1");
        pool.name = QStringLiteral("Kitchen");
        pool.contributions = {TipPoolTransaction{100.0, QStringLiteral("Ann"), {}}};
        // Pays Bo the whole 100.0 that Ann put in, so a distribution that went through leaves the
        // pool empty, as lookUp() shows it. The last argument below is nullptr: nobody can be
        // asked, so the look-up has to settle it.
        const TipPoolDistributionRequest request{10, {TipPoolDistributionDetails{2, QStringLiteral("Bo"), 100.0}}};
        auto posting = TipPoolPayout::distribute(std::make_shared<TipPoolApi>(), pool, request, nullptr);
        co_return postedOf((co_await posting).posting);
    }
    static QCoro::Task<Posted> payout(MoneyPostingTest* t)
    {
        auto posting = PayoutPosting::create(t->payoutForm, nullptr);
        co_return postedOf(co_await posting);
    }
    static QCoro::Task<Posted> tipAdjust(MoneyPostingTest* t)
    {
        auto adjusting = CardTipAdjust::adjust(QStringLiteral("R-7"), kTip, t->ui);
        co_return postedOf(co_await adjusting);
    }
    static QCoro::Task<Posted> houseRefund(MoneyPostingTest* t)
    {
        const Order o = takingtest::order(
            "o-7", {},
            R"("orderStatus":"paid","orderNumber":"12","paymentList":[{"paymentType":"house account","customerID":"c-9","paidAmount":5.0}])");
        auto refunding = Reversal().refundHouseAccount(o, {}, t->ui);
        co_return postedOf(co_await refunding);
    }
    static QCoro::Task<Posted> giftCardVoid(MoneyPostingTest* t)
    {
        GiftCardTransaction v;
        v.cardNumber = QStringLiteral("6000000000000001");
        v.amt = 25.0;
        auto voiding = Reversal().voidGiftCards(QStringLiteral("co-9"), {v}, t->ui);
        co_return postedOf(co_await voiding);
    }
    // A tender through the held order; its outcome is what the journal keeps of it.
    static QCoro::Task<Posted> tender(MoneyPostingTest* t)
    {
        // The held order answers with an order or throws, not with an outcome, so the outcome is
        // worked out. An order carrying a payment is Done; otherwise an entry left not known in
        // the journal means NotKnown, and no entry means Refused.
        const QByteArray path = t->kind->path;
        bool done = false;
        try {
            auto paying = path.endsWith("gift-card") ? t->taking->payGiftCard(QStringLiteral("6000000000000001"), 10.0)
                          : path.endsWith("membership") ? t->taking->payMembership(QStringLiteral("c-9"), 10.0)
                                                        : t->taking->payHouseAccount(QStringLiteral("c-9"), 10.0);
            const OrderPtr held = co_await paying;
            // A refusal leaves the order as it was, without the tender.
            done = held && !held->paymentList.isEmpty();
        } catch (const std::exception&) {
        }
        if (done) co_return Posted{Outcome::Done, {}, {}};
        const QList<CardJournal::Entry> pending = MoneyPosting(t->journal).notKnown();
        if (pending.isEmpty()) co_return Posted{Outcome::Refused, {}, {}};
        co_return Posted{Outcome::NotKnown, pending.first().what, pending.first().what};
    }

    static CardOrder cardOrder(const QString& type, bool newCard)
    {
        // A new number for each call gives each case an order id of its own, so steps kept in the
        // journal for one order are not taken for those of the next.
        static int n = 0;
        CardOrder o;
        o.id = QStringLiteral("co-steps-%1").arg(++n);
        o.cardOrderType = type;
        o.customerID = QStringLiteral("c-9");
        CardOrderDetail line;
        line.cardNumber = type == QLatin1String("gift card") ? QStringLiteral("6000000000000001") : QString();
        line.subtotalAmount = line.totalAmount = 50.0;
        line.isNewCard = newCard;
        o.detailsList = {line};
        return o;
    }
    static QCoro::Task<Posted> cardOrderStep(MoneyPostingTest* t)
    {
        // stepOrder stays the same between the presses of a case, so running it again is a retry:
        // a step already done is not sent a second time, which the third press checks.
        auto running = CardOrderSteps::run(t->stepOrder, {}, 7, t->ui);
        const CardOrderSteps::Result r = co_await running;
        co_return r.done() ? Posted{Outcome::Done, {}, {}} : postedOf(r.posting);
    }

    QTemporaryDir folder;
    std::shared_ptr<CardJournal> programJournal;
    std::shared_ptr<CardJournal> journal;
    FakeCloud cloud;
    // Points at a Kind the test owns, so a test that sets it clears it before that Kind goes away.
    // While it is null, answer() leaves requests to the fake itself.
    const Kind* kind = nullptr;
    std::optional<First> first;
    int moved = 0;
    Payout payoutForm;
    QByteArray payoutSent;
    CardOrder stepOrder;
};

TEST_F(MoneyPostingTest, EachPostingMovesTheMoneyOnceWhateverItsFirstAnswer)
{
    // Twelve kinds, five first answers and two ways to try again make 120 runs. staffChecks marks
    // the kinds no look-up can settle; payout is the one kind for which a 200 of the wrong shape
    // is Done, as its status alone counts.
    const QList<Kind> kinds{
        {"tip pool", false, "POST", "/v2/tippooling/distribute/tp-1", false, Outcome::NotKnown, &tipPool},
        {"payout", false, "POST", "/api/payout", false, Outcome::Done, &payout},
        {"card tip adjust", false, "POST", "/v2/creditcard/tip/adjust", false, Outcome::NotKnown, &tipAdjust},
        {"house-account refund", true, "POST", "/api/v1/house-account/pos/transactions", true, Outcome::NotKnown,
         &houseRefund},
        {"gift-card void", true, "PUT", "/api/v1/gift-cards/adjust-multi", true, Outcome::NotKnown, &giftCardVoid},
        {"new gift card", true, "POST", "/api/v1/gift-cards/purchase-multi", false, Outcome::NotKnown, &cardOrderStep},
        {"gift card top-up", true, "PUT", "/api/v1/gift-cards/adjust-multi", false, Outcome::NotKnown, &cardOrderStep},
        {"membership reload", true, "POST", "/api/v1/reward-transaction/multi", true, Outcome::NotKnown,
         &cardOrderStep},
        {"house-account pay-off", true, "POST", "/api/v1/house-account/pos/transactions", true, Outcome::NotKnown,
         &cardOrderStep},
        {"gift card tender", false, "POST", "/v2/payment/gift-card", false, Outcome::NotKnown, &tender},
        {"membership tender", false, "POST", "/v2/payment/membership", false, Outcome::NotKnown, &tender},
        {"house-account tender", false, "POST", "/v2/payment/house-account", false, Outcome::NotKnown, &tender},
    };
    for (const Kind& k : kinds) {
        for (const First f :
             {First::Refused, First::AppliedThenLost, First::AppliedThenLate, First::ServerError, First::WrongShape}) {
            for (const bool restarted : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(k.name, nameOf(f), restarted ? "after a restart" : "same screen")
                                 .toStdString());
                // Entries of the run before would be found as pending and looked up or asked
                // about, so the files go first; order o-1, payment R-7 and the card number are the
                // same in many runs.
                for (const QString& name : QDir(journal->folder()).entryList(QDir::Files))
                    QFile::remove(QDir(journal->folder()).filePath(name));
                kind = &k;
                first = f;
                moved = 0;
                ui->choices.clear();
                payoutForm = Payout{};
                payoutForm.payoutBy = QStringLiteral("Ann");
                payoutForm.payoutTime = Clock::current().now().toLocal();
                payoutForm.payoutTo = QStringLiteral("waiters");
                payoutForm.amount = 20.0;
                payoutForm.terminal = QStringLiteral("Bar 1");
                payoutSent = QByteArray::fromStdString(payoutForm.toJson().dump());
                const QString name = QString::fromLatin1(k.name);
                // The type is read from the kind's name: "gift card top-up" gives a gift card line
                // that isn't new, "membership reload" a membership, and names without either word
                // a house account. The order is built for each kind, but only cardOrderStep reads
                // it.
                stepOrder = cardOrder(name.contains("gift")         ? "gift card"
                                      : name.contains("membership") ? "membership"
                                                                    : "house account",
                                      name == QLatin1String("new gift card"));

                const Posted once = post(k);
                // Refused needs a clear no. Lost, late and 5xx look alike to the caller, so all
                // three are NotKnown, though the money moved in the first two and not in the
                // third.
                const Outcome expected = f == First::Refused      ? Outcome::Refused
                                         : f == First::WrongShape ? k.wrongShapeFirst
                                                                  : Outcome::NotKnown;
                EXPECT_EQ(once.outcome, expected);
                EXPECT_EQ(moved, applies(f) ? 1 : 0);
                if (once.outcome == Outcome::NotKnown) {
                    if (!once.what.isEmpty()) {
                        EXPECT_TRUE(once.message.contains(once.what)) << once.message.toStdString();
                    }
                    EXPECT_EQ(MoneyPosting(journal).notKnown().size(), 1)
                        << "kept for staff and the look-up, shown where they look";
                }
                // Done (a payout's answer is its status alone): the form moves on to a new payout.
                if (once.outcome == Outcome::Done) continue;

                if (restarted) restart();
                // Staff say what they found where nothing else can.
                if (k.staffChecks && once.outcome == Outcome::NotKnown) ui->queueChoice(applies(f) ? 0 : 1);
                // Choice 0 says the money went through and choice 1 sends it again. An answer lost
                // after taking leaves moved at 1, and the retry settles without sending; a 5xx
                // leaves it at 0, and the retry sends once. Both end at 1 and Done.
                const Posted again = post(k);
                EXPECT_EQ(again.outcome, Outcome::Done);
                EXPECT_EQ(moved, 1) << "the money moved once";
                EXPECT_EQ(ui->choices.size(), k.staffChecks && once.outcome == Outcome::NotKnown ? 1 : 0);
                EXPECT_TRUE(MoneyPosting(journal).notKnown().isEmpty());
                // A third press moves nothing more.
                if (k.staffChecks || k.post == &cardOrderStep) {
                    post(k);
                    EXPECT_EQ(moved, 1);
                }
            }
        }
    }
    // kinds dies with the test body, while the handlers stay set until after it; clearing the
    // pointer keeps a late request from reading it.
    kind = nullptr;
}

// With nobody to ask, a posting not known stays so: nothing is sent again.
TEST_F(MoneyPostingTest, NotKnownWithNobodyToAskSendsNothing)
{
    const Kind k{"gift-card void",  true,         "PUT", "/api/v1/gift-cards/adjust-multi", true,
                 Outcome::NotKnown, &giftCardVoid};
    kind = &k;
    first = First::ServerError;
    EXPECT_EQ(post(k).outcome, Outcome::NotKnown);
    const int sent = int(cloud.requests().size());
    ui->queueChoice(std::nullopt);  // closed without a choice
    EXPECT_EQ(post(k).outcome, Outcome::NotKnown);
    EXPECT_EQ(cloud.requests().size(), sent);
    EXPECT_EQ(moved, 0);
    const QList<CardJournal::Entry> pending = MoneyPosting(journal).notKnown();
    ASSERT_EQ(pending.size(), 1);
    // The entry names the amount, 25.0 as 2500 cents, and what to check, but not the card, whose
    // number begins with 6000.
    EXPECT_EQ(pending.first().amountCents, 2500);
    EXPECT_FALSE(pending.first().what.contains(QStringLiteral("6000"))) << "no card number in the journal";
    // The settler leaves it to its flow, and lists it where staff look.
    CardJournalSettler settler(journal);
    // Two optionals: the outer is empty when the task did not end in time, the inner is the
    // settler's own answer. Both are checked before the count is read with **left.
    const std::optional<std::optional<int>> left = testutil::runTask(settler.settleAll());
    ASSERT_TRUE(left && *left);
    EXPECT_EQ(**left, 1);
    EXPECT_EQ(settler.unsettled().size(), 1);
    kind = nullptr;

    // A card order's step done and kept for its run's retry asks nothing of staff: its new card
    // goes in, its top-up gets a body without a code (not known).
    const Kind newCards{"new gift card",   true,          "POST", "/api/v1/gift-cards/purchase-multi", false,
                        Outcome::NotKnown, &cardOrderStep};
    kind = &newCards;
    stepOrder = cardOrder(QStringLiteral("gift card"), true);
    // Two lines on one order: a new card and, copied from it, a top-up. Only the purchase fits
    // newCards, as a POST to purchase-multi; the top-up does not, so answer() leaves it to the
    // fake. first was already spent on the void, so the purchase is taken at once.
    stepOrder.detailsList.append(stepOrder.detailsList.first());
    stepOrder.detailsList.last().isNewCard = false;
    EXPECT_EQ(post(newCards).outcome, Outcome::NotKnown);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(journal->load().size(), 3) << "the void, the new card done, the top-up not known";
    EXPECT_EQ(settler.unsettled().size(), 2) << "the done step is not listed for staff";
    kind = nullptr;
}

// A card payment's tip change whose answer was lost. The payment listed with another tip: that
// change did not go, and the next is sent. Not listed any more (its batch closed meanwhile):
// staff say, and nothing is sent again unless they say so.
TEST_F(MoneyPostingTest, ALostTipChangeIsSettledByThePaymentsTipOrByStaff)
{
    // The handler below replaces the fixture's, so kind, first and moved play no part; the test
    // steers it through lose and listed, which it holds by reference and so can change between
    // presses.
    int sent = 0;
    QByteArray listed = "[" + cardPayment(0) + "]";
    bool lose = true;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath == "/v2/creditcard/tip/adjust") {
            ++sent;
            return lose ? Answer::drop() : Answer::json(200, cardPayment(kTip));
        }
        if (r.rawPath == "/v2/creditcard/transactions/unbatched") return Answer::json(200, listed);
        return std::nullopt;
    });
    const Kind k{"card tip adjust", false, "POST", "/v2/creditcard/tip/adjust", false, Outcome::NotKnown, &tipAdjust};
    ASSERT_EQ(post(k).outcome, Outcome::NotKnown);
    ASSERT_EQ(sent, 1);
    // Listed with its old tip: not gone, so sent again (and lost again).
    restart();
    EXPECT_EQ(post(k).outcome, Outcome::NotKnown);
    EXPECT_EQ(sent, 2);
    EXPECT_TRUE(ui->choices.isEmpty()) << "the look-up answered";

    // With an empty list the payment can't be found, which proves neither outcome. The rows run in
    // order and build on each other: closing leaves sent at 2, sending again makes it 3 and is
    // lost too, and saying it went through settles that one without a fourth request.
    listed = "[]";
    struct Row {
        const char* staff;
        std::optional<int> choice;
        Outcome outcome;
        int sentAfter;
    } rows[] = {
        {"close the question", std::nullopt, Outcome::NotKnown, 2},
        {"send it again", 1, Outcome::NotKnown, 3},
        {"it went through", 0, Outcome::Done, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.staff);
        restart();
        ui->choices.clear();
        ui->queueChoice(row.choice);
        EXPECT_EQ(post(k).outcome, row.outcome);
        EXPECT_EQ(sent, row.sentAfter);
        EXPECT_EQ(ui->choices.size(), 1);
        EXPECT_EQ(MoneyPosting(journal).notKnown().size(), row.outcome == Outcome::NotKnown ? 1 : 0);
    }

    // Done: the next change goes at once.
    lose = false;
    ui->choices.clear();
    // Nothing is pending any more, so the change goes out without a question, the fourth request,
    // and a change that is done leaves no entry in the journal.
    EXPECT_EQ(post(k).outcome, Outcome::Done);
    EXPECT_EQ(sent, 4);
    EXPECT_TRUE(ui->choices.isEmpty());
    EXPECT_TRUE(journal->load().isEmpty());
}

// Requests the order server takes twice as once (a payout's edit and void) and the batch
// marked closed, which marks what is unbatched now: three outcomes, no journal entry, and sent
// again when staff press again.
TEST_F(MoneyPostingTest, IdempotentRequestsSayDoneRefusedOrNotKnownAndKeepNothing)
{
    // Each row names the one address whose requests are counted, so the list of unbatched payments
    // that the batch reads first isn't mistaken for the sending.
    struct Request {
        const char* name;
        QByteArray method;
        QByteArray path;
        std::function<QCoro::Task<Outcome>()> send;
    };
    Payout edited;
    edited.id = QStringLiteral("p-1");
    edited.amount = 12.0;
    const QList<Request> requests{
        {"payout edit", "PUT", "/api/payout",
         [edited] { return PayoutPosting::update(edited, QStringLiteral("Ann")); }},
        {"payout void", "DELETE", "/api/payout",
         [] { return PayoutPosting::voidPayout(QStringLiteral("p-1"), QStringLiteral("Ann")); }},
        {"batch closed", "POST", "/api/creditcard/batch",
         [] { return CardBatch::markAllBatched(QStringLiteral("Ann")); }},
    };
    struct Case {
        First first;
        Outcome outcome;
    } cases[] = {
        {First::Refused, Outcome::Refused},
        {First::AppliedThenLost, Outcome::NotKnown},
        {First::ServerError, Outcome::NotKnown},
    };
    for (const Request& q : requests) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(q.name, nameOf(c.first)).toStdString());
            int sent = 0;
            // Local to the case and separate from the fixture's first: the handler spends it on
            // the first sending, and the second gets an empty 200.
            std::optional<First> first = c.first;
            server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
                if (r.rawPath == "/v2/creditcard/transactions/unbatched")
                    return Answer::json(200, "[" + cardPayment(0) + "]");
                if (r.method != q.method || r.rawPath != q.path) return std::nullopt;
                ++sent;
                if (!first) return Answer::empty(200);
                switch (*std::exchange(first, std::nullopt)) {
                    case First::Refused:
                        return Answer::json(400, R"({"message":"refused"})");
                    case First::AppliedThenLost:
                        return Answer::drop();
                    default:
                        return Answer::json(503, R"({"message":"down"})");
                }
            });
            const ShortTimeOut shortClient(PayoutApi().client(), kGiveUpMs, true);
            const ShortTimeOut shortCards(CcTransactionApi().client(), kGiveUpMs, true);
            // Outcome(-1) equals none of the named outcomes, so a request that didn't end in time
            // fails the check instead of passing for a result.
            EXPECT_EQ(testutil::runTask(q.send(), 15000).value_or(Outcome(-1)), c.outcome);
            EXPECT_EQ(sent, 1);
            EXPECT_TRUE(journal->load().isEmpty()) << "nothing to settle: sending again is safe";
            // The same request goes again at once, after a NotKnown as after a refusal, and the
            // count reaches 2; these requests have no entry to settle first.
            EXPECT_EQ(testutil::runTask(q.send(), 15000).value_or(Outcome(-1)), Outcome::Done);
            EXPECT_EQ(sent, 2);
        }
    }
    // The batch names the unbatched payments' terminals; unread, nothing is marked.
    const FakeOrderServer::Request* batch = nullptr;
    // The loop runs to the end, so batch is the last such request, and its body lists the terminal
    // of R-7, the one payment the handler gave out as unbatched.
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/creditcard/batch") batch = &r;
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->body, R"(["10.0.0.21"])");
    int batches = 0;
    // Here the list of unbatched payments can't be read. The result is Refused rather than
    // NotKnown, since nothing was sent to mark them: batches stays 0.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath == "/v2/creditcard/transactions/unbatched") return Answer::json(503, "{}");
        batches += r.rawPath == "/api/creditcard/batch";
        return std::nullopt;
    });
    EXPECT_EQ(testutil::runTask(CardBatch::markAllBatched(QStringLiteral("Ann")), 15000).value_or(Outcome(-1)),
              Outcome::Refused);
    EXPECT_EQ(batches, 0);
}

// How a failure is classified: only a clear refusal from the far side is one.
TEST(MoneyPostingOutcome, OnlyAnAnswerThatSaysSoIsARefusal)
{
    // What decides is whether the request can have been acted on. A 400 says no, and Kind::Refused
    // never left, so both are refusals; a 500, an unreadable 200, a time-out or a failed
    // connection proves nothing either way.
    struct Case {
        HttpError error;
        Outcome outcome;
    } cases[] = {
        {HttpError(HttpError::Kind::Status, "400", response(400, "{}")), Outcome::Refused},
        {HttpError(HttpError::Kind::Status, "500", response(500, "{}")), Outcome::NotKnown},
        {HttpError(HttpError::Kind::Decode, "shape", response(200, "<")), Outcome::NotKnown},
        {HttpError::outcomeUnknown(HttpError::Kind::Timeout, "late"), Outcome::NotKnown},
        {HttpError::outcomeUnknown(HttpError::Kind::Connection, "dropped"), Outcome::NotKnown},
        {HttpError(HttpError::Kind::Connection, "refused to connect"), Outcome::NotKnown},
        {HttpError(HttpError::Kind::Refused, "never left"), Outcome::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoneyPosting::outcomeOf(c.error), c.outcome) << c.error.message().toStdString();
    EXPECT_EQ(MoneyPosting::outcomeOf(std::runtime_error("other")), Outcome::NotKnown);

    // The cloud reports its result in the body's code, as a number or as text: 0 is done, 1 is
    // refused. A 200 without a code, with true for a code, or that isn't JSON is NotKnown, because
    // the status alone settles nothing.
    struct CloudCase {
        int status;
        QByteArray body;
        Outcome outcome;
    } clouds[] = {
        {200, R"({"code":0,"data":true})", Outcome::Done},
        {200, R"({"code":"0"})", Outcome::Done},
        {200, R"({"code":1,"message":"no"})", Outcome::Refused},
        {400, R"({"code":1})", Outcome::Refused},
        {200, "<html>", Outcome::NotKnown},
        {200, R"({"data":true})", Outcome::NotKnown},
        {200, R"({"code":true})", Outcome::NotKnown},
        {204, "", Outcome::NotKnown},
    };
    for (const CloudCase& c : clouds)
        EXPECT_EQ(MoneyPosting::cloudAnswer(response(c.status, c.body)).outcome, c.outcome) << c.body.toStdString();
    // The second argument lets an empty 204 count as done; with the default the same answer, last
    // in the table, is NotKnown.
    EXPECT_EQ(MoneyPosting::cloudAnswer(response(204, {}), true).outcome, Outcome::Done);
    EXPECT_EQ(MoneyPosting::statusAnswer(response(400, R"({"message":"Pool is empty"})")).message, "Pool is empty");
    EXPECT_EQ(MoneyPosting::statusAnswer(response(202, {})).outcome, Outcome::NotKnown);
}

// A second posting of the same kind while the first is not known. The far side keeps every
// posting it took and shows them to the look-ups, which can be cut off.
class SecondPostingTest : public MoneyPostingTest {
protected:
    void SetUp() override
    {
        MoneyPostingTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // looked for here before the handlers are replaced.
        if (HasFatalFailure()) return;
        server.setHandler([this](const FakeOrderServer::Request& r) { return far(r, false); });
        cloud.setHandler([this](const FakeOrderServer::Request& r) { return far(r, true); });
    }

    std::optional<Answer> far(const FakeOrderServer::Request& r, bool fromCloud)
    {
        // The far side here remembers postings instead of counting them, and the order of steps
        // matters: a 503 is given before the posting is noted in taken, so nothing moved; a lost
        // answer comes after it, so it did. lookUpsLost cuts off GETs alone.
        const bool moves = r.method != "GET";
        if (!moves && lookUpsLost) return Answer::drop();
        if (moves) {
            if (std::exchange(downNext, false)) return Answer::json(503, R"({"message":"down"})");
            // The first space parts the path from the body. The look-ups below cut the body out
            // after it, and the filters on "/api/payout " rely on it too.
            taken.append(QString::fromUtf8(r.rawPath + ' ' + r.body));
            if (std::exchange(loseNext, false)) return Answer::drop();
        }
        if (fromCloud) {
            if (moves) return cloud.ok(true);
            const bool newCard = !taken.filter(QStringLiteral("purchase-multi")).isEmpty();
            if (r.rawPath.endsWith("/tran-history"))
                return cloud.ok(
                    taken.filter(QStringLiteral("adjust-multi")).isEmpty()
                        ? Json::array()
                        : Json::array({{{"amt", 50.0},
                                        {"balance", 80.0},
                                        {"tranType", 2},
                                        {"tranDate", Clock::current().now().toIso8601String().toStdString()}}}));
            if (r.rawPath.startsWith("/api/v1/gift-cards/"))
                return newCard ? cloud.ok(Json{{"cardNumber", "6000000000000001"}, {"balance", 50.0}})
                               : cloud.ok(nullptr);
            return std::nullopt;
        }
        if (r.rawPath.startsWith("/v2/tippooling/distribute/"))
            return Answer::json(200, R"({"staffId":10,"poolName":"Kitchen"})");
        if (r.rawPath == "/v2/tippooling") {
            // The list is left open here and closed after the loop. Each distribution taken is
            // added as a negative contribution: after one of 40.0 the pool shows 100.0 and -40.0,
            // so 60.0 is left and the look-up can find what was paid out.
            QByteArray contributions = R"([{"amount":100.0,"staff":"Ann","created":"2026-01-02T10:00:00.000"})";
            for (const QString& t : taken.filter(QStringLiteral("/v2/tippooling/distribute/"))) {
                const Json sent = Json::parse(t.mid(t.indexOf(' ') + 1).toStdString());
                for (const Json& d : sent["distributions"])
                    contributions += QByteArray(R"(,{"amount":-)") + QByteArray::number(d["amount"].get<double>()) +
                                     R"(,"staff":"out","created":"2026-01-02T11:00:00.000"})";
            }
            return Answer::json(
                200, R"([{"id":"tp-1","name":"Kitchen","description":"","created":"2026-01-02T09:00:00.000",)"
                     R"("enabled":true,"contributions":)" +
                         contributions + "]}]");
        }
        if (r.rawPath == "/api/payout") {
            if (moves) return Answer::json(200, "{}");
            QStringList payouts;
            for (const QString& t : taken.filter(QStringLiteral("/api/payout ")))
                payouts.append(t.mid(t.indexOf(' ') + 1));
            return Answer::json(200, "[" + payouts.join(',').toUtf8() + "]");
        }
        if (r.rawPath.startsWith("/v2/payment/gift-card") || r.rawPath == "/api/order/o-1")
            return Answer::json(200, orderNow());
        return std::nullopt;
    }
    // Order o-1 with every gift card the far side took.
    QByteArray orderNow() const
    {
        // Each tender taken adds a 10.0 payment with no card number, so two tenders differ on the
        // order only in their count.
        QStringList payments;
        for (qsizetype i = 0; i < taken.filter(QStringLiteral("/v2/payment/gift-card")).size(); ++i)
            payments << QStringLiteral(R"({"paymentType":"gift card","paidAmount":10.0})");
        return takingtest::orderJson("o-1", {}, QStringLiteral(R"("paymentList":[%1])").arg(payments.join(',')));
    }
    // Hides the base's counter of the same name: here the count comes from the entries of taken
    // that contain the text given.
    int moved(const char* path) const { return int(taken.filter(QString::fromLatin1(path)).size()); }

public:
    // The postings as the screens run them, for the tables' rows.
    struct Sent {
        MoneyPosting::Outcome outcome = MoneyPosting::Outcome::NotKnown;
        bool sent = false;
        bool slip = false;  // a tip pool's distribution to print
    };
    // Public, with the postings below, because the tables call them through a SecondPostingTest
    // pointer, and a derived test may reach protected members only through its own type. The
    // lambda stays alive as the parameter until runTask ends, since a lambda coroutine reads its
    // captures from the lambda object and not from its frame.
    template <class Run>
    Sent run(Run posting)
    {
        const std::optional<Sent> r = testutil::runTask(posting(), 15000);
        EXPECT_TRUE(r.has_value()) << "the posting did not end in time";
        return r.value_or(Sent{});
    }
    Sent distribute(int staffId, double amount)
    {
        return run([this, staffId, amount]() -> QCoro::Task<Sent> {
            TipPool pool;
            pool.id = QStringLiteral("tp-1");
            pool.name = QStringLiteral("Kitchen");
            // The screen's pool, read before either distribution.
            pool.contributions = {TipPoolTransaction{100.0, QStringLiteral("Ann"), {}}};
            const TipPoolDistributionRequest request{
                10, {TipPoolDistributionDetails{staffId, QStringLiteral("staff"), amount}}};
            auto posting = TipPoolPayout::distribute(std::make_shared<TipPoolApi>(), pool, request, ui);
            const TipPoolPayout::Result r = co_await posting;
            co_return Sent{r.posting.outcome, r.posting.sent, r.distribution.has_value()};
        });
    }
    Sent payOut(qint64 secondsLater, double amount)
    {
        Payout form;
        form.payoutBy = QStringLiteral("Ann");
        // Whole seconds are turned into microseconds: 60 seconds later is 60000000 more. The time
        // sets a new form apart from a corrected one, so payOut(60, 20.0) is another payout and
        // payOut(0, 25.0) is the first form with a new amount.
        form.payoutTime = DateTime::fromMicrosecondsSinceEpoch((formTime + secondsLater) * 1000000);
        form.payoutTo = QStringLiteral("waiters");
        form.amount = amount;
        form.terminal = QStringLiteral("Bar 1");
        return run([this, form]() -> QCoro::Task<Sent> {
            auto posting = PayoutPosting::create(form, ui);
            const MoneyPosting::Result r = co_await posting;
            co_return Sent{r.outcome, r.sent, false};
        });
    }
    Sent giftCard(const QString& number)
    {
        const QList<CardJournal::Entry> before = journal->load();
        // Sent is measured at the far side, as the growth of taken during this call, because the
        // held order doesn't report it. A tender answered with 503 took nothing and so counts as
        // not sent.
        const int sentBefore = moved("/v2/payment/gift-card");
        return run([this, number, before, sentBefore]() -> QCoro::Task<Sent> {
            bool done = false;
            try {
                auto paying = taking->payGiftCard(number, 10.0);
                const OrderPtr held = co_await paying;
                done = held && !held->paymentList.isEmpty();
            } catch (const std::exception&) {
            }
            const bool sent = moved("/v2/payment/gift-card") > sentBefore;
            if (done) co_return Sent{MoneyPosting::Outcome::Done, sent, false};
            const bool pending = !MoneyPosting(journal).notKnown().isEmpty();
            co_return Sent{pending ? MoneyPosting::Outcome::NotKnown : MoneyPosting::Outcome::Refused, sent, false};
        });
    }

    Sent cardOrderSteps()
    {
        return run([this]() -> QCoro::Task<Sent> {
            auto running = CardOrderSteps::run(stepOrder, {}, 7, ui);
            const CardOrderSteps::Result r = co_await running;
            co_return Sent{r.done() ? Outcome::Done : r.posting.outcome, r.posting.sent, false};
        });
    }

    QStringList taken;      // "path body" of every posting the far side took
    bool loseNext = false;  // the next posting is taken, its answer lost
    bool downNext = false;  // the next posting is answered 503, not taken
    bool lookUpsLost = false;
    // Fixed once for each test, in whole seconds, so that forms made in different calls share
    // their starting time and differ only by secondsLater.
    qint64 formTime = Clock::current().now().microsecondsSinceEpoch() / 1000000;
};

TEST_F(SecondPostingTest, TheFirstIsSettledByWhatItSentAndStaffSayWhetherTheSecondGoes)
{
    struct Row {
        const char* name;
        const char* path;  // where the money moves
        std::function<Sent(SecondPostingTest*)> first;
        std::function<Sent(SecondPostingTest*)> second;
    };
    // Four pairs, the first taken or not, staff sending or not: 16 runs. The second posting
    // differs from the first in staff, amount, time or card, so the outcome of the first can't
    // answer for it.
    const Row rows[] = {
        {"tip pool", "/v2/tippooling/distribute/", [](SecondPostingTest* t) { return t->distribute(2, 40.0); },
         [](SecondPostingTest* t) { return t->distribute(3, 30.0); }},
        {"payout, a new form", "/api/payout ", [](SecondPostingTest* t) { return t->payOut(0, 20.0); },
         [](SecondPostingTest* t) { return t->payOut(60, 20.0); }},
        {"payout, the same form corrected", "/api/payout ", [](SecondPostingTest* t) { return t->payOut(0, 20.0); },
         [](SecondPostingTest* t) { return t->payOut(0, 25.0); }},
        {"gift-card tender", "/v2/payment/gift-card",
         [](SecondPostingTest* t) { return t->giftCard(QStringLiteral("6000000000000001")); },
         [](SecondPostingTest* t) { return t->giftCard(QStringLiteral("6000000000000002")); }},
    };
    const QStringList sendOrNot{Translator::tr(QStringLiteral("moneyPosting.sendIt")),
                                Translator::tr(QStringLiteral("moneyPosting.keepBack"))};
    for (const Row& row : rows) {
        for (const bool firstTaken : {true, false}) {
            for (const bool staffSend : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1, the first %2, staff %3")
                                 .arg(row.name, firstTaken ? "taken then lost" : "lost before it was taken",
                                      staffSend ? "send the second" : "keep it back")
                                 .toStdString());
                for (const QString& name : QDir(journal->folder()).entryList(QDir::Files))
                    QFile::remove(QDir(journal->folder()).filePath(name));
                taken.clear();
                ui->choices.clear();
                if (QByteArray(row.path).startsWith("/v2/payment/")) hold(takingtest::order("o-1"));

                // The first is not known: taken and its answer lost, or a 503 that took nothing.
                loseNext = firstTaken;
                downNext = !firstTaken;
                const Sent once = row.first(this);
                ASSERT_EQ(once.outcome, Outcome::NotKnown);
                ASSERT_EQ(MoneyPosting(journal).notKnown().size(), 1);

                ui->queueChoice(staffSend ? 0 : 1);
                const Sent twice = row.second(this);
                EXPECT_EQ(ui->choices.size(), 1) << "staff are asked about the second";
                if (!ui->choices.isEmpty()) EXPECT_EQ(ui->choices.last(), sendOrNot);
                // The two terms are independent. A first that was not taken isn't sent again on
                // its own account: with a 503 and staff sending, 0 + 1 is the second alone; taken
                // and kept back gives 1 + 0.
                EXPECT_EQ(moved(row.path), (firstTaken ? 1 : 0) + (staffSend ? 1 : 0))
                    << "the money moves once per posting staff meant";
                EXPECT_EQ(twice.sent, staffSend);
                EXPECT_EQ(twice.outcome, staffSend ? Outcome::Done : Outcome::Refused) << "never done without a send";
                EXPECT_EQ(twice.slip, staffSend && QByteArray(row.path).startsWith("/v2/tippooling"))
                    << "a slip only for money sent";
                EXPECT_TRUE(MoneyPosting(journal).notKnown().isEmpty()) << "the first is settled, not forgotten";
            }
        }
    }
}

// A look-up that could not be made (the far side unreached) tells nothing: the posting stays not
// known, nothing is sent and nobody is asked; once the far side answers, it settles.
TEST_F(SecondPostingTest, ALookUpThatCouldNotBeMadeSendsNothingAndAsksNobody)
{
    // The steps run stepOrder, set anew for each row, so the same lambda serves as first and
    // second: the second press is a retry, not another posting.
    const auto step = [](SecondPostingTest* t) { return t->cardOrderSteps(); };
    struct Row {
        const char* name;
        const char* path;
        std::function<Sent(SecondPostingTest*)> first;
        std::function<Sent(SecondPostingTest*)> second;
        bool cardOrder;  // the second is the card order's steps run again
    };
    const Row rows[] = {
        {"new gift cards", "purchase-multi", step, step, true},
        {"gift card top-ups", "adjust-multi", step, step, true},
        {"payout, a new form", "/api/payout ", [](SecondPostingTest* t) { return t->payOut(0, 20.0); },
         [](SecondPostingTest* t) { return t->payOut(60, 20.0); }, false},
        {"gift-card tender", "/v2/payment/gift-card",
         [](SecondPostingTest* t) { return t->giftCard(QStringLiteral("6000000000000001")); },
         [](SecondPostingTest* t) { return t->giftCard(QStringLiteral("6000000000000002")); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const QString& name : QDir(journal->folder()).entryList(QDir::Files))
            QFile::remove(QDir(journal->folder()).filePath(name));
        taken.clear();
        ui->choices.clear();
        stepOrder = cardOrder(QStringLiteral("gift card"), QByteArray(row.path) == "purchase-multi");
        if (QByteArray(row.path).startsWith("/v2/payment/")) hold(takingtest::order("o-1"));
        loseNext = true;
        ASSERT_EQ(row.first(this).outcome, Outcome::NotKnown);
        ASSERT_EQ(moved(row.path), 1);

        // Only the second press meets the cut-off look-ups. The flag is cleared right after it, so
        // that the last press can settle the first posting.
        lookUpsLost = true;
        const Sent unreached = row.second(this);
        lookUpsLost = false;
        EXPECT_EQ(unreached.outcome, Outcome::NotKnown);
        EXPECT_FALSE(unreached.sent);
        EXPECT_TRUE(ui->choices.isEmpty()) << "nobody is asked about a far side that did not answer";
        EXPECT_EQ(moved(row.path), 1);
        EXPECT_EQ(MoneyPosting(journal).notKnown().size(), 1);

        // The far side answers again: the first went through, and nothing more moves.
        if (!row.cardOrder) ui->queueChoice(1);
        // The same order's steps are found done by the look-up, without a question. A payout or
        // tender with new details is a different posting, so staff are asked, and the queued 1
        // keeps it back: Refused, with the count still 1.
        const Sent settled = row.second(this);
        EXPECT_EQ(moved(row.path), 1);
        EXPECT_EQ(settled.outcome, row.cardOrder ? Outcome::Done : Outcome::Refused);
        EXPECT_EQ(ui->choices.size(), row.cardOrder ? 0 : 1);
        EXPECT_TRUE(MoneyPosting(journal).notKnown().isEmpty());
    }
}
