#pragma once

#include <memory>

#include <QString>

#include "models/orvo/payment/payment_response.h"

// What every card-terminal operation returns: on success the terminal's response and an empty
// message, on failure the message and no response.
struct PaymentResult {
    bool success = false;
    QString message;
    std::shared_ptr<PaymentResponse> response;

    static PaymentResult ok(std::shared_ptr<PaymentResponse> response) { return {true, QString(), std::move(response)}; }
    static PaymentResult failed(const QString& message) { return {false, message, nullptr}; }
};
