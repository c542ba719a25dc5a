#include "models/general/menu/catalogue_env.h"

#include "local_storage/local_storage.h"
#include "models/orvo/current_data.h"
#if __has_include("models/orvo/data/data.h")
#include "models/general/setting/membership_price_setting.h"
#include "models/orvo/data/data.h"
#define KORVESSA_HAS_DATA 1
#endif
#include "utils/translator.h"

namespace catalogue_env {

QString translate(const QString& key) { return Translator::tr(key); }

QString terminalName() { return LocalStorage::terminalName(); }

std::optional<bool> memberPriceAvailable(int menuBookId, int menuItemId)
{
#ifdef KORVESSA_HAS_DATA
    const auto data = currentData();
    if (!data || !data->membershipPriceSetting) return std::nullopt;
    return data->membershipPriceSetting->isMemberShipPriceAvailableForItem(menuBookId, menuItemId);
#else
    Q_UNUSED(menuBookId);
    Q_UNUSED(menuItemId);
    return std::nullopt;
#endif
}

}  // namespace catalogue_env
