#pragma once

#include <optional>

#include <QImage>
#include <QList>
#include <QString>

#include "models/general/order/order.h"
#include "models/general/printer/printer.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "receipt_generator/receipt_context.h"

class CanvasPainter;

// Receipts for the built-in printers of handhelds (and the counter POS with one), drawn as one
// picture and handed back as Base64 PNG text for the device's print channel.
class PrintUtils {
public:
    // Width, margins and scales of a receipt on one paper size (the "receiptPaperSize" preference).
    struct Paper {
        double width = 576;
        double left = 5;
        double right = 5;
        double centring = 0;
        double fontScale = 1.0;
        double widthFactor = 1.0;
        bool handheld = false;
    };
    static Paper salesPaper(const QString& paperSize);
    static Paper slipPaper(const QString& paperSize);

    // One tip suggestion: a percentage of the base, or a fixed amount.
    struct TipSelection {
        std::optional<double> percentage;
        double amount = 0;
        bool operator==(const TipSelection&) const = default;
    };

    // The sales receipt of an order, with the card section of one transaction when given.
    static QString generateSunmiReceipt(const ReceiptContext& context, const Order& order,
                                        const std::optional<CcTransactionResponse>& transaction);
    // The merchant's slip of one card transaction; the empty text when the store has no format.
    static QString generateCCTransactionReceipt(const ReceiptContext& context,
                                                const CcTransactionResponse& transaction);
    // The handheld's kitchen ticket, 370 pixels wide.
    static QString generateKitchenReceipt(const ReceiptContext& context, const Order& order, const Printer& printer);

    static QList<TipSelection> _populateTips(const ReceiptContext& context, const Order& order);

    // The order-lines block: every line once per printer language, with its note and options.
    static void _drawItemDetails(CanvasPainter& canvas, const ReceiptContext& context, const QList<OrderSeat>& seats,
                                 const Printer& printer, double w, double centringMargin, double left, double right,
                                 bool showPrice = false);

    // The logo centred at the drawing position, when the store has one.
    static void _drawLogo(CanvasPainter& canvas, const ReceiptContext& context, double w);
    // The company logo (Base64 text) decoded at half the receipt width; kept until the logo changes.
    static QImage logoImage(const QString& source, double w);

    // The branch's name, street, "city, state zip" and phone; the branch, its name, street and
    // phone must be there.
    static QStringList branchRows(const ReceiptContext& context);

    // "3/14/2024 2:05 PM".
    static QString usDateTime(const DateTime& t);
};
