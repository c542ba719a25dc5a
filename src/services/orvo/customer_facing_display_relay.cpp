/*
 * Supplies a relay that sends nothing as the default, so callers need no null check.
 */
#include "services/orvo/customer_facing_display_relay.h"

const StateProvider<std::shared_ptr<CustomerFacingDisplayRelay>> customerFacingDisplayRelayProvider(
    QStringLiteral("customerFacingDisplayRelayProvider"),
    [](Ref&) -> std::shared_ptr<CustomerFacingDisplayRelay> { return std::make_shared<NoCustomerFacingDisplay>(); });
