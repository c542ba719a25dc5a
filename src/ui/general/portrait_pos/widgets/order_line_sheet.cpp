/*
 * Shows the sheet for one line of the current order and carries out what is tapped in it, from
 * quantity steps to notes, discounts, price changes and deletion. It keeps the line's id, not the
 * line: line() looks it up in the order, and a change of the order calls rebuild(), which replaces
 * the body with the header and the panel named by m_content. Typed notes and prices and the picked
 * reason live in members, so they outlast a rebuild. Buttons start coroutines through runFor, and
 * these act on the shared selection. setContent switches panels and resets the typed values.
 */
#include "ui/general/portrait_pos/widgets/order_line_sheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/general/portrait_pos/widgets/order_buttons.h"
#include "ui/general/portrait_pos/widgets/order_line_texts.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;
using Content = PortraitPosTakingOrderDetailModalContent;

namespace {

constexpr int kTrashGlyph = 0xF2C6;
constexpr int kEditGlyph = 0xF2F3;
constexpr int kBreakLineGlyph = 0xF3C4;
constexpr int kToGoGlyph = 0xF316;
constexpr qint64 kSheetMaxCents = 99999999999999;  // 12 digits before the point
// applyDiscount and removeDiscount both pass this name, so keep them on the same constant.
const QString kItemDiscount = QStringLiteral("Item Discount");

// Not `tr`: inside the sheet that name is QObject's.
QString translated(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

QPixmap asset(const char* name, const QColor& colour)
{
    return icons::tinted(QStringLiteral("icons/taking_order_page/") + QString::fromLatin1(name), px(20), colour);
}

// A rounded button of the panels that paints its own look.
class ChoiceButton : public QAbstractButton {
public:
    // In this sheet selected marks the active discount type, chosenRed the picked delete reason,
    // danger the confirm button of a removal and dangerText the button that takes a discount off.
    enum class Look { plain, selected, chosenRed, danger, dangerText };
    ChoiceButton(QWidget* parent, const QString& objectName, const QString& text, Look look)
        : QAbstractButton(parent), m_look(look)
    {
        setObjectName(objectName);
        setText(text);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(px(44));
    }
    void setLook(Look look)
    {
        m_look = look;
        update();
    }
    Look look() const { return m_look; }
    QSize sizeHint() const override
    {
        QFont f = font();
        f.setPixelSize(handpos::sp(dpText(14)));
        return {QFontMetrics(f).horizontalAdvance(text()) + px(24), px(44)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so border, ground and text of a disabled button fade
        // together.
        if (!isEnabled()) p.setOpacity(0.3);
        const QColor primary = currentTheme().primary;
        // These are the colours of the plain look; the cases below replace just the ones that
        // differ.
        QColor border = handpos::withOpacity(kit::grey500, 0.5), ground = kit::white, ink = kit::black87;
        switch (m_look) {
            case Look::plain:
                break;
            case Look::selected:
                border = primary, ground = handpos::withOpacity(primary, 0.3), ink = primary;
                break;
            case Look::chosenRed:
                border = kit::red, ink = kit::red;
                break;
            case Look::danger:
                border = handpos::withOpacity(kit::red, 0.15), ground = handpos::withOpacity(kit::red, 0.15),
                ink = kit::red;
                break;
            case Look::dangerText:
                ink = kit::red;
                break;
        }
        p.setPen(QPen(border, 1));
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(10), px(10));
        QFont f = font();
        f.setPixelSize(handpos::sp(dpText(14)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        // The text is cut to the width between the two side insets: 6 on each side, so 12 less
        // than the button.
        p.drawText(rect().adjusted(px(6), 0, -px(6), 0), Qt::AlignCenter,
                   handpos::elidedLines(text(), f, width() - px(12), 1));
    }

private:
    Look m_look;
};
using Look = ChoiceButton::Look;

ChoiceButton* textButton(QWidget* parent, const QString& objectName, const QString& text, Look look = Look::plain)
{
    return new ChoiceButton(parent, objectName, text, look);
}

// Puts a scroll area into the column and returns the layout inside it. The panels add their rows
// to that layout and use its parentWidget() as the parent of their widgets. The area gets the
// stretch, so the header above keeps its own height while the panel scrolls.
QVBoxLayout* scrolled(QVBoxLayout* column, const QString& objectName)
{
    auto* body = new QWidget;
    setKind(body, "transparent");
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(handpos::sheetPadding(), 0, handpos::sheetPadding(), px(12));
    inner->setSpacing(px(8));
    auto* area = handpos::scrollArea(nullptr, objectName, body);
    column->addWidget(area, 1);
    return inner;
}

}  // namespace

// ---- rules ----

bool OrderLineSheetRules::isAllowToEdit(const OrderDetail& line, const MenuItem* item)
{
    // A line whose item is not found in the menu has no options to offer, so it cannot be edited.
    if (!item) return false;
    // Modifiers count only until the line is sent. After that, a line is still editable through
    // variant groups or an item of type 2, tested below.
    if (line.sendStatus != QLatin1String("sent") && !item->modifierGroups.isEmpty()) return true;
    if (!item->variantGroups.isEmpty()) return true;
    return item->type == 2;
}

QList<double> OrderLineSheetRules::discountPresets(const std::optional<Suggestion>& s, bool amount)
{
    // The store's three values are used as a set: if one is missing, all three are ignored and the
    // built-in list for that type applies, so there are three presets either way.
    if (s) {
        const auto a = amount ? s->amt1 : s->perc1;
        const auto b = amount ? s->amt2 : s->perc2;
        const auto c = amount ? s->amt3 : s->perc3;
        if (a && b && c) return {*a, *b, *c};
    }
    return amount ? QList<double>{5, 10, 20} : QList<double>{10, 15, 20};
}

QString OrderLineSheetRules::presetLabel(double value, bool amount)
{
    // A percentage is shown without its fraction. For amounts, 5 reads "$5", while 7.50 goes
    // through the currency format to keep its cents.
    if (!amount) return QString::number(qint64(std::trunc(value))) + QLatin1Char('%');
    if (value == std::floor(value)) return QStringLiteral("$") + QString::number(qint64(value));
    return MathUtils::currencyFormat(value);
}

// Any status other than "new" counts as sent. A selected item that is not in the order does not
// count, and an empty selection gives false.
bool OrderLineSheetRules::anySent(const Order& order, const QList<SelectedOrderItem>& selection)
{
    const QList<OrderDetail> lines = order.detailList();
    for (const SelectedOrderItem& s : selection)
        for (const OrderDetail& l : lines)
            if (l.id == s.id && l.sendStatus != QLatin1String("new")) return true;
    return false;
}

std::optional<OrderDetail> OrderLineSheetRules::followingBreakLine(const Order& order, int seatIndex,
                                                                   const QList<SelectedOrderItem>& selection)
{
    // The seat index comes from shared state and may not fit this order, so it is checked before
    // it is used.
    if (seatIndex < 0 || seatIndex >= order.seatList.size()) return std::nullopt;
    const QList<OrderDetail>& seat = order.seatList[seatIndex].detailsList;
    // Finds the lowest selected line of the seat and looks at the row right after it. With rows A,
    // B and a break line, selecting A and B gives last = 1 and returns row 2; selecting A alone
    // gives last = 0, and row 1 is no break line. A selection with nothing in this seat leaves
    // last at -1.
    int last = -1;
    for (const SelectedOrderItem& s : selection) {
        // Entries of another type are passed over, so an equal id among them cannot match a line.
        if (s.type != QLatin1String("detail")) continue;
        for (int i = 0; i < seat.size(); ++i)
            if (seat[i].id == s.id) last = std::max(last, i);
    }
    if (last < 0 || last + 1 >= seat.size() || !seat[last + 1].breakLine) return std::nullopt;
    return seat[last + 1];
}

// A comp is recognised by the name of its discount; the line is not asked for any other mark.
bool OrderLineSheetRules::isComped(const OrderDetail& line)
{
    return std::any_of(line.discountList.begin(), line.discountList.end(),
                       [](const OrderDiscount& d) { return d.name == QLatin1String("Comp Item"); });
}

// ---- the cents field ----

HandposCentsField::HandposCentsField(const QString& objectName, QString prefix, QWidget* parent)
    : QLineEdit(parent), m_prefix(std::move(prefix))
{
    setObjectName(objectName);
    setKind(this, "hhField");
    setTextSize(this, dpText(16));
    setPlaceholderText(QStringLiteral("0.00"));
    setInputMethodHints(Qt::ImhDigitsOnly);
    // Writes the text directly instead of through setCents, so building the field sends no signal.
    setText(format(0, m_prefix));
}

QString HandposCentsField::format(qint64 cents, const QString& prefix)
{
    return cents_entry::moneyText(cents, prefix);
}

// The number in m_cents is the value and the text is just its display, rewritten here after each
// change with the caret put back at the end. The amount is held between 0 and the cap. The signal
// goes out even when the amount is unchanged, so the panels set their starting value before they
// connect to it.
void HandposCentsField::setCents(qint64 cents)
{
    m_cents = std::clamp<qint64>(cents, 0, kSheetMaxCents);
    setText(format(m_cents, m_prefix));
    setCursorPosition(int(text().size()));
    emit centsChanged(m_cents);
}

// Keys change the amount, not the text, so the caret position and a marked range play no part in
// editing. Backspace and digits both end in setCents, which keeps text, value and signal together.
void HandposCentsField::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (event->key() == Qt::Key_Backspace) {
        setCents(cents_entry::backspace(m_cents));
        return;
    }
    if (typed.size() == 1 && typed[0].isDigit()) {
        // A digit that would pass the cap is refused.
        setCents(cents_entry::append(m_cents, typed, kSheetMaxCents, cents_entry::Overflow::Ignore));
        return;
    }
    // These keys do not enter an amount, so they go on to the base class, where focus movement and
    // the handling of Return and Escape still work.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();  // anything else leaves the amount as it is
}

// ---- an action button ----

PortraitPosTakingOrderDetailModalOperationButton::PortraitPosTakingOrderDetailModalOperationButton(
    const QString& objectName, QString label, QPixmap icon, QColor labelColour, QWidget* parent)
    : QAbstractButton(parent), m_icon(std::move(icon)), m_labelColour(labelColour)
{
    setObjectName(objectName);
    setText(std::move(label));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(px(56));
}

QSize PortraitPosTakingOrderDetailModalOperationButton::sizeHint() const
{
    // Half the screen after taking off both side paddings and the gap, so two buttons fill a row
    // of the grid. For a width of 360, paddings of 16 and a gap of 8 that is (360 - 32 - 8) / 2 =
    // 160.
    const int w = qRound((kit::screenSize().width() - 2 * handpos::sheetPadding() - px(8)) / 2);
    return {w, px(56)};
}

// Draws the frame, the tinted tile with the icon, then the label with an optional status line
// under it. While the button is disabled each part is drawn fainter.
void PortraitPosTakingOrderDetailModalOperationButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isEnabled();
    const QColor primary = currentTheme().primary;
    p.setPen(QPen(handpos::withOpacity(kit::grey500, on ? 0.5 : 0.3), 1));
    p.setBrush(kit::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(10), px(10));
    const int side = px(36);
    const QRect tile(px(10), (height() - side) / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(handpos::withOpacity(primary, on ? 0.3 : 0.1));
    p.drawRoundedRect(tile, px(8), px(8));
    // The icon has its colour baked in, so it is faded through the painter's opacity. That has to
    // be set back to 1 afterwards, or the label, which fades through its own colour, would be
    // dimmed twice.
    p.setOpacity(on ? 1.0 : 0.5);
    // A pixmap reports its size in device pixels, so it is divided by the pixel ratio before
    // centring: 40 pixels at a ratio of 2 are 20 wide, which leaves 8 on each side in a tile of
    // 36.
    p.drawPixmap(tile.left() + (side - m_icon.width() / m_icon.devicePixelRatio()) / 2,
                 tile.top() + (side - m_icon.height() / m_icon.devicePixelRatio()) / 2, m_icon);
    p.setOpacity(1.0);
    QFont f = font();
    f.setPixelSize(handpos::sp(dpText(13)));
    f.setBold(true);
    const int left = tile.right() + px(10);
    const QRect textBox(left, 0, width() - left - px(8), height());
    p.setFont(f);
    p.setPen(handpos::withOpacity(m_labelColour, on ? 1.0 : 0.3));
    // Without a status the label may take two lines. With one, the label is limited to a single
    // line to leave room for the status beneath it.
    if (!m_status) {
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, handpos::elidedLines(text(), f, textBox.width(), 2));
        return;
    }
    const int lineHeight = QFontMetrics(f).height();
    QFont small = f;
    small.setBold(false);
    small.setPixelSize(handpos::sp(dpText(11)));
    const int smallHeight = QFontMetrics(small).height();
    // Centres the two lines as one block: in a height of 56, lines of 16 and 14 start at 13.
    const int top = (height() - lineHeight - smallHeight) / 2;
    p.drawText(QRect(left, top, textBox.width(), lineHeight), Qt::AlignLeft, text());
    p.setFont(small);
    p.setPen(handpos::withOpacity(kit::grey600, on ? 1.0 : 0.3));
    p.drawText(QRect(left, top + lineHeight, textBox.width(), smallHeight), Qt::AlignLeft, *m_status);
}

// ---- the sheet ----

PortraitPosTakingOrderDetailModal::PortraitPosTakingOrderDetailModal(const PageContext& context, QString lineId,
                                                                     int seatIndex)
    : OverlayOf<void, HandposSheet>(context, 0.65, false), m_lineId(std::move(lineId)), m_seatIndex(seatIndex)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderDetailModal"));
    setDismissible(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, handpos::sheetPadding(), 0, 0);
    outer->setSpacing(0);
    // Actions that change the order need not refresh the sheet themselves: the new order arrives
    // here and the body is built again from it.
    context.container->watch(takingOrderProvider, this, [this](const OrderPtr&) { rebuild(); });
    rebuild();
}

// The caller is held until the sheet closes, whichever way that happens.
QCoro::Task<> PortraitPosTakingOrderDetailModal::open(PageContext context, QString lineId, int seatIndex)
{
    auto* sheet = new PortraitPosTakingOrderDetailModal(context, std::move(lineId), seatIndex);
    auto asking = sheet->ask();
    co_await asking;  // unguarded: not a member; a free function; the sheet is gone by then
}

// Searches all seats, not just m_seatIndex, so the line is still found if it sits under another
// seat. It returns a copy that stays valid when the order is replaced, and nothing once the line
// has been deleted.
std::optional<OrderDetail> PortraitPosTakingOrderDetailModal::line() const
{
    const OrderPtr order = context().container->read(takingOrderProvider);
    if (!order) return std::nullopt;
    for (const OrderSeat& seat : order->seatList)
        for (const OrderDetail& l : seat.detailsList)
            if (l.id == m_lineId) return l;
    return std::nullopt;
}

// The note, discount, price, comp, to-go and delete actions work on this shared list, which can
// hold more than the line shown in the header.
QList<SelectedOrderItem> PortraitPosTakingOrderDetailModal::selection() const
{
    return context().container->read(selectedOrderItemsProvider);
}

// Each switch of panel starts clean: the custom field, the discount type and the picked reason are
// reset, and the note and price are filled from the line as it is now. Going back to the
// operations panel therefore discards what was typed. m_floor is replaced as well, so the limit of
// an earlier price panel does not carry over.
void PortraitPosTakingOrderDetailModal::setContent(Content content, std::optional<double> floor)
{
    m_content = content;
    m_floor = floor;
    m_customShown = false;
    m_amountMode = false;
    m_reason.reset();
    // If the line is gone the old values stay, which does no harm because rebuild() then shows an
    // empty sheet.
    if (const auto l = line()) {
        m_noteText = l->note.value_or(QString());
        // The field holds no sign, so a note price of -1.50 is shown as 150 cents.
        m_noteCents = std::llabs(Cents::fromAmount(l->notePrice));
        // A price below zero starts the field at 0, the lowest amount it can hold.
        m_priceCents = std::max<qint64>(0, Cents::fromAmount(OrderLineSheetRules::currentPrice(*l)));
    }
    rebuild();
}

void PortraitPosTakingOrderDetailModal::rebuild()
{
    // The old body may hold the button being tapped: it goes once the tap is over.
    if (m_body) {
        // Deletion waits for the event loop, so the old body is hidden at once; otherwise it would
        // share the layout with the new one until then.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    setKind(m_body, "transparent");
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body, 1);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(8));
    const auto shown = line();
    if (!shown) return;  // gone from the order: an empty sheet
    buildHeader(column, *shown);
    // The header is common to all panels, and exactly one panel follows it. The build functions
    // read the member values, so those have to be set before rebuild() is called.
    switch (m_content) {
        case Content::note:
            buildNote(column, *shown);
            break;
        case Content::discount:
            buildDiscount(column, *shown);
            break;
        case Content::priceOverride:
            buildPriceOverride(column, *shown);
            break;
        case Content::remove:
            buildReasons(column);
            break;
        case Content::operations:
            buildOperations(column, *shown);
            break;
    }
    // A widget created under a parent that is already on screen stays hidden until it is shown,
    // which matters for each rebuild after the first.
    m_body->show();
}

void PortraitPosTakingOrderDetailModal::buildHeader(QVBoxLayout* column, const OrderDetail& line)
{
    // The store snapshot and the language are read again on each build, so the names follow what
    // is current at that moment.
    const StoreSnapshotPtr store = context().container->read(storeSnapshotProvider);
    const int language = context().container->read(languageCodeProvider);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("PortraitPosTakingOrderDetailModalHeader"));
    setKind(header, "transparent");
    auto* col = new QVBoxLayout(header);
    const int inset = handpos::sheetPadding();
    col->setContentsMargins(inset, 0, inset, 0);
    col->setSpacing(px(6));
    auto* first = new QHBoxLayout;
    auto* name = handpos::label(header, QStringLiteral("PortraitPosTakingOrderDetailName"), dpText(16), QFont::Bold);
    name->setWordWrap(true);
    name->setText(OrderLineTexts::getOrderDetailName(store.get(), language, line));
    first->addWidget(name, 1);
    auto* price = handpos::label(header, QStringLiteral("PortraitPosTakingOrderDetailPrice"), dpText(16), QFont::Bold);
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    price->setText(MathUtils::currencyFormat(OrderLineTexts::shownPrice(line)));
    first->addWidget(price);
    auto* close = new QPushButton(header);
    close->setObjectName(QStringLiteral("PortraitPosTakingOrderDetailClose"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(QIcon(icons::tinted(QStringLiteral("icons/close.svg"), px(20), kit::black87)));
    close->setIconSize(QSize(px(20), px(20)));
    close->setFixedSize(px(36), px(36));
    setKind(close, "hhTextButton");
    connect(close, &QAbstractButton::clicked, this, [this] { finish(); });
    first->addWidget(close);
    col->addLayout(first);
    // The stepper belongs to the operations panel alone, so the quantity cannot be changed from
    // the header while a note, a discount, a price or a reason is being entered.
    if (m_content == Content::operations) {
        auto* stepper = new QHBoxLayout;
        stepper->setSpacing(px(12));
        auto* minus = new QPushButton(header);
        minus->setObjectName(QStringLiteral("PortraitPosTakingOrderDetailMinus"));
        minus->setFocusPolicy(Qt::NoFocus);
        // Below 2 the minus button turns into a bin, because step() then leads to deletion instead
        // of a smaller quantity.
        minus->setIcon(QIcon(line.quantity < 2 ? icons::korGlyph(kTrashGlyph, px(20), kit::red)
                                               : icons::tinted(QStringLiteral("icons/taking_order_page/minus-icon.svg"),
                                                               px(20), currentTheme().primaryDark)));
        minus->setIconSize(QSize(px(20), px(20)));
        minus->setFixedSize(px(40), px(40));
        setKind(minus, "hhTextButton");
        auto* quantity =
            handpos::label(header, QStringLiteral("PortraitPosTakingOrderDetailQuantity"), dpText(18), QFont::Bold);
        quantity->setText(QString::number(line.quantity));
        quantity->setAlignment(Qt::AlignCenter);
        quantity->setMinimumWidth(px(32));
        auto* plus = new QPushButton(header);
        plus->setObjectName(QStringLiteral("PortraitPosTakingOrderDetailPlus"));
        plus->setFocusPolicy(Qt::NoFocus);
        plus->setIcon(QIcon(
            icons::tinted(QStringLiteral("icons/taking_order_page/add-icon.svg"), px(20), currentTheme().primaryDark)));
        plus->setIconSize(QSize(px(20), px(20)));
        plus->setFixedSize(px(40), px(40));
        setKind(plus, "hhTextButton");
        connect(minus, &QAbstractButton::clicked, this, [this] { runFor(this, [this] { return step(false); }); });
        connect(plus, &QAbstractButton::clicked, this, [this] { runFor(this, [this] { return step(true); }); });
        stepper->addWidget(minus);
        stepper->addWidget(quantity);
        stepper->addWidget(plus);
        stepper->addStretch(1);
        col->addLayout(stepper);
    }
    // Decides whether the divider and the lines beneath it appear at all. Promotions are not asked
    // about, since they are cut from the list further down and would leave a divider with nothing
    // under it.
    const bool hasOptions = !line.modifierList.isEmpty() || !line.comboDetailsList.isEmpty() ||
                            !line.specialRequestList.isEmpty() || !line.getNoteString().isEmpty() ||
                            !line.discountList.isEmpty() || line.orderType == QLatin1String("to go");
    if (hasOptions) {
        col->addWidget(handpos::divider(header));
        const QString options = OrderLineTexts::optionsText(store.get(), language, line);
        if (!options.isEmpty()) {
            auto* o = handpos::label(header, QStringLiteral("PortraitPosTakingOrderDetailOptions"), dpText(12),
                                     QFont::Normal, "hhMuted");
            o->setTextFormat(Qt::RichText);  // every outside text in it is escaped
            o->setWordWrap(true);
            o->setText(options);
            col->addWidget(o);
        }
        // To go, note and discounts; promotions are the list's only.
        const int promotions = int(line.promotionList.size());
        QList<std::pair<QString, QString>> subs = OrderLineTexts::subLines(line);
        // Relies on subLines() putting one entry for each promotion at the end of its list: of
        // five entries with two promotions, the first three stay.
        subs.erase(subs.end() - promotions, subs.end());
        for (const auto& [text, suffix] : subs) {
            auto* row = new QHBoxLayout;
            auto* left = handpos::label(header, QStringLiteral("PortraitPosTakingOrderDetailSubItem"), dpText(12),
                                        QFont::Normal, "hhPrimaryText");
            QFont f = left->font();
            f.setItalic(true);
            left->setFont(f);
            left->setWordWrap(true);
            left->setText(text);
            row->addWidget(left, 1);
            auto* right = handpos::label(header, QStringLiteral("PortraitPosTakingOrderDetailSubItemRight"), dpText(12),
                                         QFont::Bold, "hhPrimaryText");
            right->setText(suffix);
            row->addWidget(right);
            col->addLayout(row);
        }
    }
    column->addWidget(header);
}

// Builds the nine action buttons from the line, its menu item, the order and the selection. On and
// off states are worked out here once; they stay current because a change of the order rebuilds
// the panel.
void PortraitPosTakingOrderDetailModal::buildOperations(QVBoxLayout* column, const OrderDetail& line)
{
    auto* items = scrolled(column, QStringLiteral("PortraitPosTakingOrderDetailModalOperations"));
    const QColor primary = currentTheme().primary;
    const StoreSnapshotPtr store = context().container->read(storeSnapshotProvider);
    // A line without a menu id is looked up under 0. Without a store or a match the item stays
    // null, which isAllowToEdit answers with no, so Edit is disabled.
    const MenuMenuItemPtr row = store ? store->getMenuBookItem(line.menuID.value_or(0), line.menuItemID) : nullptr;
    // A plain pointer is enough because row keeps the item alive until this function ends, and no
    // click handler captures it.
    const MenuItem* item = row && row->menuItem ? row->menuItem.get() : nullptr;
    const OrderPtr order = context().container->read(takingOrderProvider);
    const QList<SelectedOrderItem> chosen = selection();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(8));
    grid->setVerticalSpacing(px(8));
    auto make = [&](const char* name, const char* key, QPixmap icon, QColor label = kit::black) {
        return new PortraitPosTakingOrderDetailModalOperationButton(QString::fromLatin1(name), translated(key),
                                                                    std::move(icon), label);
    };
    auto onOff = [](bool on) { return translated(on ? "handpos.takingOrderPage.on" : "handpos.takingOrderPage.off"); };
    // Turns a member coroutine into a click handler. The sheet is passed to runFor as the owner of
    // the work.
    auto run = [this](auto work) { return [this, work] { runFor(this, [this, work] { return (this->*work)(); }); }; };

    auto* edit = make("PortraitPosTakingOrderDetailEdit", "handpos.takingOrderPage.edit",
                      icons::korGlyph(kEditGlyph, px(20), primary));
    // Two conditions have to hold: the order as a whole may be edited, and this line has something
    // to edit.
    edit->setEnabled(order && PortraitPosTableActions::isAllowToEdit(*order) &&
                     OrderLineSheetRules::isAllowToEdit(line, item));
    connect(edit, &QAbstractButton::clicked, this, run(&PortraitPosTakingOrderDetailModal::onEdit));
    auto* note =
        make("PortraitPosTakingOrderDetailNote", "handpos.takingOrderPage.note", asset("note-icon.svg", primary));
    connect(note, &QAbstractButton::clicked, this, [this] { setContent(Content::note); });
    auto* breakLine = make("PortraitPosTakingOrderDetailBreakLine", "handpos.takingOrderPage.breakline",
                           icons::korGlyph(kBreakLineGlyph, px(20), primary));
    // Reads on when a break line already follows the selected lines, the same test
    // toggleBreakLine() uses to choose between adding and removing, so label and action agree.
    breakLine->setStatus(onOff(order && OrderLineSheetRules::followingBreakLine(
                                            *order, context().container->read(seatNumberProvider), chosen)));
    connect(breakLine, &QAbstractButton::clicked, this, run(&PortraitPosTakingOrderDetailModal::toggleBreakLine));
    auto* discount = make("PortraitPosTakingOrderDetailDiscount", "handpos.takingOrderPage.discount",
                          asset("discount-icon.svg", primary));
    // The discount panel opens without a permission check; applyDiscount() asks when a value is
    // chosen. The price panel does it the other way round and asks before it opens.
    connect(discount, &QAbstractButton::clicked, this, [this] { setContent(Content::discount); });
    auto* price = make("PortraitPosTakingOrderDetailPriceOverride", "handpos.takingOrderPage.priceOverride",
                       asset("price-override-icon.svg", primary));
    connect(price, &QAbstractButton::clicked, this, run(&PortraitPosTakingOrderDetailModal::openPriceOverride));
    auto* comp =
        make("PortraitPosTakingOrderDetailComp", "handpos.takingOrderPage.comp", asset("comp-icon.svg", primary));
    comp->setStatus(onOff(OrderLineSheetRules::isComped(line)));
    connect(comp, &QAbstractButton::clicked, this, run(&PortraitPosTakingOrderDetailModal::comp));
    auto* togo = make("PortraitPosTakingOrderDetailTogo", "handpos.takingOrderPage.togo",
                      icons::korGlyph(kToGoGlyph, px(20), primary));
    togo->setStatus(onOff(line.orderType == QLatin1String("to go")));
    connect(togo, &QAbstractButton::clicked, this, run(&PortraitPosTakingOrderDetailModal::toGo));
    auto* special = make("PortraitPosTakingOrderDetailSpecialRequest", "handpos.takingOrderPage.specialRequest",
                         asset("special-request-icon.svg", primary));
    connect(special, &QAbstractButton::clicked, this, [this] {
        // The sheet stays open beneath the page.
        if (context().router) context().router->push(QStringLiteral("/special-request"));
    });
    auto* remove = make("PortraitPosTakingOrderDetailRemove", "handpos.takingOrderPage.delete",
                        asset("delete-icon.svg", kit::red), kit::red);
    connect(remove, &QAbstractButton::clicked, this, run(&PortraitPosTakingOrderDetailModal::handleDelete));
    const QList<QWidget*> buttons{edit, note, breakLine, discount, price, comp, togo, special, remove};
    // Fills two columns row by row: index 3 goes to row 1, column 1, and the ninth button, index
    // 8, stands alone in row 4.
    for (int i = 0; i < buttons.size(); ++i) grid->addWidget(buttons[i], i / 2, i % 2);
    // The buttons were made without naming a parent; they come under the panel when the grid joins
    // its layout.
    items->addLayout(grid);
    items->addSpacing(px(50));
    items->addStretch(1);
}

// The fields start from m_noteText and m_noteCents and write each change back to them. If the
// order changes while someone is typing, the rebuilt panel therefore shows the same text and
// amount again.
void PortraitPosTakingOrderDetailModal::buildNote(QVBoxLayout* column, const OrderDetail&)
{
    auto* items = scrolled(column, QStringLiteral("PortraitPosTakingOrderDetailNoteContent"));
    QWidget* owner = items->parentWidget();
    auto* title =
        handpos::label(owner, QStringLiteral("PortraitPosTakingOrderDetailNoteTitle"), dpText(15), QFont::Bold);
    title->setText(translated("handpos.takingOrderPage.addKitchenNote"));
    items->addWidget(title);
    auto* field = new QPlainTextEdit(owner);
    field->setObjectName(QStringLiteral("PortraitPosTakingOrderDetailNoteField"));
    setKind(field, "hhField");
    setTextSize(field, dpText(14));
    field->setPlaceholderText(translated("handpos.takingOrderPage.enterNote"));
    // Filled before textChanged is connected, so this does not run the handler below.
    field->setPlainText(m_noteText);
    field->setFixedHeight(QFontMetrics(field->font()).lineSpacing() * 5 + px(16));
    items->addWidget(field);
    auto* caption =
        handpos::label(owner, QStringLiteral("PortraitPosTakingOrderDetailNotePriceTitle"), dpText(13), QFont::Bold);
    caption->setText(translated("handpos.takingOrderPage.priceAdjustment"));
    items->addWidget(caption);
    auto* price = new HandposCentsField(QStringLiteral("PortraitPosTakingOrderDetailNotePrice"), QString(), owner);
    price->setCents(m_noteCents);
    items->addWidget(price);
    auto* row = new QHBoxLayout;
    auto* cancel =
        new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderDetailNoteCancel"), owner);
    cancel->setText(translated("handpos.takingOrderPage.cancel"));
    cancel->setFixedHeight(px(44));
    auto* save = new PortraitPosTakingOrderPrimaryButton(QStringLiteral("PortraitPosTakingOrderDetailNoteSave"), owner);
    save->setText(translated("handpos.takingOrderPage.saveChanges"));
    save->setFixedHeight(px(44));
    // The handler is not connected yet, so the starting look of the button has to be set by hand.
    save->setFaded(m_noteText.isEmpty());
    row->addWidget(cancel, 1);
    row->addWidget(save, 1);
    items->addLayout(row);
    items->addStretch(1);
    // Save follows the text alone: a price adjustment without a note leaves the button faded.
    connect(field, &QPlainTextEdit::textChanged, this, [this, field, save] {
        m_noteText = field->toPlainText();
        save->setFaded(m_noteText.isEmpty());
    });
    connect(price, &HandposCentsField::centsChanged, this, [this](qint64 c) { m_noteCents = c; });
    connect(cancel, &QAbstractButton::clicked, this, [this] { setContent(Content::operations); });
    connect(save, &QAbstractButton::clicked, this, [this, save] {
        if (save->isFaded()) return;  // an empty note is not saved
        // Text and amount are copied before the coroutine starts, so typing on while the request
        // runs does not change what is saved. The amount goes from cents to currency units, 250
        // becoming 2.50.
        const QString note = m_noteText;
        const double amount = double(m_noteCents) / 100.0;
        runFor(this, [this, note, amount] { return saveNote(note, amount); });
    });
    field->setFocus();
    // The body is not shown until rebuild() reaches its end, so the focus is asked for again once
    // the event loop runs. The timer is tied to the field and does nothing if the field has been
    // deleted by then.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

// Choosing a type or the custom entry changes a member and rebuilds the panel, because the labels,
// the presets and the custom field all depend on them. A preset is applied with one tap, a custom
// value through its own button.
void PortraitPosTakingOrderDetailModal::buildDiscount(QVBoxLayout* column, const OrderDetail& line)
{
    auto* items = scrolled(column, QStringLiteral("PortraitPosTakingOrderDetailDiscountContent"));
    QWidget* owner = items->parentWidget();
    auto* title =
        handpos::label(owner, QStringLiteral("PortraitPosTakingOrderDetailDiscountTitle"), dpText(15), QFont::Bold);
    title->setText(translated("handpos.takingOrderPage.selectPresetDiscount"));
    items->addWidget(title);
    auto* types = new QHBoxLayout;
    types->setSpacing(px(8));
    // The percent button comes first, matching m_amountMode, which setContent() resets to false.
    for (const bool amount : {false, true}) {
        auto* b = textButton(owner,
                             amount ? QStringLiteral("PortraitPosTakingOrderDetailDiscountAmount")
                                    : QStringLiteral("PortraitPosTakingOrderDetailDiscountPercent"),
                             amount ? QStringLiteral("$") : QStringLiteral("%"),
                             m_amountMode == amount ? Look::selected : Look::plain);
        // Switching the type also hides the custom field, so a number typed as a percentage is not
        // taken for an amount.
        connect(b, &QAbstractButton::clicked, this, [this, amount] {
            m_amountMode = amount;
            m_customShown = false;
            rebuild();
        });
        types->addWidget(b, 1);
    }
    items->addLayout(types);
    const auto data = storeDataOf(*context().container);
    // Without store data the call gets no suggestion and the built-in presets are offered.
    const QList<double> presets = OrderLineSheetRules::discountPresets(
        data ? data->surchargeSuggestionSettingDiscount : std::nullopt, m_amountMode);
    auto* row = new QHBoxLayout;
    row->setSpacing(px(8));
    for (int i = 0; i < presets.size(); ++i) {
        const double value = presets[i];
        auto* b = textButton(owner, QStringLiteral("PortraitPosTakingOrderDetailDiscountPreset-") + QString::number(i),
                             OrderLineSheetRules::presetLabel(value, m_amountMode));
        // The type is captured together with the value, so the tap applies what the label said
        // when the button was made.
        const bool amount = m_amountMode;
        connect(b, &QAbstractButton::clicked, this, [this, value, amount] {
            runFor(this, [this, value, amount] { return applyDiscount(value, amount); });
        });
        row->addWidget(b, 1);
    }
    auto* custom = textButton(owner, QStringLiteral("PortraitPosTakingOrderDetailDiscountCustom"),
                              translated("handpos.takingOrderPage.custom"));
    connect(custom, &QAbstractButton::clicked, this, [this] {
        m_customShown = true;
        rebuild();
    });
    row->addWidget(custom, 1);
    items->addLayout(row);
    if (m_customShown) {
        auto* customRow = new QHBoxLayout;
        auto* field = new QLineEdit(owner);
        field->setObjectName(QStringLiteral("PortraitPosTakingOrderDetailDiscountCustomField"));
        setKind(field, "hhField");
        setTextSize(field, dpText(14));
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setPlaceholderText(translated(m_amountMode ? "handpos.takingOrderPage.customDollar"
                                                          : "handpos.takingOrderPage.customPercent"));
        customRow->addWidget(field, 1);
        auto* apply = new PortraitPosTakingOrderPrimaryButton(
            QStringLiteral("PortraitPosTakingOrderDetailDiscountCustomApply"), owner);
        apply->setText(translated("handpos.takingOrderPage.apply"));
        apply->setFixedHeight(px(44));
        customRow->addWidget(apply);
        items->addLayout(customRow);
        const bool amount = m_amountMode;
        connect(apply, &QAbstractButton::clicked, this, [this, field, amount] {
            bool ok = false;
            // The conversion expects a point as the decimal separator whatever the system
            // language: "12.5" is read, "12,5" is not.
            const double value = field->text().trimmed().toDouble(&ok);
            // Written as a negation so that a value that is not a number is turned away too; every
            // comparison with it is false.
            if (!ok || !(value > 0)) return;  // not a number, or nothing to take off
            runFor(this, [this, value, amount] { return applyDiscount(value, amount); });
        });
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    // Offered only while the line carries a discount. The tap sends it as a discount of 0, so it
    // needs no value from the presets.
    if (!line.discountList.isEmpty()) {
        auto* remove = textButton(owner, QStringLiteral("PortraitPosTakingOrderDetailDiscountRemove"),
                                  translated("handpos.takingOrderPage.removeDiscount"), Look::dangerText);
        const bool amount = m_amountMode;
        connect(remove, &QAbstractButton::clicked, this,
                [this, amount] { runFor(this, [this, amount] { return removeDiscount(amount); }); });
        items->addWidget(remove);
    }
    auto* back = textButton(owner, QStringLiteral("PortraitPosTakingOrderDetailDiscountBack"),
                            translated("handpos.takingOrderPage.back"));
    connect(back, &QAbstractButton::clicked, this, [this] { setContent(Content::operations); });
    items->addWidget(back);
    items->addStretch(1);
}

// The field starts at the line's current price, which setContent() has put into m_priceCents, and
// writes each change back there so that a rebuild keeps the typed price. Whether that price needs
// approval is decided in applyPrice(), not here.
void PortraitPosTakingOrderDetailModal::buildPriceOverride(QVBoxLayout* column, const OrderDetail&)
{
    auto* items = scrolled(column, QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideContent"));
    QWidget* owner = items->parentWidget();
    auto* title = handpos::label(owner, QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideTitle"), dpText(15),
                                 QFont::Bold);
    title->setText(translated("handpos.takingOrderPage.enterNewPriceForItem"));
    items->addWidget(title);
    auto* field = new HandposCentsField(QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideField"),
                                        QStringLiteral("$ "), owner);
    // Set before the signal is connected further down, since the starting price is already in the
    // member.
    field->setCents(m_priceCents);
    items->addWidget(field);
    auto* row = new QHBoxLayout;
    auto* cancel = new PortraitPosTakingOrderMenuOperationButton(
        QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideCancel"), owner);
    cancel->setText(translated("handpos.takingOrderPage.cancel"));
    cancel->setFixedHeight(px(44));
    auto* apply = new PortraitPosTakingOrderPrimaryButton(
        QStringLiteral("PortraitPosTakingOrderDetailPriceOverrideApply"), owner);
    apply->setText(translated("handpos.takingOrderPage.apply"));
    apply->setFixedHeight(px(44));
    row->addWidget(cancel, 1);
    row->addWidget(apply, 1);
    items->addLayout(row);
    items->addStretch(1);
    connect(field, &HandposCentsField::centsChanged, this, [this](qint64 c) { m_priceCents = c; });
    connect(cancel, &QAbstractButton::clicked, this, [this] { setContent(Content::operations); });
    connect(apply, &QAbstractButton::clicked, this, [this] {
        // Back from cents to currency units: 1299 becomes 12.99.
        const double price = double(m_priceCents) / 100.0;
        runFor(this, [this, price] { return applyPrice(price); });
    });
    field->setFocus();
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

// The reasons come from the store's data. Without any there are no chips to pick, so the confirm
// button stays disabled and Cancel leads back to the operations.
void PortraitPosTakingOrderDetailModal::buildReasons(QVBoxLayout* column)
{
    auto* items = scrolled(column, QStringLiteral("PortraitPosTakingOrderDetailRemoveContent"));
    QWidget* owner = items->parentWidget();
    auto* title =
        handpos::label(owner, QStringLiteral("PortraitPosTakingOrderDetailRemoveTitle"), dpText(15), QFont::Bold);
    title->setText(translated("handpos.takingOrderPage.deleteReason"));
    items->addWidget(title);
    const auto data = storeDataOf(*context().container);
    auto* chips = new QGridLayout;
    chips->setSpacing(px(8));
    int i = 0;
    if (data)
        for (const VoidReason& r : data->deleteItemReasons) {
            // A reason without a name becomes an empty text. Its chip can be tapped, but an empty
            // reason does not enable the confirm button.
            const QString name = r.name.value_or(QString());
            auto* chip =
                textButton(owner, QStringLiteral("PortraitPosTakingOrderDetailRemoveReason-") + QString::number(i),
                           name, m_reason && *m_reason == name ? Look::chosenRed : Look::plain);
            // The rebuild repaints the chips, so just the new one is red, and works out again
            // whether the confirm button is enabled.
            connect(chip, &QAbstractButton::clicked, this, [this, name] {
                m_reason = name;
                rebuild();
            });
            chips->addWidget(chip, i / 2, i % 2);
            ++i;
        }
    items->addLayout(chips);
    items->addStretch(1);
    auto* row = new QHBoxLayout;
    auto* cancel = new PortraitPosTakingOrderMenuOperationButton(
        QStringLiteral("PortraitPosTakingOrderDetailRemoveCancel"), owner);
    cancel->setText(translated("handpos.takingOrderPage.cancel"));
    cancel->setFixedHeight(px(44));
    auto* confirm = textButton(owner, QStringLiteral("PortraitPosTakingOrderDetailRemoveConfirm"),
                               translated("handpos.takingOrderPage.confirmRemove"), Look::danger);
    confirm->setEnabled(m_reason && !m_reason->isEmpty());
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    items->addLayout(row);
    connect(cancel, &QAbstractButton::clicked, this, [this] { setContent(Content::operations); });
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        if (!m_reason || m_reason->isEmpty()) return;
        // Copied because deleteNow() closes the sheet, while the reason is still needed for the
        // request.
        const QString reason = *m_reason;
        runFor(this, [this, reason] { return deleteNow(reason); });
    });
}

// ---- the actions ----

void PortraitPosTakingOrderDetailModal::updateReference(const OrderPtr& answer)
{
    // A missing answer leaves the stored reference as it is.
    if (!answer || !context().container) return;
    // The new reference points at the line inside the answered order and shares ownership of that
    // order, so the line stays valid without being copied. step() counts from these references:
    // without the update, a second plus on a quantity of 2 would send 3 again instead of 4.
    for (const OrderSeat& seat : answer->seatList)
        for (const OrderDetail& l : seat.detailsList)
            if (l.id == m_lineId)
                context()
                    .container->notifier(selectedOrderItemsProvider)
                    ->upsertReference(m_lineId, std::shared_ptr<const OrderDetail>(answer, &l));
}

// Changes each selected line by one, starting from its stored reference: quantities of 2 and 4
// become 3 and 5. The lines may differ, so each is sent with its own new quantity.
QCoro::Task<> PortraitPosTakingOrderDetailModal::step(bool add)
{
    auto selected = context().container->notifier(selectedOrderItemsProvider);
    const QList<SelectedOrderItem> items = selection();
    QList<std::pair<SelectedOrderItem, int>> quantities;
    bool atOne = false;
    for (const SelectedOrderItem& s : items) {
        const auto record = selected->reference<OrderDetail>(s.id);
        // An item without a stored line has no quantity to count from and is left out of the
        // request.
        if (!record) continue;
        if (record->quantity == 1) atOne = true;
        quantities.append({s, record->quantity + (add ? 1 : -1)});
    }
    // A single line at 1 is enough to turn the minus into deletion of the whole selection. This
    // has to come before the permission check for reductions, since handleDelete() makes its own
    // check.
    if (!add && atOne) {
        auto deleting = handleDelete();
        // Awaits in this class go through guardedBy, which ends the coroutine with OwnerGone when
        // the sheet is gone, so the code after it may use members.
        co_await guardedBy(this, deleting);
        co_return;
    }
    if (!add) {
        // Only a smaller quantity needs this permission; a plus goes straight to the request.
        auto checking = handpos::checkPermission(context(), {StaffPermission::qtyReduction});
        const bool allowed = co_await guardedBy(this, checking);
        if (!allowed) co_return;
    }
    if (quantities.isEmpty()) co_return;
    auto setting = context().container->notifier(takingOrderProvider)->setItemQuantity(quantities);
    const OrderPtr answer = co_await guardedBy(this, setting);
    updateReference(answer);
}

// Unsent lines are deleted at once and without a reason. As soon as one selected line has been
// sent, the member needs the delete permission and the reasons panel opens; its confirm button
// then calls deleteNow().
QCoro::Task<> PortraitPosTakingOrderDetailModal::handleDelete()
{
    const OrderPtr order = context().container->read(takingOrderProvider);
    if (!order) co_return;
    if (OrderLineSheetRules::anySent(*order, selection())) {
        auto checking = handpos::checkPermission(context(), {StaffPermission::deleteItem});
        const bool allowed = co_await guardedBy(this, checking);
        if (allowed) setContent(Content::remove);
        co_return;
    }
    auto deleting = deleteNow(std::nullopt);
    co_await guardedBy(this, deleting);
}

QCoro::Task<> PortraitPosTakingOrderDetailModal::deleteNow(std::optional<QString> reason)
{
    // The sheet closes before the request; the rest no longer needs it.
    const PageContext ctx = context();
    // Taken before finish(), because selection() reads through the sheet. The same goes for the
    // context, which is copied so the container can still be reached afterwards.
    const QList<SelectedOrderItem> items = selection();
    finish();
    auto orders = ctx.container->notifier(takingOrderProvider);
    auto selected = ctx.container->notifier(selectedOrderItemsProvider);
    auto deleting = orders->deleteItems(items, reason);
    co_await deleting;  // unguarded: no this after the await; only locals from here on (the sheet has closed)
    // Cleared after the request has returned, so deleteItems works while the items are still
    // selected.
    selected->clearSelection();
}

// Hands the line over to the options sheet. The selection, its reference and the request body are
// all set before that sheet is created, so it finds them in place.
QCoro::Task<> PortraitPosTakingOrderDetailModal::onEdit()
{
    const auto shown = line();
    const StoreSnapshotPtr store = context().container->read(storeSnapshotProvider);
    if (!shown || !store) co_return;
    const MenuMenuItemPtr row = store->getMenuBookItem(shown->menuID.value_or(0), shown->menuItemID);
    // The same lookup as for the Edit button is made again, because the store or the order may
    // have changed since the button was built.
    if (!row || !row->menuItem) co_return;
    auto selected = context().container->notifier(selectedOrderItemsProvider);
    // Editing concerns one line, so a selection of several is narrowed to the one shown here.
    selected->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(m_seatIndex, *shown));
    selected->upsertReference(m_lineId, std::make_shared<const OrderDetail>(*shown));
    context().container->notifier(orderDetailRequestProvider)->setReqBodyWithOrderDetail(*shown);
    auto* sheet = new PortraitPosTakingOrderOptionsModal(context(), row->menuItem, shown->menuID.value_or(0), true);
    auto asking = sheet->ask();
    co_await guardedBy(this, asking);
}

QCoro::Task<> PortraitPosTakingOrderDetailModal::saveNote(QString note, double price)
{
    auto saving = context().container->notifier(takingOrderProvider)->addItemNote(selection(), note, price);
    co_await guardedBy(this, saving);
    // Reached once the request has come back without an exception; if it throws, the panel stays
    // open with the typed note and price.
    setContent(Content::operations);
}

// Permission is asked when the value is applied, so a refusal leaves the discount panel as it was
// and another value can be tried.
QCoro::Task<> PortraitPosTakingOrderDetailModal::applyDiscount(double value, bool amount)
{
    auto checking = handpos::checkPermission(context(), {StaffPermission::discountAll});
    const bool allowed = co_await guardedBy(this, checking);
    if (!allowed) co_return;
    // A percentage is sent as a fraction and an amount as it is: 15 percent becomes 0.15, 5
    // dollars stay 5.
    auto discounting =
        context()
            .container->notifier(takingOrderProvider)
            ->discountItems(selection(), kItemDiscount, amount ? QStringLiteral("amount") : QStringLiteral("percent"),
                            amount ? value : value / 100.0);
    co_await guardedBy(this, discounting);
    setContent(Content::operations);
}

// There is no separate call for removal: the same discount is sent with a value of 0, under the
// type the panel currently shows. No permission is asked for this.
QCoro::Task<> PortraitPosTakingOrderDetailModal::removeDiscount(bool amount)
{
    auto removing = context()
                        .container->notifier(takingOrderProvider)
                        ->discountItems(selection(), kItemDiscount,
                                        amount ? QStringLiteral("amount") : QStringLiteral("percent"), 0);
    co_await guardedBy(this, removing);
    setContent(Content::operations);
}

// There are two ways in. A member with the markup permission gets the panel at once, with the
// current price as the floor. Anyone else goes through the check for the full override and gets
// the panel without that floor.
QCoro::Task<> PortraitPosTakingOrderDetailModal::openPriceOverride()
{
    const auto shown = line();
    if (!shown) co_return;
    const auto staff = context().container->notifier(staffServiceProvider)->currentStaff();
    if (StaffService::hasPermission(staff, StaffPermission::priceOverrideMarkup)) {
        setContent(Content::priceOverride, OrderLineSheetRules::currentPrice(*shown));
        co_return;
    }
    auto checking = handpos::checkPermission(context(), {StaffPermission::priceOverride});
    const bool allowed = co_await guardedBy(this, checking);
    if (allowed) setContent(Content::priceOverride);
}

QCoro::Task<> PortraitPosTakingOrderDetailModal::applyPrice(double price)
{
    // Stays empty unless someone had to approve. With a floor of 10.00, a price of 10.00 or 12.00
    // goes straight through, while 9.99 asks for approval first.
    std::optional<QString> staffName;
    // Compared in cents, as the field shows both.
    if (m_floor && Cents::fromAmount(price) < Cents::fromAmount(*m_floor)) {
        // Lower than a markup-only member may go: someone with the override approves.
        auto asking = handpos::askStaff(context(), {StaffPermission::priceOverride});
        const std::optional<Staff> approver = co_await guardedBy(this, asking);
        if (!approver) co_return;  // the panel keeps the typed price
        // The approver's name travels with the request, so the override carries who allowed it.
        staffName = approver->nickName;
    }
    auto overriding =
        context().container->notifier(takingOrderProvider)->priceOverrideItems(selection(), price, staffName);
    co_await guardedBy(this, overriding);
    setContent(Content::operations);
}

// Asks for permission first, as this is applied with one tap and has no panel of its own. The on
// or off status follows when the changed order rebuilds the sheet.
QCoro::Task<> PortraitPosTakingOrderDetailModal::comp()
{
    auto checking = handpos::checkPermission(context(), {StaffPermission::comp});
    const bool allowed = co_await guardedBy(this, checking);
    if (!allowed) co_return;
    auto comping = context().container->notifier(takingOrderProvider)->compItems(selection());
    co_await guardedBy(this, comping);
}

// Passes just the selection and no target type, asks for no permission and stays on the operations
// panel.
QCoro::Task<> PortraitPosTakingOrderDetailModal::toGo()
{
    auto marking = context().container->notifier(takingOrderProvider)->itemOrderType(selection());
    co_await guardedBy(this, marking);
}

// Adds a break line after the selection when none follows it yet, and removes the existing one
// otherwise. The order is read once at the start, so both decisions below look at the same state.
QCoro::Task<> PortraitPosTakingOrderDetailModal::toggleBreakLine()
{
    const OrderPtr order = context().container->read(takingOrderProvider);
    if (!order) co_return;
    const QList<SelectedOrderItem> items = selection();
    const int seat = context().container->read(seatNumberProvider);
    // Adding goes through the order's notifier; the removal further down calls the service
    // directly and has to store the answer itself.
    if (!OrderLineSheetRules::followingBreakLine(*order, seat, items)) {
        auto adding = context().container->notifier(takingOrderProvider)->breakLine(items);
        co_await guardedBy(this, adding);
        co_return;
    }
    // Remove the break line that follows the first selected line.
    const QList<SelectedOrderItem> first =
        items.isEmpty() ? QList<SelectedOrderItem>{} : QList<SelectedOrderItem>{items.first()};
    // Looks again with the first item alone. With a single line selected this finds the same break
    // line as the test above; if none follows the first item, nothing is removed.
    const auto following = OrderLineSheetRules::followingBreakLine(*order, seat, first);
    if (!following) co_return;
    const auto staff = context().container->notifier(staffServiceProvider)->currentStaff();
    // One entry describing the break line to delete, sent below inside an array. Without a
    // signed-in member deletedBy is null rather than an empty name.
    Json row = {{"itemID", following->id.value_or(QString()).toStdString()},
                {"itemType", "detail"},
                {"deletedBy", staff ? Json(staff->nickName.toStdString()) : Json(nullptr)},
                {"deleteReason", "Remove Break Line"}};
    try {
        ApiService api;
        auto deleting = api.orderDetail().deleteItemsV2(Json::array({row}));
        Order answer = co_await guardedBy(this, deleting);
        // Storing the answered order is what makes the removal visible: the watch set up in the
        // constructor sees the new order and rebuilds the sheet.
        auto setting = context().container->notifier(takingOrderProvider)->setOrder(std::move(answer));
        co_await guardedBy(this, setting);
    } catch (const OwnerGone&) {
        // Passed on so that a closed sheet ends this coroutine and is not logged as a failed
        // removal.
        throw;
    } catch (const std::exception& e) {
        // Any other failure ends here in the log. If the request itself failed, no new order was
        // stored, so the button still reads on and can be tapped again.
        qDebug().noquote() << "break line removal failed:" << e.what();
    }
}
