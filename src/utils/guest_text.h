#pragma once

// The shapes of what guests type on the self-order, receipt and membership pages: phone numbers and
// e-mail addresses (ASCII word characters only, as the receipt service takes them).

#include <optional>

#include <QString>

namespace guest_text {

// `typed` through the "[-,0-9]" filter and the "xxx-xxx-xxxx" mask; none when the mask refuses
// it (more than ten digits).
std::optional<QString> shapedPhone(const QString& typed);
// The digits of `typed` in the same mask, the digits past the tenth dropped.
QString fittedPhone(const QString& typed);
// The phone text without its hyphens.
QString phoneDigits(const QString& shaped);
bool isEmail(const QString& text);

}  // namespace guest_text
