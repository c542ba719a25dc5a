/*
 * Draws one menu item as a tile and tells a tap from a long press. The constructor looks up the
 * item once and fixes its name, colour and sorted price text, and paintEvent() layers these from
 * the background up to the check mark. A press starts a timer; if it fires while the button is
 * still down, a flag is set that makes the click on release skip the tap. A picture that has not
 * arrived leaves its URL behind, and each paint asks for it again.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/item_button.h"

#include <algorithm>

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "extensions/color_extension.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/run_for.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shared_widgets/wrapped_text.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kScaleGlyph = 0xF36C;

// Comparing with true makes an unset flag count as off, so a price with neither flag set is left
// out.
bool counts(const MenuMenuItemPrice& p)
{
    return p.isActived == true || p.enabled == true;
}

}  // namespace

// The default is used only for an empty list: if prices exist but none counts, the text is empty.
// Prices of 5 (on), 7 (off) and 9 (on) give the formatted 5 and 9 with a bar between. The order is
// the caller's, and a counting entry without a price shows as 0.
QString ItemButton::getPriceString(QList<MenuMenuItemPricePtr> prices, double defaultPrice)
{
    if (prices.isEmpty()) return MathUtils::currencyFormat(defaultPrice);
    QStringList texts;
    for (const auto& p : prices)
        if (p && counts(*p)) texts << MathUtils::currencyFormat(p->price.value_or(0));
    return texts.join(QLatin1Char('|'));
}

ItemButton::ItemButton(int menuItemId, QList<MenuMenuItemPricePtr> prices, double defaultPrice, bool chosen,
                       std::function<void()> onTap, Look look, std::shared_ptr<const StoreSnapshot> store,
                       QWidget* parent)
    : QAbstractButton(parent),
      m_menuItemId(menuItemId),
      m_prices(std::move(prices)),
      m_chosen(chosen),
      m_look(look),
      m_store(std::move(store))
{
    setObjectName(QStringLiteral("ItemButton_%1").arg(menuItemId));
    setFocusPolicy(Qt::NoFocus);
    // Sorted before the text is made, so the prices read from low to high; a missing price sorts
    // as 0.
    std::stable_sort(m_prices.begin(), m_prices.end(),
                     [](const MenuMenuItemPricePtr& a, const MenuMenuItemPricePtr& b) {
                         return (a ? a->price.value_or(0) : 0) < (b ? b->price.value_or(0) : 0);
                     });
    m_price = getPriceString(m_prices, defaultPrice);
    if (m_store) {
        // An id the store does not know leaves the item null and the name empty, and the tile then
        // paints with fallback colours.
        if (const MenuItemPtr* found = m_store->menuItemMap().find(menuItemId)) m_item = *found;
        if (m_item) m_name = ItemNameUtil::languageChange(m_item->nameList, m_look.language);
    }
    if (m_item) m_color = colorFromCode(m_item->colorCode);
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
            // Reads and clears the flag in one step. After a 700 ms hold the timer has set it at
            // 600, so the click on release is swallowed; a 300 ms press finds it false and runs
            // the tap.
            if (!std::exchange(m_longPressed, false)) onTap();
        });
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // The button is no longer down once the pointer has slid off it, so such a hold triggers
        // nothing.
        if (!m_onLongPress || !isDown()) return;
        m_longPressed = true;
        m_onLongPress();
    });
    setFixedSize(sizeHint());
    loadPicture();
}

void ItemButton::loadPicture()
{
    if (!m_look.showItemImages || !m_item || !m_item->imageID) return;
    const auto data = m_store ? m_store->data() : nullptr;
    if (!data) return;
    for (const Image& image : data->images) {
        // The first image with the item's id ends the search even when it has no URL, and the tile
        // then falls back to initials.
        if (image.id != m_item->imageID) continue;
        const QString url = image.imageUrl.value_or(QString());
        if (!url.isEmpty()) m_picture = networkpicture::pictureFor(url, this);
        if (m_picture.isNull() && !url.isEmpty())
            // Asked again at the next paint, once the fetch has filled the cache.
            m_pictureUrl = url;
        break;
    }
}

// Type 2 is tested before the scale flag, so an item with both shows "C". Type 2 alone is not
// enough: without combo sections or the scale flag there is no badge.
QString ItemButton::badge() const
{
    if (!m_item || (!m_item->useScale.value_or(false) && m_item->comboSections.isEmpty())) return {};
    if (m_item->type == 2) return QStringLiteral("C");
    if (m_item->useScale.value_or(false)) return QString(QChar(kScaleGlyph));
    return {};
}

QSize ItemButton::sizeHint() const
{
    return {qRound(ResponsiveUtils::getMenuItemWidthByScreenSize()), qRound(kit::hf(140))};
}

QFont ItemButton::nameFont()
{
    return tileFont(14);
}

QFont ItemButton::priceFont()
{
    return tileFont(14, QFont::Normal);
}

// The width must match the inner bar in paintEvent(), or lines wrapped here would not fit there. A
// 120 px tile with a 3 px margin gives 118 - 6 = 112. With pictures off the list is empty, because
// the name is drawn in the upper part instead.
QStringList ItemButton::shownNameLines() const
{
    if (!m_look.showItemImages) return {};
    const double width = QRectF(rect()).adjusted(1, 1, -1, -1).width() - 2 * kit::wf(3);
    return wrappedLines(m_name, nameFont(), int(width), 2);
}

void ItemButton::mousePressEvent(QMouseEvent* event)
{
    // A long press released outside the button gives no click to clear the flag, so it is reset
    // here; otherwise the next tap would be lost.
    m_longPressed = false;
    QAbstractButton::mousePressEvent(event);
    if (m_onLongPress) m_longPress.start();
}

void ItemButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before the base call, which emits the click directly, so no timer is pending while
    // the tap action runs.
    m_longPress.stop();
    QAbstractButton::mouseReleaseEvent(event);
}

void ItemButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    if (m_picture.isNull() && !m_pictureUrl.isEmpty()) {
        if (const auto picture = networkpicture::arrived(m_pictureUrl)) {
            m_picture = *picture;
            m_pictureUrl.clear();
        }
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset leaves room for the outer half of the 2 px outline around a chosen tile.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = kit::rf(4);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, kit::white);
    p.save();
    p.setClipPath(shape);

    const bool images = m_look.showItemImages, prices = m_look.showItemPrices;
    // The tile's size is fixed: a name too long for one line takes a second before it is cut,
    // the bar growing into the upper part, which holds no more than a picture or initials.
    const QFont nameFont = ItemButton::nameFont(), priceFont = ItemButton::priceFont();
    const double lineHeight = QFontMetricsF(nameFont).height();
    const QStringList nameLines = shownNameLines();
    const int rows = int(nameLines.size()) + (prices ? 1 : 0);
    // At scale 1 with 20 px lines, one name line and a price need 46 and two name lines need 66,
    // while a price alone gets the minimum of 45. With pictures and prices both off there is no
    // bar.
    const double barHeight = (images || prices) ? std::max(kit::hf(45), rows * lineHeight + kit::hf(6)) : 0;
    const QRectF upper(box.left(), box.top(), box.width(), box.height() - barHeight);
    const QColor ink = m_color.value_or(kit::darkGrey);
    if (!images) {
        p.fillRect(upper, kit::coolGrey200);
        p.setFont(tileFont(m_look.itemFontSize));
        p.setPen(ink);
        drawWrappedText(p, upper.adjusted(4, 4, -4, -4), m_name, 3);
    } else if (!m_picture.isNull()) {
        // The picture's height does not follow the bar. At scale 1 the box is 138 high, so a 66 px
        // bar leaves 72 above it and, being painted later, covers the picture's lowest 15 px.
        const QRectF target(upper.left(), upper.top(), upper.width(), kit::hf(87));
        const QPixmap scaled =
            m_picture.scaled(target.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Crops evenly from the centre: a picture scaled to 160 by 87 for a 120 by 87 target loses
        // 20 px on either side.
        const QPointF offset((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2);
        p.drawPixmap(target, scaled, QRectF(offset, target.size()));
    } else {
        p.setFont(tileFont(14));
        p.setPen(ink);
        p.drawText(upper, Qt::AlignCenter,
                   m_item ? ItemNameUtil::getShortName(m_item->nameList, m_look.language) : QString());
    }
    // The half-transparent veil covers only the upper part, so name and price in the bar stay
    // readable.
    if (m_item && m_item->isSoldOut.value_or(false)) {
        QColor veil = kit::grey600;
        veil.setAlpha(128);
        p.fillRect(upper, veil);
        p.setFont(panelFont(24));
        p.setPen(kit::white);
        p.drawText(upper, Qt::AlignCenter, Translator::tr(QStringLiteral("soldOut.text")));
    }
    if (barHeight > 0) {
        const QRectF bar(box.left(), upper.bottom(), box.width(), barHeight);
        p.fillRect(bar, m_color.value_or(kit::white));
        const QColor text = m_color ? kit::white : kit::darkGrey;
        p.setPen(text);
        const QRectF inner = bar.adjusted(kit::wf(3), 0, -kit::wf(3), 0);
        // Centres the block of rows: three 20 px rows in a 66 px bar start 3 px down.
        double y = inner.top() + (inner.height() - rows * lineHeight) / 2;
        p.setFont(nameFont);
        for (const QString& line : nameLines) {
            p.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), Qt::AlignCenter, line);
            y += lineHeight;
        }
        if (prices) {
            p.setFont(priceFont);
            p.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), Qt::AlignCenter,
                       QFontMetrics(priceFont).elidedText(m_price, Qt::ElideRight, int(inner.width())));
        }
    }
    const QString corner = badge();
    if (!corner.isEmpty()) {
        const QRectF mark = paintCornerRibbon(p, box, theme.primary);
        // Whatever badge is not "C" is drawn as the scale glyph, so a further kind of badge would
        // need its own branch.
        if (corner == QLatin1String("C")) {
            p.setPen(kit::white);
            p.setFont(panelFont(15));
            p.drawText(mark, Qt::AlignCenter, corner);
        } else {
            const int size = int(mark.width());
            p.drawPixmap(mark.topLeft(), icons::korGlyph(kScaleGlyph, size, kit::white));
        }
    }
    // The clip has to end before the outline is drawn, or the outer half of the stroke would be
    // cut off.
    p.restore();
    if (m_chosen) p.strokePath(shape, QPen(theme.primaryDark, 2));
    if (m_checkBadge) {
        const double d = kit::rf(24), inset = kit::rf(5);
        const QRectF circle(box.right() - inset - d, box.top() + inset, d, d);
        p.setBrush(theme.primary);
        p.setPen(Qt::NoPen);
        p.drawEllipse(circle);
        // The tick scales with the circle: a diameter of 24 gives a pen of about 2.7, and below 18
        // the pen stays at 2.
        QPen tick(kit::white, std::max(2.0, d / 9));
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPainterPath mark;
        mark.moveTo(circle.left() + d * 0.27, circle.top() + d * 0.52);
        mark.lineTo(circle.left() + d * 0.44, circle.top() + d * 0.68);
        mark.lineTo(circle.left() + d * 0.74, circle.top() + d * 0.34);
        p.drawPath(mark);
    }
}

// Independent of the chosen outline, which is fixed at construction. The badge does not affect the
// tile's size, so a repaint is enough.
void ItemButton::setCheckBadge(bool on)
{
    m_checkBadge = on;
    update();
}
