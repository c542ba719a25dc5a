#pragma once

#include <optional>

#include <QString>

#include "utils/date_time.h"

// The few shared helpers the order records' display texts need, gathered in one place so the
// records name each once.
namespace order_text {

double roundToPrecision(double x);
QString currencyFormat(double x);
QString paymentString(const QString& paymentType);
bool isThirdPartyOnlineOrderPlatform(const std::optional<QString>& platform);
QString translate(const QString& key);
QString translateOrderType(const QString& orderType, bool dineIn);
int currentLanguage();
QString alphaNumeric(const QString& text);  // ASCII letters and digits only
bool isNumeric(const QString& text);        // holds an ASCII digit
QString minutesToTimeString(double minutes);
// Shortest text that reads back as the number, with a decimal part: "1.5", "2.0".
QString realText(double value);

// A local date-time in the default locale. Patterns use Qt's letters ("MMM dd - hh:mm AP").
QString formatLocal(const DateTime& at, const QString& pattern);

}  // namespace order_text

// What the order records read from the applied store configuration; no value before one is
// applied.
namespace order_config {

struct TipBase {
    bool isTipBeforeTax = false;
    bool isTipAfterOrderDiscount = false;
};
std::optional<TipBase> tipBase();
bool usesPickupScreen();
// The line's menu item is an open item (its typed name is shown). Throws when the menu-item
// cache has not been built.
bool isOpenItem(int menuItemId);

}  // namespace order_config
