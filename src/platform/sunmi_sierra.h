#pragma once

#include <memory>

#include <QString>

#include <qcorotask.h>

// The program's side of the "sunmi_sierra" channel to the Sunmi device's card payment
// application. Amounts are whole cents; each method answers the application's JSON text.
class SunmiSierraPlatform {
public:
    virtual ~SunmiSierraPlatform() = default;
    virtual QCoro::Task<QString> purchase(QString uuid, qint64 paidAmount, qint64 tips) = 0;
    virtual QCoro::Task<QString> voidTransaction(QString uuid, QString transactionOrderId) = 0;
    virtual QCoro::Task<QString> tipAdjustment(QString uuid, QString transactionOrderId, qint64 tips) = 0;
    virtual QCoro::Task<QString> batchClose(QString uuid) = 0;

    // The process-wide instance, by default the channel; none restores the channel.
    static SunmiSierraPlatform& instance();
    static void setInstance(std::shared_ptr<SunmiSierraPlatform> platform);
};

class MethodChannelSunmiSierra : public SunmiSierraPlatform {
public:
    QCoro::Task<QString> purchase(QString uuid, qint64 paidAmount, qint64 tips) override;
    QCoro::Task<QString> voidTransaction(QString uuid, QString transactionOrderId) override;
    QCoro::Task<QString> tipAdjustment(QString uuid, QString transactionOrderId, qint64 tips) override;
    QCoro::Task<QString> batchClose(QString uuid) override;
};

// Forwards to the instance.
class SunmiSierra {
public:
    static QCoro::Task<QString> purchase(QString uuid, qint64 paidAmount, qint64 tips)
    {
        return SunmiSierraPlatform::instance().purchase(std::move(uuid), paidAmount, tips);
    }
    static QCoro::Task<QString> voidTransaction(QString uuid, QString transactionOrderId)
    {
        return SunmiSierraPlatform::instance().voidTransaction(std::move(uuid), std::move(transactionOrderId));
    }
    static QCoro::Task<QString> tipAdjustment(QString uuid, QString transactionOrderId, qint64 tips)
    {
        return SunmiSierraPlatform::instance().tipAdjustment(std::move(uuid), std::move(transactionOrderId), tips);
    }
    static QCoro::Task<QString> batchClose(QString uuid)
    {
        return SunmiSierraPlatform::instance().batchClose(std::move(uuid));
    }
};
