/*
 * Shows the lines of the current order, split into those still new and those already sent, with
 * totals, promotion code and a button for the next step. The order provider is the source of
 * truth: taps on a row change the order through services, the watch on the provider calls
 * redraw(), and rows and totals are built again from the new order. The confirm button goes
 * through confirm() to checkOut(), which asks tablesidecheckout for the next step and carries it
 * out. Dialogs answer through ask() or a callback, and m_sending keeps a second checkout from
 * starting while lines are sent or cash is settled.
 */
#include "ui/general/tablet_order/pages/view_order_page/tablet_order_view_order_page.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>

#include "constants/staff_permission.h"
#include "local_storage/local_storage.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/usage_analytics.h"
#include "providers/device_mode_providers.h"
#include "providers/event_clock.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/promotion_api/promotion_code_available.h"
#include "services/kiosk/kiosk_checkout.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/promotion_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_cart_texts.h"
#include "services/tablet_order/tablet_option_rules.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/menu/line_changes.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kBackGlyph = 62296;
constexpr int kRowHeight = 200;

// A line without a send status is not new, so it is listed with the sent ones. getTotalQuantity()
// treats it the same way, which keeps the tab counts in step with the lists.
bool isNew(const OrderDetail& line)
{
    return line.sendStatus == QLatin1String("new");
}

QLabel* plain(QWidget* parent, const QString& name, double size, int weight = -1)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Names and notes come from data, so they are shown literally: without this a label could take
    // text such as <b> for markup.
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, size, weight);
    return label;
}

// A painted button: a glyph, or a tab of the header's switch.
class PaintedButton : public QAbstractButton {
public:
    PaintedButton(std::function<void(QPainter&, const QRect&, const PaintedButton&)> paint, QWidget* parent)
        : QAbstractButton(parent), m_paint(std::move(paint))
    {
        setCursor(Qt::PointingHandCursor);
    }
    // A plain field: setting it does not repaint the button, so whoever changes it must call
    // update() afterwards, as redraw() does.
    bool on = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The callback receives the button itself, so one painter can serve several buttons and
        // read the state and text of the one being drawn.
        m_paint(p, rect(), *this);
    }

private:
    std::function<void(QPainter&, const QRect&, const PaintedButton&)> m_paint;
};

Button* dialogButton(QWidget* parent, const QString& name, const QString& label, std::optional<QColor> fill,
                     std::function<void()> action)
{
    ButtonOptions look;
    look.width = kit::w(300);
    look.height = kit::h(110);
    look.radius = 10;
    look.fontSize = 34;
    look.fontWeight = QFont::Bold;
    look.label = label;
    look.color = fill;
    look.action = std::move(action);
    auto* button = new Button(look, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// ---- ViewOrderPageLineRow ----

ViewOrderPageLineRow::ViewOrderPageLineRow(OrderDetail line, bool cart, bool editable, QStringList texts, QString price,
                                           QStringList promotions, QWidget* parent)
    : QWidget(parent),
      m_line(std::move(line)),
      m_cart(cart),
      m_editable(editable),
      m_texts(std::move(texts)),
      m_price(std::move(price)),
      m_promotions(std::move(promotions))
{
    // The prefix tells a cart row from a sent row. A line without an ID leaves the name ending in
    // the dash.
    setObjectName((cart ? QStringLiteral("ViewOrderPageCartItem-") : QStringLiteral("ViewOrderPageSentItem-")) +
                  m_line.id.value_or(QString()));
    setFixedHeight(kit::h(kRowHeight));
}

QSize ViewOrderPageLineRow::sizeHint() const
{
    return {kit::w(1800), kit::h(kRowHeight)};
}

// The one source for where the buttons are: paintEvent() draws in these rectangles and
// mouseReleaseEvent() tests against them, so a button moved here moves in both.
QRect ViewOrderPageLineRow::partRect(Part part) const
{
    // At a scale of 1 and a width of 1800 this is 160 + max(400, 610) = 770, which puts Minus at
    // 810, Plus at 990 and Edit at 1110. On a row 1200 wide the half-width gives only 310, so the
    // minimum of 400 applies and the text column ends at 560.
    const int infoRight = kit::w(160) + std::max(kit::w(400), width() / 2 - kit::w(290));
    const int y = (height() - kit::h(80)) / 2;
    switch (part) {
        case Part::Minus:
            return {infoRight + kit::w(40), y, kit::h(80), kit::h(80)};
        case Part::Plus:
            return {infoRight + kit::w(40) + kit::h(80) + kit::w(100), y, kit::h(80), kit::h(80)};
        case Part::Edit:
            return {infoRight + kit::w(40) + 2 * kit::h(80) + kit::w(140), y, kit::w(160), kit::h(80)};
        case Part::Comment:
            // Comment and Delete are measured from the right edge, unlike the other three, so they
            // stay at the end of the row whatever the text column's width.
            return {width() - kit::w(200), y, kit::h(80), kit::h(80)};
        case Part::Delete:
            return {width() - kit::w(100), y, kit::h(80), kit::h(80)};
        case Part::None:
            break;
    }
    return {};
}

void ViewOrderPageLineRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, height() - 1, width(), 1), kit::grey200);
    // The item's picture; its name in small bold type while it comes or when it has none.
    const QRect picture(kit::w(20), (height() - kit::h(120)) / 2, kit::h(120), kit::h(120));
    p.setPen(Qt::NoPen);
    p.setBrush(kit::grey100);
    p.drawRoundedRect(picture, kit::w(10), kit::w(10));
    QFont f = font();
    const QPixmap fetched = m_pictureUrl.isEmpty() ? QPixmap() : networkpicture::pictureFor(m_pictureUrl, this);
    if (!fetched.isNull()) {
        QPainterPath rounded;
        rounded.addRoundedRect(picture, kit::w(10), kit::w(10));
        // The clip path rounds the picture's corners. Save and restore keep the clip away from
        // everything painted after it.
        p.save();
        p.setClipPath(rounded);
        networkpicture::drawFitted(p, picture, fetched);
        p.restore();
    } else {
        f.setPixelSize(kit::sp(18));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kit::darkGrey);
        p.drawText(picture.adjusted(kit::w(6), kit::h(6), -kit::w(6), -kit::h(6)), Qt::AlignCenter | Qt::TextWordWrap,
                   m_texts.value(0));
    }

    const int left = picture.right() + kit::w(20);
    // Has to match the width used in partRect(), or long texts would run under the Minus button.
    const int infoWide = std::max(kit::w(400), width() / 2 - kit::w(290));
    int y = kit::h(20);
    // Relies on the order drawList() builds: the title first and the note last. Empty entries are
    // skipped without taking up height, so an absent note leaves no gap.
    for (int i = 0; i < m_texts.size(); ++i) {
        const QString& t = m_texts[i];
        if (t.isEmpty()) continue;
        const bool title = i == 0;
        const bool promo = t.startsWith(QLatin1String("Promo: "));
        const bool note = i == m_texts.size() - 1 && m_line.note && !m_line.note->isEmpty() && t == *m_line.note;
        f.setPixelSize(kit::sp(title ? 34 : 26));
        f.setBold(title);
        p.setFont(f);
        // The note is tested before the promotion prefix, so a note that itself begins with
        // "Promo: " is still drawn in the note's colour.
        p.setPen(note ? kit::red : promo ? kit::lightRed : title ? kit::black87 : kit::grey600);
        p.drawText(QRect(left, y, infoWide, kit::h(40)), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(t, Qt::ElideRight, infoWide));
        // At a scale of 1 the title starts at 20, the next line at 66 and the one after at 100.
        y += title ? kit::h(46) : kit::h(34);
    }

    const QColor primary = currentTheme().primary;
    f.setBold(true);
    if (m_cart) {
        p.drawPixmap(partRect(Part::Minus), icons::korGlyph(62146, partRect(Part::Minus).height(), primary));
        p.drawPixmap(partRect(Part::Plus), icons::korGlyph(62140, partRect(Part::Plus).height(), primary));
        f.setPixelSize(kit::sp(36));
        p.setFont(f);
        p.setPen(kit::black87);
        // The quantity is centred in the gap between the two round buttons, so it stays in the
        // middle for one digit or three.
        const QRect q(partRect(Part::Minus).right(), partRect(Part::Minus).top(),
                      partRect(Part::Plus).left() - partRect(Part::Minus).right(), partRect(Part::Minus).height());
        p.drawText(q, Qt::AlignCenter, QString::number(m_line.quantity));
        QColor edit = primary;
        // Only the look changes. A tap on the faded button is still reported, and onEdit() is
        // where a line that can't be edited is turned away.
        if (!m_editable) edit.setAlpha(128);
        p.setPen(Qt::NoPen);
        p.setBrush(edit);
        p.drawRoundedRect(partRect(Part::Edit), kit::w(10), kit::w(10));
        f.setPixelSize(kit::sp(28));
        p.setFont(f);
        p.setPen(kit::white);
        p.drawText(partRect(Part::Edit), Qt::AlignCenter, Translator::tr(QStringLiteral("kiosk.viewOrder.edit")));
        p.drawPixmap(partRect(Part::Comment), icons::tinted(QStringLiteral("icons/view_order_page/pen.svg"),
                                                            partRect(Part::Comment).height(), kit::grey600));
        p.drawPixmap(partRect(Part::Delete),
                     icons::tinted(QStringLiteral("icons/close.svg"), partRect(Part::Delete).height(), kit::grey600));
    } else {
        f.setPixelSize(kit::sp(34));
        p.setFont(f);
        p.setPen(kit::black87);
        // A sent line has no buttons, so its quantity is centred over the area the Minus and Plus
        // buttons take in a cart row.
        p.drawText(partRect(Part::Minus).united(partRect(Part::Plus)), Qt::AlignCenter,
                   QString::number(m_line.quantity));
    }
    // In a cart row the price ends at 230 from the right edge, just left of the Comment button
    // that begins at 200. A sent row has no buttons there and uses the space up to 40.
    const int priceRight = m_cart ? width() - kit::w(230) : width() - kit::w(40);
    f.setPixelSize(kit::sp(34));
    p.setFont(f);
    p.setPen(kit::black87);
    p.drawText(QRect(priceRight - kit::w(300), kit::h(30), kit::w(300), kit::h(50)), Qt::AlignRight | Qt::AlignVCenter,
               m_price);
    f.setPixelSize(kit::sp(26));
    f.setBold(false);
    p.setFont(f);
    p.setPen(kit::lightRed);
    int py = kit::h(84);
    for (const auto& promo : m_promotions) {
        p.drawText(QRect(priceRight - kit::w(300), py, kit::w(300), kit::h(34)), Qt::AlignRight | Qt::AlignVCenter,
                   promo);
        py += kit::h(34);
    }
}

void ViewOrderPageLineRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_cart) return;
    const QPoint at = event->position().toPoint();
    // Each button accepts touches up to 10 scaled units outside its drawing. The first match in
    // this order wins and the loop stops, so one release reports at most one part.
    for (Part part : {Part::Minus, Part::Plus, Part::Edit, Part::Comment, Part::Delete})
        if (partRect(part).adjusted(-kit::w(10), -kit::h(10), kit::w(10), kit::h(10)).contains(at)) {
            emit tapped(part);
            return;
        }
}

// ---- dialogs ----

ViewOrderPageDeleteDialog::ViewOrderPageDeleteDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ViewOrderPageDeleteDialog"));
    setDismissible(true);
    auto* column = cardColumn({kit::w(50), kit::h(50), kit::w(50), kit::h(50)}, kit::h(30));
    auto* message = plain(this, QStringLiteral("ViewOrderPageDeleteText"), 36);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    setTextColour(message, kit::grey600);
    message->setText(text(QStringLiteral("kiosk.viewOrder.deleteItem")));
    column->addWidget(message);
    auto* row = new QHBoxLayout;
    // Cancel closes without giving an answer, and askDelete() deletes only on an explicit true, so
    // cancelling keeps the line.
    row->addWidget(dialogButton(this, QStringLiteral("ViewOrderPageDeleteCancel"),
                                text(QStringLiteral("kiosk.viewOrder.cancelBtn")), kit::grey500, [this] { finish(); }));
    row->addStretch(1);
    row->addWidget(dialogButton(this, QStringLiteral("ViewOrderPageDeleteConfirm"),
                                text(QStringLiteral("kiosk.viewOrder.deleteBtn")), std::nullopt,
                                [this] { answer(true); }));
    column->addLayout(row);
}

QSize ViewOrderPageDeleteDialog::sizeHint() const
{
    return sizeForWidth(kit::w(800));
}

ViewOrderPageComment::ViewOrderPageComment(const PageContext& context, OrderDetail line)
    : OverlayOf(context), m_line(std::move(line))
{
    setObjectName(QStringLiteral("ViewOrderPageComment"));
    setDismissible(true);
    auto* column = cardColumn({kit::w(40), kit::h(40), kit::w(40), kit::h(40)}, kit::h(30));
    auto* top = new QHBoxLayout;
    auto* title = plain(this, QStringLiteral("ViewOrderPageCommentTitle"), 40, QFont::Bold);
    title->setText(text(QStringLiteral("kiosk.viewOrder.comment")));
    top->addWidget(title);
    top->addStretch(1);
    auto* close = new PaintedButton(
        [](QPainter& p, const QRect& r, const PaintedButton&) {
            p.drawPixmap(r, icons::tinted(QStringLiteral("icons/close.svg"), r.height(), kit::grey600));
        },
        this);
    close->setObjectName(QStringLiteral("ViewOrderPageCommentClose"));
    close->setFixedSize(kit::h(70), kit::h(70));
    connect(close, &QAbstractButton::clicked, this, [this] { finish(); });
    top->addWidget(close);
    column->addLayout(top);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("ViewOrderPageCommentField"));
    setKind(m_field, "textInput");
    setTextSize(m_field, 32);
    m_field->setPlainText(m_line.note.value_or(QString()));
    // Room for four lines of the current font plus padding; setTextSize() has to come first,
    // because the height is measured from the field's font.
    m_field->setFixedHeight(QFontMetrics(m_field->font()).lineSpacing() * 4 + kit::h(24));
    column->addWidget(m_field);
    column->addWidget(
        dialogButton(this, QStringLiteral("ViewOrderPageCommentSave"),
                     text(QStringLiteral("kiosk.viewOrder.addComment")), std::nullopt,
                     [this] {
                         // The dialog closes right after the save is started, so the task works
                         // with copies of the ID and the note and with the container, and never
                         // touches the dialog. An emptied field is saved as an empty note.
                         ProviderContainer* c = this->context().container;
                         const QString id = m_line.id.value_or(QString());
                         const QString note = m_field->toPlainText();
                         runFor(c, [c, id, note] { return c->notifier(orderServiceProvider)->setNote(id, note); }, {},
                                {}, {.what = QStringLiteral("line note")});
                         finish();
                     }),
        0, Qt::AlignRight);
    m_field->setFocus();
}

QSize ViewOrderPageComment::sizeHint() const
{
    return sizeForWidth(kit::w(1100));
}

ViewOrderPageSentNotice::ViewOrderPageSentNotice(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ViewOrderPageSentNotice"));
    setDismissible(true);
    auto* column = cardColumn({kit::w(50), kit::h(50), kit::w(50), kit::h(50)}, kit::h(30));
    auto* icon = new QLabel(this);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(icons::tinted(QStringLiteral("icons/check_circle.svg"), kit::h(140), currentTheme().primary));
    column->addWidget(icon);
    auto* title = plain(this, QStringLiteral("ViewOrderPageSentTitle"), 44, QFont::Bold);
    title->setAlignment(Qt::AlignCenter);
    setTextColour(title, currentTheme().primary);
    title->setText(text(QStringLiteral("kiosk.viewOrder.sentAlert.title")));
    column->addWidget(title);
    auto* content = plain(this, QStringLiteral("ViewOrderPageSentContent"), 32);
    content->setAlignment(Qt::AlignCenter);
    content->setWordWrap(true);
    content->setText(text(QStringLiteral("kiosk.viewOrder.sentAlert.content")));
    column->addWidget(content);
    // The timer callback holds a guarded pointer, so it does nothing if the notice has gone before
    // kCloseMs is over.
    QPointer<ViewOrderPageSentNotice> self(this);
    m_closing = uiClock()->start("viewOrderSentNotice", kCloseMs, false, [self] {
        if (self) self->finish();
    });
}

ViewOrderPageSentNotice::~ViewOrderPageSentNotice()
{
    // A notice closed early by a tap takes its pending timer with it.
    if (m_closing) m_closing->cancel();
}

QSize ViewOrderPageSentNotice::sizeHint() const
{
    return sizeForWidth(kit::w(800));
}

ViewOrderPageCheckOutDialog::ViewOrderPageCheckOutDialog(const PageContext& context, const QString& textKey)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("ViewOrderPageCheckOutDialog"));
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, kit::h(40)}, kit::h(40));
    auto* band = new PaintedButton(
        [](QPainter& p, const QRect& r, const PaintedButton&) {
            p.fillRect(r, currentTheme().primary);
            QFont f = p.font();
            f.setPixelSize(kit::sp(40));
            f.setBold(true);
            p.setFont(f);
            p.setPen(kit::white);
            p.drawText(r, Qt::AlignCenter, Translator::tr(QStringLiteral("kiosk.viewOrder.checkOut")));
        },
        this);
    band->setFixedHeight(kit::h(110));
    // The band is only a painted heading, so it is disabled to keep it from acting as a button.
    band->setEnabled(false);
    column->addWidget(band);
    auto* message = plain(this, QStringLiteral("ViewOrderPageCheckOutText"), 36);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setText(text(textKey));
    column->addWidget(message);
    // Only this button answers true. The server call in checkOut() depends on that answer, whereas
    // the pay-at-counter case ignores it.
    column->addWidget(dialogButton(this, QStringLiteral("ViewOrderPageCheckOutOk"), QStringLiteral("OK"), std::nullopt,
                                   [this] { answer(true); }),
                      0, Qt::AlignHCenter);
}

QSize ViewOrderPageCheckOutDialog::sizeHint() const
{
    return sizeForWidth(kit::w(800));
}

ViewOrderPagePromoCodeDialog::ViewOrderPagePromoCodeDialog(const PageContext& context, QString code, bool applied,
                                                           std::function<void(QString)> onApplyOrRemove)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("ViewOrderPagePromoCodeDialog"));
    setDismissible(true);
    auto* column = cardColumn({kit::w(40), kit::h(40), kit::w(40), kit::h(40)}, kit::h(30));
    auto* title = plain(this, QStringLiteral("ViewOrderPagePromoCodeTitle"), 40, QFont::Bold);
    title->setAlignment(Qt::AlignCenter);
    title->setText(QStringLiteral("Input Promo Code"));
    column->addWidget(title);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("ViewOrderPagePromoCodeField"));
    setKind(m_field, "textInput");
    setTextSize(m_field, 34);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setText(code);
    // textEdited is sent for the user's edits and not for setText(), so the replacement does not
    // trigger itself. setText() moves the cursor to the end, hence the saved position: an x typed
    // inside "AB" gives "AXB" with the cursor still behind the X.
    connect(m_field, &QLineEdit::textEdited, m_field, [this](const QString& typed) {
        const int at = m_field->cursorPosition();
        m_field->setText(typed.toUpper());
        m_field->setCursorPosition(at);
    });
    column->addWidget(m_field);
    auto* row = new QHBoxLayout;
    row->addWidget(dialogButton(this, QStringLiteral("ViewOrderPagePromoCodeCancel"),
                                text(QStringLiteral("kiosk.viewOrder.cancelBtn")), kit::grey500, [this] { finish(); }));
    row->addStretch(1);
    row->addWidget(
        dialogButton(this, QStringLiteral("ViewOrderPagePromoCodeApply"),
                     text(applied ? QStringLiteral("kiosk.viewOrder.remove") : QStringLiteral("kiosk.viewOrder.apply")),
                     std::nullopt, [this, onApplyOrRemove] { onApplyOrRemove(m_field->text()); }));
    column->addLayout(row);
    m_field->setFocus();
}

QSize ViewOrderPagePromoCodeDialog::sizeHint() const
{
    return sizeForWidth(kit::w(900));
}

// ---- TabletOrderViewOrderPage ----

TabletOrderViewOrderPage::TabletOrderViewOrderPage(const PageContext& context, std::optional<QString> cartStatus)
    : Page(context), m_switch(cartStatus.value_or(QStringLiteral("cart")))
{
    setObjectName(QStringLiteral("TabletOrderViewOrderPage"));
    setKind(this, "panel");
    // Read before the layout is built, because the mode decides whether the header gets a title or
    // tabs and whether there is a confirm button.
    m_mode = container().read(tabletOrderModeProvider).tableSideMode();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new PaintedButton(
        [](QPainter& p, const QRect& r, const PaintedButton&) { p.fillRect(r, currentTheme().primary); }, this);
    m_header->setObjectName(QStringLiteral("ViewOrderPageHeader"));
    m_header->setFixedHeight(h(170));
    auto* bar = new QHBoxLayout(m_header);
    bar->setContentsMargins(w(40), 0, w(40), 0);
    auto* back = new PaintedButton(
        [](QPainter& p, const QRect& r, const PaintedButton&) {
            p.drawPixmap(r, icons::korGlyph(kBackGlyph, r.height(), kit::white));
        },
        m_header);
    back->setObjectName(QStringLiteral("ViewOrderPageBack"));
    back->setFixedSize(h(80), h(80));
    connect(back, &QAbstractButton::clicked, this, [this] { router().pop(); });
    bar->addWidget(back);
    bar->addStretch(1);
    if (m_mode == TableSideMode::SelfOrder) {
        auto* cloche = new QLabel(m_header);
        cloche->setPixmap(icons::tinted(QStringLiteral("icons/cloche.svg"), h(70), kit::white));
        bar->addWidget(cloche);
        m_title = plain(m_header, QStringLiteral("ViewOrderPageTitle"), 48, QFont::Bold);
        setTextColour(m_title, kit::white);
        bar->addWidget(m_title);
    } else {
        for (const char* which : {"cart", "order"}) {
            auto* tab = new PaintedButton(
                [this](QPainter& p, const QRect& r, const PaintedButton& b) {
                    p.setPen(QPen(kit::white, 2));
                    p.setBrush(b.on ? kit::white : currentTheme().primary);
                    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), kit::w(10), kit::w(10));
                    QFont f = p.font();
                    f.setPixelSize(kit::sp(36));
                    f.setWeight(b.on ? QFont::Bold : QFont::Light);
                    p.setFont(f);
                    p.setPen(b.on ? currentTheme().primary : kit::white);
                    p.drawText(r, Qt::AlignCenter, b.text());
                },
                m_header);
            tab->setObjectName(QStringLiteral("ViewOrderPageTab-") + QLatin1String(which));
            tab->setFixedSize(w(340), h(100));
            // The tab's value is copied into its own QString for the click handler; it is the same
            // word that redraw() and drawList() compare m_switch with.
            const QString value = QLatin1String(which);
            connect(tab, &QAbstractButton::clicked, this, [this, value] { setListSwitch(value); });
            bar->addWidget(tab);
            m_tabs << tab;
        }
    }
    bar->addStretch(1);
    // As wide as the back button on the other side, so that the title or the tabs sit in the
    // middle of the bar.
    bar->addSpacing(h(80));
    column->addWidget(m_header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(scroll->verticalScrollBar());
    m_list = new QWidget(scroll);
    setKind(m_list, "panel");
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(w(40), h(10), w(40), h(10));
    m_listColumn->setSpacing(0);
    m_empty = plain(m_list, QStringLiteral("ViewOrderPageEmpty"), 36);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    // The empty notice and the stretch stay at the end of this layout. drawList() inserts its rows
    // above them, and the stretch pushes the rows to the top.
    m_listColumn->addWidget(m_empty);
    m_listColumn->addStretch(1);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(h(3));
    setKind(divider, "lightFill");
    column->addWidget(divider);

    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("ViewOrderPageFooter"));
    footer->setMaximumHeight(h(550));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(w(60), h(20), w(60), h(30));
    auto* row = new QHBoxLayout;
    m_promo = new QWidget(footer);
    auto* promoRow = new QHBoxLayout(m_promo);
    promoRow->setContentsMargins(0, 0, 0, 0);
    m_promoButton = new PaintedButton(
        [](QPainter& p, const QRect& r, const PaintedButton& b) {
            QFont f = p.font();
            f.setPixelSize(kit::sp(36));
            f.setBold(true);
            p.setFont(f);
            p.setPen(currentTheme().primary);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, b.text());
        },
        m_promo);
    m_promoButton->setObjectName(QStringLiteral("ViewOrderPagePromoCodeInput"));
    m_promoButton->setFixedSize(w(400), h(80));
    connect(m_promoButton, &QAbstractButton::clicked, this, [this] { run([this] { return openPromoDialog(); }); });
    promoRow->addWidget(m_promoButton);
    promoRow->addStretch(1);
    // Hidden until checkIsPromoCodeAvailable() has its reply, so the code button does not show up
    // where promotion codes are not offered.
    m_promo->setVisible(false);
    row->addWidget(m_promo, 1, Qt::AlignTop);
    auto* totals = new QWidget(footer);
    totals->setObjectName(QStringLiteral("ViewOrderPageTotals"));
    m_totalsGrid = new QGridLayout(totals);
    m_totalsGrid->setContentsMargins(0, 0, 0, 0);
    m_totalsGrid->setHorizontalSpacing(w(60));
    m_totalsGrid->setVerticalSpacing(h(4));
    row->addWidget(totals, 0, Qt::AlignTop | Qt::AlignRight);
    footerColumn->addLayout(row);
    // A digital menu only displays, so m_confirm stays null there. Code that uses the button has
    // to check for that, as redraw() and confirmLabel() do.
    if (m_mode != TableSideMode::DigitalMenu) {
        ButtonOptions look;
        look.width = w(500);
        look.height = h(120);
        look.radius = 10;
        look.fontSize = 40;
        look.fontWeight = QFont::Bold;
        look.action = [this] { confirm(); };
        m_confirm = new Button(look, footer);
        m_confirm->setObjectName(QStringLiteral("ViewOrderPageConfirm"));
        footerColumn->addWidget(m_confirm, 0, Qt::AlignRight);
    }
    column->addWidget(footer);

    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("ViewOrderPage")));
    // Row actions do not redraw anything themselves: they change the order, and this watch brings
    // the new state to the screen.
    watch(orderServiceProvider, [this](const Order&) { redraw(); });
    watch(tabletOrderModeProvider, [this](const TabletOrderSetting&) { redraw(); });
    run([this] { return checkIsPromoCodeAvailable(); });
    redraw();
}

void TabletOrderViewOrderPage::setListSwitch(const QString& which)
{
    m_switch = which;
    redraw();
}

// Counts pieces, not lines. Two new lines of 2 and 1 and a sent line of 4 give 3 for status "new"
// and 4 when "new" is excluded. With neither filter given the sum is 0.
int TabletOrderViewOrderPage::getTotalQuantity(const Order& order, std::optional<QString> status,
                                               std::optional<QString> excludeStatus)
{
    int sum = 0;
    for (const auto& line : kioskcheckout::cartLines(order)) {
        const QString s = line.sendStatus.value_or(QString());
        if ((status && s == *status) || (excludeStatus && s != *excludeStatus)) sum += line.quantity;
    }
    return sum;
}

QStringList TabletOrderViewOrderPage::tabTexts() const
{
    QStringList out;
    for (auto* tab : m_tabs) out << tab->text();
    return out;
}

QList<std::pair<QString, QString>> TabletOrderViewOrderPage::totalRows() const
{
    QList<std::pair<QString, QString>> out;
    for (const auto& [label, amount] : m_totals) out.append(std::make_pair(label->text(), amount->text()));
    return out;
}

QString TabletOrderViewOrderPage::confirmLabel() const
{
    return m_confirm ? m_confirm->text() : QString();
}

QString TabletOrderViewOrderPage::promoActionKey() const
{
    return m_promoApplied ? QStringLiteral("kiosk.viewOrder.remove") : QStringLiteral("kiosk.viewOrder.apply");
}

MenuMenuItemPtr TabletOrderViewOrderPage::menuBookRow(const OrderDetail& line) const
{
    return tabletcart::menuBookRow(store().get(), line);
}

bool TabletOrderViewOrderPage::isEditable(const OrderDetail& line) const
{
    return tabletcart::isEditable(store().get(), line);
}

// Safe to call at any time after construction, since it derives everything from the providers and
// m_switch and keeps nothing from the previous drawing.
void TabletOrderViewOrderPage::redraw()
{
    const Order order = container().read(orderServiceProvider);
    m_mode = container().read(tabletOrderModeProvider).tableSideMode();
    // The tabs are there only when the header was built for a mode other than self-order;
    // otherwise the list is empty and m_title is set instead.
    if (m_tabs.size() == 2) {
        m_tabs[0]->setText(text(QStringLiteral("kiosk.stayPage.navBar.cart")) + QStringLiteral(" (") +
                           QString::number(getTotalQuantity(order, QStringLiteral("new"), std::nullopt)) +
                           QLatin1Char(')'));
        m_tabs[1]->setText(text(QStringLiteral("kiosk.stayPage.navBar.order")) + QStringLiteral(" (") +
                           QString::number(getTotalQuantity(order, std::nullopt, QStringLiteral("new"))) +
                           QLatin1Char(')'));
        // The cast holds because the constructor puts nothing but PaintedButtons into m_tabs.
        static_cast<PaintedButton*>(m_tabs[0])->on = m_switch == QLatin1String("cart");
        static_cast<PaintedButton*>(m_tabs[1])->on = m_switch != QLatin1String("cart");
        for (auto* tab : m_tabs) tab->update();
    }
    if (m_title) m_title->setText(text(QStringLiteral("kiosk.viewOrder.title")));
    drawList(order);
    drawTotals(order);
    if (m_confirm) {
        const QList<OrderDetail> lines = kioskcheckout::cartLines(order);
        const bool anyNew = std::any_of(lines.begin(), lines.end(), isNew);
        QString key = QStringLiteral("kiosk.viewOrder.confirmOrder");
        // Outside self-order the button offers to send while at least one line is new, and to
        // check out once all of them are sent. With no lines at all it also reads as check out.
        if (m_mode != TableSideMode::SelfOrder)
            key = anyNew ? QStringLiteral("kiosk.viewOrder.sendOrder") : QStringLiteral("kiosk.viewOrder.checkOut");
        m_confirm->setLabel(text(key));
    }
    if (m_promoButton) m_promoButton->setText(text(QStringLiteral("kiosk.viewOrder.promoCode")));
}

void TabletOrderViewOrderPage::drawList(const Order& order)
{
    // A row may be the one whose tap changed the order: it goes once its event is over.
    for (auto* row : m_rows) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    const auto snapshot = store();
    const int language = container().read(languageCodeProvider);
    const bool cart = m_switch == QLatin1String("cart");
    int at = 0;
    for (const auto& line : kioskcheckout::cartLines(order)) {
        // One comparison serves both lists: the cart keeps the new lines, the order list keeps the
        // rest.
        if (isNew(line) != cart) continue;
        QStringList texts;
        // Without a store snapshot the titles, modifiers and combos can't be looked up, so the
        // name saved in the line has to do.
        if (snapshot) {
            texts << tabletcart::title(*snapshot, line, language);
            for (const auto& p : line.promotionList) texts << QStringLiteral("Promo: ") + p.name;
            if (!line.modifierList.isEmpty()) texts << tabletcart::modifiers(*snapshot, line, language);
            texts << tabletcart::combos(*snapshot, line, language);
        } else {
            texts << line.menuItemName.value_or(QString());
        }
        // Added even when empty, because the row expects the note to be the last entry.
        texts << line.note.value_or(QString());
        // A sent line always shows a dollar sign and two decimals, so 12.5 becomes $12.50; a cart
        // line uses the shared currency format.
        const QString price = cart ? MathUtils::currencyFormat(line.subtotalAmount)
                                   : QStringLiteral("$") + QString::number(line.subtotalAmount, 'f', 2);
        auto* row = new ViewOrderPageLineRow(line, cart, cart && isEditable(line), texts, price,
                                             tabletcart::promotionAmounts(line), m_list);
        if (const MenuMenuItemPtr bookRow = menuBookRow(line)) row->setPictureUrl(tabletcart::pictureUrl(*bookRow));
        // The handler keeps its own copy of the line, as it stood when the row was drawn. That
        // copy does not go stale for long, because a change of the order replaces the rows.
        connect(row, &ViewOrderPageLineRow::tapped, this, [this, line](ViewOrderPageLineRow::Part part) {
            switch (part) {
                case ViewOrderPageLineRow::Part::Minus:
                    // Minus on a quantity of 1 is treated as a deletion and may ask first, so no
                    // line is reduced to 0.
                    if (line.quantity > 1)
                        onReduce(line);
                    else
                        onDelete(line);
                    break;
                case ViewOrderPageLineRow::Part::Plus:
                    onAdd(line);
                    break;
                case ViewOrderPageLineRow::Part::Edit:
                    // Edits are debounced under one shared key, so quick repeated taps do not open
                    // the options page twice.
                    Debouncer::run(QStringLiteral("editItem"), kEditDebounceMs, this, [this, line] { onEdit(line); });
                    break;
                case ViewOrderPageLineRow::Part::Comment:
                    commentClick(line);
                    break;
                case ViewOrderPageLineRow::Part::Delete:
                    onDelete(line);
                    break;
                case ViewOrderPageLineRow::Part::None:
                    break;
            }
        });
        // The index counts drawn rows and not order lines, so skipped lines leave no holes, and a
        // value of 0 after the loop means the list is empty.
        m_listColumn->insertWidget(at++, row);
        m_rows << row;
    }
    // Once its lines are sent a cart has nothing to draw: say so rather than show a blank list.
    m_empty->setText(text(cart ? QStringLiteral("kiosk.menu.emptyCart") : QStringLiteral("alert.orderEmpty")));
    m_empty->setVisible(at == 0);
}

void TabletOrderViewOrderPage::drawTotals(const Order& order)
{
    // The totals vary in number from order to order, so the old labels are dropped and the grid is
    // filled again from row 0.
    for (auto& [label, amount] : m_totals) {
        label->deleteLater();
        amount->deleteLater();
        m_totalsGrid->removeWidget(label);
        m_totalsGrid->removeWidget(amount);
    }
    m_totals.clear();
    auto add = [this](const QString& label, const QString& amount, bool bold) {
        auto* l =
            plain(m_totalsGrid->parentWidget(), QStringLiteral("ViewOrderPageTotalLabel"), 32, bold ? QFont::Bold : -1);
        auto* a = plain(m_totalsGrid->parentWidget(), QStringLiteral("ViewOrderPageTotalAmount"), 32,
                        bold ? QFont::Bold : -1);
        l->setAlignment(Qt::AlignRight);
        a->setAlignment(Qt::AlignRight);
        // A long discount or promotion name is shortened to 600 scaled units, so it can't push the
        // amounts out of the footer.
        l->setText(QFontMetrics(l->font()).elidedText(label, Qt::ElideRight, w(600)));
        a->setText(amount);
        // The next free row is the number of pairs so far: the subtotal takes row 0, a single
        // discount row 1, and the tax row 2 if nothing comes between.
        const int row = int(m_totals.size());
        m_totalsGrid->addWidget(l, row, 0);
        m_totalsGrid->addWidget(a, row, 1);
        m_totals.append(std::make_pair(l, a));
    };
    add(text(QStringLiteral("kiosk.viewOrder.subTotal")), MathUtils::currencyFormat(order.subtotalAmount), false);
    for (const auto& d : order.discountList)
        add(d.name, QStringLiteral("- ") + MathUtils::currencyFormat(d.amount), false);
    for (const auto& p : order.promotionList)
        add(p.name, QStringLiteral("- ") + MathUtils::currencyFormat(p.amount), false);
    // Service charge, gratuity and tip appear only when above zero, while subtotal, tax and total
    // are shown for each order.
    if (order.serviceChargeAmount > 0)
        add(text(QStringLiteral("kiosk.viewOrder.serviceCharge")), MathUtils::currencyFormat(order.serviceChargeAmount),
            false);
    add(text(QStringLiteral("kiosk.viewOrder.tax")), MathUtils::currencyFormat(order.totalTaxAmount), false);
    if (order.gratutityAmount > 0)
        add(text(QStringLiteral("kiosk.viewOrder.gratuity")), MathUtils::currencyFormat(order.gratutityAmount), false);
    if (order.tipsAmount > 0)
        add(text(QStringLiteral("kiosk.viewOrder.tip")), MathUtils::currencyFormat(order.tipsAmount), false);
    add(text(QStringLiteral("kiosk.viewOrder.total")), MathUtils::currencyFormat(order.totalAmount), true);
}

void TabletOrderViewOrderPage::retranslate()
{
    redraw();
}

QCoro::Task<> TabletOrderViewOrderPage::checkIsPromoCodeAvailable()
{
    auto checking = PromotionCodeAvailable::check(LocalStorage::companyId(), LocalStorage::branchId());
    const bool available = co_await guarded(checking);
    m_promoAvailable = available;
    // Read after the wait, so that a code set or removed in the meantime is seen. An order that
    // carries a promotion code counts as having one applied.
    const Order order = container().read(orderServiceProvider);
    m_promoApplied = order.promotionCode.has_value();
    m_promoCode = order.promotionCode.value_or(QString());
    m_promo->setVisible(available);
}

QCoro::Task<> TabletOrderViewOrderPage::openPromoDialog()
{
    QPointer<TabletOrderViewOrderPage> self(this);
    // The dialog calls back through a guarded pointer, so pressing its button after the page has
    // gone does nothing. The work runs as a task of the page and not of the dialog.
    auto* dialog = new ViewOrderPagePromoCodeDialog(context(), m_promoCode, m_promoApplied, [self](QString code) {
        if (self) self->run([self, code] { return self->applyOrRemove(code); });
    });
    auto asking = dialog->ask();
    co_await guarded(asking);
}

QCoro::Task<> TabletOrderViewOrderPage::applyOrRemove(QString code)
{
    auto promotions = container().notifier(promotionServiceProvider);
    if (!m_promoApplied && !code.isEmpty()) {
        auto setting = promotions->setPromoCode(code);
        const QVariantMap result = co_await guarded(setting);
        // The state follows the service's reply. A refused code is forgotten and its message, if
        // there is one, is shown in the middle of the screen.
        m_promoApplied = result.value(QStringLiteral("result")).toBool();
        m_promoCode = m_promoApplied ? code : QString();
        if (!m_promoApplied) {
            const QString message = result.value(QStringLiteral("message")).toString();
            if (!message.isEmpty()) overlays().showMessage(message, ToastPosition::Center);
        }
    } else {
        auto removing = promotions->removePromoCode();
        const bool removed = co_await guarded(removing);
        if (removed) m_promoCode.clear();
        m_promoApplied = false;
    }
    if (auto* dialog = findChild<ViewOrderPagePromoCodeDialog*>()) dialog->finish();
    for (auto* dialog : window()->findChildren<ViewOrderPagePromoCodeDialog*>()) dialog->finish();
}

// The line's ID is all that is passed on, with a step of 1 up here and 1 down in onReduce(); the
// new quantity comes back through the order watch.
void TabletOrderViewOrderPage::onAdd(const OrderDetail& line)
{
    linechanges::changeQuantity(container(), line.id.value_or(QString()), 1);
}

void TabletOrderViewOrderPage::onReduce(const OrderDetail& line)
{
    linechanges::changeQuantity(container(), line.id.value_or(QString()), -1);
}

void TabletOrderViewOrderPage::onDelete(const OrderDetail& line)
{
    // The order service decides whether a question is needed. If not, the line is removed at once,
    // without a dialog.
    if (!container().notifier(orderServiceProvider)->asksBeforeDelete()) {
        linechanges::remove(container(), line.id.value_or(QString()));
        return;
    }
    run([this, line] { return askDelete(line); });
}

// Takes the line by value: a coroutine outlives the call that started it, and the row that held
// the original may be replaced while the dialog is open.
QCoro::Task<> TabletOrderViewOrderPage::askDelete(OrderDetail line)
{
    auto* dialog = new ViewOrderPageDeleteDialog(context());
    auto asking = dialog->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    // A dialog closed without an answer gives an empty optional, which counts as no.
    if (yes && *yes) linechanges::remove(container(), line.id.value_or(QString()));
}

void TabletOrderViewOrderPage::onEdit(const OrderDetail& line)
{
    const auto row = menuBookRow(line);
    if (row) container().notifier(selectedMenuItemProvider)->setState(*row);
    // Editing needs a menu entry with an item behind it. A line whose entry is no longer found, or
    // that may not be edited, stops here before the screen is blocked.
    if (!row || !isEditable(line) || !row->menuItem) return;
    // Until the options page is built (it lets go of the mask once on screen).
    BusyHold busy = overlays().holdBusy();
    container().notifier(selectedOrderDetailsProvider)->setState({line});
    // Stays unset when the item has no price list at all, which differs from a list with no active
    // price: that one is passed on empty.
    std::optional<QList<MenuMenuItemPricePtr>> prices;
    if (!row->prices.isEmpty()) {
        QList<MenuMenuItemPricePtr> active;
        for (const auto& p : row->prices)
            if (p && p->isActived.value_or(false)) active << p;
        prices = active;
    }
    VariantGroupPtr group;
    const auto data = storeData();
    // A variant group matters only when there is a choice. Three prices with one inactive leave
    // two, so the group is looked up; a single active price leaves the group null.
    if (prices && prices->size() > 1 && data) group = tabletoptions::activeGroupHolding(*data, line.variantID);
    busy.handOver();
    // If the push is refused no options page will come to let go of the mask, so it has to be
    // dismissed here.
    if (!router().push(TabletOrderOptionsEditRoute(*row->menuItem, group, prices))) overlays().dismiss();
}

void TabletOrderViewOrderPage::commentClick(const OrderDetail& line)
{
    auto* box = new ViewOrderPageComment(context(), line);
    overlays().open(box);
}

void TabletOrderViewOrderPage::confirm()
{
    // Two guards work together: the debounce absorbs quick repeated taps, and m_sending, tested
    // inside the debounced action, blocks a tap made while an earlier send or cash settlement is
    // still running.
    Debouncer::run(QStringLiteral("confirm"), 200, this, [this] {
        if (!m_sending) run([this] { return checkOut(); });
    });
}

tablesidecheckout::Inputs TabletOrderViewOrderPage::checkoutInputs()
{
    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    const auto data = storeData();
    // Points into the store data, so the local that holds the data must live as long as this
    // pointer is used. It is null without data or without a self-order setting, and both options
    // below then read as false.
    const auto* self = data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr;
    // The terminal's own values come first; the mode, the store's options and the tablet's
    // settings are then filled in on top.
    tablesidecheckout::Inputs in = tablesidecheckout::terminalInputs();
    in.mode = m_mode;
    in.tableTrackerMode = self && self->tableTrackerMode.value_or(false);
    in.acceptCash = self && self->acceptCashPmt.value_or(false);
    in.acceptCard = setting.acceptCreditCardPayment;
    in.directSendKitchen = setting.directSendKitchen;
    return in;
}

QCoro::Task<> TabletOrderViewOrderPage::checkOut()
{
    using tablesidecheckout::Next;
    // The order and the inputs are read once at the start, so the decision and the analytics entry
    // are based on the same state.
    const Order order = container().read(orderServiceProvider);
    const tablesidecheckout::Inputs in = checkoutInputs();
    const Next next = tablesidecheckout::next(in, order);
    if (m_mode == TableSideMode::SelfOrder && !in.sendsOnly) LogService::info(QStringLiteral("confirm order pressed"));
    // Logged only for steps that lead towards payment. An empty cart, a plain send to the kitchen
    // and the passcode step are not the start of a checkout.
    if (next != Next::None && next != Next::CartEmpty && next != Next::SendToKitchen && next != Next::ServerPasscode)
        FirebaseAnalyticsUtils::logBeginCheckout(order);
    // A waiter's or table-side order starts its next round with nothing chosen.
    const bool resetsSelection = m_mode == TableSideMode::StaffOrder || m_mode == TableSideMode::UseTableSide;
    switch (next) {
        case Next::None:
            // Leaves at once, which also skips the reset of the selection after the switch.
            co_return;
        case Next::CartEmpty:
            tellEmpty();
            break;
        case Next::SendToKitchen: {
            auto sending = sendNewLines();
            const bool sent = co_await guarded(sending);
            // The notice is shown only after a successful send, and not in staff mode.
            if (sent && m_mode != TableSideMode::StaffOrder) tellSent();
            break;
        }
        case Next::ServerPasscode: {
            QPointer<TabletOrderViewOrderPage> self(this);
            // The page only opens the passcode entry here; sending waits for checkPasscode(). The
            // guarded pointer covers a code that arrives after this page has gone.
            router().push(PasscodeRoute(
                [self](QLineEdit* entry) {
                    if (self) self->checkPasscode(entry);
                },
                text(QStringLiteral("kiosk.askServer"))));
            break;
        }
        case Next::SettleInCashToHome:
        case Next::SettleInCash: {
            if (next == Next::SettleInCash) LogService::info(QStringLiteral("cash payment pressed on payment page"));
            // Set by hand because settling does not go through sendNewLines(), which handles the
            // flag for itself.
            m_sending = true;
            auto settling = tablet_payment::settleInCash(
                context(), next == Next::SettleInCash ? QStringLiteral("/") : QStringLiteral("/home"));
            co_await guarded(settling);
            m_sending = false;
            break;
        }
        case Next::TrackingNumber:
            router().push(QStringLiteral("/tracking-number"));
            break;
        case Next::ChoosePayment:
            router().push(QStringLiteral("/payment"));
            break;
        case Next::CardPayment:
            router().push(QStringLiteral("/cc-payment"));
            break;
        case Next::PayAtCounter: {
            auto* dialog = new ViewOrderPageCheckOutDialog(context(), QStringLiteral("kiosk.payAtCounter"));
            auto asking = dialog->ask();
            co_await guarded(asking);
            break;
        }
        case Next::AskServerToCheckOut: {
            auto* dialog = new ViewOrderPageCheckOutDialog(context(), QStringLiteral("kiosk.askServer"));
            auto asking = dialog->ask();
            const std::optional<bool> ok = co_await guarded(asking);
            // Staff are called only if the customer presses OK; closing the dialog in another way
            // sends nothing.
            if (ok && *ok) call_service::sendLater(context(), call_service::kCheckOut);
            break;
        }
    }
    if (resetsSelection) container().notifier(selectedOrderDetailsProvider)->resetOrderDetails();
}

void TabletOrderViewOrderPage::checkPasscode(QLineEdit* entry)
{
    // Ignores a code entered while a send is running, so the same lines are not sent twice.
    if (m_sending) return;
    QPointer<QLineEdit> field(entry);
    run([this, field] { return sendFromPasscode(field.data()); });
}

QCoro::Task<> TabletOrderViewOrderPage::sendFromPasscode(QLineEdit* entry)
{
    // The entry belongs to the passcode page, which can close at any time, so it is watched
    // through a guarded pointer and a null one ends the task.
    QPointer<QLineEdit> field(entry);
    if (!field) co_return;
    // A code counts only when exactly one staff member holds it.
    if (!tablet_staff::approverOfPin(storeData().get(), &overlays(), field.data(), StaffPermission::takeOrder))
        co_return;
    auto sending = sendNewLines();
    const bool sent = co_await guarded(sending);
    // Done whether or not the send worked, so the page underneath is already on the cart list when
    // the passcode page closes.
    setListSwitch(QStringLiteral("cart"));
    if (!sent) co_return;
    // Pops only when another page is on top, normally the passcode entry; otherwise this page
    // would remove itself. After a failed send the code returns before this, so the entry stays
    // open for another try.
    if (router().currentPage() != this) router().pop();
    overlays().showMessage(text(QStringLiteral("kiosk.tableOrderSentTitle")), ToastPosition::Center);
}

void TabletOrderViewOrderPage::tellSent()
{
    overlays().open(new ViewOrderPageSentNotice(context()));
}

void TabletOrderViewOrderPage::tellEmpty()
{
    overlays().showMessage(text(QStringLiteral("kiosk.menu.emptyCart")), ToastPosition::Center);
}

// The shared way to the kitchen for both the direct send and the passcode send. The result is true
// only if the service reports success, so callers need no error handling of their own for a failed
// send.
QCoro::Task<bool> TabletOrderViewOrderPage::sendNewLines()
{
    m_sending = true;
    auto sending = container().notifier(kitchenServiceProvider)->sendNew(false);
    bool sent = false;
    try {
        sent = co_await guarded(sending);
    } catch (const std::exception& e) {
        // A failure is logged and turned into false, and the flag below is still cleared, so the
        // customer can press the button again.
        LogService::info(QStringLiteral("send to kitchen failed: ") + QString::fromUtf8(e.what()));
    }
    m_sending = false;
    co_return sent;
}
