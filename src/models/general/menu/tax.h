/*
 * Plain value records without behaviour beyond comparison and conversion. A tax holds its excluded
 * order types as a list of links, each with ids and optionally the order type itself.
 */
#pragma once

// Store taxes as the order server configures them; the server computes every tax, these
// records are read with the configuration and written back unchanged.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order_type.h"
#include "models/record.h"

struct TaxOrderType {
    std::optional<int> taxId;
    std::optional<int> orderTypeId;
    std::optional<int> parentTaxId;
    std::optional<int> parentOrderTypeId;
    std::optional<OrderType> orderType;
    bool operator==(const TaxOrderType&) const = default;
    KV_RECORD_DECL(TaxOrderType)
};

// An item's tax link keeps its Tax in a ValueBox, so copies of that link share one tax that cannot
// be changed in place.
struct Tax {
    std::optional<int> id;
    std::optional<int> taxSectionId;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> taxNumber;
    std::optional<QString> branchId;
    std::optional<QString> companyId;
    std::optional<double> rate;
    std::optional<bool> isParent;
    std::optional<int> parentId;
    std::optional<bool> isEnabled;
    std::optional<int> orderIndex;
    std::optional<bool> inclusiveTax;
    // A plain list, so an absent list and an empty one cannot be told apart once read.
    QList<TaxOrderType> excludedOrderTypes;
    bool operator==(const Tax&) const = default;
    KV_RECORD_DECL(Tax)
};

struct TaxSection {
    std::optional<int> id;
    std::optional<double> serviceTaxPerc;
    bool operator==(const TaxSection&) const = default;
    KV_RECORD_DECL(TaxSection)
};
