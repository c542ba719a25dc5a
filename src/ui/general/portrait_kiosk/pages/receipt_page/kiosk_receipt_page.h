#pragma once

// After a card payment: "/receipt" asks how the guest takes the receipt (printed, by text, by
// e-mail or none) as the store's receipt options allow; "/receipt-options" takes the phone
// number or the e-mail address on the kiosk's own keys. Both end on "/order-complete".

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/record.h"
#include "ui/kit/page.h"

class Button;
class QLabel;
class QLineEdit;
class VirtualKeyboardTarget;
struct VirtualNumberKey;

// One receipt choice: a 310 square with its picture (or icon) and the label under it.
class KioskReceiptOptionButton : public QAbstractButton {
    Q_OBJECT
public:
    KioskReceiptOptionButton(QString label, std::function<void()> onTap, QString picture, int icon, QWidget* parent);
    void setLabel(const QString& label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_icon;
};

// The kinds the receipt options' numbers stand for, in the order the single row shows them.
struct KioskReceiptChoice {
    int number;
    QString kind;  // "text", "email", "print", "noReceipt"
};
// The choices `receiptOptions` gives: fewer than four entries show the kinds they name, four or
// more show all four. The second value says whether they go in two rows.
std::pair<QList<KioskReceiptChoice>, bool> kioskReceiptChoices(const QList<Json>& receiptOptions);

class KioskReceiptPage : public Page {
    Q_OBJECT
public:
    explicit KioskReceiptPage(const PageContext& context);

    const std::optional<Order>& fetchedOrder() const { return m_fetched; }
    void _receiptSelectClick(const QString& kind);

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> fetch();

    std::optional<Order> m_fetched;
    bool m_fetchStarted = false;
    QLabel* m_thanks;
    QLabel* m_points;
    QLabel* m_type;
    QList<std::pair<QString, KioskReceiptOptionButton*>> m_buttons;
};

class KioskReceiptOptionsPage : public Page {
    Q_OBJECT
public:
    KioskReceiptOptionsPage(const PageContext& context, Order order, QString type);
    ~KioskReceiptOptionsPage() override;

    bool isPhoneView() const { return m_type == QLatin1String("text"); }
    QString fieldText() const;
    QString failure() const;

    void _numberClick(const QString& digit);
    void _backSpaceClick();
    void _confirmClick(const QString& kind);
    void _backClick();

    // The field checks: the translation key of the message, empty when the text passes.
    static QString phoneFailure(const QString& text);
    static QString emailFailure(const QString& text);

protected:
    void retranslate() override;

private:
    void onPadKey(const VirtualNumberKey& key);

    Order m_order;
    QString m_type;
    QLabel* m_thanks;
    QLabel* m_title;
    QLineEdit* m_field;
    QLabel* m_failure;
    Button* m_back;
    Button* m_confirm;
    std::unique_ptr<VirtualKeyboardTarget> m_target;
};
