/*
 * Describes a customer as a tree of plain value structs: phone numbers, addresses and the
 * membership are held directly, so copying a customer copies them too. Most single values are
 * optional, which keeps a value that was not given apart from zero, false or an empty string; test
 * for presence before dereferencing. The nested structs come first because Customer embeds them by
 * value, and the customerID they carry is a plain string, not a pointer back to the owner.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/reward/reward_customer_info.h"
#include "models/record.h"
#include "utils/date_time.h"

struct PhoneNumber {
    std::optional<int> id;
    std::optional<QString> customerID;
    std::optional<QString> companyID;
    std::optional<QString> phone;
    std::optional<QString> extension;

    // Compares id and customerID as well as the number, so the same phone stored under two ids is
    // not equal; compare phone and extension to match by number alone.
    bool operator==(const PhoneNumber&) const = default;
    KV_RECORD_DECL(PhoneNumber)
};

struct CustomerAddress {
    std::optional<int> id;
    std::optional<QString> customerID;
    std::optional<QString> street;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> postalCode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> organization;
    std::optional<QString> address2;
    // An empty index is not 0: the test index == 0 is false for it, so an address without an index
    // does not pass as the default.
    std::optional<int> index;  // 0 is the customer's default address

    // "Org, street, address2, city, state postal", without leading or trailing separators.
    QString getFullAddress() const;

    // Latitude and longitude are compared as exact doubles, so a tiny rounding difference makes
    // two addresses unequal.
    bool operator==(const CustomerAddress&) const = default;
    KV_RECORD_DECL(CustomerAddress)
};

struct CustomerMembership {
    QString customerID;
    std::optional<QString> referralID;
    std::optional<Json> referralReference;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    // The members with a default of 0 cannot show that a value was missing; the optional amounts
    // below can.
    int points = 0;
    double prepaidAmt = 0;
    int lifetimePoints = 0;
    std::optional<double> lifetimePrepaidAmt;
    std::optional<double> giftCardAmt;
    std::optional<double> lifetimeGiftCardAmt;
    std::optional<QString> rewardLvId;
    std::optional<DateTime> createDate;
    std::optional<DateTime> lastPurchaseDate;
    std::optional<RewardLv> rewardLv;

    // A defaulted comparison works only while each member type has its own operator==; adding a
    // member without one leaves this operator deleted.
    bool operator==(const CustomerMembership&) const = default;
    KV_RECORD_DECL(CustomerMembership)
};

// The cloud customer. Screens assign fields and keep copies; fields typed any are carried as read.
struct Customer {
    std::optional<QString> id;
    std::optional<QString> companyID;
    QString fName;
    QString lName;
    std::optional<DateTime> birthday;
    std::optional<QString> gender;
    std::optional<QString> branchID;
    std::optional<QString> email;
    std::optional<DateTime> createDate;
    std::optional<DateTime> firstVisit;
    std::optional<int> visits;
    std::optional<Json> notes;
    std::optional<bool> isDeleted;
    std::optional<int> imageId;
    std::optional<Json> lastBranchId;
    std::optional<DateTime> lastActive;
    std::optional<QString> vipCardID;
    std::optional<QString> customerLoginId;
    std::optional<bool> emailMarketingSubcription;
    std::optional<bool> smsMarketingSubcription;
    std::optional<QString> orderChannel;
    std::optional<double> spending;
    std::optional<int> spendingCount;
    std::optional<double> houseAccountAvailableCredit;
    std::optional<double> houseAccountCurrentBalance;
    std::optional<bool> isHouseAccount;
    std::optional<bool> usingHouseAccount;
    std::optional<QString> houseAccountNumber;
    std::optional<double> houseAccountTotalCreditLimit;
    std::optional<int> houseAccountPaymentDueDate;
    std::optional<int> houseAccountReportDate;
    std::optional<bool> houseAccountStatus;
    std::optional<DateTime> houseAccountCreateDate;
    std::optional<DateTime> houseAccountLastPurchaseDate;
    std::optional<double> houseAccountTotalConsumptions;
    std::optional<int> houseAccountOverduePaymentCount;
    std::optional<int> houseAccountTotalPurchaseCount;
    std::optional<Json> referralCode;
    std::optional<bool> isMember;
    std::optional<double> creditLimit;
    std::optional<int> paymentDueDate;
    std::optional<int> reportDate;
    std::optional<Json> groups;
    std::optional<Json> branch;
    std::optional<Json> lastBranch;
    // A plain list: a customer without phones and one whose phones were not given look the same,
    // both empty.
    QList<PhoneNumber> phoneNumbers;
    // Here an absent list differs from an empty one, so check that the optional holds a value
    // before looping over it.
    std::optional<QList<CustomerAddress>> addresses;
    std::optional<Json> image;
    std::optional<QList<Json>> groupOptions;
    std::optional<Json> customerLogin;
    std::optional<Json> invoices;
    std::optional<int> syncMongoStatus;
    std::optional<CustomerMembership> customerMembership;

    QString getFullName() const;
    QString getDefaultPhoneNumber() const;
    QString getDefaultExtNumber() const;
    // The phone entry an order's phone text ("number" or "numberxext") refers to.
    std::optional<PhoneNumber> decodeFromPhoneString(const QString& text) const;
    // The address an order's address text (a full address) refers to.
    std::optional<CustomerAddress> decodeFromAddressString(const QString& text) const;

    KV_RECORD_DECL(Customer)
};
