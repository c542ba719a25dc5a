#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/record.h"
#include "models/service/zapiro_service/device_info.h"

// The maker's device registry: this terminal's registration and the branch's terminals.
class ZapiroService {
public:
    // True when the registry answers 200 with code 0; every failure is false.
    static QCoro::Task<bool> registerDevice();
    static QCoro::Task<QList<DeviceInfo>> getDevices();
    // The same list, or none when the registry could not be reached or answered a failure; a
    // request refused here (networkguard::isRefusal) fails.
    static QCoro::Task<std::optional<QList<DeviceInfo>>> fetchDevices();

    // The record the registration sends.
    static DeviceInfo deviceRecord();
    // "kiosk" → "Kiosk" and so on; "Unknown Product" for anything else.
    static QString productType(const QString& posMode);

private:
    static QCoro::Task<std::optional<Json>> _post(DeviceInfo record);
    static QCoro::Task<std::optional<Json>> _get(QString path);
};

class DeviceInfoService {
public:
    // The stored card terminal's type, or "N/A".
    static QString getCCTerminalType();
    static QString getOsVersion();
    // This terminal's address, found once and then cached; none when there is none.
    static std::optional<QString> getIpAddress();
};
