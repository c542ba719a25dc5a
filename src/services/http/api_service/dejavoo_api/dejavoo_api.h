#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"

// Card operations on a Dejavoo terminal on the LAN: one XML request text per exchange, sent as
// the query parameter TerminalTransaction of a POST to http://<address>:8443/cgi.html. The
// terminal speaks plain HTTP only.
//
// Each request is sent once. An answer counts only when it carries the request's reference; a
// sale first asks the terminal whether it already holds the reference, so a repeated sale after
// a lost answer returns the first one instead of charging again.
class DejavooApi {
public:
    DejavooApi();  // the address of the device's terminal settings

    QString ipAddress;

    QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> ccRefund(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> batchClose(QString address);
    QCoro::Task<PaymentResult> getReport(QString address);
    QCoro::Task<PaymentResult> getEbtBalance(PaymentTerminalRequest request);
    // The terminal's transaction of this reference (status inquiry).
    QCoro::Task<PaymentResult> getTransaction(QString reference);

    static inline const QString kMalformedText = QStringLiteral("Malformatted Payload");
    static inline const QString kReferenceMismatchText =
        QStringLiteral("The terminal answered for another transaction. Check the terminal before retrying.");
    static inline const QString kInquiryTimedOutText =
        QStringLiteral("The terminal did not answer in time. Check the terminal before retrying.");
    static constexpr int kPauseBeforeSaleMs = 400;

    // Tests only: the terminals' port (0 restores 8443) and milliseconds per second of the time
    // limits (1000 restores).
    static void setPortForTesting(int port);
    static void setTimeScaleForTesting(int msPerSecond);

private:
    using Transport = TerminalTransport;
    enum class Reading { Payment, Report };

    QCoro::Task<Transport> _post(QString text, std::optional<QString> ip = std::nullopt, int timeOut = 600);
    // Sends a built text and reads the answer; `reference` is what the answer must echo.
    QCoro::Task<PaymentResult> _exchange(std::optional<QString> text, QString address, int timeOut, Reading reading,
                                         QString reference, QString readAddress);
    QString address(const std::optional<QString>& given) const;

    bool m_timedOut = false;  // whether the last exchange ended at its time limit
};
