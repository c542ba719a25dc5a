// The totals block the handheld paints: its rows sit one under the other inside the block, each
// amount at the right edge and clear of its label, at every text scale, and the block asks for
// the height its rows take; painted again after a change, it shows what a fresh block shows.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "models/general/order/order.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"

namespace {

TEST(PaymentInfoDetailsPainted, RowsStackInsideTheBlockWithTheirAmountsAtTheRight)
{
    Order order;
    order.isCustom = true;
    order.subtotalAmount = 1234.5;
    order.totalDiscountAmount = 2;
    order.totalTaxAmount = 14;
    order.tipsAmount = 0;
    order.gratutityAmount = 2;
    order.balanceAmount = 1000;
    order.totalAmount = 1248.5;
    for (const double scale : {1.0, 1.2, 2.0}) {
        SCOPED_TRACE(scale);
        QWidget host;
        auto* details = new PaymentInfoDetails(&host, scale);
        details->setOrder(order);
        ASSERT_EQ(details->rows().size(), 6);
        EXPECT_EQ(details->rows()[3], (std::pair<QString, QString>{details->rows()[3].first, "$2.00"}))
            << "the gratuity as the tip";
        const QSize hint = details->sizeHint();
        details->resize(hint.width() + 40, hint.height());
        int lastBottom = -1;
        for (int i = 0; i < details->rows().size(); ++i) {
            SCOPED_TRACE(i);
            const QRect label = details->labelRect(i);
            const QRect amount = details->amountRect(i);
            EXPECT_TRUE(details->rect().contains(label) && details->rect().contains(amount));
            EXPECT_GT(label.top(), lastBottom) << "below the row before";
            EXPECT_LT(label.right(), amount.left()) << "the label clear of its amount";
            EXPECT_EQ(amount.right(), details->amountRect(0).right()) << "amounts share the right edge";
            lastBottom = std::max(label.bottom(), amount.bottom());
        }
        EXPECT_LT(lastBottom, hint.height()) << "the hint holds the last row";
        // A larger scale needs a taller block.
        PaymentInfoDetails smaller(nullptr, scale / 2);
        smaller.setOrder(order);
        EXPECT_LT(smaller.sizeHint().height(), hint.height());
    }
}

// Which rows show, and what the subtotal is: a split by amount shows the order's own subtotal,
// any other order the sum of its lines; a tip row is the tip and the gratuity together.
TEST(PaymentInfoDetailsPainted, RowsFollowTheOrdersAmounts)
{
    auto withLines = [](std::initializer_list<double> subtotals) {
        Order o;
        o.seatList.append(OrderSeat{});
        for (const double s : subtotals) {
            OrderDetail d;
            d.subtotalAmount = s;
            o.seatList[0].detailsList.append(d);
        }
        return o;
    };
    struct Case {
        const char* what;
        Order order;
        QStringList labels;
        QStringList amounts;
    };
    Order custom = withLines({4});
    custom.isCustom = true;
    custom.subtotalAmount = 12.5;
    custom.totalAmount = 12.5;
    Order lines = withLines({4, 6.25});
    lines.subtotalAmount = 99;  // not the lines' sum: the lines count
    lines.totalTaxAmount = 0.8;
    lines.totalAmount = 11.05;
    Order none = withLines({0});
    none.subtotalAmount = 7;
    none.gratutityAmount = 2;
    none.balanceAmount = 9;
    none.totalAmount = 9;
    Order discounted = withLines({10});
    discounted.totalDiscountAmount = 1.5;
    discounted.serviceChargeAmount = 1;
    discounted.totalSurchargeAmount = 0.5;
    discounted.tipsAmount = 1;
    discounted.gratutityAmount = 1;
    discounted.totalAmount = 12;
    const Case cases[] = {
        {"a split by amount", custom, {"Subtotal", "Total"}, {"$12.50", "$12.50"}},
        {"lines summed", lines, {"Subtotal", "Tax", "Total"}, {"$10.25", "$0.80", "$11.05"}},
        {"no line subtotal", none, {"Tip", "Balance", "Total"}, {"$2.00", "$9.00", "$9.00"}},
        {"every row",
         discounted,
         {"Subtotal", "Discount", "Service Fee", "Surcharge", "Tip", "Total"},
         {"$10.00", "-$1.50", "$1.00", "$0.50", "$2.00", "$12.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentInfoDetails details;
        details.setOrder(c.order);
        QStringList amounts;
        for (const auto& r : details.rows()) amounts << r.second;
        EXPECT_EQ(amounts, c.amounts);
        ASSERT_EQ(details.rows().size(), c.labels.size());
        EXPECT_EQ(details.rows().last().first, c.labels.last());
    }
}

// The balance and the total are larger than the rows above them and stand apart from them.
TEST(PaymentInfoDetailsPainted, TheBalanceAndTotalAreLargeAndApart)
{
    Order order;
    order.isCustom = true;
    order.subtotalAmount = 10;
    order.totalTaxAmount = 1;
    order.balanceAmount = 11;
    order.totalAmount = 11;
    PaymentInfoDetails details;
    details.setOrder(order);
    details.resize(details.sizeHint());
    ASSERT_EQ(details.rows().size(), 4);
    const QRect tax = details.amountRect(1), balance = details.amountRect(2), total = details.amountRect(3);
    EXPECT_GT(balance.height(), tax.height());
    EXPECT_EQ(total.height(), balance.height());
    EXPECT_GT(balance.top() - tax.bottom(), total.top() - balance.bottom()) << "a gap before the balance";
}

// The rows are kept between paints: a change of the rows or of the size draws them again.
TEST(PaymentInfoDetailsPainted, APaintAfterAChangeShowsWhatAFreshBlockShows)
{
    const auto split = [](double subtotal) {
        Order o;
        o.isCustom = true;
        o.subtotalAmount = subtotal;
        o.totalAmount = subtotal + 1;
        return o;
    };
    const Order first = split(10), second = split(20);
    const auto picture = [](PaymentInfoDetails& block) { return block.grab().toImage(); };
    struct Case {
        const char* change;
        Order order;
        QSize size;
    };
    const Case cases[] = {{"the rows", second, {300, 200}}, {"the size", first, {340, 220}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        PaymentInfoDetails kept(nullptr, 1.0);
        kept.setOrder(first);
        kept.resize(300, 200);
        const QImage before = picture(kept);
        kept.setOrder(c.order);
        kept.resize(c.size);
        PaymentInfoDetails fresh(nullptr, 1.0);
        fresh.setOrder(c.order);
        fresh.resize(c.size);
        const QImage after = picture(kept);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, picture(fresh));
    }
}

}  // namespace
