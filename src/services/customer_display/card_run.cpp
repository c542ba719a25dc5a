#include "services/customer_display/card_run.h"

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "models/general/setting/tips_setting.h"

namespace {

double tipBase(const TipsSetting& tips, const Order& order)
{
    return tips.isTipBeforeTax ? order.subtotalAmount : order.subtotalAmount + order.totalTaxAmount;
}

double byIndex(int index, double first, double second, double third, double fourth)
{
    switch (index) {
    case 2: return second;
    case 3: return third;
    case 4: return fourth;
    default: return first;
    }
}

}  // namespace

double CardRun::surcharge(const TipsSetting* tips, const Order& order)
{
    if (!tips || tips->paymentAdjustmentType != 0) return 0;
    const double value = tips->ccSurchargeFlag != 0 ? tips->ccSurchargeValue
                                                    : order.totalAmount * (tips->ccSurchargeValue / 100);
    // The customer is charged in cents: 3 % of 50.00 is 1.50, not 1.5000000000000002.
    return Cents::toAmount(Cents::fromAmount(value));
}

double CardRun::defaultTip(const TipsSetting* tips, const Order& order)
{
    if (!tips) return 0;
    const double base = tipBase(*tips, order);
    if (base < tips->tipsThreshold)
        return byIndex(tips->defaultTipAmtIndex, tips->tip1Amt, tips->tip2Amt, tips->tip3Amt, tips->tip4Amt);
    const double percentage =
        byIndex(tips->defaultTipPercIndex, tips->tip1Perc, tips->tip2Perc, tips->tip3Perc, tips->tip4Perc);
    return base * percentage / 100;
}

QList<CardRun::Tile> CardRun::tiles(const TipsSetting* tips, const Order& order)
{
    QList<Tile> out;
    if (!tips) return out;
    if (order.subtotalAmount > tips->tipsThreshold) {
        for (double percentage : {tips->tip1Perc, tips->tip2Perc, tips->tip3Perc, tips->tip4Perc}) {
            if (percentage <= 0) continue;
            const double amount = tips->isTipBeforeTax ? (percentage / 100) * order.subtotalAmount
                                                       : (order.subtotalAmount + order.totalTaxAmount) * (percentage / 100);
            out.append({percentage, amount});
        }
        return out;
    }
    for (double amount : {tips->tip1Amt, tips->tip2Amt, tips->tip3Amt, tips->tip4Amt}) out.append({std::nullopt, amount});
    return out;
}

int CardRun::selectedTile(const QList<Tile>& tiles, double tip)
{
    const qint64 cents = Cents::fromAmount(tip);
    for (int i = 0; i < tiles.size(); ++i)
        if (Cents::fromAmount(tiles[i].amount) == cents) return i;
    return -1;
}

QString CardRun::reference(qint64 msSinceEpoch)
{
    const QString digits = QString::number(msSinceEpoch).left(13).right(12);
    return QString::number(digits.toLongLong(), 16);
}

Json CardRun::recordBody(const PaymentResponse& response, double surcharge, const QString& terminalType,
                         const std::optional<QString>& signature)
{
    Json body = response.toJson();
    body["POSReferenceNumber"] = response.ecrRefNum ? Json(response.ecrRefNum->toStdString()) : Json();
    body["refNum"] = response.transactionNumber ? Json(response.transactionNumber->toStdString()) : Json();
    body["creditCardSurchargeCharge"] = surcharge;
    body["creditTerminalType"] = terminalType.toStdString();
    body["signature"] = signature ? Json(signature->toStdString()) : Json();
    return body;
}
