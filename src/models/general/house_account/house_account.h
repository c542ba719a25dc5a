#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// The account summary found by account number or phone; an order is charged against it.
struct HouseAccountDTO {
    QString customerId;
    QString houseAccountNumber;
    double creditLimit = 0;
    double currentBalance = 0;
    double currentAvailableCredit = 0;
    QString customerName;
    QString email;
    QList<QString> phones;

    // The phones, one a line.
    QString getPhoneString() const;

    bool operator==(const HouseAccountDTO&) const = default;
    KV_RECORD_DECL(HouseAccountDTO)
};

// A customer's account details; their presence tells that the customer has an account.
struct HouseAccountInfo {
    std::optional<QString> customerName;
    std::optional<QString> email;
    std::optional<QList<QString>> phones;
    std::optional<QString> customerId;
    std::optional<QString> houseAccountNumber;
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<double> creditLimit;
    std::optional<int> paymentDueDate;
    std::optional<int> reportDate;
    std::optional<double> previousBalance;
    std::optional<double> currentBalance;
    std::optional<double> currentAvailableCredit;
    std::optional<double> totalConsumptions;
    std::optional<bool> paymentStatus;
    std::optional<bool> accountStatus;
    std::optional<int> overduePaymentCount;
    std::optional<int> totalPurchaseCount;
    std::optional<DateTime> createDate;
    std::optional<DateTime> lastPurchaseDate;

    bool operator==(const HouseAccountInfo&) const = default;
    KV_RECORD_DECL(HouseAccountInfo)
};

struct HouseAccountHistory {
    int transactionType = 0;  // 1 credit, 2 payment, 3 refund
    std::optional<DateTime> transactionTime;
    QString transactionLocation = QStringLiteral("N/A");
    double transactionAmount = 0;
    double balance = 0;

    // "MM/dd/yyyy hh:mm a", empty without a time.
    QString getTransactionTimeString() const;

    bool operator==(const HouseAccountHistory&) const = default;
    KV_RECORD_DECL(HouseAccountHistory)
};
