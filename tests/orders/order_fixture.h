#pragma once

#include "support/test_paths.h"

#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

#include "models/general/order/order.h"

namespace orderstest {

inline QString dataPath(const char* name)
{
    return testutil::testDataPath(QStringLiteral("orders/") + QLatin1String(name));
}

inline std::string readText(const char* name)
{
    QFile f(dataPath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The realistic order: three seats, modifiers, a combo, special requests, discounts, surcharges
// and two payments, in the exact form the writer gives.
inline Order parse(const char* text)
{
    return Order::fromJson(Json::parse(text));
}
inline Order fixtureOrder()
{
    return Order::fromJson(Json::parse(readText("realistic_order.json")));
}

}  // namespace orderstest
