#pragma once

// Choosing reservation deposits at payment time: one dialog lists, day by day, the reservations
// whose deposit is still unused, the other those already applied to the order. Both only choose:
// they close with the chosen ids (QStringList, in the order of choosing) or with nothing from
// their close button; the caller makes the order-server calls.

#include <functional>

#include <nlohmann/json.hpp>

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "models/general/reservation/reservation.h"
#include "platform/provider/async_value.h"
#include "ui/shell/overlay_of.h"

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class Spinner;

// The list both dialogs show: a tap on a row hands its reservation id to `toggle`.
class ReservationSelectList : public QWidget {
    Q_OBJECT
public:
    ReservationSelectList(const QList<Reservation>& reservations, const QStringList& chosen,
                          std::function<void(const QString&)> toggle, QWidget* parent = nullptr);

    static constexpr const char* kRowPrefix = "ReservationRow_";

private:
    std::function<void(const QString&)> m_toggle;
};

// The shared frame: header with title and close button, the body following the watched list,
// and the bottom button that closes with the chosen ids.
class ReservationDialogBase : public OverlayOf<QStringList> {
    Q_OBJECT
public:
    QStringList chosenIds() const { return m_chosen; }
    QSize sizeHint() const override;

    // Removes the id when chosen, else adds it at the end.
    void toggle(const QString& id);

protected:
    ReservationDialogBase(const PageContext& context, const QString& name, const QString& buttonName);

    // Called by the subclass once its header extras are in place.
    void insertAboveBody(QWidget* widget);
    void showList(const AsyncValue<QList<Reservation>>& list);
    // What the failed list's Retry does.
    void setReload(std::function<void()> reload) { m_reload = std::move(reload); }
    virtual QString titleKey() const = 0;
    virtual QString buttonKey() const = 0;
    void retranslate() override;

private:
    void redrawBody();
    void redrawButton();

    QStringList m_chosen;
    std::function<void()> m_reload;
    AsyncValue<QList<Reservation>> m_list = AsyncValue<QList<Reservation>>::loading();
    QLabel* m_title;
    QPushButton* m_close;
    QVBoxLayout* m_column;
    QWidget* m_body;
    QPushButton* m_confirm;
};

class SelectReservationDialog : public ReservationDialogBase {
    Q_OBJECT
public:
    explicit SelectReservationDialog(const PageContext& context);

    static QDate minDate() { return {2000, 1, 1}; }
    static QDate maxDate() { return {2100, 12, 31}; }

protected:
    QString titleKey() const override { return QStringLiteral("reservationPage.selectReservation"); }
    QString buttonKey() const override { return QStringLiteral("done"); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int days);
    void openCalendar();
    void chooseDay(const QDate& day);
    void redrawDate();

    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_dateLabel;
    QFrame* m_popover;
    QCalendarWidget* m_calendar;
};

class UnassignReservationDialog : public ReservationDialogBase {
    Q_OBJECT
public:
    UnassignReservationDialog(const PageContext& context, const QString& orderId);

protected:
    QString titleKey() const override { return QStringLiteral("reservationPage.unassignReservation"); }
    QString buttonKey() const override { return QStringLiteral("remove"); }
};
