/*
 * Holds the layout pieces shared by the drawn receipts, and draws the kitchen ticket from them.
 * The paper tables give a receipt its width, margins and scales, which the caller passes on to the
 * drawing helpers. Those helpers share the caller's painter: each draws at its cursor and moves it
 * down, so blocks must be called in print order. Missing configuration is reported by exceptions.
 * The decoded logo is the one thing kept between calls.
 */
#include "receipt_generator/canvas/print_utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "extensions/date_time_extension.h"
#include "models/general/menu/item_name_util.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "receipt_generator/canvas/canvas_painter.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// The printer's languages in print order; each must carry its place.
QList<PrinterLanguage> orderedLanguages(const Printer& printer)
{
    // Sorts a copy, so the printer record keeps its own order.
    QList<PrinterLanguage> languages = printer.languages;
    // All indexes are checked before the sort, because its comparison dereferences them.
    for (const PrinterLanguage& l : languages)
        if (!l.orderIndex) throw std::invalid_argument("A printer language has no order index");
    // Languages with equal indexes stay in their configured order.
    std::stable_sort(languages.begin(), languages.end(),
                     [](const PrinterLanguage& a, const PrinterLanguage& b) { return *a.orderIndex < *b.orderIndex; });
    return languages;
}

// Builds the count and the price for one unit: quantity 2 with a total of 3.00 gives "x2" and
// 1.50. A single unit shows no count, and a total of zero shows no price.
QString optionSuffix(int quantity, double totalAmount)
{
    QString out;
    if (quantity >= 2) out += QStringLiteral(" x") + QString::number(quantity);
    if (totalAmount > 0) out += QLatin1Char(' ') + MathUtils::currencyFormat(totalAmount / quantity);
    return out;
}

}  // namespace

// The values follow the field order of Paper: width, left, right, centring, font scale, width
// factor, handheld. Named sizes must match exactly, including case. Any other name gets the 576
// layout and counts as handheld if it contains "handpos" in any case.
PrintUtils::Paper PrintUtils::salesPaper(const QString& paperSize)
{
    if (paperSize == QLatin1String("sunmiHandPos")) return {420, 15, 50, 0, 0.7, 0.9, true};
    if (paperSize == QLatin1String("paxHandpos")) return {404, 0, 0, 0, 1.0, 1.0, true};
    if (paperSize == QLatin1String("codepayHandPos")) return {384, 0, 0, 0, 0.7, 0.9, true};
    if (paperSize == QLatin1String("48mm")) return {370, 0, 10, 50, 1.0, 1.0, false};
    if (paperSize == QLatin1String("58mm")) return {550, 70, 70, 200, 1.0, 1.0, false};
    return {576, 5, 5, 0, 1.0, 1.0, paperSize.toLower().contains(QLatin1String("handpos"))};
}

// Differs from the sales table in the font scale of 3.0 on the last three layouts. It has no row
// for "paxHandpos", which therefore gets the 576 layout.
PrintUtils::Paper PrintUtils::slipPaper(const QString& paperSize)
{
    if (paperSize == QLatin1String("sunmiHandPos")) return {420, 15, 50, 0, 0.7, 0.9, true};
    if (paperSize == QLatin1String("codepayHandPos")) return {384, 0, 0, 0, 0.7, 0.9, true};
    if (paperSize == QLatin1String("48mm")) return {370, 0, 10, 50, 3.0, 1.0, false};
    if (paperSize == QLatin1String("58mm")) return {550, 70, 70, 200, 3.0, 1.0, false};
    return {576, 5, 5, 0, 3.0, 1.0, false};
}

QImage PrintUtils::logoImage(const QString& source, double w)
{
    struct Cached {
        QString source;
        int width = 0;
        QImage image;
    };
    // One entry shared by all calls. It is keyed by source text and target width, so a new logo or
    // another paper size decodes afresh and replaces it.
    static Cached cached;
    if (source.isEmpty()) return {};
    // Half the receipt width: 576 gives 288 and 420 gives 210.
    const int target = int(std::lround(w * 0.5));
    if (cached.source == source && cached.width == target) return cached.image;
    QImage decoded = QImage::fromData(QByteArray::fromBase64(source.toLatin1()));
    // Throws before the cache is touched, so a bad logo does not displace the last good one.
    if (decoded.isNull()) throw std::runtime_error("The company logo is not a picture");
    // Wide pictures are shrunk with their proportions kept. Narrow ones are not enlarged.
    if (decoded.width() > target) decoded = decoded.scaledToWidth(target, Qt::SmoothTransformation);
    cached = {source, target, decoded};
    return decoded;
}

void PrintUtils::_drawLogo(CanvasPainter& c, const ReceiptContext& context, double w)
{
    // The company is required even when there turns out to be no logo to draw.
    if (!context.data().company) throw std::invalid_argument("The configuration has no company");
    const QImage logo = logoImage(context.logo, w);
    // Without a logo the cursor stays put, so no blank space is left.
    if (logo.isNull()) return;
    // Centred on the width after the paper's factor: 420 * 0.9 is 378, so a logo 210 wide starts
    // at 84.
    c.drawImage(logo, (c.widthFactor * w - logo.width()) / 2, c.cursorY);
    c.cursorY += logo.height() + 20;
}

// Returns exactly four rows, with the name first, which the sales receipt relies on for its QR
// code. City, state and zip may be missing. Their row is still printed, with its comma and space.
QStringList PrintUtils::branchRows(const ReceiptContext& context)
{
    const std::optional<Branch>& b = context.preferences.branch;
    if (!b || !b->name || !b->street || !b->phone)
        throw std::invalid_argument("The stored branch lacks its name, street or phone");
    return {*b->name, *b->street,
            b->city.value_or(QString()) + QStringLiteral(", ") + b->state.value_or(QString()) + QLatin1Char(' ') +
                b->zip.value_or(QString()),
            *b->phone};
}

// The AM or PM mark comes from the 24-hour value: hour 0 is AM and hour 12 is PM. The time is
// printed as given, so callers convert it to local time first.
QString PrintUtils::usDateTime(const DateTime& t)
{
    return DateTimeExtension::format(t, QStringLiteral("M/d/y h:mm")) +
           (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

void PrintUtils::_drawItemDetails(CanvasPainter& c, const ReceiptContext& context, const QList<OrderSeat>& seats,
                                  const Printer& printer, double w, double centringMargin, double left, double right,
                                  bool showPrice)
{
    const QList<PrinterLanguage> languages = orderedLanguages(printer);
    const StoreSnapshot& store = context.store();
    // Headers need more than one seat and this one paper size. Elsewhere the seats' lines follow
    // each other without a heading.
    const bool seatHeaders = seats.size() > 1 && context.preferences.receiptPaperSize == QLatin1String("sunmiHandPos");
    const double x1 = left + 35;
    for (const OrderSeat& seat : seats) {
        // A seat without lines gets no header. Seat 0 holds the shared dishes and is headed
        // "Share".
        if (seatHeaders && !seat.detailsList.isEmpty()) {
            c.drawCenterText(seat.seat == 0 ? QStringLiteral("======== Share ========")
                                            : QStringLiteral("======== Seat ") + QString::number(seat.seat) +
                                                  QStringLiteral(" ========"),
                             w, centringMargin, 30);
            c.cursorY += 10;
        }
        for (const OrderDetail& line : seat.detailsList) {
            // Such an entry stands only for a rule across the paper, so the rest of its fields are
            // skipped.
            if (line.breakLine) {
                c.drawLine(w, left, right);
                c.cursorY += 3;
                continue;
            }
            for (qsizetype i = 0; i < languages.size(); ++i) {
                const int lang = languages[i].languageID;
                // Quantity and price belong to the first language's row. Further languages repeat
                // only the name beneath it.
                const QString quantity = i == 0 ? QString::number(line.quantity) : QString();
                const CanvasPainter::Text q = c.drawItem(quantity, QPointF(left, c.cursorY), w, 25);
                double p = 0;
                // The price is drawn before the name, as its width plus 20 goes into the name's
                // call. Without a price this stays 0.
                if (showPrice && i == 0)
                    p = c.drawRightItem(MathUtils::currencyFormat(line.subtotalAmount), w, right, 25).width + 20;
                QString name = ItemNameUtil::getItemName(store, line.menuItemID, lang).trimmed();
                // The stored variant name only decides whether brackets are printed. The text
                // inside is looked up by language.
                if (receipts::present(line.variantName))
                    name += QStringLiteral("(") +
                            ItemNameUtil::getVariantName(store, line.variantID.value_or(0), lang) + QStringLiteral(")");
                const CanvasPainter::Text n = c.drawItem(name, QPointF(x1, c.cursorY), w, 25, 400, q.width + p);
                c.cursorY += n.height + 5;
            }
            QString note = line.note.value_or(QString());
            // A charge without a note still prints: the text then consists of the bracketed price
            // alone.
            if (line.notePrice > 0)
                note += QStringLiteral(" (+") + MathUtils::currencyFormat(line.notePrice) + QStringLiteral(")");
            if (!note.isEmpty()) {
                const CanvasPainter::Text t = c.drawItem(QStringLiteral("!!! ") + note, QPointF(x1, c.cursorY), w, 25);
                c.cursorY += t.height + 5;
            }
            const auto optionRow = [&](const QString& text) {
                const CanvasPainter::Text t = c.drawItem(text, QPointF(x1, c.cursorY), w, 20);
                c.cursorY += t.height + 5;
            };
            // Each modifier takes one row per language, with count and price on the first row
            // only.
            for (const OrderModifierDetail& m : line.modifierList)
                for (qsizetype i = 0; i < languages.size(); ++i)
                    optionRow(ItemNameUtil::getModifierName(store, m.modifierItemID, languages[i].languageID) +
                              (i == 0 ? optionSuffix(m.quantity, m.totalAmount) : QString()));
            for (const OrderSpecialRequest& r : line.specialRequestList) {
                // Checked before the request's first row, since the amount is dereferenced in the
                // loop.
                if (!r.totalAmount) throw std::invalid_argument("A special request has no total amount");
                for (qsizetype i = 0; i < languages.size(); ++i)
                    optionRow(receipts::requestName(store, r.prefix, r.requestID, languages[i].languageID) +
                              (i == 0 ? optionSuffix(r.quantity, *r.totalAmount) : QString()));
            }
            for (const OrderComboDetail& combo : line.comboDetailsList)
                for (const PrinterLanguage& language : languages) {
                    QString text = ItemNameUtil::getItemName(store, combo.menuItemID, language.languageID).trimmed();
                    // Combo parts differ from modifiers: price and count appear on each language's
                    // row, and the price is the whole subtotal, not that of one unit.
                    if (combo.subtotalAmount > 0)
                        text += QStringLiteral(" (") + MathUtils::currencyFormat(combo.subtotalAmount) +
                                QStringLiteral(")");
                    if (combo.quantity >= 2) text += QStringLiteral(" x") + QString::number(combo.quantity);
                    optionRow(text);
                }
            // Puts a minus in front of the amount, so discounts and promotions are expected as
            // positive values.
            const auto amountRow = [&](const QString& name, double amount) {
                for (qsizetype i = 0; i < languages.size(); ++i) {
                    const double q =
                        c.drawRightItem(QStringLiteral("-") + MathUtils::currencyFormat(amount), w, right, 20).width;
                    const CanvasPainter::Text t = c.drawItem(name, QPointF(x1, c.cursorY), w, 20, 400, q + 20);
                    c.cursorY += t.height + 5;
                }
            };
            for (const OrderDiscount& d : line.discountList) amountRow(d.name, d.amount);
            for (const OrderPromotionDetail& p : line.promotionList) amountRow(p.name, p.amount);
            c.cursorY += 10;
        }
    }
}

QString PrintUtils::generateKitchenReceipt(const ReceiptContext& context, const Order& order, const Printer& printer)
{
    context.store();  // throws before the first apply
    // Tested before drawing starts, because the time is dereferenced further down.
    if (!order.lastModified) throw std::invalid_argument("The order has no last-modified time");
    constexpr double w = 370;
    CanvasPainter c(0.7, 1.0);
    c.drawCenterText(QStringLiteral("#") + order.orderNumber, w, 50, 30);
    c.drawCenterText(Translator::tr(QStringLiteral("dineIn"), context.language) + QStringLiteral(" : ") +
                         order.tableName.value_or(QString()) + QStringLiteral("(") + QString::number(order.numOfGuest) +
                         QStringLiteral(")"),
                     w, 50, 30);
    c.drawItem(usDateTime(order.lastModified->toLocal()), QPointF(5, c.cursorY), w, 20);
    const CanvasPainter::Text server = c.drawRightItem(QStringLiteral("Server: ") + order.serverName, w, 10, 15);
    c.cursorY += server.height + 10;
    c.drawLine(w, 0, 10);
    c.cursorY += 10;
    // Leaves the price argument at its default of false, so item lines carry no price. Notes and
    // options still show theirs.
    _drawItemDetails(c, context, order.seatList, printer, w, 50, 0, 10);
    c.cursorY += 75;
    return c.finish(w);
}
