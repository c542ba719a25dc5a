#pragma once

// The counter POS split-check page ("/split-check"): the held order split evenly, by seat, by
// item or by amount. The method views only gather choices; the page sends the one split request,
// prints the checks when asked, reloads the order and opens the payment page.

#include <qcorotask.h>

#include "ui/kit/page.h"

class SplitCheckState;

class SplitCheckPage2 : public Page {
    Q_OBJECT
public:
    explicit SplitCheckPage2(const PageContext& context);

    SplitCheckState* state() const { return m_state; }

    QCoro::Task<> _confirmSplitOnClicked(bool doPrint = false);

private:
    SplitCheckState* m_state;
};
