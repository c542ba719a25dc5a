#pragma once

#include <QString>

// The foundation's door to the network gate: code below the order-server client (the image
// cache, the printer sockets) asks here before it dials. The client's gate answers once it is
// linked in; with none, every connection may go.
namespace outboundgate {

using Admit = bool (*)(const QString& what);

// Set once by the gate; thread-safe to read.
void setAdmit(Admit admit);
// Whether one connection named `what` (never a query or body) may go out now.
bool admit(const QString& what);

}  // namespace outboundgate
