#pragma once

// Shares a clocking-out member's tips: the colleagues at work and the enabled tip pools, each
// with an amount set on the keypad, and colleagues added from the staff list. OK closes with the
// lines above 0 whatever is left over; cancel closes with nothing. A tap outside does nothing.

#include <QList>
#include <QString>

#include "models/general/tip_sharing/tip_distribution.h"
#include "ui/shell/overlay_of.h"

class TipSplitView;

class ClockOutTipDistributionDialog : public OverlayOf<QList<TipDistribution>> {
    Q_OBJECT
public:
    ClockOutTipDistributionDialog(const PageContext& context, QString fullName, int staffId, double totalTips,
                                  QList<TipDistribution> staffLines, QList<TipDistribution> poolLines);

    double _distributed() const;
    double _remaining() const;
    int _recipientCount() const { return int(m_staff.size() + m_pools.size()); }
    // What OK closes with: the staff lines, then the pool lines, those above 0.
    QList<TipDistribution> lines() const;

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<> _onEditAmount(int row);
    QCoro::Task<> _onAddEmployee();
    void redraw();

    QString m_fullName;
    int m_staffId;
    double m_total;
    QList<TipDistribution> m_staff;
    QList<TipDistribution> m_pools;
    TipSplitView* m_view;
};
