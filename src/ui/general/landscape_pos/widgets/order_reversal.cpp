#include "ui/general/landscape_pos/widgets/order_reversal.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include "models/service/house_account/house_account_transaction.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_service.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/transaction_service.h"
#include "ui/kit/guarded.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/translator.h"

namespace orderreversal {

QString withCard(const QString& key, const QString& cardNum)
{
    QString t = Translator::tr(key);
    return t.replace(QStringLiteral("{{cardNum}}"), cardNum).replace(QStringLiteral("{cardNum}"), cardNum);
}

QCoro::Task<bool> reverseCards(QObject* owner, PageContext context, QString staffNick)
{
    QList<CcTransactionResponse> cards;
    try {
        auto listing = CreditCardService::getOrderCreditCardTransactions();
        cards = co_await guardedBy(owner, listing);
    } catch (const std::exception&) {
        co_return false;  // the order-server client reported it
    }
    QStringList reversed;
    for (const CcTransactionResponse& card : cards) {
        auto voiding = PaymentTerminalService::voidCC(card.creditTerminalType.value_or(QString()),
                                                      card.terminalIP.value_or(QString()), card.posReferenceNumber,
                                                      card.refNum.value_or(QString()), card.totalAmount);
        bool accepted = false;
        try {
            accepted = co_await guardedBy(owner, voiding);
        } catch (const std::exception&) {
            accepted = false;
        }
        std::optional<CcTransactionResponse> record;
        if (accepted) {
            try {
                auto recording = CreditCardService::voidCC(staffNick, card.posReferenceNumber);
                record = co_await guardedBy(owner, recording);
            } catch (const std::exception&) {
                record.reset();
            }
        }
        if (!accepted || !record) {
            // A card voided on the terminal without its server record counts as failed too.
            QString message = withCard(QStringLiteral("voidOrder.fail"), card.cardNum);
            for (const QString& done : reversed) message += QLatin1Char('\n') + withCard(QStringLiteral("voidOrder.success"), done);
            FailedAlert::show(context, message);
            co_return false;
        }
        reversed.append(card.cardNum);
        SuccessfulAlert::show(context, withCard(QStringLiteral("voidOrder.success"), card.cardNum));
        runFor(owner, PrinterService::printCreditCardTransaction(*record));
    }
    co_return true;
}

QCoro::Task<bool> voidBarTabAuth(QObject* owner, PageContext context, Order order)
{
    const QString authRef = order.barTabAuthRef.value_or(QString());
    if (authRef.isEmpty()) co_return true;
    std::optional<CcTransactionResponse> auth;
    try {
        auto lookup = context.container->notifier(transactionServiceProvider)->getTransaction(authRef);
        auth = co_await guardedBy(owner, lookup);
    } catch (const std::exception&) {
        auth.reset();
    }
    bool accepted = false;
    if (auth) {
        const QString type =
            auth->creditTerminalType.value_or(QString()).isEmpty() ? QStringLiteral("pax") : *auth->creditTerminalType;
        auto voiding = PaymentTerminalService::voidCC(type, auth->terminalIP.value_or(QString()), auth->ecrRefNum.value_or(QString()),
                                                      auth->refNum.value_or(QString()), 0);
        try {
            accepted = co_await guardedBy(owner, voiding);
        } catch (const std::exception&) {
            accepted = false;
        }
    }
    if (!accepted) {
        FailedAlert::show(context, withCard(QStringLiteral("voidOrder.fail"), auth ? auth->cardNum : QStringLiteral("N/A")));
        co_return false;
    }
    SuccessfulAlert::show(context, withCard(QStringLiteral("voidOrder.success"), auth->cardNum));
    co_return true;
}

QCoro::Task<bool> refundHouseAccount(QObject* owner, PageContext context, Order order, StoreLookups store)
{
    bool any = false;
    QList<HouseAccountTransaction> refunds;
    for (const PaymentDetail& p : order.paymentList) {
        if (p.paymentType != QLatin1String("house account")) continue;
        any = true;
        const QString customer = p.customerID.value_or(QString());
        if (customer.isEmpty()) continue;
        refunds.append(HouseAccountTransaction::refundTransaction(store, customer, order.id, order.getOrderNumber(), p.paidAmount));
    }
    if (!any || refunds.isEmpty()) co_return true;
    bool posted = false;
    try {
        CloudService cloud(context.container->read(uiFeedbackProvider));
        auto posting = cloud.newHouseAccountHistory(refunds);
        posted = co_await guardedBy(owner, posting);
    } catch (const std::exception&) {
        posted = false;
    }
    co_return posted;
}

}  // namespace orderreversal
