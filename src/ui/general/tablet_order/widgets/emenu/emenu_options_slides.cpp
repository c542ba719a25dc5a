/*
 * Draws the current page of the options popup and turns taps into changed line requests. A tap
 * reads the request from the session, asks the option rules for a changed copy and stores it; the
 * widgets show the result at their next sync(). Control runs downwards: the options area builds or
 * syncs the slide of the current page, a combo section passes its sync on to its list of choices,
 * and that list holds the page of an open choice. Choices live in the request and the page
 * position in the model, so a slide can be dropped and rebuilt without losing them. Just the
 * selection being viewed is kept in the widgets.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_options_slides.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/store_snapshot.h"
#include "providers/order_detail_request.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_option_rules.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/wrap_layout.h"

namespace emenu {

using namespace emenuoptions;

namespace {

// Sizes before scaling: the height goes through kit::h and the chip text through kit::sp where
// they are used, so put unscaled numbers here. Chips and combo rows share both, which keeps their
// heights equal.
constexpr double kChipHeight = 64;
constexpr double kChipText = 24;
constexpr double kTitleText = 28;

// Widgets replaced while one of their own taps is being handled go at the next turn.
template <class W>
void retire(QPointer<W>& widget)
{
    // A page may have had no slide, or may already be retired, so an empty pointer is accepted.
    if (!widget) return;
    // Deletion waits for the event loop, so the old widget is hidden and taken from its parent
    // now. Otherwise it would stay visible and keep its place in the layout beside its
    // replacement.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
    // Clearing the caller's pointer at once keeps a later sync() from reaching a widget that is
    // waiting for deletion.
    widget = nullptr;
}

// Selections count from 0 in the code and from 1 on screen: index 0 reads "Selection 1".
QString selectionLabel(int selection)
{
    return QStringLiteral("Selection ") + QString::number(selection + 1);
}

}  // namespace

// ---- OptionsSession ----

OptionsSession::OptionsSession(ProviderContainer* container, MenuItemPtr item, bool edit)
    : m_container(container), m_item(std::move(item)), m_pages(itemPages(*m_item)), m_model(m_pages.count(), edit)
{
}

// Falls back to language code 1 when the session has no container.
int OptionsSession::language() const
{
    return m_container ? m_container->read(languageCodeProvider) : 1;
}

// Empty without a container or while the provider holds no request. The slides then mark nothing
// as chosen and their taps return without storing, so callers have to test the result before they
// use it.
std::optional<OrderDetailReqBody> OptionsSession::request() const
{
    return m_container ? m_container->read(orderDetailRequestProvider) : std::nullopt;
}

// Replaces the whole request, so the body has to start from a copy of the current one or the other
// parts of the line are lost. It does not call changed(); a caller that also moved the page state
// does that itself.
void OptionsSession::store(const OrderDetailReqBody& body)
{
    if (m_container) m_container->notifier(orderDetailRequestProvider)->setState(body);
}

// ---- EMenuOptionChip ----

EMenuOptionChip::EMenuOptionChip(QString name, QString price, QWidget* parent)
    : QAbstractButton(parent), m_name(std::move(name)), m_price(std::move(price))
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(kit::sp(kChipText));
    setFont(f);
    setFixedHeight(kit::h(kChipHeight));
}

// A look changes colours but not the size, so a repaint is enough. Setting the same look again
// costs nothing, which lets sync() go over all chips freely.
void EMenuOptionChip::setLook(Look look)
{
    if (m_look == look) return;
    m_look = look;
    update();
}

void EMenuOptionChip::setPrice(QString price)
{
    if (m_price == price) return;
    m_price = std::move(price);
    // The width hint includes the price text, so the layout has to measure the chip again before
    // it is repainted.
    updateGeometry();
    update();
}

// Measures as paintEvent() draws: the name in bold, the price in the normal weight. The 48 is
// twice the 24 of side space used there. With a scale of 1, a name of 100 and a price of 40 give a
// width of 188, and the text starts at (188 - 140) / 2 = 24. Change both places together.
QSize EMenuOptionChip::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(m_name) + QFontMetrics(font()).horizontalAdvance(m_price);
    return {text + kit::w(48), kit::h(kChipHeight)};
}

void EMenuOptionChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    QColor fill = kit::white;
    QColor nameColour = primary;
    QColor priceColour = kit::black87;
    if (m_look != Look::Plain) {
        fill = primary;
        // Half opacity goes into the fill before the pen is made from it, so the outline of an
        // unavailable chip fades as well.
        if (m_look == Look::Unavailable) fill.setAlphaF(0.5);
        nameColour = priceColour = kit::white;
    }
    // The inset of one pixel keeps the smoothed outline inside the widget. Half the box height as
    // radius makes the ends round: a height of 64 gives a box of 62 and a radius of 31.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(m_look == Look::Plain ? kit::grey300 : fill, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    QFont bold = font();
    bold.setBold(true);
    const int nameWidth = QFontMetrics(bold).horizontalAdvance(m_name);
    const int priceWidth = QFontMetrics(font()).horizontalAdvance(m_price);
    // Centres name and price as one block. If the chip is narrower than its hint, the text still
    // starts after the side space and is cut at the right instead of the left.
    int x = std::max(kit::w(24), (width() - nameWidth - priceWidth) / 2);
    p.setFont(bold);
    p.setPen(nameColour);
    p.drawText(QRect(x, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_name);
    x += nameWidth;
    p.setFont(font());
    p.setPen(priceColour);
    p.drawText(QRect(x, 0, priceWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_price);
}

// ---- EMenuComboChoiceRow ----

EMenuComboChoiceRow::EMenuComboChoiceRow(QString name, QWidget* parent)
    : QAbstractButton(parent), m_name(std::move(name))
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(kit::sp(kChipText));
    setFont(f);
    setFixedHeight(kit::h(kChipHeight));
}

// Mark and price are set together because both follow from the request and the selection in view;
// an unchanged pair skips the repaint.
void EMenuComboChoiceRow::setState(Mark mark, QString price)
{
    if (m_mark == mark && m_price == price) return;
    m_mark = mark;
    m_price = std::move(price);
    update();
}

// Room for the mark, a gap, the text and a right margin. With a scale of 1 this is 40 + 16 + text
// + 16, while paintEvent() starts the text at 4 + 32 + 16 = 52, so 20 remain to its right.
QSize EMenuComboChoiceRow::sizeHint() const
{
    const QFontMetrics m(font());
    return {kit::h(40) + kit::w(16) + m.horizontalAdvance(m_name + m_price) + kit::w(16), kit::h(kChipHeight)};
}

void EMenuComboChoiceRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    const int d = kit::h(32);
    const QRectF mark(kit::w(4), (height() - d) / 2.0, d, d);
    if (m_mark == Mark::Empty) {
        p.setPen(QPen(primary, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the path, so an inset of 1 gives the ring the same
        // outer size as the filled mark.
        p.drawEllipse(mark.adjusted(1, 1, -1, -1));
    } else {
        QColor fill = primary;
        if (m_mark == Mark::Unavailable) fill.setAlphaF(0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(mark);
    }
    int x = int(mark.right()) + kit::w(16);
    const QFontMetrics m(font());
    // The price keeps its full width and the name gives way. In a row of 300 with the text at 52
    // and a price of 48, the name gets at most 200 and is elided beyond that. In a very narrow row
    // the result can be negative, hence the bounds of 0 below.
    const int nameWidth = std::min(m.horizontalAdvance(m_name), width() - x - m.horizontalAdvance(m_price));
    p.setPen(kit::black87);
    p.drawText(QRect(x, 0, std::max(0, nameWidth), height()), Qt::AlignVCenter | Qt::AlignLeft,
               m.elidedText(m_name, Qt::ElideRight, std::max(0, nameWidth)));
    x += std::max(0, nameWidth);
    p.setPen(primary);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_price);
}

// ---- OptionsSlide ----

OptionsSlide::OptionsSlide(OptionsSession* session, StatusWriter status, QWidget* parent)
    : QWidget(parent), m_session(session), m_status(std::move(status))
{
}

// Also used for the hint under a group's title, so both share one style. The text is set as plain
// text, so characters such as "<" in a catalogue name show as typed and are not read as markup.
QLabel* OptionsSlide::addTitle(QVBoxLayout* column, const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setKind(label, "primaryText");
    setTextSize(label, kTitleText, QFont::Bold);
    column->addWidget(label);
    return label;
}

QWidget* OptionsSlide::addSelectionChips(QVBoxLayout* column, int maxSelections, std::function<void(int)> choose)
{
    // With a bound of 0 or 1 there is nothing to switch between: no chips are made,
    // markSelection() has an empty list to walk, and the slide stays on selection 0.
    if (maxSelections <= 1) return nullptr;
    auto* box = new QWidget(this);
    auto* wrap = new WrapLayout(kit::w(12), box);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (int s = 0; s < maxSelections; ++s) {
        auto* chip = new EMenuOptionChip(selectionLabel(s), QString(), box);
        chip->setObjectName(QStringLiteral("EMenuSelectionChip-%1").arg(s));
        // Each chip holds its own copy of the callback, since the parameter is gone once this
        // method returns. With the slide as context object, the connection ends when the slide is
        // destroyed.
        connect(chip, &QAbstractButton::clicked, this, [choose, s] { choose(s); });
        wrap->addWidget(chip);
        m_selectionChips << chip;
    }
    column->addWidget(box);
    return box;
}

// Marks the selection being viewed, not whether anything was chosen in it.
void OptionsSlide::markSelection(int selection)
{
    for (int s = 0; s < m_selectionChips.size(); ++s)
        m_selectionChips[s]->setLook(s == selection ? EMenuOptionChip::Look::Selected : EMenuOptionChip::Look::Plain);
}

// ---- variants ----

EMenuV1OptionsPopupVariantsSlide::EMenuV1OptionsPopupVariantsSlide(OptionsSession* session, ComboItemPtr choice,
                                                                   int selection, StatusWriter status, QWidget* parent)
    : OptionsSlide(session, std::move(status), parent), m_choice(std::move(choice)), m_selection(selection)
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopupVariantsSlide"));
    // A choice without a menu item leaves the group null. The page then has no title and no chips,
    // but still counts as complete.
    const MenuItemPtr choiceItem = m_choice ? m_choice->menuItem.get() : nullptr;
    m_group = m_choice ? (choiceItem ? variantGroupOf(*choiceItem) : nullptr) : session->pages().variantGroup;
    // Inside a combo the variants on offer come from the choice, otherwise from the menu link, so
    // the link has to be set on the session before this slide is built.
    if (m_group)
        m_ids = m_choice ? enabledComboVariantIds(*m_choice, *m_group)
                         : enabledVariantIds(session->menuLink().get(), *m_group);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(16));
    if (!m_ids.isEmpty()) {
        const int language = session->language();
        addTitle(column, ItemNameUtil::languageChange(m_group->nameList, language, true),
                 QStringLiteral("EMenuVariantGroupTitle"));
        auto* box = new QWidget(this);
        auto* wrap = new WrapLayout(kit::w(12), box);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (int id : m_ids) {
            // The loop runs to the end of the list and skips null entries; if an id occurs twice,
            // the later variant is taken.
            VariantItemPtr variant;
            for (const auto& v : m_group->variantList)
                if (v && v->id == id) variant = v;
            if (!variant) continue;  // a price of a variant the group lacks
            const QString price =
                m_choice ? comboVariantPriceText(*m_choice, id) : variantPriceText(session->menuLink().get(), id);
            auto* chip =
                new EMenuOptionChip(ItemNameUtil::languageChange(variant->nameList, language, true), price, box);
            chip->setObjectName(QStringLiteral("EMenuVariantChip-%1").arg(id));
            connect(chip, &QAbstractButton::clicked, this, [this, id] { choose(id); });
            wrap->addWidget(chip);
            m_chips << chip;
            // Kept in step with m_chips. m_ids can be longer, as ids without a variant in the
            // group get no chip, so sync() has to pair chips with this list.
            m_chipIds << id;
        }
        column->addWidget(box);
    }
    column->addStretch(1);
    // The variant page is always a first page and complete once shown: the request starts with
    // the default variant.
    if (m_status) m_status(true);
    sync();
}

// Takes the chosen variant from the request itself, or from the record of this choice and
// selection inside a combo. Without a request or a record `chosen` stays empty, equals no id, and
// all chips are plain. Completion is not written here, since the constructor has already done so.
void EMenuV1OptionsPopupVariantsSlide::sync()
{
    const auto request = m_session->request();
    std::optional<int> chosen;
    if (request && !m_choice) chosen = request->variantId;
    if (request && m_choice) {
        const int at = findRecord(request->comboDetailsList, ChoiceKey::of(*m_choice, m_selection));
        if (at >= 0) chosen = request->comboDetailsList[at].variantId;
    }
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setLook(chosen == m_chipIds[i] ? EMenuOptionChip::Look::Selected : EMenuOptionChip::Look::Plain);
}

// Stores the request with the new variant and leaves the chips alone until the next sync(). For a
// combo choice the rule may return nothing, and then the request stays as it is.
void EMenuV1OptionsPopupVariantsSlide::choose(int variantId)
{
    const auto request = m_session->request();
    if (!request) return;
    if (!m_choice) {
        m_session->store(chooseVariant(*request, m_session->menuLink().get(), variantId));
        return;
    }
    if (auto next = chooseComboVariant(*request, *m_choice, m_selection, variantId)) m_session->store(*next);
}

// ---- modifier groups ----

EMenuV1OptionsPopupModifierGroupSlide::EMenuV1OptionsPopupModifierGroupSlide(OptionsSession* session,
                                                                             ModifierGroup group,
                                                                             std::optional<ChoiceKey> choice,
                                                                             StatusWriter status, QWidget* parent)
    : OptionsSlide(session, std::move(status), parent),
      m_group(std::move(group)),
      m_choice(std::move(choice)),
      m_options(tabletoptions::visibleItems(m_group))
{
    // m_options was filtered from m_group in the initialiser list. That relies on m_group being
    // declared before m_options in the class, because members are initialised in declaration order
    // and the parameter has already been moved from.
    setObjectName(QStringLiteral("EMenuV1OptionsPopupModifierGroupSlide"));
    const int language = session->language();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(16));
    addTitle(column, ItemNameUtil::languageChange(m_group.nameList, language),
             QStringLiteral("EMenuModifierGroupTitle"));
    const QString hintText = groupHint(m_group.minSelections, m_group.maxSelections);
    // No label is made for an empty hint, so m_hint can stay null and hint() tests for it.
    if (!hintText.isEmpty()) m_hint = addTitle(column, hintText, QStringLiteral("EMenuModifierGroupHint"));
    addSelectionChips(column, m_group.maxSelections, [this](int s) { chooseSelection(s); });
    auto* box = new QWidget(this);
    auto* wrap = new WrapLayout(kit::w(12), box);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto& option : m_options) {
        auto* chip = new EMenuOptionChip(ItemNameUtil::languageChange(option.nameList, language),
                                         extraPriceText(option.price.value_or(0)), box);
        chip->setObjectName(QStringLiteral("EMenuOptionChip-%1").arg(option.id));
        // The option is captured by value, so the tap does not depend on the loop variable. An
        // option without a price gets the price text for 0.
        connect(chip, &QAbstractButton::clicked, this, [this, option] { tap(option); });
        wrap->addWidget(chip);
        // One chip for each entry of m_options, in the same order; sync() pairs the two lists by
        // index.
        m_chips << chip;
    }
    column->addWidget(box);
    column->addStretch(1);
    // Marks the chips and writes the page's first completion state, so whoever builds the slide
    // need not sync it again.
    sync();
}

QString EMenuV1OptionsPopupModifierGroupSlide::hint() const
{
    return m_hint ? m_hint->text() : QString();
}

// The rows this slide edits: the request's own, or those in the open choice's record. A missing
// request or record reads as no rows, the same as nothing chosen.
Rows EMenuV1OptionsPopupModifierGroupSlide::rows() const
{
    const auto request = m_session->request();
    if (!request) return {};
    if (!m_choice) return request->modifierList;
    const int at = findRecord(request->comboDetailsList, *m_choice);
    return at >= 0 ? request->comboDetailsList[at].modifierList : Rows{};
}

// Changes what is viewed and leaves the request alone, so switching between selections loses no
// choices.
void EMenuV1OptionsPopupModifierGroupSlide::chooseSelection(int selection)
{
    m_selection = selection;
    sync();
}

// Chips show the selection in view, but completion is judged on the rows as a whole, so it does
// not depend on which selection is open.
void EMenuV1OptionsPopupModifierGroupSlide::sync()
{
    const Rows current = rows();
    markSelection(m_selection);
    for (int i = 0; i < m_options.size(); ++i) {
        const int id = m_options[i].id;
        auto look = EMenuOptionChip::Look::Plain;
        // Unavailability is tested first and wins over a selected mark.
        if (isUnavailable(m_group, current, id, m_selection))
            look = EMenuOptionChip::Look::Unavailable;
        else if (isSelected(current, id, m_selection))
            look = EMenuOptionChip::Look::Selected;
        m_chips[i]->setLook(look);
    }
    if (m_status) m_status(groupComplete(m_group, current));
}

// The rows are read afresh at each tap, so the change builds on the latest request and not on what
// was last drawn.
void EMenuV1OptionsPopupModifierGroupSlide::tap(const ModifierItem& option)
{
    const auto request = m_session->request();
    if (!request) return;
    const Rows current = rows();
    // An unavailable chip is just painted faded and still sends clicks, so the tap has to be
    // refused here with the same test that sync() uses.
    if (isUnavailable(m_group, current, option.id, m_selection)) return;
    const Rows next = tapOption(m_group, current, option, m_selection);
    // The new rows go back to where rows() read them: the choice's record or the request itself.
    // Mixing the two would put a combo choice's modifiers on the main item.
    m_session->store(m_choice ? withChoiceRows(*request, *m_choice, next) : withRows(*request, next));
}

// ---- combo sections ----

EMenuV1OptionsPopupComboSectionSlide::EMenuV1OptionsPopupComboSectionSlide(OptionsSession* session,
                                                                           ComboSectionPtr section, StatusWriter status,
                                                                           QWidget* parent)
    : OptionsSlide(session, std::move(status), parent), m_section(std::move(section))
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopupComboSectionSlide"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(16));
    // Header and selection chips share one container, so a single setVisible() in sync() covers
    // both.
    m_head = new QWidget(this);
    auto* headColumn = new QVBoxLayout(m_head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(kit::h(16));
    m_header = new QLabel(headerText(), m_head);
    m_header->setObjectName(QStringLiteral("EMenuComboSectionHeader"));
    m_header->setTextFormat(Qt::PlainText);
    m_header->setWordWrap(true);
    setKind(m_header, "primaryText");
    setTextSize(m_header, kTitleText, QFont::Bold);
    headColumn->addWidget(m_header);
    column->addWidget(m_head);
    // The chips sit in the head, so they hide with it while a choice is open.
    addSelectionChips(headColumn, m_section->maxSelections, [this](int s) { chooseSelection(s); });
    // Has to exist before the sync() below, which passes the selection on to it.
    m_items = new EMenuV1OptionsPopupComboItemsSlide(session, m_section, this);
    column->addWidget(m_items, 1);
    sync();
}

// A section without a name shows just the requirement in brackets.
QString EMenuV1OptionsPopupComboSectionSlide::headerText() const
{
    return m_section->sectionName.value_or(QString()) + QStringLiteral(" (") +
           comboRequirement(m_section->minSelections, m_section->maxSelections) + QLatin1Char(')');
}

// The selection is passed down through sync(), which also redraws the marks and prices of the rows
// for it.
void EMenuV1OptionsPopupComboSectionSlide::chooseSelection(int selection)
{
    m_selection = selection;
    sync();
}

// Redraws the head and the items, then writes the section's completion from all combo records of
// the request. An absent request counts as an empty list. The pages of an open choice report their
// own completion separately.
void EMenuV1OptionsPopupComboSectionSlide::sync()
{
    m_head->setVisible(!m_session->model().openChoice());
    markSelection(m_selection);
    m_items->sync(m_selection);
    const auto request = m_session->request();
    if (m_status) m_status(sectionComplete(*m_section, request ? request->comboDetailsList : Combos{}));
}

EMenuV1OptionsPopupComboItemsSlide::EMenuV1OptionsPopupComboItemsSlide(OptionsSession* session, ComboSectionPtr section,
                                                                       QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_section(std::move(section)),
      m_choices(tabletoptions::shownChoices(*m_section))
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopupComboItemsSlide"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list = new QWidget(this);
    auto* rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kit::h(4));
    // Names are looked up once, when the rows are built; sync() refreshes marks and prices but not
    // names. Without a store snapshot the names stay empty.
    const auto store = session->container()->read(storeSnapshotProvider);
    const int language = session->language();
    for (const auto& choice : m_choices) {
        // A choice without an item id uses 0 for both the name lookup and the object name.
        const int id = choice->menuItemId.value_or(0);
        auto* row =
            new EMenuComboChoiceRow(store ? ItemNameUtil::getItemName(*store, id, language) : QString(), m_list);
        row->setObjectName(QStringLiteral("EMenuComboChoice-%1").arg(id));
        connect(row, &QAbstractButton::clicked, this, [this, choice] { tap(choice); });
        rows->addWidget(row);
        // Same order as m_choices, which sync() relies on when it pairs rows and choices by index.
        m_rows << row;
    }
    column->addWidget(m_list);
    // The list has layout index 0 and this stretch index 1. showChoicePage() inserts at 1, so an
    // open page lands between them.
    column->addStretch(1);
}

// Switches between the list and the open choice's page. The selection is kept because tap() needs
// it later.
void EMenuV1OptionsPopupComboItemsSlide::sync(int selection)
{
    m_selection = selection;
    const auto& model = m_session->model();
    const bool open = bool(model.openChoice());
    m_list->setVisible(!open);
    if (!open) {
        retire(m_choicePage);
        // Forgetting what was shown makes the next opening build a new page, even for the same
        // choice and page number.
        m_shownChoice.reset();
        m_shownChoicePage = -1;
        const auto request = m_session->request();
        const Combos combos = request ? request->comboDetailsList : Combos{};
        for (int i = 0; i < m_choices.size(); ++i) {
            const auto& choice = *m_choices[i];
            auto mark = EMenuComboChoiceRow::Mark::Empty;
            // As with the option chips, unavailable wins: a row is tested for a record of its own
            // in this selection just when it can be tapped.
            if (comboUnavailable(*m_section, combos, choice, selection))
                mark = EMenuComboChoiceRow::Mark::Unavailable;
            else if (findRecord(combos, ChoiceKey::of(choice, selection)) >= 0)
                mark = EMenuComboChoiceRow::Mark::Filled;
            m_rows[i]->setState(mark, comboChoicePriceText(choice, combos, selection));
        }
        return;
    }
    // Rebuilds when the choice or its page number moved. Otherwise the same slide is kept and
    // synced, so the selection viewed in a modifier group survives a tap.
    if (model.openChoice() != m_shownChoice || model.choicePageIndex() != m_shownChoicePage) showChoicePage();
    if (m_choicePage) m_choicePage->sync();
}

void EMenuV1OptionsPopupComboItemsSlide::showChoicePage()
{
    retire(m_choicePage);
    auto& model = m_session->model();
    // Recorded before the early returns below, so a page that cannot be built is not tried again
    // at each sync(). The member also keeps a hold on the choice that the reference below points
    // to.
    m_shownChoice = model.openChoice();
    m_shownChoicePage = model.choicePageIndex();
    const ComboItem& choice = *m_shownChoice;
    const int k = m_shownChoicePage;
    const int selection = model.openSelection();
    const auto request = m_session->request();
    const ChoiceKey key = ChoiceKey::of(choice, selection);
    // The page edits the record of this choice in this selection; without one there is nothing to
    // edit and the place stays empty.
    if (!request || findRecord(request->comboDetailsList, key) < 0) return;
    OptionsSession* session = m_session;
    // The page number is captured by value, so the slide reports for the page it was built for,
    // even after the model has moved on. The session is captured instead of this widget.
    auto status = [session, k](bool complete) { session->model().setChoicePageStatus(k, complete); };
    // These pages are local to this call. The group slide takes its modifier group by value and so
    // does not refer to them afterwards.
    const Pages pages = choicePages(choice);
    const Pages::At at = pages.at(k);
    if (at.kind == Pages::Kind::Variant) {
        m_choicePage = new EMenuV1OptionsPopupVariantsSlide(session, m_shownChoice, selection, status, this);
    } else if (at.kind == Pages::Kind::Group && pages.groups[at.index]->modifierGroup) {
        m_choicePage = new EMenuV1OptionsPopupModifierGroupSlide(session, *pages.groups[at.index]->modifierGroup, key,
                                                                 status, this);
    }
    if (!m_choicePage) return;
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_choicePage);
    m_choicePage->show();  // at once, not on the layout's next turn
}

// Ignored without a request, while another choice is open, or for an unavailable row, which is
// faded but still sends clicks.
void EMenuV1OptionsPopupComboItemsSlide::tap(const ComboItemPtr& choice)
{
    const auto request = m_session->request();
    if (!request || m_session->model().openChoice()) return;
    if (comboUnavailable(*m_section, request->comboDetailsList, *choice, m_selection)) return;
    const ComboTap tapped = tapCombo(*request, *m_section, *choice, m_selection);
    // The page state moves first, then the body is stored, then the popup is told to draw. The
    // body has to be in place by that draw, because showChoicePage() looks for the choice's record
    // in the stored request and does not try again for the same page.
    if (tapped.opens) m_session->model().openChoiceWith(choice, m_selection, choicePages(*choice).count());
    m_session->store(tapped.body);
    if (tapped.opens) m_session->changed();
}

// ---- the options area ----

EMenuV1OptionsPopupOptionsSlides::EMenuV1OptionsPopupOptionsSlides(OptionsSession* session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopupOptionsSlides"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    sync();
}

// Builds a slide when the page number differs from the one shown, else syncs the existing one.
// m_shownPage starts at -1, so the call in the constructor builds the first page. Returning to a
// page builds it anew: choices come back from the request, but the viewed selection starts at 0.
void EMenuV1OptionsPopupOptionsSlides::sync()
{
    const int page = m_session->model().pageIndex();
    if (page != m_shownPage) {
        retire(m_current);
        m_shownPage = page;
        OptionsSession* session = m_session;
        // Bound to the page number of this slide, so its completion is not written to a page
        // reached later.
        auto status = [session, page](bool complete) { session->model().setPageStatus(page, complete); };
        const Pages& pages = m_session->pages();
        const Pages::At at = pages.at(page);
        if (at.kind == Pages::Kind::Variant) {
            m_current = new EMenuV1OptionsPopupVariantsSlide(session, nullptr, 0, status, this);
        } else if (at.kind == Pages::Kind::Group && pages.groups[at.index]->modifierGroup) {
            m_current = new EMenuV1OptionsPopupModifierGroupSlide(session, *pages.groups[at.index]->modifierGroup,
                                                                  std::nullopt, status, this);
        } else if (at.kind == Pages::Kind::Section) {
            m_current = new EMenuV1OptionsPopupComboSectionSlide(session, pages.sections[at.index], status, this);
        }
        // A group entry without a modifier group yields no slide. The area is then empty and no
        // status is written for that page from here.
        if (m_current) {
            m_column->addWidget(m_current);
            m_current->show();
        }
        // The slide constructors end with their own sync(), so a new slide is already drawn and
        // needs no second one.
        return;
    }
    if (m_current) m_current->sync();
}

}  // namespace emenu
