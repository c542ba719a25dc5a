#pragma once

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "platform/ui_feedback.h"

class OverlayHost;

// The order-server client's report of a failed request as a toast (the kiosk's way), under the
// failure alert's rules: shown after one turn of the event loop unless the caller spoke for it
// meanwhile, a dialog telling the failure is fresh, a toast is up, or the same text showed a
// moment ago. A dialog that tells the failure later closes it (FailedAlert::toldByDialog).
QCoro::Task<> reportFailureToast(QPointer<OverlayHost> host, QString message);

// A page's own toast for a failure, as the one message for it: the client's waiting report stays
// quiet and its fresh alert gives way. It always shows: it may say what moved money.
void showFailureToast(OverlayHost& host, const QString& message, ToastPosition position = ToastPosition::Top,
                      int durationMs = 3000);
