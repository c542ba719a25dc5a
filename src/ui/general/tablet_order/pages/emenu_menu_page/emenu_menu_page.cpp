/*
 * Draws the e-menu's ordering page and keeps its one selection state: the menus column, the item
 * grid, the sign-in hint, the profile and the cart over them. The constructor builds the widgets,
 * then picks the first category, builds the column from it and only then fills the grid. A tap on
 * a category and a scroll past the grid's end both lead through onSelectMenuCategory to
 * showSelection, which marks the rows and hands the grid its items. A tap on a menu's head goes to
 * the page first, which records the index and toggles the group. The header, hint, cart and
 * profile share their open states with the page through SharedFlag members.
 */
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_menu_page.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_category.h"
#include "models/orvo/store_snapshot.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/image_utils.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "services/tablet_order/emenu_menu_view.h"
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_profile.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_cart.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_customer_auth.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_header.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_promo_code.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sign_in_hint.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/network_picture.h"

namespace {

// The menu group's head row: the name (two lines at most) and the turning arrow.
class MenuHead : public QAbstractButton {
public:
    // The angle belongs to the menu group; the head keeps a pointer and reads it at each paint, so
    // a new angle shows only after update().
    MenuHead(const double* angle, QWidget* parent) : QAbstractButton(parent), m_angle(angle)
    {
        setFixedHeight(kit::h(80));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        QFont f = font();
        f.setPixelSize(kit::sp(22));
        f.setBold(true);
        p.setFont(f);
        p.setPen(primary);
        const QRect textBox = rect().adjusted(kit::w(20), kit::h(6), -kit::w(56), -kit::h(6));
        const QFontMetrics metrics(f);
        QString shown = text();
        // A name that wraps to more than two lines is elided to twice the box's width, less two
        // average characters for the space that word wrapping leaves at the first line's end. With
        // a 200 px box and 10 px characters that is 380 px.
        if (metrics.boundingRect(textBox, Qt::TextWordWrap, shown).height() > 2 * metrics.height())
            shown = metrics.elidedText(shown, Qt::ElideRight, textBox.width() * 2 - metrics.averageCharWidth() * 2);
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, shown);
        // Moving the origin to the arrow's centre first makes rotate() turn the arrow in place;
        // the points below are therefore given around (0, 0).
        p.translate(width() - kit::w(32), height() / 2.0);
        p.rotate(*m_angle);
        p.setPen(QPen(primary, kit::w(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(
            QPolygonF{QPointF(-kit::w(5), -kit::h(9)), QPointF(kit::w(5), 0), QPointF(-kit::w(5), kit::h(9))});
    }

private:
    const double* m_angle;
};

}  // namespace

// ---- category row ----

EMenuV1TabletOrderMenuPageCategory::EMenuV1TabletOrderMenuPageCategory(MenuMenuCategoryPtr link, QWidget* parent)
    : EMenuCategoryButton(std::move(link), parent)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageCategory"));
    setFixedHeight(kit::h(75));
}

QSize EMenuV1TabletOrderMenuPageCategory::sizeHint() const
{
    return {kit::w(EMenuV1TabletOrderMenuPage::kColumnWidth), kit::h(75)};
}

void EMenuV1TabletOrderMenuPageCategory::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), m_selected ? currentTheme().primary : kit::white);
    // The picture box is centred in the row: in design units (75 - 39.2) / 2 leaves 17.9 above and
    // below.
    const QRect box(kit::w(16), (height() - kit::h(39.2)) / 2, kit::w(49), kit::h(39.2));
    const std::optional<int> iconW = EMenuFlavorUtils::getMenuCategoryIconWidth();
    const std::optional<int> iconH = EMenuFlavorUtils::getMenuCategoryIconHeight();
    // The icon size is passed on only when the flavour gives both width and height; one alone
    // counts as none.
    paintPictureBox(p, box, kit::w(4),
                    iconW && iconH ? std::optional<QSize>(QSize(kit::w(*iconW), kit::h(*iconH))) : std::nullopt);
    QFont f = font();
    f.setPixelSize(kit::sp(20));
    f.setBold(m_selected);
    p.setFont(f);
    p.setPen(m_selected ? kit::white : kit::black87);
    // QRect::right() is left + width - 1, so at scale 1 the box ends at 64, the text starts at 80
    // and has 315 - 80 - 12 = 223 px before it is elided.
    const QRect textBox = rect().adjusted(box.right() + kit::w(16), 0, -kit::w(12), 0);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(name(), Qt::ElideRight, textBox.width()));
}

// ---- menu group ----

EMenuV1TabletOrderMenuPageMenu::EMenuV1TabletOrderMenuPageMenu(
    MenuPtr menu, int index, bool expanded, std::function<void(int)> onHead,
    std::function<void(const MenuMenuCategoryPtr&)> onCategory, QWidget* parent)
    : QWidget(parent), m_menu(std::move(menu)), m_expanded(expanded), m_angle(expanded ? 90 : 0)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_head = new MenuHead(&m_angle, this);
    m_head->setObjectName(QStringLiteral("EMenuMenuHead"));
    // The head doesn't toggle the group itself. It reports its index, and the page calls toggle()
    // after recording which menu was chosen.
    connect(m_head, &QAbstractButton::clicked, this, [onHead = std::move(onHead), index] { onHead(index); });
    column->addWidget(m_head);
    m_body = new QWidget(this);
    auto* rows = new QVBoxLayout(m_body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The rows are made once, here; opening and closing the group only shows or hides the body
    // that holds them.
    for (const auto& link : emenu::shownCategories(*m_menu)) {
        auto* row = new EMenuV1TabletOrderMenuPageCategory(link, m_body);
        connect(row, &QAbstractButton::clicked, this, [onCategory, link] { onCategory(link); });
        rows->addWidget(row);
        m_rows << row;
    }
    m_body->setVisible(m_expanded);
    column->addWidget(m_body);
    m_turn = new QVariantAnimation(this);
    m_turn->setDuration(200);
    // Each animation step writes the angle the head points to, and the head must be told to
    // repaint since it can't notice the change.
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        m_head->update();
    });
}

void EMenuV1TabletOrderMenuPageMenu::toggle()
{
    m_expanded = !m_expanded;
    m_body->setVisible(m_expanded);
    // The turn starts from the angle now drawn, not from the far end, so a second tap in mid-turn
    // doesn't make the arrow jump: stopped at 40 while opening, it runs from 40 back to 0.
    m_turn->stop();
    m_turn->setStartValue(m_angle);
    m_turn->setEndValue(m_expanded ? 90.0 : 0.0);
    m_turn->start();
}

void EMenuV1TabletOrderMenuPageMenu::setLanguage(int language)
{
    m_head->setText(ItemNameUtil::languageChange(m_menu->nameList, language));
    for (auto* row : m_rows) row->setLanguage(language);
}

// ---- page ----

EMenuV1TabletOrderMenuPage::EMenuV1TabletOrderMenuPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPage"));
    setKind(this, "page");
    // Remembered so that retranslate() can tell a real language change from a mere redraw of the
    // texts.
    m_language = container().read(languageCodeProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_signInHint.set(emenu::signInHintAtStart(container()));
    m_header = emenu::addMenuPageHeader(this, &m_cartOpen, &m_profileOpen, &m_signInHint, column);
    // The body shows the menus and the grid, or the member's profile; the cart slides in over it.
    m_body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    m_hint = new EMenuSignInHint(
        &m_signInHint,
        [this](bool signIn) {
            runFor(this, emenu::showCustomerSignIn(this->context(), signIn, emenu::signInHintSetter(&m_signInHint)));
        },
        m_body);
    bodyColumn->addWidget(m_hint);
    m_menuArea = new QWidget(m_body);
    bodyColumn->addWidget(m_menuArea, 1);
    auto* body = new QHBoxLayout(m_menuArea);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_column = new QScrollArea(m_menuArea);
    m_column->setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageMenus"));
    m_column->setFixedWidth(w(kColumnWidth));
    m_column->setFrameShape(QFrame::NoFrame);
    m_column->setWidgetResizable(true);
    m_column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_column->verticalScrollBar());
    body->addWidget(m_column);
    // The grid's callback holds a guarded pointer, so a request that comes after the page is gone
    // does nothing.
    QPointer<EMenuV1TabletOrderMenuPage> self(this);
    // The grid shares m_jumpDirection with the page: it writes the direction there and then calls
    // back without arguments.
    m_grid = new EMenuV1TabletOrderMenuPageMenuItems(
        context, kColumnWidth, m_jumpDirection,
        [self] {
            if (self) self->onJumpRequest();
        },
        m_menuArea);
    body->addWidget(m_grid, 1);
    column->addWidget(m_body, 1);
    EMenuCartInputs cart;
    cart.cartOpen = &m_cartOpen;
    cart.onPromo = [this] { runFor(this, emenu::showPromotionCode(this->context())); };
    // The cart is a child of the body but is put in no layout, so it lies over the menus and the
    // grid and takes no room from them.
    m_cart = new EMenuV1TabletOrderMenuPageCart(context, std::move(cart), m_body);
    connect(&m_profileOpen, &SharedFlag::changed, this, [this](bool open) { showProfile(open); });

    // The order matters: _init() chooses the menus and the first category, buildColumn() makes
    // rows from them, and showSelection() needs both the rows and the grid.
    _init();
    buildColumn();
    showSelection();
    watch(languageRefreshKeyProvider, [this](const AsyncValue<QString>&) { retranslate(); });
}

// Makes the profile on opening and drops it on closing, so each opening starts with a new panel.
// Repeated calls with the same state neither build a second panel nor delete twice.
void EMenuV1TabletOrderMenuPage::showProfile(bool open)
{
    if (open && !m_profile) {
        QPointer<EMenuV1TabletOrderMenuPage> self(this);
        m_profile = new EMenuV1TabletOrderMenuPageProfile(
            context(),
            [self](bool on) {
                if (self) self->m_profileOpen.set(on);
            },
            m_body);
        static_cast<QVBoxLayout*>(m_body->layout())->addWidget(m_profile, 1);
    } else if (!open && m_profile) {
        // The request to close can come from the profile's own button, so the panel is deleted
        // only once control is back in the event loop.
        m_profile->deleteLater();
        m_profile = nullptr;
    }
    m_menuArea->setVisible(!open);
    // A newly made profile is the topmost child of the body; the cart has to be raised above it
    // again.
    m_cart->raise();
}

// Without a store, an offered menu or a shown category it returns early, leaving no category
// selected and no items. The page is then built with an empty selection.
void EMenuV1TabletOrderMenuPage::_init()
{
    const auto snapshot = store();
    m_menus = snapshot ? emenu::offeredMenus(snapshot->menus()) : QList<MenuPtr>{};
    if (m_menus.isEmpty()) return;
    // m_categories holds the first menu's categories only, and stays so when another menu is
    // opened; jumps and isFirstCategory() rest on it.
    m_categories = emenu::shownCategories(*m_menus.first());
    if (m_categories.isEmpty()) return;
    // The first category becomes the selected one; the grid gets it once the column is built.
    const MenuMenuCategoryPtr& first = m_categories.first();
    m_selectedCategory = first->menuCategoryID;
    m_feature = emenu::isFeature(*first);
    m_items = emenu::shownItems(*first);
}

// A null link leaves the selection as it was. Otherwise id, feature flag and items change together
// before showSelection() passes them on, so the grid doesn't get one category's items with
// another's flag.
void EMenuV1TabletOrderMenuPage::onSelectMenuCategory(const MenuMenuCategoryPtr& link)
{
    if (!link) return;
    m_selectedCategory = link->menuCategoryID;
    m_feature = emenu::isFeature(*link);
    m_items = emenu::shownItems(*link);
    showSelection();
}

void EMenuV1TabletOrderMenuPage::categoryOnSelected(const MenuMenuCategoryPtr& link)
{
    onSelectMenuCategory(link);
}

void EMenuV1TabletOrderMenuPage::menusOnSelected(int index)
{
    m_selectedMenuIndex = index;
    // With fewer than two menus there are no groups, and the bounds check leaves only the index
    // recorded. The grid isn't touched here; it gets the new index at the next showSelection().
    if (index >= 0 && index < m_groups.size()) m_groups[index]->toggle();
}

bool EMenuV1TabletOrderMenuPage::isFirstCategory() const
{
    return m_selectedMenuIndex == 0 && !m_categories.isEmpty() &&
           m_selectedCategory == m_categories.first()->menuCategoryID;
}

void EMenuV1TabletOrderMenuPage::onJumpRequest()
{
    // Counts each call, also those with no direction or refused by the throttle.
    ++m_jumpRequests;
    if (m_jumpDirection->isEmpty()) return;
    const QString direction = *m_jumpDirection;
    // The direction is copied and cleared before the throttle is asked, so a refused jump is
    // dropped rather than made later by the next request.
    m_jumpDirection->clear();
    if (Throttle::allow(QStringLiteral("jumpPage"), kJumpThrottleMs)) move(direction);
}

void EMenuV1TabletOrderMenuPage::move(const QString& direction)
{
    // Any direction other than kJumpUp counts as down. The result is an index into m_categories;
    // without one the selection stays.
    const auto to = emenu::categoryAfterJump(m_categories, m_selectedCategory,
                                             direction == emenu::kJumpUp ? emenu::Jump::Up : emenu::Jump::Down);
    if (to) onSelectMenuCategory(m_categories[*to]);
}

void EMenuV1TabletOrderMenuPage::buildColumn()
{
    auto* list = new QWidget;
    setKind(list, "card");
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto onCategory = [this](const MenuMenuCategoryPtr& link) { categoryOnSelected(link); };
    // Fewer than two menus give a flat list in m_rows, several give groups in m_groups. The other
    // list stays empty, which lets categoryRows() and retranslate() simply walk both.
    if (m_menus.size() < 2) {
        auto* divider = new QWidget(list);
        divider->setFixedHeight(1);
        setKind(divider, "divider");
        rows->addWidget(divider);
        for (const auto& link : m_categories) {
            auto* row = new EMenuV1TabletOrderMenuPageCategory(link, list);
            connect(row, &QAbstractButton::clicked, this, [onCategory, link] { onCategory(link); });
            rows->addWidget(row);
            m_rows << row;
        }
    } else {
        for (int i = 0; i < m_menus.size(); ++i) {
            // Only the first group starts open, in step with m_selectedMenuIndex starting at 0.
            auto* group = new EMenuV1TabletOrderMenuPageMenu(
                m_menus[i], i, i == 0, [this](int index) { menusOnSelected(index); }, onCategory, list);
            rows->addWidget(group);
            m_groups << group;
        }
    }
    rows->addStretch(1);
    // The list was made without a parent; the scroll area takes ownership of it here.
    m_column->setWidget(list);
    // Gives the new rows and heads their names. The language equals the remembered one at this
    // point, so the grid isn't refreshed before it has items.
    retranslate();
}

QList<EMenuV1TabletOrderMenuPageCategory*> EMenuV1TabletOrderMenuPage::categoryRows() const
{
    QList<EMenuV1TabletOrderMenuPageCategory*> out = m_rows;
    for (auto* group : m_groups) out << group->rows();
    return out;
}

void EMenuV1TabletOrderMenuPage::showSelection()
{
    for (auto* row : categoryRows()) row->setSelected(row->link() && row->link()->menuCategoryID == m_selectedCategory);
    if (!m_grid) return;
    // With no menus the index 0 is out of range and the grid gets a null menu.
    const MenuPtr menu =
        m_selectedMenuIndex >= 0 && m_selectedMenuIndex < m_menus.size() ? m_menus[m_selectedMenuIndex] : nullptr;
    m_grid->setItems(menu, m_items, m_feature, isFirstCategory());
}

void EMenuV1TabletOrderMenuPage::retranslate()
{
    const int language = container().read(languageCodeProvider);
    const bool changed = language != m_language;
    m_language = language;
    if (m_hint) m_hint->retranslate();
    for (auto* row : m_rows) row->setLanguage(language);
    for (auto* group : m_groups) group->setLanguage(language);
    // The grid is refreshed only when the language id differs from the last one; the hint, rows
    // and heads are redone on each call.
    if (changed && m_grid) m_grid->refresh();
}
