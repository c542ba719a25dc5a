#pragma once

// What the catalogue records read from the rest of the program: translated texts, the
// terminal name and the store's member-price setting. Kept behind these few functions so the
// records do not depend on the services that provide them.

#include <optional>

#include <QString>

namespace catalogue_env {

// The text of a dotted translation key in the current language.
QString translate(const QString& key);

// The preference "terminalName".
QString terminalName();

// Whether the applied configuration's member-price setting offers a member price for the item
// in the menu book; no value when there is no configuration or no member-price setting.
std::optional<bool> memberPriceAvailable(int menuBookId, int menuItemId);

}  // namespace catalogue_env
