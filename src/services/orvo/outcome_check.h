#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/client/http_client.h"
#include "services/http/interceptor/http_interceptor.h"
#include "utils/translator.h"

namespace outcomecheck {

// The held order as the server has it now; none when it cannot be read either.
inline QCoro::Task<std::optional<Order>> reloadHeldOrder()
{
    try {
        auto call = OrderApi().getOrder();
        std::optional<Order> order = co_await call;
        co_return order;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// Whether the order read back holds the card payment that `transaction` records: its reference,
// or one card payment more than `before` had when it carries none (an offline payment).
inline std::function<bool(const Order&)> cardRecorded(const CreditCardTransaction& transaction, const Order& before)
{
    const auto cards = [](const Order& o) {
        return std::count_if(o.paymentList.begin(), o.paymentList.end(),
                             [](const PaymentDetail& p) { return p.paymentType == QLatin1String("credit"); });
    };
    const QString reference = transaction.ecrRefNum.value_or(QString());
    const auto cardsBefore = cards(before);
    return [=](const Order& now) {
        return reference.isEmpty() ? cards(now) > cardsBefore : now.hasCreditCardPayment(reference);
    };
}

// What the user reads of a lost answer once the look-up is done, by translation key: the order
// read back without the change, or not read at all. Empty: the plain "could not be reached".
struct LostWords {
    QString notDone;
    QString notKnown;
};

// Runs a call that changes the held order. When its answer was lost (the server may have acted
// on it), the order is read back and the call counts as done when `carriedOut` holds for it, so
// nobody sends it again blindly, and nobody is told it failed. Otherwise the call fails, the user
// told once: with the lost answer's error while the reload could not tell, or with the same
// error no longer marked unknown when it could.
// `report`: whether the user is told of a call that failed so; false where the caller tells it.
template <class T>
QCoro::Task<T> orReloaded(QCoro::Task<T> call, std::function<bool(const Order&)> carriedOut, bool report = true,
                          LostWords words = {})
{
    std::optional<HttpError> lost;
    try {
        auto running = std::move(call);
        T answer = co_await running;
        co_return answer;
    } catch (const HttpError& e) {
        if (!e.isOutcomeUnknown()) throw;
        lost = e;
        // The look-up tells the user, not the lost answer: found carried out, there is nothing to retry.
        HttpInterceptor::settlingLostAnswer();
    }
    auto reload = reloadHeldOrder();
    const std::optional<Order> now = co_await reload;
    if (now && carriedOut(*now)) co_return T(*now);
    if (report) {
        const QString& key = now ? words.notDone : words.notKnown;
        HttpInterceptor::reportLostAnswer(key.isEmpty() ? QString() : Translator::tr(key));
    }
    if (!now) throw *lost;
    throw HttpError(lost->kind(), lost->message());
}

}  // namespace outcomecheck
