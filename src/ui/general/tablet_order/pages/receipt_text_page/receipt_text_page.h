#pragma once

#include <optional>

#include "ui/general/tablet_order/widgets/checkout/receipt_entry_page.h"

// "/receipt-text": digits shaped as "xxx-xxx-xxxx".
class ReceiptTextPage : public ReceiptEntryPage {
    Q_OBJECT
public:
    explicit ReceiptTextPage(const PageContext& context);
    // `typed` through the "[-,0-9]" filter and the mask; none when the mask refuses it (too long).
    static std::optional<QString> shaped(const QString& typed);

protected:
    QString validate(const QString& text) const override;
    QString destination(const QString& text) const override;
    QString hintKey() const override { return QStringLiteral("kiosk.receiptText.phone"); }
    QString willSendKey() const override { return QStringLiteral("kiosk.receiptText.willSend"); }
    QString clearKey() const override { return QStringLiteral("kiosk.receiptText.clear"); }
    QString doneKey() const override { return QStringLiteral("kiosk.receiptText.done"); }
    void edited(const QString& typed) override;

private:
    QString m_accepted;
};
