#pragma once

#include <QList>

#include "models/general/menu/catalogue_fwd.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class MenuTile;

// The strip under the menu for items without full-screen modifiers: a row of the offered
// variants, then a row of the type "0" groups' modifiers and one of the type "1" groups'.
// Every tap goes to the order; the strip redraws from the order that comes back.
class MiniModifierView : public Page {
    Q_OBJECT
public:
    MiniModifierView(const PageContext& context, QWidget* parent = nullptr);

    // Redraws the strip for the entry and its item in the held order.
    void showFor(const SelectedOrderItem& entry, const MenuItemPtr& item);
    void clear();

    static constexpr double kRowHeight = 87;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QWidget* row(const QList<MenuTile*>& tiles);

    QVBoxLayout* m_rows;
    QList<QWidget*> m_rowWidgets;
};
