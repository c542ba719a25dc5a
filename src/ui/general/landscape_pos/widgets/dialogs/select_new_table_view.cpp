/*
 * Loads the table names of a floor as the dialog is built and offers them as a choice list without
 * the current table. Confirming answers at once when there is no party; otherwise attach() first
 * asks the party service, and only its success closes the dialog. m_attaching keeps a second
 * confirm out while that request runs.
 */
#include "ui/general/landscape_pos/widgets/dialogs/select_new_table_view.h"

#include <algorithm>
#include <exception>

#include "services/orvo/party_service.h"
#include "ui/shell/overlay_host.h"

namespace {
ChoiceListView::Look tableLook()
{
    ChoiceListView::Look look;
    look.name = QStringLiteral("SelectNewTableDialog");
    look.titleKey = QStringLiteral("selectNewTable");
    look.confirmKey = QStringLiteral("done");
    look.listName = QStringLiteral("SelectNewTableList");
    look.confirmName = QStringLiteral("SelectNewTableDoneButton");
    return look;
}
}  // namespace

QStringList SelectNewTableView::offered(QStringList names, const std::optional<QString>& tableName)
{
    // removeAll drops every entry equal to the current table, duplicates included.
    if (tableName) names.removeAll(*tableName);
    std::sort(names.begin(), names.end());  // by character codes: 1, 10, 2
    return names;
}

SelectNewTableView::SelectNewTableView(const PageContext& context, std::optional<QString> tableName,
                                       std::optional<QString> partyId, std::optional<QString> floorType)
    : OverlayOf(context, tableLook()),
      m_tableName(std::move(tableName)),
      m_partyId(std::move(partyId)),
      m_floorType(floorType.value_or(QStringLiteral("dinein")))
{
    setDismissible(true);
    run([this] { return load(); }, {}, {}, {.what = QStringLiteral("table names")});
}

QCoro::Task<> SelectNewTableView::load()
{
    try {
        auto loading = FloorPlanService::getFloorPlanTables(m_floorType);
        const QList<QString> names = co_await guarded(loading);
        m_names = offered(names, m_tableName);
    } catch (const std::exception& e) {
        overlays().showMessage(QString::fromUtf8(e.what()));
        m_names.clear();
    }
    // Set after a failure too: the list is then empty and the message has been shown, so loaded
    // does not mean that there are names.
    m_loaded = true;
    setChoices(m_names, [this](int i) { return buttonName(m_names[i]); });
}

void SelectNewTableView::confirm()
{
    if (!chosen() || m_attaching) return;
    // Copied here and passed to attach by value, so the name outlives the coroutine's suspension.
    const QString table = m_names.value(*chosen());
    if (!m_partyId) return answer(table);
    run([this, table] { return attach(table); }, {}, {}, {.what = QStringLiteral("table for the party")});
}

QCoro::Task<> SelectNewTableView::attach(QString table)
{
    m_attaching = true;
    auto attaching = container().notifier(partyServiceProvider)->createPartyTable(*m_partyId, table);
    // Stays false when the await throws, so an error is handled like a refusal.
    bool attached = false;
    try {
        attached = co_await guarded(attaching);
    } catch (const std::exception&) {
        // Reported by the order-server client; the dialog stays.
    }
    // Reached after success, refusal and exception alike, so the user can confirm again if the
    // dialog stays.
    m_attaching = false;
    // Refused: the dialog stays with the choice kept.
    if (attached) answer(table);
}
