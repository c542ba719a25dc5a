#pragma once

// The tender column of the payment page: the amount entry (or the voucher, certificate, coupon
// or EBT view) above a row of tender buttons. A tap caps the amount at the balance (cash,
// 3rd-party account and Citcon take the entered amount), asks the passcode gate for the tender's
// payment permission, runs the tender's flow (one payment request through the order notifier),
// resets the amount to the new balance and hands a paid order to the page's completion.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

class QHBoxLayout;
class PaymentScrollBox;
class QVBoxLayout;
class CardTender;
class Overlay;
class PaymentPageState;
class TakingOrder;
class VoucherView;
class EbtView;

class PaymentPageRight : public Page {
    Q_OBJECT
public:
    PaymentPageRight(const PageContext& context, PaymentPageState* state, QWidget* parent = nullptr);
    ~PaymentPageRight() override;

    // One tag for every tender button and the cash view's pay action: only the last tap of a
    // quick series runs.
    static inline const QString kTapTag = QStringLiteral("_onPaymentButtonClick");
    static constexpr int kTapDebounceMs = 200;
    static inline const QString kRetryTag = QStringLiteral("retryMagTek");
    // Automatic card runs after "Card reader not initial", in a row, before the cashier is told.
    static constexpr int kMaxReaderRetries = 3;
    static constexpr int kAuthorizedCC = 98;
    static constexpr int kCardGlyph = 0xF3AF;

    // The look of a tender button (grey tile, black glyph over its label).
    static KORIconTextButton::Icon tenderButtonLook(const QString& label, int width, int height);
    // The height of a tender button.
    static int tenderHeight();
    static QString tenderButtonName(int tender) { return QStringLiteral("PaymentButton-%1").arg(tender); }
    // The wait before an automatic card run (1 s; tests shorten it).
    static void setRetryDelayForTesting(int ms);

    // None: the amount entry; "voucher", "certificate", "coupon" or "ebt": that tender's view.
    std::optional<QString> selectedView() const { return m_selectedView; }
    void setSelectedView(std::optional<QString> view);

    CardTender* cardTender() const { return m_cardTender; }
    // The card flow for tender 3: the card tender's unless a test puts its own in.
    using CreditPayment = std::function<QCoro::Task<bool>(Order order, double amount)>;
    void setCreditPaymentForTesting(CreditPayment payment) { m_creditPayment = std::move(payment); }

    // A tender tap: the run starts once the shared debounce has passed.
    void tapTender(int tender);

protected:
    void retranslate() override;

private:
    QCoro::Task<> _onPaymentButtonClick(int tender);
    QCoro::Task<> _finalizePayment(bool result);
    QCoro::Task<bool> _isAllowDoPayment(int paymentTypeId);

    QCoro::Task<bool> _doCashPayment(qint64 cents);
    QCoro::Task<bool> _doCreditPayment(Order order, qint64 cents);
    QCoro::Task<bool> _doGiftCardPayment(qint64 cents);
    QCoro::Task<bool> _doHouseCompPayment(qint64 cents);
    QCoro::Task<bool> _doCustomPayment(qint64 cents);
    QCoro::Task<bool> _doMembershipPayment(qint64 cents);
    QCoro::Task<bool> _doHouseAccountPayment(qint64 cents);
    QCoro::Task<bool> _doCitconPayment(qint64 cents);
    QCoro::Task<bool> _doPreAuthCapture(Order order, qint64 cents);
    QCoro::Task<bool> _doAuthPayment(Order order, QString reference, QString transactionNumber, qint64 cents);

    // Membership and house account: what differs between the two.
    struct AccountTender {
        struct Account {
            QString customerId;
            qint64 availableCents = 0;
        };
        QString titleKey;
        bool dismissible = true;
        QString notFound;
        QString noFunds;
        QString paymentName;
        // What the look-up found: the account, none for a code of no account, or nothing known
        // (`failed`: no answer), which is never told as an unknown account.
        struct Found {
            std::optional<Account> account;
            bool failed = false;
        };
        std::function<QCoro::Task<Found>(QString term)> lookup;
        std::function<const PaymentDetail*(const Order& order, const QString& customerId)> previous;
        std::function<QCoro::Task<std::shared_ptr<const Order>>(TakingOrder* orders, QString customerId, double amount)>
            pay;
    };
    QCoro::Task<bool> _doAccountPayment(AccountTender tender, qint64 cents);

    // Shows `overlay`, closed by a tap outside or not, and hands back the wait for its answer.
    template <class O>
    static auto ask(O* overlay, bool dismissible)
    {
        overlay->setDismissible(dismissible);
        return overlay->ask();
    }
    // The busy mask of a running payment step (counted: a terminal's own mask inside it does not
    // end it).
    void holdPaymentBusy();
    void releasePaymentBusy();

    void startRun(int tender);
    void onRetryPending(bool pending);
    void redrawView();
    void redrawButtons();
    int buttonWidth() const;

    PaymentPageState* m_state;
    CardTender* m_cardTender;
    CreditPayment m_creditPayment;
    std::optional<Order> m_order;  // as last drawn
    std::optional<QString> m_selectedView;
    int m_readerRetries = 0;
    BusyHold m_busy;

    QWidget* m_viewArea = nullptr;        // the panel, the view's parent
    QVBoxLayout* m_viewLayout = nullptr;  // the panel's column, the view first
    QPointer<QWidget> m_view;
    QPointer<VoucherView> m_voucher;
    QPointer<EbtView> m_ebt;
    PaymentScrollBox* m_scroller = nullptr;
    QWidget* m_buttonRow = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
};
