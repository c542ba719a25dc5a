/*
 * Connects three device interfaces to the method channels that carry their calls. A static call in
 * the headers asks the interface for its current instance, and the channel implementation then
 * packs the arguments into a named map and invokes the method of the same name on its channel. The
 * instances are shared by the whole process and can be replaced, so a substitute takes over the
 * calls made after it is set.
 */
#include "platform/sunmi.h"

#include "platform/method_channel.h"
#include "platform/sunmi_card_reader.h"
#include "platform/sunmi_sierra.h"

namespace {

// One replaceable instance per platform interface, the channel implementation by default.
template <class Platform, class Default>
std::shared_ptr<Platform>& slot()
{
    // Each pair of template arguments has its own static, so instance() and setInstance() must
    // name the same pair; a different Default would reach a separate slot.
    static std::shared_ptr<Platform> current = std::make_shared<Default>();
    return current;
}

template <class Platform, class Default>
void install(std::shared_ptr<Platform> platform)
{
    // Null builds a fresh default, so the slot is never empty and instance() can dereference it
    // unchecked. The replaced object is destroyed here if nobody else shares it, so a reference
    // from instance() must not be kept across this call.
    slot<Platform, Default>() = platform ? std::move(platform) : std::make_shared<Default>();
}

const MethodChannel& sierra()
{
    // Built at first use and then kept for the life of the process, as are the two channels below.
    static const MethodChannel c(QStringLiteral("sunmi_sierra"));
    return c;
}

const MethodChannel& cardReader()
{
    static const MethodChannel c(QStringLiteral("sunmi_card_reader"));
    return c;
}

const MethodChannel& printer()
{
    static const MethodChannel c(QStringLiteral("sunmi"));
    return c;
}

// Shared by the card calls so that the key is spelled the same in each argument map.
const QString kUuid = QStringLiteral("uuid");

}  // namespace

SunmiSierraPlatform& SunmiSierraPlatform::instance()
{
    return *slot<SunmiSierraPlatform, MethodChannelSunmiSierra>();
}
void SunmiSierraPlatform::setInstance(std::shared_ptr<SunmiSierraPlatform> platform)
{
    install<SunmiSierraPlatform, MethodChannelSunmiSierra>(std::move(platform));
}

SunmiCardReaderPlatform& SunmiCardReaderPlatform::instance()
{
    return *slot<SunmiCardReaderPlatform, MethodChannelSunmiCardReader>();
}
void SunmiCardReaderPlatform::setInstance(std::shared_ptr<SunmiCardReaderPlatform> platform)
{
    install<SunmiCardReaderPlatform, MethodChannelSunmiCardReader>(std::move(platform));
}

SunmiPlatform& SunmiPlatform::instance()
{
    return *slot<SunmiPlatform, MethodChannelSunmi>();
}
void SunmiPlatform::setInstance(std::shared_ptr<SunmiPlatform> platform)
{
    install<SunmiPlatform, MethodChannelSunmi>(std::move(platform));
}

QCoro::Task<QString> MethodChannelSunmiSierra::purchase(QString uuid, qint64 paidAmount, qint64 tips)
{
    // The two amounts travel as separate entries and are not added up here: 1250 and 200 arrive as
    // 1250 and 200, not as 1450.
    return sierra().invokeTextMethod(
        QStringLiteral("purchase"),
        QVariantMap{{kUuid, uuid}, {QStringLiteral("paidAmount"), paidAmount}, {QStringLiteral("tips"), tips}});
}

QCoro::Task<QString> MethodChannelSunmiSierra::voidTransaction(QString uuid, QString transactionOrderId)
{
    return sierra().invokeTextMethod(
        QStringLiteral("voidTransaction"),
        QVariantMap{{kUuid, uuid}, {QStringLiteral("transactionOrderId"), transactionOrderId}});
}

QCoro::Task<QString> MethodChannelSunmiSierra::tipAdjustment(QString uuid, QString transactionOrderId, qint64 tips)
{
    return sierra().invokeTextMethod(
        QStringLiteral("tipAdjustment"),
        QVariantMap{
            {kUuid, uuid}, {QStringLiteral("transactionOrderId"), transactionOrderId}, {QStringLiteral("tips"), tips}});
}

QCoro::Task<QString> MethodChannelSunmiSierra::batchClose(QString uuid)
{
    return sierra().invokeTextMethod(QStringLiteral("batchClose"), QVariantMap{{kUuid, uuid}});
}

QCoro::Task<QString> MethodChannelSunmiCardReader::voidOrder(QString uuid, QString orderNumber)
{
    return cardReader().invokeTextMethod(QStringLiteral("voidOrder"),
                                         QVariantMap{{kUuid, uuid}, {QStringLiteral("orderNumber"), orderNumber}});
}

QCoro::Task<QString> MethodChannelSunmiCardReader::captureOrder(QString uuid, QString orderNumber, qint64 tips)
{
    return cardReader().invokeTextMethod(
        QStringLiteral("captureOrder"),
        QVariantMap{{kUuid, uuid}, {QStringLiteral("orderNumber"), orderNumber}, {QStringLiteral("tips"), tips}});
}

QCoro::Task<QMap<QString, QString>> MethodChannelSunmi::print(QString printData)
{
    // Unlike the card calls, which answer one text, this one answers a map of texts.
    return printer().invokeTextMapMethod(QStringLiteral("print"),
                                         QVariantMap{{QStringLiteral("printData"), printData}});
}
