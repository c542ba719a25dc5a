#pragma once

#include <optional>

#include <QString>

namespace tillprint {

// Printed labels of an order's type and origin platform. Languages as the printer records number
// them: 1 English, 2 traditional Chinese, 3 Spanish, 4 simplified Chinese.
class ReceiptOrderStrings {
public:
    static QString getOrderTypeString(const std::optional<QString>& orderType, bool isTableOrder, int language);
    static QString getPlatformString(const std::optional<QString>& platform, int language);
};

}  // namespace tillprint
