/*
 * Fills the shared choice box with parties and sends the ticked ones off to be combined.
 * Construction queues loadParties(), which filters the answer into m_listed and has showRows()
 * build one row for each entry. A click reaches toggle(), which updates m_selected and then
 * repaints the ticks from it. done() sends that selection and closes the view only on success.
 */
#include "ui/shared_widgets/combine_party_view.h"

#include "services/orvo/party_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/widget_basics.h"
#include "utils/math_utils.h"

using kit::dpText;

namespace {

double titleSize()
{
    return dpText(ResponsiveUtils::getCombinePartyPopupTittleFontSize().value_or(14));
}

}  // namespace

QList<double> CombinePartyView::columnShares()
{
    // Three columns split what the fixed ones leave: (100 - 30 - 5) / 3 is about 21.67 each, so
    // the five shares add up to 100.
    const double rest = (100.0 - 30 - 5) / 3;
    return {rest, 30, rest, rest, 5};
}

CombinePartyRow::CombinePartyRow(const Party& party, QWidget* parent)
    : CombineChoiceRow(QStringLiteral("CombinePartyRow-") + party.id.value_or(QString()), columnsOf(party),
                       CombinePartyView::columnShares(), titleSize(), parent)
{
}

// Tables without a name are skipped, so "A1", none and "A2" give "A1, A2". A missing server
// becomes an empty text, and a missing party size or amount counts as 0.
QStringList CombinePartyRow::columnsOf(const Party& party)
{
    QStringList tables;
    for (const auto& t : party.tables)
        if (t) tables << *t;
    return {tables.join(QStringLiteral(", ")), party.createdBy.value_or(QString()),
            QString::number(party.partySize.value_or(0)), MathUtils::currencyFormat(party.amountDue.value_or(0))};
}

CombinePartyView::CombinePartyView(const PageContext& context, Party party, QString tableName,
                                   std::optional<QString> floorKind)
    : CombineChoiceBox(context, {QStringLiteral("CombinePartyView"), QStringLiteral("CombineParty"), {}, {}},
                       columnShares(), titleSize()),
      m_party(std::move(party)),
      m_tableName(std::move(tableName)),
      m_floorKind(std::move(floorKind))
{
    // Queued so that loading starts from the event loop, after the constructor has returned. Qt
    // drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { run([this] { return loadParties(); }, {}, {}, {.what = QStringLiteral("parties")}); },
        Qt::QueuedConnection);
}

void CombinePartyView::retranslate()
{
    setTexts(text(QStringLiteral("combineParty")), text(QStringLiteral("selectCombineParty")),
             basics::translate(QStringLiteral("table&Party"), {{QStringLiteral("tableName"), m_tableName}}),
             {text(QStringLiteral("combinedView.table")), text(QStringLiteral("combinedView.server")),
              text(QStringLiteral("combinedView.guest")), text(QStringLiteral("combinedView.amount"))},
             text(QStringLiteral("done")));
}

QCoro::Task<> CombinePartyView::loadParties()
{
    auto loading = container().notifier(partyServiceProvider)->getParties(m_floorKind);
    const QList<Party> parties = co_await guarded(loading);
    m_listed.clear();
    for (const Party& p : parties)
        if (p.id != m_party.id) m_listed.append(p);
    showRows();
}

void CombinePartyView::showRows()
{
    QList<CombineChoiceRow*> rows;
    for (const Party& party : m_listed) {
        auto* row = new CombinePartyRow(party, rowParent());
        connect(row, &QAbstractButton::clicked, this, [this, id = party.id.value_or(QString())] { toggle(id); });
        rows.append(row);
    }
    // Row i must stand for m_listed[i], because toggle() pairs the two by position.
    setRows(rows);
}

// Ids are kept in the order they were ticked, and unticking removes the id. All rows are then set
// again from the selection.
void CombinePartyView::toggle(const QString& partyId)
{
    if (m_selected.contains(partyId))
        m_selected.removeAll(partyId);
    else
        m_selected.append(partyId);
    for (int i = 0; i < rows().size() && i < m_listed.size(); ++i)
        rows()[i]->setSelected(m_selected.contains(m_listed[i].id.value_or(QString())));
}

QCoro::Task<> CombinePartyView::done()
{
    if (m_busy) co_return;
    if (m_emptyChoiceDoesNothing && m_selected.isEmpty()) co_return;
    // Set before the request is awaited, so a second press meanwhile returns at the check above
    // instead of sending the request twice.
    m_busy = true;
    bool combined = false;
    try {
        // Unless told otherwise, called also with nothing ticked: the server decides.
        auto combining = container()
                             .notifier(partyServiceProvider)
                             ->combineParty(m_party.id.value_or(QString()), m_selected, m_floorKind);
        combined = co_await guarded(combining);
    } catch (const std::exception&) {
        // The request layer has told the user; the view stays open.
    }
    // Reached after success, refusal and a caught error alike, so the user can try again while the
    // view is open.
    m_busy = false;
    if (combined) answer(true);
}
