#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct StoreLookups;

struct Order;

// One line's delayed-send instruction.
struct DelaySendReq {
    std::optional<int> delayTime;      // minutes from now
    std::optional<QString> delayType;  // "hold", "clear"; "sent" or "" in the initial list
    QString detailId;
    int quantity = 0;
    QString name;
    bool isDirty = false;

    DelaySendReq withDelay(int minutes) const;
    DelaySendReq held() const;
    DelaySendReq cleared() const;

    bool operator==(const DelaySendReq&) const = default;
    KV_WRITER_DECL(DelaySendReq)
};

struct DelaySendCategory {
    QString name;
    QList<DelaySendReq> list;

    bool operator==(const DelaySendCategory&) const = default;
    KV_WRITER_DECL(DelaySendCategory)
};

// The delay-send dialog's lines grouped by menu category, categories sorted by name.
struct DelaySendItemList {
    QList<DelaySendCategory> menuCategories;

    // The dialog's starting list: every line but break lines, seat by seat, with its pending
    // delay in whole minutes from `now`.
    static DelaySendItemList fromOrder(const StoreLookups& store, const Order& order, const DateTime& now);

    // Appends the entry to the category of that name (made when missing) and keeps the
    // categories sorted by name.
    void add(const QString& category, const DelaySendReq& entry);
    // Replaces the entries whose identifiers are given by `change` of them.
    void apply(const QList<QString>& detailIds, const std::function<DelaySendReq(const DelaySendReq&)>& change);
    // The changed entries, category by category.
    QList<DelaySendReq> dirtyEntries() const;

    bool operator==(const DelaySendItemList&) const = default;
    KV_WRITER_DECL(DelaySendItemList)
};
