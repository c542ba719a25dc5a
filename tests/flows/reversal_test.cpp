// Money given back through the reversal flow, on the fake order server, the fake cloud and a fake
// PAX terminal: each step answered, refused, failed or timed out, then tried again as a new
// dialog would, with what the card, the house account and the order server hold after each try.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "flows/pax_sale_frames.h"
#include "providers/cc_transaction.h"
#include "providers/held_orders.h"
#include "services/cloud/cloud_client.h"
#include "services/flows/card_journal.h"
#include "services/flows/card_journal_settler.h"
#include "services/flows/card_order_void.h"
#include "services/flows/order_void.h"
#include "services/flows/reversal.h"
#include "services/flows/reversal_message.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_cloud.h"
#include "support/fake_pax_terminal.h"
#include "support/short_time_out.h"
#include "support/signal_wait.h"
#include "support/ui/order_json.h"
#include "taking_order/taking_order_fixture.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

using Answer = FakeOrderServer::Answer;
using End = Reversal::End;
using Step = Reversal::Step;

// How one step of the run is answered.
enum class Fault { None, Refused, Failed, TimedOut };

const char* nameOf(Fault f)
{
    switch (f) {
        case Fault::None:
            return "answered";
        case Fault::Refused:
            return "refused";
        case Fault::Failed:
            return "failed";
        case Fault::TimedOut:
            return "timed out";
    }
    return "";
}

QByteArray compact(const QJsonValue& v)
{
    return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                       : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
}

}  // namespace

class ReversalTest : public takingtest::TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        programJournal = CardJournal::shared();
        ASSERT_TRUE(folder.isValid());
        journal = std::make_shared<CardJournal>(folder.filePath(QStringLiteral("journal")));
        CardJournal::setSharedForTesting(journal);
        ASSERT_TRUE(terminal.start());
        paxsale::useAsTerminal(terminal);
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        cloud.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/v1/gift-cards/adjust-multi") {
                if (auto fault = cloudFault(giftFault)) return fault;
                ++giftPosts;
                return cloud.ok(true);
            }
            if (auto fault = cloudFault(houseFault)) return fault;
            ++housePosts;
            return cloud.ok(true);
        });
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> { return answer(r); });
    }
    void TearDown() override
    {
        PaxApi::setGiveUpForTesting(nullptr);
        PaxApi::setPortForTesting(0);
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        CardJournal::setSharedForTesting(programJournal);
        TakingOrderTest::TearDown();
    }

    // A fault is used once: the try after it meets a server that answers.
    static Fault take(Fault& f) { return std::exchange(f, Fault::None); }
    // The order server's answer for a fault (`refused`: its 4xx body; `silent`: no answer, by
    // default one that never comes); none when it answers.
    static std::optional<Answer> faulted(Fault& f, const char* refused, std::optional<Answer> silent = std::nullopt)
    {
        switch (take(f)) {
            case Fault::Refused:
                return Answer::json(400, refused);
            case Fault::Failed:
                return Answer::json(500, R"({"message":"down"})");
            case Fault::TimedOut:
                return silent ? *silent : Answer::hang();
            case Fault::None:
                break;
        }
        return std::nullopt;
    }
    // The cloud's, which drops the connection rather than hanging.
    static std::optional<Answer> cloudFault(Fault& f)
    {
        switch (take(f)) {
            case Fault::Refused:
                return FakeCloud::envelope(1, nullptr, "refused", 400);
            case Fault::Failed:
                return Answer::json(500, R"({"message":"down"})");
            case Fault::TimedOut:
                return Answer::drop();
            case Fault::None:
                break;
        }
        return std::nullopt;
    }

    std::optional<Answer> answer(const FakeOrderServer::Request& r)
    {
        if (r.rawPath == "/api/creditcard/transactions/order" ||
            r.rawPath == "/api/creditcard/transactions/card-order/co-1")
            return Answer::json(200, compact(cards));
        if (r.rawPath == "/api/cardorder/lock/co-1" || r.rawPath == "/api/cardorder")
            return Answer::json(200, compact(giftOrder()));
        if (r.rawPath == "/api/cardorder/unlock") {
            ++cardOrderUnlocks;
            return Answer::json(200, "true");
        }
        if (r.rawPath == "/v2/creditcard/void") {
            if (auto fault = faulted(recordFault, R"({"message":"Transaction not found"})")) return fault;
            const QString ref = QJsonDocument::fromJson(r.body).object().value("transactionID").toString();
            for (int i = 0; i < cards.size(); ++i) {
                QJsonObject c = cards[i].toObject();
                if (c.value("POSReferenceNumber").toString() != ref) continue;
                c["status"] = "Void";
                cards[i] = c;
                ++voidRecords;
                return Answer::json(200, compact(c));
            }
            return Answer::json(400, R"({"message":"Transaction not found"})");
        }
        if (r.rawPath == "/api/creditcard/refund") {
            if (auto fault = faulted(recordFault, R"({"message":"refused"})")) return fault;
            ++refundRecords;
            return Answer::json(
                200, compact(QJsonObject{{"POSReferenceNumber", "R-1"}, {"status", "Refund"}, {"totalAmount", 12.5}}));
        }
        if (r.rawPath == "/api/order/void" || r.rawPath == "/api/cardorder/void") {
            // A card order's client takes no shorter time-out: its silence is a lost connection.
            const bool cardOrder = r.rawPath == "/api/cardorder/void";
            if (auto fault = faulted(orderFault, R"({"message":"locked"})",
                                     cardOrder ? std::optional(Answer::drop()) : std::nullopt))
                return fault;
            orderVoided = true;
            return Answer::json(200, cardOrder ? "true" : "{}");
        }
        return std::nullopt;
    }

    // The terminal for the next request: approves, declines, answers 500 or stays silent.
    void terminalAnswers(Fault f)
    {
        terminal.mode = FakePaxTerminal::Mode::Answer;
        PaxApi::setGiveUpForTesting(nullptr);
        if (f == Fault::Refused)
            terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
        if (f == Fault::Failed) terminal.script.append({500, "down"});
        if (f == Fault::TimedOut) {
            terminal.mode = FakePaxTerminal::Mode::Silent;
            PaxApi::setGiveUpForTesting(
                [this] { return testutil::afterNext(&terminal, &FakePaxTerminal::requestSeen); });
        }
    }

    // Order o-1 paid 10.00 by card 4444 and 5.00 on house account c-9, held as a dine-in void holds it.
    Order paidOrder()
    {
        cards = QJsonArray{QJsonObject{{"POSReferenceNumber", "P-1"},
                                       {"cardNum", "************4444"},
                                       {"totalAmount", 10.0},
                                       {"creditTerminalType", "pax"},
                                       {"terminalIP", "127.0.0.1"},
                                       {"terminalPort", "10009"},
                                       {"RefNum", "77"},
                                       {"status", "Approved"}}};
        const Order o = takingtest::order(
            "o-1", {},
            R"("orderStatus":"paid","orderNumber":"12","paymentList":[{"paymentType":"credit","paidAmount":10.0},)"
            R"({"paymentType":"house account","customerID":"c-9","paidAmount":5.0}])");
        hold(o);
        return o;
    }

    OrderVoid::Result voidOrder(const Order& o)
    {
        const OrderVoid::Rules rules{.recordRequired = true, .voidsBarTabAuth = true, .refundsHouseAccount = true};
        const std::optional<OrderVoid::Result> r =
            testutil::runTask(OrderVoid::run(&window, heldTakingOrder(window), o, QStringLiteral("Mistake"),
                                             QStringLiteral("Ann"), rules, {}),
                              15000);
        EXPECT_TRUE(r.has_value()) << "the run did not end in time";
        return r.value_or(OrderVoid::Result{});
    }

    // Card order co-1 sold gift cards of 25.00 and 5.00, paid 10.00 by card 4444.
    static QJsonObject giftOrder()
    {
        return CardOrderJson("co-1")
            .type("gift card")
            .status("paid")
            .cards({QJsonObject{{"id", "d-1"}, {"cardNumber", "601234567890"}, {"totalAmount", 25.0}},
                    QJsonObject{{"id", "d-2"}, {"cardNumber", "7777"}, {"totalAmount", 5.0}}});
    }
    Reversal::Outcome voidGiftOrder()
    {
        const CardOrder order = CardOrder::fromJson(Json::parse(compact(giftOrder()).toStdString()));
        const std::optional<CardOrderVoid::Result> r = testutil::runTask(
            CardOrderVoid::run(order, {7, QStringLiteral("Ann")}, QStringLiteral("Mistake"), {}, ui), 15000);
        EXPECT_TRUE(r.has_value()) << "the run did not end in time";
        return r ? r->outcome : Reversal::Outcome{End::Unknown};
    }

    // A short time-out only for the client whose answer never comes in this case: on a loaded
    // machine (the sanitizer pass) a short one would also cut answers that do come.
    template <typename Case>
    static std::unique_ptr<ShortTimeOut> shortWhenSilent(const Case& c, Step step, std::shared_ptr<HttpClient> client)
    {
        if (c.step != step || c.fault != Fault::TimedOut) return nullptr;
        return std::make_unique<ShortTimeOut>(std::move(client), 1000);
    }

    int kept(CardJournal::Kind kind) const { return journal->reversalsOf(kind).size(); }
    bool cardVoided() const { return cards.first().toObject().value("status").toString() == QLatin1String("Void"); }

    QTemporaryDir folder;
    std::shared_ptr<CardJournal> programJournal;
    std::shared_ptr<CardJournal> journal;
    FakePaxTerminal terminal;
    FakeCloud cloud;
    QJsonArray cards;
    Fault recordFault = Fault::None;
    Fault houseFault = Fault::None;
    Fault orderFault = Fault::None;
    Fault giftFault = Fault::None;
    int giftPosts = 0;
    int cardOrderUnlocks = 0;
    int voidRecords = 0;
    int refundRecords = 0;
    int housePosts = 0;
    bool orderVoided = false;
};

// The order void, one step failing on the first try; the second try (a new press, as after the
// dialog closed) meets servers that answer. Money: voids sent to the card's terminal, void
// records the order server holds, house-account refunds the cloud took, the order voided.
TEST_F(ReversalTest, AnOrderVoidEachStepFailingThenTriedAgain)
{
    struct Money {
        int terminalVoids;
        int serverVoidRecords;
        int houseRefunds;
        bool orderVoided;
    };
    struct Case {
        Step step;
        Fault fault;
        End end;
        Money first;
        int keptVoids, keptHouse;  // in the journal after the first try
        Money retry;
    } cases[] = {
        // step                fault            end            first try      kept   after the retry
        {Step::None, Fault::None, End::Done, {1, 1, 1, true}, 0, 0, {1, 1, 1, true}},
        {Step::CardTerminal, Fault::Refused, End::Refused, {1, 0, 0, false}, 0, 0, {2, 1, 1, true}},
        {Step::CardTerminal, Fault::Failed, End::Refused, {1, 0, 0, false}, 0, 0, {2, 1, 1, true}},
        {Step::CardTerminal, Fault::TimedOut, End::Unknown, {1, 0, 0, false}, 0, 0, {2, 1, 1, true}},
        {Step::CardRecord, Fault::Refused, End::Refused, {1, 0, 0, false}, 1, 0, {1, 1, 1, true}},
        {Step::CardRecord, Fault::Failed, End::Unknown, {1, 0, 0, false}, 1, 0, {1, 1, 1, true}},
        {Step::CardRecord, Fault::TimedOut, End::Unknown, {1, 0, 0, false}, 1, 0, {1, 1, 1, true}},
        {Step::HouseAccount, Fault::Refused, End::Refused, {1, 1, 0, false}, 0, 0, {1, 1, 1, true}},
        // No clear answer: not known, kept, and staff settle it before it is sent again.
        {Step::HouseAccount, Fault::Failed, End::Unknown, {1, 1, 0, false}, 0, 1, {1, 1, 1, true}},
        {Step::HouseAccount, Fault::TimedOut, End::Unknown, {1, 1, 0, false}, 0, 1, {1, 1, 1, true}},
        {Step::Order, Fault::Refused, End::Refused, {1, 1, 1, false}, 0, 1, {1, 1, 1, true}},
        {Step::Order, Fault::Failed, End::Unknown, {1, 1, 1, false}, 0, 1, {1, 1, 1, true}},
        {Step::Order, Fault::TimedOut, End::Unknown, {1, 1, 1, false}, 0, 1, {1, 1, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.step)).arg(nameOf(c.fault)).toStdString());
        const auto records = shortWhenSilent(c, Step::CardRecord, ApiService().ccTransaction().client());
        const auto orders = shortWhenSilent(c, Step::Order, OrderApi().client());
        terminal.frames.clear();
        terminal.script.clear();
        voidRecords = housePosts = 0;
        orderVoided = false;
        const Order o = paidOrder();
        terminalAnswers(c.step == Step::CardTerminal ? c.fault : Fault::None);
        recordFault = c.step == Step::CardRecord ? c.fault : Fault::None;
        houseFault = c.step == Step::HouseAccount ? c.fault : Fault::None;
        orderFault = c.step == Step::Order ? c.fault : Fault::None;

        const OrderVoid::Result first = voidOrder(o);
        EXPECT_EQ(first.outcome.end, c.end);
        EXPECT_EQ(first.outcome.stoppedAt, c.step);
        EXPECT_EQ(first.end == OrderVoid::End::Voided, c.end == End::Done);
        EXPECT_EQ(terminal.frames.size(), c.first.terminalVoids);
        EXPECT_EQ(voidRecords, c.first.serverVoidRecords);
        EXPECT_EQ(housePosts, c.first.houseRefunds);
        EXPECT_EQ(orderVoided, c.first.orderVoided);
        EXPECT_EQ(kept(CardJournal::Kind::Voided), c.keptVoids);
        EXPECT_EQ(kept(CardJournal::Kind::HouseRefunded), c.keptHouse);
        // What moved is named: the card once its terminal voided it, the house account once posted.
        const bool cardBack = c.step != Step::CardTerminal;
        const bool houseBack = c.step == Step::Order || c.step == Step::None;
        QList<Reversal::Moved> moved;
        if (cardBack)
            moved.append({Reversal::Moved::Kind::CardVoided, "************4444", 1000, c.step != Step::CardRecord});
        if (houseBack) moved.append({Reversal::Moved::Kind::HouseAccountRefunded, QString(), 500, true});
        EXPECT_EQ(first.outcome.moved, moved);

        if (c.end != End::Done) {
            terminal.mode = FakePaxTerminal::Mode::Answer;
            PaxApi::setGiveUpForTesting(nullptr);
            // The cloud never took it: staff say so, and it goes once.
            if (c.step == Step::HouseAccount && c.end == End::Unknown) ui->queueChoice(1);
            hold(o);
            const OrderVoid::Result again = voidOrder(o);
            EXPECT_TRUE(again.outcome.done()) << int(again.outcome.stoppedAt);
        }
        EXPECT_EQ(terminal.frames.size(), c.retry.terminalVoids)
            << "a card voided on its terminal is never voided again";
        EXPECT_EQ(voidRecords, c.retry.serverVoidRecords);
        EXPECT_EQ(housePosts, c.retry.houseRefunds) << "the house account is refunded once";
        EXPECT_EQ(orderVoided, c.retry.orderVoided);
        EXPECT_TRUE(cardVoided());
        EXPECT_TRUE(journal->load().isEmpty()) << "nothing is left once the order server holds it all";
    }
}

// A card recorded by "Credit Card" with no card terminal (type "none"): its void has no terminal
// step. One order-server request, done or not, in words that say what happened; the journal keeps
// nothing of it, so no entry without a reference is left to list.
TEST_F(ReversalTest, AnOfflineCardVoidIsOneOrderServerRequest)
{
    struct Row {
        Fault fault;
        End end;
        const char* words;  // the message's key; none when done
    };
    const Row rows[] = {
        {Fault::None, End::Done, nullptr},
        {Fault::Refused, End::Refused, "reversal.offlineRefused"},
        {Fault::Failed, End::Unknown, "reversal.offlineUnknown"},
        {Fault::TimedOut, End::Unknown, "reversal.offlineUnknown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(nameOf(row.fault));
        const auto records = row.fault == Fault::TimedOut
                                 ? std::make_unique<ShortTimeOut>(ApiService().ccTransaction().client(), 1000)
                                 : nullptr;
        server.clear();
        terminal.frames.clear();
        voidRecords = 0;
        orderVoided = false;
        cards = QJsonArray{QJsonObject{{"POSReferenceNumber", ""},
                                       {"cardNum", ""},
                                       {"totalAmount", 7.57},
                                       {"creditTerminalType", "none"},
                                       {"cardType", "Offline Payment"},
                                       {"status", "Approved"}}};
        const Order o = takingtest::order(
            "o-1", {},
            R"("orderStatus":"paid","orderNumber":"12","paymentList":[{"paymentType":"credit","paidAmount":7.57}])");
        hold(o);
        recordFault = row.fault;
        // The dine-in's rules: a kept void's record is not required for the order to go.
        const std::optional<OrderVoid::Result> r =
            testutil::runTask(OrderVoid::run(&window, heldTakingOrder(window), o, QStringLiteral("Mistake"),
                                             QStringLiteral("Ann"), {}, {}),
                              15000);
        ASSERT_TRUE(r.has_value());
        int voidRequests = 0;
        for (const auto& q : server.requests()) voidRequests += q.rawPath == "/v2/creditcard/void" ? 1 : 0;
        EXPECT_EQ(voidRequests, 1) << "one order-server request";
        EXPECT_TRUE(terminal.frames.isEmpty()) << "no terminal step";
        EXPECT_TRUE(journal->load().isEmpty()) << "nothing journalled";
        EXPECT_EQ(r->outcome.end, row.end);
        EXPECT_EQ(orderVoided, row.end == End::Done) << "the order stays while its card payment does";
        if (!row.words) {
            EXPECT_EQ(r->end, OrderVoid::End::Voided);
            EXPECT_EQ(voidRecords, 1);
            continue;
        }
        EXPECT_EQ(r->outcome.stoppedAt, Step::OfflineCard);
        EXPECT_TRUE(r->outcome.moved.isEmpty()) << "nothing went back";
        const QString words = reversalMessage(r->outcome);
        EXPECT_TRUE(words.startsWith(Translator::tr(QString::fromLatin1(row.words))
                                         .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(7.57))))
            << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("terminal, but"))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("{"))) << words.toStdString();
    }
    // Voided with a later step refused: what went back is named without a card number.
    Reversal::Outcome later;
    later.end = End::Refused;
    later.stoppedAt = Step::Order;
    later.moved.append({Reversal::Moved::Kind::CardVoided, QString(), 757, true});
    EXPECT_TRUE(
        reversalMessage(later).endsWith(Translator::tr(QStringLiteral("reversal.movedOfflineCardVoided"))
                                            .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(7.57))));
}

// A gift-card order's void, one step failing on the first try, then pressed again. Money: the
// gift cards voided in the cloud, card voids on the terminal and their records, the card order
// voided; its lock is given back after every try.
TEST_F(ReversalTest, AGiftCardOrderVoidEachStepFailingThenTriedAgain)
{
    struct Case {
        Step step;
        Fault fault;
        End end;
        int giftPostsFirst, terminalVoidsFirst, keptGift;
        int terminalVoidsInAll;  // the retry never posts the gift cards nor voids a card twice
    } cases[] = {
        {Step::None, Fault::None, End::Done, 1, 1, 0, 1},
        {Step::GiftCard, Fault::Refused, End::Refused, 0, 0, 0, 1},
        {Step::GiftCard, Fault::Failed, End::Unknown, 0, 0, 1, 1},
        {Step::GiftCard, Fault::TimedOut, End::Unknown, 0, 0, 1, 1},
        {Step::CardTerminal, Fault::Refused, End::Refused, 1, 1, 1, 2},
        {Step::CardTerminal, Fault::TimedOut, End::Unknown, 1, 1, 1, 2},
        {Step::CardRecord, Fault::Refused, End::Refused, 1, 1, 1, 1},
        {Step::CardRecord, Fault::Failed, End::Unknown, 1, 1, 1, 1},
        {Step::Order, Fault::Refused, End::Refused, 1, 1, 1, 1},
        {Step::Order, Fault::Failed, End::Unknown, 1, 1, 1, 1},
        {Step::Order, Fault::TimedOut, End::Unknown, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.step)).arg(nameOf(c.fault)).toStdString());
        terminal.frames.clear();
        terminal.script.clear();
        giftPosts = cardOrderUnlocks = voidRecords = 0;
        orderVoided = false;
        terminalAnswers(c.step == Step::CardTerminal ? c.fault : Fault::None);
        giftFault = c.step == Step::GiftCard ? c.fault : Fault::None;
        recordFault = c.step == Step::CardRecord ? c.fault : Fault::None;
        orderFault = c.step == Step::Order ? c.fault : Fault::None;
        paidOrder();  // its card payment

        const Reversal::Outcome first = voidGiftOrder();
        EXPECT_EQ(first.end, c.end);
        EXPECT_EQ(first.stoppedAt, c.step);
        EXPECT_EQ(giftPosts, c.giftPostsFirst);
        EXPECT_EQ(terminal.frames.size(), c.terminalVoidsFirst);
        EXPECT_EQ(kept(CardJournal::Kind::GiftCardVoided), c.keptGift) << "kept until the card order is voided";
        EXPECT_EQ(orderVoided, c.end == End::Done);
        EXPECT_EQ(cardOrderUnlocks, c.step == Step::None || c.step == Step::Order ? 1 : 0);
        if (c.giftPostsFirst > 0) {
            ASSERT_FALSE(first.moved.isEmpty());
            EXPECT_EQ(first.moved.first(),
                      (Reversal::Moved{Reversal::Moved::Kind::GiftCardsVoided, QString(), 3000, true}));
        }

        if (c.end != End::Done) {
            terminal.mode = FakePaxTerminal::Mode::Answer;
            PaxApi::setGiveUpForTesting(nullptr);
            if (c.step == Step::GiftCard && c.end == End::Unknown) ui->queueChoice(1);
            const Reversal::Outcome again = voidGiftOrder();
            EXPECT_TRUE(again.done()) << int(again.stoppedAt);
        }
        EXPECT_EQ(giftPosts, 1) << "the gift cards are voided in the cloud once";
        EXPECT_EQ(terminal.frames.size(), c.terminalVoidsInAll)
            << "a card voided on its terminal is never voided again";
        EXPECT_EQ(voidRecords, 1);
        EXPECT_TRUE(orderVoided);
        EXPECT_TRUE(journal->load().isEmpty()) << "nothing is left once the card order is voided";
    }
}

// Nothing moves before the run knows whom to record it under, or which cards the order has.
TEST_F(ReversalTest, NoStaffOrNoCardListStopsBeforeAnyMoney)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        End end;
        Step step;
    } cases[] = {
        {"nobody signed in", [this] { signOut(); }, End::Refused, Step::SignIn},
        {"the card list fails",
         [this] {
             server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<Answer> {
                 if (r.rawPath == "/api/creditcard/transactions/order")
                     return Answer::json(500, R"({"message":"down"})");
                 return std::nullopt;
             });
         },
         End::Unknown, Step::CardList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Order o = paidOrder();
        c.arrange();
        const OrderVoid::Result r = voidOrder(o);
        EXPECT_EQ(r.end, OrderVoid::End::Failed);
        EXPECT_EQ(r.outcome.end, c.end);
        EXPECT_EQ(r.outcome.stoppedAt, c.step);
        EXPECT_TRUE(r.needsMessage()) << "the screen has to say it";
        EXPECT_TRUE(terminal.frames.isEmpty());
        EXPECT_EQ(housePosts, 0);
        signIn();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> { return answer(r); });
    }
}

// A refund on the device's terminal and its record, each answered or not; a kept refund is
// recorded again without refunding the card twice, here or by the settler.
TEST_F(ReversalTest, ACardRefundEachStepFailingThenRecordedAgain)
{
    struct Case {
        Step step;
        Fault fault;
        End end;
        int terminalRefunds;
        int serverRecords;  // after the first try
        int kept;
        bool settlerRecords;  // the retry: the settler rather than the screen
    } cases[] = {
        {Step::None, Fault::None, End::Done, 1, 1, 0, false},
        {Step::CardTerminal, Fault::Refused, End::Refused, 1, 0, 0, false},
        {Step::CardTerminal, Fault::Failed, End::Refused, 1, 0, 0, false},
        {Step::CardTerminal, Fault::TimedOut, End::Unknown, 1, 0, 0, false},
        {Step::CardRecord, Fault::Refused, End::Refused, 1, 0, 1, false},
        {Step::CardRecord, Fault::Failed, End::Unknown, 1, 0, 1, true},
        {Step::CardRecord, Fault::TimedOut, End::Unknown, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.step)).arg(nameOf(c.fault)).toStdString());
        const auto records = shortWhenSilent(c, Step::CardRecord, ApiService().ccTransaction().client());
        terminal.frames.clear();
        terminal.script.clear();
        refundRecords = 0;
        terminalAnswers(c.step == Step::CardTerminal ? c.fault : Fault::None);
        recordFault = c.step == Step::CardRecord ? c.fault : Fault::None;

        const std::optional<Reversal::Outcome> first = testutil::runTask(
            Reversal().refundCard(std::make_shared<CardTerminalOperations>(), "pax", QString(), 1250, "Ann"), 15000);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->end, c.end);
        EXPECT_EQ(first->stoppedAt, c.step);
        EXPECT_EQ(terminal.frames.size(), c.terminalRefunds);
        EXPECT_EQ(refundRecords, c.serverRecords);
        EXPECT_EQ(kept(CardJournal::Kind::Refunded), c.kept);
        if (c.step == Step::CardRecord) {
            ASSERT_EQ(first->moved.size(), 1);
            EXPECT_EQ(first->moved.first().kind, Reversal::Moved::Kind::CardRefunded);
            EXPECT_EQ(first->moved.first().cents, 1250);
            EXPECT_FALSE(first->moved.first().recorded);
        }
        if (c.kept == 0) continue;

        terminal.mode = FakePaxTerminal::Mode::Answer;
        PaxApi::setGiveUpForTesting(nullptr);
        if (c.settlerRecords) {
            CardJournalSettler settler(journal);
            const std::optional<std::optional<int>> left = testutil::runTask(settler.settleAll(), 15000);
            ASSERT_TRUE(left.has_value());
            EXPECT_EQ(left->value_or(-1), 0);
        } else {
            const std::optional<Reversal::Outcome> again = testutil::runTask(Reversal().recordAgain(), 15000);
            ASSERT_TRUE(again.has_value());
            EXPECT_TRUE(again->done());
            ASSERT_TRUE(again->record.has_value());
        }
        EXPECT_EQ(terminal.frames.size(), 1) << "the card is refunded once";
        EXPECT_EQ(refundRecords, 1);
        EXPECT_EQ(kept(CardJournal::Kind::Refunded), 0);
    }
}

// A void kept for its record is what the journal keeps of it: no card number beyond its last
// four, read back whole by a later run.
TEST_F(ReversalTest, AKeptVoidSurvivesARestartWithOnlyTheLastFour)
{
    const Order o = paidOrder();
    recordFault = Fault::Failed;
    const OrderVoid::Result first = voidOrder(o);
    ASSERT_EQ(first.outcome.stoppedAt, Step::CardRecord);
    const QList<CardJournal::Entry> kept = CardJournal(journal->folder()).load();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().kind, CardJournal::Kind::Voided);
    EXPECT_EQ(kept.first().card, "4444");
    EXPECT_EQ(kept.first().reference, "P-1");
    EXPECT_EQ(kept.first().staff, "Ann");
    EXPECT_EQ(kept.first().amountCents, 1000);
    EXPECT_EQ(kept.first().orderId, "o-1");
    // Not a sale: a card sale of the order neither takes it over nor is held back by it.
    EXPECT_TRUE(journal->entriesOf("o-1", false).isEmpty());
    EXPECT_FALSE(journal->holdsOther("o-1", false, QString()));
}
