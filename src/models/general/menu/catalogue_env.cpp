/*
 * Forwards the catalogue's few outside needs to the translator, local storage and the current
 * configuration, so only this code includes those services.
 */
#include "models/general/menu/catalogue_env.h"

#include "local_storage/local_storage.h"
#include "models/orvo/current_data.h"
#include "models/general/setting/membership_price_setting.h"
#include "models/orvo/data/data.h"
#include "utils/translator.h"

namespace catalogue_env {

QString translate(const QString& key) { return Translator::tr(key); }

QString terminalName() { return LocalStorage::terminalName(); }

std::optional<bool> memberPriceAvailable(int menuBookId, int menuItemId)
{
    // One local variable serves the checks and the call, so they work on the same configuration.
    const auto data = currentData();
    if (!data || !data->membershipPriceSetting) return std::nullopt;
    return data->membershipPriceSetting->isMemberShipPriceAvailableForItem(menuBookId, menuItemId);
}

}  // namespace catalogue_env
