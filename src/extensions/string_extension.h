#pragma once

#include <optional>

#include <QString>

class QRegularExpression;

// Filters and conversions of texts typed by users or read from devices.
namespace StringExtension {

// The filter patterns, compiled once and kept for the run.
const QRegularExpression& NOT_NUMERIC();
const QRegularExpression& NOT_NUMERIC_DECIMAL();
const QRegularExpression& NOT_NUMERIC_DECIMAL_COMMA();
const QRegularExpression& NOT_ALPHA();
const QRegularExpression& NOT_ALPHANUMERIC();
const QRegularExpression& NUMERIC();

QString toNumeric(const QString& s);
QString toNumericAndDecimal(const QString& s);
QString toNumericAndDecimalComma(const QString& s);
QString toAlpha(const QString& s);
QString toAlphaNumberic(const QString& s);
QString removeWhiteSpaces(const QString& s);
// At least one ASCII digit anywhere.
bool isNumeric(const QString& s);
bool isNullOrEmpty(const QString& s);

// Never fail: unusable text gives 0. toInt keeps the digits before the first "." (so "-5" is 5).
qint64 toInt(const QString& s);
double toDouble(const QString& s);

QString first(const QString& s, int n);
QString last(const QString& s, int n);
QString capitalizeFirstLetter(const QString& s);
// Digits only, grouped 3-3-rest: "212-555-01".
QString formatPhoneNumber(const QString& s);
// "priceOverrideMarkup" -> "Price override markup", "approveOT" -> "Approve OT".
QString unCamelCase(const QString& s);
// "tip_pool-SETTING" -> "tipPoolSetting".
QString toCamelCase(const QString& s);
// The last four digits of a card number as a terminal reports it, whole or masked ("****1234"):
// all of a card number that ever leaves the terminal's answer.
QString cardLastFour(const QString& s);
// A whole IPv4 address (parts 0-255, leading zeros allowed) or an IPv6 address in a standard form.
bool isIpAddress(const QString& s);

}  // namespace StringExtension

namespace NullableStringExtension {
bool isNullOrEmpty(const std::optional<QString>& s);
bool isNotNullOrEmpty(const std::optional<QString>& s);
}  // namespace NullableStringExtension
