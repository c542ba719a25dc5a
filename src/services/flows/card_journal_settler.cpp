#include "services/flows/card_journal_settler.h"

#include <QCoreApplication>
#include <QPointer>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/general/order/credit_card_transaction.h"
#include "platform/provider/async_value.h"
#include "services/flows/bar_tab.h"
#include "services/flows/money_posting.h"
#include "services/flows/reversal.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/client/http_client.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/credit_card_service.h"
#include "utils/log_service.h"

CardJournalSettler::CardJournalSettler(std::shared_ptr<CardJournal> journal, QObject* parent)
    : QObject(parent), m_journal(std::move(journal))
{
    m_retry.setSingleShot(true);
    connect(m_journal.get(), &CardJournal::changed, this, &CardJournalSettler::unsettledChanged);
    connect(&m_retry, &QTimer::timeout, this, [this] { start(m_retry.interval()); });
}

CardJournalSettler* CardJournalSettler::instance()
{
    static QPointer<CardJournalSettler> settler;
    if (!settler) settler = new CardJournalSettler(CardJournal::shared(), qApp);
    return settler;
}

void CardJournalSettler::start(int retryMs)
{
    if (m_running) return;
    m_retry.setInterval(retryMs);
    QPointer<CardJournalSettler> self(this);
    auto pass = [](QPointer<CardJournalSettler> self) -> QCoro::Task<> {
        if (!self) co_return;
        std::optional<int> left;
        try {
            auto settling = self->settleAll();
            left = co_await settling;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Card journal not settled: ") + exceptionText(e));
        }
        // Once the order server answered, what is left waits for staff or its own sale.
        if (self && !left) self->m_retry.start();
    };
    detachTask(pass(self), "card journal settle");
}

QList<CardJournal::Entry> CardJournalSettler::unsettled() const
{
    QList<CardJournal::Entry> out;
    // A posting done and kept only so its run does not post it again asks nothing of staff.
    for (const CardJournal::Entry& e : m_journal->load())
        if (e.kind != CardJournal::Kind::Posting || e.pending) out.append(e);
    return out;
}

bool CardJournalSettler::clear(const QString& id, const QString& staff)
{
    if (staff.isEmpty()) return false;
    for (const CardJournal::Entry& entry : m_journal->load()) {
        if (entry.id != id) continue;
        // A sale, a settling or another program working on it keeps it.
        if (!m_journal->claim(entry)) return false;
        logMoneyStop(QStringLiteral("Card journal entry %1 (%2, ref %3, order %4, %5 cents) cleared by %6")
                         .arg(entry.id, QString::number(int(entry.kind)), entry.reference, entry.orderId)
                         .arg(entry.amountCents + entry.tipCents)
                         .arg(staff));
        m_journal->remove(entry.id);
        m_journal->release(entry.id);
        return true;
    }
    return false;
}

QCoro::Task<std::optional<int>> CardJournalSettler::settleAll()
{
    if (m_running || (m_busy && m_busy())) co_return std::nullopt;
    m_running = true;
    QPointer<CardJournalSettler> self(this);
    const std::shared_ptr<CardJournal> journal = m_journal;
    int left = 0;
    bool reached = true;
    for (const CardJournal::Entry& entry : journal->load()) {
        // A sale of this run (or of another program still running) settles its own entry.
        if (!journal->claim(entry)) {
            ++left;
            continue;
        }
        auto settling = settle(entry);
        const std::optional<bool> held = co_await settling;
        journal->release(entry.id);
        if (!self) co_return std::nullopt;
        if (!held) reached = false;
        if (held && *held) {
            LogService::info(QStringLiteral("Card payment %1 of order %2 is on the order server")
                                 .arg(entry.reference, entry.orderId));
            journal->remove(entry.id);
        } else {
            ++left;
        }
    }
    m_running = false;
    if (!reached) co_return std::nullopt;
    co_return left;
}

namespace {

using Payments = std::optional<QList<PaymentDetail>>;
// An order as its lock answers: its payments and its status.
struct Locked {
    QList<PaymentDetail> payments;
    OrderStatus status = OrderStatus::Other;
};

// Where an entry's payment is recorded again: its order or its card order on the order server.
struct EntryLedger {
    const char* what;
    QCoro::Task<std::optional<Locked>> (*lock)(QString id);  // none when not had
    QCoro::Task<std::optional<bool>> (*lookup)(QString reference);
    QCoro::Task<Payments> (*record)(CardJournal::Entry entry);  // the payments the answer holds
    QCoro::Task<> (*unlock)();
};

QCoro::Task<std::optional<Locked>> lockOrder(QString id)
{
    auto locking = OrderApi().lockOrderById(id);
    const Order order = co_await locking;
    co_return Locked{order.paymentList, orderStatusOf(order)};
}
QCoro::Task<Payments> recordOnOrder(CardJournal::Entry entry)
{
    const CreditCardTransaction transaction =
        CreditCardTransaction::fromPaymentResponse(*entry.approval, Cents::toAmount(entry.surchargeCents));
    auto recording = OrderPaymentApi().creditCard(transaction);
    const Order answer = co_await recording;
    co_return answer.paymentList;
}
QCoro::Task<> unlockOrder()
{
    auto unlocking = OrderApi().unlockOrder();
    co_await unlocking;
}

QCoro::Task<std::optional<Locked>> lockCardOrder(QString id)
{
    auto locking = CardOrderService::lockOrder(id);
    const std::optional<CardOrder> order = co_await locking;
    if (!order) co_return std::nullopt;
    co_return Locked{order->paymentList, orderStatusOf(*order)};
}
QCoro::Task<Payments> recordOnCardOrder(CardJournal::Entry entry)
{
    auto recording = CardOrderService::payCardOrderCreditCard(*entry.approval);
    const std::optional<CardOrder> answer = co_await recording;
    if (!answer) co_return std::nullopt;
    co_return answer->paymentList;
}
QCoro::Task<> unlockCardOrder()
{
    auto unlocking = CardOrderService::unlockOrder();
    co_await unlocking;
}

const EntryLedger kOrders{"order", &lockOrder, &CreditCardService::isRecordedOnOrder, &recordOnOrder, &unlockOrder};
const EntryLedger kCardOrders{"card order", &lockCardOrder, &CreditCardService::isRecordedOnCardOrder,
                              &recordOnCardOrder, &unlockCardOrder};

// Whether the order server holds the entry's payment now, recording it once more when it does
// not; none when it was not reached.
QCoro::Task<std::optional<bool>> settleOn(const EntryLedger& ledger, CardJournal::Entry entry)
{
    std::exception_ptr error;
    std::optional<bool> held;
    try {
        auto locking = ledger.lock(entry.orderId);
        const std::optional<Locked> locked = co_await locking;
        if (locked) {
            const QList<PaymentDetail>& payments = locked->payments;
            held = !entry.reference.isEmpty() && PaymentDetail::holdsCard(payments, entry.reference);
            if (!*held && !entry.reference.isEmpty()) {
                auto looking = ledger.lookup(entry.reference);
                const std::optional<bool> found = co_await looking;
                if (!found)
                    held.reset();
                else
                    held = *found;
            }
            // A sale of unknown outcome whose order was closed or voided since is for staff
            // and the terminal's report now: no sale of that order goes out again.
            if (held && !*held && entry.kind == CardJournal::Kind::Unknown &&
                (orderPaid(locked->status, ClosedCounts::Yes) || locked->status == OrderStatus::Void)) {
                logMoneyStop(
                    QStringLiteral("Card sale %1 of unknown outcome (%2 cents) leaves the journal: %3 %4 is %5")
                        .arg(entry.reference)
                        .arg(entry.amountCents + entry.tipCents)
                        .arg(QString::fromLatin1(ledger.what), entry.orderId,
                             locked->status == OrderStatus::Void ? QStringLiteral("void") : QStringLiteral("closed")));
                held = true;
            }
            if (held && !*held && entry.kind == CardJournal::Kind::Unrecorded && entry.approval) {
                auto recording = ledger.record(entry);
                const Payments answer = co_await recording;
                if (!answer)
                    held.reset();
                else
                    held = entry.reference.isEmpty() || PaymentDetail::holdsCard(*answer, entry.reference);
            }
            auto unlocking = ledger.unlock();
            co_await unlocking;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        LogService::error(
            QStringLiteral("Card payment %1 of %2 %3 not recorded again: %4")
                .arg(entry.reference, QString::fromLatin1(ledger.what), entry.orderId, exceptionText(error)));
        co_return std::nullopt;
    }
    co_return held;
}

}  // namespace

// Touches nothing of the settler: it may go while the order server is asked.
QCoro::Task<std::optional<bool>> CardJournalSettler::settle(CardJournal::Entry entry)
{
    // Money given back: its void or refund recorded; a house-account refund or a gift-card void
    // waits for its order's reversal, which only staff can run again.
    if (CardJournal::isGivenBack(entry.kind)) {
        if (CardJournal::waitsForItsOrder(entry.kind)) co_return false;
        try {
            auto recording = Reversal::recordEntry(entry);
            const std::optional<CcTransactionResponse> record = co_await recording;
            co_return record.has_value();
        } catch (const std::exception& e) {
            LogService::error(
                QStringLiteral("Card %1 given back, not recorded again: %2").arg(entry.reference, exceptionText(e)));
            co_return std::nullopt;
        }
    }
    if (CardJournal::isBarTab(entry.kind)) {
        auto settling = BarTab::settle(entry);
        co_return co_await settling;
    }
    // A deposit is recorded by its reservation's booking or cancellation; a posting is settled
    // by its own flow's look-up or by staff, before anything is sent again.
    if (CardJournal::isDeposit(entry.kind) || entry.kind == CardJournal::Kind::Posting) co_return false;
    if (entry.cardOrder) {
        auto settling = settleCardOrder(entry);
        co_return co_await settling;
    }
    auto settling = settleOn(kOrders, entry);
    co_return co_await settling;
}

QCoro::Task<std::optional<bool>> CardJournalSettler::settleCardOrder(CardJournal::Entry entry)
{
    auto settling = settleOn(kCardOrders, entry);
    co_return co_await settling;
}
