#include "ui/shared_widgets/self_order_answer.h"

#include "ui/shell/overlay_host.h"

bool selfOrderAnswerAccepted(OverlayHost& overlays, const membership::SelfOrderAnswer& answer)
{
    using Kind = membership::SelfOrderAnswer::Kind;
    if (answer.kind == Kind::Accepted) return true;
    overlays.dismiss();
    if (answer.kind == Kind::Refused) overlays.showMessage(answer.message, ToastPosition::Center);
    return false;
}
