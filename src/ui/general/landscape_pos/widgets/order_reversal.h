#pragma once

// The counter's side of the order-void flow: its alerts while the cards go back, and the one
// message that says how a run that did not end done stopped, with what had gone back already.

#include <QObject>
#include <QPointer>
#include <QString>

#include "services/flows/order_void.h"
#include "services/flows/release_guard.h"
#include "ui/kit/page_context.h"
#include "ui/shell/overlay_host.h"

namespace orderreversal {

// The counter's alerts for the flow: each card voided, and a refused one with those voided before it.
// Nothing shows once `owner` is gone.
OrderVoid::Screen alerts(QObject* owner, PageContext context);

// How the run stopped, unless an alert of the run said so already.
void tellEnd(QObject* owner, PageContext context, const OrderVoid::Result& result);

// The loading look over a run, gone however the run ends (a throw, the page going).
class LoadingShown {
public:
    LoadingShown(const PageContext& context, const QString& message);

private:
    BusyHold m_hold;
};

// The held order's release for an action that may end by a throw (its own, or the guard's once
// the page went): kept once the action decided what becomes of the order.
ReleaseGuard heldOrderRelease(ProviderContainer* window);

// "voidOrder.fail" / "voidOrder.success" with the card number in place.
QString withCard(const QString& key, const QString& cardNum);

}  // namespace orderreversal
