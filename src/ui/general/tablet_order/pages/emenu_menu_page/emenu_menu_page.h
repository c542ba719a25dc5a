#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QString>

#include "models/general/menu/menu.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_category_button.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/shared_flag.h"

class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
class EMenuV1TabletOrderMenuPageCart;
class EMenuV1TabletOrderMenuPageHeader;
class EMenuV1TabletOrderMenuPageMenuItems;
class EMenuV1TabletOrderMenuPageProfile;
class EMenuSignInHint;

// One category of the menus column: its picture box and name, in the theme's colour while chosen.
class EMenuV1TabletOrderMenuPageCategory : public EMenuCategoryButton {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageCategory(MenuMenuCategoryPtr link, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A menu of the column when there are several: its head row toggles its categories.
class EMenuV1TabletOrderMenuPageMenu : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageMenu(MenuPtr menu, int index, bool expanded, std::function<void(int)> onHead,
                                   std::function<void(const MenuMenuCategoryPtr&)> onCategory,
                                   QWidget* parent = nullptr);
    bool isExpanded() const { return m_expanded; }
    void toggle();
    QAbstractButton* head() const { return m_head; }
    const QList<EMenuV1TabletOrderMenuPageCategory*>& rows() const { return m_rows; }
    void setLanguage(int language);
    // The arrow's turn, 0 (right) to 90 (down).
    double arrowAngle() const { return m_angle; }

private:
    MenuPtr m_menu;
    bool m_expanded;
    double m_angle;
    QAbstractButton* m_head;
    QWidget* m_body;
    QList<EMenuV1TabletOrderMenuPageCategory*> m_rows;
    QVariantAnimation* m_turn;
};

// "/em-v1-menu": the offered menus and their categories at the left, the chosen category's items
// at the right. Scrolling past a category's ends moves to the previous or next category of the
// first menu. The header bar stands above; the cart panel slides in over the body.
class EMenuV1TabletOrderMenuPage : public Page {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 315;
    static constexpr int kJumpThrottleMs = 300;

    explicit EMenuV1TabletOrderMenuPage(const PageContext& context);

    const QList<MenuPtr>& menus() const { return m_menus; }
    const QList<MenuMenuCategoryPtr>& categories() const { return m_categories; }
    const QList<MenuMenuItemPtr>& items() const { return m_items; }
    std::optional<int> selectedCategory() const { return m_selectedCategory; }
    int selectedMenuIndex() const { return m_selectedMenuIndex; }
    bool isFeatureCategory() const { return m_feature; }
    bool isFirstCategory() const;
    int jumpRequests() const { return m_jumpRequests; }

    void onSelectMenuCategory(const MenuMenuCategoryPtr& link);
    void categoryOnSelected(const MenuMenuCategoryPtr& link);
    void menusOnSelected(int index);
    // The grid wrote a direction into the holder and asks for the move.
    void onJumpRequest();

    EMenuV1TabletOrderMenuPageMenuItems* grid() const { return m_grid; }
    EMenuV1TabletOrderMenuPageHeader* header() const { return m_header; }
    EMenuV1TabletOrderMenuPageCart* cart() const { return m_cart; }
    EMenuV1TabletOrderMenuPageProfile* profile() const { return m_profile; }
    bool isSignInHintShown() const { return m_signInHint.isOn(); }
    EMenuSignInHint* signInHint() const { return m_hint; }
    QList<EMenuV1TabletOrderMenuPageCategory*> categoryRows() const;
    QList<EMenuV1TabletOrderMenuPageMenu*> menuGroups() const { return m_groups; }

protected:
    void retranslate() override;

private:
    void _init();
    void buildColumn();
    void showSelection();
    void move(const QString& direction);
    void showProfile(bool open);

    QList<MenuPtr> m_menus;
    QList<MenuMenuCategoryPtr> m_categories;
    QList<MenuMenuItemPtr> m_items;
    std::optional<int> m_selectedCategory;
    int m_selectedMenuIndex = 0;
    bool m_feature = false;
    std::shared_ptr<QString> m_jumpDirection = std::make_shared<QString>();
    int m_jumpRequests = 0;
    int m_language = 1;

    SharedFlag m_cartOpen;
    SharedFlag m_profileOpen;
    SharedFlag m_signInHint;
    EMenuV1TabletOrderMenuPageHeader* m_header = nullptr;
    EMenuSignInHint* m_hint = nullptr;
    QWidget* m_body = nullptr;
    EMenuV1TabletOrderMenuPageCart* m_cart = nullptr;
    QWidget* m_menuArea = nullptr;
    EMenuV1TabletOrderMenuPageProfile* m_profile = nullptr;  // while the profile is open
    QScrollArea* m_column = nullptr;
    QList<EMenuV1TabletOrderMenuPageCategory*> m_rows;  // with a single menu
    QList<EMenuV1TabletOrderMenuPageMenu*> m_groups;    // with several
    EMenuV1TabletOrderMenuPageMenuItems* m_grid = nullptr;
};
