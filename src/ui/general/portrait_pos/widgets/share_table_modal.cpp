/*
 * Shows the parties seated at one table and lets staff open, extend or act on them. choose() is
 * the hub: it stores the index, checks the matching chip and rebuilds the order cards, and the
 * operations then read the party through chosenParty(). A card or the add button answers the sheet
 * with a value, while the close button and a successful operation finish it without one. The
 * operations are coroutines started through run(), with m_busy keeping their buttons from starting
 * two at once. Their awaits go through guarded(), since they use the sheet again afterwards.
 */
#include "ui/general/portrait_pos/widgets/share_table_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "extensions/string_extension.h"
#include "services/orvo/party_service.h"
#include "ui/general/portrait_pos/widgets/clear_party_alert.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/switch_table_modal.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/combine_party_view.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// Lets mouse events pass through the label to the card below it, so that a press on the text still
// counts as a tap on the card. The same label is returned, which allows a label to be wrapped
// where it is made.
QLabel* quiet(QLabel* label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One party chip: "Party <n>".
class PartyChip : public HandposChip {
public:
    PartyChip(QString label, QWidget* parent) : HandposChip(std::move(label), dpText(14), QFont::Normal, parent) {}
    QSize sizeHint() const override { return chipSize(text(), px(16), px(36)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        // Half a pixel in on each side puts the 1-wide pen on whole pixels. Drawn along rect()
        // itself, the outer half of the line would fall outside the widget and be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(isChecked() ? primary : kit::grey300, 1));
        p.setBrush(isChecked() ? handpos::withOpacity(primary, 0.14) : kit::white);
        // A radius of half the height gives fully round ends: a box 35 high gets 17.5.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        QFont f = font();
        // The weight is set on a copy for this painter; changing the widget's own font while
        // painting would ask for another repaint.
        f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen(handpos::withOpacity(kit::black, 0.87));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

// ---- header ----

HomePageFloorShareTableModalHeader::HomePageFloorShareTableModalHeader(const QString& tableName,
                                                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePageFloorShareTableModalHeader"));
    const int side = handpos::sheetPadding();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(side, px(18), side, px(12));
    auto* title = handpos::label(this, QStringLiteral("ShareTableTitle"), dpText(24), QFont::Bold);
    title->setText(tableName);
    row->addWidget(title, 1);
    auto* closeIcon = new QLabel;
    closeIcon->setPixmap(
        icons::tinted(QStringLiteral("icons/handpos/cancel.svg"), px(28), handpos::withOpacity(kit::black, 0.54)));
    ButtonOptions look;
    look.child = closeIcon;
    look.color = kit::transparent;
    look.borderless = true;
    look.padding = 0;
    look.action = std::move(onClose);
    auto* button = new Button(look, this);
    button->setObjectName(QStringLiteral("ShareTableClose"));
    row->addWidget(button);
}

// ---- order cards ----

QString HomePageFloorShareTableModalOrderCard::timeElapsed(const std::optional<DateTime>& seatTime, const DateTime& now)
{
    // Without a seat time the text is empty, which leaves the card's elapsed label blank.
    if (!seatTime) return {};
    // Both times are compared as microseconds since the epoch, and the integer division drops the
    // started minute: 119 seconds count as 1 minute.
    const qint64 minutes = (now.microsecondsSinceEpoch() - seatTime->toLocal().microsecondsSinceEpoch()) / 60'000'000;
    // The form changes at one hour: 59 gives "59m ago", 60 gives "1h 0m ago" and 135 gives "2h 15m
    // ago". Hours are not split into days, so 1500 gives "25h 0m ago".
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("m ago");
    return QStringLiteral("%1h %2m ago").arg(minutes / 60).arg(minutes % 60);
}

// The card keeps its own copy of the order and fills its labels from it once. It does not follow
// later changes; showOrders() replaces cards instead of updating them.
HomePageFloorShareTableModalOrderCard::HomePageFloorShareTableModalOrderCard(PartyOrder order,
                                                                             std::function<void()> onTap,
                                                                             QWidget* parent)
    : QAbstractButton(parent), m_order(std::move(order))
{
    setObjectName(QStringLiteral("ShareTableOrderCard-") + m_order.orderID.value_or(QString()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    const int pad = px(14);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(px(8));

    auto* first = new QHBoxLayout;
    m_number = quiet(handpos::label(this, QStringLiteral("ShareTableOrderNumber"), dpText(18), QFont::Bold));
    first->addWidget(m_number, 1);
    m_status = quiet(handpos::label(this, QStringLiteral("ShareTableOrderStatus"), dpText(13), QFont::DemiBold));
    // The wide left margin leaves room for the dot that paintEvent() draws. The dot starts 8 in
    // and is 10 wide, so it ends at about 18, some 4 short of the text at 22. Change these numbers
    // together.
    m_status->setContentsMargins(px(22), px(3), px(10), px(3));
    first->addWidget(m_status);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(px(6));
    auto* people = quiet(new QLabel(this));
    people->setPixmap(
        icons::tinted(QStringLiteral("icons/handpos/people.svg"), px(20), handpos::withOpacity(kit::black, 0.87)));
    second->addWidget(people);
    m_size = quiet(handpos::label(this, QStringLiteral("ShareTableOrderSize"), dpText(15)));
    second->addWidget(m_size);
    // The row's own spacing of 6 still applies between the two labels, so adding 16 brings the gap
    // to 22.
    second->addSpacing(px(22) - px(6));
    m_staff = quiet(handpos::label(this, QStringLiteral("ShareTableOrderStaff"), dpText(15)));
    // With its size hint ignored, a long name cannot widen the card; the label takes just the
    // width the row has left.
    m_staff->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    second->addWidget(m_staff, 1);
    column->addLayout(second);

    auto* third = new QHBoxLayout;
    third->setSpacing(px(8));
    m_kind = quiet(handpos::label(this, QStringLiteral("ShareTableOrderKind"), dpText(14), QFont::Normal, "hhMuted"));
    third->addWidget(m_kind);
    third->addWidget(handpos::divider(this, Qt::Vertical));
    m_elapsed =
        quiet(handpos::label(this, QStringLiteral("ShareTableOrderElapsed"), dpText(14), QFont::Normal, "hhMuted"));
    third->addWidget(m_elapsed);
    third->addStretch(1);
    m_total = quiet(handpos::label(this, QStringLiteral("ShareTableOrderTotal"), dpText(17), QFont::Bold));
    third->addWidget(m_total);
    column->addLayout(third);

    const QString status = m_order.orderStatus.value_or(QString());
    m_number->setText(QStringLiteral("#") + m_order.orderNum.value_or(QStringLiteral("0000")));
    m_status->setText(StringExtension::capitalizeFirstLetter(status));
    // An order without a status hides the label, and both paintEvent() and texts() read isHidden()
    // as the sign that there is no status chip.
    m_status->setVisible(!status.isEmpty());
    m_size->setText(QString::number(m_order.partySize.value_or(0)));
    m_staff->setText(m_order.staffName.value_or(QString()));
    m_kind->setText(QStringLiteral("Dine in"));
    // Worked out once, when the card is made, so the text moves on only when the cards are
    // rebuilt.
    m_elapsed->setText(timeElapsed(m_order.seatTime, Clock::current().now()));
    m_total->setText(QStringLiteral("Total: ") + MathUtils::currencyFormat(m_order.amountDue.value_or(0)));
    // The status text takes the status colour through its palette: the colour comes from the data.
    // Out of the sheet's looks first: a repolish puts back the palette the label had before.
    setKind(m_status, "");
    // Inside a button a label would draw in the button-text role.
    m_status->setForegroundRole(QPalette::WindowText);
    QPalette pal = m_status->palette();
    pal.setColor(QPalette::WindowText, statusColour());
    m_status->setPalette(pal);
    // Without a handler nothing is connected, and a tap then only shows the pressed fill.
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

QColor HomePageFloorShareTableModalOrderCard::statusColour() const
{
    // Grey stands in when no colour can be read for the status. The label's text and the chip
    // painted behind it both take their colour from here, so they stay in step.
    return handpos::hexColour(PartyOrderStatusColor::fromValue(m_order.orderStatus.value_or(QString())))
        .value_or(kit::grey500);
}

QStringList HomePageFloorShareTableModalOrderCard::texts() const
{
    // A hidden status keeps its place as an empty text, so the total is at index 5 either way.
    // isHidden() is asked because isVisible() is also false while the sheet around the card is not
    // shown.
    return {m_number->text(),  m_status->isHidden() ? QString() : m_status->text(),
            m_size->text(),    m_staff->text(),
            m_elapsed->text(), m_total->text()};
}

void HomePageFloorShareTableModalOrderCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit::grey300, 1));
    p.setBrush(isDown() ? kit::grey50 : kit::white);
    p.drawRoundedRect(box, px(12), px(12));
    if (m_status->isHidden()) return;
    // The status chip: its tint, its frame and its dot behind the status text.
    const QColor colour = statusColour();
    // The chip follows the label's geometry in the card's coordinates. The card paints before its
    // child labels, so the status text ends up on top of the tint.
    const QRectF chip = QRectF(m_status->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colour, 1));
    p.setBrush(handpos::withOpacity(colour, 0.12));
    p.drawRoundedRect(chip, px(20) / 2.0, px(20) / 2.0);
    const double dot = px(10);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Half the dot's size is taken off the chip's middle, since the rectangle starts at its top
    // edge; that centres the dot on the text line.
    p.drawEllipse(QRectF(chip.left() + px(8), chip.center().y() - dot / 2, dot, dot));
}

// ---- operation buttons ----

HomePageFloorShareTableModalOperationButton::HomePageFloorShareTableModalOperationButton(QString label, bool red,
                                                                                         std::function<void()> onPress,
                                                                                         QWidget* parent)
    : QAbstractButton(parent), m_label(std::move(label)), m_red(red)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(px(52));
    QFont f = font();
    // Qt refuses a pixel size of zero or less, so a very small scale is held at 1.
    f.setPixelSize(std::max(1, handpos::sp(dpText(14))));
    f.setWeight(QFont::DemiBold);
    setFont(f);
    // font() keeps the full size as the starting point for each fit, and m_labelFont holds the
    // fitted result used for drawing. Kept apart, they let a label grow back when the button gets
    // wider.
    m_labelFont = f;
    if (onPress) connect(this, &QAbstractButton::clicked, this, std::move(onPress));
}

// A new text needs a new fit even at the same width, and no resize event comes to do it, so the
// fit is made here before the repaint.
void HomePageFloorShareTableModalOperationButton::setLabel(QString label)
{
    m_label = std::move(label);
    fitLabel();
    update();
}

void HomePageFloorShareTableModalOperationButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The fitted size depends on the width, which the row sets through its layout, so it is worked
    // out again after each resize.
    fitLabel();
}

// A third of the handheld's width holds "Combine" at 14 but not "Switch Table": a longer name
// takes a smaller size, down to 12, before it is cut.
void HomePageFloorShareTableModalOperationButton::fitLabel()
{
    m_labelFont = handpos::fittedFont(font(), m_label, labelBox().width(), 12);
}

// fitLabel() measures against this box and paintEvent() draws in it, so the width fitted is the
// width used. It leaves 6 free on each side, 12 in all.
QRect HomePageFloorShareTableModalOperationButton::labelBox() const
{
    return rect().adjusted(px(6), 0, -px(6), 0);
}

QSize HomePageFloorShareTableModalOperationButton::sizeHint() const
{
    return {px(90), px(52)};
}

void HomePageFloorShareTableModalOperationButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_red ? kit::red : handpos::withOpacity(kit::black, 0.87);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ink, 1));
    p.setBrush(isDown() ? kit::grey100 : kit::white);
    p.drawRoundedRect(box, px(12), px(12));
    // The font has to be set before the metrics are read below, because the painter measures with
    // its current font. The elision only cuts a label that is still too wide at its fitted size.
    p.setFont(m_labelFont);
    p.setPen(ink);
    const QRect inside = labelBox();
    p.drawText(inside, Qt::AlignCenter, p.fontMetrics().elidedText(m_label, Qt::ElideRight, inside.width()));
}

// ---- the sheet ----

HomePageFloorShareTableModal::HomePageFloorShareTableModal(const PageContext& context, QList<Party> parties,
                                                           QString tableName)
    : OverlayOf(context, 0.85, false), m_parties(std::move(parties)), m_tableName(std::move(tableName))
{
    setObjectName(QStringLiteral("HomePageFloorShareTableModal"));
    // An empty list gets one blank party, because chosenParty() indexes the list without a check.
    // The sheet then shows one chip and no cards.
    if (m_parties.isEmpty()) m_parties.append(Party{});
    const int side = handpos::sheetPadding();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new HomePageFloorShareTableModalHeader(
        m_tableName, [this] { finish(); }, this));

    // Party chips.
    QBoxLayout* chips = nullptr;
    QWidget* strip = handpos::listBody(&chips, Qt::Horizontal, QMargins(side, 0, side, 0), px(10));
    for (int i = 0; i < m_parties.size(); ++i) {
        auto* chip = new PartyChip(QStringLiteral("Party ") + QString::number(i + 1), strip);
        chip->setObjectName(QStringLiteral("ShareTablePartyChip-%1").arg(i));
        // Labels count from 1 and indexes from 0: the chip "Party 2" calls choose(1). m_chips and
        // m_parties share the same order, which choose() relies on.
        connect(chip, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        // The chip goes in just before the layout's last item, so that item stays behind the
        // chips.
        chips->insertWidget(chips->count() - 1, chip);
        m_chips.append(chip);
    }
    auto* tabs = handpos::scrollArea(this, QStringLiteral("ShareTablePartyTabs"), strip, Qt::Horizontal);
    tabs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabs->setFixedHeight(px(50));
    column->addWidget(tabs);
    column->addWidget(handpos::divider(this));

    // The chosen party's orders.
    QWidget* list = handpos::listBody(&m_cards, Qt::Vertical, QMargins(side, px(12), side, px(12)), px(10));
    column->addWidget(handpos::scrollArea(this, QStringLiteral("ShareTableOrders"), list), 1);
    column->addWidget(handpos::divider(this));

    // The operations.
    auto* operations = new QVBoxLayout;
    operations->setContentsMargins(side, side, side, side);
    operations->setSpacing(px(12));
    auto* row = new QHBoxLayout;
    row->setSpacing(px(10));
    const struct {
        const char* name;
        bool red;
        QCoro::Task<> (HomePageFloorShareTableModal::*run)();
    } ops[] = {{"ShareTableCombine", false, &HomePageFloorShareTableModal::onCombine},
               {"ShareTableSwitch", false, &HomePageFloorShareTableModal::onSwitch},
               {"ShareTableClearParty", true, &HomePageFloorShareTableModal::onClearParty}};
    for (const auto& op : ops) {
        auto* button = new HomePageFloorShareTableModalOperationButton(
            QString(), op.red,
            [this, action = op.run] {
                // One operation at a time: a second tap while one runs would open its dialogs twice.
                if (m_busy) return;
                m_busy = true;
                // Both the completion and the failure handler clear m_busy; if the failure path
                // did not, one failed operation would leave all three buttons dead.
                run([this, action] { return (this->*action)(); }, [this] { m_busy = false; },
                    [this](const RunFailure&) { m_busy = false; }, {.what = QStringLiteral("share table")});
            },
            this);
        button->setObjectName(QString::fromLatin1(op.name));
        row->addWidget(button, 1);
        m_operations.append(button);
    }
    operations->addLayout(row);
    auto* addContent = new QWidget;
    auto* addRow = new QHBoxLayout(addContent);
    addRow->setContentsMargins(px(16), 0, 0, 0);
    addRow->setSpacing(px(8));
    auto* plus = new QLabel(addContent);
    plus->setPixmap(
        icons::tinted(QStringLiteral("icons/handpos/add.svg"), px(26), handpos::withOpacity(kit::black, 0.87)));
    addRow->addWidget(plus);
    m_addLabel = handpos::label(addContent, QStringLiteral("ShareTableAddPartyLabel"), dpText(17), QFont::DemiBold);
    addRow->addWidget(m_addLabel);
    addRow->addStretch(1);
    ButtonOptions add;
    add.child = addContent;
    add.height = px(58);
    add.radius = px(12);
    add.color = kit::white;
    add.borderColor = kit::grey300;
    add.padding = 0;
    // This answer holds a text and a card's answer holds a Party, so the variant's type tells the
    // two apart.
    add.action = [this] { answer(QVariant(kAddParty)); };
    auto* addButton = new Button(add, this);
    addButton->setObjectName(QStringLiteral("ShareTableAddParty"));
    operations->addWidget(addButton);
    column->addLayout(operations);
    column->addSpacing(px(8));
    // This comes last because it checks the chips and fills m_cards, which must both exist by now.
    choose(0);
}

void HomePageFloorShareTableModal::retranslate()
{
    // Buttons are matched to keys by position, so this order must stay that of ops in the
    // constructor. The loop runs over the buttons: a fourth operation without a fourth key would
    // read past the array.
    const char* keys[] = {"combine", "switchTable", "clearParty"};
    for (int i = 0; i < m_operations.size(); ++i) m_operations[i]->setLabel(text(QString::fromLatin1(keys[i])));
    m_addLabel->setText(text(QStringLiteral("addParty")));
}

void HomePageFloorShareTableModal::choose(int index)
{
    // An index outside the list is ignored, so m_chosen keeps pointing at a party and
    // chosenParty() stays valid.
    if (index < 0 || index >= m_parties.size()) return;
    m_chosen = index;
    // Each chip is set, not just the tapped one, so the earlier choice is unchecked in the same
    // pass.
    for (int i = 0; i < m_chips.size(); ++i) m_chips[i]->setChecked(i == index);
    showOrders();
}

void HomePageFloorShareTableModal::showOrders()
{
    // deleteLater() leaves the deletion to the event loop, so a card still handling an event is
    // not destroyed under it. The list is cleared at once, so no card is scheduled a second time.
    for (auto* card : m_cardWidgets) card->deleteLater();
    m_cardWidgets.clear();
    // Whichever card is tapped, the sheet answers with the party: its opener picks the order.
    for (const PartyOrder& order : chosenParty().orders) {
        // The party is read at the moment of the tap. That is the party shown, because choose()
        // rebuilds the cards whenever the index changes.
        auto* card = new HomePageFloorShareTableModalOrderCard(
            order, [this] { answer(QVariant::fromValue(chosenParty())); }, m_cards->parentWidget());
        m_cards->insertWidget(m_cards->count() - 1, card);
        m_cardWidgets.append(card);
    }
}

QCoro::Task<> HomePageFloorShareTableModal::onCombine()
{
    // Combining parties asks the permission the table actions ask for it.
    auto checking = handpos::checkPermission(context(), {StaffPermission::combineOrder});
    if (!co_await guarded(checking)) co_return;
    // A copy, since chosenParty() returns a reference into m_parties for whatever index is chosen
    // at that time, and this work goes on across an await.
    const Party party = chosenParty();
    QString table;
    // Takes the first table that has a value: none, "A2", "A3" gives "A2". With no such table the
    // text stays empty.
    for (const auto& t : party.tables)
        if (t) {
            table = *t;
            break;
        }
    auto* view = new CombinePartyView(context(), party, table);
    auto asking = view->ask();
    const std::optional<bool> combined = co_await guarded(asking);
    // Leaving the view without a result and a result of false both keep this sheet open. It may
    // also have closed during the wait, hence the isFinished() check.
    if (combined && *combined && !isFinished()) finish();
}

QCoro::Task<> HomePageFloorShareTableModal::onSwitch()
{
    auto checking = handpos::checkPermission(context(), {StaffPermission::switchTable});
    if (!co_await guarded(checking)) co_return;
    // Given a party id, that sheet makes the move itself and answers only once it has gone
    // through.
    auto* sheet = new SwitchTableModal(context(), chosenParty().id.value_or(QString()));
    auto asking = sheet->ask();
    const std::optional<QString> moved = co_await guarded(asking);
    // Only the presence of an answer matters here; the new table's name is not used.
    if (moved && !isFinished()) finish();
}

QCoro::Task<> HomePageFloorShareTableModal::onClearParty()
{
    const Party party = chosenParty();
    const QString id = party.id.value_or(QString());
    // Starts true, so a party without orders counts as paid and is cleared directly. One unpaid
    // order among several is enough to take the alert's path.
    bool allPaid = true;
    for (const PartyOrder& order : party.orders)
        if (!orderPaid(order)) allPaid = false;
    bool cleared = false;
    if (allPaid) {
        try {
            auto clearing = container().notifier(partyServiceProvider)->clearTable(id);
            cleared = co_await guarded(clearing);
        } catch (const std::exception&) {
            // Told by the request layer; the sheet stays.
        }
    } else {
        auto* alert = new ClearPartyAlert(context(), id);
        alert->setDismissible(false);
        auto asking = alert->ask();
        const std::optional<bool> answer = co_await guarded(asking);
        // Leaving the alert without an answer counts as not cleared, and the sheet stays open.
        cleared = answer && *answer;
    }
    if (cleared && !isFinished()) finish();
}
