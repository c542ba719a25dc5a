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

    struct Question {
        QString title;
        QString message;
    };

    void queuePasscode(std::optional<QString> answer) { m_answers.push_back(std::move(answer)); }
    // Answers to ask() and choose(), in order; an empty queue cancels (ask) or closes (choose).
    void queueAsk(bool confirm) { m_asks.push_back(confirm); }
    void queueChoice(std::optional<int> index) { m_choices.push_back(index); }

    QCoro::Task<std::optional<QString>> askPasscode(PasscodeLayout layout) override;
    QCoro::Task<std::optional<QString>> askPaymentPasscode() override;
    QCoro::Task<> showAlert(const QString& title, const QString& message) override;
    QCoro::Task<bool> ask(const QString& title, const QString& message, const QString& cancel,
                          const QString& confirm) override;
    QCoro::Task<std::optional<int>> choose(const QString& title, const QStringList& options) override;
    void showMessage(const QString& text, ToastPosition position, int durationMs) override;
    QCoro::Task<> showLoading(LoadingRequest request) override;
    void dismiss() override;

    QList<Prompt> prompts;
    QList<Alert> alerts;
    QList<Question> questions;
    QList<QStringList> choices;  // the options of each choose()
    QList<Message> messages;
    QList<LoadingRequest> loadings;
    int dismissCount = 0;
    bool loadingShown = false;

    QStringList alertTexts() const;  // the alerts' messages
    QStringList messageTexts() const;

private:
    QCoro::Task<std::optional<QString>> answer(Prompt prompt);

    std::deque<std::optional<QString>> m_answers;
    std::deque<bool> m_asks;
    std::deque<std::optional<int>> m_choices;
};
