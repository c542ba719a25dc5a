#include "models/general/menu/catalogue_env.h"

namespace catalogue_env {

QString translate(const QString& key) { return key; }

QString terminalName() { return {}; }

std::optional<bool> memberPriceAvailable(int, int) { return std::nullopt; }

}  // namespace catalogue_env
