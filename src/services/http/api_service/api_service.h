#pragma once

#include <memory>

#include <QString>

#include "services/http/client/http_client.h"
#include "services/http/order_server.h"

class CardOrderApi;
class CardconnectTerminalApi;
class CcTransactionApi;
class ComboDetailApi;
class CreditCardApi;
class DataApi;
class DetailHistoryApi;
class FloorPlanApi;
class LogApi;
class ModifierApi;
class NotificationApi;
class OrderApi;
class OrderDetailApi;
class OrderPaymentApi;
class PartyApi;
class PayoutApi;
class PromotionApi;
class ReportApi;
class StaffApi;

// The entry to the order server's request families. Each accessor makes a new family object;
// families that keep a process-wide client configure it there, the others share this instance's
// client (standard settings on the given port, with the failure-reporting interceptor).
class ApiService {
public:
    explicit ApiService(int port = orderserver::kOrderPort);

    // Families with a process-wide client of their own (port 5000 whatever this port is).
    OrderApi order();
    OrderDetailApi orderDetail();
    OrderPaymentApi orderPayment();
    DataApi data();
    CcTransactionApi ccTransaction();
    PartyApi party();
    ReportApi report();
    PayoutApi payout();
    PromotionApi promotion();
    CreditCardApi creditCard();

    // Families on this instance's client.
    DetailHistoryApi detailHistory();
    ModifierApi modifier();
    ComboDetailApi comboDetail();
    CardOrderApi cardOrder();
    CardconnectTerminalApi cardconnectTerminal();  // made on port 5001 by its callers
    FloorPlanApi floorPlan();
    NotificationApi notification();
    StaffApi staff();

    // Taking `log` (or `staff`) removes every interceptor from this instance's client, so every
    // family taken from this instance afterwards also runs without one.
    LogApi log();

    const std::shared_ptr<HttpClient>& client() const { return m_client; }
    int port() const { return m_port; }
    // "http://" + the server address read when this instance was made; empty when that address
    // is not a plain host (it may not add a path, port or user).
    const QString& serverUrl() const { return m_serverUrl; }

private:
    int m_port;
    std::shared_ptr<HttpClient> m_client;
    QString m_serverUrl;
};
