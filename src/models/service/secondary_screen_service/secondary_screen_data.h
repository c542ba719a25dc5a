#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/order/order.h"
#include "models/record.h"

// The envelope of every message to the customer display: the page to show and its payload.
struct SecondaryScreenRouteData {
    QString routeName;  // "order", "creditCard", "receipt", "swipeCard", "main"
    std::optional<Json> data;

    bool operator==(const SecondaryScreenRouteData&) const = default;
    KV_RECORD_DECL(SecondaryScreenRouteData)
};

// The order page's payload, and the secondary-screen service's state. The order is shared
// and compared by identity.
struct SecondaryScreenData {
    std::optional<QString> currentRouterName;
    bool hasSecondaryScreen = false;
    QStringList adImageUrls;
    std::shared_ptr<Order> order;
    std::optional<QString> themeColor;
    bool requestCancelPayment = false;
    bool displayDiscountBeforeSubtotal = false;

    bool operator==(const SecondaryScreenData&) const = default;
    KV_RECORD_DECL(SecondaryScreenData)
};

// One tip choice of the card-payment page.
struct PaymentDataTipSelection {
    std::optional<double> percentage;
    std::optional<double> amount;
    std::optional<int> index;
    bool isDefaultTip = false;

    bool operator==(const PaymentDataTipSelection&) const = default;
    KV_RECORD_DECL(PaymentDataTipSelection)
};

// The card-payment page's payload: the display takes the payment itself with these values.
struct SecondaryScreenPaymentData {
    std::shared_ptr<Order> order;
    std::optional<double> ccSurcharge;
    std::optional<QString> themeColor;
    QList<PaymentDataTipSelection> tipsSetting;
    QString terminalName;
    QString posId;
    QString serverIp;
    std::optional<QString> versionNumber;
    QString companyId;
    QString branchId;
    QString terminalType;
    QString terminalIp;
    std::optional<QString> hardwareSerialNumber;
    bool requiredSignature = false;
    bool requireCCSurcharge = false;
    int staffId = 0;

    // The surcharge added to the charge: none unless required, an absent one counting 0.
    double chargedSurcharge() const { return requireCCSurcharge ? ccSurcharge.value_or(0) : 0; }

    bool operator==(const SecondaryScreenPaymentData&) const = default;
    KV_RECORD_DECL(SecondaryScreenPaymentData)
};

// The receipt page's payload.
struct SecondaryScreenReceiptData {
    std::shared_ptr<Order> order;
    std::optional<QString> themeColor;
    QString terminalName;
    QString posId;
    QString serverIp;
    std::optional<QString> versionNumber;
    QString companyId;
    QString branchId;
    QString branchName;
    QString salesPrinterId;

    bool operator==(const SecondaryScreenReceiptData&) const = default;
    KV_RECORD_DECL(SecondaryScreenReceiptData)
};
