/*
 * Draws the packer's slip for a whole order and queues it for a network or a system printer. Both
 * print functions go through planPacker, which finds the printer and format and has _getChanges
 * sort the order's lines into those already known and those newly added. _getPackerReceiptImage
 * then writes header, lines and payment to a builder from top to bottom; the item count from
 * orderBlock feeds paymentBlock, so the lines must be drawn first. The finished slip is one job
 * for a network printer and one job per picture part for a system printer.
 */
#include "receipt_generator/receipts/packer_receipt_builder.h"

#include <algorithm>

#include <variant>

#include <QDateTime>
#include <QSet>

#include "constants/order_status.h"
#include "extensions/date_time_extension.h"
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

using Ctx = LayoutContext<PackerReceipt>;

// Strikes the text through on a voided order and returns the line unchanged otherwise. It returns
// the line itself, so callers can go on chaining settings such as the font weight.
ReceiptLine struck(const Ctx& c, ReceiptLine line)
{
    if (c.isVoid) line.setDecoration(QStringLiteral("line-through"));
    return line;
}

// Offset and width are fractions of the row, and callers pair them so that deeper levels keep the
// same right edge: 0.14 with 0.66, 0.18 with 0.62 and 0.22 with 0.58 all end at 0.8.
ReceiptLine sub(const Ctx& c, const QString& text, double offset, double width)
{
    return struck(c, fixedItem(text, c.f.modificationSize).setOffset(offset).setWidth(width));
}

// Empty for zero and negative amounts, so free choices print without a price.
QString priced(double amount)
{
    return amount > 0 ? inBrackets(money(amount)) : QString();
}

// A missing note counts as empty text, and the price is added only when above zero. Callers test
// for a note first, as the star would be written regardless.
QString noteText(const std::optional<QString>& note, double notePrice)
{
    QString text = QStringLiteral("* ") + note.value_or(QString());
    if (notePrice > 0) text += QStringLiteral(" (") + money(notePrice) + QStringLiteral(")");
    return text;
}

// Writes one combo item below its line: its name, requests, modifiers and note. When same items
// are split, orderDetail calls this once per piece.
void comboDetails(const Ctx& c, const OrderComboDetail& combo)
{
    const MenuItem& item = menuItemOf(c.store, combo.menuItemID);
    const QStringList heads = distinct(perLanguage(c.printer, [&](int lang) {
        QStringList parts{item.getName(lang, c.f.showAbbreviate)};
        if (combo.variantID) parts << variantPart(c.store, *combo.variantID, lang);
        if (combo.price > 0) parts << QStringLiteral("(+") + money(combo.price) + QStringLiteral(")");
        // The quantity is written only on an unsplit slip; a split one repeats the whole block, so
        // a suffix there would count the pieces twice.
        if (!c.f.splitSameItems && combo.quantity > 1) parts << quantitySuffix(combo.quantity);
        return parts.join(QLatin1Char(' '));
    }));
    // The languages stand on lines of their own, after distinct has gone over the names.
    c.b.write1(sub(c, heads.join(QLatin1Char('\n')), 0.12, 0.58).setFontWeight());
    c.b.moveY(5);
    if (c.f.showComboSpecialRequest)
        for (const OrderSpecialRequest& r : combo.specialRequestList)
            c.b.write1(sub(c,
                           joinNonEmpty({QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID),
                                         r.price > 0 ? money(r.price) : QString()}),
                           0.18, 0.62));
    if (c.f.showComboModifier) {
        // Separate rows put each modifier's note and requests directly beneath it, the requests
        // one step further in. The other branch gathers the same kinds of pieces into a single
        // row.
        if (c.f.separateModification) {
            for (const OrderModifierDetail& m : combo.modifierList) {
                QStringList parts;
                if (c.f.showModGroupName)
                    parts << groupNames(c.store, c.printer, m.modifierGroupID) << QStringLiteral(":");
                parts << modifierNames(c.store, c.printer, m.modifierItemID);
                if (m.quantity > 1) parts << quantitySuffix(m.quantity);
                if (m.totalAmount > 0) parts << money(m.totalAmount);
                c.b.write1(sub(c, joinNonEmpty(parts), 0.18, 0.62));
                if (present(m.note)) c.b.write1(sub(c, noteText(m.note, m.notePrice), 0.18, 0.62));
                for (const OrderModifierSpecialRequest& r : m.specialRequestList)
                    c.b.write1(
                        sub(c,
                            joinNonEmpty({QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID),
                                          r.price > 0 ? money(r.price) : QString()}),
                            0.22, 0.58));
            }
        } else {
            // On the shared row, amounts depend on showComboModifierPrice and the modifiers'
            // requests on showComboSpecialRequest.
            QStringList parts;
            for (const OrderModifierDetail& m : combo.modifierList) {
                parts << modifierLabels(c.store, c.printer, m, c.f.showModGroupName, true);
                if (m.totalAmount > 0 && c.f.showComboModifierPrice) parts << money(m.totalAmount);
                if (present(m.note)) parts << noteText(m.note, m.notePrice);
                if (c.f.showComboSpecialRequest)
                    for (const OrderModifierSpecialRequest& r : m.specialRequestList) {
                        parts << QStringLiteral("-") << perLanguage(c.printer, [&](int lang) {
                            return requestName(c.store, r.prefix, r.requestID, lang);
                        });
                        if (r.price > 0) parts << money(r.price);
                    }
            }
            c.b.write1(sub(c, joinNonEmpty(parts), 0.18, 0.62));
        }
        c.b.moveY(5);
    }
    // Starts at the combo name's indent but runs to the right edge, because a note has no amount
    // beside it.
    if (present(combo.note)) c.b.write1(sub(c, noteText(combo.note, combo.notePrice), 0.12, 0.88).setFontWeight());
}

// Writes one order line for q pieces, which may be fewer than the line holds: orderBlock passes
// the earlier pieces and the added ones in separate calls. The quantity and main price follow q;
// the modifiers, combos and amounts below are written as the line has them.
void orderDetail(const Ctx& c, const OrderDetail& line, int q)
{
    const MenuItem& item = menuItemOf(c.store, line.menuItemID);
    const int size = c.f.orderItemSize;
    // A single piece goes without a number unless the format wants one or the line is split into
    // several parts, where the number is shown to avoid doubt.
    const QString quantity = q > 1 || c.f.showOneQty || line.splitCount > 1 ? QString::number(q) : QString();
    const QStringList nameLines = lineNames(c.store, c.printer, item, line, c.f.showAbbreviate);
    // The membership discount is added back because paymentBlock deducts it in a row of its own. A
    // line of 4 with subtotal 36.00 and discount 4.00 shows 10.00 for q of 1. A line with quantity
    // 0 shows a price of 0 instead of dividing by it.
    const double price =
        line.quantity != 0 ? (line.subtotalAmount + line.membershipDiscountAmount()) * q / line.quantity : 0;
    c.b.write3(
        fixedItem(quantity, size),
        struck(c, fixedItem(nameLines.join(QLatin1Char('\n')), size).setFontWeight().setOffset(0.1).setWidth(0.6)),
        fixedItem(money(price), size).setAlignment(Alignment::right));
    c.b.moveY(5);

    // Generic so that the requests of a line and those of a modifier, which are different types,
    // get the same wording.
    const auto requestRow = [&](const auto& r) {
        return joinNonEmpty({QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID),
                             priced(r.price), r.quantity > 1 ? quantitySuffix(r.quantity) : QString()});
    };
    for (const OrderSpecialRequest& r : line.specialRequestList) c.b.write1(sub(c, requestRow(r), 0.14, 0.66));

    if (c.f.separateModification) {
        for (const OrderModifierDetail& m : line.modifierList) {
            QStringList parts;
            if (c.f.showModGroupName) parts << groupNames(c.store, c.printer, m.modifierGroupID) << QStringLiteral(":");
            parts << modifierNames(c.store, c.printer, m.modifierItemID) << priced(m.totalAmount)
                  << (m.quantity > 1 ? quantitySuffix(m.quantity) : QString());
            c.b.write1(sub(c, joinNonEmpty(parts), 0.14, 0.66));
            if (present(m.note)) c.b.write1(sub(c, noteText(m.note, m.notePrice), 0.14, 0.66));
            for (const OrderModifierSpecialRequest& r : m.specialRequestList)
                c.b.write1(sub(c, requestRow(r), 0.18, 0.62));
            c.b.moveY(5);
        }
    } else {
        // Everything lands in one list and one row; a modifier's note and requests follow it
        // directly, which is all that ties them to it here.
        QStringList parts;
        for (const OrderModifierDetail& m : line.modifierList) {
            parts << modifierLabels(c.store, c.printer, m, c.f.showModGroupName, false);
            parts << priced(m.totalAmount) << (m.quantity > 1 ? quantitySuffix(m.quantity) : QString());
            if (present(m.note)) parts << noteText(m.note, m.notePrice);
            for (const OrderModifierSpecialRequest& r : m.specialRequestList) parts << requestRow(r);
        }
        c.b.write1(sub(c, joinNonEmpty(parts), 0.14, 0.66));
        c.b.moveY(5);
    }

    for (const OrderComboDetail& combo : line.comboDetailsList) {
        // Needed for unsplit slips, where the loop below runs once whatever the quantity and would
        // print a combo item of 0 pieces.
        if (combo.quantity < 1) continue;
        for (int i = 0; i < (c.f.splitSameItems ? combo.quantity : 1); ++i) comboDetails(c, combo);
    }
    // On a voided order the name is struck through while the amount stays plain.
    const auto amountLine = [&](const QString& name, const QString& value) {
        c.b.write2(sub(c, name, 0.1, 0.6), fixedItem(value, c.f.modificationSize).setAlignment(Alignment::right));
    };
    for (const OrderPromotionDetail& p : line.promotionList) amountLine(p.name, QStringLiteral("-") + money(p.amount));
    for (const OrderDiscount& d : line.discountList) amountLine(d.name, QStringLiteral("-") + money(d.amount));
    for (const OrderSurcharge& x : line.surchargeList) amountLine(x.name, money(x.amount));

    // Written only where the line departs from the order; a line without a type also differs from
    // an order that has one.
    if (line.orderType != std::optional<QString>(c.order.orderType)) {
        // The dine-in wording goes with orders that are not table orders.
        const bool dineIn = !c.order.isTableOrder();
        const QStringList labels = perLanguage(
            c.printer, [&](int lang) { return ReceiptOrderStrings::getOrderTypeString(line.orderType, dineIn, lang); });
        c.b.write1(sub(c, QStringLiteral("※ ") + labels.join(QLatin1Char(' ')), 0.1, 0.9));
    }
    if (present(line.note)) c.b.write1(sub(c, noteText(line.note, line.notePrice), 0.1, 0.9).setFontWeight());
}

// Returns the first record with the line's id, or null when it has none. The pointer leads into
// the given list and is good only as long as that list is unchanged.
const OrderDetailHistory* historyOf(const QList<OrderDetailHistory>& histories, const OrderDetail& line)
{
    for (const OrderDetailHistory& h : histories)
        if (line.id == std::optional<QString>(h.id)) return &h;
    return nullptr;
}

// A task because the logo is drawn asynchronously. It holds the context by reference, so the
// caller must await it before the context goes away.
QCoro::Task<> header(const Ctx& c, const ReceiptContext& context, bool useEscPosBuilder)
{
    const PackerReceipt& f = c.f;
    const Order& o = c.order;
    // The fixed-size rows take a larger number on the ESC/POS builder than on the image builder;
    // sizes from the format are used as they are.
    const int big = useEscPosBuilder ? 16 : 12;
    if (o.printCount > 0) c.b.write1(fixedItem(reprintText(o), f.reprintCountSize).setAlignment(Alignment::right));
    c.b.moveY(f.headerSpace);
    if (f.showLogo && !context.logo.isEmpty()) {
        auto logoDrawn = c.b.drawImage(context.logo, Alignment::center, 0.5);
        // Awaited before anything else is written, so that the rows below follow the logo.
        co_await logoDrawn;
        c.b.moveY(10);
    }
    // This switch covers more than the number: the order type, online platform, outside order
    // number and due time are hidden along with it.
    if (f.showOrderNumber) {
        centred(c.b, QStringLiteral("#") + o.getOrderNumber(), f.orderNumberSize, true);
        const bool dineIn = o.getOrderType() == QLatin1String("dinein") || o.getOrderType() == QLatin1String("bar");
        centred(
            c.b,
            perLanguage(c.printer,
                        [&](int lang) { return ReceiptOrderStrings::getOrderTypeString(o.orderType, dineIn, lang); })
                .join(QLatin1Char(' ')),
            f.orderNumberSize, true);
        if (o.origin == std::optional<QString>(QStringLiteral("Online Order")))
            centred(c.b,
                    QStringLiteral("***") +
                        perLanguage(
                            c.printer,
                            [&](int lang) { return ReceiptOrderStrings::getPlatformString(o.originPlatform, lang); })
                            .join(QLatin1Char(' ')) +
                        QStringLiteral("***"),
                    big, true);
        if (present(o.originOrderNumber))
            centred(c.b, QStringLiteral("———#") + *o.originOrderNumber + QStringLiteral("———"), big, true);
        if (o.timeDue) {
            c.b.moveY(10);
            const bool scheduled = o.originStatus == std::optional<QString>(QStringLiteral("scheduled"));
            // The heading tells a planned order from one that merely has a due time; both rows
            // share the highlight setting.
            centred(c.b, scheduled ? QStringLiteral("Scheduled") : QStringLiteral("Time Due"), big, true,
                    f.highlightTimeDue);
            centred(c.b, DateTimeExtension::format(o.timeDue->toLocal(), QStringLiteral("MM/dd/yy EEE h:mm a")), big,
                    true, f.highlightTimeDue);
        }
        c.b.moveY(10);
    }
    if (f.showStoreInfo)
        for (const QString& row : context.storeInfoRows()) centred(c.b, row, f.storeInfoSize, false);
    if (present(f.headerText)) centred(c.b, *f.headerText, f.storeInfoSize, false);
    // Independent of the format's switches, so a slip with a header shows that the order is void
    // even with the order number hidden.
    if (orderStatusOf(o) == OrderStatus::Void) {
        centred(c.b, QStringLiteral("———Void Order———"), 12, true);
        if (present(o.voidReason)) c.b.write1(fixedItem(*o.voidReason, 12).setFontWeight());
    }
    c.b.moveY(30);
    writeTableRow(c.b, o, f.cashierInfoSize);
    // Empty text keeps the row in two parts, so the server name stays on the right when the time
    // is hidden or unknown.
    const QString created = f.showOrderTime && o.created
                                ? DateTimeExtension::format(o.created->toLocal(), QStringLiteral("M/d/yy hh:mm a"))
                                : QString();
    c.b.write2(fixedItem(created, f.orderTimeSize),
               fixedItem(f.showCashierInfo ? QStringLiteral("Server: ") + o.serverName : QString(), f.cashierInfoSize)
                   .setAlignment(Alignment::right));
    c.b.drawSolidLine();
}

// Writes the known lines, then the added ones, and returns the number of pieces printed. A line
// that grew from 3 to 5 is in both lists: it prints as 3 above and 2 below, and adds 5 to the
// count.
int orderBlock(const Ctx& c, const PackerChanges& changes, const QList<OrderDetailHistory>& histories)
{
    int count = 0;
    const QList<OrderDetail>& e = changes.existingDetails;
    // atBreak starts as true so that no separator opens the block and neighbouring ones merge;
    // printedExisting tells whether the added lines need a heading to set them apart.
    bool atBreak = true, printedExisting = false;
    for (qsizetype i = 0; i < e.size(); ++i) {
        const OrderDetail& line = e[i];
        const bool last = i + 1 == e.size();
        if (!line.breakLine) {
            const OrderDetailHistory* h = historyOf(histories, line);
            // The smaller number covers both directions. Grown from 3 to 5, the line shows 3 here
            // and leaves the rest to the second list; reduced from 3 to 2, it shows 2.
            const int q = h ? std::min(line.quantity, h->quantity) : line.quantity;
            orderDetail(c, line, q);
            count += q;
            printedExisting = true;
            // A separator that closes the list is dropped too, since a rule or heading follows
            // anyway.
            atBreak = false;
        } else if (!atBreak && !last) {
            c.b.drawSolidLine(4, 2);
            atBreak = true;
        }
        if (!last && c.f.dividedLine) c.b.drawSolidLine(4, 2);
    }
    const QList<OrderDetail>& n = changes.newDetails;
    // _getChanges puts separators into both lists, so a list that is not empty may still hold
    // nothing to print. Without this test the heading would appear above no lines.
    if (std::any_of(n.begin(), n.end(), [](const OrderDetail& l) { return !l.breakLine; })) {
        // On a first print everything is new, and the heading would say nothing.
        if (printedExisting) {
            c.b.moveY(20);
            centred(c.b, QStringLiteral("*** NEWLY ADDED ***"), c.f.orderItemSize, true);
            c.b.moveY(20);
        }
        atBreak = true;
        for (qsizetype i = 0; i < n.size(); ++i) {
            const OrderDetail& line = n[i];
            if (line.breakLine) {
                if (!atBreak) c.b.drawSolidLine(4, 2);
                atBreak = true;
            } else {
                const OrderDetailHistory* h = historyOf(histories, line);
                // Only the pieces beyond the earlier print count as added; without a history the
                // whole line does.
                const int q = h ? line.quantity - h->quantity : line.quantity;
                orderDetail(c, line, q);
                count += q;
                atBreak = false;
            }
            if (i + 1 < n.size() && c.f.dividedLine) c.b.drawSolidLine(4, 2);
        }
    }
    c.b.drawSolidLine();
    return count;
}

// Writes the sums from item subtotal to change. The tips and display settings are required, and a
// store without either raises an exception instead of giving a slip with doubtful sums.
void paymentBlock(const Ctx& c, const Data& data, int itemCount)
{
    const PackerReceipt& f = c.f;
    const Order& o = c.order;
    if (!data.tipsSetting) throw std::logic_error("no tips setting");
    if (!data.posDisplaySetting) throw std::logic_error("no display setting");
    const TipsSetting& tips = *data.tipsSetting;
    const bool displayDiscount = data.posDisplaySetting->displayDiscount;
    const int s = f.subtotalSize, t = f.totalAmtSize, p = f.paymentStatusSize;
    // Decides on two subtotals: one before discounts at the top and one after them further down.
    const bool showDiscounts = displayDiscount && o.totalDiscountAmount > 0;
    // Adds back what is listed as a deduction below. With a subtotal of 45.00, an item discount of
    // 5.00, an order discount of 10.00 and no member price, this row reads 50.00 and the later
    // subtotal 35.00.
    c.b.write3(
        fixedItem(QStringLiteral("Items: ") + QString::number(itemCount), s),
        fixedItem(showDiscounts ? QStringLiteral("Item Subtotal") : QStringLiteral("Subtotal"), s)
            .setAlignment(Alignment::right)
            .setWidth(0.65),
        fixedItem(
            money(o.subtotalAmount + o.membershipPriceDiscountAmount + (displayDiscount ? o.itemDiscountAmount : 0)), s)
            .setAlignment(Alignment::right));
    for (const OrderPromotionDetail& x : o.promotionList)
        amountRow(c.b, x.name, QStringLiteral("-") + money(x.amount), s);
    if (o.membershipPriceDiscountAmount > 0)
        amountRow(c.b, QStringLiteral("Member Price"), QStringLiteral("-") + money(o.membershipPriceDiscountAmount), s);
    for (const OrderDiscount& d : o.discountList) amountRow(c.b, d.name, QStringLiteral("-") + money(d.amount), s);
    if (showDiscounts) amountRow(c.b, QStringLiteral("Subtotal"), money(o.subtotalAmount - o.orderDiscountAmount), s);
    if (o.deliveryFee > 0) amountRow(c.b, QStringLiteral("Delivery Fee"), money(o.deliveryFee), s);
    // Surcharges tied to a credit card wait until after the taxes; the second loop over the same
    // list picks them up, so each surcharge prints once.
    for (const OrderSurcharge& x : o.surchargeList)
        if (!present(x.creditCardSurchargeIdentifier)) amountRow(c.b, x.name, money(x.amount), s);
    if (o.gratutityAmount > 0) amountRow(c.b, QStringLiteral("Gratuity"), money(o.gratutityAmount), s);
    if (o.serviceChargeAmount > 0) amountRow(c.b, QStringLiteral("Service Charge"), money(o.serviceChargeAmount), s);
    // A tax already contained in the prices is marked, so a reader does not add it to the sum
    // again.
    for (const OrderTax& x : o.taxList)
        amountRow(c.b,
                  x.name.value_or(QString()) + QLatin1Char(' ') +
                      (x.inclusiveTax ? QStringLiteral(" (Included)") : QString()),
                  money(x.amount), s);
    for (const OrderSurcharge& x : o.surchargeList)
        if (present(x.creditCardSurchargeIdentifier)) amountRow(c.b, x.name, money(x.amount), s);
    if (o.tipsAmount > 0) amountRow(c.b, QStringLiteral("Tip"), money(o.tipsAmount), s, true);
    amountRow(c.b, QStringLiteral("Total"), money(o.totalAmount), t, true);
    c.b.drawSolidLine();

    // Offers a card price and a cash price while nothing has been paid, and only for adjustment
    // types 0 and 1.
    if (tips.paymentAdjustmentType < 2 && !(o.paidAmount > 0) && f.showSurchargePaymentInfo) {
        const double base = o.getTotalWithoutPostPaymentModifiers();
        const double surcharge = cardSurcharge(tips, o, base);
        const double discount = cashDiscount(tips, o);
        const bool detail = f.dualPrices == QLatin1String("detail");
        // Type 0 explains the card price with a surcharge row and type 1 the cash price with a
        // discount row, each only in the detailed style. The two price rows print in either style.
        if (tips.paymentAdjustmentType == 0 && detail)
            amountRow(c.b, tips.ccSurchargeDisplayName, money(surcharge), t, true);
        // Both prices start from the same base. With a base of 100.00, a surcharge of 3.00 and a
        // discount of 0, the card price is 103.00 and the cash price 100.00.
        amountRow(c.b,
                  perLanguage(c.printer, [](int l) { return LanguageHelper::getCreditPriceString(l); })
                      .join(QStringLiteral(" / ")),
                  money(surcharge + base), t, true);
        if (tips.paymentAdjustmentType == 1 && detail)
            amountRow(c.b, tips.cashDiscountDisplayName, QStringLiteral("-") + money(discount), t, true);
        amountRow(c.b,
                  perLanguage(c.printer, [](int l) { return LanguageHelper::getCashPriceString(l); })
                      .join(QStringLiteral(" / ")),
                  money(base - discount), t, true);
        c.b.drawSolidLine();
    }
    if (f.showPaymentType) {
        // The packer's slip has no word for a combined order.
        const OrderStatus st = o.orderStatus.status();
        const QString word = st == OrderStatus::Combined ? QStringLiteral("Error") : statusWord(st);
        centred(c.b, word, f.paymentTypeSize, true);
    }
    // Needs a payment above zero, so an unpaid order shows no paid or change rows. The adjustments
    // stand between the two.
    if (f.showPaymentStatus && o.paidAmount > 0) {
        if (o.depositAmount > 0) amountRow(c.b, QStringLiteral("Deposit"), money(o.depositAmount), p, true);
        amountRow(c.b, QStringLiteral("Total Paid"), money(o.paidAmount), p);
        for (const Adjustment& a : o.adjustmentList) amountRow(c.b, a.displayName(), money(a.amount), p);
        amountRow(c.b, QStringLiteral("Change"), money(o.changeAmount), p, true);
    }
}

}  // namespace

// Returns null when the printer has no bundle of formats or the bundle names no packer format that
// can be found; planPacker turns that into a refusal.
const PackerReceipt* PackerReceiptBuilder::formatFor(const StoreSnapshot& store, const Printer& printer)
{
    const Data& data = requireData(store);
    const VirtualReceipt* bundle = bundleOf(data, printer);
    return bundle ? formatById(data.packerReceipt, bundle->packerReceiptID) : nullptr;
}

// Writes the slip from top to bottom on the given builder, which must outlive the task. The other
// values are copies held by the coroutine, so the layout context stays valid while the header
// waits for the logo.
QCoro::Task<> PackerReceiptBuilder::_getPackerReceiptImage(IReceiptBuilder& b, ReceiptContext context, Printer printer,
                                                           PackerReceipt f, Order o, PackerChanges changes,
                                                           QList<OrderDetailHistory> histories, bool useEscPosBuilder)
{
    const StoreSnapshot& store = context.store();
    const Data& data = context.data();
    // The void flag is settled once here, and struck reads it for each row.
    const Ctx c{b, store, printer, f, o, orderStatusOf(o) == OrderStatus::Void};
    if (f.showHeader) {
        auto heading = header(c, context, useEscPosBuilder);
        co_await heading;
    }
    if (f.showCustomerInfo) writeCustomerDetails(b, o, f.customerInfoSize);
    // Not bound to the header switch; the format's remark setting is passed along instead.
    writeNotes(b, o, f.orderRemark, f.orderRemarkSize);
    // Stays 0 when the lines are hidden, and the payment block then shows that 0 as its item
    // count.
    int count = 0;
    if (f.showOrder) {
        count = orderBlock(c, changes, histories);
    }
    if (f.showPaymentInfo) paymentBlock(c, data, count);
    if (present(o.trackingNumber)) {
        b.moveY(10);
        b.write1(fixedItem(QStringLiteral("Tracking Number: ") + *o.trackingNumber, 14).setFontWeight());
        b.moveY(10);
    }
    // The code is left out for platform orders, orders that already have a customer and orders
    // paid through a third party account. An unpaid order gets one only if the format allows it,
    // and the order type must be enabled as well.
    if (!o.isThirdPartyOnlineOrderPlatform() && !present(o.customerID) && f.showBarcode &&
        (orderPaid(o) || f.printQRCodeUnpaidOrder) && !o.hasPayment(QStringLiteral("third party account")) &&
        f.printBarcodeByOrderType(o.orderType)) {
        const std::optional<Branch>& branch = context.preferences.branch;
        // The content is the order id, a comma and the branch name; without a branch the text ends
        // after the comma.
        b.drawQR(o.id + QStringLiteral(",") + (branch ? branch->name.value_or(QString()) : QString()),
                 Alignment::center, 0.4);
    }
    if (f.showTips) {
        if (!data.tipsSetting) throw std::logic_error("no tips setting");
        // Suggestions start from the total without the tip already given: 57.50 with a tip of 7.50
        // gives 50.00.
        writeTipSuggestion(b, *data.tipsSetting, o, o.totalAmount - o.tipsAmount, false);
    }
    b.moveY(12);
    if (present(f.footerText)) centred(b, *f.footerText, f.footerTextSize, false);
    b.moveY(f.footerSpace);
}

namespace {

// What a packer print needs once it is sure to print: the printer, its format and the changes.
struct PackerPlan {
    // All three are held by value, so a plan stays usable through the awaits that follow, whatever
    // becomes of the lookups it was made from.
    Printer printer;
    PackerReceipt format;
    PackerChanges changes;
};

// The plan, or why nothing prints (logged): "No Packer Printer Format" or "Nothing to print".
std::variant<PackerPlan, QString> planPacker(const ReceiptContext& context,
                                             const PosTerminalLocalPrinterSettingOption& option, const Order& order,
                                             const QList<OrderDetail>& details,
                                             const QList<OrderDetailHistory>& histories, bool ignoreChangeCheck)
{
    PackerPlan plan;
    const StoreSnapshot& store = context.store();
    plan.printer = storePrinter(store, option.id);
    // Logs the reason and returns it as text, which becomes the second alternative of the result.
    // The printer must be set in the plan before this is called, as the log line uses its name.
    const auto refuse = [&](const QString& why) {
        LogService::info(QStringLiteral("[PackerReceipt - ") + plan.printer.name.value_or(QString()) +
                         QStringLiteral("] ") + why);
        return why;
    };
    const PackerReceipt* format = PackerReceiptBuilder::formatFor(store, plan.printer);
    if (!format) return refuse(QStringLiteral("No Packer Printer Format"));
    // Copied because formatFor only lends a pointer.
    plan.format = *format;
    // Worked out even when the check is ignored, since the drawing takes its lines from these
    // lists.
    plan.changes = PackerReceiptBuilder::_getChanges(plan.printer, order, details, histories);
    // ignoreChangeCheck lifts this refusal alone; a missing format still stops the print.
    if (!plan.changes.areChangesEligibleForPrint() && !ignoreChangeCheck)
        return refuse(QStringLiteral("Nothing to print"));
    return plan;
}

QString printerLabel(const PackerPlan& plan, const PosTerminalLocalPrinterSettingOption& option)
{
    return plan.printer.name.value_or(QString()) + QStringLiteral("(") + option.ip + QStringLiteral(")");
}

}  // namespace

// Prints on a network printer. The result is a message for the caller: the reason when nothing
// prints, otherwise the fixed text at the end.
QCoro::Task<QString> PackerReceiptBuilder::printPackerReceipt(ReceiptContext context,
                                                              PosTerminalLocalPrinterSettingOption option, Order order,
                                                              QList<OrderDetail> details,
                                                              QList<OrderDetailHistory> histories,
                                                              bool ignoreChangeCheck, bool useEscPosBuilder)
{
    // An order without lines ends here, before any lookup and without a log entry.
    if (!order.hasDetails()) co_return QStringLiteral("Nothing to print");
    auto planned = planPacker(context, option, order, details, histories, ignoreChangeCheck);
    if (const QString* why = std::get_if<QString>(&planned)) co_return *why;
    // Refers into planned, which lives in the coroutine until the end, so it remains valid across
    // the awaits.
    const PackerPlan& plan = std::get<PackerPlan>(planned);
    std::unique_ptr<IReceiptBuilder> builder;
    if (useEscPosBuilder)
        builder = std::make_unique<tillprint::EscReceiptBuilder>();
    else
        builder = std::make_unique<tillprint::ImageReceiptBuilder>();
    // The builder choice is passed on as well because the header picks its fixed text sizes by it.
    auto drawn = _getPackerReceiptImage(*builder, context, plan.printer, plan.format, order, plan.changes, histories,
                                        useEscPosBuilder);
    co_await drawn;
    auto built = builder->build();
    const tillprint::ReceiptBuffer buffer = co_await built;
    PrinterPool* pool = PrinterPool::instance();
    logQueued(printerLabel(plan, option), QStringLiteral("Packer"),
              pool ? pool->addPrintJob(option.ip, buffer, option.beep) : QString());
    co_return QStringLiteral("Packer Receipt created");
}

// Prints on a system printer, which takes pictures, so the image builder is used without a choice.
// It returns nothing; planPacker logs its refusals.
QCoro::Task<> PackerReceiptBuilder::printPackerReceiptUSB(ReceiptContext context,
                                                          PosTerminalLocalPrinterSettingOption option, Order order,
                                                          QList<OrderDetail> details,
                                                          QList<OrderDetailHistory> histories, bool ignoreChangeCheck)
{
    if (option.ip != PrinterPool::usbKey || !order.hasDetails()) co_return;
    auto planned = planPacker(context, option, order, details, histories, ignoreChangeCheck);
    if (std::holds_alternative<QString>(planned)) co_return;
    const PackerPlan& plan = std::get<PackerPlan>(planned);
    tillprint::ImageReceiptBuilder builder;
    auto drawn = _getPackerReceiptImage(builder, context, plan.printer, plan.format, order, plan.changes, histories);
    co_await drawn;
    // Asks for the separate picture parts instead of the single buffer a network job uses, and
    // each part becomes a job in the order given.
    auto partsTask = builder.getRawReceiptParts();
    const QList<QByteArray> parts = co_await partsTask;
    const QString name = plan.printer.name.value_or(QString());
    // System printers are addressed by name, so without one there is no queue to put the parts in.
    if (name.isEmpty()) co_return;
    for (const QByteArray& part : parts) {
        PrinterPool* pool = PrinterPool::instance();
        logQueued(printerLabel(plan, option), QStringLiteral("Packer"),
                  pool ? pool->addUSBPrintJob(name, part) : QString());
    }
}

// Sorts the order's lines for this printer into known and added ones. It walks the order, not the
// send, so that lines printed earlier appear on the slip too; details only tells which lines
// belong to the present send.
PackerChanges PackerReceiptBuilder::_getChanges(const Printer& printer, const Order& order,
                                                const QList<OrderDetail>& details,
                                                const QList<OrderDetailHistory>& histories)
{
    PackerChanges changes;
    const auto historyOf = [&](const OrderDetail& line) -> const OrderDetailHistory* {
        for (const OrderDetailHistory& h : histories)
            if (line.id == std::optional<QString>(h.id)) return &h;
        return nullptr;
    };
    for (const OrderSeat& seat : order.seatList) {
        for (const OrderDetail& line : seat.detailsList) {
            if (line.isDeleted()) continue;
            const OrderDetailHistory* history = historyOf(line);
            // Separators go to both lists because either part may need them; orderBlock drops
            // those that separate nothing.
            if (line.breakLine) {
                changes.newDetails << line;
                changes.existingDetails << line;
                continue;
            }
            // One match is enough: a takeout line on a dine-in order prints if the printer handles
            // either type.
            if (!printer.hasOrderType(order.orderType) && !printer.hasOrderType(line.orderType.value_or(QString())))
                continue;
            const QString status = line.sendStatus.value_or(QString());
            const bool inSend =
                std::any_of(details.begin(), details.end(), [&](const OrderDetail& d) { return d.id == line.id; });
            // The send's lines are copies of the order's: the same record is the same id and content.
            const bool sameRecord = std::any_of(details.begin(), details.end(), [&](const OrderDetail& d) {
                return d.id == line.id && d.quantity == line.quantity && d.sendStatus == line.sendStatus;
            });
            // Added for the first time: the line is part of this send and has no earlier record,
            // so its whole quantity is new.
            if ((status == QLatin1String("new") || status == QLatin1String("no print")) && inSend && !history) {
                changes.newDetails << line;
            } else if (!history || history->quantity >= line.quantity) {
                // Nothing was added to this line. It is listed as known unless its status is still
                // new, which leaves out lines entered but not part of this send.
                if (status != QLatin1String("new")) changes.existingDetails << line;
            } else {
                // The quantity grew, for example from 3 to 5. The line is known for the earlier 3,
                // and counts as added for the other 2 only if the send holds this very state of
                // it.
                changes.existingDetails << line;
                if (sameRecord) changes.newDetails << line;
            }
            if (history) changes.hasHistory = true;
        }
    }
    // Collects the ids still present and not deleted, so that the records left without a line can
    // be told apart.
    QSet<QString> live;
    for (const OrderDetail& line : order.getDetails())
        if (!line.isDeleted() && line.id) live.insert(*line.id);
    // A record whose line was removed or deleted is not seen by the loop above, yet it still marks
    // the order as printed before.
    for (const OrderDetailHistory& h : histories)
        if (!live.contains(h.id)) changes.hasHistory = true;
    return changes;
}
