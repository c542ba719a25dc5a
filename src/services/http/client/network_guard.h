#pragma once

#include <exception>
#include <stdexcept>

#include <QString>
#include <QtGlobal>

// The one gate every outgoing connection asks first: HTTP requests, single exchanges, the event
// channel and raw sockets. In demo mode nothing leaves the program, to any address.
namespace networkguard {

// Whether the program may reach the network now (false in demo mode).
bool allowed();

// Asks for one connection to go out; `what` names it for the log (never a query or body).
// False in demo mode: the caller fails the request with refusalText() and sends nothing.
bool admit(const QString& what);

// The user's text for something refused here, in the interface language.
QString refusalText();

// What a holder throws for something it does not even ask for while nothing may leave the
// program; its text is refusalText().
class Refused : public std::runtime_error {
public:
    Refused();
};

// Whether a failure was refused here (a Refused, or a request the gate turned back): it can never
// succeed while nothing may leave, so it is not offered again.
bool isRefusal(const std::exception_ptr& error);

// Counts since start (or since resetCounts()), for tests that prove nothing left the program:
// every ask, and the asks refused.
quint64 attempts();
quint64 refusals();
void resetCounts();

}  // namespace networkguard
