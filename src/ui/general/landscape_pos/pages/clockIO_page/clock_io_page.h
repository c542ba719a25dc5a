#pragma once

// The time clock for one staff member, shown as a dialog over the home page. It asks the order
// server whether the member is to clock in or out, walks through the questions the case needs
// (the shift, an early clock-out, an overtime request with a supervisor's approval, open orders
// to hand over, the sharing of tips), makes the call, prints the clock-out report, and greets
// the member. A step that fails says which one; an abandoned step closes the dialog.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/simple_order.h"
#include "models/general/staff/staff.h"
#include "models/general/tip_sharing/tip_distribution.h"
#include "models/orvo/shift/shift.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "ui/shell/overlay_of.h"

class ClockIOView;

class ClockIOPage : public OverlayOf<void> {
    Q_OBJECT
public:
    static inline const QString kClockOut = QStringLiteral("clock out");
    static inline const QString kRequestOvertime = QStringLiteral("request overtime");

    ClockIOPage(const PageContext& context, Staff staff);

    // Shows the time clock for `staff` and completes once it has closed.
    static QCoro::Task<> show(PageContext context, Staff staff);

    // The tips a member declares at clock-out: tips and gratuity of the paid orders they served,
    // added in the server's order.
    static double tipsDeclared(const QList<SimpleOrder>& orders, const QString& nickName);

    const QString& direction() const { return m_direction; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> run();
    QCoro::Task<bool> _handleShift(Staff staff);
    QCoro::Task<bool> clockIn(Staff staff);
    QCoro::Task<bool> clockOutClockedIn(Staff staff, ShiftResponse open);
    QCoro::Task<bool> _clockOutWithOpenOrderCheck(Staff staff, QString clockOutType,
                                                  std::optional<Attendance> attendance);
    QCoro::Task<QList<QString>> _getOpenOrderIdsForStaff(QString nickName, DateTime start);
    QCoro::Task<std::optional<QList<TipDistribution>>> _getTipDistributions(Staff staff,
                                                                            std::optional<Attendance> attendance);
    QCoro::Task<bool> _clockOut(int staffId, QString clockOutType, QList<TipDistribution> tipDistributions,
                                std::optional<int> transferOrdersToStaffID);
    // Says which step failed, over whatever is open.
    void failed(const QString& key);
    void showGreeting();

    Staff m_staff;
    StaffApi m_api;
    bool m_started = false;
    QString m_direction;
    QString m_activeShift;
    std::optional<QString> m_clockIO;
    ClockIOView* m_view = nullptr;
};
