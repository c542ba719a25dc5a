/*
 * Places each card of the menu grid by arithmetic first and builds card widgets only as the scroll
 * position comes near them. The grid's layOut() computes a rectangle per item, and scrolling,
 * resizing and laying out again go through makeShownCards(), which turns nearby rectangles into
 * cards. List index, item position and place index are the same number, which is how a category
 * key leads to a scroll offset. A card paints itself from its row, a language read once and a
 * member price that arrives later by coroutine; a new language therefore needs new cards, which
 * refresh() makes.
 */
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_items.h"

#include <algorithm>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVariantAnimation>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "platform/run_for.h"
#include "providers/device_mode_providers.h"
#include "providers/shared_state_providers.h"
#include "services/flows/item_choices.h"
#include "services/tablet_order/emenu_option_rules.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/shared_widgets/network_picture.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

QFont nameFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(kit::sp(32));
    f.setBold(true);
    return f;
}

// The text broken into lines of `width` (its own line breaks kept), at most `maxLines`, the last
// one cut with an ellipsis when more is left.
QStringList linesOf(const QString& text, const QFont& font, int width, int maxLines)
{
    QString laidOut = text;
    // QTextLayout breaks at the Unicode line separator, not at '\n'. The swap is one character for
    // one, so the positions the lines report still fit laidOut.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList all;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's range is read and the next line is created: it
        // decides how many characters this line takes.
        line.setLineWidth(width);
        // A forced break counts as part of the line it ends, so the separator is removed before
        // the text is drawn.
        all << laidOut.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    if (all.size() <= maxLines) return all;
    // With five lines and maxLines 3, the first two stay and lines three to five are joined by
    // spaces and cut to one line. maxLines must be at least 1: 0 would give a length of -1, which
    // mid() reads as the whole list.
    QStringList out = all.mid(0, maxLines - 1);
    out << QFontMetrics(font).elidedText(all.mid(maxLines - 1).join(QLatin1Char(' ')), Qt::ElideRight, width);
    return out;
}

}  // namespace

// ---- card ----

int TanvoloHouseMenuPageMenuItemCard::heightFor(int width)
{
    // The sum follows paintEvent() from top to bottom: picture, space, three name lines, then 56
    // for the member-price line (8 above it, 48 high), then the footer band. Change both together,
    // or text runs into the footer. It is static because layOut() needs the height before a card
    // exists.
    const int lineHeight = QFontMetrics(nameFont(QFont())).height();
    return int(width * kPictureRatio) + kit::r(24) + 3 * lineHeight + kit::r(56) +
           kit::r(emenu::kLogicalPixel * kFooterHeight);
}

TanvoloHouseMenuPageMenuItemCard::TanvoloHouseMenuPageMenuItemCard(const PageContext& context, int menuId,
                                                                   MenuMenuItemPtr row, int width, QWidget* parent)
    : QWidget(parent), m_context(context), m_menuId(menuId), m_row(std::move(row))
{
    setObjectName(QStringLiteral("TanvoloHouseMenuPageMenuItemCard"));
    setCursor(Qt::PointingHandCursor);
    m_language = context.container->read(languageCodeProvider);
    m_digitalMenu = context.container->read(tabletOrderModeProvider).tableSideMode() == TableSideMode::DigitalMenu;
    // The size has to be fixed before the footer is placed, since its position is taken from
    // height().
    setFixedSize(width, heightFor(width));
    if (!m_digitalMenu) {
        // The footer counts in this card's logical pixels; its round buttons (50) stand a little
        // into the space above its band.
        m_footer = new EMenuV1TabletOrderMenuPageMenuItemCardFooter(context, menuId, m_row, this, emenu::kLogicalPixel);
        const int pad = kit::r(emenu::kLogicalPixel * kPad);
        const int bottom = height() - kit::r(16);
        m_footer->setGeometry(pad, bottom - kit::r(100), width - 2 * pad, kit::r(100));
    }
    runFor(this, [this] { return getMembershipPrice(); });
}

// 3 - m_language swaps the codes 1 and 2 and is meaningful for these two only. A row without a
// menu item gives an empty text, without the line break.
QString TanvoloHouseMenuPageMenuItemCard::getItemName() const
{
    if (!m_row || !m_row->menuItem) return {};
    const auto& names = m_row->menuItem->nameList;
    return ItemNameUtil::languageChange(names, m_language) + QLatin1Char('\n') +
           ItemNameUtil::languageChange(names, 3 - m_language);
}

QCoro::Task<> TanvoloHouseMenuPageMenuItemCard::getMembershipPrice()
{
    auto looking = emenu::memberPriceOf(m_context, m_row, m_language, this);
    // The task is kept in a named local, so it lives in this coroutine's frame for the whole wait.
    m_memberPrice = co_await guardedBy(this, looking);
    // Tells "not known yet" from "no member price", as m_memberPrice is empty in both cases. It is
    // set after the price, so a finished lookup is never seen without its result.
    m_lookedUp = true;
    update();
}

// Empty with a member price because paintEvent() then shows the regular price struck out on a line
// of its own, and the name gets the full width.
QString TanvoloHouseMenuPageMenuItemCard::priceText() const
{
    if (!m_lookedUp || m_memberPrice) return {};
    return regularPriceText();
}

// Does not depend on the lookup, so the struck-out price can use it too. A row without a menu item
// still shows its default price.
QString TanvoloHouseMenuPageMenuItemCard::regularPriceText() const
{
    if (!m_row) return {};
    return m_row->menuItem && m_row->menuItem->isOpenItem ? QStringLiteral("S.P.")
                                                          : MathUtils::currencyFormat(m_row->defaultPrice);
}

QString TanvoloHouseMenuPageMenuItemCard::pictureUrl() const
{
    if (!m_row || !m_row->menuItem || !m_row->menuItem->imageID || !m_row->menuItem->image) return {};
    return m_row->menuItem->image->imageUrl.value_or(QString());
}

// Looks at imageID alone: a row with an imageID but no image object takes the picture branch of
// paintEvent() with an empty URL.
bool TanvoloHouseMenuPageMenuItemCard::showsNameInPicture() const
{
    return !m_row || !m_row->menuItem || !m_row->menuItem->imageID;
}

QRect TanvoloHouseMenuPageMenuItemCard::pictureRect() const
{
    return QRect(0, 0, width(), int(width() * kPictureRatio));
}

void TanvoloHouseMenuPageMenuItemCard::onDetail()
{
    // The null checks also protect the dereference of m_row below. The last argument is true when
    // the row does not ask for choices.
    if (m_digitalMenu || !m_row || !m_row->menuItem) return;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter::openOptions(
        m_context, m_menuId, *m_row, !itemchoices::asksForChoices(*m_row, itemchoices::kSelfOrderPopup));
}

void TanvoloHouseMenuPageMenuItemCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must be inside the card, so a finger that slides off before lifting does not
    // open the options.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onDetail();
}

void TanvoloHouseMenuPageMenuItemCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kit::r(24), kit::r(24));
    p.fillPath(card, kit::white);
    const QRect picture = pictureRect();
    const QFont title = nameFont(font());
    const QString name = getItemName();
    if (showsNameInPicture()) {
        // The names on white, over a soft line.
        p.fillRect(picture.adjusted(0, picture.height() - kit::r(2), 0, 0), kit::grey200);
        p.setFont(title);
        p.setPen(kit::black87);
        p.drawText(picture.adjusted(kit::r(emenu::kLogicalPixel * kPad), kit::r(emenu::kLogicalPixel * kPad),
                                    -kit::r(emenu::kLogicalPixel * kPad), -kit::r(emenu::kLogicalPixel * kPad)),
                   Qt::AlignCenter | Qt::TextWordWrap, name);
    } else {
        const QPixmap image = networkpicture::pictureFor(pictureUrl(), this);
        // The clip rounds the picture's upper corners with the card's. It is undone by restore(),
        // so it does not reach the text.
        p.save();
        p.setClipPath(card);
        if (image.isNull()) {
            p.fillRect(picture, kit::grey100);
        } else {
            // Fills the box and crops evenly around the centre: a 400x400 image for a 300x180 box
            // becomes 300x300, and the part drawn starts at y = (300 - 180) / 2 = 60.
            const QPixmap scaled =
                image.scaled(picture.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap(picture.topLeft(), scaled,
                         QRect((scaled.width() - picture.width()) / 2, (scaled.height() - picture.height()) / 2,
                               picture.width(), picture.height()));
        }
        p.restore();
    }

    const int pad = kit::r(emenu::kLogicalPixel * kPad);
    // QRect::bottom() is the last row inside the rectangle, 359 for a picture 360 high, hence the
    // + 1.
    const int top = picture.bottom() + 1 + kit::r(24);
    const QFontMetrics metrics(title);
    const QString price = priceText();
    // Includes a gap of 16 between name and price. When the price appears after the lookup, this
    // changes nameWidth and so makes the name lines be laid out again.
    const int priceWidth = price.isEmpty() ? 0 : metrics.horizontalAdvance(price) + kit::r(16);
    const int nameWidth = std::max(kit::r(80), width() - 2 * pad - priceWidth);
    // Laid out once per width: the card is painted on every scroll step.
    if (m_linesWidth != nameWidth) {
        // The width is enough as the key because the row and the language stay the same for the
        // card's life. The starting value of -1 matches no width, so the first paint fills the
        // lines.
        m_lines = linesOf(name, title, nameWidth, 3);
        m_linesWidth = nameWidth;
    }
    const QStringList& lines = m_lines;
    p.setFont(title);
    p.setPen(kit::black87);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(pad, top + i * metrics.height(), nameWidth, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    if (!price.isEmpty())
        p.drawText(QRect(width() - pad - priceWidth, top, priceWidth, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, price);
    if (m_memberPrice) {
        // Sits under the last name line in use, counting at least one. With three lines it ends
        // where the room reserved in heightFor() ends.
        const int lineY = top + int(std::max<qsizetype>(1, lines.size())) * metrics.height() + kit::r(8);
        QFont small = font();
        small.setPixelSize(kit::sp(28));
        small.setStrikeOut(true);
        p.setFont(small);
        p.setPen(kit::grey500);
        const QString regular = regularPriceText();
        const int regularWidth = QFontMetrics(small).horizontalAdvance(regular);
        p.drawText(QRect(pad, lineY, regularWidth + 2, kit::r(48)), Qt::AlignLeft | Qt::AlignVCenter, regular);
        small.setStrikeOut(false);
        p.setFont(small);
        p.setPen(currentTheme().primary);
        p.drawText(
            QRect(pad + regularWidth + kit::r(16), lineY, width() - regularWidth - 2 * pad - kit::r(16), kit::r(48)),
            Qt::AlignLeft | Qt::AlignVCenter,
            Translator::tr(QStringLiteral("tabletOrder.menuPage.memberPrice")) +
                MathUtils::currencyFormat(*m_memberPrice));
    }
}

// ---- grid ----

TanvoloHouseMenuPageMenuItems::TanvoloHouseMenuPageMenuItems(const PageContext& context, MenuPtr firstMenu,
                                                             QList<MenuMenuItemPtr> items, QHash<int, int> categoryKeys,
                                                             QHash<int, int> categoryStart, QWidget* parent)
    : QWidget(parent), m_context(context), m_menu(std::move(firstMenu)), m_items(std::move(items))
{
    setObjectName(QStringLiteral("TanvoloHouseMenuPageMenuItems"));
    // The inverted start map: the position of a category's first item → that category's key.
    for (auto it = categoryStart.cbegin(); it != categoryStart.cend(); ++it) {
        const auto key = categoryKeys.constFind(it.key());
        // A category without a key is left out of both maps, so it cannot be scrolled to and does
        // not count for the room below the list.
        if (key == categoryKeys.cend()) continue;
        m_keyAt.insert(it.value(), key.value());
        m_positionOf.insert(key.value(), it.value());
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("TanvoloHouseItemList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content keeps the fixed size layOut() computes; a resizable widget would be stretched to
    // the viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    kit::touchScroll(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { makeShownCards(); });
    m_scrollMotion = new QVariantAnimation(this);
    m_scrollMotion->setDuration(kScrollMs);
    m_scrollMotion->setEasingCurve(QEasingCurve::OutCubic);
    // The motion only moves the scroll bar. Its valueChanged signal then makes the cards passed on
    // the way, as with a drag.
    connect(m_scrollMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_scroll->verticalScrollBar()->setValue(value.toInt()); });
    // Comes last, since it uses the position map and the scroll area filled in above.
    layOut();
}

QScrollBar* TanvoloHouseMenuPageMenuItems::scrollBar() const
{
    return m_scroll->verticalScrollBar();
}

int TanvoloHouseMenuPageMenuItems::cardWidth() const
{
    // Taken from the screen and not from this widget, so it is right before the first resize. A
    // grid 1000 wide with gaps of 20 gives (1000 - 40) / 3 = 320.
    const int gridWidth = int(kit::screenSize().width()) - 2 * kit::r(emenu::kLogicalPixel * kMargin);
    return (gridWidth - 2 * kit::r(emenu::kLogicalPixel * kGap)) / 3;
}

void TanvoloHouseMenuPageMenuItems::layOut()
{
    // takeWidget() hands ownership back, so the old content must be deleted here, along with the
    // cards that are its children. deleteLater() leaves them valid until control returns to the
    // event loop.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("TanvoloHouseItemListContent"));
    setKind(m_content, "emenuLightGround");
    const int margin = kit::r(emenu::kLogicalPixel * kMargin);
    const int gap = kit::r(emenu::kLogicalPixel * kGap);
    const int gridWidth = int(kit::screenSize().width()) - 2 * margin;
    int y = margin;
    m_recommendation =
        emenu::makeRecommendation(m_context, m_menu ? m_menu->id.value_or(0) : 0, nullptr, gridWidth, m_content);
    // There may be no banner; the first row then starts one margin and one gap from the top.
    if (m_recommendation) {
        m_recommendation->move(margin, y);
        y += m_recommendation->height();
    }
    y += gap;
    const int width = cardWidth();
    const int high = TanvoloHouseMenuPageMenuItemCard::heightFor(width);
    QList<QRect> places;
    const QList<QList<MenuMenuItemPtr>> rows = tanvolo::chunk(m_items, 3);
    for (const auto& row : rows) {
        // Places are added in item order, so places[i] belongs to m_items[i]. Seven items make
        // rows of 3, 3 and 1.
        for (int i = 0; i < row.size(); ++i) places << QRect(margin + i * (width + gap), y, width, high);
        y += high + gap;
    }
    // Room below, 30 % of the screen, and at least enough for the last category's first card to
    // come to the top of the view (the view is the screen below the 80-high header).
    int lastStart = -1;
    for (auto it = m_positionOf.cbegin(); it != m_positionOf.cend(); ++it) lastStart = std::max(lastStart, it.value());
    const int screenHigh = int(kit::screenSize().height());
    int room = int(screenHigh * 0.3);
    // With a screen of 1000, a header of 160, the last start at 5000 and y at 5400, the room is
    // max(300, 440) = 440. The content is then 5840 high, and a view of 840 can scroll to exactly
    // 5000. Without any keyed category only the 30 % remain.
    if (lastStart >= 0 && lastStart < places.size())
        room = std::max(room, places[lastStart].top() + screenHigh - kit::r(160) - y);
    y += room;
    // Must precede setWidget(), which can move the scroll bar and so call makeShownCards(); that
    // call has to find the new places.
    m_lazy.reset(places);
    m_content->setFixedSize(gridWidth + 2 * margin, y);
    m_scroll->setWidget(m_content);
    makeShownCards();
}

void TanvoloHouseMenuPageMenuItems::makeShownCards()
{
    if (!m_content) return;
    // Before the first resize the viewport has no useful height, so the screen's height is the
    // least that is assumed.
    const int shown = std::max(m_scroll->viewport()->height(), int(kit::screenSize().height()));
    const int menuId = m_menu ? m_menu->id.value_or(0) : 0;
    m_lazy.makeNear(m_scroll->verticalScrollBar()->value(), shown, shown / 2, [&](int i) {
        return new TanvoloHouseMenuPageMenuItemCard(m_context, menuId, m_items[i], m_lazy.places()[i].width(),
                                                    m_content);
    });
}

std::optional<int> TanvoloHouseMenuPageMenuItems::positionOfKey(int key) const
{
    const auto it = m_positionOf.constFind(key);
    // Rejects a start outside the list, such as position 12 with 12 items for an empty last
    // category. Callers can therefore index places() without a check of their own.
    if (it == m_positionOf.cend() || it.value() < 0 || it.value() >= m_lazy.places().size()) return std::nullopt;
    return it.value();
}

std::optional<int> TanvoloHouseMenuPageMenuItems::keyTop(int key, const QWidget* in) const
{
    const auto position = positionOfKey(key);
    if (!position) return std::nullopt;
    // From content to viewport coordinates: a card at 1500 with the list scrolled by 1400 is at
    // 100. A non-null `in` must be an ancestor of the viewport for mapTo() to work.
    const QPoint top(0, m_lazy.places()[*position].top() - m_scroll->verticalScrollBar()->value());
    return in ? m_scroll->viewport()->mapTo(in, top).y() : top.y();
}

void TanvoloHouseMenuPageMenuItems::scrollToKey(int key)
{
    const auto position = positionOfKey(key);
    if (!position) return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A place's top is also the scroll value that brings it to the top of the view, limited to
    // what the bar can reach.
    const int target = std::clamp(m_lazy.places()[*position].top(), bar->minimum(), bar->maximum());
    // Stopping first and starting from the bar's present value lets a second call during a motion
    // carry on from where the list is.
    m_scrollMotion->stop();
    m_scrollMotion->setStartValue(bar->value());
    m_scrollMotion->setEndValue(target);
    m_scrollMotion->start();
}

bool TanvoloHouseMenuPageMenuItems::isScrollingToKey() const
{
    return m_scrollMotion->state() == QAbstractAnimation::Running;
}

void TanvoloHouseMenuPageMenuItems::refresh()
{
    // Read before layOut() replaces the content, which can reset the bar. Setting it again
    // afterwards is limited to the new range if the list became shorter.
    const int offset = m_scroll->verticalScrollBar()->value();
    layOut();
    m_scroll->verticalScrollBar()->setValue(offset);
}

void TanvoloHouseMenuPageMenuItems::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // A taller view can uncover places without the bar moving, so the scroll signal alone would
    // miss them. The places themselves stay, as they depend on the screen and not on this widget's
    // size.
    makeShownCards();
}
