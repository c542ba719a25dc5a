/*
 * Shows the portrait kiosk's menu and keeps it in step with the order being built. The constructor
 * lays out the widgets and starts a short timer; _loadMenu then builds the catalogue, puts it in
 * kioskCatalogueProvider and fills the categories and the grid. Choosing a category goes through
 * _categoryOnChanged, which must set the shown items before buildItems hands them to the tiles.
 * Order changes arrive through a watch and reach refreshOrder, which rewrites the footer and the
 * tile badges. A tap on a card runs an AddItemFlow, and the badge follows from the order, not from
 * the tap.
 */
#include "ui/general/portrait_kiosk/pages/menu_page/kiosk_menu_page.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"
#include "providers/held_orders.h"
#include "providers/shared_state_providers.h"
#include "services/flows/add_item_flow.h"
#include "services/orvo/data_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// Lengths are in design units and must pass through the kit scale functions, or the page's w and
// h, before use. The cell arithmetic in buildItems takes the screen as 1080 by 1920 of these
// units.
constexpr double kCategoryWidth = 192;
constexpr double kCategoryHeight = 150;
constexpr double kFooterHeight = 185;
constexpr double kStateBarHeight = 65;
constexpr double kPriceRowHeight = 56;
constexpr double kImageHeight = 200;
constexpr int kColumns = 3;

// Copies the base font, so its family is kept and the caller's font is untouched. The floor of 1
// matters because QFont refuses a pixel size of 0, which the growing badge would ask for in its
// first frames.
QFont fontAt(const QFont& base, double designPx, int weight = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(std::max(1, qRound(kit::spf(designPx))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

// The text cut to at most two lines of `width` with an ellipsis.
QString twoLines(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    // The first line takes as many whole words as fit; the rest is elided on the second line.
    const QStringList words = text.split(QLatin1Char(' '));
    // Words are added while the joined text still fits. If "Grilled chicken" fits but "Grilled
    // chicken burger" does not, first ends as "Grilled chicken", i stops at 2 and the second line
    // starts at "burger".
    QString first;
    int i = 0;
    for (; i < words.size(); ++i) {
        const QString next = first.isEmpty() ? words[i] : first + QLatin1Char(' ') + words[i];
        if (metrics.horizontalAdvance(next) > width) break;
        first = next;
    }
    // The very first word is already too wide, so there is no space to break at and the whole text
    // becomes one elided line.
    if (first.isEmpty()) return metrics.elidedText(text, Qt::ElideRight, width);
    return first + QLatin1Char('\n') + metrics.elidedText(words.mid(i).join(QLatin1Char(' ')), Qt::ElideRight, width);
}

// Gives an empty string when the item, its image id or its image record is absent; the tile then
// asks for no picture and leaves that area blank.
QString itemImageUrl(const MenuMenuItem& row)
{
    if (!row.menuItem || !row.menuItem->imageID || !row.menuItem->image) return {};
    return row.menuItem->image->imageUrl.value_or(QString());
}

}  // namespace

// ---- category tile ----

KioskMenuPageCategoryTile::KioskMenuPageCategoryTile(int position, QString unicode, QWidget* parent)
    : QAbstractButton(parent), m_unicode(std::move(unicode))
{
    setObjectName(QStringLiteral("KioskMenuPageCategory-%1").arg(position));
    // Only the height is fixed; the width comes from the column the tile is laid out in.
    setFixedHeight(qRound(kit::hf(kCategoryHeight)));
}

void KioskMenuPageCategoryTile::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

QSize KioskMenuPageCategoryTile::sizeHint() const
{
    return {qRound(kit::wf(kCategoryWidth)), qRound(kit::hf(kCategoryHeight))};
}

void KioskMenuPageCategoryTile::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_chosen ? theme.primaryDark : theme.primaryLight);
    const QColor ink = m_chosen ? kit::white : kit::black87;
    // The icon code is read as hexadecimal, so "e001" becomes 57345. Empty or unreadable text, or
    // zero, draws no icon, and the name keeps its place because its box is measured from the
    // icon's size either way.
    bool ok = false;
    const int code = m_unicode.toInt(&ok, 16);
    const int glyph = qRound(kit::rf(50));
    const int top = qRound(kit::hf(18));
    if (ok && code > 0) p.drawPixmap((width() - glyph) / 2, top, icons::korGlyph(code, glyph, ink));
    p.setFont(fontAt(p.font(), 20, QFont::Bold));
    p.setPen(ink);
    // The box starts 8 units under the icon and ends 8 above the tile's edge. At a scale of 1 that
    // leaves 150 - 18 - 50 - 16 = 66 units for the two lines.
    const QRect textBox(qRound(kit::wf(8)), top + glyph + qRound(kit::hf(8)), width() - qRound(kit::wf(16)),
                        height() - top - glyph - qRound(kit::hf(16)));
    // The metrics are taken from the painter after its font is set; measured earlier, the lines
    // would be cut for another font.
    p.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, twoLines(text(), p.fontMetrics(), textBox.width()));
}

// ---- item tile ----

KioskMenuPageItemWidget::KioskMenuPageItemWidget(QString imageUrl, QString name, double defaultPrice,
                                                 QList<double> variantPrices, MenuMenuItemPtr row,
                                                 std::function<void(const MenuMenuItemPtr&)> onTap, QWidget* parent)
    : QWidget(parent),
      m_imageUrl(std::move(imageUrl)),
      m_name(std::move(name)),
      m_defaultPrice(defaultPrice),
      m_prices(std::move(variantPrices)),
      m_row(std::move(row)),
      m_onTap(std::move(onTap))
{
    // The item's id is part of the object name, with 0 standing for a tile without a row or id;
    // bind renames the tile in the same way.
    setObjectName(
        QStringLiteral("KioskMenuPageItemWidget-%1").arg(m_row && m_row->menuItemId ? *m_row->menuItemId : 0));
}

// The tap handler is not replaced here: it is given the row at the time of the tap, so one handler
// serves whatever item the tile shows.
void KioskMenuPageItemWidget::bind(QString imageUrl, QString name, double defaultPrice, QList<double> variantPrices,
                                   MenuMenuItemPtr row)
{
    m_imageUrl = std::move(imageUrl);
    m_name = std::move(name);
    m_defaultPrice = defaultPrice;
    m_prices = std::move(variantPrices);
    m_row = std::move(row);
    // A press begun on the former item must not count as a tap on the new one.
    m_pressed = false;
    // Another item: its badge grows anew, as on a fresh tile.
    m_count = 0;
    m_badgeScale = 0;
    // A running animation would go on writing m_badgeScale after the reset above.
    if (m_grow) m_grow->stop();
    setObjectName(
        QStringLiteral("KioskMenuPageItemWidget-%1").arg(m_row && m_row->menuItemId ? *m_row->menuItemId : 0));
    // Needed even when setCount follows, because setCount returns early if the new item's count is
    // 0 as well.
    update();
}

// One to three variant prices are shown one by one; with none, or more than three, the default
// price stands in. Prices 3.50 and 4.50 give two texts, four prices give one. The list is never
// empty, which paintEvent relies on when it divides the width.
QStringList KioskMenuPageItemWidget::priceTexts() const
{
    QStringList texts;
    if (m_prices.size() >= 1 && m_prices.size() <= 3) {
        for (double price : m_prices) texts << MathUtils::currencyFormat(price);
    } else {
        texts << MathUtils::currencyFormat(m_defaultPrice);
    }
    return texts;
}

void KioskMenuPageItemWidget::setCount(int count)
{
    // Read before m_count changes, since only the step from hidden to shown animates: 0 to 1 grows
    // the badge, 1 to 2 just redraws the number, and 1 to 0 stops the growth and hides it.
    const bool wasShown = m_count >= 1;
    if (count == m_count) return;
    m_count = count;
    if (count >= 1 && !wasShown) {
        if (!m_grow) {
            // Owned by the tile as its child and kept for later use, so the connection is made
            // only once.
            m_grow = new QVariantAnimation(this);
            m_grow->setDuration(500);
            m_grow->setStartValue(0.0);
            m_grow->setEndValue(1.0);
            connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                m_badgeScale = v.toDouble();
                update();
            });
        }
        m_grow->stop();
        m_grow->start();
    } else if (count < 1) {
        if (m_grow) m_grow->stop();
        m_badgeScale = 0;
    }
    update();
}

bool KioskMenuPageItemWidget::isSoldOut() const
{
    // Only an explicit true counts; a tile without a row or item is not sold out.
    return m_row && m_row->menuItem && m_row->menuItem->isSoldOut == true;
}

QSize KioskMenuPageItemWidget::sizeHint() const
{
    return {qRound(kit::wf(280)), qRound(kit::hf(380))};
}

// Painting and hit testing share this rectangle, so the price row below the card does not take
// taps. At a scale of 1, a tile 388 units high has a card of 388 - 56 - 20 = 312.
QRectF KioskMenuPageItemWidget::cardRect() const
{
    const double inset = kit::rf(10);
    return QRectF(inset, inset, width() - 2 * inset, height() - kit::hf(kPriceRowHeight) - 2 * inset);
}

void KioskMenuPageItemWidget::mousePressEvent(QMouseEvent* event)
{
    // A tap must begin and end on the card; a press on the prices or the margin is remembered as
    // no press. Accepting the event keeps it from passing on to the parent widgets.
    m_pressed = cardRect().contains(event->position());
    event->accept();
}

void KioskMenuPageItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tap = m_pressed && cardRect().contains(event->position());
    // Cleared before the handler runs, so the press is spent whatever the handler does to the
    // tile.
    m_pressed = false;
    if (tap && m_onTap) m_onTap(m_row);
}

void KioskMenuPageItemWidget::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    const double radius = kit::rf(16);
    p.setPen(QPen(kit::grey300, 1));
    p.setBrush(kit::white);
    p.drawRoundedRect(card, radius, radius);

    // The name below is placed from this box and not from the picture, so names line up across a
    // row whether or not a picture is there.
    const QRectF imageBox(card.left() + kit::rf(8), card.top() + kit::rf(8), card.width() - 2 * kit::rf(8),
                          kit::hf(kImageHeight));
    if (!m_imageUrl.isEmpty()) {
        const QPixmap picture = networkpicture::pictureFor(m_imageUrl, this);
        if (!picture.isNull()) {
            // Fits the picture without distortion and centres it: one of 400 by 200 in a box of
            // 240 by 200 becomes 240 by 120, with 40 free above and below.
            const QSize fitted = picture.size().scaled(imageBox.size().toSize(), Qt::KeepAspectRatio);
            const QPointF at(imageBox.center().x() - fitted.width() / 2.0,
                             imageBox.center().y() - fitted.height() / 2.0);
            p.drawPixmap(QRectF(at, fitted), picture, picture.rect());
        }
    }
    p.setPen(kit::black87);
    p.setFont(fontAt(p.font(), 26, QFont::Bold));
    const QRect nameBox = QRectF(card.left() + kit::rf(12), imageBox.bottom() + kit::hf(10),
                                 card.width() - 2 * kit::rf(12), card.bottom() - imageBox.bottom() - kit::hf(14))
                              .toRect();
    p.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop, twoLines(m_name, p.fontMetrics(), nameBox.width()));

    // Prices under the card, side by side.
    const QStringList prices = priceTexts();
    p.setFont(fontAt(p.font(), 26, QFont::Bold));
    p.setPen(theme.primary);
    const double rowTop = card.bottom() + kit::rf(6);
    // The width is shared equally, so three prices on a tile 285 wide get 95 each and a single
    // price is centred under the card.
    const double slot = double(width()) / prices.size();
    for (int i = 0; i < prices.size(); ++i)
        p.drawText(QRectF(i * slot, rowTop, slot, kit::hf(kPriceRowHeight) - kit::rf(6)), Qt::AlignCenter, prices[i]);

    if (isSoldOut()) {
        p.setFont(fontAt(p.font(), 22, QFont::Bold));
        const QString label = Translator::tr(QStringLiteral("kiosk.menu.soldOut"));
        // The tag is as wide as the translated label plus 14 units on each side, so it must be
        // measured after the font is set.
        const QRectF tag(card.left(), card.top() + kit::rf(16),
                         p.fontMetrics().horizontalAdvance(label) + 2 * kit::rf(14), kit::hf(44));
        p.setPen(Qt::NoPen);
        p.setBrush(kit::red);
        p.drawRoundedRect(tag, kit::rf(6), kit::rf(6));
        p.setPen(kit::white);
        p.drawText(tag, Qt::AlignCenter, label);
    }
    if (m_count >= 1 && m_badgeScale > 0) {
        const double d = kit::rf(64) * m_badgeScale;
        // Over the card's corner, but wholly inside the tile: a widget cannot draw past its edges.
        const double r = kit::rf(64) / 2;
        // The clamp uses the full radius, not the growing one, so the centre stays still while the
        // badge grows. At a scale of 1 on a tile 285 wide, the corner point would be (269, 16);
        // the limits move it to (253, 32), where the full circle just touches the tile's edges.
        const QPointF centre(std::min(card.right() - kit::rf(6), width() - r), std::max(card.top() + kit::rf(6), r));
        p.setPen(Qt::NoPen);
        p.setBrush(theme.secondary);
        p.drawEllipse(centre, d / 2, d / 2);
        p.setPen(kit::white);
        p.setFont(fontAt(p.font(), 28 * m_badgeScale, QFont::Bold));
        p.drawText(QRectF(centre.x() - d / 2, centre.y() - d / 2, d, d), Qt::AlignCenter, QString::number(m_count));
    }
}

// ---- page ----

KioskMenuPage::KioskMenuPage(const PageContext& context)
    : Page(context), m_catalogue(std::make_shared<KioskCatalogue>())
{
    setObjectName(QStringLiteral("KioskMenuPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("KioskMenuPageContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Stays empty until _loadMenu, because the advertisement is made from the store's data.
    m_topAd = new QVBoxLayout;
    m_topAd->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_topAd);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    auto* categoryBody = new QWidget;
    categoryBody->setObjectName(QStringLiteral("KioskMenuPageCategoryList"));
    m_categoryList = new QVBoxLayout(categoryBody);
    m_categoryList->setContentsMargins(0, 0, 0, 0);
    m_categoryList->setSpacing(0);
    // This stretch stays last: tiles are inserted before it, which keeps them packed at the top of
    // the column.
    m_categoryList->addStretch(1);
    auto* categoryScroll = new QScrollArea(content);
    categoryScroll->setObjectName(QStringLiteral("KioskMenuPageCategoryScroll"));
    categoryScroll->setFrameShape(QFrame::NoFrame);
    categoryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryScroll->setWidgetResizable(true);
    categoryScroll->setWidget(categoryBody);
    categoryScroll->setFixedWidth(w(kCategoryWidth));
    middle->addWidget(categoryScroll);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(w(16), h(16), w(16), 0);
    right->setSpacing(h(10));
    m_gridTitle = kiosklook::label(content, QStringLiteral("KioskMenuPageItemGridTitle"), 40, QFont::Bold);
    right->addWidget(m_gridTitle);
    m_gridScroll = new QScrollArea(content);
    m_gridScroll->setObjectName(QStringLiteral("KioskMenuPageItemGrid"));
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridScroll->setWidgetResizable(true);
    right->addWidget(m_gridScroll, 1);
    // Shares its place with the grid. _loadMenu shows one or the other, depending on whether the
    // catalogue has anything to offer.
    m_empty =
        kiosklook::label(content, QStringLiteral("KioskMenuPageEmpty"), 40, QFont::Bold, kit::grey600, Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->hide();
    right->addWidget(m_empty, 1);
    middle->addLayout(right, 1);
    column->addLayout(middle, 1);

    // Footer: the order's state, then cancel and view order.
    auto* footer = new QWidget(content);
    footer->setObjectName(QStringLiteral("FooterView"));
    footer->setFixedHeight(h(kFooterHeight));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(0, 0, 0, 0);
    footerColumn->setSpacing(0);
    auto* state = new QWidget(footer);
    state->setObjectName(QStringLiteral("KioskMenuPageOrderState"));
    // A plain QWidget does not fill itself with its palette colour unless told to.
    state->setAutoFillBackground(true);
    QPalette pal = state->palette();
    pal.setColor(QPalette::Window, currentTheme().primary);
    state->setPalette(pal);
    state->setFixedHeight(h(kStateBarHeight));
    auto* stateRow = new QHBoxLayout(state);
    stateRow->setContentsMargins(w(24), 0, w(24), 0);
    m_stateType = kiosklook::label(state, QStringLiteral("KioskMenuPageOrderType"), 28, QFont::Bold, kit::white);
    m_stateCount = kiosklook::label(state, QStringLiteral("KioskMenuPageOrderCount"), 28, QFont::Bold, kit::white,
                                    Qt::AlignCenter);
    m_stateSubtotal = kiosklook::label(state, QStringLiteral("KioskMenuPageOrderSubtotal"), 28, QFont::Bold, kit::white,
                                       Qt::AlignRight | Qt::AlignVCenter);
    stateRow->addWidget(m_stateType, 1);
    stateRow->addWidget(m_stateCount, 1);
    stateRow->addWidget(m_stateSubtotal, 1);
    footerColumn->addWidget(state);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(w(20), h(14), w(20), h(14));
    buttons->setSpacing(w(20));
    ButtonOptions cancel;
    cancel.width = w(350);
    // What the footer leaves after the state bar and the margins of 14 above and below: 185 - 65 -
    // 28 = 92.
    cancel.height = h(kFooterHeight - kStateBarHeight - 28);
    cancel.fontSize = 36;
    cancel.color = kit::white;
    cancel.borderColor = kit::grey500;
    cancel.textColor = kit::black87;
    cancel.action = [this] { run([this] { return kioskstartover::cancelOrder(this->context()); }); };
    m_cancel = new Button(cancel, footer);
    m_cancel->setObjectName(QStringLiteral("KioskMenuPageCancel"));
    ButtonOptions view;
    view.height = cancel.height;
    view.fontSize = 36;
    view.fontWeight = QFont::Bold;
    // Made without an action; refreshOrder gives it one once the order has lines.
    m_viewOrder = new Button(view, footer);
    m_viewOrder->setObjectName(QStringLiteral("KioskMenuPageViewOrder"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_viewOrder, 1);
    footerColumn->addLayout(buttons, 1);
    column->addWidget(footer);
    m_load = kiosklook::loadState(content, this, QStringLiteral("KioskMenuPageLoad"));
    // Goes back to the loading state first, then fetches the store again. A failure of the run
    // itself ends in the same failed state, so the guest can retry once more.
    m_load->setRetry([this] {
        m_load->begin();
        run([this] { return loadStoreAgain(); }, {}, [this](const RunFailure& failure) { m_load->fail(failure); },
            {.what = QStringLiteral("kiosk menu reload")});
    });
    page->addWidget(m_load);
    m_load->begin();

    // The watch also hands back the present order, which fills the footer at once; the callback
    // handles the changes after that.
    refreshOrder(watch(orderServiceProvider, [this](const Order& order) { refreshOrder(order); }));
    // Category and item names are resolved when the tiles are built, so a new language needs a
    // rebuild. Before loading there is nothing to rebuild, and _loadMenu reads the language then
    // current.
    watch(languageCodeProvider, [this](int) {
        if (!m_loaded) return;
        buildCategories();
        buildItems();
    });
    // Lets the constructor return with the loading state set before the catalogue is built. With
    // this as the timer's context, the call is dropped if the page goes away first.
    QTimer::singleShot(kOpenDelayMs, this, [this] { _loadMenu(); });
}

void KioskMenuPage::_loadMenu()
{
    // Reached from both the opening timer and a retry; a second pass would add another
    // advertisement strip.
    if (m_loaded) return;
    const auto store = this->store();
    if (!store) {
        // The kiosk's configuration never came: nothing to order from until it does.
        m_load->fail();
        return;
    }
    auto catalogue = std::make_shared<KioskCatalogue>(store ? KioskCatalogue::build(*store) : KioskCatalogue{});
    // Replaces the empty catalogue made in the constructor, which lets the other methods
    // dereference m_catalogue at any time.
    m_catalogue = catalogue;
    // Shared so that the options page can use this catalogue instead of building its own.
    container().set(kioskCatalogueProvider, KioskCataloguePtr(catalogue));
    auto* top = new TopAd(storeData().get(), this);
    m_topAd->addWidget(top);
    m_loaded = true;
    const bool empty = m_catalogue->isEmpty();
    m_gridScroll->setVisible(!empty);
    m_gridTitle->setVisible(!empty);
    m_empty->setVisible(empty);
    // The tiles must exist before the first category is chosen, since choosing marks them and
    // fills the grid.
    buildCategories();
    _categoryOnChanged(0);
    m_load->finish();
}

QCoro::Task<> KioskMenuPage::loadStoreAgain()
{
    // The task is kept in a local so that it lives in this coroutine's frame for the whole wait.
    auto loading = container().notifier(dataServiceProvider)->loadStore();
    const bool loaded = co_await guarded(loading);
    // A successful load is not enough by itself: the menu can only be built once there is a store
    // to read.
    if (loaded && store())
        _loadMenu();
    else
        m_load->fail();
}

void KioskMenuPage::buildCategories()
{
    // The old tiles go when control is back in the event loop. Until then they may still sit in
    // the layout, but the new ones are inserted from index 0 on, so the order is right either way.
    for (auto* tile : m_categoryTiles) tile->deleteLater();
    m_categoryTiles.clear();
    const int language = container().read(languageCodeProvider);
    const auto& categories = m_catalogue->categories();
    for (int i = 0; i < categories.size(); ++i) {
        const MenuCategory& category = categories[i].category;
        auto* tile =
            new KioskMenuPageCategoryTile(i, category.unicode.value_or(QString()), m_categoryList->parentWidget());
        tile->setText(ItemNameUtil::languageChange(category.nameList.value_or(QList<MenuCategoryName>{}), language));
        // Keeps the guest's category marked when the tiles are rebuilt for another language.
        tile->setChosen(i == m_categoryIndex);
        // The position is captured by value. It stays valid because the catalogue is not replaced
        // once the menu is loaded.
        connect(tile, &QAbstractButton::clicked, this, [this, i] { _categoryOnChanged(i); });
        m_categoryList->insertWidget(i, tile);
        m_categoryTiles << tile;
    }
}

void KioskMenuPage::_categoryOnChanged(int position)
{
    m_categoryIndex = position;
    // A position past the last category, such as 0 with an empty catalogue, leaves the list empty
    // and the grid without tiles.
    m_shownItems.clear();
    if (position >= 0 && position < m_catalogue->categories().size())
        m_shownItems = m_catalogue->categories()[position].items;
    for (int i = 0; i < m_categoryTiles.size(); ++i) m_categoryTiles[i]->setChosen(i == position);
    buildItems();
}

void KioskMenuPage::buildItems()
{
    // Holds just the tiles in use, while m_pool keeps all that were made. Order changes go to this
    // list only; a hidden tile gets its count when it is bound again.
    m_tiles.clear();
    if (!m_gridBody) {
        m_gridBody = new QWidget;
        m_gridBody->setObjectName(QStringLiteral("KioskMenuPageItemGridBody"));
        m_grid = new QGridLayout(m_gridBody);
        m_grid->setContentsMargins(0, 0, 0, h(16));
        m_grid->setSpacing(0);
        // An extra, empty column after the last one takes the spare width, so the tiles stay
        // together at the left.
        m_grid->setColumnStretch(kColumns, 1);
        m_gridScroll->setWidget(m_gridBody);
    }
    const int language = container().read(languageCodeProvider);
    const auto& categories = m_catalogue->categories();
    m_gridTitle->setText(
        m_categoryIndex < categories.size()
            ? ItemNameUtil::languageChange(
                  categories[m_categoryIndex].category.nameList.value_or(QList<MenuCategoryName>{}), language)
            : QString());
    // Cells keep the proportion of the screen's width to its height less 450.
    const double cellWidth = (w(1080) - w(kCategoryWidth) - 2 * w(16)) / double(kColumns);
    // At a scale of 1 a cell is (1080 - 192 - 32) / 3 = 285.3 wide and 285.3 * 1470 / 1080 = 388.4
    // high.
    const double cellHeight = cellWidth * (kit::hf(1920) - kit::hf(450)) / kit::wf(1080);
    // The badges need the order as it is now, since the watch reports only later changes.
    const Order order = container().notifier(orderServiceProvider)->state();
    for (int i = 0; i < m_shownItems.size(); ++i) {
        const MenuMenuItemPtr& row = m_shownItems[i];
        QList<double> prices;
        // Missing and inactive prices are skipped; an active one without an amount counts as 0.
        for (const auto& price : row->prices)
            if (price && price->isActived == true) prices << price->price.value_or(0);
        const QString name =
            row->menuItem ? ItemNameUtil::languageChange(row->menuItem->nameList, language) : QString();
        KioskMenuPageItemWidget* tile;
        // The pool only grows at its end, so tile i keeps its cell for good: tile 7 is in row 2,
        // column 1. Reuse therefore needs no new layout.
        if (i < m_pool.size()) {
            tile = m_pool[i];
            tile->bind(itemImageUrl(*row), name, row->defaultPrice, prices, row);
        } else {
            tile = new KioskMenuPageItemWidget(
                itemImageUrl(*row), name, row->defaultPrice, prices, row,
                [this](const MenuMenuItemPtr& tapped) { _addToOrderClick(tapped); }, m_gridBody);
            m_grid->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignTop | Qt::AlignLeft);
            m_pool << tile;
        }
        tile->setFixedSize(qRound(cellWidth), qRound(cellHeight));
        // Must follow bind, which resets the count to 0; an item already in the order then shows
        // its badge growing again.
        tile->setCount(_getItemCount(order, row->menuItemId.value_or(0)));
        tile->setVisible(true);
        m_tiles << tile;
    }
    // Tiles beyond the item count stay in their cells, hidden. Going from nine items to four hides
    // tiles 4 to 8.
    for (int i = int(m_shownItems.size()); i < m_pool.size(); ++i) {
        m_pool[i]->setVisible(false);
        m_pool[i]->setObjectName(QString());  // no longer any item's tile
    }
    // The row after the last used one takes the spare height, keeping the tiles at the top: 7
    // items fill rows 0 to 2, and (7 + 2) / 3 = 3. The former stretch row is set back to 0 because
    // a grid layout keeps a row's stretch until it is changed.
    const int stretchRow = int((m_shownItems.size() + kColumns - 1) / kColumns);
    if (stretchRow != m_stretchRow) {
        if (m_stretchRow >= 0) m_grid->setRowStretch(m_stretchRow, 0);
        m_grid->setRowStretch(stretchRow, 1);
        m_stretchRow = stretchRow;
    }
    // The new list starts at its top, not where the last one was scrolled to.
    m_gridScroll->verticalScrollBar()->setValue(0);
}

int KioskMenuPage::_getItemCount(const Order& order, int menuItemId)
{
    // The same item can be on several lines, for instance with different options: quantities 2 and
    // 1 give 3.
    int count = 0;
    for (const auto& seat : order.seatList)
        for (const auto& line : seat.detailsList)
            if (line.menuItemID == menuItemId) count += line.quantity;
    return count;
}

void KioskMenuPage::refreshOrder(const Order& order)
{
    QString type = order.orderType;
    // An empty type has no first character to change.
    if (!type.isEmpty()) type[0] = type[0].toUpper();
    m_stateType->setText(text(QStringLiteral("kiosk.menu.yourOrder")) + QStringLiteral(" - ") + type);
    int inCart = 0;
    // The emptiness test comes first because first() must not be called on an empty list. The
    // footer counts the first seat only, while the tile badges add up all seats.
    const bool hasLines = !order.seatList.isEmpty() && !order.seatList.first().detailsList.isEmpty();
    if (hasLines)
        for (const auto& line : order.seatList.first().detailsList) inCart += line.quantity;
    m_stateCount->setText(hasLines ? QString::number(inCart) + text(QStringLiteral("kiosk.menu.itemInCart"))
                                   : text(QStringLiteral("kiosk.menu.emptyCart")));
    m_stateSubtotal->setText(text(QStringLiteral("kiosk.menu.subTotal")) +
                             MathUtils::currencyFormat(order.subtotalAmount));
    // With no lines the button's action is taken away, so an empty order cannot be opened from
    // here.
    if (hasLines)
        m_viewOrder->setAction([this] { router().push(kioskroute::kViewOrder); });
    else
        m_viewOrder->setAction({});
    for (auto* tile : m_tiles) tile->setCount(_getItemCount(order, tile->row()->menuItemId.value_or(0)));
}

// The footer texts mix translated words with order values, so they are rebuilt from the current
// order. The tiles only need repainting, as the sold-out label is translated while painting; item
// names follow the language watch instead.
void KioskMenuPage::retranslate()
{
    m_cancel->setLabel(text(QStringLiteral("cancel")));
    m_viewOrder->setLabel(text(QStringLiteral("kiosk.menu.viewOrder")));
    m_empty->setText(text(QStringLiteral("kiosk.menu.noItems")));
    refreshOrder(container().notifier(orderServiceProvider)->state());
    for (auto* tile : m_tiles) tile->update();
}

namespace {

// The kiosk's options edit the line just added.
class KioskAddPrompts final : public OptionsOnlyPrompts {
public:
    explicit KioskAddPrompts(Router& router) : m_router(router) {}
    // The row is not passed on: the options page reads the selected item and its line from
    // providers.
    void openOptions(const MenuMenuItemPtr&) override { m_router.push(KioskModificationsRoute(false)); }

private:
    Router& m_router;
};

}  // namespace

void KioskMenuPage::_addToOrderClick(const MenuMenuItemPtr& row)
{
    if (!row) return;
    // The row is captured by value because the reference is the tile's own member, which a
    // category change can rebind while the add is still waiting.
    run([this, row] { return addToOrder(row); }, {}, {}, {.what = QStringLiteral("kiosk add item")});
}

// Takes the row by value, so the coroutine's frame owns it across its waits.
QCoro::Task<> KioskMenuPage::addToOrder(MenuMenuItemPtr row)
{
    // Declared before the flow that is given it, so it is destroyed after the flow; both live in
    // this frame until the add is done.
    KioskAddPrompts prompts(router());
    AddItemFlow flow(container(), heldOrderService(container()), prompts, this, AddItemRoad::kiosk());
    // The groups as the menu page worked them out when it opened.
    const KioskCataloguePtr catalogue = m_catalogue;
    // The lookup holds its own share of the catalogue, which keeps it alive for as long as the
    // flow may ask for a group.
    flow.setKnown({.group = [catalogue](int id) { return catalogue->modifierGroup(id); }});
    auto adding = flow.run(std::move(row));
    co_await guarded(adding);
}
