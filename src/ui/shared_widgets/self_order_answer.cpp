/*
 * Turns a membership answer into what the user sees and what the page gets back. selfOrderSignIn()
 * runs the look-up and hands its answer to selfOrderSignInCustomer(), which first passes it
 * through selfOrderAnswerAccepted().
 */
#include "ui/shared_widgets/self_order_answer.h"

#include <nlohmann/json.hpp>
#include "local_storage/local_storage.h"
#include "ui/kit/guarded.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"

bool selfOrderAnswerAccepted(OverlayHost& overlays, const membership::SelfOrderAnswer& answer)
{
    using Kind = membership::SelfOrderAnswer::Kind;
    // An accepted answer leaves the overlay up, so the caller dismisses it, as
    // selfOrderSignInCustomer() does.
    if (answer.kind == Kind::Accepted) return true;
    overlays.dismiss();
    if (answer.kind == Kind::Refused) overlays.showMessage(answer.message, ToastPosition::Center);
    return false;
}

std::optional<Customer> selfOrderSignInCustomer(OverlayHost& overlays, const membership::SelfOrderAnswer& answer)
{
    if (!selfOrderAnswerAccepted(overlays, answer)) return std::nullopt;
    std::optional<Customer> found = membership::selfOrderCustomer(answer);
    LogService::info(QStringLiteral("customer phone number validate: ") +
                     (found ? found->id.value_or(QString()) : QStringLiteral("null")));
    overlays.dismiss();
    if (!found) overlays.showMessage(QStringLiteral("Phone number not found"), ToastPosition::Center);
    return found;
}

QCoro::Task<std::optional<Customer>> selfOrderSignIn(Page* page, QString phoneDigits)
{
    auto asking = membership::findSelfOrderCustomer(phoneDigits, LocalStorage::companyId());
    const membership::SelfOrderAnswer answer = co_await guardedBy(page, asking);
    // page is used after the wait, so this relies on guardedBy() not resuming here once the page
    // is gone.
    co_return selfOrderSignInCustomer(page->overlays(), answer);
}
