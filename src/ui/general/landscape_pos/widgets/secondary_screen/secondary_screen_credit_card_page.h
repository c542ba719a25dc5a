#pragma once

// The secondary display's card payment page (route "creditCard"): the tip step with Cancel and
// Pay, the card sale on the store's terminal, and the signature step with Done. The page takes
// the payment itself and tells the POS through the order server.
//
// A card is never charged twice: the sale goes through the order's CardSale and its card
// journal, so an approval the order server did not take is kept (also through a restart), and
// the next Pay (or Done) records it again instead of starting a sale.

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include "models/orvo/payment/payment_response.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "services/flows/card_sale.h"
#include "services/theme/theme_utils.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class SecondaryScreenSecondaryHeader;
class SignatureController;

class SecondaryScreenCreditCardPage : public Page {
    Q_OBJECT
public:
    SecondaryScreenCreditCardPage(const PageContext& context, SecondaryScreenPaymentData data, const AppTheme& theme,
                                  QWidget* parent = nullptr);

    // 0 the tip step, 1 the signature step, 2 done (nothing shown).
    int step() const { return m_step; }
    std::optional<double> selectedTip() const { return m_tip; }
    bool customTipShown() const { return m_custom; }
    int failedAttempts() const { return m_failures; }
    // An approval the order server has not taken, kept by the order's card sale (and journal).
    bool holdsUnrecordedApproval() const;
    SignatureController* signature() const { return m_signature; }

    // The tip the page opens with: the one entry marked default, none for none or several.
    static std::optional<double> defaultTip(const QList<PaymentDataTipSelection>& tips);

    // The controls, as the customer uses them (tests drive them too).
    void selectTip(double amount);
    void noTip();
    void customTip();
    void pay();
    void cancel();
    void done();

private:
    QCoro::Task<> payFlow();
    QCoro::Task<> recordFlow(QString signature);
    QCoro::Task<> recordFailed();
    std::shared_ptr<CardSale> sale() const;
    QCoro::Task<> askCustomTip();
    QCoro::Task<> showAlert(QString message);
    void redraw();
    QWidget* tipStep();
    QWidget* signatureStep();
    QWidget* footer();
    void logInfo(const QString& message) const;

    SecondaryScreenPaymentData m_data;
    AppTheme m_theme;
    int m_step = 0;
    std::optional<double> m_tip;
    bool m_custom = false;
    std::optional<double> m_customAmount;
    int m_failures = 0;
    bool m_busy = false;
    QVBoxLayout* m_layout;
    SecondaryScreenSecondaryHeader* m_header;
    QPointer<QWidget> m_body;
    SignatureController* m_signature;
};
