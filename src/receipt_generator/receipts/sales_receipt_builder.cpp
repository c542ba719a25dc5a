/*
 * Lays out a sales receipt for one order and either queues it on a printer or returns it as PNG
 * text. The printing and kiosk entry points each resolve a receipt format for the printer, create
 * a builder and hand both to one shared drawing coroutine. That coroutine runs the section helpers
 * from top to bottom, and rows land on the paper in the order they are written, so the call order
 * is the layout. The helpers share a context holding the builder, store, printer, format, order
 * and void flag. The item count from the order lines is passed on to the totals, so the lines must
 * be drawn first.
 */
#include "receipt_generator/receipts/sales_receipt_builder.h"

#include <limits>

#include <QBuffer>
#include <QImage>

#include "constants/order_status.h"
#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/helper/language_helper.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "tillprint/strings/receipt_order_strings.h"
#include "utils/log_service.h"

using namespace receipts;
using tillprint::IReceiptBuilder;
using tillprint::ReceiptOrderStrings;

namespace {

// The two overloads let callers pass a plain or an optional string alike; an absent value becomes
// an empty string, which adds nothing when joined.
QString str(const QString& s)
{
    return s;
}
QString str(const std::optional<QString>& s)
{
    return s.value_or(QString());
}

// Takes the line by value and returns it, so it can wrap a finished chain of setters; the
// strike-through is set just for a void order, and otherwise the line comes back unchanged.
ReceiptLine voidable(ReceiptLine line, bool isVoid)
{
    if (isVoid) line.setDecoration(QStringLiteral("line-through"));
    return line;
}

// Offset and width are chosen in pairs that share one right edge: 0.14 + 0.66, 0.18 + 0.62 and
// 0.22 + 0.58 all end at 0.80. Change both together, or deeper rows run into the column where the
// amounts stand.
ReceiptLine indented(const QString& text, int size, double offset, double width, bool struck)
{
    return voidable(fixedItem(text, size).setOffset(offset).setWidth(width), struck);
}

using Ctx = LayoutContext<SalesReceipt>;

// A template because item requests and modifier requests are different types with the same fields.
// It returns separate tokens, not a joined string, so the one-row modifier layout can splice them
// into a longer list while other callers join them with spaces.
template <class Request>
QStringList requestParts(const Ctx& c, const Request& r)
{
    QStringList parts{QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID)};
    if (r.price > 0) parts << inBrackets(money(r.price));
    if (r.quantity > 1) parts << quantitySuffix(r.quantity);
    return parts;
}

// An absent note still yields the "* " prefix, which is why the callers test for a non-empty note
// first. A price of zero adds no brackets.
QString noteText(const std::optional<QString>& note, double notePrice)
{
    QString text = QStringLiteral("* ") + str(note);
    if (notePrice > 0) text += QStringLiteral(" (") + money(notePrice) + QStringLiteral(")");
    return text;
}

// Draws one combo component below its parent line: heading, requests, modifiers, then the note. It
// draws a single block per call and leaves repetition to orderDetail, which calls it once per unit
// when same items are split.
void comboDetail(const Ctx& c, const OrderComboDetail& combo)
{
    const MenuItem& item = menuItemOf(c.store, combo.menuItemID);
    const int s = c.f.modificationSize;
    // One complete heading is composed per printer language and the duplicates are removed
    // afterwards, so a component whose name, variant and price read the same in two languages
    // takes a single row.
    const QStringList heads = distinct(perLanguage(c.printer, [&](int lang) {
        QStringList parts{item.getName(lang, c.f.showAbbreviate)};
        if (combo.variantID) parts << variantPart(c.store, *combo.variantID, lang);
        if (combo.price > 0) parts << inBrackets(money(combo.price));
        // With splitSameItems on, the caller repeats the whole block, so a quantity here would
        // count twice. A quantity of 3 gives three blocks without a suffix, or one block with it
        // when splitting is off.
        if (!c.f.splitSameItems && combo.quantity > 1) parts << quantitySuffix(combo.quantity);
        return parts.join(QLatin1Char(' '));
    }));
    c.b.write1(fixedItem(heads.join(QLatin1Char('\n')), s).setFontWeight().setOffset(0.14).setWidth(0.66));
    c.b.moveY(5);

    if (c.f.showComboSpecialRequest) {
        // All requests are gathered into one multi-line item, so identical texts can be dropped
        // across the whole list and an empty list writes no row.
        QStringList texts;
        for (const OrderSpecialRequest& r : combo.specialRequestList) {
            QStringList parts{QStringLiteral("-")};
            parts << perLanguage(c.printer,
                                 [&](int lang) { return requestName(c.store, r.prefix, r.requestID, lang); });
            if (r.price > 0) parts << money(r.price);
            texts << parts.join(QLatin1Char(' '));
        }
        texts = distinct(texts);
        if (!texts.isEmpty()) c.b.write1(fixedItem(texts.join(QLatin1Char('\n')), s).setOffset(0.18).setWidth(0.62));
    }

    // The empty branch is deliberate control flow: with showComboModifier off, both layouts below
    // are skipped, while the combo's own note still prints.
    if (!c.f.showComboModifier) {
    } else if (c.f.separateModification) {
        // Separate layout: each modifier has its own row, followed by its note and then its
        // requests, which are indented one step further to 0.22 to show what they belong to.
        for (const OrderModifierDetail& m : combo.modifierList) {
            QStringList parts;
            if (c.f.showModGroupName) parts << groupNames(c.store, c.printer, m.modifierGroupID) << QStringLiteral(":");
            parts << modifierNames(c.store, c.printer, m.modifierItemID);
            if (m.quantity > 1) parts << quantitySuffix(m.quantity) + QLatin1Char(' ');
            if (m.totalAmount > 0 && c.f.showComboModifierPrice) parts << money(m.totalAmount);
            c.b.write1(fixedItem(parts.join(QLatin1Char(' ')), s).setOffset(0.18).setWidth(0.62));
            if (m.note && !m.note->isEmpty())
                c.b.write1(fixedItem(noteText(m.note, m.notePrice), s).setOffset(0.18).setWidth(0.62));
            if (c.f.showComboSpecialRequest) {
                for (const OrderModifierSpecialRequest& r : m.specialRequestList) {
                    QStringList rp{QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID)};
                    if (r.price > 0) rp << money(r.price);
                    c.b.write1(fixedItem(rp.join(QLatin1Char(' ')), s).setOffset(0.22).setWidth(0.58));
                }
            }
            c.b.moveY(5);
        }
    } else {
        // Joined layout: every modifier's name, price, note and requests go into one list and are
        // written as a single item, so the order of the appends is the reading order.
        QStringList parts;
        for (const OrderModifierDetail& m : combo.modifierList) {
            // The tokens of all languages are collected before distinct runs, so a quantity suffix
            // added once per language ends up in the row once.
            QStringList tokens;
            for (const PrinterLanguage& language : c.printer.languages) {
                if (c.f.showModGroupName)
                    tokens << groupName(c.store, m.modifierGroupID, language.languageID) << QStringLiteral(":");
                tokens << modifierName(c.store, m.modifierItemID, language.languageID) << quantitySuffix(m.quantity);
            }
            parts << distinct(tokens).join(QLatin1Char(' '));
            if (m.totalAmount > 0 && c.f.showComboModifierPrice) parts << money(m.totalAmount);
            if (m.note && !m.note->isEmpty()) parts << noteText(m.note, m.notePrice);
            for (const OrderModifierSpecialRequest& r : m.specialRequestList) {
                parts << QStringLiteral("-") << requestNames(c.store, c.printer, r.prefix, r.requestID);
                if (r.price > 0) parts << money(r.price);
            }
        }
        c.b.write1(fixedItem(parts.join(QLatin1Char(' ')), s).setOffset(0.18).setWidth(0.62));
        c.b.moveY(5);
    }

    if (combo.note && !combo.note->isEmpty())
        c.b.write1(fixedItem(noteText(combo.note, combo.notePrice), s).setFontWeight().setOffset(0.12));
}

// Draws one order line with everything attached to it: requests, modifiers, combos, amounts off,
// surcharges, a differing order type and the note. The price column adds the membership discount
// back to the subtotal, so it shows the price before that discount; totals takes it off again in
// its "Member Price" row.
void orderDetail(const Ctx& c, const OrderDetail& line)
{
    if (line.isDeleted()) return;
    const MenuItem& item = menuItemOf(c.store, line.menuItemID);
    const int m = c.f.modificationSize;
    const int size = c.f.orderItemSize;

    // A single item normally leaves the quantity column blank. The number is shown when the format
    // asks for it or when the line is split, so quantity 1 with splitCount 2 prints "1".
    const QString quantity =
        line.quantity > 1 || c.f.showOneQty || line.splitCount > 1 ? QString::number(line.quantity) : QString();
    const QStringList names = lineNames(c.store, c.printer, item, line, c.f.showAbbreviate);
    // The food-stamp mark has a slot of its own between the quantity and the name.
    c.b.write4(voidable(fixedItem(quantity, size), c.isVoid),
               voidable(fixedItem(item.isFoodStampItem.value_or(false) ? QStringLiteral("F") : QString(), size)
                            .setAlignment(Alignment::center)
                            .setOffset(0.05)
                            .setWidth(0.05),
                        c.isVoid),
               voidable(fixedItem(names.join(QLatin1Char('\n')), size).setFontWeight().setOffset(0.1).setWidth(0.55),
                        c.isVoid),
               voidable(fixedItem(money(line.subtotalAmount + line.membershipDiscountAmount()), size)
                            .setAlignment(Alignment::right),
                        c.isVoid));
    c.b.moveY(5);

    for (const OrderSpecialRequest& r : line.specialRequestList)
        c.b.write1(indented(requestParts(c, r).join(QLatin1Char(' ')), m, 0.14, 0.66, c.isVoid));

    // The same choice as for combos: one row per modifier, or all modifiers run together in one
    // row after the loop.
    if (c.f.separateModification) {
        for (const OrderModifierDetail& mod : line.modifierList) {
            QStringList parts;
            if (c.f.showModGroupName)
                parts << groupNames(c.store, c.printer, mod.modifierGroupID) << QStringLiteral(":");
            parts << modifierNames(c.store, c.printer, mod.modifierItemID);
            if (mod.totalAmount > 0 && c.f.showComboModifierPrice) parts << inBrackets(money(mod.totalAmount));
            if (mod.quantity > 1) parts << quantitySuffix(mod.quantity);
            c.b.write1(indented(parts.join(QLatin1Char(' ')), m, 0.14, 0.66, c.isVoid));
            if (mod.note && !mod.note->isEmpty()) {
                QString text = QStringLiteral("* ") + *mod.note;
                if (mod.notePrice > 0) text += QLatin1Char(' ') + inBrackets(money(mod.notePrice));
                c.b.write1(indented(text, m, 0.14, 0.66, c.isVoid));
            }
            // Requests on a modifier start at 0.18 instead of 0.14, which sets them apart from the
            // item's own requests above.
            for (const OrderModifierSpecialRequest& r : mod.specialRequestList)
                c.b.write1(indented(requestParts(c, r).join(QLatin1Char(' ')), m, 0.18, 0.62, c.isVoid));
            c.b.moveY(5);
        }
    } else {
        QStringList parts;
        for (const OrderModifierDetail& mod : line.modifierList) {
            parts << modifierLabels(c.store, c.printer, mod, c.f.showModGroupName, false);
            if (mod.totalAmount > 0 && c.f.showComboModifierPrice) parts << inBrackets(money(mod.totalAmount));
            if (mod.quantity > 1) parts << quantitySuffix(mod.quantity);
            if (mod.note && !mod.note->isEmpty()) {
                QString text = QStringLiteral("* ") + *mod.note;
                if (mod.notePrice > 0) text += QLatin1Char(' ') + inBrackets(money(mod.notePrice));
                parts << text;
            }
            // requestParts returns a list, and streaming it into parts appends its tokens one by
            // one, so they are spaced like the rest of the row.
            for (const OrderModifierSpecialRequest& r : mod.specialRequestList) parts << requestParts(c, r);
        }
        c.b.write1(indented(parts.join(QLatin1Char(' ')), m, 0.14, 0.66, c.isVoid));
        c.b.moveY(5);
    }

    for (const OrderComboDetail& combo : line.comboDetailsList) {
        // Needed for the unsplit case too: there times is 1 whatever the quantity, so without this
        // test a component with quantity 0 would still be printed.
        if (combo.quantity < 1) continue;
        const int times = c.f.splitSameItems ? combo.quantity : 1;
        for (int i = 0; i < times; ++i) {
            comboDetail(c, combo);
        }
    }

    // Amounts that lower the price get their minus sign here as text, so the stored promotion and
    // discount amounts are expected to be positive. Surcharges below are written without a sign.
    for (const OrderPromotionDetail& p : line.promotionList)
        c.b.write2(
            indented(p.name, m, 0.14, 0.66, c.isVoid),
            voidable(fixedItem(QStringLiteral("-") + money(p.amount), m).setAlignment(Alignment::right), c.isVoid));
    for (const OrderDiscount& d : line.discountList)
        c.b.write2(
            indented(str(d.name), m, 0.14, 0.66, false),
            voidable(fixedItem(QStringLiteral("-") + money(d.amount), m).setAlignment(Alignment::right), c.isVoid));
    for (const OrderSurcharge& s : line.surchargeList)
        c.b.write2(indented(s.name, m, 0.14, 0.66, false),
                   voidable(fixedItem(money(s.amount), m).setAlignment(Alignment::right), c.isVoid));

    // The type is printed under the item when it differs from the order's, for example a take-out
    // item in an order that is otherwise eaten in.
    if (line.orderType != std::optional<QString>(c.order.orderType)) {
        const bool tableOrder = c.order.tableName && !c.order.tableName->isEmpty();
        const QStringList labels = perLanguage(c.printer, [&](int lang) {
            return ReceiptOrderStrings::getOrderTypeString(line.orderType, tableOrder, lang);
        });
        c.b.write1(fixedItem(QStringLiteral("※ ") + labels.join(QLatin1Char(' ')), m).setOffset(0.1));
    }

    if (line.note && !line.note->isEmpty()) {
        QString text = QStringLiteral("* ") + *line.note;
        if (line.notePrice > 0) text += QStringLiteral(" (") + money(line.notePrice) + QStringLiteral(")");
        c.b.write1(voidable(fixedItem(text, m).setFontWeight().setOffset(0.1), c.isVoid));
    }
}

// Walks the lines of one seat, draws them with their separators and returns the summed quantities,
// not the number of rows: lines with quantities 2 and 1 add 3.
int orderDetails(const Ctx& c, const QList<OrderDetail>& lines)
{
    int count = 0;
    // Starting as true suppresses a break before the first item, and setting it after each break
    // merges neighbours. The sequence break, item, break, break, item draws one break line,
    // between the two items.
    bool lastWasBreak = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const OrderDetail& line = lines[i];
        if (line.breakLine) {
            if (!lastWasBreak) c.b.drawSolidLine(4, 2);
            lastWasBreak = true;
        } else {
            // The lookup can miss, hold a null pointer or find an item without a category. In each
            // of these cases the category filter is passed over and the line is printed.
            const MenuItemPtr* item = c.store.menuItemMap().find(line.menuItemID);
            if (item && *item && (*item)->menuCategoryID) {
                const MenuCategory* category = c.store.menuCategories().find(*(*item)->menuCategoryID);
                // The continue leaves the loop body early, so a hidden line adds nothing to the
                // count, draws no divider and leaves lastWasBreak as it was. Breaks on both sides
                // of a hidden line therefore still merge.
                if (category && !category->showOnSalesReceipt) continue;
            }
            count += line.quantity;
            orderDetail(c, line);
            lastWasBreak = false;
        }
        // The divider goes between entries, so the last one gets none; for three lines it is drawn
        // after the first and the second.
        if (c.f.dividedLine && i + 1 < lines.size()) c.b.drawSolidLine(4, 2);
    }
    return count;
}

void smallRow(IReceiptBuilder& b, const QString& text, Alignment alignment = Alignment::center)
{
    b.write1(fixedItem(text, 9).setAlignment(alignment));
}

// Draws the card details, the tip and signature lines, and the tip suggestions. It is a coroutine
// because drawing the merchant signature has to be awaited. A gift card signature block takes the
// place of the card block when the order has a gift card payment but no credit payment.
QCoro::Task<> cardArea(const Ctx& c, const std::optional<CcTransactionResponse>& cc, bool isCustomerCC)
{
    const Data& data = requireData(c.store);
    // A store without saved settings falls back to default-constructed ones, so the code below can
    // read the fields without testing for absence.
    const PrinterSetting printerSetting = data.printerSetting.value_or(PrinterSetting{});
    const TipsSetting tips = data.tipsSetting.value_or(TipsSetting{});
    const Order& o = c.order;
    // The whole payment list is scanned because an order can be paid in several ways; both flags
    // can end up true, and then the gift card signature block is left out.
    bool hasCredit = false, hasGift = false;
    for (const PaymentDetail& p : o.paymentList) {
        hasCredit = hasCredit || p.paymentType == QLatin1String("credit");
        hasGift = hasGift || p.paymentType == QLatin1String("gift card");
    }
    // Three things must hold: the store prints card data on sales receipts, a transaction was
    // passed in, and the order has a credit payment. As cc is part of the test, code guarded by
    // cardBlock may dereference it.
    const bool cardBlock = printerSetting.ccInSalesReceipt && cc && hasCredit;
    // Paid and unpaid receipts have separate switches, so the order's state decides which of the
    // two is read.
    const bool tipsShown = orderPaid(o) ? c.f.showTips : c.f.unpaidShowTips;
    const bool isEbt = cardBlock && cc->transactionType == std::optional<QString>(QStringLiteral("ebt"));
    const QString underscores(16, QLatin1Char('_'));

    if (cardBlock) {
        c.b.drawSolidLine();
        cardDetailRows(c.b, *cc, 9);
        // The transaction total includes the tip, so it is taken off here: a total of 23 with a
        // tip of 3 shows an amount of 20.
        cardRow(c.b, QStringLiteral("Amount"), money(cc->totalAmount - cc->tipAmount));
        c.b.drawSolidLine();
        if (isEbt) {
            writeEbtBalances(c.b, *cc);
        } else {
            const bool hasTip = cc->tipAmount > 0;
            // An absent order type becomes an empty string, which makes offered false before the
            // tip lists are asked for that type.
            const QString type = cc->orderType.value_or(QString());
            const bool offered =
                !type.isEmpty() && tips.getAmountTipsList(type).size() + tips.getPercentTipsList(type).size() > 0;
            // The rows are left out in one case: no tip yet, showTips on, and amounts or
            // percentages configured for this order type.
            if (hasTip || !c.f.showTips || !offered) {
                // Blank lines need room for handwriting, so 40 of space goes above each; a known
                // tip prints its figures and needs no gap.
                const int gap = hasTip ? 0 : 40;
                c.b.moveY(gap);
                cardRow(c.b, QStringLiteral("Tip"), hasTip ? money(cc->tipAmount) : underscores);
                c.b.moveY(gap);
                cardRow(c.b, QStringLiteral("Total"), hasTip ? money(cc->totalAmount) : underscores);
                c.b.moveY(8);
            }
        }
        c.b.moveY(6);
    } else if (printerSetting.reqGiftCardSignature && !hasCredit && hasGift) {
        c.b.moveY(8);
        smallRow(c.b, QStringLiteral("I AGREE TO PAY THE ABOVE TOTAL AMOUNT"));
        // Leaves room above the line for the signature to be written.
        c.b.moveY(80);
        c.b.drawSolidLine();
        smallRow(c.b, QStringLiteral("Signature"));
        c.b.moveY(6);
    }

    // The suggestions are worked out from the total less any tip already added: 23 with a tip of 3
    // passes on 20.
    const double withoutTip = o.totalAmount - o.tipsAmount;
    // signatureBeforeTipSuggestion decides whether the suggestions come here or at the end of the
    // method. The two conditions exclude each other, so they are drawn at most once.
    if (tipsShown && !printerSetting.signatureBeforeTipSuggestion)
        writeTipSuggestion(c.b, tips, o, withoutTip, orderStatusOf(o) == OrderStatus::Open);

    // EBT transactions get neither the copy label nor a signature. Otherwise the customer's copy
    // carries the label, and the other copy carries the merchant signature.
    if (cardBlock && !isEbt) {
        c.b.moveY(20);
        if (isCustomerCC) {
            smallRow(c.b, QStringLiteral("(Customer Copy)"));
        } else {
            auto signed_ = writeMerchantSignature(c.b, cc->signature, 50);
            co_await signed_;
        }
    }

    if (!tipsShown)
        c.b.moveY(8);
    else if (printerSetting.signatureBeforeTipSuggestion)
        writeTipSuggestion(c.b, tips, o, withoutTip, orderPaid(o));
}

}  // namespace

// Resolves in two steps: the printer leads to its bundle, and the bundle's id leads to the format.
// The result is null when no bundle is found, so callers must test it. It points into the
// snapshot's data and is valid only while that snapshot lives.
const SalesReceipt* SalesReceiptBuilder::formatFor(const StoreSnapshot& store, const Printer& printer)
{
    const Data& data = requireData(store);
    const VirtualReceipt* bundle = bundleOf(data, printer);
    return bundle ? formatById(data.salesReceipt, bundle->salesReceiptID) : nullptr;
}

// Keeps the snapshot next to the format pointer and looks the format up through that same
// snapshot, so the pointer stays valid as long as the struct does. The format may still be null.
SalesReceiptBuilder::SalesPrinter SalesReceiptBuilder::salesPrinterFor(const ReceiptContext& context,
                                                                       const QString& printerId)
{
    SalesPrinter p;
    p.snapshot = context.snapshot;
    p.printer = storePrinter(requireStore(p.snapshot), printerId);
    p.format = formatFor(*p.snapshot, p.printer);
    return p;
}

// Returns an error text when the printer has no format and an empty string otherwise. The
// arguments are taken by value because the coroutine suspends: its own copies live in its frame,
// whereas references could outlast the caller's objects.
QCoro::Task<QString> SalesReceiptBuilder::printSalesReceipt(ReceiptContext context,
                                                            PosTerminalLocalPrinterSettingOption option, Order order,
                                                            std::optional<CcTransactionResponse> ccTransaction,
                                                            bool isCustomerCC, bool useEscPosBuilder)
{
    // This reference leads into the coroutine's own context, which must therefore not be
    // reassigned while store or format is in use.
    const StoreSnapshot& store = context.store();
    const Printer printer = storePrinter(store, option.id);
    const SalesReceipt* format = formatFor(store, printer);
    if (!format) {
        LogService::info(QStringLiteral("[SalesReceipt - ") + str(printer.name) +
                         QStringLiteral("] No Sales Printer Format"));
        co_return QStringLiteral("No Sales Printer Format");
    }
    // Both builders share one interface, so the drawing code is the same for ESC commands and for
    // an image; the flag is passed on because the heading uses a different font size for each.
    std::unique_ptr<IReceiptBuilder> builder;
    if (useEscPosBuilder)
        builder = std::make_unique<tillprint::EscReceiptBuilder>();
    else
        builder = std::make_unique<tillprint::ImageReceiptBuilder>();
    auto draw = _getSalesReceiptImage(*builder, context, printer, *format, order, ccTransaction, isCustomerCC,
                                      useEscPosBuilder);
    // Drawing must finish before build is called, as build turns the rows collected so far into
    // the buffer to be sent.
    co_await draw;
    auto built = builder->build();
    const tillprint::ReceiptBuffer buffer = co_await built;
    PrinterPool* pool = PrinterPool::instance();
    // Without a pool nothing is queued, and the job id in the log entry is empty.
    const QString jobId = pool ? pool->addPrintJob(option.ip, buffer, option.beep) : QString();
    logQueued(str(printer.name) + QStringLiteral("(") + option.ip + QStringLiteral(")"),
              QStringLiteral("Sales Receipt"), jobId);
    co_return QString();
}

// Renders the receipt without printing it. An explicit printer wins; otherwise the first one
// flagged as a self-order printer supplies the format. The result is nullopt when there is no such
// printer or it has no sales format.
QCoro::Task<std::optional<QString>> SalesReceiptBuilder::getSalesReceiptImageForWinKiosk(
    ReceiptContext context, Order order, std::optional<CcTransactionResponse> ccTransaction,
    std::optional<Printer> printer)
{
    const StoreSnapshot& store = context.store();
    if (!printer) {
        for (const Printer& p : requireData(store).printers)
            if (p.selfOrderPrinter.value_or(false)) {
                // Copies the printer into the parameter, so the code after the loop handles a
                // chosen and a found printer alike; the break makes the first match win.
                printer = p;
                break;
            }
    }
    if (!printer) co_return std::nullopt;
    const SalesReceipt* format = formatFor(store, *printer);
    if (!format) co_return std::nullopt;
    tillprint::ImageReceiptBuilder builder(tillprint::ImageReceiptBuilder::unboundedHeight);
    // The two false arguments mean this is not the customer's card copy and that the heading uses
    // the image font size.
    auto draw = _getSalesReceiptImage(builder, context, *printer, *format, order, ccTransaction, false, false);
    co_await draw;
    auto partsTask = builder.getReceiptParts();
    const QList<QImage> parts = co_await partsTask;
    QString out;
    for (const QImage& part : parts) {
        // QBuffer writes the encoded PNG straight into this array, so no temporary file is needed;
        // the array must outlive the device.
        QByteArray png;
        QBuffer device(&png);
        device.open(QIODevice::WriteOnly);
        part.save(&device, "PNG");
        out += QString::fromLatin1(png.toBase64());
    }
    co_return out;
}

namespace {

// The sections of the receipt, top to bottom; each writes its rows through the layout's builder.

void reprintMark(const Ctx& c)
{
    // A first print has a count of 0 and carries no mark.
    if (c.order.printCount > 0)
        c.b.write1(fixedItem(reprintText(c.order), c.f.reprintCountSize).setAlignment(Alignment::right));
}

// Order number, type and origin, the time due, the store rows, the header text and the void mark.
void heading(const Ctx& c, const ReceiptContext& context, int big)
{
    IReceiptBuilder& b = c.b;
    const SalesReceipt& f = c.f;
    const Order& o = c.order;
    // This switch governs more than the number: the order type, origin, external order number and
    // time due all disappear with it, while the store rows, header text and void mark do not.
    if (f.showOrderNumber) {
        centred(b, QStringLiteral("#") + o.getOrderNumber(), f.orderNumberSize, true);
        if (f.showOrderType) {
            const QStringList types = perLanguage(c.printer, [&](int lang) {
                return ReceiptOrderStrings::getOrderTypeString(o.orderType, o.isTableOrder(), lang);
            });
            centred(b, types.join(QLatin1Char(' ')), f.orderNumberSize, true);
        }
        // Comparing with a filled optional makes an unset origin simply unequal, so no separate
        // test for absence is needed.
        if (o.origin == std::optional<QString>(QStringLiteral("Online Order"))) {
            const QStringList platforms = distinct(perLanguage(
                c.printer, [&](int lang) { return ReceiptOrderStrings::getPlatformString(o.originPlatform, lang); }));
            centred(b, QStringLiteral("***") + platforms.join(QLatin1Char(' ')) + QStringLiteral("***"), big, true);
            if (o.originMetaData.contains(QStringLiteral("DeliveryByRestaurant")))
                centred(b, QStringLiteral("Delivery By Restaurant"), ReceiptLine::defaultFontSize, true);
        }
        if (o.originOrderNumber && !o.originOrderNumber->isEmpty())
            centred(b, QStringLiteral("———#") + *o.originOrderNumber + QStringLiteral("———"), big, true);
        if (o.timeDue) {
            b.moveY(10);
            const bool scheduled = o.originStatus == std::optional<QString>(QStringLiteral("scheduled"));
            centred(b, scheduled ? QStringLiteral("Scheduled") : QStringLiteral("Time Due"), big, true,
                    f.highlightTimeDue);
            // The due time is converted to local time before formatting, so the customer reads the
            // time on the store's clock.
            centred(b, DateTimeExtension::format(o.timeDue->toLocal(), QStringLiteral("MM/dd/yy EEE h:mm a")), big,
                    true, f.highlightTimeDue);
        }
        b.moveY(10);
    }
    if (f.showStoreInfo)
        for (const QString& row : context.storeInfoRows()) centred(b, row, f.storeInfoSize, false);
    if (!f.headerText.isEmpty()) centred(b, f.headerText, f.storeInfoSize, false);
    if (c.isVoid) {
        centred(b, QStringLiteral("———Void Order———"), 12, true);
        if (o.voidReason && !o.voidReason->isEmpty()) b.write1(fixedItem(*o.voidReason, 12).setFontWeight());
    }
    b.moveY(30);
}

// Table and guests, time and server, then the customer and the notes.
void orderInfo(const Ctx& c)
{
    IReceiptBuilder& b = c.b;
    const SalesReceipt& f = c.f;
    const Order& o = c.order;
    writeTableRow(b, o, f.cashierInfoSize);
    // When the time is hidden or unknown the text is empty but the row is still written, which
    // keeps the server name in its place on the right.
    const QString created = f.showOrderTime && o.created
                                ? DateTimeExtension::format(*o.created, QStringLiteral("M/d/yy hh:mm a"))
                                : QString();
    b.write2(fixedItem(created, f.orderTimeSize),
             fixedItem(f.showCashierInfo ? QStringLiteral("Server: ") + o.serverName : QString(), f.cashierInfoSize)
                 .setAlignment(Alignment::right));
    b.drawSolidLine();

    if (f.showCustomerInfo) writeCustomerDetails(b, o, f.customerInfoSize);
    writeNotes(b, o, f.orderRemark, f.orderRemarkSize);
}

// The lines, seat by seat; the number of items printed.
int orderLines(const Ctx& c)
{
    IReceiptBuilder& b = c.b;
    const Order& o = c.order;
    int itemCount = 0;
    // With showOrder off neither the lines nor the closing rule is drawn, and the count stays 0.
    if (!c.f.showOrder) return itemCount;
    for (const OrderSeat& seat : o.seatList) {
        // Seat 0 holds what belongs to no single seat. It is headed "Shared" when other seats
        // exist; an order with seat 0 alone gets no heading, as there is nothing to tell apart.
        if (seat.seat > 0 || o.seatList.size() > 1) {
            b.moveY(10);
            centred(b, seat.seat > 0 ? QStringLiteral("Seat ") + QString::number(seat.seat) : QStringLiteral("Shared"),
                    c.f.orderItemSize, true);
            b.moveY(10);
        }
        // Filtering comes before drawing so that orderDetails places its dividers by the lines
        // left over; a break entry also needs a quantity above 0 to get through.
        QList<OrderDetail> lines;
        for (const OrderDetail& line : seat.detailsList)
            if (line.quantity > 0) lines << line;
        itemCount += orderDetails(c, lines);
    }
    b.drawSolidLine();
    return itemCount;
}

// Item count and subtotal, promotions, discounts, fees, taxes, surcharges, tip and the total.
void totals(const Ctx& c, const PosDisplaySetting& display, int itemCount)
{
    IReceiptBuilder& b = c.b;
    const Order& o = c.order;
    const int s = c.f.subtotalSize;
    // Needs both the store's display setting and an actual discount; it also decides the label of
    // the first row and whether a second subtotal follows.
    const bool showDiscounts = display.displayDiscount && o.totalDiscountAmount > 0;
    // Discounts are added back so the rows below can take them off visibly. With discounts
    // displayed, a subtotal of 20, a member discount of 2 and an item discount of 3 start at 25;
    // the two discount rows lead back to 20, and an order discount of 4 makes the later "Subtotal"
    // 16.
    b.write3(fixedItem(QStringLiteral("Items: ") + QString::number(itemCount), s),
             fixedItem(showDiscounts ? QStringLiteral("Item Subtotal") : QStringLiteral("Subtotal"), s)
                 .setAlignment(Alignment::right)
                 .setWidth(0.65),
             fixedItem(money(o.subtotalAmount + o.membershipPriceDiscountAmount +
                             (display.displayDiscount ? o.itemDiscountAmount : 0)),
                       s)
                 .setAlignment(Alignment::right));
    for (const OrderPromotionDetail& p : o.promotionList)
        amountRow(b, p.name, QStringLiteral("-") + money(p.amount), s);
    if (o.itemDiscountAmount > 0)
        amountRow(b, QStringLiteral("Item Discount"), QStringLiteral("-") + money(o.itemDiscountAmount), s);
    if (o.membershipPriceDiscountAmount > 0)
        amountRow(b, QStringLiteral("Member Price"), QStringLiteral("-") + money(o.membershipPriceDiscountAmount), s);
    for (const OrderDiscount& d : o.discountList) amountRow(b, str(d.name), QStringLiteral("-") + money(d.amount), s);
    if (showDiscounts) amountRow(b, QStringLiteral("Subtotal"), money(o.subtotalAmount - o.orderDiscountAmount), s);
    if (o.deliveryFee > 0) amountRow(b, QStringLiteral("Delivery Fee"), money(o.deliveryFee), s);
    // Splits one surcharge list into two passes: ordinary surcharges print before the taxes, and
    // those with a card identifier after them. An empty identifier counts as none, so each
    // surcharge is printed in exactly one pass.
    const auto isCardSurcharge = [](const OrderSurcharge& x) {
        return x.creditCardSurchargeIdentifier && !x.creditCardSurchargeIdentifier->isEmpty();
    };
    for (const OrderSurcharge& x : o.surchargeList)
        if (!isCardSurcharge(x)) amountRow(b, x.name, money(x.amount), s);
    if (o.gratutityAmount > 0) amountRow(b, QStringLiteral("Gratuity"), money(o.gratutityAmount), s);
    if (o.serviceChargeAmount > 0) amountRow(b, QStringLiteral("Service Charge"), money(o.serviceChargeAmount), s);
    // An inclusive tax is marked because its amount is already part of the prices. Nothing is
    // summed here: the total below comes from the order itself.
    for (const OrderTax& t : o.taxList)
        amountRow(b, str(t.name) + QLatin1Char(' ') + (t.inclusiveTax ? QStringLiteral(" (Included)") : QString()),
                  money(t.amount), s);
    for (const OrderSurcharge& x : o.surchargeList)
        if (isCardSurcharge(x)) amountRow(b, x.name, money(x.amount), s);
    if (o.tipsAmount > 0) {
        amountRow(b, QStringLiteral("Tip"), money(o.tipsAmount), s);
        b.drawSolidLine();
    }
    amountRow(b, QStringLiteral("Total"), money(o.totalAmount), c.f.totalAmtSize, true);
    b.drawSolidLine();
}

// The card price and the cash price of the order, when the store adjusts prices by payment.
void dualPrices(const Ctx& c, const TipsSetting& tips)
{
    IReceiptBuilder& b = c.b;
    const SalesReceipt& f = c.f;
    const Order& o = c.order;
    const int t = tips.paymentAdjustmentType;
    const bool paidFlag = o.paidAmount > 0;
    // Type 0 is the card surcharge and type 1 the cash discount; types from 2 up print nothing
    // here. Both format switches must be on as well.
    if (!(t < 2 && f.showPostPaymentAdjustments(paidFlag) && f.showSurchargePaymentInfo)) return;
    // Both prices start from this base. With a base of 100, a surcharge of 3 and no discount give
    // 103 by card and 100 in cash; a discount of 4 and no surcharge give 100 and 96.
    const double base = o.getTotalWithoutPostPaymentModifiers();
    const double surcharge = cardSurcharge(tips, o, base);
    const double discount = cashDiscount(tips, o);
    // A paid order follows dualPrices and an unpaid one paidDualPrices: the reverse of the
    // switch above, and of the format record's own helper.
    const bool breakdown = (paidFlag ? f.dualPrices : f.paidDualPrices) == QLatin1String("detail");
    const int T = f.totalAmtSize;
    // Each type explains its own difference, just above the price it affects: the surcharge before
    // the card price here, the discount before the cash price below.
    if (t == 0 && breakdown) amountRow(b, tips.ccSurchargeDisplayName, money(surcharge), T, true);
    amountRow(b,
              perLanguage(c.printer, [](int lang) { return LanguageHelper::getCreditPriceString(lang); })
                  .join(QStringLiteral(" / ")),
              money(base + surcharge), T, true);
    if (t == 1 && breakdown) amountRow(b, tips.cashDiscountDisplayName, QStringLiteral("-") + money(discount), T, true);
    amountRow(b,
              perLanguage(c.printer, [](int lang) { return LanguageHelper::getCashPriceString(lang); })
                  .join(QStringLiteral(" / ")),
              money(base - discount), T, true);
    b.drawSolidLine();
}

// What was paid, by payment, with the change; then the payment type in one word.
void payments(const Ctx& c)
{
    IReceiptBuilder& b = c.b;
    const SalesReceipt& f = c.f;
    const Order& o = c.order;
    // An unpaid order has nothing to list, but a void one shows this block even with nothing paid.
    if (f.showPaymentStatus && (o.paidAmount > 0 || c.isVoid)) {
        const int P = f.paymentStatusSize;
        if (o.depositAmount > 0) amountRow(b, QStringLiteral("Deposit"), money(o.depositAmount), P, true);
        double paidSum = 0;
        for (const PaymentDetail& p : o.paymentList) {
            paidSum += p.paidAmount;
            amountRow(b, (p.isDeposit ? QStringLiteral("Deposit - ") : QString()) + p.getPaymentName(),
                      money(p.paidAmount), P);
        }
        // The sum is worth a row just when there are several payments: 20 and 15 add "Total Paid"
        // 35, while a single payment would repeat itself.
        if (o.paymentList.size() > 1) amountRow(b, QStringLiteral("Total Paid"), money(paidSum), P);
        for (const Adjustment& a : o.adjustmentList) amountRow(b, a.displayName(), money(a.amount), P);
        if (!c.isVoid) amountRow(b, QStringLiteral("Change"), money(o.changeAmount), P, true);
    }
    if (f.showPaymentType) {
        // Without payments the status word stands alone; one payment adds its type, and two or
        // more add "Multi-payment" whatever their types.
        QString word = statusWord(o.orderStatus.status());
        if (o.paymentList.size() >= 2)
            word += QStringLiteral(" - Multi-payment");
        else if (o.paymentList.size() == 1)
            word += QStringLiteral(" - ") + o.paymentList.first().getCapitalizedPaymentType();
        centred(b, word, f.paymentTypeSize, true);
    }
}

void trackingNumber(const Ctx& c)
{
    const Order& o = c.order;
    if (!o.trackingNumber || o.trackingNumber->isEmpty()) return;
    c.b.write1(fixedItem(QStringLiteral("Tracking Number: ") + *o.trackingNumber, 14).setFontWeight());
    c.b.moveY(10);
}

// The order's code ("<id>,<branch name>"), where the format and the order's payments allow it.
void barcode(const Ctx& c, const ReceiptContext& context, const PrinterSetting& printerSetting,
             const std::optional<CcTransactionResponse>& cc, bool isCustomerCC)
{
    const SalesReceipt& f = c.f;
    const Order& o = c.order;
    const bool paid = orderPaid(o);
    // Every condition must hold. Orders from third-party platforms, with a customer attached or
    // paid through a third party account get no code, and an unpaid order needs its own switch.
    // When card data is printed and a transaction is present, the code goes on the customer's copy
    // alone.
    if (f.showBarcode && !o.isThirdPartyOnlineOrderPlatform() && (!o.customerID || o.customerID->isEmpty()) &&
        (paid || f.unpaidShowBarcode) && !o.hasPayment(QStringLiteral("third party account")) &&
        (isCustomerCC || !printerSetting.ccInSalesReceipt || !cc) && f.printBarcodeByOrderType(o.orderType)) {
        // Without a branch the name is empty but the comma stays, so order 42 is encoded as "42,".
        const std::optional<Branch>& branch = context.preferences.branch;
        c.b.drawQR(o.id + QStringLiteral(",") + (branch ? str(branch->name) : QString()), Alignment::center, 0.4);
    }
}

// Gift card, membership and house account balances after the payments.
void storedValueBalances(const Ctx& c)
{
    IReceiptBuilder& b = c.b;
    const SalesReceipt& f = c.f;
    // The stored balances date from before the payment, so the amount paid is applied here. A gift
    // card with 50 and a payment of 20 shows 30. Payments of other types print nothing.
    for (const PaymentDetail& p : c.order.paymentList) {
        if (p.paymentType == QLatin1String("gift card")) {
            // Prints just the last four characters of the number; a shorter number is printed
            // whole.
            pairRow(b, QStringLiteral("Gift Card #"), p.giftCardNumber.right(4), f.totalAmtSize);
            pairRow(b, QStringLiteral("Balance"), money(p.giftCardBalance - p.paidAmount), f.subtotalSize);
        } else if (p.paymentType == QLatin1String("membership")) {
            pairRow(b, QStringLiteral("Membership Account #"), p.paymentTypeNote, f.totalAmtSize);
            pairRow(b, QStringLiteral("Balance"), money(p.membershipBalanceSnapshot - p.paidAmount), f.subtotalSize);
        } else if (p.paymentType == QLatin1String("house account")) {
            pairRow(b, QStringLiteral("House Account #"), p.paymentTypeNote, f.totalAmtSize);
            // A house account moves both ways: with 100 of credit left and 40 used, a payment of
            // 20 shows 80 available and a balance of 60.
            pairRow(b, QStringLiteral("Available Credit"), money(p.remainingCreditSnapshot - p.paidAmount),
                    f.subtotalSize);
            pairRow(b, QStringLiteral("Balance"), money(p.usedCreditSnapshot + p.paidAmount), f.subtotalSize);
        }
    }
}

// Paid and unpaid receipts have their own text, size and trailing space; the closing line uses the
// paid size in both cases.
void footer(const Ctx& c)
{
    const SalesReceipt& f = c.f;
    const bool paid = orderPaid(c.order);
    c.b.moveY(12);
    centred(c.b, paid ? f.footerText : f.unpaidFooterText, paid ? f.footerTextSize : f.unpaidFooterTextSize, false);
    c.b.moveY(paid ? f.footerSpace : f.unpaidFooterSpace);
    centred(c.b, QStringLiteral("Powered by Korvessa"), f.footerTextSize, false);
}

}  // namespace

// Draws the complete receipt into the given builder. Everything except the builder is taken by
// value, because the coroutine suspends while drawing images; the caller must keep the builder
// alive until the task has finished, as both callers do by awaiting it.
QCoro::Task<> SalesReceiptBuilder::_getSalesReceiptImage(IReceiptBuilder& b, ReceiptContext context, Printer printer,
                                                         SalesReceipt f, Order o,
                                                         std::optional<CcTransactionResponse> cc, bool isCustomerCC,
                                                         bool useEscPosBuilder)
{
    const StoreSnapshot& store = context.store();
    const Data& data = context.data();
    // The void state is worked out once here, so all sections agree on strike-through, the void
    // mark and the missing change row.
    const Ctx c{b, store, printer, f, o, orderStatusOf(o) == OrderStatus::Void};

    reprintMark(c);
    if (f.showLogo && !context.logo.isEmpty()) {
        auto logoDrawn = b.drawImage(context.logo, Alignment::center, 0.5);
        // Awaited before the heading is written; otherwise the logo could end up below rows that
        // belong under it.
        co_await logoDrawn;
        b.moveY(10);
    }
    // The larger size is for the ESC builder and the smaller for images; it applies to the origin
    // and time rows of the heading.
    heading(c, context, useEscPosBuilder ? 16 : 12);
    orderInfo(c);
    const int itemCount = orderLines(c);
    // Hides the totals, dual prices and payment rows together. The card area, barcode and stored
    // balances lie outside it and follow their own conditions.
    if (f.showPaymentInfo) {
        totals(c, data.posDisplaySetting.value_or(PosDisplaySetting{}), itemCount);
        dualPrices(c, data.tipsSetting.value_or(TipsSetting{}));
        payments(c);
    }
    b.moveY(10);
    trackingNumber(c);
    auto cards = cardArea(c, cc, isCustomerCC);
    // The card area may suspend at the signature, so it must be complete before the barcode and
    // the rows below it are added.
    co_await cards;
    barcode(c, context, data.printerSetting.value_or(PrinterSetting{}), cc, isCustomerCC);
    storedValueBalances(c);
    footer(c);
}
