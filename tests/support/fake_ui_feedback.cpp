/*
 * Calls record what the test wants to check in the public lists. Calls that want a reply also pop
 * the front of a queue the test filled beforehand. Both kinds of passcode prompt go through one
 * private coroutine and share one queue, so answers must be queued in the order the prompts come
 * up, whichever kind comes first.
 */
#include "support/fake_ui_feedback.h"

#include <chrono>

#include <qcorotimer.h>

QCoro::Task<std::optional<QString>> FakeUiFeedback::answer(Prompt prompt)
{
    // Recording and taking the reply both happen before the suspension, so of two prompts open
    // together the one asked first gets the first answer.
    prompts.append(prompt);
    std::optional<QString> reply;
    if (!m_answers.empty()) {
        reply = std::move(m_answers.front());
        m_answers.pop_front();
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));  // the dialog closes in a later turn
    co_return reply;
}

QCoro::Task<std::optional<QString>> FakeUiFeedback::askPasscode(PasscodeLayout layout)
{
    return answer({false, layout});
}

QCoro::Task<std::optional<QString>> FakeUiFeedback::askPaymentPasscode()
{
    return answer({true, PasscodeLayout::Boxed});
}

QCoro::Task<> FakeUiFeedback::showAlert(const QString& title, const QString& message)
{
    alerts.append({title, message});
    // There is no suspension here, so the caller goes on without waiting for the event loop.
    co_return;
}

QCoro::Task<bool> FakeUiFeedback::ask(const QString& title, const QString& message, const QString&, const QString&)
{
    questions.append({title, message});
    bool reply = false;
    if (!m_asks.empty()) {
        reply = m_asks.front();
        m_asks.pop_front();
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return reply;
}

QCoro::Task<std::optional<int>> FakeUiFeedback::choose(const QString&, const QStringList& options)
{
    choices.append(options);
    // A queued nullopt and an empty queue give the caller the same result: closed without a
    // choice.
    std::optional<int> reply;
    if (!m_choices.empty()) {
        reply = m_choices.front();
        m_choices.pop_front();
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return reply;
}

void FakeUiFeedback::showMessage(const QString& text, ToastPosition position, int durationMs)
{
    messages.append({text, position, durationMs});
}

QCoro::Task<> FakeUiFeedback::showLoading(LoadingRequest request)
{
    loadings.append(std::move(request));
    loadingShown = true;
    co_return;
}

void FakeUiFeedback::dismiss()
{
    // Counts even when no loading is shown, so a test can see surplus calls.
    ++dismissCount;
    loadingShown = false;
}

QStringList FakeUiFeedback::alertTexts() const
{
    QStringList texts;
    for (const auto& a : alerts) texts << a.message;
    return texts;
}

QStringList FakeUiFeedback::messageTexts() const
{
    QStringList texts;
    for (const auto& m : messages) texts << m.text;
    return texts;
}
