#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/payment_response.h"
#include "services/http/api_service/api_family.h"

// CardConnect transactions are held by the order server; this asks it to capture one (after a
// tip adjustment) or to void one. The caller's ApiService is made on the server's port 5001.
class CardconnectTerminalApi : public ApiFamily {
public:
    static inline const QString kBasePath = QStringLiteral("/api/cardconnect");

    explicit CardconnectTerminalApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    // True when the server answers 200. The void is delete_: "delete" is taken by the language.
    QCoro::Task<bool> capture(CardconnectRequest request);
    QCoro::Task<bool> delete_(CardconnectRequest request);
};
