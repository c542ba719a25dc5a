#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringView>

#include "models/general/floor_section/floor_section.h"
#include "models/record.h"

// How a table-side device takes orders. The stored texts ("selfOrder", "staffOrder",
// "useTableSide", "digitalMenu") stay what the settings have always carried; code compares the
// modes, read from the text here only. Unknown is a text none of them names.
enum class TableSideMode { Unknown, SelfOrder, StaffOrder, UseTableSide, DigitalMenu };

TableSideMode tableSideModeFrom(QStringView text);
// The stored text of a mode; empty for Unknown.
QString textOf(TableSideMode mode);

struct TabletOrderSetting {
    QString mode = QStringLiteral("selfOrder");
    std::optional<int> staffId;
    bool lockTable = false;
    bool passwordProtection = false;
    bool allowNote = true;
    std::shared_ptr<FloorSectionTable> selectedTableSection;
    std::shared_ptr<FloorSectionTable> lockedTableSection;
    std::shared_ptr<FloorSectionTable> userLockedTableSection;
    bool acceptCreditCardPayment = false;
    bool directSendKitchen = false;
    bool directAddOpenFood = false;
    QList<QString> servicePosIds;

    TableSideMode tableSideMode() const { return tableSideModeFrom(mode); }
    void setTableSideMode(TableSideMode next) { mode = textOf(next); }

    // The table the table-side header names: the locked one of a locked staff device, the fixed one
    // of a dine-in device, else the one chosen for the current order.
    const FloorSectionTable* headerTable() const;
    // "Table #: <name>", or empty without a table.
    QString tableHeaderText() const;

    bool operator==(const TabletOrderSetting&) const = default;
    KV_RECORD_DECL(TabletOrderSetting)
};
