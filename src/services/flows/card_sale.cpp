#include "services/flows/card_sale.h"

#include <algorithm>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/setting/tips_setting.h"
#include "platform/provider/async_value.h"
#include "providers/taking_order.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/transaction_service.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

const QString kMagtek = QStringLiteral("magtek");
const QString kCodepay = QStringLiteral("codepay");
const QString kNone = QStringLiteral("none");
const QString kCurrentScreen = QStringLiteral("Current Screen");

// Two references asked for in the same microsecond (a fixed test clock, a coarse system clock)
// still differ.
qint64 nextMicros()
{
    static qint64 last = 0;
    last = std::max(Clock::current().now().microsecondsSinceEpoch(), last + 1);
    return last;
}

// Clears the busy mark however the coroutine ends.
struct BusyMark {
    std::shared_ptr<CardSale> sale;
    bool* flag;
    ~BusyMark() { *flag = false; }
};

}  // namespace

CreditCardTransaction CardSale::Approval::transaction() const
{
    return CreditCardTransaction::fromPaymentResponse(response, Cents::toAmount(surchargeCents));
}

CardSale::CardSale(ReferenceMaker makeReference) : m_makeReference(std::move(makeReference)) {}

QString CardSale::newReference() { return QString::number(nextMicros(), 16).mid(1, 12); }

QString CardSale::newCardOrderReference()
{
    return QString::number(QString::number(nextMicros()).mid(1, 12).toLongLong(), 16).toUpper();
}

QString CardSale::reference()
{
    if (m_reference.isEmpty()) m_reference = m_makeReference();
    return m_reference;
}

CardSale::Sale CardSale::next(const Amounts& amounts, bool dineinOverride, std::optional<QString> invoiceNumber)
{
    if (m_unsettled) return *m_unsettled;
    if (m_renew || m_reference.isEmpty()) {
        m_reference = m_makeReference();
        m_renew = false;
    }
    Sale sale;
    sale.reference = m_reference;
    sale.amountCents = amounts.baseCents + amounts.surchargeCents;
    sale.tipCents = amounts.tipCents;
    sale.surchargeCents = amounts.surchargeCents;
    sale.dineinOverride = dineinOverride;
    sale.invoiceNumber = std::move(invoiceNumber);
    return sale;
}

bool CardSale::promptsOnTerminal(const Order& order) { return order.getOrderType() != QLatin1String("dinein"); }

CardSale::Way CardSale::way(const WayInputs& in) const
{
    if (paysDemoOrder()) return Way::Demo;
    if (m_unrecorded) return Way::RecordAgain;
    const bool resend = m_unsettled.has_value();
    const QString terminalType = in.setting ? in.setting->paymentSetting.terminalType : QString();
    if (!resend && in.setting && in.setting->deviceSetting.secondDisplaySignature && in.paysOnSecondaryScreen &&
        in.orderTipsCents == 0 && in.amountCents == in.orderTotalCents)
        return Way::CustomerDisplay;
    if (!resend && (terminalType == kMagtek || terminalType == kCodepay) &&
        in.setting->paymentSetting.magtekSetting == kCurrentScreen)
        return Way::CustomerFacingPages;
    return terminalType == kNone ? Way::Offline : Way::Terminal;
}

qint64 CardSale::surchargeCents(const TipsSetting* tips, qint64 baseCents)
{
    if (!tips || tips->paymentAdjustmentType != 0 || tips->ccSurchargeDisplayOnly) return 0;
    if (tips->ccSurchargeFlag != 0) return Cents::fromAmount(DoubleExtension::truncateToPrecision(tips->ccSurchargeValue));
    const double base = Cents::toAmount(std::max<qint64>(0, baseCents));
    return Cents::fromAmount(DoubleExtension::truncateToPrecision(base * (tips->ccSurchargeValue / 100)));
}

CardSale::Amounts CardSale::tenderAmounts(const TipsSetting* tips, const Order& order, qint64 amountCents)
{
    const qint64 tipsLeft = Cents::fromAmount(order.getTipsRemaining());
    const qint64 gratuityLeft = Cents::fromAmount(order.getGratuityRemaining());
    Amounts out;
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
    out.baseCents = isPartialPayment ? paymentCents : Cents::fromAmount(order.balanceAmount) - tipsLeft;
    const qint64 surchargeBase =
        isPartialPayment ? paymentCents : out.baseCents - Cents::fromAmount(order.getGratuityRemaining());
    out.surchargeCents = surchargeCents(tips, surchargeBase);
    out.tipCents = tipsLeft + chosenTipCents;
    return out;
}

CardSale::Amounts CardSale::cardOrderAmounts(const CardOrder& order, qint64 tenderedCents)
{
    const qint64 charge = std::min(tenderedCents, Cents::fromAmount(order.balanceAmount));
    Amounts out;
    out.tipCents = std::min({tenderedCents, charge, Cents::fromAmount(order.getTipsRemaining())});
    out.baseCents = charge - out.tipCents;
    return out;
}

QCoro::Task<CardSale::Outcome> CardSale::charge(Sale proposed, Ledger ledger, std::function<void()> approved)
{
    Outcome outcome;
    if (m_busy) {
        LogService::info(QStringLiteral("Card sale %1 refused: another sale of the order is out").arg(proposed.reference));
        co_return outcome;
    }
    m_busy = true;
    BusyMark mark{shared_from_this(), &m_busy};

    if (m_unrecorded) {
        // The card was charged already; only the order server's record is missing.
        LogService::info(QStringLiteral("Card payment %1 recorded again").arg(m_unrecorded->reference()));
        outcome.approval = *m_unrecorded;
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
    auto pay = PaymentTerminalService::payCC(sale.reference, Cents::toAmount(sale.amountCents),
                                             Cents::toAmount(sale.tipCents), sale.dineinOverride,
                                             sale.invoiceNumber);
    outcome.terminal = co_await pay;

    if (outcome.terminal.success && outcome.terminal.paymentResponse) {
        if (approved) approved();
        m_unsettled.reset();
        m_unrecorded = Approval{*outcome.terminal.paymentResponse, sale.surchargeCents};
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
        outcome.result = m_unsettled ? Result::Unknown : Result::NotSent;
    } else {
        outcome.result = Result::Declined;
        m_renew = true;
    }
    co_return outcome;
}

bool CardSale::paysDemoOrder() { return LocalStorage::isDemoMode(); }

QCoro::Task<> CardSale::chargeDemo(ProviderContainer& container, qint64 cents)
{
    auto orders = container.notifier(takingOrderProvider);
    auto paying = orders->demoPay(QStringLiteral("credit"), Cents::toAmount(cents));
    co_await paying;
}

QCoro::Task<CardSale::Outcome> CardSale::chargeOffline(qint64 saleCents, qint64 tipCents, Ledger ledger,
                                                       std::function<void()> approved)
{
    Outcome outcome;
    if (m_busy) {
        LogService::info(QStringLiteral("Offline card payment refused: another sale of the order is out"));
        co_return outcome;
    }
    m_busy = true;
    BusyMark mark{shared_from_this(), &m_busy};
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
    }
    outcome.approval = m_unrecorded;
    outcome.terminal.success = true;
    if (approved) approved();
    auto recording = record(std::move(outcome), std::move(ledger));
    co_return co_await recording;
}

QCoro::Task<CardSale::Outcome> CardSale::record(Outcome outcome, Ledger ledger)
{
    auto recording = recordApproval(*outcome.approval, outcome.recordedAgain, std::move(ledger));
    const bool recorded = co_await recording;
    if (recorded) {
        m_unrecorded.reset();
        m_reference = m_makeReference();
        m_renew = false;
    }
    outcome.result = recorded ? Result::Recorded : Result::NotRecorded;
    co_return outcome;
}

QCoro::Task<bool> CardSale::recordApproval(Approval approval, bool again, Ledger ledger)
{
    const QString reference = approval.reference();
    if (again) {
        // An earlier record may have been saved although its answer was lost.
        auto looking = ledger.holds(reference);
        const std::optional<bool> held = co_await looking;
        if (!held) {
            LogService::error(QStringLiteral("Card payment %1 not recorded again: the order server was not reached").arg(reference));
            co_return false;
        }
        if (*held) {
            LogService::info(QStringLiteral("Card payment %1 is on the order already").arg(reference));
            auto refreshing = ledger.refresh();
            co_return co_await refreshing;
        }
    }
    auto recording = ledger.record(approval);
    co_return co_await recording;
}

CardSale::Ledger CardSale::orderLedger(ProviderContainer& container, std::function<void(CreditCardTransaction&)> adjust)
{
    auto orders = container.notifier(takingOrderProvider);
    Ledger ledger;
    ledger.holds = [](QString reference) { return CreditCardService::isRecordedOnOrder(std::move(reference)); };
    ledger.record = [orders, adjust](Approval approval) -> QCoro::Task<bool> {
        std::exception_ptr error;
        try {
            CreditCardTransaction transaction = approval.transaction();
            if (adjust) adjust(transaction);
            auto record = orders->payCreditCard(transaction);
            co_await record;
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) co_return true;
        // The order server has told the cashier; the approval waits for the next attempt.
        LogService::error(QStringLiteral("Card payment %1 not recorded: %2").arg(approval.reference(), exceptionText(error)));
        co_return false;
    };
    ledger.refresh = [orders]() -> QCoro::Task<bool> {
        std::exception_ptr error;
        try {
            auto reload = orders->getOrderFromOrvo();
            co_await reload;
        } catch (...) {
            error = std::current_exception();
        }
        // The payment stands; only the screen's copy of the order may be behind.
        if (error) LogService::error(QStringLiteral("Order not reloaded: ") + exceptionText(error));
        co_return true;
    };
    return ledger;
}

CardSale::Ledger CardSale::cardOrderLedger(std::shared_ptr<std::optional<CardOrder>> answer)
{
    Ledger ledger;
    ledger.holds = [](QString reference) { return CreditCardService::isRecordedOnCardOrder(std::move(reference)); };
    ledger.record = [answer](Approval approval) -> QCoro::Task<bool> {
        auto recording = CardOrderService::payCardOrderCreditCard(approval.response);
        *answer = co_await recording;
        co_return answer->has_value();
    };
    ledger.refresh = [answer]() -> QCoro::Task<bool> {
        auto fetching = CardOrderService::getOrder();
        *answer = co_await fetching;
        co_return answer->has_value();
    };
    return ledger;
}

const ProviderFamily<CardSaleKey, Provider<std::shared_ptr<CardSale>>> cardSaleProvider([](const CardSaleKey& key) {
    const bool cardOrder = key.cardOrder;
    return Provider<std::shared_ptr<CardSale>>(QStringLiteral("cardSaleProvider"), [cardOrder](Ref&) {
        return std::make_shared<CardSale>(cardOrder ? &CardSale::newCardOrderReference : &CardSale::newReference);
    });
});

std::shared_ptr<CardSale> cardSaleFor(ProviderContainer& container, const QString& orderId, bool cardOrder)
{
    return container.read(cardSaleProvider(CardSaleKey{orderId, cardOrder}));
}

QCoro::Task<> printCardSlip(QPointer<ProviderContainer> container, CreditCardTransaction transaction, Order order)
{
    if (!container) co_return;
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
    if (unrecorded) {
        LogService::info(QStringLiteral("Card payment %1 taken over unrecorded").arg(unrecorded->reference()));
        m_unrecorded = std::move(unrecorded);
        m_unsettled.reset();
    } else if (unsettled) {
        LogService::info(QStringLiteral("Card sale %1 taken over with its outcome unknown").arg(unsettled->reference));
        m_unsettled = std::move(unsettled);
        m_reference = m_unsettled->reference;
    }
}
