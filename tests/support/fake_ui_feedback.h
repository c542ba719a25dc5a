#pragma once

#include <deque>
#include <optional>

#include <QList>
#include <QString>

#include "platform/ui_feedback.h"

// A scripted UI port: passcode prompts take the queued answers in order (none, i.e. closed
// without a code, when the queue is empty) one event-loop turn later, alerts are closed with OK
// at once, and everything shown is recorded for the test to check.
class FakeUiFeedback : public UiFeedback {
public:
    struct Prompt {
        bool forPayment = false;
        PasscodeLayout layout = PasscodeLayout::Boxed;
    };
    struct Alert {
        QString title;
        QString message;
    };
    struct Message {
        QString text;
        ToastPosition position = ToastPosition::Top;
        int durationMs = 0;
    };

    void queuePasscode(std::optional<QString> answer) { m_answers.push_back(std::move(answer)); }

    QCoro::Task<std::optional<QString>> askPasscode(PasscodeLayout layout) override;
    QCoro::Task<std::optional<QString>> askPaymentPasscode() override;
    QCoro::Task<> showAlert(const QString& title, const QString& message) override;
    void showMessage(const QString& text, ToastPosition position, int durationMs) override;
    QCoro::Task<> showLoading(LoadingRequest request) override;
    void dismiss() override;

    QList<Prompt> prompts;
    QList<Alert> alerts;
    QList<Message> messages;
    QList<LoadingRequest> loadings;
    int dismissCount = 0;
    bool loadingShown = false;

    QStringList alertTexts() const;  // the alerts' messages
    QStringList messageTexts() const;

private:
    QCoro::Task<std::optional<QString>> answer(Prompt prompt);

    std::deque<std::optional<QString>> m_answers;
};
