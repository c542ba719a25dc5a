#pragma once

#include <memory>

#include <QString>

#include "models/orvo/payment/payment_response.h"

// What a terminal's refusal was, as its driver reads it from the terminal's own codes, never from a
// text shown to someone. None: nothing was refused (an approval, or a failure no terminal answered).
// A driver whose terminal does not say why gives Declined.
enum class DeclineKind { None, Declined, InsufficientFunds, Cancelled, TimedOut };

// What every card-terminal operation returns: on success the terminal's response and an empty
// message, on failure the message and no response.
struct PaymentResult {
    // Whether the terminal saw the request. A failure with the outcome unknown may have charged
    // the card: the caller retries with the same reference, and the terminal's duplicate answer
    // settles it. Nothing repeats a request by itself.
    enum class Outcome { Answered, NotSent, Unknown };

    static inline const QString kOutcomeUnknownText =
        QStringLiteral("The terminal did not answer: the outcome is unknown. Retry with the same reference.");

    bool success = false;
    QString message;
    std::shared_ptr<PaymentResponse> paymentResponse;
    Outcome outcome = Outcome::Answered;
    DeclineKind decline = DeclineKind::None;

    static PaymentResult ok(std::shared_ptr<PaymentResponse> response)
    {
        return {true, QString(), std::move(response)};
    }
    // An answered failure is a decline the driver cannot tell more of.
    static PaymentResult failed(const QString& message, Outcome outcome = Outcome::Answered)
    {
        return {false, message, nullptr, outcome,
                outcome == Outcome::Answered ? DeclineKind::Declined : DeclineKind::None};
    }
    static PaymentResult declined(const QString& message, DeclineKind kind)
    {
        return {false, message, nullptr, Outcome::Answered, kind};
    }
};

// What one exchange with a card terminal gives its driver: the answer's text when ok, else the
// failure's text and whether the terminal may have seen the request.
struct TerminalTransport {
    bool ok = false;
    QString text;
    PaymentResult::Outcome outcome = PaymentResult::Outcome::Answered;
    bool timedOut = false;  // the exchange's time limit ended it
};
