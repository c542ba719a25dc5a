#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

#include <QString>
#include <QVariantMap>

#include <qcorotask.h>

// The usage-analytics service. No device has one set up, so reaching it fails on every call
// (and is tried again on the next): the wrappers below log that failure and carry on.
class UsageServiceUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One item of a usage event, built from an order line.
struct AnalyticsEventItem {
    QString currency = QStringLiteral("USD");
    QString itemId;
    std::optional<QString> itemListId;
    std::optional<QString> itemName;
    std::optional<QString> itemVariant;
    QString locationId;
    std::optional<double> price;
    std::optional<qint64> quantity;
    std::optional<QString> promotionName;

    bool operator==(const AnalyticsEventItem&) const = default;
};

namespace analytics_detail {
inline QString text(const QString& v)
{
    return v;
}
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
QString text(T v)
{
    return QString::number(v);
}
template <class T>
QString text(const std::optional<T>& v)
{
    return v ? text(*v) : QString();
}
template <class T>
std::optional<QString> optText(const T& v)
{
    if constexpr (requires { v.has_value(); }) {
        if (!v) return std::nullopt;
    }
    return text(v);
}
template <class T>
std::optional<double> optReal(const T& v)
{
    if constexpr (requires { v.has_value(); }) {
        if (!v) return std::nullopt;
        return double(*v);
    } else {
        return double(v);
    }
}
QString locationId();
}  // namespace analytics_detail

class FirebaseAnalyticsUtils {
public:
    static QCoro::Task<> logScreenView(const QString& screenName);
    static QCoro::Task<> logTab(const QString& tabName);

    // Order lines (`OrderDetail`) and orders (`Order`).
    template <class Line>
    static void selectItem(const Line& line)
    {
        guarded("selectItem", [&] {
            const AnalyticsEventItem item = eventItem(line);
            reach();
            (void)item;
        });
    }
    template <class Line>
    static void removeItem(const Line&)
    {
        guarded("removeItem", [] { reach(); });
    }
    template <class Order>
    static void logBeginCheckout(const Order&)
    {
        guarded("logBeginCheckout", [] { reach(); });
    }
    template <class Order>
    static void logPurchase(const Order&)
    {
        guarded("logPurchase", [] { reach(); });
    }

    template <class Line>
    static AnalyticsEventItem eventItem(const Line& line)
    {
        using namespace analytics_detail;
        AnalyticsEventItem item;
        item.itemId = text(line.id);
        item.itemListId = optText(line.menuName);
        item.itemName = optText(line.menuItemName);
        item.itemVariant = optText(line.variantName);
        item.locationId = locationId();
        item.price = optReal(line.totalAmount);
        item.quantity = qint64(line.quantity);
        if (!line.promotionList.isEmpty()) item.promotionName = optText(line.promotionList.first().name);
        return item;
    }

    // "modifier<N>Name", "modifier<N>Total" and "modifier<N>Quantity" for the N-th modifier (from 1).
    template <class Modifier, class List>
    static void addModifierIntoParam(QVariantMap& params, const List& modifiers)
    {
        int n = 0;
        for (const Modifier& m : modifiers) {
            ++n;
            const QString prefix = QStringLiteral("modifier%1").arg(n);
            params.insert(prefix + QStringLiteral("Name"), analytics_detail::text(m.name));
            params.insert(prefix + QStringLiteral("Total"),
                          QVariant::fromValue(analytics_detail::optReal(m.totalAmount).value_or(0)));
            params.insert(prefix + QStringLiteral("Quantity"), QVariant::fromValue(qint64(m.quantity)));
        }
    }

    // A copy with the promotion name given, or the item's own when none is.
    static AnalyticsEventItem analyticsEventItemCopyWith(const AnalyticsEventItem& item,
                                                         const std::optional<QString>& promotionName = std::nullopt);

    // Reaches the service handle; throws UsageServiceUnavailable.
    static void reach();

private:
    // Runs `body`; any failure becomes one error line "Firebase Analytics Failed - <op>: <why>".
    static void guarded(const char* operation, const std::function<void()>& body);
};
