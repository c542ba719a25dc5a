#pragma once

// The back office's sign-in operations: the staff sign-in of the counter POS and handheld, and
// the self-order sign-in and branch confirmation of the kiosk and table-side roles.

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/record.h"

class UiFeedback;

class CloudService {
public:
    explicit CloudService(std::shared_ptr<UiFeedback> ui = {});

    // The decoded answer on HTTP 200 (the caller checks its `code`), none otherwise.
    QCoro::Task<std::optional<Json>> mobileLogin(QString userName, QString password);
    // True on HTTP 200 with code 0 and a `data` object, which becomes the login result. On 200
    // otherwise the answer's message is shown as a toast.
    QCoro::Task<bool> kioskPreLogin(QString userName, QString password);
    // Confirms the chosen branch; the decoded answer on HTTP 200, none otherwise.
    QCoro::Task<std::optional<Json>> kioskPostLogin(QString companyId, QString branchId);

    // The result of the last successful sign-in, in memory only (null before the first).
    static const Json& loginResult();
    static void setLoginResult(Json result);
    // The device name the branch confirmation sends; the sign-in page sets it.
    static QString deviceName();
    static void setDeviceName(QString name);

private:
    std::shared_ptr<UiFeedback> m_ui;
};
