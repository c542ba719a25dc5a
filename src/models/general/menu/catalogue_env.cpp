#include "models/general/menu/catalogue_env.h"

#include "local_storage/local_storage.h"
#include "utils/translator.h"

namespace catalogue_env {

QString translate(const QString& key) { return Translator::tr(key); }

QString terminalName() { return LocalStorage::terminalName(); }

std::optional<bool> memberPriceAvailable(int, int) { return std::nullopt; }

}  // namespace catalogue_env
