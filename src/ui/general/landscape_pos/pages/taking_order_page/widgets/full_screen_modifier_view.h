#pragma once

#include <functional>

#include "models/general/menu/catalogue_fwd.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "ui/kit/page.h"

class QScrollArea;
class QVBoxLayout;
class Button;
struct ModifierItem;

// The modifier panel over the menu for items with full-screen modifiers: the variant block and
// one block per modifier group with its rule text, and "done". Taps go to the order.
class FullScreenModifierView : public Page {
    Q_OBJECT
public:
    // `scrollPosition` is the region's, kept across redraws; `onDone` turns the region's flag off.
    FullScreenModifierView(const PageContext& context, int* scrollPosition, std::function<void()> onDone,
                           QWidget* parent = nullptr);

    // Draws the body for the entry, or nothing (returns false) when it has none to show.
    bool showFor(const SelectedOrderItem& entry);
    void clear();

    void _variantOnClicked(int variantId);
    void _modifierOnClicked(const ModifierItem& modifier);
    void _doneOnClicked();

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void _getDetailItemBody(const MenuItemPtr& item);
    void _getComboItemBody(const MenuItemPtr& item);
    void _buildVariants(const MenuItemPtr& item, const QList<int>& offered, std::optional<int> chosen);
    void _getModifiers(const MenuItemPtr& item, const QList<int>& chosen);
    void build(const MenuItemPtr& item, bool comboBody);

    int* m_scroll;
    std::function<void()> m_onDone;
    SelectedOrderItem m_entry;
    QScrollArea* m_box;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_footer;
    Button* m_done = nullptr;
    QList<int> m_offered;
    std::optional<int> m_chosenVariant;
    QList<int> m_chosenModifiers;
};
