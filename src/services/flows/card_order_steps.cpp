/*
 * Runs the cloud side of a paid card order as up to four money postings, in the order of the Step
 * enum. The run sorts the order's lines into one list per step, then posts each list that is not
 * empty with a key, a cent total, a send and, where the cloud can settle a lost answer, a look-up.
 * The first posting that does not end done stops the run and is returned with its step, so later
 * steps wait for another call. Journal entries of finished steps are kept until the last step is
 * in; then the order id joins an in-process set and the entries are dropped.
 */
#include "services/flows/card_order_steps.h"

#include <stdexcept>
#include <string>

#include <QSet>

#include "extensions/cents.h"
#include "models/general/gift_card/gift_card_transaction.h"
#include "models/service/house_account/house_account_transaction.h"
#include "models/service/reward/reward_transaction.h"
#include "services/cloud/cloud_service.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

// Indexed by Step, so a new step needs its text at the same position here and in kStepKeys. These
// go into the log line; kStepKeys gives the translated text of a posting.
const char* const kStepNames[] = {"new gift cards", "gift card top-ups", "membership reloads",
                                  "house-account pay-offs"};
const char* const kStepKeys[] = {"moneyPosting.stepNewCards", "moneyPosting.stepTopUps", "moneyPosting.stepRewards",
                                 "moneyPosting.stepHouseAccounts"};

// Card orders whose steps all went in this run: their entries are gone, and they do not run again.
QSet<QString>& finished()
{
    // Built on first use and kept for the life of the process; it is not written to disk.
    static QSet<QString> ids;
    return ids;
}

QString keyOf(const QString& orderId, CardOrderSteps::Step step)
{
    // The step goes in as its enum number: the top-ups of order A7 get "card-order/A7/1".
    // Renumbering the enum would tie entries kept from before to the wrong step.
    return QStringLiteral("card-order/%1/%2").arg(orderId).arg(int(step));
}

// A look-up the cloud did not answer tells nothing: the step stays not known, and staff are not
// asked about a cloud that did not answer.
[[noreturn]] void unreached(const char* what)
{
    // Thrown out of the look-up coroutine, so whoever awaits it gets an error and not a "no" that
    // would allow a second send.
    throw std::runtime_error(std::string("the cloud did not answer the look-up of ") + what);
}

// A new card that exists in the cloud was issued; all or none tells, a part staff decide.
QCoro::Task<std::optional<bool>> cardsExist(QList<GiftCardTransaction> cards)
{
    int found = 0;
    for (const GiftCardTransaction& t : cards) {
        const QString number = t.cardNumber.value_or(QString());
        // A number the cloud cannot be asked about: staff decide.
        if (!CloudService::giftCardSegment(number)) co_return std::nullopt;
        auto looking = CloudService().lookUpGiftCard(number);
        const CloudService::GiftCardLookup answer = co_await looking;
        // Any outcome other than Failed and Answered counts the card as absent.
        if (answer.outcome == CloudService::GiftCardLookup::Outcome::Failed) unreached("a new gift card");
        if (answer.outcome == CloudService::GiftCardLookup::Outcome::Answered) ++found;
    }
    // With three cards, 3 found gives true, 0 gives false, and 1 or 2 give none. An empty list
    // would answer true, but run() posts no empty list.
    if (found == cards.size()) co_return true;
    if (found == 0) co_return false;
    co_return std::nullopt;
}

// A top-up that went in is in its card's history: a credit of its amount since it was sent.
QCoro::Task<std::optional<bool>> topUpsInHistory(QList<GiftCardTransaction> cards, qint64 sentMs)
{
    int found = 0;
    for (const GiftCardTransaction& t : cards) {
        const QString number = t.cardNumber.value_or(QString());
        if (!CloudService::giftCardSegment(number)) co_return std::nullopt;
        auto loading = CloudService().findGiftCardTransactionHistory(number);
        const std::optional<QList<GiftCardTransactionHistory>> history = co_await loading;
        if (!history) unreached("a gift card's history");
        for (const GiftCardTransactionHistory& h : *history) {
            // A minute's margin for the cloud's clock.
            const bool since = h.tranDate && h.tranDate->microsecondsSinceEpoch() / 1000 >= sentMs - 60000;
            // sentMs is when the journal entry was made. With 600000, a credit dated 540000 or
            // later counts; a row without a date cannot match. Amounts are compared in whole
            // cents, so rounding does not hide a match.
            if (!h.isDebit() && since && Cents::fromAmount(h.amt) == Cents::fromAmount(t.amt)) {
                // One matching credit is enough for a top-up, so the count cannot pass the size of
                // the list.
                ++found;
                break;
            }
        }
    }
    // A mix of found and missing gives none: the list went out as one posting, which can be
    // neither repeated nor closed as a whole.
    if (found == cards.size()) co_return true;
    if (found == 0) co_return false;
    co_return std::nullopt;
}

}  // namespace

const char* CardOrderSteps::stepName(Step step)
{
    // StepCount, the stoppedAt of a run that ended done, has no name and gives an empty text.
    return step < StepCount ? kStepNames[step] : "";
}

QCoro::Task<CardOrderSteps::Result> CardOrderSteps::run(CardOrder order, StoreLookups store, int staff,
                                                        std::shared_ptr<UiFeedback> ui)
{
    Result out;
    const QString orderId = order.id.value_or(QString());
    // Either case returns the default Result, which reads as done, and nothing is posted.
    if (orderId.isEmpty() || finished().contains(orderId)) co_return out;
    QList<GiftCardTransaction> newCards;
    QList<GiftCardTransaction> topUps;
    QList<RewardTransaction> rewards;
    QList<HouseAccountTransaction> houseAccounts;
    // Indexed by Step; each slot sums in cents what the list of that step will send.
    qint64 cents[StepCount] = {0, 0, 0, 0};
    const QString customer = order.customerID.value_or(QString());
    for (const CardOrderDetail& line : order.detailsList) {
        if (order.cardOrderType == QLatin1String("gift card")) {
            GiftCardTransaction t;
            t.cardNumber = line.cardNumber;
            t.amt = line.totalAmount;
            t.balance = line.totalAmount;
            t.issueBy = staff;
            if (line.isNewCard) {
                t.addNewCard(store);
                newCards << t;
                cents[NewCards] += Cents::fromAmount(line.totalAmount);
            } else {
                t.topUpCard(store);
                topUps << t;
                cents[TopUps] += Cents::fromAmount(line.totalAmount);
            }
        } else if (order.cardOrderType == QLatin1String("membership")) {
            RewardTransaction t;
            t.customerID = customer;
            // Reloads and pay-offs count the line's subtotal, where gift cards count its total.
            // The cent sum below has to use the same figure as the transaction.
            t.prepaidAmt = line.subtotalAmount;
            t.orderID = orderId;
            t.setAsProcessFill(store);
            rewards << t;
            cents[Rewards] += Cents::fromAmount(line.subtotalAmount);
        } else if (order.cardOrderType == QLatin1String("house account")) {
            HouseAccountTransaction t(customer, orderId, line.subtotalAmount);
            t.payOffTransaction(store);
            houseAccounts << t;
            cents[HouseAccounts] += Cents::fromAmount(line.subtotalAmount);
        }
    }
    // In enum order, because the loop below indexes it by step.
    const bool any[StepCount] = {!newCards.isEmpty(), !topUps.isEmpty(), !rewards.isEmpty(), !houseAccounts.isEmpty()};
    const MoneyPosting posting(CardJournal::shared(), ui);
    for (int s = NewCards; s < StepCount; ++s) {
        const Step step = Step(s);
        if (!any[step]) continue;
        MoneyPosting::Posting p;
        p.key = keyOf(orderId, step);
        p.cardOrder = true;
        p.what = Translator::tr(QStringLiteral("moneyPosting.cardOrderStep"))
                     .replace(QStringLiteral("{step}"), Translator::tr(QString::fromLatin1(kStepKeys[step])))
                     .replace(QStringLiteral("{order}"), orderId);
        p.cents = cents[step];
        // A finished step keeps its entry while later steps are still open, so a run after a stop
        // finds it done and does not send it twice.
        p.keepDone = true;
        MoneyPosting::Send send;
        MoneyPosting::LookUp lookUp;
        switch (step) {
            case NewCards:
                // A coroutine lambda reads its captures from the closure, not from its own frame,
                // so the closure has to live until the answer is in.
                send = [newCards](QString) -> QCoro::Task<MoneyPosting::Answer> {
                    auto sending = CloudService().sendGiftCards(true, newCards);
                    co_return MoneyPosting::cloudAnswer(co_await sending);
                };
                lookUp = [newCards](CardJournal::Entry) { return cardsExist(newCards); };
                break;
            case TopUps:
                send = [topUps](QString) -> QCoro::Task<MoneyPosting::Answer> {
                    auto sending = CloudService().sendGiftCards(false, topUps);
                    co_return MoneyPosting::cloudAnswer(co_await sending);
                };
                // The entry's creation time bounds the search, so an older credit of the same
                // amount is not taken for this top-up.
                lookUp = [topUps](CardJournal::Entry e) { return topUpsInHistory(topUps, e.createdMs); };
                break;
            case Rewards:
                send = [rewards](QString) -> QCoro::Task<MoneyPosting::Answer> {
                    auto sending = CloudService().sendMemberHistory(rewards);
                    // The member's history answers 204 when taken.
                    co_return MoneyPosting::cloudAnswer(co_await sending, true);
                };
                // No look-up is set here or for house accounts: a lost answer of these two steps
                // is left to staff.
                break;
            case HouseAccounts:
                send = [houseAccounts](QString) -> QCoro::Task<MoneyPosting::Answer> {
                    auto sending = CloudService().sendHouseAccountHistory(houseAccounts);
                    co_return MoneyPosting::cloudAnswer(co_await sending);
                };
                break;
            case StepCount:
                break;
        }
        auto posting_ = posting.post(std::move(p), send, lookUp);
        const MoneyPosting::Result result = co_await posting_;
        if (!result.done()) {
            // Names the step only: the lines carry card numbers.
            LogService::error(QStringLiteral("Card order %1: %2 not taken by the cloud (%3)")
                                  .arg(orderId, QString::fromLatin1(kStepNames[step]),
                                       result.outcome == MoneyPosting::Outcome::Refused ? "refused" : "not known"));
            // Leaving here keeps the entries and leaves the order out of finished(), so another
            // run starts at the first step and passes over those already done.
            out.outcome = result.outcome;
            out.stoppedAt = step;
            out.posting = result;
            co_return out;
        }
    }
    // Every step is in: the entries go, and the card order does not run its steps again.
    finished().insert(orderId);
    // Covers each step, also those this order had no lines for. Once the entries are gone, only
    // finished() still tells this process that the steps ran.
    for (int s = NewCards; s < StepCount; ++s) posting.forget(CardJournal::Kind::Posting, keyOf(orderId, Step(s)));
    co_return out;
}
