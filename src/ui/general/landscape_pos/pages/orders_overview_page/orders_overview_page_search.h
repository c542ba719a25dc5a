#pragma once

// The orders overview's search panel, over the bottom of the page: the search text, the switch
// for the staff member's own orders, the date range, the scheduled-orders switch and the
// payment-type filter. Every control writes into AllOrderProvider or a flag at once.

#include <optional>

#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

struct Data;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The panel's on/off switch.
class OrdersOverviewSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit OrdersOverviewSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The two days of the custom range; either may be missing.
struct CustomDateChoice {
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool operator==(const CustomDateChoice&) const = default;
};
Q_DECLARE_METATYPE(CustomDateChoice)

// Two day pickers side by side; closes with both days as soon as both are chosen.
class CustomDatePicker : public OverlayOf<CustomDateChoice> {
    Q_OBJECT
public:
    explicit CustomDatePicker(const PageContext& context);

    void onDateSelected(bool from, const QDate& day);
    QCalendarWidget* calendar(bool from) const { return from ? m_fromCalendar : m_toCalendar; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    CustomDateChoice m_choice;
    QLabel* m_fromTitle;
    QLabel* m_toTitle;
    QCalendarWidget* m_fromCalendar;
    QCalendarWidget* m_toCalendar;
};

class OrdersOverviewPageSearch : public Page {
    Q_OBJECT
public:
    struct PaymentOption {
        QString label;
        QString key;
        bool operator==(const PaymentOption&) const = default;
    };
    // The date-range keys in their order, with their label keys.
    static const QList<std::pair<QString, QString>>& dateRangeOptions();
    static constexpr int kRestoreDelayMs = 100;

    OrdersOverviewPageSearch(const PageContext& context, QWidget* parent = nullptr);

    // "Cash" first, then the branch payment types but "Account", keyed by their type id.
    static QList<PaymentOption> paymentOptions(const Data* data);
    // "MMM dd, yyyy - MMM dd, yyyy".
    static QString rangeText(const QDate& from, const QDate& to);

    QString dateButtonText() const;
    const QStringList& selectedPayments() const { return m_selected; }
    void togglePayment(const QString& key);
    void clearPayments();

    QCoro::Task<> _searchClick(QString current);
    QCoro::Task<> _showDateRangePicker();
    QCoro::Task<> _handleCustomDateRange();
    QCoro::Task<> _showPaymentFilter();

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    void refresh();
    void applyPayments();

    QList<PaymentOption> m_options;
    QStringList m_selected;
    QString m_customText;
    QLabel* m_title;
    QLabel* m_staffLabel;
    QLabel* m_searchCaption;
    QLabel* m_dateCaption;
    QLabel* m_scheduledLabel;
    QLabel* m_paymentCaption;
    OrdersOverviewSwitch* m_staffSwitch;
    OrdersOverviewSwitch* m_scheduledSwitch;
    QPushButton* m_searchButton;
    QPushButton* m_dateButton;
    QPushButton* m_paymentButton;
};
