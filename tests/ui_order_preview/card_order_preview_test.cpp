// The card-order preview: side-bar buttons by status and age, stamps, totals, printing (lock,
// fetch, print, unlock always) and the answers; the card-order line list with quantities.
#include <QAbstractButton>

#include "order_preview_fixture.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/widgets/order_preview/card_order_preview_dialog.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_stamps.h"
#include "ui/shared_widgets/layout_helpers.h"

namespace orderpreviewtest {

// The figures agree with each other: cards of 50.00 and 25.00 make the subtotal of 75.00, tips are
// 0, and one cash payment covers the total. Tests that need a variation change the returned
// object.
QJsonObject aCardOrder(const QString& status, const DateTime& created)
{
    return CardOrderJson("co-1")
        .createdBy("Ann")
        .created(created.toIso8601String())
        .status(status)
        .subtotal(75.0)
        .tips(0.0)
        .total(75.0)
        .cards(
            {QJsonObject{{"id", "cd-1"}, {"quantity", 2}, {"displayedCardNumber", "****1234"}, {"totalAmount", 50.0}},
             QJsonObject{{"id", "cd-2"}, {"quantity", 1}, {"displayedCardNumber", "****9876"}, {"totalAmount", 25.0}}})
        .payments({QJsonObject{{"paymentType", "cash"}, {"paidAmount", 75.0}}});
}

class CardOrderPreviewTest : public OrderPreviewTest {
protected:
    // Each call replaces shown, so closed and result refer to the dialog opened last. The order
    // goes through JSON text, so the dialog gets what CardOrder::fromJson makes of it. The result
    // is nullptr if the dialog does not come up.
    CardOrderPreviewDialog* open(const QJsonObject& order)
    {
        cardOrder = order;
        shown = show(new CardOrderPreviewDialog(window->context(), CardOrder::fromJson(parse(compact(order)))));
        return qobject_cast<CardOrderPreviewDialog*>(waitForOverlay(QStringLiteral("CardOrderPreviewDialog")));
    }
    // Lists what the user can see, from top to bottom. Hidden buttons are dropped, and the sort by
    // y is needed because findChildren does not follow the layout. y is relative to the parent, so
    // the order holds for buttons that share one.
    QStringList sideBar(CardOrderPreviewDialog* dialog) const
    {
        QList<QAbstractButton*> found;
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith("CardOrderPreview") && b->isVisible()) found << b;
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QStringList names;
        for (auto* b : found) names << b->objectName();
        return names;
    }
    void close()
    {
        // Alerts go first, because an alert lying above the dialog would be the top overlay and
        // would be finished in its place.
        dismissAlerts();
        if (Overlay* top = window->overlays().top()) top->finish();
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    }
    std::shared_ptr<Shown> shown;
};

TEST_F(CardOrderPreviewTest, VoidIsOfferedForAPaidCardOrderUnder24WholeHours)
{
    const QString voidB = "CardOrderPreviewVoidButton", print = "CardOrderPreviewPrintButton",
                  tip = "CardOrderPreviewTipAdjustButton";
    // The age is in minutes so that the cases can sit on either side of the limit. paid and voided
    // are the expected opacities of the two stamps.
    struct Case {
        const char* name;
        QString status;
        qint64 minutesAgo;
        QStringList buttons;
        double paid, voided;
    };
    // The limit itself is already too late: 23 * 60 + 59 = 1439 minutes still offers Void, 24 * 60
    // = 1440 does not. Tip adjust depends on the status alone here and stays for the older paid
    // order.
    const Case cases[] = {
        {"paid 23 h 59 m ago", "paid", 23 * 60 + 59, {voidB, print, tip}, 0.9, 0},
        {"paid 24 h ago", "paid", 24 * 60, {print, tip}, 0.9, 0},
        {"void", "void", 60, {print}, 0, 0.9},
        {"open", "open", 60, {print}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject order = aCardOrder(c.status, noon().addSeconds(-c.minutesAgo * 60));
        if (c.status == QLatin1String("void")) order["voidReason"] = "Wrong amount";
        auto* dialog = open(order);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(sideBar(dialog), c.buttons);
        auto* paid = dialog->findChild<PaidStamp*>();
        auto* voided = dialog->findChild<VoidStamp*>();
        // Both stamps exist whatever the status; the one that does not apply is drawn with opacity
        // 0. That is why the cases compare opacities and not whether a stamp can be found.
        ASSERT_TRUE(paid && voided);
        EXPECT_DOUBLE_EQ(paid->opacity(), c.paid);
        EXPECT_DOUBLE_EQ(voided->opacity(), c.voided);
        EXPECT_DOUBLE_EQ(paid->angle(), -15);
        EXPECT_DOUBLE_EQ(voided->angle(), 15);
        if (c.voided > 0) {
            // Fatal on purpose, because the next line reads index 1. The reason is the stamp's
            // second line.
            ASSERT_EQ(voided->lines().size(), 2);
            EXPECT_EQ(voided->lines()[1].text, "Wrong amount");
        }
        close();
    }
    EXPECT_TRUE(server.requests().isEmpty()) << "showing asks the server for nothing";
}

TEST_F(CardOrderPreviewTest, HeaderLinesTotalsAndPayments)
{
    // 3600 seconds before the fixture's noon, which the header has to show as 11:00 AM.
    QJsonObject order = aCardOrder("paid", noon().addSeconds(-3600));
    auto* dialog = open(order);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText("CardOrderPreviewCreated"), "12-15-2026 11:00 AM");
    EXPECT_EQ(labelText("CardOrderPreviewCreatedBy"), "Ann");
    QStringList lines;
    for (auto* n : dialog->findChildren<QLabel*>("CardOrderDetailPreviewNumber")) lines << n->text();
    EXPECT_EQ(lines, (QStringList{"****1234", "****9876"}));
    EXPECT_TRUE(dialog->findChildren<QLabel*>("CardOrderDetailPreviewQuantity").isEmpty()) << "no quantities here";
    EXPECT_EQ(dialog->findChild<QLabel*>("CardOrderDetailPreviewNumber")->font().weight(), QFont::DemiBold);
    auto row = [&](const char* name) {
        auto* r = dialog->findChild<LeftRightText*>(QString::fromLatin1(name));
        return r ? r->left()->text() + "=" + r->right()->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(row("CardOrderPreviewSubtotal"), "Subtotal=$75.00");
    EXPECT_EQ(row("CardOrderPreviewTips"), "<none>") << "no tips, no row";
    EXPECT_EQ(row("CardOrderPreviewTotal"), "Total=$75.00");
    EXPECT_EQ(row("CardOrderPreviewPayment"), "Cash=$75.00");
    screenshot(QStringLiteral("card_order_preview"));
    close();

    // Only the tips change. At 0 the row was left out altogether, at 5.0 it has to appear.
    order["tipsAmount"] = 5.0;
    ASSERT_NE(dialog = open(order), nullptr);
    EXPECT_EQ(row("CardOrderPreviewTips"), "Tips=$5.00");
}

TEST_F(CardOrderPreviewTest, PrintLocksFetchesAndAlwaysUnlocksAndTheDialogStaysOpen)
{
    struct Case {
        const char* name;
        int lock, get;
        QStringList requests;
    };
    // The unlock is expected in each case, even when the lock was refused. What a failed lock
    // prevents is the fetch; a failed fetch changes nothing in the list of calls.
    const Case cases[] = {
        {"printed", 200, 200, {"GET /api/cardorder/lock/co-1", "GET /api/cardorder", "POST /api/cardorder/unlock"}},
        {"the lock fails", 500, 200, {"GET /api/cardorder/lock/co-1", "POST /api/cardorder/unlock"}},
        {"the fetch fails",
         200,
         404,
         {"GET /api/cardorder/lock/co-1", "GET /api/cardorder", "POST /api/cardorder/unlock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lockStatus = c.lock;
        getStatus = c.get;
        // Empties the request log, so that the calls of the previous case are not counted in this
        // one.
        server.clear();
        auto* dialog = open(aCardOrder("paid", noon()));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(answer("CardOrderPreviewDialog", "CardOrderPreviewPrintButton"));
        ASSERT_TRUE(server.waitForRequests(int(c.requests.size())));
        // The count alone is not enough, since calls other than card-order ones may be among the
        // requests. The unlock has to be the last path seen before the list is compared.
        ASSERT_TRUE(testutil::waitUntil([&] { return paths().endsWith("/api/cardorder/unlock"); }));
        QStringList seen;
        for (const auto& r : server.requests()) seen << QString::fromUtf8(r.method + ' ' + r.rawPath);
        // The receipt itself goes to the store's printers (none here); only card-order calls count.
        seen.removeIf([](const QString& s) { return !s.contains("/api/cardorder"); });
        EXPECT_EQ(seen, c.requests);
        EXPECT_FALSE(shown->closed) << "printing leaves the dialog open";
        close();
    }

    // Closed at once after the tap: the unlock still goes out.
    lockStatus = getStatus = 200;
    server.clear();
    ASSERT_NE(open(aCardOrder("paid", noon())), nullptr);
    ASSERT_TRUE(answer("CardOrderPreviewDialog", "CardOrderPreviewPrintButton"));
    // No wait for any request comes between the tap and this close, so the print sequence has to
    // run to its end without the dialog.
    close();
    ASSERT_TRUE(testutil::waitUntil([&] { return paths().endsWith("/api/cardorder/unlock"); }));
}

TEST_F(CardOrderPreviewTest, VoidAndTipAdjustCloseWithTheirChoice)
{
    const struct {
        const char* button;
        OrderPreviewDialogSelection answer;
    } cases[] = {{"CardOrderPreviewVoidButton", OrderPreviewDialogSelection::VOID},
                 {"CardOrderPreviewTipAdjustButton", OrderPreviewDialogSelection::TIP_ADJUST}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(open(aCardOrder("paid", noon())), nullptr);
        ASSERT_TRUE(answer("CardOrderPreviewDialog", QString::fromLatin1(c.button)));
        // The tap itself must close the dialog, so close() is not called here; it would hide a
        // button that only records its choice.
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        EXPECT_EQ(CardOrderPreviewDialog::answerIn(shown->result), c.answer);
    }
    auto* dialog = open(aCardOrder("paid", noon()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isDismissible()) << "a tap outside closes it with nothing";
}

TEST_F(CardOrderPreviewTest, TheLineListShowsQuantitiesWhenAsked)
{
    const CardOrder order = CardOrder::fromJson(parse(compact(aCardOrder("paid", noon()))));
    auto* host = find<Page>(QStringLiteral("PreviewHost"));
    // The list is built without its dialog, with quantities on and normal weight, whereas the
    // preview dialog shows no quantities and a demi-bold number.
    auto* list = new CardOrderDetailPreview(order.detailsList, true, QFont::Normal, host);
    // No layout of the host places the list, so it gets a size by hand. Showing it and processing
    // events lets its own layout run; until then the x positions compared below would mean
    // nothing.
    list->setGeometry(0, 0, 400, 300);
    list->show();
    QCoreApplication::processEvents();
    QStringList rows;
    for (int i = 0; i < 2; ++i) {
        auto* row = list->findChild<QWidget*>(QStringLiteral("CardOrderDetailPreviewRow_%1").arg(i));
        ASSERT_NE(row, nullptr);
        auto* quantity = row->findChild<QLabel*>("CardOrderDetailPreviewQuantity");
        auto* number = row->findChild<QLabel*>("CardOrderDetailPreviewNumber");
        ASSERT_TRUE(quantity && number);
        EXPECT_LT(quantity->x(), number->x()) << "the quantity stands in front of the number";
        rows << quantity->text() + " " + number->text() + " " +
                    row->findChild<QLabel*>("CardOrderDetailPreviewAmount")->text();
    }
    // The amount is the total of the line and not the price of one card: quantity 2 stands beside
    // $50.00, the line's totalAmount as given.
    EXPECT_EQ(rows, (QStringList{"2 ****1234 $50.00", "1 ****9876 $25.00"}));
    // The host page is the parent and would keep the list until its own end, so the list is
    // removed here.
    delete list;
}

}  // namespace orderpreviewtest
