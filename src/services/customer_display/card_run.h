#pragma once

// The money and texts of the guest's card run on the customer display: the card surcharge, the
// default tip, the suggestion tiles, the sale's reference and the record the order server takes.
// Amounts are reals as the order carries them; the surcharge is brought to cents.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order.h"
#include "models/orvo/payment/payment_response.h"
#include "models/record.h"

struct TipsSetting;

class CardRun {
public:
    struct Tile {
        std::optional<double> percentage;  // none: a fixed amount
        double amount = 0;
        bool operator==(const Tile&) const = default;
    };

    // With the card-surcharge adjustment: the fixed value, or the percentage of the order's total,
    // to the cent; otherwise 0. No tips settings: 0.
    static double surcharge(const TipsSetting* tips, const Order& order);
    // The tip the run starts with: a fixed amount below the threshold, else a percentage of the
    // base (subtotal, with tax unless the tip comes before tax).
    static double defaultTip(const TipsSetting* tips, const Order& order);
    // The tiles: the non-zero percentages of the subtotal (with tax unless before tax) when the
    // subtotal is above the threshold, else the four fixed amounts.
    static QList<Tile> tiles(const TipsSetting* tips, const Order& order);
    // The tile whose amount is the tip, to the cent; -1 for none.
    static int selectedTile(const QList<Tile>& tiles, double tip);

    // The sale's reference for a moment (milliseconds since the epoch): the first 13 digits,
    // the last 12 of those, in lower-case hexadecimal.
    static QString reference(qint64 msSinceEpoch);

    // The body recorded on the order server for an approval.
    static Json recordBody(const PaymentResponse& response, double surcharge, const QString& terminalType,
                           const std::optional<QString>& signature);
};
