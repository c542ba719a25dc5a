#pragma once

// The online-order board's four choosers. None of them calls the order server: each closes with
// what was chosen and the board acts on it.
//   OnlineOrderPrepTimeDialog   the minutes to prepare, 5 to 60 by 5
//   OnlineOrderEditTimeDialog   a new due date-time (within a year) and the minutes to prepare
//   OnlineOrderRejectDialog     confirmed or not, with a reason code and comments
//   OnlineOrderQuickMarkDialog  complete the paid orders of a bucket, void its unpaid ones

#include <optional>
#include <utility>

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include "models/dto/order/order_dialog_results.h"
#include "models/general/order/order.h"
#include "ui/shell/overlay_of.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class DialogHeader;
class PopOverDatePicker;

// The quick-mark dialog's answer.
struct OnlineOrderQuickMark {
    bool completePaid = false;
    bool voidUnpaid = false;
    bool operator==(const OnlineOrderQuickMark&) const = default;
};
Q_DECLARE_METATYPE(OnlineOrderQuickMark)
Q_DECLARE_METATYPE(RejectOrderEventArgs)
Q_DECLARE_METATYPE(TimeEditEventArgs)

class OnlineOrderPrepTimeDialog : public OverlayOf<int> {
    Q_OBJECT
public:
    OnlineOrderPrepTimeDialog(const PageContext& context, int defaultMinutes);

    // 5, 10, ... 60.
    static QList<int> choices();
    int minutes() const { return m_minutes; }
    void choose(int minutes);
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    int m_minutes;
    DialogHeader* m_header;
    QComboBox* m_dropdown;
};

class OnlineOrderEditTimeDialog : public OverlayOf<TimeEditEventArgs> {
    Q_OBJECT
public:
    OnlineOrderEditTimeDialog(const PageContext& context, QDateTime due, int defaultMinutes);

    QDateTime chosenDueTime() const { return m_due; }
    int chosenMinutes() const { return m_minutes; }
    // A new day keeps the hour and minute; a new time keeps the day and drops the seconds.
    void chooseDate(const QDate& day);
    void chooseTime(const QTime& time);
    PopOverDatePicker* datePicker() const { return m_date; }
    // The days the picker offers: from now to a year from now.
    std::pair<QDateTime, QDateTime> dateRange() const { return {m_first, m_last}; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QDateTime m_due;
    int m_minutes;
    QDateTime m_first;
    QDateTime m_last;
    DialogHeader* m_header;
    QLabel* m_dateLabel;
    QLabel* m_timeLabel;
    QLabel* m_prepLabel;
    PopOverDatePicker* m_date;
    QLineEdit* m_prep;
};

class OnlineOrderRejectDialog : public OverlayOf<RejectOrderEventArgs> {
    Q_OBJECT
public:
    struct Reason {
        const char* code;
        const char* labelKey;
    };
    static const QList<Reason>& reasons();

    OnlineOrderRejectDialog(const PageContext& context, Order order);

    QString reason() const { return m_reason; }
    QString comments() const { return m_comments; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Order m_order;
    QString m_reason = QStringLiteral("ITEM_AVAILABILITY");
    QString m_comments;
    DialogHeader* m_header;
    QLabel* m_placed;
    QLabel* m_reasonTitle;
    QLabel* m_commentsTitle;
    QList<QRadioButton*> m_choices;
    QPlainTextEdit* m_commentsEdit;
    class Button* m_cancel;
    class Button* m_reject;
};

class OnlineOrderQuickMarkDialog : public OverlayOf<OnlineOrderQuickMark> {
    Q_OBJECT
public:
    OnlineOrderQuickMarkDialog(const PageContext& context, QString firstLabelKey, QString secondLabelKey,
                               bool secondAllowed);

    QCheckBox* first() const { return m_first; }
    QCheckBox* second() const { return m_second; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QString m_firstKey;
    QString m_secondKey;
    DialogHeader* m_header;
    QCheckBox* m_first;
    QCheckBox* m_second;
};
