/*
 * Connects the order-void flow to the counter's alerts, busy layer and held order. The flow calls
 * the functions packed into `OrderVoid::Screen` while it runs, and `tellEnd` reports the outcome
 * afterwards.
 */
#include "ui/general/landscape_pos/widgets/order_reversal.h"

#include <QPointer>
#include <QStringList>

#include "providers/taking_order.h"
#include "services/flows/reversal_message.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace orderreversal {

QString withCard(const QString& key, const QString& cardNum)
{
    QString t = Translator::tr(key);
    // The double braces go first: the shorter pattern also matches inside them and would leave
    // "{1234}" for a card 1234.
    return t.replace(QStringLiteral("{{cardNum}}"), cardNum).replace(QStringLiteral("{cardNum}"), cardNum);
}

OrderVoid::Screen alerts(QObject* owner, PageContext context)
{
    // The callbacks run later, when the owner may be destroyed; the guarded pointer then reads as
    // null. The context is captured by copy for the same reason.
    QPointer<QObject> alive(owner);
    OrderVoid::Screen screen;
    screen.cardVoided = [alive, context](const QString& cardNum) {
        if (alive) SuccessfulAlert::show(context, withCard(QStringLiteral("voidOrder.success"), cardNum));
    };
    screen.cardRefused = [alive, context](const QString& cardNum, const QStringList& voidedBefore) {
        if (!alive) return;
        QString message = withCard(QStringLiteral("voidOrder.fail"), cardNum);
        // One line for each card voided earlier, below the refusal: two such cards make a message
        // of three lines.
        for (const QString& done : voidedBefore)
            message += QLatin1Char('\n') + withCard(QStringLiteral("voidOrder.success"), done);
        FailedAlert::show(context, message);
    };
    screen.dispatchNotCancelled = [alive, context] {
        if (alive) FailedAlert::show(context, QStringLiteral("There was an error cancelling the dispatch"));
    };
    return screen;
}

LoadingShown::LoadingShown(const PageContext& context, const QString& message)
    : m_hold(context.overlays ? context.overlays->holdBusy({message, LoadingMask::Black, std::nullopt}) : BusyHold())
{
}

ReleaseGuard heldOrderRelease(ProviderContainer* window)
{
    QPointer<ProviderContainer> held(window);
    return ReleaseGuard(
        [held]() -> QCoro::Task<bool> {
            // Tested when the release runs, not when the guard is made. A container gone by then
            // yields a task that gives false.
            if (!held) return []() -> QCoro::Task<bool> { co_return false; }();
            return held->notifier(takingOrderProvider)->unsubscribeFromOrder();
        },
        QStringLiteral("the held order"));
}

void tellEnd(QObject* owner, PageContext context, const OrderVoid::Result& result)
{
    // Checks `owner` for null only, so the caller must pass a pointer that is either null or still
    // alive.
    if (owner && result.needsMessage()) FailedAlert::show(context, reversalMessage(result.outcome));
}

}  // namespace orderreversal
