// The sales receipt drawn for a built-in printer.
#include <stdexcept>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "receipt_generator/canvas/canvas_painter.h"
#include "receipt_generator/canvas/print_utils.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/math_utils.h"

namespace {

using MathUtils::currencyFormat;
using receipts::decimalText;
using receipts::present;

// The printer whose languages and format the receipt follows.
Printer receiptPrinter(const ReceiptContext& context)
{
    const Data& data = context.data();
    const QString& brand = context.preferences.deviceBrand;
    // For these two brands the printer is searched for in the configuration's list. Other brands
    // take it from the terminal setting further down, so each branch has its own missing-data
    // errors.
    if (brand == QLatin1String("pax") || brand == QLatin1String("wiseasy")) {
        for (const Printer& p : data.printers) {
            bool bundled = false;
            // A printer counts as bundled only if its virtual receipt id matches an entry that
            // itself names a sales receipt. A match without a sales receipt id leaves the printer
            // out.
            for (const VirtualReceipt& vr : data.virtualReceipts)
                if (present(vr.salesReceiptID) && p.virtualReceiptID && vr.id == *p.virtualReceiptID) bundled = true;
            if (!bundled) continue;
            // The flag is demanded only of bundled printers, since the others were skipped above.
            // The check must stay ahead of the dereference below.
            if (!p.selfOrderPrinter)
                throw std::invalid_argument("A printer does not say whether it is a self-order printer");
            // The first bundled printer not meant for self-ordering wins, so the list's order
            // decides between several candidates.
            if (!*p.selfOrderPrinter) return p;
        }
        // Also reached when bundled printers exist but all of them are self-order printers.
        throw std::invalid_argument("No printer with a sales receipt format");
    }
    const std::optional<PosTerminalSetting>& setting = context.preferences.posTerminalSetting;
    if (!setting) throw std::invalid_argument("No terminal setting stored");
    // Guards the call to first() below, which must not run on an empty list.
    if (setting->localPrinterSetting.salesPrinters.isEmpty())
        throw std::invalid_argument("The terminal has no sales printer");
    return receipts::storePrinter(context.store(), setting->localPrinterSetting.salesPrinters.first().id);
}

// The paper's measures the sales receipt draws with.
struct PageMeasures {
    double w = 0, L = 0, R = 0, M = 0;
    // Draws the rule at the painter's current height and moves the cursor 10 down, so the next
    // block starts clear of it.
    void line(CanvasPainter& c) const
    {
        c.drawLine(w, L, R);
        c.cursorY += 10;
    }
};

// The money rows, from the subtotal to the total.
void drawTotals(CanvasPainter& c, const PageMeasures& page, const Order& o, bool displayDiscount)
{
    const double w = page.w, L = page.L, R = page.R;
    // Both the setting and a real discount are needed. With a discount of 5 and the setting on,
    // the rows run Pre-discount Subtotal, discounts, Subtotal. With it off, the first row is
    // plainly "Subtotal", the discount rows still print and the second subtotal is dropped.
    const bool preDiscount = displayDiscount && o.totalDiscountAmount > 0;
    // The sign goes in front of the formatted text, so discounts are passed in as positive
    // amounts.
    const auto row = [&](double amount, const QString& label, const QString& sign = QString()) {
        c.pairedRow(sign + currencyFormat(amount), label, w, L, R, 25);
    };
    row(o.preDiscountSubtotalAmount,
        preDiscount ? QStringLiteral("Pre-discount Subtotal") : QStringLiteral("Subtotal"));
    if (o.itemDiscountAmount > 0) row(o.itemDiscountAmount, QStringLiteral("Item Discount"), QStringLiteral("-"));
    if (o.orderDiscountAmount > 0) row(o.orderDiscountAmount, QStringLiteral("Order Discount"), QStringLiteral("-"));
    if (preDiscount) row(o.remainingSubtotalAmount, QStringLiteral("Subtotal"));
    // An absent surcharge counts as 0 here, which keeps the dereference from running on an empty
    // optional.
    if (o.totalSurchargeAmount.value_or(0) > 0) row(*o.totalSurchargeAmount, QStringLiteral("Surcharge"));
    if (o.gratutityAmount > 0) row(o.gratutityAmount, QStringLiteral("Gratuity"));
    if (o.serviceChargeAmount > 0) row(o.serviceChargeAmount, QStringLiteral("Service Charge"));
    // Tax has no test for zero, unlike the optional charges around it, so an untaxed order still
    // shows the row.
    row(o.totalTaxAmount, QStringLiteral("Tax"));
    if (o.tipsAmount > 0) row(o.tipsAmount, QStringLiteral("Tip"));
    // Amount and label are drawn at the same height, and the cursor moves down only after both.
    c.drawRightItem(currencyFormat(o.totalAmount), w, R, 30);
    const auto total = c.drawItem(QStringLiteral("Total"), QPointF(L, c.cursorY), w, 30, 400, 0, Qt::AlignRight);
    c.cursorY += total.height + 10;
}

// What a card would add (or cash take off) on an order not yet paid.
void drawPaymentAdjustment(CanvasPainter& c, const PageMeasures& page, const Order& o, const TipsSetting& t)
{
    const double w = page.w, L = page.L, R = page.R;
    const bool noPayments = o.paymentList.isEmpty();
    // Type 0 shows a card surcharge and type 1 a cash discount. Any other type draws nothing.
    if (t.paymentAdjustmentType == 0) {
        // A surcharge already recorded on the order takes precedence, and the last one counts.
        // Only without one is it worked out from the settings, in cents on the order's total.
        const double s = o.surchargeList.isEmpty()
                             ? Cents::toAmount(t.cardSurchargeCents(Cents::fromAmount(o.totalAmount), true))
                             : o.surchargeList.last().amount;
        QString label = QStringLiteral("Credit card surcharge");
        // The rate is added to the label only when the flag is 0.
        if (t.ccSurchargeFlag == 0)
            label += QStringLiteral(" (") + decimalText(t.ccSurchargeValue) + QStringLiteral("%)");
        c.pairedRow(currencyFormat(s), label, w, L, R, 20);
        c.cursorY += 5;
        // Without payments the card total is worked out: 100.00 plus a surcharge of 3.00 gives
        // 103.00. An open order that already has payments shows the last payment's amount instead.
        const double cardTotal =
            noPayments ? MathUtils::roundToPrecision(o.totalAmount + s) : o.paymentList.last().paidAmount;
        c.pairedRow(decimalText(cardTotal), QStringLiteral("Credit card Total"), w, L, R, 20);
    } else if (t.paymentAdjustmentType == 1) {
        // The cash discount is worked out on the subtotal, whereas the card surcharge above starts
        // from the total.
        const double d = Cents::toAmount(t.cashDiscountCents(Cents::fromAmount(o.subtotalAmount)));
        QString label = QStringLiteral("Cash discount");
        if (t.cashDiscountFlag == 0)
            label += QStringLiteral(" (") + decimalText(t.cashDiscountValue) + QStringLiteral("%)");
        c.pairedRow(currencyFormat(d), label, w, L, R, 20);
        c.cursorY += 5;
        // The discount is rounded before it is taken off: a total of 108.00 with a discount of
        // 4.00 gives 104.00.
        c.pairedRow(currencyFormat(o.totalAmount - MathUtils::roundToPrecision(d)), QStringLiteral("Cash Total"), w, L,
                    R, 20);
    }
}

// The payments taken.
void drawPayments(CanvasPainter& c, const PageMeasures& page, const Order& o)
{
    // Leaving here also skips the gap at the end, so an order without payments gets no blank
    // space.
    if (o.paymentList.isEmpty()) return;
    const double w = page.w, L = page.L, R = page.R;
    for (const PaymentDetail& p : o.paymentList) {
        // The amount is drawn first because its width, plus 20, goes into the label's call below.
        const double q = c.drawRightItem(currencyFormat(p.paidAmount), w, R, 30).width;
        // A credit payment prints its note in place of the bare type.
        const QString type = p.paymentType == QLatin1String("credit") ? p.paymentTypeNote : p.paymentType;
        const auto t =
            c.drawItem(QStringLiteral("Paid ") + capitalised(type), QPointF(L, c.cursorY), w, 30, 400, q + 20);
        c.cursorY += t.height;
    }
    c.cursorY += 10;
}

// The card payment's block.
void drawCard(CanvasPainter& c, const PageMeasures& page, const CcTransactionResponse& card, bool paxDetails)
{
    const double w = page.w, L = page.L, R = page.R;
    c.drawLine(w, L, R);
    c.cursorY += 20;
    // Without a name the row keeps its place, with the label "Card Holder" and an empty value.
    c.pairedRow(card.nameOnCard, card.nameOnCard.isEmpty() ? QStringLiteral("Card Holder") : QStringLiteral("Name"), w,
                L, R);
    // Only the last four characters are printed, so a number ending in 1234 shows as XXXX1234. A
    // shorter text is taken whole.
    c.pairedRow(QStringLiteral("XXXX") + card.cardNum.right(4), QStringLiteral("Account"), w, L, R);
    c.pairedRow(capitalised(card.cardType), QStringLiteral("Card Type"), w, L, R);
    c.pairedRow(card.authCode, QStringLiteral("Auth Code"), w, L, R);
    c.pairedRow(capitalised(card.status), QStringLiteral("Transaction Type"), w, L, R);
    c.cursorY += 10;
    // The text is a flat list of label and value in turn: "A|1|B|2" gives the rows A with 1 and B
    // with 2. Empty fields survive the split, so later pairs stay aligned.
    if (present(card.additionalInfo) && paxDetails) {
        const QStringList parts = card.additionalInfo->split(QLatin1Char('|'));
        // A last part without a partner prints as a label alone.
        for (qsizetype i = 0; i < parts.size(); i += 2) {
            c.pairedRow(i + 1 < parts.size() ? parts[i + 1] : QString(), parts[i], w, L, R);
            c.cursorY += 10;
        }
    }
    page.line(c);
    c.pairedRow(currencyFormat(card.totalAmount), QStringLiteral("Amount"), w, L, R, 30);
    c.cursorY += 20;
}

}  // namespace

// Offers fixed amounts on small orders and percentages on larger ones, with the store's threshold
// deciding. Slots set to zero or less are left out, so the list can hold from none to four
// entries, in slot order.
QList<PrintUtils::TipSelection> PrintUtils::_populateTips(const ReceiptContext& context, const Order& order)
{
    // The local pointer keeps the data alive while the reference to its tip settings is in use. An
    // absent snapshot, absent data and absent settings all end in the same error.
    const std::shared_ptr<const Data> data = context.snapshot ? context.snapshot->data() : nullptr;
    if (!data || !data->tipsSetting) throw std::invalid_argument("The store has no tip settings");
    const TipsSetting& t = *data->tipsSetting;
    // With a subtotal of 50, an order discount of 5 and tax of 4, the base is 45 when tips are
    // reckoned before tax and 49 otherwise.
    const double base =
        order.subtotalAmount - order.orderDiscountAmount + (t.isTipBeforeTax ? 0.0 : order.totalTaxAmount);
    QList<TipSelection> tips;
    // A base equal to the threshold still gets the fixed amounts.
    if (t.tipsThreshold >= base) {
        // The empty percentage marks a fixed amount, and the receipt then prints no percent
        // figure.
        for (double amount : {t.tip1Amt, t.tip2Amt, t.tip3Amt, t.tip4Amt})
            if (amount > 0) tips.append({std::nullopt, MathUtils::roundToPrecision(amount)});
    } else {
        // With a base of 45, a slot of 18 gives 18 / 100 * 45 = 8.10.
        for (double perc : {t.tip1Perc, t.tip2Perc, t.tip3Perc, t.tip4Perc})
            if (perc > 0) tips.append({perc, MathUtils::roundToPrecision(perc / 100 * base)});
    }
    return tips;
}

// Draws the receipt from top to bottom on one painter. Each block starts at the cursor the
// previous one left, so the order of the blocks here is the order on paper. Required settings that
// are absent throw, and as text is returned only at the end, the caller then gets no partial
// receipt.
QString PrintUtils::generateSunmiReceipt(const ReceiptContext& context, const Order& o,
                                         const std::optional<CcTransactionResponse>& cc)
{
    const Data& data = context.data();
    const Printer printer = receiptPrinter(context);
    // The chain runs from printer to bundle to sales format. A break at either step leaves the
    // pointer null and ends in the one error below.
    const VirtualReceipt* bundle = receipts::bundleOf(data, printer);
    const SalesReceipt* format = bundle ? receipts::formatById(data.salesReceipt, bundle->salesReceiptID) : nullptr;
    if (!format) throw std::invalid_argument("The printer has no sales receipt format");
    const SalesReceipt& f = *format;
    const Paper paper = salesPaper(context.preferences.receiptPaperSize);
    const double w = paper.width, L = paper.left, R = paper.right, M = paper.centring;
    const PageMeasures page{w, L, R, M};

    CanvasPainter c(paper.fontScale, paper.widthFactor);
    const auto line = [&] { page.line(c); };
    if (f.showLogo) _drawLogo(c, context, w);
    c.drawCenterText(QStringLiteral("#") + o.orderNumber, w, M, 35);
    // An order of type "stay" needs a table name to be headed "Dine In". Without one its raw type
    // is printed, capitalised.
    const bool dineIn = o.orderType == QLatin1String("stay") && present(o.tableName);
    c.drawCenterText(capitalised(dineIn ? QStringLiteral("Dine In") : o.orderType), w, M, 35);
    c.cursorY += 10;

    // Kept for later, because the first row, the branch's name, also goes into the QR code. The
    // list is never empty: branchRows returns four rows or throws.
    const QStringList storeRows = branchRows(context);
    for (const QString& row : storeRows) c.drawCenterText(row, w, M, 25);
    c.cursorY += 20;
    line();

    if (paper.handheld && o.orderType == QLatin1String("stay")) {
        c.drawItem(QStringLiteral("Table: ") + o.tableName.value_or(QString()), QPointF(5, c.cursorY), w, 20);
        const auto guests = c.drawRightItem(QStringLiteral("Guests: ") + QString::number(o.numOfGuest), w, R, 20);
        c.cursorY += guests.height + 10;
    }
    // The time falls back from last change to creation to the present moment, so a date is printed
    // in each case.
    const DateTime when = o.lastModified ? *o.lastModified : o.created ? *o.created : Clock::current().now();
    c.drawItem(usDateTime(when.toLocal()), QPointF(L, c.cursorY), w, 20);
    const auto server = c.drawRightItem(QStringLiteral("Server: ") + o.serverName, w, R, 20);
    c.cursorY += server.height + 10;
    line();

    // The setting must exist, be switched on and meet a non-empty name. An unset switch counts as
    // off.
    if (data.selfOrderSetting && data.selfOrderSetting->displayCustomerName.value_or(false) &&
        present(o.customerName)) {
        const auto t = c.drawItem(QStringLiteral("Customer: ") + *o.customerName, QPointF(L, c.cursorY), w, 20);
        c.cursorY += t.height + 10;
    }
    line();
    if (paper.handheld && present(o.taxExemptID)) {
        const auto t = c.drawItem(QStringLiteral("TAX EXEMPT: ") + *o.taxExemptID, QPointF(5, c.cursorY), w, 20);
        c.cursorY += t.height + 10;
        line();
    }

    // The last argument turns on line prices, which the kitchen ticket leaves off.
    _drawItemDetails(c, context, o.seatList, printer, w, M, L, R, true);
    line();

    if (!data.posDisplaySetting) throw std::invalid_argument("The configuration has no display settings");
    drawTotals(c, page, o, data.posDisplaySetting->displayDiscount);
    line();

    const bool noPayments = o.paymentList.isEmpty();
    // Also runs for an open order with part payments, which is why the helper handles a non-empty
    // payment list.
    if ((orderStatusOf(o) == OrderStatus::Open || noPayments) && data.tipsSetting)
        drawPaymentAdjustment(c, page, o, *data.tipsSetting);

    drawPayments(c, page, o);

    // The extra card details are drawn only on the "pax" brand.
    if (cc) drawCard(c, page, *cc, context.preferences.deviceBrand == QLatin1String("pax"));

    if (present(o.trackingNumber)) {
        c.drawCenterText(QStringLiteral("Tracking Number: ") + *o.trackingNumber, w, M, 30);
        c.cursorY += 10;
    }
    const bool paid = orderPaid(o);
    // Suggestions are for bills still to be paid. Store tip settings become mandatory only in
    // here, as _populateTips throws without them.
    if (f.showTips && !paid) {
        c.cursorY += 20;
        c.drawCenterText(QStringLiteral("Tip Suggestion"), w, M, 20);
        for (const TipSelection& tip : _populateTips(context, o)) {
            // A fixed tip has no percentage, so its row starts directly at the bracket. A tip of
            // 8.10 on a total of 49.00 prints a total of 57.10.
            const QString percent =
                tip.percentage ? QString::number(qint64(*tip.percentage)) + QStringLiteral("%") : QString();
            c.drawCenterText(percent + QStringLiteral(" (Tip: ") + currencyFormat(tip.amount) +
                                 QStringLiteral(" Total: ") + currencyFormat(tip.amount + o.totalAmount) +
                                 QStringLiteral(")"),
                             w, M, 20);
        }
        c.cursorY += 20;
    }
    if (f.showBarcode && paid) {
        c.cursorY += 20;
        // The code holds the order's id and the branch's name, joined by a comma.
        const QImage qr = tillprint::qrPicture(o.id + QStringLiteral(",") + storeRows.first(), 200);
        // When no picture could be made, the receipt goes on without it and only the gap above
        // remains.
        if (!qr.isNull()) {
            // Centred on the full paper width: a picture 200 wide on 576 starts at 188.
            c.drawImage(qr, (w - qr.width()) / 2, c.cursorY);
            c.cursorY += qr.height() + 40;
        }
    }
    // A void order is left unmarked, although it may not be paid either.
    if (!paid && orderStatusOf(o) != OrderStatus::Void) {
        c.drawCenterText(QStringLiteral("Unpaid"), w, M, 30);
        c.cursorY += 20;
    }
    if (f.showFooter) {
        c.drawCenterText(f.footerText, w, M, 30);
        c.cursorY += 20;
    }
    c.cursorY += 20;
    return c.finish(w);
}
