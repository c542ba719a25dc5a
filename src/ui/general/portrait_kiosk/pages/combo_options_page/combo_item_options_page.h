#pragma once

// "/combo-options": the variant and the modifiers of one chosen combo item, edited on the
// selected combo line. Cancel closes with "cancel" (the opener may undo the add); confirm
// closes once every modifier group has its minimum.

#include <QList>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/order/order.h"
#include "ui/kit/page.h"

class Button;
class KioskOptionCell;

class ComboItemOptionsPage : public Page {
    Q_OBJECT
public:
    ComboItemOptionsPage(const PageContext& context, ComboItem comboItem);

    const QList<ModifierGroup>& groups() const { return m_groups; }
    // The groups short of their minimum on the selected combo line, in display order.
    QList<ModifierGroup> failingGroups() const;
    QList<KioskOptionCell*> variantCells() const { return m_variantCells; }
    QList<KioskOptionCell*> modifierCells() const { return m_modifierCells; }

    void _confirmClick();
    void _backClick();

protected:
    void retranslate() override;

private:
    void refresh(const QList<OrderComboDetail>& selected);

    ComboItem m_comboItem;
    QList<ComboItemPrice> m_prices;
    QList<ModifierGroup> m_groups;
    QList<KioskOptionCell*> m_variantCells;
    QList<int> m_variantIds;
    QList<KioskOptionCell*> m_modifierCells;
    QList<int> m_modifierIds;
    QList<QWidget*> m_headings;  // the variant heading first, when there are prices
    OrderComboDetail m_comboLine;
    Button* m_cancel;
    Button* m_confirm;
};
