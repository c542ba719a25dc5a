/*
 * Describes a company and the order and payment types switched on or off for it. The optional
 * members keep "not given" apart from an empty text, zero or false.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/general/order_type.h"
#include "models/record.h"

struct CompanyOrderType {
    std::optional<QString> companyID;
    std::optional<int> orderTypeID;
    /* Has three states: absent, off and on. Testing the optional itself only tells whether a value
       is present, not whether it is true. */
    std::optional<bool> isEnabled;
    std::optional<OrderType> orderType;

    bool operator==(const CompanyOrderType&) const = default;
    KV_RECORD_DECL(CompanyOrderType)
};

struct CompanyPaymentType {
    std::optional<QString> companyID;
    std::optional<int> paymentTypeID;
    std::optional<bool> isEnabled;

    bool operator==(const CompanyPaymentType&) const = default;
    KV_RECORD_DECL(CompanyPaymentType)
};

struct Company {
    std::optional<QString> id;
    std::optional<QString> companyName;
    std::optional<QString> headquarter;
    std::optional<QString> street;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> zip;
    std::optional<QString> website;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> fax;
    std::optional<int> imageID;
    /* The one member here that can't be absent; it counts as off until set. */
    bool companyWideGiftCards = false;

    bool operator==(const Company&) const = default;
    KV_RECORD_DECL(Company)
};
