#pragma once

// How the self-order pages of the kiosk and the table side treat a membership answer of the cloud.

#include <optional>

#include <nlohmann/json.hpp>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "services/customer_service/customer_service/self_order_members.h"

class OverlayHost;
class Page;

// True when the cloud took the request; otherwise the loading overlay goes and a refusal's
// message shows at the centre (a request without an answer has nothing to show).
bool selfOrderAnswerAccepted(OverlayHost& overlays, const membership::SelfOrderAnswer& answer);

// A sign-in look-up's answer: the customer found (the overlay dismissed), or none after the
// refusal's message or the "Phone number not found" toast. Logs the customer id it found.
std::optional<Customer> selfOrderSignInCustomer(OverlayHost& overlays, const membership::SelfOrderAnswer& answer);

// A sign-in by phone digits on `page`: the look-up, then its answer as above. Ends with the page.
QCoro::Task<std::optional<Customer>> selfOrderSignIn(Page* page, QString phoneDigits);
