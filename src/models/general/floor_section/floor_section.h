/*
 * Models a floor plan: a section owns a list of tables through shared pointers and a list of
 * decorations by value, and each table carries its layout together with its current orders.
 * Copying a section therefore copies the decorations but shares the tables, and an edit to a table
 * shows in both copies. Layout and state values are mostly optional, so an unset width is not the
 * same as a width of 0.
 */
#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// A forward declaration is enough, since StoreLookups is used here only as a reference parameter.
struct StoreLookups;

struct FloorSectionTableType {
    std::optional<QString> id;
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<QString> name;

    bool operator==(const FloorSectionTableType&) const = default;
    KV_RECORD_DECL(FloorSectionTableType)
};

struct FloorSectionDecoration {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> sectionId;
    std::optional<int> sectionObjectId;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<int> rotation;
    std::optional<QString> color;

    // Position and size are compared as exact doubles, so a decoration moved by the smallest
    // fraction counts as changed.
    bool operator==(const FloorSectionDecoration&) const = default;
    KV_RECORD_DECL(FloorSectionDecoration)
};

// Tables and orders refer to each other. The order needs only this name, because a shared_ptr
// member accepts an incomplete type, while the table stores whole orders and so must be defined
// after them.
struct FloorSectionTable;

// An order seated at a table. The nested table compares by identity.
struct FloorSectionTableOrder {
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<QString> tableName;
    std::optional<QString> orderId;
    std::optional<QString> tableType;
    std::optional<DateTime> seatTime;
    std::optional<DateTime> releaseTime;
    std::optional<double> seatDuration;
    std::optional<int> seqNum;
    std::optional<QString> orderNum;
    std::optional<QString> staffName;
    std::optional<double> amountDue;
    std::optional<int> partySize;
    std::optional<bool> isLocked;
    std::optional<QString> tableStatus;
    // May be null. Two orders that match in every other field are still unequal if they point at
    // different table objects, even when those tables hold the same values.
    std::shared_ptr<FloorSectionTable> floorTable;

    bool operator==(const FloorSectionTableOrder&) const = default;
    KV_RECORD_DECL(FloorSectionTableOrder)
};

// A table or other floor object: static layout plus the live state the order server fills in.
// Edited in place by the floor-plan editor; shared by pointer and compared by identity.
struct FloorSectionTable {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> sectionId;
    std::optional<QString> tableTypeId;
    std::optional<int> sectionObjectId;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<int> rotation;
    std::optional<QString> color;
    std::optional<QString> tableStatus;
    std::optional<DateTime> seatTime;
    std::optional<int> seats;
    std::optional<double> duration;
    std::optional<int> guests;
    std::optional<QString> server;
    std::optional<bool> hasQROrder;
    std::optional<double> orderTotal;
    std::optional<QString> orderNumber;
    // Held by value, so renaming a configured table type does not change the copy stored in a
    // table.
    std::optional<FloorSectionTableType> tableType;
    QList<FloorSectionTableOrder> orderList;
    std::optional<QString> floorType;
    std::optional<QString> customerName;
    QList<Json> chairs;

    // The name of the configured table type with this identifier; empty when none or several match.
    static QString getTypeName(const StoreLookups& store, const QString& tableTypeId);

    KV_RECORD_DECL(FloorSectionTable)
};

struct FloorSection {
    std::optional<QString> id;
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<QString> name;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<int> orderIndex;
    std::optional<QString> color;
    std::optional<QString> floorType;  // "dinein" or "bar"
    // Entries are pointers and can be null, so check one before using it. To edit a table without
    // touching other holders, copy the table itself, not the pointer.
    QList<std::shared_ptr<FloorSectionTable>> tableList;
    QList<FloorSectionDecoration> decorationList;
    QList<Json> chairs;

    KV_RECORD_DECL(FloorSection)
};
