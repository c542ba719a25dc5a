/*
 * Three tender views for the payment page follow one pattern: the constructor builds the widgets,
 * changes of state end in redraw(), and a payment goes through the taking-order notifier with
 * run(), whose result handler calls the paid action. The voucher view derives what it shows from
 * its copy of the order, so a new order refreshes it whole. The coupon view keeps a single integer
 * whose unit depends on the chosen tab. The certificate view loads its list after it is built and
 * keeps a quantity per entry. Sums are made in integer cents; decimals appear just for display and
 * for the coupon call.
 */
#include <nlohmann/json.hpp>

#include "ui/general/landscape_pos/pages/payment_page/dialog/voucher_views.h"

#include <cmath>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include "providers/taking_order.h"
#include "services/cloud/cloud_service.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

using tenderview::money;
using tenderview::plainLabel;

namespace {

constexpr int kViewWidth = 600;
constexpr int kSearchGlyph = 0xF52A;
constexpr int kDeleteGlyph = 0xF4CE;
// The cap stands for $9,999,999.99. CouponView::key() applies it after each digit, so the next
// multiplication by ten stays far inside qint64.
constexpr qint64 kMaxCents = 999'999'999;

// The stretch between the labels holds the caption at the left edge and the value at the right.
// The returned layout has no parent yet: the caller has to pass it to addLayout(), which takes
// ownership.
QHBoxLayout* captionRow(QLabel* caption, QLabel* value)
{
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addStretch(1);
    row->addWidget(value);
    return row;
}

}  // namespace

// ---- VoucherView ----

VoucherView::VoucherView(const PageContext& context, Order order, std::function<void()> onClose,
                         std::function<void()> onPaid)
    : OverlayOf(context), m_order(std::move(order)), m_onClose(std::move(onClose)), m_onPaid(std::move(onPaid))
{
    setObjectName(QStringLiteral("VoucherView"));
    setKind(this, "panel");
    // The header pointer is filled in by this call, and retranslate() and applyTheme() use it
    // without a check, so the frame has to be made before either of them can run.
    auto* root = tenderview::frame(this, m_header, m_onClose, 10);
    m_dueCaption = plainLabel(QStringLiteral("VoucherViewAmountDueCaption"), 18, this);
    m_due = plainLabel(QStringLiteral("VoucherViewAmountDue"), 18, this);
    root->addLayout(captionRow(m_dueCaption, m_due));
    m_voucherCaption = plainLabel(QStringLiteral("VoucherViewVoucherAmountCaption"), 18, this);
    m_voucher = plainLabel(QStringLiteral("VoucherViewVoucherAmount"), 18, this);
    root->addLayout(captionRow(m_voucherCaption, m_voucher));

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("VoucherViewBox"));
    box->setFrameShape(QFrame::Box);
    auto* boxColumn = new QVBoxLayout(box);
    auto* inputRow = new QHBoxLayout;
    m_input = new QLineEdit(box);
    m_input->setObjectName(QStringLiteral("VoucherViewInput"));
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setFixedSize(250, 44);
    auto* searchButton = new QPushButton(box);
    searchButton->setObjectName(QStringLiteral("VoucherViewSearchButton"));
    searchButton->setIcon(QIcon(icons::korGlyph(kSearchGlyph, 24, kit::white)));
    searchButton->setFixedSize(60, 44);
    setKind(searchButton, "voucherSearch");
    // The button and the Return key of the input lead to the same search(), so both get the same
    // check for a blank number.
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { search(); });
    inputRow->addStretch(1);
    inputRow->addWidget(m_input);
    inputRow->addWidget(searchButton);
    inputRow->addStretch(1);
    boxColumn->addLayout(inputRow);
    m_error = plainLabel(QStringLiteral("VoucherViewInputError"), 14, box);
    m_error->setAlignment(Qt::AlignCenter);
    for (QLabel* red : {m_voucher, m_error}) setTextColour(red, kit::red);
    // The message starts hidden and without text. Its visibility doubles as the state "the last
    // search was blank", which retranslate() reads to decide whether the text needs renewing.
    m_error->hide();
    boxColumn->addWidget(m_error);
    auto* heading = new QHBoxLayout;
    m_numberHeading = plainLabel(QStringLiteral("VoucherViewNumberHeading"), 16, box);
    // The stretches 2 and 1 are repeated by the rows in redraw(), and the 40 pixels of spacing
    // below stand in for the rows' delete button, which is 40 wide. Change them together or the
    // columns no longer line up.
    heading->addWidget(m_numberHeading, 2);
    auto* amountHeading = plainLabel(QStringLiteral("VoucherViewAmountHeading"), 16, box);
    amountHeading->setText(QStringLiteral("amount"));
    heading->addWidget(amountHeading, 1);
    heading->addSpacing(40);
    boxColumn->addLayout(heading);
    // The payment rows get a layout of their own, so redraw() can empty it without touching the
    // input or the headings. The stretch added after it keeps few rows at the top of the box.
    m_rows = new QVBoxLayout;
    boxColumn->addLayout(m_rows);
    boxColumn->addStretch(1);
    root->addWidget(box, 1);
    // Has to come last: redraw() writes to the amount labels and fills m_rows, which must exist by
    // then.
    redraw();
}

// Replaces the whole order instead of patching it, because the balance, the voucher sum and the
// rows are all worked out from m_order again in redraw().
void VoucherView::setOrder(Order order)
{
    m_order = std::move(order);
    redraw();
}

// Converts each payment to cents before adding, so the sum is exact integer arithmetic: vouchers
// of 10.50 and 5.25 give 1050 + 525 = 1575. Payments of another type are passed over, and an order
// without vouchers gives 0.
qint64 VoucherView::voucherCents() const
{
    qint64 sum = 0;
    for (const PaymentDetail& p : m_order.paymentList)
        if (p.paymentType == QLatin1String("voucher")) sum += Cents::fromAmount(p.paidAmount);
    return sum;
}

QSize VoucherView::sizeHint() const
{
    return {kViewWidth, 520};
}

// Renews the fixed captions. The rows hold just numbers and amounts from the order, so no redraw
// is needed here.
void VoucherView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("payment.voucherPage.voucherPayment")));
    m_dueCaption->setText(text(QStringLiteral("payment.voucherPage.amountDue")));
    m_voucherCaption->setText(text(QStringLiteral("payment.voucherPage.voucherAmount")));
    m_input->setPlaceholderText(text(QStringLiteral("payment.voucherPage.enterVoucher")));
    m_numberHeading->setText(text(QStringLiteral("payment.voucherPage.voucherNumber")));
    // A hidden message can keep its old text, since search() sets the text again before showing
    // it.
    if (m_error->isVisible()) m_error->setText(text(QStringLiteral("kiosk.memberJoinCreate.reuiredField")));
}

void VoucherView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primaryDark);
}

void VoucherView::redraw()
{
    m_due->setText(money(Cents::fromAmount(m_order.balanceAmount)));
    m_voucher->setText(money(voucherCents()));
    // takeAt() detaches the layout item but leaves the row widget a child of the box, so both are
    // deleted; without the first delete the old rows would stay on screen. The loop ends when the
    // emptied layout returns null.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const PaymentDetail& p : m_order.paymentList) {
        if (p.paymentType != QLatin1String("voucher")) continue;
        // Made without a parent: adding the row to m_rows below gives it to the box that holds the
        // layout, which then owns it.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("VoucherViewRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* number = plainLabel(QStringLiteral("VoucherViewRowNumber"), 16, row);
        // The note of a voucher payment is treated as its number: it is shown under the number
        // heading and is also the key handed to removeVoucher().
        number->setText(p.paymentTypeNote);
        line->addWidget(number, 2);
        auto* amount = plainLabel(QStringLiteral("VoucherViewRowAmount"), 16, row);
        amount->setText(money(Cents::fromAmount(p.paidAmount)));
        line->addWidget(amount, 1);
        auto* remove = new QPushButton(row);
        remove->setObjectName(QStringLiteral("VoucherViewRowDelete"));
        remove->setFlat(true);
        remove->setIcon(QIcon(icons::korGlyph(kDeleteGlyph, 24, kit::red)));
        remove->setFixedSize(40, 36);
        // Copied because p refers into m_order, which setOrder() may replace while the button
        // still exists. The lambda below writes this->remove since the local button has the same
        // name as the method.
        const QString voucher = p.paymentTypeNote;
        connect(remove, &QPushButton::clicked, this, [this, voucher] { this->remove(voucher); });
        line->addWidget(remove);
        m_rows->addWidget(row);
    }
}

// Input of nothing but spaces counts as missing: it shows the required-field message and sends no
// request. Otherwise the message is hidden before the payment starts, so an old error does not
// stand beside a new attempt.
void VoucherView::search()
{
    const QString voucher = m_input->text();
    if (voucher.trimmed().isEmpty()) {
        m_error->setText(text(QStringLiteral("kiosk.memberJoinCreate.reuiredField")));
        m_error->show();
        return;
    }
    m_error->hide();
    auto* orders = container().notifier(takingOrderProvider).get();
    run([orders, voucher] { return orders->payVoucher(voucher); },
        [this](const OrderPtr& order) {
            // The view takes the new balance and rows first, and the paid action runs after that.
            // A null order leaves the view as it was, yet the paid action is still called.
            if (order) setOrder(*order);
            if (m_onPaid) m_onPaid();
        },
        {}, {.what = QStringLiteral("voucher payment"), .showFailure = true});
}

// Works like search() but without the paid action: taking a voucher off reopens part of the
// balance, so the view stays and is just redrawn with the returned order.
void VoucherView::remove(const QString& voucher)
{
    auto* orders = container().notifier(takingOrderProvider).get();
    run([orders, voucher] { return orders->removeVoucher(voucher); },
        [this](const OrderPtr& order) {
            if (order) setOrder(*order);
        },
        {}, {.what = QStringLiteral("voucher removal"), .showFailure = true});
}

// ---- CouponView ----

CouponView::CouponView(const PageContext& context, std::function<void()> onClose, std::function<void()> onPaid)
    : OverlayOf(context), m_onClose(std::move(onClose)), m_onPaid(std::move(onPaid))
{
    setObjectName(QStringLiteral("CouponView"));
    setKind(this, "panel");
    auto* root = tenderview::frame(this, m_header, m_onClose, 10);
    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    root->addLayout(body, 1);

    auto* left = new QVBoxLayout;
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    // Both tabs come from this helper; the flag is captured by value, so the button carries its
    // mode with it. The texts are left to retranslate() and the filled look to redraw().
    auto tab = [this](const QString& name, bool percent) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setFixedHeight(50);
        setKind(b, "couponTab");
        setTextSize(b, 16);
        connect(b, &QPushButton::clicked, this, [this, percent] { setMode(percent); });
        return b;
    };
    m_percentTab = tab(QStringLiteral("CouponViewByPercentage"), true);
    m_amountTab = tab(QStringLiteral("CouponViewByAmount"), false);
    tabs->addWidget(m_percentTab);
    tabs->addWidget(m_amountTab);
    left->addLayout(tabs);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Eight buttons for 5 to 40, two in a row: i = 5 gives the value 30 in row 2, column 1.
    // redraw() computes the labels from the list index with the same formula, so the order of
    // appending and both formulas must stay in step.
    for (int i = 0; i < 8; ++i) {
        const int value = 5 * (i + 1);
        ButtonOptions o;
        o.height = 60;
        o.fontSize = 18;
        o.color = kit::white;
        o.textColor = currentTheme().primaryDark;
        o.borderColor = currentTheme().primaryDark;
        // The button captures a bare number. Whether it means percent or dollars is decided in
        // suggestion() at the moment of the tap, so the same eight buttons serve both tabs.
        o.action = [this, value] { suggestion(value); };
        auto* b = new Button(o, this);
        b->setObjectName(QStringLiteral("CouponViewSuggestion-%1").arg(value));
        m_suggestions.append(b);
        grid->addWidget(b, i / 2, i % 2);
    }
    left->addLayout(grid);
    left->addStretch(1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    m_input = plainLabel(QStringLiteral("CouponViewInput"), 24, this);
    m_input->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_input->setFixedHeight(50);
    setKind(m_input, "couponInput");
    right->addWidget(m_input);
    const VirtualNumberKeyRows rows{
        {VirtualNumberKey::digit("1"), VirtualNumberKey::digit("2"), VirtualNumberKey::digit("3")},
        {VirtualNumberKey::digit("4"), VirtualNumberKey::digit("5"), VirtualNumberKey::digit("6")},
        {VirtualNumberKey::digit("7"), VirtualNumberKey::digit("8"), VirtualNumberKey::digit("9")},
        {VirtualNumberKey::digit("00"), VirtualNumberKey::digit("0"),
         VirtualNumberKey::action(VirtualNumberKeyAction::backspace)}};
    NumberKeyGrid::Look look;
    look.keyHeight = 80;
    look.keyWidth = 88;
    look.digit.radius = 4;
    look.digit.fontSize = 24;
    look.digit.textColor = currentTheme().primaryDark;
    look.digit.backgroundColor = kit::white;
    look.digit.borderColor = currentTheme().primaryDark;
    look.digit.padding = 2;
    look.backspace.padding = 2;
    auto* pad = new NumberKeyGrid(
        rows,
        [this](const VirtualNumberKey& k) {
            // Backspace is told apart by its action and digits by their text. A key that has
            // neither is ignored, which also keeps the optional text from being read when it is
            // empty.
            if (k.actionResponse == VirtualNumberKeyAction::backspace)
                backspace();
            else if (k.text)
                key(*k.text);
        },
        look, this);
    pad->setObjectName(QStringLiteral("CouponViewKeys"));
    pad->setFixedHeight(320);
    right->addWidget(pad);
    ButtonOptions enterLook;
    enterLook.height = 50;
    enterLook.fontSize = 18;
    enterLook.action = [this] { enter(); };
    m_enter = new Button(enterLook, this);
    m_enter->setObjectName(QStringLiteral("CouponViewEnter"));
    right->addWidget(m_enter);
    body->addLayout(right, 1);
    redraw();
}

// The same integer reads differently in the two modes: 15 gives "15 %", while 123456 gives "$
// 1,234.56". The locale is fixed to US English so the separators do not follow the system's
// settings.
QString CouponView::inputText() const
{
    if (m_percent) return QString::number(m_value) + QStringLiteral(" %");
    return QStringLiteral("$ ") +
           QLocale(QLocale::English, QLocale::UnitedStates).toString(double(m_value) / 100, 'f', 2);
}

QSize CouponView::sizeHint() const
{
    return {kViewWidth, 520};
}

void CouponView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("payment.couponPage.couponPayment")));
    m_percentTab->setText(text(QStringLiteral("payment.couponPage.byPercentage")));
    m_amountTab->setText(text(QStringLiteral("payment.couponPage.byAmount")));
    m_enter->setLabel(text(QStringLiteral("payment.couponPage.enter")));
}

void CouponView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primaryDark);
    redraw();
}

// The value is cleared because its unit changes: 15 percent carried over would read as 15 cents.
// Tapping the tab that is already chosen clears the entry too.
void CouponView::setMode(bool percent)
{
    m_percent = percent;
    m_value = 0;
    redraw();
}

// Replaces whatever was typed. The button for 20 stores 20 in percentage mode and 2000 cents in
// amount mode.
void CouponView::suggestion(int value)
{
    m_value = m_percent ? value : qint64(value) * 100;
    redraw();
}

// Digits push in from the right as on a cash register: in amount mode 1, 2 and "00" give 1, 12 and
// 1200, shown as $ 12.00. The loop is needed because one key can carry two digits, and the cap is
// checked after each of them.
void CouponView::key(const QString& digits)
{
    for (QChar c : digits) {
        m_value = m_value * 10 + c.digitValue();
        if (m_value > kMaxCents) m_value = kMaxCents;
    }
    if (m_percent && m_value > 100) m_value = 99;
    redraw();
}

// Integer division drops the last digit, so $ 12.50 becomes $ 1.25. At 0 it stays 0. A "00" typed
// with one press takes two presses to remove.
void CouponView::backspace()
{
    m_value /= 10;
    redraw();
}

// With nothing entered the button acts as close, so no coupon of zero is sent.
void CouponView::enter()
{
    if (m_value <= 0) {
        if (m_onClose) m_onClose();
        return;
    }
    const QString type = m_percent ? QStringLiteral("percent") : QStringLiteral("amount");
    // One division serves both types: 15 percent is sent as the fraction 0.15 and 1500 cents as
    // 15.00. The type string tells the receiver which of the two it is.
    const double value = double(m_value) / 100;
    auto* orders = container().notifier(takingOrderProvider).get();
    run([orders, type, value] { return orders->payCoupon(type, value); },
        [this](const OrderPtr&) {
            // This view keeps no order of its own, so the returned one is not used here.
            if (m_onPaid) m_onPaid();
        },
        {}, {.what = QStringLiteral("coupon payment"), .showFailure = true});
}

void CouponView::redraw()
{
    m_input->setText(inputText());
    // The chosen tab is filled dark, the other outlined.
    setLookState(m_percentTab, m_percent ? "selected" : "");
    setLookState(m_amountTab, m_percent ? "" : "selected");
    for (int i = 0; i < m_suggestions.size(); ++i) {
        const int value = 5 * (i + 1);
        // The numbers stay the same when the mode changes and just the wording differs: the first
        // button reads "5 %" or "5.00".
        m_suggestions[i]->setLabel(
            m_percent ? QString::number(value) + QStringLiteral(" %")
                      : QLocale(QLocale::English, QLocale::UnitedStates).toString(double(value), 'f', 2));
    }
}

// ---- CertificateView ----

CertificateView::CertificateView(const PageContext& context, Order order, std::function<void()> onClose,
                                 std::function<void()> onPaid)
    : OverlayOf(context), m_order(std::move(order)), m_onClose(std::move(onClose)), m_onPaid(std::move(onPaid))
{
    setObjectName(QStringLiteral("CertificateView"));
    setKind(this, "panel");
    auto* root = tenderview::frame(this, m_header, m_onClose, 10);
    m_dueCaption = plainLabel(QStringLiteral("CertificateViewAmountDueCaption"), 18, this);
    m_due = plainLabel(QStringLiteral("CertificateViewAmountDue"), 18, this);
    root->addLayout(captionRow(m_dueCaption, m_due));
    m_amountCaption = plainLabel(QStringLiteral("CertificateViewAmountCaption"), 20, this);
    m_amount = plainLabel(QStringLiteral("CertificateViewAmount"), 20, this);
    root->addLayout(captionRow(m_amountCaption, m_amount));
    ButtonOptions ok;
    ok.label = QStringLiteral("OK");
    ok.height = 40;
    ok.width = 100;
    ok.fontSize = 18;
    ok.action = [this] { okOnClicked(); };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("CertificateViewOk"));
    root->addWidget(m_ok, 0, Qt::AlignRight);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("CertificateViewBox"));
    box->setFrameShape(QFrame::Box);
    box->setMinimumHeight(240);
    auto* boxColumn = new QVBoxLayout(box);
    m_rows = new QVBoxLayout;
    boxColumn->addLayout(m_rows);
    boxColumn->addStretch(1);
    root->addWidget(box, 1);
    redraw();
    // Started after the first redraw, so the view opens at once with the balance and an empty box;
    // the rows follow when the list has arrived.
    run([this] { return _getCertificates(); }, {}, {}, {.what = QStringLiteral("gift certificates")});
}

QSize CertificateView::sizeHint() const
{
    return {kViewWidth, 520};
}

// Sets the quantity on the entries with this id; an id that is not in the list changes nothing.
// Redrawing afterwards updates both the row and the total.
void CertificateView::setQuantity(int id, int qty)
{
    for (CertificateEntry& e : m_entries)
        if (e.id == id) e.qty = qty;
    redraw();
}

// The payment call has no quantity field, so a quantity is expressed by repetition: 2 of id 7, 0
// of id 9 and 1 of id 12 give 7, 7, 12. The list is empty when no quantity is set.
QList<int> CertificateView::redeemedIds() const
{
    QList<int> ids;
    for (const CertificateEntry& e : m_entries)
        for (int i = 0; i < e.qty; ++i) ids.append(e.id);
    return ids;
}

// Price times quantity in whole cents: two at 2500 and one at 1000 make 6000.
qint64 CertificateView::certificateCents() const
{
    qint64 sum = 0;
    for (const CertificateEntry& e : m_entries) sum += e.priceCents * e.qty;
    return sum;
}

// Ends with redraw() because the clear buttons in the rows take their text when they are built.
void CertificateView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("payment.certificatePage.certificatePayment")));
    m_dueCaption->setText(text(QStringLiteral("payment.certificatePage.amountDue")));
    m_amountCaption->setText(text(QStringLiteral("payment.certificatePage.certificateAmount")));
    redraw();
}

void CertificateView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primaryDark);
    redraw();
}

QCoro::Task<> CertificateView::_getCertificates()
{
    CloudService cloud;
    auto loading = cloud.getCertificates();
    const QList<Json> list = co_await guarded(loading);
    // The old entries go after the new list has arrived, so a load that throws leaves them in
    // place. A successful load starts the quantities at 0 again.
    m_entries.clear();
    for (const Json& item : list) {
        // value() of the JSON library throws on anything but an object, so other items are skipped
        // before their fields are read.
        if (!item.is_object()) continue;
        CertificateEntry e;
        e.id = item.value("id", 0);
        e.name = QString::fromStdString(item.value("name", std::string()));
        // The type is tested before the conversion because get<double>() throws on null or text.
        // An entry with a missing or non-numeric price is kept with a price of 0.
        e.priceCents =
            item.contains("amt") && item["amt"].is_number() ? Cents::fromAmount(item["amt"].get<double>()) : 0;
        m_entries.append(e);
    }
    redraw();
}

// Carries the id instead of a reference to the entry, since m_entries may be refilled while the
// popup is open. Closing the popup without an answer leaves the quantity as it was.
QCoro::Task<> CertificateView::_inputQuantityDialog(int id)
{
    auto* popup = new NumberInputPopup(context(), text(QStringLiteral("enterQuantity")), NumberInputPopup::Kind::Int);
    auto asking = popup->ask();
    const auto answer = co_await guarded(asking);
    if (!answer) co_return;
    setQuantity(id, int(answer->number));
}

// With no quantity set the press does nothing and the view stays open, unlike the empty coupon
// entry, which closes its view.
void CertificateView::okOnClicked()
{
    const QList<int> ids = redeemedIds();
    if (ids.isEmpty()) return;
    auto* orders = container().notifier(takingOrderProvider).get();
    run([orders, ids] { return orders->payCertificate(ids); },
        [this](const OrderPtr&) {
            if (m_onPaid) m_onPaid();
        },
        {}, {.what = QStringLiteral("certificate payment"), .showFailure = true});
}

// Rebuilds the rows from m_entries, so quantities must be stored there before it is called; the
// widgets hold no state of their own.
void CertificateView::redraw()
{
    m_due->setText(money(Cents::fromAmount(m_order.balanceAmount)));
    m_amount->setText(money(certificateCents()));
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const CertificateEntry& e : m_entries) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("CertificateViewRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = plainLabel(QStringLiteral("CertificateViewRowName"), 16, row);
        name->setText(e.name);
        setKind(name, "certificateName");
        line->addWidget(name);
        line->addStretch(1);
        auto* price = plainLabel(QStringLiteral("CertificateViewRowPrice"), 16, row);
        price->setText(money(e.priceCents));
        line->addWidget(price);
        line->addWidget(plainLabel(QStringLiteral("CertificateViewRowTimes"), 16, row));
        // The label was created inside the addWidget() call above, so it is fetched again by name.
        // The search starts at this row and cannot hit another row's label.
        row->findChild<QLabel*>(QStringLiteral("CertificateViewRowTimes"))->setText(QStringLiteral("X"));
        auto* qty = new QPushButton(QString::number(e.qty), row);
        qty->setObjectName(QStringLiteral("CertificateViewRowQuantity"));
        qty->setFixedSize(60, 36);
        setKind(qty, "certificateQuantity");
        setTextSize(qty, 16);
        // Both buttons capture this copy, because e is a reference into m_entries and is gone once
        // the loop moves on.
        const int id = e.id;
        connect(qty, &QPushButton::clicked, this, [this, id] { _inputQuantityDialog(id); });
        line->addWidget(qty);
        auto* clear = new QPushButton(text(QStringLiteral("payment.certificatePage.clear")), row);
        clear->setObjectName(QStringLiteral("CertificateViewRowClear"));
        clear->setFlat(true);
        setKind(clear, "certificateClear");
        setTextSize(clear, 16);
        connect(clear, &QPushButton::clicked, this, [this, id] { setQuantity(id, 0); });
        line->addWidget(clear);
        m_rows->addWidget(row);
    }
}
