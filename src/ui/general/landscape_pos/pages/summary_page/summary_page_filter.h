#pragma once

// The sales summary's filter bar: six multi-select drop-downs (employee, terminal, time slot,
// order type, platform, payment) whose choices narrow the orders the report selects. A bar built
// again shows the choices still in force.

#include <functional>
#include <optional>

#include <QList>
#include <QPair>
#include <QStringList>

#include "models/general/menu/catalogue_small_records.h"
#include "models/general/order/payment_type_sort.h"
#include "ui/kit/page.h"

struct FilterEntry {
    QString label;
    QString value;
};

// One drop-down: its label and chosen entries as chips; a tap opens the list of entries with
// check boxes, "Save" and "Clear".
class SummaryPageFilterBox : public QWidget {
    Q_OBJECT
public:
    SummaryPageFilterBox(QString label, QList<FilterEntry> entries, QStringList chosen,
                         std::function<void(QStringList)> onChanged, std::function<void()> onClosed,
                         QWidget* parent = nullptr);

    const QStringList& chosen() const { return m_chosen; }
    const QList<FilterEntry>& entries() const { return m_entries; }
    void setEntries(QList<FilterEntry> entries);
    // What a tap on an entry, "Clear" or the list's closing does.
    void toggle(const QString& value);
    void clearAll();
    void open();
    bool isOpen() const { return m_open; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(class QMouseEvent* event) override;

private:
    QCoro::Task<> openList();
    void setChosen(QStringList values);

    QString m_label;
    QList<FilterEntry> m_entries;
    QStringList m_chosen;
    std::function<void(QStringList)> m_onChanged;
    std::function<void()> m_onClosed;
    bool m_open = false;
};

class SummaryPageFilter : public Page {
    Q_OBJECT
public:
    // `timeSlots`: the slots in force; `onTimeSlots` hears every new choice of them.
    SummaryPageFilter(const PageContext& context, std::optional<QList<TimeRange>> timeSlots,
                      std::function<void(std::optional<QList<TimeRange>>)> onTimeSlots, QWidget* parent = nullptr);

    // The payment entries: "Cash", then the branch's payment types but "Account", by type id.
    static QList<FilterEntry> paymentEntries(const QList<PaymentTypeSort>& types);
    static QString paymentValueOf(int typeId);
    static QList<FilterEntry> orderTypeEntries();
    static QList<FilterEntry> platformEntries();

    SummaryPageFilterBox* box(const QString& key) const;

private:
    void filter() const;

    std::optional<QList<TimeRange>> m_timeSlots;
    std::function<void(std::optional<QList<TimeRange>>)> m_onTimeSlots;
    QList<TimeRange> m_slotList;
    QList<SummaryPageFilterBox*> m_boxes;
};
