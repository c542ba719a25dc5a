/*
 * Lets the user pick lines of the current order and give them a delay, a hold or no delay before
 * they are sent. The popup owns the working copy of the lines (m_items) and the picked ones
 * (m_selection). Row taps change the selection, and the column of time buttons supplies a function
 * that is applied to the picked lines. After either, redraw() rebuilds the rows and updates the
 * buttons. The order itself is touched only by onConfirm(), which sends the changed entries.
 * Custom minutes and custom clock times are asked for in further dialogs and both end up as a
 * number of minutes.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/delay_send_popup.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/overlay_host.h"

namespace {

// The longest delay, applied both to typed minutes and to a chosen clock time.
constexpr int kMaxDelayMinutes = 180;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Category names go through this helper too; plain text makes a name containing markup
    // characters appear literally.
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, 20, QFont::Bold);
    return label;
}

// Compares by detailId alone. The selection holds copies of rows, whose other fields need not
// match the row being drawn.
bool selected(const QList<DelaySendReq>& selection, const QString& detailId)
{
    return std::any_of(selection.begin(), selection.end(),
                       [&](const DelaySendReq& r) { return r.detailId == detailId; });
}

// One line of a category: the quantity, the name and, at the right end, the send time in red.
class DelaySendRowTile : public QAbstractButton {
public:
    // The texts are fixed when the tile is built. A changed delay or selection shows because the
    // popup replaces the tiles, not because a tile updates itself.
    DelaySendRowTile(const DelaySendReq& row, bool picked, QWidget* parent)
        : QAbstractButton(parent),
          m_quantity(QString::number(row.quantity)),
          m_name(row.name),
          m_sendTime(DineInPageDelaySendPopup::getSendTime(row)),
          m_picked(picked)
    {
        setFixedHeight(kit::h(60));
        setProperty("picked", picked);
        setProperty("sendTime", m_sendTime);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& t = currentTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.primary, 1));
        p.setBrush(m_picked ? t.primaryLight : kit::white);
        // The half-pixel inset keeps the one-pixel outline inside the widget, where it is not cut
        // off at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::r(5), kit::r(5));
        QFont f = font();
        f.setPixelSize(kit::sp(18));
        p.setFont(f);
        const QFontMetrics metrics(f);
        const int pad = kit::w(10);
        // Three columns side by side, the last taking what is left. QRect::right() is the last
        // pixel inside, hence the + 1 for each next start. At scale 1 in a tile 750 wide, the
        // quantity starts at 10, the name at 50 and the send time at 590 with a width of 150,
        // which leaves the right padding of 10.
        const QRect quantity(pad, 0, kit::w(40), height());
        const QRect name(quantity.right() + 1, 0, kit::w(540), height());
        const QRect sendTime(name.right() + 1, 0, width() - name.right() - 1 - pad, height());
        p.setPen(kit::black);
        p.drawText(quantity, Qt::AlignVCenter | Qt::AlignLeft, m_quantity);
        p.drawText(name, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(m_name, Qt::ElideRight, name.width()));
        p.setPen(kit::sendTimeRed);
        p.drawText(sendTime, Qt::AlignVCenter | Qt::AlignRight, m_sendTime);
    }

private:
    QString m_quantity, m_name, m_sendTime;
    bool m_picked;
};

}  // namespace

// ---- the popup ----

QString DineInPageDelaySendPopup::getSendTime(const DelaySendReq& row)
{
    // A delay in minutes takes precedence over the type. 15 gives "in 15 mins" and 0 gives "in <1
    // mins"; only without a delay do "sent" and "hold" count, and a row with none of these shows
    // nothing.
    if (row.delayTime)
        return QStringLiteral("in %1 mins")
            .arg(*row.delayTime < 1 ? QStringLiteral("<1") : QString::number(*row.delayTime));
    if (row.delayType == QLatin1String("sent")) return QStringLiteral("Sent");
    if (row.delayType == QLatin1String("hold")) return QStringLiteral("Hold");
    return {};
}

QList<DelaySendReq> DineInPageDelaySendPopup::toggleItem(QList<DelaySendReq> selection, const DelaySendReq& row)
{
    // A line already sent can't be picked, so the selection never gains one and no delay is
    // applied to it.
    if (row.delayType == QLatin1String("sent")) return selection;
    const auto before = selection.size();
    // Removal doubles as the membership test: if the size did not change, the row was not selected
    // and is added. From {A, B}, a tap on A gives {B} and a tap on C gives {A, B, C}.
    selection.removeIf([&](const DelaySendReq& r) { return r.detailId == row.detailId; });
    if (selection.size() == before) selection.append(row);
    return selection;
}

DineInPageDelaySendPopup::DineInPageDelaySendPopup(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("DineInPageDelaySendPopup"));
    setKind(this, "card");
    // Built once: later changes of the order are not shown.
    if (const OrderPtr order = container().read(takingOrderProvider))
        m_items = DelaySendItemList::fromOrder(storeLookups(), *order, Clock::current().now());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kit::h(20));
    column->setSpacing(kit::h(16));
    m_header = new DialogHeader(
        objectName(), {kit::h(100), 30, QFont::Normal, 40}, [this] { finish(); }, this);
    m_header->setTitle(QStringLiteral("Delay Send"));
    column->addWidget(m_header);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(kit::w(20), 0, kit::w(20), 0);
    body->setSpacing(kit::w(8));
    auto* left = new QVBoxLayout;
    auto* headings = new QHBoxLayout;
    headings->addWidget(heading(QStringLiteral("Item(s)"), this));
    headings->addStretch(1);
    headings->addWidget(heading(QStringLiteral("Send Time"), this));
    left->addLayout(headings);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("DineInPageDelaySendItems"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(kit::w(8), kit::h(8), kit::w(8), kit::h(8));
    boxLayout->setSpacing(kit::h(12));
    // redraw() fills this layout, so it has to be set before the first call at the end of the
    // constructor.
    m_categories = boxLayout;
    auto* scroll = verticalScroll(this, box);
    scroll->setObjectName(QStringLiteral("DineInPageDelaySendScroll"));
    setKind(scroll, "outlinedBox");
    scroll->setFixedSize(kit::w(789), kit::h(680));
    left->addWidget(scroll);
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(heading(QStringLiteral("Delay (mins)"), this));
    // The selection is passed as a function returning a reference, so the time column sees the
    // selection of the moment and not a copy from when it was built.
    m_times = new DineInPageDelaySendTimeSelections(
        context, [this]() -> const QList<DelaySendReq>& { return m_selection; },
        [this](const DineInPageDelaySendTimeSelections::Change& change) {
            // The ids are collected before the selection is cleared, and the redraw comes last so
            // that the rows show their new send times unpicked and the time buttons go back to
            // disabled. A second change to the same lines needs them picked again.
            QList<QString> ids;
            for (const DelaySendReq& r : m_selection) ids << r.detailId;
            m_items.apply(ids, change);
            m_selection.clear();
            redraw();
        },
        this);
    m_times->setFixedSize(kit::w(263), kit::h(680));
    right->addWidget(m_times);
    body->addLayout(right);
    column->addLayout(body);

    ButtonOptions confirm;
    confirm.label = QStringLiteral("Confirm");
    confirm.width = kit::w(300);
    confirm.height = kit::h(70);
    confirm.fontSize = 24;
    confirm.action = [this] { onConfirm(); };
    auto* confirmButton = new Button(confirm, this);
    confirmButton->setObjectName(QStringLiteral("DineInPageDelaySendConfirm"));
    column->addWidget(confirmButton, 0, Qt::AlignHCenter);
    // Needs both m_categories and m_times, so it can only run once the whole layout stands.
    redraw();
}

// Rebuilds all category widgets from m_items and m_selection instead of updating them in place.
// Call it after any change to either, or the rows and the time buttons show an old state.
void DineInPageDelaySendPopup::redraw()
{
    // takeAt() hands over the layout item but not the widget, which is a child of the box, so each
    // is deleted separately. The stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_categories->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* box = m_categories->parentWidget();
    for (const DelaySendCategory& category : m_items.menuCategories)
        m_categories->addWidget(new DineInPageDelaySendCategory(
            category, m_selection,
            [this](const DelaySendReq& row) {
                m_selection = toggleItem(m_selection, row);
                redraw();
            },
            box));
    // The loop above removed the old stretch along with the rows. Without a new one, a short list
    // would spread over the full height.
    m_categories->addStretch(1);
    // With nothing picked, a delay would have no lines to act on.
    m_times->setButtonsDisabled(m_selection.isEmpty());
}

void DineInPageDelaySendPopup::onConfirm()
{
    // Sent without waiting: a failure is reported by the order-server client, and the order
    // stays as it was.
    auto taking = container().notifier(takingOrderProvider);
    // The container owns this task, not the popup, because finish() closes the popup right after
    // and the sending must not depend on it. The entries are gathered here, before the popup goes,
    // and only the changed ones are sent.
    runFor(&container(), taking->delaySend(m_items.dirtyEntries()), {}, {}, {.what = QStringLiteral("delayed send")});
    finish();
}

void DineInPageDelaySendPopup::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}

// ---- one category ----

DineInPageDelaySendCategory::DineInPageDelaySendCategory(const DelaySendCategory& category,
                                                         const QList<DelaySendReq>& selection,
                                                         std::function<void(const DelaySendReq&)> onTap,
                                                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DineInPageDelaySendCategory_") + category.name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(8));
    QLabel* name = heading(category.name, this);
    setKind(name, "delaySendCategory");
    column->addWidget(name);
    for (const DelaySendReq& row : category.list) {
        auto* tile = new DelaySendRowTile(row, selected(selection, row.detailId), this);
        tile->setObjectName(QStringLiteral("DineInPageDelaySendRow_") + row.detailId);
        // Row and callback are captured by value. The parameters are references: the row lies in
        // the popup's m_items, which a later change may modify, and the callback ends with the
        // constructor call.
        connect(tile, &QAbstractButton::clicked, this, [onTap, row] { onTap(row); });
        column->addWidget(tile);
    }
}

// ---- one delay button ----

DineInPageDelaySendTimeSelectionButton::DineInPageDelaySendTimeSelectionButton(const QString& label,
                                                                               std::function<void()> action,
                                                                               bool disabled, Look look,
                                                                               QWidget* parent)
    : QAbstractButton(parent), m_action(std::move(action)), m_disabled(disabled), m_look(std::move(look))
{
    setText(label);
    setFixedSize(sizeHint());
    // m_disabled is a flag of this class and Qt's own enabled state stays untouched. The button
    // therefore still emits clicked, and this check is what keeps a disabled one from acting.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_disabled && m_action) m_action();
    });
}

QSize DineInPageDelaySendTimeSelectionButton::sizeHint() const
{
    return {kit::w(248), kit::h(78.5)};
}

void DineInPageDelaySendTimeSelectionButton::setDisabledLook(bool disabled)
{
    if (disabled == m_disabled) return;
    m_disabled = disabled;
    update();
}

void DineInPageDelaySendTimeSelectionButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = currentTheme();
    QColor fill = m_look.background.value_or(kit::transparent);
    // Without a border colour of its own, a button is outlined in its label colour.
    QColor border = m_look.border.value_or(m_look.label);
    QColor label = m_look.label;
    // Disabled is tested first, so a press on a disabled button does not show the pressed colours.
    if (m_disabled) {
        fill = kit::transparent;
        border = kit::black;
        border.setAlphaF(0.2);
        label = kit::grey500;
    } else if (isDown()) {
        fill = border = t.primaryDark;
        label = kit::white;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = kit::r(2);
    p.setPen(QPen(border, pen));
    p.setBrush(fill);
    // Insetting by half the pen width keeps the stroke within the widget: a pen of 2 is centred 1
    // pixel inside the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), kit::r(5), kit::r(5));
    QFont f = font();
    f.setPixelSize(kit::sp(m_look.labelSize));
    p.setFont(f);
    p.setPen(label);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

// ---- the column of delays ----

std::optional<int> DineInPageDelaySendTimeSelections::customMinutes(std::optional<double> entered)
{
    // No entry, zero or a negative number means no change. Anything else is capped and cut to
    // whole minutes: 250 becomes 180 and 12.7 becomes 12.
    if (!entered || *entered <= 0) return std::nullopt;
    return int(std::min<double>(*entered, kMaxDelayMinutes));
}

DineInPageDelaySendTimeSelections::DineInPageDelaySendTimeSelections(
    const PageContext& context, std::function<const QList<DelaySendReq>&()> selection,
    std::function<void(const Change&)> apply, QWidget* parent)
    : QWidget(parent), m_context(context), m_selection(std::move(selection)), m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("DineInPageDelaySendTimeSelections"));
    const AppTheme& t = currentTheme();
    // Makes the action for a fixed delay. It passes on a function from row to changed row, so this
    // column need not know how the popup stores its lines.
    auto minutes = [this](int m) {
        return [this, m] { m_apply([m](const DelaySendReq& r) { return r.withDelay(m); }); };
    };
    // Coroutines of the column run through the owner-safe helper.
    auto flow = [this](QCoro::Task<> (DineInPageDelaySendTimeSelections::*member)(), const char* what) {
        return [this, member, what] {
            runFor(this, [this, member] { return (this->*member)(); }, {}, {},
                   {.what = QString::fromLatin1(what), .container = m_context.container});
        };
    };
    using Look = DineInPageDelaySendTimeSelectionButton::Look;
    struct Entry {
        QString name;
        QString label;
        std::function<void()> action;
        Look look;
    };
    // A look lists label colour, label size, then optional background and border. Only "Clear"
    // gives all four and is drawn filled; the others are outlines in their label colour.
    const QList<Entry> entries{
        {"5", "5", minutes(5), {t.primary, 40}},
        {"10", "10", minutes(10), {t.primary, 40}},
        {"15", "15", minutes(15), {t.primary, 40}},
        {"20", "20", minutes(20), {t.primary, 40}},
        {"CustomMinutes",
         "Custom Minutes",
         flow(&DineInPageDelaySendTimeSelections::onCustomMin, "custom delay"),
         {t.primaryDark, 24}},
        {"CustomTime",
         "Custom Time",
         flow(&DineInPageDelaySendTimeSelections::onCustomTime, "delay to a clock time"),
         {t.primaryDark, 24}},
        {"Hold", "Hold", [this] { m_apply([](const DelaySendReq& r) { return r.held(); }); }, {kit::grey500, 40}},
        {"Clear",
         "Clear",
         [this] { m_apply([](const DelaySendReq& r) { return r.cleared(); }); },
         {kit::white, 40, kit::grey500, kit::grey500}},
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const Entry& e : entries) {
        // Buttons start disabled because nothing is picked yet; the popup's redraw() then keeps
        // this in step with the selection.
        auto* b = new DineInPageDelaySendTimeSelectionButton(e.label, e.action, true, e.look, this);
        b->setObjectName(QStringLiteral("DineInPageDelaySendTime_") + e.name);
        column->addWidget(b, 0, Qt::AlignHCenter);
        m_buttons << b;
    }
}

void DineInPageDelaySendTimeSelections::setButtonsDisabled(bool disabled)
{
    for (auto* b : m_buttons) b->setDisabledLook(disabled);
}

QCoro::Task<> DineInPageDelaySendTimeSelections::onCustomMin()
{
    // The count is that of the lines picked when the dialog opens.
    const QString title = QStringLiteral("Delay Send - %1 Item(s)").arg(m_selection().size());
    auto* popup = new NumberInputPopup(m_context, title, NumberInputPopup::Kind::Int);
    auto asking = popup->ask();
    const auto answer = co_await guardedBy(this, asking);
    // Closing the dialog without an answer leaves both the lines and the selection as they were.
    if (!answer) co_return;
    if (const auto m = customMinutes(answer->number))
        m_apply([m = *m](const DelaySendReq& r) { return r.withDelay(m); });
}

QCoro::Task<> DineInPageDelaySendTimeSelections::onCustomTime()
{
    auto* picker = new DineInPageDelaySendCustomTime(m_context);
    auto asking = picker->ask();
    const auto answer = co_await guardedBy(this, asking);
    if (!answer) co_return;
    // The answer is already a distance in minutes between 1 and 180, since the dialog answers only
    // with results of minutesUntil(), so no further check is needed.
    m_apply([m = *answer](const DelaySendReq& r) { return r.withDelay(m); });
}

// ---- the clock-time dialog ----

std::optional<int> DineInPageDelaySendCustomTime::minutesUntil(std::optional<QTime> chosen, const DateTime& now)
{
    if (!chosen) return std::nullopt;
    const DateTime local = now.toLocal();
    // Only the hour decides tomorrow; seconds and below are now's, so the distance is whole minutes.
    const bool tomorrow = chosen->hour() < local.hour();
    // An hour before the present one is taken as tomorrow's. At 23:50 a choice of 00:20 falls on
    // the next day, 30 minutes ahead; at 14:40 a choice of 14:10 stays today and comes out as -30.
    const DateTime day = tomorrow ? local.addDays(1) : local;
    const auto target = DateTime::fromParts(day.year(), day.month(), day.day(), chosen->hour(), chosen->minute(),
                                            local.second(), local.millisecond(), local.microsecond());
    if (!target) return std::nullopt;
    // Taken between two instants in microseconds, 60,000,000 to the minute. As the target carries
    // the present seconds and fractions, 14:40:25 to 15:00 counts as a full 20 minutes rather than
    // 19.
    const qint64 minutes = (target->microsecondsSinceEpoch() - local.microsecondsSinceEpoch()) / 60'000'000;
    // A time earlier in the current hour is behind us: refused rather than sent as a past time.
    if (minutes <= 0) return std::nullopt;
    // Too far ahead is treated in two ways. At 10:00, a choice of 09:00 means tomorrow, 1380
    // minutes away, and is refused. A choice of 15:00 today is 300 minutes away and is shortened
    // to 180 by the line below.
    if (minutes > kMaxDelayMinutes && tomorrow) return std::nullopt;
    return int(std::min<qint64>(minutes, kMaxDelayMinutes));
}

DineInPageDelaySendCustomTime::DineInPageDelaySendCustomTime(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("DineInPageDelaySendCustomTime"));
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, kit::h(20)}, kit::h(20));
    m_header = new DialogHeader(
        objectName(), {kit::h(100), 30, QFont::Normal, 40}, [this] { finish(); }, this);
    m_header->setTitle(QStringLiteral("Select Time"));
    column->addWidget(m_header);
    auto* picker = new ThreeSectionTimePicker([this](QTime time) { choose(time); }, kit::h(50), 1,
                                              Clock::current().now().toQDateTime(), this);
    picker->setObjectName(QStringLiteral("DineInPageDelaySendCustomTimePicker"));
    column->addWidget(picker, 0, Qt::AlignHCenter);
    ButtonOptions confirm;
    confirm.label = QStringLiteral("Confirm");
    confirm.width = kit::w(200);
    confirm.height = kit::h(60);
    confirm.fontSize = 24;
    confirm.action = [this] {
        // Measured against the time of confirming, not of opening: a time 30 minutes ahead when
        // the dialog opened gives 25 if it is confirmed five minutes later.
        const auto minutes = minutesUntil(m_chosen, Clock::current().now());
        // A missing or refused time closes the dialog without an answer, which onCustomTime()
        // treats like a cancel.
        minutes ? answer(*minutes) : finish();
    };
    auto* button = new Button(confirm, this);
    button->setObjectName(QStringLiteral("DineInPageDelaySendCustomTimeConfirm"));
    column->addWidget(button, 0, Qt::AlignHCenter);
}

void DineInPageDelaySendCustomTime::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
