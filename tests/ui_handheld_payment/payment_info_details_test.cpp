// The totals block the handheld paints: its rows sit one under the other inside the block, each
// amount at the right edge and clear of its label, at every text scale, and the block asks for
// the height its rows take.

#include <gtest/gtest.h>

#include <QWidget>

#include "models/general/order/order.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"

namespace {

TEST(PaymentInfoDetailsPainted, RowsStackInsideTheBlockWithTheirAmountsAtTheRight)
{
    Order order;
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
        EXPECT_EQ(details->rows()[3], (std::pair<QString, QString>{details->rows()[3].first, "$2.00"})) << "the gratuity as the tip";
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

}  // namespace
