/*
 * Groups the small settings records of the ordering channels, each standing alone except that
 * SelfOrderSetting holds a list of KioskADImage. Optional members keep "not given" apart from
 * "off", while plain bools start as false and cannot tell the two apart.
 */
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include "models/record.h"

/* A picture entry in which every member may be missing, so check url before using it. */
struct KioskADImage {
    std::optional<int> id;
    std::optional<QString> uid;
    std::optional<QString> url;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<QString> message;
    std::optional<QString> oriImageName;
    std::optional<int> type;

    bool operator==(const KioskADImage&) const = default;
    KV_RECORD_DECL(KioskADImage)
};

struct SelfOrderSetting {
    std::optional<QString> companyID;
    std::optional<int> imageID;
    std::optional<bool> showStayToGo;
    std::optional<bool> enableRewards;
    std::optional<bool> acceptCashPmt;
    std::optional<bool> acceptCitconPmt;
    std::optional<bool> receiptAfterPay;
    QList<KioskADImage> kioskADImagesList;
    /* Kept as raw JSON objects, so keys this code does not know stay in place. The codec in the
       source file refuses entries that are not objects. */
    QList<Json> receiptOptions;
    /* Unlike the other switches of this record, this one has no unset state. */
    bool printUnpaidReceiptOnFail = false;
    std::optional<bool> directSendKitchen;
    std::optional<bool> displayCustomerName;
    std::optional<bool> tableTrackerMode;
    std::optional<bool> displayCommentButton;

    bool operator==(const SelfOrderSetting&) const = default;
    KV_RECORD_DECL(SelfOrderSetting)
};

struct TableOrderSetting {
    std::optional<bool> enabled;
    std::optional<QString> id;

    bool operator==(const TableOrderSetting&) const = default;
    KV_RECORD_DECL(TableOrderSetting)
};

struct PickupScreenSetting {
    bool usePickupScreen = false;

    bool operator==(const PickupScreenSetting&) const = default;
    KV_RECORD_DECL(PickupScreenSetting)
};

/* Two separate switches; neither implies the other here. */
struct ThirdPartyOrderSetting {
    bool autoPrintSalesReceipts = false;
    bool autoPrintReceipt = false;

    bool operator==(const ThirdPartyOrderSetting&) const = default;
    KV_RECORD_DECL(ThirdPartyOrderSetting)
};

struct KOROnlineOrderSetting {
    bool autoPrintReceipt = false;

    bool operator==(const KOROnlineOrderSetting&) const = default;
    KV_RECORD_DECL(KOROnlineOrderSetting)
};

struct DispatchSetting {
    bool enableDispatch = false;
    /* Kept as text and not checked here, so readers must expect unset and unfamiliar values. */
    std::optional<QString> deliveryFeeMode;

    bool operator==(const DispatchSetting&) const = default;
    KV_RECORD_DECL(DispatchSetting)
};
