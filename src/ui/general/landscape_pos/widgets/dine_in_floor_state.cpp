/*
 * Holds the section and the editing flag that the dine-in widgets share, and signals their
 * changes.
 */
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"

#include <nlohmann/json.hpp>

void DineInFloorState::setSection(std::shared_ptr<FloorSection> section)
{
    m_section = std::move(section);
    emit sectionChanged();
}

void DineInFloorState::setEditing(bool editing)
{
    if (editing == m_editing) return;
    m_editing = editing;
    // Counted before the signal, so listeners already read the new epoch.
    if (editing) ++m_editEpoch;
    emit editingChanged(editing);
}

std::shared_ptr<FloorSection> DineInFloorState::deepCopy(const FloorSection& section)
{
    // Only what toJson() writes reaches the copy.
    return std::make_shared<FloorSection>(FloorSection::fromJson(section.toJson()));
}
