/*
 * Runs a guest's card sale in steps that share one CardSale. `charge` has the terminal take the
 * card and either records the approval at once or leaves it in the sale, where `record` or `leave`
 * finds it later. Each step builds a new ledger from the run's surcharge and terminal type, so the
 * approval in the sale is what links the steps. Where the order takes the card itself, `charge`
 * and `record` answer before a ledger is built.
 */
#include "services/customer_display/display_card_charge.h"

#include "services/customer_display/display_window_link.h"
#include "services/flows/counter_card.h"
#include "services/flows/customer_display_amounts.h"

namespace displaycard {

namespace {

// The order takes the card itself: approved at once, with no record to wait for.
Charge approvedOnTheOrder()
{
    Charge out;
    out.result = CardSale::Result::Recorded;
    out.paid = true;
    return out;
}

}  // namespace

PosTerminalPaymentSetting paymentSetting(const std::optional<PosTerminalSetting>& terminal, const CardSale& sale)
{
    // A copy, so the changes below leave the terminal's own settings alone; without a terminal it
    // starts from the defaults.
    PosTerminalPaymentSetting out = terminal ? terminal->paymentSetting : PosTerminalPaymentSetting{};
    if (sale.takesCardOnTheOrder()) {
        out.requestTip = true;
        out.requestSignature = false;
    }
    return out;
}

std::shared_ptr<CardSale> saleFor(ProviderContainer& container, const QString& orderId)
{
    const std::shared_ptr<CardSale> sale = cardSaleFor(container, orderId);
    sale->setReferenceMaker(CustomerDisplayCard::referenceMaker());
    return sale;
}

// `run` and `tips` come by value so they live through the waits in the coroutine, and `&*tips`
// below points into that copy.
QCoro::Task<Charge> charge(Run run, std::optional<TipsSetting> tips, qint64 tipCents, bool signatureFirst)
{
    if (run.sale->takesCardOnTheOrder()) co_return approvedOnTheOrder();
    CardSale::Amounts amounts = CustomerDisplayCard::amounts(tips ? &*tips : nullptr, run.order, tipCents);
    // The ledger below gets the same figure, so what is charged and what is recorded agree on the
    // surcharge.
    amounts.surchargeCents = run.surchargeCents;  // as set up when the run began
    auto charging =
        run.sale->charge(run.sale->next(amounts, false),
                         CardRun::ledger(run.surchargeCents, run.terminalType, std::nullopt, !signatureFirst));
    const CardSale::Outcome outcome = co_await charging;
    Charge out = countercard::chargeOf(outcome, std::nullopt);
    // A decline has no approval to wait with, and an approval already recorded needs no second
    // step, so both give false even with `signatureFirst`.
    out.awaitingRecord = signatureFirst && outcome.approval && outcome.result != CardSale::Result::Recorded;
    co_return out;
}

QCoro::Task<Charge> record(Run run, std::optional<QString> signature)
{
    if (run.sale->takesCardOnTheOrder()) co_return approvedOnTheOrder();
    Charge out;
    out.result = CardSale::Result::Refused;
    // Must come before the call below, which passes an empty request and relies on an approval
    // being there to record.
    if (!run.sale->unrecordedApproval()) co_return out;
    auto charging =
        run.sale->charge({}, CardRun::ledger(run.surchargeCents, run.terminalType, std::move(signature), true));
    const CardSale::Outcome outcome = co_await charging;
    co_return countercard::chargeOf(outcome, std::nullopt);
}

QCoro::Task<CardRun::Left> leave(Run run, std::shared_ptr<DisplayWindowLink> link)
{
    // The ledger posts now and without a signature, since a guest who leaves will not give one.
    auto settling = CardRun::settleForLeaving(run.sale, run.order.id,
                                              CardRun::ledger(run.surchargeCents, run.terminalType, std::nullopt, true),
                                              std::move(link));
    co_return co_await settling;
}

}  // namespace displaycard
