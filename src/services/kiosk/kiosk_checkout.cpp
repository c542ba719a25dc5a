/*
 * Turns the held order into the cart review's rows and texts, and decides where check-out goes
 * next. Discount and promotion sums are worked out in whole cents, so subtraction and comparison
 * with zero are exact. At check-out, checkHeldOrder supplies the answer that checkoutToast turns
 * into a message or into nothing, and checkoutRoute picks the page for a valid order.
 */
#include "services/kiosk/kiosk_checkout.h"

#include "extensions/cents.h"
#include "models/general/menu/item_name_util.h"
#include "models/orvo/store_snapshot.h"
#include "services/orvo/order_service.h"
#include "utils/math_utils.h"

namespace kioskcheckout {

namespace {

QString dollars(qint64 cents)
{
    return QStringLiteral("$") + QString::number(Cents::toAmount(cents), 'f', 2);
}
// A quantity of 1 adds nothing; 3 adds "* 3".
QString timesIfMany(int quantity)
{
    return quantity >= 2 ? QStringLiteral("* ") + QString::number(quantity) : QString();
}

}  // namespace

// The list is returned by value, so changing it leaves the order untouched. The seat check comes
// first because first() needs a non-empty list.
QList<OrderDetail> cartLines(const Order& order)
{
    return order.seatList.isEmpty() ? QList<OrderDetail>{} : order.seatList.first().detailsList;
}

bool hasLines(const Order& order)
{
    return !cartLines(order).isEmpty();
}

int itemCount(const Order& order)
{
    int count = 0;
    for (const auto& line : cartLines(order)) count += line.quantity;
    return count;
}

QList<SummaryRow> summaryRows(const Order& order)
{
    QList<SummaryRow> rows;
    rows << SummaryRow{QStringLiteral("kiosk.viewOrder.subTotal"), true,
                       MathUtils::currencyFormat(order.subtotalAmount)};
    // The first promotion has its own row; the discount row shows what is left.
    const qint64 promotion = order.promotionList.isEmpty() ? 0 : Cents::fromAmount(order.promotionList.first().amount);
    // With a total discount of 5.00 and a first promotion of 2.00, the discount row shows $3.00
    // and the promotion row $2.00. When the promotion accounts for the whole discount, the
    // remainder is 0 and the discount row is left out.
    const qint64 discount = Cents::fromAmount(order.totalDiscountAmount) - promotion;
    if (discount > 0) rows << SummaryRow{QStringLiteral("kiosk.viewOrder.discount"), true, dollars(discount), true};
    if (!order.promotionList.isEmpty())
        rows << SummaryRow{order.promotionList.first().name, false, dollars(promotion), true};
    // The row depends on taxes being listed, not on their sum, so a listed tax of zero still
    // shows.
    if (!order.taxList.isEmpty())
        rows << SummaryRow{QStringLiteral("kiosk.viewOrder.tax"), true,
                           MathUtils::currencyFormat(order.totalTaxAmount)};
    rows << SummaryRow{QStringLiteral("kiosk.viewOrder.total"), true, MathUtils::currencyFormat(order.totalAmount),
                       false, true};
    return rows;
}

CartLineText cartLine(const OrderDetail& line, const StoreSnapshot& store, int language)
{
    CartLineText out;
    out.name = ItemNameUtil::getItemName(store, line.menuItemID, language);
    if (line.variantID)
        out.name +=
            QStringLiteral(" (") + ItemNameUtil::getVariantName(store, *line.variantID, language) + QLatin1Char(')');
    for (const auto& promotion : line.promotionList) out.promotions << QStringLiteral("Promo: ") + promotion.name;
    QStringList modifiers;
    for (const auto& m : line.modifierList)
        modifiers << ItemNameUtil::getModifierName(store, m.modifierItemID, language) + timesIfMany(m.quantity);
    out.modifiers = modifiers.join(QStringLiteral(", "));
    // This runs on the joined text, so parentheses inside a modifier's name go too: "Sauce (hot)"
    // becomes "Sauce hot".
    out.modifiers.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    for (const auto& entry : line.comboDetailsList)
        out.combo << ItemNameUtil::getItemName(store, entry.menuItemID, language) + timesIfMany(entry.quantity);
    out.note = line.note.value_or(QString());
    out.price = MathUtils::currencyFormat(line.subtotalAmount);
    // The first promotion decides for the whole line: amounts of 0 and 1.50 show nothing, while
    // 1.50 and 0 show a single "- $1.50".
    if (!line.promotionList.isEmpty() && line.promotionList.first().amount > 0)
        for (const auto& promotion : line.promotionList)
            if (promotion.amount > 0)
                out.promotionAmounts << QStringLiteral("- ") + dollars(Cents::fromAmount(promotion.amount));
    return out;
}

Next paymentRoute(bool acceptCashPmt, bool acceptCard)
{
    // Without cards the answer is Cash, whatever acceptCashPmt says. With cards, the payment
    // choice appears only if cash is accepted as well; otherwise the guest goes straight to the
    // tip page.
    if (!acceptCard) return Next::Cash;
    return acceptCashPmt ? Next::Payment : Next::Tips;
}

Next checkoutRoute(const QString& orderType, bool tableTrackerMode, bool acceptCashPmt, bool acceptCard)
{
    // The table number takes precedence over payment, and other order types skip it even in
    // tracker mode.
    if (orderType == QLatin1String("stay") && tableTrackerMode) return Next::TrackingNumber;
    return paymentRoute(acceptCashPmt, acceptCard);
}

QCoro::Task<std::optional<OrderInvalidResponse>> checkHeldOrder(ProviderContainer& window)
{
    auto checking = window.notifier(orderServiceProvider)->isValidOrder();
    // A failure of the awaited check is thrown at co_await and becomes an empty answer, which
    // checkoutToast words as kCheckoutFailed.
    try {
        co_return co_await checking;
    } catch (const std::exception&) {
        co_return std::nullopt;  // reported by the order-server client
    }
}

std::optional<QString> checkoutToast(const std::optional<OrderInvalidResponse>& answer)
{
    if (!answer) return kCheckoutFailed;
    // The server's own reason is shown as it stands. Reading it relies on hasInvalidReason being
    // true only when `reason` is set.
    if (answer->hasInvalidReason()) return *answer->reason;
    return std::nullopt;
}

}  // namespace kioskcheckout
