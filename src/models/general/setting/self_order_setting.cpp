/*
 * Binds the settings of the self-order, table-order, pickup, third-party, online and dispatch
 * channels to their record form. Only the receipt options need a codec of their own, which checks
 * the entries when reading and leaves writing to the general list codec.
 */
#include "models/general/setting/self_order_setting.h"

#include "models/record_impl.h"

namespace {

// Receipt options are kept as the objects they came as; anything but an object is refused.
struct ObjectListCodec {
    // The list is emptied only after the input has proved to be an array, so input of another kind
    // leaves the old entries alone. An empty array gives an empty list.
    static void read(const Json& j, QList<Json>& out)
    {
        if (!j.is_array()) kv::failKind("a list", j);
        out.clear();
        for (const auto& e : j) {
            if (!e.is_object()) kv::failKind("a list of objects", e);
            out.push_back(e);
        }
    }
    // Entries were checked on reading, so writing and text need no rule of their own.
    static Json write(const QList<Json>& v) { return kv::Codec<QList<Json>>::write(v); }
    static QString text(const QList<Json>& v) { return kv::Codec<QList<Json>>::text(v); }
};

}  // namespace

KV_RECORD(KioskADImage, KV_FIELD(id), KV_FIELD(uid), KV_FIELD(url), KV_FIELD(name), KV_FIELD(status), KV_FIELD(message),
          KV_FIELD(oriImageName), KV_FIELD(type))

KV_RECORD(SelfOrderSetting, KV_FIELD(companyID), KV_FIELD(imageID), KV_FIELD(showStayToGo), KV_FIELD(enableRewards),
          KV_FIELD(acceptCashPmt), KV_FIELD(acceptCitconPmt), KV_FIELD(receiptAfterPay), KV_FIELD(kioskADImagesList),
          KV_FIELD(receiptOptions).codec<ObjectListCodec>(), KV_FIELD(printUnpaidReceiptOnFail),
          KV_FIELD(directSendKitchen), KV_FIELD(displayCustomerName), KV_FIELD(tableTrackerMode),
          KV_FIELD(displayCommentButton))

KV_RECORD(TableOrderSetting, KV_FIELD(enabled), KV_FIELD(id))

KV_RECORD(PickupScreenSetting, KV_FIELD(usePickupScreen))

KV_RECORD(ThirdPartyOrderSetting, KV_FIELD(autoPrintSalesReceipts), KV_FIELD(autoPrintReceipt))

KV_RECORD(KOROnlineOrderSetting, KV_FIELD(autoPrintReceipt))

KV_RECORD(DispatchSetting, KV_FIELD(enableDispatch), KV_FIELD(deliveryFeeMode))
