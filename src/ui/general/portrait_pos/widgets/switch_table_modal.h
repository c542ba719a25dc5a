#pragma once

// Picks another dine-in table on the floor plan. With a party it moves the party there on the
// order server and closes once the server accepted; without one it only closes with the picked
// table's name. The close icon closes it with nothing.

#include <optional>

#include "models/general/floor_section/floor_section.h"
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QBoxLayout;
class Button;

// A section of the sheet: the floor plan's section at the sheet's size, without reloads.
class SwitchTableFloorSection : public FloorSectionView {
    Q_OBJECT
public:
    SwitchTableFloorSection(PageContext context, FloorSection section, QWidget* parent = nullptr);
};

// Closes with the chosen table's name (after the server accepted the move, with a party).
class SwitchTableModal : public OverlayOf<QString, HandposSheet> {
    Q_OBJECT
public:
    SwitchTableModal(const PageContext& context, std::optional<QString> partyId = std::nullopt);

    const std::optional<FloorSectionTable>& chosen() const { return m_chosen; }
    // True while a move waits for the order server.
    bool isBusy() const { return m_busy; }
    // The sections the picked chip shows.
    QList<SwitchTableFloorSection*> sections() const { return m_sections; }
    // The table tap of any section.
    void choose(const FloorSectionTable& table);

protected:
    void retranslate() override;

private:
    void pickChip(int index);
    void refreshConfirm();
    QCoro::Task<> confirm();

    std::optional<QString> m_partyId;
    QString m_currentTable;
    QList<FloorSection> m_all;
    std::optional<FloorSectionTable> m_chosen;
    FloorChipRow* m_chips;
    QBoxLayout* m_list;
    QList<SwitchTableFloorSection*> m_views;     // every section, in configuration order
    QList<SwitchTableFloorSection*> m_sections;  // the shown ones
    Button* m_confirm;
    bool m_busy = false;
};
