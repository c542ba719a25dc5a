#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "models/orvo/payment/cc_transaction_response.h"

// The order-entry page's own values, shared with its regions: each region reads them and redraws
// on the change signals.
class TakingOrderPageState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isSpecialRequestOpen() const { return m_specialRequestOpen; }
    void setSpecialRequestOpen(bool open)
    {
        if (open == m_specialRequestOpen) return;
        m_specialRequestOpen = open;
        emit specialRequestOpenChanged(open);
    }

    // The line the last order check on the page rejected; empty when it passed.
    QString invalidDetailId() const { return m_invalidDetailId; }
    void setInvalidDetailId(const QString& id)
    {
        if (id == m_invalidDetailId) return;
        m_invalidDetailId = id;
        emit invalidDetailIdChanged(id);
    }

    const std::optional<CcTransactionResponse>& barTabAuthTransaction() const { return m_barTabAuth; }
    void setBarTabAuthTransaction(std::optional<CcTransactionResponse> transaction)
    {
        m_barTabAuth = std::move(transaction);
        emit barTabAuthTransactionChanged();
    }

signals:
    void specialRequestOpenChanged(bool open);
    void invalidDetailIdChanged(const QString& id);
    void barTabAuthTransactionChanged();

private:
    bool m_specialRequestOpen = false;
    QString m_invalidDetailId;
    std::optional<CcTransactionResponse> m_barTabAuth;
};
