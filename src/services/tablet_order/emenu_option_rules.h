#pragma once

// The rules of the e-menu's options popup, apart from its screens: the pages an item (or an
// opened combo choice) gets, the hint and price texts, how a tap on a variant, an option or a
// combo choice changes the line request, when a page is complete, and the footer's page state.
// The popup fills one selection per option: a group of up to n options has n selections, and
// every selection holds at most one row (`orderIndex` = the selection).

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/modifier_group.h"
#include "models/orvo/order_detail/order_detail_req_body.h"

namespace emenuoptions {

using Rows = QList<OrderDetailReqBodyModifier>;
using Combos = QList<OrderDetailReqBodyComboDetail>;

// ---- pages ----

// The variant group of the item's first variant-group link, none without one.
VariantGroupPtr variantGroupOf(const MenuItem& item);

// The pages of an item in their order: its variant page, its self-order modifier groups and its
// combo sections, each by orderIndex (those without one last, in stored order).
struct Pages {
    enum class Kind { None, Variant, Group, Section };
    struct At {
        Kind kind = Kind::None;
        int index = 0;  // into groups or sections
    };

    VariantGroupPtr variantGroup;
    QList<MenuItemModifierGroupPtr> groups;
    QList<ComboSectionPtr> sections;

    int count() const { return (variantGroup ? 1 : 0) + int(groups.size()) + int(sections.size()); }
    At at(int page) const;
};
Pages itemPages(const MenuItem& item);
// An opened combo choice: the variant page of its item and its self-order groups.
Pages choicePages(const ComboItem& choice);

// ---- texts ----

// The number of selections of a group or section with this maximum.
int selectionCount(int maxSelections);
// The hint under a modifier group's name; empty for none.
QString groupHint(int minSelections, int maxSelections);
// The requirement in brackets after a combo section's name.
QString comboRequirement(int minSelections, int maxSelections);
// " +$1.00" for a charge, " −$1.00" for a discount, empty for none.
QString extraPriceText(double amount);

// ---- variants ----

// The variant ids a chip is offered for: the menu link's active (else enabled) prices, or in
// combo mode the choice's enabled prices, by the variants' order in the group.
QList<int> enabledVariantIds(const MenuMenuItem* link, const VariantGroup& group);
QList<int> enabledComboVariantIds(const ComboItem& choice, const VariantGroup& group);
// The price text of a chip: the item's full price in that variant, or in combo mode the extra
// charge of the variant inside the combo.
QString variantPriceText(const MenuMenuItem* link, int variantId);
QString comboVariantPriceText(const ComboItem& choice, int variantId);
OrderDetailReqBody chooseVariant(const OrderDetailReqBody& body, const MenuMenuItem* link, int variantId);

// One combo record: a choice in one selection of one section.
struct ChoiceKey {
    int menuItemId = 0;
    QString sectionId;
    int selection = 0;
    static ChoiceKey of(const ComboItem& choice, int selection);
};
// The index of the first record of that key, -1 for none.
int findRecord(const Combos& combos, const ChoiceKey& key);
// The variant of the choice's record; none when there is no record.
std::optional<OrderDetailReqBody> chooseComboVariant(const OrderDetailReqBody& body, const ComboItem& choice,
                                                     int selection, int variantId);

// ---- modifier groups ----

bool isSelected(const Rows& rows, int optionId, int selection);
// The option fills another selection of a group that does not allow the same option twice.
bool isUnavailable(const ModifierGroup& group, const Rows& rows, int optionId, int selection);
// The rows after a tap on the option in the selection: off when it was on, else in place of
// whatever filled that selection.
Rows tapOption(const ModifierGroup& group, const Rows& rows, const ModifierItem& option, int selection);
bool groupComplete(const ModifierGroup& group, const Rows& rows);
// The request with its own rows replaced.
OrderDetailReqBody withRows(const OrderDetailReqBody& body, const Rows& rows);
// The request with the rows of the choice's record replaced; unchanged without that record.
OrderDetailReqBody withChoiceRows(const OrderDetailReqBody& body, const ChoiceKey& key, const Rows& rows);

// ---- combo sections ----

bool comboUnavailable(const ComboSection& section, const Combos& combos, const ComboItem& choice, int selection);
// The record's base price when the choice fills the selection, else the price of its default
// variant; a text only for a charge or a discount.
QString comboChoicePriceText(const ComboItem& choice, const Combos& combos, int selection);
bool sectionComplete(const ComboSection& section, const Combos& combos);
// The sum of the records' stored totals.
double calculateCombo(const Combos& combos);
struct ComboTap {
    OrderDetailReqBody body;
    bool opens = false;  // a new record whose item has options of its own
};
ComboTap tapCombo(const OrderDetailReqBody& body, const ComboSection& section, const ComboItem& choice, int selection);
// The request without the record of the choice that opened (the last one).
OrderDetailReqBody withoutOpenedChoice(const OrderDetailReqBody& body);

// ---- the footer's page state ----

class PopupModel {
public:
    PopupModel(int pageCount, bool edit);

    int pageCount() const { return m_pageCount; }
    int pageIndex() const { return m_pageIndex; }
    const QList<bool>& pageStatus() const { return m_pageStatus; }
    void setPageStatus(int index, bool complete);

    // The combo choice whose own options are being chosen, and the selection it fills.
    const ComboItemPtr& openChoice() const { return m_openChoice; }
    int openSelection() const { return m_openSelection; }
    int choicePageIndex() const { return m_choicePageIndex; }
    const QList<bool>& choicePageStatus() const { return m_choicePageStatus; }
    void setChoicePageStatus(int index, bool complete);
    void openChoiceWith(ComboItemPtr choice, int selection, int choicePageCount);

    // The translation key of the forward button.
    QString buttonKey() const;
    bool buttonDisabled() const;
    bool showsPrevious() const;
    // Forward from the last page (or an item without pages) adds the line at once.
    bool addsNow() const;
    // Forward after its pause; false when the page is not complete.
    bool next();
    enum class Back { None, Page, ChoicePage, ChoiceCancelled };
    // Back after its pause; a cancelled choice's record is the caller's to remove.
    Back previous();

private:
    int m_pageCount;
    bool m_edit;
    int m_pageIndex = 0;
    QList<bool> m_pageStatus;
    ComboItemPtr m_openChoice;
    int m_openSelection = 0;
    int m_choicePageIndex = 0;
    QList<bool> m_choicePageStatus;
};

}  // namespace emenuoptions
