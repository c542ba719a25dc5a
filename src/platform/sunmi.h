#pragma once

#include <memory>

#include <QMap>
#include <QString>

#include <qcorotask.h>

// The program's side of the "sunmi" channel: the device's built-in printer.
class SunmiPlatform {
public:
    virtual ~SunmiPlatform() = default;
    // Prints a receipt image given as Base64 text.
    virtual QCoro::Task<QMap<QString, QString>> print(QString printData) = 0;

    static SunmiPlatform& instance();
    static void setInstance(std::shared_ptr<SunmiPlatform> platform);
};

class MethodChannelSunmi : public SunmiPlatform {
public:
    QCoro::Task<QMap<QString, QString>> print(QString printData) override;
};

class Sunmi {
public:
    static QCoro::Task<QMap<QString, QString>> print(QString printData)
    {
        return SunmiPlatform::instance().print(std::move(printData));
    }
};
