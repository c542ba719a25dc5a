#pragma once

// The money and texts of the guest's card run on the customer display: the default tip, the
// suggestion tiles and the record the order server takes. Amounts are reals as the order carries
// them; what the sale charges is CustomerDisplayCard's.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order.h"
#include "models/orvo/payment/payment_response.h"
#include "models/record.h"
#include "services/flows/card_sale.h"

struct TipsSetting;
class DisplayWindowLink;

class CardRun {
public:
    struct Tile {
        std::optional<double> percentage;  // none: a fixed amount
        double amount = 0;
        bool operator==(const Tile&) const = default;
    };

    // The tip the run starts with: a fixed amount below the threshold, else a percentage of the
    // base (subtotal, with tax unless the tip comes before tax).
    static double defaultTip(const TipsSetting* tips, const Order& order);
    // The tiles: the non-zero percentages of the subtotal (with tax unless before tax) when the
    // subtotal is above the threshold, else the four fixed amounts.
    static QList<Tile> tiles(const TipsSetting* tips, const Order& order);
    // The tile whose amount is the tip, to the cent; -1 for none.
    static int selectedTile(const QList<Tile>& tiles, double tip);

    // The body recorded on the order server for an approval.
    static Json recordBody(const PaymentResponse& response, double surcharge, const QString& terminalType,
                           const std::optional<QString>& signature);

    // Where the run records an approval: the order server, with the run's body. It holds the
    // approval once the order it answers with carries the reference. `postNow` false: the
    // approval waits (for the signature).
    static std::shared_ptr<CardSale::Ledger> ledger(qint64 surchargeCents, QString terminalType,
                                                    std::optional<QString> signature, bool postNow);

    // The guest leaves the run (Cancel, or window 0 puts something else on screen) while the card
    // may be charged: an approval still waiting is recorded (window 0 then hears
    // "payment_complete"); what stays unrecorded, or a sale the terminal never answered, is
    // handed to window 0. Nothing: the sale of the order holds nothing (or another is out).
    enum class Left { Nothing, Recorded, HandedOver };
    static QCoro::Task<Left> settleForLeaving(std::shared_ptr<CardSale> sale, QString orderId,
                                              std::shared_ptr<CardSale::Ledger> ledger,
                                              std::shared_ptr<DisplayWindowLink> link);
};
