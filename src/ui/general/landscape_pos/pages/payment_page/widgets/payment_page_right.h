#pragma once

#include "ui/kit/page.h"

class PaymentPageState;

class PaymentPageRight : public Page {
    Q_OBJECT
public:
    PaymentPageRight(const PageContext& context, PaymentPageState* state, QWidget* parent = nullptr);

private:
    PaymentPageState* m_state;
};
