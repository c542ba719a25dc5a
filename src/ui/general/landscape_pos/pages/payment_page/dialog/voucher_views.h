#pragma once

// Tender views of the payment page for vouchers and coupons. Each posts its tender through the
// order notifier and hands control back to the tender panel through its close and paid actions.

#include <functional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Button;
class DialogHeader;

class VoucherView : public OverlayOf<void> {
    Q_OBJECT
public:
    VoucherView(const PageContext& context, Order order, std::function<void()> onClose, std::function<void()> onPaid);

    // The panel redraws the view with the order the server sent back.
    void setOrder(Order order);
    // The sum of the order's voucher payments, in cents.
    qint64 voucherCents() const;
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void search();
    void remove(const QString& voucher);
    void redraw();

    Order m_order;
    std::function<void()> m_onClose;
    std::function<void()> m_onPaid;
    DialogHeader* m_header = nullptr;
    QLabel* m_dueCaption = nullptr;
    QLabel* m_due = nullptr;
    QLabel* m_voucherCaption = nullptr;
    QLabel* m_voucher = nullptr;
    QLineEdit* m_input = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_numberHeading = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

class CouponView : public OverlayOf<void> {
    Q_OBJECT
public:
    CouponView(const PageContext& context, std::function<void()> onClose, std::function<void()> onPaid);

    bool isPercent() const { return m_percent; }
    // Whole percent in percentage mode, cents in amount mode.
    qint64 value() const { return m_value; }
    QString inputText() const;
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void setMode(bool percent);
    void suggestion(int value);
    void key(const QString& digits);
    void backspace();
    void enter();
    void redraw();

    std::function<void()> m_onClose;
    std::function<void()> m_onPaid;
    bool m_percent = true;
    qint64 m_value = 0;
    DialogHeader* m_header = nullptr;
    QPushButton* m_percentTab = nullptr;
    QPushButton* m_amountTab = nullptr;
    QList<Button*> m_suggestions;
    QLabel* m_input = nullptr;
    Button* m_enter = nullptr;
};

// One certificate of the store and how many of it to redeem.
struct CertificateEntry {
    int id = 0;
    QString name;
    qint64 priceCents = 0;
    int qty = 0;
};

class CertificateView : public OverlayOf<void> {
    Q_OBJECT
public:
    CertificateView(const PageContext& context, Order order, std::function<void()> onClose,
                    std::function<void()> onPaid);

    const QList<CertificateEntry>& entries() const { return m_entries; }
    void setQuantity(int id, int qty);
    // Each entry's id repeated by its quantity, in list order.
    QList<int> redeemedIds() const;
    qint64 certificateCents() const;
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<> _getCertificates();
    QCoro::Task<> _inputQuantityDialog(int id);
    void okOnClicked();
    void redraw();

    Order m_order;
    std::function<void()> m_onClose;
    std::function<void()> m_onPaid;
    QList<CertificateEntry> m_entries;
    DialogHeader* m_header = nullptr;
    QLabel* m_dueCaption = nullptr;
    QLabel* m_due = nullptr;
    QLabel* m_amountCaption = nullptr;
    QLabel* m_amount = nullptr;
    Button* m_ok = nullptr;
    QVBoxLayout* m_rows = nullptr;
};
