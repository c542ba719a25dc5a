#pragma once

// The secondary display's own drivers of the store's LAN card terminals: a sale only, with the
// shared PAX and Dejavoo codecs. The display's log lines go to the order server.

#include <stdexcept>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"

// The terminal gave no answer within the time limit: the caller reports the sale as failed.
class SecondaryScreenTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An answer that says the terminal already holds the transaction counts as the earlier approval
// only when it is for the amount asked now (statusID stays 5); otherwise its statusID is 0 and
// the caller treats it as a failure.
class SecondaryScreenPaxService {
public:
    static QCoro::Task<PaymentResult> pay(SecondaryScreenPaymentData data, PaymentTerminalRequest request);
    static void logError(const SecondaryScreenPaymentData& data, const QString& message);

    static constexpr int kTimeoutSeconds = 120;
    // Tests only: the terminals' port (0 restores 10009) and milliseconds per second of the time
    // limit (1000 restores).
    static void setPortForTesting(int port);
    static void setTimeScaleForTesting(int msPerSecond);
};

class SecondaryScreenDejavooService {
public:
    static QCoro::Task<PaymentResult> pay(SecondaryScreenPaymentData data, PaymentTerminalRequest request);
    // The terminal's transaction under this reference (status inquiry).
    static QCoro::Task<PaymentResult> getTransaction(SecondaryScreenPaymentData data, QString reference);

    static constexpr int kSaleTimeoutSeconds = 120;
    static constexpr int kInquiryTimeoutSeconds = 30;
    static constexpr int kPauseBeforeSaleMs = 400;
    static void setPortForTesting(int port);
    static void setTimeScaleForTesting(int msPerSecond);
};
