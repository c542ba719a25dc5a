/*
 * Draws kitchen tickets and queues them for one printer. printRunnerReceipt finds the printer and
 * its format, turns the print set into one or more tickets, has each drawn on a fresh builder and
 * hands the result to the pool. Drawing runs through header and body; body walks the order's seats
 * and calls lineRows for the lines that belong to the ticket. The drawing functions share one
 * layout context, and the order in which they write to its builder is the order on paper. A line's
 * earlier printed quantity, its history, reduces what is printed now to the difference.
 */
#include "receipt_generator/receipts/kitchen_receipt_builder.h"

#include <QDateTime>

#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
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

QString str(const std::optional<QString>& s)
{
    return s.value_or(QString());
}

using Ctx = LayoutContext<KitchenReceipt>;

// Offset 0.1 and width 0.9 fill the row up to the right edge, with the left tenth kept free under
// the quantity column.
ReceiptLine indented(const Ctx& c, const QString& text)
{
    return fixedItem(text, c.f.modificationSize).setOffset(0.1).setWidth(0.9);
}

// A quantity of 1 stays unwritten unless the format asks for it, while 2 and more are shown
// regardless of that setting.
bool showSubQuantity(const Ctx& c, int quantity)
{
    return quantity > 1 || c.f.showOneQtyForSubItem;
}

// Empty when the format hides prices or the amount is zero or less, so free choices carry no
// amount.
QString priceElement(const Ctx& c, double price)
{
    return c.f.showPrice && price > 0 ? inBrackets(money(price)) : QString();
}

// The note's own price follows in brackets only when above zero, and unlike the other prices on
// this ticket it does not depend on showPrice.
QString modifierNote(const OrderModifierDetail& m)
{
    QString text = QStringLiteral("* ") + str(m.note);
    if (m.notePrice > 0) text += QStringLiteral(" (") + decimalText(m.notePrice) + QStringLiteral(")");
    return text;
}

// All modifiers of a line or combo item on one row.
QString compactModifiers(const Ctx& c, const QList<OrderModifierDetail>& modifiers, bool withQuantity,
                         bool requestQuantity)
{
    // The pieces of all modifiers and their requests go into one list, each entry closed by a
    // comma piece, and are joined once at the end. The two flags exist because the callers differ:
    // an order line asks for quantities on requests only, a combo item on modifiers only.
    QStringList parts;
    for (const OrderModifierDetail& m : modifiers) {
        if (withQuantity && showSubQuantity(c, m.quantity)) parts << QString::number(m.quantity) + QLatin1Char('*');
        parts << modifierNames(c.store, c.printer, m.modifierItemID) << priceElement(c, m.totalAmount);
        if (present(m.note)) parts << modifierNote(m);
        parts << QStringLiteral(",");
        for (const OrderModifierSpecialRequest& r : m.specialRequestList) {
            parts << QStringLiteral("-");
            if (requestQuantity && showSubQuantity(c, r.quantity))
                parts << QString::number(r.quantity) + QLatin1Char('*');
            parts << requestNames(c.store, c.printer, r.prefix, r.requestID) << priceElement(c, r.price)
                  << QStringLiteral(",");
        }
    }
    return joinNonEmpty(parts);
}

// Gives each modifier, its note and each of its requests a row of their own, in that order, so a
// request stands below the modifier it belongs to. Modifier quantities follow showSubQuantity here
// for both callers; requestQuantity governs the requests alone.
void separateModifiers(const Ctx& c, const QList<OrderModifierDetail>& modifiers, bool requestQuantity)
{
    for (const OrderModifierDetail& m : modifiers) {
        QStringList parts;
        if (showSubQuantity(c, m.quantity)) parts << QString::number(m.quantity) + QLatin1Char('*');
        parts << modifierNames(c.store, c.printer, m.modifierItemID) << priceElement(c, m.totalAmount);
        c.b.write1(indented(c, joinNonEmpty(parts)));
        if (present(m.note)) c.b.write1(indented(c, modifierNote(m)));
        for (const OrderModifierSpecialRequest& r : m.specialRequestList) {
            QStringList rp{QStringLiteral("-")};
            // The star keeps a blank after it, so two blanks stand before the name.
            if (requestQuantity && showSubQuantity(c, r.quantity))
                rp << QString::number(r.quantity) + QStringLiteral("* ");
            rp << requestNames(c.store, c.printer, r.prefix, r.requestID) << priceElement(c, r.price);
            c.b.write1(indented(c, joinNonEmpty(rp)));
        }
    }
}

void comboDetails(const Ctx& c, const OrderDetail& line)
{
    const int m = c.f.modificationSize;
    for (const OrderComboDetail& combo : line.comboDetailsList) {
        const MenuItem& item = menuItemOf(c.store, combo.menuItemID);
        // A combo can mix items of several stations; those not assigned to this printer are left
        // out of its ticket.
        if (!item.hasPrinter(c.printer.id)) continue;
        // d is the quantity one pass stands for. With 3 pieces and splitSameItems there are three
        // passes of 1; without it there is one pass of 3, ended by the break at the bottom. A
        // quantity of 0 gives no pass at all.
        const int d = c.f.splitSameItems ? 1 : combo.quantity;
        for (int pass = 1; pass <= combo.quantity; ++pass) {
            if (c.f.showOneQty || d > 1) c.b.write1(fixedItem(QString::number(d), m).setFontWeight());
            // The subtotal covers the whole combo quantity, so a pass shows its share: 3 pieces at
            // 9.00 give 3.00 on each split pass, or 9.00 on the single one.
            if (c.f.showPrice && combo.quantity != 0)
                c.b.write1(fixedItem(money(d * combo.subtotalAmount / combo.quantity), m)
                               .setAlignment(Alignment::right)
                               .setOffset(0.3));
            QStringList names = distinct(perLanguage(c.printer, [&](int lang) {
                QStringList parts;
                if (c.f.showOneQtyForSubItem || d > 1) parts << QString::number(d) + QLatin1Char('x');
                parts << item.getName(lang, c.f.showAbbreviate);
                if (combo.variantID) parts << variantPart(c.store, *combo.variantID, lang);
                return parts.join(QLatin1Char(' '));
            }));
            // The first name stands plain and the names in further languages follow in brackets on
            // the same row.
            for (qsizetype i = 1; i < names.size(); ++i) names[i] = inBrackets(names[i]);
            c.b.write1(fixedItem(names.join(QLatin1Char(' ')), m).setOffset(0.1).setWidth(c.f.showPrice ? 0.6 : 0.9));
            if (combo.note) c.b.write1(indented(c, QStringLiteral("* ") + *combo.note));
            for (const OrderSpecialRequest& r : combo.specialRequestList)
                c.b.write1(indented(
                    c, joinNonEmpty({QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID),
                                     priceElement(c, r.price)})));
            if (c.f.separateModification)
                separateModifiers(c, combo.modifierList, false);
            else
                c.b.write1(indented(c, compactModifiers(c, combo.modifierList, true, false)));
            // The first pass already carried the full quantity, so another one would print the
            // same pieces again.
            if (!c.f.splitSameItems) break;
        }
    }
}

// Writes one order line with its requests, modifiers, combo items, differing order type and note,
// once per piece when same items are split and otherwise once for the whole quantity.
void lineRows(const Ctx& c, const OrderDetail& line, const std::optional<OrderDetailHistory>& history)
{
    const MenuItem& item = menuItemOf(c.store, line.menuItemID);
    int q = line.quantity;
    // Only the pieces added since the earlier print count: 5 now and 3 before gives 2. An equal
    // history leaves the full quantity, and a larger one gives a negative number, so the loop
    // below does not run.
    if (history && history->quantity != line.quantity) q = line.quantity - history->quantity;
    const int size = c.f.orderItemSize;
    for (int pass = 1; pass <= q; ++pass) {
        const int a = c.f.splitSameItems ? 1 : q;
        const QStringList names = lineNames(c.store, c.printer, item, line, c.f.showAbbreviate, QStringLiteral(" "));
        // The price is the share of the line's subtotal for the pieces shown. A line of 5 for
        // 50.00 with 3 printed earlier shows quantity 2 and 20.00 when unsplit, or 10.00 on each
        // split row. The check for a zero quantity guards the division.
        c.b.write3(
            fixedItem(c.f.showOneQty || a > 1 ? QString::number(a) : QString(), size).setFontWeight(),
            fixedItem(names.join(QLatin1Char('\n')), size)
                .setFontWeight()
                .setOffset(0.1)
                .setWidth(c.f.showPrice ? 0.6 : 0.9),
            fixedItem(c.f.showPrice && line.quantity != 0 ? money(line.subtotalAmount * a / line.quantity) : QString(),
                      size)
                .setFontWeight()
                .setAlignment(Alignment::right));

        for (const OrderSpecialRequest& r : line.specialRequestList) {
            QStringList parts{QStringLiteral("-"), requestNames(c.store, c.printer, r.prefix, r.requestID),
                              priceElement(c, r.price)};
            if (showSubQuantity(c, r.quantity)) parts << QStringLiteral("x") + QString::number(r.quantity);
            c.b.write1(indented(c, joinNonEmpty(parts)));
        }
        if (c.f.separateModification)
            separateModifiers(c, line.modifierList, true);
        else
            c.b.write1(indented(c, compactModifiers(c, line.modifierList, false, true)));
        comboDetails(c, line);
        // A line says how it is served only where it departs from the order, such as a takeout
        // dish on a dine-in order. A line without a type also differs from an order that has one.
        if (line.orderType != std::optional<QString>(c.order.orderType)) {
            const bool tableOrder = present(c.order.tableName);
            const QStringList labels = perLanguage(c.printer, [&](int lang) {
                return ReceiptOrderStrings::getOrderTypeString(line.orderType, tableOrder, lang);
            });
            c.b.write1(indented(c, QStringLiteral("※ ") + labels.join(QLatin1Char(' '))));
        }
        if (present(line.note)) c.b.write1(indented(c, QStringLiteral("* ") + *line.note));

        // Split pieces are repeated on the same ticket only when tickets are not cut one by one.
        // With cutting, printRunnerReceipt has already made a ticket for each piece, so the loop
        // must end after one.
        if (c.f.splitSameItems && !c.f.cutOneByOne) {
            if (c.f.dividedLine) c.b.drawSolidLine(4, 2);
            continue;
        }
        if (c.f.dividedLine && !c.f.cutOneByOne) c.b.drawSolidLine(4, 2);
        break;
    }
}

void header(const Ctx& c)
{
    const KitchenReceipt& f = c.f;
    const Order& o = c.order;
    const auto centred = [&](const QString& text, int size, bool bold) {
        ReceiptLine line = fixedItem(text, size).setAlignment(Alignment::center);
        if (bold) line.setFontWeight();
        c.b.write1(line);
    };
    if (f.showHeader) {
        c.b.moveY(f.headerSpace);
        if (f.showOrderNumber) centred(QStringLiteral("#") + o.getOrderNumber(), f.orderNumberSize, false);
        QStringList typeRow;
        if (f.showOrderType) {
            const bool dineIn = o.getOrderType() == QLatin1String("dinein") || o.getOrderType() == QLatin1String("bar");
            typeRow << perLanguage(c.printer, [&](int lang) {
                return ReceiptOrderStrings::getOrderTypeString(o.orderType, dineIn, lang);
            });
        }
        // The guest count shares the row with the table name, so an order without a table shows
        // neither.
        if (f.showTable && present(o.tableName))
            typeRow << QStringLiteral(": ") + *o.tableName + QStringLiteral("(") + QString::number(o.numOfGuest) +
                           QStringLiteral(")");
        centred(typeRow.join(QLatin1Char(' ')), f.orderTypeSize, true);
        if (o.origin == std::optional<QString>(QStringLiteral("Online Order"))) {
            const QStringList platforms = perLanguage(
                c.printer, [&](int lang) { return ReceiptOrderStrings::getPlatformString(o.originPlatform, lang); });
            centred(QStringLiteral("***") + platforms.join(QLatin1Char(' ')) + QStringLiteral("***"), 12, true);
        }
        if (present(o.originOrderNumber))
            centred(QStringLiteral("———#") + *o.originOrderNumber + QStringLiteral("———"), 12, true);
        // The word depends on a due time being set as well, so it does not appear without the time
        // printed below it.
        if (o.timeDue && o.originStatus == std::optional<QString>(QStringLiteral("scheduled")))
            centred(QStringLiteral("Scheduled"), 12, true);
        // Local time, as the sales receipt and the packer ticket show it.
        if (o.timeDue)
            centred(inBrackets(DateTimeExtension::format(o.timeDue->toLocal(), QStringLiteral("MM/dd/yy EEE h:mm a"))),
                    12, true);
        if (f.showOrderTime || f.showCashierInfo) {
            // This is the moment the ticket is drawn, not the time the order was created.
            const QString now = f.showOrderTime
                                    ? DateTimeExtension::format(DateTime::fromQDateTime(QDateTime::currentDateTime()),
                                                                QStringLiteral("M/d/yy hh:mm a"))
                                    : QString();
            // Either side may be empty; the row is written in two parts so the server name keeps
            // to the right when the time is hidden.
            c.b.write2(
                fixedItem(now, f.orderTimeSize),
                fixedItem(f.showCashierInfo ? QStringLiteral("Server: ") + o.serverName : QString(), f.cashierInfoSize)
                    .setAlignment(Alignment::right));
        }
        const bool name = f.customerName && present(o.customerName);
        const bool phone = f.customerPhoneNumber && present(o.customerPhone);
        // One rule opens the customer rows, whether one or both of them print.
        if (name || phone) c.b.drawSolidLine();
        if (name) c.b.write1(fixedItem(inBrackets(*o.customerName), f.cashierInfoSize));
        if (phone) c.b.write1(fixedItem(inBrackets(*o.customerPhone), f.cashierInfoSize));
        c.b.drawSolidLine();
    }
    // Placed outside the header switch, so the order's remark reaches the kitchen even on a format
    // without a header.
    if (f.orderRemark && !o.note.isEmpty()) {
        c.b.write1(fixedItem(QStringLiteral("* ") + o.note, f.orderRemarkSize));
        c.b.drawSolidLine();
    }
}

// Takes the sequence of lines from the order's seats and uses the given lines only as a filter by
// id, so a ticket keeps the grouping of the order whatever the sequence of its own list.
void body(const Ctx& c, const QList<OrderDetail>& lines, const QList<OrderDetailHistory>& histories)
{
    for (const OrderSeat& seat : c.order.seatList) {
        // Starting as true keeps a separator from being drawn above the seat's first printed line,
        // and resetting it on each separator folds several in a row into one.
        bool afterSeparator = true;
        bool labelPending = true;
        for (const OrderDetail& line : seat.detailsList) {
            if (line.breakLine && !c.f.cutOneByOne) {
                if (!afterSeparator) c.b.drawSolidLine(4, 2);
                afterSeparator = true;
                continue;
            }
            const bool inSet =
                std::any_of(lines.begin(), lines.end(), [&](const OrderDetail& l) { return l.id == line.id; });
            if (!inSet) continue;
            // The label waits for the first line that really prints, so a seat with nothing for
            // this ticket leaves no empty heading. An order with a single seat gets no label.
            if (labelPending && c.order.seatList.size() > 1) {
                c.b.write1(
                    fixedItem(seatLabel(seat), c.f.orderItemSize).setFontWeight().setAlignment(Alignment::center));
                labelPending = false;
            }
            std::optional<OrderDetailHistory> history;
            for (const OrderDetailHistory& h : histories)
                if (line.id == std::optional<QString>(h.id)) {
                    history = h;
                    break;
                }
            lineRows(c, line, history);
            // A ticket cut one by one holds a single line, so the rest of the seat is not
            // searched.
            if (c.f.cutOneByOne) break;
            afterSeparator = false;
        }
    }
}

}  // namespace

// Builder and store come by reference and must outlive the task, while printer, format and order
// are copies that the layout context can refer to throughout the drawing.
QCoro::Task<> KitchenReceiptBuilder::_getRunnerReceiptImage(IReceiptBuilder& builder, const StoreSnapshot& store,
                                                            Printer printer, KitchenReceipt format, Order order,
                                                            QList<OrderDetail> lines,
                                                            QList<OrderDetailHistory> histories)
{
    // The last value is the void flag, which the kitchen ticket leaves off, so its rows are not
    // struck through.
    const Ctx c{builder, store, printer, format, order, false};
    header(c);
    body(c, lines, histories);
    co_return;
}

QCoro::Task<QString> KitchenReceiptBuilder::printRunnerReceipt(ReceiptContext context,
                                                               PosTerminalLocalPrinterSettingOption option, Order order,
                                                               PrintHistory printSet, bool useEscPosBuilder)
{
    const StoreSnapshot& store = context.store();
    const Printer printer = storePrinter(store, option.id);
    const QString name = str(printer.name);
    // Logs the reason under the printer's name and hands it back, so each check below can end the
    // print in one statement.
    const auto refuse = [&](const QString& why) {
        LogService::info(QStringLiteral("[KitchenReceipt - ") + name + QStringLiteral("] ") + why);
        return why;
    };
    if (!printer.printToLocal) co_return refuse(QStringLiteral("This is not a local kitchen printer"));
    const Data& data = requireData(store);
    const VirtualReceipt* bundle = bundleOf(data, printer);
    if (!bundle) co_return refuse(QStringLiteral("No receipt format found"));
    const KitchenReceipt* format = formatById(data.kitchenReceipt, bundle->kitchenReceiptID);
    if (!format) co_return refuse(QStringLiteral("Not a kitchen printer"));

    QList<PrintHistory> tickets;
    // Cutting one by one gives each line a print set of its own with its history carried along,
    // since lineRows needs that history to work out the added pieces.
    if (format->cutOneByOne) {
        for (const OrderDetail& line : printSet.getDetails()) {
            const OrderDetailHistory* found = printSet.detailHistories.find(line.id.value_or(QString()));
            const std::optional<OrderDetailHistory> history = found ? std::optional(*found) : std::nullopt;
            PrintHistory single;
            single.addRecord(line, history);
            int copies = 1;
            // With splitting, each piece becomes a ticket: 5 now and 3 printed before gives 2
            // tickets showing 1 piece each. Without it, one ticket shows quantity 2. A difference
            // of zero or less adds no ticket.
            if (format->splitSameItems) copies = history ? line.quantity - history->quantity : line.quantity;
            for (int i = 0; i < copies; ++i) tickets << single;
        }
    } else {
        tickets << printSet;
    }

    // Each ticket gets a new builder and its own job, so nothing drawn for one ticket carries over
    // to the next, and jobs are added in the order of the list.
    for (const PrintHistory& ticket : tickets) {
        std::unique_ptr<IReceiptBuilder> builder;
        if (useEscPosBuilder)
            builder = std::make_unique<tillprint::EscReceiptBuilder>();
        else
            builder = std::make_unique<tillprint::ImageReceiptBuilder>();
        auto draw = _getRunnerReceiptImage(*builder, store, printer, *format, order, ticket.getDetails(),
                                           ticket.getHistories());
        co_await draw;
        auto built = builder->build();
        const tillprint::ReceiptBuffer buffer = co_await built;
        PrinterPool* pool = PrinterPool::instance();
        const QString jobId = pool ? pool->addPrintJob(option.ip, buffer, option.beep) : QString();
        logQueued(name + QStringLiteral("(") + option.ip + QStringLiteral(")"), QStringLiteral("Kitchen Receipt"),
                  jobId);
    }
    co_return QStringLiteral("true");
}
