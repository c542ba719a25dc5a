/*
 * Checks the panel that lists an order's amounts, from the rows it computes to the widgets or
 * pixels it shows. Some tests call the static rowsOf() on orders built from JSON and compare the
 * rows as short strings. The others place a live view in the host page, change the held order or
 * the store's configuration, and read the view again. The last test compares the two ways of
 * showing rows, one widget per row or everything painted by the view itself, which must agree in
 * content and nearly in position.
 */
#include <QLabel>

#include "constants/payment_constants.h"
#include "payment_page_left_fixture.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

using namespace paymentleft;
using InfoRow = PaymentInfoView::Row;

// The object goes through compact() and parse() before fromJson, so a test can state an order as a
// plain JSON literal.
Order orderOf(const QJsonObject& o)
{
    return Order::fromJson(parse(compact(o)));
}

QStringList texts(const QList<InfoRow>& rows)
{
    QStringList out;
    for (const auto& r : rows) out << (r.total ? "*" : "") + r.label + "=" + r.amount;
    return out;
}

QJsonObject named(const QString& name, double amount)
{
    return {{"name", name}, {"amount", amount}};
}

class PaymentInfoViewTest : public PaymentLeftTest {
protected:
    // The view in the host page, below the column.
    PaymentInfoView* place(PaymentInfoView* view)
    {
        // setParent hides a widget, so show() has to follow it. From here on the host owns the
        // view and deletes it with itself, unless a test deletes it earlier.
        view->setParent(host());
        view->setGeometry(400, 100, 400, 400);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }
    static QList<PaymentInfoText*> shownRows(PaymentInfoView* view)
    {
        QList<PaymentInfoText*> out;
        for (auto* r : view->findChildren<PaymentInfoText*>()) out.append(r);
        // findChildren follows the object tree, not the screen, so the rows are sorted by their
        // top edge and index 0 is the uppermost.
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return out;
    }
};

TEST_F(PaymentInfoViewTest, RowsComeInTheirOrderAndOptionalOnesOnlyAboveZero)
{
    const QJsonObject base{{"subtotalAmount", 20.0},
                           {"totalAmount", 21.6},
                           {"taxList", QJsonArray{QJsonObject{{"name", "GST"}, {"amount", 1.6}}}}};
    // Copies the base order and sets the extra keys over it. A key present in both is replaced
    // whole: the taxList of "every row" takes the place of the base's single GST entry and isn't
    // merged with it.
    auto with = [&](QJsonObject extra) {
        QJsonObject o = base;
        for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
        return o;
    };
    struct Case {
        const char* name;
        QJsonObject order;
        bool showBalance;
        QStringList rows;
    };
    const QJsonArray payments{
        QJsonObject{{"paymentType", "credit"}, {"cardNumber", "4242"}, {"paidAmount", 10.0}},
        QJsonObject{{"paymentType", "voucher"}, {"paymentTypeNote", "V-12"}, {"paidAmount", 0.0}}};
    // The rules differ by kind. A service charge, gratuity, delivery fee, tip or balance needs an
    // amount above zero, and the balance also needs showBalance. Entries of a list stay even at
    // zero, as "Zero=-$0.00" and "V-12=$0.00" show. Discounts and promotions carry a minus sign,
    // an inclusive tax gets an asterisk after its name, and a tax without a name is called Tax.
    const Case cases[] = {
        {"bare order", base, false, {"Subtotal=$20.00", "GST=$1.60", "*Total=$21.60"}},
        {"every row",
         with({{"promotionList", QJsonArray{named("Spring", 1.0)}},
               {"surchargeList", QJsonArray{named("Busy night", 0.5)}},
               {"discountList", QJsonArray{named("Staff", 2.0), named("Zero", 0.0)}},
               {"serviceChargeAmount", 1.5},
               {"gratutityAmount", 2.25},
               {"taxList", QJsonArray{QJsonObject{{"name", "GST"}, {"amount", 1.6}, {"inclusiveTax", true}},
                                      QJsonObject{{"amount", 0.2}}}},
               {"deliveryFee", 3.0},
               {"tipsAmount", 1.0},
               {"balanceAmount", 11.6},
               {"paymentList", payments}}),
         true,
         {"Subtotal=$20.00", "Spring=-$1.00", "Busy night=$0.50", "Staff=-$2.00", "Zero=-$0.00", "Service Charge=$1.50",
          "Gratuity=$2.25", "GST*=$1.60", "Tax=$0.20", "Delivery Fee=$3.00", "Tip=$1.00", "*Total=$21.60",
          "Balance=$11.60", "Credit Card - 4242=$10.00", "V-12=$0.00"}},
        {"zero and negative amounts leave their rows out",
         with({{"serviceChargeAmount", 0.0},
               {"gratutityAmount", -1.0},
               {"deliveryFee", 0.0},
               {"tipsAmount", -0.5},
               {"balanceAmount", 0.0}}),
         true,
         {"Subtotal=$20.00", "GST=$1.60", "*Total=$21.60"}},
        {"balance only when asked",
         with({{"balanceAmount", 5.0}}),
         false,
         {"Subtotal=$20.00", "GST=$1.60", "*Total=$21.60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(PaymentInfoView::rowsOf(orderOf(c.order), c.showBalance, false)), c.rows);
    }
}

// The payments' rows speak the interface language; English keeps the order's own names.
TEST_F(PaymentInfoViewTest, PaymentRowsSpeakTheInterfaceLanguage)
{
    const QJsonObject order{
        {"subtotalAmount", 20.0},
        {"totalAmount", 20.0},
        {"paymentList",
         QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 7.57}},
                    QJsonObject{{"paymentType", "credit"}, {"cardNumber", "4242"}, {"paidAmount", 12.43}}}}};
    struct Case {
        const char* language;
        QStringList payments;
        QString summary;  // as Payment Complete names a payment of several
    } cases[] = {
        {"en_US", {"Cash=$7.57", "Credit Card - 4242=$12.43"}, QStringLiteral("Multi-Payment")},
        {"zh-Hans", {"现金=$7.57", "信用卡 - 4242=$12.43"}, QStringLiteral("多种支付")},
        {"zh-Hant", {"現金=$7.57", "信用卡 - 4242=$12.43"}, QStringLiteral("多種支付")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Translator::setLanguage(QString::fromLatin1(c.language));
        // The order has no taxes or fees, so Subtotal and Total fill the first two places and
        // mid(2) leaves just the payments.
        EXPECT_EQ(texts(PaymentInfoView::rowsOf(orderOf(order), false, false)).mid(2), c.payments);
        EXPECT_EQ(PaymentConstants::shownName(orderOf(order).getPaymentString()), c.summary);
    }
    // The language is set through a static call and isn't tied to this test's window, so English
    // is put back for whatever runs next.
    Translator::setLanguage(QStringLiteral("en_US"));
}

TEST_F(PaymentInfoViewTest, TheBreakdownShowsTheLineAmountsBehindTheSubtotal)
{
    auto lineWith = [](const QString& id, double subtotal, QJsonObject extra) {
        return line(id, 10, 1, subtotal, "new", extra);
    };
    // The lines add up to 10 + 15 = 25. Their adjustments are 2.00 member price, 3.00 discount and
    // 1.50 promotion off, and 0.75 surcharge on, so 25 - 2 - 3 - 1.5 + 0.75 = 19.25, the subtotal
    // used in the line-level case.
    const QJsonArray lines{
        lineWith("d-1", 10,
                 {{"discountList",
                   QJsonArray{QJsonObject{
                       {"name", "Member"}, {"amount", 2.0}, {"discountCategory", "member_price_discount"}}}}}),
        lineWith("d-2", 15,
                 {{"discountList", QJsonArray{named("Staff", 3.0)}},
                  {"promotionList", QJsonArray{named("Two for one", 1.5)}},
                  {"surchargeList", QJsonArray{named("Large", 0.75)}}})};
    struct Case {
        const char* name;
        double subtotal;
        bool display;
        QStringList rows;  // before "Subtotal"
    };
    // The breakdown appears when the order's subtotal differs from the lines' 25 by at least a
    // cent and the display flag is on. It lists the lines' own amounts, so 25.01 and 19.25 give
    // the same rows; the size of the difference doesn't enter into them.
    const Case cases[] = {
        {"subtotal is the lines' sum", 25, true, {}},
        {"a difference below a cent is none", 25.000000001, true, {}},
        {"a cent is a difference",
         25.01,
         true,
         {"Item Subtotal=$25.00", "Member Discount=-$2.00", "Item Discount=-$3.00", "Item Promotion=-$1.50",
          "Item Surcharge=$0.75"}},
        {"line-level amounts",
         19.25,
         true,
         {"Item Subtotal=$25.00", "Member Discount=-$2.00", "Item Discount=-$3.00", "Item Promotion=-$1.50",
          "Item Surcharge=$0.75"}},
        {"store does not show discounts", 19.25, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Order o = orderOf(
            order("o-1", QJsonArray{seat(0, lines)}, {{"subtotalAmount", c.subtotal}, {"totalAmount", c.subtotal}}));
        QStringList rows = texts(PaymentInfoView::rowsOf(o, false, c.display));
        // indexOf compares whole strings, so "Item Subtotal=$25.00" isn't taken for the Subtotal
        // row. What stands before the match is the breakdown.
        const qsizetype subtotalAt = rows.indexOf(QStringLiteral("Subtotal=") + MathUtils::currencyFormat(c.subtotal));
        // Without this check a missing row would give -1, and mid(0, -1) returns the entire list.
        ASSERT_GE(subtotalAt, 0);
        EXPECT_EQ(rows.mid(0, subtotalAt), c.rows);
    }
    // Only amounts above 0 beyond the item subtotal.
    const Order plain =
        orderOf(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 10)})}, {{"subtotalAmount", 9.0}}));
    // The line carries no discounts, promotions or surcharges, so those rows drop out and only the
    // item sum of 10 remains.
    EXPECT_EQ(texts(PaymentInfoView::_getSubtotalBreakdown(plain)), QStringList{"Item Subtotal=$10.00"});
}

TEST_F(PaymentInfoViewTest, TheStoreSettingSwitchesTheBreakdownOn)
{
    auto* view = place(new PaymentInfoView(window->context(), {}));
    // The subtotal of 9 differs from the line's 10 on purpose: with equal amounts there would be
    // no breakdown to switch on, whatever the setting.
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 10)})},
               {{"subtotalAmount", 9.0}, {"totalAmount", 9.0}}));
    EXPECT_EQ(texts(view->rows()).first(), "Subtotal=$9.00");
    // Only the store's data changes here; the order isn't held anew. The different first row
    // therefore shows that the view listens to the configuration too.
    applyStore([](QJsonObject& data) { data["posDisplaySetting"] = QJsonObject{{"displayDiscount", true}}; });
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(view->rows()).first(), "Item Subtotal=$10.00") << "a new configuration redraws the panel";
}

TEST_F(PaymentInfoViewTest, WithoutAnOrderOfItsOwnItFollowsTheHeldOrder)
{
    auto* following = place(new PaymentInfoView(window->context(), {}));
    const Order given = orderOf(order("o-9", QJsonArray{}, {{"subtotalAmount", 7.0}, {"totalAmount", 7.0}}));
    // The third argument gives this view its own order, so the two views stand side by side and
    // each later hold() must change only the other one.
    auto* fixed = place(new PaymentInfoView(window->context(), {}, given));
    EXPECT_TRUE(following->rows().isEmpty()) << "nothing while no order is held";
    EXPECT_TRUE(shownRows(following).isEmpty());
    EXPECT_EQ(texts(fixed->rows()), (QStringList{"Subtotal=$7.00", "*Total=$7.00"}));

    // The first round goes from no order to one, the second replaces an order already shown. The
    // total's label is checked as well as rows(), so the visible text has to follow too.
    for (double total : {12.0, 15.5}) {
        hold(order("o-1", QJsonArray{}, {{"subtotalAmount", total}, {"totalAmount", total}}));
        EXPECT_EQ(texts(following->rows()), (QStringList{"Subtotal=" + MathUtils::currencyFormat(total),
                                                         "*Total=" + MathUtils::currencyFormat(total)}));
        EXPECT_EQ(following->findChild<QLabel*>(QStringLiteral("PaymentInfoViewTotal"))->text(),
                  MathUtils::currencyFormat(total));
        EXPECT_EQ(texts(fixed->rows()), (QStringList{"Subtotal=$7.00", "*Total=$7.00"}))
            << "a given order stays as given";
    }
}

TEST_F(PaymentInfoViewTest, RowsTakeTheCallersSizesAndColours)
{
    hold(order("o-1", QJsonArray{}, {{"subtotalAmount", 5.0}, {"totalAmount", 5.0}}));
    const AppTheme& look = currentTheme();
    struct Case {
        const char* name;
        PaymentInfoView::Options options;
        int rowSize, totalSize;
        QColor rowColor, totalColor;
    };
    PaymentInfoView::Options sized;
    sized.fontSize = 16;
    sized.totalFontSize = 24;
    PaymentInfoView::Options coloured;
    coloured.textColor = QColor(Qt::white);
    coloured.totalColor = QColor(Qt::red);
    // Unset options fall back to 14 for rows, 18 for the total and the theme's colours. A row size
    // of 16 is used as given, while a total size of 24 is expected to come out as 29 pixels on the
    // total's amount.
    const Case cases[] = {
        {"defaults", {}, 14, 18, look.textSelection, look.primaryDark},
        {"column sizes", sized, 16, 29, look.textSelection, look.primaryDark},
        {"colours", coloured, 14, 18, Qt::white, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = place(new PaymentInfoView(window->context(), c.options));
        const QList<PaymentInfoText*> rows = shownRows(view);
        // The order has only a subtotal and a total, so index 0 is the ordinary row and index 1
        // the total row.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0]->left()->font().pixelSize(), c.rowSize);
        EXPECT_EQ(rows[0]->right()->palette().color(QPalette::WindowText), c.rowColor);
        EXPECT_EQ(rows[1]->right()->font().pixelSize(), c.totalSize);
        EXPECT_EQ(rows[1]->right()->font().weight(), QFont::Bold);
        EXPECT_EQ(rows[1]->left()->palette().color(QPalette::WindowText), c.totalColor);
        // Removes the view from the host before the next case places another at the same spot.
        delete view;
    }
}

TEST_F(PaymentInfoViewTest, PaintedRowsSitWhereTheLabelsWouldAndAreDrawn)
{
    hold(order("o-1", QJsonArray{},
               {{"subtotalAmount", 5.0},
                {"totalAmount", 5.4},
                {"taxList", QJsonArray{named("GST", 0.4)}},
                {"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"amount", 2.0}}}}}));
    PaymentInfoView::Options options;
    options.fontSize = 16;
    options.totalFontSize = 24;
    options.totalColor = QColor(Qt::red);
    auto* labels = place(new PaymentInfoView(window->context(), options));
    // place() gives every view 400 pixels of height. Shrinking to the size hint stops the rows
    // from being spread over spare space, which would make their positions useless for comparison.
    labels->resize(labels->width(), labels->sizeHint().height());  // rows at their own heights
    options.painted = true;
    auto* painted = place(new PaymentInfoView(window->context(), options));
    // Both views get the same width, so left and right edges can be compared directly; the painted
    // one takes its height from its own heightForWidth.
    painted->resize(labels->width(), painted->heightForWidth(labels->width()));
    QCoreApplication::processEvents();

    EXPECT_EQ(painted->rows(), labels->rows());
    EXPECT_TRUE(painted->findChildren<QWidget*>().isEmpty()) << "no widget per row";
    const QList<PaymentInfoText*> rows = shownRows(labels);
    ASSERT_EQ(rows.size(), painted->rows().size());
    int below = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(painted->rows()[i].label.toStdString());
        // The labels sit inside row widgets, so their origins are mapped to the view, the same
        // coordinates labelRect() and amountRect() are compared in.
        const QRect label(rows[i]->left()->mapTo(labels, QPoint(0, 0)), rows[i]->left()->size());
        const QRect amount(rows[i]->right()->mapTo(labels, QPoint(0, 0)), rows[i]->right()->size());
        EXPECT_EQ(painted->labelRect(i).left(), label.left());
        EXPECT_EQ(painted->amountRect(i).right(), amount.right()) << "amounts end at the right edge";
        // Left and right edges must match exactly, whereas vertical centres may differ by 3 pixels
        // and widths by 2, because text laid out by a label and text painted directly can round
        // differently.
        EXPECT_NEAR(painted->amountRect(i).center().y(), amount.center().y(), 3);
        EXPECT_NEAR(painted->amountRect(i).width(), amount.width(), 2);
        EXPECT_GE(painted->labelRect(i).top(), below) << "rows go down without overlapping";
        below = painted->labelRect(i).bottom();
    }
    // QRect::bottom() is the last row of pixels inside the rectangle, so one is added to turn it
    // into a height.
    EXPECT_NEAR(painted->heightForWidth(labels->width()), rows.last()->geometry().bottom() + 1, 3);

    // The total's amount is drawn in its colour.
    const QImage picture = painted->grab().toImage();
    // The rows are Subtotal, GST, Total and then the cash payment, which puts the total at index
    // 2; the assertion below confirms it before its rectangle is used.
    const qsizetype total = 2;
    ASSERT_TRUE(painted->rows()[total].total);
    bool red = false;
    const QRect box = painted->amountRect(total);
    // Looks for one pixel of pure red within the amount's rectangle and stops at the first.
    // Blended pixels at the edges of the glyphs don't count, so the inside of a stroke has to be
    // in the full colour.
    for (int y = box.top(); y <= box.bottom() && !red; ++y)
        for (int x = box.left(); x <= box.right() && !red; ++x) red = picture.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(red);
}

}  // namespace
