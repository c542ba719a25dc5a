// The customer display window's root page: which page each message sequence leaves on screen,
// the settings it stores, its replies, and the order view's parts.

#include "ui_customer_display/customer_display_fixture.h"

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "platform/screens.h"
#include "platform/window_manager.h"
#include "services/orvo/data_service.h"
#include "ui/general/landscape_pos/widgets/customer_display_opener.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "utils/assets.h"

#include <QBackingStore>
#include <QFile>
#include <QPointer>
#include <QScrollArea>

namespace customerdisplaytest {
namespace {

using View = CustomerFacingDisplayPage::View;

// Builds the order these tests share. Two lines of $14.00 and $6.00 make the $20.00 subtotal, and
// $1.78 tax brings the total to $21.78. With status "paid" it also carries $25.00 in cash and the
// $3.22 change; with another status the paid amounts are zero and the payment list is empty. The
// id and number stay the same, so two calls describe one order in two states.
QJsonObject openOrder(const QString& status = QStringLiteral("open"))
{
    return OrderJson("o-1")
        .number("42")
        .status(status)
        .type("to go")
        .subtotal(20)
        .tax(1.78)
        .total(21.78)
        .set("paidAmount", status == "paid" ? 25.0 : 0.0)
        .set("changeAmount", status == "paid" ? 3.22 : 0.0)
        .set("taxList", QJsonArray{QJsonObject{{"name", "Tax"}, {"amount", 1.78}}})
        .payments(status == "paid" ? QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 25.0}}}
                                   : QJsonArray{})
        .lines({line("d-1", "Burger", 2, 14), line("d-2", "Fries", 1, 6)})
        .json();
}

// One message to deliver to the display. An argument of nullopt means the message comes with none,
// which is not the same as an empty JSON object such as "{}".
struct Step {
    QString method;
    std::optional<QString> argument;
};
// An "order" message carrying the shared order as compact JSON, for use in a list of steps.
Step order(const QString& status = QStringLiteral("open"))
{
    return {"order", text(openOrder(status))};
}

// Runs each message sequence against a window of its own, so the state left by one case cannot
// carry into the next.
TEST_F(CustomerDisplayTest, TheLastMessageChoosesThePage)
{
    // The expected outcome covers more than the view: the header and the completion panel are
    // looked up by object name, and lastMethod is the message the page holds at the end.
    struct Case {
        const char* name;
        QList<Step> steps;
        View view;
        bool mainHeader;
        bool completePanel;
        QString lastMethod;
    };
    // A message can be kept without changing what is drawn: an unreadable order leaves the
    // pictures up, yet "order" is the method held. The reverse holds for update_settings, which
    // leaves both the order view and the held "order" message alone. An unknown method ends on the
    // pictures just as reset does.
    const QList<Case> cases{
        {"nothing yet: the pictures", {}, View::Idle, false, false, ""},
        {"an open order", {order()}, View::Order, true, false, "order"},
        {"a paid order gets the completion panel", {order("paid")}, View::Order, true, true, "order"},
        {"an open order after a paid one drops the panel", {order("paid"), order()}, View::Order, true, false, "order"},
        {"swipe_card replaces the whole order page",
         {order(), {"swipe_card", {}}},
         View::SwipeCard,
         false,
         false,
         "swipe_card"},
        {"reset goes back to the pictures", {order(), {"reset", {}}}, View::Idle, false, false, "reset"},
        {"a name the display does not know", {order(), {"refresh_menu", {}}}, View::Idle, false, false, "refresh_menu"},
        {"update_settings leaves the order on screen",
         {order(), {"update_settings", "{}"}},
         View::Order,
         true,
         false,
         "order"},
        {"an order that is no JSON", {{"order", "{not json"}}, View::Idle, false, false, "order"},
        {"an order that is a JSON list", {{"order", "[1]"}}, View::Idle, false, false, "order"},
        {"a card payment",
         {order(), {"credit_card_payment", text(openOrder())}},
         View::CardRun,
         false,
         false,
         "credit_card_payment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openDisplay({});
        // send() runs the pending events and deferred deletions after each message, so the lookups
        // below find the page that the last step left and not one it replaced.
        for (const Step& step : c.steps) send(step.method, step.argument);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->view(), c.view);
        EXPECT_EQ(page()->message().method, c.lastMethod);
        EXPECT_EQ(find(QStringLiteral("SecondaryScreenHeader")) != nullptr, c.mainHeader);
        EXPECT_EQ(find(QStringLiteral("CFDOrderCompleteWidget")) != nullptr, c.completePanel);
        // Closes this case's window before the next iteration opens its own.
        window.reset();
    }
}

// The reply depends on the window id and not on the message: 7 is passed in here and comes back
// for known and unknown methods alike.
TEST_F(CustomerDisplayTest, EveryMessageIsAnsweredWithTheWindowAndKeptAsItCame)
{
    openDisplay({}, std::nullopt, 7);
    EXPECT_EQ(send("order", text(openOrder())), "Hello from window 7");
    // The text form is the method, a colon, a space and the argument exactly as delivered, so the
    // order's JSON must come back character for character.
    EXPECT_EQ(page()->message().toString(), "order: " + text(openOrder()));
    EXPECT_EQ(send("reset"), "Hello from window 7");
    // MessageItem takes the argument first and the method second. A message without an argument
    // holds nullopt, and its text form ends after the colon and space.
    EXPECT_EQ(page()->message(), (MessageItem{std::nullopt, "reset"}));
    EXPECT_EQ(page()->message().toString(), "reset: ");
    EXPECT_EQ(send("update_settings", "{}"), "Hello from window 7");
    EXPECT_EQ(send("anything"), "Hello from window 7");
}

// Puts an order on screen first, so that the test can also show that storing settings does not
// disturb the view.
TEST_F(CustomerDisplayTest, NewTerminalSettingsAreStoredKeyByKey)
{
    openDisplay({});
    sendOrder(openOrder());
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = QStringLiteral("pax");
    setting.paymentSetting.requestTip = true;
    setting.paymentSetting.requestSignature = false;
    send("update_settings", QString::fromStdString(setting.toJson().dump()));
    // Waits for the stored value to appear, so the test does not depend on the write being
    // finished by the time send() returns.
    ASSERT_TRUE(testutil::waitUntil([] { return LocalStorage::posTerminalSetting().has_value(); }));
    const auto stored = LocalStorage::posTerminalSetting();
    ASSERT_TRUE(stored.has_value());
    // The three values mix a text, a true and a false, so a field that was dropped or swapped with
    // its neighbour would show up here.
    EXPECT_EQ(stored->paymentSetting.terminalType, "pax");
    EXPECT_TRUE(stored->paymentSetting.requestTip);
    EXPECT_FALSE(stored->paymentSetting.requestSignature);
    EXPECT_EQ(page()->view(), View::Order);

    // Settings that cannot be read change nothing.
    send("update_settings", "not json");
    // The setting stored by the first message must still be there, with its terminal type still
    // "pax": a failed read neither clears nor overwrites it.
    ASSERT_TRUE(LocalStorage::posTerminalSetting().has_value());
    EXPECT_EQ(LocalStorage::posTerminalSetting()->paymentSetting.terminalType, "pax");
}

// Covers the direction from the display to the counter. The link lists what it sent in order, so
// the comparison checks the sequence as well as the texts.
TEST_F(CustomerDisplayTest, TheDisplaysAnswersGoToWindowZero)
{
    openDisplay({});
    link()->sendMessageToPOS("cancel");
    link()->sendMessageToPOS("payment_complete");
    EXPECT_EQ(link()->sent(), (QStringList{"cancel", "payment_complete"}));
}

TEST_F(CustomerDisplayTest, AnEmptyArgumentGivesTheBaseThemeAndNoPictures)
{
    // parse() takes the window id and the argument as text, in that order. Its three results go on
    // to openDisplay() unchanged, so the window opens from what was really parsed.
    const auto parsed = CustomerDisplayWindow::parse({"3", ""});
    ASSERT_TRUE(parsed.has_value());
    openDisplay(parsed->adImages, parsed->theme, parsed->windowId);
    EXPECT_EQ(window->container().read(appThemeProvider).primary, QColor("#6CBEBF"));
    EXPECT_EQ(find(QStringLiteral("AdImages")), nullptr);
    // With no pictures the order view must still show its order column; only the picture area is
    // missing.
    sendOrder(openOrder());
    EXPECT_EQ(find(QStringLiteral("AdImages")), nullptr);
    EXPECT_NE(find(QStringLiteral("CFDOrderPreviewWidget")), nullptr);
}

// Checks the rows twice: first as data from sumRows(), which needs no window, then as labels in
// the drawn column.
TEST_F(CustomerDisplayTest, TheSumsFollowTheOrder)
{
    struct Case {
        const char* name;
        QJsonObject order;
        // The third value of a row, set here for "Total" alone, marks that row apart from the
        // others and is part of the comparison.
        QList<CFDOrderPreviewWidget::SumRow> rows;
    };
    // The long case adds up: 30.00 - 3.00 - 2.70 + 1.00 + 2.50 + 2.24 + 0.50 + 4.00 + 3.00 + 2.00
    // = 39.54, and the payments of 20.00 and 19.54 cover it. Promotions and discounts arrive as
    // positive amounts and are shown with a minus. A tax without a name reads "Tax", and a gift
    // card shows the last four digits of its number.
    const QList<Case> cases{
        {"subtotal and total only",
         OrderJson().subtotal(20).total(20).set("serviceChargeAmount", 0.0).json(),
         {{"Subtotal", "$20.00"}, {"Total", "$20.00", true}}},
        {"every kind of row, in order",
         OrderJson()
             .subtotal(30)
             .set("promotionList", QJsonArray{QJsonObject{{"name", "Lunch"}, {"amount", 3.0}}})
             .set("discountList", QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 2.7}}})
             .set("surchargeList", QJsonArray{QJsonObject{{"name", "Busy Night"}, {"amount", 1.0}}})
             .set("serviceChargeAmount", 2.5)
             .set("taxList", QJsonArray{QJsonObject{{"name", "State"}, {"amount", 2.24}}, QJsonObject{{"amount", 0.5}}})
             .set("deliveryFee", 4.0)
             .gratuity(3)
             .tips(2)
             .total(39.54)
             .payments(QJsonArray{
                 QJsonObject{{"paymentType", "credit"}, {"paidAmount", 20.0}},
                 QJsonObject{{"paymentType", "gift card"}, {"giftCardNumber", "600012345678"}, {"paidAmount", 19.54}}})
             .json(),
         {{"Subtotal", "$30.00"},
          {"Lunch", "-$3.00"},
          {"Staff", "-$2.70"},
          {"Busy Night", "$1.00"},
          {"Service Charge", "$2.50"},
          {"State", "$2.24"},
          {"Tax", "$0.50"},
          {"Delivery Fee", "$4.00"},
          {"Gratuity", "$3.00"},
          {"Tips", "$2.00"},
          {"Total", "$39.54", true},
          {"Credit Card", "$20.00"},
          {"Gift Card - 5678", "$19.54"}}},
        {"zero charges are left out",
         OrderJson().subtotal(9.5).total(9.5).set("deliveryFee", 0.0).gratuity(0).tips(0).json(),
         {{"Subtotal", "$9.50"}, {"Total", "$9.50", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builders make Qt JSON while Order reads the models' own Json type, so the order
        // passes through text, as it does when it arrives in a message.
        const Order parsed = Order::fromJson(Json::parse(text(c.order).toStdString()));
        EXPECT_EQ(CFDOrderPreviewWidget::sumRows(parsed), c.rows);
    }

    // The drawn column shows the same rows.
    openDisplay({});
    sendOrder(cases[1].order);
    QWidget* column = find(QStringLiteral("CFDOrderPreviewWidget"));
    ASSERT_NE(column, nullptr);
    // Rows are numbered from 0 in the order listed above, which makes Total row 10. labelsUnder()
    // matches by prefix, so this one name collects both the row's label and its amount.
    EXPECT_EQ(labelsUnder(column, "CFDOrderPreviewSum10"), (QStringList{"Total", "$39.54"}));
    // The full "Label" ending is needed here: the prefix "CFDOrderPreviewSum1" alone would also
    // match rows 10, 11 and 12.
    EXPECT_EQ(labelsUnder(column, "CFDOrderPreviewSum1Label"), QStringList{"Lunch"});
}

TEST_F(CustomerDisplayTest, TheOrderViewListsTheOrdersLines)
{
    // The display draws before its own copy of the store configuration arrives (and without one
    // when it cannot get it): the lines show with the names the order carries.
    openDisplay({});
    sendOrder(openOrder());
    auto* column = find<CFDOrderPreviewWidget>(QStringLiteral("CFDOrderPreviewWidget"));
    ASSERT_NE(column, nullptr);
    OrderDetailPreview* list = column->lines();
    ASSERT_NE(list, nullptr);
    // The rows are read only once the list is visible and has some, because their rectangles are
    // checked below and mean nothing before the list is laid out.
    ASSERT_TRUE(testutil::waitUntil([&] { return list->isVisible() && !list->rows().isEmpty(); }));
    QStringList shown;
    for (const OrderDetailPreview::Row& row : list->rows()) {
        // The list can hold rows of other kinds than order lines; these are skipped so that the
        // comparison covers the dishes alone.
        if (row.kind != OrderDetailPreview::Row::Kind::Line) continue;
        shown << row.quantity + " " + row.text + " " + row.right;
        // A row must have some height and end within the canvas, otherwise its text could be
        // present in the data and still be cut off on screen.
        EXPECT_GT(row.rect.height(), 0);
        EXPECT_LE(row.rect.bottom(), list->canvas()->height());
    }
    EXPECT_EQ(shown, (QStringList{"2 Burger $14.00", "1 Fries $6.00"}));
    EXPECT_GT(list->scrollArea()->viewport()->width(), 0);

    // A newer order replaces the list.
    QJsonObject next = openOrder();
    // Replaces the whole seat list and leaves the sums as they were, so the only difference
    // between the two orders is their lines.
    next["seatList"] =
        QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{line("d-9", "Dumplings", 3, 12)}}}};
    sendOrder(next);
    column = find<CFDOrderPreviewWidget>(QStringLiteral("CFDOrderPreviewWidget"));
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return !column->lines()->rows().isEmpty(); }));
    EXPECT_EQ(column->lines()->rows().first().text, "Dumplings");
}

// The column titles stand over a plain grey line across the column, as the sums do.
TEST_F(CustomerDisplayTest, TheColumnTitlesStandOverAPlainLine)
{
    openDisplay({});
    sendOrder(openOrder());
    auto* column = find<CFDOrderPreviewWidget>(QStringLiteral("CFDOrderPreviewWidget"));
    ASSERT_NE(column, nullptr);
    QWidget* titles = column->findChild<QWidget*>(QStringLiteral("CFDOrderPreviewTitles"));
    ASSERT_NE(titles, nullptr);
    // The titles need their final place and a completed paint before the pixels are read, hence
    // the wait and then one more round of events.
    ASSERT_TRUE(testutil::waitUntil([&] { return titles->isVisible(); }));
    QCoreApplication::processEvents();
    // The row of pixels just under the titles, as the window shows it.
    const auto* shown = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    // The cast gives null when the window does not paint into a QImage, and without that image
    // there are no pixels to check.
    ASSERT_NE(shown, nullptr);
    // A y equal to the titles' height is the first row below them, since their own rows run from 0
    // to height - 1.
    const QPoint under = titles->mapTo(window.get(), QPoint(0, titles->height()));
    int lineRow = -1;
    // Walks down the middle of the column from the titles' lower edge, for at most kit::h(12)
    // rows, and stops at the first pixel that is not white. If none is found, lineRow stays -1 and
    // the check below fails.
    for (int y = under.y(); y < under.y() + kit::h(12) && lineRow < 0; ++y)
        if (shown->pixelColor(under.x() + titles->width() / 2, y) != QColor(kit::white)) lineRow = y;
    ASSERT_GE(lineRow, 0) << "a line under the titles";
    // Collects the distinct colours along the row that was found. A solid line from edge to edge
    // gives one colour; a dashed or shorter one would add the white between or beside its parts.
    QList<QColor> colours;
    for (int x = under.x(); x < under.x() + titles->width(); ++x) {
        const QColor c = shown->pixelColor(x, lineRow);
        if (!colours.contains(c)) colours << c;
    }
    EXPECT_EQ(colours, QList<QColor>{QColor(kit::grey300)}) << "one plain line, no dashes";
}

// What the window shows of the order body (all but the header's clock), once the loop has come
// round: the pixels the window last painted, not a fresh paint of the widget.
QImage shownBody(QWidget* window, QWidget* body)
{
    // Lets a pending repaint reach the backing store first; otherwise the image could still show
    // the order before.
    QCoreApplication::processEvents();
    const auto* shown = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    if (!shown || !body) return {};
    // QImage::copy makes an image of its own, so the result stays valid after the caller closes
    // the window. The body's corner is mapped to window coordinates because the image covers the
    // whole window.
    return shown->copy(QRect(body->mapTo(window, QPoint(0, 0)), body->size()));
}

TEST_F(CustomerDisplayTest, AnOrderAfterAnotherShowsAsIfItCameFirst)
{
    // `count` lines; line `bumped` (from 1) ordered five times.
    auto withLines = [](QJsonObject order, int count, int bumped = 0) {
        QJsonArray lines;
        for (int i = 1; i <= count; ++i)
            lines.append(line(QStringLiteral("d-%1").arg(i), QStringLiteral("Dish number %1").arg(i),
                              i == bumped ? 5 : i % 3 + 1, 4.5 * i));
        order["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", lines}}};
        return order;
    };
    // Adds one row to the sums and leaves the totals alone, so a case using it tests the layout of
    // the rows and not the arithmetic.
    auto withDiscount = [](QJsonObject order) {
        order["discountList"] = QJsonArray{QJsonObject{{"name", "Happy Hour"}, {"amount", 5.0}}};
        return order;
    };
    // Without a tax entry the Total row stands directly under Subtotal. The shared order that
    // follows in that case puts Tax between them, so Total has to move down by one.
    QJsonObject untaxed = openOrder();
    untaxed["taxList"] = QJsonArray{};
    struct Case {
        const char* name;
        QJsonObject first;
        QJsonObject next;
    };
    const QList<Case> cases{
        {"a line more and a sum row more", openOrder(), withDiscount(withLines(openOrder(), 3))},
        {"lines and a sum row fewer", withDiscount(withLines(openOrder(), 6)), openOrder()},
        {"a long order, then a short one", withLines(openOrder(), 60), withLines(openOrder(), 2)},
        {"one quantity changed", withLines(openOrder(), 8), withLines(openOrder(), 8, 3)},
        {"the total row moves down", untaxed, openOrder()},
        {"the order is paid", openOrder(), openOrder("paid")},
        {"a paid order, then an open one", openOrder("paid"), openOrder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openDisplay({});
        sendOrder(c.first);
        // A QPointer becomes null when its widget is deleted. If the second order rebuilt the
        // column, the comparison below would fail even if the new widget happened to get the old
        // one's address.
        const QPointer<QWidget> column = find(QStringLiteral("CFDOrderPreviewWidget"));
        sendOrder(c.next);
        // The view stayed: the next order changed it.
        EXPECT_EQ(find(QStringLiteral("CFDOrderPreviewWidget")), column.data());
        // Taken while the updated window is still open, as the pixels belong to it.
        const QImage after = shownBody(window.get(), find(QStringLiteral("CustomerFacingDisplayOrderBody")));
        window.reset();

        // The reference is a new window that has seen the second order and nothing before it. Any
        // leftover of the first order, such as a stale row, an old height or a missed repaint,
        // makes the two images differ.
        openDisplay({});
        sendOrder(c.next);
        const QImage fresh = shownBody(window.get(), find(QStringLiteral("CustomerFacingDisplayOrderBody")));
        window.reset();
        // An empty image means that the body or the window's pixels could not be read. Without
        // this check two empty images would count as equal.
        ASSERT_FALSE(fresh.isNull());
        EXPECT_EQ(after, fresh);
    }
}

TEST_F(CustomerDisplayTest, TextSizesFollowTheCustomerDisplayType)
{
    using Sizes = CFDOrderPreviewWidget::Sizes;
    struct Case {
        std::optional<int> type;
        Sizes sizes;
    };
    // Among these types 2 and 3 have sizes of their own; 1, 0 and no type at all share one row.
    for (const Case& c : QList<Case>{{2, {16, 18, 24, 16}},
                                     {3, {18, 24, 30, 20}},
                                     {1, {14, 14, 20, 14}},
                                     {0, {14, 14, 20, 14}},
                                     {std::nullopt, {14, 14, 20, 14}}}) {
        // Traces a missing type as -1, a value that none of the cases uses.
        SCOPED_TRACE(c.type.value_or(-1));
        EXPECT_EQ(CFDOrderPreviewWidget::sizesFor(c.type), c.sizes);
    }
    // Without a configuration the display uses the default row.
    openDisplay({});
    sendOrder(openOrder());
    auto* column = find<CFDOrderPreviewWidget>(QStringLiteral("CFDOrderPreviewWidget"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->sizes(), (Sizes{14, 14, 20, 14}));
}

// Over the right half of the counter's one screen the display keeps the text sizes it has filling
// that screen: at least the design's sizes on a screen of the counter's design size.
TEST_F(CustomerDisplayTest, OverHalfTheCountersScreenTheTextKeepsItsSize)
{
    OneScreen screens;
    // The source keeps being used through this pointer while windows open, so it has to be set
    // back to null before the local object goes out of scope.
    ScreenSource::setForTesting(&screens);
    for (const QSize screen : {QSize(2048, 1536), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        screens.frame = QRect(QPoint(0, 0), screen);
        // The right half of the screen: 1024,0 at 1024 x 1536 on the first and 960,0 at 960 x 1080
        // on the second. Taking the width as the remainder keeps the right edge on the screen's
        // edge for an odd width too.
        const QRect place(screen.width() / 2, 0, screen.width() - screen.width() / 2, screen.height());
        openDisplayAt(place);
        sendOrder(openOrder());
        auto* column = find<CFDOrderPreviewWidget>(QStringLiteral("CFDOrderPreviewWidget"));
        ASSERT_NE(column, nullptr);
        const double scale = screen.width() / CustomerDisplayWindow::kDesignSize.width();
        // A label that is not found gives size 0, so the expectation fails with a readable value
        // and no null pointer is followed.
        const auto sizeOf = [&](const char* name) {
            auto* label = column->findChild<QLabel*>(QLatin1String(name));
            return label ? label->font().pixelSize() : 0;
        };
        EXPECT_EQ(sizeOf("CFDOrderPreviewQty"), qRound(14 * scale)) << "the column titles";
        EXPECT_EQ(sizeOf("CFDOrderPreviewSum0Label"), qRound(14 * scale)) << "the sums";
        if (screen.width() == 2048) {
            EXPECT_GE(sizeOf("CFDOrderPreviewQty"), 14);
            EXPECT_GE(sizeOf("CFDOrderPreviewSum0Label"), 14);
        }
        screenshot(QStringLiteral("customer_display_over_half_%1x%2").arg(screen.width()).arg(screen.height()));
        window.reset();
    }
    // The geometry is an environment variable of the whole process and would otherwise shape the
    // windows that later tests open.
    qunsetenv(window_environment::kGeometry);
    ScreenSource::setForTesting(nullptr);
}

// In the column beside the counter's payment keypad on its one screen, each part of the order
// view shows whole: the order column and the completion card inside the window, the clock's pill
// clear of the logo, the footer's texts uncut.
TEST_F(CustomerDisplayTest, BesideTheCountersKeypadEveryPartShowsWhole)
{
    OneScreen screens;
    ScreenSource::setForTesting(&screens);
    struct Row {
        QSize screen;
        QRect place;  // as the counter places it there
    };
    // The places are narrow columns near the right edge, leaving a small margin there: 1442 + 590
    // = 2032 of 2048, 979 + 292 = 1271 of 1280, and 824 + 192 = 1016 of 1024.
    for (const Row& row : {Row{{2048, 1536}, {1442, 88, 590, 1332}}, Row{{1280, 800}, {979, 46, 292, 694}},
                           Row{{1024, 768}, {824, 44, 192, 666}}}) {
        SCOPED_TRACE(row.screen.width());
        screens.frame = QRect(QPoint(0, 0), row.screen);
        const QRect& place = row.place;
        openDisplayAt(place);
        // Starts at 0,0 and not at the place's corner, because the parts are measured in the
        // window's own coordinates.
        const QRect inside(QPoint(0, 0), place.size());
        // Returns an empty text when the part is visible and lies wholly inside the window.
        // Otherwise the text names the part and its rectangle, so a failed comparison prints where
        // it ended up.
        const auto within = [&](const char* name) {
            QWidget* part = find(QLatin1String(name));
            if (!part || !part->isVisible()) return QStringLiteral("%1 does not show").arg(QLatin1String(name));
            const QRect shown(part->mapTo(window.get(), QPoint(0, 0)), part->size());
            return inside.contains(shown) ? QString()
                                          : QStringLiteral("%1 at %2,%3 %4x%5")
                                                .arg(QLatin1String(name))
                                                .arg(shown.x())
                                                .arg(shown.y())
                                                .arg(shown.width())
                                                .arg(shown.height());
        };
        sendOrder(openOrder());
        QCoreApplication::processEvents();
        for (const char* name :
             {"CFDOrderPreviewWidget", "SecondaryScreenHeaderPill", "CFDFooterPoweredBy", "CFDFooterPhone"})
            EXPECT_EQ(within(name).toStdString(), "");
        for (const char* name : {"CFDFooterPoweredBy", "CFDFooterPhone"}) {
            auto* label = find<QLabel>(QLatin1String(name));
            ASSERT_NE(label, nullptr);
            // The size hint is the room the text asks for, so a label narrower than that would
            // clip it even though its frame lies inside the window.
            EXPECT_GE(label->width(), label->sizeHint().width()) << name << " is cut";
        }
        auto* pill = find(QStringLiteral("SecondaryScreenHeaderPill"));
        ASSERT_NE(pill, nullptr);
        // The logo counts as a square centred in a slot kit::w(200) wide at the header's left, no
        // taller than the header. Its right edge is then half the slot plus half the logo: with a
        // slot of 200 and a logo of 50 that is 125, and the pill must start there or further
        // right.
        const int logo = std::min(kit::h(50), pill->parentWidget()->height());
        EXPECT_GE(pill->geometry().left(), (kit::w(200) + logo) / 2) << "the pill lies over the logo";
        screenshot(
            QStringLiteral("customer_display_beside_keypad_%1x%2").arg(row.screen.width()).arg(row.screen.height()));
        // The paid order goes to the same window, so the completion card has to fit in the same
        // narrow column.
        sendOrder(openOrder("paid"));
        QCoreApplication::processEvents();
        EXPECT_EQ(within("CFDOrderCompleteCard").toStdString(), "");
        screenshot(QStringLiteral("customer_display_beside_keypad_paid_%1x%2")
                       .arg(row.screen.width())
                       .arg(row.screen.height()));
        window.reset();
    }
    qunsetenv(window_environment::kGeometry);
    ScreenSource::setForTesting(nullptr);
}

TEST_F(CustomerDisplayTest, TheCompletionPanelShowsTheChange)
{
    openDisplay({});
    sendOrder(openOrder("paid"));
    QWidget* panel = find(QStringLiteral("CFDOrderCompleteWidget"));
    ASSERT_NE(panel, nullptr);
    // Each prefix collects a caption and its value in one list. "CFDOrderCompletePaid" does not
    // pick up the payment type, whose name differs from the letter after "Pa" onwards.
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompleteNumber"), QStringList{"#42"});
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompleteTotal"), (QStringList{"Total", "$21.78"}));
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompletePaid"), (QStringList{"Paid", "$25.00"}));
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompletePaymentType"), (QStringList{"Payment Type", "Cash"}));
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompleteChange"), (QStringList{"Change", "$3.22"}));
    // A group order shows the group's number; a paid order without payments is free.
    QJsonObject group = openOrder("paid");
    // With a group set, the number is built from the parent and the position in the group, "#40 -
    // 2", in place of the order's own 42.
    group["orderGroupID"] = "g-1";
    group["orderGroupParent"] = "40";
    group["orderGroupSequenceNumber"] = 2;
    // The order still says it is paid, with $25.00 as its paid amount; the empty payment list
    // alone turns the type to "Free".
    group["paymentList"] = QJsonArray{};
    sendOrder(group);
    panel = find(QStringLiteral("CFDOrderCompleteWidget"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompleteNumber"), QStringList{"#40 - 2"});
    EXPECT_EQ(labelsUnder(panel, "CFDOrderCompletePaymentType"), (QStringList{"Payment Type", "Free"}));
    // An empty type and a missing one both read as "Free", while a text such as "Multi-Payment"
    // comes back unchanged.
    EXPECT_EQ(CFDOrderCompleteWidget::paymentTypeText(QString()), "Free");
    EXPECT_EQ(CFDOrderCompleteWidget::paymentTypeText(std::nullopt), "Free");
    EXPECT_EQ(CFDOrderCompleteWidget::paymentTypeText(QStringLiteral("Multi-Payment")), "Multi-Payment");
}

TEST_F(CustomerDisplayTest, PicturesTurnOnlyWhenThereAreSeveral)
{
    struct Case {
        QStringList urls;
        bool dots;
        bool bar;
    };
    for (const Case& c : QList<Case>{
             {{"http://127.0.0.1:9/a.png"}, false, true},
             {{"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png", "http://127.0.0.1:9/c.png"}, true, false}}) {
        SCOPED_TRACE(c.urls.size());
        // The widget is built on its own, without a display window. The checks concern its
        // settings and its index, so no picture has to load.
        AdImages ads(c.urls, AdImages::Form::Paged);
        EXPECT_EQ(ads.showsDots(), c.dots);
        EXPECT_EQ(ads.showsBar(), c.bar);
        EXPECT_EQ(ads.intervalMs(), 3000);
        EXPECT_EQ(ads.slideMs(), 300);
        EXPECT_EQ(ads.currentIndex(), 0);
        // Four turns go past the end of both lists. Three pictures give the indexes 1, 2, 0, 1,
        // and a single picture stays at 0 each time.
        for (int i = 1; i <= 4; ++i) {
            ads.turn();
            // The index may change only after the slide, so it is polled; 2000 ms leaves ample
            // room for a slide of 300 ms.
            ASSERT_TRUE(testutil::waitUntil([&] { return ads.currentIndex() == i % int(c.urls.size()); }, 2000));
        }
    }
    // The carousel form has its own timings and shows no dots even with two pictures, unlike the
    // paged form above.
    AdImages carousel({"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png"}, AdImages::Form::Carousel);
    EXPECT_EQ(carousel.intervalMs(), 4000);
    EXPECT_EQ(carousel.slideMs(), 800);
    EXPECT_FALSE(carousel.showsDots());

    // The idle screen with no pictures is white and empty.
    openDisplay({});
    EXPECT_EQ(page()->view(), View::Idle);
    EXPECT_EQ(find(QStringLiteral("AdImages")), nullptr);
}

// Before the counter's first order the display shows the store's advertisements: the demo store's
// own pictures, from the argument the counter builds for it, each loaded and drawn.
TEST_F(CustomerDisplayTest, BeforeAnyOrderTheDemoStoresPicturesShow)
{
    QFile file(assetPath(QString::fromLatin1(DataService::kDemoAsset)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json doc = Json::parse(file.readAll().toStdString());
    const Data data = Data::fromJson(doc["data"]);
    std::optional<Branch> branch;
    for (const Branch& each : data.branches)
        if (each.id == QString::fromLatin1(DataService::kDemoBranchId)) branch = each;
    ASSERT_TRUE(branch);
    // The argument is built by the counter's own code and read back as JSON, so this test also
    // covers that the two sides agree on the "adImages" key.
    const QJsonObject argument =
        QJsonDocument::fromJson(CustomerDisplayOpener::windowArgument(&data, branch, std::nullopt).toUtf8()).object();
    QStringList urls;
    for (const QJsonValue& url : argument[QStringLiteral("adImages")].toArray()) urls << url.toString();
    ASSERT_EQ(urls.size(), 3) << "the demo branch advertises its pictures";

    openDisplay(urls);
    EXPECT_EQ(page()->view(), View::Idle);
    auto* ads = waitFor<AdImages>(QStringLiteral("AdImages"));
    ASSERT_NE(ads, nullptr) << "the idle view shows pictures";
    EXPECT_EQ(ads->urls(), urls);
    // Each page's picture is there: a page drawn is not the white of an empty one.
    const auto drawn = [&] {
        // Samples one pixel in eight in both directions, so each sample stands for 64 pixels, and
        // asks for more than half of the area to be other than white. At 800 x 600 there are 7500
        // samples and more than 3750 must be coloured.
        const QImage shot = ads->grab().toImage();
        int coloured = 0;
        for (int y = 0; y < shot.height(); y += 8)
            for (int x = 0; x < shot.width(); x += 8) coloured += shot.pixelColor(x, y) != QColor(Qt::white);
        return coloured * 64 > shot.width() * shot.height() / 2;
    };
    for (int i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(i);
        // Polls because a picture may still be loading when its page comes up; the screenshot
        // follows only after the wait.
        EXPECT_TRUE(testutil::waitUntil(drawn, 5000));
        screenshot(QStringLiteral("customer_display_idle_%1").arg(i + 1));
        ads->turn();
        // The turn after the last picture leads back to the first: with three pictures, i = 2
        // expects index 0.
        ASSERT_TRUE(testutil::waitUntil([&] { return ads->currentIndex() == (i + 1) % int(urls.size()); }, 2000));
    }
}

TEST_F(CustomerDisplayTest, TheClockReadsInUsEnglish)
{
    // Fixed times cover both halves of the clock: 16:05 becomes 4:05 PM, and half past midnight
    // reads 12:30 and not 0:30. Month and day keep two digits, while the hour has no leading zero.
    EXPECT_EQ(SecondaryScreenHeaderTitle::textAt(QDateTime(QDate(2026, 12, 17), QTime(16, 5))), "12/17 Thu 4:05 PM");
    EXPECT_EQ(SecondaryScreenHeaderTitle::textAt(QDateTime(QDate(2027, 1, 3), QTime(0, 30))), "01/03 Sun 12:30 AM");
}

TEST_F(CustomerDisplayTest, Screenshots)
{
    const QStringList urls{"http://127.0.0.1:9/spring.png", "http://127.0.0.1:9/dumplings.png"};
    openDisplay(urls, QStringLiteral("#75B691"));
    // Puts drawn pictures in place of loaded ones, one for each of the two URLs. It is called
    // again after each order because the page may then hold a different picture widget, and it
    // does nothing when there is none.
    auto pictures = [&] {
        if (auto* ads = find<AdImages>(QStringLiteral("AdImages"))) {
            ads->setPicture(0, picture(QColor(0x2E, 0x7D, 0x32), QColor(0x9C, 0xCC, 0x65), "Spring Menu"));
            ads->setPicture(1, picture(QColor(0xEF, 0x6C, 0x00), QColor(0xFF, 0xCA, 0x28), "Dumplings"));
        }
    };
    pictures();
    screenshot(QStringLiteral("customer_display_ads"));
    QJsonObject order = openOrder();
    QJsonArray lines;
    // The amounts are 4.5 times 1 to 6, which add up to 4.5 x 21 = 94.50, the subtotal set below.
    // Less the $5.00 discount and plus $7.94 tax, that gives the total of $97.44.
    for (int i = 1; i <= 6; ++i)
        lines.append(line(QStringLiteral("d-%1").arg(i), QStringLiteral("Dish number %1").arg(i), i % 3 + 1, 4.5 * i));
    order["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", lines}}};
    order["discountList"] = QJsonArray{QJsonObject{{"name", "Happy Hour"}, {"amount", 5.0}}};
    order["subtotalAmount"] = 94.5;
    order["totalTaxAmount"] = 7.94;
    order["taxList"] = QJsonArray{QJsonObject{{"name", "Tax"}, {"amount", 7.94}}};
    order["totalAmount"] = 97.44;
    sendOrder(order);
    pictures();
    screenshot(QStringLiteral("customer_display_order"));
    // Turns the same order into a paid one: $100.00 in cash against $97.44 leaves $2.56 change, so
    // the picture shows figures that agree.
    order["orderStatus"] = "paid";
    order["paidAmount"] = 100.0;
    order["changeAmount"] = 2.56;
    order["paymentList"] = QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 100.0}}};
    sendOrder(order);
    pictures();
    screenshot(QStringLiteral("customer_display_complete"));
    send("swipe_card");
    screenshot(QStringLiteral("customer_display_swipe_card"));
}

}  // namespace
}  // namespace customerdisplaytest
