#pragma once

#include <QString>

#include "models/record.h"

struct BarTabSetting {
    bool enableBarTabPreAuthorization = false;
    QString defaultTabName;
    QString initialAuthMode;
    double initialAuthAmount = 0;
    QString incrementalAuthMode;
    double incrementalAuthIncrement = 0;
    double incrementalAuthBuffer = 0;
    QString largeTransactionAuthMode;
    double largeTransactionAuthTriggerAmount = 0;
    double largeTransactionIncrement = 0;

    // Pre-authorisation amounts of a bar tab, in whole currency units rounded up. `base` is the
    // total of the lines being sent.
    int firstAuthorizationAmount(double base) const;
    bool isLargeTransaction(double base) const;
    // A further authorisation once the tab has one: `authorized` is the sale amount of the card
    // transaction already held. 0 means none is needed.
    int furtherAuthorizationAmount(double base, double orderTotal, double authorized) const;

    bool operator==(const BarTabSetting&) const = default;
    KV_RECORD_DECL(BarTabSetting)
};
