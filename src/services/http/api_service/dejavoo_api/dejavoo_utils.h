#pragma once

#include <optional>

#include <QString>

#include "models/orvo/payment/payment_response.h"

// Request texts for Dejavoo terminals on the LAN and the reading of their answers. A request is
// one line of XML between "<request>" and "</request>" followed by one '"', which the terminal
// expects. Answers are read by plain text search, as the terminal writes them.
class DejavooUtils {
public:
    static inline const QString kPort = QStringLiteral("8443");

    // The text between the first "<tag>" and the first "</tag>"; empty when either is missing or
    // out of order.
    static QString getValueFromXml(const QString& xml, const QString& tag);
    // The value after the first "key=" in "K1=V1,K2=V2" up to the next comma or the end.
    static QString getValueFromExtData(const QString& extData, const QString& key);

    // Each builder gives no text when the request has no reference.
    static std::optional<QString> getStatusString(const PaymentTerminalRequest& request);
    static std::optional<QString> getSaleString(const PaymentTerminalRequest& request);
    static std::optional<QString> getVoidString(const PaymentTerminalRequest& request);
    static std::optional<QString> getReturnString(const PaymentTerminalRequest& request);
    static std::optional<QString> getTipAdjustString(const PaymentTerminalRequest& request);
    static std::optional<QString> getEbtBalanceString(const PaymentTerminalRequest& request);
    static QString getSettleString();
    static QString getReportString();

    // The payment reading: none unless the answer's ResultCode is "0".
    static std::optional<PaymentResponse> parsePaymentResponse(const QString& answer, const QString& terminalAddress);
    static PaymentResponse parseEbtBalanceResponse(const QString& answer);
    static std::optional<PaymentResponse> parseReportResponse(const QString& answer, const QString& terminalAddress);

    // Two decimals ("11.50"), and the shortest text that reads back as the same real ("1.5", "2.0").
    static QString twoDecimals(double value);
    static QString shortest(double value);
};
