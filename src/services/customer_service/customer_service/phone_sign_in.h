#pragma once

// The table-side phone sign-in: a code texted to the guest's phone, then checked; the guest is
// signed in only after the verification service confirms the code.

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
    };
    struct Outcome {
        Step step = Step::Failed;
        QString message;
        QString customerId;
    };

    static constexpr auto kCheckAgreements = "Please check agreements before sending verify code.";
    static constexpr auto kCannotSend = "Can not send the verify code now. Please try again.";

    explicit PhoneSignIn(ProviderContainer& container) : m_container(container) {}

    QCoro::Task<Outcome> send(QString phoneNumber, bool agreed);
    QCoro::Task<Outcome> check(QString phoneNumber, QString verifyCode);
    // Starts the resend limit, then asks for a new code.
    QCoro::Task<Outcome> resend(QString phoneNumber);

private:
    QCoro::Task<Outcome> requestCode(QString phoneNumber);

    ProviderContainer& m_container;
};

}  // namespace membership
