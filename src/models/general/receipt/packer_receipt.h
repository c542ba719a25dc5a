/*
 * Holds the layout settings of a packer receipt as plain values that can be compared and
 * registered as a record. Most members stand alone; printBarcodeByOrderType reads just
 * barcodeOrderTypeList and does not look at showBarcode, so the two settings are independent.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

struct PackerReceipt {
    std::optional<QString> id;
    std::optional<QString> companyID;
    bool highlightTimeDue = true;
    int reprintCountSize = 8;
    bool showHeader = false;
    int headerSpace = 0;
    bool showLogo = false;
    bool showStoreInfo = false;
    int storeInfoSize = 0;
    bool showCustomerInfo = false;
    int customerInfoSize = 0;
    // Unset and empty text are different values here and compare unequal, whereas SalesReceipt
    // keeps its headerText as a plain string.
    std::optional<QString> headerText;
    bool showOrderNumber = false;
    int orderNumberSize = 0;
    bool showTable = false;
    int tableSize = 0;
    bool showNumberOfPpl = false;
    bool showOrderTime = false;
    int orderTimeSize = 0;
    bool showCashierInfo = false;
    int cashierInfoSize = 0;
    bool showOrder = false;
    bool orderRemark = false;
    int orderRemarkSize = 0;
    bool showOneQty = false;
    int orderItemSize = 0;
    bool showAbbreviate = false;
    bool showItemPrice = false;
    bool showSidesPrice = false;
    bool showModGroupName = false;
    bool separateModification = false;
    int modificationSize = 0;
    bool dividedLine = false;
    bool splitSameItems = false;
    bool showPaymentInfo = false;
    bool showPaymentType = false;
    int paymentTypeSize = 0;
    int subtotalSize = 0;
    int totalAmtSize = 0;
    bool showPaymentStatus = false;
    int paymentStatusSize = 0;
    bool showFooter = false;
    bool showPONumber = false;
    int footerTextSize = 0;
    std::optional<QString> footerText;
    bool showOffers = false;
    int footerSpace = 0;
    bool showTips = false;
    int tipsSize = 0;
    bool showComboModifier = false;
    bool showComboModifierPrice = false;
    bool showComboSpecialRequest = false;
    bool showBarcode = false;
    bool printQRCodeUnpaidOrder = false;
    bool showSurchargePaymentInfo = false;
    // A text value, not a switch, so it starts as "simple" rather than false.
    QString dualPrices = QStringLiteral("simple");
    // Holds ids as orderTypeIdOf returns them. Order and duplicates do not affect the lookup, but
    // they do affect equality: {1, 2} differs from {2, 1}.
    QList<int> barcodeOrderTypeList;

    // Whether receipts of that order type may carry the QR code; an empty or unknown text may not.
    bool printBarcodeByOrderType(const QString& orderType) const;

    // Being defaulted, this compares every member, including ones added later.
    bool operator==(const PackerReceipt&) const = default;
    KV_RECORD_DECL(PackerReceipt)
};
