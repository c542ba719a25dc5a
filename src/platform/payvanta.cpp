/*
 * Packs a sale or a print request into a map of named values, sends it as one method call over a
 * shared channel and hands back the answer map.
 */
#include "platform/payvanta.h"

#include <cmath>

#include "extensions/cents.h"
#include "platform/method_channel.h"

namespace {
const MethodChannel& channel()
{
    static const MethodChannel c(QStringLiteral("payvanta"));
    return c;
}
}  // namespace

qint64 Payvanta::roundDouble(double value)
{
    // 2.5 gives 3 and -2.5 gives -3; 1.005 * 100 is just under 100.5 as a double, so it gives 100.
    return std::llround(value);
}

QCoro::Task<QVariantMap> Payvanta::processSale(QString reference, QString ticketNumber, double amount, double tip)
{
    // Cents go as text, not as numbers: an amount of 12.5 is sent as 1250.
    const QVariantMap arguments{
        {QStringLiteral("saleAmount"), QString::number(Cents::fromAmount(amount))},
        {QStringLiteral("tipAmount"), QString::number(Cents::fromAmount(tip))},
        {QStringLiteral("ecrRefNum"), reference},
        {QStringLiteral("ticketNum"), ticketNumber},
        {QStringLiteral("printReceipt"), QStringLiteral("0")},
    };
    auto task = channel().invokeMapMethod(QStringLiteral("processSale"), arguments);
    co_return co_await task;
}

QCoro::Task<QMap<QString, QString>> Payvanta::print(QString printData)
{
    auto task =
        channel().invokeTextMapMethod(QStringLiteral("print"), QVariantMap{{QStringLiteral("printData"), printData}});
    co_return co_await task;
}
