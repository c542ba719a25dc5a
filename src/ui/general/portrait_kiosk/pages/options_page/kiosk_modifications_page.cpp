/*
 * Lets the guest adjust the selected order line: a card at the top shows the item, a summary of
 * its choices, the quantity and the total, with the options below. The page reads the selected
 * item and lines from providers when it is made, then a watch on the selected lines passes the
 * first one to the card's showLine. The card's buttons do not change the line they display; they
 * call the order service, and the card shows what the watch delivers next. Both the options and a
 * confirmed removal leave through closePage.
 */
#include "ui/general/portrait_kiosk/pages/options_page/kiosk_modifications_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/kiosk/kiosk_catalogue.h"
#include "services/kiosk/kiosk_line_summary.h"
#include "services/orvo/image_utils.h"
#include "services/orvo/item_option_services.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/pages/options_page/option_view.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/kiosk_colours.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// In design units, scaled before use. The card keeps this height and the options take the rest of
// the page.
constexpr double kCardHeight = 538;

// The item's picture, fetched once and fitted into its box.
class ItemPicture : public QLabel {
public:
    ItemPicture(QString url, QWidget* parent) : QLabel(parent), m_url(std::move(url)) {}

protected:
    // The label holds no text or pixmap of its own; it draws the picture at the widget's present
    // size and leaves the box blank while the picture is null.
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap picture = networkpicture::pictureFor(m_url, this);
        if (picture.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Keeps the proportions and centres the result: a picture of 720 by 360 in a box of 360 by
        // 360 is drawn 360 by 180, starting 90 from the top.
        const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), picture);
    }

private:
    QString m_url;
};

// The look shared by minus and plus. No action is set here: plus gets a lasting one in the
// constructor, minus gets or loses its own in showLine.
ButtonOptions stepButton(const QString& label)
{
    ButtonOptions o;
    o.width = qRound(kit::wf(90));
    o.height = qRound(kit::hf(80));
    o.fontSize = 44;
    o.fontWeight = QFont::Bold;
    o.label = label;
    return o;
}

}  // namespace

// ---- ItemDescView ----

ItemDescView::ItemDescView(const PageContext& context, MenuMenuItem row, std::function<void()> onRemove,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_row(std::move(row))
{
    setObjectName(QStringLiteral("ItemDescView"));
    setFixedHeight(qRound(kit::hf(kCardHeight)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(kit::wf(30)), qRound(kit::hf(24)), qRound(kit::wf(30)), qRound(kit::hf(10)));
    column->setSpacing(qRound(kit::hf(10)));
    auto* top = new QHBoxLayout;
    top->setSpacing(qRound(kit::wf(24)));
    const int itemId = m_row.menuItemId.value_or(0);
    // An item without an image id gets no picture box, and the texts then use the full width.
    if (m_row.menuItem && m_row.menuItem->imageID) {
        m_image = new ItemPicture(DataImageUtils::getMenuItemImageUrl(itemId), this);
        m_image->setObjectName(QStringLiteral("ItemDescViewImage"));
        m_image->setFixedSize(qRound(kit::wf(360)), qRound(kit::hf(360)));
        top->addWidget(m_image, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(kit::hf(6)));
    m_name = kiosklook::label(this, QStringLiteral("ItemDescViewName"), 44, QFont::Bold);
    m_name->setWordWrap(true);
    texts->addWidget(m_name);
    m_description = kiosklook::label(this, QStringLiteral("ItemDescViewDescription"), 26, QFont::Normal, kit::grey700);
    m_description->setWordWrap(true);
    const QString description = m_row.menuItem ? m_row.menuItem->description.value_or(QString()) : QString();
    m_description->setText(description);
    // Hidden when empty, so that it takes no room or spacing above the summary.
    m_description->setVisible(!description.isEmpty());
    texts->addWidget(m_description);
    m_summary = new QWidget;
    m_summary->setObjectName(QStringLiteral("ItemDescViewSummary"));
    m_summaryLines = new QVBoxLayout(m_summary);
    m_summaryLines->setContentsMargins(0, 0, 0, 0);
    m_summaryLines->setSpacing(qRound(kit::hf(4)));
    // The card's height is fixed, so a long summary scrolls here instead of pushing the buttons
    // out.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_summary);
    texts->addWidget(scroll, 1);
    top->addLayout(texts, 1);
    column->addLayout(top, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("ItemDescViewDivider"));
    column->addWidget(divider);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(qRound(kit::wf(20)));
    m_minus = new Button(stepButton(QStringLiteral("−")), this);
    m_minus->setObjectName(QStringLiteral("ItemDescViewMinus"));
    m_quantity =
        kiosklook::label(this, QStringLiteral("ItemDescViewQuantity"), 44, QFont::Bold, kit::black87, Qt::AlignCenter);
    m_quantity->setMinimumWidth(qRound(kit::wf(80)));
    m_plus = new Button(stepButton(QStringLiteral("+")), this);
    m_plus->setObjectName(QStringLiteral("ItemDescViewPlus"));
    // The quantity is read at the time of the tap, from the line last given to showLine: with 2
    // shown, the service is asked for 3.
    m_plus->setAction([this] {
        runFor(m_context.container,
               m_context.container->notifier(orderServiceProvider)->setQuantity(m_line.quantity + 1));
    });
    m_total = kiosklook::label(this, QStringLiteral("ItemDescViewTotal"), 38, QFont::Bold, currentTheme().primary,
                               Qt::AlignCenter);
    ButtonOptions remove;
    remove.width = qRound(kit::wf(220));
    remove.height = qRound(kit::hf(80));
    remove.fontSize = 32;
    remove.color = kit::white;
    remove.borderColor = kit::kioskRemove;
    remove.textColor = kit::kioskRemove;
    // The page supplies this action, so the question and the closing of the page stay out of the
    // card.
    remove.action = std::move(onRemove);
    m_remove = new Button(remove, this);
    m_remove->setObjectName(QStringLiteral("ItemDescViewRemove"));
    actions->addWidget(m_minus);
    actions->addWidget(m_quantity);
    actions->addWidget(m_plus);
    actions->addWidget(m_total, 1);
    actions->addWidget(m_remove);
    column->addLayout(actions);
}

// The item's name and the remove label are set only here, so the card shows neither until this has
// run once.
void ItemDescView::retranslate()
{
    const auto store = m_context.container->read(storeSnapshotProvider);
    const int language = m_context.container->read(languageCodeProvider);
    m_name->setText(store ? ItemNameUtil::getItemName(*store, m_row.menuItemId.value_or(0), language) : QString());
    m_remove->setLabel(Translator::tr(QStringLiteral("kiosk.option.remove")));
    // Runs the kept line through again, because the total's caption and the summary also depend on
    // the language.
    showLine(m_line, m_hasLine);
}

// Redraws the card for a line. With hasLine false it shows quantity 0 and a total of zero, leaves
// minus without an action and keeps the summary empty.
void ItemDescView::showLine(const OrderDetail& line, bool hasLine)
{
    // Kept for the step buttons, which read it when tapped, and for retranslate.
    m_line = line;
    m_hasLine = hasLine;
    const int quantity = hasLine ? line.quantity : 0;
    m_quantity->setText(QString::number(quantity));
    m_total->setText(Translator::tr(QStringLiteral("kiosk.option.total")) +
                     MathUtils::currencyFormat(hasLine ? line.subtotalAmount : 0));
    // Minus stops at 1: from 2 it asks for 1, and at 1 it has no action. Taking the line away is
    // left to the remove button.
    m_minusEnabled = hasLine && quantity > 1;
    if (m_minusEnabled)
        m_minus->setAction([this] {
            runFor(m_context.container,
                   m_context.container->notifier(orderServiceProvider)->setQuantity(m_line.quantity - 1));
        });
    else
        m_minus->setAction({});

    // takeAt hands over the layout item, so both it and its widget must be deleted here; for the
    // closing stretch the widget is null, which delete accepts. Deleting at once also keeps old
    // labels out of summaryTexts.
    while (QLayoutItem* item = m_summaryLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto store = m_context.container->read(storeSnapshotProvider);
    // Comes after the clearing, so a line that has gone does not leave its summary behind.
    if (!store || !hasLine) return;
    const int language = m_context.container->read(languageCodeProvider);
    const auto summary = kioskoptions::lineSummary(line, *store, language);
    // Adds one label to the summary. With more than one line allowed, the text wraps and its
    // height is capped: 4 lines at a line spacing of 30 give at most 120 pixels.
    auto add = [&](const QString& text, const QString& name, double size, const QColor& colour, int lines = 1) {
        auto* label = kiosklook::label(m_summary, name, size, QFont::Normal, colour);
        label->setWordWrap(lines > 1);
        label->setText(text);
        if (lines > 1) label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines);
        m_summaryLines->addWidget(label);
        return label;
    };
    if (!summary.variant.isEmpty()) add(summary.variant, QStringLiteral("ItemDescViewVariant"), 28, kit::black87);
    for (const auto& group : summary.modifierGroups)
        add(group, QStringLiteral("ItemDescViewModifiers"), 26, kit::grey700, 4);
    // Each combo entry is a row with its name at the left and its charge at the right, followed by
    // its own variant and modifiers when it has them.
    for (const auto& entry : summary.combo) {
        auto* row = new QWidget(m_summary);
        row->setObjectName(QStringLiteral("ItemDescViewComboEntry"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* name = kiosklook::label(row, QStringLiteral("ItemDescViewComboName"), 28, QFont::Bold);
        name->setText(entry.name);
        auto* charge = kiosklook::label(row, QStringLiteral("ItemDescViewComboCharge"), 28, QFont::Bold, kit::black87,
                                        Qt::AlignRight | Qt::AlignVCenter);
        charge->setText(entry.upCharge);
        layout->addWidget(name, 1);
        layout->addWidget(charge);
        m_summaryLines->addWidget(row);
        if (!entry.variant.isEmpty()) add(entry.variant, QStringLiteral("ItemDescViewComboVariant"), 24, kit::grey700);
        if (!entry.modifiers.isEmpty())
            add(entry.modifiers, QStringLiteral("ItemDescViewComboModifiers"), 24, kit::grey700, 4);
    }
    // Takes the spare height so that the lines stay at the top; the next showLine removes it along
    // with them.
    m_summaryLines->addStretch(1);
}

QStringList ItemDescView::summaryTexts() const
{
    QStringList texts;
    // The search goes through nested widgets too, so the names and charges inside combo rows are
    // included.
    for (auto* label : m_summary->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

QString ItemDescView::quantityText() const
{
    return m_quantity->text();
}
QString ItemDescView::totalText() const
{
    return m_total->text();
}

// ---- KioskModificationsPage ----

KioskModificationsPage::KioskModificationsPage(const PageContext& context, bool isEditing)
    : Page(context), m_isEditing(isEditing)
{
    setObjectName(QStringLiteral("KioskModificationsPage"));
    const std::optional<MenuMenuItem> row = container().read(selectedMenuItemProvider);
    const QList<OrderDetail> selected = container().read(selectedOrderDetailsProvider);
    const MenuMenuItem item = row.value_or(MenuMenuItem{});
    const auto data = storeData();
    // Uses the catalogue the menu page has shared, and builds one from the store's data only if
    // there is none.
    KioskCataloguePtr catalogue = container().read(kioskCatalogueProvider);
    if (!catalogue && data) catalogue = std::make_shared<KioskCatalogue>(KioskCatalogue::build(*data));
    // Without the item, a catalogue and the store's data the subjects keep their initial state.
    if (item.menuItem && catalogue && data)
        m_subjects = kioskoptions::optionSubjects(*item.menuItem, *catalogue, *data);

    // The default variant of a line without one is set at once, without waiting.
    const OrderDetail line = selected.isEmpty() ? OrderDetail{} : selected.first();
    // Needs a selected line, since the variant is set on it; nothing is run when defaultVariant
    // finds none to set.
    if (!selected.isEmpty())
        if (const auto variant = kioskoptions::defaultVariant(item, m_subjects.variantGroups, line))
            runFor(&container(), container().notifier(variantServiceProvider)->setVariant(*variant), {}, {},
                   {.what = QStringLiteral("kiosk default variant")});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The card must exist before the watch below, whose callback uses it.
    m_card = new ItemDescView(
        context, item, [this] { run([this] { return _removeClick(); }); }, this);
    column->addWidget(m_card);
    m_options = new OptionView(
        context, item, m_subjects, isEditing, [this] { closePage(); }, this);
    column->addWidget(m_options, 1);

    // Only the first selected line is shown; an empty selection is passed on as a default line
    // with hasLine false.
    const auto shown = watch(selectedOrderDetailsProvider, [this](const QList<OrderDetail>& lines) {
        m_card->showLine(lines.isEmpty() ? OrderDetail{} : lines.first(), !lines.isEmpty());
    });
    // Uses the value the watch returned and not the list read at the top, because setting the
    // default variant may have changed the line in between.
    m_card->showLine(shown.isEmpty() ? OrderDetail{} : shown.first(), !shown.isEmpty());
}

void KioskModificationsPage::retranslate()
{
    // The card and the options are told from here, so both follow the page when the language
    // changes.
    m_card->retranslate();
    m_options->retranslate();
}

void KioskModificationsPage::closePage()
{
    // Closing can be asked for by the options and by a removal. A second pop would take away the
    // page beneath this one.
    if (m_closed) return;
    m_closed = true;
    router().pop();
}

QCoro::Task<> KioskModificationsPage::_removeClick()
{
    // The dialog's callback is given the container and not the page, so it does not depend on the
    // page still being there.
    ProviderContainer* windowContainer = &container();
    auto* dialog = new KioskConfirmDialog(
        context(), QStringLiteral("kiosk.option.removeItem"), [windowContainer]() -> QCoro::Task<> {
            // The deletion is started, not awaited, so the callback ends without waiting for it.
            runFor(windowContainer, windowContainer->notifier(orderServiceProvider)->deleteItem(), {}, {},
                   {.what = QStringLiteral("kiosk remove line")});
            co_return;
        });
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    const std::optional<bool> answer = co_await guarded(asking);
    // Only a clear yes closes the page; a no, or a dialog that ends without an answer, leaves the
    // guest here with the line unchanged.
    if (answer && *answer) closePage();
}
