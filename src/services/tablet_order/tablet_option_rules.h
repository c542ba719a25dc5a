#pragma once

// The rules of the table-side options flow, apart from its screens: the pages an item gets, their
// titles and step window, the price parts of the line, and how a tap on a variant, a modifier or
// a combo choice changes the line being composed. Nothing here talks to the order server.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/option_page_data.h"
#include "models/orvo/order_detail/order_detail_req_body.h"

struct Data;
struct OrderDetail;

namespace tabletoptions {

using Rows = QList<OrderDetailReqBodyModifier>;
using Combos = QList<OrderDetailReqBodyComboDetail>;

// ---- the variant group the flow opens with ----

// The one group holding the one variant of the first active price; none when that is not one
// variant in one group.
VariantGroupPtr groupOfFirstPrice(const QList<MenuMenuItemPricePtr>& prices, const QList<VariantGroupPtr>& groups);
// The first active group of the configuration that holds the variant.
VariantGroupPtr activeGroupHolding(const Data& data, std::optional<int> variantId);

// ---- pages ----

// The flow of an item: its variant page (with a group), its self-order modifier groups narrowed
// to their self-order items, by orderIndex, then its combo sections by orderIndex with the
// choices whose item is active.
QList<OptionPageData> pageList(const MenuItem& item, const VariantGroupPtr& variantGroup,
                               const std::optional<QList<MenuMenuItemPricePtr>>& prices,
                               const QList<ModifierGroup>& groups);
// The flow of a combo choice: its variant page (with a group) and the groups its item links for
// self order, as the configuration holds them.
QList<OptionPageData> comboItemPageList(const MenuItem& item, const VariantGroupPtr& variantGroup,
                                        const QList<MenuMenuItemPricePtr>& prices, const QList<ModifierGroup>& groups);

// "1 - 3", "3", "1", "", "2 - 2" for the bounds.
QString requirement(int minSelections, int maxSelections);
// "<n>. " for an index, else nothing.
QString numberPrefix(std::optional<int> index);
// "<prefix><name>:<select><requirement><item>"; a group of type "0" requires "1".
QString modifierGroupTitle(const ModifierGroup& group, int languageId, std::optional<int> index, const QString& select,
                           const QString& item);
QString comboSectionTitle(const ComboSection& section, std::optional<int> index, const QString& select,
                          const QString& item);
QString variantTitle(const VariantGroup& group, int languageId, std::optional<int> index);

// The steps shown: at most three, the first three until the fourth page, then the two before the
// current one and the current one.
struct StepWindow {
    int offset = 0;
    int count = 0;
};
StepWindow stepWindow(int currentPage, int pageCount);

// The price parts of a line as shown, last part first and the base price last, joined by " + ".
QString subtotalRow(const OrderDetailReqBody& line, const QList<OptionPageData>& pages);

// ---- variant ----

OrderDetailReqBody withVariant(const OrderDetailReqBody& line, int variantId, std::optional<double> price);
// The tile of a price entry: the first variant of the group with the entry's variant.
VariantItemPtr variantOf(const VariantGroup& group, const MenuMenuItemPrice& price);

// ---- modifiers (rows of the line, or of a combo choice) ----

// Items of the group shown in self order.
QList<ModifierItem> visibleItems(const ModifierGroup& group);
int selectedModifierQty(const ModifierGroup& group, const Rows& rows);
int quantityOf(const Rows& rows, int modifierId);
bool reachMax(const ModifierGroup& group, const Rows& rows);
// A tap on a chosen tile leaves it in a group of type "1" that allows the same option twice.
bool keepIfSelected(const ModifierGroup& group);
bool showsQuantityButtons(const ModifierGroup& group);
// The rows after a tap on the item's tile; none when the tap changes nothing.
std::optional<Rows> toggleModifier(const ModifierGroup& group, const ModifierItem& item, bool keep, const Rows& rows);
// The rows after "+" or "-" on the item; none when nothing happens.
std::optional<Rows> setModifierQty(const ModifierGroup& group, const ModifierItem& item, bool add, const Rows& rows);
OrderDetailReqBody withModifiers(const OrderDetailReqBody& line, const Rows& rows);

// ---- combo sections ----

// Choices shown: their item for self order and available in self order.
QList<ComboItemPtr> shownChoices(const ComboSection& section);
int chosenComboQty(const ComboSection& section, const Combos& combos);
int comboQuantityOf(const ComboItem& choice, const Combos& combos);
bool comboReachMax(const ComboSection& section, const Combos& combos);
bool showsComboQuantityButtons(const ComboSection& section);
// The combo list after a tap on the choice; none when nothing changes.
std::optional<Combos> toggleCombo(const ComboSection& section, const ComboItem& choice, const Combos& combos);
std::optional<Combos> setComboQty(const ComboSection& section, const ComboItem& choice, bool add, const Combos& combos);
// A new line with these combo choices and its total; other fields as a new line has them, but for
// those a choice keeps.
OrderDetailReqBody withCombos(const OrderDetailReqBody& line, const Combos& combos);
// The choice's enabled prices as menu-book prices.
QList<MenuMenuItemPricePtr> choicePrices(const ComboItem& choice);

// ---- a combo choice's own options ----

// The line with `detail` (the first equal entry) replaced by `changed`.
OrderDetailReqBody withComboDetail(const OrderDetailReqBody& line, const OrderDetailReqBodyComboDetail& detail,
                                   const OrderDetailReqBodyComboDetail& changed);
// The line without the first entry equal to `detail`.
OrderDetailReqBody withoutComboDetail(const OrderDetailReqBody& line, const OrderDetailReqBodyComboDetail& detail);
// The line without its last combo choice.
OrderDetailReqBody withoutLastCombo(const OrderDetailReqBody& line);

}  // namespace tabletoptions
