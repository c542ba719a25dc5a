/*
 * Binds the floor plan structs to their record keys and looks up table type names in the store's
 * configuration. Several ids are registered with a second spelling through orKey, for example
 * sectionId with sectionID, so keep both when changing a field.
 */
#include "models/general/floor_section/floor_section.h"

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

KV_RECORD(FloorSectionTableType, KV_FIELD(id), KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(name))

KV_RECORD(FloorSectionDecoration, KV_FIELD(id), KV_FIELD(name), KV_FIELD(sectionId).orKey("sectionID"),
          KV_FIELD(sectionObjectId).orKey("sectionObjectID"), KV_FIELD(width), KV_FIELD(height), KV_FIELD(x),
          KV_FIELD(y), KV_FIELD(rotation), KV_FIELD(color))

KV_RECORD(FloorSectionTableOrder, KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(tableName), KV_FIELD(orderId),
          KV_FIELD(tableType), KV_FIELD(seatTime), KV_FIELD(releaseTime), KV_FIELD(seatDuration), KV_FIELD(seqNum),
          KV_FIELD(orderNum), KV_FIELD(staffName), KV_FIELD(amountDue), KV_FIELD(partySize), KV_FIELD(isLocked),
          KV_FIELD(tableStatus), KV_FIELD(floorTable))

KV_RECORD(FloorSectionTable, KV_FIELD(id), KV_FIELD(name), KV_FIELD(sectionId).orKey("sectionID"),
          KV_FIELD(tableTypeId).orKey("tableTypeID"), KV_FIELD(sectionObjectId).orKey("sectionObjectID"),
          KV_FIELD(width), KV_FIELD(height), KV_FIELD(x), KV_FIELD(y), KV_FIELD(rotation), KV_FIELD(color),
          KV_FIELD(tableStatus), KV_FIELD(seatTime), KV_FIELD(seats), KV_FIELD(duration), KV_FIELD(guests),
          KV_FIELD(server), KV_FIELD(hasQROrder), KV_FIELD(orderTotal), KV_FIELD(orderNumber), KV_FIELD(tableType),
          KV_FIELD(orderList), KV_FIELD(floorType), KV_FIELD(customerName), KV_FIELD(chairs))

KV_RECORD(FloorSection, KV_FIELD(id), KV_FIELD(companyId).orKey("companyID"), KV_FIELD(branchId).orKey("branchID"),
          KV_FIELD(name), KV_FIELD(width), KV_FIELD(height), KV_FIELD(orderIndex), KV_FIELD(color), KV_FIELD(floorType),
          KV_FIELD(tableList), KV_FIELD(decorationList), KV_FIELD(chairs))

QString FloorSectionTable::getTypeName(const StoreLookups& store, const QString& tableTypeId)
{
    // The configuration may be absent, and then the name is simply empty.
    const Data* data = store.data();
    if (!data) return {};
    const FloorSectionTableType* found = nullptr;
    for (const auto& type : data->floorSectionTableTypes) {
        // The id is optional, and an empty optional differs from every string, so a type without
        // an id is skipped even when tableTypeId is empty.
        if (type.id != tableTypeId) continue;
        // With ids A, B, A and a search for A, the first entry is remembered and the third ends
        // the search with an empty name.
        if (found) return {};  // ambiguous
        // Points at the list's own element, which works because the loop variable is a reference
        // and not a copy.
        found = &type;
    }
    // A single match without a name also gives an empty string, so callers cannot tell the causes
    // apart.
    return found && found->name ? *found->name : QString();
}
