#include "ui/general/landscape_pos/widgets/order_reversal.h"

#include <QPointer>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "models/service/house_account/house_account_transaction.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_service.h"
#include "ui/kit/guarded.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/translator.h"

namespace orderreversal {

QString withCard(const QString& key, const QString& cardNum)
{
    QString t = Translator::tr(key);
    return t.replace(QStringLiteral("{{cardNum}}"), cardNum).replace(QStringLiteral("{cardNum}"), cardNum);
}

OrderVoid::Screen alerts(QObject* owner, PageContext context)
{
    QPointer<QObject> alive(owner);
    OrderVoid::Screen screen;
    screen.cardVoided = [alive, context](const QString& cardNum) {
        if (alive) SuccessfulAlert::show(context, withCard(QStringLiteral("voidOrder.success"), cardNum));
    };
    screen.cardRefused = [alive, context](const QString& cardNum, const QStringList& voidedBefore) {
        if (!alive) return;
        QString message = withCard(QStringLiteral("voidOrder.fail"), cardNum);
        for (const QString& done : voidedBefore) message += QLatin1Char('\n') + withCard(QStringLiteral("voidOrder.success"), done);
        FailedAlert::show(context, message);
    };
    return screen;
}

QCoro::Task<bool> reverseCards(QObject* owner, PageContext context)
{
    // A card voided on its terminal without its server record counts as refused here.
    const OrderVoid::Rules rules{.recordRequired = true, .terminalFieldsRequired = false, .voidsBarTabAuth = false};
    auto reversing = OrderVoid::reverseCards(context.container, rules, alerts(owner, context));
    const OrderVoid::Result result = co_await guardedBy(owner, reversing);
    co_return result.end == OrderVoid::End::Voided;
}

QCoro::Task<bool> voidBarTabAuth(QObject* owner, PageContext context, Order order)
{
    auto releasing = OrderVoid::voidBarTabAuth(context.container, std::move(order), alerts(owner, context));
    co_return co_await guardedBy(owner, releasing);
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
