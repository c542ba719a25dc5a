#pragma once

#include <optional>

#include <QString>

#include "models/general/branch/branch.h"
#include "models/record.h"
#include "utils/date_time.h"

struct StoreLookups;

// One change of a gift card reported to the cloud; the operations fill it in place.
struct GiftCardTransaction {
    QString companyId;
    QString branchId;
    std::optional<QString> cardNumber;
    int tranType = 0;  // 1 new card, 2 reload, 5 void
    double amt = 0;
    double balance = 0;
    int issueBy = 0;
    bool isActivated = false;
    std::optional<DateTime> tranDate;
    std::optional<DateTime> issuedDate;
    std::optional<DateTime> lastRefill;

    void addNewCard(const StoreLookups& store);
    void topUpCard(const StoreLookups& store);
    void voidCard(const StoreLookups& store);

    KV_WRITER_DECL(GiftCardTransaction)

private:
    void stamp(const StoreLookups& store, int type);
};

// One line of a card's history.
struct GiftCardTransactionHistory {
    std::optional<Branch> branch;
    double amt = 0;
    double balance = 0;
    std::optional<DateTime> tranDate;
    int tranType = 0;

    // Types 3 and 5 take money off the card.
    bool isDebit() const { return tranType == 3 || tranType == 5; }

    bool operator==(const GiftCardTransactionHistory&) const = default;
    KV_RECORD_DECL(GiftCardTransactionHistory)
};
