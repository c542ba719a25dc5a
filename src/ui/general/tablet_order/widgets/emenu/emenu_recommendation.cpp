/*
 * Paints one edition's advertisement banner and picks which panel, if any, goes above the menu
 * items. The banner's height is fixed in the constructor, and pictureRect() and textRect() divide
 * it up for painting. The picture is loaded and scaled once, while the text is looked up at each
 * paint, so a language change needs just a repaint.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "services/tablet_order/e_menu_flavor_utils.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation_pm.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "utils/assets.h"
#include "utils/translator.h"

EmV1TabletOrderMenuPageRecommendationTanvoloHouse::EmV1TabletOrderMenuPageRecommendationTanvoloHouse(int width,
                                                                                                     QWidget* parent)
    : QWidget(parent), m_picture(assetPath(kPicture))
{
    setObjectName(QStringLiteral("EmV1TabletOrderMenuPageRecommendationTanvoloHouse"));
    // The height is 24 + 300 + 24 + 16 = 364 logical pixels. Each part is converted separately, by
    // the same calls that pictureRect() and paintEvent() make, so the edges agree even where a
    // conversion rounds.
    setFixedSize(width, kit::r(emenu::kLogicalPixel * kPad) + kit::r(emenu::kLogicalPixel * kRowHeight) +
                            kit::r(emenu::kLogicalPixel * kPad) + kit::r(emenu::kLogicalPixel * kGapBelow));
    if (!m_picture.isNull()) {
        // Scaled once: the banner is painted on every scroll step.
        const QRect box = pictureRect();
        m_picture = m_picture.scaled(box.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
}

QString EmV1TabletOrderMenuPageRecommendationTanvoloHouse::contentText() const
{
    return Translator::tr(kContentKey);
}

QRect EmV1TabletOrderMenuPageRecommendationTanvoloHouse::pictureRect() const
{
    return QRect(kit::r(emenu::kLogicalPixel * kPad), kit::r(emenu::kLogicalPixel * kPad),
                 kit::r(emenu::kLogicalPixel * kPictureWidth), kit::r(emenu::kLogicalPixel * kRowHeight));
}

QRect EmV1TabletOrderMenuPageRecommendationTanvoloHouse::textRect() const
{
    // QRect::right() is the last column inside the rectangle, hence the + 1 below: a picture at 24
    // and 280 wide has right() 303, so with a pad of 24 the text starts at 328. The width is held
    // at zero for a banner too narrow for any text.
    const QRect picture = pictureRect();
    // The column is as wide as the banner less 350 logical pixels.
    return QRect(picture.right() + 1 + kit::r(emenu::kLogicalPixel * kPad), picture.top(),
                 std::max(0, width() - kit::r(700)), picture.height());
}

void EmV1TabletOrderMenuPageRecommendationTanvoloHouse::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) update();
}

void EmV1TabletOrderMenuPageRecommendationTanvoloHouse::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect card = rect().adjusted(0, 0, 0, -kit::r(emenu::kLogicalPixel * kGapBelow));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card), kit::r(24), kit::r(24));
    p.fillPath(shape, kit::white);
    const QRect box = pictureRect();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(box), kit::r(16), kit::r(16));
    if (!m_picture.isNull()) {
        // The clip must be undone before the text is drawn, since the text lies outside the
        // picture's rounded box and would vanish.
        p.save();
        p.setClipPath(rounded);
        // The scaled picture covers the box and may exceed it in one direction, so its middle is
        // taken: 600 by 300 in a box of 280 by 300 is cut from x = 160.
        p.drawPixmap(box.topLeft(), m_picture,
                     QRect((m_picture.width() - box.width()) / 2, (m_picture.height() - box.height()) / 2, box.width(),
                           box.height()));
        p.restore();
    } else {
        p.fillPath(rounded, kit::grey200);
    }
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(36)));
    p.setFont(f);
    p.setPen(kit::black87);
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, contentText());
}

// Callers have to expect nullptr. A returned panel belongs to `parent`, or to the caller if that
// is null.
QWidget* emenu::makeRecommendation(const PageContext& context, int menuId, MenuMenuItemPtr item, int width,
                                   QWidget* parent)
{
    if (EMenuFlavorUtils::isTanvoloHouse()) return new EmV1TabletOrderMenuPageRecommendationTanvoloHouse(width, parent);
    if (EMenuFlavorUtils::isPelMora() && item)
        return makePelMoraRecommendation(context, menuId, std::move(item), width, parent);
    return nullptr;
}
