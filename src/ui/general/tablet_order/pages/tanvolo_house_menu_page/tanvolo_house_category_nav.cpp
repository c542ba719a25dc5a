/*
 * Adds a floating category menu over the house menu page: a round-cornered button opens a panel of
 * categories above a dimming layer. The navigation owns an open flag and a selected category, and
 * setPanelOpen() drives all three layers from that flag. Tapping a row closes the panel and
 * scrolls the grid to the category; scrolling the grid by hand moves the selection in the other
 * direction. The layers are children of the page body, so place() has to position and stack them
 * itself whenever the body changes size.
 */
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_category_nav.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_category.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/image_utils.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_items.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shared_widgets/shared_flag.h"

namespace tanvolo {

// ---- dim layer ----

DimLayer::DimLayer(double opacity, int fadeMs, QWidget* parent) : QWidget(parent), m_opacity(opacity)
{
    // Starts switched off: hidden, and letting taps through to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(fadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
    // Reads m_on when the fade ends, so the layer stays visible after fading in and is hidden
    // after fading out.
    connect(m_fade, &QVariantAnimation::finished, this, [this] { setVisible(m_on); });
    hide();
}

// Fades the layer in or out. Taps pass through from the moment it is switched off, even while it
// is still fading. A switch in mid-fade starts from the opacity now shown, so there is no jump.
void DimLayer::setOn(bool on)
{
    if (on == m_on) return;
    m_on = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    m_fade->stop();
    // Without a fade time the end state is set directly, with no animation to wait for.
    if (m_fade->duration() <= 0) {
        m_shown = on ? m_opacity : 0;
        setVisible(on);
        update();
        return;
    }
    m_fade->setStartValue(m_shown);
    m_fade->setEndValue(on ? m_opacity : 0.0);
    show();
    raise();
    m_fade->start();
}

void DimLayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor shade = kit::black;
    shade.setAlphaF(float(m_shown));
    p.fillRect(rect(), shade);
}

// Starts a possible tap. Whether it becomes a drag is decided by the moves that follow.
void DimLayer::mousePressEvent(QMouseEvent* event)
{
    m_dragged = false;
    m_lastX = int(event->position().x());
}

// Reports horizontal movement as steps since the last event, not since the press: from 100 to 104
// and then 101 gives 4 and -3. A single pixel sideways already makes it a drag, while vertical
// movement alone does not.
void DimLayer::mouseMoveEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const int step = x - m_lastX;
    m_lastX = x;
    if (step != 0) m_dragged = true;
    if (onDragStep && step != 0) onDragStep(step);
}

void DimLayer::mouseReleaseEvent(QMouseEvent* event)
{
    // A drag never counts as a tap, and neither does a release outside the layer. The navigation
    // sets only onTap, so dragging over the dimmed area leaves the panel open.
    if (!m_dragged && rect().contains(event->position().toPoint()) && onTap) onTap();
}

// ---- slot ----

CategoryNavSlot::CategoryNavSlot(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content)
{
    // The slot becomes the parent of its content, so deleting the slot deletes the content as
    // well.
    m_content->setParent(this);
    m_content->hide();
    m_switch = new QVariantAnimation(this);
    m_switch->setDuration(kSwitchMs);
    connect(m_switch, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    connect(m_switch, &QVariantAnimation::finished, this, [this] { settle(); });
    hide();
}

// Switches the content in or out by animating a picture of it instead of the live widget. The slot
// needs its geometry before this is called, because the picture is taken at the slot's size.
// Asking for the state already set does nothing.
void CategoryNavSlot::setShown(bool shown)
{
    if (shown == m_shown) return;
    m_shown = shown;
    // The content as it looks, drawn faded and scaled while switching; no taps meanwhile.
    m_content->resize(size());
    m_still = m_content->grab();
    m_content->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    show();
    raise();
    m_switch->stop();
    m_switch->setEasingCurve(shown ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // Starts from the current progress, so a reversal half-way runs back from there.
    m_switch->setStartValue(m_progress);
    m_switch->setEndValue(shown ? 1.0 : 0.0);
    m_switch->start();
}

// Ends a switch: the picture is dropped and the live content takes over, or the whole slot is
// hidden. Mouse events are let in again here, after being blocked for the length of the animation.
void CategoryNavSlot::settle()
{
    m_progress = m_shown ? 1 : 0;
    m_still = QPixmap();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_content->setVisible(m_shown);
    setVisible(m_shown);
}

void CategoryNavSlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Content and slot share one size, without a layout; the picture and the live widget therefore
    // cover the same area.
    m_content->setGeometry(rect());
}

void CategoryNavSlot::paintEvent(QPaintEvent*)
{
    // Between switches there is no picture and the live content paints itself.
    if (m_still.isNull() || m_content->isVisible()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(std::clamp(m_progress, 0.0, 1.0));
    // Grows from 95% to full size: progress 0.5 gives 0.975. The two translations around the
    // scaling keep the bottom-left corner in place.
    const double scale = 0.95 + 0.05 * m_progress;
    p.translate(0, height());
    p.scale(scale, scale);
    p.translate(0, -height());
    p.drawPixmap(QRect(QPoint(0, 0), size()), m_still);
}

// ---- button ----

CategoryNavFab::CategoryNavFab(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("TanvoloHouseCategoryNavFab"));
    setCursor(Qt::PointingHandCursor);
    // The extra 8 units make room for the shade, which is shifted 4 to the right and 6 down and
    // would otherwise be cut off.
    setFixedSize(kit::r(emenu::kLogicalPixel * kSize) + kit::r(8), kit::r(emenu::kLogicalPixel * kSize) + kit::r(8));
}

void CategoryNavFab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0, 0, kit::r(emenu::kLogicalPixel * kSize), kit::r(emenu::kLogicalPixel * kSize));
    const double radius = kit::r(32);
    // Raised: a soft shade below and to the right.
    p.setPen(Qt::NoPen);
    p.setBrush(kit::black18);
    p.drawRoundedRect(face.translated(kit::r(4), kit::r(6)), radius, radius);
    p.setBrush(currentTheme().primary);
    p.drawRoundedRect(face, radius, radius);
    p.setPen(QPen(kit::white, kit::r(6), Qt::SolidLine, Qt::RoundCap));
    const QPointF c = face.center();
    const double arm = kit::r(26);
    // Three bars, 16 units apart, with the middle one on the centre line.
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(c.x() - arm, c.y() + i * kit::r(16)), QPointF(c.x() + arm, c.y() + i * kit::r(16)));
}

// ---- row ----

CategoryNavRow::CategoryNavRow(MenuMenuCategoryPtr link, QWidget* parent) : EMenuCategoryButton(std::move(link), parent)
{
    setObjectName(QStringLiteral("TanvoloHouseCategoryNavRow"));
    setFixedHeight(kit::r(emenu::kLogicalPixel * kHeight));
}

QSize CategoryNavRow::sizeHint() const
{
    return {kit::r(emenu::kLogicalPixel * CategoryNavPanel::kWidth), kit::r(emenu::kLogicalPixel * kHeight)};
}

void CategoryNavRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The selected row is filled in the primary colour, with white bold text further down; the
    // thin line below separates the rows.
    p.fillRect(rect(), m_selected ? currentTheme().primary : kit::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), kit::grey200);
    // The edition's icon size counts only when both width and height are given; one alone falls
    // back to 76 by 60.
    const std::optional<int> iconW = EMenuFlavorUtils::getMenuCategoryIconWidth();
    const std::optional<int> iconH = EMenuFlavorUtils::getMenuCategoryIconHeight();
    const QSize boxSize = iconW && iconH
                              ? QSize(kit::r(emenu::kLogicalPixel * *iconW), kit::r(emenu::kLogicalPixel * *iconH))
                              : QSize(kit::r(76), kit::r(60));
    const QRect box(kit::r(32), (height() - boxSize.height()) / 2, boxSize.width(), boxSize.height());
    // The edition's box size, or the picture at its own size.
    paintPictureBox(p, box, kit::r(8), iconW && iconH ? std::optional<QSize>(box.size()) : std::nullopt);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(32)));
    f.setBold(m_selected);
    p.setFont(f);
    p.setPen(m_selected ? kit::white : kit::black87);
    // QRect::right() is the last pixel inside, hence the + 1. At scale 1 a 76 wide box at 32 ends
    // at 107, so the text starts at 107 + 1 + 24 = 132.
    const QRect textBox = rect().adjusted(box.right() + 1 + kit::r(24), kit::r(8), -kit::r(24), -kit::r(8));
    const QFontMetrics metrics(f);
    // A name is cut only if it wraps to more than two lines. The cut allows two line widths less
    // three average characters, as word wrapping can leave the first line partly empty: 200 wide
    // with 10 per character gives 370.
    QString shown = name();
    // Two lines at most, the second cut with an ellipsis.
    if (metrics.boundingRect(textBox, Qt::TextWordWrap, shown).height() > 2 * metrics.height())
        shown = metrics.elidedText(shown, Qt::ElideRight, textBox.width() * 2 - metrics.averageCharWidth() * 3);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, shown);
}

// ---- panel ----

CategoryNavPanel::CategoryNavPanel(const QList<MenuMenuCategoryPtr>& categories,
                                   std::function<void(const MenuMenuCategoryPtr&)> onSelect, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TanvoloHouseCategoryNavPanel"));
    auto* column = new QVBoxLayout(this);
    const int radius = kit::r(32);
    // The margins equal the corner radius, which keeps the square scroll area clear of the rounded
    // corners drawn in paintEvent().
    column->setContentsMargins(0, radius, 0, radius);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    auto* list = new QWidget;
    setKind(list, "card");
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const auto& link : categories) {
        auto* row = new CategoryNavRow(link, list);
        // Both the callback and the link are copied into the connection, since the constructor's
        // parameters are gone by the time a row is clicked.
        connect(row, &QAbstractButton::clicked, this, [onSelect, link] { onSelect(link); });
        rows->addWidget(row);
        m_rows << row;
    }
    // Keeps a short list at the top instead of spreading its rows over the panel.
    rows->addStretch(1);
    // The scroll area takes ownership of the list, which was made without a parent.
    m_scroll->setWidget(list);
    column->addWidget(m_scroll);
}

// Marks the rows with this id and unmarks all others; without an id no row is marked.
void CategoryNavPanel::showSelected(std::optional<int> categoryId)
{
    for (auto* row : m_rows) row->setSelected(categoryId && row->link() && row->link()->menuCategoryID == categoryId);
}

void CategoryNavPanel::setLanguage(int language)
{
    for (auto* row : m_rows) row->setLanguage(language);
}

void CategoryNavPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kit::r(32), kit::r(32));
    p.fillPath(shape, kit::white);
}

}  // namespace tanvolo

// ---- navigation ----

using tanvolo::CategoryNavFab;
using tanvolo::CategoryNavPanel;
using tanvolo::CategoryNavSlot;
using tanvolo::DimLayer;

TanvoloHouseMenuPageCategoryNav::TanvoloHouseMenuPageCategoryNav(const PageContext& context,
                                                                 QList<MenuMenuCategoryPtr> categories,
                                                                 QHash<int, int> categoryKeys,
                                                                 TanvoloHouseMenuPageMenuItems* grid,
                                                                 SharedFlag* cartOpen, QWidget* body)
    : QWidget(body), m_keys(std::move(categoryKeys)), m_grid(grid), m_body(body)
{
    setObjectName(QStringLiteral("TanvoloHouseMenuPageCategoryNav"));
    // The navigation itself takes no room; its layers do.
    setFixedSize(0, 0);
    // Keeps only categories that have an id and a key in the grid. The code below relies on this
    // when it dereferences the ids in m_shown.
    for (const auto& link : categories)
        if (link && link->menuCategoryID && m_keys.contains(*link->menuCategoryID)) m_shown << link;
    // With nothing to show, no layer is made and nothing is connected. The other methods test
    // m_dim or m_panel for this case.
    if (m_shown.isEmpty()) return;

    m_dim = new DimLayer(kDim, kFadeMs, body);
    m_dim->setObjectName(QStringLiteral("TanvoloHouseCategoryNavDim"));
    m_dim->onTap = [this] { setPanelOpen(false); };
    // Button and panel are made without a parent because their slots adopt them.
    m_fab = new CategoryNavFab;
    connect(m_fab, &QAbstractButton::clicked, this, [this] { setPanelOpen(!m_open); });
    m_fabSlot = new CategoryNavSlot(m_fab, body);
    m_fabSlot->setObjectName(QStringLiteral("TanvoloHouseCategoryNavFabSlot"));
    m_panel = new CategoryNavPanel(m_shown, [this](const MenuMenuCategoryPtr& link) { onSelectCategory(link); });
    m_panelSlot = new CategoryNavSlot(m_panel, body);
    m_panelSlot->setObjectName(QStringLiteral("TanvoloHouseCategoryNavPanelSlot"));
    setLanguage(context.container->read(languageCodeProvider));

    // Must come before the first setShown(), which takes its picture at the slot's size.
    place();
    select(m_shown.first()->menuCategoryID);
    m_fabSlot->setShown(true);
    // Opening the cart closes the panel; closing the cart does not bring it back.
    if (cartOpen)
        connect(cartOpen, &SharedFlag::changed, this, [this](bool open) {
            if (open) setPanelOpen(false);
        });
    if (m_grid) connect(m_grid->scrollBar(), &QScrollBar::valueChanged, this, [this] { syncSelectedCategory(); });
    body->installEventFilter(this);
}

// The layers belong to the body, not to this widget, so they would stay on screen if only the
// navigation were deleted. For a navigation without categories these are null, and deleting null
// does nothing.
TanvoloHouseMenuPageCategoryNav::~TanvoloHouseMenuPageCategoryNav()
{
    delete m_dim.data();
    delete m_fabSlot.data();
    delete m_panelSlot.data();
}

// Watches the body only to follow its size; the event itself is passed on to the base class.
bool TanvoloHouseMenuPageCategoryNav::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

// Sets all three geometries from the body's present size and then stacks dim, button and panel
// from bottom to top.
void TanvoloHouseMenuPageCategoryNav::place()
{
    if (!m_dim) return;
    const QRect body = m_body->rect();
    m_dim->setGeometry(body);
    const QSize fab = m_fab->size();
    m_fabSlot->setGeometry(kit::r(emenu::kLogicalPixel * kFabLeft),
                           body.height() - kit::r(emenu::kLogicalPixel * kFabBottom) - fab.height(), fab.width(),
                           fab.height());
    // At the bottom-left corner, as high as the screen below the header.
    const int high = std::min(body.height(), int(kit::screenSize().height()) - kit::r(160));
    m_panelSlot->setGeometry(0, body.height() - high, kit::r(emenu::kLogicalPixel * CategoryNavPanel::kWidth), high);
    m_dim->raise();
    m_fabSlot->raise();
    m_panelSlot->raise();
}

// The one place that changes m_open, so that the dim layer, the button and the panel stay in step:
// the button shows exactly when the panel does not. Each layer may raise itself when switched,
// which is why place() runs last to restore the stacking.
void TanvoloHouseMenuPageCategoryNav::setPanelOpen(bool open)
{
    if (!m_dim || open == m_open) return;
    m_open = open;
    m_dim->setOn(open);
    m_fabSlot->setShown(!open);
    m_panelSlot->setShown(open);
    place();
}

void TanvoloHouseMenuPageCategoryNav::select(std::optional<int> categoryId)
{
    m_selected = categoryId;
    if (m_panel) m_panel->showSelected(categoryId);
}

// Selects the row directly, because syncSelectedCategory() stays quiet while the grid is moving to
// the key.
void TanvoloHouseMenuPageCategoryNav::onSelectCategory(const MenuMenuCategoryPtr& link)
{
    if (!link || !link->menuCategoryID) return;
    setPanelOpen(false);
    select(link->menuCategoryID);
    const auto key = m_keys.constFind(*link->menuCategoryID);
    if (m_grid && key != m_keys.cend()) m_grid->scrollToKey(key.value());
}

// Follows the grid: the last category in m_shown whose top is at or above the sync line becomes
// the selected one. With the line at 200 and tops at -300, 150 and 600, the second wins. This
// relies on m_shown having the same order as the grid.
void TanvoloHouseMenuPageCategoryNav::syncSelectedCategory()
{
    // The grid moving to a tapped category passes others on its way; they are not chosen.
    if (!m_grid || m_grid->isScrollingToKey()) return;
    const int line = kit::r(emenu::kLogicalPixel * kSyncLine);
    std::optional<int> current;
    for (const auto& link : m_shown) {
        const auto key = m_keys.constFind(*link->menuCategoryID);
        if (key == m_keys.cend()) continue;
        // Tops are measured against the window, and a key without a position is passed over.
        const std::optional<int> top = m_grid->keyTop(key.value(), m_body->window());
        if (top && *top <= line) current = link->menuCategoryID;
    }
    // If no category has reached the line, the old selection stays; an unchanged one is not set
    // again.
    if (current && current != m_selected) select(current);
}

void TanvoloHouseMenuPageCategoryNav::setLanguage(int language)
{
    if (m_panel) m_panel->setLanguage(language);
}
