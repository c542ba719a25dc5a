#include "services/handheld/device_brand.h"

#include "local_storage/local_storage.h"
#include "platform/device_brand_source.h"

namespace handpos {

void setDeviceBrand()
{
    const std::optional<QString> brand = DeviceBrandSource::instance().brand();
    if (!brand || brand->toLower() != QLatin1String("pax")) return;  // earlier values stay
    LocalStorage::setDeviceBrand(QStringLiteral("pax"));
    LocalStorage::setReceiptPaperSize(QStringLiteral("paxHandpos"));
}

}  // namespace handpos
