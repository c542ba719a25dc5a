#pragma once

#include <memory>

#include <cstdint>
#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/menu/menu_item.h"
#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/setting/tips_setting.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/store_snapshot.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

struct Data;

// What the receipt kinds share: the per-language names of lines and options, the small text
// forms, and the look-ups of printers, bundles and formats.
namespace receipts {

using tillprint::Alignment;
using tillprint::ReceiptLine;

// An item of fixed line height at a size.
ReceiptLine fixedItem(const QString& text, int size);

QStringList distinct(const QStringList& texts);
// The shortest text that reads back as the same value, always with a fractional part (2.0, 1.5).
QString decimalText(double value);
QString money(double value);
QString quantitySuffix(int quantity);  // "x2"
QString inBrackets(const QString& text);

// "Shared" below seat 1, else "Seat " and the number, with " - " and the name when it has one.
QString seatLabel(const OrderSeat& seat);

// The menu item of an id, or an empty item standing in when the menu does not hold it.
const MenuItem& menuItemOf(const StoreSnapshot& store, int menuItemId);

// A line's item name in a language: an open item whose typed name differs from its English name
// keeps the typed name ("Misc Item - <id>" when none was typed).
QString lineItemName(const MenuItem& item, const OrderDetail& line, int languageId, bool shortName);
QString variantPart(const StoreSnapshot& store, int variantId, int languageId);
QString requestName(const StoreSnapshot& store, const QString& prefix, int requestId, int languageId);
QString modifierName(const StoreSnapshot& store, int modifierItemId, int languageId);
QString groupName(const StoreSnapshot& store, int groupId, int languageId);

bool present(const std::optional<QString>& text);  // there and not empty
// The parts that are not empty, with a blank between each two.
QString joinNonEmpty(QStringList parts);

// The names of a special request, a modifier item or a modifier group in every printer
// language, repeats left out, joined with blanks.
QString requestNames(const StoreSnapshot& store, const Printer& printer, const QString& prefix, int requestId);
QString modifierNames(const StoreSnapshot& store, const Printer& printer, int modifierItemId);
QString groupNames(const StoreSnapshot& store, const Printer& printer, int groupId);

// A line's name in every printer language, repeats left out: the item name, its variant in
// brackets and, for a weighed line, the weight and unit in brackets (`unitGap` between them).
QStringList lineNames(const StoreSnapshot& store, const Printer& printer, const MenuItem& item, const OrderDetail& line,
                      bool shortName, const QString& unitGap = QString());

// A modifier in every printer language, repeats left out: its group and ":" first when asked,
// "x" and its quantity after when asked.
QStringList modifierLabels(const StoreSnapshot& store, const Printer& printer, const OrderModifierDetail& modifier,
                           bool withGroup, bool withQuantity);

// What a layout draws with: the builder, the store, the printer, the format and the order.
template <class Format>
struct LayoutContext {
    tillprint::IReceiptBuilder& b;
    const StoreSnapshot& store;
    const Printer& printer;
    const Format& f;
    const Order& order;
    bool isVoid = false;  // the order is void: its line items are struck through
};

// One text per printer language, in the printer's order.
template <class F>
QStringList perLanguage(const Printer& printer, F&& text)
{
    QStringList out;
    for (const PrinterLanguage& language : printer.languages) out << text(language.languageID);
    return out;
}

// The printer's bundle: the first of the configuration whose id is the printer's.
const VirtualReceipt* bundleOf(const Data& data, const Printer& printer);
// The first format of the list whose id is the given one.
template <class Format>
const Format* formatById(const QList<Format>& formats, const std::optional<QString>& id)
{
    if (!id) return nullptr;
    for (const Format& f : formats)
        if (f.id == *id) return &f;
    return nullptr;
}

// The store printer of an id; throws std::invalid_argument when the store does not know it.
const Printer& storePrinter(const StoreSnapshot& store, const QString& printerId);
// The current snapshot and its configuration; throws CacheNotReady before the first apply.
const StoreSnapshot& requireStore(const StoreSnapshotPtr& store);
const Data& requireData(const StoreSnapshot& store);

// The order status as receipts print it: "Unpaid", "Paid", "Combined", "Void", "Deposit", else "Error".
QString statusWord(OrderStatus status);

// "Reprint  (2)" or "Duplicate  (2)"; empty before the first print.
QString reprintText(const Order& order);

// One row through the builder's writeN for the number of items.
void writeRow(tillprint::IReceiptBuilder& builder, QList<ReceiptLine> items);

// Rows the receipt kinds share.
// A label right-aligned in the first 0.65 of the row, its value at the right edge.
void amountRow(tillprint::IReceiptBuilder& b, const QString& label, const QString& value, int size, bool bold = false);
// A label at the left edge, its value at the right edge.
void pairRow(tillprint::IReceiptBuilder& b, const QString& label, const QString& value, int size);
void centred(tillprint::IReceiptBuilder& b, const QString& text, int size, bool bold, bool onBlack = false);
// For table and catering orders: "Table: " and the name (an empty bold label without a name) beside
// "Guests: " and the count.
void writeTableRow(tillprint::IReceiptBuilder& b, const Order& order, int size);
// Name, phone and (for deliveries) address of the customer, then a rule when any was written.
void writeCustomerDetails(tillprint::IReceiptBuilder& b, const Order& order, int size);
// The order's note (when the format shows it) and tax exemption, then a rule when any was written.
void writeNotes(tillprint::IReceiptBuilder& b, const Order& order, bool orderRemark, int size);
// Tip amounts (up to the threshold) or percentages offered for the order's type, with the totals.
void writeTipSuggestion(tillprint::IReceiptBuilder& b, const TipsSetting& tips, const Order& order,
                        double totalWithoutTip, bool withBoxes);
// The same for an order type on the subtotal (and the tax unless tips come before tax). With
// boxes the custom-tip lines follow; `customTipAlone`: even when nothing is suggested.
void writeTipSuggestion(tillprint::IReceiptBuilder& b, const TipsSetting& tips, const QString& orderType,
                        double subtotal, double tax, double totalWithoutTip, bool withBoxes, bool customTipAlone);

// The card surcharge on a base (cut, not rounded, to cents) and the cash discount of an order.
double cardSurcharge(const TipsSetting& tips, const Order& order, double base);
double cashDiscount(const TipsSetting& tips, const Order& order);

// A queued job's log line; a job the pool refused is a failure, never a created job.
void logQueued(const QString& printer, const QString& kind, const QString& jobId);
// The same with the whole name of the job: "[printer] <job> job created: <id>".
void logQueuedJob(const QString& printer, const QString& job, const QString& jobId);

// Card payments on receipts and slips.
// "XXXX" and the last four characters of the card number, whatever the server sent.
QString maskedCardNumber(const QString& cardNum);
// A label at the left edge and its value at the right edge, both bold.
void cardRow(tillprint::IReceiptBuilder& b, const QString& label, const QString& value, int size = 9);
// Name, account, card type, auth code, (the reference,) transaction type.
void cardDetailRows(tillprint::IReceiptBuilder& b, const CcTransactionResponse& cc, int size,
                    bool withReference = false);
// A rule, then the food-stamp balance (food cards or a balance above 0) and the cash balance
// (cash cards or a balance above 0).
void writeEbtBalances(tillprint::IReceiptBuilder& b, const CcTransactionResponse& cc);
// The cardholder agreement, the signature picture (or a blank of that height to sign in), the
// signature rule and the merchant copy label.
QCoro::Task<> writeMerchantSignature(tillprint::IReceiptBuilder& b, const std::optional<QString>& signature,
                                     int blankHeight);

// Queueing a drawn receipt.
using DrawReceipt = std::function<QCoro::Task<>(tillprint::IReceiptBuilder&)>;
// Draws on the ESC/POS text builder or on a picture of the default height, queues the result
// under the address with the beep count and logs it as `job` under `label` (logQueuedJob); the
// job id, empty when the pool refused the job.
QCoro::Task<QString> queueNetworkReceipt(QString ip, int beep, bool useEscPosBuilder, QString label, QString job,
                                         DrawReceipt draw);
// The same on a builder of the caller's choice.
QCoro::Task<QString> queueBuiltReceipt(std::unique_ptr<tillprint::IReceiptBuilder> builder, QString ip, int beep,
                                       QString label, QString job, DrawReceipt draw);
// Draws a picture cut at `height` and queues each part under the name of the system printer that
// the option's id names in the context's store (a part without a name is skipped); `label` makes
// the log line's printer from that name. True when every part was queued.
QCoro::Task<bool> queueSystemReceipt(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                     int64_t height, std::function<QString(const QString& name)> label, QString job,
                                     DrawReceipt draw);

}  // namespace receipts
