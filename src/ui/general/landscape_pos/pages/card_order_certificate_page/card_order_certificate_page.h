#pragma once

// "/card-order-certificate": gift certificates of the store sold as a card order. A tile adds
// its certificate (the first one starts the card order), the sidebar sets the selected line's
// quantity, and "Pay" hands the order to the card-order payment page.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/certificate/certificate.h"
#include "models/general/order/card_order.h"
#include "ui/kit/page.h"

class QLabel;
class QVBoxLayout;
class Button;

// One line: the quantity button, the certificate's number and its amount.
class CardOrderPageCertificateSidebarDetail : public QWidget {
    Q_OBJECT
public:
    CardOrderPageCertificateSidebarDetail(const CardOrderDetail& detail, bool selected,
                                          std::function<void(QString)> onSelect,
                                          std::function<void(QString)> onQuantityRequest, QWidget* parent);

protected:
    void mouseReleaseEvent(class QMouseEvent* event) override;

private:
    QString m_id;
    std::function<void(QString)> m_onSelect;
};

// Add, minus and delete for the selected line.
class CardOrderPageCertificateSidebarActions : public QWidget {
    Q_OBJECT
public:
    CardOrderPageCertificateSidebarActions(std::function<void()> onDelete, std::function<void(int)> onChange,
                                           QWidget* parent);
};

// One tile per certificate of the store, in its order.
class CardOrderPageCertificateCertificates : public QWidget {
    Q_OBJECT
public:
    CardOrderPageCertificateCertificates(const QList<Certificate>& certificates, std::function<void(int)> onAdd,
                                         QWidget* parent);
};

class CardOrderCertificatePage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxQuantity = 999;

    explicit CardOrderCertificatePage(const PageContext& context);
    ~CardOrderCertificatePage() override;

    const std::optional<CardOrder>& order() const { return m_order; }
    const std::optional<QString>& selectedLine() const { return m_selected; }

    QCoro::Task<> _addCertificate(int certificateId);
    QCoro::Task<> _setQuantity(int quantity);
    QCoro::Task<> _setQuantityRequest(QString lineId);
    QCoro::Task<> _setQuantityChangeRequest(int change);
    QCoro::Task<> _payClick();

protected:
    void retranslate() override;

private:
    void _buildDetails();
    // The order the server sent back, and the line to select in it.
    void take(const CardOrder& order, std::optional<QString> keep);

    std::optional<CardOrder> m_order;
    std::optional<QString> m_selected;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QList<QLabel*> m_heads;
    QVBoxLayout* m_side;
    QWidget* m_totals = nullptr;
    Button* m_pay;
};
