/*
 * Lets the user pick reservations with deposits by tapping rows and answers with the list of
 * chosen ids. A shared frame holds the title bar, a body that is rebuilt on each change, and a
 * confirm button that works only while something is chosen. One dialog built on it lists the
 * deposits for a date that can be changed by arrows or a calendar, the other the reservations tied
 * to one order. Both watch a provider and pass its values to showList(). Taps travel from a row
 * through the list widget to toggle(), which changes the choice and redraws.
 */
#include "ui/general/landscape_pos/pages/payment_page/dialog/reservation_dialogs.h"

#include <nlohmann/json.hpp>

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "providers/reservations.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

QString tr_(const QString& key)
{
    // The text is looked up when a widget is built and does not follow a later language change by
    // itself, which is why retranslate() rebuilds the body.
    return Translator::tr(key);
}

// A plain text cell; the quiet ones (nothing to list, a failed load) are grey.
QLabel* cell(const QString& text, int size, int weight, Qt::Alignment align, QWidget* parent, bool quiet = false)
{
    auto* label = new QLabel(parent);
    // Names come from data, and a QLabel would otherwise guess the format and could render markup
    // inside a name.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // The caller gives only the horizontal part; vertical centring is added for every cell.
    label->setAlignment(align | Qt::AlignVCenter);
    setTextSize(label, size, weight);
    setTextColour(label, quiet ? kit::midGrey : kit::black);
    return label;
}

QFrame* rule(QWidget* parent)
{
    // A one-pixel line made from a filled frame, used below the header and between rows.
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    fillBackground(line, kit::grey300);
    return line;
}

// One row; a name that does not fit ends with an ellipsis.
class ReservationRow : public QFrame {
public:
    // Draws one reservation as three cells in the proportions 3, 4 and 3, the same as the header
    // in ReservationSelectList, so the columns line up. Changing one place means changing the
    // other. The tap callback may be empty, which makes the row inert.
    ReservationRow(const Reservation& r, bool chosen, std::function<void()> tap, QWidget* parent)
        : QFrame(parent), m_tap(std::move(tap))
    {
        setObjectName(QString::fromLatin1(ReservationSelectList::kRowPrefix) + r.id.value_or(QString()));
        if (chosen) {
            QColor tint = currentTheme().primary;
            tint.setAlphaF(0.12f);
            QPalette look = palette();
            look.setColor(QPalette::Window, tint);
            setPalette(look);
            // A plain child widget does not paint its own palette background unless this is on, so
            // the tint would stay invisible without it.
            setAutoFillBackground(true);
        }
        setProperty("chosen", chosen);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kit::r(16), kit::r(12), kit::r(16), kit::r(12));
        row->addWidget(cell(ReservationDisplayX::shortId(r), 14, 400, Qt::AlignLeft, this), 3);
        m_name = cell(r.name.value_or(QString()), 14, 400, Qt::AlignLeft, this);
        m_name->setObjectName(QStringLiteral("ReservationRowName"));
        m_name->setMinimumWidth(1);
        // Makes the layout disregard the text's own width. Otherwise a long name would claim its
        // full length and push the other columns out of line instead of being shortened.
        m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The label only holds the shortened text, so the full name is kept here to shorten from
        // at each new width.
        m_fullName = r.name.value_or(QString());
        row->addWidget(m_name, 4);
        row->addWidget(cell(MathUtils::currencyFormat(r.deposit), 14, 400, Qt::AlignRight, this), 3);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release and only inside the row, so dragging off the row before letting go
        // cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_tap) m_tap();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // Always starts from the full name. Shortening the label's current text would lose letters
        // for good when the row becomes narrow and then wide again.
        m_name->setText(m_name->fontMetrics().elidedText(m_fullName, Qt::ElideRight, std::max(0, m_name->width())));
    }

private:
    std::function<void()> m_tap;
    QLabel* m_name;
    QString m_fullName;
};

}  // namespace

// Builds the whole list in one go and offers no update; a change of the choice or of the data
// needs a new instance. The toggle callback is called without a test for empty, so it has to be a
// real function.
ReservationSelectList::ReservationSelectList(const QList<Reservation>& reservations, const QStringList& chosen,
                                             std::function<void(const QString&)> toggle, QWidget* parent)
    : QWidget(parent), m_toggle(std::move(toggle))
{
    setObjectName(QStringLiteral("ReservationSelectList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kit::r(16), kit::r(10), kit::r(16), kit::r(10));
    header->addWidget(cell(tr_(QStringLiteral("reservationPage.columnId")), 14, 600, Qt::AlignLeft, this), 3);
    header->addWidget(cell(tr_(QStringLiteral("reservationPage.columnName")), 14, 600, Qt::AlignLeft, this), 4);
    header->addWidget(cell(tr_(QStringLiteral("reservationPage.columnDeposit")), 14, 600, Qt::AlignRight, this), 3);
    column->addLayout(header);
    column->addWidget(rule(this));

    if (reservations.isEmpty()) {
        auto* empty = cell(tr_(QStringLiteral("reservationPage.empty")), 15, 400, Qt::AlignHCenter, this, true);
        empty->setObjectName(QStringLiteral("ReservationListEmpty"));
        column->addWidget(empty, 1);
        // The empty note takes all the remaining height itself, so the rows and the closing
        // stretch are skipped.
        return;
    }
    for (qsizetype i = 0; i < reservations.size(); ++i) {
        const Reservation& r = reservations[i];
        // A line goes before each row except the first, so three rows get two lines and none
        // trails at the end.
        if (i > 0) column->addWidget(rule(this));
        const bool isChosen = r.id && chosen.contains(*r.id);
        // Without an id there is nothing to hand back: such a row cannot be chosen.
        std::function<void()> tap;
        // The id is captured by value because r refers to the caller's list, which may be gone by
        // the time the row is tapped. A row without a usable id keeps an empty tap.
        if (r.id && !r.id->isEmpty()) tap = [this, id = *r.id] { m_toggle(id); };
        column->addWidget(new ReservationRow(r, isChosen, std::move(tap), this));
    }
    column->addStretch(1);
}

// --- the shared frame ---

ReservationDialogBase::ReservationDialogBase(const PageContext& context, const QString& name, const QString& buttonName)
    : OverlayOf(context)
{
    setObjectName(name);
    // With this off, the ways out built here are the close button, which finishes without an
    // answer, and the confirm button.
    setDismissible(false);
    setKind(this, "reservationDialog");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("ReservationDialogHeader"));
    setKind(header, "reservationDialogHeader");
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kit::r(16), kit::r(12), kit::r(12), kit::r(12));
    const int closeSize = kit::r(36);
    // An empty space as wide as the close button on the other side, so the title sits near the
    // middle of the bar and not shifted to the left.
    headerRow->addSpacing(closeSize);
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("ReservationDialogTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    setTextColour(m_title, kit::white);
    setTextSize(m_title, 22, QFont::DemiBold);
    headerRow->addWidget(m_title, 1);
    m_close = new QPushButton(header);
    m_close->setObjectName(QStringLiteral("ReservationDialogCloseButton"));
    m_close->setFixedSize(closeSize, closeSize);
    setKind(m_close, "reservationDialogClose");
    m_close->setIcon(QIcon(icons::tinted(QStringLiteral("icons/close.svg"), kit::r(22), kit::white)));
    m_close->setIconSize(QSize(kit::r(22), kit::r(22)));
    connect(m_close, &QPushButton::clicked, this, [this] { finish(); });
    headerRow->addWidget(m_close);
    m_column->addWidget(header);

    // An empty placeholder. redrawBody() replaces the current body and deletes it, so there has to
    // be one in the layout before the first call.
    m_body = new QWidget(this);
    m_column->addWidget(m_body, 1);

    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(buttonName);
    m_confirm->setFixedHeight(kit::r(52));
    setKind(m_confirm, "reservationDialogConfirm");
    setTextSize(m_confirm, 17, QFont::DemiBold);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // The answer is the chosen ids in the order in which they were tapped.
        if (!m_chosen.isEmpty()) answer(m_chosen);
    });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(kit::r(16), kit::r(12), kit::r(16), kit::r(16));
    bottom->addWidget(m_confirm);
    m_column->addLayout(bottom);
    redrawBody();
    redrawButton();
}

QSize ReservationDialogBase::sizeHint() const
{
    // The screen caps both sides. If the scaled width came to 380 on a screen 360 wide, the dialog
    // would be 360 wide.
    const QSize screen = kit::screenSize().toSize();
    return {std::min(kit::r(380), screen.width()), std::min(kit::r(620), screen.height())};
}

void ReservationDialogBase::toggle(const QString& id)
{
    // removeOne() reports whether the id was there, so one call both tests and removes. From A, B
    // a tap on A leaves B, and another tap on A gives B, A. An id is therefore never held twice.
    if (!m_chosen.removeOne(id)) m_chosen.append(id);
    redrawBody();
    redrawButton();
}

void ReservationDialogBase::insertAboveBody(QWidget* widget)
{
    // The position is looked up at each call, so a widget lands directly above the body, and a
    // second one goes below the first.
    m_column->insertWidget(m_column->indexOf(m_body), widget);
}

void ReservationDialogBase::showList(const AsyncValue<QList<Reservation>>& list)
{
    // Replaces the list but not the choice. Ids chosen from an earlier list stay chosen and stay
    // part of the answer, even when the new list does not contain them.
    m_list = list;
    redrawBody();
}

void ReservationDialogBase::redrawBody()
{
    // Builds the new body completely before the old one is touched, so the layout always has a
    // body to show. Data is tested first: as long as the value has data, the list is shown and the
    // loading or error look is not.
    auto* fresh = new QWidget(this);
    fresh->setObjectName(QStringLiteral("ReservationDialogBody"));
    auto* layout = new QVBoxLayout(fresh);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_list.hasData()) {
        // The list gets the current choice as it is now, and toggle() causes a rebuild to show a
        // new one. The queued call names this dialog as its receiver, so Qt drops it if the dialog
        // is destroyed first.
        layout->addWidget(new ReservationSelectList(
            *m_list.value(), m_chosen,
            [this](const QString& id) {
                // The list is rebuilt by the toggle: leave its event handler first.
                QMetaObject::invokeMethod(
                    this, [this, id] { toggle(id); }, Qt::QueuedConnection);
            },
            fresh));
    } else {
        // The list loads where it shows, with the kit's bound; Retry asks the server again.
        auto* load = new LoadState(nullptr, fresh);
        load->setObjectName(QStringLiteral("ReservationListLoad"));
        load->setSpinnerColor(currentTheme().primary);
        // Retry is offered only if a reload function is known when this look is built, so a
        // derived dialog sets its reload before it calls showList().
        if (m_reload) load->setRetry(m_reload);
        load->begin();
        if (m_list.hasError()) load->fail({m_list.error(), tr_(QStringLiteral("reservationPage.loadFailed"))});
        layout->addWidget(load);
    }
    m_column->replaceWidget(m_body, fresh);
    // Never called from inside the old body's own handlers (a row's tap is queued first).
    delete m_body;
    // Has to follow the deletion, since insertAboveBody() and the next rebuild both find the body
    // through this pointer.
    m_body = fresh;
}

void ReservationDialogBase::redrawButton()
{
    // While nothing is chosen the button is drawn faded (its disabled look) and does nothing.
    m_confirm->setEnabled(!m_chosen.isEmpty());
}

void ReservationDialogBase::retranslate()
{
    m_title->setText(text(titleKey()));
    m_confirm->setText(text(buttonKey()));
    // The column titles, the empty note and the load error are resolved while the body is built,
    // so only a rebuild brings them into the new language.
    redrawBody();
}

// --- choosing deposits to apply ---

SelectReservationDialog::SelectReservationDialog(const PageContext& context)
    : ReservationDialogBase(context, QStringLiteral("SelectReservationDialog"), QStringLiteral("ReservationDoneButton"))
{
    auto* navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("ReservationDateNavigator"));
    auto* row = new QHBoxLayout(navigator);
    row->setContentsMargins(kit::r(12), kit::r(10), kit::r(12), kit::r(10));
    // Makes one arrow button; the number of days is captured per button, so both share step() and
    // differ only in sign.
    auto arrow = [&](const QString& name, const QString& icon, int days) {
        auto* button = new QPushButton(navigator);
        button->setObjectName(name);
        button->setFixedSize(kit::r(44), kit::r(44));
        setKind(button, "reservationDayArrow");
        button->setIcon(QIcon(icons::tinted(icon, kit::r(24), kit::black)));
        button->setIconSize(QSize(kit::r(24), kit::r(24)));
        connect(button, &QPushButton::clicked, this, [this, days] { step(days); });
        return button;
    };
    m_previous = arrow(QStringLiteral("ReservationPreviousDayButton"), QStringLiteral("icons/chevron_left.svg"), -1);
    m_next = arrow(QStringLiteral("ReservationNextDayButton"), QStringLiteral("icons/chevron_right.svg"), 1);
    m_dateLabel = new QPushButton(navigator);
    m_dateLabel->setObjectName(QStringLiteral("ReservationDateLabel"));
    m_dateLabel->setFixedHeight(kit::r(44));
    setKind(m_dateLabel, "reservationDate");
    setTextSize(m_dateLabel, 16, QFont::DemiBold);
    connect(m_dateLabel, &QPushButton::clicked, this, [this] { openCalendar(); });
    row->addWidget(m_previous);
    row->addWidget(m_dateLabel, 1);
    row->addWidget(m_next);
    insertAboveBody(navigator);

    // The popover lies over the dialog's own body, below the label.
    m_popover = new QFrame(this);
    m_popover->setObjectName(QStringLiteral("ReservationCalendarPopover"));
    setKind(m_popover, "reservationCalendar");
    m_popover->setFixedSize(std::min(kit::r(340), sizeHint().width()), kit::r(360));
    auto* popoverColumn = new QVBoxLayout(m_popover);
    popoverColumn->setContentsMargins(kit::r(6), kit::r(6), kit::r(6), kit::r(6));
    m_calendar = new QCalendarWidget(m_popover);
    m_calendar->setObjectName(QStringLiteral("ReservationCalendar"));
    m_calendar->setDateRange(minDate(), maxDate());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A mouse click raises clicked, while Enter on the keyboard raises activated. A double click
    // can raise both, which simply sets the same day again.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& day) { chooseDay(day); });
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& day) { chooseDay(day); });
    popoverColumn->addWidget(m_calendar);
    m_popover->hide();

    watch(reservationDepositDateProvider, [this](const DateTime&) { redrawDate(); });
    // Set before showList(), because the retry button is wired while the body is being built.
    // Retry then invalidates the provider, and the new state comes back through the watch below.
    setReload([this] { container().invalidate(reservationDepositOptionsProvider); });
    // The value that watch() returns fills the body right away; the callback handles the later
    // ones.
    showList(watch(reservationDepositOptionsProvider,
                   [this](const AsyncValue<QList<Reservation>>& list) { showList(list); }));
    // The date watch above only redraws on a change, so the label needs this call for its first
    // text.
    redrawDate();
}

void SelectReservationDialog::step(int days)
{
    const DateTime current = container().read(reservationDepositDateProvider);
    // Only the sign of days counts: a negative value goes back one day, anything else goes forward
    // one.
    container().set(reservationDepositDateProvider,
                    days < 0 ? DateTimeExtension::previousDay(current) : DateTimeExtension::nextDay(current));
}

void SelectReservationDialog::openCalendar()
{
    // The date label works as a switch, so a second press closes the calendar without changing the
    // date.
    if (m_popover->isVisible()) {
        m_popover->hide();
        return;
    }
    const QPoint below = m_dateLabel->mapTo(this, QPoint(m_dateLabel->width() / 2, m_dateLabel->height()));
    // Centres the popover below the label but keeps it inside the dialog. With a dialog 380 wide
    // and a popover 340 wide, x may run from 0 to 40: a label centre at 190 gives 20, and one at
    // 300 gives 130, cut to 40. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const int x = std::clamp(below.x() - m_popover->width() / 2, 0, std::max(0, width() - m_popover->width()));
    m_popover->move(x, below.y() + kit::r(4));
    // Set at each opening, since the arrows may have moved the date since the calendar was last
    // shown. The local day is used, as in the label.
    m_calendar->setSelectedDate(container().read(reservationDepositDateProvider).toLocal().date());
    // redrawBody() adds a newer child each time, which would otherwise lie above the popover.
    m_popover->raise();
    m_popover->show();
}

void SelectReservationDialog::chooseDay(const QDate& day)
{
    // Closes the calendar first, so it also goes away when the parts give no valid date; in that
    // case the old date stays.
    m_popover->hide();
    const auto start = DateTime::fromParts(day.year(), day.month(), day.day());
    if (start) container().set(reservationDepositDateProvider, *start);
}

void SelectReservationDialog::redrawDate()
{
    const QDate day = container().read(reservationDepositDateProvider).toLocal().date();
    // The locale is fixed to English, so the month name does not follow the language of the other
    // texts. A date reads like March 05, 2024, with the day in two digits.
    m_dateLabel->setText(QLocale(QLocale::English).toString(day, QStringLiteral("MMMM dd, yyyy")));
}

void SelectReservationDialog::resizeEvent(QResizeEvent* event)
{
    ReservationDialogBase::resizeEvent(event);
    if (m_popover->isVisible()) {
        // openCalendar() would close a visible popover, so it is hidden first; the call then takes
        // the opening branch and computes the position for the new size.
        m_popover->hide();
        openCalendar();
    }
}

// --- taking applied deposits back ---

UnassignReservationDialog::UnassignReservationDialog(const PageContext& context, const QString& orderId)
    : ReservationDialogBase(context, QStringLiteral("UnassignReservationDialog"),
                            QStringLiteral("ReservationRemoveButton"))
{
    // The provider belongs to one order. The reload function captures a copy of it, so Retry
    // invalidates the same provider that the list is watching.
    const auto provider = orderReservationsProvider(orderId);
    setReload([this, provider] { container().invalidate(provider); });
    showList(watch(provider, [this](const AsyncValue<QList<Reservation>>& list) { showList(list); }));
}
