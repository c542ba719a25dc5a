#pragma once

#include <optional>

#include <QAbstractButton>
#include <QString>

#include "models/general/menu/menu.h"

class QPainter;

// A category the guest can pick: its link, the language its name is shown in, and whether it is
// the chosen one. Each page paints its own look; the picture box is drawn the same way on both.
class EMenuCategoryButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EMenuCategoryButton(MenuMenuCategoryPtr link, QWidget* parent = nullptr);
    const MenuMenuCategoryPtr& link() const { return m_link; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setLanguage(int language);
    QString name() const;

protected:
    // A white rounded box with the category's picture centred in it, when the category has one.
    // The picture takes `pictureSize`, or its own size bounded by the box when none is given.
    void paintPictureBox(QPainter& p, const QRect& box, double radius, std::optional<QSize> pictureSize) const;

    MenuMenuCategoryPtr m_link;
    int m_language = 1;
    bool m_selected = false;
};
