#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <QString>

#include "utils/ordered_map.h"

namespace {

// A plain model of the map: entries in first-insertion order, found by a linear search.
template <class K>
struct OrderModel {
    std::vector<std::pair<K, int>> entries;
    int* find(const K& k)
    {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == k; });
        return it == entries.end() ? nullptr : &it->second;
    }
    void insert(const K& k, int v)
    {
        if (int* at = find(k))
            *at = v;
        else
            entries.emplace_back(k, v);
    }
};

template <class K>
void expectSame(const OrderedMap<K, int>& map, const OrderModel<K>& model, const QString& where)
{
    SCOPED_TRACE(where.toStdString());
    ASSERT_EQ(map.size(), qsizetype(model.entries.size()));
    EXPECT_EQ(map.isEmpty(), model.entries.empty());
    qsizetype i = 0;
    for (const auto& [k, v] : map) {
        EXPECT_EQ(k, model.entries[i].first) << "order at " << i;
        EXPECT_EQ(v, model.entries[i].second) << "value at " << i;
        ++i;
    }
    for (const auto& [k, v] : model.entries) {
        ASSERT_TRUE(map.contains(k));
        ASSERT_NE(map.find(k), nullptr);
        EXPECT_EQ(*map.find(k), v);
        EXPECT_EQ(map.value(k, -1), v);
    }
}

int mapIntKey(int i)
{
    return (i * 37) % 101 - 50;
}  // scrambled, some negative
QString mapTextKey(int i)
{
    return QStringLiteral("key-%1").arg(mapIntKey(i));
}

struct MapSizeCase {
    const char* name;
    int size;
};

// Sizes on both sides of the point where the map starts hashing its keys.
const MapSizeCase kMapSizes[] = {
    {"empty", 0},
    {"one", 1},
    {"below the limit", OrderedMap<int, int>::kLinearLimit - 1},
    {"at the limit", OrderedMap<int, int>::kLinearLimit},
    {"one past the limit", OrderedMap<int, int>::kLinearLimit + 1},
    {"two past the limit", OrderedMap<int, int>::kLinearLimit + 2},
    {"well past the limit", 40},
};

template <class K, class KeyOf>
void runAcrossSizes(KeyOf keyOf)
{
    for (const auto& c : kMapSizes) {
        SCOPED_TRACE(c.name);
        OrderedMap<K, int> map;
        OrderModel<K> model;
        for (int i = 0; i < c.size; ++i) {
            map.insert(keyOf(i), i);
            model.insert(keyOf(i), i);
        }
        expectSame(map, model, QStringLiteral("filled"));

        // Absent keys are not found, and looking does not add them.
        const K absent = keyOf(1000);
        EXPECT_FALSE(map.contains(absent));
        EXPECT_EQ(map.find(absent), nullptr);
        EXPECT_EQ(map.value(absent, -7), -7);
        EXPECT_EQ(map.value(absent), 0);
        EXPECT_EQ(map.size(), c.size);

        // Overwriting the first, a middle and the last key keeps their places.
        for (int i : {0, c.size / 2, c.size - 1}) {
            if (i < 0 || i >= c.size) continue;
            map.insert(keyOf(i), 500 + i);
            model.insert(keyOf(i), 500 + i);
            map[keyOf(i)] += 1;
            *model.find(keyOf(i)) += 1;
        }
        expectSame(map, model, QStringLiteral("overwritten"));

        // A copy keeps its own entries when the original grows past the limit afterwards.
        const OrderedMap<K, int> copy = map;
        const OrderModel<K> copyModel = model;

        // New keys go to the end, through insert and through operator[], across the limit.
        for (int i = c.size; i < c.size + OrderedMap<K, int>::kLinearLimit + 3; ++i) {
            if (i % 2) {
                map.insert(keyOf(i), i);
            } else {
                map[keyOf(i)] = i;
            }
            model.insert(keyOf(i), i);
            *map.find(keyOf(i)) *= 2;
            *model.find(keyOf(i)) *= 2;
        }
        expectSame(map, model, QStringLiteral("grown"));
        expectSame(copy, copyModel, QStringLiteral("copy"));
        EXPECT_FALSE(copy == map);
        const OrderedMap<K, int> again = copy;
        EXPECT_TRUE(copy == again);

        // Cleared, it is empty and fills again from the start.
        map.clear();
        model.entries.clear();
        expectSame(map, model, QStringLiteral("cleared"));
        EXPECT_FALSE(map.contains(keyOf(0)));
        map.reserve(c.size);
        for (int i = c.size - 1; i >= 0; --i) {
            map[keyOf(i)] = -i;
            model.insert(keyOf(i), -i);
        }
        expectSame(map, model, QStringLiteral("refilled"));
        EXPECT_EQ(map.keys().size(), c.size);
        EXPECT_EQ(map.values().size(), c.size);
    }
}

TEST(OrderedMapSizes, IntKeysBehaveAlikeOnBothSidesOfTheLimit)
{
    runAcrossSizes<int>(mapIntKey);
}

TEST(OrderedMapSizes, TextKeysBehaveAlikeOnBothSidesOfTheLimit)
{
    runAcrossSizes<QString>(mapTextKey);
}

}  // namespace
