#pragma once

// Pays a tip pool's whole balance out: recipients added from the staff list, each given an
// amount on the keypad. OK goes on only when the amounts use up the balance to within half a
// cent and somebody is signed in to distribute; the recipients stay until the server took the
// distribution, which is then printed. Cancel or a tap outside closes it and sends nothing.

#include <QList>

#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/shift/shift.h"
#include "ui/shell/overlay_of.h"

class TipSplitView;

class DistributeTipPoolDialog : public OverlayOf<TipPoolDistribution> {
    Q_OBJECT
public:
    DistributeTipPoolDialog(const PageContext& context, TipPool pool);

    const QList<TipPoolDistributionDetails>& recipients() const { return m_recipients; }
    double _tipsDeclared() const { return m_pool.getBalance(); }
    double _distributed() const;
    double _remaining() const { return _tipsDeclared() - _distributed(); }

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<> _onAddEmployee();
    QCoro::Task<> _onEditAmount(int index);
    QCoro::Task<> _onOk();
    void redraw();

    TipPool m_pool;
    QList<TipPoolDistributionDetails> m_recipients;
    bool m_sending = false;
    TipSplitView* m_view;
};
