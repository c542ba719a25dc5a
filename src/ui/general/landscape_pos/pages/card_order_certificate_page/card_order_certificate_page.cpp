/*
 * Builds the certificate sale page from a list of lines with totals, a column of quantity actions
 * and a grid of tiles, and drives the card order behind them. Taps start coroutines through run().
 * Adding a certificate or setting a quantity brings back a whole CardOrder, which take() stores
 * before _buildDetails() redraws the sidebar from it, so the widgets hold no order state of their
 * own. The action buttons and the quantity popup both end in _setQuantity, which works on the
 * selected line.
 */
#include "ui/general/landscape_pos/pages/card_order_certificate_page/card_order_certificate_page.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "models/orvo/data/data.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/card_order_start.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kPayGlyph = 62148;
constexpr int kAddGlyph = 62320;
constexpr int kMinusGlyph = 62319;
constexpr int kDeleteGlyph = 62150;
constexpr int kCertificateGlyph = 62139;
// Sets the wrap of the grid and also which column takes the spare width.
constexpr int kTileColumns = 10;

}  // namespace

// ---- sidebar line ----

CardOrderPageCertificateSidebarDetail::CardOrderPageCertificateSidebarDetail(
    const CardOrderDetail& detail, bool selected, std::function<void(QString)> onSelect,
    std::function<void(QString)> onQuantityRequest, QWidget* parent)
    : QWidget(parent), m_id(detail.id), m_onSelect(std::move(onSelect))
{
    // A QWidget subclass doesn't paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setKind(this, "certificateLine");
    setLookState(this, selected ? "selected" : "");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::r(8), kit::r(6), kit::r(8), kit::r(6));
    row->setSpacing(kit::r(8));
    SimpleButtonOptions qty;
    qty.backgroundColor = kit::white;
    qty.foregroundColor = kit::black;
    qty.fontSize = 14;
    qty.width = kit::r(40);
    qty.height = kit::r(28);
    // The callback keeps its own copy of the id, because detail is only a reference to the
    // caller's data and the button outlives this constructor.
    auto* quantity = new SimpleButton(
        QString::number(detail.quantity), [onQuantityRequest, id = detail.id] { onQuantityRequest(id); }, qty, this);
    quantity->setObjectName(QStringLiteral("CertificateLineQuantity"));
    row->addWidget(quantity);
    auto* number = tipsharing::plainLabel(this, QStringLiteral("CertificateLineNumber"), 14);
    number->setText(detail.cardNumber);
    row->addWidget(number, 1);
    auto* amount = tipsharing::plainLabel(this, QStringLiteral("CertificateLineAmount"), 14);
    amount->setText(MathUtils::currencyFormat(detail.subtotalAmount));
    row->addWidget(amount);
    if (selected) {
        setKind(number, "onPrimaryText");
        setKind(amount, "onPrimaryText");
    }
}

void CardOrderPageCertificateSidebarDetail::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the line selects nothing, so a press can be called off by dragging away.
    // The callback makes the page rebuild its lines, this one included, so it should stay the last
    // thing done here.
    if (rect().contains(event->position().toPoint()) && m_onSelect) m_onSelect(m_id);
}

// ---- actions ----

CardOrderPageCertificateSidebarActions::CardOrderPageCertificateSidebarActions(std::function<void()> onDelete,
                                                                               std::function<void(int)> onChange,
                                                                               QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(6), kit::r(6), kit::r(6), kit::r(6));
    column->setSpacing(kit::r(12));
    struct Action {
        int glyph;
        const char* key;
        const char* name;
        std::function<void()> run;
    };
    // Add and minus share one callback and differ only in the step of 1 or -1. Delete has its own,
    // which takes no amount.
    const Action actions[] = {{kAddGlyph, "cardOrderPage.add", "CertificateAdd", [onChange] { onChange(1); }},
                              {kMinusGlyph, "cardOrderPage.minus", "CertificateMinus", [onChange] { onChange(-1); }},
                              {kDeleteGlyph, "cardOrderPage.delete", "CertificateDelete", onDelete}};
    for (const Action& a : actions) {
        KORIconTextButton::Icon icon;
        icon.width = kit::r(70);
        icon.height = kit::r(70);
        icon.iconFontSize = 24;
        icon.text = Translator::tr(QString::fromLatin1(a.key));
        icon.textFontSize = 12;
        icon.textColor = kit::black;
        icon.iconColor = kit::black;
        icon.backgroundColor = kit::white;
        auto* button = new KORIconTextButton(a.glyph, a.run, icon, this);
        button->setObjectName(QString::fromLatin1(a.name));
        column->addWidget(button);
    }
    // Takes the height left over, which keeps the buttons together at the top.
    column->addStretch(1);
}

// ---- tiles ----

CardOrderPageCertificateCertificates::CardOrderPageCertificateCertificates(const QList<Certificate>& certificates,
                                                                           std::function<void(int)> onAdd,
                                                                           QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kit::r(12), kit::r(12), kit::r(12), kit::r(12));
    grid->setSpacing(kit::r(12));
    // The position in the list decides the cell, while the id goes into the callback and the
    // object names. Reordering the certificates therefore moves the tiles without changing what a
    // tap adds.
    for (int i = 0; i < certificates.size(); ++i) {
        const Certificate& c = certificates[i];
        auto* cell = new QWidget(this);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kit::r(4));
        KORIconTextButton::Icon icon;
        icon.width = kit::r(120);
        icon.height = kit::r(120);
        icon.iconFontSize = 36;
        icon.text = c.name;
        icon.textFontSize = 14;
        icon.fontWeight = QFont::DemiBold;
        icon.textColor = kit::white;
        icon.foregroundColor = kit::white;
        icon.iconColor = kit::white;
        icon.backgroundColor = currentTheme().primary;
        auto* tile = new KORIconTextButton(
            kCertificateGlyph, [onAdd, id = c.id] { onAdd(id); }, icon, cell);
        tile->setObjectName(QStringLiteral("CertificateTile_%1").arg(c.id));
        // The window's style sheet outranks the caption's palette: the look names the colour.
        if (auto* caption = tile->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText")))
            setKind(caption, "onPrimaryText");
        column->addWidget(tile);
        auto* price = tipsharing::plainLabel(cell, QStringLiteral("CertificatePrice_%1").arg(c.id), 14);
        price->setText(MathUtils::currencyFormat(c.price));
        price->setAlignment(Qt::AlignCenter);
        column->addWidget(price);
        // Fills row by row: the certificate at index 23 goes to row 2, column 3.
        grid->addWidget(cell, i / kTileColumns, i % kTileColumns, Qt::AlignTop | Qt::AlignLeft);
    }
    // Stretches a row below the last tile so that the tiles stay at the top. With 23 certificates
    // rows 0 to 2 are used and row 3 stretches; with 20, rows 0 and 1 are used and it is still row
    // 3.
    grid->setRowStretch(int(certificates.size() / kTileColumns) + 1, 1);
    // Tiles use columns 0 to 9, so column 10 is empty and takes the width left over on the right.
    grid->setColumnStretch(kTileColumns, 1);
}

// ---- the page ----

CardOrderCertificatePage::CardOrderCertificatePage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("CardOrderCertificatePage"));
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* sidebar = new QWidget(body);
    sidebar->setObjectName(QStringLiteral("CertificateSidebar"));
    sidebar->setAttribute(Qt::WA_StyledBackground);
    setKind(sidebar, "certificateSidebar");
    sidebar->setFixedWidth(kit::r(340));
    auto* side = new QVBoxLayout(sidebar);
    side->setContentsMargins(0, 0, 0, kit::r(8));
    side->setSpacing(kit::r(6));
    auto* head = new QWidget(sidebar);
    head->setAttribute(Qt::WA_StyledBackground);
    setKind(head, "certificateHead");
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(kit::r(8), kit::r(6), kit::r(8), kit::r(6));
    for (const char* key : {"cardOrderPage.qty", "cardOrderPage.number", "cardOrderPage.price"}) {
        auto* h = tipsharing::plainLabel(head, QStringLiteral("CertificateHead"), 12);
        // The heading carries its translation key with it, and retranslate() reads the key back to
        // set the text.
        h->setProperty("textKey", QString::fromLatin1(key));
        // Only the number heading stretches, as the number label does in each line, so that
        // headings and values share the same layout.
        headRow->addWidget(h, QLatin1String(key) == QLatin1String("cardOrderPage.number") ? 1 : 0);
        m_heads.append(h);
    }
    side->addWidget(head);
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(kit::r(6), kit::r(6), kit::r(6), kit::r(6));
    m_rows->setSpacing(kit::r(6));
    // Keeps a short list at the top. Lines are inserted by index from 0, which puts them ahead of
    // this stretch.
    m_rows->addStretch(1);
    side->addWidget(tipsharing::whiteScrollArea(sidebar, m_list, QStringLiteral("CertificateLines")), 1);
    // Kept because _buildDetails() has to put a new totals block into this layout at the right
    // place.
    m_side = side;
    ButtonOptions pay;
    pay.height = kit::r(60);
    pay.fontSize = 22;
    pay.margin = QMargins(kit::r(8), 0, kit::r(8), 0);
    pay.action = [this] { run([this] { return _payClick(); }); };
    m_pay = new Button(pay, sidebar);
    m_pay->setObjectName(QStringLiteral("CertificatePay"));
    side->addWidget(m_pay);
    row->addWidget(sidebar);

    // Deleting is setting the selected line's quantity to 0; there is no separate delete call.
    row->addWidget(new CardOrderPageCertificateSidebarActions(
        [this] { run([this] { return _setQuantity(0); }); },
        [this](int change) { run([this, change] { return _setQuantityChangeRequest(change); }); }, body));

    // Without store data the page still opens, with no tiles.
    const auto data = storeData();
    row->addWidget(new CardOrderPageCertificateCertificates(
                       data ? data->certificates : QList<Certificate>(),
                       [this](int id) { run([this, id] { return _addCertificate(id); }); }, body),
                   1);

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Must come after the pay button has been added, because the first build finds the place of
    // the totals by counting from the end of the sidebar layout.
    _buildDetails();
}

// Stores the server's order and settles the selection before redrawing. The line to keep stays
// selected if the order still has it; otherwise the last line is taken, or none if the order is
// empty. With lines A, B and C, setting B to 0 so that the answer holds only A and C moves the
// selection to C.
void CardOrderCertificatePage::take(const CardOrder& order, std::optional<QString> keep)
{
    m_order = order;
    const auto& lines = order.detailsList;
    const bool kept =
        keep && std::any_of(lines.begin(), lines.end(), [&](const CardOrderDetail& d) { return d.id == *keep; });
    if (kept)
        m_selected = keep;
    else if (!lines.isEmpty())
        m_selected = lines.last().id;
    else
        m_selected.reset();
    _buildDetails();
}

// Redraws lines, totals and payments from m_order and m_selected. Whatever changes either of them
// has to call this afterwards, or the sidebar shows the old state.
void CardOrderCertificatePage::_buildDetails()
{
    tipsharing::clearRows(m_rows);
    // Before the first certificate there is no order, and a default one lets the same code draw
    // the empty sidebar.
    const CardOrder order = m_order.value_or(CardOrder{});
    for (int i = 0; i < order.detailsList.size(); ++i) {
        const CardOrderDetail& d = order.detailsList[i];
        // The line gets callbacks instead of a pointer to the page: a tap on it only moves the
        // selection and redraws locally, while its quantity button starts a coroutine that asks
        // for a number.
        auto* line = new CardOrderPageCertificateSidebarDetail(
            d, m_selected && *m_selected == d.id,
            [this](QString id) {
                m_selected = id;
                _buildDetails();
            },
            [this](QString id) { run([this, id] { return _setQuantityRequest(id); }); }, m_list);
        line->setObjectName(QStringLiteral("CertificateLine_%1").arg(i));
        m_rows->insertWidget(i, line);
    }

    // The totals are drawn anew with each order.
    const int at = m_totals ? m_side->indexOf(m_totals) : m_side->count() - 1;
    if (m_totals) {
        // Out of the page at once, so that its labels are never found beside the new ones.
        m_totals->hide();
        // Leaving the parent also takes the block out of the sidebar layout, which is why its
        // index was read before this. From here no parent would delete it, so deleteLater() has
        // to.
        m_totals->setParent(nullptr);
        m_totals->deleteLater();
    }
    m_totals = new QWidget(m_side->parentWidget());
    auto* totals = new QVBoxLayout(m_totals);
    totals->setContentsMargins(kit::r(12), 0, kit::r(12), 0);
    // On the first build the layout holds the head, the list and the pay button, so the index is 2
    // and the totals land just above the button. Later builds put the new block where the old one
    // was.
    m_side->insertWidget(at, m_totals);
    // Adds one row of caption and amount, and returns both labels so that the caller can restyle
    // them, as is done for the grand total.
    auto add = [&](const QString& name, const QString& caption, double amount, double size, int weight) {
        auto* line = new QHBoxLayout;
        auto* c = tipsharing::plainLabel(m_totals, name + QStringLiteral("Label"), size, weight);
        c->setText(caption);
        auto* v = tipsharing::plainLabel(m_totals, name, size, weight);
        v->setText(MathUtils::currencyFormat(amount));
        line->addWidget(c, 1);
        line->addWidget(v);
        totals->addLayout(line);
        return std::pair{c, v};
    };
    add(QStringLiteral("CertificateSubtotal"), text(QStringLiteral("cardOrderPage.subtotal")), order.subtotalAmount, 16,
        -1);
    // An order without tips gets no tips row at all, not a row of zero.
    if (order.tipsAmount > 0)
        add(QStringLiteral("CertificateTips"), text(QStringLiteral("cardOrderPage.tips")), order.tipsAmount, 16, -1);
    auto [totalCaption, totalValue] =
        add(QStringLiteral("CertificateTotal"), text(QStringLiteral("cardOrderPage.total")), order.totalAmount, 20,
            QFont::DemiBold);
    setKind(totalCaption, "certificateTotal");
    setKind(totalValue, "certificateTotal");
    // A payment is captioned with its note if it has one, and otherwise with its type.
    for (int i = 0; i < order.paymentList.size(); ++i)
        add(QStringLiteral("CertificatePayment_%1").arg(i),
            order.paymentList[i].paymentTypeNote.isEmpty() ? order.paymentList[i].paymentType
                                                           : order.paymentList[i].paymentTypeNote,
            order.paymentList[i].paidAmount, 14, -1);
}

CardOrderCertificatePage::~CardOrderCertificatePage()
{
    // Leaving the page lets go of the card order it built.
    if (m_order) cardorder::release(container());
}

// Makes sure there is an order, then adds one certificate to it. A failure is logged and leaves
// the order and the selection on the page as they were.
QCoro::Task<> CardOrderCertificatePage::_addCertificate(int certificateId)
{
    try {
        if (!m_order) {
            // The task is a named local, so it lives in the coroutine frame for as long as
            // guarded() is awaited.
            auto starting =
                cardorder::startOrder(this, [](int staff) { return CardOrderService::createCertificateOrder(staff); });
            // If no order was started, there is nothing to add the certificate to, and the tap
            // ends here.
            if (!co_await guarded(starting)) co_return;
        }
        auto adding = CardOrderService::createCertificateDetail(certificateId);
        const std::optional<CardOrder> order = co_await guarded(adding);
        // No line is named to keep, so take() selects the last line of the answer.
        if (order) take(*order, std::nullopt);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Certificate not added: ") + exceptionText(e));
    }
}

// Sets the selected line's quantity on the server and redraws from the answer. Without a selection
// it does nothing; 0 is allowed and is what the delete button sends.
QCoro::Task<> CardOrderCertificatePage::_setQuantity(int quantity)
{
    if (!m_selected) co_return;
    // Copied before the await, because a tap on another line can change m_selected meanwhile. The
    // answer then selects the line that was changed.
    const QString line = *m_selected;
    try {
        // Keeps the request within 0 to kMaxQuantity: -1 becomes 0 and 1200 becomes 999.
        auto setting = CardOrderService::setCardDetailQuantity(line, std::clamp(quantity, 0, kMaxQuantity));
        const std::optional<CardOrder> order = co_await guarded(setting);
        if (order) take(*order, line);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Certificate quantity not set: ") + exceptionText(e));
    }
}

// Asks for a quantity and passes it on to _setQuantity. The id is taken by value because the
// coroutine outlives the callback that started it.
QCoro::Task<> CardOrderCertificatePage::_setQuantityRequest(QString lineId)
{
    // The line is selected first because _setQuantity takes no id and works on the selection.
    m_selected = lineId;
    _buildDetails();
    NumberInputPopup::Options options;
    options.cancelGivesNone = true;
    auto* popup =
        new NumberInputPopup(context(), QStringLiteral("Enter Quantity"), NumberInputPopup::Kind::Int, options);
    popup->setDismissible(false);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> typed = co_await guarded(asking);
    // A cancelled popup, a zero or a negative number changes nothing, so a line can't be removed
    // by typing 0.
    if (!typed || typed->number <= 0) co_return;
    // The limit is applied while the number is still a double, since converting one too large for
    // an int would be undefined. Typing 5000000000 gives 999.
    auto setting = _setQuantity(int(std::min<double>(typed->number, kMaxQuantity)));
    co_await guarded(setting);
}

// Moves the quantity by a step from the value in the last stored order: 3 with -1 sends 2, and 999
// with 1 stays at 999. Minus on a quantity of 1 sends 0, just as delete does.
QCoro::Task<> CardOrderCertificatePage::_setQuantityChangeRequest(int change)
{
    if (!m_selected || !m_order) co_return;
    const auto& lines = m_order->detailsList;
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const CardOrderDetail& d) { return d.id == *m_selected; });
    if (it == lines.end()) co_return;
    // The new quantity is worked out before anything is awaited. The iterator points into m_order,
    // which take() replaces when the answer arrives.
    auto setting = _setQuantity(std::min(it->quantity + change, kMaxQuantity));
    co_await guarded(setting);
}

QCoro::Task<> CardOrderCertificatePage::_payClick()
{
    // An order whose lines have all been removed counts as empty too, so payment is never opened
    // for it.
    if (!m_order || m_order->detailsList.isEmpty()) {
        InfoAlert::show(context(), text(QStringLiteral("alert.orderEmpty")));
        co_return;
    }
    router().push(CardPaymentRoute(*m_order));
}

void CardOrderCertificatePage::retranslate()
{
    for (QLabel* h : m_heads) h->setText(text(h->property("textKey").toString()));
    m_pay->setLabel(text(QStringLiteral("cardOrderPage.pay")));
    // The captions of the totals are made in _buildDetails(), so a new language needs a rebuild.
    // During set-up this is left out, as the constructor does its own build.
    if (!settingUp()) _buildDetails();
}
