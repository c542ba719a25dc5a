#pragma once

// A dialog or page about to close while money it moved is not recorded (a deposit charged with no
// booking, a card void or refund the order server does not hold): staff are asked first. The first
// button keeps it open; the second settles the money (voids or records it, and says how that went),
// then it closes. Whatever settling gives, the money stays in the card journal until it is settled,
// so closing never drops it.

#include <functional>

#include <QObject>
#include <QString>

#include <qcorotask.h>

#include "ui/kit/page_context.h"

namespace unrecordedmoney {

// True when `owner` is to close: staff chose to settle, and `settle` ran.
QCoro::Task<bool> askBeforeClosing(QObject* owner, PageContext context, QString message, QString stay,
                                   QString settleText, std::function<QCoro::Task<>()> settle);

}  // namespace unrecordedmoney
