#pragma once

// Widgets: for the tests/ui* programs only (header-only, so the support library stays free of them).

#include <QColor>
#include <QHBoxLayout>
#include <QPalette>
#include <QString>

#include <qcorotask.h>

#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/kit/page.h"

// A page of its own for one column of the payment page: the payment page's state (its completion
// counted), and the row the column goes in.
class PaymentColumnHost : public Page {
public:
    struct Frame {
        int margin = 0;
        int spacing = 0;
        bool pageBackground = false;  // the payment page's light grey behind the column
    };

    PaymentColumnHost(const PageContext& c, const QString& name, Frame frame) : Page(c)
    {
        setObjectName(name);
        if (frame.pageBackground) {
            setAutoFillBackground(true);
            QPalette pal = palette();
            pal.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
            setPalette(pal);
        }
        state = new PaymentPageState(this);
        state->onOrderCompleted = [this]() -> QCoro::Task<> {
            ++completions;
            co_return;
        };
        row = new QHBoxLayout(this);
        row->setContentsMargins(frame.margin, frame.margin, frame.margin, frame.margin);
        row->setSpacing(frame.spacing);
    }

    PaymentPageState* state;
    QHBoxLayout* row;
    int completions = 0;
};
