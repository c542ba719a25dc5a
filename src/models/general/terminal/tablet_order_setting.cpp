/*
 * Registers the table-side setting, translates between mode texts and TableSideMode, and picks the
 * table shown in the header. Both translations search one table, so a mode and its text cannot
 * drift apart.
 */
#include "models/general/terminal/tablet_order_setting.h"

#include "models/record_impl.h"

KV_RECORD(TabletOrderSetting, KV_FIELD(mode), KV_FIELD(staffId), KV_FIELD(lockTable), KV_FIELD(passwordProtection),
          KV_FIELD(allowNote), KV_FIELD(selectedTableSection), KV_FIELD(lockedTableSection),
          KV_FIELD(userLockedTableSection), KV_FIELD(acceptCreditCardPayment), KV_FIELD(directSendKitchen),
          KV_FIELD(directAddOpenFood), KV_FIELD(servicePosIds))

namespace {
struct NamedMode {
    TableSideMode mode;
    const char* text;
};
constexpr NamedMode kTableSideModes[] = {{TableSideMode::SelfOrder, "selfOrder"},
                                         {TableSideMode::StaffOrder, "staffOrder"},
                                         {TableSideMode::UseTableSide, "useTableSide"},
                                         {TableSideMode::DigitalMenu, "digitalMenu"}};
}  // namespace

// The match is exact and case-sensitive: "SelfOrder" gives Unknown.
TableSideMode tableSideModeFrom(QStringView text)
{
    for (const NamedMode& n : kTableSideModes)
        if (text == QLatin1String(n.text)) return n.mode;
    return TableSideMode::Unknown;
}

QString textOf(TableSideMode mode)
{
    for (const NamedMode& n : kTableSideModes)
        if (n.mode == mode) return QString::fromLatin1(n.text);
    // Unknown has no entry and ends here, so storing it leaves an empty text, which reads back as
    // Unknown.
    return {};
}

// lockTable matters in StaffOrder alone; a SelfOrder device with it set still shows the selected
// table. An unset table gives null with no fallback to another, and the setting keeps ownership.
const FloorSectionTable* TabletOrderSetting::headerTable() const
{
    if (tableSideMode() == TableSideMode::UseTableSide) return userLockedTableSection.get();
    if (tableSideMode() == TableSideMode::StaffOrder && lockTable) return lockedTableSection.get();
    return selectedTableSection.get();
}

QString TabletOrderSetting::tableHeaderText() const
{
    const FloorSectionTable* table = headerTable();
    if (!table) return {};
    return QStringLiteral("Table #: ") + table->name.value_or(QString());
}
