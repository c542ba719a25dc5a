#pragma once

// Starting over from an ordering page: the "cancel the whole order?" question the menu's cancel
// and the checkout's "Start New Order" share, and what each does on "yes".

#include <QWidget>

#include <qcorotask.h>

#include "ui/kit/page_context.h"

class Button;

namespace kioskstartover {

// The menu's cancel: "yes" voids the order ("kiosk cancel by user") before the question closes;
// then the kiosk is back on "/" in English. "no" changes nothing.
QCoro::Task<> cancelOrder(PageContext context);
// Back on "/" in English with the first language (the preference is not written).
void resetToMain(const PageContext& context);

}  // namespace kioskstartover

// The checkout pages' "Start New Order" row: after "yes" the kiosk is back on "/" in English at
// once and the order is voided ("Customer left") without waiting.
class NewOrderButton : public QWidget {
    Q_OBJECT
public:
    explicit NewOrderButton(const PageContext& context, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> _newOrderClick();

    PageContext m_context;
    Button* m_button;
    bool m_asking = false;
};
