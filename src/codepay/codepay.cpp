/*
 * Sends print jobs through one process-wide CodepayPlatform, by default the one that talks to the
 * "codepay" method channel. Codepay::print looks the platform up on each call, so one installed
 * with setInstance serves the prints started after it.
 */
#include "codepay/codepay.h"

#include "platform/method_channel.h"

namespace {
std::shared_ptr<CodepayPlatform>& current()
{
    static std::shared_ptr<CodepayPlatform> platform = std::make_shared<MethodChannelCodepay>();
    return platform;
}
}  // namespace

CodepayPlatform& CodepayPlatform::instance()
{
    return *current();
}

void CodepayPlatform::setInstance(std::shared_ptr<CodepayPlatform> platform)
{
    // Null puts the method channel platform back, so the stored pointer is not left empty for
    // instance() to dereference.
    current() = platform ? std::move(platform) : std::make_shared<MethodChannelCodepay>();
}

QCoro::Task<QMap<QString, QString>> MethodChannelCodepay::print(QString printData)
{
    static const MethodChannel channel(QStringLiteral("codepay"));
    auto task =
        channel.invokeTextMapMethod(QStringLiteral("print"), QVariantMap{{QStringLiteral("printData"), printData}});
    co_return co_await task;
}

QCoro::Task<QMap<QString, QString>> Codepay::print(QString printData)
{
    auto task = CodepayPlatform::instance().print(std::move(printData));
    co_return co_await task;
}
