/*
 * Lets staff narrow the orders overview by text, date range, payment type, own orders and
 * scheduled orders. A control writes its change to a provider, and the watchers then call
 * refresh(), which reads the providers back into the widgets, so the panel shows their state and
 * not its own guess. Text, dates and payments are asked for in overlays that a coroutine awaits;
 * an overlay closed without an answer changes nothing further. Only the payment selection and the
 * wording of a custom range are kept in the panel itself, and both are restored when it is built.
 */
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_search.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "models/general/order/payment_type_sort.h"
#include "models/orvo/data/data.h"
#include "providers/all_order_provider.h"
#include "providers/shared_state_providers.h"
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/translator.h"

namespace {

QRect windowRectOf(QWidget* w)
{
    // In window coordinates, the rectangle the popovers are anchored to.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The five ranges under the date button; closes with the chosen key.
class DateRangePopover : public OverlayOf<QString> {
public:
    DateRangePopover(const PageContext& context, const QString& current, const QRect& anchor) : OverlayOf(context)
    {
        setObjectName(QStringLiteral("OrdersOverviewDateRangeOptions"));
        setDismissible(true);
        setPlacement(Placement::Anchored);
        setAnchor(anchor);
        setAttribute(Qt::WA_StyledBackground);
        auto* column = cardColumn({0, 0, 0, 0}, 0);
        // Five options of height 50 fill the 250 that sizeHint() gives; another option needs a
        // taller popover.
        for (const auto& [key, label] : OrdersOverviewPageSearch::dateRangeOptions()) {
            auto* b = new QPushButton(text(label), this);
            b->setObjectName(QStringLiteral("dateRange-") + key);
            b->setFixedSize(w(300), h(50));
            setKind(b, "ordersFilterButton");
            // The range in force is highlighted; a key that matches no option highlights none.
            setLookState(b, key == current ? "selected" : "");
            setTextSize(b, 16);
            const QString chosen = key;
            connect(b, &QPushButton::clicked, this, [this, chosen] { answer(chosen); });
            column->addWidget(b);
        }
    }
    QSize sizeHint() const override { return {w(300), h(250)}; }
};

// The payment types with check marks, a search over them, "Save" and "Clear".
class PaymentFilterPopover : public OverlayOf<void> {
public:
    PaymentFilterPopover(const PageContext& context, OrdersOverviewPageSearch* panel,
                         QList<OrdersOverviewPageSearch::PaymentOption> options, const QRect& anchor)
        : OverlayOf(context), m_panel(panel), m_options(std::move(options))
    {
        setObjectName(QStringLiteral("OrdersOverviewPaymentOptions"));
        setDismissible(true);
        setPlacement(Placement::Anchored);
        setAnchor(anchor);
        setAttribute(Qt::WA_StyledBackground);
        auto* column = cardColumn({w(8), h(8), w(8), h(8)}, h(4));
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("OrdersOverviewPaymentSearch"));
        m_search->setPlaceholderText(text(QStringLiteral("Search")));
        setKind(m_search, "textInput");
        setTextSize(m_search, 16);
        connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
        column->addWidget(m_search);
        m_rows = new QVBoxLayout;
        m_rows->setSpacing(0);
        column->addLayout(m_rows);
        column->addStretch(1);
        auto* footer = new QHBoxLayout;
        auto* save = new QPushButton(text(QStringLiteral("Save")), this);
        save->setObjectName(QStringLiteral("OrdersOverviewPaymentSave"));
        setKind(save, "ordersFilterButton");
        setLookState(save, "selected");
        // This only closes the popover: each tap on a row has already applied its change through
        // the panel, so closing by a tap outside keeps the choice as well.
        connect(save, &QPushButton::clicked, this, [this] { finish(); });
        auto* clear = new QPushButton(text(QStringLiteral("Clear")), this);
        clear->setObjectName(QStringLiteral("OrdersOverviewPaymentClear"));
        setKind(clear, "ordersFilterButton");
        connect(clear, &QPushButton::clicked, this, [this] {
            if (m_panel) m_panel->clearPayments();
            rebuild();
        });
        for (auto* b : {save, clear}) {
            b->setFixedHeight(h(40));
            setTextSize(b, 16);
            footer->addWidget(b);
        }
        column->addLayout(footer);
        // Comes last because it reads m_search and fills m_rows, which both have to exist.
        rebuild();
    }
    QSize sizeHint() const override
    {
        // Counts all options, not the ones that match the search, so typing does not change the
        // height. Five types give 60 + 240 + 60 = 360, and at least one row is reserved for the
        // "No items found" text.
        return {w(320), h(60) + h(48) * int(std::max<qsizetype>(1, m_options.size())) + h(60)};
    }

private:
    void rebuild()
    {
        // Deleting a layout item does not delete its widget, so the two are released separately.
        // The widget goes later, since it may still be handling an event.
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            if (QWidget* old = item->widget()) old->deleteLater();
            delete item;
        }
        // Spaces around the text and its case do not matter: " CAS " finds "Cash". A type hidden
        // by the search stays selected, because the selection is held by key in the panel.
        const QString filter = m_search->text().trimmed().toLower();
        int shown = 0;
        for (const auto& o : m_options) {
            if (!filter.isEmpty() && !o.label.toLower().contains(filter)) continue;
            ++shown;
            const bool on = m_panel && m_panel->selectedPayments().contains(o.key);
            auto* row = new QPushButton(o.label, this);
            row->setObjectName(QStringLiteral("payment-") + o.key);
            // The check mark is on each row; its colour alone tells whether the type is selected.
            row->setIcon(icons::tinted(QStringLiteral("icons/check_circle.svg"), int(kit::rf(24)),
                                       on ? currentTheme().primary : kit::grey500));
            row->setIconSize(QSize(int(kit::rf(24)), int(kit::rf(24))));
            row->setFixedHeight(h(48));
            setKind(row, "whiteTextButton");
            setTextSize(row, 16);
            const QString key = o.key;
            connect(row, &QPushButton::clicked, this, [this, key] {
                if (m_panel) m_panel->togglePayment(key);
                // Rebuilding replaces the very button whose click is being handled, so it waits
                // for the next turn of the event loop. With the popover as context, the call is
                // dropped if the popover is gone by then.
                QTimer::singleShot(0, this, [this] { rebuild(); });
            });
            m_rows->addWidget(row);
        }
        if (shown == 0) {
            auto* none = new QLabel(text(QStringLiteral("No items found")), this);
            none->setObjectName(QStringLiteral("OrdersOverviewPaymentNone"));
            none->setAlignment(Qt::AlignCenter);
            m_rows->addWidget(none);
        }
    }

    // Becomes null if the panel is destroyed while the popover is open, hence the checks before
    // each use.
    QPointer<OrdersOverviewPageSearch> m_panel;
    QList<OrdersOverviewPageSearch::PaymentOption> m_options;
    QLineEdit* m_search;
    QVBoxLayout* m_rows;
};

QLabel* caption(QWidget* parent, const char* name)
{
    // The text is left empty here; retranslate() sets it.
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    setTextSize(l, 16, QFont::DemiBold);
    return l;
}

}  // namespace

// ---- switch ----

OrdersOverviewSwitch::OrdersOverviewSwitch(QWidget* parent) : QAbstractButton(parent)
{
    // A checkable button flips its state before it emits clicked(bool), so the handlers receive
    // the new value.
    setCheckable(true);
    setFixedSize(sizeHint());
}

QSize OrdersOverviewSwitch::sizeHint() const
{
    return {int(kit::rf(52)), int(kit::rf(30))};
}

void OrdersOverviewSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? currentTheme().primary : kit::grey400);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob is 4 smaller than the track and keeps a gap of 2 to its ends. At 52 by 30 the track
    // runs from 1 to 51 and is 28 high, so the knob is 24 wide and starts at 3 when off and at 25
    // when on.
    const double d = track.height() - 4;
    const double x = isChecked() ? track.right() - d - 2 : track.left() + 2;
    p.setBrush(kit::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}

// ---- custom range ----

CustomDatePicker::CustomDatePicker(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("CustomDatePicker"));
    setDismissible(true);  // a half-chosen pair is ignored, so closing outside loses nothing
    setKind(this, "dialogCard");
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(w(16), h(16), w(16), h(16));
    row->setSpacing(w(16));
    // Builds one half of the picker and hands its title and calendar back through the reference
    // parameters. The flag is copied into the click handler, so both halves share
    // onDateSelected().
    auto side = [this, row](bool from, QLabel*& title, QCalendarWidget*& calendar) {
        auto* column = new QVBoxLayout;
        title = new QLabel(this);
        title->setObjectName(from ? QStringLiteral("CustomDatePickerFromTitle")
                                  : QStringLiteral("CustomDatePickerToTitle"));
        setTextSize(title, 18, QFont::Bold);
        column->addWidget(title);
        calendar = new QCalendarWidget(this);
        calendar->setObjectName(from ? QStringLiteral("CustomDatePickerFrom") : QStringLiteral("CustomDatePickerTo"));
        setKind(calendar, "datePickerCalendar");
        calendar->setMinimumDate(QDate(2018, 1, 1));
        calendar->setMaximumDate(QDate(2100, 12, 31));
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setFixedSize(w(380), h(320));
        // Listens for clicks and not for a changed selection: a calendar starts with today
        // selected, and a tap on that day has to count as a choice too.
        connect(calendar, &QCalendarWidget::clicked, this,
                [this, from](const QDate& day) { onDateSelected(from, day); });
        column->addWidget(calendar);
        row->addLayout(column);
    };
    side(true, m_fromTitle, m_fromCalendar);
    side(false, m_toTitle, m_toCalendar);
}

// The two days can be chosen in either order, and a second tap on the same side replaces the
// first. The picker answers as soon as both are set, so there is no confirm button.
void CustomDatePicker::onDateSelected(bool from, const QDate& day)
{
    (from ? m_choice.from : m_choice.to) = day;
    retranslate();
    if (m_choice.from && m_choice.to) answer(m_choice);
}

QSize CustomDatePicker::sizeHint() const
{
    return {w(860), h(400)};
}

void CustomDatePicker::retranslate()
{
    // The C locale keeps the digits and the pattern the same in every language: 5 March 2024 reads
    // "03/05/2024". A side not chosen yet shows only its prefix.
    const QLocale c = QLocale::c();
    auto day = [&](const std::optional<QDate>& d) {
        return d ? c.toString(*d, QStringLiteral("MM/dd/yyyy")) : QString();
    };
    m_fromTitle->setText(QStringLiteral("From: ") + day(m_choice.from));
    m_toTitle->setText(QStringLiteral("To: ") + day(m_choice.to));
}

// ---- panel ----

const QList<std::pair<QString, QString>>& OrdersOverviewPageSearch::dateRangeOptions()
{
    // Each pair is the key the provider knows the range by and the translation key of its label.
    // The list is static because callers get a reference to it. "custom" is the one key that leads
    // to a second dialog and is not passed to loadOrdersByDateRange().
    static const QList<std::pair<QString, QString>> options{
        {QStringLiteral("now"), QStringLiteral("dtw.last")},
        {QStringLiteral("today"), QStringLiteral("dtw.today")},
        {QStringLiteral("yesterday"), QStringLiteral("dtw.yesterday")},
        {QStringLiteral("last7"), QStringLiteral("dtw.last7")},
        {QStringLiteral("custom"), QStringLiteral("dtw.custom")}};
    return options;
}

OrdersOverviewPageSearch::OrdersOverviewPageSearch(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("OrdersOverviewPageSearch"));
    setKind(this, "card");
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(w(24), h(16), w(24), h(16));
    outer->setSpacing(h(12));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("OrdersOverviewSearchTitle"));
    setTextSize(m_title, 22, QFont::Bold);
    outer->addWidget(m_title);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(w(40));
    outer->addLayout(columns);

    // Creates a switch with its label and stores both in the members passed by reference; the
    // label takes the rest of the row.
    auto switchRow = [this](QVBoxLayout* column, OrdersOverviewSwitch*& sw, QLabel*& label, const char* name) {
        auto* row = new QHBoxLayout;
        sw = new OrdersOverviewSwitch(this);
        sw->setObjectName(QString::fromLatin1(name));
        label = new QLabel(this);
        setTextSize(label, 16);
        row->addWidget(sw);
        row->addWidget(label, 1);
        column->addLayout(row);
    };
    auto fieldButton = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedHeight(h(40));
        setKind(b, "ordersFilterButton");
        setTextSize(b, 16);
        return b;
    };

    auto* first = new QVBoxLayout;
    switchRow(first, m_staffSwitch, m_staffLabel, "OnlyShowMyOrdersSwitch");
    m_searchCaption = caption(this, "OrdersOverviewSearchCaption");
    first->addWidget(m_searchCaption);
    m_searchButton = fieldButton("OrdersOverviewSearchText");
    first->addWidget(m_searchButton);
    columns->addLayout(first, 1);

    auto* second = new QVBoxLayout;
    m_dateCaption = caption(this, "OrdersOverviewDateCaption");
    // This column has no switch, so the stretch pushes its caption and button down to the level of
    // its neighbours.
    second->addStretch(1);
    second->addWidget(m_dateCaption);
    m_dateButton = fieldButton("OrdersOverviewDateRange");
    second->addWidget(m_dateButton);
    columns->addLayout(second, 1);

    auto* third = new QVBoxLayout;
    switchRow(third, m_scheduledSwitch, m_scheduledLabel, "ScheduledOrdersOnlySwitch");
    m_paymentCaption = caption(this, "OrdersOverviewPaymentCaption");
    third->addWidget(m_paymentCaption);
    m_paymentButton = fieldButton("OrdersOverviewPaymentFilter");
    third->addWidget(m_paymentButton);
    columns->addLayout(third, 1);
    outer->addStretch(1);

    const auto all = container().notifier(allOrderProviderProvider);
    m_customText = all->getCustomDateRange();
    // The stored end is the start of the day after the last one, so a day is taken off for
    // display: 1 March to 8 March 2024 reads "Mar 01, 2024 - Mar 07, 2024". Without both dates the
    // text from getCustomDateRange() stays.
    if (all->state().dateRange == QLatin1String("custom") && all->state().startDate && all->state().endDate)
        m_customText =
            rangeText(all->state().startDate->toLocal().date(), all->state().endDate->toLocal().date().addDays(-1));
    // Has to be filled before the timer below fires, which keeps only the payment keys found here.
    m_options = paymentOptions(storeData().get());

    // clicked() comes from the user and not from setChecked(), so refresh() can set both switches
    // without setting off these handlers again.
    connect(m_staffSwitch, &QAbstractButton::clicked, this, [this](bool on) {
        container().notifier(showCurrentStaffOrdersProvider)->setShowCurrentStaffOrders(on);
        container().notifier(allOrderProviderProvider)->applyFilters();
    });
    connect(m_scheduledSwitch, &QAbstractButton::clicked, this, [this](bool on) {
        // The flag is set before the load starts, so whatever the load reads is already the new
        // value.
        container().notifier(showScheduledOrdersOnlyProvider)->setState(on);
        run(container().notifier(allOrderProviderProvider)->loadOrders());
    });
    connect(m_searchButton, &QPushButton::clicked, this, [this] {
        // The search text is copied, because the coroutine goes on after this handler has returned
        // and the provider's state may change meanwhile.
        const QString current = container().read(allOrderProviderProvider).search;
        run([this, current] { return _searchClick(current); });
    });
    connect(m_dateButton, &QPushButton::clicked, this, [this] { run([this] { return _showDateRangePicker(); }); });
    connect(m_paymentButton, &QPushButton::clicked, this, [this] { run([this] { return _showPaymentFilter(); }); });

    watch(allOrderProviderProvider, [this](const OrdersOverviewDTO&) { refresh(); });
    watch(showCurrentStaffOrdersProvider, [this](bool) { refresh(); });
    watch(showScheduledOrdersOnlyProvider, [this](bool) { refresh(); });
    // The previous choice comes back a moment after the options are set.
    QTimer::singleShot(kRestoreDelayMs, this, [this] {
        const QStringList kept = container().notifier(allOrderProviderProvider)->getPaymentFilter();
        // Keeps the stored keys that still belong to an option, each once even if two payment
        // types share a key, and in option order. A stored key this store no longer offers is
        // dropped, and applyPayments() hands the reduced list back to the provider.
        m_selected.clear();
        for (const auto& o : m_options)
            if (kept.contains(o.key) && !m_selected.contains(o.key)) m_selected << o.key;
        applyPayments();
    });
}

QString OrdersOverviewPageSearch::rangeText(const QDate& from, const QDate& to)
{
    const QLocale c = QLocale::c();
    return c.toString(from, QStringLiteral("MMM dd, yyyy")) + QStringLiteral(" - ") +
           c.toString(to, QStringLiteral("MMM dd, yyyy"));
}

QString OrdersOverviewPageSearch::dateButtonText() const
{
    const QString key = container().read(allOrderProviderProvider).dateRange;
    // The provider's key only says "custom"; the dates to show are in m_customText, which has to
    // be set before such a range is loaded.
    if (key == QLatin1String("custom")) return m_customText;
    for (const auto& [k, label] : dateRangeOptions())
        if (k == key) return text(label);
    return {};
}

void OrdersOverviewPageSearch::refresh()
{
    // Only reads the providers and never writes to them, so the watchers can call it on each
    // change without starting a loop.
    const auto& s = container().read(allOrderProviderProvider);
    m_staffSwitch->setChecked(container().read(showCurrentStaffOrdersProvider));
    m_scheduledSwitch->setChecked(container().read(showScheduledOrdersOnlyProvider));
    m_searchButton->setText(s.search);
    m_dateButton->setText(dateButtonText());
    // The labels follow the order of the options, not of the taps: "Cash" comes first even when it
    // was chosen last. With nothing selected the button falls back to its translated name.
    QStringList labels;
    for (const auto& o : m_options)
        if (m_selected.contains(o.key)) labels << o.label;
    m_paymentButton->setText(labels.isEmpty() ? text(QStringLiteral("Payment")) : labels.join(QStringLiteral(", ")));
}

void OrdersOverviewPageSearch::retranslate()
{
    m_title->setText(text(QStringLiteral("dtw.searchOrder")));
    m_staffLabel->setText(text(QStringLiteral("Only show orders I can modify")));
    m_searchCaption->setText(text(QStringLiteral("Name/Phone#/Order#")));
    m_dateCaption->setText(text(QStringLiteral("dtw.date")));
    m_scheduledLabel->setText(text(QStringLiteral("Show scheduled orders only.")));
    m_paymentCaption->setText(text(QStringLiteral("Payment")));
    // The date and payment buttons carry translated labels as well, and refresh() is what sets
    // those.
    refresh();
}

void OrdersOverviewPageSearch::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}  // taps on the panel keep it open

QSize OrdersOverviewPageSearch::sizeHint() const
{
    return {w(2048), h(300)};
}

void OrdersOverviewPageSearch::togglePayment(const QString& key)
{
    // The key is added or taken out, and the whole selection is then applied at once.
    if (m_selected.contains(key))
        m_selected.removeAll(key);
    else
        m_selected << key;
    applyPayments();
}

void OrdersOverviewPageSearch::clearPayments()
{
    m_selected.clear();
    applyPayments();
}

void OrdersOverviewPageSearch::applyPayments()
{
    // The full selection is sent each time, also when it is empty after "Clear". The other filter
    // fields are left at their defaults. refresh() is called directly because m_selected belongs
    // to the panel and no watcher follows it.
    container().notifier(allOrderProviderProvider)->applyFilters({.paymentTypes = m_selected});
    refresh();
}

QCoro::Task<> OrdersOverviewPageSearch::_searchClick(QString current)
{
    const QString hint = QStringLiteral("Name/Phone#/Order#");
    // Opens with the present search text, so it can be edited and need not be typed again.
    auto* dialog = new CustomItemView(context(), hint, hint, current);
    // The task is a named local, so it stays alive in the coroutine's frame for as long as the
    // await lasts.
    auto asking = dialog->ask();
    const std::optional<CustomItemEntry> entry = co_await guarded(asking);
    // Closed without an entry: the present search stays in force.
    if (!entry) co_return;
    container().notifier(allOrderProviderProvider)->applyFilters({.search = entry->name});
}

QCoro::Task<> OrdersOverviewPageSearch::_showDateRangePicker()
{
    auto* popover = new DateRangePopover(context(), container().read(allOrderProviderProvider).dateRange,
                                         windowRectOf(m_dateButton));
    auto asking = popover->ask();
    const std::optional<QString> key = co_await guarded(asking);
    if (!key) co_return;
    // The popover has closed by now, and the two calendars are asked for in an overlay of their
    // own.
    if (*key == QLatin1String("custom")) {
        auto handling = _handleCustomDateRange();
        co_await guarded(handling);
        co_return;
    }
    // The load is started but not awaited; when the provider's state changes, the watcher
    // refreshes the panel again.
    run(container().notifier(allOrderProviderProvider)->loadOrdersByDateRange(*key));
    refresh();
}

QCoro::Task<> OrdersOverviewPageSearch::_handleCustomDateRange()
{
    auto* picker = new CustomDatePicker(context());
    auto asking = picker->ask();
    const std::optional<CustomDateChoice> chosen = co_await guarded(asking);
    // A closed picker or a missing day leaves both the range and its wording as they were.
    if (!chosen || !chosen->from || !chosen->to) co_return;
    // Set before the load starts, because the refresh that follows the provider's change already
    // shows this text.
    m_customText = rangeText(*chosen->from, *chosen->to);
    const auto start = DateTime::fromParts(chosen->from->year(), chosen->from->month(), chosen->from->day());
    // The end is the start of the day after "To", so the last day counts in full: 1 to 7 March
    // gives 1 March to 8 March. addDays() carries over month ends, 31 March becoming 1 April. The
    // constructor takes this day off again for display, so the two belong together.
    const QDate after = chosen->to->addDays(1);
    const auto end = DateTime::fromParts(after.year(), after.month(), after.day());
    run(container().notifier(allOrderProviderProvider)->loadOrdersByDate(start, end));
    refresh();
}

QCoro::Task<> OrdersOverviewPageSearch::_showPaymentFilter()
{
    auto* popover = new PaymentFilterPopover(context(), this, m_options, windowRectOf(m_paymentButton));
    auto asking = popover->ask();
    // There is no answer to read: the popover has already changed the selection through
    // togglePayment() and clearPayments().
    co_await guarded(asking);
}

QList<OrdersOverviewPageSearch::PaymentOption> OrdersOverviewPageSearch::paymentOptions(const Data* data)
{
    // "Cash" is offered first and does not depend on the store's list; without store data it is
    // the only option.
    QList<PaymentOption> out{{QStringLiteral("Cash"), QStringLiteral("cash")}};
    if (!data) return out;
    for (const auto& t : data->paymentTypesBranch) {
        if (t.name == QLatin1String("Account")) continue;
        // The label is the store's name for the type, but filtering goes by paymentType(), so
        // types that share that key are selected and cleared together.
        out.append({t.name, t.paymentType()});
    }
    return out;
}
