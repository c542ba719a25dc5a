/*
 * Supplies the shared parts of receipts: texts for items, modifiers and seats, ready-made rows,
 * tip and surcharge sums, and the steps that turn a drawing into print jobs. Names are built once
 * per printer language and then reduced to the distinct ones, and most rows start from fixedItem.
 * The queue functions await the drawing first, then take the finished output from the builder and
 * hand it to the PrinterPool singleton, logging the job id. An empty job id means failure
 * throughout.
 */
#include "receipt_generator/receipts/receipt_text.h"

#include <stdexcept>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "models/general/menu/item_name_util.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace receipts {

ReceiptLine fixedItem(const QString& text, int size)
{
    ReceiptLine line(text);
    // The setters change the line in place, so their result can be dropped here and in amountRow.
    line.setFontSize(size).setFixedLineHeight();
    return line;
}

QStringList distinct(const QStringList& texts)
{
    // Keeps the first occurrence of each text and the original order, so "Tea", "Thé", "Tea"
    // becomes "Tea", "Thé". The comparison is exact, so a difference in case or spacing keeps both
    // texts.
    QStringList out;
    for (const QString& t : texts)
        if (!out.contains(t)) out << t;
    return out;
}

// Prints a number in plain notation with at least one decimal place. For 20, precision 1 gives
// "2e+01" and is skipped, precision 2 gives "20", which reads back equal, and the last step makes
// it "20.0".
QString decimalText(double value)
{
    QString text = QString::number(value, 'g', 17);
    // The shortest form that reads back the same.
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(value, 'g', precision);
        // 20 reads back from "2e+01" too; only a plain form will do.
        if (candidate.contains(QLatin1Char('e'))) continue;
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    // Very large or very small values have an exponent at every precision, so they fall back to
    // six fixed decimals: 0.00001 becomes "0.000010", and anything that rounds below the sixth
    // decimal shows as zero.
    if (text.contains(QLatin1Char('e'))) text = QString::number(value, 'f', 6);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

QString money(double value)
{
    return MathUtils::currencyFormat(value);
}

QString quantitySuffix(int quantity)
{
    return QStringLiteral("x") + QString::number(quantity);
}

QString inBrackets(const QString& text)
{
    return QStringLiteral("(") + text + QStringLiteral(")");
}

QString seatLabel(const OrderSeat& seat)
{
    // Seat numbers start at 1; anything lower stands for the whole table, and a name stored on
    // such a seat is not printed.
    if (seat.seat < 1) return QStringLiteral("Shared");
    QString label = QStringLiteral("Seat ") + QString::number(seat.seat);
    if (seat.name && !seat.name->isEmpty()) label += QStringLiteral(" - ") + *seat.name;
    return label;
}

const MenuItem& menuItemOf(const StoreSnapshot& store, int menuItemId)
{
    // Static, so that the reference returned for an unknown id stays valid after the call. A found
    // item is returned by reference too and is usable only while the store keeps it, so callers
    // must hold on to the snapshot.
    static const MenuItem empty;
    const MenuItemPtr* item = store.menuItemMap().find(menuItemId);
    return item && *item ? **item : empty;
}

QString lineItemName(const MenuItem& item, const OrderDetail& line, int languageId, bool shortName)
{
    // An open item takes the name typed on the order line unless that name matches the item's
    // English one; then, as for ordinary items, the menu name in the requested language is used. A
    // missing line name is compared as empty text and, if that does not match, gives for example
    // "Misc Item - 12".
    if (item.isOpenItem && !item.hasMatchingEnglishName(line.menuItemName.value_or(QString()))) {
        if (!line.menuItemName) return QStringLiteral("Misc Item - ") + QString::number(line.menuItemID);
        return *line.menuItemName;
    }
    return item.getName(languageId, shortName);
}

QString variantPart(const StoreSnapshot& store, int variantId, int languageId)
{
    return inBrackets(ItemNameUtil::getVariantName(store, variantId, languageId));
}

QString requestName(const StoreSnapshot& store, const QString& prefix, int requestId, int languageId)
{
    return ItemNameUtil::getPrefixName(store, prefix, languageId) + QLatin1Char(' ') +
           ItemNameUtil::getModifierName(store, requestId, languageId);
}

QString modifierName(const StoreSnapshot& store, int modifierItemId, int languageId)
{
    return ItemNameUtil::getModifierName(store, modifierItemId, languageId);
}

QString groupName(const StoreSnapshot& store, int groupId, int languageId)
{
    return ItemNameUtil::getModifierGroupName(store, groupId, languageId);
}

bool present(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QString joinNonEmpty(QStringList parts)
{
    // Null and empty strings compare equal in Qt, so this removes both; a part holding only spaces
    // stays. The list is a by-value copy, so the caller's own list is unchanged.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

QString requestNames(const StoreSnapshot& store, const Printer& printer, const QString& prefix, int requestId)
{
    // Languages that yield the same text print it once; differing texts are joined on one line
    // with a space. modifierNames and groupNames work the same way.
    return distinct(perLanguage(printer, [&](int lang) { return requestName(store, prefix, requestId, lang); }))
        .join(QLatin1Char(' '));
}

QString modifierNames(const StoreSnapshot& store, const Printer& printer, int modifierItemId)
{
    return distinct(perLanguage(printer, [&](int lang) { return modifierName(store, modifierItemId, lang); }))
        .join(QLatin1Char(' '));
}

QString groupNames(const StoreSnapshot& store, const Printer& printer, int groupId)
{
    return distinct(perLanguage(printer, [&](int lang) { return groupName(store, groupId, lang); }))
        .join(QLatin1Char(' '));
}

QStringList lineNames(const StoreSnapshot& store, const Printer& printer, const MenuItem& item, const OrderDetail& line,
                      bool shortName, const QString& unitGap)
{
    // Duplicates are judged on the complete text with variant and weight. Two languages that share
    // the item name but differ in the variant name therefore both keep their entry.
    return distinct(perLanguage(printer, [&](int lang) {
        QStringList parts{lineItemName(item, line, lang, shortName)};
        if (line.variantID) parts << variantPart(store, *line.variantID, lang);
        // Weight 1.5 with a unitGap of one space and unit type "lb" gives "(1.5 lb)". A weight of
        // zero or less adds nothing, and the word "unit" stands in only when no unit type is set.
        if (line.weight > 0)
            parts << inBrackets(decimalText(line.weight) + unitGap + item.unitType.value_or(QStringLiteral("unit")));
        return parts.join(QLatin1Char(' '));
    }));
}

QStringList modifierLabels(const StoreSnapshot& store, const Printer& printer, const OrderModifierDetail& modifier,
                           bool withGroup, bool withQuantity)
{
    return distinct(perLanguage(printer, [&](int lang) {
        QStringList t;
        // The colon is a part of its own, so the join puts a space on both sides: "Size : Large
        // x2" with group and quantity switched on.
        if (withGroup) t << groupName(store, modifier.modifierGroupID, lang) << QStringLiteral(":");
        t << modifierName(store, modifier.modifierItemID, lang);
        if (withQuantity) t << quantitySuffix(modifier.quantity);
        return t.join(QLatin1Char(' '));
    }));
}

const VirtualReceipt* bundleOf(const Data& data, const Printer& printer)
{
    return findVirtualReceipt(data.virtualReceipts, printer.virtualReceiptID);
}

const Printer& storePrinter(const StoreSnapshot& store, const QString& printerId)
{
    // The reference points into the store's printers, so it must not be kept longer than the
    // store. An unknown id throws instead of falling back to another printer.
    const Printer* printer = store.printers().find(printerId);
    if (!printer) throw std::invalid_argument("no store printer " + printerId.toStdString());
    return *printer;
}

const StoreSnapshot& requireStore(const StoreSnapshotPtr& store)
{
    // The returned reference does not keep the snapshot alive; the caller has to hold the pointer
    // for as long as it uses the store.
    if (!store) throw CacheNotReady("no store configuration applied");
    return *store;
}

const Data& requireData(const StoreSnapshot& store)
{
    // A snapshot can exist without data, so passing requireStore is not enough for code that needs
    // the data.
    if (!store.data()) throw CacheNotReady("no store configuration applied");
    return *store.data();
}

QString statusWord(OrderStatus status)
{
    switch (status) {
        case OrderStatus::Open:
            return QStringLiteral("Unpaid");
        case OrderStatus::Paid:
            return QStringLiteral("Paid");
        case OrderStatus::Combined:
            return QStringLiteral("Combined");
        case OrderStatus::Void:
            return QStringLiteral("Void");
        case OrderStatus::Deposit:
            return QStringLiteral("Deposit");
        // Any status without a case of its own prints as "Error", so a newly added status needs a
        // case here.
        default:
            return QStringLiteral("Error");
    }
}

QString reprintText(const Order& order)
{
    // A count of zero or less yields an empty text, so callers can test for that to leave the mark
    // out.
    if (order.printCount <= 0) return {};
    return (order.isReprint ? QStringLiteral("Reprint ") : QStringLiteral("Duplicate ")) + QStringLiteral(" (") +
           QString::number(order.printCount) + QStringLiteral(")");
}

void writeRow(tillprint::IReceiptBuilder& builder, QList<ReceiptLine> items)
{
    switch (items.size()) {
        case 1:
            builder.write1(items[0]);
            break;
        case 2:
            builder.write2(items[0], items[1]);
            break;
        case 3:
            builder.write3(items[0], items[1], items[2]);
            break;
        case 4:
            builder.write4(items[0], items[1], items[2], items[3]);
            break;
        default:
            // An empty list ends up here too. Nothing has been written at this point, so the
            // builder is unchanged when this throws.
            throw std::invalid_argument("rows hold one to four items");
    }
}

using tillprint::IReceiptBuilder;

void amountRow(IReceiptBuilder& b, const QString& label, const QString& value, int size, bool bold)
{
    // The label has the same width in each call, so amounts in successive rows line up in one
    // column.
    ReceiptLine l = fixedItem(label, size).setAlignment(Alignment::right).setWidth(0.65);
    ReceiptLine v = fixedItem(value, size).setAlignment(Alignment::right);
    if (bold) {
        l.setFontWeight();
        v.setFontWeight();
    }
    b.write2(l, v);
}

void pairRow(IReceiptBuilder& b, const QString& label, const QString& value, int size)
{
    b.write2(fixedItem(label, size), fixedItem(value, size).setAlignment(Alignment::right));
}

void centred(IReceiptBuilder& b, const QString& text, int size, bool bold, bool onBlack)
{
    ReceiptLine line = fixedItem(text, size).setAlignment(Alignment::center);
    if (bold) line.setFontWeight();
    if (onBlack)
        b.write1OnBlack(line);
    else
        b.write1(line);
}

void writeTableRow(IReceiptBuilder& b, const Order& order, int size)
{
    // An order without a platform differs from "CATERING" as well and is skipped unless it is a
    // table order. A catering order without a table name leaves the left cell empty and still
    // shows its guest count.
    if (!order.isTableOrder() && order.originPlatform != std::optional<QString>(QStringLiteral("CATERING"))) return;
    const QString table = present(order.tableName) ? QStringLiteral("Table: ") + *order.tableName : QString();
    b.write2(
        fixedItem(table, size).setFontWeight(),
        fixedItem(QStringLiteral("Guests: ") + QString::number(order.numOfGuest), size).setAlignment(Alignment::right));
}

void writeCustomerDetails(IReceiptBuilder& b, const Order& order, int size)
{
    // Set by the row lambda through its reference capture, so the closing line is drawn only if at
    // least one detail was printed.
    bool wrote = false;
    const auto row = [&](const std::optional<QString>& text) {
        if (!text || text->isEmpty()) return;
        wrote = true;
        b.write1(fixedItem(*text, size));
    };
    row(order.customerName);
    row(order.customerPhone);
    // The address is printed for delivery orders alone, and the comparison is case-sensitive.
    if (order.orderType == QLatin1String("delivery")) row(order.customerAddress);
    if (wrote) b.drawSolidLine();
}

void writeNotes(IReceiptBuilder& b, const Order& order, bool orderRemark, int size)
{
    bool wrote = false;
    if (orderRemark && !order.note.isEmpty()) {
        wrote = true;
        b.write1(fixedItem(QStringLiteral("* ") + order.note, size).setFontWeight());
    }
    // Independent of orderRemark: switching the remark off still prints the tax exemption.
    if (order.taxExemptID && !order.taxExemptID->isEmpty()) {
        wrote = true;
        b.write1(fixedItem(QStringLiteral("TAX EXEMPT: ") + *order.taxExemptID, size).setFontWeight());
    }
    if (wrote) b.drawSolidLine();
}

void writeTipSuggestion(IReceiptBuilder& b, const TipsSetting& tips, const Order& o, double totalWithoutTip,
                        bool withBoxes)
{
    // The last argument is true, so with boxes the custom tip lines appear even when there are no
    // suggestions to list.
    writeTipSuggestion(b, tips, o.orderType, o.subtotalAmount, o.totalTaxAmount, totalWithoutTip, withBoxes, true);
}

void writeTipSuggestion(IReceiptBuilder& b, const TipsSetting& tips, const QString& orderType, double subtotal,
                        double tax, double totalWithoutTip, bool withBoxes, bool customTipAlone)
{
    // The base decides both the threshold test and the percentage tips. With subtotal 50 and tax 4
    // it is 50 when tips are reckoned before tax, otherwise 54.
    const double base = tips.isTipBeforeTax ? subtotal : subtotal + tax;
    const QList<double> amounts = tips.getAmountTipsList(orderType);
    const QList<double> percentages = tips.getPercentTipsList(orderType);
    b.moveY(20);
    if (!amounts.isEmpty() || !percentages.isEmpty())
        b.write1(fixedItem(QStringLiteral("Tip Suggestion"), 9).setAlignment(Alignment::center));
    QStringList texts;
    // A base up to and including the threshold offers the fixed amounts, a higher one the
    // percentages.
    if (!(base > tips.tipsThreshold)) {
        for (double a : amounts)
            texts << (withBoxes ? QStringLiteral("□ Tip: ") : QStringLiteral("Tip: ")) + money(a) +
                         QStringLiteral(" Total: ") + money(a + totalWithoutTip);
    } else {
        for (double p : percentages) {
            // Percentages are whole numbers: 18 on a base of 50 gives a tip of 9. The printed
            // total adds this to totalWithoutTip, not to the base, so 54 becomes 63.
            const double tip = p * base / 100;
            texts << (withBoxes ? QStringLiteral("□ ") : QString()) + decimalText(p) + QStringLiteral("% (Tip: ") +
                         money(tip) + QStringLiteral(" Total: ") + money(tip + totalWithoutTip) + QStringLiteral(")");
        }
    }
    if (withBoxes && (customTipAlone || !texts.isEmpty()))
        texts << QString() << QStringLiteral("□ $__________  $_________") << QStringLiteral("   Custom Tip   Total");
    b.write1(fixedItem(texts.join(QLatin1Char('\n')), 9).setAlignment(Alignment::center).setFontWeight());
    b.moveY(10);
}

double cardSurcharge(const TipsSetting& tips, const Order& o, double base)
{
    // As the card sale charges it: tips and gratuity carry none.
    const qint64 cents =
        Cents::fromAmount(base) - Cents::fromAmount(o.tipsAmount) - Cents::fromAmount(o.gratutityAmount);
    return Cents::toAmount(tips.cardSurchargeCents(cents, true));
}

double cashDiscount(const TipsSetting& tips, const Order& o)
{
    const qint64 d = tips.cashDiscountCents(Cents::fromAmount(o.subtotalAmount));
    // Each tax share is taken from d, not from the growing discount, so taxes do not compound: d
    // of 300 cents with shares of 18 and 6 gives 324. A tax without a name differs from "Service
    // Tax" and is counted.
    qint64 discount = d;
    if (tips.cashDiscountFlag == 0)
        for (const OrderTax& tax : o.taxList)
            if (tax.name != std::optional<QString>(QStringLiteral("Service Tax")))
                discount += Cents::shareOf(d, tax.taxRate);
    return Cents::toAmount(discount);
}

void logQueued(const QString& printer, const QString& kind, const QString& jobId)
{
    logQueuedJob(printer, kind + QStringLiteral(" Print"), jobId);
}

void logQueuedJob(const QString& printer, const QString& job, const QString& jobId)
{
    // The id is empty both when the pool turns the job down and when the queue functions find no
    // pool at all, so the two cases share this message.
    if (jobId.isEmpty())
        LogService::error(QStringLiteral("[") + printer + QStringLiteral("] ") + job +
                          QStringLiteral(" job failed: the printer pool refused the job"));
    else
        LogService::info(QStringLiteral("[") + printer + QStringLiteral("] ") + job + QStringLiteral(" job created: ") +
                         jobId);
}

QString maskedCardNumber(const QString& cardNum)
{
    // The four X are fixed and do not show the length of the number. With fewer than four
    // characters stored, all of them follow the X.
    return QStringLiteral("XXXX") + cardNum.right(4);
}

void cardRow(IReceiptBuilder& b, const QString& label, const QString& value, int size)
{
    b.write2(fixedItem(label, size).setFontWeight(),
             fixedItem(value, size).setFontWeight().setAlignment(Alignment::right));
}

void cardDetailRows(IReceiptBuilder& b, const CcTransactionResponse& cc, int size, bool withReference)
{
    cardRow(b, QStringLiteral("Name"), cc.nameOnCard, size);
    cardRow(b, QStringLiteral("Account"), maskedCardNumber(cc.cardNum), size);
    cardRow(b, QStringLiteral("Card Type"), cc.cardType, size);
    cardRow(b, QStringLiteral("Auth Code"), cc.authCode, size);
    if (withReference) cardRow(b, QStringLiteral("Ref ID"), cc.posReferenceNumber, size);
    cardRow(b, QStringLiteral("Transaction Type"), cc.status, size);
}

void writeEbtBalances(IReceiptBuilder& b, const CcTransactionResponse& cc)
{
    b.drawSolidLine();
    // A balance row appears for the matching card type even at zero, and for any other type only
    // when the balance is above zero. Both rows can therefore print on one receipt.
    if (cc.cardType == QLatin1String("food") || cc.ebtFoodBalance > 0)
        b.write1(fixedItem(QStringLiteral("EBT Food Stamp Balance: ") + money(cc.ebtFoodBalance), 9));
    if (cc.cardType == QLatin1String("cash") || cc.ebtCashBalance > 0)
        b.write1(fixedItem(QStringLiteral("EBT Cash Balance: ") + money(cc.ebtCashBalance), 9));
}

// The builder and the signature are held by reference across the wait for the image, so the caller
// must keep both alive until this task has finished.
QCoro::Task<> writeMerchantSignature(IReceiptBuilder& b, const std::optional<QString>& signature, int blankHeight)
{
    centred(b, QStringLiteral("I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO THE CARD ISSUER AGREEMENT"), 9,
            false);
    b.moveY(8);
    if (present(signature)) {
        // Waiting here puts the image in place before the line below it is drawn. Without a
        // signature, blankHeight leaves the room to sign by hand.
        auto drawn = b.drawImage(*signature, Alignment::center);
        co_await drawn;
    } else {
        b.moveY(blankHeight);
    }
    b.drawSolidLine();
    centred(b, QStringLiteral("Signature"), 9, false);
    b.moveY(6);
    centred(b, QStringLiteral("(Merchant Copy)"), 9, false);
}

QCoro::Task<QString> queueNetworkReceipt(QString ip, int beep, bool useEscPosBuilder, QString label, QString job,
                                         DrawReceipt draw)
{
    std::unique_ptr<IReceiptBuilder> builder;
    if (useEscPosBuilder)
        builder = std::make_unique<tillprint::EscReceiptBuilder>();
    else
        builder = std::make_unique<tillprint::ImageReceiptBuilder>();
    // Ownership of the builder moves into the frame of queueBuiltReceipt, which keeps it alive
    // until the job is queued.
    auto queued =
        queueBuiltReceipt(std::move(builder), std::move(ip), beep, std::move(label), std::move(job), std::move(draw));
    co_return co_await queued;
}

QCoro::Task<QString> queueBuiltReceipt(std::unique_ptr<IReceiptBuilder> builder, QString ip, int beep, QString label,
                                       QString job, DrawReceipt draw)
{
    // The callback is a parameter and so stays in this frame while its task runs, captures
    // included. If drawing throws, the exception leaves before build and nothing is queued.
    auto drawn = draw(*builder);
    co_await drawn;
    auto built = builder->build();
    const tillprint::ReceiptBuffer buffer = co_await built;
    PrinterPool* pool = PrinterPool::instance();
    const QString jobId = pool ? pool->addPrintJob(ip, buffer, beep) : QString();
    logQueuedJob(label, job, jobId);
    co_return jobId;
}

QCoro::Task<bool> queueSystemReceipt(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                     int64_t height, std::function<QString(const QString& name)> label, QString job,
                                     DrawReceipt draw)
{
    tillprint::ImageReceiptBuilder builder(height);
    auto drawn = draw(builder);
    co_await drawn;
    auto partsTask = builder.getRawReceiptParts();
    const QList<QByteArray> parts = co_await partsTask;
    // Becomes false for good at the first failure, and starts as false when the drawing produced
    // no parts.
    bool all = !parts.isEmpty();
    for (const QByteArray& part : parts) {
        const QString name = context.printerName(option.id);
        if (name.isEmpty()) {
            // One failed part does not stop the others. If the second of three is refused, the
            // first and third are still queued and the result is false, so a caller that repeats
            // the whole receipt prints those two again.
            all = false;
            continue;
        }
        PrinterPool* pool = PrinterPool::instance();
        const QString jobId = pool ? pool->addUSBPrintJob(name, part) : QString();
        logQueuedJob(label(name), job, jobId);
        all = all && !jobId.isEmpty();
    }
    co_return all;
}

}  // namespace receipts
