/*
 * Holds the display settings of the point of sale, with one nested row per order-card line. Most
 * switches are optional, which keeps "not configured" apart from an explicit false. The rows feed
 * getMaxDisplayFormatLines(), which looks at nothing else in the settings.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

// Ties one display format to one order type. getMaxDisplayFormatLines() reads just orderTypeId, so
// two rows with the same format id still count as two lines.
struct BranchOrderDetailDisplayFormat {
    int orderDetailDisplayFormatId = 0;
    int posDisplaySettingId = 0;
    int orderTypeId = 0;

    bool operator==(const BranchOrderDetailDisplayFormat&) const = default;
    KV_RECORD_DECL(BranchOrderDetailDisplayFormat)
};

struct PosDisplaySetting {
    std::optional<QString> branchId;
    std::optional<QString> companyId;
    double displayFontSize = 16;
    // Here and in the optional switches below, test for a value before reading it: an unset switch
    // is not equal to one that holds false.
    std::optional<bool> groupSameProduct;
    std::optional<int> id;
    std::optional<int> orderNumbers;
    std::optional<bool> payByGiftCard;
    std::optional<bool> payByOthers;
    std::optional<bool> payByVoucher;
    std::optional<int> slideshowSpeed;
    std::optional<bool> orderBySeat;
    std::optional<bool> skipTablePin;
    std::optional<bool> editFloorPlan;
    std::optional<bool> delaySend;
    std::optional<int> customerDisplayType;
    std::optional<int> signatureType;
    std::optional<bool> dineIn;
    std::optional<bool> stay;
    std::optional<bool> toGo;
    std::optional<bool> noSale;
    std::optional<bool> clockIn;
    std::optional<bool> pickUp;
    std::optional<bool> delivery;
    std::optional<bool> driveThru;
    std::optional<bool> bar;
    std::optional<bool> creditCardTypes;
    std::optional<bool> amex;
    std::optional<bool> discover;
    std::optional<bool> mastercard;
    std::optional<bool> visa;
    std::optional<bool> wechat;
    std::optional<bool> venmo;
    std::optional<bool> alipay;
    std::optional<bool> googlePay;
    std::optional<bool> applePay;
    std::optional<bool> showItemPrice;
    std::optional<bool> showItemImage;
    QList<BranchOrderDetailDisplayFormat> orderDetailDisplayFormats;
    QList<QString> branchIds;
    std::optional<QString> secondLanguage;
    bool displayDiscount = false;

    // The largest number of order-card lines configured for one order type (1 to 6).
    int getMaxDisplayFormatLines() const;

    // Lists compare element by element, so the same format rows in another order make two settings
    // unequal.
    bool operator==(const PosDisplaySetting&) const = default;
    KV_RECORD_DECL(PosDisplaySetting)
};
