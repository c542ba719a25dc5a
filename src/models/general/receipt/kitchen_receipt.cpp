#include "models/general/receipt/kitchen_receipt.h"

#include "models/record_impl.h"

KV_RECORD(KitchenReceipt,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(highlightTimeDue, "highlightTimeDue"),
          KV_FIELD(showHeader, "showHeader"),
          KV_FIELD(headerSpace, "headerSpace"),
          KV_FIELD(customerName, "customerName"),
          KV_FIELD(customerPhoneNumber, "customerPhoneNumber"),
          KV_FIELD(showOrderNumber, "showOrderNumber"),
          KV_FIELD(orderNumberSize, "orderNumberSize"),
          KV_FIELD(showOrderType, "showOrderType"),
          KV_FIELD(orderTypeSize, "orderTypeSize"),
          KV_FIELD(showNumberOfPpl, "showNumberOfPpl"),
          KV_FIELD(showTable, "showTable"),
          KV_FIELD(showOrderTime, "showOrderTime"),
          KV_FIELD(orderTimeSize, "orderTimeSize"),
          KV_FIELD(showCashierInfo, "showCashierInfo"),
          KV_FIELD(cashierInfoSize, "cashierInfoSize"),
          KV_FIELD(showOneQty, "showOneQty"),
          KV_FIELD(showOneQtyForSubItem, "showOneQtyForSubItem"),
          KV_FIELD(showAbbreviate, "showAbbreviate"),
          KV_FIELD(orderItemSize, "orderItemSize"),
          KV_FIELD(dividedLine, "dividedLine"),
          KV_FIELD(footerSpace, "footerSpace"),
          KV_FIELD(cutOneByOne, "cutOneByOne"),
          KV_FIELD(separateModification, "separateModification"),
          KV_FIELD(modificationSize, "modificationSize"),
          KV_FIELD(splitSameItems, "splitSameItems"),
          KV_FIELD(showPrice, "showPrice"),
          KV_FIELD(orderRemark, "orderRemark"),
          KV_FIELD(orderRemarkSize, "orderRemarkSize"))

KV_RECORD(LabelFormat,
          KV_FIELD(id, "id"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(showHeader, "showHeader"),
          KV_FIELD(orderNumberSize, "orderNumberSize"),
          KV_FIELD(showLogo, "showLogo"),
          KV_FIELD(showOrderTime, "showOrderTime"),
          KV_FIELD(orderTimeSize, "orderTimeSize"),
          KV_FIELD(showNumberOfOrder, "showNumberOfOrder"),
          KV_FIELD(dividedLine, "dividedLine"),
          KV_FIELD(showBody, "showBody"),
          KV_FIELD(itemAbbreviate, "itemAbbreviate"),
          KV_FIELD(languageLayout, "languageLayout"),
          KV_FIELD(showPrice, "showPrice"),
          KV_FIELD(modifierAbbreviate, "modifierAbbreviate"),
          KV_FIELD(separateModifier, "separateModifier"),
          KV_FIELD(showOrderType, "showOrderType"),
          KV_FIELD(customerInfo, "customerInfo"),
          KV_FIELD(showItemNotes, "showItemNotes"))

double KitchenReceipt::unitsBeingSent(double quantity, double sentQuantity)
{
    if (sentQuantity > 0 && sentQuantity != quantity) return quantity - sentQuantity;
    return quantity;
}

QList<double> KitchenReceipt::itemLineQuantities(double quantity, double sentQuantity) const
{
    const double units = unitsBeingSent(quantity, sentQuantity);
    if (!splitSameItems || units <= 1) return {units};
    QList<double> out;
    double left = units;
    while (left >= 1) {
        out.push_back(1);
        left -= 1;
    }
    if (left > 1e-9) out.push_back(left);  // a weighed remainder stays one line
    return out;
}

int KitchenReceipt::itemNameColumns(int lineColumns) const
{
    // whole-number arithmetic: 0.6 * 48 in doubles falls just short of 28.8
    return lineColumns * (showPrice ? 6 : 9) / 10;
}
