#pragma once

// Asks whether a clock-out past the shift's end is overtime: the member's name, the hours
// worked, the shift and the minutes over it. "Approve" answers true, "Not OT" false; a tap
// outside does not close it.

#include <QString>

#include "models/orvo/shift/shift.h"
#include "ui/shell/overlay_of.h"
#include "utils/date_time.h"

class QLabel;
class Button;
class DialogHeader;

class OtRequestView : public OverlayOf<bool> {
    Q_OBJECT
public:
    OtRequestView(const PageContext& context, QString fullName, Shift shift, DateTime clockIn);

    static QCoro::Task<std::optional<bool>> show(PageContext context, QString fullName, Shift shift, DateTime clockIn);

    // The three rows' values at `now`.
    struct Figures {
        QString worked;    // "03/05/2024 09:00 AM to 03/05/2024 05:15 PM (8.25 hr(s))"
        QString shift;     // the shift's start and end with its length
        QString overtime;  // minutes worked beyond the shift's length
    };
    static Figures figures(const Shift& shift, const DateTime& clockIn, const DateTime& now);

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QString m_fullName;
    Shift m_shift;
    DateTime m_clockIn;
    DialogHeader* m_header;
    QLabel* m_name;
    QLabel* m_content;
    QLabel* m_workedLabel;
    QLabel* m_worked;
    QLabel* m_shiftLabel;
    QLabel* m_shiftValue;
    QLabel* m_overtimeLabel;
    QLabel* m_overtime;
    Button* m_notOt;
    Button* m_approve;
};
