/*
 * Builds the handheld order screen and keeps it in step with takingOrderProvider: the page and its
 * operations block both watch that provider and work out banner and button states afresh from the
 * order they read. The page, the header and the bottom area share one bool that chooses between
 * menu panel and operations block; it is a plain flag, so sync() must be called on the bottom area
 * after a change. Send, Print, Pay and Split run as coroutines that can wait for a permission
 * check, a send or a print. The order's party arrives through a separate numbered request, and its
 * answer updates the buttons again.
 */
#include "ui/general/portrait_pos/pages/taking_order_page/portrait_pos_taking_order_page.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/client/http_client.h"
#include "services/orvo/party_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/portrait_pos/pages/taking_order_page/order_details.h"
#include "ui/general/portrait_pos/pages/taking_order_page/taking_order_menu.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/handpos_order_palette.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kSendGlyph = 62300;
constexpr int kMenuGlyph = 62159;

// Renders the glyph in one colour; a button calls this twice, once for its enabled icon and once
// for its disabled one. The side of px(20) has to match iconSide in the button's paintEvent, which
// reserves that much room when it centres the content.
QPixmap glyphPair(int glyph, const QColor& colour)
{
    return icons::korGlyph(glyph, px(20), colour);
}
QPixmap assetIcon(const QString& asset, const QColor& colour)
{
    return icons::tinted(asset, px(20), colour);
}

}  // namespace

HandposBanner::HandposBanner(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderBanner"));
    // With plain text, a translated string containing markup characters is shown as it is written
    // and not parsed as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setKind(this, "hhWhiteText");
    setTextSize(this, dpText(16), QFont::Bold);
    setContentsMargins(0, px(8), 0, px(8));
}

// The fill is painted by hand in paintEvent, so a new colour shows only after the repaint
// requested here.
void HandposBanner::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

// The fill goes down first and QLabel then draws its text over it. The inner block ends the first
// painter before QLabel opens its own, because a widget can have only one active painter at a
// time.
void HandposBanner::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(this);
        p.fillRect(rect(), m_fill);
    }
    QLabel::paintEvent(event);
}

// ---- a button of the block ----

PortraitPosTakingOrderBottomActionButton::PortraitPosTakingOrderBottomActionButton(const QString& objectName,
                                                                                   QPixmap enabledIcon,
                                                                                   QPixmap disabledIcon,
                                                                                   QWidget* parent)
    : QAbstractButton(parent), m_enabledIcon(std::move(enabledIcon)), m_disabledIcon(std::move(disabledIcon))
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(px(56));
    setTextSize(this, dpText(15), QFont::Medium);
}

QSize PortraitPosTakingOrderBottomActionButton::sizeHint() const
{
    return {px(150), px(56)};
}

// Draws the whole button, since QAbstractButton paints nothing itself. The icon and label are
// centred as one group, and the label is shortened with an ellipsis when the button is too narrow
// for it.
void PortraitPosTakingOrderBottomActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isEnabled();
    const QColor ink = on ? kit::iosLabel : kit::iosDisabled;
    QColor fill = on ? kit::white : kit::iosFill;
    // The pressed shade applies only to an enabled button, so a disabled one keeps its grey fill.
    if (on && isDown()) fill = kit::grey100;
    p.setPen(QPen(on ? kit::iosSeparator : kit::grey300, 1));
    p.setBrush(fill);
    // The half-pixel inset puts the one-unit outline on pixel centres, which keeps it crisp under
    // antialiasing and stops its outer half from being clipped at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(12), px(12));
    const QPixmap& icon = on ? m_enabledIcon : m_disabledIcon;
    const int iconSide = px(20);
    const int gap = px(8);
    const QFontMetrics metrics(font());
    // Subtracts the padding on both sides, the icon and the gap. If px(n) gives n, a 150 wide
    // button leaves 150 - 24 - 20 - 8 = 98 for the label. In a very narrow button this goes
    // negative, hence the clamp to 0 in the next statement.
    const int room = width() - 2 * px(12) - iconSide - gap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, room));
    const int contentWidth = iconSide + gap + metrics.horizontalAdvance(label);
    // Centres icon plus label but never starts left of the padding. With px(n) equal to n and a
    // width of 150, a 40 wide label makes the content 68 and x = 41; a label that fills all 98
    // makes it 126 and x = 12.
    const int x = std::max(px(12), (width() - contentWidth) / 2);
    if (!icon.isNull()) p.drawPixmap(x, (height() - iconSide) / 2, icon);
    p.setPen(ink);
    p.drawText(QRect(x + iconSide + gap, 0, width() - x - iconSide - gap, height()), Qt::AlignVCenter | Qt::AlignLeft,
               label);
}

// ---- the operations block ----

PortraitPosTakingOrderBottomOperations::PortraitPosTakingOrderBottomOperations(PageContext context,
                                                                               std::function<void()> onMenu,
                                                                               QWidget* parent)
    : QWidget(parent), m_context(context), m_onMenu(std::move(onMenu))
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderBottomOperations"));
    // Both icons are rendered up front, so a change of the enabled state only picks the other
    // pixmap while painting.
    auto make = [this](const char* name, QPixmap on, QPixmap off) {
        return new PortraitPosTakingOrderBottomActionButton(QString::fromLatin1(name), std::move(on), std::move(off),
                                                            this);
    };
    m_send = make("PortraitPosTakingOrderBottomSend", glyphPair(kSendGlyph, kit::iosLabel),
                  glyphPair(kSendGlyph, kit::iosDisabled));
    m_menu = make("PortraitPosTakingOrderBottomMenu", glyphPair(kMenuGlyph, kit::iosLabel),
                  glyphPair(kMenuGlyph, kit::iosDisabled));
    const QString print = QStringLiteral("icons/taking_order_page/print-icon.svg");
    const QString card = QStringLiteral("icons/taking_order_page/pay-icon.svg");
    const QString split = QStringLiteral("icons/handpos/split.svg");
    const QString grid = QStringLiteral("icons/handpos/grid.svg");
    m_print =
        make("PortraitPosTakingOrderBottomPrint", assetIcon(print, kit::iosLabel), assetIcon(print, kit::iosDisabled));
    m_pay = make("PortraitPosTakingOrderBottomPay", assetIcon(card, kit::iosLabel), assetIcon(card, kit::iosDisabled));
    m_split =
        make("PortraitPosTakingOrderBottomSplit", assetIcon(split, kit::iosLabel), assetIcon(split, kit::iosDisabled));
    m_tableActions = make("PortraitPosTakingOrderBottomTableActions", assetIcon(grid, kit::iosLabel),
                          assetIcon(grid, kit::iosDisabled));
    m_send->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.send")));
    m_menu->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.menu")));
    m_print->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.print")));
    m_pay->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.pay")));
    m_split->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.split")));
    m_tableActions->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.tableActions")));

    auto* grid3 = new QGridLayout(this);
    grid3->setContentsMargins(px(12), px(12), px(12), px(12));
    grid3->setHorizontalSpacing(px(12));
    grid3->setVerticalSpacing(px(12));
    grid3->addWidget(m_send, 0, 0);
    grid3->addWidget(m_menu, 0, 1);
    grid3->addWidget(m_print, 1, 0);
    grid3->addWidget(m_pay, 1, 1);
    grid3->addWidget(m_split, 2, 0);
    grid3->addWidget(m_tableActions, 2, 1);
    // Equal stretch shares the width between the two columns: with px(n) equal to n, a 360 wide
    // block has 360 - 24 - 12 = 324 left, so 162 for each button.
    grid3->setColumnStretch(0, 1);
    grid3->setColumnStretch(1, 1);

    // Turns a coroutine member into a click handler that starts it through runFor with this block
    // as owner. `what` is kept as a bare pointer until the click, so pass only string literals or
    // other text that outlives the block. Menu and Table actions are ordinary calls and connect
    // directly.
    auto work = [this](const char* what, auto start) {
        return [this, what, start] {
            runFor(this, [this, start] { return (this->*start)(); }, {}, {}, {.what = QString::fromLatin1(what)});
        };
    };
    connect(m_send, &QAbstractButton::clicked, this, work("send", &PortraitPosTakingOrderBottomOperations::onSend));
    connect(m_menu, &QAbstractButton::clicked, this, [this] {
        if (m_onMenu) m_onMenu();
    });
    connect(m_print, &QAbstractButton::clicked, this, work("print", &PortraitPosTakingOrderBottomOperations::onPrint));
    connect(m_pay, &QAbstractButton::clicked, this, work("pay", &PortraitPosTakingOrderBottomOperations::onPay));
    connect(m_split, &QAbstractButton::clicked, this, work("split", &PortraitPosTakingOrderBottomOperations::onSplit));
    connect(m_tableActions, &QAbstractButton::clicked, this, [this] { onTableActions(); });

    // The refresh here still uses the party from the last answer; loadParty calls refresh again
    // once the new answer is in.
    context.container->watch(takingOrderProvider, this, [this](const OrderPtr&) {
        loadParty();
        refresh();
    });
    loadParty();
    refresh();
}

void PortraitPosTakingOrderBottomOperations::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::panelGrey);
}

// Sets the enabled state of the buttons from the held order and the last party answer. It must run
// after a change to either, as it does from the provider watch and from loadParty's callback.
void PortraitPosTakingOrderBottomOperations::refresh()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order) {
        for (QWidget* b : {m_send, m_menu, m_pay, m_split, m_tableActions}) b->setEnabled(false);
        return;
    }
    const bool editable = PortraitPosTableActions::isAllowToEdit(*order);
    const bool allSent = order->areItemsSent();
    // Send and Split exclude each other through allSent. An editable order with one unsent line
    // has Send on and Split off; once that line is sent, Send goes off and Split comes on,
    // provided no payment has been recorded.
    m_send->setEnabled(editable && !allSent);
    m_menu->setEnabled(editable);
    // Print does not depend on `editable`, so a held order that can no longer be changed can still
    // be printed; the permission for a repeat print is checked in onPrint.
    m_print->setEnabled(true);
    // Until a party has been found m_hasParty is false, so Pay follows `editable` alone and may
    // switch off when the answer shows a paid party.
    m_pay->setEnabled(editable && !(m_hasParty && PortraitPosTableActions::isPartyPaid(m_party)));
    m_split->setEnabled(editable && order->paymentList.isEmpty() && allSent);
    m_tableActions->setEnabled(PortraitPosTableActions::availability(*order, m_party).any());
}

// Asks for the party of the held order and keeps only the answer to the latest request.
void PortraitPosTakingOrderBottomOperations::loadParty()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // The number is raised before the early return, so an answer still under way is dropped even
    // when there is now no order or no id to ask about. For example, if request 2 is answered
    // after request 3 went out, 2 != 3 and its party is ignored.
    const int request = ++m_partyRequest;
    if (!order || order->id.isEmpty()) return;
    auto parties = m_context.container->notifier(partyServiceProvider);
    // Captures the notifier and a copy of the id but not `this`, so the pending request neither
    // touches the block nor depends on the order object staying alive.
    auto reading = [parties, orderId = order->id]() -> QCoro::Task<std::optional<Party>> {
        auto asking = parties->getPartyByOrderId(orderId);
        co_return co_await asking;  // unguarded: not a member; a lambda without this; the block takes the answer in its
                                    // callback
    };
    runFor(this, reading,
           [this, request](std::optional<Party> party) {
               // Counted before the check for a newer request, so dropped answers are included in
               // partyAnswersSeen().
               ++m_partyAnswers;
               if (request != m_partyRequest) return;  // a newer order overtook it
               m_hasParty = party.has_value();
               m_party = std::move(party);
               refresh();
           },
           {}, {.what = QStringLiteral("party of the order")});
}

// Sends the new lines, then prints the check if the setting asks for it. An order that is already
// paid skips the send but still reaches the print step.
QCoro::Task<> PortraitPosTakingOrderBottomOperations::onSend()
{
    const OrderPtr shown = m_context.container->read(takingOrderProvider);
    if (!shown) co_return;
    // Stays the order shown at the tap when nothing is sent or the send gives back no order.
    OrderPtr printed = shown;
    if (!orderPaid(*shown)) {
        auto sending = m_context.container->notifier(takingOrderProvider)->sendNew();
        const OrderPtr answer = co_await guardedBy(this, sending);
        // The check carries the number the send gave the order.
        if (answer) printed = answer;
    }
    if (LocalStorage::handposSetting().printCheckAfterSendToKitchen) {
        auto printing = PrintService::printOrder(*printed);
        co_await guardedBy(this, printing);
    }
}

// The first print needs no permission; once printCount is above 0, a further one requires the
// reprint permission, and a refusal ends here without printing. What gets printed is the order as
// it was at the tap, even if it changes during the check.
QCoro::Task<> PortraitPosTakingOrderBottomOperations::onPrint()
{
    const OrderPtr shown = m_context.container->read(takingOrderProvider);
    if (!shown) co_return;
    if (shown->printCount > 0) {
        auto checking = handpos::checkPermission(m_context, {StaffPermission::reprint});
        if (!co_await guardedBy(this, checking)) co_return;
    }
    // Not awaited, unlike the print after a send, so this handler finishes without waiting for the
    // printer.
    detachTask(PrintService::printOrder(*shown), "handheld check print");
}

QCoro::Task<> PortraitPosTakingOrderBottomOperations::onPay()
{
    auto checking = handpos::checkPermission(m_context, {StaffPermission::accessPaymentPage});
    if (!co_await guardedBy(this, checking)) co_return;
    m_context.router->push(QStringLiteral("/payment"));
}

// Reads the order only after the permission check, because it may be paid or released while that
// is pending; in either case the split page does not open.
QCoro::Task<> PortraitPosTakingOrderBottomOperations::onSplit()
{
    auto checking = handpos::checkPermission(m_context, {StaffPermission::splitOrder});
    if (!co_await guardedBy(this, checking)) co_return;
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (order && !orderPaid(*order)) m_context.router->push(QStringLiteral("/split-check"));
}

void PortraitPosTakingOrderBottomOperations::onTableActions()
{
    TableActionsOpening opening;
    opening.context = m_context;
    opening.anchor = m_tableActions;
    // The completion may run after the router has been destroyed; the QPointer is null by then and
    // the pop is skipped.
    QPointer<Router> router = m_context.router;
    opening.completion = [router] {
        if (router) router->pop();
    };
    // This is the last party answer received, so it is empty until one has arrived.
    opening.party = m_party;
    opening.preferBelow = false;
    opening.showVoidOrder = false;
    handpos::openHeldTableActions(this, std::move(opening));
}

// ---- the bottom area ----

PortraitPosTakingOrderBottom::PortraitPosTakingOrderBottom(PageContext context, std::shared_ptr<bool> showMenu,
                                                           std::function<void(double)> onBottomHeightChanged,
                                                           QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_showMenu(std::move(showMenu)),
      m_onBottomHeightChanged(std::move(onBottomHeightChanged))
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderBottom"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    sync();
}

// Replaces the shown widget when the shared flag differs from what was last built; repeated calls
// with the same flag do nothing.
void PortraitPosTakingOrderBottom::sync()
{
    const bool menu = *m_showMenu;
    // m_built is empty before the first call, and an empty optional never equals a bool, so the
    // constructor's call builds a widget whichever way the flag stands.
    if (m_built == menu) return;
    m_built = menu;
    if (m_shown) m_shown->deleteLater();
    // deleteLater only takes effect back in the event loop. Hiding the old widget now takes its
    // space out of the layout, so it does not appear stacked above its replacement in the
    // meantime.
    if (m_shown) m_shown->hide();
    if (menu) {
        m_shown = new PortraitPosTakingOrderMenu(m_context, this);
    } else {
        m_shown = new PortraitPosTakingOrderBottomOperations(
            m_context,
            [this] {
                *m_showMenu = true;
                // This runs inside the click of a button that belongs to the block being replaced,
                // so the switch waits until that click has been handled. sync() reads the flag
                // when the timer fires; if it was set back by then, nothing is rebuilt.
                QTimer::singleShot(0, this, [this] { sync(); });
            },
            this);
    }
    m_column->addWidget(m_shown);
    report();
}

void PortraitPosTakingOrderBottom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    report();
}

// Several resizes and a switch in one pass lead to a single callback with the final height,
// because m_reportQueued stays set until the timer fires.
void PortraitPosTakingOrderBottom::report()
{
    // At the end of the frame, once the layout has given the area its height.
    if (m_reportQueued) return;
    m_reportQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_reportQueued = false;
        // An area that is not visible reports nothing, so the page keeps the height it last had,
        // starting from its default.
        if (m_onBottomHeightChanged && testAttribute(Qt::WA_WState_Visible)) m_onBottomHeightChanged(height());
    });
}

// ---- the page ----

PortraitPosTakingOrderPage::PortraitPosTakingOrderPage(const PageContext& context, PortraitPosTakingOrderRouteArgs args)
    : Page(context), m_showMenu(std::make_shared<bool>(args.showMenu))
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderPage"));
    setKind(this, "hhPage");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new HandposOrderHeaderBar(
        context, [this] { onBack(); }, m_showMenu, this);
    // The header reports the switch through this callback, and the page then clears the flag and
    // brings back the operations block.
    m_header->setMenuSwitched([this] { setShowMenu(false); });
    column->addWidget(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("PortraitPosTakingOrderBody"));
    setKind(m_body, "hhPage");
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_banner = new HandposBanner(m_body);
    body->addWidget(m_banner);
    m_details = new PortraitPosTakingOrderOrderDetails(context, m_body);
    body->addWidget(m_details, 1);
    m_bottom = new PortraitPosTakingOrderBottom(
        context, m_showMenu, [this](double height) { m_bottomHeight = height; }, m_body);
    body->addWidget(m_bottom);
    // The page waits for the order it shows (its opener reads it).
    m_load = handpos::loadState(m_body, this, QStringLiteral("PortraitPosTakingOrderLoad"));
    // Retry does not request the order itself: it returns to the loading state and looks at the
    // provider again, which ends the loading at once if the order is there by now.
    m_load->setRetry([this] {
        m_load->begin();
        refresh();
    });
    column->addWidget(m_load, 1);

    watch(takingOrderProvider, [this](const OrderPtr&) { refresh(); });
    refresh();
}

// The flag has to be written before sync(), which reads it to decide what to build.
void PortraitPosTakingOrderPage::setShowMenu(bool shown)
{
    *m_showMenu = shown;
    m_bottom->sync();
}

// The banner holds the only text this page sets itself, and refresh() sets it again in the current
// language.
void PortraitPosTakingOrderPage::retranslate()
{
    refresh();
}

// Shows the body only while an order is held, and the banner only when that order is paid or void.
void PortraitPosTakingOrderPage::refresh()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (order)
        m_load->finish();
    else if (!m_load->isLoading() && !m_load->hasFailed())
        m_load->begin();
    m_body->setVisible(bool(order));
    if (!order) return;
    const bool paid = orderPaid(*order);
    const bool voided = orderStatusOf(*order) == OrderStatus::Void;
    m_banner->setVisible(paid || voided);
    // Paid is tested first for both text and colour, so an order that counts as paid and also has
    // the void status shows the paid banner.
    if (paid || voided) {
        m_banner->setText(text(paid ? QStringLiteral("handpos.takingOrderPage.paid")
                                    : QStringLiteral("handpos.takingOrderPage.void")));
        m_banner->setFill(paid ? theme().primaryDark : kit::red);
    }
}

void PortraitPosTakingOrderPage::onBack()
{
    handpos::leaveAndRelease(context(), true);
}
