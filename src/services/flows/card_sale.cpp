/*
 * Drives the card payment of one order: works out the amounts, asks the terminal, then has a
 * Ledger record the approval. Two states decide what the next press does: m_unsettled is a sale of
 * unknown outcome, sent again unchanged, and m_unrecorded is an approval that only lacks its
 * record. With a journal and an order id both are also written to disk, and attachJournal() takes
 * them up in a later run. A sale comes from next() and goes to charge(); takeOver() and handOver()
 * move waiting card money between windows.
 */
#include "services/flows/card_sale.h"

#include <algorithm>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/setting/tips_setting.h"
#include "platform/provider/async_value.h"
#include "services/flows/card_journal.h"
#include "services/flows/held_order.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/transaction_service.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

// way() compares these with the stored settings as exact text, upper and lower case included.
const QString kMagtek = QStringLiteral("magtek");
const QString kCodepay = QStringLiteral("codepay");
const QString kNone = QStringLiteral("none");
const QString kCurrentScreen = QStringLiteral("Current Screen");

// Two references asked for in the same microsecond (a fixed test clock, a coarse system clock)
// still differ.
qint64 nextMicros()
{
    // Strictly rising: if the clock gives 1000 twice, the second call returns 1001, and a clock
    // set back goes on from the last value.
    static qint64 last = 0;
    last = std::max(Clock::current().now().microsecondsSinceEpoch(), last + 1);
    return last;
}

// The cashier's reason when the card journal cannot keep a sale: nothing was sent.
PaymentResult notKept()
{
    return PaymentResult::failed(Translator::tr(QStringLiteral("cardSale.notKept")), PaymentResult::Outcome::NotSent);
}

// Clears the busy mark however the coroutine ends.
struct BusyMark {
    // Keeps the sale, and with it the flag, alive until the destructor has written to it, even if
    // the other owners let go during an await.
    std::shared_ptr<CardSale> sale;
    bool* flag;
    ~BusyMark() { *flag = false; }
};

}  // namespace

CreditCardTransaction CardSale::Approval::transaction() const
{
    return CreditCardTransaction::fromPaymentResponse(response, Cents::toAmount(surchargeCents));
}

std::optional<CardSale::Approval> CardSale::approvalOf(const Sale& sale, PaymentResponse response)
{
    // amountCents already includes the surcharge, so this is the whole sum the terminal was asked
    // for.
    const qint64 asked = sale.amountCents + sale.tipCents;
    const qint64 approved = Cents::fromAmount(response.totalAmount);
    // Zero passes only when zero was asked for.
    if (approved <= 0 && asked > 0) {
        LogService::error(QStringLiteral("Card sale %1: the terminal's approval names no amount").arg(sale.reference));
        return std::nullopt;
    }
    // The order server is asked by the reference the sale sent: a terminal that echoes none
    // still leaves a payment that can be looked up.
    if (response.ecrRefNum.value_or(QString()).isEmpty()) response.ecrRefNum = sale.reference;
    qint64 surcharge = sale.surchargeCents;
    if (approved < asked) {
        // A partial approval is recorded as what it is: the surcharge in proportion to the part
        // of the sale approved, the rest of the order still owed.
        const qint64 askedSale = sale.amountCents;
        const qint64 approvedSale = std::max<qint64>(approved - Cents::fromAmount(response.tipAmount), 0);
        // A sale of 10300 with 300 surcharge and 2000 tip asks for 12300. If 7150 is approved with
        // the tip of 2000, the sale part is 5150 and the surcharge becomes 300 * 5150 / 10300 =
        // 150. Multiplying first keeps the whole-number division from giving 0.
        if (askedSale > 0) surcharge = std::min(surcharge, surcharge * approvedSale / askedSale);
        LogService::info(QStringLiteral("Card sale %1 partly approved: %2 of %3 cents")
                             .arg(sale.reference)
                             .arg(approved)
                             .arg(asked));
    }
    return Approval{std::move(response), surcharge};
}

CardSale::CardSale(ReferenceMaker makeReference) : m_makeReference(std::move(makeReference)) {}

QString CardSale::newReference()
{
    // A present-day microsecond count has 13 hex digits. Dropping the first leaves 12, which come
    // round again only after 2^48 microseconds, close to nine years.
    return QString::number(nextMicros(), 16).mid(1, 12);
}

QString CardSale::newCardOrderReference()
{
    // The cut is made on the decimal digits: 1700000000123456 gives 700000000123, which is then
    // written in hex.
    return QString::number(QString::number(nextMicros()).mid(1, 12).toLongLong(), 16).toUpper();
}

QString CardSale::reference()
{
    // Made once and kept. m_renew is not looked at here, so after a decline this still gives the
    // declined sale's reference until next() is called.
    if (m_reference.isEmpty()) m_reference = m_makeReference();
    return m_reference;
}

CardSale::Sale CardSale::next(const Amounts& amounts, bool dineinOverride, std::optional<QString> invoiceNumber)
{
    // The amounts passed in are ignored while a sale is unsettled: with a new reference or new
    // figures the terminal would take it for another sale and could charge twice.
    if (m_unsettled) return *m_unsettled;
    // A decline or a hand-over asks for a new reference; a sale that was not sent keeps the one it
    // has.
    if (m_renew || m_reference.isEmpty()) {
        m_reference = m_makeReference();
        m_renew = false;
    }
    Sale sale;
    sale.reference = m_reference;
    // Base 10000 and surcharge 300 are sent as 10300, with the tip apart. The 300 is also kept
    // alone so that approvalOf() can divide it on a partial approval.
    sale.amountCents = amounts.baseCents + amounts.surchargeCents;
    sale.tipCents = amounts.tipCents;
    sale.surchargeCents = amounts.surchargeCents;
    sale.dineinOverride = dineinOverride;
    sale.invoiceNumber = std::move(invoiceNumber);
    return sale;
}

bool CardSale::promptsOnTerminal(const Order& order)
{
    return order.getOrderType() != QLatin1String("dinein");
}

// The order of the tests is their priority: an order that takes its card itself, then an approval
// waiting for its record, then the customer's screens, then the terminal. A sale being sent again
// passes over both customer screens.
CardSale::Way CardSale::way(const WayInputs& in) const
{
    // The order's own card answers on the counter, or on the display that takes the order's card.
    if (takesCardOnTheOrder())
        return in.paysOnSecondaryScreen && in.orderTipsCents == 0 && in.amountCents == in.orderTotalCents
                   ? Way::CustomerDisplay
                   : Way::Demo;
    // The card is charged already, so no device is chosen, whatever the settings say.
    if (m_unrecorded) return Way::RecordAgain;
    const bool resend = m_unsettled.has_value();
    const QString terminalType = in.setting ? in.setting->paymentSetting.terminalType : QString();
    // The display is used only for the order's whole total with no tips on it; a part payment goes
    // on to the tests below.
    if (!resend && in.setting && in.setting->deviceSetting.secondDisplaySignature && in.paysOnSecondaryScreen &&
        in.orderTipsCents == 0 && in.amountCents == in.orderTotalCents)
        return Way::CustomerDisplay;
    // The setting is read without a null check because terminalType can only match when there is a
    // setting.
    if (!resend && (terminalType == kMagtek || terminalType == kCodepay) &&
        in.setting->paymentSetting.magtekSetting == kCurrentScreen)
        return Way::CustomerFacingPages;
    // A missing setting leaves the type empty and leads to the terminal; only an explicit "none"
    // means offline.
    return terminalType == kNone ? Way::Offline : Way::Terminal;
}

qint64 CardSale::shownSurchargeCents(const TipsSetting* tips, qint64 baseCents)
{
    // Without tips settings there is no surcharge, here and in surchargeCents().
    return tips ? tips->cardSurchargeCents(baseCents, true) : 0;
}

qint64 CardSale::surchargeCents(const TipsSetting* tips, qint64 baseCents)
{
    return tips ? tips->cardSurchargeCents(baseCents) : 0;
}

CardSale::Amounts CardSale::tenderAmounts(const TipsSetting* tips, const Order& order, qint64 amountCents)
{
    const qint64 tipsLeft = Cents::fromAmount(order.getTipsRemaining());
    const qint64 gratuityLeft = Cents::fromAmount(order.getGratuityRemaining());
    Amounts out;
    // Tips are filled first. Paying 5000 with 800 tips and 1200 gratuity left gives tip 800 and
    // base 4200, with the surcharge worked out on 3000.
    out.tipCents = std::min(amountCents, tipsLeft);
    out.baseCents = amountCents - out.tipCents;
    // Tips and gratuity carry no surcharge; a payment of tips alone carries none either.
    out.surchargeCents = surchargeCents(tips, amountCents - tipsLeft - gratuityLeft);
    return out;
}

CardSale::Amounts CardSale::customerFacingAmounts(const TipsSetting* tips, const Order& order, qint64 paymentCents,
                                                  bool isPartialPayment, qint64 chosenTipCents)
{
    const qint64 tipsLeft = Cents::fromAmount(order.getTipsRemaining());
    Amounts out;
    // A part payment is all base. A full one takes the balance without its tips: balance 11000
    // with 800 tips and 1200 gratuity gives base 10200, and the surcharge is worked out on 9000.
    out.baseCents = isPartialPayment ? paymentCents : Cents::fromAmount(order.balanceAmount) - tipsLeft;
    const qint64 surchargeBase =
        isPartialPayment ? paymentCents : out.baseCents - Cents::fromAmount(order.getGratuityRemaining());
    out.surchargeCents = surchargeCents(tips, surchargeBase);
    // The tips still open on the order and the tip chosen now are charged together, on a part
    // payment too.
    out.tipCents = tipsLeft + chosenTipCents;
    return out;
}

CardSale::Amounts CardSale::cardOrderAmounts(const CardOrder& order, qint64 tenderedCents)
{
    // Capped at the balance: 6000 tendered on a balance of 5000 with 700 tips left gives tip 700
    // and base 4300.
    const qint64 charge = std::min(tenderedCents, Cents::fromAmount(order.balanceAmount));
    Amounts out;
    out.tipCents = std::min({tenderedCents, charge, Cents::fromAmount(order.getTipsRemaining())});
    out.baseCents = charge - out.tipCents;
    return out;
}

// `proposed` is used only when nothing waits: an unrecorded approval is recorded without asking
// the terminal, and an unsettled sale is sent in its place.
QCoro::Task<CardSale::Outcome> CardSale::charge(Sale proposed, std::shared_ptr<Ledger> ledger,
                                                std::function<void()> approved)
{
    Outcome outcome;
    // Nothing is awaited between this test and setting the flag, so two presses on the same thread
    // cannot both get through. A refusal returns the default outcome and leaves the running sale
    // alone.
    if (m_busy) {
        LogService::info(
            QStringLiteral("Card sale %1 refused: another sale of the order is out").arg(proposed.reference));
        co_return outcome;
    }
    if (heldElsewhere()) {
        LogService::info(
            QStringLiteral("Card sale %1 refused: card money of the order waits elsewhere").arg(proposed.reference));
        co_return outcome;
    }
    m_busy = true;
    BusyMark mark{shared_from_this(), &m_busy};

    if (m_unrecorded) {
        // The card was charged already; only the order server's record is missing.
        LogService::info(QStringLiteral("Card payment %1 recorded again").arg(m_unrecorded->reference()));
        outcome.approval = *m_unrecorded;
        // Makes recordApproval() look for the payment on the order server before recording it.
        outcome.recordedAgain = true;
        outcome.terminal.success = true;
        auto recording = record(std::move(outcome), std::move(ledger));
        co_return co_await recording;
    }

    Sale sale = proposed;
    if (m_unsettled) {
        // Sent before without an answer: the same sale again, so the terminal settles it.
        sale = *m_unsettled;
        LogService::info(QStringLiteral("Card sale %1 sent again: its outcome was unknown").arg(sale.reference));
    }
    outcome.sent = sale;
    // Until the terminal answers, the card may be charged: a crash now leaves the sale on disk.
    m_sending = sale;
    // Relies on m_sending being set just before, as journalUnsettled() writes that sale first of
    // all.
    if (!journalUnsettled()) {
        // Without its entry a crash would lose a charge: the terminal is not asked.
        m_sending.reset();
        // This attempt sent nothing, but an earlier one may have charged the card, so an unsettled
        // sale stays unknown.
        outcome.result = m_unsettled ? Result::Unknown : Result::NotSent;
        outcome.terminal = notKept();
        co_return outcome;
    }
    // When set, m_terminal is asked instead of the terminal service and gets the same sale.
    if (m_terminal) {
        auto pay = m_terminal(sale);
        outcome.terminal = co_await pay;
    } else {
        auto pay =
            PaymentTerminalService::payCC(sale.reference, Cents::toAmount(sale.amountCents),
                                          Cents::toAmount(sale.tipCents), sale.dineinOverride, sale.invoiceNumber);
        outcome.terminal = co_await pay;
    }
    m_sending.reset();

    if (outcome.terminal.success && outcome.terminal.paymentResponse) {
        if (std::optional<Approval> approval = approvalOf(sale, *outcome.terminal.paymentResponse)) {
            outcome.partial = Cents::fromAmount(approval->response.totalAmount) < sale.amountCents + sale.tipCents;
            m_unrecorded = std::move(approval);
        } else {
            // An approval of nothing says nothing of the card: the sale is kept as unknown.
            outcome.terminal =
                PaymentResult::failed(PaymentResult::kOutcomeUnknownText, PaymentResult::Outcome::Unknown);
        }
    }
    // Can only be this terminal answer: an approval that was waiting before has returned further
    // up.
    if (m_unrecorded) {
        // The journal entry keeps its id, so the write below turns the unknown sale into an
        // unrecorded approval rather than adding a second entry.
        m_unsettled.reset();
        // On disk before any screen hears of the approval.
        journalUnrecorded();
        // Called before the record is awaited, so the screen hears of the charge even if recording
        // then fails.
        if (approved) approved();
        outcome.approval = m_unrecorded;
        auto recording = record(std::move(outcome), std::move(ledger));
        co_return co_await recording;
    }
    // A decline settles the sale; without an answer (or with an approval that names nothing) the
    // card may have been charged.
    PaymentTerminalService::keepWhileUnknown(m_unsettled, sale, outcome.terminal);
    if (PaymentTerminalService::outcomeUnknown(outcome.terminal)) {
        outcome.result = Result::Unknown;
    } else if (outcome.terminal.outcome == PaymentResult::Outcome::NotSent) {
        // Not sent this time, yet an earlier attempt can still be open.
        outcome.result = m_unsettled ? Result::Unknown : Result::NotSent;
    } else {
        // The terminal has answered for this reference, so the next sale needs a new one.
        outcome.result = Result::Declined;
        m_renew = true;
    }
    // Decides about the entry written before sending: it stays while the outcome is unknown, and
    // goes after a decline or a sale that was not sent.
    if (m_unsettled)
        journalUnsettled();
    else
        journalSettled();
    co_return outcome;
}

QCoro::Task<> CardSale::takeOnTheOrder(std::shared_ptr<HeldOrder> held, qint64 cents, qint64 tipCents)
{
    auto paying = held->payHere(QStringLiteral("credit"), cents, tipCents);
    co_await paying;
}

QCoro::Task<> CardSale::takeTenderOnTheOrder(std::shared_ptr<HeldOrder> held, Order order, qint64 amountCents)
{
    // Passing no tips settings means no surcharge; the call only splits the amount into tips and
    // the rest.
    const Amounts amounts = tenderAmounts(nullptr, order, amountCents);
    auto paying = takeOnTheOrder(std::move(held), amounts.baseCents, amounts.tipCents);
    co_await paying;
}

QCoro::Task<CardSale::Outcome> CardSale::chargeOffline(qint64 saleCents, qint64 tipCents,
                                                       std::shared_ptr<Ledger> ledger, std::function<void()> approved)
{
    Outcome outcome;
    if (m_busy) {
        LogService::info(QStringLiteral("Offline card payment refused: another sale of the order is out"));
        co_return outcome;
    }
    m_busy = true;
    BusyMark mark{shared_from_this(), &m_busy};
    // Read before m_unrecorded is filled below, so it tells an approval that was already waiting
    // from the one made now. For a waiting one, the amounts passed in are not used.
    outcome.recordedAgain = m_unrecorded.has_value();
    if (!m_unrecorded) {
        PaymentResponse offline;
        offline.transactionTime = Clock::current().now().toIso8601String();
        offline.cardType = QStringLiteral("Offline Payment");
        offline.saleAmount = Cents::toAmount(saleCents);
        offline.tipAmount = Cents::toAmount(tipCents);
        offline.totalAmount = Cents::toAmount(saleCents);
        offline.isSuccess = true;
        m_unrecorded = Approval{offline, 0};
        // Nothing has gone to the order server yet, so an approval that cannot be journaled is
        // dropped and reported as not sent.
        if (!journalUnrecorded()) {
            m_unrecorded.reset();
            outcome.result = Result::NotSent;
            outcome.terminal = notKept();
            co_return outcome;
        }
    }
    outcome.approval = m_unrecorded;
    outcome.terminal.success = true;
    if (approved) approved();
    auto recording = record(std::move(outcome), std::move(ledger));
    co_return co_await recording;
}

QCoro::Task<CardSale::Outcome> CardSale::record(Outcome outcome, std::shared_ptr<Ledger> ledger)
{
    auto recording = recordApproval(*outcome.approval, outcome.recordedAgain, ledger);
    const bool recorded = co_await recording;
    // The entry leaves the journal only after the ledger has confirmed. If the program ends before
    // that, a later run still has the approval and looks it up before recording.
    if (recorded) {
        m_unrecorded.reset();
        journalSettled();
        // Made at once, so a further payment on the order cannot carry the reference just
        // recorded.
        m_reference = m_makeReference();
        m_renew = false;
        outcome.balanceCents = ledger->balanceCents();
    }
    // When not recorded, m_unrecorded and its entry stay, and the next charge() goes straight to
    // recording again.
    outcome.result = recorded ? Result::Recorded : Result::NotRecorded;
    co_return outcome;
}

QCoro::Task<bool> CardSale::recordApproval(Approval approval, bool again, std::shared_ptr<Ledger> ledger)
{
    const QString reference = approval.reference();
    if (again) {
        // An earlier record may have been saved although its answer was lost.
        auto looking = ledger->lookUp(reference);
        const std::optional<bool> held = co_await looking;
        // No answer is not a "no": recording now could put the same payment on the order twice, so
        // it waits.
        if (!held) {
            LogService::error(
                QStringLiteral("Card payment %1 not recorded again: the order server was not reached").arg(reference));
            co_return false;
        }
        if (*held) {
            LogService::info(QStringLiteral("Card payment %1 is on the order already").arg(reference));
            auto refreshing = ledger->refresh();
            // The refresh gives the result. A CardOrderLedger that gets no card order back reports
            // not recorded; the next press then finds the payment again and just refreshes.
            co_return co_await refreshing;
        }
    }
    auto recording = ledger->record(approval);
    co_return co_await recording;
}

HeldOrderLedger::HeldOrderLedger(std::shared_ptr<HeldOrder> held, std::function<void(CreditCardTransaction&)> adjust)
    : m_held(std::move(held)), m_adjust(std::move(adjust))
{
}

QCoro::Task<std::optional<bool>> HeldOrderLedger::lookUp(QString reference)
{
    return m_held->holdsCardPayment(std::move(reference));
}

QCoro::Task<bool> HeldOrderLedger::record(CardSale::Approval approval)
{
    // A copy of its own keeps the held order alive across the awaits; after the first of them the
    // ledger's members are not used.
    const std::shared_ptr<HeldOrder> held = m_held;
    CreditCardTransaction transaction = approval.transaction();
    if (m_adjust) m_adjust(transaction);
    const QString reference = approval.reference();
    auto recording = held->recordCard(transaction);
    const std::optional<Order> answer = co_await recording;
    if (!answer) co_return false;
    // An offline payment has no reference to look for: the answer is all there is.
    if (reference.isEmpty() || answer->hasCreditCardPayment(reference)) co_return true;
    // The answer does not show the payment: only the order server's own list settles it.
    auto looking = held->holdsCardPayment(reference);
    const std::optional<bool> found = co_await looking;
    // No answer and a list without the payment are treated alike: the approval waits, and the next
    // press looks again before recording.
    if (found && *found) {
        auto reloading = held->reload();
        co_await reloading;
        co_return true;
    }
    LogService::error(
        QStringLiteral("Card payment %1 not on the order the server answered with: it waits").arg(reference));
    co_return false;
}

QCoro::Task<bool> HeldOrderLedger::refresh()
{
    const std::shared_ptr<HeldOrder> held = m_held;
    // The payment stands; only the screen's copy of the order may be behind.
    auto reloading = held->reload();
    co_await reloading;
    co_return true;
}

std::optional<qint64> HeldOrderLedger::balanceCents() const
{
    const std::optional<Order> order = m_held->order();
    if (!order) return std::nullopt;
    // A paid order owes 0 whatever its balance field says; none means there is no order to read.
    if (orderPaid(*order, ClosedCounts::Yes)) return 0;
    return Cents::fromAmount(order->balanceAmount);
}

// The pointer is shared with the caller, who reads the newest card order from it. It must not be
// null, as the methods dereference it unchecked; the optional inside is empty until an answer
// comes.
CardOrderLedger::CardOrderLedger(std::shared_ptr<std::optional<CardOrder>> answer) : m_answer(std::move(answer)) {}

QCoro::Task<std::optional<bool>> CardOrderLedger::lookUp(QString reference)
{
    return CreditCardService::isRecordedOnCardOrder(std::move(reference));
}

QCoro::Task<bool> CardOrderLedger::record(CardSale::Approval approval)
{
    // Copied before the await, so the answer has a place to go even if the ledger is gone by then.
    const auto answer = m_answer;
    auto recording = CardOrderService::payCardOrderCreditCard(approval.response);
    *answer = co_await recording;
    co_return answer->has_value();
}

QCoro::Task<bool> CardOrderLedger::refresh()
{
    const auto answer = m_answer;
    auto fetching = CardOrderService::getOrder();
    *answer = co_await fetching;
    co_return answer->has_value();
}

std::optional<qint64> CardOrderLedger::balanceCents() const
{
    if (!*m_answer) return std::nullopt;
    return Cents::fromAmount((*m_answer)->balanceAmount);
}

QCoro::Task<bool> RecordLaterLedger::record(CardSale::Approval)
{
    // An approval given to this ledger ends as not recorded, so it stays in the sale and its
    // journal for a later charge() with another ledger.
    co_return false;
}

CardSale::~CardSale()
{
    // Only the claim is given up; the entry stays in the journal for whoever settles it next.
    if (m_journal && !m_entryId.isEmpty()) m_journal->release(m_entryId);
}

void CardSale::attachJournal(std::shared_ptr<CardJournal> journal, QString orderId, bool cardOrder)
{
    m_journal = std::move(journal);
    m_orderId = std::move(orderId);
    m_cardOrder = cardOrder;
    // Without a journal or an order id the sale still works, but nothing of it is kept on disk.
    if (!m_journal || m_orderId.isEmpty()) return;
    // What an earlier run left for the order is this sale's to settle, exactly as it was.
    for (const CardJournal::Entry& entry : m_journal->entriesOf(m_orderId, m_cardOrder)) {
        // One sale can take up one entry. The state is tested before claim(), so further entries
        // are passed over unclaimed.
        if (m_unrecorded || m_unsettled || !m_journal->claim(entry)) continue;
        m_entryId = entry.id;
        m_reference = entry.reference;
        // An unrecorded entry that has no approval falls to the other branch and is handled as a
        // sale of unknown outcome.
        if (entry.kind == CardJournal::Kind::Unrecorded && entry.approval) {
            m_unrecorded = Approval{*entry.approval, entry.surchargeCents};
            LogService::info(
                QStringLiteral("Card payment %1 of an earlier run waits for its record").arg(entry.reference));
        } else {
            Sale sale;
            sale.reference = entry.reference;
            sale.amountCents = entry.amountCents;
            sale.tipCents = entry.tipCents;
            sale.surchargeCents = entry.surchargeCents;
            sale.dineinOverride = entry.dineinOverride;
            sale.invoiceNumber = entry.invoiceNumber;
            m_unsettled = sale;
            LogService::info(
                QStringLiteral("Card sale %1 of an earlier run has an unknown outcome").arg(entry.reference));
        }
        // The entry is ours now: written again under this program.
        journalUnsettledOrUnrecorded();
    }
}

std::optional<CardSale::Approval> CardSale::waitingApproval(const QString& orderId)
{
    if (orderId.isEmpty()) return std::nullopt;
    // Only looks, without claiming, so the sale that works on the entry is not disturbed. Card
    // orders are left out.
    for (const CardJournal::Entry& entry : CardJournal::shared()->entriesOf(orderId, false))
        if (entry.kind == CardJournal::Kind::Unrecorded && entry.approval)
            return Approval{*entry.approval, entry.surchargeCents};
    return std::nullopt;
}

bool CardSale::heldElsewhere() const
{
    // The sale's own entry id is passed along so that its own waiting money does not block it.
    return m_journal && !m_orderId.isEmpty() && m_journal->holdsOther(m_orderId, m_cardOrder, m_entryId);
}

void CardSale::journalUnsettledOrUnrecorded()
{
    if (m_unrecorded)
        journalUnrecorded();
    else
        journalUnsettled();
}

bool CardSale::journalUnsettled()
{
    // m_sending goes first because a new sale is not in m_unsettled while the terminal is being
    // asked.
    const std::optional<Sale> sale = m_sending ? m_sending : m_unsettled;
    // Having nothing to keep is not a failure: charge() stops only on false.
    if (!m_journal || m_orderId.isEmpty() || !sale) return true;
    CardJournal::Entry entry = journalEntry(CardJournal::Kind::Unknown);
    entry.reference = sale->reference;
    entry.amountCents = sale->amountCents;
    entry.tipCents = sale->tipCents;
    entry.surchargeCents = sale->surchargeCents;
    entry.dineinOverride = sale->dineinOverride;
    entry.invoiceNumber = sale->invoiceNumber;
    return storeEntry(entry);
}

bool CardSale::journalUnrecorded()
{
    if (!m_journal || m_orderId.isEmpty() || !m_unrecorded) return true;
    CardJournal::Entry entry = journalEntry(CardJournal::Kind::Unrecorded);
    const PaymentResponse& r = m_unrecorded->response;
    // The figures come from the terminal's answer, not from the sale asked for, so a partial
    // approval is kept with the amounts approved.
    entry.reference = m_unrecorded->reference();
    entry.amountCents = Cents::fromAmount(r.saleAmount);
    entry.tipCents = Cents::fromAmount(r.tipAmount);
    entry.surchargeCents = m_unrecorded->surchargeCents;
    entry.approval = CardJournal::stripped(r);
    return storeEntry(entry);
}

CardJournal::Entry CardSale::journalEntry(CardJournal::Kind kind)
{
    // Id and time are made at the first write and reused until journalSettled() clears the id, so
    // one sale keeps one entry through its states.
    if (m_entryId.isEmpty()) {
        m_entryId = CardJournal::newId();
        m_entryCreatedMs = Clock::current().now().microsecondsSinceEpoch() / 1000;
    }
    CardJournal::Entry entry;
    entry.id = m_entryId;
    entry.kind = kind;
    entry.orderId = m_orderId;
    entry.cardOrder = m_cardOrder;
    entry.createdMs = m_entryCreatedMs;
    return entry;
}

bool CardSale::storeEntry(const CardJournal::Entry& entry)
{
    // Claimed before the write, so that the entry is already held when it appears on disk.
    m_journal->claim(entry);
    if (m_journal->store(entry)) return true;
    LogService::error(QStringLiteral("Card sale %1 not written to the card journal").arg(entry.reference));
    return false;
}

void CardSale::journalSettled()
{
    if (!m_journal || m_entryId.isEmpty()) return;
    // Removed while still claimed; released first, it could be claimed by another in between.
    m_journal->remove(m_entryId);
    m_journal->release(m_entryId);
    // An empty id makes the next sale start an entry of its own.
    m_entryId.clear();
}

// The key joins id and kind, so an order and a card order with the same id get separate sales.
const ProviderFamily<CardSaleKey, Provider<std::shared_ptr<CardSale>>> cardSaleProvider([](const CardSaleKey& key) {
    return Provider<std::shared_ptr<CardSale>>(QStringLiteral("cardSaleProvider"), [key](Ref&) {
        auto sale =
            std::make_shared<CardSale>(key.cardOrder ? &CardSale::newCardOrderReference : &CardSale::newReference);
        // Attached before the sale is handed out, so its first user already sees what an earlier
        // run left waiting.
        sale->attachJournal(CardJournal::shared(), key.id, key.cardOrder);
        // Without an order server the window's order is worked out here and takes its card itself.
        sale->setTakesCardOnTheOrder([] { return !hasOrderServer(); });
        return sale;
    });
});

std::shared_ptr<CardSale> cardSaleFor(ProviderContainer& container, const QString& orderId, bool cardOrder)
{
    return container.read(cardSaleProvider(CardSaleKey{orderId, cardOrder}));
}

QCoro::Task<> printCardSlip(QPointer<ProviderContainer> container, CreditCardTransaction transaction, Order order)
{
    if (!container) co_return;
    // Errors end in the log and do not reach the caller: the payment stands whether or not its
    // slip is printed.
    std::exception_ptr error;
    try {
        auto fetch = container->notifier(transactionServiceProvider)->getTransaction(transaction.id);
        const std::optional<CcTransactionResponse> recorded = co_await fetch;
        if (recorded) {
            auto print = PrinterService::printCreditCardTransaction(*recorded, false, false, order.subtotalAmount,
                                                                    order.totalTaxAmount);
            co_await print;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) LogService::error(QStringLiteral("Card slip not printed: ") + exceptionText(error));
}

void CardSale::takeOver(std::optional<Sale> unsettled, std::optional<Approval> unrecorded)
{
    if (!unrecorded && !unsettled) return;
    // Copied now because the moves below leave the contents of the arguments unspecified.
    const QString reference = unrecorded ? unrecorded->reference() : unsettled->reference;
    // An approval outranks an unknown outcome: if both are passed, only the approval is kept.
    if (unrecorded) {
        LogService::info(QStringLiteral("Card payment %1 taken over unrecorded").arg(reference));
        m_unrecorded = std::move(unrecorded);
        m_unsettled.reset();
    } else {
        LogService::info(QStringLiteral("Card sale %1 taken over with its outcome unknown").arg(reference));
        m_unsettled = std::move(unsettled);
    }
    m_reference = reference;
    if (!m_journal || m_orderId.isEmpty()) return;
    // The other window's entry is this one's now: rewritten under this program, never doubled.
    for (const CardJournal::Entry& entry : m_journal->entriesOf(m_orderId, m_cardOrder)) {
        // The reference tells which entry belongs to the sale taken over; an entry this window
        // already has needs no change.
        if (entry.reference != reference || entry.id == m_entryId) continue;
        // This window's own entry gives way, so the sale does not stand in the journal twice.
        if (!m_entryId.isEmpty()) {
            m_journal->remove(m_entryId);
            m_journal->release(m_entryId);
        }
        m_entryId = entry.id;
        // The first writing time goes along, so the entry does not look newer after changing
        // windows.
        m_entryCreatedMs = entry.createdMs;
        break;
    }
    // Also claims the entry, through storeEntry(). If none matched, the sale is written under this
    // window's own id, or a new one.
    journalUnsettledOrUnrecorded();
}

void CardSale::handOver()
{
    if (m_unrecorded || m_unsettled)
        LogService::info(QStringLiteral("Card money of order %1 handed to another window").arg(m_orderId));
    m_unrecorded.reset();
    m_unsettled.reset();
    // Released but not removed, so the money stays on disk for the window that takes it over.
    if (m_journal && !m_entryId.isEmpty()) m_journal->release(m_entryId);
    m_entryId.clear();
    // The old reference belongs to the sale given away; next() has to make another, or a new
    // charge would pass for that one.
    m_renew = true;
}
