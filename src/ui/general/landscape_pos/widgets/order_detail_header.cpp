/*
 * Shows the held order at the top of the order column and lets staff change its type, server,
 * table and guest count. An order change reaches redraw() through the watch on
 * takingOrderProvider; it reads the order afresh and fills the link buttons, the painted captions
 * and a second row built on first need. A tapped link runs a coroutine that asks through a dialog
 * or passcode gate and writes to the same provider's notifier, leaving the widgets to the next
 * redraw. HeaderCaption takes the place of labels: the layout gives it a rectangle and
 * paintEvent() draws it there.
 */
#include "ui/general/landscape_pos/widgets/order_detail_header.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/dialogs/order_types_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/select_new_table_view.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/pickers/number_picker.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

// The header stands in the order column, which keeps its pixels on a screen narrower than the
// design: its words keep theirs too, or a 1024 by 768 terminal draws them at 6.
double inColumn(double designPx)
{
    return kit::atLeastPixels(designPx);
}

QPushButton* linkButton(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFlat(true);
    setKind(b, "linkButton");
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setUnderline(true);
    // QFont refuses a pixel size of 0 or less, so the scaled size is held at 1 or more.
    f.setPixelSize(std::max(1, kit::keptPixels(12)));
    b->setFont(f);
    return b;
}

QLabel* plainLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Without this a label guesses the format, and a customer name with markup in it would be
    // rendered instead of shown as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Collects the table names of the sections with this floor type. Null data gives an empty list,
// and a section without a floor type matches only an empty one. A table without a name still adds
// an empty entry, so the list being non-empty means that tables exist.
QStringList tableNames(const Data* data, const QString& floorType)
{
    QStringList names;
    if (!data) return names;
    for (const auto& section : data->floorSections) {
        if (section.floorType.value_or(QString()) != floorType) continue;
        for (const auto& table : section.tableList)
            if (table) names << table->name.value_or(QString());
    }
    return names;
}

}  // namespace

// ---- HeaderCaption ----

bool HeaderCaption::setText(const QString& text)
{
    if (text == m_text) return false;
    m_text = text;
    // The old size is kept for comparison before the cache is cleared, which makes sizeHint()
    // measure the new text. A size not yet measured is invalid and so differs from the new one.
    const QSize before = m_size;
    m_size = {};
    return sizeHint() != before;
}

// Drops the measured size but tells nobody: the caller has to invalidate the layout and repaint,
// as lookCaptions() does.
void HeaderCaption::setLook(const QFont& font, const QColor& colour)
{
    m_font = font;
    m_colour = colour;
    m_size = {};
}

// A plain label's hint: its text's box at its left, unwrapped, on the label's own 2000 × 2000.
QSize HeaderCaption::sizeHint() const
{
    // Measured once and kept until the text or look changes, since a layout may ask for the size
    // many times; m_size is mutable for this.
    if (!m_size.isValid()) m_size = QFontMetrics(m_font).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, m_text).size();
    return m_size;
}

// No upper limit, so the title row can give the item title its spare width. The text stays at the
// left of whatever box results.
QSize HeaderCaption::maximumSize() const
{
    return {QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX};
}

// As a label draws its text: within its box, at its left and centred down it.
void HeaderCaption::paint(QPainter& painter) const
{
    // The rectangle is empty until the layout has placed the caption, so there is nothing to draw
    // before that.
    if (m_text.isEmpty() || m_rect.isEmpty()) return;
    // The header draws its captions with one painter; saving and restoring keeps this clip, font
    // and pen from reaching what is drawn next.
    painter.save();
    painter.setClipRect(m_rect);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    painter.drawText(m_rect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight), m_text);
    painter.restore();
}

// ---- OrderDetailHeader ----

QString OrderDetailHeader::tableText(const QString& tableName, const QString& combinedTables)
{
    // Works on a copy because replace() changes the string in place. Nothing is put between the
    // two parts: "12" with " 14 15" gives "12+14+15", the first plus coming from the leading
    // blank.
    QString combined = combinedTables;
    combined.replace(QLatin1Char(' '), QLatin1Char('+'));
    return tableName + combined;
}

OrderDetailHeader::OrderDetailHeader(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("OrderDetailHeader"));
    // Qt does not paint a style sheet background on a plain QWidget subclass without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::keptPixels(12), h(inColumn(6)), kit::keptPixels(12), h(inColumn(4)));
    column->setSpacing(0);

    auto* first = new QHBoxLayout;
    m_type = linkButton(QStringLiteral("OrderDetailHeaderType"), this);
    // The number and the column titles are painted: as labels they were four widgets more for
    // the page to polish, measure and show.
    m_number = new HeaderCaption;
    m_server = linkButton(QStringLiteral("OrderDetailHeaderServer"), this);
    first->addWidget(m_type);
    first->addStretch(1);
    first->addItem(m_number);
    first->addStretch(1);
    first->addWidget(m_server);
    column->addLayout(first);

    // The table, customer and guest row is made when an order first needs it.
    column->addStretch(1);

    // The stretch above takes the spare part of the height that redraw() fixes, which holds the
    // titles at the bottom.
    auto* titles = new QHBoxLayout;
    titles->setSpacing(kit::keptPixels(12));
    m_qtyTitle = new HeaderCaption;
    m_itemTitle = new HeaderCaption;
    m_priceTitle = new HeaderCaption;
    titles->addItem(m_qtyTitle);
    titles->addItem(m_itemTitle);
    // addItem() takes no stretch factor, so it is set by index: 1 is the item title, which gets
    // the spare width between quantity and price.
    titles->setStretch(1, 1);
    titles->addItem(m_priceTitle);
    column->addLayout(titles);

    connect(m_type, &QPushButton::clicked, this, [this] {
        run([this] { return orderTypeOnClicked(); }, {}, {}, {.what = QStringLiteral("order type change")});
    });
    connect(m_server, &QPushButton::clicked, this,
            [this] { run([this] { return serverOnClicked(); }, {}, {}, {.what = QStringLiteral("server change")}); });
    // The order passed in is ignored: redraw() reads the provider itself because retranslate()
    // also calls it, with no order at hand.
    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
}

// Called by redraw() when the row is first needed. The row, table, customer and guest pointers are
// null until then and are set together, so a non-null m_secondRow vouches for the other three. A
// child added to a window already on screen stays hidden until shown, which redraw() does right
// after with setVisible().
void OrderDetailHeader::buildSecondRow()
{
    m_secondRow = new QWidget(this);
    auto* second = new QHBoxLayout(m_secondRow);
    second->setContentsMargins(0, 0, 0, 0);
    m_table = linkButton(QStringLiteral("OrderDetailHeaderTable"), m_secondRow);
    m_customer = plainLabel(QStringLiteral("OrderDetailHeaderCustomer"), m_secondRow);
    m_customer->setAlignment(Qt::AlignCenter);
    m_guest = linkButton(QStringLiteral("OrderDetailHeaderGuest"), m_secondRow);
    second->addWidget(m_table);
    second->addWidget(m_customer, 1);
    second->addWidget(m_guest);
    // Under the first row, above the stretch.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_secondRow);
    // The theme may have been applied before this label existed, so it gets the same look here as
    // in applyTheme().
    setTextLook(m_customer, kit::black, inColumn(14), QFont::Bold);
    connect(m_table, &QPushButton::clicked, this, [this] {
        run([this] { return tableNumberOnClicked(); }, {}, {}, {.what = QStringLiteral("table change")});
    });
    connect(m_guest, &QPushButton::clicked, this, [this] {
        run([this] { return guestNumberOnClicked(); }, {}, {}, {.what = QStringLiteral("guest change")});
    });
}

void OrderDetailHeader::applyTheme(const AppTheme& theme)
{
    // A theme without a valid tertiary colour falls back to its secondary one.
    fillBackground(this, theme.tertiary.isValid() ? theme.tertiary : theme.secondary);
    // Null as long as no order has needed the second row.
    if (m_customer) setTextLook(m_customer, kit::black, inColumn(14), QFont::Bold);
    // Kept in a field because lookCaptions() also runs on a font change, when no theme is passed.
    m_titleColour = theme.primaryDark;
    lookCaptions();
}

// The header's own font at the captions' sizes, as a label in it given these sizes would take.
void OrderDetailHeader::lookCaptions()
{
    auto sized = [this](double designPx) {
        QFont f = font();
        f.setPixelSize(std::max(1, kit::keptPixels(designPx)));
        f.setWeight(QFont::Bold);
        return f;
    };
    m_number->setLook(sized(14), kit::black);
    const QFont title = sized(13);
    for (HeaderCaption* caption : {m_qtyTitle, m_itemTitle, m_priceTitle}) caption->setLook(title, m_titleColour);
    // The new fonts can change the captions' sizes, so the layout has to measure again. The
    // repaint is asked for separately, since captions are not widgets and cannot repaint
    // themselves.
    if (layout()) layout()->invalidate();
    update();
}

// Separates two costs: the layout is redone only if the size changed, while a repaint follows a
// change of text. Going from "# 12" to "# 21" may keep the size and still has to be redrawn. An
// unchanged text costs neither.
void OrderDetailHeader::setCaption(HeaderCaption* caption, const QString& text)
{
    const QString before = caption->text();
    if (caption->setText(text) && layout()) layout()->invalidate();
    if (caption->text() != before) update(caption->geometry());
}

// Captions hold their own copy of the font and inherit nothing, so a change of the header's font
// has to be copied to them here.
void OrderDetailHeader::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::FontChange) lookCaptions();
}

void OrderDetailHeader::paintEvent(QPaintEvent* event)
{
    // The base paints first, so that whatever it draws lies under the captions.
    Page::paintEvent(event);
    QPainter painter(this);
    for (const HeaderCaption* caption : {m_number, m_qtyTitle, m_itemTitle, m_priceTitle}) caption->paint(painter);
}

// Brings the whole header in line with the current order. It copes with no order at all: the texts
// fall back to empty, the guest count to 0 and the header to its one-row height.
void OrderDetailHeader::redraw()
{
    const OrderPtr order = container().read(takingOrderProvider);
    const QString type = order ? order->getOrderType() : QString();
    const QString customer = order ? order->customerName.value_or(QString()) : QString();
    const bool tableType = type == QLatin1String("dinein") || type == QLatin1String("bar");
    // A dine-in or bar order needs the second row for its table, another type only when it has a
    // customer name. A pickup order with a name gets the design height 110, one without a name 80.
    const bool twoRows = tableType || !customer.isEmpty();
    setFixedHeight(h(inColumn(twoRows ? 110 : 80)));

    m_type->setText(type.isEmpty() ? QString() : text(type));
    const QString number = order ? order->getOrderNumber() : QString();
    setCaption(m_number, number.isEmpty() ? QString() : QStringLiteral("# ") + number);
    m_server->setText(text(QStringLiteral("server")) + QLatin1Char(' ') + (order ? order->serverName : QString()));
    if (twoRows && !m_secondRow) buildSecondRow();
    if (m_secondRow) {
        // Once built, the row is hidden rather than deleted when an order has no use for it.
        m_secondRow->setVisible(twoRows);
        m_table->setVisible(tableType);
        // With no order the table text is left as it was; the type is then empty, so the button is
        // hidden.
        if (order)
            m_table->setText(text(QStringLiteral("table")) + tableText(order->tableName.value_or(QString()),
                                                                       order->combinedFromTables.value_or(QString())));
        m_customer->setVisible(!customer.isEmpty());
        m_customer->setText(customer);
        // A bar order has a table but shows no guest count.
        m_guest->setVisible(type == QLatin1String("dinein"));
        m_guest->setText(text(QStringLiteral("guest")) + QLatin1Char(' ') +
                         QString::number(order ? order->numOfGuest : 0));
    }

    // Adds up quantities, not lines: a line of 2 and a line of 1 make the item title end in " ( 3
    // )". A total below 1 leaves the title bare.
    int quantity = 0;
    if (order)
        for (const OrderDetail& line : order->getDetails()) quantity += line.quantity;
    setCaption(m_qtyTitle, text(QStringLiteral("orderHeader.qty")));
    setCaption(
        m_itemTitle,
        text(QStringLiteral("orderHeader.item")) +
            (quantity >= 1 ? QStringLiteral(" ( ") + QString::number(quantity) + QStringLiteral(" )") : QString()));
    setCaption(m_priceTitle, text(QStringLiteral("orderHeader.price")));
}

QCoro::Task<> OrderDetailHeader::orderTypeOnClicked()
{
    auto* dialog = new OrderTypesView(context(), {QStringLiteral("to go"), QStringLiteral("pickup"),
                                                  QStringLiteral("delivery"), QStringLiteral("stay")});
    // The task is held in a local, so it lives in this coroutine's frame for as long as it is
    // awaited. The other handlers do the same.
    auto asking = dialog->ask();
    const auto answer = co_await guarded(asking);
    if (!answer) co_return;
    const QString chosen = *answer;
    auto order = container().notifier(takingOrderProvider);
    // "stay" asks for a table when the store has dine-in tables, and type and table then go to the
    // order in one call. Closing the table dialog therefore leaves the type unchanged too. A store
    // without such tables takes the plain change below.
    if (chosen == QLatin1String("stay") && !tableNames(storeData().get(), QStringLiteral("dinein")).isEmpty()) {
        auto* tableDialog = new SelectNewTableView(context());
        auto picking = tableDialog->ask();
        const auto table = co_await guarded(picking);
        if (!table) co_return;
        auto change = order->setOrderType(chosen, *table);
        co_await guarded(change);
        co_return;
    }
    auto change = order->setOrderType(chosen);
    co_await guarded(change);
    // The customer page is opened after the awaited change, so the order has been given its new
    // type before details are entered.
    if (chosen == QLatin1String("pickup") || chosen == QLatin1String("delivery"))
        router().push(QStringLiteral("/customer-info"));
}

// The passcode gate comes first, and the staff list is not offered unless it returns a staff
// member.
QCoro::Task<> OrderDetailHeader::serverOnClicked()
{
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::changeServer};
    auto gate = PosStaffPasscode::ask(context(), options);
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    // The dialog answers with an index into this list. Being a copy, the list keeps its order if
    // the store data changes while the dialog is open.
    QStringList names;
    if (const auto data = storeData())
        for (const Staff& s : data->staffs) names << s.nickName;
    auto* dialog = new SelectionDialog(context(), text(QStringLiteral("assignStaff")), names);
    auto asking = dialog->ask();
    const auto answer = co_await guarded(asking);
    if (!answer) co_return;
    const int index = *answer;
    // Guards the lookup below; with no store data the list is empty and no index passes.
    if (index < 0 || index >= names.size()) co_return;
    auto change = container().notifier(takingOrderProvider)->setStaff(names[index]);
    co_await guarded(change);
}

QCoro::Task<> OrderDetailHeader::tableNumberOnClicked()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order) co_return;
    // Bar orders pick among bar tables, other types among dine-in ones.
    const QString floorType =
        order->orderType == QLatin1String("bar") ? QStringLiteral("bar") : QStringLiteral("dinein");
    auto* dialog = new SelectNewTableView(context(), order->tableName, std::nullopt, floorType);
    auto asking = dialog->ask();
    const auto answer = co_await guarded(asking);
    if (!answer) co_return;
    // The answer goes through the notifier as it is after the dialog; the order read above served
    // to pick the floor type and pass the present table name.
    auto change = container().notifier(takingOrderProvider)->setTable(*answer);
    co_await guarded(change);
}

QCoro::Task<> OrderDetailHeader::guestNumberOnClicked()
{
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::changeGuestNumber};
    auto gate = PosStaffPasscode::ask(context(), options);
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    const auto data = storeData();
    // A missing store, display setting or flag counts as not ordering by seat.
    const bool bySeat = data && data->posDisplaySetting && data->posDisplaySetting->orderBySeat.value_or(false);
    // The last argument is 24 when ordering by seat and 99 otherwise.
    auto* picker = new NumberPicker(context(), text(QStringLiteral("numberGuest")), 1, bySeat ? 24 : 99);
    auto asking = picker->ask();
    const auto answer = co_await guarded(asking);
    if (!answer) co_return;
    auto change = container().notifier(takingOrderProvider)->setGuests(*answer);
    co_await guarded(change);
}
