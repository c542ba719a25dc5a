#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "providers/taking_order.h"
#include "services/cloud/cloud_client.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_cloud.h"
#include "support/fake_order_server.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "ui/controls_fixture.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/ebt_view.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/voucher_views.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "utils/translator.h"

namespace {

// The voucher's number travels in paymentTypeNote, which is where the view's rows get the number
// they show.
QJsonObject voucherPayment(const QString& number, double amount)
{
    return {{"paymentType", "voucher"}, {"paymentTypeNote", number}, {"paidAmount", amount}};
}

// The balance is set directly and not worked out from the payments, so a test states both.
QJsonObject orderJson(double balance, QJsonArray payments = {})
{
    return OrderJson("o-1").status("open").balance(balance).payments(payments);
}

Order orderOf(const QJsonObject& o)
{
    // Goes through JSON text because the order is written with Qt's JSON types and parsed with
    // another library. The order is therefore read by the same fromJson as any order in JSON form.
    return Order::fromJson(Json::parse(QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString()));
}

// Common ground for all views in this file; the EBT and certificate fixtures build on its server,
// its held order and its callback counters.
class VoucherViewsTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ASSERT_TRUE(counterpostest::useBranchOn(server));
        Translator::setLanguage(QStringLiteral("en_US"));
        // The handler reads reply when a request arrives, not when it is installed, so a test can
        // change the next answer at any time. Paths outside /v2/payment are not answered here and
        // fall through to the server's own handling.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (!r.rawPath.startsWith("/v2/payment")) return std::nullopt;
            return FakeOrderServer::Answer::json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
        });
        hold(orderJson(40));
    }
    void TearDown() override
    {
        ControlsTest::TearDown();
        counterpostest::releaseChannels();
    }
    void hold(const QJsonObject& order)
    {
        // Runs the task to its end, so the order is in the provider before a view is opened on it.
        ASSERT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(orderOf(order))));
    }
    bool waitRequests(int count)
    {
        return testutil::waitUntil([&] { return server.requests().size() >= count; }, 3000);
    }
    static QString label(QWidget* in, const QString& name)
    {
        auto* l = in->findChild<QLabel*>(name);
        // A missing label gives a text that names it, so the comparison fails with a readable
        // message and no null pointer is used.
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }

    FakeOrderServer server;
    // The order sent back for the next payment request. It must be set before the tap that sends
    // the request.
    QJsonObject reply;
    int closes = 0;
    int paids = 0;
};

TEST_F(VoucherViewsTest, VoucherSearchPaysAndListsEveryVoucherPayment)
{
    // The cash payment sits between the two vouchers on purpose of the row check: it must neither
    // get a row nor count towards the 5.25 + 4.75 = 10.00.
    const QJsonArray two{voucherPayment("V-100", 5.25), QJsonObject{{"paymentType", "cash"}, {"paidAmount", 3.0}},
                         voucherPayment("V-200", 4.75)};
    VoucherView* view = show(new VoucherView(
        context(), orderOf(orderJson(40)), [&] { ++closes; }, [&] { ++paids; }));
    EXPECT_EQ(label(view, "VoucherViewAmountDue"), "$40.00");
    EXPECT_EQ(label(view, "VoucherViewVoucherAmount"), "$0.00");

    // A blank number is refused in the input; nothing is sent.
    ASSERT_TRUE(type(QStringLiteral("VoucherViewInput"), QStringLiteral("   ")));
    ASSERT_TRUE(tap(view, "VoucherViewSearchButton"));
    EXPECT_TRUE(find<QLabel>("VoucherViewInputError")->isVisible());
    EXPECT_EQ(label(view, "VoucherViewInputError"), QStringLiteral("This field is required"));
    // Spaces alone count as empty, although spaces around a real number are kept, as the next
    // search shows.
    EXPECT_TRUE(server.requests().isEmpty());

    reply = orderJson(30, two);
    find<QLineEdit>("VoucherViewInput")->setText(QStringLiteral(" V-200"));
    ASSERT_TRUE(tap(view, "VoucherViewSearchButton"));
    // The paid callback is the sign that the answer has been handled; labels and rows are read
    // only after it.
    ASSERT_TRUE(testutil::waitUntil([&] { return paids == 1; }, 3000));
    const auto& sent = server.requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.rawPath, "/v2/payment/voucher");
    // The leading space must arrive as typed, so the view does not trim the number. Full decoding
    // turns the encoded space back into a plain one for the comparison.
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(sent.rawQuery)).queryItemValue("voucher", QUrl::FullyDecoded), " V-200");
    EXPECT_FALSE(find<QLabel>("VoucherViewInputError")->isVisible());
    EXPECT_EQ(find<QLineEdit>("VoucherViewInput")->text(), " V-200");
    EXPECT_FALSE(view->isFinished());  // the voucher view stays open after a payment

    // Two voucher rows (the cash payment is not one), the voucher amount their sum.
    const auto rows = view->findChildren<QWidget*>("VoucherViewRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(label(rows[0], "VoucherViewRowNumber"), "V-100");
    EXPECT_EQ(label(rows[1], "VoucherViewRowAmount"), "$4.75");
    // Added up in cents, 525 + 475, which avoids the rounding of sums in dollars.
    EXPECT_EQ(view->voucherCents(), 1000);
    EXPECT_EQ(label(view, "VoucherViewVoucherAmount"), "$10.00");
    EXPECT_EQ(label(view, "VoucherViewAmountDue"), "$30.00");
    screenshot(QStringLiteral("voucher_view"));

    // Deleting one removes only that voucher, and the paid action does not run.
    reply = orderJson(35.25, QJsonArray{voucherPayment("V-100", 5.25)});
    ASSERT_TRUE(tap(rows[1], "VoucherViewRowDelete"));
    // The rows are searched afresh each time; the pointers in the earlier list may belong to
    // widgets that the answer has replaced.
    ASSERT_TRUE(testutil::waitUntil([&] { return view->findChildren<QWidget*>("VoucherViewRow").size() == 1; }, 3000));
    EXPECT_EQ(server.last().method, "DELETE");
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(server.last().rawQuery)).queryItemValue("voucher"), "V-200");
    EXPECT_EQ(view->voucherCents(), 525);
    // The delete request is answered with an order just like a payment, but it must not count as
    // one.
    EXPECT_EQ(paids, 1);
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(tap(view, "VoucherViewCloseButton"));
    EXPECT_EQ(closes, 1);
}

TEST_F(VoucherViewsTest, CouponKeysFollowTheModeAndTheCaps)
{
    struct Case {
        const char* what;
        bool percent;
        QStringList keys;  // "<" backspace, "s<n>" the suggestion n
        QString shown;
    };
    // Past 100 the percentage drops to 99 and not to 100: after 1 and 0 the next 1 would make 101.
    // Amounts shift in as cents, so 1500 is $15.00, but a suggestion is in whole dollars and s5
    // gives $5.00, not 5 cents.
    const QList<Case> cases{
        {"percent above 100 becomes 99", true, {"1", "0", "1"}, "99 %"},
        {"100 percent stays", true, {"1", "0", "0"}, "100 %"},
        {"percent backspace", true, {"4", "5", "<"}, "4 %"},
        {"amount enters from the right", false, {"1", "5", "0", "0"}, "$ 15.00"},
        {"double zero", false, {"5", "00"}, "$ 5.00"},
        {"thousands", false, {"1", "2", "3", "4", "5", "6"}, "$ 1,234.56"},
        {"amount backspace", false, {"1", "2", "3", "<"}, "$ 0.12"},
        {"amount suggestion is dollars", false, {"s5"}, "$ 5.00"},
        {"percent suggestion", true, {"s35"}, "35 %"},
        {"backspace on empty", true, {"<"}, "0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CouponView* view = show(new CouponView(
            context(), [&] { ++closes; }, [&] { ++paids; }));
        // The view opens in percent mode, so only the amount cases need the tab.
        if (!c.percent) ASSERT_TRUE(tap(view, "CouponViewByAmount"));
        for (const QString& k : c.keys) {
            if (k == "<")
                ASSERT_TRUE(tap(view, "BackSpaceButton"));
            else if (k.startsWith('s'))
                ASSERT_TRUE(tap(view, "CouponViewSuggestion-" + k.mid(1)));
            else
                ASSERT_TRUE(tap(view, "PinpadNumber-" + k));
        }
        EXPECT_EQ(label(view, "CouponViewInput"), c.shown);
        view->finish();
        // The next case opens a view with the same object names, so this one has to be closed
        // first.
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(VoucherViewsTest, CouponEnterSendsTypeAndValueOrClosesAtZero)
{
    struct Case {
        bool percent;
        QStringList keys;
        QString type;
        double value;
    };
    // A percentage is sent as a fraction, 15 as 0.15, while an amount is sent in dollars, 1500
    // cents as 15.0. The type in the request tells the server how to read the value.
    const QList<Case> cases{{true, {"1", "5"}, "percent", 0.15}, {false, {"1", "5", "0", "0"}, "amount", 15.0}};
    reply = orderJson(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // Emptied for each case so that the count of one below covers this case alone.
        server.clear();
        // The counter runs on through the loop, so each case waits for one more than it found.
        const int before = paids;
        CouponView* view = show(new CouponView(
            context(), [&] { ++closes; }, [&] { ++paids; }));
        if (!c.percent) ASSERT_TRUE(tap(view, "CouponViewByAmount"));
        for (const QString& k : c.keys) ASSERT_TRUE(tap(view, "PinpadNumber-" + k));
        if (c.percent) screenshot(QStringLiteral("coupon_view"));
        ASSERT_TRUE(tap(view, "CouponViewEnter"));
        ASSERT_TRUE(testutil::waitUntil([&] { return paids == before + 1; }, 3000));
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.last().rawPath, "/v2/payment/coupon");
        const QJsonObject body = QJsonDocument::fromJson(server.last().body).object();
        EXPECT_EQ(body["couponType"].toString(), c.type);
        EXPECT_NEAR(body["value"].toDouble(), c.value, 1e-9);
        view->finish();
        ASSERT_TRUE(waitClosed());
    }

    // Switching the tab starts again at zero; enter at zero closes without a request.
    server.clear();
    CouponView* view = show(new CouponView(
        context(), [&] { ++closes; }, [&] { ++paids; }));
    ASSERT_TRUE(tap(view, "PinpadNumber-7"));
    ASSERT_TRUE(tap(view, "CouponViewByAmount"));
    EXPECT_EQ(label(view, "CouponViewInput"), "$ 0.00");
    ASSERT_TRUE(tap(view, "CouponViewEnter"));
    // One close in the whole test: finish in the loop above ends a view without running the close
    // callback, while enter at zero runs it.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

// ---- EBT ----

QJsonObject detail(const QString& id, int menuItem, int quantity, double subtotal, double total, double tax)
{
    // The subtotal is for the whole line, not for one piece: quantity 2 with 10.0 means $10.00 for
    // both. The name here is deliberately unlike the store's, which shows which of the two a view
    // displays.
    return {{"id", id},
            {"menuItemID", menuItem},
            {"menuItemName", "Item " + id},
            {"quantity", quantity},
            {"subtotalAmount", subtotal},
            {"totalAmount", total},
            {"taxAmount", tax}};
}

// Adds a store with two known items and an order with three lines. The lines are kept as a member
// so that a test can change them before it opens the view.
class EbtViewTest : public VoucherViewsTest {
protected:
    void SetUp() override
    {
        // The base class has already put its own order of $40 in place; the hold further down
        // replaces it.
        VoucherViewsTest::SetUp();
        // Item 1 is for food stamps, item 2 is not; item 3 (an open item) is not in the store.
        const QJsonObject data{
            {"menuItems", QJsonArray{QJsonObject{{"id", 1}, {"name", "Bread"}, {"isFoodStampItem", true}},
                                     QJsonObject{{"id", 2}, {"name", "Soap"}, {"isFoodStampItem", false}}}}};
        StoreSnapshot::Parts parts;
        parts.data = std::make_shared<Data>(
            Data::fromJson(Json::parse(QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString())));
        // Item names are kept by language, so they are entered under the current one. Bread and
        // Soap are what the view is expected to show.
        for (const auto& [id, name] : {std::pair{1, "Bread"}, std::pair{2, "Soap"}})
            parts.menuItemNames.add(id, LocalStorage::currentLanguage(), QString::fromLatin1(name));
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
        QJsonObject order = orderJson(32.5);
        // The total differs from the balance of 32.50, so a view that charged the wrong one of the
        // two would be noticed.
        order["totalAmount"] = 36.5;
        order["seatList"] = QJsonArray{QJsonObject{
            {"seatNumber", 1},
            {"detailsList", QJsonArray{detail("a", 1, 2, 10.0, 10.80, 0.80), detail("b", 2, 3, 6.0, 6.48, 0.48),
                                       detail("c", 3, 1, 4.0, 4.0, 0)}}}};
        hold(order);
        const Order held = orderOf(order);  // the details view reads this order: keep it alive
        for (const OrderDetail& d : held.getDetails()) lines.append(d);
    }
    EbtView* open()
    {
        // The pay callback only records what it is given, in order. Nothing is charged from here.
        return show(new EbtView(
            context(), lines, [&](QVariantMap m) { paid.append(m); }, [&] { ++closes; }));
    }
    void useTerminal(const QString& type)
    {
        auto settings = window->container().notifier(posTerminalSettingsProvider);
        // Works on a copy of the current setting and changes the terminal type alone, so the other
        // payment settings survive.
        PosTerminalPaymentSetting payment = settings->state().paymentSetting;
        payment.terminalType = type;
        settings->setPaymentSetting(payment);
    }
    QList<OrderDetail> lines;
    QList<QVariantMap> paid;
};

TEST_F(EbtViewTest, FoodStampLinesMakeTheEligibleAmount)
{
    // The groups are summed from the subtotals before tax: the bread counts 1000 cents, not the
    // 1080 of its total, and the soap 600, not 648. A line whose item the store does not know
    // cannot be classed and adds to neither sum.
    const EbtLineGroups groups = EbtLineGroups::of(lines, window->container().read(storeSnapshotProvider)->data());
    ASSERT_EQ(groups.foodStamp.size(), 1);
    ASSERT_EQ(groups.other.size(), 1);  // the open item is in neither group
    EXPECT_EQ(groups.foodCents, 1000);
    EXPECT_EQ(groups.otherCents, 600);

    EbtView* view = open();
    EXPECT_EQ(view->kind(), "food");
    EXPECT_EQ(view->amountCents(), 1000);
    // The figures in brackets are pieces and not lines: one line of two loaves gives 2, one line
    // of three soaps gives 3.
    EXPECT_EQ(label(view, "EbtViewStampHeader"), QStringLiteral("Food Stamp Items") + " (2)");
    EXPECT_EQ(label(view, "EbtViewOtherHeader"), QStringLiteral("Other Items") + " (3)");
    EXPECT_EQ(label(view, "EbtViewStampTotal"), QStringLiteral("Item Total") + ": $10.00");
    EXPECT_EQ(view->findChild<QPushButton*>("EbtViewAmount")->text(), "$10.00");
    const auto shownLines = view->findChildren<QLabel*>("EbtViewLineName");
    ASSERT_EQ(shownLines.size(), 2);
    // The name comes from the store's item names, not from the line, which says "Item a".
    EXPECT_EQ(shownLines[0]->text(), "Bread");
    EXPECT_EQ(shownLines[1]->text(), "Soap");
    screenshot(QStringLiteral("ebt_view_food"));

    // Cash charges the balance; back to food resets to the eligible amount.
    ASSERT_TRUE(tap(view, "EbtViewCash"));
    // Cash is not tied to the eligible items: it starts at the held order's balance of $32.50, not
    // at its total of $36.50.
    EXPECT_EQ(view->amountCents(), 3250);
    EXPECT_EQ(label(view, "EbtViewTotal"), "$36.50");
    EXPECT_EQ(label(view, "EbtViewBalance"), "$32.50");
    EXPECT_EQ(label(view, "EbtViewAmountCaption"), QStringLiteral("EBT Cash Amount"));
    screenshot(QStringLiteral("ebt_view_cash"));
    // A typed amount belongs to the tab it was typed on; returning to food starts from the full
    // eligible amount again.
    view->enterAmount(3);
    ASSERT_TRUE(tap(view, "EbtViewFood"));
    EXPECT_EQ(view->amountCents(), 1000);

    ASSERT_TRUE(tap(view, "EbtViewPay"));
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0]["ebtType"].toString(), "food");
    // The view counts in cents, but its caller gets dollars.
    EXPECT_DOUBLE_EQ(paid[0]["ebtAmount"].toDouble(), 10.0);
    EXPECT_TRUE(server.requests().isEmpty());  // the view posts nothing
    ASSERT_TRUE(tap(view, "EbtViewCloseButton"));
    EXPECT_EQ(closes, 1);
}

TEST_F(EbtViewTest, TypedAmountsOnlyLowerTheAmountElseGoBackToTheFull)
{
    EbtView* view = open();
    ASSERT_TRUE(tap(view, "EbtViewCash"));
    view->enterAmount(20);  // below 32.50
    EXPECT_EQ(view->amountCents(), 2000);
    // A typed amount is taken only if it is below the current one; otherwise the full balance
    // comes back. From 20.00, 5 is lower and gives 500. Then 8 is above 5 and gives 3250, 8 again
    // is below 32.50 and gives 800, and a third 8 is equal, not lower, and gives 3250. The steps
    // depend on each other, so their order matters.
    const QList<std::pair<double, qint64>> steps{{5, 500}, {8, 3250}, {8, 800}, {8, 3250}};
    for (const auto& [typed, cents] : steps) {
        view->enterAmount(typed);
        EXPECT_EQ(view->amountCents(), cents) << typed;
    }

    // Through the money popup; dismissing it changes nothing.
    ASSERT_TRUE(tap(view, "EbtViewAmount"));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
    ASSERT_TRUE(popup);
    // The popup's keys shift in as cents as well: 1, 2, 5, 0 make 1250.
    for (const char* k : {"1", "2", "5", "0"}) popup->pressKey(QString::fromLatin1(k));
    ASSERT_TRUE(click("NumberInputConfirmButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return view->amountCents() == 1250; }, 3000));
}

TEST_F(EbtViewTest, ZeroAmountDisablesPayAndBalanceCheckFollowsTheTerminal)
{
    // Done before the view opens, because it gets the lines at that point. Soap and the open item
    // remain, and neither is eligible.
    lines.removeAt(0);  // no food-stamp lines left
    EbtView* view = open();
    EXPECT_EQ(view->amountCents(), 0);
    EXPECT_FALSE(view->findChild<QPushButton*>("EbtViewPay")->isEnabled());

    useTerminal("none");
    ASSERT_TRUE(tap(view, "EbtViewCheckBalance"));
    // Gives an alert the chance to open before the test checks that there is none.
    QCoreApplication::processEvents();
    EXPECT_FALSE(find<Overlay>("FailedAlert"));
    EXPECT_FALSE(find<Overlay>("InfoAlert"));

    // A terminal without a balance inquiry answers nothing: the failure names it.
    useTerminal("spin");
    ASSERT_TRUE(tap(view, "EbtViewCheckBalance"));
    ASSERT_TRUE(waitForOverlay("FailedAlert"));
    // Only the fixed beginning is compared; the rest is the text of the failure itself.
    EXPECT_TRUE(find<QLabel>("StatusAlertMessage")->text().startsWith("EBT check balance exception : "));
    EXPECT_EQ(view->kind(), "food");
}

TEST_F(EbtViewTest, EbtSalesAreRefusedWithoutARequest)
{
    // The call returns a pay callback of the kind the view takes, and it is run at once with the
    // same two keys that the view sends.
    EbtView::salesUnavailable(context())({{"ebtType", "food"}, {"ebtAmount", 10.0}});
    ASSERT_TRUE(waitForOverlay("FailedAlert"));
    EXPECT_EQ(find<QLabel>("StatusAlertMessage")->text(), "EBT sales are not available");
    EXPECT_TRUE(server.requests().isEmpty());
}

// ---- certificates ----

class CertificateViewTest : public VoucherViewsTest {
protected:
    // Adds the second server for the certificate list and a signed-in staff member, whose nickname
    // goes out with the payment.
    void SetUp() override
    {
        VoucherViewsTest::SetUp();
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        Staff ann;
        ann.id = 1;
        ann.nickName = QStringLiteral("Ann");
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(ann)));
    }
    void TearDown() override
    {
        // The address override is not part of the fixture, so it would outlive the test and point
        // later ones at a server that is gone.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        VoucherViewsTest::TearDown();
    }
    void answer(FakeOrderServer::Answer a)
    {
        // The answer is copied into the handler, which is used long after this function returns.
        // It replies to every path, so a test has to look at the path itself.
        cloud.setHandler([a](const FakeOrderServer::Request&) -> std::optional<FakeOrderServer::Answer> { return a; });
    }
    CertificateView* open()
    {
        // The list is requested on opening, so answer must be called before this.
        return show(new CertificateView(
            context(), orderOf(orderJson(40)), [&] { ++closes; }, [&] { ++paids; }));
    }
    FakeCloud cloud;
};

TEST_F(CertificateViewTest, QuantitiesSendEachIdAsOftenAsChosen)
{
    answer(FakeCloud::envelope(0, Json::array({{{"id", 7}, {"name", "Dinner for two"}, {"amt", 12.5}},
                                               {{"id", 8}, {"name", "Lunch"}, {"amt", 9.99}},
                                               {{"id", 9}, {"name", "Dessert"}, {"amt", 4.25}}})));
    // The balance left after redeeming: 40.00 less 29.25.
    reply = orderJson(10.75);
    CertificateView* view = open();
    // The rows appear only when the list has arrived, so the test waits for all three before it
    // taps one.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return view->findChildren<QWidget*>("CertificateViewRow").size() == 3; }, 3000));
    EXPECT_EQ(cloud.last().rawPath, "/api/v1/certificates");

    // "OK" without quantities sends nothing.
    ASSERT_TRUE(tap(view, "CertificateViewOk"));
    EXPECT_TRUE(server.requests().isEmpty());

    // Through the popup: two of certificate 7.
    ASSERT_TRUE(tap(view, "CertificateViewRowQuantity", 0));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
    ASSERT_TRUE(popup);
    popup->pressKey("2");
    ASSERT_TRUE(click("NumberInputConfirmButton"));
    // A quantity is expressed by repeating the id, so two of certificate 7 read as 7, 7. The
    // payment request uses the same form.
    ASSERT_TRUE(testutil::waitUntil([&] { return view->redeemedIds() == QList<int>{7, 7}; }, 3000));
    view->setQuantity(8, 3);
    view->setQuantity(9, 1);
    ASSERT_TRUE(tap(view, "CertificateViewRowClear", 1));  // certificate 8 back to none
    // Certificate 8 was set to 3 and then cleared, so its 9.99 must not appear: 2500 + 425 = 2925
    // cents.
    EXPECT_EQ(view->certificateCents(), 2 * 1250 + 425);
    EXPECT_EQ(label(view, "CertificateViewAmount"), "$29.25");
    EXPECT_EQ(view->findChildren<QPushButton*>("CertificateViewRowQuantity")[0]->text(), "2");
    screenshot(QStringLiteral("certificate_view"));

    ASSERT_TRUE(tap(view, "CertificateViewOk"));
    ASSERT_TRUE(testutil::waitUntil([&] { return paids == 1; }, 3000));
    EXPECT_EQ(server.last().rawPath, "/v2/payment/certificate");
    const QJsonObject body = QJsonDocument::fromJson(server.last().body).object();
    // The ids follow the order of the list, and a certificate with quantity zero is left out
    // entirely.
    EXPECT_EQ(body["certificates"].toArray(), (QJsonArray{7, 7, 9}));
    EXPECT_EQ(body["staff"].toString(), "Ann");
}

TEST_F(CertificateViewTest, AFailedLoadGivesAnEmptyList)
{
    answer(FakeOrderServer::Answer::json(500, "{}"));
    CertificateView* view = open();
    ASSERT_TRUE(testutil::waitUntil([&] { return cloud.requests().size() == 1; }, 3000));
    EXPECT_TRUE(view->entries().isEmpty());
    // With no entries there is nothing to redeem, so the button must not lead to a payment
    // request.
    ASSERT_TRUE(tap(view, "CertificateViewOk"));
    // The failed load's log line may reach the order server; no payment may.
    for (const auto& r : server.requests()) EXPECT_TRUE(r.rawPath.startsWith("/api/log/")) << r.rawPath.toStdString();
}

}  // namespace
