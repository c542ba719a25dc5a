#include "models/general/floor_section/floor_section.h"

#include "models/orvo/store_snapshot.h"
#include "models/orvo/data/data.h"
#include "models/record_impl.h"

KV_RECORD(FloorSectionTableType,
          KV_FIELD(id, "id"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(name, "name"))

KV_RECORD(FloorSectionDecoration,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(sectionId, "sectionId").orKey("sectionID"),
          KV_FIELD(sectionObjectId, "sectionObjectId").orKey("sectionObjectID"),
          KV_FIELD(width, "width"),
          KV_FIELD(height, "height"),
          KV_FIELD(x, "x"),
          KV_FIELD(y, "y"),
          KV_FIELD(rotation, "rotation"),
          KV_FIELD(color, "color"))

KV_RECORD(FloorSectionTableOrder,
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(orderId, "orderId"),
          KV_FIELD(tableType, "tableType"),
          KV_FIELD(seatTime, "seatTime"),
          KV_FIELD(releaseTime, "releaseTime"),
          KV_FIELD(seatDuration, "seatDuration"),
          KV_FIELD(seqNum, "seqNum"),
          KV_FIELD(orderNum, "orderNum"),
          KV_FIELD(staffName, "staffName"),
          KV_FIELD(amountDue, "amountDue"),
          KV_FIELD(partySize, "partySize"),
          KV_FIELD(isLocked, "isLocked"),
          KV_FIELD(tableStatus, "tableStatus"),
          KV_FIELD(floorTable, "floorTable"))

KV_RECORD(FloorSectionTable,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(sectionId, "sectionId").orKey("sectionID"),
          KV_FIELD(tableTypeId, "tableTypeId").orKey("tableTypeID"),
          KV_FIELD(sectionObjectId, "sectionObjectId").orKey("sectionObjectID"),
          KV_FIELD(width, "width"),
          KV_FIELD(height, "height"),
          KV_FIELD(x, "x"),
          KV_FIELD(y, "y"),
          KV_FIELD(rotation, "rotation"),
          KV_FIELD(color, "color"),
          KV_FIELD(tableStatus, "tableStatus"),
          KV_FIELD(seatTime, "seatTime"),
          KV_FIELD(seats, "seats"),
          KV_FIELD(duration, "duration"),
          KV_FIELD(guests, "guests"),
          KV_FIELD(server, "server"),
          KV_FIELD(hasQROrder, "hasQROrder"),
          KV_FIELD(orderTotal, "orderTotal"),
          KV_FIELD(orderNumber, "orderNumber"),
          KV_FIELD(tableType, "tableType"),
          KV_FIELD(orderList, "orderList"),
          KV_FIELD(floorType, "floorType"),
          KV_FIELD(customerName, "customerName"),
          KV_FIELD(chairs, "chairs"))

KV_RECORD(FloorSection,
          KV_FIELD(id, "id"),
          KV_FIELD(companyId, "companyId").orKey("companyID"),
          KV_FIELD(branchId, "branchId").orKey("branchID"),
          KV_FIELD(name, "name"),
          KV_FIELD(width, "width"),
          KV_FIELD(height, "height"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(color, "color"),
          KV_FIELD(floorType, "floorType"),
          KV_FIELD(tableList, "tableList"),
          KV_FIELD(decorationList, "decorationList"),
          KV_FIELD(chairs, "chairs"))

QString FloorSectionTable::getTypeName(const StoreLookups& store, const QString& tableTypeId)
{
    const Data* data = store.data();
    if (!data) return {};
    const FloorSectionTableType* found = nullptr;
    for (const auto& type : data->floorSectionTableTypes) {
        if (type.id != tableTypeId) continue;
        if (found) return {};  // ambiguous
        found = &type;
    }
    return found && found->name ? *found->name : QString();
}
