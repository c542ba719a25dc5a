#pragma once

// The slides of the e-menu's options popup: the variant chips, one modifier group's selections and
// option chips, and a combo section's selections and choices (with, while a picked choice is open,
// that choice's own variant and group pages). Every tap replaces the line request by a changed
// copy; each slide writes whether its page is complete into the popup's page state.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/modifier_group.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "services/tablet_order/emenu_option_rules.h"

class ProviderContainer;
class QLabel;
class QVBoxLayout;
class WrapLayout;

namespace emenu {

// What the slides share with their popup: the item, its menu link, the line request and the
// page state.
class OptionsSession {
public:
    OptionsSession(ProviderContainer* container, MenuItemPtr item, bool edit);

    ProviderContainer* container() const { return m_container; }
    const MenuItem& item() const { return *m_item; }
    const MenuItemPtr& itemPtr() const { return m_item; }
    const MenuMenuItemPtr& menuLink() const { return m_link; }
    void setMenuLink(MenuMenuItemPtr link) { m_link = std::move(link); }
    int language() const;
    const emenuoptions::Pages& pages() const { return m_pages; }
    emenuoptions::PopupModel& model() { return m_model; }
    const emenuoptions::PopupModel& model() const { return m_model; }

    std::optional<OrderDetailReqBody> request() const;
    void store(const OrderDetailReqBody& body);
    // The page state moved (a choice opened); the popup draws again.
    void changed() const
    {
        if (m_onChanged) m_onChanged();
    }
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    ProviderContainer* m_container;
    MenuItemPtr m_item;
    MenuMenuItemPtr m_link;
    emenuoptions::Pages m_pages;
    emenuoptions::PopupModel m_model;
    std::function<void()> m_onChanged;
};

// A rounded chip: a name and a price text, plain, chosen (filled) or unavailable (faded fill).
class EMenuOptionChip : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Plain, Selected, Unavailable };
    EMenuOptionChip(QString name, QString price, QWidget* parent = nullptr);
    void setLook(Look look);
    Look look() const { return m_look; }
    void setPrice(QString price);
    QString name() const { return m_name; }
    QString price() const { return m_price; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_price;
    Look m_look = Look::Plain;
};

// A combo choice's row: a round mark, the name and the price.
class EMenuComboChoiceRow : public QAbstractButton {
    Q_OBJECT
public:
    enum class Mark { Empty, Filled, Unavailable };
    EMenuComboChoiceRow(QString name, QWidget* parent = nullptr);
    void setState(Mark mark, QString price);
    Mark mark() const { return m_mark; }
    QString name() const { return m_name; }
    QString price() const { return m_price; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_price;
    Mark m_mark = Mark::Empty;
};

// A slide of the popup. `sync` draws it from the line request and the page state again and
// writes its page's completion.
class OptionsSlide : public QWidget {
    Q_OBJECT
public:
    using StatusWriter = std::function<void(bool complete)>;
    OptionsSlide(OptionsSession* session, StatusWriter status, QWidget* parent);
    virtual void sync() = 0;

protected:
    QLabel* addTitle(QVBoxLayout* column, const QString& text, const QString& objectName);
    // Selection chips "Selection 1" … for a bound above 1; a tap chooses that selection.
    QWidget* addSelectionChips(QVBoxLayout* column, int maxSelections, std::function<void(int)> choose);
    void markSelection(int selection);

    OptionsSession* m_session;
    StatusWriter m_status;
    QList<EMenuOptionChip*> m_selectionChips;
};

class EMenuV1OptionsPopupVariantsSlide : public OptionsSlide {
    Q_OBJECT
public:
    // Without a choice: the popup item's variants at the menu link's prices. With one: the open
    // combo choice's variants at their extra charge, for its record in `selection`.
    EMenuV1OptionsPopupVariantsSlide(OptionsSession* session, ComboItemPtr choice, int selection, StatusWriter status,
                                     QWidget* parent = nullptr);
    void sync() override;
    const QList<EMenuOptionChip*>& chips() const { return m_chips; }
    const QList<int>& variantIds() const { return m_ids; }

private:
    void choose(int variantId);

    ComboItemPtr m_choice;
    int m_selection;
    VariantGroupPtr m_group;
    QList<int> m_ids;
    QList<EMenuOptionChip*> m_chips;
    QList<int> m_chipIds;
};

class EMenuV1OptionsPopupModifierGroupSlide : public OptionsSlide {
    Q_OBJECT
public:
    // `choice`: the open combo choice whose record's rows it edits (in its selection), else the
    // request's own rows.
    EMenuV1OptionsPopupModifierGroupSlide(OptionsSession* session, ModifierGroup group,
                                          std::optional<emenuoptions::ChoiceKey> choice, StatusWriter status,
                                          QWidget* parent = nullptr);
    void sync() override;
    int selection() const { return m_selection; }
    void chooseSelection(int selection);
    const QList<EMenuOptionChip*>& chips() const { return m_chips; }
    const QList<EMenuOptionChip*>& selectionChips() const { return m_selectionChips; }
    QString hint() const;

private:
    emenuoptions::Rows rows() const;
    void tap(const ModifierItem& option);

    ModifierGroup m_group;
    std::optional<emenuoptions::ChoiceKey> m_choice;
    QList<ModifierItem> m_options;
    QList<EMenuOptionChip*> m_chips;
    QLabel* m_hint = nullptr;
    int m_selection = 0;
};

class EMenuV1OptionsPopupComboItemsSlide;

class EMenuV1OptionsPopupComboSectionSlide : public OptionsSlide {
    Q_OBJECT
public:
    EMenuV1OptionsPopupComboSectionSlide(OptionsSession* session, ComboSectionPtr section, StatusWriter status,
                                         QWidget* parent = nullptr);
    void sync() override;
    int selection() const { return m_selection; }
    void chooseSelection(int selection);
    QString headerText() const;
    const QList<EMenuOptionChip*>& selectionChips() const { return m_selectionChips; }
    EMenuV1OptionsPopupComboItemsSlide* items() const { return m_items; }

private:
    ComboSectionPtr m_section;
    QWidget* m_head;
    QLabel* m_header;
    EMenuV1OptionsPopupComboItemsSlide* m_items;
    int m_selection = 0;
};

// The section's choices, or the open choice's page in their place.
class EMenuV1OptionsPopupComboItemsSlide : public QWidget {
    Q_OBJECT
public:
    EMenuV1OptionsPopupComboItemsSlide(OptionsSession* session, ComboSectionPtr section, QWidget* parent = nullptr);
    void sync(int selection);
    const QList<EMenuComboChoiceRow*>& rows() const { return m_rows; }
    OptionsSlide* choicePage() const { return m_choicePage; }

private:
    void tap(const ComboItemPtr& choice);
    void showChoicePage();

    OptionsSession* m_session;
    ComboSectionPtr m_section;
    QList<ComboItemPtr> m_choices;
    QWidget* m_list;
    QList<EMenuComboChoiceRow*> m_rows;
    QPointer<OptionsSlide> m_choicePage;
    ComboItemPtr m_shownChoice;
    int m_shownChoicePage = -1;
    int m_selection = 0;
};

// The options area: the slide of the current page.
class EMenuV1OptionsPopupOptionsSlides : public QWidget {
    Q_OBJECT
public:
    explicit EMenuV1OptionsPopupOptionsSlides(OptionsSession* session, QWidget* parent = nullptr);
    void sync();
    OptionsSlide* current() const { return m_current; }

private:
    OptionsSession* m_session;
    QVBoxLayout* m_column;
    QPointer<OptionsSlide> m_current;
    int m_shownPage = -1;
};

}  // namespace emenu
