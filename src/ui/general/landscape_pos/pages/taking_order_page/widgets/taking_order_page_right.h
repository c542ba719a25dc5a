#pragma once

#include <functional>

#include "ui/kit/page.h"

class TakingOrderPageState;
class MenuViewWidget;
class ComboSectionView;
class FullScreenModifierView;
class MiniModifierView;
class QStackedLayout;

// The menu area: scheduled menus, categories, item buttons and search, or the modifier and combo
// panels of the selected line.
class TakingOrderPageRight : public Page {
    Q_OBJECT
public:
    TakingOrderPageRight(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);

    MenuViewWidget* menuView() const { return m_menu; }
    ComboSectionView* comboView() const { return m_combo; }
    FullScreenModifierView* fullScreenModifierView() const { return m_full; }
    MiniModifierView* miniModifierView() const { return m_mini; }
    bool isFullScreenPanelVisible() const { return m_fullVisible; }
    bool isComboPanelVisible() const { return m_comboVisible; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applyTheme(const AppTheme& theme) override;

private:
    // Which of the layers show, from the selection, the modifier toggle and the held order.
    void refreshPanels();
    void placeLayers();

    TakingOrderPageState* m_state;
    QWidget* m_main;
    MenuViewWidget* m_menu;
    ComboSectionView* m_combo;
    FullScreenModifierView* m_full;
    QWidget* m_miniDivider;
    MiniModifierView* m_mini;
    int m_scrollPosition = 0;
    bool m_fullVisible = true;
    bool m_comboVisible = true;
};
