#pragma once

#include "ui/kit/page.h"

class PaymentPageState;

class PaymentPageMiddle : public Page {
    Q_OBJECT
public:
    PaymentPageMiddle(const PageContext& context, PaymentPageState* state, QWidget* parent = nullptr);

private:
    PaymentPageState* m_state;
};
