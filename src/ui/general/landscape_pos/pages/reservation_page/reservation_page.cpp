/*
 * Shows the reservations of a chosen day or month as a painted table, with a search field and a
 * date stepper above it. The selected date, the view mode and the search text are kept in
 * providers; the header controls and the date popover only write to them, and the page's watches
 * then redraw the date label and the rows. The table works out its row rectangles once per layout
 * and uses them both to paint and to decide what was clicked. Clicks leave it through callbacks,
 * which the page turns into coroutines that open the form, the reservation preview or the order
 * preview. The table rows and the column titles take their positions from the same edge list, so
 * the two must be changed together.
 */
#include "ui/general/landscape_pos/pages/reservation_page/reservation_page.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>

#include "ui/general/landscape_pos/pages/reservation_page/reservation_form_dialog.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_preview_dialog.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/general/landscape_pos/widgets/painted_text.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

QString trKey(const QString& key)
{
    return Translator::tr(key);
}
// Dates, times and month names on this page are formatted in English whatever language the
// translated texts use. The locale is built on first use and then shared.
const QLocale& english()
{
    static const QLocale l(QLocale::English);
    return l;
}

constexpr int kOrderGlyph = 0xF319;

// A flat text button that paints itself: filled or outlined in the primary colour.
class FlatButton : public QAbstractButton {
public:
    FlatButton(const QString& name, bool filled, QWidget* parent) : QAbstractButton(parent), m_filled(filled)
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
    }
    // The fill is only a painted state, so a repaint has to be asked for here; nothing else would
    // show the change.
    void setFilled(bool filled)
    {
        m_filled = filled;
        update();
    }
    // Follows the font and text the button has when asked: the text's width plus 32 scaled units,
    // split over both sides because the text is drawn centred.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + kit::w(32), kit::h(56)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The theme is read at each paint, so the button keeps no colour of its own to refresh.
        const QColor primary = currentTheme().primary;
        p.setPen(QPen(primary, 1));
        p.setBrush(m_filled ? primary : kit::white);
        // A one-pixel pen is centred on its path, so the half-pixel inset puts the outline on
        // whole pixels and keeps its outer edge inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::h(8), kit::h(8));
        p.setPen(m_filled ? kit::white : primary);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_filled;
};

}  // namespace

namespace reservationbook {

// The day must be a valid date: the result of fromParts is dereferenced without a check.
DateTime localMidnight(const QDate& day)
{
    return *DateTime::fromParts(day.year(), day.month(), day.day());
}

// Moves by whole months or days and returns local midnight. In month mode the day goes back to the
// 1st before the months are added, so 31 January plus one gives 1 February and not the last day of
// February. The calendar arithmetic is done on QDate, so a day that is not 24 hours long still
// counts as one day.
DateTime step(const DateTime& date, ReservationViewMode mode, int step)
{
    const DateTime local = date.toLocal();
    const QDate day(local.year(), local.month(), local.day());
    if (mode == ReservationViewMode::month) return localMidnight(QDate(day.year(), day.month(), 1).addMonths(step));
    return localMidnight(day.addDays(step));
}

// The date is taken in local time first, since the same moment can fall on another day in UTC. 5
// March 2024 reads "March 05, 2024" by day and "March 2024" by month.
QString dateLabel(const DateTime& date, ReservationViewMode mode)
{
    const QDate day = date.toLocal().toQDateTime().date();
    return english().toString(
        day, mode == ReservationViewMode::month ? QStringLiteral("MMMM yyyy") : QStringLiteral("MMMM dd, yyyy"));
}

}  // namespace reservationbook

// ---- the table ----

const QList<int>& ReservationTable::weights()
{
    // Relative widths of the six text columns, in the order of the cells in rowOf. They add up to
    // 14, so a weight of 3 takes 3/14 of the text width.
    static const QList<int> all{2, 2, 3, 3, 2, 2};
    return all;
}

ReservationTable::ReservationTable(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("ReservationTable"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Turns a reservation into the texts and flags that painting and clicking use. The cells must stay
// in the order of the weights and of the titles in eventFilter, because the three are matched by
// index alone. Missing name, phone and status become empty texts.
ReservationTable::Row ReservationTable::rowOf(const Reservation& r)
{
    Row row;
    row.reservation = r;
    row.cells = {ReservationDisplayX::shortId(r),
                 english().toString(r.reservationTime.toLocal().toQDateTime().time(), QStringLiteral("h:mm AP")),
                 r.name.value_or(QString()),
                 r.customerPhone.value_or(QString()),
                 MathUtils::currencyFormat(r.deposit),
                 r.status.value_or(QString())};
    // A null order id and an empty one both mean there is no order, so neither gets an order
    // button.
    row.hasOrder = r.orderId && !r.orderId->isEmpty();
    row.editable = ReservationDisplayX::isNew(r);
    return row;
}

// Left edges of the columns for a given width; cell c runs from edge c to edge c + 1. At a scale
// of 1 and a width of 1200 the text span is 1200 - 48 - 144 = 1008, which puts the text edges at
// 24, 168, 312, 528, 744, 888 and 1032.
QList<int> ReservationTable::columnEdges(int width)
{
    const int action = kit::w(72);
    const int pad = kit::w(24);
    // In a widget narrower than its padding and action columns the span is held at 0, so the text
    // columns collapse onto the left padding and do not run backwards.
    const int span = qMax(0, width - 2 * pad - 2 * action);
    int total = 0;
    for (int wgt : weights()) total += wgt;
    QList<int> edges{pad};
    int acc = 0;
    for (int wgt : weights()) {
        acc += wgt;
        // The running sum is scaled, not each weight alone, so integer rounding does not build up
        // and the last text edge lands exactly on pad + span.
        edges << pad + span * acc / total;
    }
    edges << edges.last() + action << edges.last() + 2 * action;
    return edges;
}

// Replaces the shown rows and reuses rows made earlier. The store of made rows is emptied once it
// outgrows the new list: with 10 reservations, that is when it holds more than 4 * 10 + 64 = 104.
void ReservationTable::draw(const QList<Reservation>& reservations)
{
    // A search keystroke draws the same reservations again: their texts are made once.
    if (m_made.size() > 4 * reservations.size() + 64) m_made.clear();
    m_rows.clear();
    m_rows.reserve(reservations.size());
    for (const Reservation& r : reservations) {
        // The parts that are looked up together to find a made row. A change in one of these texts
        // gives another key and so a new row; a newly shown field has to join the key, or its old
        // text would stay on screen.
        const QString key = r.id.value_or(QString()) + QLatin1Char('|') +
                            QString::number(r.reservationTime.microsecondsSinceEpoch()) + QLatin1Char('|') +
                            r.name.value_or(QString()) + QLatin1Char('|') + r.customerPhone.value_or(QString()) +
                            QLatin1Char('|') + QString::number(r.deposit) + QLatin1Char('|') +
                            r.status.value_or(QString()) + QLatin1Char('|') + r.orderId.value_or(QString());
        auto made = m_made.constFind(key);
        if (made == m_made.constEnd()) made = m_made.insert(key, rowOf(r));
        // The row is copied out of the store, so the rectangles set by layoutRows belong to the
        // shown rows only.
        m_rows << *made;
    }
    // The number of rows can change without a resize, so the layout is redone here. It must come
    // before updateGeometry, which makes the surrounding layout ask sizeHint for the new height.
    layoutRows(width());
    updateGeometry();
    update();
}

// Stacks the rows from the top and places both button squares, whether or not a row shows them. It
// has to run after a change of rows or of width, as painting and clicks both trust these
// rectangles. With no rows the height is 0.
void ReservationTable::layoutRows(int width)
{
    const QList<int> edges = columnEdges(width);
    const int rowHeight = kit::h(64);
    int y = 0;
    for (Row& row : m_rows) {
        row.rect = QRect(0, y, width, rowHeight);
        const int side = kit::h(44);
        // Centres the square in its column and row. At a scale of 1 and a width of 1200 the column
        // runs from 1032 to 1104, so the 44-wide square starts at 1032 + (72 - 44) / 2 = 1046, 10
        // below the row's top.
        row.orderRect = QRect(edges[6] + (edges[7] - edges[6] - side) / 2, y + (rowHeight - side) / 2, side, side);
        row.editRect = QRect(edges[7] + (edges[8] - edges[7] - side) / 2, y + (rowHeight - side) / 2, side, side);
        y += rowHeight;
    }
    m_height = y;
}

QSize ReservationTable::sizeHint() const
{
    // The height is the real height of the rows from the last layout; the width is only a wish,
    // since the scroll area resizes the table to its viewport.
    return {kit::w(1200), m_height};
}

void ReservationTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows(width());
}

void ReservationTable::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    const QList<int> edges = columnEdges(width());
    const QFont cellFont = painted::font(18);
    const QColor primary = currentTheme().primary;
    // The icon is kept between paints and made again only when the scale gives another side
    // length, so scrolling does not render the glyph each time.
    static QPixmap orderIcon;
    static int orderIconSide = 0;
    if (orderIconSide != kit::h(28)) {
        orderIconSide = kit::h(28);
        orderIcon = icons::korGlyph(kOrderGlyph, orderIconSide, kit::white);
    }
    p.setFont(cellFont);
    const QFontMetrics fm(cellFont);
    for (const Row& row : m_rows) {
        // Rows are ordered from top to bottom: those above the dirty area are skipped, and the
        // first one below it ends the loop.
        if (row.rect.bottom() < dirty.top()) continue;
        if (row.rect.top() > dirty.bottom()) break;
        p.fillRect(QRect(0, row.rect.bottom(), width(), 1), kit::grey300);
        p.setPen(kit::black);
        for (int c = 0; c < 6; ++c) {
            // The cell stops 8 scaled units before the next edge, so a long text is cut with an
            // ellipsis and does not touch its neighbour.
            const QRect cell(edges[c], row.rect.top(), edges[c + 1] - edges[c] - kit::w(8), row.rect.height());
            p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
                       fm.elidedText(row.cells[c], Qt::ElideRight, cell.width()));
        }
        if (row.hasOrder) {
            p.setPen(Qt::NoPen);
            p.setBrush(primary);
            p.drawRoundedRect(row.orderRect, kit::h(8), kit::h(8));
            // A pixmap's size is in device pixels while the painter works in logical ones. At a
            // ratio of 2, a 56-pixel icon is centred as 28.
            const double dpr = orderIcon.devicePixelRatio() > 0 ? orderIcon.devicePixelRatio() : 1;
            const QSize iconSize = (QSizeF(orderIcon.size()) / dpr).toSize();
            p.drawPixmap(row.orderRect.center() - QPoint(iconSize.width() / 2, iconSize.height() / 2), orderIcon);
        }
        if (row.editable) {
            p.setPen(QPen(primary, 1));
            p.setBrush(kit::white);
            p.drawRoundedRect(row.editRect, kit::h(8), kit::h(8));
            p.setPen(primary);
            p.setFont(painted::font(22, QFont::Bold));
            p.drawText(row.editRect, Qt::AlignCenter, QStringLiteral("\u270E"));
            // The painter keeps its font from row to row, so without this the cells of the
            // following row would be drawn large and bold.
            p.setFont(cellFont);
        }
    }
}

// The buttons are tested before the row as a whole. A square that is not shown does not take the
// click: pressing there opens the reservation like the rest of the row. A shown button whose
// callback is unset does nothing.
void ReservationTable::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (const Row& row : m_rows) {
        if (!row.rect.contains(at)) continue;
        if (row.hasOrder && row.orderRect.contains(at)) {
            if (m_callbacks.openOrder) m_callbacks.openOrder(row.reservation);
        } else if (row.editable && row.editRect.contains(at)) {
            if (m_callbacks.edit) m_callbacks.edit(row.reservation);
        } else if (m_callbacks.open) {
            m_callbacks.open(row.reservation);
        }
        return;
    }
}

// ---- the date popover ----

ReservationDatePickerPopover::ReservationDatePickerPopover(QWidget* field, ProviderContainer& container)
    : OverlayOf(field), m_container(container)
{
    setObjectName(QStringLiteral("ReservationDatePickerPopover"));
    fillBackground(this, kit::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(12), kit::h(12), kit::w(12), kit::h(12));
    column->setSpacing(kit::h(12));
    auto* toggle = new QHBoxLayout;
    toggle->setSpacing(0);
    // Both mode buttons are built alike and share the row equally through the stretch of 1.
    // Neither starts filled; the redraw at the end of the constructor fills the current one.
    auto segment = [&](const QString& name, const QString& key, ReservationViewMode mode) {
        auto* b = new FlatButton(name, false, this);
        b->setText(trKey(key));
        setTextSize(b, 18, QFont::DemiBold);
        b->setFixedHeight(kit::h(48));
        connect(b, &QAbstractButton::clicked, this, [this, mode] { chooseMode(mode); });
        toggle->addWidget(b, 1);
        return b;
    };
    m_dayMode =
        segment(QStringLiteral("ReservationModeDay"), QStringLiteral("reservationPage.day"), ReservationViewMode::day);
    m_monthMode = segment(QStringLiteral("ReservationModeMonth"), QStringLiteral("reservationPage.month"),
                          ReservationViewMode::month);
    column->addLayout(toggle);

    m_days = new QCalendarWidget(this);
    m_days->setObjectName(QStringLiteral("ReservationDayPicker"));
    setKind(m_days, "reservationCalendar");
    m_days->setMinimumDate(reservationbook::kMinDate);
    m_days->setMaximumDate(reservationbook::kMaxDate);
    m_days->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Only a click picks a day. Setting the selected date from redraw does not emit this signal,
    // so a redraw cannot close the popover.
    connect(m_days, &QCalendarWidget::clicked, this, [this](const QDate& day) { pickDay(day); });
    column->addWidget(m_days);

    m_months = new QWidget(this);
    m_months->setObjectName(QStringLiteral("ReservationMonthPicker"));
    auto* grid = new QGridLayout(m_months);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kit::w(8));
    auto* prev = new FlatButton(QStringLiteral("ReservationYearBack"), false, m_months);
    prev->setText(QStringLiteral("\u276E"));
    auto* next = new FlatButton(QStringLiteral("ReservationYearForward"), false, m_months);
    next->setText(QStringLiteral("\u276F"));
    // The year is read when the button is pressed, not when it is connected; showYear keeps the
    // result in range.
    connect(prev, &QAbstractButton::clicked, this, [this] { showYear(m_year - 1); });
    connect(next, &QAbstractButton::clicked, this, [this] { showYear(m_year + 1); });
    m_yearLabel = new QLabel(m_months);
    m_yearLabel->setObjectName(QStringLiteral("ReservationYearLabel"));
    m_yearLabel->setAlignment(Qt::AlignCenter);
    setTextSize(m_yearLabel, 20, QFont::Bold);
    grid->addWidget(prev, 0, 0);
    grid->addWidget(m_yearLabel, 0, 1, 1, 2);
    grid->addWidget(next, 0, 3);
    for (int m = 1; m <= 12; ++m) {
        auto* b = new FlatButton(QStringLiteral("ReservationMonth_%1").arg(m), false, m_months);
        b->setText(english().monthName(m, QLocale::ShortFormat));
        setTextSize(b, 18);
        b->setFixedHeight(kit::h(52));
        connect(b, &QAbstractButton::clicked, this, [this, m] { pickMonth(m_year, m); });
        // Four months to a row, under the year row. July is m = 7, so it goes to row 1 + 6 / 4 = 2
        // and column 6 % 4 = 2.
        grid->addWidget(b, 1 + (m - 1) / 4, (m - 1) % 4);
        m_monthButtons << b;
    }
    column->addWidget(m_months);
    // Opens on the year of the current selection. This has to be set before redraw, which shows it
    // and compares it with the selected year.
    const DateTime selected = m_container.read(selectedReservationDateProvider).toLocal();
    m_year = selected.year();
    redraw();
}

QSize ReservationDatePickerPopover::sizeHint() const
{
    return {kit::w(520), kit::h(480)};
}

// Switching the mode leaves the popover open, so a day or month can be picked next. The page
// behind follows at once through the provider.
void ReservationDatePickerPopover::chooseMode(ReservationViewMode mode)
{
    m_container.set(reservationViewModeProvider, mode);
    redraw();
}

// A day outside the allowed range is ignored and the popover stays open. A valid one is stored as
// local midnight before the popover finishes.
void ReservationDatePickerPopover::pickDay(const QDate& day)
{
    if (day < reservationbook::kMinDate || day > reservationbook::kMaxDate) return;
    m_container.set(selectedReservationDateProvider, reservationbook::localMidnight(day));
    finish();
}

// Selects the first day of the month. The lower bound is compared by month, so the earliest month
// can be picked even if the minimum date falls in its middle: with a minimum of 15 March, 1 March
// still passes.
void ReservationDatePickerPopover::pickMonth(int year, int month)
{
    const QDate first(year, month, 1);
    if (first < QDate(reservationbook::kMinDate.year(), reservationbook::kMinDate.month(), 1) ||
        first > reservationbook::kMaxDate)
        return;
    m_container.set(selectedReservationDateProvider, reservationbook::localMidnight(first));
    finish();
}

// Only browses: the selection stays as it is until a month is pressed. Going past either end stops
// at the first or last allowed year.
void ReservationDatePickerPopover::showYear(int year)
{
    m_year = qBound(reservationbook::kMinDate.year(), year, reservationbook::kMaxDate.year());
    redraw();
}

void ReservationDatePickerPopover::redraw()
{
    const ReservationViewMode mode = m_container.read(reservationViewModeProvider);
    const DateTime selected = m_container.read(selectedReservationDateProvider).toLocal();
    const QDate day(selected.year(), selected.month(), selected.day());
    // FlatButton has no Q_OBJECT, so qobject_cast cannot be used. The static casts hold because
    // the constructor puts nothing but FlatButtons in these members.
    static_cast<FlatButton*>(m_dayMode)->setFilled(mode == ReservationViewMode::day);
    static_cast<FlatButton*>(m_monthMode)->setFilled(mode == ReservationViewMode::month);
    m_days->setVisible(mode == ReservationViewMode::day);
    m_months->setVisible(mode == ReservationViewMode::month);
    m_days->setSelectedDate(day);
    m_yearLabel->setText(QString::number(m_year));
    // The list starts at January with index 0, hence m + 1. A month is filled only while the
    // browsed year is the selected one, so browsing to another year leaves all twelve outlined.
    for (int m = 0; m < m_monthButtons.size(); ++m)
        static_cast<FlatButton*>(m_monthButtons[m])->setFilled(m_year == day.year() && m + 1 == day.month());
}

// ---- the page ----

ReservationPage::ReservationPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("ReservationPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(w(24), h(16), w(24), h(16));
    column->setSpacing(h(12));

    m_header = new QWidget(body);
    auto* head = new QHBoxLayout(m_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(w(16));
    m_title = new QLabel(m_header);
    m_title->setTextFormat(Qt::PlainText);
    setTextSize(m_title, 30, QFont::Bold);
    head->addWidget(m_title);
    ButtonOptions o;
    o.height = h(56);
    o.fontSize = 20;
    o.fontWeight = QFont::DemiBold;
    o.action = [this] { run([this] { return _onNewReservation(); }); };
    m_new = new Button(o, m_header);
    m_new->setObjectName(QStringLiteral("ReservationNewButton"));
    head->addWidget(m_new);
    head->addStretch(1);
    auto* left = new FlatButton(QStringLiteral("ReservationDateBack"), false, m_header);
    left->setText(QStringLiteral("\u276E"));
    left->setFixedSize(w(56), h(56));
    connect(left, &QAbstractButton::clicked, this, [this] { _step(-1); });
    auto* label = new FlatButton(QStringLiteral("ReservationDateLabel"), false, m_header);
    setTextSize(label, 20, QFont::DemiBold);
    label->setFixedSize(w(300), h(56));
    connect(label, &QAbstractButton::clicked, this, [this] { _openPopover(); });
    m_dateLabel = label;
    auto* right = new FlatButton(QStringLiteral("ReservationDateForward"), false, m_header);
    right->setText(QStringLiteral("\u276F"));
    right->setFixedSize(w(56), h(56));
    connect(right, &QAbstractButton::clicked, this, [this] { _step(1); });
    auto* nav = new QHBoxLayout;
    nav->setSpacing(0);
    nav->addWidget(left);
    nav->addWidget(label);
    nav->addWidget(right);
    head->addLayout(nav);
    m_search = new QLineEdit(m_header);
    m_search->setObjectName(QStringLiteral("ReservationSearchField"));
    setKind(m_search, "outlinedField");
    m_search->setFixedSize(w(360), h(56));
    setTextSize(m_search, 18);
    // Typing only stores the text; the rows come back through the watch on the filtered
    // reservations.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& t) { container().set(reservationSearchProvider, t); });
    head->addWidget(m_search);
    column->addWidget(m_header);

    // The header row shares the table's column edges.
    auto* titles = new QWidget(body);
    titles->setObjectName(QStringLiteral("ReservationTableHeader"));
    titles->setFixedHeight(h(52));
    // The titles are painted from eventFilter, which spares a widget class of their own.
    titles->installEventFilter(this);
    column->addWidget(titles);
    auto* rule = new QWidget(body);
    rule->setFixedHeight(1);
    fillBackground(rule, kit::grey400);
    column->addWidget(rule);

    m_scroll = new QScrollArea(body);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the table take the viewport's width; its resizeEvent then lays the columns out again.
    m_scroll->setWidgetResizable(true);
    ReservationTable::Callbacks callbacks;
    // The reservation is captured by value and passed on by value, because the table hands over a
    // reference into its rows, and a redraw while the dialog is open replaces them.
    callbacks.open = [this](const Reservation& r) { run([this, r] { return _openPreview(r); }); };
    callbacks.openOrder = [this](const Reservation& r) {
        // The table calls this only for rows with a non-empty order id, so the empty fallback is
        // not reached from there.
        run([this, r] { return _openOrderPreview(r.orderId.value_or(QString())); });
    };
    callbacks.edit = [this](const Reservation& r) { run([this, r] { return onEditReservation(r); }); };
    m_table = new ReservationTable(callbacks);
    // The table was made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_table);
    fillBackground(m_scroll->viewport(), kit::white);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    // The day's bookings load where they show, with the kit's bound and Retry.
    m_load = new LoadState(m_scroll, body);
    m_load->setObjectName(QStringLiteral("ReservationLoad"));
    m_load->emptyLabel()->setObjectName(QStringLiteral("ReservationTableMessage"));
    m_load->setRetry([this] { run(container().notifier(reservationsProvider)->refresh()); });
    column->addWidget(m_load, 1);

    PosMainContent::Options frame;
    frame.body = body;
    frame.backgroundColor = kit::white;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    // The providers end with the page, so each visit starts at today, by day, with no search.
    watch(selectedReservationDateProvider, [this](const DateTime&) { redrawDate(); });
    watch(reservationViewModeProvider, [this](const ReservationViewMode&) { redrawDate(); });
    // The watch also returns the current value, which is presented at once so the page does not
    // wait for a first change. The table and the load state must already exist at this point.
    present(watch(filteredReservationsProvider, [this](const AsyncValue<QList<Reservation>>& v) { present(v); }));
    m_titlesRow = titles;
}

QString ReservationPage::shownDate() const
{
    return m_dateLabel->text();
}

void ReservationPage::applyTheme(const AppTheme& theme)
{
    setTextColour(m_title, theme.primary);
}

// Sets the texts that depend on the language. The last value is presented again because the empty
// and failed messages are translated there, and the titles only need a repaint because they are
// translated as they are drawn.
void ReservationPage::retranslate()
{
    m_title->setText(text(QStringLiteral("reservationPage.title")));
    m_new->setLabel(QStringLiteral("+  ") + text(QStringLiteral("reservationPage.newReservation")));
    m_search->setPlaceholderText(text(QStringLiteral("reservationPage.search")));
    m_titlesRow->update();
    present(m_value);
    redrawDate();
}

void ReservationPage::redrawDate()
{
    m_dateLabel->setText(reservationbook::dateLabel(container().read(selectedReservationDateProvider),
                                                    container().read(reservationViewModeProvider)));
}

// Maps the provider's value to one of four states: loading, failed, empty or rows. The value is
// kept so that retranslate can show it again. While loading or failed the table is not redrawn and
// keeps its earlier rows.
void ReservationPage::present(const AsyncValue<QList<Reservation>>& value)
{
    m_value = value;
    m_load->setSpinnerColor(currentTheme().primary);
    if (value.isLoading()) {
        m_state = QStringLiteral("loading");
        // Another loading value, or a change of language during a load, must not start the load
        // state over.
        if (!m_load->isLoading()) m_load->begin();
        return;
    }
    if (value.hasError()) {
        m_state = QStringLiteral("failed");
        m_load->fail({value.error(), text(QStringLiteral("reservationPage.loadFailed"))});
        return;
    }
    const QList<Reservation> list = value.value().value_or(QList<Reservation>{});
    m_load->setEmptyText(text(QStringLiteral("reservationPage.empty")));
    m_state = list.isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows");
    // The rows are drawn before the load state finishes, so the table already holds the new ones
    // when it is shown.
    m_table->draw(list);
    m_load->finish(list.isEmpty());
}

// Moves by a day or a month according to the view mode, -1 back and 1 forward. Only the provider
// is written; the watch updates the label.
void ReservationPage::_step(int step)
{
    container().set(selectedReservationDateProvider,
                    reservationbook::step(container().read(selectedReservationDateProvider),
                                          container().read(reservationViewModeProvider), step));
}

void ReservationPage::_openPopover()
{
    // A second press on the label while the popover is still open must not stack another one; a
    // finished popover does not block a new one.
    if (m_popover && !m_popover->isFinished()) return;
    auto* popover = new ReservationDatePickerPopover(m_dateLabel, container());
    m_popover = popover;
    run(popover->ask());
}

QCoro::Task<> ReservationPage::_onNewReservation()
{
    auto* form = new ReservationFormDialog(context(), std::nullopt);
    // The task is held in a local, so it lives in this coroutine's frame until the guarded wait is
    // over.
    auto asking = form->ask();
    co_await guarded(asking);
}

// The reservation is taken by value, as a reference parameter could dangle once the coroutine
// suspends. Passing it to the form is what makes the form an edit and not a new booking.
QCoro::Task<> ReservationPage::onEditReservation(Reservation reservation)
{
    auto* form = new ReservationFormDialog(context(), reservation);
    auto asking = form->ask();
    co_await guarded(asking);
}

QCoro::Task<> ReservationPage::_openPreview(Reservation reservation)
{
    auto* preview = new ReservationPreviewDialog(context(), reservation);
    auto asking = preview->ask();
    co_await guarded(asking);
}

QCoro::Task<> ReservationPage::_openOrderPreview(QString orderId)
{
    OrderPreview::Inputs inputs;
    inputs.orderId = orderId;
    inputs.source = QStringLiteral("all_order");
    inputs.showActions = false;
    auto asking = OrderPreview::ask(context(), inputs);
    co_await guarded(asking);
}

bool ReservationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titlesRow && event->type() == QEvent::Paint) {
        QPainter p(m_titlesRow);
        p.setFont(painted::font(18, QFont::Bold));
        p.setPen(kit::grey700);
        const QList<int> edges = ReservationTable::columnEdges(m_titlesRow->width());
        // These must stay in the order of the cells in rowOf. The two button columns have no
        // title, so the loop stops after six.
        static const char* keys[] = {"reservationPage.columnId",      "reservationPage.columnTime",
                                     "reservationPage.columnName",    "reservationPage.columnPhone",
                                     "reservationPage.columnDeposit", "reservationPage.columnStatus"};
        for (int c = 0; c < 6; ++c)
            p.drawText(QRect(edges[c], 0, edges[c + 1] - edges[c], m_titlesRow->height()),
                       Qt::AlignVCenter | Qt::AlignLeft, text(QString::fromLatin1(keys[c])));
        // Returning true ends the event here, so the widget's own painting does not run after the
        // titles.
        return true;
    }
    return Page::eventFilter(watched, event);
}
