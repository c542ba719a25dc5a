/*
 * Adapts the shared receipt entry page to e-mail by overriding its hooks for text keys, validation
 * and destination.
 */
#pragma once

#include "ui/general/tablet_order/widgets/checkout/receipt_entry_page.h"

// "/receipt-email".
class ReceiptEmailPage : public ReceiptEntryPage {
    Q_OBJECT
public:
    explicit ReceiptEmailPage(const PageContext& context);
    // Static, so the check can be used without building a page.
    static bool isEmail(const QString& text);

protected:
    QString validate(const QString& text) const override;
    // The typed text already is the destination and passes through unchanged.
    QString destination(const QString& text) const override { return text; }
    QString hintKey() const override { return QStringLiteral("kiosk.receiptEmail.emailAddress"); }
    QString willSendKey() const override { return QStringLiteral("kiosk.receiptEmail.willSend"); }
    QString clearKey() const override { return QStringLiteral("kiosk.receiptEmail.clear"); }
    QString doneKey() const override { return QStringLiteral("kiosk.receiptEmail.done"); }
};
