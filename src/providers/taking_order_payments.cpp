/*
 * Takes payments on the held order, sets its tips, gratuity and card authorisation, and voids it,
 * sending each request through m_api and bringing the answer back into the shared order state.
 * Simple tenders hand their request to edit(). Others take a ticket() before sending and pass it
 * along with the answer to take() or _tryUpdateState(). Gift card, house account and membership
 * payments all end in postTender(), which first notes what is being paid and then sorts the result
 * into done, refused or not known. Tenders that call refuseWhileCardMoneyOut() do so before their
 * payment request is made.
 */
#include "constants/order_status.h"
#include "providers/taking_order.h"

#include <algorithm>
#include <stdexcept>

#include "extensions/cents.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/outcome_check.h"

// ---- payments and voiding ----

void TakingOrder::refuseWhileCardMoneyOut()
{
    const OrderPtr held = state();
    // With no order held there is nothing to check and the payment goes on. Callers get no return
    // value to test, so a refusal can stop them only by throwing.
    if (held) OrderTender::refuseWhileCardMoneyOut(held->id, false, ref().container().read(uiFeedbackProvider));
}

QCoro::Task<OrderPtr> TakingOrder::payCash(double amount)
{
    // The coroutine is suspended while the request runs, and it uses members of this object
    // afterwards, so alive has to stay in scope to the end.
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    // A payment whose answer was lost was taken when the order read back has one cash payment more.
    const OrderPtr held = state();
    const auto cashCount = [](const Order& order) {
        return std::count_if(order.paymentList.begin(), order.paymentList.end(),
                             [](const PaymentDetail& p) { return p.paymentType == QLatin1String("cash"); });
    };
    // Counted before the request goes out, because the look-up compares against it. With one cash
    // payment already on the order, a read-back showing two means this one was taken, and one
    // means it was not. With no order held the count starts at 0.
    const auto before = held ? cashCount(*held) : 0;
    // Once the look-up is done, staff read whether the cash was taken or whether nobody can tell yet.
    auto paying = edit(outcomecheck::orReloaded(
        m_api.orderPayment().cash(amount), [=](const Order& now) { return cashCount(now) > before; }, true,
        {QStringLiteral("failure.cashNotTaken"), QStringLiteral("failure.cashNotKnown")}));
    co_return co_await paying;
}

// Not a coroutine itself: it has no wait of its own and returns the task from edit() directly.
QCoro::Task<OrderPtr> TakingOrder::payCreditCard(CreditCardTransaction transaction)
{
    // A record whose answer was lost was taken when the order read back holds its card payment.
    const OrderPtr held = state();
    // With no order held, an empty Order stands in as the state before the payment, so the check
    // always has something to compare with.
    return edit(outcomecheck::orReloaded(m_api.orderPayment().creditCard(transaction),
                                         outcomecheck::cardRecorded(transaction, held ? *held : Order{})));
}

QCoro::Task<OrderPtr> TakingOrder::paySavedCC(QString transactionNumber, double finalAmount, double feesAmount)
{
    const auto alive = keepAlive();
    // Taken before both waits, so the answer is matched to the order held when the payment began,
    // not to one opened meanwhile.
    const Ticket t = ticket();
    auto pending = signedInStaff();
    const std::optional<Staff> staff = co_await pending;
    auto request = m_api.orderPayment().savedCC(
        transactionNumber, staff ? std::optional<QString>(staff->nickName) : std::nullopt, finalAmount, feesAmount);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::payGiftCard(QString giftCardNumber, double amount)
{
    const auto alive = keepAlive();
    OrderPaymentApi payments = m_api.orderPayment();
    // The request is passed as a callable, so postTender() can run its own checks before anything
    // is sent. It captures copies, since it may run after this line's locals have moved on.
    auto posting = postTender(QStringLiteral("gift card"), giftCardNumber, amount,
                              [=]() mutable { return payments.giftCardAnswer(giftCardNumber, amount); });
    co_return co_await posting;
}

QCoro::Task<OrderPtr> TakingOrder::payHouseAccount(QString accountId, double amount)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    OrderPaymentApi payments = m_api.orderPayment();
    auto posting = postTender(QStringLiteral("house account"), accountId, amount, [=]() mutable {
        // A staff member without an id is sent as 0.
        return payments.houseAccountAnswer(accountId, staff.id.value_or(0), amount);
    });
    co_return co_await posting;
}

QCoro::Task<OrderPtr> TakingOrder::payMembership(QString customerId, double amount)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    OrderPaymentApi payments = m_api.orderPayment();
    auto posting = postTender(QStringLiteral("membership"), customerId, amount, [=]() mutable {
        return payments.membershipAnswer(customerId, staff.id.value_or(0), amount);
    });
    co_return co_await posting;
}

// Shared path for tenders whose answer may be lost. The account and amount go into the Tender
// beside the request, so a posting can be recognised later.
QCoro::Task<OrderPtr> TakingOrder::postTender(QString paymentType, QString account, double amount,
                                              OrderTender::Request request)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    const Ticket t = ticket();
    const OrderPtr held = state();
    OrderTender::Tender tender;
    tender.orderId = held ? held->id : QString();
    tender.orderNumber = held ? held->getOrderNumber() : QString();
    tender.paymentType = paymentType;
    tender.account = account;
    tender.cents = Cents::fromAmount(amount);
    // The number of payments of this type before posting, the baseline for telling whether a lost
    // request was taken. It must be read before post() is called.
    tender.paymentsBefore = held ? OrderTender::paymentsOf(*held, paymentType) : 0;
    const std::shared_ptr<UiFeedback> ui = ref().container().read(uiFeedbackProvider);
    auto posting = OrderTender::post(std::move(tender), std::move(request), ui);
    const OrderTender::Result result = co_await posting;
    // Only a finished posting brings an order into state. The checks below run in this order so
    // that a failure carrying an exception is rethrown before the plain refusal is considered.
    if (result.posting.done()) co_return take(t, result.order);
    // Refused or not known: the request's own failure as before (the interceptor told the user);
    // a lost answer stays in the journal and the next try settles it first.
    if (result.error) std::rethrow_exception(result.error);
    // Refused in so many words (a 4xx): none, as the request gave before.
    if (result.posting.outcome == MoneyPosting::Outcome::Refused) co_return take(t, std::nullopt);
    if (result.posting.outcome == MoneyPosting::Outcome::NotKnown && ui)
        ui->showMessage(MoneyPosting::notKnownMessage(result.posting));
    // Thrown whether or not a message could be shown, so the caller never mistakes an unsettled
    // posting for a payment.
    throw std::runtime_error("the tender's earlier posting is not settled yet");
}

QCoro::Task<OrderPtr> TakingOrder::payCustom(QString accountName, double amount)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    auto paying = edit(m_api.orderPayment().account(accountName, amount));
    co_return co_await paying;
}

QCoro::Task<OrderPtr> TakingOrder::payComp(QString reason, double amount)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    auto paying = edit(m_api.orderPayment().houseComp(reason, amount));
    co_return co_await paying;
}

QCoro::Task<OrderPtr> TakingOrder::payCitcon(double amount)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    auto paying = edit(m_api.orderPayment().citcon(amount));
    co_return co_await paying;
}

QCoro::Task<OrderPtr> TakingOrder::payCertificate(QList<int> certificateIds)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    // Starting from an array keeps an empty list as an empty array instead of null.
    Json ids = Json::array();
    for (int id : certificateIds) ids.push_back(id);
    auto request = m_api.orderPayment().certificate(ids, staff.nickName);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::payCoupon(QString couponType, double value)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    auto paying = edit(m_api.orderPayment().coupon(couponType, value));
    co_return co_await paying;
}

QCoro::Task<OrderPtr> TakingOrder::payVoucher(QString voucher)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    auto paying = edit(m_api.orderPayment().voucher(voucher));
    co_return co_await paying;
}

QCoro::Task<OrderPtr> TakingOrder::removeVoucher(QString voucher)
{
    return edit(m_api.orderPayment().removeVoucher(voucher));
}

QCoro::Task<OrderPtr> TakingOrder::payReservation(QList<QString> reservationIds)
{
    const auto alive = keepAlive();
    refuseWhileCardMoneyOut();
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.orderPayment().reservation(reservationIds, staff.nickName);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::setAuth(CcTransactionResponse authTransaction)
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().setAuth(authTransaction);
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::clearAuth()
{
    const auto alive = keepAlive();
    const Ticket t = ticket();
    auto request = m_api.order().clearAuth();
    std::optional<Order> answer = co_await request;
    co_return required(_tryUpdateState(std::move(answer), false, t));
}

QCoro::Task<OrderPtr> TakingOrder::setTips(double tips)
{
    const auto alive = keepAlive();
    const OrderPtr held = required(state());
    const Ticket t = ticket();
    // An open order takes the tip on the order itself, a paid one as a cash tip on its payment. In
    // any other status nothing is sent and the held order comes back unchanged.
    if (orderStatusOf(*held) == OrderStatus::Open) {
        auto request = m_api.order().setTips(tips);
        Order answer = co_await request;
        co_return take(t, std::move(answer));
    }
    if (orderPaid(*held)) {
        auto request = m_api.orderPayment().cashTip(tips);
        Order answer = co_await request;
        co_return take(t, std::move(answer));
    }
    co_return held;
}

QCoro::Task<OrderPtr> TakingOrder::setGratuity(double rate)
{
    const auto alive = keepAlive();
    const OrderPtr held = required(state());
    // Checked before staff are asked for, so an order that isn't open returns at once and
    // unchanged.
    if (orderStatusOf(*held) != OrderStatus::Open) co_return held;
    const Ticket t = ticket();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    auto request = m_api.order().setGratuity(rate, staff.nickName);
    Order answer = co_await request;
    co_return take(t, std::move(answer));
}

QCoro::Task<OrderPtr> TakingOrder::voidOrder(QString reason, std::optional<QString> approvedBy, bool doPrint)
{
    const auto alive = keepAlive();
    auto pending = requireStaff();
    const Staff staff = co_await pending;
    // Read after the staff wait, so the order voided is the one held now, and the ticket belongs
    // to that same order.
    const OrderPtr held = required(state());
    const Ticket t = ticket();
    // Builds the voided order from the held one, for the demo path and for the server path, whose
    // answer is only yes or no.
    const auto voidedCopy = [&] {
        Order voided = *held;
        voided.orderStatus = QStringLiteral("void");
        voided.voidedByName = staff.nickName;
        voided.voidReason = reason;
        return voided;
    };
    // A demo order is voided here; demo prints nothing.
    if (!hasOrderServer()) co_return _tryUpdateState(voidedCopy());
    auto request =
        m_api.order().voidOrder(held->id, staff.nickName, approvedBy.value_or(staff.nickName), reason, doPrint);
    const bool done = co_await request;
    // A refused void changes and prints nothing. If another order is held by now, the voided copy
    // must not overwrite it, so the current state is returned instead.
    if (!done || !stillHeld(t)) co_return state();
    const Order voided = voidedCopy();
    const OrderPtr updated = _tryUpdateState(voided);
    if (doPrint) {
        const auto printing = ref().container().read(orderPrintingProvider);
        // The drawer opens only when the voided order has a payment on it.
        if (printing && voided.containsPaymentType()) {
            auto drawer = printing->openCashDrawer();
            co_await drawer;
        }
        if (printing) {
            auto print = printing->printPacker(voided, voided.detailList(), false);
            co_await print;
        }
        auto count = m_api.order().incrementPrintCount(voided.id);
        co_await count;
    }
    // Read afresh, since the order may have changed while printing was awaited.
    co_return state();
}
