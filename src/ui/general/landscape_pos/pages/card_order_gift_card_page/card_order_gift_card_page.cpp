/*
 * Builds the gift-card screen: two tabs over an area that holds one view at a time, either the
 * sale or the day's order history. The sale keeps the last card order the order server returned
 * and redraws its lines from it, so adding, reloading and deleting a card each end in `take()`,
 * which stores the new order and rebuilds the list. Cloud look-ups tell known cards from new ones
 * and supply a card's history. Prompts and service calls are coroutines awaited through
 * `guarded()`. Paying first has the server drop surplus lines, then pushes the payment route. The
 * page swaps views in `build()` and, when destroyed, releases the order held by the sale on
 * display.
 */
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_page.h"

#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_history_page.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/cloud/cloud_service.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/card_order_start.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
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
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// The icon set has no history glyph: the transactions glyph stands in.
constexpr int kHistoryGlyph = 0xF2C0;
constexpr int kGiftDeleteGlyph = 62150;

}  // namespace

// ---- one card line ----

CardOrderPageGiftCardItem::CardOrderPageGiftCardItem(const CardOrderDetail& detail,
                                                     std::function<void(QString, QString)> onReload,
                                                     std::function<void(QString)> onDelete,
                                                     std::function<void(QString)> onHistory, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::r(12), kit::r(6), kit::r(12), kit::r(6));
    row->setSpacing(kit::r(10));
    auto* box = new QWidget(this);
    setKind(box, "outlinedBox");
    box->setFixedHeight(kit::r(60));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(kit::r(12), 0, kit::r(12), 0);
    // The badge goes in before the number, so a new card's row reads badge, number, balance. Its
    // text is fixed and does not pass through the translator.
    if (detail.isNewCard) {
        auto* badge = tipsharing::plainLabel(box, QStringLiteral("GiftCardNewBadge"), 12, QFont::Bold);
        badge->setText(QStringLiteral("NEW"));
        setKind(badge, "certificateName");
        boxRow->addWidget(badge);
    }
    auto* number = tipsharing::plainLabel(box, QStringLiteral("GiftCardNumber"), 20);
    number->setText(detail.displayedCardNumber);
    auto* balance = tipsharing::plainLabel(box, QStringLiteral("GiftCardBalance"), 20);
    balance->setText(MathUtils::currencyFormat(detail.cardBalance));
    boxRow->addWidget(number, 1);
    boxRow->addWidget(balance);
    row->addWidget(box, 1);

    ButtonOptions edit;
    edit.width = kit::rf(180);
    edit.height = kit::rf(60);
    edit.fontSize = 18;
    edit.label = MathUtils::currencyFormat(detail.subtotalAmount) + QStringLiteral(" | ") +
                 Translator::tr(QStringLiteral("cardOrderPage.edit"));
    // The id and card number are copied into the callback: `detail` refers to an element of a list
    // local to `buildGiftCardItemsBody()`, gone long before the button is pressed.
    edit.action = [onReload, id = detail.id, card = detail.cardNumber] { onReload(id, card); };
    auto* editButton = new Button(edit, this);
    editButton->setObjectName(QStringLiteral("GiftCardEdit"));
    row->addWidget(editButton);

    KORIconTextButton::Icon history;
    history.width = kit::rf(60);
    history.height = kit::rf(60);
    history.iconFontSize = 30;
    // Grey marks the button as inactive for a new card; it stays in the row so the columns line
    // up, and its action does nothing.
    history.iconColor = detail.isNewCard ? kit::previewGrey : currentTheme().primaryDark;
    history.borderColor = kit::transparent;
    // A card the cloud does not know yet has no history.
    std::function<void()> showHistory = [] {};
    if (!detail.isNewCard) showHistory = [onHistory, card = detail.cardNumber] { onHistory(card); };
    auto* historyButton = new KORIconTextButton(kHistoryGlyph, showHistory, history, this);
    historyButton->setObjectName(QStringLiteral("GiftCardHistory"));
    row->addWidget(historyButton);

    KORIconTextButton::Icon remove;
    remove.width = kit::rf(60);
    remove.height = kit::rf(60);
    remove.iconFontSize = 30;
    remove.iconColor = kit::red700;
    remove.borderColor = kit::transparent;
    auto* deleteButton = new KORIconTextButton(
        kGiftDeleteGlyph, [onDelete, id = detail.id] { onDelete(id); }, remove, this);
    deleteButton->setObjectName(QStringLiteral("GiftCardDelete"));
    row->addWidget(deleteButton);
}

// ---- the sale ----

QString CardOrderPageGiftCardOrder::cardNumberOf(const QString& typed)
{
    return cardorder::codeOf(typed);
}

// Sets up the fixed parts: column heads, scrolling list, total and pay button. The closing
// `buildGiftCardItemsBody()` runs with no order yet, so it draws just the add button and a total
// of zero.
CardOrderPageGiftCardOrder::CardOrderPageGiftCardOrder(const PageContext& context, bool firstVisit,
                                                       std::function<void()> showHistory, QWidget* parent)
    : Page(context, parent), m_firstVisit(firstVisit), m_showHistory(std::move(showHistory))
{
    setObjectName(QStringLiteral("CardOrderPageGiftCardOrder"));
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    column->setSpacing(r(12));
    // Stretches of 15, 70 and 15 keep the column centred on about 70% of the width.
    outer->addStretch(15);
    outer->addLayout(column, 70);
    outer->addStretch(15);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(r(12), 0, r(12), 0);
    head->setSpacing(r(10));
    const char* keys[] = {"cardOrderPage.cardNumber", "cardOrderPage.balance", "cardOrderPage.addValue",
                          "cardOrderPage.history"};
    for (int i = 0; i < 4; ++i) {
        auto* h = tipsharing::plainLabel(this, QStringLiteral("GiftCardColumn_%1").arg(i), 18, QFont::DemiBold);
        // The text key is stored on the label so that `retranslate()` can look the heading up
        // again whenever the language changes.
        h->setProperty("textKey", QString::fromLatin1(keys[i]));
        // These widths follow the buttons in `CardOrderPageGiftCardItem`: 180 matches the edit
        // button, and 80 plus the trailing spacing of 50 gives 130, the two 60-wide icon buttons
        // with the gap of 10 between them. Change both places together.
        if (i == 2) h->setFixedWidth(r(180));
        if (i == 3) h->setFixedWidth(r(80));
        if (i == 1) h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->addWidget(h, i < 2 ? 1 : 0);
        m_heads.append(h);
    }
    head->addSpacing(r(50));
    column->addLayout(head);

    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // Takes up the space under the rows. `buildGiftCardItemsBody()` inserts by index from 0
    // instead of appending, which puts the rows ahead of it.
    m_rows->addStretch(1);
    auto* area = tipsharing::whiteScrollArea(this, m_list, QStringLiteral("GiftCardList"));
    setKind(area, "outlinedList");
    column->addWidget(area, 1);

    m_total = tipsharing::plainLabel(this, QStringLiteral("GiftCardTotal"), 36, QFont::Bold);
    column->addWidget(m_total, 0, Qt::AlignRight);
    ButtonOptions pay;
    pay.width = r(280);
    pay.height = r(60);
    pay.fontSize = 24;
    pay.action = [this] { run([this] { return pay_click(); }, {}, {}, {.what = QStringLiteral("pay gift cards")}); };
    m_pay = new Button(pay, this);
    m_pay->setObjectName(QStringLiteral("GiftCardPay"));
    column->addWidget(m_pay, 0, Qt::AlignRight);
    buildGiftCardItemsBody();
}

// A widget can be shown many times, for instance on coming back from another page, so `m_asked`
// limits the automatic card prompt to the first time. Switching tabs creates a new sale view,
// which asks again.
void CardOrderPageGiftCardOrder::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    if (m_asked) return;
    m_asked = true;
    run([this] { return showAddGiftCardModal(); }, {}, {}, {.what = QStringLiteral("add gift card")});
}

// The one place where `m_order` changes. An empty result leaves the previous order and its rows as
// they were; any other replaces the whole order, so the list and total always come from the same
// server answer.
void CardOrderPageGiftCardOrder::take(const std::optional<CardOrder>& order)
{
    if (!order) return;
    m_order = order;
    buildGiftCardItemsBody();
}

// Redraws the whole list from `m_order` instead of patching single rows. It must run after each
// change of the order and each change of language, because the texts are fixed when the widgets
// are made.
void CardOrderPageGiftCardOrder::buildGiftCardItemsBody()
{
    tipsharing::clearRows(m_rows);
    int at = 0;
    const QList<CardOrderDetail> lines = m_order ? m_order->detailsList : QList<CardOrderDetail>();
    for (int i = 0; i < lines.size(); ++i) {
        auto* item = new CardOrderPageGiftCardItem(
            lines[i],
            [this](QString id, QString card) {
                run([this, id, card] { return updateGiftCardReloadAmount(id, card); });
            },
            [this](QString id) { run([this, id] { return deleteGiftCard(id); }); },
            [this](QString card) { run([this, card] { return showHistory(card); }); }, m_list);
        item->setObjectName(QStringLiteral("GiftCardLine_%1").arg(i));
        // `i` counts cards while `at` counts layout slots, two per card. With three cards, the
        // last one (`i` = 2) goes to slot 4, its divider to slot 5 and the add button to slot 6.
        m_rows->insertWidget(at++, item);
        m_rows->insertWidget(at++, tipsharing::dividerLine(m_list));
    }
    // Made anew on each rebuild, so `m_addCard` is valid only until the next one.
    m_addCard = new SimpleButton(
        QStringLiteral("+ ") + text(QStringLiteral("cardOrderPage.addCard")),
        [this] { run([this] { return showAddGiftCardModal(); }); },
        SimpleButtonOptions{.fontSize = 20, .height = r(60)}, m_list);
    m_addCard->setObjectName(QStringLiteral("GiftCardAddCard"));
    m_rows->insertWidget(at, m_addCard);
    m_total->setText(text(QStringLiteral("cardOrderPage.total")) + QStringLiteral(": ") +
                     MathUtils::currencyFormat(m_order ? m_order->totalAmount : 0));
}

// Runs one round of adding a card: ask for the number, look it up in the cloud, ask for an amount
// where needed, then call `addGiftCard()`. Cancelling the number prompt ends the round and leaves
// the page as it is.
QCoro::Task<> CardOrderPageGiftCardOrder::showAddGiftCardModal()
{
    NumberInputPopup::Options options;
    options.keyboard = true;
    options.cancelGivesNone = true;
    NumberInputPopup* popup = nullptr;
    // The shortcut to the history tab is offered only before the first tab switch and while no
    // order exists; `setShowHistory()` clears the first-visit flag for later views.
    if (m_firstVisit && !m_order) {
        ButtonOptions history;
        history.label = text(QStringLiteral("cardOrderPage.orderHistory"));
        history.height = r(56);
        history.fontSize = 20;
        history.color = kit::white;
        history.textColor = currentTheme().primary;
        // The button has to exist before the popup that carries it, so the callback captures the
        // variable by reference and sees the popup assigned further down. The check covers the
        // time when it is still null.
        history.action = [&popup] {
            if (popup) popup->answer(NumberInputEntry{0, kOrderHistoryMarker, std::nullopt});
        };
        options.footerButton = new Button(history);
        options.footerButton->setObjectName(QStringLiteral("GiftCardOrderHistoryButton"));
    }
    popup = new NumberInputPopup(context(), text(QStringLiteral("cardOrderPage.cardNumber")),
                                 NumberInputPopup::Kind::Text, options);
    popup->setDismissible(false);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> typed = co_await guarded(asking);
    popup = nullptr;
    // The marker is tested on the raw text. `cardNumberOf()` keeps only letters and digits, so
    // after it the marker would look like an ordinary card number.
    if (typed && typed->text == kOrderHistoryMarker) {
        // This switches the tab, and the page then schedules this view for deletion. Return
        // straight away and touch no member afterwards.
        if (m_showHistory) m_showHistory();
        co_return;
    }
    if (!typed) co_return;
    const QString number = cardNumberOf(typed->text);
    const bool hadOrder = m_order.has_value();
    bool added = false;
    if (!number.isEmpty()) {
        auto busy = overlays().holdBusy({std::nullopt, LoadingMask::Black, std::nullopt});
        std::optional<GiftCard> known;
        try {
            CloudService cloud;
            auto looking = cloud.getGiftCard(number);
            known = co_await guarded(looking);
        } catch (const std::exception& e) {
            // Counts as a new card.
            LogService::info(QStringLiteral("Gift card look-up failed: ") + exceptionText(e));
        }
        // Released before the amount prompt, so that the busy mask is not held while the cashier
        // has to type.
        busy.release();
        std::optional<double> amount;
        // With an order open, a known card is added at 0 without a prompt and its amount is set
        // later with the edit button; an unknown card is asked for, and cancelling adds nothing.
        // The first card of a sale always gets the prompt, and cancelling there still adds it at
        // 0.
        if (!m_order || !known) {
            auto asking2 = showAmountModal(number);
            amount = co_await guarded(asking2);
        }
        if (!m_order || known || amount) {
            auto adding = addGiftCard(number, amount.value_or(0));
            added = co_await guarded(adding);
        }
    }
    // An empty number on an empty sale goes back to the hub.
    if (!added && !hadOrder && number.isEmpty()) router().pop();
}

// Shared by adding and reloading. The title shows the last four characters of the number, so
// 12345678 appears as ****5678. An empty result means no amount was given, and each caller decides
// what that implies.
QCoro::Task<std::optional<double>> CardOrderPageGiftCardOrder::showAmountModal(QString cardNumber)
{
    auto* dialog = new AmountKeypadDialog(
        context(), text(QStringLiteral("cardOrderPage.loadBalance")) + QStringLiteral(" ****") + cardNumber.right(4));
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<double> amount = co_await guarded(asking);
    co_return amount;
}

// Returns true only if the server gave back an order with the new line. The order is started
// lazily with the first card, and that must succeed before the line is created, since
// `createGiftCardDetail()` receives no order id. Exceptions are logged and reported as false,
// leaving `m_order` unchanged.
QCoro::Task<bool> CardOrderPageGiftCardOrder::addGiftCard(QString cardNumber, double amount)
{
    auto busy = overlays().holdBusy({std::nullopt, LoadingMask::Black, std::nullopt});
    bool added = false;
    try {
        if (!m_order) {
            auto starting =
                cardorder::startOrder(this, [](int staff) { return CardOrderService::createGiftCardOrder(staff); });
            if (!co_await guarded(starting)) {
                busy.release();
                co_return false;
            }
        }
        auto adding = CardOrderService::createGiftCardDetail(cardNumber, amount);
        const std::optional<CardOrder> order = co_await guarded(adding);
        added = order.has_value();
        take(order);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Gift card not added: ") + exceptionText(e));
    }
    busy.release();
    co_return added;
}

// Cancelling the amount prompt sends nothing to the server. An entered 0 is a real amount, because
// the test is for a missing value and not for zero.
QCoro::Task<> CardOrderPageGiftCardOrder::updateGiftCardReloadAmount(QString lineId, QString cardNumber)
{
    auto asking = showAmountModal(cardNumber);
    const std::optional<double> amount = co_await guarded(asking);
    if (!amount) co_return;
    auto changing = CardOrderService::setCardDetailPriceOverride(lineId, *amount);
    take(co_await guarded(changing));
}

// A line is removed by setting its quantity to 0. The order itself stays in `m_order` even when
// its last line goes, which is why `pay_click()` checks for an empty list.
QCoro::Task<> CardOrderPageGiftCardOrder::deleteGiftCard(QString lineId)
{
    auto removing = CardOrderService::setCardDetailQuantity(lineId, 0);
    take(co_await guarded(removing));
}

QCoro::Task<> CardOrderPageGiftCardOrder::pay_click()
{
    if (!m_order) co_return;
    // The clean-up comes before the empty check because it can remove lines. The result is taken
    // over first, so the list on screen and the order handed to payment are the same.
    auto cleaning = CardOrderService::removeExtraneousGiftCardDetails();
    const std::optional<CardOrder> order = co_await guarded(cleaning);
    if (!order) co_return;
    take(order);
    if (m_order->detailsList.isEmpty()) {
        InfoAlert::show(context(), text(QStringLiteral("alert.orderEmpty")));
        co_return;
    }
    router().push(CardPaymentRoute(*m_order));
}

// Fetches the card, then its transactions. If the card is not found or its look-up fails, no
// dialog opens; if just the transactions fail, `card` is already set and the dialog opens with an
// empty list.
QCoro::Task<> CardOrderPageGiftCardOrder::showHistory(QString cardNumber)
{
    if (m_fetchingHistory) co_return;
    m_fetchingHistory = true;
    std::optional<GiftCard> card;
    QList<GiftCardTransactionHistory> history;
    try {
        CloudService cloud;
        auto looking = cloud.getGiftCard(cardNumber);
        card = co_await guarded(looking);
        if (card) {
            auto listing = cloud.getGiftCardTransactionHistory(cardNumber);
            history = co_await guarded(listing);
        }
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Gift-card history not fetched: ") + exceptionText(e));
    }
    // Reset after the catch, so a failed fetch does not block later taps.
    m_fetchingHistory = false;
    if (!card) co_return;
    auto* dialog = new GiftCardHistoryDialog(context(), *card, history);
    auto showing = dialog->ask();
    co_await guarded(showing);
}

void CardOrderPageGiftCardOrder::retranslate()
{
    for (QLabel* h : m_heads) h->setText(text(h->property("textKey").toString()));
    m_pay->setLabel(text(QStringLiteral("cardOrderPage.pay")));
    // The row texts are created along with the rows, so a language change needs a rebuild.
    if (!settingUp()) buildGiftCardItemsBody();
}

// ---- the page ----

CardOrderGiftCardPage::CardOrderGiftCardPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("CardOrderGiftCardPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(r(24));
    // Index 0 is the sale and 1 the history; `build()` and `retranslate()` rely on this order.
    for (int i = 0; i < 2; ++i) {
        auto* tab = new QPushButton(body);
        tab->setObjectName(i == 0 ? QStringLiteral("GiftCardSaleTab") : QStringLiteral("GiftCardHistoryTab"));
        tab->setFixedHeight(r(56));
        setKind(tab, "splitCheckTab");
        setTextSize(tab, 24);
        connect(tab, &QPushButton::clicked, this, [this, i] { setShowHistory(i == 1); });
        tabs->addWidget(tab);
        m_tabs.append(tab);
    }
    tabs->addStretch(1);
    column->addLayout(tabs);
    m_area = new QWidget(body);
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area, 1);

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Comes last because `build()` needs the tabs and the area's layout.
    build();
}

// The view is still alive here, since Qt deletes child widgets later, in the base class
// destructor. The cast gives null for the history view, so nothing is released from that tab.
CardOrderGiftCardPage::~CardOrderGiftCardPage()
{
    // Leaving the page lets go of the card order it built.
    if (auto* sale = qobject_cast<CardOrderPageGiftCardOrder*>(m_view); sale && sale->order())
        cardorder::release(container());
}

void CardOrderGiftCardPage::setShowHistory(bool history)
{
    // Cleared before `build()`, which passes the flag on to a new sale view.
    m_firstVisit = false;
    m_history = history;
    build();
}

void CardOrderGiftCardPage::build()
{
    if (m_view) {
        // Hiding takes the old view out of the layout at once, while deletion waits for the event
        // loop. The switch can be started from inside the old view's own coroutine, so deleting it
        // directly would destroy an object still in use.
        m_view->hide();
        m_view->deleteLater();
    }
    if (m_history) {
        m_view = new CardOrderGiftCardHistoryPage(context(), m_area);
    } else {
        m_view = new CardOrderPageGiftCardOrder(
            context(), m_firstVisit, [this] { setShowHistory(true); }, m_area);
    }
    m_areaLayout->addWidget(m_view);
    // The comparison picks the one matching tab: with `m_history` false, i = 0 gives false ==
    // false and is selected, while i = 1 gives true == false and is cleared.
    for (int i = 0; i < m_tabs.size(); ++i) setLookState(m_tabs[i], (i == 1) == m_history ? "selected" : "");
}

void CardOrderGiftCardPage::retranslate()
{
    m_tabs[0]->setText(text(QStringLiteral("cardOrderPage.giftCard")));
    m_tabs[1]->setText(text(QStringLiteral("cardOrderPage.orderHistory")));
}
