#pragma once

// The panel an e-menu edition puts above its menu items; the plain edition has none.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "models/general/menu/menu.h"
#include "ui/kit/page_context.h"

// The TanvoloHouse banner: a still advertisement of the house, its picture beside its text, on a
// white rounded card of the given width (in pixels) with a gap below it.
class EmV1TabletOrderMenuPageRecommendationTanvoloHouse : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPad = 24;
    static constexpr int kRowHeight = 300;
    static constexpr int kPictureWidth = 280;
    static constexpr int kGapBelow = 16;
    static inline const QString kPicture = QStringLiteral("images/em_v1_tablet_order/tanvolo_house/recommendation.png");
    static inline const QString kContentKey = QStringLiteral("tabletOrder.menuPage.tanvoloHouseRecommendation.content");

    explicit EmV1TabletOrderMenuPageRecommendationTanvoloHouse(int width, QWidget* parent = nullptr);

    QString contentText() const;
    // Where the picture and the text column go, in the banner's coordinates.
    QRect pictureRect() const;
    QRect textRect() const;
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap m_picture;
};

namespace emenu {
// The edition's panel above the items (`width` in pixels): the TanvoloHouse banner, or PelMora's
// panel presenting `item` (none without one); none for an edition without a panel.
QWidget* makeRecommendation(const PageContext& context, int menuId, MenuMenuItemPtr item, int width, QWidget* parent);
}  // namespace emenu
