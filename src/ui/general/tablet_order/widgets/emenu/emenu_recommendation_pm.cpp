/*
 * Builds a panel with a painted title, a scrolling introduction and one tappable menu item, with
 * extra picture tiles when that item is the special one. The constructor creates the widgets and
 * settles what does not depend on language, such as the picture's kind and the price.
 * retranslate() then fills in the texts and fixes the panel's height to suit them, and it runs
 * again whenever languageCodeProvider reports a change. A tap on the item row goes through
 * onDetail() to the options popup that the item card's footer provides.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation_pm.h"

#include <algorithm>
#include <functional>

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "providers/shared_state_providers.h"
#include "services/flows/item_choices.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "services/tablet_order/emenu_menu_view.h"
#include "services/tablet_order/emenu_option_rules.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shared_widgets/wrapped_text.h"
#include "utils/assets.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

const QString kFolder = QStringLiteral("images/em_v1_tablet_order/");
const QString kKeys = QStringLiteral("tabletOrder.menuPage.pmRecommendation.");

// The tiles' picture widths, first to sixth.
constexpr int kTileWidths[EMenuV1TabletOrderMenuPageRecommendationPM::kTileCount] = {50, 48, 52, 50, 50, 50};

QString text(const char* key)
{
    return Translator::tr(kKeys + QLatin1String(key));
}

// A shipped picture at `width` pixels, its height in proportion.
QPixmap assetAtWidth(const QString& file, int width)
{
    // A missing file gives a null pixmap, which is returned as it is because Qt logs a warning
    // when asked to scale one.
    const QPixmap picture(assetPath(kFolder + file));
    return picture.isNull() ? picture : picture.scaledToWidth(width, Qt::SmoothTransformation);
}

QLabel* plainLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // QLabel otherwise guesses the format, and a name or description that looks like markup would
    // be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The two title lines, the first with a line height of 0.8 of its size, both in the theme's
// colour. Painted: a label would clip the first line to that height.
class PMTitleLines : public QWidget {
public:
    explicit PMTitleLines(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("EMenuPMTitle")); }

    // The steps depend on each other: the fonts come first, then m_firstHeight from the first
    // font, then m_top, because baseline() reads both. With a first font of 30 pixels, an ascent
    // of 28 and a height of 35, m_firstHeight is 24, baseline() is 24 * 28 / 35 = 19 and m_top is
    // 28 - 19 = 9.
    void set(const QString& first, const QString& second,
             const EMenuV1TabletOrderMenuPageRecommendationPM::TitleSizes& sizes)
    {
        m_lines[0] = first;
        m_lines[1] = second;
        for (int i = 0; i < 2; ++i) {
            m_fonts[i] = font();
            // QFont rejects a pixel size of zero or less, so a very small scale still gets 1.
            m_fonts[i].setPixelSize(std::max(1, kit::sp(i == 0 ? sizes.first : sizes.second)));
            m_fonts[i].setBold(true);
        }
        const QFontMetrics a(m_fonts[0]);
        const QFontMetrics b(m_fonts[1]);
        m_firstHeight = qRound(m_fonts[0].pixelSize() * 0.8);
        // Room above for the ascent the short first line gives up.
        m_top = std::max(0, a.ascent() - baseline());
        // The size is fixed to the new texts so that the surrounding layout can centre the badge
        // and the title together.
        setFixedSize(std::max(a.horizontalAdvance(first), b.horizontalAdvance(second)) + 2,
                     m_top + m_firstHeight + b.height());
        // Two translations can need the same size, in which case the resize alone would not cause
        // a repaint.
        update();
    }
    // An index other than 0 means the second line, so no value reads outside the arrays.
    const QFont& lineFont(int line) const { return m_fonts[line == 0 ? 0 : 1]; }
    const QString& line(int line) const { return m_lines[line == 0 ? 0 : 1]; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(currentTheme().primary);
        p.setFont(m_fonts[0]);
        // drawText() with a point takes the text's baseline, not its top. With the numbers in
        // set() this is 9 + 19 = 28, the font's full ascent, so the first line's glyphs begin at
        // the widget's top edge.
        p.drawText(QPointF(0, m_top + baseline()), m_lines[0]);
        p.setFont(m_fonts[1]);
        // The second line starts right below the shortened first one, at 9 + 24 = 33 in the same
        // example, and its own ascent leads from there to its baseline.
        p.drawText(QPointF(0, m_top + m_firstHeight + QFontMetrics(m_fonts[1]).ascent()), m_lines[1]);
    }

private:
    // The first line's ascent and descent share its shortened height in their own proportion.
    int baseline() const
    {
        const QFontMetrics a(m_fonts[0]);
        // The multiplication comes first because this is integer arithmetic: dividing the ascent
        // by the height first would give 0. The test guards the division.
        return a.height() > 0 ? m_firstHeight * a.ascent() / a.height() : 0;
    }

    QString m_lines[2];
    QFont m_fonts[2];
    // Both are derived in set() and read when painting, so a change of font or text has to go
    // through set().
    int m_firstHeight = 0;
    int m_top = 0;
};

// The item's picture: the signature dish's own, the network picture covering the area, or the
// name on white where there is none (also while the picture is on its way).
class PMPicture : public QWidget {
public:
    PMPicture(EMenuV1TabletOrderMenuPageRecommendationPM::Picture kind, QString url, QWidget* parent)
        : QWidget(parent), m_kind(kind), m_url(std::move(url))
    {
        setObjectName(QStringLiteral("EMenuPMPicture"));
        setFixedWidth(kit::w(EMenuV1TabletOrderMenuPageRecommendationPM::kPictureWidth));
        setMinimumHeight(kit::h(EMenuV1TabletOrderMenuPageRecommendationPM::kPictureMinHeight));
        // The width is fixed but the height follows the row, so the picture grows with the texts
        // beside it and does not fall below the minimum set above.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        if (m_kind == EMenuV1TabletOrderMenuPageRecommendationPM::Picture::Special)
            m_special = QPixmap(assetPath(kFolder + QStringLiteral("special_item_image.png")));
    }
    EMenuV1TabletOrderMenuPageRecommendationPM::Picture kind() const { return m_kind; }
    // The name is kept for the picture kinds too, since paintEvent() falls back to it whenever no
    // pixmap is at hand.
    void setName(const QString& name)
    {
        m_name = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        using Picture = EMenuV1TabletOrderMenuPageRecommendationPM::Picture;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), kit::w(8), kit::w(8));
        // The clip gives the picture its rounded corners, as the picture itself is drawn to the
        // full rectangle.
        p.setClipPath(box);
        p.fillRect(rect(), kit::white);
        QPixmap picture;
        if (m_kind == Picture::Special) picture = m_special;
        // The picture is asked for at each paint instead of being kept here, so a paint after its
        // arrival shows it.
        if (m_kind == Picture::Network) picture = networkpicture::pictureFor(m_url, this);
        // This covers both picture kinds: a special picture whose file could not be loaded also
        // ends up as the name on white.
        if (!picture.isNull()) {
            networkpicture::drawCovering(p, rect(), picture);
            return;
        }
        p.setPen(QPen(kit::black10, 1));
        p.drawPath(box);
        QFont f = font();
        f.setPixelSize(kit::sp(18));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kit::black87);
        p.drawText(rect().adjusted(kit::w(16), kit::h(16), -kit::w(16), -kit::h(16)),
                   Qt::AlignCenter | Qt::TextWordWrap, m_name);
    }

private:
    EMenuV1TabletOrderMenuPageRecommendationPM::Picture m_kind;
    QString m_url;
    QString m_name;
    QPixmap m_special;
};

namespace {

// The item row: a tap anywhere on it (but on the footer's controls) opens the item.
class TapRow : public QWidget {
public:
    TapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("EMenuPMItem"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt passes mouse events that a child ignores, as plain labels do, up to this row, while a
        // control that accepts them keeps them. The release is delivered here even when the
        // pointer has left the row, so the position test lets a guest cancel a tap by sliding off.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

}  // namespace

// Language code 1 gets a large first line over a smaller second one; other codes get two equal
// lines. The sizes are unscaled, and PMTitleLines::set() passes them through kit::sp().
EMenuV1TabletOrderMenuPageRecommendationPM::TitleSizes EMenuV1TabletOrderMenuPageRecommendationPM::titleSizes(
    int language)
{
    return language == 1 ? TitleSizes{30, 18} : TitleSizes{20, 20};
}

EMenuV1TabletOrderMenuPageRecommendationPM::EMenuV1TabletOrderMenuPageRecommendationPM(const PageContext& context,
                                                                                       int menuId, MenuMenuItemPtr item,
                                                                                       int width, QWidget* parent)
    : QWidget(parent), m_context(context), m_menuId(menuId), m_item(std::move(item))
{
    setObjectName(QStringLiteral("EMenuRecommendationPM"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFixedWidth(width);
    // Both values have to be set before the widgets are built: m_special decides the picture's
    // kind and whether there are tiles, and retranslate() reads m_language. From here on the item
    // is reached through m_item, because the parameter has been moved from.
    m_special = isSpecialItem();
    m_language = context.container->read(languageCodeProvider);

    auto* column = new QVBoxLayout(this);
    // The bottom margin includes kSpaceBelow, the strip that paintEvent() leaves unpainted, so the
    // contents stay on the white card.
    column->setContentsMargins(0, kit::h(20), 0, kit::h(20) + kit::h(kSpaceBelow));
    column->setSpacing(kit::h(20));

    // 1. The title: the badge beside two lines, centred.
    auto* title = new QHBoxLayout;
    title->setSpacing(kit::w(12));
    title->addStretch(1);
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("EMenuPMBadge"));
    badge->setFixedSize(kit::w(70), kit::h(65));
    badge->setPixmap(QPixmap(assetPath(kFolder + QStringLiteral("recommendation_badge.png")))
                         .scaled(badge->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    badge->setAlignment(Qt::AlignCenter);
    title->addWidget(badge, 0, Qt::AlignVCenter);
    m_title = new PMTitleLines(this);
    title->addWidget(m_title, 0, Qt::AlignVCenter);
    title->addStretch(1);
    column->addLayout(title);

    // 2. The introduction: the picture and the firm's text, which scrolls in its own area.
    auto* intro = new QHBoxLayout;
    intro->setSpacing(kit::w(12));
    auto* top = new QLabel(this);
    top->setObjectName(QStringLiteral("EMenuPMIntroPicture"));
    top->setFixedWidth(kit::w(kPictureWidth));
    top->setPixmap(assetAtWidth(QStringLiteral("recommendation_top.png"), kit::w(kPictureWidth)));
    top->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    intro->addWidget(top, 0, Qt::AlignTop);
    m_intro = new QScrollArea(this);
    m_intro->setObjectName(QStringLiteral("EMenuPMIntroText"));
    m_intro->setFrameShape(QFrame::NoFrame);
    m_intro->setWidgetResizable(true);
    m_intro->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_intro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    useSlimScrollBar(m_intro->verticalScrollBar());
    // A finger scrolls the text inside its area, not the list around the panel.
    kit::touchScroll(m_intro);
    // On the card's white, not the window's ground.
    m_intro->viewport()->setAutoFillBackground(false);
    // The text takes what the picture and the gap leave. The 12 here is the spacing given to this
    // row above, and the two have to change together.
    m_intro->setFixedSize(width - kit::w(kPictureWidth + 12), kit::h(kIntroHeight));
    m_introText = plainLabel(QStringLiteral("EMenuPMIntroContent"), m_intro);
    m_introText->setWordWrap(true);
    m_introText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_introText->setContentsMargins(0, 0, kit::w(16), 0);
    setTextSize(m_introText, 20);
    setTextColour(m_introText, kit::black87);
    m_intro->setWidget(m_introText);
    // QScrollArea::setWidget() turns the widget's background filling on, so it can be turned off
    // only after that call.
    m_introText->setAutoFillBackground(false);
    intro->addWidget(m_intro, 0, Qt::AlignTop);
    intro->addStretch(1);
    column->addLayout(intro);

    // 3. The item: its picture, then name, description, price, the tiles and the footer.
    m_itemRow = new TapRow([this] { onDetail(); }, this);
    auto* row = new QHBoxLayout(m_itemRow);
    row->setContentsMargins(0, 0, kit::w(24), 0);
    row->setSpacing(kit::w(24));
    const MenuItem* menuItem = m_item ? m_item->menuItem.get() : nullptr;
    // The name is the default, and an item without an image ID keeps it even if it is the special
    // one. With an image ID, the special item uses its shipped picture whatever the URL, and
    // another item needs a URL that is not empty to get the network picture.
    Picture kind = Picture::Name;
    const QString url = menuItem ? emenu::pictureUrl(*menuItem) : QString();
    if (menuItem && menuItem->imageID)
        kind = m_special ? Picture::Special : url.isEmpty() ? Picture::Name : Picture::Network;
    m_picture = new PMPicture(kind, url, m_itemRow);
    row->addWidget(m_picture);
    auto* right = new QVBoxLayout;
    right->setSpacing(kit::h(8));
    auto* head = new QHBoxLayout;
    head->setSpacing(kit::w(16));
    m_name = plainLabel(QStringLiteral("EMenuPMName"), m_itemRow);
    m_name->setWordWrap(true);
    setTextSize(m_name, 22);
    setTextColour(m_name, kit::black87);
    head->addWidget(m_name, 1, Qt::AlignTop);
    m_price = plainLabel(QStringLiteral("EMenuPMPrice"), m_itemRow);
    // The price is formatted once here; retranslate() does not touch it.
    m_price->setText(m_item ? MathUtils::currencyFormat(m_item->defaultPrice) : QString());
    setTextSize(m_price, 22);
    setTextColour(m_price, kit::black87);
    head->addWidget(m_price, 0, Qt::AlignTop | Qt::AlignRight);
    right->addLayout(head);
    m_description = new ClampedText(3, m_itemRow);
    m_description->setObjectName(QStringLiteral("EMenuPMDescription"));
    setTextSize(m_description, 18, QFont::Light);
    setTextColour(m_description, kit::grey700);
    right->addWidget(m_description);
    if (m_special) {
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(kit::w(28));
        for (int i = 0; i < kTileCount; ++i) {
            auto* tile = new QWidget(m_itemRow);
            tile->setObjectName(QStringLiteral("EMenuPMTile%1").arg(i + 1));
            auto* stack = new QVBoxLayout(tile);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(kit::h(4));
            auto* picture = new QLabel(tile);
            // Files and object names count from 1 but the widths from 0: i = 2 loads
            // special_item_subitem_3.png at kit::w(52).
            picture->setPixmap(
                assetAtWidth(QStringLiteral("special_item_subitem_%1.png").arg(i + 1), kit::w(kTileWidths[i])));
            picture->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            stack->addWidget(picture, 0, Qt::AlignHCenter);
            auto* label = plainLabel(QStringLiteral("EMenuPMTileText"), tile);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            setTextSize(label, 14, QFont::Light);
            setTextColour(label, kit::black87);
            stack->addWidget(label, 0, Qt::AlignHCenter);
            tiles->addWidget(tile, 0, Qt::AlignBottom);
            // The order matters, as retranslate() gives the label at index i the text of subItem i
            // + 1. For an item that is not special the list stays empty and that loop does
            // nothing.
            m_tiles << label;
        }
        tiles->addStretch(1);
        right->addSpacing(kit::h(4));
        right->addLayout(tiles);
    }
    // When the picture is taller than the texts, the spare height goes here and the footer stays
    // at the bottom of the row.
    right->addStretch(1);
    // The footer in every mode, unlike the grid's cards.
    m_footer = new EMenuV1TabletOrderMenuPageMenuItemCardFooter(context, menuId, m_item, m_itemRow);
    right->addWidget(m_footer);
    row->addLayout(right, 1);
    column->addWidget(m_itemRow);

    // This comes last because it writes to the labels created above and measures the finished
    // layout, footer included.
    retranslate();
    context.container->watch(languageCodeProvider, this, std::function<void(const int&)>([this](const int& language) {
                                 // The code is stored first, since retranslate() takes the title
                                 // sizes and the item's name from m_language.
                                 m_language = language;
                                 retranslate();
                             }));
}

bool EMenuV1TabletOrderMenuPageRecommendationPM::isSpecialItem() const
{
    return m_item && m_item->menuItem && EMenuFlavorUtils::isSpecialItem(*m_item->menuItem);
}

EMenuV1TabletOrderMenuPageRecommendationPM::Picture EMenuV1TabletOrderMenuPageRecommendationPM::picture() const
{
    return m_picture->kind();
}

QFont EMenuV1TabletOrderMenuPageRecommendationPM::titleFont(int line) const
{
    return m_title->lineFont(line);
}

QString EMenuV1TabletOrderMenuPageRecommendationPM::titleText(int line) const
{
    return m_title->line(line);
}

// This is the text as held by the description widget, whereas shownDescription() gives the lines
// it reports as shown.
QString EMenuV1TabletOrderMenuPageRecommendationPM::descriptionText() const
{
    return m_description->text();
}

QStringList EMenuV1TabletOrderMenuPageRecommendationPM::shownDescription() const
{
    return m_description->shownLines();
}

// Without an item the name is empty, so the label and the picture's fallback text are blank.
QString EMenuV1TabletOrderMenuPageRecommendationPM::nameText() const
{
    return m_item && m_item->menuItem ? ItemNameUtil::languageChange(m_item->menuItem->nameList, m_language)
                                      : QString();
}

// Texts come first and measuring last, because the panel's height is fixed and would otherwise
// stay that of the former language.
void EMenuV1TabletOrderMenuPageRecommendationPM::retranslate()
{
    m_title->set(text("titlePart1"), text("titlePart2"), titleSizes(m_language));
    m_introText->setText(text("content"));
    m_name->setText(nameText());
    m_picture->setName(nameText());
    const MenuItem* menuItem = m_item ? m_item->menuItem.get() : nullptr;
    // The special item's description comes from the translations, replacing the one in the menu
    // data. Other items show their own description, which is the same in each language here.
    m_description->setText(m_special  ? text("EMenuV1ItemDescription")
                           : menuItem ? menuItem->description.value_or(QString())
                                      : QString());
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setText(Translator::tr(kKeys + QStringLiteral("subItem%1").arg(i + 1)));
    // As high as the texts now need; the grid moves what is below. The layouts keep their sizes
    // until their next pass, so they measure afresh here.
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    m_itemRow->updateGeometry();
    layout()->invalidate();
    // The wrapped labels make the height depend on the width, so it is computed for the width
    // fixed in the constructor. The layout's margins are part of the result, including the strip
    // below the card.
    setFixedHeight(layout()->totalHeightForWidth(width()));
}

void EMenuV1TabletOrderMenuPageRecommendationPM::onDetail()
{
    // Without an item there is nothing to choose options for, and the dereferences below would
    // fail, so the tap is dropped.
    if (!m_item || !m_item->menuItem) return;
    // Any modifier group at all keeps the popup open on a tap outside, self order or not.
    const bool closes = !itemchoices::asksForChoices(*m_item, itemchoices::kOptionsSheet);
    EMenuV1TabletOrderMenuPageMenuItemCardFooter::openOptions(m_context, m_menuId, *m_item, closes);
}

void EMenuV1TabletOrderMenuPageRecommendationPM::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    const int radius = kit::w(12);
    // The card ends kSpaceBelow above the widget's bottom edge. That strip and the corners outside
    // the curve are left unpainted, so whatever lies behind the panel shows there.
    card.addRoundedRect(QRectF(rect().adjusted(0, 0, 0, -kit::h(kSpaceBelow))), radius, radius);
    p.fillPath(card, kit::white);
}

namespace emenu {

// The item is not tested here; makeRecommendation() calls this only when there is one.
QWidget* makePelMoraRecommendation(const PageContext& context, int menuId, MenuMenuItemPtr item, int width,
                                   QWidget* parent)
{
    return new EMenuV1TabletOrderMenuPageRecommendationPM(context, menuId, std::move(item), width, parent);
}

}  // namespace emenu
