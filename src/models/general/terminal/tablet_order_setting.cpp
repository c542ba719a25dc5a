#include "models/general/terminal/tablet_order_setting.h"

#include "models/record_impl.h"

KV_RECORD(TabletOrderSetting,
          KV_FIELD(mode, "mode"),
          KV_FIELD(staffId, "staffId"),
          KV_FIELD(lockTable, "lockTable"),
          KV_FIELD(passwordProtection, "passwordProtection"),
          KV_FIELD(allowNote, "allowNote"),
          KV_FIELD(selectedTableSection, "selectedTableSection"),
          KV_FIELD(lockedTableSection, "lockedTableSection"),
          KV_FIELD(userLockedTableSection, "userLockedTableSection"),
          KV_FIELD(acceptCreditCardPayment, "acceptCreditCardPayment"),
          KV_FIELD(directSendKitchen, "directSendKitchen"),
          KV_FIELD(directAddOpenFood, "directAddOpenFood"),
          KV_FIELD(servicePosIds, "servicePosIds"))

const FloorSectionTable* TabletOrderSetting::headerTable() const
{
    if (mode == QLatin1String("useTableSide")) return userLockedTableSection.get();
    if (mode == QLatin1String("staffOrder") && lockTable) return lockedTableSection.get();
    return selectedTableSection.get();
}

QString TabletOrderSetting::tableHeaderText() const
{
    const FloorSectionTable* table = headerTable();
    if (!table) return {};
    return QStringLiteral("Table #: ") + table->name.value_or(QString());
}
