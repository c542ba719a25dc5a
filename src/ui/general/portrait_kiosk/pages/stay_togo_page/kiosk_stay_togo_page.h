#pragma once

// "/stay-togo": eat in or take away, at the start of an order. The choice creates the order (or
// hands its type to the membership page); back returns to the home page.

#include <qcorotask.h>

#include "ui/general/portrait_kiosk/widgets/kiosk_choice_card.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class Button;
class QLabel;

// A choice card with an icon over its label.
using KioskStayTogoPageOrderButton = KioskChoiceCard;

class KioskStayTogoPage : public Page {
    Q_OBJECT
public:
    explicit KioskStayTogoPage(const PageContext& context);

    void _orderTypeClick(const QString& orderType);
    void _onBackClick();

protected:
    void retranslate() override;

private:
    QCoro::Task<> choose(QString orderType);

    QLabel* m_welcome;
    QLabel* m_where;
    KioskStayTogoPageOrderButton* m_toGo;
    KioskStayTogoPageOrderButton* m_stay;
    Button* m_back;
    PressGuard m_press;  // a new order being made
};
