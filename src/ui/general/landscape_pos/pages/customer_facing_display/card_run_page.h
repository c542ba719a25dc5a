#pragma once

// The guest's card run on the customer display ("credit_card_payment"): tip, the card sale on
// the terminal, signature, thank-you. The display records the payment on the order server itself
// and then tells window 0 "payment_complete"; a cancelled tip step or a failed sale of the swipe
// step tells it "cancel", after which the run takes no more input.
//
// The card is never charged twice: the run's CardSale belongs to the order (kept by the display
// page across runs), so an approval the order server did not take is recorded again by the next
// "Pay" or "Done" rather than charged again. Cancel with such an approval, or with a sale the
// terminal never answered, records it first; what stays unrecorded is handed to window 0, which
// keeps it for the counter's next attempt.

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include "models/general/order/order.h"
#include "models/orvo/payment/payment_response.h"
#include "services/customer_display/card_run.h"
#include "services/customer_display/display_card_charge.h"
#include "services/flows/card_sale.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class SecondaryScreenSecondaryHeader;
class SignatureController;
class DisplayWindowLink;

class CustomerFacingDisplaySecondaryPage : public Page {
    Q_OBJECT
public:
    CustomerFacingDisplaySecondaryPage(const PageContext& context, Order order, std::shared_ptr<CardSale> sale);

    // A further "credit_card_payment" while the run is shown: the order is replaced, the rest
    // stays.
    void setOrder(Order order);

    const QString& step() const { return m_step; }
    double surcharge() const { return double(m_surchargeCents) / 100; }
    double tip() const { return m_tip; }
    const std::optional<PaymentResponse>& response() const { return m_response; }
    bool cancelled() const { return m_cancelled; }
    bool busy() const { return m_busy; }
    QList<CardRun::Tile> tiles() const;

    // The controls (tests drive them as the guest would).
    void setTip(double tip);
    void pay();
    void cancel();
    void customTip();
    void done();
    SignatureController* signature() const { return m_signature; }

    // Whether the run leaves a card that may be charged and is not recorded.
    bool holdsCharge() const;
    // What the run holds, settled once the run is replaced (the work outlives the page).
    QCoro::Task<> settleWithoutPage() const;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<> sell(bool withDialog);
    QCoro::Task<> record(std::optional<QString> signature);
    QCoro::Task<> askCustomTip();
    QCoro::Task<> showFailure(QString message);
    // Records an approval still waiting, else hands it (or a sale of unknown outcome) to window 0.
    QCoro::Task<> settleThenLeave();
    void leave(const QString& message);
    static QCoro::Task<> settleLeft(displaycard::Run run, std::shared_ptr<DisplayWindowLink> link);
    // The run as the display's card flow takes it.
    displaycard::Run cardRun() const;
    void afterApproval();
    void redraw();
    QWidget* tipStep();
    QWidget* swipeStep();
    QWidget* signatureStep();
    QWidget* thankYouStep();
    bool requestsSignature() const;

    Order m_order;
    std::shared_ptr<CardSale> m_sale;
    QString m_step = QStringLiteral("tips");
    qint64 m_surchargeCents = 0;
    double m_tip = 0;
    std::optional<PaymentResponse> m_response;
    bool m_cancelled = false;
    bool m_busy = false;
    bool m_swipeStarted = false;
    QVBoxLayout* m_layout;
    SecondaryScreenSecondaryHeader* m_header;
    QPointer<QWidget> m_body;
    SignatureController* m_signature;
};
