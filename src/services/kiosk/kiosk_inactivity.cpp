#include "services/kiosk/kiosk_inactivity.h"

#include <QStringList>

#include "platform/provider/provider.h"
#include "services/flows/self_order_card.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

KioskIdleGroup kioskIdleGroup(const QString& path)
{
    // A guest paying by phone on the QR page is not asked: the payment may take its time.
    static const QStringList noPrompt{QStringLiteral("/"), QStringLiteral("/cc-payment"), QStringLiteral("/login"),
                                      QStringLiteral("/qrcodePay"), QStringLiteral("/home")};
    static const QStringList finished{QStringLiteral("/receipt"), QStringLiteral("/receipt-options"),
                                      QStringLiteral("/order-complete"), QStringLiteral("/cash-complete")};
    static const QStringList ordering{QStringLiteral("/menu"),           QStringLiteral("/options"),
                                      QStringLiteral("/combo-options"),  QStringLiteral("/tips"),
                                      QStringLiteral("/payment"),        QStringLiteral("/view-order"),
                                      QStringLiteral("/tracking-number")};
    if (noPrompt.contains(path)) return KioskIdleGroup::NoPrompt;
    if (path == QLatin1String("/signature")) return KioskIdleGroup::Signature;
    if (ordering.contains(path)) return KioskIdleGroup::Ordering;
    if (finished.contains(path)) return KioskIdleGroup::Finished;
    return KioskIdleGroup::ResetOnly;
}

QCoro::Task<> kioskSettleAbandonedOrder(selforder::Window window, QString path, selforder::TellStaff tellStaff)
{
    LogService::info(QStringLiteral("inactivity at: ") + path);
    try {
        // Whatever the page, money goes first and the order leaves the holder; only a guest
        // still ordering loses an order the server shows untouched.
        const KioskIdleGroup group = kioskIdleGroup(path);
        const bool ordering = group == KioskIdleGroup::Ordering;
        const bool unlock = ordering || group == KioskIdleGroup::Finished;
        // The void lets the lock go: the order, the void and that unlock, nothing more.
        auto abandoning = selforder::abandon(std::move(window), selforder::kioskSteps(), std::move(tellStaff),
                                             {.guestOrdering = ordering, .unlock = unlock, .unlockAfterVoid = false});
        co_await abandoning;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("kiosk inactivity clean-up failed: ") + exceptionText(e));
    }
}
