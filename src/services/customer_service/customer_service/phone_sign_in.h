#pragma once

// The table-side phone sign-in: a code texted to the guest's phone, then checked; the guest is
// signed in only after the verification service confirms the code. The code's token stays in
// this object (never stored); a new code is asked for at most once a resend window, which the
// first code starts.

#include <QString>

#include <qcorotask.h>

class ProviderContainer;

namespace membership {

class PhoneSignIn {
public:
    enum class Step {
        NotAgreed,      // the agreements box is not ticked: nothing sent
        CodeSent,       // the service sent a code; its token is stored
        Refused,        // the service (or the missing token) refused: `message` says why
        SignedIn,       // the code was confirmed and the number belongs to `customerId`
        NotRegistered,  // the code was confirmed but no customer has the number
        Failed,         // a request failed: `message` is the general one
        TooSoon,        // a resend inside the window: nothing sent
    };
    struct Outcome {
        Step step = Step::Failed;
        QString message;
        QString customerId;
    };

    static constexpr auto kCheckAgreements = "Please check agreements before sending verify code.";
    static constexpr auto kCannotSend = "Can not send the verify code now. Please try again.";

    explicit PhoneSignIn(ProviderContainer& container) : m_container(container) {}

    // Asks for a code and starts the resend window.
    QCoro::Task<Outcome> send(QString phoneNumber, bool agreed);
    QCoro::Task<Outcome> check(QString phoneNumber, QString verifyCode);
    // Asks for a new code once the resend window has passed (and starts a new one).
    QCoro::Task<Outcome> resend(QString phoneNumber);
    bool hasToken() const { return !m_token.isEmpty(); }

private:
    QCoro::Task<Outcome> requestCode(QString phoneNumber);

    ProviderContainer& m_container;
    QString m_token;
};

}  // namespace membership
