/*
 * Asks whether to settle, waits for the settling if the answer is yes, and tells the owner whether
 * it may close.
 */
#include "ui/general/landscape_pos/widgets/unrecorded_money_prompt.h"

#include <optional>

#include "ui/kit/guarded.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace unrecordedmoney {

QCoro::Task<bool> askBeforeClosing(QObject* owner, PageContext context, QString message, QString stay,
                                   QString settleText, std::function<QCoro::Task<>()> settle)
{
    auto asking = NoticeDialog::show(std::move(context), std::move(message), std::move(stay), std::move(settleText));
    const std::optional<bool> settleIt = co_await guardedBy(owner, asking);
    // A missing answer counts as staying, so settle() runs only on an explicit true.
    if (!settleIt || !*settleIt) co_return false;
    auto settling = settle();
    // Only the end of settling is awaited; its outcome is not reported to the caller.
    co_await guardedBy(owner, settling);
    co_return true;
}

}  // namespace unrecordedmoney
