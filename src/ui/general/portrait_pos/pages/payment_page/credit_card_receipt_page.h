#pragma once

// After an approved, recorded handheld card payment: how the guest wants the receipt (none,
// printed, by text message or by e-mail). Text and e-mail ask for the number or address on a page
// of their own and hand the receipt to the cloud receipt service.

#include <optional>

#include <QList>

#include "models/orvo/payment/cc_transaction_response.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;

enum class ReceiptOption { noReceipt, print, text, email };

class CreditCardReceiptPage : public OverlayOf<void> {
    Q_OBJECT
public:
    CreditCardReceiptPage(const PageContext& context, double amount, QList<CcTransactionResponse> transactions);

    static QString toLabel(ReceiptOption option);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> onSelected(ReceiptOption option);

    QList<CcTransactionResponse> m_transactions;
};

// Answers "confirm" once the receipt was handed on; closes with nothing on back.
class TextOrEmailPage : public OverlayOf<QString> {
    Q_OBJECT
public:
    TextOrEmailPage(const PageContext& context, QString kind);

    // The translation key of what is wrong with `text`, none when it may be sent.
    static std::optional<QString> validate(const QString& kind, const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void key(const QString& digit);
    void confirm();
    void restoreImmersive();

    QString m_kind;
    QString m_phone;
    QLineEdit* m_phoneField = nullptr;
    QLineEdit* m_emailField = nullptr;
    QLabel* m_error;
};
