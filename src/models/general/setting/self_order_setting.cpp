#include "models/general/setting/self_order_setting.h"

#include "models/record_impl.h"

namespace {

// Receipt options are kept as the objects they came as; anything but an object is refused.
struct ObjectListCodec {
    static void read(const Json& j, QList<Json>& out)
    {
        if (!j.is_array()) kv::failKind("a list", j);
        out.clear();
        for (const auto& e : j) {
            if (!e.is_object()) kv::failKind("a list of objects", e);
            out.push_back(e);
        }
    }
    static Json write(const QList<Json>& v) { return kv::Codec<QList<Json>>::write(v); }
    static QString text(const QList<Json>& v) { return kv::Codec<QList<Json>>::text(v); }
};

}  // namespace

KV_RECORD(KioskADImage,
          KV_FIELD(id, "id"),
          KV_FIELD(uid, "uid"),
          KV_FIELD(url, "url"),
          KV_FIELD(name, "name"),
          KV_FIELD(status, "status"),
          KV_FIELD(message, "message"),
          KV_FIELD(oriImageName, "oriImageName"),
          KV_FIELD(type, "type"))

KV_RECORD(SelfOrderSetting,
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(imageID, "imageID"),
          KV_FIELD(showStayToGo, "showStayToGo"),
          KV_FIELD(enableRewards, "enableRewards"),
          KV_FIELD(acceptCashPmt, "acceptCashPmt"),
          KV_FIELD(acceptCitconPmt, "acceptCitconPmt"),
          KV_FIELD(receiptAfterPay, "receiptAfterPay"),
          KV_FIELD(kioskADImagesList, "kioskADImagesList"),
          KV_FIELD(receiptOptions, "receiptOptions").codec<ObjectListCodec>(),
          KV_FIELD(printUnpaidReceiptOnFail, "printUnpaidReceiptOnFail"),
          KV_FIELD(directSendKitchen, "directSendKitchen"),
          KV_FIELD(displayCustomerName, "displayCustomerName"),
          KV_FIELD(tableTrackerMode, "tableTrackerMode"),
          KV_FIELD(displayCommentButton, "displayCommentButton"))

KV_RECORD(TableOrderSetting,
          KV_FIELD(enabled, "enabled"),
          KV_FIELD(id, "id"))

KV_RECORD(PickupScreenSetting,
          KV_FIELD(usePickupScreen, "usePickupScreen"))

KV_RECORD(ThirdPartyOrderSetting,
          KV_FIELD(autoPrintSalesReceipts, "autoPrintSalesReceipts"),
          KV_FIELD(autoPrintReceipt, "autoPrintReceipt"))

KV_RECORD(KOROnlineOrderSetting,
          KV_FIELD(autoPrintReceipt, "autoPrintReceipt"))

KV_RECORD(DispatchSetting,
          KV_FIELD(enableDispatch, "enableDispatch"),
          KV_FIELD(deliveryFeeMode, "deliveryFeeMode"))
