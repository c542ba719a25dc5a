// The guest's card run on the customer display: its amounts, and runs on the fake PAX terminal
// and the fake order server (127.0.0.1), with and without tip and signature, a decline, and a
// failed recording that "Pay" records again without a second sale.

#include "ui_customer_display/customer_display_fixture.h"

#include "flows/pax_sale_frames.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/setting/tips_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "services/customer_display/card_run.h"
#include "services/flows/customer_display_amounts.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/customer_facing_display/card_run_page.h"
#include "ui/general/landscape_pos/widgets/customer_display/card_alerts.h"
#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/signature_widget.h"

namespace customerdisplaytest {
namespace {

using paxsale::paxAnswer;
using paxsale::readSale;
using Tile = CardRun::Tile;

// The three amounts are taken as given and not derived from each other, so a case must keep
// subtotal plus tax equal to the total itself.
Order orderOf(double subtotal, double tax, double total)
{
    Order o;
    o.id = QStringLiteral("o-1");
    o.orderNumber = QStringLiteral("12");
    o.subtotalAmount = subtotal;
    o.totalTaxAmount = tax;
    o.totalAmount = total;
    return o;
}

// The fourth percentage and the fourth amount are both 0, but they end differently: a percentage
// of 0 gets no tile, while an amount of 0 keeps one. That is why the cases below expect three
// percentage tiles or four amount tiles.
TipsSetting tipsWith(double threshold, bool beforeTax)
{
    TipsSetting t;
    t.tipsThreshold = threshold;
    t.isTipBeforeTax = beforeTax;
    t.tip1Perc = 15;
    t.tip2Perc = 18;
    t.tip3Perc = 20;
    t.tip4Perc = 0;
    t.tip1Amt = 1;
    t.tip2Amt = 2;
    t.tip3Amt = 3;
    t.tip4Amt = 0;
    return t;
}

TEST(CardRunAmounts, SurchargeDefaultTipAndTiles)
{
    struct Case {
        const char* name;
        TipsSetting tips;
        Order order;
        qint64 surchargeCents;
        double defaultTip;
        QList<Tile> tiles;
        // The position of the tile whose amount equals the default tip, or -1 when none does.
        int selected;
    };
    // Flag 0 makes the surcharge value a percentage of the total. The default index counts from 1,
    // so 2 picks the 18 %.
    TipsSetting percent = tipsWith(10, false);
    percent.paymentAdjustmentType = 0;
    percent.ccSurchargeFlag = 0;
    percent.ccSurchargeValue = 3;
    percent.defaultTipPercIndex = 2;
    // Flag 1 makes the value an amount in dollars, so 0.99 is 99 cents for whatever total. No
    // default index is set, and the tip falls to the first percentage: 15 % of 50.00 is 7.50.
    TipsSetting fixed = tipsWith(10, false);
    fixed.paymentAdjustmentType = 0;
    fixed.ccSurchargeFlag = 1;
    fixed.ccSurchargeValue = 0.99;
    // Adjustment type 1 switches the surcharge off even though a value of 3 is set. Index 5 lies
    // beyond the four amounts and falls back to the first.
    TipsSetting discount = tipsWith(10, true);
    discount.paymentAdjustmentType = 1;
    discount.ccSurchargeValue = 3;
    discount.defaultTipAmtIndex = 5;
    TipsSetting firstPercent = tipsWith(10, true);
    firstPercent.defaultTipPercIndex = 1;
    // A threshold of 100 is above the order's 44.00, so fixed amounts are offered instead of
    // percentages. Index 0 is below the first position and also gives the first amount.
    TipsSetting indexZero = tipsWith(100, true);
    indexZero.defaultTipAmtIndex = 0;
    TipsSetting third = tipsWith(100, true);
    third.defaultTipAmtIndex = 3;
    // In the third case 3 % of 33.21 is 0.9963, which is cut to 99 cents and not rounded to 100,
    // while the tip of 18 % stays uncut at 5.9778. In the fifth case the tiles are fixed amounts
    // but the default tip is 18 % of 10.00; 1.80 matches none of 1, 2, 3 and 0, so no tile is
    // selected.
    const QList<Case> cases{
        {"3 % of 50.00 is 1.50; 18 % of subtotal and tax",
         percent,
         orderOf(45, 5, 50),
         150,
         9,
         {{15, 7.5}, {18, 9}, {20, 10}},
         1},
        {"a fixed surcharge whatever the total", fixed, orderOf(45, 5, 50), 99, 7.5, {{15, 7.5}, {18, 9}, {20, 10}}, 0},
        {"a percentage surcharge cut to the cent",
         percent,
         orderOf(30.5, 2.71, 33.21),
         99,
         5.9778,
         {{15, 4.9815}, {18, 5.9778}, {20, 6.642}},
         1},
        {"cash discount: no surcharge; index 5 takes the first amount",
         discount,
         orderOf(8, 1, 9),
         0,
         1,
         {{std::nullopt, 1}, {std::nullopt, 2}, {std::nullopt, 3}, {std::nullopt, 0}},
         0},
        {"subtotal 9 with tax 1 at threshold 10: fixed tiles, a percentage tip",
         percent,
         orderOf(9, 1, 10),
         30,
         1.8,
         {{std::nullopt, 1}, {std::nullopt, 2}, {std::nullopt, 3}, {std::nullopt, 0}},
         -1},
        {"before tax, index 1 takes the first percentage",
         firstPercent,
         orderOf(40, 4, 44),
         0,
         6,
         {{15, 6}, {18, 7.2}, {20, 8}},
         0},
        {"amount index 0 takes the first amount",
         indexZero,
         orderOf(40, 4, 44),
         0,
         1,
         {{std::nullopt, 1}, {std::nullopt, 2}, {std::nullopt, 3}, {std::nullopt, 0}},
         0},
        {"amount index 3",
         third,
         orderOf(40, 4, 44),
         0,
         3,
         {{std::nullopt, 1}, {std::nullopt, 2}, {std::nullopt, 3}, {std::nullopt, 0}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CustomerDisplayCard::amounts(&c.tips, c.order, 0).surchargeCents, c.surchargeCents);
        EXPECT_DOUBLE_EQ(CardRun::defaultTip(&c.tips, c.order), c.defaultTip);
        const QList<Tile> tiles = CardRun::tiles(&c.tips, c.order);
        // Asserted so that the loop cannot read past the end of the shorter list.
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].percentage, c.tiles[i].percentage);
            EXPECT_DOUBLE_EQ(tiles[i].amount, c.tiles[i].amount);
        }
        // The selection is worked out from the default tip's amount, not from the configured
        // index, so tip and highlighted tile cannot drift apart.
        EXPECT_EQ(CardRun::selectedTile(tiles, CardRun::defaultTip(&c.tips, c.order)), c.selected);
    }
    // Without tip settings the run still works, with no surcharge and no tip.
    EXPECT_EQ(CustomerDisplayCard::amounts(nullptr, orderOf(45, 5, 50), 0).surchargeCents, 0);
    EXPECT_EQ(CardRun::defaultTip(nullptr, orderOf(45, 5, 50)), 0);
}

TEST(CardRunAmounts, TheRecordCarriesTheResponseAndTheRunsKeys)
{
    PaymentResponse response;
    response.ecrRefNum = QStringLiteral("b2596a7cb1");
    response.transactionNumber = QStringLiteral("T-9");
    response.totalAmount = 53;
    // Set so that the null below proves something: the terminal's own signature is dropped, and
    // just the one passed as the last argument is recorded.
    response.signature = QStringLiteral("from-terminal");
    const Json body = CardRun::recordBody(response, 1.5, QStringLiteral("pax"), std::nullopt);
    EXPECT_EQ(body["POSReferenceNumber"], "b2596a7cb1");
    // The transaction number goes into the body twice, as refNum and as transactionNumber. The
    // run's own reference is kept apart as POSReferenceNumber.
    EXPECT_EQ(body["refNum"], "T-9");
    EXPECT_EQ(body["creditCardSurchargeCharge"], 1.5);
    EXPECT_EQ(body["creditTerminalType"], "pax");
    EXPECT_TRUE(body["signature"].is_null());
    EXPECT_EQ(body["totalAmount"], 53.0);
    EXPECT_EQ(body["transactionNumber"], "T-9");
    EXPECT_EQ(CardRun::recordBody(response, 0, "pax", QStringLiteral("iVBOR"))["signature"], "iVBOR");
}

// Puts the customer display between a fake terminal and a fake order server. A test chooses the
// terminal settings first, then starts a run, and reads the outcome from three places: the frames
// at the terminal, the record requests at the server and the messages sent to window 0.
class CardRunTest : public CustomerDisplayTest {
protected:
    void SetUp() override
    {
        CustomerDisplayTest::SetUp();
        ASSERT_TRUE(counterpostest::useLiveBranchOn(server));
        ASSERT_TRUE(terminal.start());
        // The fake terminal picks its port when it starts, so it must be running before the port
        // is handed to the API.
        PaxApi::setPortForTesting(terminal.port());
        // The answer follows the two fields as they stand when a sale arrives, which lets a test
        // decline the first sale and approve the second.
        paxsale::answerSales(terminal, answerCode, answerText);
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // No store data comes from the server; the tip settings are those of the snapshot put
            // in below.
            if (r.rawPath == "/api/data") return FakeOrderServer::Answer::json(404, "{}");
            if (r.rawPath == "/v2/payment/credit-card") {
                // Each refused record uses up one failure: with a count of 1 the first attempt
                // fails and the second is taken.
                if (recordFailures > 0) {
                    --recordFailures;
                    return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
                }
                // The recorded order carries the payment under the sale's reference.
                const Json posted = testutil::parse(r.body);
                // A missing or non-text reference becomes an empty string, so the handler itself
                // never fails on a bad body.
                const QString reference =
                    posted.contains("POSReferenceNumber") && posted["POSReferenceNumber"].is_string()
                        ? QString::fromStdString(posted["POSReferenceNumber"].get<std::string>())
                        : QString();
                const QJsonObject payment{{"paymentType", "credit"}, {"posReferenceNumber", reference}};
                return FakeOrderServer::Answer::json(
                    200,
                    testutil::compact(OrderJson("o-1").status("paid").set("paymentList", QJsonArray{payment}).json()));
            }
            if (r.rawPath == "/api/creditcard/transactions/order") return FakeOrderServer::Answer::json(200, "[]");
            return std::nullopt;
        });
        openDisplay({}, QStringLiteral("#75B691"));
        // These settings give the numbers the tests expect for a total of 50.00: a surcharge of 3
        // %, which is 1.50, and a default tip of 15 %, which is 7.50, taken after tax.
        TipsSetting tips = tipsWith(10, false);
        tips.paymentAdjustmentType = 0;
        tips.ccSurchargeValue = 3;
        auto data = std::make_shared<Data>();
        data->tipsSetting = tips;
        StoreSnapshot::Parts parts;
        parts.data = data;
        // The snapshot is swapped in after the display has opened, since the container belongs to
        // the window.
        window->container()
            .notifier(storeSnapshotProvider)
            ->swap(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }
    void TearDown() override
    {
        // The port is set on the class and not on an object, so it would outlast this test and
        // point later ones at a terminal that is gone.
        PaxApi::setPortForTesting(0);
        CustomerDisplayTest::TearDown();
        counterpostest::releaseChannels();
    }

    // Sends the settings the way window 0 does, as a message with JSON text. It then waits until
    // they are stored, because a run started earlier could still follow the old tip and signature
    // flags.
    void settings(bool requestTip, bool requestSignature)
    {
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.requestTip = requestTip;
        setting.paymentSetting.requestSignature = requestSignature;
        send("update_settings", QString::fromStdString(setting.toJson().dump()));
        ASSERT_TRUE(testutil::waitUntil([&] {
            const auto stored = LocalStorage::posTerminalSetting();
            return stored && stored->paymentSetting.requestTip == requestTip &&
                   stored->paymentSetting.requestSignature == requestSignature &&
                   stored->paymentSetting.terminalType == QLatin1String("pax");
        }));
    }
    // "credit_card_payment" with order o-1: total 50.00 (45.00 and 5.00 tax).
    CustomerFacingDisplaySecondaryPage* startRun()
    {
        // The order id is the same in each call, so calling this twice sends the same order again
        // and does not ask for a new run.
        send("credit_card_payment",
             text(OrderJson("o-1").number("12").status("open").subtotal(45).tax(5).total(50).json()));
        return page() ? page()->cardRun() : nullptr;
    }
    // Read from the requests received, so records the server refused are counted too.
    QList<Json> recordBodies() const
    {
        QList<Json> bodies;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/payment/credit-card") bodies << testutil::parse(r.body);
        return bodies;
    }
    // Allows ten seconds, as a step can depend on both the terminal and the order server. A null
    // run gives false after the wait instead of a crash.
    bool waitForStep(CustomerFacingDisplaySecondaryPage* run, const QString& step)
    {
        return testutil::waitUntil([&] { return run && run->step() == step; }, 10000);
    }
    SecondaryScreenCreditCardErrorAlert* errorAlert()
    {
        return qobject_cast<SecondaryScreenCreditCardErrorAlert*>(
            waitForOverlay("SecondaryScreenCreditCardErrorAlert", 10000));
    }

    FakeOrderServer server;
    FakePaxTerminal terminal;
    // Fields and not constants, so that a test can turn the approval into a decline, before or
    // between sales.
    QString answerCode = QStringLiteral("000000");
    QString answerText = QStringLiteral("APPROVED");
    int recordFailures = 0;
};

TEST_F(CardRunTest, TipThenCardWithoutSignatureRecordsAndThanks)
{
    settings(true, false);
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->step(), "tips");
    // 3 % of 50.00. The total below is 50.00 and 1.50 and the tip of 7.50, which makes 59.00.
    EXPECT_EQ(run->surcharge(), 1.5);
    EXPECT_DOUBLE_EQ(run->tip(), 7.5);  // 15 % of 50.00
    EXPECT_EQ(labelsUnder(run, "CFDTipTotal"), QStringList{"Total: $59.00"});
    EXPECT_EQ(find<SecondaryScreenSecondaryHeader>("SecondaryScreenSecondaryHeader")->title(), "Select Tip");
    screenshot(QStringLiteral("customer_display_tip_step"));
    ASSERT_TRUE(click(QStringLiteral("CFDTipSuggestionButton-1")));
    // Qt removes widgets given to deleteLater only when these events are handled. Without this the
    // old total could still be found next to the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(run->tip(), 9);
    EXPECT_EQ(labelsUnder(run, "CFDTipTotal"), QStringList{"Total: $60.50"});
    run->pay();
    ASSERT_TRUE(waitForStep(run, "thankyou"));
    ASSERT_EQ(terminal.frames.size(), 1);
    const auto sale = readSale(terminal.frames[0]);
    // The surcharge is part of the amount, 5000 and 150 cents, while the tip of 9.00 travels in
    // its own field. Together they are the 60.50 on the screen.
    EXPECT_EQ(sale.amountCents, 5150);
    EXPECT_EQ(sale.tipCents, 900);
    const QList<Json> bodies = recordBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies[0]["signature"].is_null());
    EXPECT_EQ(bodies[0]["creditCardSurchargeCharge"], 1.5);
    EXPECT_EQ(bodies[0]["creditTerminalType"], "pax");
    // The record must name the reference the terminal was given, as this is what ties the payment
    // to the sale.
    EXPECT_EQ(bodies[0]["POSReferenceNumber"], sale.reference.toStdString());
    EXPECT_EQ(link()->sent(), QStringList{"payment_complete"});
    EXPECT_EQ(find<SecondaryScreenSecondaryHeader>("SecondaryScreenSecondaryHeader")->title(), "Confirmation");
}

TEST_F(CardRunTest, TheRunIsDrawnInTheDisplaysTheme)
{
    settings(true, false);
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    // Pixels are read below, so the page has to be visible and its tiles in place first.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return run->isVisible() && find(QStringLiteral("CFDTipSuggestionButton-0")); }));
    const QColor primary = window->container().read(appThemeProvider).primary;
    ASSERT_EQ(primary, QColor("#75B691"));

    // The chosen tile is filled with the primary colour, the others are not.
    const QList<Tile> tiles = run->tiles();
    // Worked out with the run's own tiles and tip, so the test does not depend on which percentage
    // is the default.
    const int chosen = CardRun::selectedTile(tiles, run->tip());
    ASSERT_GE(chosen, 0);
    for (int i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        auto* tile = find<TipTile>(QStringLiteral("CFDTipSuggestionButton-%1").arg(i));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->isHighlighted(), i == chosen);
        // A point halfway across and six pixels from the top edge, meant to hit the tile's fill
        // and not its text.
        const QColor fill = tile->grab().toImage().pixelColor(tile->width() / 2, 6);
        EXPECT_EQ(fill == primary, i == chosen) << fill.name().toStdString();
    }
    // The step title and the "No Tip" text take it too.
    auto* title = find<QLabel>(QStringLiteral("SecondaryScreenSecondaryHeaderTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), primary);
    QWidget* noTip = find(QStringLiteral("CFDNoTip"));
    ASSERT_NE(noTip, nullptr);
    const QImage noTipImage = noTip->grab().toImage();
    bool primaryInk = false;
    // Smoothed edges of the letters have mixed colours, so one pixel of the exact colour is
    // enough; both loops stop at the first.
    for (int y = 0; y < noTipImage.height() && !primaryInk; ++y)
        for (int x = 0; x < noTipImage.width() && !primaryInk; ++x) primaryInk = noTipImage.pixelColor(x, y) == primary;
    EXPECT_TRUE(primaryInk);
}

TEST_F(CardRunTest, WithSignatureTheRecordWaitsForIt)
{
    settings(true, true);
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    // "No Tip" replaces the default of 7.50 by 0, so the total at the signature is 50.00 and the
    // surcharge, 51.50.
    ASSERT_TRUE(click(QStringLiteral("CFDNoTip")));
    EXPECT_EQ(run->tip(), 0);
    run->pay();
    ASSERT_TRUE(waitForStep(run, "signature"));
    // The card is already charged at this step, but the record waits so that it can carry the
    // signature.
    EXPECT_TRUE(recordBodies().isEmpty());
    EXPECT_EQ(labelsUnder(run, "CFDSignatureTotal"), QStringList{"Total: $51.50"});
    // Nothing signed: refused.
    run->done();
    // Gives a wrongly started record the chance to show before the step is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(run->step(), "signature");
    EXPECT_TRUE(recordBodies().isEmpty());
    run->signature()->addPoint({10, 10}, true);
    run->signature()->addPoint({120, 40}, false);
    run->signature()->addPoint({200, 20}, false);
    screenshot(QStringLiteral("customer_display_signature_step"));
    run->done();
    ASSERT_TRUE(waitForStep(run, "thankyou"));
    const QList<Json> bodies = recordBodies();
    ASSERT_EQ(bodies.size(), 1);
    ASSERT_TRUE(bodies[0]["signature"].is_string());
    EXPECT_FALSE(bodies[0]["signature"].get<std::string>().empty());
    // Signing finishes the first sale and does not start another.
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(link()->sent(), QStringList{"payment_complete"});
    screenshot(QStringLiteral("customer_display_thank_you"));
}

TEST_F(CardRunTest, WithoutTipStepTheSaleStartsAtOnceWithTheDefaultTip)
{
    settings(false, false);
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    // With the tip step switched off the run does not wait for pay(); startRun alone sets off the
    // sale.
    EXPECT_EQ(run->step(), "swipecard");
    ASSERT_TRUE(waitForStep(run, "thankyou"));
    ASSERT_EQ(terminal.frames.size(), 1);
    // The guest was not asked, so the default applies: 15 % of 50.00 is 750 cents.
    EXPECT_EQ(readSale(terminal.frames[0]).tipCents, 750);
    ASSERT_EQ(recordBodies().size(), 1);
    EXPECT_TRUE(recordBodies()[0]["signature"].is_null());
    EXPECT_EQ(link()->sent(), QStringList{"payment_complete"});
}

TEST_F(CardRunTest, ADeclineShowsTheAlertAndTheGuestMayPayAgain)
{
    settings(true, false);
    answerCode = QStringLiteral("100021");
    answerText = QStringLiteral("DECLINE");
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    run->pay();
    auto* alert = errorAlert();
    ASSERT_NE(alert, nullptr);
    // The terminal's own text is shown when it sends one.
    EXPECT_EQ(alert->messageText(), "DECLINE");
    alert->finish();
    // The run has to survive the alert: after a decline on the tip step the guest can still change
    // the tip or use another card.
    ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1 && !run->cancelled(); }));
    EXPECT_EQ(run->step(), "tips");
    EXPECT_TRUE(recordBodies().isEmpty());
    EXPECT_TRUE(link()->sent().isEmpty());
    // The next try is approved.
    answerCode = QStringLiteral("000000");
    answerText = QStringLiteral("APPROVED");
    terminal.script.clear();
    // Lets the work left over from the closed alert finish before Pay is used again.
    QCoreApplication::processEvents();
    run->pay();
    ASSERT_TRUE(waitForStep(run, "thankyou"));
    // A declined sale charged nothing, so the retry is a sale of its own, unlike a retry after a
    // failed recording.
    EXPECT_EQ(terminal.frames.size(), 2);
}

TEST_F(CardRunTest, ADeclineOnTheSwipeStepCancelsTheRun)
{
    // With no tip step there is no screen to return to for another try, so closing the alert ends
    // the run and window 0 is told "cancel".
    settings(false, false);
    answerCode = QStringLiteral("100021");
    // An empty text from the terminal is replaced by a general message, so the alert is never
    // blank.
    answerText = QString();
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    auto* alert = errorAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageText(), "An error has occurred");
    alert->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return run->cancelled(); }));
    EXPECT_EQ(link()->sent(), QStringList{"cancel"});
}

TEST_F(CardRunTest, AFailedRecordingIsRecordedAgainByPayWithoutASecondSale)
{
    settings(true, false);
    recordFailures = 1;
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    run->pay();
    // The run keeps the approval in response() after the server refused the record. That is what
    // the next Pay relies on to skip the terminal.
    ASSERT_TRUE(testutil::waitUntil([&] { return recordBodies().size() == 1 && run->response().has_value(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(run->step(), "tips");
    EXPECT_TRUE(link()->sent().isEmpty());
    run->pay();
    ASSERT_TRUE(waitForStep(run, "thankyou"));
    EXPECT_EQ(terminal.frames.size(), 1) << "one sale only";
    const QList<Json> bodies = recordBodies();
    ASSERT_EQ(bodies.size(), 2);
    // The same reference in both attempts marks them as one payment.
    EXPECT_EQ(bodies[0]["POSReferenceNumber"], bodies[1]["POSReferenceNumber"]);
    EXPECT_EQ(link()->sent(), QStringList{"payment_complete"});
}

TEST_F(CardRunTest, AfterCancelTheRunTakesNoInput)
{
    settings(true, false);
    auto* run = startRun();
    ASSERT_NE(run, nullptr);
    run->cancel();
    EXPECT_EQ(link()->sent(), QStringList{"cancel"});
    // Both calls must be without effect: no frame reaches the terminal, and the tip stays at the
    // default 7.50 instead of 3.
    run->pay();
    run->setTip(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(terminal.frames.isEmpty());
    EXPECT_DOUBLE_EQ(run->tip(), 7.5);
    // The same order sent again keeps the run and its state.
    startRun();
    // The pointer is compared, so a new run with the same values would not pass. A fresh run would
    // also lose the cancelled state and let the guest pay.
    EXPECT_EQ(page()->cardRun(), run);
    EXPECT_TRUE(run->cancelled());
}

}  // namespace

// Cancelling after the card may have been charged must not look like a plain cancel. An approval
// is recorded once more; if that fails, or if the outcome is unknown, the sale is handed to window
// 0 with all it needs to go on. The same holds when window 0 replaces the run.
TEST_F(CardRunTest, CancelWithTheCardChargedRecordsItOrHandsItToWindowZero)
{
    struct Case {
        const char* what;
        bool unanswered;         // the terminal's answer cannot be read: the outcome is unknown
        int recordFailures;      // of the order server, the sale's own record included
        QString sent;            // what window 0 is told
        const char* handedOver;  // what the message hands over, if anything
        bool replaced = false;   // window 0 puts the order view up instead of the guest's Cancel
    };
    // The sale's own record uses up the first failure. With 1, the attempt made on Cancel is taken
    // and the payment is complete; with 2, that attempt is refused as well and the approval is
    // handed over. With an unreadable answer there is no approval to record, so the sale itself is
    // handed over.
    const Case cases[] = {
        {"an approval the order server takes on Cancel", false, 1, "payment_complete", nullptr},
        {"an approval the order server still refuses", false, 2, CustomerDisplayCard::kHandOverMethod, "approval"},
        {"a sale the terminal never answered", true, 0, CustomerDisplayCard::kHandOverMethod, "sale"},
        {"replaced: an approval the order server takes", false, 1, "payment_complete", nullptr, true},
        {"replaced: an approval the order server still refuses", false, 2, CustomerDisplayCard::kHandOverMethod,
         "approval", true},
        {"replaced: a sale the terminal never answered", true, 0, CustomerDisplayCard::kHandOverMethod, "sale", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings(true, false);
        recordFailures = c.recordFailures;
        // The cases share one terminal, and each expects exactly one frame of its own.
        terminal.frames.clear();
        if (c.unanswered) terminal.script.append({200, "garbage"});
        // Sending a known order again keeps its run, so each case needs a new id.
        const QString orderId = QStringLiteral("o-c%1").arg(++n);
        send("reset");  // a run of its own for each order
        send("credit_card_payment",
             text(OrderJson(orderId).number("12").status("open").subtotal(45).tax(5).total(50).json()));
        auto* run = page() ? page()->cardRun() : nullptr;
        ASSERT_NE(run, nullptr);
        // Messages add up over the cases, so a new one is recognised by the count and not by an
        // empty list.
        const int sentBefore = int(link()->sent().size());
        run->pay();
        ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1 && !run->busy(); }, 10000));
        // Only an unreadable answer is expected to raise the alert here; it has to be closed
        // before the run can be cancelled.
        if (c.unanswered) {
            auto* alert = errorAlert();
            ASSERT_NE(alert, nullptr);
            alert->finish();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(run->step(), "tips");
        EXPECT_EQ(int(link()->sent().size()), sentBefore) << "nothing told yet";

        // Replacing the view may delete the run. The guarded pointer turns null in that case, and
        // the state is read only where the guest cancelled.
        QPointer<CustomerFacingDisplaySecondaryPage> shown(run);
        if (c.replaced)
            send("order", text(OrderJson(orderId).number("12").status("open").subtotal(45).tax(5).total(50).json()));
        else
            run->cancel();
        ASSERT_TRUE(testutil::waitUntil([&] { return int(link()->sent().size()) > sentBefore; }, 10000));
        EXPECT_EQ(link()->sent().last(), c.sent);
        EXPECT_FALSE(link()->sent().contains(QStringLiteral("cancel"))) << "the card is charged";
        EXPECT_EQ(terminal.frames.size(), 1) << "Cancel never charges again";
        if (!c.replaced) {
            ASSERT_FALSE(shown.isNull());
            // A recorded payment ends in the thank-you step and does not count as cancelled. A
            // handed-over one stays on the tip step, cancelled, so that the guest cannot pay a
            // second time.
            EXPECT_EQ(shown->step(), c.handedOver ? "tips" : "thankyou");
            EXPECT_EQ(shown->cancelled(), c.handedOver != nullptr);
        }
        // Recorded cases leave nothing for window 0 to take over.
        if (!c.handedOver) continue;
        ASSERT_TRUE(link()->lastArgument().has_value());
        const Json handed = Json::parse(link()->lastArgument()->toStdString());
        EXPECT_EQ(handed["orderId"], orderId.toStdString());
        EXPECT_TRUE(handed.contains(c.handedOver));
        // Window 0 keeps it for the order: its next attempt records it or sends the same sale.
        ProviderContainer windowZero;
        ASSERT_TRUE(CustomerDisplayCard::takeHandOver(windowZero, *link()->lastArgument()));
        const auto kept = cardSaleFor(windowZero, orderId);
        // Exactly one of the two is kept: an approval still to be recorded, or a sale whose
        // outcome is still open.
        EXPECT_EQ(kept->unrecordedApproval().has_value(), !c.unanswered);
        EXPECT_EQ(kept->unsettledSale().has_value(), c.unanswered);
        // The unset one must not be read, so the choice follows the same condition as the two
        // checks above.
        const QString reference =
            c.unanswered ? kept->unsettledSale()->reference : kept->unrecordedApproval()->reference();
        // The reference survives the hand-over unchanged, so the next attempt is about the charge
        // already made and not a new one.
        EXPECT_EQ(reference, paxsale::readSale(terminal.frames.first()).reference);
    }
}

}  // namespace customerdisplaytest
