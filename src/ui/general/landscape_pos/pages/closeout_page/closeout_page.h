#pragma once

// The closeout report of the end of day or of a shift, and the closeout itself: the report
// options at the left, the report's images at the right; "closeout" checks the open work, shows
// the checklist and records the closeout on the order server.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QPointer>

#include "models/general/staff/staff.h"
#include "models/orvo/shift/shift.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"
#include "ui/shell/overlay_of.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SimpleButton;
class Button;

// A time of day shown as "5:08 PM"; a tap opens a spinner under it, and the next tap anywhere
// closes it and reports the time picked (the shown one when nothing was spun).
class _TimePeriodPicker : public QWidget {
    Q_OBJECT
public:
    _TimePeriodPicker(QDateTime initialTime, std::function<void(QDateTime)> onChanged, QWidget* parent = nullptr);

    QString shownText() const;
    bool isOpen() const { return m_open; }
    void toggle();
    // What the spinner reports (the date of the initial time is kept).
    void spin(QTime time);

private:
    QCoro::Task<> openMenu();
    void redraw();

    QDateTime m_initial;
    QDateTime m_shown;
    QDateTime m_picked;
    std::function<void(QDateTime)> m_onChanged;
    bool m_open = false;
    SimpleButton* m_button;
};

// The employee of a shift report: the working staff, or all staff with "show all".
class CloseoutPageEmployee : public Page {
    Q_OBJECT
public:
    CloseoutPageEmployee(const PageContext& context, std::optional<QString> staff, bool isEnabled,
                         std::function<void(QString)> onChanged, QWidget* parent = nullptr);

    QCoro::Task<QList<Staff>> getStaff();
    bool showAll() const { return m_showAll; }
    void setShowAll(bool on);
    QStringList shownNames() const;
    QComboBox* dropdown() const { return m_dropdown; }
    void choose(int index);

protected:
    void retranslate() override;

private:
    QCoro::Task<> load();
    void fill();

    std::optional<QString> m_staff;
    bool m_enabled;
    std::function<void(QString)> m_onChanged;
    bool m_showAll = false;
    std::optional<Staff> m_selected;
    QList<Staff> m_list;
    QLabel* m_title;
    QLabel* m_showAllLabel = nullptr;
    QCheckBox* m_showAllBox = nullptr;
    QComboBox* m_dropdown;
};

// The report as the images the last load rendered, one under the other at the column's width.
// The report's parts stacked at the view's width; each is scaled when it first comes into sight.
class CloseoutReportPictures;

class CloseoutReportView : public Page {
    Q_OBJECT
public:
    explicit CloseoutReportView(const PageContext& context, QWidget* parent = nullptr);

    int imageCount() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void fitWidth();

    QScrollArea* m_scroll;
    CloseoutReportPictures* m_pictures;
    int m_count = 0;
};

struct CheckListResult {
    bool confirmed = false;
    std::optional<QString> route;
};
Q_DECLARE_METATYPE(CheckListResult)

class CloseoutCheckListDialog : public OverlayOf<CheckListResult> {
    Q_OBJECT
public:
    CloseoutCheckListDialog(const PageContext& context, bool isCcBatched, bool areOnlineOrdersComplete,
                            bool areAllOrdersClosed);

    QSize sizeHint() const override;
};

class CloseoutActionView : public Page {
    Q_OBJECT
public:
    CloseoutActionView(const PageContext& context, Staff signedInStaff, QWidget* parent = nullptr);

    bool _canCloseout() const;
    bool initialised() const { return m_initialised; }
    const QString& reportType() const { return m_reportType; }
    const QString& selectedShiftReportType() const { return m_selectedShiftReportType; }
    bool isAllTerminals() const { return m_isAllTerminals; }
    bool isCloseoutEnabled() const { return m_isCloseoutEnabled; }
    const std::optional<Shift>& shift() const { return m_shift; }
    const std::optional<QString>& staff() const { return m_staff; }
    const QDateTime& startTime() const { return m_startTime; }
    const QDateTime& endTime() const { return m_endTime; }

    void _setReportType(const QString& type);
    void _setIsAllTerminals(bool all);
    void _setStaff(const QString& nickName);
    void _setSelectedShiftReportType(const QString& type);
    void _setStartTime(const QDateTime& time);
    void _setEndTime(const QDateTime& time);

protected:
    void retranslate() override;

private:
    QCoro::Task<> _init();
    QCoro::Task<> loadEod();
    QCoro::Task<> loadShift();
    QCoro::Task<> setStaff(QString nickName);
    QCoro::Task<> _doCloseout();
    QCoro::Task<bool> _areAllOnlineOrdersComplete();
    QCoro::Task<bool> _areAllOrdersClosed();
    QCoro::Task<bool> _areCCTransactionsBatched();
    QCoro::Task<std::optional<Shift>> shiftOf(std::optional<int> staffId);
    void rebuild();
    QWidget* _buildReportTypeWidget();
    QWidget* _buildEODWidget();
    QWidget* _buildShiftWidget();
    QWidget* _buildDropdown();
    QWidget* segments(const QString& prefix, const QList<std::pair<QString, QString>>& labels, const QString& selected,
                      std::function<void(const QString&)> onChoose);
    void refreshButtons();

    Staff m_signedIn;
    QString m_reportType = QStringLiteral("eod");
    QString m_selectedShiftReportType = QStringLiteral("custom");
    bool m_isAllTerminals = true;
    std::optional<Shift> m_shift;
    std::optional<QString> m_staff;
    QDateTime m_startTime;
    QDateTime m_endTime;
    bool m_isCloseoutEnabled = false;
    PressGuard m_press;  // one close-out per press, until its answer is in
    bool m_initialised = false;
    QVBoxLayout* m_options;
    QWidget* m_optionsBox = nullptr;
    Button* m_closeout;
    Button* m_print;
};

class CloseoutPage : public Page {
    Q_OBJECT
public:
    explicit CloseoutPage(const PageContext& context);

    CloseoutActionView* actionView() const { return m_action; }
    CloseoutReportView* reportView() const { return m_report; }

private:
    CloseoutActionView* m_action;
    CloseoutReportView* m_report;
};
