#include "receipt_generator/receipts/credit_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"

using namespace receipts;
using tillprint::IReceiptBuilder;

namespace {

const QString kJob = QStringLiteral("Credit Transaction Print");

bool isRefund(const CcTransactionResponse& t)
{
    return t.status == QLatin1String("Refund") || t.status == QLatin1String("Return");
}

bool isVoid(const CcTransactionResponse& t)
{
    return t.status == QLatin1String("Void");
}

PrinterSetting printerSettingOf(const StoreSnapshot& store)
{
    return requireData(store).printerSetting.value_or(PrinterSetting{});
}

TipsSetting tipsSettingOf(const StoreSnapshot& store)
{
    return requireData(store).tipsSetting.value_or(TipsSetting{});
}

QString tag(const QString& printerName)
{
    return QStringLiteral("[CreditReceipt - ") + printerName + QStringLiteral("] ");
}

// The tip and total to write in, left out where the suggestions stand in for them and on refunds.
QCoro::Task<> tipAndTotal(IReceiptBuilder& b, const StoreSnapshot& store, const SalesReceipt& f,
                          const CcTransactionResponse& t)
{
    const PrinterSetting setting = printerSettingOf(store);
    const TipsSetting tips = tipsSettingOf(store);
    const bool tipped = t.tipAmount > 0;
    const QString type = t.orderType.value_or(QString());
    const bool suggested =
        !type.isEmpty() && tips.getAmountTipsList(type).size() + tips.getPercentTipsList(type).size() > 0;
    if (setting.followSalesReceiptTipSuggestion && f.showTips && suggested && !tipped) co_return;
    if (isRefund(t)) co_return;
    const int gap = tipped || isVoid(t) ? 10 : 28;
    const bool filled = tipped || isVoid(t) || t.isBatchClosed;
    const QString blank(16, QLatin1Char('_'));
    const auto row = [&](const QString& label, const QString& value) -> QCoro::Task<> {
        b.moveY(gap);
        RECEIPT_AWAIT(b.write2(fixedItem(label, 9).setFontWeight().setAlignment(Alignment::right).setWidth(0.5),
                               fixedItem(value, 9).setFontWeight().setAlignment(Alignment::right)));
    };
    RECEIPT_AWAIT(row(QStringLiteral("Tip"), filled ? money(t.tipAmount) : blank));
    RECEIPT_AWAIT(row(QStringLiteral("Total"), filled ? money(t.totalAmount) : blank));
}

}  // namespace

QList<bool> CreditReceiptBuilder::copies(const PrinterSetting& setting, bool forcePrintMerchant,
                                         bool forcePrintCustomer)
{
    QList<bool> out;
    if (forcePrintMerchant || setting.printsMerchantCopy()) out << true;
    if (forcePrintCustomer || setting.printsCustomerCopy()) out << false;
    return out;
}

QCoro::Task<QString> CreditReceiptBuilder::printTransaction(PosTerminalLocalPrinterSettingOption option,
                                                            CcTransactionResponse transaction,
                                                            bool forcePrintMerchant, bool forcePrintCustomer,
                                                            bool useEscPosBuilder, double subtotal, double tax)
{
    const auto target = SalesReceiptBuilder::salesPrinterFor(option.id);
    const StoreSnapshot& store = target.store();
    const SalesReceipt* format = target.format;
    const QString name = target.name();
    if (!format) {
        const QString text = tag(name) + QStringLiteral("No Sales Printer");
        LogService::info(text);
        co_return text;
    }
    bool queued = true;
    const QString label = target.label(option.ip);
    for (const bool merchant : copies(printerSettingOf(store), forcePrintMerchant, forcePrintCustomer)) {
        auto queue = queueNetworkReceipt(option.ip, option.beep, useEscPosBuilder, label, kJob,
                                         [&](IReceiptBuilder& b) {
                                             return _getTransactionImage(b, store, *format, transaction, subtotal,
                                                                         tax, merchant);
                                         });
        const QString jobId = co_await queue;
        queued = queued && !jobId.isEmpty();
    }
    const QString result = queued ? QStringLiteral("true") : QStringLiteral("false");
    LogService::info(tag(name) + result);
    co_return result;
}

QCoro::Task<> CreditReceiptBuilder::printTransactionUSB(PosTerminalLocalPrinterSettingOption option,
                                                        CcTransactionResponse transaction, bool forcePrintMerchant,
                                                        bool forcePrintCustomer, double subtotal, double tax)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    const auto target = SalesReceiptBuilder::salesPrinterFor(option.id);
    const StoreSnapshot& store = target.store();
    const SalesReceipt* format = target.format;
    if (!format) co_return;
    for (const bool merchant : copies(printerSettingOf(store), forcePrintMerchant, forcePrintCustomer)) {
        auto queue = queueSystemReceipt(
            option, tillprint::ImageReceiptBuilder::defaultReceiptHeight,
            [&](const QString&) { return target.label(option.ip); }, kJob,
            [&](IReceiptBuilder& b) {
                return _getTransactionImage(b, store, *format, transaction, subtotal, tax, merchant);
            });
        co_await queue;
    }
}

QCoro::Task<> CreditReceiptBuilder::_getTransactionImage(IReceiptBuilder& b, const StoreSnapshot& store,
                                                         SalesReceipt f, CcTransactionResponse t, double subtotal,
                                                         double tax, bool isMerchantCopy)
{
    const PrinterSetting setting = printerSettingOf(store);

    // Heading, as the printer's sales receipt has it.
    const QString logo = DataService::companyLogoBase64();
    if (f.showLogo && !logo.isEmpty()) {
        RECEIPT_AWAIT(b.drawImage(logo, Alignment::center, 0.5));
        b.moveY(10);
    }
    if (f.showOrderNumber && !t.invoiceNumber.isEmpty())
        RECEIPT_AWAIT(centred(b, QStringLiteral("#") + t.invoiceNumber, f.orderNumberSize, true));
    if (f.showStoreInfo)
        for (const QString& row : storeInfoRows()) RECEIPT_AWAIT(centred(b, row, f.storeInfoSize, false));
    if (!f.headerText.isEmpty()) RECEIPT_AWAIT(centred(b, f.headerText, f.storeInfoSize, false));
    b.moveY(30);
    if (present(t.tableName))
        RECEIPT_AWAIT(b.write2(
            fixedItem(QStringLiteral("Table: ") + *t.tableName, f.cashierInfoSize),
            fixedItem(QStringLiteral("Guests: ") + (t.numOfGuest ? QString::number(*t.numOfGuest) : QString()),
                      f.cashierInfoSize)
                .setAlignment(Alignment::right)));
    if (f.showCashierInfo) {
        // The slip shows the terminal's local time, whatever zone the server wrote.
        const QString time = f.showOrderTime && t.transactionTime
                                 ? DateTimeExtension::format(t.transactionTime->toLocal(), QStringLiteral("M/d/yy hh:mm a"))
                                 : QString();
        RECEIPT_AWAIT(b.write2(fixedItem(time, f.orderTimeSize),
                               fixedItem(QStringLiteral("Server: ") + t.serverName.value_or(QString()), f.cashierInfoSize)
                                   .setAlignment(Alignment::right)));
    }
    RECEIPT_AWAIT(b.drawSolidLine());

    // The card.
    if (!t.invoiceNumber.isEmpty()) RECEIPT_AWAIT(cardRow(b, QStringLiteral("Order #"), t.invoiceNumber));
    RECEIPT_AWAIT(cardDetailRows(b, t, 9, true));
    RECEIPT_AWAIT(b.drawSolidLine());
    if (t.gratuityAmount > 0) RECEIPT_AWAIT(cardRow(b, QStringLiteral("Gratuity"), money(t.gratuityAmount)));
    RECEIPT_AWAIT(cardRow(b, QStringLiteral("Amount"), money(t.totalAmount - t.tipAmount)));
    const bool ebt = t.transactionType == std::optional<QString>(QStringLiteral("ebt"));
    if (ebt)
        RECEIPT_AWAIT(writeEbtBalances(b, t));
    else
        RECEIPT_AWAIT(tipAndTotal(b, store, f, t));

    // The suggestions stand above the signature unless the setting puts the signature first.
    const bool suggestions = setting.followSalesReceiptTipSuggestion && !isRefund(t) && !isVoid(t);
    const auto suggestionPlace = [&](bool drawHere) -> QCoro::Task<> {
        if (!suggestions) co_return;
        b.moveY(12);
        if (f.showTips && drawHere)
            RECEIPT_AWAIT(_createTipSuggestion(b, store, !(t.tipAmount > 0),
                                               t.orderType.value_or(QStringLiteral("Card Order")), subtotal, tax,
                                               t.totalAmount - t.tipAmount));
    };
    RECEIPT_AWAIT(suggestionPlace(!setting.signatureBeforeTipSuggestion));
    if (!ebt) {
        if (isMerchantCopy) {
            b.moveY(20);
            RECEIPT_AWAIT(writeMerchantSignature(b, t.signature, 50));
        } else {
            b.moveY(8);
            RECEIPT_AWAIT(centred(b, QStringLiteral("(Customer Copy)"), 9, false));
        }
    }
    RECEIPT_AWAIT(suggestionPlace(setting.signatureBeforeTipSuggestion));
}

QCoro::Task<> CreditReceiptBuilder::_createTipSuggestion(IReceiptBuilder& b, const StoreSnapshot& store,
                                                         bool withCheckboxes, QString orderType, double subtotal,
                                                         double tax, double amountBeforeTip)
{
    RECEIPT_AWAIT(writeTipSuggestion(b, tipsSettingOf(store), orderType, subtotal, tax, amountBeforeTip,
                                     withCheckboxes, false));
}
