/*
 * Holds the layout settings of a sales receipt, with separate values for paid and unpaid orders in
 * places. The methods pick between such values from the paid argument, so callers using them need
 * not know which member belongs to which state.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/record.h"

struct SalesReceipt {
    // Unlike in PackerReceipt, the ids and texts are plain strings, so a missing value cannot be
    // told from an empty one.
    QString id;
    QString companyID;
    bool highlightTimeDue = true;
    int reprintCountSize = 8;
    bool showHeader = false;
    int headerSpace = 0;
    bool showLogo = false;
    bool showStoreInfo = false;
    bool showOrderType = false;
    int storeInfoSize = 0;
    bool showCustomerInfo = false;
    int customerInfoSize = 0;
    QString headerText;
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
    bool showOneQty = false;
    int orderItemSize = 0;
    bool showAbbreviate = false;
    bool separateModification = false;
    int modificationSize = 0;
    bool dividedLine = false;
    bool splitSameItems = false;
    bool showPaymentInfo = false;
    int subtotalSize = 0;
    int totalAmtSize = 0;
    bool showPaymentType = false;
    int paymentTypeSize = 0;
    bool showPaymentStatus = false;
    int paymentStatusSize = 0;
    bool showFooter = false;
    bool showPONumber = false;
    bool showBarcode = false;
    bool showTips = false;
    // The unpaid prefix marks a value stored apart from its unprefixed partner; changing showTips
    // does not change this one.
    bool unpaidShowTips = false;
    bool orderRemark = false;
    int orderRemarkSize = 0;
    int tipsSize = 0;
    int footerTextSize = 0;
    int unpaidFooterTextSize = 0;
    QString footerText;
    QString unpaidFooterText;
    bool showOffers = false;
    int footerSpace = 0;
    int unpaidFooterSpace = 0;
    bool showModGroupName = false;
    bool showModifier = false;
    bool showModifierPrice = false;
    bool showSpecialRequest = false;
    bool showComboModifier = false;
    bool showComboModifierPrice = false;
    bool showComboSpecialRequest = false;
    bool unpaidShowBarcode = false;
    // This and dualPrices are the values used for an order without a paid amount, although their
    // names carry no prefix. The paid-prefixed pair below serves orders with one.
    bool showSurchargePaymentInfo = false;
    QString dualPrices = QStringLiteral("simple");
    bool paidShowSurchargePaymentInfo = false;
    // Only the exact text "detail" turns the breakdown on, so the default leaves it off.
    QString paidDualPrices = QStringLiteral("simple");
    // Empty by default, which means no order type passes printBarcodeByOrderType until ids are
    // added.
    QList<int> barcodeOrderTypeList;

    // Whether receipts of that order type may carry the QR code; an empty or unknown text may not.
    bool printBarcodeByOrderType(const QString& orderType) const;
    // Whether the dual-price block applies, and whether it carries its amount line, for an order
    // with (true) or without a paid amount.
    bool showPostPaymentAdjustments(bool paid) const;
    bool showPostPaymentAdjustmentBreakdown(bool paid) const;

    bool operator==(const SalesReceipt&) const = default;
    KV_RECORD_DECL(SalesReceipt)
};
