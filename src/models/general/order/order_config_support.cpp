#include "models/general/order/order_text_support.h"

namespace order_config {

std::optional<TipBase> tipBase() { return std::nullopt; }

bool usesPickupScreen() { return false; }

bool isOpenItem(int) { return false; }

}  // namespace order_config
