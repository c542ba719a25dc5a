#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/modifier_group.h"
#include "models/general/menu/special_request_prefix.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class Button;
class SelectableTile;
class TileWrap;
class TakingOrderPageState;

// The special-request panel shown over the menu area: a prefix, a request of the store's
// special-request groups and a price choice; every tap on a request sends it for the entries
// selected at that moment.
class SpecialRequestView : public Page {
    Q_OBJECT
public:
    SpecialRequestView(const PageContext& context, std::function<void()> onClose, QWidget* parent = nullptr);

    // The price choices: default, $0.00, $1.00, $2.00, custom.
    enum PriceChoice { Default = 0, Zero, One, Two, Custom };

    // The first letters of the items' English names, upper-cased, once each, sorted.
    static QStringList lettersOf(const QList<ModifierItem>& items);
    // The items whose English name begins with the letter (upper case compared).
    static QList<ModifierItem> itemsOfLetter(const QList<ModifierItem>& items, const QString& letter);

    int priceChoice() const { return m_priceChoice; }
    double amount() const { return m_amount; }
    const QList<ModifierItem>& shownItems() const { return m_shown; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    SelectableTile* makeTile(const QString& label, std::function<void()> action, const QString& name);
    // The store's prefixes and groups, drawn anew; the choices start over.
    void takeStore();
    void choosePrefix(int index);
    void chooseGroup(int index);
    void choosePrice(int choice);
    void chooseLetter(const QString& letter);
    void chooseItem(const ModifierItem& item);
    void redrawItems();
    void redrawLetters();
    void restyle();

    std::function<void()> m_onClose;
    QList<SpecialRequestPrefix> m_prefixes;
    QList<ModifierGroup> m_groups;
    int m_prefix = 0;
    std::optional<int> m_group;
    QList<ModifierItem> m_groupItems;
    QList<ModifierItem> m_shown;
    std::optional<int> m_item;
    int m_priceChoice = Default;
    double m_amount = 0;
    QString m_letter;

    QList<SelectableTile*> m_prefixTiles;
    QList<SelectableTile*> m_groupTiles;
    QList<SelectableTile*> m_priceTiles;
    QList<SelectableTile*> m_itemTiles;
    QList<SelectableTile*> m_letterTiles;
    TileWrap* m_prefixWrap = nullptr;
    TileWrap* m_groupWrap = nullptr;
    TileWrap* m_itemWrap;
    QVBoxLayout* m_letterColumn;
    QWidget* m_letterBox;
    Button* m_done;
};
