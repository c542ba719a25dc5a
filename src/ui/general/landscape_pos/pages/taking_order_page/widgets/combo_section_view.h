#pragma once

#include <functional>
#include <optional>

#include <qcorotask.h>
#include <QList>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/order/order_detail.h"
#include "ui/kit/page.h"

class QScrollArea;
class QVBoxLayout;
class TakingOrderPageState;
struct ComboItem;
class ItemButton;

// The sections of the selected combo line with their rules and choices; a tap adds a choice,
// "back" checks the order and hides the panel when it passes.
class ComboSectionView : public Page {
    Q_OBJECT
public:
    // `onBack` turns the region's combo-panel flag off.
    ComboSectionView(const PageContext& context, TakingOrderPageState* state, std::function<void()> onBack,
                     QWidget* parent = nullptr);

    // Draws the sections for the line; false (and nothing drawn) without sections.
    bool showFor(QList<ComboSectionPtr> sections, std::optional<OrderDetail> line);
    void clear();

    // The section's choices that can be offered, in their order.
    static QList<ComboItemPtr> offeredChoices(const ComboSection& section);
    QCoro::Task<> _itemOnClicked(ComboItemPtr choice);
    QCoro::Task<> _doneOnClicked();

    QList<ItemButton*> tiles() const;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void _comboSections();
    QWidget* _buildComboItems(const ComboSection& section, QWidget* parent);

    TakingOrderPageState* m_state;
    std::function<void()> m_onBack;
    QList<ComboSectionPtr> m_sections;
    std::optional<OrderDetail> m_line;
    QScrollArea* m_box;
    QWidget* m_content = nullptr;
    QWidget* m_divider;
    class QLabel* m_backText;
    class QAbstractButton* m_back;
    int m_scroll = 0;
};
