/*
 * Drives the certificate sale page against an order server that remembers its lines. A tap becomes
 * a request, the handler changes the lines, and order() sends the whole card order back with its
 * totals worked out anew. The tests then compare the page's own order, the labels on screen and
 * the log of calls. SetUp signs in and goes straight to the page, so a test begins with no card
 * order started.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>

#include "../ui_home/home_fixture.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/pages/card_order_certificate_page/card_order_certificate_page.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

QByteArray certificateText(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace

// The order server keeps the lines: a certificate tap adds one line, a quantity of 0 removes it.
class CertificateSaleTest : public hometest::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            const QString query = QUrl::fromPercentEncoding(r.rawQuery);
            // Other traffic of the home page stays out of the log, which lets tests compare the
            // list of calls exactly.
            if (path.contains("cardorder"))
                calls << QString::fromLatin1(r.method) + ' ' + path + (r.hasQuery ? '?' + query : QString());
            if (path == "/api/cardorder/unlock") return FakeOrderServer::Answer::json(200, "true");
            if (r.method == "POST" && path == "/api/cardorder") return created;
            if (path == "/api/cardorder/detail/certificate") {
                const int id = query.section("certificate_id=", 1).toInt();
                // The counter never goes back, so an id is not used again after its line is
                // removed. Tapping the same tile twice gives two lines with a quantity of 1, not
                // one line with 2.
                lines.append(QJsonObject{{"id", QStringLiteral("c-%1").arg(++numbered)},
                                         {"cardNumber", QStringLiteral("CERT-%1").arg(numbered)},
                                         {"quantity", 1},
                                         {"subtotalAmount", id == 7 ? 25.0 : 50.0}});
                return order();
            }
            if (path == "/api/cardorder/detail/quantity") {
                // The id is followed by another parameter, so it is cut at the '&':
                // "detail_id=c-1&quantity=0" gives c-1 here and 0 on the next line.
                const QString line = query.section("detail_id=", 1).section('&', 0, 0);
                const int quantity = query.section("quantity=", 1).toInt();
                for (int i = 0; i < lines.size(); ++i)
                    if (lines[i].toObject()["id"].toString() == line) {
                        if (quantity == 0) {
                            // Removal shifts the later indexes, so the loop must not go on after
                            // it; the break below sees to that. Ids are unique, so one match is
                            // enough.
                            lines.removeAt(i);
                        } else {
                            // toObject() returns a copy, so the changed object has to be written
                            // back into the array. Changing the copy alone would leave the line as
                            // it was.
                            QJsonObject o = lines[i].toObject();
                            o["quantity"] = quantity;
                            lines[i] = o;
                        }
                        break;
                    }
                return order();
            }
            return homeAnswer(r);
        });
        extra["staffs"] = QJsonArray{gatetest::staffJson(1, "Anne", "1111", {{"certificateSell", true}})};
        // Ids and prices have to agree with the handler above, which charges 25 for id 7 and 50
        // for any other.
        extra["certificates"] = QJsonArray{QJsonObject{{"id", 7}, {"name", "Dinner for two"}, {"price", 25.0}},
                                           QJsonObject{{"id", 8}, {"name", "Chef's table"}, {"price", 50.0}}};
        openHome();
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
        window->router().push("/card-order-certificate");
        ASSERT_TRUE(waitForRoute("/card-order-certificate"));
        page = waitFor<CardOrderCertificatePage>("CardOrderCertificatePage");
        ASSERT_NE(page, nullptr);
    }

    // Treats a line's subtotalAmount as the price of one piece: 25 at quantity 2 and 50 at
    // quantity 1 give a subtotal of 100, and tips of 4 make the total 104.
    FakeOrderServer::Answer order() const
    {
        double total = 0;
        for (const auto& l : lines)
            total += l.toObject()["subtotalAmount"].toDouble() * l.toObject()["quantity"].toInt();
        return FakeOrderServer::Answer::json(200, certificateText(QJsonObject{{"id", "co-5"},
                                                                              {"cardOrderType", "certificate"},
                                                                              {"subtotalAmount", total},
                                                                              {"tipsAmount", tips},
                                                                              {"totalAmount", total + tips},
                                                                              {"detailsList", lines}}));
    }
    // Clicks, then waits until the page's order has exactly lineCount lines, which shows that the
    // server's answer has been taken in. It suits clicks that change the number of lines; if the
    // number is already right, it returns without waiting for an answer.
    bool tap(const QString& name, int lineCount)
    {
        if (!click(name)) return false;
        return testutil::waitUntil([&] { return page->order() && page->order()->detailsList.size() == lineCount; });
    }
    // Reads without checking, so the page must already hold an order with a line at that index;
    // wait with tap first.
    int quantityOf(int line) const { return page->order()->detailsList[line].quantity; }
    // Matches by prefix, so "POST /api/cardorder/detail" counts certificate and quantity calls
    // alike, whatever their query.
    int sent(const QString& prefix) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
    }

    CardOrderCertificatePage* page = nullptr;
    QJsonArray lines;
    int numbered = 0;
    // Read by order() while it answers, so a test sets it before the tap that should show it.
    double tips = 0;
    FakeOrderServer::Answer created =
        FakeOrderServer::Answer::json(200, R"({"id":"co-5","cardOrderType":"certificate"})");
    QStringList calls;
};

// The unlock and the creation go out before the first certificate and are not repeated for the
// second. The newest line takes the selection, and 25 + 50 shows as $75.00. Without tips the tips
// label is absent, rather than showing zero.
TEST_F(CertificateSaleTest, TilesStartTheCardOrderOnceAndSelectTheNewLine)
{
    ASSERT_TRUE(tap("CertificateTile_7", 1));
    ASSERT_TRUE(tap("CertificateTile_8", 2));
    EXPECT_EQ(calls, (QStringList{"POST /api/cardorder/unlock", "POST /api/cardorder",
                                  "POST /api/cardorder/detail/certificate?certificate_id=7",
                                  "POST /api/cardorder/detail/certificate?certificate_id=8"}))
        << calls.join(" | ").toStdString().c_str();
    EXPECT_EQ(page->selectedLine(), "c-2");
    EXPECT_EQ(find<QLabel>("CertificateTotal")->text(), "$75.00");
    EXPECT_EQ(find<QLabel>("CertificateTips"), nullptr);
    screenshot("counter_card_order_certificate");
}

// The cases share one line and build on each other: 1500 is cut to 999, 0 leaves that 999 alone,
// and 12 is taken as typed. Changing their order changes the expected quantities.
TEST_F(CertificateSaleTest, TheQuantityPopupKeepsQuantitiesBetweenOneAnd999)
{
    const struct {
        QString typed;
        int quantity;
    } cases[] = {{"1500", 999}, {"0", 999}, {"12", 12}};
    ASSERT_TRUE(tap("CertificateTile_7", 1));
    for (const auto& c : cases) {
        const int before = sent("POST /api/cardorder/detail/quantity");
        // Looked up again in each round, so no pointer is kept across an answer that may redraw
        // the lines.
        auto* quantity = find<QWidget>("CertificateLine_0")->findChild<QAbstractButton*>("CertificateLineQuantity");
        ASSERT_NE(quantity, nullptr);
        QTest::mouseClick(quantity, Qt::LeftButton, {}, quantity->rect().center());
        auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
        ASSERT_NE(popup, nullptr);
        for (const QChar digit : c.typed) popup->pressKey(digit);
        ASSERT_TRUE(answer("NumberInputDialog", "NumberInputConfirmButton"));
        // A zero brings no new quantity to wait for. For the other cases this wait comes before
        // the count, so the call has been sent and answered by then.
        if (c.typed != "0")
            ASSERT_TRUE(testutil::waitUntil([&] { return quantityOf(0) == c.quantity; })) << c.typed.toStdString();
        // A zero closes the popup and sends nothing.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }))
            << c.typed.toStdString();
        EXPECT_EQ(sent("POST /api/cardorder/detail/quantity") - before, c.typed == "0" ? 0 : 1)
            << c.typed.toStdString();
        EXPECT_EQ(quantityOf(0), c.quantity) << c.typed.toStdString();
    }
}

// Covers both ends of the range: 999 is the top, and a minus on a quantity of 1 sends quantity 0,
// which the server takes as removal.
TEST_F(CertificateSaleTest, PlusStopsAt999AndMinusOnOneRemovesTheLine)
{
    ASSERT_TRUE(tap("CertificateTile_7", 1));
    ASSERT_TRUE(tap("CertificateTile_8", 2));
    // The second certificate took the selection, so the first row is tapped to make c-1 the line
    // the buttons act on.
    QTest::mouseClick(find<QWidget>("CertificateLine_0"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(page->selectedLine(), "c-1");
    // Sets the quantity through the page itself instead of 998 taps. The task is kept in a
    // variable so that its end can be polled along with the new quantity.
    auto setting = page->_setQuantity(999);
    ASSERT_TRUE(testutil::waitUntil([&] { return setting.isReady() && quantityOf(0) == 999; }));
    ASSERT_TRUE(click("CertificateAdd"));
    ASSERT_TRUE(testutil::waitUntil([&] {
        return calls.last() == "POST /api/cardorder/detail/quantity?detail_id=c-1&quantity=999";
    })) << calls.join(" | ").toStdString();
    // Brought down to 1 so that a single minus reaches 0.
    auto lowering = page->_setQuantity(1);
    ASSERT_TRUE(testutil::waitUntil([&] { return lowering.isReady() && quantityOf(0) == 1; }));
    ASSERT_TRUE(tap("CertificateMinus", 1));
    EXPECT_EQ(calls.last(), "POST /api/cardorder/detail/quantity?detail_id=c-1&quantity=0");
    EXPECT_EQ(page->selectedLine(), "c-2");
    // Delete takes the last line; then nothing is selected and the actions send nothing.
    ASSERT_TRUE(tap("CertificateDelete", 0));
    EXPECT_FALSE(page->selectedLine().has_value());
    const int before = int(calls.size());
    for (const char* action : {"CertificateAdd", "CertificateMinus", "CertificateDelete"}) ASSERT_TRUE(click(action));
    // When nothing should be sent there is no answer to wait for, so the event loop runs until
    // idle before the calls are counted again.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(calls.size(), before);
    // The card order still exists here but has no lines, and paying gives the same message as with
    // no order at all.
    ASSERT_TRUE(click("CertificatePay"));
    EXPECT_EQ(qobject_cast<StatusAlert*>(waitForOverlay("InfoAlert"))->message(), "The order is empty.");
}

TEST_F(CertificateSaleTest, TipsShowOnlyWhenTheOrderHasThem)
{
    tips = 4;
    ASSERT_TRUE(tap("CertificateTile_7", 1));
    ASSERT_NE(waitFor<QLabel>("CertificateTips"), nullptr);
    EXPECT_EQ(find<QLabel>("CertificateTips")->text(), "$4.00");
    EXPECT_EQ(find<QLabel>("CertificateTotal")->text(), "$29.00");
}

// The page refuses by itself: no card order is created and no card-order call goes out.
TEST_F(CertificateSaleTest, PayWithoutCertificatesSaysTheOrderIsEmpty)
{
    ASSERT_TRUE(click("CertificatePay"));
    EXPECT_EQ(qobject_cast<StatusAlert*>(waitForOverlay("InfoAlert"))->message(), "The order is empty.");
    EXPECT_TRUE(calls.isEmpty()) << calls.join(" | ").toStdString();
}

// The page stops at the failed creation, so the certificate is not asked for and no half-made
// order is kept. Waiting for the alert first makes sure the failure has been handled before the
// calls are counted.
TEST_F(CertificateSaleTest, AFailedCardOrderAddsNoCertificate)
{
    created = FakeOrderServer::Answer::empty(500);
    ASSERT_TRUE(click("CertificateTile_7"));
    ASSERT_NE(waitForOverlay("FailedAlert"), nullptr);
    EXPECT_EQ(sent("POST /api/cardorder/detail"), 0);
    EXPECT_FALSE(page->order().has_value());
}
