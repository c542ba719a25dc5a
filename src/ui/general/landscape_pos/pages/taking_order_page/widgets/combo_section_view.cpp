/*
 * Draws one scrollable panel of combo sections for an order line, each with its name, its rule and
 * a wrapped row of choice tiles. `showFor` stores the sections and the line, and the whole content
 * widget is built from them; nothing is patched in place, so a new line or language means `clear`
 * followed by a rebuild. Tapping a tile starts the add-item flow on the held order, while the back
 * link has the order validated and leaves through the `onBack` callback only when no invalid
 * reason comes back. A non-null `m_content` marks that sections are on screen, and the scroll,
 * rebuild and tile lookup code all depend on it.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/combo_section_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/temporary/menu_menu_item_price.h"
#include "providers/held_orders.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/add_item_flow.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/counter_add_item_prompts.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/item_button.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shared_widgets/wrap_layout.h"
#include "ui/shell/overlay_host.h"

namespace {

// The "back" link: an arrow, 5 of space and the text, in the theme's dark primary colour.
class BackLink : public QAbstractButton {
public:
    explicit BackLink(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }
    QSize sizeHint() const override
    {
        // Must use the same font and the same arrow width plus 5 as `paintEvent`, or the text is
        // cut off; the last 4 is spare room on the right.
        const QFontMetrics m(panelFont(18, QFont::Normal));
        return {qRound(kit::rf(24)) + 5 + m.horizontalAdvance(text()) + 4, std::max(m.height(), qRound(kit::rf(24)))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = currentTheme().primaryDark;
        const double s = kit::rf(24);
        // Centres the square arrow box vertically. If `rf(24)` gives 24 and the link is 30 high,
        // top is 3, the shaft runs from x 19.2 to 4.8 at y 15, the pen is 2.4 wide and the text
        // starts at x 29.
        const double top = (height() - s) / 2;
        QPen pen(ink, std::max(2.0, s / 10));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath arrow;
        arrow.moveTo(s * 0.8, top + s / 2);
        arrow.lineTo(s * 0.2, top + s / 2);
        arrow.moveTo(s * 0.5, top + s * 0.2);
        arrow.lineTo(s * 0.2, top + s / 2);
        arrow.lineTo(s * 0.5, top + s * 0.8);
        p.drawPath(arrow);
        p.setFont(panelFont(18, QFont::Normal));
        p.drawText(QRectF(s + 5, 0, width() - s - 5, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// Both the section and the menu item must match, because one item may be offered in two sections:
// with item 7 in sections A and B and a line holding 7 from A, only A's tile counts as chosen.
// Without a line nothing is chosen.
bool chosenIn(const std::optional<OrderDetail>& line, const ComboItem& choice)
{
    if (!line) return false;
    return std::any_of(line->comboDetailsList.begin(), line->comboDetailsList.end(), [&](const OrderComboDetail& part) {
        return part.comboSectionID == choice.sectionId && part.menuItemID == choice.menuItemId.value_or(0);
    });
}

}  // namespace

// Builds only the fixed frame. The back link gets its text and size in `retranslate`, its divider
// colour comes from `applyTheme`, and the sections wait for `showFor`.
ComboSectionView::ComboSectionView(const PageContext& context, TakingOrderPageState* state,
                                   std::function<void()> onBack, QWidget* parent)
    : Page(context, parent), m_state(state), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("ComboSectionView"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* back = new BackLink(this);
    back->setObjectName(QStringLiteral("ComboSectionBack"));
    m_back = back;
    connect(back, &QAbstractButton::clicked, this,
            [this] { run([this] { return _doneOnClicked(); }, {}, {}, {.what = QStringLiteral("combo back")}); });
    column->addSpacing(12);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addSpacing(12);
    m_backText = nullptr;
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    column->addWidget(m_divider);
    column->addSpacing(12);
    m_box = verticalScrollBox(this);
    column->addWidget(m_box, 1);
    connect(m_box->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // Scroll bar moves made while the content is being swapped are ignored, so they do not
        // overwrite the remembered position.
        if (m_content) m_scroll = v;
    });
}

QList<ComboItemPtr> ComboSectionView::offeredChoices(const ComboSection& section)
{
    QList<ComboItemPtr> out;
    for (const auto& choice : section.items) {
        const MenuItemPtr item = choice ? choice->menuItem.get() : nullptr;
        // A null choice, one without a menu item, or one whose item is not active is dropped here,
        // so the sort and the tile code can dereference what is left.
        if (item && item->active == true) out << choice;
    }
    // A missing index counts as 0 and ties keep their given order: indexes 2, none, 0 come out as
    // none, 0, 2.
    std::stable_sort(out.begin(), out.end(), [](const ComboItemPtr& a, const ComboItemPtr& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
    });
    return out;
}

void ComboSectionView::clear()
{
    if (!m_content) return;
    // Reset before the widget is taken out, so that the scroll handler already sees no content.
    // `takeWidget` hands ownership back, which is why the old widget has to be discarded here.
    m_content = nullptr;
    QWidget* old = m_box->takeWidget();
    discardWidget(old);
}

// The old content goes first, so a call without usable sections leaves the panel empty. Null
// sections are removed before anything is stored, as the sort and the build dereference every
// entry.
bool ComboSectionView::showFor(QList<ComboSectionPtr> sections, std::optional<OrderDetail> line)
{
    clear();
    sections.removeAll(nullptr);
    m_sections = std::move(sections);
    m_line = std::move(line);
    if (m_sections.isEmpty()) return false;
    _comboSections();
    return true;
}

// Expects `m_content` to be null and `m_sections` to hold no null entries. It can run again on the
// same stored sections and line, which is how a language change redraws them.
void ComboSectionView::_comboSections()
{
    std::stable_sort(m_sections.begin(), m_sections.end(), [](const ComboSectionPtr& a, const ComboSectionPtr& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
    });
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(0);
    for (const auto& section : m_sections) {
        const QString id = section->id.value_or(QString());
        auto* name = new QLabel(section->sectionName.value_or(QString()), content);
        name->setObjectName(QStringLiteral("ComboSectionName_") + id);
        // Plain text keeps a name that looks like markup from being rendered as rich text.
        name->setTextFormat(Qt::PlainText);
        name->setFont(panelFont(14));
        QPalette black = name->palette();
        black.setColor(QPalette::WindowText, kit::black);
        name->setPalette(black);
        column->addWidget(name);
        auto* rule = new QLabel(section->getRequirementsString(), content);
        rule->setObjectName(QStringLiteral("ComboSectionRule_") + id);
        rule->setTextFormat(Qt::PlainText);
        rule->setFont(panelFont(9));
        QPalette grey = rule->palette();
        grey.setColor(QPalette::WindowText, kit::grey590);
        rule->setPalette(grey);
        column->addWidget(rule);
        column->addSpacing(qRound(kit::hf(10)));
        column->addWidget(_buildComboItems(*section, content));
        column->addSpacing(qRound(kit::hf(20)));
    }
    column->addStretch(1);
    // The scroll area takes ownership of the content, which was created without a parent.
    m_box->setWidget(content);
    // Under a style sheet a child does not take its parent's palette: the scrolled content
    // lets the view's own ground show through instead of filling its own.
    content->setAutoFillBackground(false);
    // Set only after `setWidget`, so the bar's moves during the swap are not recorded, and before
    // the stored position is applied.
    m_content = content;
    m_box->verticalScrollBar()->setValue(m_scroll);
}

QWidget* ComboSectionView::_buildComboItems(const ComboSection& section, QWidget* parent)
{
    auto* tiles = new QWidget(parent);
    auto* wrap = new WrapLayout(8, tiles);
    const auto settings = container().read(posTerminalSettingsProvider).generalSetting.menu;
    const ItemButton::Look look{settings.showItemImages, settings.showItemPrices, settings.itemFontSize,
                                container().read(languageCodeProvider)};
    for (const ComboItemPtr& choice : offeredChoices(section)) {
        // The tile takes menu price rows, so each combo price is copied into one with its variant,
        // price and enabled flag.
        QList<MenuMenuItemPricePtr> prices;
        for (const ComboItemPrice& p : choice->prices) {
            auto row = std::make_shared<MenuMenuItemPrice>();
            row->variantId = p.variantId;
            row->price = p.price;
            row->enabled = p.enabled;
            prices << row;
        }
        const bool chosen = chosenIn(m_line, *choice);
        auto* tile = new ItemButton(
            choice->menuItemId.value_or(0), prices, choice->price.value_or(0), chosen,
            [this, choice] {
                // The choice is captured by value and passed on by value, so the shared pointer
                // stays valid if the tiles are rebuilt while the add is still running.
                run([this, choice] { return _itemOnClicked(choice); }, {}, {},
                    {.what = QStringLiteral("add combo choice")});
            },
            look, container().read(storeSnapshotProvider), tiles);
        tile->setObjectName(
            QStringLiteral("ComboItem_%1_%2").arg(section.id.value_or(QString())).arg(choice->menuItemId.value_or(0)));
        tile->setCheckBadge(chosen);
        wrap->addWidget(tile);
    }
    return tiles;
}

QList<ItemButton*> ComboSectionView::tiles() const
{
    // The search is recursive, since the tiles sit one level down in each section's wrap widget.
    return m_content ? m_content->findChildren<ItemButton*>() : QList<ItemButton*>{};
}

QCoro::Task<> ComboSectionView::_itemOnClicked(ComboItemPtr choice)
{
    // The prompts and the flow live in the coroutine frame until the add ends; the flow is given
    // the prompts, so it is declared second and destroyed first.
    CounterAddItemPrompts prompts(context(), m_state, text(QStringLiteral("enterWeight")));
    AddItemFlow flow(container(), heldTakingOrder(container()), prompts, this);
    auto adding = flow.runComboChoice(std::move(choice));
    co_await guarded(adding);
}

// Three outcomes: no answer clears the invalid mark and keeps the panel open; an invalid reason
// marks the line, shows the reason and keeps it open; otherwise the mark is cleared and `m_onBack`
// runs.
QCoro::Task<> ComboSectionView::_doneOnClicked()
{
    const PageContext ctx = context();
    auto validating = container().notifier(takingOrderProvider)->validateOrder();
    const std::optional<OrderInvalidResponse> check = co_await guarded(validating);
    if (!check) {
        m_state->setInvalidDetailId({});
        co_return;
    }
    if (check->hasInvalidReason()) {
        m_state->setInvalidDetailId(check->detailID.value_or(QString()));
        InfoAlert::show(ctx, *check->reason);
        co_return;
    }
    m_state->setInvalidDetailId({});
    if (m_onBack) m_onBack();
}

void ComboSectionView::retranslate()
{
    m_back->setText(text(QStringLiteral("back")));
    // The size hint is measured from the text, so the link is resized after each text change.
    m_back->setFixedSize(m_back->sizeHint());
    if (m_content) {
        clear();
        _comboSections();
    }
}

void ComboSectionView::applyTheme(const AppTheme& theme)
{
    QPalette palette = this->palette();
    // A theme may leave these colours unset, hence the fallbacks here and for the divider. The
    // back link needs nothing, as it reads the current theme when it paints.
    palette.setColor(QPalette::Window, theme.surfaceContainer.isValid() ? theme.surfaceContainer : theme.background);
    setPalette(palette);
    QPalette line = m_divider->palette();
    line.setColor(QPalette::Window, theme.tertiary.isValid() ? theme.tertiary : theme.secondary);
    m_divider->setPalette(line);
}
