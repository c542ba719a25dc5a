#include "providers/selected_order_items.h"

#include "providers/shared_state_providers.h"

QString selectionModeText(SelectionMode mode)
{
    return mode == SelectionMode::SINGLE ? QStringLiteral("SelectionMode.SINGLE")
                                         : QStringLiteral("SelectionMode.MULTI");
}

QList<SelectedOrderItem> SelectedOrderItems::build()
{
    m_selection.clear();
    m_references.clear();
    m_mode = SelectionMode::SINGLE;
    return {};
}

qsizetype SelectedOrderItems::indexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_selection.size(); ++i)
        if (m_selection[i].id == id) return i;
    return -1;
}

void SelectedOrderItems::updateState()
{
    setState(m_selection);
    auto& container = ref().container();
    container.set(modifierToggleProvider, false);
    if (m_selection.size() == 1 && m_selection.front().seatNumber)
        container.notifier(seatNumberProvider)->setState(*m_selection.front().seatNumber);
}

void SelectedOrderItems::replaceSelectionWithOne(const SelectedOrderItem& entry)
{
    m_selection = {entry};
    updateState();
}

void SelectedOrderItems::addToSelection(const SelectedOrderItem& entry)
{
    if (m_mode != SelectionMode::MULTI) return replaceSelectionWithOne(entry);
    if (const qsizetype i = indexOf(entry.id); i >= 0)
        m_selection[i] = entry;
    else
        m_selection.append(entry);
    updateState();
}

void SelectedOrderItems::removeFromSelection(const SelectedOrderItem& entry)
{
    if (const qsizetype i = indexOf(entry.id); i >= 0) m_selection.removeAt(i);
    updateState();
}

void SelectedOrderItems::toggleToSelection(const SelectedOrderItem& entry)
{
    if (isSelected(entry.id))
        removeFromSelection(entry);
    else
        addToSelection(entry);
}

void SelectedOrderItems::addAllToSelection(const QList<SelectedOrderItem>& entries)
{
    if (m_mode != SelectionMode::MULTI) return;
    m_selection.clear();
    for (const auto& entry : entries) {
        if (const qsizetype i = indexOf(entry.id); i >= 0)
            m_selection[i] = entry;
        else
            m_selection.append(entry);
    }
    updateState();
}

void SelectedOrderItems::clearSelection()
{
    m_selection.clear();
    m_references.clear();
    updateState();
}

void SelectedOrderItems::resetSelection()
{
    m_mode = SelectionMode::SINGLE;
    clearSelection();
}

bool SelectedOrderItems::isSelected(const QString& id) const
{
    return indexOf(id) >= 0;
}

QList<SelectedOrderItem> SelectedOrderItems::getSelectionOfType(const QString& kind) const
{
    QList<SelectedOrderItem> out;
    for (const auto& entry : m_selection)
        if (entry.type == kind) out.append(entry);
    return out;
}

void SelectedOrderItems::setSelectionMode(SelectionMode mode)
{
    m_mode = mode;
    if (mode == SelectionMode::SINGLE && m_selection.size() > 1) m_selection.clear();
    updateState();
}

void SelectedOrderItems::toggleSelectionMode()
{
    setSelectionMode(m_mode == SelectionMode::SINGLE ? SelectionMode::MULTI : SelectionMode::SINGLE);
}

const NotifierProvider<SelectedOrderItems> selectedOrderItemsProvider(QStringLiteral("selectedOrderItemsProvider"));
