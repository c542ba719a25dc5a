#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// One order of a party, as the order server lists it.
struct PartyOrder {
    std::optional<DateTime> seatTime;
    std::optional<DateTime> releaseTime;
    std::optional<QString> orderNum;
    std::optional<QString> staffName;
    std::optional<int> partySize;
    std::optional<double> amountDue;
    std::optional<QString> orderStatus;  // a table status: "seated", "sent", "check", "paid", ...
    std::optional<bool> isCheckRequested;
    std::optional<QString> origin;
    std::optional<QString> orderID;
    std::optional<QString> partyID;

    // Time seated so far as "H:MM"; the empty text without a seat time.
    QString getDuration() const;

    bool operator==(const PartyOrder&) const = default;
    KV_RECORD_DECL(PartyOrder)
};

// Guests seated at one or more tables with their orders.
struct Party {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<DateTime> seatTime;
    std::optional<DateTime> releaseTime;
    std::optional<double> seatDuration;
    std::optional<double> amountDue;
    std::optional<int> partySize;
    std::optional<bool> hasQROrder;
    QList<std::optional<QString>> tables;
    std::optional<QString> tableType;
    std::optional<QString> createdBy;
    QList<PartyOrder> orders;

    QString getStatus() const;       // "seated", "sent", "check", "paid" or "share"
    QString getOrderNumber() const;  // "105 (4)"

    bool operator==(const Party&) const = default;
    KV_RECORD_DECL(Party)
};

// A row of the combine-orders dialog, made from a party and one of its orders.
struct SimplePartyOrder {
    QString orderID;
    QString tableNames;  // joined with ","
    QString orderNum;
    QString staffName;
    int partySize = 0;

    // Missing values of the order give empty texts and 0.
    static SimplePartyOrder fromPartyOrder(const Party& party, const PartyOrder& order);
};
