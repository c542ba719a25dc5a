/*
 * Describes a branch and the images attached to it as plain value records. Nearly every member is
 * optional, so an absent value stays distinct from an empty text, a zero or false.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct AdImage {
    std::optional<QString> branchId;
    std::optional<int> imageId;
    std::optional<QString> image;
    std::optional<int> adImageType;

    bool operator==(const AdImage&) const = default;
    KV_RECORD_DECL(AdImage)
};

// Equality is memberwise, so an absent city and a present but empty city make two branches
// unequal, although getFormattedAddress treats them alike.
struct Branch {
    std::optional<QString> id;
    std::optional<QString> companyID;
    std::optional<QString> name;
    std::optional<QString> street;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> zip;
    std::optional<QString> website;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> fax;
    std::optional<int> imageID;
    std::optional<int> status;
    std::optional<bool> isParent;
    std::optional<bool> isDeleted;
    std::optional<bool> doAutoCloseout;
    std::optional<DateTime> autoCloseOutTime;
    std::optional<bool> isThisBranch;
    std::optional<QString> mid;
    std::optional<double> latitude;
    std::optional<double> longitude;
    // Not optional: a missing list and an empty one can't be told apart here.
    QList<AdImage> adImages;

    // The company comes before the branch id. All three parameters have the same type, so swapped
    // arguments still compile.
    static Branch make(std::optional<QString> companyID, std::optional<QString> id, std::optional<QString> name);
    // "street, city, state, zip" with the absent or empty parts left out.
    QString getFormattedAddress() const;

    bool operator==(const Branch&) const = default;
    KV_RECORD_DECL(Branch)
};
