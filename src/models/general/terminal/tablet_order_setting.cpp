#include "models/general/terminal/tablet_order_setting.h"

#include "models/record_impl.h"

KV_RECORD(TabletOrderSetting,
          KV_FIELD(mode),
          KV_FIELD(staffId),
          KV_FIELD(lockTable),
          KV_FIELD(passwordProtection),
          KV_FIELD(allowNote),
          KV_FIELD(selectedTableSection),
          KV_FIELD(lockedTableSection),
          KV_FIELD(userLockedTableSection),
          KV_FIELD(acceptCreditCardPayment),
          KV_FIELD(directSendKitchen),
          KV_FIELD(directAddOpenFood),
          KV_FIELD(servicePosIds))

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
