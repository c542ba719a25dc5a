#pragma once

// PelMora's panel above the first category's items: the firm's title and introduction, then one
// menu item with its footer. The firm's signature dish is presented apart: its own picture, a
// fixed description and six tiles of what comes with it. A tap on the item opens its options in
// every mode, the digital menu included.

#include <QList>
#include <QWidget>

#include "models/general/menu/menu.h"
#include "ui/kit/page_context.h"

class ClampedText;
class PMPicture;
class PMTitleLines;
class QLabel;
class QScrollArea;
class EMenuV1TabletOrderMenuPageMenuItemCardFooter;

class EMenuV1TabletOrderMenuPageRecommendationPM : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 280;
    static constexpr int kPictureMinHeight = 210;
    static constexpr int kIntroHeight = 170;
    static constexpr int kSpaceBelow = 16;
    static constexpr int kTileCount = 6;

    // The title's text sizes by language index: larger first line and smaller second in English.
    struct TitleSizes {
        int first = 0;
        int second = 0;
    };
    static TitleSizes titleSizes(int language);

    // What the item's picture area shows.
    enum class Picture { Name, Special, Network };

    EMenuV1TabletOrderMenuPageRecommendationPM(const PageContext& context, int menuId, MenuMenuItemPtr item, int width,
                                               QWidget* parent = nullptr);

    bool isSpecialItem() const;
    // Composes the item's line and opens the options popup.
    void onDetail();

    const MenuMenuItemPtr& item() const { return m_item; }
    Picture picture() const;
    QFont titleFont(int line) const;
    QString titleText(int line) const;
    QString descriptionText() const;
    QStringList shownDescription() const;
    QScrollArea* introduction() const { return m_intro; }
    // The tiles' texts; none unless the item is the signature dish.
    QList<QLabel*> tiles() const { return m_tiles; }
    EMenuV1TabletOrderMenuPageMenuItemCardFooter* footer() const { return m_footer; }
    QWidget* itemRow() const { return m_itemRow; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    QString nameText() const;

    PageContext m_context;
    int m_menuId;
    MenuMenuItemPtr m_item;
    bool m_special = false;
    int m_language = 1;
    PMTitleLines* m_title = nullptr;
    QScrollArea* m_intro = nullptr;
    QLabel* m_introText = nullptr;
    QWidget* m_itemRow = nullptr;
    PMPicture* m_picture = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    ClampedText* m_description = nullptr;
    QList<QLabel*> m_tiles;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter* m_footer = nullptr;
};

namespace emenu {
// The PelMora panel for the item, `width` pixels wide (the grid's scaled width), as high as it
// draws with the space below it.
QWidget* makePelMoraRecommendation(const PageContext& context, int menuId, MenuMenuItemPtr item, int width,
                                   QWidget* parent);
}  // namespace emenu
