#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "ui/general/landscape_pos/widgets/dialogs/choice_list_view.h"
#include "ui/shell/overlay_of.h"

// The table names of the dine-in floor or the bar, the current table left out, in character-code
// order (T10 before T2). "done" with a name chosen closes with it; given a party, it first
// attaches that table to the party on the order server and stays open when the server refuses.
class SelectNewTableView : public OverlayOf<QString, ChoiceListView> {
    Q_OBJECT
public:
    // `floorType` "dinein" (also when absent) for the dine-in floor, anything else for the bar.
    SelectNewTableView(const PageContext& context, std::optional<QString> tableName = std::nullopt,
                       std::optional<QString> partyId = std::nullopt, std::optional<QString> floorType = std::nullopt);

    // The names to offer: without the current table, sorted by character codes.
    static QStringList offered(QStringList names, const std::optional<QString>& tableName);

    const QStringList& tableNames() const { return m_names; }
    bool isLoaded() const { return m_loaded; }
    bool isAttaching() const { return m_attaching; }
    static QString buttonName(const QString& table) { return QStringLiteral("SelectNewTableButton_") + table; }

protected:
    void confirm() override;

private:
    QCoro::Task<> load();
    QCoro::Task<> attach(QString table);

    std::optional<QString> m_tableName;
    std::optional<QString> m_partyId;
    QString m_floorType;
    QStringList m_names;
    bool m_loaded = false;
    bool m_attaching = false;
};
