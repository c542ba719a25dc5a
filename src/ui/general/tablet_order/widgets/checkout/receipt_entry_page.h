#pragma once

#include <QString>

#include <qcorotask.h>

#include "ui/kit/page.h"

class Button;
class ProviderContainer;
class QLabel;
class QLineEdit;
class QWidget;

// Starts the sales receipt of the held order; the guest does not wait for the paper.
void printHeldOrder(ProviderContainer& container);

// The entry page of an e-receipt: one field, its failure text, and cancel, clear and done.
// Done sends and waits for the receipt service (up to 10 s); when it fails, printing is offered.
class ReceiptEntryPage : public Page {
    Q_OBJECT
public:
    QLineEdit* field() const { return m_field; }
    QString failure() const;

protected:
    ReceiptEntryPage(const PageContext& context, const char* name, QString sendType);
    void retranslate() override;
    // The failure key of the field's text; empty when it passes.
    virtual QString validate(const QString& text) const = 0;
    // What the service is sent, and what the order-complete page shows.
    virtual QString destination(const QString& text) const = 0;
    virtual QString hintKey() const = 0;
    virtual QString willSendKey() const = 0;
    virtual QString clearKey() const = 0;
    virtual QString doneKey() const = 0;
    virtual void edited(const QString& typed) { Q_UNUSED(typed); }

private:
    void done();
    QCoro::Task<> send(QString shown);

    QString m_sendType;
    bool m_sending = false;
    QLineEdit* m_field;
    QLabel* m_willSend;
    QLabel* m_failure;
    QWidget* m_footer;
    Button* m_cancel;
    Button* m_clear;
    Button* m_done;
};
