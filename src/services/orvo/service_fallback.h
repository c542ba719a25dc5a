#pragma once

#include <exception>

#include <QString>

#include <qcorotask.h>

#include "services/http/client/http_client.h"
#include "services/orvo/log_service.h"
#include "utils/bounded_text.h"

namespace servicefallback {

// Runs an order-server call and answers `fallback` when it fails. Transport and status failures
// were already shown and logged by the client's interceptor; an answer that could not be read
// was not, so it is logged here.
template <class T>
QCoro::Task<T> orFallback(QCoro::Task<T> call, T fallback, QString what)
{
    try {
        co_return co_await std::move(call);
    } catch (const HttpError& e) {
        if (e.kind() == HttpError::Kind::Decode) LogService::error(what + QStringLiteral(": ") + e.message());
    } catch (const std::exception& e) {
        LogService::error(what + QStringLiteral(": ") + exceptionText(e));
    }
    co_return fallback;
}

}  // namespace servicefallback
