#pragma once

// What the dine-in page shares with its floor plan, footer and editor: the one section on show
// (held by one pointer; a reload puts a new one in its place, the editor edits it in place) and
// whether the floor plan is being edited.

#include <memory>

#include <QObject>

#include "models/general/floor_section/floor_section.h"

class DineInFloorState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::shared_ptr<FloorSection>& section() const { return m_section; }
    void setSection(std::shared_ptr<FloorSection> section);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    // Counts the times editing began: a reload started before then must not land.
    quint64 editEpoch() const { return m_editEpoch; }

    // A copy that shares nothing with `section` (its tables are held by pointer).
    static std::shared_ptr<FloorSection> deepCopy(const FloorSection& section);

signals:
    void sectionChanged();
    void editingChanged(bool editing);

private:
    std::shared_ptr<FloorSection> m_section;
    bool m_editing = false;
    quint64 m_editEpoch = 0;
};
