/*
 * Brackets the life of a card order: clean the typed code, require a signed-in staff member,
 * release the old order, create the new one, and let go of it later. startOrder runs its steps
 * strictly in turn, and only a missing staff id or a failed creation stops it.
 */
#include "ui/general/landscape_pos/widgets/card_order_start.h"

#include "platform/run_for.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/staff_service.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace cardorder {

// Letter case and leading zeros are kept, and accented letters are dropped: "%b01-2?" becomes
// "b012". Input without ASCII letters or digits gives an empty string.
QString codeOf(const QString& typed)
{
    QString out;
    for (const QChar c : typed)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            out.append(c);
    return out;
}

std::optional<int> staffIdOrSay(Page& page)
{
    const std::optional<Staff> staff = page.container().notifier(staffServiceProvider)->currentStaff();
    if (staff && staff->id) return staff->id;
    FailedAlert::show(page.context(), Translator::tr(QStringLiteral("cardOrderPage.staffRequired")));
    return std::nullopt;
}

QCoro::Task<bool> startOrder(Page* page, std::function<QCoro::Task<std::optional<CardOrder>>(int staffId)> create)
{
    // Checked before anything is released, so without a staff id the terminal's current order is
    // left alone.
    const std::optional<int> staff = staffIdOrSay(*page);
    if (!staff) co_return false;
    // A new card order starts from none held by this terminal.
    try {
        auto releasing = CardOrderService::unlockOrder();
        co_await guardedBy(page, releasing);
    } catch (const std::exception& e) {
        // A failed release is only logged, and the creation is still tried.
        LogService::info(QStringLiteral("Card order release failed: ") + exceptionText(e));
    }
    // Stays empty both when `create` throws and when it returns none, so the two cases end in the
    // same message.
    std::optional<CardOrder> created;
    try {
        auto creating = create(*staff);
        created = co_await guardedBy(page, creating);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Card order not created: ") + exceptionText(e));
    }
    if (created) co_return true;
    FailedAlert::show(page->context(), Translator::tr(QStringLiteral("cardOrderPage.createFailed")));
    co_return false;
}

void release(ProviderContainer& container)
{
    runFor(&container, CardOrderService::unlockOrder(), {}, {}, {.what = QStringLiteral("release card order")});
}

}  // namespace cardorder
