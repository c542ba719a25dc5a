#pragma once

#include <QString>

#include <qcorotask.h>

#include "ui/kit/page.h"

class Button;
class QLabel;
class QLineEdit;
class QWidget;

// "/receipt": the receipt choices the store allows (text, e-mail, print) and "no receipt".
// Each choice acts once.
class TabletOrderReceiptPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderReceiptPage(const PageContext& context);

    // The shown choices' object names, in order.
    QStringList choiceNames() const;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void act(const QString& name);

    bool m_acted = false;
    QLabel* m_type;
    QLabel* m_orderNo;
    QLabel* m_amount;
    QList<Button*> m_choices;
};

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

// "/receipt-email".
class ReceiptEmailPage : public ReceiptEntryPage {
    Q_OBJECT
public:
    explicit ReceiptEmailPage(const PageContext& context);
    static bool isEmail(const QString& text);

protected:
    QString validate(const QString& text) const override;
    QString destination(const QString& text) const override { return text; }
    QString hintKey() const override { return QStringLiteral("kiosk.receiptEmail.emailAddress"); }
    QString willSendKey() const override { return QStringLiteral("kiosk.receiptEmail.willSend"); }
    QString clearKey() const override { return QStringLiteral("kiosk.receiptEmail.clear"); }
    QString doneKey() const override { return QStringLiteral("kiosk.receiptEmail.done"); }
};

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
