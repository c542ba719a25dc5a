#pragma once

// "/stay-togo": a table-side self order starts by choosing to eat in or take away.

#include <qcorotask.h>

#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class QLabel;

class TabletOrderStayTogoPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderStayTogoPage(const PageContext& context);
    QCoro::Task<> _orderTypeClick(QString orderType);

protected:
    void retranslate() override;

private:
    QLabel* m_toGo;
    QLabel* m_stay;
    PressGuard m_press;  // a new order being made
};
