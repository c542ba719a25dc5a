#pragma once

#include <functional>

#include "services/http/client/http_client.h"

class ProviderContainer;

// The translated text a user reads for a request that failed: refused when the server answered,
// unreachable when no answer came. The error's own words are for the log.
QString failureTextFor(const HttpError& error);

// The one place where failed order-server requests reach the user and the server's log: an
// alert (a toast in the middle on the kiosk) and one error line uploaded through the log family,
// which itself runs without this interceptor so a failing upload reports nothing further. A
// cancelled request (its owner went) is neither shown nor logged.
class HttpInterceptor : public HttpClientInterceptor {
public:
    // Uploads one error line to the order server's log. The client's maker gives it: the log
    // family's request rides on a client of its own.
    using FailureLog = std::function<void(const QString& message)>;
    explicit HttpInterceptor(FailureLog log) : m_log(std::move(log)) {}

    // Failures reach the user through this window's UI port (its `uiFeedbackProvider`), read
    // each time; none is shown while no window is given or after it closed.
    static void setUiContainer(ProviderContainer* container);
    static ProviderContainer* uiContainer();

    // A lost answer (HttpError::isOutcomeUnknown) its caller settles by a look-up: the report
    // of it is left unsaid, so a payment found taken does not invite a retry; `reportLostAnswer`
    // says it once the look-up could not find the request carried out. The window that shows
    // the reports gives how a report is left unsaid. `text`, when given, says what the look-up
    // found in place of the plain "could not be reached".
    static void setLeaveUnsaid(std::function<void()> leave);
    static void settlingLostAnswer();
    static void reportLostAnswer(const QString& text = QString());

    void onRequest(HttpRequest& request) override;
    void onResponse(const HttpRequest& request, const HttpResponse& response) override;
    void onError(const HttpRequest& request, const HttpError& error) override;

    static constexpr auto kNoPermission = "You have no permission for this order";
    static constexpr auto kOops = "Oops";
    static constexpr auto kSessionTimedOut = "This order session has timed out. Please start a new order to continue.";
    static constexpr auto kInternalError = "Internal Error";

private:
    void uploadError(const QString& message) const
    {
        if (m_log) m_log(message);
    }

    FailureLog m_log;
};
