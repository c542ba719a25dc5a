/*
 * Holds the state of a pickable category and paints its picture, leaving the rest of the look to a
 * derived button. The setters store a value and ask for a repaint, while name() and
 * paintPictureBox() read the link afresh at each call and give an empty name or draw nothing when
 * its category is missing.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_category_button.h"

#include <QPainter>
#include <QPainterPath>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_category.h"
#include "services/orvo/image_utils.h"
#include "ui/kit/palette.h"
#include "ui/shared_widgets/network_picture.h"

EMenuCategoryButton::EMenuCategoryButton(MenuMenuCategoryPtr link, QWidget* parent)
    : QAbstractButton(parent), m_link(std::move(link))
{
    setCursor(Qt::PointingHandCursor);
}

void EMenuCategoryButton::setSelected(bool selected)
{
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

void EMenuCategoryButton::setLanguage(int language)
{
    m_language = language;
    update();
}

QString EMenuCategoryButton::name() const
{
    if (!m_link || !m_link->menuCategory || !m_link->menuCategory->nameList) return {};
    return ItemNameUtil::languageChange(*m_link->menuCategory->nameList, m_language);
}

void EMenuCategoryButton::paintPictureBox(QPainter& p, const QRect& box, double radius,
                                          std::optional<QSize> pictureSize) const
{
    const std::optional<int> imageId = m_link && m_link->menuCategory ? m_link->menuCategory->imageID : std::nullopt;
    if (!imageId) return;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(box), radius, radius);
    p.fillPath(rounded, kit::white);
    // The white box is already filled here, so a picture that is still null leaves a plain white
    // box, while a category without an image id paints nothing at all.
    const QPixmap picture =
        networkpicture::pictureFor(DataImageUtils::getImageUrl(imageId), const_cast<EMenuCategoryButton*>(this));
    if (picture.isNull()) return;
    const QSize size = pictureSize ? *pictureSize : picture.size().boundedTo(box.size());
    p.save();
    p.setClipPath(rounded);
    // QRect::center() rounds down: in a box 200 wide at x 0 it is 99, so a picture 100 wide starts
    // at 49. The clip trims a given size that exceeds the box.
    p.drawPixmap(
        QRect(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()),
        picture);
    p.restore();
}
