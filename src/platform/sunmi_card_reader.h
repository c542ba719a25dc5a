#pragma once

#include <memory>

#include <QString>

#include <qcorotask.h>

// The program's side of the "sunmi_card_reader" channel: voids and captures on the handheld's
// own reader. Each answers a JSON text ("000" success; to a void "501": already captured).
class SunmiCardReaderPlatform {
public:
    virtual ~SunmiCardReaderPlatform() = default;
    virtual QCoro::Task<QString> voidOrder(QString uuid, QString orderNumber) = 0;
    virtual QCoro::Task<QString> captureOrder(QString uuid, QString orderNumber, qint64 tips) = 0;

    static SunmiCardReaderPlatform& instance();
    static void setInstance(std::shared_ptr<SunmiCardReaderPlatform> platform);
};

class MethodChannelSunmiCardReader : public SunmiCardReaderPlatform {
public:
    QCoro::Task<QString> voidOrder(QString uuid, QString orderNumber) override;
    QCoro::Task<QString> captureOrder(QString uuid, QString orderNumber, qint64 tips) override;
};

class SunmiCardReader {
public:
    static QCoro::Task<QString> voidOrder(QString uuid, QString orderNumber)
    {
        return SunmiCardReaderPlatform::instance().voidOrder(std::move(uuid), std::move(orderNumber));
    }
    static QCoro::Task<QString> captureOrder(QString uuid, QString orderNumber, qint64 tips)
    {
        return SunmiCardReaderPlatform::instance().captureOrder(std::move(uuid), std::move(orderNumber), tips);
    }
};
