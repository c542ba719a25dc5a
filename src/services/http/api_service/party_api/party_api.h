/*
 * Declares the client for party requests: reads that give a list or an optional Party, and changes
 * that give a bool, all as coroutine tasks to be awaited.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/party.h"
#include "services/http/api_service/api_family.h"

// Parties of guests at dine-in and bar tables.
class PartyApi : public ApiFamily {
public:
    PartyApi();

    // Arguments here and below are taken by value, since a coroutine can outlive its caller's
    // variables and a reference could dangle after the first suspension.
    QCoro::Task<QList<Party>> getParties();
    QCoro::Task<QList<Party>> getBarParties();
    QCoro::Task<QList<Party>> getPartiesByName(QString tableName);
    QCoro::Task<QList<Party>> getPartiesByBarName(QString barTableName);
    QCoro::Task<std::optional<Party>> getPartyByOrderId(QString orderId);

    QCoro::Task<bool> createTable(QString partyId, QString tableName);
    QCoro::Task<bool> createBarTable(QString partyId, QString tableName);
    QCoro::Task<bool> copyTable(QString partyId, QList<QString> tableNames);
    QCoro::Task<bool> clearTable(QString partyId);
    QCoro::Task<bool> clearBartable(QString partyId);
    QCoro::Task<bool> combine(QString mainParty, QList<QString> combiningParties);
    QCoro::Task<bool> combineBar(QString mainParty, QList<QString> combiningParties);
    // Names no party: the server takes the party of this terminal's held order.
    QCoro::Task<bool> checkRequested();

private:
    // Shared POST step of the calls that send a JSON body.
    QCoro::Task<bool> change(QString path, Json body);
};
