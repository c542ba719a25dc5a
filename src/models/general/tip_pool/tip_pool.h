/*
 * Models tip pools, the dated amounts paid into them, and a staff member's contributions and
 * distributions for a named pool.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct TipPoolTransaction {
    double amount = 0;
    QString staff;
    DateTime created;

    bool operator==(const TipPoolTransaction&) const = default;
    KV_RECORD_DECL(TipPoolTransaction)
};

struct TipPool {
    QString id;
    QString name;
    QString description;
    DateTime created;
    bool enabled = true;
    QList<TipPoolTransaction> contributions;

    /* Distributions are held in TipPoolDistribution, so they do not reduce this sum. */
    double getBalance() const;

    bool operator==(const TipPool&) const = default;
    KV_RECORD_DECL(TipPool)
};

struct TipPoolDistribution {
    int staffId = 0;
    QString poolName;
    QList<TipPoolTransaction> contributions;
    QList<TipPoolTransaction> distributions;

    bool operator==(const TipPoolDistribution&) const = default;
    KV_RECORD_DECL(TipPoolDistribution)
};
