// The merchant's card slip drawn for a built-in printer.
#include <stdexcept>

#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/canvas/canvas_painter.h"
#include "receipt_generator/canvas/print_utils.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "utils/math_utils.h"

namespace {

using MathUtils::currencyFormat;
using receipts::present;

// The first virtual receipt with type 1 decides the format; later ones of that type are not looked
// at. A null result makes the caller return an empty string instead of a slip.
const SalesReceipt* slipFormat(const Data& data)
{
    for (const VirtualReceipt& vr : data.virtualReceipts)
        if (vr.receiptTypeID == 1) return receipts::formatById(data.salesReceipt, vr.salesReceiptID);
    return nullptr;
}

// The suggestions as one text of rows; the tip's base is the sale amount.
QString tipSuggestionRows(const TipsSetting& tips, const CcTransactionResponse& t, bool* withHeading)
{
    // Until a tip is recorded, the rows carry boxes to tick and a custom line follows them. Once
    // there is one, the same rows print without boxes.
    const bool checkbox = !(t.tipAmount > 0);
    const QList<double> amounts = tips.getAmountTipsList(QString());
    const QList<double> percents = tips.getPercentTipsList(QString());
    *withHeading = !amounts.isEmpty() || !percents.isEmpty();
    const double base = t.saleAmount;
    QStringList rows;
    // The fixed amounts apply up to and including the threshold, the percentages above it. With a
    // threshold of 10, a sale of 10 lists amounts and a sale of 10.01 lists percentages.
    if (tips.tipsThreshold >= base) {
        for (double a : amounts)
            rows << (checkbox ? QStringLiteral("□ Tip: ") : QStringLiteral("Tip: ")) + currencyFormat(a) +
                        QStringLiteral(" Total: ") + currencyFormat(a + t.saleAmount);
    } else {
        for (double p : percents) {
            // For a sale of 50 and 18 percent, the tip is 50 * 18 / 100 = 9 and the total shown is
            // 59.
            const double tip = base * p / 100;
            rows << (checkbox ? QStringLiteral("□ ") : QString()) + receipts::decimalText(p) +
                        QStringLiteral("% (Tip: ") + currencyFormat(tip) + QStringLiteral(" Total: ") +
                        currencyFormat(t.saleAmount + tip) + QStringLiteral(")");
        }
    }
    // The empty string puts a blank line between the suggestions and the custom row.
    if (checkbox)
        rows << QString() << QStringLiteral("□ $__________  $_________") << QStringLiteral("   Custom Tip   Total");
    return rows.join(QLatin1Char('\n'));
}

}  // namespace

// Draws the slip strictly from top to bottom, so each block starts where the previous one left the
// cursor and moving a block moves its place on paper. Returns the picture as Base64, or an empty
// string when the store has no slip format. Missing store data, transaction time or tip settings
// that the format calls for, and an unreadable signature, throw std::invalid_argument.
QString PrintUtils::generateCCTransactionReceipt(const ReceiptContext& context, const CcTransactionResponse& t)
{
    // Held until the function ends, because the format looked up in this data is used by reference
    // down to the last block.
    const std::shared_ptr<const Data> data = context.snapshot ? context.snapshot->data() : nullptr;
    if (!data) throw std::invalid_argument("No store configuration");
    const SalesReceipt* format = slipFormat(*data);
    if (!format) return {};
    const SalesReceipt& f = *format;
    const Paper paper = slipPaper(context.preferences.receiptPaperSize);
    const double w = paper.width, L = paper.left, R = paper.right, M = paper.centring;
    constexpr int bold = 700;

    CanvasPainter c(paper.fontScale, paper.widthFactor);
    if (f.showLogo) _drawLogo(c, context, w);
    if (f.showOrderNumber && !t.invoiceNumber.isEmpty())
        c.drawCenterText(QStringLiteral("#") + t.invoiceNumber, w, M, f.orderNumberSize, bold);
    if (f.showStoreInfo)
        for (const QString& row : branchRows(context)) c.drawCenterText(row, w, M, f.storeInfoSize);
    if (!f.headerText.isEmpty()) c.drawCenterText(f.headerText, w, M, f.storeInfoSize);
    c.cursorY += 30;
    if (f.showOrderTime) {
        if (!t.transactionTime) throw std::invalid_argument("The transaction has no time");
        const QString time = DateTimeExtension::format(t.transactionTime->toLocal(), QStringLiteral("M/d/yy hh:mm a"));
        const auto shown = c.drawItem(time, QPointF(L, c.cursorY), w, f.orderTimeSize);
        // The time moves the cursor only when no server name follows. Otherwise both share one
        // line, the time on the left and the server on the right, and the server's height moves
        // the cursor.
        if (!f.showCashierInfo) c.cursorY += shown.height;
    }
    if (f.showCashierInfo) {
        const auto shown =
            c.drawRightItem(QStringLiteral("Server: ") + t.serverName.value_or(QString()), w, R, f.cashierInfoSize);
        c.cursorY += shown.height;
    }
    c.drawLine(w, L, R);
    const auto row = [&](const QString& value, const QString& label) { c.pairedRow(value, label, w, L, R, 9, bold); };
    if (!t.invoiceNumber.isEmpty()) row(t.invoiceNumber, QStringLiteral("Order #"));
    row(t.nameOnCard, QStringLiteral("Name"));
    row(QStringLiteral("XXXX") + t.cardNum.right(4), QStringLiteral("Account"));
    row(t.cardType, QStringLiteral("Card Type"));
    row(t.authCode, QStringLiteral("Auth Code"));
    row(t.posReferenceNumber, QStringLiteral("Ref ID"));
    row(t.status, QStringLiteral("Transaction Type"));
    c.drawLine(w, L, R);
    if (t.gratuityAmount > 0) row(currencyFormat(t.gratuityAmount), QStringLiteral("Gratuity"));
    row(currencyFormat(t.saleAmount), QStringLiteral("Amount"));

    // A transaction without a type compares unequal here and is handled as an ordinary card
    // payment.
    const bool ebt = t.transactionType == std::optional<QString>(QStringLiteral("ebt"));
    const bool refund = t.status == QLatin1String("Refund") || t.status == QLatin1String("Return");
    const bool isVoid = t.status == QLatin1String("Void");
    if (ebt) {
        c.drawLine(w, L, R);
        // A food card shows its balance even at zero; another card type shows it only when there
        // is something left. The cash balance below follows the same rule.
        if (t.cardType == QLatin1String("food") || t.ebtFoodBalance > 0)
            c.cursorY += c.drawItem(QStringLiteral("EBT Food Stamp Balance: ") + currencyFormat(t.ebtFoodBalance),
                                    QPointF(L, c.cursorY), w, 9)
                             .height;
        if (t.cardType == QLatin1String("cash") || t.ebtCashBalance > 0)
            c.cursorY += c.drawItem(QStringLiteral("EBT Cash Balance: ") + currencyFormat(t.ebtCashBalance),
                                    QPointF(L, c.cursorY), w, 9)
                             .height;
    } else if (!refund && (!f.showTips || t.tipAmount > 0)) {
        // This block is reached with a tip present or with tip suggestions switched off. An open
        // sale without a tip gets wide gaps of 28 and blanks to write on. The same sale in a
        // closed batch keeps the wide gaps but prints its figures, while a tipped or voided one
        // prints figures with gaps of 10.
        const bool given = t.tipAmount > 0 || isVoid;
        const double gap = given ? 10 : 28;
        const bool filled = given || t.isBatchClosed;
        const QString blank(16, QLatin1Char('_'));
        // Drawing at the right leaves the cursor in place, so the helper adds the height itself to
        // stack its texts.
        const auto right = [&](const QString& text) { c.cursorY += c.drawRightItem(text, w, R, 9, bold).height; };
        c.cursorY += gap;
        right(QStringLiteral("Tip"));
        right(filled ? currencyFormat(t.tipAmount) : blank);
        c.cursorY += gap;
        right(QStringLiteral("Total"));
        right(filled ? currencyFormat(t.totalAmount) : blank);
    }
    if (!refund && !isVoid) {
        c.cursorY += 12;
        if (f.showTips) {
            // The tip settings are required only when the format shows tips and the transaction is
            // neither a refund nor void.
            if (!data->tipsSetting) throw std::invalid_argument("The store has no tip settings");
            bool heading = false;
            const QString rows = tipSuggestionRows(*data->tipsSetting, t, &heading);
            c.cursorY += 20;
            if (heading) c.drawCenterText(QStringLiteral("Tip Suggestion"), w, M, 9);
            // All rows go in as one text, so the 10 pixels that follow a centred text are added
            // once after the block and not between its rows.
            c.drawCenterText(rows, w, M, 9, bold);
            c.cursorY += 10;
        }
    }
    if (!ebt) {
        c.cursorY += 20;
        c.drawCenterText(QStringLiteral("I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO THE CARD ISSUER AGREEMENT"),
                         w, M, 9);
        c.cursorY += 8;
        if (present(t.signature)) {
            // Strict decoding yields no bytes on any invalid character, which leaves the image
            // null and ends in the exception below, so no slip is made with a damaged signature.
            const auto bytes =
                QByteArray::fromBase64Encoding(t.signature->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            const QImage signature = bytes ? QImage::fromData(*bytes) : QImage();
            if (signature.isNull()) throw std::invalid_argument("The signature is not a picture");
            // Centred on the same width as the centred texts: with 400 available, a signature 200
            // wide starts at 100. Drawing an image does not move the cursor, hence the next step.
            c.drawImage(signature, (c.widthFactor * w - signature.width()) / 2, c.cursorY);
            c.cursorY += signature.height();
        } else {
            // Without a stored signature, this leaves room above the line to sign by hand.
            c.cursorY += 50;
        }
        c.drawLine(w, L, R);
        c.drawCenterText(QStringLiteral("Signature"), w, M, 9);
        c.cursorY += 6;
        c.drawCenterText(QStringLiteral("(Merchant Copy)"), w, M, 9);
    }
    // The picture ends at the cursor, so whatever is drawn last must have moved it, or it would be
    // cut off.
    return c.finish(w);
}
