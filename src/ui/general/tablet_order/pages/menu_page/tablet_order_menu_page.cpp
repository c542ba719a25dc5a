/*
 * Builds the table-side menu page: a pane of categories on the left, and on the right a stack
 * holding either a grid of item cards or a detail of one item. The store data becomes m_view, and
 * the chosen category's rows become m_categoryItems, the list into which grid cards and the detail
 * index. Tapping a category replaces that list and rebuilds the grid, whose cards are made as they
 * scroll near; tapping a card's picture opens the detail at the same index. The mode read in the
 * constructor settles the header buttons and whether items can be added. Language changes pass
 * through applyLanguage().
 */
#include "ui/general/tablet_order/pages/menu_page/tablet_order_menu_page.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "constants/order_status.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/usage_analytics.h"
#include "providers/device_mode_providers.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_cart_texts.h"
#include "ui/general/tablet_order/pages/menu_page/menu_page_add_item_button.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/general/tablet_order/widgets/header/tablet_header_bar.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/network_picture.h"
#include "utils/assets.h"
#include "utils/math_utils.h"

namespace {

// In design units; shared by the pane's fixed width and the category rows' size hint.
constexpr int kPaneWidth = 500;
constexpr int kPreviousGlyph = 62296;
constexpr int kCloseGlyph = 0;  // the close icon

QString itemName(const MenuMenuItem& row, int language)
{
    // A row without an item has an empty name, so callers need no check of their own.
    return row.menuItem ? ItemNameUtil::languageChange(row.menuItem->nameList, language) : QString();
}

QString imageUrlOf(const MenuMenuItem& row)
{
    return tabletcart::pictureUrl(row);
}

QStringList moneyTexts(const QList<double>& prices)
{
    QStringList out;
    for (double p : prices) out << MathUtils::currencyFormat(p);
    return out;
}

// The picture of an item cropped to fill a rounded box, or its name on white.
void paintPicture(QPainter& p, const QRect& box, const MenuMenuItem& row, int language, QWidget* who, int nameSize)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(box, kit::w(20), kit::w(20));
    // The same shape, shifted down 4 units and filled first, shows as a shadow below the white box
    // that covers the rest of it.
    p.fillPath(rounded.translated(0, kit::h(4)), kit::black10);
    p.fillPath(rounded, kit::white);
    const QString url = imageUrlOf(row);
    const QPixmap picture = url.isEmpty() ? QPixmap() : networkpicture::pictureFor(url, who);
    if (!picture.isNull()) {
        // The rounded clip is undone by restore(), so that it does not cut what the caller paints
        // next.
        p.save();
        p.setClipPath(rounded);
        // Scales until both sides cover the box, then takes the middle. An 800 by 400 picture for
        // a 500 by 400 box keeps its size, and the copied part starts at x (800 - 500) / 2 = 150.
        const QPixmap scaled = picture.scaled(box.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap(
            box.topLeft(), scaled,
            QRect((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(), box.height()));
        p.restore();
        return;
    }
    // The name stands in when a url has given no picture, when the row has no item, or when the
    // item has no imageID. An item with an imageID but an empty url stays a plain white box.
    if (!url.isEmpty() || !row.menuItem || !row.menuItem->imageID) {
        QFont f = p.font();
        f.setPixelSize(kit::sp(nameSize));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kit::black87);
        p.drawText(box.adjusted(kit::w(20), kit::h(20), -kit::w(20), -kit::h(20)), Qt::AlignCenter | Qt::TextWordWrap,
                   itemName(row, language));
    }
}

// A shipped picture, a glyph of the icon font or (with neither) the close icon, drawn as a button.
class GlyphButton : public QAbstractButton {
public:
    GlyphButton(int glyph, int size, QWidget* parent, const QString& picture = {})
        : QAbstractButton(parent), m_glyph(glyph), m_size(size)
    {
        // The size is fixed at once because no layout manages these buttons; showDetailAt() uses
        // width() to place the close button.
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        // A picture that fails to load leaves the pixmap null, and painting falls back to the
        // glyph or the close icon.
        if (!picture.isEmpty()) m_picture.load(assetPath(picture));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_picture.isNull()) {
            p.drawPixmap(rect(), m_picture);
            return;
        }
        p.drawPixmap(rect(), m_glyph
                                 ? icons::korGlyph(m_glyph, m_size, currentTheme().primary)
                                 : icons::tinted(QStringLiteral("icons/close.svg"), m_size, currentTheme().primary));
    }

private:
    int m_glyph;
    int m_size;
    QPixmap m_picture;
};

// A widget on a plain fill.
template <class Base>
class Filled : public Base {
public:
    Filled(const QColor& fill, QWidget* parent) : Base(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before the label's own painting starts, since Qt
            // allows one active painter per widget.
            QPainter p(this);
            p.fillRect(this->rect(), m_fill);
        }
        // A label still has its text to draw over the fill; other bases are left with the fill
        // alone.
        if constexpr (std::is_same_v<Base, QLabel>) Base::paintEvent(event);
    }

private:
    QColor m_fill;
};

}  // namespace

// ---- MenuPageCategoryRow ----

MenuPageCategoryRow::MenuPageCategoryRow(MenuMenuCategoryPtr link, QWidget* parent)
    : QAbstractButton(parent), m_link(std::move(link))
{
    setObjectName(QStringLiteral("MenuPageCategoryRow-%1").arg(m_link ? m_link->menuCategoryID.value_or(0) : 0));
    setCursor(Qt::PointingHandCursor);
}

void MenuPageCategoryRow::setChosen(bool chosen)
{
    // The page calls this for its whole set of rows on each tap or language change, and just the
    // rows whose state differs repaint.
    if (m_chosen == chosen) return;
    m_chosen = chosen;
    update();
}

void MenuPageCategoryRow::setName(const QString& name)
{
    m_name = name;
    update();
}

QSize MenuPageCategoryRow::sizeHint() const
{
    // The pane width less 40 units, so 460 wide.
    return {kit::w(kPaneWidth - 40), kit::h(100)};
}

void MenuPageCategoryRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box = rect().adjusted(kit::w(10), kit::h(6), -kit::w(10), -kit::h(6));
    if (m_chosen) {
        p.setPen(currentTheme().primary);
        p.setBrush(currentTheme().primary);
        p.drawRoundedRect(box, kit::w(5), kit::w(5));
    }
    QFont f = font();
    f.setPixelSize(kit::sp(36));
    p.setFont(f);
    p.setPen(m_chosen ? kit::white : kit::darkGrey);
    const QRect textBox = box.adjusted(kit::w(20), 0, -kit::w(20), 0);
    // Measured with the font being painted, which differs from the widget's own, so the cut falls
    // where the text really ends.
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(m_name, Qt::ElideRight, textBox.width()));
}

// ---- MenuPageMenuItemCard ----

MenuPageMenuItemCard::MenuPageMenuItemCard(const PageContext& context, MenuMenuItemPtr row, int index, bool withAdd,
                                           std::function<void(int)> onPicture, QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_index(index), m_onPicture(std::move(onPicture))
{
    // The argument has been moved from by now, so the body reads m_row. The row must not be null.
    setObjectName(QStringLiteral("MenuPageMenuItemCard-%1").arg(m_row->menuItemId.value_or(0)));
    if (!withAdd) return;
    const auto data = context.container->read(storeSnapshotProvider);
    QList<VariantGroupPtr> groups;
    // Without store data or an item the groups stay empty, and the add control is made all the
    // same.
    if (data && data->data() && m_row->menuItem)
        groups = TabletMenuView::variantGroupsOf(*data->data(), *m_row->menuItem);
    // The flag asks for the compact control; the detail below passes false for the large one.
    m_add = new MenuPageAddItemButton(context, m_row, groups, TabletMenuView::activePrices(*m_row), true, this);
}

QRect MenuPageMenuItemCard::pictureRect() const
{
    // With one pixel per unit, a card 440 wide gets a picture 430 wide starting at x 5; 515 is the
    // upper limit. The height is at most half the card, which leaves the lower half for name,
    // price and add control.
    const int wide = std::min(width() - kit::w(10), kit::w(515));
    return {(width() - wide) / 2, kit::h(10), wide, std::min(kit::h(380), height() / 2)};
}

QString MenuPageMenuItemCard::nameText() const
{
    return itemName(*m_row, m_language);
}
QStringList MenuPageMenuItemCard::priceTexts() const
{
    return moneyTexts(TabletMenuView::cardPrices(*m_row));
}

void MenuPageMenuItemCard::setLanguage(int languageId)
{
    m_language = languageId;
    update();
}

void MenuPageMenuItemCard::resizeEvent(QResizeEvent*)
{
    // A digital menu's card has no add control to place.
    if (!m_add) return;
    const QSize hint = m_add->sizeHint();
    // A card narrower than the hint squeezes the control, which then shrinks its button in
    // placeButton().
    const int wide = std::min(width(), hint.width());
    m_add->setGeometry((width() - wide) / 2, height() - hint.height() - kit::h(20), wide, hint.height());
}

void MenuPageMenuItemCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect picture = pictureRect();
    paintPicture(p, picture, *m_row, m_language, this, 40);
    QFont f = font();
    f.setPixelSize(kit::sp(36));
    p.setFont(f);
    p.setPen(kit::black87);
    // Name and price are placed from the picture's rectangle, so they keep their distance to it
    // when the card's size changes.
    const QRect name(picture.left(), picture.bottom() + kit::h(16), picture.width(), kit::h(56));
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(nameText(), Qt::ElideRight, name.width()));
    f.setPixelSize(kit::sp(32));
    f.setBold(true);
    p.setFont(f);
    p.setPen(currentTheme().primary);
    p.drawText(QRect(picture.left(), name.bottom() + kit::h(6), picture.width(), kit::h(50)),
               Qt::AlignLeft | Qt::AlignVCenter, priceTexts().join(QStringLiteral("   ")));
}

void MenuPageMenuItemCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The index is a position in the page's m_categoryItems. It stays right because buildGrid()
    // makes new cards whenever that list is replaced.
    if (pictureRect().contains(event->position().toPoint()) && m_onPicture) m_onPicture(m_index);
}

// ---- MenuPageMenuItemDetail ----

MenuPageMenuItemDetail::MenuPageMenuItemDetail(const PageContext& context, MenuMenuItemPtr row, bool withAdd,
                                               int languageId, QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_language(languageId)
{
    setObjectName(QStringLiteral("MenuPageMenuItemDetail-%1").arg(m_row->menuItemId.value_or(0)));
    if (!withAdd) return;
    const auto data = context.container->read(storeSnapshotProvider);
    QList<VariantGroupPtr> groups;
    if (data && data->data() && m_row->menuItem)
        groups = TabletMenuView::variantGroupsOf(*data->data(), *m_row->menuItem);
    m_add = new MenuPageAddItemButton(context, m_row, groups, TabletMenuView::activePrices(*m_row), false, this);
}

QStringList MenuPageMenuItemDetail::priceTexts() const
{
    return moneyTexts(TabletMenuView::detailPrices(*m_row));
}

void MenuPageMenuItemDetail::resizeEvent(QResizeEvent*)
{
    if (!m_add) return;
    const QSize hint = m_add->sizeHint();
    // Bottom right corner, level with the prices, which paintEvent() keeps to the left half of the
    // card's width.
    m_add->setGeometry(width() - hint.width() - kit::w(40), height() - hint.height() - kit::h(40), hint.width(),
                       hint.height());
}

void MenuPageMenuItemDetail::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int cardWide = std::min(width() - kit::w(80), kit::w(1100));
    // The 440 units held back cover the top margin (20), name (30 + 70), description (10 + 130)
    // and price band (140), 400 in total. With one pixel per unit, a height of 1300 gives a
    // picture 860 high; a height of 500 would give 60 and is raised to 200.
    const int cardHigh = std::max(kit::h(200), std::min(height() - kit::h(440), kit::h(1000)));
    const QRect card((width() - cardWide) / 2, kit::h(20), cardWide, cardHigh);
    paintPicture(p, card, *m_row, m_language, this, 64);
    QFont f = font();
    f.setPixelSize(kit::sp(52));
    f.setBold(true);
    p.setFont(f);
    p.setPen(currentTheme().textSelection);
    const QRect name(card.left(), card.bottom() + kit::h(30), card.width(), kit::h(70));
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(itemName(*m_row, m_language), Qt::ElideRight, name.width()));
    f.setPixelSize(kit::sp(32));
    f.setBold(false);
    p.setFont(f);
    p.setPen(kit::darkGrey);
    // An absent item or description draws as empty text, and the prices keep their place because
    // they are measured from the bottom edge.
    const QString description = m_row->menuItem ? m_row->menuItem->description.value_or(QString()) : QString();
    p.drawText(QRect(card.left(), name.bottom() + kit::h(10), card.width(), kit::h(130)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description);
    f.setPixelSize(kit::sp(44));
    f.setBold(true);
    p.setFont(f);
    p.setPen(currentTheme().primary);
    p.drawText(QRect(card.left(), height() - kit::h(140), card.width() / 2, kit::h(100)),
               Qt::AlignLeft | Qt::AlignVCenter, priceTexts().join(QStringLiteral("    ")));
}

// ---- TabletOrderMenuPage ----

TabletOrderMenuPage::TabletOrderMenuPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderMenuPage"));
    setKind(this, "page");
    // Mode and language are set before anything is built, because buildHeader(), the cards and
    // applyLanguage() read these members.
    m_mode = container().read(tabletOrderModeProvider).tableSideMode();
    m_language = container().read(languageCodeProvider);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    buildHeader();

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_paneScroll = new QScrollArea(body);
    m_paneScroll->setObjectName(QStringLiteral("MenuPageMenuList"));
    m_paneScroll->setFixedWidth(kit::w(kPaneWidth));
    m_paneScroll->setFrameShape(QFrame::NoFrame);
    m_paneScroll->setWidgetResizable(true);
    m_paneScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_paneScroll->verticalScrollBar());
    m_pane = new Filled<QWidget>(kit::grey100, m_paneScroll);
    m_paneScroll->setWidget(m_pane);
    row->addWidget(m_paneScroll);

    m_items = new QStackedWidget(body);
    m_items->setObjectName(QStringLiteral("MenuPageMenuItems"));
    m_items->setContentsMargins(kit::w(20), kit::h(20), kit::w(20), 0);
    m_gridScroll = new QScrollArea(m_items);
    m_gridScroll->setObjectName(QStringLiteral("MenuPageMenuItemGridViews"));
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setWidgetResizable(true);
    m_gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_gridScroll->verticalScrollBar());
    m_items->addWidget(m_gridScroll);
    // Scrolling is what brings further cards into being; the grid starts with those near the top.
    connect(m_gridScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { makeShownCards(); });

    m_pager = new QWidget(m_items);
    m_pager->setObjectName(QStringLiteral("MenuPageMenuItemPageViews"));
    // The arrow, close button and detail are not added to this layout. showDetailAt() places them
    // by hand, which leaves turn() free to animate the detail's position.
    auto* pagerColumn = new QVBoxLayout(m_pager);
    pagerColumn->setContentsMargins(0, 0, 0, 0);
    m_previous = new GlyphButton(kPreviousGlyph, r(200), m_pager, QStringLiteral("images/left.png"));
    m_previous->setObjectName(QStringLiteral("MenuPageDetailPrevious"));
    // At the first item this asks for index -1, which showDetailAt() clamps to 0.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { showDetailAt(m_detailIndex - 1); });
    m_close = new GlyphButton(kCloseGlyph, r(100), m_pager);
    m_close->setObjectName(QStringLiteral("MenuPageDetailClose"));
    connect(m_close, &QAbstractButton::clicked, this, [this] { closeDetail(); });
    m_items->addWidget(m_pager);
    row->addWidget(m_items, 1);
    m_column->addWidget(body, 1);

    // This order matters: the pane lists the menus of m_view and the grid lays out
    // m_categoryItems, and both are filled by the load. Without store data the page still builds,
    // with no categories and no cards.
    _loadMenu();
    buildPane();
    buildGrid();

    m_orderHandler =
        UdpEventManager::AddUpdateOrderEventHandler(this, [this](const QString& data) { _reloadOrder(data); });
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("MenuPage")));
    // The member is updated first because applyLanguage() takes the language from it.
    watch(languageCodeProvider, [this](const int& language) {
        m_language = language;
        applyLanguage();
    });
}

TabletOrderMenuPage::~TabletOrderMenuPage()
{
    // The handler's function holds a bare pointer to the page, so it must be removed before the
    // page is gone.
    UdpEventManager::RemoveUpdateOrderEventHandler(m_orderHandler);
}

void TabletOrderMenuPage::buildHeader()
{
    const PageContext c = context();
    m_header = new TabletHeaderBar(c, true, this);
    // The object name given here is the key by which hasHeaderButton() finds a button.
    auto add = [this](QWidget* button, const char* name) {
        button->setObjectName(QLatin1String(name));
        m_header->addTrailing(button);
    };
    add(new HeaderHomeButton(c, false, m_header), "HeaderHomeButton");
    add(new HeaderLanguageButton(c, m_header), "HeaderLanguageButton");
    // Home and language are there in each mode. A digital menu has nothing more, staff ordering
    // adds cart and orders, and table-side use adds the service call as well.
    if (m_mode == TableSideMode::UseTableSide) add(new HeaderCallServiceButton(c, m_header), "HeaderCallServiceButton");
    if (m_mode != TableSideMode::DigitalMenu)
        add(new HeaderShoppingCartButton(c, m_header), "HeaderShoppingCartButton");
    if (m_mode == TableSideMode::UseTableSide || m_mode == TableSideMode::StaffOrder)
        add(new HeaderOrderButton(c, m_header), "HeaderOrderButton");
    m_column->addWidget(m_header);
}

bool TabletOrderMenuPage::hasHeaderButton(const QString& objectName) const
{
    return m_header && m_header->findChild<QWidget*>(objectName) != nullptr;
}

bool TabletOrderMenuPage::_loadMenu()
{
    const auto data = storeData();
    if (!data) return false;
    m_view = TabletMenuView::build(*data);
    // The first category is both marked as selected and used to fill the grid, so that pane and
    // grid start on the same one.
    m_selected = m_view.firstCategoryId();
    // Rows already picked are kept. With no category at all the list stays empty, which
    // buildGrid() and showDetailAt() allow for.
    if (m_categoryItems.isEmpty())
        if (const auto first = m_view.firstCategoryLink()) m_categoryItems = m_view.pick(*first);
    return true;
}

void TabletOrderMenuPage::buildPane()
{
    auto* column = new QVBoxLayout(m_pane);
    column->setContentsMargins(0, 0, 0, kit::h(20));
    column->setSpacing(0);
    // A single menu needs no title and gets a gap of 50 units in its place; m_menuTitles then
    // stays empty.
    const bool titled = m_view.menus().size() >= 2;
    for (const auto& block : m_view.menus()) {
        if (titled) {
            auto* title = new Filled<QLabel>(kit::grey200, m_pane);
            title->setObjectName(QStringLiteral("MenuPageMenuTitle"));
            // Menu names come from store data, so characters that look like markup are shown as
            // they are.
            title->setTextFormat(Qt::PlainText);
            QFont f = title->font();
            f.setPixelSize(sp(34));
            f.setBold(true);
            title->setFont(f);
            title->setIndent(kit::w(30));
            title->setFixedHeight(kit::h(90));
            column->addWidget(title);
            m_menuTitles << title;
        } else {
            column->addSpacing(kit::h(50));
        }
        for (const auto& category : block.listed()) {
            auto* row = new MenuPageCategoryRow(category.link, m_pane);
            row->setFixedHeight(kit::h(100));
            // The link is captured as a copy, because the loop's reference is gone by the time of
            // a tap.
            connect(row, &QAbstractButton::clicked, this, [this, link = category.link] { tapCategory(link); });
            column->addWidget(row);
            m_rows << row;
        }
    }
    column->addStretch(1);
    // Titles and rows were made without text; this fills them and marks the selected row.
    applyLanguage();
}

void TabletOrderMenuPage::buildGrid()
{
    // The cards are children of the grid and go with it, so the pointers held in m_cards are stale
    // until the reset further down.
    delete m_grid;
    m_grid = new Filled<QWidget>(kit::white, m_gridScroll);
    const QSizeF screen = kit::designSize();
    // For a design size of 1920 by 1080 a cell is (1920 - 600) / 3 = 440 by (1080 - 40) / 2 = 520
    // units, giving three columns and about two rows in view.
    m_cell = QSize(kit::w((screen.width() - 600) / 3), kit::h((screen.height() - 40) / 2));
    // Rounds up: 7 items give (7 + 2) / 3 = 3 rows, and none give 0, for which the height below is
    // held at 1.
    const int rows = int((m_categoryItems.size() + 2) / 3);
    m_grid->setFixedSize(3 * m_cell.width() + 2 * kit::w(10), std::max(1, rows * (m_cell.height() + kit::h(10))));
    QList<QRect> places;
    // Left to right, then down. With cells of 440 by 520 and one pixel per unit, item 4 is in
    // column 1 of row 1, at x 450 and y 530.
    for (int i = 0; i < m_categoryItems.size(); ++i)
        places << QRect((i % 3) * (m_cell.width() + kit::w(10)), (i / 3) * (m_cell.height() + kit::h(10)),
                        m_cell.width(), m_cell.height());
    m_cards.reset(places);
    // The grid keeps where it was scrolled to; a category tap then scrolls it to the top.
    const int was = m_gridScroll->verticalScrollBar()->value();
    // The grid has a fixed size of its own, which the scroll area must not stretch to its
    // viewport.
    m_gridScroll->setWidgetResizable(false);
    m_gridScroll->setWidget(m_grid);
    // Setting a widget puts the scroll bar back to 0, so the old value is restored afterwards. A
    // value beyond the end of a shorter grid is clamped by the bar.
    m_gridScroll->verticalScrollBar()->setValue(was);
    // Called directly because the bar signals only a changed value; a grid still at 0 would
    // otherwise get no cards.
    makeShownCards();
}

void TabletOrderMenuPage::makeShownCards()
{
    // The scroll bar is connected before the first buildGrid(), so a signal can come while no cell
    // size is set.
    if (m_cell.isEmpty()) return;
    // The rows in view, and one row on either side.
    const int shown = std::max(m_gridScroll->viewport()->height(), kit::h(kit::designSize().height()));
    const bool withAdd = m_mode != TableSideMode::DigitalMenu;
    // The view counts as at least the design height, so enough cards are made even before layout
    // has given the viewport its real size.
    m_cards.makeNear(m_gridScroll->verticalScrollBar()->value(), shown, m_cell.height() + kit::h(10), [&](int i) {
        auto* card = new MenuPageMenuItemCard(
            context(), m_categoryItems[i], i, withAdd, [this](int index) { openDetail(index); }, m_grid);
        // The card's constructor takes no language, so a card made late by scrolling is given the
        // current one here.
        card->setLanguage(m_language);
        return card;
    });
}

QList<MenuPageMenuItemCard*> TabletOrderMenuPage::cards() const
{
    // Holds the cards made so far, which can be fewer than the category's items.
    return m_cards.made();
}

QStringList TabletOrderMenuPage::menuTitles() const
{
    QStringList out;
    for (auto* title : m_menuTitles) out << title->text();
    return out;
}

void TabletOrderMenuPage::applyLanguage()
{
    int i = 0;
    for (const auto& block : m_view.menus()) {
        // Titles were added one per menu in this same order, so the running index pairs them. With
        // a single menu there are none and the check skips the lot.
        if (i < m_menuTitles.size())
            m_menuTitles[i++]->setText(ItemNameUtil::languageChange(block.menu->nameList, m_language).toUpper());
    }
    for (auto* row : m_rows) {
        const auto& category = row->link()->menuCategory;
        // A link without a category, or a category without names, gets an empty row text.
        row->setName(category && category->nameList ? ItemNameUtil::languageChange(*category->nameList, m_language)
                                                    : QString());
        row->setChosen(row->link()->menuCategoryID == m_selected);
    }
    for (auto* card : m_cards.made()) card->setLanguage(m_language);
    // A detail takes its language when it is made, so it is rebuilt. The index is unchanged, hence
    // no sliding.
    if (showsDetail()) showDetailAt(m_detailIndex);
}

void TabletOrderMenuPage::tapCategory(const MenuMenuCategoryPtr& link)
{
    if (!link) return;
    // Selection and rows change together before the grid is rebuilt from them. A tap on the
    // category already chosen goes through the same steps.
    m_selected = link->menuCategoryID;
    m_categoryItems = m_view.pick(*link);
    container().notifier(menuRefreshKeyProvider)->setState(newRefreshKey());
    for (auto* row : m_rows) row->setChosen(row->link()->menuCategoryID == m_selected);
    // An open detail belongs to the category being left, so the stack goes back to the grid, which
    // slides in from the left.
    if (showsDetail()) {
        m_items->setCurrentWidget(m_gridScroll);
        turn(m_gridScroll, -m_items->width(), 0);
    }
    buildGrid();
    scrollGridToTop();
}

QAbstractAnimation* TabletOrderMenuPage::turnAnimation() const
{
    return m_turn;
}

QAbstractAnimation* TabletOrderMenuPage::scrollAnimation() const
{
    return m_scroll;
}

void TabletOrderMenuPage::turn(QWidget* incoming, int fromX, int toX)
{
    // One animation, made on first use, serves the grid, the pager and the detail; starting a turn
    // therefore ends the one under way.
    if (!m_turn) {
        m_turn = new QPropertyAnimation(this);
        m_turn->setPropertyName("pos");
        m_turn->setDuration(kTurnMs);
        m_turn->setEasingCurve(QEasingCurve::InOutCubic);
    }
    // Qt does not let a running animation change its target, so it is stopped first.
    m_turn->stop();
    m_turn->setTargetObject(incoming);
    // Only x moves; y stays as it is. A negative start brings the widget in from the left, a
    // positive one from the right.
    m_turn->setStartValue(QPoint(fromX, incoming->y()));
    m_turn->setEndValue(QPoint(toX, incoming->y()));
    incoming->move(fromX, incoming->y());
    m_turn->start();
}

void TabletOrderMenuPage::scrollGridToTop()
{
    if (!m_scroll) {
        m_scroll = new QPropertyAnimation(m_gridScroll->verticalScrollBar(), "value", this);
        m_scroll->setDuration(kScrollMs);
        m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
    }
    m_scroll->stop();
    // Another tap within the delay drops the waiting scroll, so quick taps end in a single one.
    if (m_scrollDelay) m_scrollDelay->cancel();
    QPointer<TabletOrderMenuPage> self(this);
    // The start value is read when the delay ends, so the scroll leaves from where the grid is
    // then. The guarded pointer covers a page closed in the meantime.
    m_scrollDelay = uiClock()->start("menuGridScroll", kScrollDelayMs, false, [self] {
        if (!self || !self->m_scroll) return;
        self->m_scroll->setStartValue(self->m_gridScroll->verticalScrollBar()->value());
        self->m_scroll->setEndValue(0);
        self->m_scroll->start();
    });
}

bool TabletOrderMenuPage::showsDetail() const
{
    // The stack's current widget is the sole record of whether a detail is open.
    return m_items->currentWidget() == m_pager;
}

void TabletOrderMenuPage::openDetail(int index)
{
    m_items->setCurrentWidget(m_pager);
    showDetailAt(index);
    turn(m_pager, m_items->width(), 0);
}

void TabletOrderMenuPage::showDetailAt(int index)
{
    // An empty list would give std::clamp an upper bound of -1 below its lower bound of 0, which
    // is undefined.
    if (m_categoryItems.isEmpty()) return;
    // A step past either end lands on the item already shown; the difference below is then 0 and
    // nothing slides.
    index = std::clamp(index, 0, int(m_categoryItems.size()) - 1);
    const int from = index - m_detailIndex;  // the side the new detail comes from
    const bool turning = m_detail && from != 0 && showsDetail();
    m_detailIndex = index;
    // The old detail may still be the target of a turn; Qt stops an animation whose target is
    // destroyed.
    delete m_detail;
    m_detail = new MenuPageMenuItemDetail(context(), m_categoryItems[index], m_mode != TableSideMode::DigitalMenu,
                                          m_language, m_pager);
    // With one pixel per unit, a pager 1380 wide gives a detail 1180 wide at x 100. The lower
    // bound of 0 covers a pager narrower than the two margins.
    m_detail->setGeometry(kit::w(100), 0, std::max(0, m_pager->width() - kit::w(200)), m_pager->height());
    // A child made after its parent is on screen stays hidden until it is shown.
    m_detail->show();
    // The detail goes to the back and the two buttons are raised, since a newly made child would
    // otherwise cover them.
    m_detail->lower();
    m_previous->move(-kit::w(50) + kit::w(100), kit::h(550));
    // The first item has nothing before it. There is no arrow for the next item; a swipe to the
    // left does that.
    m_previous->setVisible(index >= 1);
    m_previous->raise();
    m_close->move(m_pager->width() - m_close->width() - kit::w(10), kit::h(10));
    m_close->raise();
    // With one pixel per unit and a pager 1380 wide, a later item slides from x 1480 to 100 and an
    // earlier one from -1280 to 100.
    if (turning) turn(m_detail, kit::w(100) + (from > 0 ? m_pager->width() : -m_pager->width()), kit::w(100));
}

void TabletOrderMenuPage::closeDetail()
{
    m_items->setCurrentWidget(m_gridScroll);
    // The grid comes back from the left, the side opposite to the one from which openDetail()
    // brings the pager.
    turn(m_gridScroll, -m_items->width(), 0);
}

void TabletOrderMenuPage::mousePressEvent(QMouseEvent* event)
{
    // The detail does not handle presses itself, so Qt passes them up through its parents to the
    // page. The point is kept in page coordinates.
    if (showsDetail()) m_swipeFrom = event->position().toPoint();
    Page::mousePressEvent(event);
}

void TabletOrderMenuPage::mouseReleaseEvent(QMouseEvent* event)
{
    // A sideways swipe over the detail pager turns it.
    if (showsDetail() && m_swipeFrom) {
        const int dx = event->position().toPoint().x() - m_swipeFrom->x();
        // A move of 120 units or less is not a swipe. Going left gives a negative distance and the
        // next item: -150 at index 2 opens index 3.
        if (std::abs(dx) > kit::w(120)) showDetailAt(m_detailIndex + (dx < 0 ? 1 : -1));
    }
    // Cleared on each release, so that a later one is not measured from an old press.
    m_swipeFrom.reset();
    Page::mouseReleaseEvent(event);
}

void TabletOrderMenuPage::_reloadOrder(const QString& status)
{
    // The event's text is read as an order status, and one other than open causes no reload.
    if (orderStatusOf(status) != OrderStatus::Open) return;
    // The mode is read afresh here, whereas header and cards keep the one from the constructor.
    const TableSideMode mode = container().read(tabletOrderModeProvider).tableSideMode();
    if (mode != TableSideMode::StaffOrder && mode != TableSideMode::UseTableSide) return;
    // The reload goes to the provider that the add controls watch, so their counts follow from it.
    auto orders = container().notifier(orderServiceProvider);
    run([orders] { return orders->reloadHeld(); }, {}, {}, {.what = QStringLiteral("order refresh")});
}

void TabletOrderMenuPage::retranslate()
{
    // Menu, category and item names are picked from store data by language id, so the refresh is
    // the same as for a language change.
    applyLanguage();
}
