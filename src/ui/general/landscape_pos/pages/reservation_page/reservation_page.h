#pragma once

// The counter POS's reservation book: the reservations of one day or one month, searchable, with
// the date stepped by arrows or picked in a popover. A row opens its preview; its buttons open
// the order it was applied to, or the form while it is still new. The list, the date, the view
// and the search live in the window's reservation providers, which start afresh with the page.

#include <nlohmann/json.hpp>  // the records below hold JSON values

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "models/general/reservation/reservation.h"
#include "platform/provider/async_value.h"
#include "providers/reservations.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class LoadState;

namespace reservationbook {

inline const QDate kMinDate{2000, 1, 1};
inline const QDate kMaxDate{2100, 12, 31};

// The date one step (-1 or +1) from `date`: a calendar day, or the first day of a month.
DateTime step(const DateTime& date, ReservationViewMode mode, int step);
// The navigator's text: "MMMM dd, yyyy" by day, "MMMM yyyy" by month.
QString dateLabel(const DateTime& date, ReservationViewMode mode);
DateTime localMidnight(const QDate& day);

}  // namespace reservationbook

// The rows, painted: six weighted columns and two fixed action cells.
class ReservationTable : public QWidget {
    Q_OBJECT
public:
    struct Row {
        Reservation reservation;
        QStringList cells;  // id, time, name, phone, deposit, status
        bool hasOrder = false;
        bool editable = false;
        QRect rect;
        QRect orderRect;
        QRect editRect;
    };
    struct Callbacks {
        std::function<void(const Reservation&)> open;
        std::function<void(const Reservation&)> openOrder;
        std::function<void(const Reservation&)> edit;
    };
    static const QList<int>& weights();  // 2, 2, 3, 3, 2, 2

    explicit ReservationTable(Callbacks callbacks, QWidget* parent = nullptr);
    static Row rowOf(const Reservation& reservation);
    void draw(const QList<Reservation>& reservations);
    const QList<Row>& rows() const { return m_rows; }
    // The column edges shared by the header and every row, for a width.
    static QList<int> columnEdges(int width);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return m_height; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutRows(int width);

    Callbacks m_callbacks;
    QList<Row> m_rows;
    QHash<QString, Row> m_made;  // rows by what they show
    int m_height = 0;
};

// The popover under the date: the view toggle, then a day calendar or a month grid.
class ReservationDatePickerPopover : public OverlayOf<void, AnchoredDropdown> {
    Q_OBJECT
public:
    ReservationDatePickerPopover(QWidget* field, ProviderContainer& container);

    void chooseMode(ReservationViewMode mode);
    void pickDay(const QDate& day);
    void pickMonth(int year, int month);
    class QCalendarWidget* dayPicker() const { return m_days; }
    QWidget* monthPicker() const { return m_months; }
    int shownYear() const { return m_year; }
    void showYear(int year);
    QSize sizeHint() const override;

private:
    void redraw();

    ProviderContainer& m_container;
    class QCalendarWidget* m_days;
    QWidget* m_months;
    QLabel* m_yearLabel;
    QList<class QAbstractButton*> m_monthButtons;
    class QAbstractButton* m_dayMode;
    class QAbstractButton* m_monthMode;
    int m_year = 2000;
};

class ReservationPage : public Page {
    Q_OBJECT
public:
    explicit ReservationPage(const PageContext& context);

    ReservationTable* table() const { return m_table; }
    QString shownDate() const;
    // What the table area shows: "loading", "failed", "empty" or "rows".
    QString state() const { return m_state; }
    ReservationDatePickerPopover* popover() const { return m_popover.data(); }

    void _step(int step);
    void _openPopover();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void present(const AsyncValue<QList<Reservation>>& value);
    void redrawDate();
    QCoro::Task<> _onNewReservation();
    QCoro::Task<> _openPreview(Reservation reservation);
    QCoro::Task<> _openOrderPreview(QString orderId);
    QCoro::Task<> onEditReservation(Reservation reservation);

    QLabel* m_title;
    class Button* m_new;
    QAbstractButton* m_dateLabel;
    QLineEdit* m_search;
    QWidget* m_header;
    QWidget* m_titlesRow = nullptr;
    LoadState* m_load;
    QScrollArea* m_scroll;
    ReservationTable* m_table;
    QString m_state = QStringLiteral("loading");
    QPointer<ReservationDatePickerPopover> m_popover;
    AsyncValue<QList<Reservation>> m_value = AsyncValue<QList<Reservation>>::loading();
};
