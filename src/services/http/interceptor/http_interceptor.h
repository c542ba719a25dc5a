#pragma once

#include <memory>

#include "services/http/client/http_client.h"
#include "services/http/interceptor/http_failure_ui.h"

// The one place where failed order-server requests reach the user and the server's log: an
// alert (a toast on the kiosk) and one error line uploaded through the log family, which itself
// runs without this interceptor so a failing upload reports nothing further.
class HttpInterceptor : public HttpClientInterceptor {
public:
    static void setFailureUi(std::shared_ptr<HttpFailureUi> ui);
    static std::shared_ptr<HttpFailureUi> failureUi();

    void onRequest(HttpRequest& request) override;
    void onResponse(const HttpRequest& request, const HttpResponse& response) override;
    void onError(const HttpRequest& request, const HttpError& error) override;

    static constexpr auto kNoPermission = "You have no permission for this order";
    static constexpr auto kOops = "Oops";
    static constexpr auto kSessionTimedOut = "This order session has timed out. Please start a new order to continue.";
    static constexpr auto kInternalError = "Internal Error";
};
