#include "services/orvo/payment_terminal_service.h"

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"

QString PaymentTerminalService::configuredTerminalType()
{
    const auto setting = LocalStorage::posTerminalSetting();
    return setting ? setting->paymentSetting.terminalType : QString();
}

QCoro::Task<PaymentResult> PaymentTerminalService::payCC(QString reference, double amount, double tip,
                                                         bool dineinOverride, std::optional<QString> invoiceNumber)
{
    PaymentTerminalApi api(configuredTerminalType());
    auto call = api.payCC(reference, dineinOverride, amount, tip, invoiceNumber);
    co_return co_await call;
}

QCoro::Task<bool> PaymentTerminalService::voidCC(QString terminalType, QString terminalAddress, QString reference,
                                                 QString transactionNumber, double amount)
{
    PaymentTerminalApi api(terminalType);
    auto call = api.voidCC(terminalAddress, reference, transactionNumber, amount);
    co_return co_await call;
}

QCoro::Task<PaymentResult> PaymentTerminalService::refundCC(QString terminalType, QString reference, double amount)
{
    PaymentTerminalApi api(terminalType);
    auto call = api.refundCC(reference, amount);
    co_return co_await call;
}

QCoro::Task<PaymentResult> PaymentTerminalService::auth(QString reference, double amount)
{
    PaymentTerminalApi api(configuredTerminalType());
    auto call = api.auth(reference, amount);
    co_return co_await call;
}

QCoro::Task<PaymentResult> PaymentTerminalService::postAuth(QString terminalType, QString terminalAddress,
                                                            QString reference, QString transactionNumber,
                                                            double amount, double tip)
{
    PaymentTerminalApi api(terminalType);
    auto call = api.postAuth(terminalAddress, reference, transactionNumber, amount, tip);
    co_return co_await call;
}

QCoro::Task<PaymentResult> PaymentTerminalService::incrementalAuth(QString terminalType, QString terminalAddress,
                                                                   QString reference, QString transactionNumber,
                                                                   double amount)
{
    PaymentTerminalApi api(terminalType);
    auto call = api.incrementalAuth(terminalAddress, reference, transactionNumber, amount);
    co_return co_await call;
}
