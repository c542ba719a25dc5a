#pragma once

// Small records of the store configuration: sales categories, discount/surcharge presets,
// void and delete reasons, stored images and named time slots.

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct SalesCategory {
    std::optional<int> id;
    std::optional<QString> branchID;
    std::optional<QString> companyID;
    std::optional<QString> name;
    std::optional<bool> isDeleted;
    std::optional<bool> isParent;
    std::optional<int> parentId;
    bool operator==(const SalesCategory&) const = default;
    KV_RECORD_DECL(SalesCategory)
};

// Preset amounts and percentages (10 stands for 10 %) of the discount and surcharge dialogs.
struct Suggestion {
    std::optional<int> id2;  // written as "iD2"
    std::optional<QString> branchID;
    std::optional<QString> companyID;
    std::optional<double> amt1;
    std::optional<double> amt2;
    std::optional<double> amt3;
    std::optional<double> amt4;
    std::optional<double> amt5;
    std::optional<double> perc1;
    std::optional<double> perc2;
    std::optional<double> perc3;
    std::optional<double> perc4;
    std::optional<double> perc5;
    std::optional<bool> isDiscount;
    bool operator==(const Suggestion&) const = default;
    KV_RECORD_DECL(Suggestion)
};

struct VoidReason {
    std::optional<int> id;
    std::optional<QString> name;
    std::optional<bool> isDeleted;
    std::optional<bool> isParent;
    std::optional<int> parentId;
    bool isDefault = false;  // written as "default"
    bool operator==(const VoidReason&) const = default;
    KV_RECORD_DECL(VoidReason)
};

struct Image {
    std::optional<int> id;
    std::optional<QString> imageUrl;
    std::optional<QString> imageName;
    std::optional<QString> oriImageName;
    std::optional<QString> companyID;
    std::optional<int> type;
    bool operator==(const Image&) const = default;
    KV_RECORD_DECL(Image)
};

// A named time slot of the day; only the hour and minute of start and end matter.
struct TimeRange {
    std::optional<int> id;
    std::optional<int> parentId;
    std::optional<bool> isParent;
    std::optional<QString> branchId;
    std::optional<QString> companyId;
    std::optional<QString> name;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<int> orderIndex;
    bool operator==(const TimeRange&) const = default;
    KV_RECORD_DECL(TimeRange)
};
