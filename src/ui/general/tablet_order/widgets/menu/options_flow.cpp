/*
 * Leads a guest through the options of one menu item, a page at a time: variants, modifier groups
 * and combo sections. The line being composed lives in orderDetailRequestProvider, not in the
 * widgets: a page reads it, works out a new one and stores it, and the flow's watch on the
 * provider redraws what is shown. With comboOptions set, the same flow edits the last combo choice
 * of that line instead of the line itself. Tile taps and the next button are debounced under one
 * tag. finish() ends the flow, and its closed flag stops later presses.
 */
#include "ui/general/tablet_order/widgets/menu/options_flow.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/run_for.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/flows/item_choices.h"
#include "services/orvo/promotion_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_option_rules.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using namespace tabletoptions;

namespace {

constexpr int kCloseGlyph = 62296;
// Side of a tile before scaling. The two quantity buttons are each half as wide, so together they
// fill the width under a tile.
constexpr int kTile = 290;
constexpr int kColumns = 5;

QString textOf(const char* key)
{
    return Translator::tr(QLatin1String(key));
}

// The header: close (or back) glyph, the item's name, the price parts and the line total.
class Header : public QWidget {
public:
    Header(OptionsFlow* flow, bool glyph, QWidget* parent) : QWidget(parent), m_flow(flow), m_glyph(glyph)
    {
        setObjectName(QStringLiteral("OptionsPageHeader"));
        setFixedHeight(kit::h(170));
    }
    QRect glyphRect() const
    {
        // An empty rectangle when there is no glyph. Both sides use kit::h() so the area stays
        // square; at scale 1 in a header 170 high it starts at (170 - 80) / 2 = 45.
        return m_glyph ? QRect(kit::w(40), (height() - kit::h(80)) / 2, kit::h(80), kit::h(80)) : QRect();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), currentTheme().primary);
        int left = kit::w(40);
        if (m_glyph) {
            p.drawPixmap(glyphRect(), icons::korGlyph(kCloseGlyph, glyphRect().height(), kit::white));
            left = glyphRect().right() + kit::w(30);
        }
        QFont f = font();
        f.setPixelSize(kit::sp(52));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kit::white);
        // The name keeps to the left half and the prices to the right half, so neither can run
        // into the other. At scale 1 and width 1000 the glyph ends at 119, the name starts at 149
        // and gets 351.
        const QRect name(left, 0, width() / 2 - left, height());
        p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(m_flow->title(), Qt::ElideRight, name.width()));
        const QRect right(width() / 2, kit::h(24), width() / 2 - kit::w(40), kit::h(60));
        f.setPixelSize(kit::sp(28));
        f.setBold(false);
        p.setFont(f);
        // Cut on the left, so the end of the price text stays readable when it is too long.
        p.drawText(right, Qt::AlignRight | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(m_flow->subtotalText(), Qt::ElideLeft, right.width()));
        f.setPixelSize(kit::sp(52));
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(width() / 2, right.bottom(), width() / 2 - kit::w(40), kit::h(76)),
                   Qt::AlignRight | Qt::AlignVCenter, m_flow->totalText());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The press area reaches 20 units beyond the glyph on each side. m_glyph must be tested
        // too: an empty rectangle grown this way becomes a real area in the corner and would take
        // presses.
        if (m_glyph && glyphRect()
                           .adjusted(-kit::w(20), -kit::h(20), kit::w(20), kit::h(20))
                           .contains(event->position().toPoint()))
            m_flow->pressClose();
    }

private:
    OptionsFlow* m_flow;
    bool m_glyph;
};

// The step row: a bar per step, the current one solid, and the page's title under it.
class Steps : public QWidget {
public:
    explicit Steps(OptionsFlow* flow, QWidget* parent) : QWidget(parent), m_flow(flow)
    {
        setObjectName(QStringLiteral("OptionsPageStepper"));
        setFixedHeight(kit::h(110));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Titles and current index both cover only the window of steps that stepWindow() gives,
        // while `pages` below counts the whole flow.
        const QStringList titles = m_flow->stepTitles();
        const int current = m_flow->currentStep();
        const int pages = int(m_flow->pages().size());
        // A third of the design width after taking off a gap of 24 per page, but at least 100. For
        // a design width of 1920 and 4 pages this is (1920 - 96) / 3 = 608.
        const int stepWide = std::max(kit::w(100), kit::w((kit::designSize().width() - 24.0 * pages) / 3));
        const int total = int(titles.size()) * (stepWide + kit::w(24));
        // `total` counts one gap per bar, one more than lies between them, so half a gap is added
        // to centre the row. Three bars of 608 at width 1920 give a total of 1896 and a start at
        // 12 + 12 = 24, with 24 left over on the right as well.
        int x = (width() - total) / 2 + kit::w(12);
        QFont f = font();
        f.setPixelSize(kit::sp(30));
        p.setFont(f);
        for (int i = 0; i < titles.size(); ++i) {
            QColor bar = currentTheme().primary;
            if (i != current) bar.setAlphaF(0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(bar);
            p.drawRoundedRect(QRect(x, 0, stepWide, kit::h(20)), kit::h(10), kit::h(10));
            p.setPen(kit::black87);
            const QRect text(x, kit::h(30), stepWide, kit::h(70));
            p.drawText(text, Qt::AlignCenter, QFontMetrics(f).elidedText(titles[i], Qt::ElideRight, text.width()));
            x += stepWide + kit::w(24);
        }
    }

private:
    OptionsFlow* m_flow;
};

}  // namespace

// ---- OptionsPageTile ----

OptionsPageTile::OptionsPageTile(QString name, QString price, QString pictureUrl, QWidget* parent)
    : QAbstractButton(parent), m_name(std::move(name)), m_price(std::move(price)), m_picture(std::move(pictureUrl))
{
    setFixedSize(kit::r(kTile), kit::r(kTile));
    setCursor(Qt::PointingHandCursor);
}

QSize OptionsPageTile::sizeHint() const
{
    return {kit::r(kTile), kit::r(kTile)};
}

void OptionsPageTile::setChosen(bool chosen, QString overlay)
{
    // The flow sets the state of its tiles again after each change to the line, so a tile whose
    // state is the same skips the repaint.
    if (m_chosen == chosen && m_overlay == overlay) return;
    m_chosen = chosen;
    m_overlay = std::move(overlay);
    update();
}

void OptionsPageTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kit::r(20), kit::r(20));
    QColor ground = currentTheme().primaryLight;
    if (m_chosen) {
        ground = kit::grey500;
        ground.setAlphaF(0.5);
    }
    p.fillPath(box, ground);
    // The larger bottom margin keeps the price's corner free of the name.
    QRect nameBox = rect().adjusted(kit::r(14), kit::r(14), -kit::r(14), -kit::r(44));
    const QPixmap picture = m_picture.isEmpty() ? QPixmap() : networkpicture::pictureFor(m_picture, this);
    // The test is on the address and not on the loaded picture, so the name already sits in its
    // lower place while the picture is not there yet, and does not jump later.
    if (!m_picture.isEmpty()) {
        const QRect top(0, 0, width(), height() * 3 / 5);
        if (!picture.isNull()) {
            // The clip keeps the picture inside the rounded corners. It is undone by restore(), so
            // that it does not apply to the texts drawn after it.
            p.save();
            p.setClipPath(box);
            p.drawPixmap(top, picture.scaled(top.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            p.restore();
        }
        // At scale 1 the picture takes 290 * 3 / 5 = 174 of the height, so the name starts at 173
        // + 6 = 179.
        nameBox.setTop(top.bottom() + kit::r(6));
    }
    QFont f = font();
    f.setPixelSize(kit::sp(30));
    p.setFont(f);
    p.setPen(kit::black87);
    const QFontMetrics metrics(f);
    // At most four lines, the last cut with an ellipsis.
    QString shown = m_name;
    // With a line spacing of 36, a tile without a picture has 232 / 36 = 6 lines of room and is
    // held to 4, while one with a picture has 67 / 36 = 1. The inner max() avoids dividing by
    // zero, and the outer one keeps at least one line.
    const int lines = std::max(1, std::min(4, nameBox.height() / std::max(1, metrics.lineSpacing())));
    const QRect need = metrics.boundingRect(nameBox, Qt::AlignCenter | Qt::TextWordWrap, shown);
    // elidedText() measures a single line, so it is given the width of all the lines together. Two
    // average characters are taken off because word wrapping leaves some of each line unused.
    if (need.height() > lines * metrics.lineSpacing())
        shown = metrics.elidedText(m_name, Qt::ElideRight, nameBox.width() * lines - metrics.averageCharWidth() * 2);
    p.drawText(nameBox, Qt::AlignCenter | Qt::TextWordWrap, shown);
    if (!m_price.isEmpty()) {
        f.setPixelSize(kit::sp(26));
        p.setFont(f);
        p.drawText(rect().adjusted(0, 0, -kit::r(14), -kit::r(10)), Qt::AlignRight | Qt::AlignBottom, m_price);
    }
    // The quantity is drawn last, over name and picture. A chosen tile with an empty overlay gets
    // only the grey ground.
    if (m_chosen && !m_overlay.isEmpty()) {
        QColor white = kit::white;
        white.setAlphaF(0.7);
        f.setPixelSize(kit::sp(180));
        f.setBold(true);
        p.setFont(f);
        p.setPen(white);
        p.drawText(rect(), Qt::AlignCenter, m_overlay);
    }
}

// ---- OptionsPageQuantityButton ----

OptionsPageQuantityButton::OptionsPageQuantityButton(bool add, QWidget* parent) : QAbstractButton(parent), m_add(add)
{
    setFixedSize(kit::r(kTile) / 2, kit::h(80));
    setCursor(Qt::PointingHandCursor);
    setObjectName(add ? QStringLiteral("OptionsPageQuantityPlus") : QStringLiteral("OptionsPageQuantityMinus"));
}

// Changes the look alone; a dimmed button is still enabled and sends its click on. Only the plus
// sign shows the difference.
void OptionsPageQuantityButton::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed) return;
    m_dimmed = dimmed;
    update();
}

void OptionsPageQuantityButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ground = m_add ? currentTheme().primary : kit::grey500;
    if (m_add && m_dimmed) ground.setAlphaF(0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), kit::r(10), kit::r(10));
    p.setPen(QPen(kit::white, std::max(2, kit::r(6)), Qt::SolidLine, Qt::RoundCap));
    const QPoint c = rect().center();
    // An arm is a quarter of the shorter side: 145 by 80 gives 20 on each side of the centre.
    const int arm = std::min(width(), height()) / 4;
    p.drawLine(c - QPoint(arm, 0), c + QPoint(arm, 0));
    if (m_add) p.drawLine(c - QPoint(0, arm), c + QPoint(0, arm));
}

// ---- OptionsFlowPage ----

OptionsFlowPage::OptionsFlowPage(OptionsFlow* flow, OptionPageData data, QWidget* parent)
    : QWidget(parent), m_flow(flow), m_data(std::move(data))
{
    setObjectName(QStringLiteral("OptionsFlowPage-") + m_data.type);
    // build() makes the tiles once, and redraw() then marks the chosen ones. Later changes to the
    // line need redraw() only.
    build();
    redraw();
}

// Gives an empty body when the provider holds no line, so callers can read from the result without
// a check.
OrderDetailReqBody OptionsFlowPage::line() const
{
    return m_flow->line().value_or(OrderDetailReqBody{});
}

// The modifier rows this page works on: those of the edited combo choice with comboOptions set,
// otherwise those of the line. storeRows() writes to the same place, and the two have to stay in
// step.
QList<OrderDetailReqBodyModifier> OptionsFlowPage::rows() const
{
    if (m_flow->setup().comboOptions) {
        const auto combo = m_flow->editedCombo();
        return combo ? combo->modifierList : QList<OrderDetailReqBodyModifier>{};
    }
    return line().modifierList;
}

void OptionsFlowPage::storeRows(const QList<OrderDetailReqBodyModifier>& next)
{
    const OrderDetailReqBody current = line();
    if (!m_flow->setup().comboOptions) {
        m_flow->storeLine(withModifiers(current, next));
        return;
    }
    const auto combo = m_flow->editedCombo();
    // Without a combo choice to edit, the change is dropped and the line stays as it is.
    if (!combo) return;
    OrderDetailReqBodyComboDetail changed = *combo;
    changed.modifierList = next;
    // The total is worked out from the new rows passed in, since `combo` still holds the old ones.
    changed.total = combo->calculateTotal(std::nullopt, next);
    m_flow->storeLine(withComboDetail(current, *combo, changed));
}

void OptionsFlowPage::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(scroll->verticalScrollBar());
    auto* body = new QWidget(scroll);
    setKind(body, "panel");
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(kit::w(100), 0, kit::w(100), kit::h(20));
    grid->setHorizontalSpacing(kit::w(20));
    grid->setVerticalSpacing(kit::h(30));
    scroll->setWidget(body);
    outer->addWidget(scroll);

    const int language = m_flow->languageId();
    const bool twin = m_flow->setup().comboOptions;
    // Adds a tile as the next cell of the grid, with quantity buttons under it if asked. The
    // tile's index is its position in m_tiles, and the click handlers carry that index. Each
    // branch below therefore has to append to its own list, m_prices, m_items or m_choices, once
    // for each tile, or a tap would act on the wrong entry.
    auto place = [&](OptionsPageTile* tile, bool quantity) {
        const int index = int(m_tiles.size());
        auto* cell = new QWidget(body);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kit::h(15));
        tile->setParent(cell);
        tile->setObjectName(QStringLiteral("OptionsPageTile-%1").arg(index));
        column->addWidget(tile);
        if (quantity) {
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            auto* minus = new OptionsPageQuantityButton(false, cell);
            auto* plus = new OptionsPageQuantityButton(true, cell);
            // redraw() finds the plus buttons by the start of this name, so the prefix must stay
            // as it is.
            minus->setObjectName(QStringLiteral("OptionsPageQuantityMinus-%1").arg(index));
            plus->setObjectName(QStringLiteral("OptionsPageQuantityPlus-%1").arg(index));
            connect(minus, &QAbstractButton::clicked, this, [this, index] { tapQuantity(index, false); });
            connect(plus, &QAbstractButton::clicked, this, [this, index] { tapQuantity(index, true); });
            row->addWidget(minus);
            row->addWidget(plus);
            column->addLayout(row);
            m_quantity << minus << plus;
        }
        column->addStretch(1);
        connect(tile, &QAbstractButton::clicked, this, [this, index] { tapTile(index); });
        // Fills row by row: tile 7 goes to row 7 / 5 = 1, column 7 % 5 = 2.
        grid->addWidget(cell, index / kColumns, index % kColumns, Qt::AlignTop | Qt::AlignLeft);
        m_tiles << tile;
    };

    if (m_data.type == QLatin1String("variant") && m_data.variantGroup) {
        for (const auto& price : m_data.priceList.value_or(QList<MenuMenuItemPricePtr>{})) {
            if (!price) continue;
            const auto variant = variantOf(*m_data.variantGroup, *price);
            if (!variant) continue;  // an entry of another group has no tile here
            // A missing price counts as 0, and a price of 0 or less is not shown on the tile.
            const double amount = price->price.value_or(0);
            m_prices << price;
            place(new OptionsPageTile(ItemNameUtil::languageChange(variant->nameList, language, true),
                                      amount > 0 ? MathUtils::currencyFormat(amount) : QString(), QString()),
                  false);
        }
    } else if (m_data.type == QLatin1String("modifier") && m_data.modifierGroup) {
        const ModifierGroup& group = *m_data.modifierGroup;
        const bool quantity = showsQuantityButtons(group);
        for (const auto& item : visibleItems(group)) {
            const double amount = item.price.value_or(0);
            QString price;
            if (amount > 0)
                // The plain form, without the money rounding (the combo-choice flow rounds).
                price =
                    twin ? MathUtils::currencyFormat(amount) : QStringLiteral("$") + QString::number(amount, 'f', 2);
            const QString url = item.image ? item.image->imageUrl.value_or(QString()) : QString();
            m_items << item;
            place(new OptionsPageTile(ItemNameUtil::languageChange(item.nameList, language), price, url), quantity);
        }
    } else if (m_data.type == QLatin1String("combo") && m_data.comboSection) {
        const ComboSection& section = *m_data.comboSection;
        const bool quantity = showsComboQuantityButtons(section);
        for (const auto& choice : shownChoices(section)) {
            // A choice may come without a menu item; its tile then has an empty name but keeps its
            // place, so the indexes still match.
            const auto item = choice->menuItem.get();
            const double amount = choice->price.value_or(0);
            m_choices << choice;
            place(new OptionsPageTile(item ? ItemNameUtil::languageChange(item->nameList, language) : QString(),
                                      amount > 0 ? MathUtils::currencyFormat(amount) : QString(), QString()),
                  quantity);
        }
    }
    // The empty column and row after the tiles take the spare room, which keeps the cells together
    // at the top left. For 7 tiles the row is (7 + 4) / 5 = 2, the first one without a tile.
    grid->setColumnStretch(kColumns, 1);
    grid->setRowStretch(int((m_tiles.size() + kColumns - 1) / kColumns), 1);
}

// None for a variant page, or one without its group or section. The flow reads none as nothing to
// count: it checks no limits for that page and labels the button next instead of skip.
std::optional<int> OptionsFlowPage::selectedCount() const
{
    if (m_data.type == QLatin1String("modifier") && m_data.modifierGroup)
        return selectedModifierQty(*m_data.modifierGroup, rows());
    if (m_data.type == QLatin1String("combo") && m_data.comboSection)
        return chosenComboQty(*m_data.comboSection, line().comboDetailsList);
    return std::nullopt;
}

// Used to dim the plus buttons. A variant page has no quantity to limit and gives false.
bool OptionsFlowPage::atMaximum() const
{
    if (m_data.type == QLatin1String("modifier") && m_data.modifierGroup)
        return reachMax(*m_data.modifierGroup, rows());
    if (m_data.type == QLatin1String("combo") && m_data.comboSection)
        return comboReachMax(*m_data.comboSection, line().comboDetailsList);
    return false;
}

// Reads the stored line again and marks each tile from it, so the page keeps no selection of its
// own that could drift from the line.
void OptionsFlowPage::redraw()
{
    const OrderDetailReqBody current = line();
    const bool twin = m_flow->setup().comboOptions;
    if (m_data.type == QLatin1String("variant")) {
        const auto combo = m_flow->editedCombo();
        // With comboOptions set, the chosen variant is that of the edited combo choice, not the
        // one on the line around it.
        const std::optional<int> chosen = twin ? (combo ? combo->variantId : std::nullopt) : current.variantId;
        for (int i = 0; i < m_tiles.size(); ++i) {
            const auto variant = variantOf(*m_data.variantGroup, *m_prices[i]);
            const bool on = variant && chosen == variant->id;
            m_tiles[i]->setChosen(on, on ? QStringLiteral("1") : QString());
        }
    } else if (m_data.type == QLatin1String("modifier")) {
        const auto shown = rows();
        for (int i = 0; i < m_tiles.size(); ++i) {
            const int id = m_items[i].id;
            // Whether a modifier is chosen depends on its row being there, and the number on its
            // quantity. The two are asked separately, so a row with quantity 0 would be marked
            // without a number.
            const bool on = std::any_of(shown.begin(), shown.end(), [id](const auto& r) { return r.modifierId == id; });
            const int q = quantityOf(shown, id);
            m_tiles[i]->setChosen(on, q > 0 ? QString::number(q) : QString());
        }
    } else if (m_data.type == QLatin1String("combo")) {
        for (int i = 0; i < m_tiles.size(); ++i) {
            const int q = comboQuantityOf(*m_choices[i], current.comboDetailsList);
            m_tiles[i]->setChosen(q > 0, q > 0 ? QString::number(q) : QString());
        }
    }
    const bool dim = atMaximum();
    for (auto* button : m_quantity)
        if (button->objectName().startsWith(QLatin1String("OptionsPageQuantityPlus"))) button->setDimmed(dim);
}

// A variant is stored at once. Modifier and combo taps go through the flow's debounce, and their
// actions read the line when they run rather than when the tile was tapped.
void OptionsFlowPage::tapTile(int index)
{
    if (index < 0 || index >= m_tiles.size()) return;
    if (m_data.type == QLatin1String("variant")) {
        // A variant acts at once.
        const auto price = m_prices[index];
        const auto variant = variantOf(*m_data.variantGroup, *price);
        if (!variant) return;
        const OrderDetailReqBody current = line();
        if (!m_flow->setup().comboOptions) {
            m_flow->storeLine(withVariant(current, variant->id, price->price));
            return;
        }
        const auto combo = m_flow->editedCombo();
        if (!combo) return;
        OrderDetailReqBodyComboDetail changed = *combo;
        // A variant without a price of its own keeps the combo choice's present base price. If
        // that is missing too, the total is worked out from 0, while basePrice stays none.
        const std::optional<double> p = price->price ? price->price : combo->basePrice;
        changed.variantId = variant->id;
        changed.basePrice = p;
        changed.total = combo->calculateTotal(p.value_or(0));
        m_flow->storeLine(withComboDetail(current, *combo, changed));
        return;
    }
    // The action waits in the flow and may outlive this page, so it holds a guarded pointer and
    // its own copy of the item.
    QPointer<OptionsFlowPage> self(this);
    if (m_data.type == QLatin1String("modifier")) {
        const ModifierItem item = m_items[index];
        m_flow->debounceTile([self, item] {
            if (!self) return;
            const ModifierGroup& group = *self->m_data.modifierGroup;
            // No result means the rules refuse the change, and then nothing is stored.
            if (const auto next = toggleModifier(group, item, keepIfSelected(group), self->rows()))
                self->storeRows(*next);
        });
        return;
    }
    if (m_data.type != QLatin1String("combo")) return;
    const ComboItemPtr choice = m_choices[index];
    m_flow->debounceTile([self, choice] {
        if (!self) return;
        const ComboSection& section = *self->m_data.comboSection;
        const OrderDetailReqBody current = self->line();
        // Both answers describe the line before the tap; they decide below whether the tap has
        // newly added a choice.
        const bool wasChosen = comboQuantityOf(*choice, current.comboDetailsList) > 0;
        const bool wasAtMax = comboReachMax(section, current.comboDetailsList);
        const auto next = toggleCombo(section, *choice, current.comboDetailsList);
        if (!next) return;
        // Has to come before the route is pushed: a flow with comboOptions set edits the last
        // combo choice of the stored line, so the new choice must already be there.
        self->m_flow->storeLine(withCombos(current, *next));
        // The choice's own options open only if it was not chosen before and has something to
        // choose. Being at the maximum stops this unless the maximum is 1: with 3 of 3 chosen
        // nothing opens, but with 1 of 1 the tap can still go on.
        if (wasChosen || (section.maxSelections != 1 && wasAtMax) ||
            !itemchoices::choiceAsksForChoices(*choice, ItemChoiceRule::Groups::SelfOrder))
            return;
        if (*next == current.comboDetailsList) return;  // nothing was added
        const auto item = choice->menuItem.get();
        if (!item) return;
        const QList<MenuMenuItemPricePtr> prices = choicePrices(*choice);
        const auto data = self->m_flow->context().container->read(storeSnapshotProvider);
        VariantGroupPtr group;
        // A variant group is looked up only when there is more than one price, that is, when there
        // is a variant to choose. The first price's variant id is enough to find it.
        if (prices.size() > 1 && data && data->data())
            group = activeGroupHolding(*data->data(), prices.first()->variantId);
        QList<ModifierGroup> groups;
        // Without a snapshot the list stays empty, and the options page opens without modifier
        // groups.
        if (data && data->data()) groups = data->data()->modificationGroups;
        self->m_flow->context().router->push(OptionsPageComboOptionsRoute(*item, group, prices, groups));
    });
}

// Both branches look the entry up with value(), which gives an empty one for an index out of range
// instead of failing. For combos the null check that follows ends the call.
void OptionsFlowPage::tapQuantity(int index, bool add)
{
    QPointer<OptionsFlowPage> self(this);
    if (m_data.type == QLatin1String("modifier")) {
        const ModifierItem item = m_items.value(index);
        m_flow->debounceTile([self, item, add] {
            if (!self) return;
            if (const auto next = setModifierQty(*self->m_data.modifierGroup, item, add, self->rows()))
                self->storeRows(*next);
        });
        return;
    }
    if (m_data.type != QLatin1String("combo")) return;
    const ComboItemPtr choice = m_choices.value(index);
    if (!choice) return;
    const ComboSection& section = *m_data.comboSection;
    // The first "+" chooses the choice as a tap does, its options included.
    if (add && comboQuantityOf(*choice, line().comboDetailsList) == 0 &&
        !comboReachMax(section, line().comboDetailsList) && section.allowSameOption.value_or(false)) {
        // tapTile() can also open the choice's own options, which setComboQty() below does not. An
        // unset allowSameOption counts as false and takes the path below, as does a minus or a
        // choice already in the line.
        tapTile(index);
        return;
    }
    m_flow->debounceTile([self, choice, add] {
        if (!self) return;
        const OrderDetailReqBody current = self->line();
        if (const auto next = setComboQty(*self->m_data.comboSection, *choice, add, current.comboDetailsList))
            self->m_flow->storeLine(withCombos(current, *next));
    });
}

// ---- OptionsFlow ----

OptionsFlow::OptionsFlow(const PageContext& context, Setup setup, std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_context(context), m_setup(std::move(setup)), m_close(std::move(close))
{
    setObjectName(QStringLiteral("OptionsFlow"));
    // Read once, so the titles keep the language the flow was opened in.
    m_language = m_context.container->read(languageCodeProvider);
    // Tiles and the next button share one tag: of a tile tap and a next tap within the pause
    // only the later one runs.
    m_tileKey = QStringLiteral("nextPage");
    // The page list is fixed here for the life of the flow. For a combo choice the modifier groups
    // come with the setup; otherwise they are read from the store snapshot, and without a snapshot
    // there are none.
    if (m_setup.comboOptions) {
        m_pages = comboItemPageList(m_setup.item, m_setup.variantGroup,
                                    m_setup.priceList.value_or(QList<MenuMenuItemPricePtr>{}), m_setup.modifierGroups);
    } else {
        const auto data = m_context.container->read(storeSnapshotProvider);
        const QList<ModifierGroup> groups =
            data && data->data() ? data->data()->modificationGroups : QList<ModifierGroup>{};
        m_pages = pageList(m_setup.item, m_setup.variantGroup, m_setup.priceList, groups);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only when a plain line is edited does the header have no glyph, which matches leftLabel()
    // offering no cancel there.
    m_header = new Header(this, m_setup.comboOptions || !m_setup.isEdit, this);
    column->addWidget(m_header);
    column->addSpacing(kit::h(10));
    m_steps = new Steps(this, this);
    column->addWidget(m_steps);
    m_singleTitle = new QLabel(this);
    m_singleTitle->setObjectName(QStringLiteral("OptionsPageSingleTitle"));
    m_singleTitle->setTextFormat(Qt::PlainText);
    m_singleTitle->setAlignment(Qt::AlignCenter);
    setTextSize(m_singleTitle, 30);
    column->addWidget(m_singleTitle);
    column->addSpacing(kit::h(25));
    m_view = new QStackedWidget(this);
    m_view->setObjectName(QStringLiteral("OptionsPageView"));
    // An empty widget per page keeps the index in the stack equal to the index in m_pages. m_built
    // runs parallel to both and holds null until redraw() builds the page.
    for (int i = 0; i < m_pages.size(); ++i) {
        m_built << nullptr;
        m_view->addWidget(new QWidget(m_view));
    }
    column->addWidget(m_view, 1);
    column->addSpacing(kit::h(20));

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("OptionsPageFooter"));
    m_footer->setFixedHeight(kit::h(180));
    auto* row = new QHBoxLayout(m_footer);
    row->setContentsMargins(kit::w(60), kit::h(20), kit::w(60), kit::h(20));
    ButtonOptions left;
    left.width = kit::w(400);
    left.height = kit::h(130);
    left.radius = 10;
    left.fontSize = 40;
    left.fontWeight = QFont::Bold;
    left.color = kit::white;
    left.textColor = currentTheme().primary;
    left.action = [this] { pressLeft(); };
    m_left = new Button(left, m_footer);
    m_left->setObjectName(QStringLiteral("OptionsPageFooterLeft"));
    // Takes over the size and font of the left button. The reset colour leaves the fill to the
    // button's default.
    ButtonOptions right = left;
    right.color.reset();
    right.textColor = kit::white;
    right.action = [this] { pressRight(); };
    m_right = new Button(right, m_footer);
    m_right->setObjectName(QStringLiteral("OptionsPageFooterRight"));
    row->addWidget(m_left);
    row->addStretch(1);
    row->addWidget(m_right);
    column->addWidget(m_footer);

    // Any change to the line comes back through this watch, so the code that stores a line does
    // not call redraw() itself. The selection is watched too because title() and ready() read it
    // when a line is edited.
    m_context.container->watch(orderDetailRequestProvider, this,
                               std::function<void(const std::optional<OrderDetailReqBody>&)>(
                                   [this](const std::optional<OrderDetailReqBody>&) { redraw(); }));
    m_context.container->watch(
        selectedOrderDetailsProvider, this,
        std::function<void(const QList<OrderDetail>&)>([this](const QList<OrderDetail>&) { redraw(); }));
    // The line already exists when a combo choice is edited. Marking the flow as initialised also
    // makes initialise() return at once, so it cannot start that line afresh.
    if (m_setup.comboOptions) m_initialised = true;
    redraw();
}

// True once there is something to show and edit: a line, plus a combo choice with comboOptions
// set, or a selected line when editing. onNextPage() relies on this before it acts.
bool OptionsFlow::ready() const
{
    if (!m_initialised || !line()) return false;
    if (m_setup.comboOptions) return !line()->comboDetailsList.isEmpty();
    return !m_setup.isEdit || !m_context.container->read(selectedOrderDetailsProvider).isEmpty();
}

// Fills the provider with the line to start from: the first selected line when editing, a new one
// for the item otherwise. Until this has run, a flow without comboOptions shows nothing. It works
// once and does nothing after the flow has closed.
void OptionsFlow::initialise()
{
    if (m_initialised || m_closed) return;
    auto request = m_context.container->notifier(orderDetailRequestProvider);
    if (m_setup.isEdit) {
        const QList<OrderDetail> selected = m_context.container->read(selectedOrderDetailsProvider);
        if (!selected.isEmpty()) request->setReqBodyWithOrderDetail(selected.first());
    } else {
        request->setReqBodyWithoutOrderDetail(m_setup.menuId.value_or(0), m_setup.item, m_setup.priceList);
    }
    m_initialised = true;
    // Changes to the provider made above came while m_initialised was still false and could show
    // nothing, so the flow is drawn again here.
    redraw();
}

std::optional<OrderDetailReqBody> OptionsFlow::line() const
{
    return m_context.container->read(orderDetailRequestProvider);
}

void OptionsFlow::storeLine(const OrderDetailReqBody& next)
{
    m_context.container->notifier(orderDetailRequestProvider)->setState(next);
}

// The choice being edited is by convention the last one of the line. None when there is no line or
// it has no combo choices.
std::optional<OrderDetailReqBodyComboDetail> OptionsFlow::editedCombo() const
{
    const auto current = line();
    if (!current || current->comboDetailsList.isEmpty()) return std::nullopt;
    return current->comboDetailsList.last();
}

// When a plain line is edited the name comes from that line and is empty if nothing is selected;
// otherwise it is the item's name in the flow's language.
QString OptionsFlow::title() const
{
    if (m_setup.isEdit && !m_setup.comboOptions) {
        const QList<OrderDetail> selected = m_context.container->read(selectedOrderDetailsProvider);
        return selected.isEmpty() ? QString() : selected.first().menuItemName.value_or(QString());
    }
    return ItemNameUtil::languageChange(m_setup.item.nameList, m_language);
}

QString OptionsFlow::subtotalText() const
{
    const auto current = line();
    return current ? subtotalRow(*current, m_pages) : QString();
}

QString OptionsFlow::totalText() const
{
    const auto current = line();
    return current ? MathUtils::currencyFormat(current->total) : QString();
}

// `index` is the page's position in the whole flow, or none for the lone title of a flow with a
// single page.
QString OptionsFlow::pageTitle(const OptionPageData& page, std::optional<int> index) const
{
    if (page.type == QLatin1String("variant") && page.variantGroup)
        return variantTitle(*page.variantGroup, m_language, index);
    if (page.type == QLatin1String("modifier") && page.modifierGroup)
        return modifierGroupTitle(*page.modifierGroup, m_language, index, textOf("kiosk.sugar.select"),
                                  textOf("kiosk.sugar.item"));
    if (page.type == QLatin1String("combo") && page.comboSection)
        return comboSectionTitle(*page.comboSection, index, textOf("kiosk.sugar.select"), textOf("kiosk.sugar.item"));
    return {};
}

QStringList OptionsFlow::stepTitles() const
{
    if (m_pages.size() < 2) return {};
    const StepWindow window = stepWindow(m_current, int(m_pages.size()));
    QStringList out;
    // The window may reach past the last page: with offset 2, count 3 and 4 pages, only pages 2
    // and 3 are listed. The titles get the index in the whole flow, not the one in the window.
    for (int i = 0; i < window.count && window.offset + i < m_pages.size(); ++i)
        out << pageTitle(m_pages[window.offset + i], window.offset + i);
    return out;
}

int OptionsFlow::currentStep() const
{
    // Position within the window, to match stepTitles(): page 4 in a window that starts at 2 is
    // step 2.
    return m_current - stepWindow(m_current, int(m_pages.size())).offset;
}

// An empty label makes redraw() hide the button. That is the case on the first page of a plain
// edit, where pressLeft() does nothing either.
QString OptionsFlow::leftLabel() const
{
    if (m_current > 0) return textOf("kiosk.sugar.previous");
    if (m_setup.isEdit && !m_setup.comboOptions) return {};
    return textOf("kiosk.sugar.cancel");
}

// The last page, or a flow without pages, offers to add to the cart. Before that, the label is
// skip only when the page can count its choices and the count is 0.
QString OptionsFlow::rightLabel() const
{
    if (m_pages.isEmpty() || m_current + 1 >= m_pages.size()) return textOf("kiosk.sugar.addToCart");
    auto* shown = shownPage();
    const std::optional<int> count = shown ? shown->selectedCount() : std::nullopt;
    if (m_pages[m_current].type == QLatin1String("variant") || !count || *count != 0) return textOf("kiosk.sugar.next");
    return textOf("kiosk.sugar.skip");
}

// Null for an index out of range and for a page not yet built, so callers have to check.
OptionsFlowPage* OptionsFlow::page(int index) const
{
    return index >= 0 && index < m_built.size() ? m_built[index] : nullptr;
}
OptionsFlowPage* OptionsFlow::shownPage() const
{
    return page(m_current);
}

void OptionsFlow::turnTo(int index)
{
    if (index < 0 || index >= m_pages.size()) return;
    m_current = index;
    redraw();
}

// Brings the whole flow in line with the stored line, and is called after each change to it and
// after each turn of the page. It first decides what may be seen, then builds the current page if
// needed, then refreshes the pages and labels.
void OptionsFlow::redraw()
{
    const bool shown = ready();
    for (QWidget* part : {static_cast<QWidget*>(m_steps), static_cast<QWidget*>(m_singleTitle),
                          static_cast<QWidget*>(m_view), m_footer})
        part->setVisible(shown);
    // Once a plain flow is initialised its header stays even when there is no line to show, so the
    // close glyph, where there is one, remains within reach.
    m_header->setVisible(shown || (!m_setup.comboOptions && m_initialised));
    if (!shown) return;
    // Pages are built when first turned to, from the line as it then is.
    if (m_current < m_built.size() && !m_built[m_current]) {
        auto* built = new OptionsFlowPage(this, m_pages[m_current], m_view);
        QWidget* placeholder = m_view->widget(m_current);
        // Inserting moves the placeholder one place on, so its pointer is taken first. Removing it
        // afterwards gives the later pages their old indexes back. removeWidget() does not delete,
        // hence the delete below.
        m_view->insertWidget(m_current, built);
        m_view->removeWidget(placeholder);
        delete placeholder;
        m_built[m_current] = built;
    }
    // Inserting and removing can shift the stack's own current index, so it is set again each
    // time.
    if (m_current < m_view->count()) m_view->setCurrentIndex(m_current);
    for (auto* built : m_built)
        if (built) built->redraw();
    // Overrides what the loop above set: two or more pages show the step row, fewer show the
    // single title.
    m_steps->setVisible(m_pages.size() >= 2);
    m_singleTitle->setVisible(m_pages.size() < 2);
    m_singleTitle->setText(m_pages.isEmpty() ? QString() : pageTitle(m_pages.first(), std::nullopt));
    m_steps->update();
    m_header->update();
    const QString left = leftLabel();
    m_left->setVisible(!left.isEmpty());
    m_left->setLabel(left);
    m_right->setLabel(rightLabel());
}

void OptionsFlow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

// There is one place for a waiting action, so a second tap within the pause replaces the first.
void OptionsFlow::debounceTile(std::function<void()> action)
{
    m_pendingTile = std::move(action);
    Debouncer::run(m_tileKey, kTileDebounceMs, this, [this] { runPendingTile(); });
}

void OptionsFlow::runPendingTile()
{
    // Cancels before looking for an action. Next uses the same tag, so a left press within the
    // pause also withdraws a next press that was still waiting.
    Debouncer::cancel(m_tileKey);
    if (!m_pendingTile) return;
    // The action is taken out and the member cleared before the call, so that nothing the action
    // sets off can run it a second time.
    auto action = std::move(m_pendingTile);
    m_pendingTile = nullptr;
    action();
}

// A tile tapped just before still counts: its action runs first, so going back does not lose it.
// On the first page the button cancels, except for a plain edit, which has no cancel.
void OptionsFlow::pressLeft()
{
    if (m_closed) return;
    runPendingTile();
    if (m_current > 0) {
        turnTo(m_current - 1);
        return;
    }
    if (m_setup.comboOptions) {
        // Cancel withdraws the combo choice this flow was opened for.
        if (const auto current = line()) storeLine(withoutLastCombo(*current));
        finish();
        return;
    }
    if (m_setup.isEdit) return;
    finish();
}

// Unlike pressLeft(), this drops a waiting tile action instead of running it, since its result
// would be thrown away. With comboOptions set, the edited choice is taken out of the line before
// closing.
void OptionsFlow::pressClose()
{
    if (m_closed) return;
    m_pendingTile = nullptr;
    Debouncer::cancel(m_tileKey);
    if (m_setup.comboOptions) {
        const auto current = line();
        const auto combo = editedCombo();
        if (current && combo) storeLine(withoutComboDetail(*current, *combo));
    }
    finish();
}

// Emptying m_pendingTile is needed besides replacing the timer, because a left press within the
// pause would otherwise still run the old action.
void OptionsFlow::pressRight()
{
    // Scheduled under the tiles' tag: a tile tapped just before is dropped.
    m_pendingTile = nullptr;
    Debouncer::run(m_tileKey, kNextDebounceMs, this, [this] { onNextPage(); });
}

// Checks the page's limits, then turns to the next page or, on the last one, sends the line and
// closes. It runs after the debounce pause, so it asks again whether the flow is closed or not
// ready.
void OptionsFlow::onNextPage()
{
    if (m_closed || !ready()) return;
    if (!m_pages.isEmpty()) {
        const OptionPageData& data = m_pages[m_current];
        const std::optional<int> count = shownPage() ? shownPage()->selectedCount() : std::nullopt;
        std::optional<int> max;
        std::optional<int> min;
        if (data.type == QLatin1String("modifier") && data.modifierGroup) {
            max = data.modifierGroup->maxSelections;
            min = data.modifierGroup->minSelections;
        } else if (data.type == QLatin1String("combo") && data.comboSection) {
            max = data.comboSection->maxSelections;
            min = data.comboSection->minSelections;
        }
        // A maximum of 0 or none means no upper limit. With a maximum of 3, a count of 4 shows the
        // message and stays on the page.
        if (count && max && *max > 0 && *count > *max) {
            m_context.overlays->showMessage(QStringLiteral("Max item is ") + QString::number(*max),
                                            ToastPosition::Center);
            return;
        }
        // There is no such exception for the minimum: a count of 0 with a minimum of 1 stops here.
        // Variant pages have no count and pass both checks.
        if (count && min && *count < *min) {
            m_context.overlays->showMessage(QStringLiteral("Min item is ") + QString::number(*min),
                                            ToastPosition::Center);
            return;
        }
        if (m_current + 1 < m_pages.size()) {
            turnTo(m_current + 1);
            return;
        }
    }
    // A combo choice is already part of the stored line, so with comboOptions set there is nothing
    // to send and the flow just closes.
    if (!m_setup.comboOptions) {
        const auto composed = line();
        if (composed) {
            // The request belongs to the container and captures copies, because finish() below
            // closes the flow without waiting for the answer. Capturing `this` would tie the
            // request to a widget that may be gone.
            ProviderContainer* c = m_context.container;
            const OrderDetailReqBody body = *composed;
            if (m_setup.isEdit) {
                const QList<OrderDetail> selected = c->read(selectedOrderDetailsProvider);
                // ready() has already required a selected line for an edit, so the empty id is
                // only a fallback.
                const QString lineId = selected.isEmpty() ? QString() : selected.first().id.value_or(QString());
                runFor(c,
                       [c, lineId, body] {
                           return c->notifier(orderDetailServiceProvider)->replaceOrderDetail(lineId, body);
                       },
                       {}, {}, {.what = QStringLiteral("replace the order line")});
            } else {
                runFor(c, [c, body] { return c->notifier(orderDetailServiceProvider)->createOrderDetail(body); }, {},
                       {}, {.what = QStringLiteral("add the order line")});
            }
        }
    }
    finish();
}

void OptionsFlow::finish()
{
    if (m_closed) return;
    // Set before the callback, so that a second press, or one made while the page is closing, does
    // not call m_close again.
    m_closed = true;
    Debouncer::cancel(m_tileKey);
    if (m_close) m_close();
}

// Makes the flow fill the page and lets it close itself by popping the route. The flow is a child
// of the page and is deleted with it. Unless comboOptions is set, the returned flow stays blank
// until initialise() is called on it.
OptionsFlow* placeOptionsFlow(Page* page, const PageContext& context, OptionsFlow::Setup setup)
{
    setKind(page, "panel");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The close callback is kept in the flow, so it holds a guarded pointer and does nothing if
    // the page has gone.
    QPointer<Page> self(page);
    auto* flow = new OptionsFlow(
        context, std::move(setup),
        [self] {
            if (self) self->router().pop();
        },
        page);
    column->addWidget(flow);
    // The add control's loading mask goes once the options are on screen.
    context.overlays->dismiss();
    return flow;
}
