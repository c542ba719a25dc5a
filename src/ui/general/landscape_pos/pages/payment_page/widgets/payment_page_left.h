#pragma once

#include "ui/kit/page.h"

class PaymentPageState;

class PaymentPageLeft : public Page {
    Q_OBJECT
public:
    PaymentPageLeft(const PageContext& context, PaymentPageState* state, QWidget* parent = nullptr);

private:
    PaymentPageState* m_state;
};
