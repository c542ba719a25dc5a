#pragma once

// What one customer-facing card run holds while its pages are shown: set and read by the pages,
// kept by the host page for the life of the route.

#include <optional>

#include <QObject>
#include <QString>

#include "extensions/cents.h"
#include "models/general/order/credit_card_transaction.h"
#include "services/flows/card_sale.h"

class CustomerFacingRun : public QObject {
    Q_OBJECT
public:
    enum Index { kTip = 0, kLoading = 1, kSignature = 2, kReceipt = 3, kEmailPhone = 4, kComplete = 5 };

    using QObject::QObject;

    double paymentAmount = 0;
    bool isPartialPayment = false;
    std::optional<CreditCardTransaction> cardTransaction;
    // The Codepay sale the loading page runs.
    std::optional<QString> pendingReferenceNumber;
    std::optional<double> pendingAmount;
    std::optional<double> pendingTip;
    std::optional<double> pendingSurcharge;
    std::optional<QString> receiptType;  // "text" or "email"
    std::optional<QString> receiptAddress;

    // Hands the loading page a new Codepay sale.
    void setPendingSale(const CardSale::Sale& sale)
    {
        pendingAmount = Cents::toAmount(sale.amountCents);
        pendingTip = Cents::toAmount(sale.tipCents);
        pendingSurcharge = Cents::toAmount(sale.surchargeCents);
        pendingReferenceNumber = sale.reference;
        emit pendingSaleChanged();
    }
    void setReceiptType(QString type)
    {
        receiptType = std::move(type);
        emit receiptChanged();
    }
    void setReceiptAddress(QString address)
    {
        receiptAddress = std::move(address);
        emit receiptChanged();
    }

    // Page changes: at once, or with the short slide.
    void jumpToPage(int index) { emit pageRequested(index, false); }
    void animateToPage(int index) { emit pageRequested(index, true); }
    // Ends the route with its result.
    void close(bool result) { emit closeRequested(result); }

signals:
    void pageRequested(int index, bool animate);
    void closeRequested(bool result);
    void pendingSaleChanged();
    void receiptChanged();
};
