/*
 * Posts capture and void requests for CardConnect transactions to the order server as JSON and
 * reduces each answer to whether its status was 200.
 */
#include "services/http/api_service/cardconnect_terminal_api/cardconnect_terminal_api.h"

QCoro::Task<bool> CardconnectTerminalApi::capture(CardconnectRequest request)
{
    auto sent = send(jsonRequest("POST", kBasePath + QStringLiteral("/capture"), request.toJson()));
    co_return apiresult::trueIff200(co_await sent);
}

QCoro::Task<bool> CardconnectTerminalApi::delete_(CardconnectRequest request)
{
    auto sent = send(jsonRequest("POST", kBasePath + QStringLiteral("/void"), request.toJson()));
    co_return apiresult::trueIff200(co_await sent);
}
