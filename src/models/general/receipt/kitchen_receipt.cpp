/*
 * Registers the kitchen receipt and label formats as records and works out what a kitchen line
 * prints. itemLineQuantities first asks unitsBeingSent how much goes out, then splits that amount
 * if splitSameItems is set. The name width is a separate calculation that depends only on
 * showPrice.
 */
#include "models/general/receipt/kitchen_receipt.h"

#include "models/record_impl.h"

KV_RECORD(KitchenReceipt, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(highlightTimeDue), KV_FIELD(showHeader),
          KV_FIELD(headerSpace), KV_FIELD(customerName), KV_FIELD(customerPhoneNumber), KV_FIELD(showOrderNumber),
          KV_FIELD(orderNumberSize), KV_FIELD(showOrderType), KV_FIELD(orderTypeSize), KV_FIELD(showNumberOfPpl),
          KV_FIELD(showTable), KV_FIELD(showOrderTime), KV_FIELD(orderTimeSize), KV_FIELD(showCashierInfo),
          KV_FIELD(cashierInfoSize), KV_FIELD(showOneQty), KV_FIELD(showOneQtyForSubItem), KV_FIELD(showAbbreviate),
          KV_FIELD(orderItemSize), KV_FIELD(dividedLine), KV_FIELD(footerSpace), KV_FIELD(cutOneByOne),
          KV_FIELD(separateModification), KV_FIELD(modificationSize), KV_FIELD(splitSameItems), KV_FIELD(showPrice),
          KV_FIELD(orderRemark), KV_FIELD(orderRemarkSize))

KV_RECORD(LabelFormat, KV_FIELD(id), KV_FIELD(companyId), KV_FIELD(showHeader), KV_FIELD(orderNumberSize),
          KV_FIELD(showLogo), KV_FIELD(showOrderTime), KV_FIELD(orderTimeSize), KV_FIELD(showNumberOfOrder),
          KV_FIELD(dividedLine), KV_FIELD(showBody), KV_FIELD(itemAbbreviate), KV_FIELD(languageLayout),
          KV_FIELD(showPrice), KV_FIELD(modifierAbbreviate), KV_FIELD(separateModifier), KV_FIELD(showOrderType),
          KV_FIELD(customerInfo), KV_FIELD(showItemNotes))

double KitchenReceipt::unitsBeingSent(double quantity, double sentQuantity)
{
    // With 5 ordered and 2 sent, 3 go out. When both are equal the full quantity is returned, not
    // 0.
    if (sentQuantity > 0 && sentQuantity != quantity) return quantity - sentQuantity;
    return quantity;
}

QList<double> KitchenReceipt::itemLineQuantities(double quantity, double sentQuantity) const
{
    const double units = unitsBeingSent(quantity, sentQuantity);
    // Amounts of 1 or less stay one entry, so zero and negative results also give exactly one.
    if (!splitSameItems || units <= 1) return {units};
    QList<double> out;
    double left = units;
    // 2.5 units give 1, 1 and 0.5; the 1e-9 limit below keeps rounding residue from becoming an
    // extra line.
    while (left >= 1) {
        out.push_back(1);
        left -= 1;
    }
    if (left > 1e-9) out.push_back(left);  // a weighed remainder stays one line
    return out;
}

// The product comes before the division, which drops the fraction: 48 columns give 288 / 10 = 28
// with prices and 432 / 10 = 43 without.
int KitchenReceipt::itemNameColumns(int lineColumns) const
{
    // whole-number arithmetic: 0.6 * 48 in doubles falls just short of 28.8
    return lineColumns * (showPrice ? 6 : 9) / 10;
}
