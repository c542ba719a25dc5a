#include "services/orvo/secondary_screen_service.h"

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

QCoro::Task<SecondaryScreenData> SecondaryScreenService::build()
{
    co_return SecondaryScreenData{};
}

QCoro::Task<> SecondaryScreenService::showSecondaryScreenOrderPage(Order)
{
    co_return;  // the customer display follows the order through the display relay
}

QCoro::Task<> SecondaryScreenService::showSecondaryScreenReceiptPage()
{
    co_return;  // the customer display follows the order through the display relay
}

QCoro::Task<> SecondaryScreenService::showSecondaryScreenMainPage(bool)
{
    co_return;  // the customer display follows the order through the display relay
}

bool SecondaryScreenService::doPaymentOnSecondaryScreen(const PosTerminalPaymentSetting& payment)
{
    if (payment.terminalType == QLatin1String("adyenTerminal") || payment.terminalType == QLatin1String("clover"))
        return false;
    return payment.requestTip;
}

QCoro::Task<> SecondaryScreenService::setRequestCancelPayment()
{
    const auto alive = keepAlive();  // resume into a live notifier
    SecondaryScreenData data = co_await future();
    if (!data.hasSecondaryScreen) co_return;
    data.requestCancelPayment = true;
    setData(std::move(data));
}

QCoro::Task<> SecondaryScreenService::resetRequestCancelPayment()
{
    const auto alive = keepAlive();  // resume into a live notifier
    SecondaryScreenData data = co_await future();
    data.requestCancelPayment = false;
    setData(std::move(data));
}

const AsyncNotifierProvider<SecondaryScreenService> secondaryScreenServiceProvider(
    QStringLiteral("secondaryScreenServiceProvider"));
