/*
 * Exchanges lines between the held order and another open order in two dialogs. The first lists
 * the orders of the open parties and answers with the id of the one picked; the second loads that
 * order and lets lines be shifted between two lists of its own. Shifting changes only those lists:
 * the final Transfer compares them with the lists as loaded and sends the ids that changed sides.
 * showSteps links the dialogs and starts over when the second answers Reselect.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/transfer_item_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/party_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"

namespace {

constexpr int kTransferGlyph = 0xF34C;

QLabel* titleBar(QWidget* parent, const QString& name, int height)
{
    auto* title = new QLabel(parent);
    title->setObjectName(name);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(height);
    // Without this the Window colour that paint() puts in the palette would not be filled in
    // behind the text.
    title->setAutoFillBackground(true);
    return title;
}

// Starts from the widget's own palette, so roles other than the ground and the text keep their
// colours.
void paint(QWidget* widget, const QColor& background, const QColor& foreground)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, foreground);
    widget->setPalette(pal);
}

Button* commandButton(QWidget* parent, const QString& name, int width, int height, std::function<void()> action)
{
    ButtonOptions o;
    o.width = width;
    o.height = height;
    o.fontSize = 18;
    o.action = std::move(action);
    auto* button = new Button(o, parent);
    button->setObjectName(name);
    return button;
}

void clear(QVBoxLayout* list)
{
    // A tapped tile may be redrawing its own list: it goes once the tap is handled.
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Until the event loop deletes it, the old tile still exists beside its replacement,
            // which may bear the same name; emptying the name keeps a lookup by name from finding
            // the old one.
            w->setObjectName(QString());
            w->deleteLater();
        }
        // takeAt gives the layout item to the caller, while the widget belongs to its parent.
        // Items without a widget, such as the closing stretch, end here too.
        delete item;
    }
}

}  // namespace

// ---- step one ----

TransferItemDialog::TransferItemDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("TransferItemDialog"));
    setDismissible(true);
    const OrderPtr held = container().read(takingOrderProvider);
    // Read once at construction; rowsOf uses it to keep the held order out of its own list of
    // targets.
    if (held) m_heldId = held->id;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(16));
    column->setSpacing(h(12));
    m_title = titleBar(this, QStringLiteral("TransferItemDialogTitle"), h(40));
    column->addWidget(m_title);

    auto* promptRow = new QHBoxLayout;
    promptRow->setContentsMargins(w(16), 0, w(16), 0);
    m_prompt = new QLabel(this);
    m_prompt->setTextFormat(Qt::PlainText);
    m_heldName = new QLabel(this);
    m_heldName->setObjectName(QStringLiteral("TransferItemDialogHeldOrder"));
    m_heldName->setTextFormat(Qt::PlainText);
    QFont bold = m_heldName->font();
    bold.setBold(true);
    bold.setPixelSize(sp(15));
    m_heldName->setFont(bold);
    QFont plain = m_prompt->font();
    plain.setPixelSize(sp(15));
    m_prompt->setFont(plain);
    // Table "A1", order number 27 and 4 guests read "A1 - #27(4)"; without a table name the text
    // begins at the dash.
    if (held)
        m_heldName->setText(QStringLiteral("%1 - #%2(%3)")
                                .arg(held->tableName.value_or(QString()), held->orderNumber)
                                .arg(held->numOfGuest));
    promptRow->addWidget(m_prompt);
    promptRow->addWidget(m_heldName);
    promptRow->addStretch(1);
    column->addLayout(promptRow);

    // The table: a header row over the order rows; the rows scroll beyond 250.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(w(16), 0, w(16), 0);
    // One tile for the header, so its columns line up with the rows'.
    auto* cell = new SelectableTile(
        {{QString(), 24}, {QString(), 24}, {QString(), 30}, {QString(), 12}, {QString(), 10}}, {}, this);
    cell->setObjectName(QStringLiteral("TransferItemDialogHeader"));
    // The header is a tile for its column layout only, so mouse events pass through it and it does
    // not react to taps.
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    cell->setFixedHeight(h(30));
    cell->setTextStyle(sp(13), true);
    header->addWidget(cell);
    m_headers.append(cell);
    column->addLayout(header);

    m_listArea = new QWidget(this);
    m_listArea->setObjectName(QStringLiteral("TransferItemDialogList"));
    m_list = new QVBoxLayout(m_listArea);
    m_list->setContentsMargins(w(16), 0, w(16), 0);
    m_list->setSpacing(h(10));
    auto* area = verticalScroll(this, m_listArea);
    // The dialog's own ground shows through: under a style sheet a child does not take its
    // parent's palette.
    m_listArea->setAutoFillBackground(false);
    area->setMaximumHeight(h(250));
    area->setMinimumHeight(h(60));
    // The open orders load where they show, with the kit's bound and Retry.
    m_load = new LoadState(area, this);
    m_load->setObjectName(QStringLiteral("TransferItemDialogLoad"));
    m_load->setMinimumHeight(h(120));
    m_load->setRetry([this] { load(); });
    column->addWidget(m_load);

    // With no row picked the dialog closes without an answer, which showSteps treats like a
    // dismissal.
    m_transfer = commandButton(this, QStringLiteral("TransferItemDialogTransferButton"), w(200), h(50),
                               [this] { m_chosen.isEmpty() ? finish() : answer(m_chosen); });
    column->addWidget(m_transfer, 0, Qt::AlignHCenter);

    // Started last, since the callbacks use the list, the title area and the load state built
    // above.
    load();
}

void TransferItemDialog::load()
{
    // The number ties the outcome to this begin(), as Retry calls load() again and starts another
    // attempt.
    const int attempt = m_load->begin();
    run([this] { return container().notifier(partyServiceProvider)->getParties(); },
        [this, attempt](QList<Party> parties) {
            // The rows are laid out before finish(), so the list is already filled when the load
            // state ends.
            showParties(parties);
            m_load->finish(false, attempt);
        },
        [this, attempt](const RunFailure& failure) { m_load->fail(failure, attempt); },
        {.what = QStringLiteral("loading the parties for a transfer")});
}

// Gives one row per order, not per party. A party at tables 5 and 6 with two orders yields two
// rows that both read "5, 6", or one row if the other order is the held one. Missing fields become
// empty text, so each row has all its columns.
QList<TransferItemDialog::Row> TransferItemDialog::rowsOf(const QList<Party>& parties, const QString& heldOrderId)
{
    QList<Row> rows;
    for (const Party& party : parties) {
        QStringList tables;
        for (const auto& t : party.tables)
            if (t) tables.append(*t);
        for (const PartyOrder& order : party.orders) {
            if (order.orderID == heldOrderId) continue;
            rows.append(Row{order.orderID.value_or(QString()), tables.join(QStringLiteral(", ")),
                            order.orderNum.value_or(QString()), order.staffName.value_or(QString()),
                            order.partySize ? QString::number(*order.partySize) : QString()});
        }
    }
    return rows;
}

// Replaces all rows and fits the scroll area to them. A row takes 60 units, 50 for the tile and 10
// for the gap: at a scale of 1, three rows ask for 180, five ask for 300 and are held at 250, and
// an empty list keeps 60. The scroll area is reached as the grandparent of m_listArea, with the
// viewport between them; if that nesting changed, the cast would give null and the fitting would
// be skipped.
void TransferItemDialog::showParties(const QList<Party>& parties)
{
    m_rows = rowsOf(parties, m_heldId);
    clear(m_list);
    // These pointers go together with the tiles that clear() has just marked for deletion;
    // refreshRows must not reach them any more.
    m_rowTiles.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        // The tap handler keeps its own copy of the id, because m_rows is replaced on each load
        // and a reference into it would dangle.
        auto* tile = new SelectableTile(
            {{row.tables, 24}, {row.orderNum, 24}, {row.staffName, 30}, {row.partySize, 12}, {QString(), 10}},
            [this, id = row.orderID] {
                m_chosen = id;
                refreshRows();
            },
            m_listArea);
        tile->setObjectName(QStringLiteral("TransferItemDialogOrder_%1").arg(row.orderID));
        tile->setFixedHeight(h(50));
        tile->setTextStyle(sp(15), false);
        m_list->addWidget(tile);
        // Tiles are added in the order of m_rows, and refreshRows relies on the same index meaning
        // the same order in both lists.
        m_rowTiles.append(tile);
    }
    m_list->addStretch(1);
    // The list grows with its rows up to 250, then scrolls.
    if (auto* area = qobject_cast<QScrollArea*>(m_listArea->parentWidget() ? m_listArea->parentWidget()->parentWidget()
                                                                           : nullptr))
        area->setFixedHeight(std::clamp(int(m_rows.size()) * (h(50) + h(10)), h(60), h(250)));
    // New tiles have no look yet; this gives them their colours and marks the picked one.
    refreshRows();
    // The scroll area may have changed height, so the dialog has to measure itself again.
    updateGeometry();
    adjustSize();
}

// Recolours the existing tiles without rebuilding them. It also runs from applyTheme, possibly
// before any order has loaded, and then the loop has nothing to do.
void TransferItemDialog::refreshRows()
{
    const AppTheme& t = theme();
    for (int i = 0; i < m_rowTiles.size(); ++i) {
        // An empty m_chosen means that nothing is picked, so a row whose id is empty must not
        // match it.
        const bool chosen = m_rows[i].orderID == m_chosen && !m_chosen.isEmpty();
        SelectableTile::Look look;
        look.fill = chosen ? t.primary : kit::white;
        look.text = chosen ? kit::white : t.textSelection;
        look.border = chosen ? std::nullopt : std::optional<QColor>(kit::grey300);
        m_rowTiles[i]->setLook(look);
        // Column 4 is the narrow last one, left blank when the tile is built and kept for the
        // check mark.
        m_rowTiles[i]->setColumnText(4, chosen ? QStringLiteral("\u2713") : QString());
    }
}

void TransferItemDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("transferItemView.transferItem")));
    m_prompt->setText(text(QStringLiteral("transferItemView.selectOrdersTransfer")));
    const QStringList keys{"transferItemView.table", "transferItemView.order", "transferItemView.server",
                           "transferItemView.guest"};
    // Four headings for five columns: the check mark's column has none.
    for (int i = 0; i < keys.size(); ++i) {
        m_headers[0]->setColumnText(i, text(keys[i]));
    }
    m_transfer->setLabel(text(QStringLiteral("transferItemView.transfer")));
}

void TransferItemDialog::applyTheme(const AppTheme& t)
{
    setAutoFillBackground(true);
    paint(this, kit::white, kit::black);
    paint(m_title, t.primary, kit::white);
    QFont f = m_title->font();
    f.setPixelSize(sp(18));
    f.setBold(true);
    m_title->setFont(f);
    paint(m_heldName, kit::white, t.primaryDark);
    // The tiles hold colours copied from the theme, so a new theme has to be put on them again.
    refreshRows();
}

// Each round builds both dialogs anew, so after Reselect the parties and the order's lines are
// loaded afresh. Leaving the first dialog without an order ends the loop before a second one is
// made.
QCoro::Task<> TransferItemDialog::showSteps(PageContext context)
{
    for (;;) {
        auto* first = new TransferItemDialog(context);
        auto choosing = first->ask();
        const std::optional<QString> chosen =
            co_await choosing;  // unguarded: not a member; a static helper; touches only what it awaited
        if (!chosen || chosen->isEmpty()) co_return;
        auto* second = new SelectTransferItems(context, *chosen);
        auto shifting = second->ask();
        const std::optional<TransferItemsEnd> done =
            co_await shifting;  // unguarded: not a member; a static helper; touches only what it awaited
        // A dismissed dialog gives an empty optional, which also differs from Reselect, so
        // dismissal and a finished transfer both end here.
        if (done != TransferItemsEnd::Reselect) co_return;
    }
}

// ---- step two ----

SelectTransferItems::SelectTransferItems(const PageContext& context, QString otherOrderId)
    : OverlayOf(context), m_otherId(std::move(otherOrderId))
{
    setObjectName(QStringLiteral("SelectTransferItems"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(16));
    column->setSpacing(h(16));
    m_title = titleBar(this, QStringLiteral("SelectTransferItemsTitle"), h(60));
    column->addWidget(m_title);

    m_body = new QWidget(this);
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(w(16), 0, w(16), 0);
    // Builds one bordered column and returns its frame; the header label and the line layout come
    // back through the reference parameters, straight into the members passed in.
    auto box = [this](const QString& name, QLabel*& header, QVBoxLayout*& list) {
        auto* frame = new QWidget(m_body);
        frame->setObjectName(name);
        frame->setFixedSize(w(300), h(500));
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->setSpacing(0);
        header = titleBar(frame, name + QStringLiteral("Header"), h(50));
        inner->addWidget(header);
        auto* content = new QWidget(frame);
        content->setObjectName(name + QStringLiteral("Lines"));
        list = new QVBoxLayout(content);
        list->setContentsMargins(w(8), h(8), w(8), h(8));
        list->setSpacing(h(10));
        inner->addWidget(verticalScroll(frame, content), 1);
        // Done after the content is in its scroll area, because QScrollArea::setWidget turns this
        // flag on.
        content->setAutoFillBackground(false);
        return frame;
    };
    m_currentBox = box(QStringLiteral("SelectTransferItemsCurrent"), m_currentHeader, m_currentList);
    m_otherBox = box(QStringLiteral("SelectTransferItemsOther"), m_otherHeader, m_otherList);
    setKind(m_currentBox, "transferBoxCurrent");
    setKind(m_otherBox, "transferBoxOther");
    KORIconTextButtonIcon icon;
    icon.width = w(175);
    icon.height = h(75);
    icon.iconFontSize = 40;
    icon.backgroundColor = kit::grey300;
    icon.borderColor = kit::grey300;
    icon.iconColor = currentTheme().primary;
    m_shift = new KORIconTextButton(
        kTransferGlyph, [this] { transferOnClicked(); }, icon, m_body);
    m_shift->setObjectName(QStringLiteral("SelectTransferItemsShiftButton"));
    row->addWidget(m_currentBox);
    row->addStretch(1);
    row->addWidget(m_shift, 0, Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(m_otherBox);
    // Both orders' lines load where they show, with the kit's bound and Retry.
    m_load = new LoadState(m_body, this);
    m_load->setObjectName(QStringLiteral("SelectTransferItemsLoad"));
    m_load->setMinimumHeight(h(200));
    m_load->setRetry([this] { load(); });
    column->addWidget(m_load);

    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(w(16), 0, w(16), 0);
    // Answering Reselect drops this dialog together with any shifts made in it, as none of them
    // has been sent yet.
    m_reselect = commandButton(this, QStringLiteral("SelectTransferItemsReselectButton"), w(200), h(60),
                               [this] { answer(TransferItemsEnd::Reselect); });
    m_complete = commandButton(this, QStringLiteral("SelectTransferItemsTransferButton"), w(200), h(60),
                               [this] { completeTransferOnClicked(); });
    commands->addWidget(m_reselect);
    commands->addStretch(1);
    commands->addWidget(m_complete);
    column->addLayout(commands);

    load();
}

void SelectTransferItems::load()
{
    const int attempt = m_load->begin();
    // The request carries its own copy of the id and does not reach into the dialog for it.
    run([id = m_otherId] { return ApiService().order().getOrderById(id); },
        [this, attempt](std::optional<Order> other) {
            loaded(other);
            m_load->finish(false, attempt);
        },
        [this, attempt](const RunFailure& failure) { m_load->fail(failure, attempt); },
        {.what = QStringLiteral("loading the order to transfer with")});
}

// Fills both sides only when the other order was found. The held order's lines are read at this
// same point, so both lists and their baselines start out together.
void SelectTransferItems::loaded(const std::optional<Order>& other)
{
    if (other) {
        if (const OrderPtr held = container().read(takingOrderProvider)) m_current = held->detailList();
        m_other = other->detailList();
    }
    // The baselines stay as loaded while shifts change m_current and m_other;
    // completeTransferOnClicked finds the moved lines by comparing against them.
    m_loadedCurrent = m_current;
    m_loadedOther = m_other;
    refreshLists();
    // The names come from the store's catalogue: a new configuration names the lines again.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { refreshLists(); });
    adjustSize();
}

namespace {
// Lines are matched by id alone, so a line counts as the same whichever list it stands in.
bool containsId(const QList<OrderDetail>& lines, const OrderDetail& line)
{
    for (const auto& l : lines)
        if (l.id == line.id) return true;
    return false;
}
// Taps add and remove in turn: tapping a in [a, b] leaves [b], and tapping it again gives [b, a].
// The order of the taps is thus the order in which lines are later appended to the other side.
void toggle(QList<OrderDetail>& selection, const OrderDetail& line)
{
    for (qsizetype i = 0; i < selection.size(); ++i)
        if (selection[i].id == line.id) {
            selection.removeAt(i);
            return;
        }
    selection.append(line);
}
}  // namespace

// A pick on one side empties the selection of the other, so a shift runs in one direction at a
// time; m_fromHeld records which. selectedOrderItemOnClicked is its mirror image.
void SelectTransferItems::currentOrderItemOnClicked(const OrderDetail& line)
{
    toggle(m_currentSelection, line);
    m_otherSelection.clear();
    m_fromHeld = true;
    refreshLists();
}

void SelectTransferItems::selectedOrderItemOnClicked(const OrderDetail& line)
{
    toggle(m_otherSelection, line);
    m_currentSelection.clear();
    m_fromHeld = false;
    refreshLists();
}

void SelectTransferItems::transferOnClicked()
{
    if (m_currentSelection.isEmpty() && m_otherSelection.isEmpty()) return;
    // Takes the picked lines out of one list and appends them to the other in the order they were
    // tapped. With 1, 2, 3 in the source and 3 then 1 picked, the source keeps 2 and the target
    // ends with 3, 1.
    auto move = [](QList<OrderDetail>& from, QList<OrderDetail>& to, const QList<OrderDetail>& picked) {
        from.removeIf([&](const OrderDetail& l) { return containsId(picked, l); });
        to.append(picked);
    };
    if (m_fromHeld)
        move(m_current, m_other, m_currentSelection);
    else
        move(m_other, m_current, m_otherSelection);
    m_fromHeld = false;
    // Cleared only after the move, which reads the selection by reference; clearing first would
    // move nothing.
    m_currentSelection.clear();
    m_otherSelection.clear();
    refreshLists();
}

// Sends the net change, not the single shifts. If the held order was loaded with 1, 2 and the
// other with 9, shifting 1 over and 9 back gives transferred 1 and received 9. A line shifted over
// and back again is in neither list, since it is found in its own side's baseline.
void SelectTransferItems::completeTransferOnClicked()
{
    if (m_sending) return;
    QList<QString> transferred, received;
    for (const auto& l : m_other)
        if (!containsId(m_loadedOther, l)) transferred.append(l.id.value_or(QString()));
    for (const auto& l : m_current)
        if (!containsId(m_loadedCurrent, l)) received.append(l.id.value_or(QString()));
    // Set before the request starts, so that a further tap during the wait stops at the check on
    // m_sending.
    setSending(true);
    run(
        [this, transferred, received] {
            return container().notifier(takingOrderProvider)->transferItems(m_otherId, transferred, received);
        },
        [this](bool done) {
            // The button is released for either result, but only true closes the dialog. After
            // false or a failure the shifted lists remain as they are and Transfer can be tapped
            // again.
            setSending(false);
            if (done) answer(TransferItemsEnd::Moved);
        },
        [this](const RunFailure&) { setSending(false); }, {.what = QStringLiteral("transferring items")});
}

void SelectTransferItems::setSending(bool sending)
{
    // The button shows that a transfer is on its way; a tap then is not a second transfer.
    m_sending = sending;
    m_complete->setEnabled(!sending);
}

// Rebuilds both columns in full, because a shift changes which tiles belong where. It runs after
// picks, shifts, loading, a new catalogue and a theme change, so names, colours and marks all come
// from the current state.
void SelectTransferItems::refreshLists()
{
    const AppTheme& t = theme();
    const StoreLookups lookups = storeLookups();
    const int language = container().read(languageCodeProvider);
    auto fill = [&](QVBoxLayout* list, const QList<OrderDetail>& lines, const QList<OrderDetail>& selection,
                    bool current) {
        // A tap on a tile leads here while that tile's handler is still running, which is why
        // clear() defers the deletion.
        clear(list);
        QWidget* parent = list->parentWidget();
        for (const OrderDetail& line : lines) {
            // The handler holds a copy of the line, as the lists it came from are rearranged by
            // shifts while the tile is alive.
            auto* tile = new SelectableTile(
                line.getName(lookups, language),
                [this, line, current] { current ? currentOrderItemOnClicked(line) : selectedOrderItemOnClicked(line); },
                parent);
            tile->setObjectName(QStringLiteral("SelectTransferItemsLine_%1").arg(line.id.value_or(QString())));
            tile->setFixedHeight(h(50));
            tile->setTextStyle(sp(15), false);
            const bool picked = containsId(selection, line);
            SelectableTile::Look look;
            look.fill = picked ? t.primary : kit::white;
            look.text = picked ? kit::white : t.textSelection;
            look.border = picked ? std::nullopt : std::optional<QColor>(kit::grey300);
            tile->setLook(look);
            tile->setProperty("picked", picked);
            list->addWidget(tile);
        }
        // Takes up the spare height, so a short list stays at the top of its column.
        list->addStretch(1);
    };
    fill(m_currentList, m_current, m_currentSelection, true);
    fill(m_otherList, m_other, m_otherSelection, false);
}

void SelectTransferItems::retranslate()
{
    m_title->setText(text(QStringLiteral("transferItemView.transferItem")));
    m_currentHeader->setText(text(QStringLiteral("transferItemView.currentOrder")));
    m_otherHeader->setText(text(QStringLiteral("transferItemView.selectedOrder")));
    m_reselect->setLabel(text(QStringLiteral("transferItemView.reselectTable")));
    m_complete->setLabel(text(QStringLiteral("transferItemView.transfer")));
}

void SelectTransferItems::applyTheme(const AppTheme& t)
{
    setAutoFillBackground(true);
    paint(this, kit::white, kit::black);
    paint(m_title, t.primary, kit::white);
    QFont f = m_title->font();
    f.setPixelSize(sp(20));
    f.setBold(true);
    // All three bars share the title's font, so its size and weight are set in one place.
    for (QLabel* l : {m_title, m_currentHeader, m_otherHeader}) l->setFont(f);
    paint(m_currentHeader, kit::black, kit::white);
    paint(m_otherHeader, t.primaryDark, kit::white);
    // The line tiles are coloured from the theme when they are built, so they are built again
    // here.
    refreshLists();
}
