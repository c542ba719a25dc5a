#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct StoreLookups;

// One credit adjustment of a house account sent to the cloud: a pay-off or a refund.
struct HouseAccountTransaction {
    std::optional<DateTime> purchaseDate;
    int year = 0;
    int month = 0;
    int day = 0;
    QString customerID;
    QString companyID;
    QString branchID;
    QString branchName;
    int activity = 0;  // 1 pay-off, 3 refund
    QString orderID;
    QString invoiceNumber;
    double creditAdjustment = 0;

    HouseAccountTransaction(QString customerID_, QString orderID_, double creditAdjustment_)
        : customerID(std::move(customerID_)), orderID(std::move(orderID_)), creditAdjustment(creditAdjustment_)
    {
    }

    // Both stamp the store's company and branch (from `store`) and the local date.
    static HouseAccountTransaction refundTransaction(const StoreLookups& store, const QString& customerId,
                                                     const QString& orderId, const QString& invoiceNumber,
                                                     double amount);
    void payOffTransaction(const StoreLookups& store);

    KV_WRITER_DECL(HouseAccountTransaction)

private:
    void stamp(const StoreLookups& store);
};
