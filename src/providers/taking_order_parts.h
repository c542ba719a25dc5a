#pragma once

// Internal to the TakingOrder parts in this folder: the helpers more than one part uses.

#include <optional>

#include <QList>
#include <QString>

#include "models/selected_detail_item/selected_order_item.h"

namespace {

const QString kDetail = QStringLiteral("detail");

inline QList<SelectedOrderItem> ofKind(const QList<SelectedOrderItem>& entries, const QString& kind)
{
    QList<SelectedOrderItem> out;
    for (const auto& e : entries)
        if (e.type == kind) out.append(e);
    return out;
}

// The line a combo choice goes into: the first selected line, or the line of the first
// selected choice.
inline std::optional<QString> comboParentOf(const QList<SelectedOrderItem>& selected)
{
    if (selected.isEmpty()) return std::nullopt;
    const SelectedOrderItem& first = selected.first();
    if (first.type == QLatin1String("detail")) return first.id;
    if (first.type == QLatin1String("combo_detail")) return first.parentIds;
    return std::nullopt;
}

// The newest of a list by a time field; the last of equal times wins.
template <class T, class Time>
const T* newest(const QList<T>& items, Time T::*field)
{
    const T* best = nullptr;
    for (const auto& item : items)
        if (!best || !(item.*field < best->*field)) best = &item;
    return best;
}

}  // namespace
