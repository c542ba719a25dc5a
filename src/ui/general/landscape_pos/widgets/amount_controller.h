#pragma once

// The payment page's tendered amount: whole cents behind a money text "$ 1,234.56" whose digits
// enter from the right. The page owns one and resets it to the balance each time it draws.

#include <QObject>
#include <QString>

class PaymentAmountController : public QObject {
    Q_OBJECT
public:
    explicit PaymentAmountController(QObject* parent = nullptr) : QObject(parent) {}

    qint64 cents() const { return m_cents; }
    double amount() const { return m_cents / 100.0; }
    QString text() const { return textOf(m_cents); }

    void setCents(qint64 cents);
    void setAmount(double amount);  // rounded to whole cents
    // A key's digits appended on the right ("00" appends two); other characters are ignored.
    void appendDigits(const QString& key);
    // The text without its last character, that is the amount without its last digit.
    void removeLast();

    static QString textOf(qint64 cents);

signals:
    void changed(qint64 cents);

private:
    qint64 m_cents = 0;
};
