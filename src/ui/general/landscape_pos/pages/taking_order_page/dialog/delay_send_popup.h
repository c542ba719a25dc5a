#pragma once

// Holding lines of a dine-in order back from the kitchen, or sending them later: the held
// order's lines by menu category, a column of delays, and "Confirm", which hands every changed
// line to the order server in one request. It takes nothing and gives nothing back.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QTime>

#include "models/orvo/order_detail/delay_send.h"
#include "ui/shell/overlay_of.h"
#include "utils/date_time.h"

class QVBoxLayout;
class DialogHeader;
class DineInPageDelaySendTimeSelections;

class DineInPageDelaySendPopup : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit DineInPageDelaySendPopup(const PageContext& context);

    // "in 15 mins", "in <1 mins", "Sent", "Hold" or nothing.
    static QString getSendTime(const DelaySendReq& row);
    // A tap on a row: a sent row is left alone, a selected one leaves the selection, any other
    // joins it.
    static QList<DelaySendReq> toggleItem(QList<DelaySendReq> selection, const DelaySendReq& row);

    const DelaySendItemList& itemList() const { return m_items; }
    const QList<DelaySendReq>& selection() const { return m_selection; }
    QSize sizeHint() const override { return sizeForWidth(w(1100)); }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();
    void onConfirm();

    DelaySendItemList m_items;
    QList<DelaySendReq> m_selection;
    DialogHeader* m_header;
    QVBoxLayout* m_categories;
    DineInPageDelaySendTimeSelections* m_times;
};

// One menu category of the popup: its name and one tile per line.
class DineInPageDelaySendCategory : public QWidget {
    Q_OBJECT
public:
    DineInPageDelaySendCategory(const DelaySendCategory& category, const QList<DelaySendReq>& selection,
                                std::function<void(const DelaySendReq&)> onTap, QWidget* parent = nullptr);
};

// One delay button; drawn grey and inert while disabled.
class DineInPageDelaySendTimeSelectionButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor label;
        int labelSize = 40;
        std::optional<QColor> background;
        std::optional<QColor> border;
    };
    DineInPageDelaySendTimeSelectionButton(const QString& label, std::function<void()> action, bool disabled, Look look,
                                           QWidget* parent = nullptr);

    void setDisabledLook(bool disabled);
    bool isDisabledLook() const { return m_disabled; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_action;
    bool m_disabled;
    Look m_look;
};

// The column of delays. A change goes to the selected rows and empties the selection.
class DineInPageDelaySendTimeSelections : public QWidget {
    Q_OBJECT
public:
    // The change applied to a row, made from the row as the list has it.
    using Change = std::function<DelaySendReq(const DelaySendReq&)>;
    DineInPageDelaySendTimeSelections(const PageContext& context, std::function<const QList<DelaySendReq>&()> selection,
                                      std::function<void(const Change&)> apply, QWidget* parent = nullptr);

    // Drawn disabled and inert while nothing is selected.
    void setButtonsDisabled(bool disabled);

    // Entered minutes as a delay: at most 180; nothing for none, 0 or less.
    static std::optional<int> customMinutes(std::optional<double> entered);

private:
    QCoro::Task<> onCustomMin();
    QCoro::Task<> onCustomTime();

    PageContext m_context;
    std::function<const QList<DelaySendReq>&()> m_selection;
    std::function<void(const Change&)> m_apply;
    QList<DineInPageDelaySendTimeSelectionButton*> m_buttons;
};

// A clock time as a delay in whole minutes, at most 180.
class DineInPageDelaySendCustomTime : public OverlayOf<int> {
    Q_OBJECT
public:
    explicit DineInPageDelaySendCustomTime(const PageContext& context);

    // The minutes from `now` to the chosen time: an hour earlier than now's is tomorrow. Nothing
    // for no time, a time not ahead of now, or one more than 180 minutes away tomorrow.
    static std::optional<int> minutesUntil(std::optional<QTime> chosen, const DateTime& now);

    void choose(QTime time) { m_chosen = time; }
    QSize sizeHint() const override { return sizeForWidth(w(555)); }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    std::optional<QTime> m_chosen;
    DialogHeader* m_header;
};
