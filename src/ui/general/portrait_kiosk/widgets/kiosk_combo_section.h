#pragma once

// One combo section on the combo step of the item options: its heading and its choices, three
// to a row, each with its count; a choice with variants or modifiers of its own opens the
// combo-item options page once added.

#include <QList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/menu/combo_section.h"
#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

class KioskOptionCell;

class ComboSectionWidget : public QWidget {
    Q_OBJECT
public:
    ComboSectionWidget(const PageContext& context, ComboSectionPtr section, QWidget* parent = nullptr);

    const ComboSectionPtr& section() const { return m_section; }
    QList<KioskOptionCell*> cells() const { return m_cells; }
    // Whether a choice is being added: further adds wait until it has ended.
    bool isAdding() const { return m_adding; }

    void retranslate();

private:
    void refresh(const QList<OrderDetail>& selected);
    void _itemClick(const ComboItemPtr& choice);
    void _addComboItem(const ComboItemPtr& choice);
    void _removeComboItem(const ComboItemPtr& choice);
    QCoro::Task<> add(ComboItemPtr choice, bool undoOnCancel);

    PageContext m_context;
    ComboSectionPtr m_section;
    QList<ComboItemPtr> m_choices;
    QList<KioskOptionCell*> m_cells;
    QWidget* m_heading = nullptr;
    OrderDetail m_line;
    bool m_adding = false;
};
