#pragma once

// "/signature": the guest signs for an approved card payment. Confirm records the payment on the
// order server, uploads the signature for its transaction and goes on to the receipt choice; an
// unrecorded payment goes to the cashier.

#include <qcorotask.h>

#include "ui/kit/page.h"

class TopTotalSlot;
class Button;
class QLabel;
class QVBoxLayout;
class SignatureController;

class KioskSignaturePage : public Page {
    Q_OBJECT
public:
    static constexpr double kPenWidth = 6;

    KioskSignaturePage(const PageContext& context, double tipAmount);

    SignatureController* pad() const { return m_pad; }
    bool isSubmitting() const { return m_submitting; }
    double bannerAmount() const;

    void _clearClick();
    void _confirmClick();

protected:
    void retranslate() override;

private:
    QCoro::Task<> confirm();
    void redraw();

    double m_tip;
    bool m_submitting = false;
    SignatureController* m_pad;
    TopTotalSlot* m_bannerSlot;
    QLabel* m_pleaseSign;
    QLabel* m_agreement;
    Button* m_confirm;
};
