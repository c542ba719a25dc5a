/*
 * Hands out request objects for the order server's areas, making a new object on each call. One
 * group is built with no arguments and so is untouched by this instance's port or client. The
 * other group receives the client made in the constructor, and its objects share that one client's
 * settings. Two accessors, log and staff, change that shared client before passing it on, so the
 * order in which accessors are called matters.
 */
#include "services/http/api_service/api_service.h"

#include "services/http/api_service/card_order_api/card_order_api.h"
#include "services/http/api_service/cardconnect_terminal_api/cardconnect_terminal_api.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/combo_detail_api/combo_detail_api.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/http/api_service/detail_history_api/detail_history_api.h"
#include "services/http/api_service/floor_plan_api/floor_plan_api.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/api_service/modifier_api/modifier_api.h"
#include "services/http/api_service/notification_api/notification_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/api_service/report_api/report_api.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "services/http/client/http_environment.h"

// The client and the server address are both fixed here, so a port or address changed later needs
// a new ApiService.
ApiService::ApiService(int port)
    : m_port(port), m_client(orderserver::makeStandardClient(port)), m_serverUrl(orderserver::serverUrl())
{
}

LogApi ApiService::log()
{
    // This alters the shared client itself, not a copy, and nothing in this class puts the
    // interceptors back. A caller that still needs them for other families should take its log
    // object from a separate ApiService.
    m_client->clearInterceptors();
    return LogApi(m_client);
}

OrderApi ApiService::order()
{
    return OrderApi();
}
OrderDetailApi ApiService::orderDetail()
{
    return OrderDetailApi();
}
OrderPaymentApi ApiService::orderPayment()
{
    return OrderPaymentApi();
}
DataApi ApiService::data()
{
    return DataApi();
}
CcTransactionApi ApiService::ccTransaction()
{
    return CcTransactionApi();
}
PartyApi ApiService::party()
{
    return PartyApi();
}
ReportApi ApiService::report()
{
    return ReportApi();
}
PayoutApi ApiService::payout()
{
    return PayoutApi();
}
PromotionApi ApiService::promotion()
{
    return PromotionApi();
}
CreditCardApi ApiService::creditCard()
{
    return CreditCardApi();
}

DetailHistoryApi ApiService::detailHistory()
{
    return DetailHistoryApi(m_client);
}
ModifierApi ApiService::modifier()
{
    return ModifierApi(m_client);
}
ComboDetailApi ApiService::comboDetail()
{
    return ComboDetailApi(m_client);
}
CardOrderApi ApiService::cardOrder()
{
    // CardOrderApi takes the shared pointer by value and hands it to its base, so it doesn't
    // depend on this ApiService staying alive.
    return CardOrderApi(m_client);
}
FloorPlanApi ApiService::floorPlan()
{
    return FloorPlanApi(m_client);
}
NotificationApi ApiService::notification()
{
    return NotificationApi(m_client);
}
CardconnectTerminalApi ApiService::cardconnectTerminal()
{
    return CardconnectTerminalApi(m_client);
}

StaffApi ApiService::staff()
{
    // Has the same lasting effect on the shared client as in log.
    m_client->clearInterceptors();
    return StaffApi(m_client);
}
