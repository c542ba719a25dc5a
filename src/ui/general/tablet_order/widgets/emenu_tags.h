#pragma once

// The e-menu's item tags: which tag identifier shows which badge, in the order they are shown.
// The item card and the options popup draw from this one table, so an allergen is named the same
// on both.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/menu/menu.h"
#include "ui/general/tablet_order/widgets/item_badges.h"

class QWidget;

// The hot-selling badge of the e-menu.
class EMenuV1HotSellingTag : public ItemTag {
    Q_OBJECT
public:
    explicit EMenuV1HotSellingTag(QWidget* parent = nullptr);
};

namespace emenu {

struct TagBadge {
    QString tagId;
    QString labelKey;  // the badge's tooltip
    std::function<ItemTag*(QWidget* parent)> make;
};

// Every known tag in the order of showing.
const QList<TagBadge>& tagTable();
// The identifiers of a menu link's tags.
QStringList tagIds(const QList<MenuItemTag>& tags);
// The badges of the given tags, in the table's order; unknown identifiers show nothing.
QList<ItemTag*> makeTagBadges(const QStringList& tagIds, QWidget* parent);

}  // namespace emenu
