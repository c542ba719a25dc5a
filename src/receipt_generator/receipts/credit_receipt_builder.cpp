/*
 * Lays out a card transaction slip and sends it to a network printer or, through the system queue,
 * to a USB one. Both print routes find the printer's sales receipt format, ask copies() which
 * slips are due, then queue one job per copy and wait for it before starting the next. Each job
 * draws through _getTransactionImage, which takes heading choices from the sales receipt format
 * and tip and signature choices from the store's settings. Money rows, the tip area and the
 * signature depend on the transaction's status, type and tip.
 */
#include "receipt_generator/receipts/credit_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"

using namespace receipts;
using tillprint::IReceiptBuilder;

namespace {

const QString kJob = QStringLiteral("Credit Transaction Print");

// Both spellings count as a refund. The match is exact and case-sensitive, so any other status is
// treated as a payment or a void.
bool isRefund(const CcTransactionResponse& t)
{
    return t.status == QLatin1String("Refund") || t.status == QLatin1String("Return");
}

bool isVoid(const CcTransactionResponse& t)
{
    return t.status == QLatin1String("Void");
}

// A store without printer settings gets the default ones, so callers needn't test for absence. The
// result is a copy, independent of the snapshot.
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
void tipAndTotal(IReceiptBuilder& b, const StoreSnapshot& store, const SalesReceipt& f, const CcTransactionResponse& t)
{
    const PrinterSetting setting = printerSettingOf(store);
    const TipsSetting tips = tipsSettingOf(store);
    const bool tipped = t.tipAmount > 0;
    const QString type = t.orderType.value_or(QString());
    // One amount or one percentage for this order type is enough. An empty order type never counts
    // as suggested, so the write-in rows stay.
    const bool suggested =
        !type.isEmpty() && tips.getAmountTipsList(type).size() + tips.getPercentTipsList(type).size() > 0;
    if (setting.followSalesReceiptTipSuggestion && f.showTips && suggested && !tipped) return;
    if (isRefund(t)) return;
    // Unfilled rows get the wider gap, which leaves room for handwriting. With a tip of 5 and a
    // total of 25 the rows sit 10 apart.
    const int gap = tipped || isVoid(t) ? 10 : 28;
    // A closed batch prints figures even without a tip: tip 0 shows as a money value, not as a
    // blank line, though the gap stays 28 unless the transaction is void.
    const bool filled = tipped || isVoid(t) || t.isBatchClosed;
    const QString blank(16, QLatin1Char('_'));
    const auto row = [&](const QString& label, const QString& value) {
        b.moveY(gap);
        b.write2(fixedItem(label, 9).setFontWeight().setAlignment(Alignment::right).setWidth(0.5),
                 fixedItem(value, 9).setFontWeight().setAlignment(Alignment::right));
    };
    row(QStringLiteral("Tip"), filled ? money(t.tipAmount) : blank);
    row(QStringLiteral("Total"), filled ? money(t.totalAmount) : blank);
}

}  // namespace

// True stands for the merchant copy, false for the customer copy, and the merchant's comes first.
// The force flags can only add a copy, never suppress one the setting asks for: with both settings
// off and forcePrintCustomer on, the list is just false.
QList<bool> CreditReceiptBuilder::copies(const PrinterSetting& setting, bool forcePrintMerchant,
                                         bool forcePrintCustomer)
{
    QList<bool> out;
    if (forcePrintMerchant || setting.printsMerchantCopy()) out << true;
    if (forcePrintCustomer || setting.printsCustomerCopy()) out << false;
    return out;
}

// Returns "true" or "false" as text, or the "No Sales Printer" message when the printer has no
// format. If no copy is due, nothing is queued and the result is "true".
QCoro::Task<QString> CreditReceiptBuilder::printTransaction(ReceiptContext context,
                                                            PosTerminalLocalPrinterSettingOption option,
                                                            CcTransactionResponse transaction, bool forcePrintMerchant,
                                                            bool forcePrintCustomer, bool useEscPosBuilder,
                                                            double subtotal, double tax)
{
    const auto target = SalesReceiptBuilder::salesPrinterFor(context, option.id);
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
        // The callback captures locals by reference, the loop's merchant flag among them, so the
        // job must be awaited within the same pass.
        auto queue =
            queueNetworkReceipt(option.ip, option.beep, useEscPosBuilder, label, kJob, [&](IReceiptBuilder& b) {
                return _getTransactionImage(b, context, *format, transaction, subtotal, tax, merchant);
            });
        const QString jobId = co_await queue;
        // One empty job id makes the whole result "false", but the remaining copies are still
        // tried.
        queued = queued && !jobId.isEmpty();
    }
    const QString result = queued ? QStringLiteral("true") : QStringLiteral("false");
    LogService::info(tag(name) + result);
    co_return result;
}

QCoro::Task<> CreditReceiptBuilder::printTransactionUSB(ReceiptContext context,
                                                        PosTerminalLocalPrinterSettingOption option,
                                                        CcTransactionResponse transaction, bool forcePrintMerchant,
                                                        bool forcePrintCustomer, double subtotal, double tax)
{
    // Options for another kind of printer are ignored silently, as is a printer without a format
    // below; the caller gets no result either way.
    if (option.ip != PrinterPool::usbKey) co_return;
    const auto target = SalesReceiptBuilder::salesPrinterFor(context, option.id);
    const StoreSnapshot& store = target.store();
    const SalesReceipt* format = target.format;
    if (!format) co_return;
    for (const bool merchant : copies(printerSettingOf(store), forcePrintMerchant, forcePrintCustomer)) {
        auto queue = queueSystemReceipt(
            context, option, tillprint::ImageReceiptBuilder::defaultReceiptHeight,
            [&](const QString&) { return target.label(option.ip); }, kJob,
            [&](IReceiptBuilder& b) {
                return _getTransactionImage(b, context, *format, transaction, subtotal, tax, merchant);
            });
        co_await queue;
    }
}

// The arguments are taken by value because the coroutine suspends: its frame keeps its own copies,
// and the store reference below points into that context.
QCoro::Task<> CreditReceiptBuilder::_getTransactionImage(IReceiptBuilder& b, ReceiptContext context, SalesReceipt f,
                                                         CcTransactionResponse t, double subtotal, double tax,
                                                         bool isMerchantCopy)
{
    const StoreSnapshot& store = context.store();
    const PrinterSetting setting = printerSettingOf(store);

    // Heading, as the printer's sales receipt has it.
    if (f.showLogo && !context.logo.isEmpty()) {
        // The logo is awaited before anything else is written, so the rows that follow come after
        // it.
        auto logoDrawn = b.drawImage(context.logo, Alignment::center, 0.5);
        co_await logoDrawn;
        b.moveY(10);
    }
    if (f.showOrderNumber && !t.invoiceNumber.isEmpty())
        centred(b, QStringLiteral("#") + t.invoiceNumber, f.orderNumberSize, true);
    if (f.showStoreInfo)
        for (const QString& row : context.storeInfoRows()) centred(b, row, f.storeInfoSize, false);
    if (!f.headerText.isEmpty()) centred(b, f.headerText, f.storeInfoSize, false);
    b.moveY(30);
    if (present(t.tableName))
        b.write2(fixedItem(QStringLiteral("Table: ") + *t.tableName, f.cashierInfoSize),
                 fixedItem(QStringLiteral("Guests: ") + (t.numOfGuest ? QString::number(*t.numOfGuest) : QString()),
                           f.cashierInfoSize)
                     .setAlignment(Alignment::right));
    if (f.showCashierInfo) {
        // The slip shows the terminal's local time, whatever zone the server wrote.
        const QString time =
            f.showOrderTime && t.transactionTime
                ? DateTimeExtension::format(t.transactionTime->toLocal(), QStringLiteral("M/d/yy hh:mm a"))
                : QString();
        // Without a time the left cell is empty but still written, which keeps the server name on
        // the right.
        b.write2(fixedItem(time, f.orderTimeSize),
                 fixedItem(QStringLiteral("Server: ") + t.serverName.value_or(QString()), f.cashierInfoSize)
                     .setAlignment(Alignment::right));
    }
    b.drawSolidLine();

    // The card.
    if (!t.invoiceNumber.isEmpty()) cardRow(b, QStringLiteral("Order #"), t.invoiceNumber);
    cardDetailRows(b, t, 9, true);
    b.drawSolidLine();
    if (t.gratuityAmount > 0) cardRow(b, QStringLiteral("Gratuity"), money(t.gratuityAmount));
    // The tip comes off the total, the gratuity does not: a total of 62 with a tip of 10 shows 52,
    // whatever the gratuity row says.
    cardRow(b, QStringLiteral("Amount"), money(t.totalAmount - t.tipAmount));
    // A missing transaction type compares unequal, so it is handled as an ordinary card. An "ebt"
    // slip shows balances in place of the tip rows and carries neither signature nor customer copy
    // mark.
    const bool ebt = t.transactionType == std::optional<QString>(QStringLiteral("ebt"));
    if (ebt)
        writeEbtBalances(b, t);
    else
        tipAndTotal(b, store, f, t);

    // The suggestions stand above the signature unless the setting puts the signature first.
    const bool suggestions = setting.followSalesReceiptTipSuggestion && !isRefund(t) && !isVoid(t);
    // Called once before and once after the signature with opposite flags, so the suggestions are
    // drawn at one spot at most. The gap of 12 is added at both spots: with
    // signatureBeforeTipSuggestion on, the first call only moves down and the second moves and
    // draws. Checkboxes appear only while no tip has been given.
    const auto suggestionPlace = [&](bool drawHere) {
        if (!suggestions) return;
        b.moveY(12);
        if (f.showTips && drawHere)
            _createTipSuggestion(b, store, !(t.tipAmount > 0), t.orderType.value_or(QStringLiteral("Card Order")),
                                 subtotal, tax, t.totalAmount - t.tipAmount);
    };
    suggestionPlace(!setting.signatureBeforeTipSuggestion);
    if (!ebt) {
        if (isMerchantCopy) {
            b.moveY(20);
            auto signed_ = writeMerchantSignature(b, t.signature, 50);
            co_await signed_;
        } else {
            b.moveY(8);
            centred(b, QStringLiteral("(Customer Copy)"), 9, false);
        }
    }
    suggestionPlace(setting.signatureBeforeTipSuggestion);
}

void CreditReceiptBuilder::_createTipSuggestion(IReceiptBuilder& b, const StoreSnapshot& store, bool withCheckboxes,
                                                QString orderType, double subtotal, double tax, double amountBeforeTip)
{
    writeTipSuggestion(b, tipsSettingOf(store), orderType, subtotal, tax, amountBeforeTip, withCheckboxes, false);
}
