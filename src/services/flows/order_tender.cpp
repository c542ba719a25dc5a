/*
 * Posts a tender on an order through MoneyPosting, and refuses a tender while the card journal
 * shows card money of that order that is unrecorded or of unknown outcome. post() describes the
 * tender for the journal and supplies two callbacks, one that sends the request and one that looks
 * a lost answer up by counting the order's payments. Both leave the updated order in one shared
 * slot, from which the result is filled.
 */
#include "services/flows/order_tender.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <QCryptographicHash>

#include "extensions/cents.h"
#include "extensions/string_extension.h"
#include "platform/ui_feedback.h"
#include "services/flows/card_journal.h"
#include "services/http/api_service/api_result.h"
#include "services/http/api_service/order_api/order_api.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

int OrderTender::paymentsOf(const Order& order, const QString& paymentType)
{
    return int(std::count_if(order.paymentList.begin(), order.paymentList.end(),
                             [&](const PaymentDetail& p) { return p.paymentType == paymentType; }));
}

// The first matching entry decides. An Unrecorded entry counts only with its approval, whose total
// is used; an Unknown one has only what was asked for, so 2000 cents and a 300 cent tip give 2300.
std::optional<OrderTender::CardMoneyOut> OrderTender::cardMoneyOut(CardJournal& journal, const QString& orderId,
                                                                   bool cardOrder)
{
    if (orderId.isEmpty()) return std::nullopt;
    for (const CardJournal::Entry& e : journal.entriesOf(orderId, cardOrder)) {
        if (e.kind == CardJournal::Kind::Unrecorded && e.approval) {
            return CardMoneyOut{Cents::fromAmount(e.approval->totalAmount),
                                StringExtension::cardLastFour(e.approval->cardNum.value_or(QString())), false};
        }
        if (e.kind == CardJournal::Kind::Unknown)
            return CardMoneyOut{e.amountCents + e.tipCents, StringExtension::cardLastFour(e.card), true};
    }
    return std::nullopt;
}

std::optional<OrderTender::CardMoneyOut> OrderTender::cardMoneyOut(const QString& orderId, bool cardOrder)
{
    return cardMoneyOut(*CardJournal::shared(), orderId, cardOrder);
}

// Returns quietly when no card money is out, else throws Refused, so it must be called before the
// tender's request is made.
void OrderTender::refuseWhileCardMoneyOut(const QString& orderId, bool cardOrder, const std::shared_ptr<UiFeedback>& ui)
{
    const std::optional<CardMoneyOut> out = cardMoneyOut(orderId, cardOrder);
    if (!out) return;
    const QString text = refusalText(*out);
    LogService::info(QStringLiteral("Tender refused on %1 %2: a card sale of %3 cents is %4")
                         .arg(cardOrder ? QStringLiteral("card order") : QStringLiteral("order"), orderId)
                         .arg(out->cents)
                         .arg(out->unknown ? QStringLiteral("of unknown outcome") : QStringLiteral("not recorded")));
    if (ui) {
        auto shown = ui->showAlert(QString(), text);  // not awaited: the refused tender ends now
    }
    throw Refused(text);
}

QString OrderTender::refusalText(const CardMoneyOut& out)
{
    const bool card = !out.lastFour.isEmpty();
    const QString key = out.unknown ? (card ? QStringLiteral("pos.paymentPage.cardSaleNotKnownCard")
                                            : QStringLiteral("pos.paymentPage.cardSaleNotKnown"))
                                    : (card ? QStringLiteral("pos.paymentPage.cardWaitsForItsRecord")
                                            : QStringLiteral("pos.paymentPage.cardWaitsForItsRecordNoCard"));
    return Translator::tr(key)
        .replace(QStringLiteral("{last4}"), out.lastFour)
        .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(Cents::toAmount(out.cents)));
}

QCoro::Task<OrderTender::Result> OrderTender::post(Tender tender, Request request, std::shared_ptr<UiFeedback> ui)
{
    Result out;
    MoneyPosting::Posting posting;
    // The account only as a digest: the key is on disk, a gift card's number must not be.
    const QByteArray account =
        QCryptographicHash::hash(tender.account.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The order's tenders go one at a time: one not known is settled by the order's payments first.
    posting.scope = QStringLiteral("tender/%1/").arg(tender.orderId);
    // Order 77 and 1250 cents give tender/77/<type>/<digest>/1250. The slash that ends the scope
    // keeps order 7 from matching order 77's entries.
    posting.key = posting.scope +
                  QStringLiteral("%1/%2/%3").arg(tender.paymentType, QString::fromLatin1(account)).arg(tender.cents);
    posting.what =
        Translator::tr(QStringLiteral("moneyPosting.tender"))
            .replace(QStringLiteral("{type}"), tender.paymentType)
            .replace(QStringLiteral("{order}"), tender.orderNumber.isEmpty() ? tender.orderId : tender.orderNumber);
    // keepDone stays false, so a finished tender does not block a second one with the same key,
    // such as an equal share of a split bill.
    posting.cents = tender.cents;
    posting.baseCents = tender.paymentsBefore;
    posting.match = tender.paymentType;
    // Payments counted before the earlier tender went in are one fewer of its type now.
    posting.baseAfter = [type = tender.paymentType](const CardJournal::Entry& earlier, qint64 base) {
        // If both tenders counted 2 payments and the earlier one went through, this one starts
        // from 3 and its look-up expects 4. A base counted later already includes the earlier
        // payment and stays.
        return earlier.match == type && base == earlier.baseCents ? base + 1 : base;
    };
    auto answer = std::make_shared<std::optional<Order>>();
    auto error = std::make_shared<std::exception_ptr>();
    // The program's reference is not passed to the request, which is why a lost answer is looked
    // up by count.
    auto send = [request, answer, error](QString) -> QCoro::Task<MoneyPosting::Answer> {
        try {
            auto sending = request();
            const HttpResponse r = co_await sending;
            const MoneyPosting::Answer said = MoneyPosting::statusAnswer(r);
            // A 200 of the wrong shape throws here: not known.
            if (said.outcome == MoneyPosting::Outcome::Done) *answer = apiresult::record<Order>(r);
            co_return said;
        } catch (...) {
            *error = std::current_exception();
            // Rethrown so that MoneyPosting can judge the outcome; the kept copy gives the caller
            // the original exception.
            throw;
        }
    };
    const QString orderId = tender.orderId;
    auto lookUp = [orderId, answer](CardJournal::Entry entry) -> QCoro::Task<std::optional<bool>> {
        auto loading = OrderApi().getOrderById(orderId);
        const std::optional<Order> now = co_await loading;
        if (!now) co_return std::nullopt;
        const int count = paymentsOf(*now, entry.match);
        // The entry's own type and base are used, as it may be an earlier tender of the scope.
        // From a base of 2, a count of 3 means it went through, 2 that it did not, and anything
        // else leaves it to staff.
        if (count == entry.baseCents + 1) {
            *answer = now;
            co_return true;
        }
        if (count == entry.baseCents) co_return false;
        co_return std::nullopt;
    };
    auto posting_ = MoneyPosting(CardJournal::shared(), std::move(ui)).post(std::move(posting), send, lookUp);
    out.posting = co_await posting_;
    out.error = *error;
    out.refusal = out.posting.message;
    // The slot may hold an order loaded while settling an earlier tender, so it is read only when
    // this one is done. It can be empty even then, if staff confirmed the posting.
    if (out.posting.done()) out.order = *answer;
    co_return out;
}
