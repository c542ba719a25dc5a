#include "services/flows/card_journal_settler.h"

#include <QCoreApplication>
#include <QPointer>

#include "extensions/cents.h"
#include "models/general/order/credit_card_transaction.h"
#include "platform/provider/async_value.h"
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

QList<CardJournal::Entry> CardJournalSettler::unsettled() const { return m_journal->load(); }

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
            LogService::info(QStringLiteral("Card payment %1 of order %2 is on the order server").arg(entry.reference, entry.orderId));
            journal->remove(entry.id);
        } else {
            ++left;
        }
    }
    m_running = false;
    if (!reached) co_return std::nullopt;
    co_return left;
}

// Touches nothing of the settler: it may go while the order server is asked.
QCoro::Task<std::optional<bool>> CardJournalSettler::settle(CardJournal::Entry entry)
{
    if (entry.cardOrder) {
        auto settling = settleCardOrder(entry);
        co_return co_await settling;
    }
    std::exception_ptr error;
    std::optional<bool> held;
    try {
        OrderApi orders;
        auto locking = orders.lockOrderById(entry.orderId);
        const Order order = co_await locking;
        held = !entry.reference.isEmpty() && order.hasCreditCardPayment(entry.reference);
        if (!*held && !entry.reference.isEmpty()) {
            auto looking = CreditCardService::isRecordedOnOrder(entry.reference);
            const std::optional<bool> found = co_await looking;
            if (!found) held.reset();
            else held = *found;
        }
        if (held && !*held && entry.kind == CardJournal::Kind::Unrecorded && entry.approval) {
            const CreditCardTransaction transaction =
                CreditCardTransaction::fromPaymentResponse(*entry.approval, Cents::toAmount(entry.surchargeCents));
            auto recording = OrderPaymentApi().creditCard(transaction);
            const Order answer = co_await recording;
            held = entry.reference.isEmpty() || answer.hasCreditCardPayment(entry.reference);
        }
        auto unlocking = orders.unlockOrder();
        co_await unlocking;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        LogService::error(QStringLiteral("Card payment %1 of order %2 not recorded again: %3")
                              .arg(entry.reference, entry.orderId, exceptionText(error)));
        co_return std::nullopt;
    }
    co_return held;
}


QCoro::Task<std::optional<bool>> CardJournalSettler::settleCardOrder(CardJournal::Entry entry)
{
    std::exception_ptr error;
    std::optional<bool> held;
    try {
        auto locking = CardOrderService::lockOrder(entry.orderId);
        const std::optional<CardOrder> order = co_await locking;
        if (order) {
            held = !entry.reference.isEmpty() && PaymentDetail::holdsCard(order->paymentList, entry.reference);
            if (!*held && !entry.reference.isEmpty()) {
                auto looking = CreditCardService::isRecordedOnCardOrder(entry.reference);
                const std::optional<bool> found = co_await looking;
                if (!found) held.reset();
                else held = *found;
            }
            if (held && !*held && entry.kind == CardJournal::Kind::Unrecorded && entry.approval) {
                auto recording = CardOrderService::payCardOrderCreditCard(*entry.approval);
                const std::optional<CardOrder> answer = co_await recording;
                if (!answer) held.reset();
                else held = entry.reference.isEmpty() || PaymentDetail::holdsCard(answer->paymentList, entry.reference);
            }
            auto unlocking = CardOrderService::unlockOrder();
            co_await unlocking;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        LogService::error(QStringLiteral("Card payment %1 of card order %2 not recorded again: %3")
                              .arg(entry.reference, entry.orderId, exceptionText(error)));
        co_return std::nullopt;
    }
    co_return held;
}
