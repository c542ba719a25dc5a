#pragma once

// The customer display window's root page ("/"): it shows what window 0 last sent. "order" the
// order view (with the completion panel over a paid order), "credit_card_payment" the guest's
// card run, "swipe_card" the insert-card prompt, anything else the advertisement pictures.
// "update_settings" only stores the terminal settings.

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class AdImages;
class CFDOrderCompleteWidget;
class CFDOrderPreviewWidget;
class CustomerFacingDisplaySecondaryPage;
class QGridLayout;
class QVBoxLayout;

// The last message the display received.
struct MessageItem {
    std::optional<QString> content;  // the argument as received
    QString method;
    QString toString() const { return method + QStringLiteral(": ") + content.value_or(QString()); }
    bool operator==(const MessageItem&) const = default;
};

class CustomerFacingDisplayPage : public Page {
    Q_OBJECT
public:
    enum class View { Idle, Order, SwipeCard, CardRun };

    CustomerFacingDisplayPage(const PageContext& context, QStringList adImageUrls);
    ~CustomerFacingDisplayPage() override;

    // A message of window 0; the reply names this window.
    QString onEventFromWindow(const QString& method, const std::optional<QString>& argument);

    const MessageItem& message() const { return m_message; }
    View view() const { return m_view; }
    // The order of the shown message ("order", "credit_card_payment"); none for the others or an
    // argument that is not an order.
    const std::optional<Order>& order() const { return m_order; }
    // The card run on screen, if any.
    CustomerFacingDisplaySecondaryPage* cardRun() const;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();
    // The next order while the order view is up: the view stays, what differs changes.
    void showNextOrder(const Order& order);
    QWidget* buildIdle();
    QWidget* buildOrder(const Order& order);
    void showCompletion(const Order& order);
    QWidget* buildSwipeCard();
    QWidget* buildCardRun(const Order& order);
    QWidget* ads();

    QStringList m_adImageUrls;
    MessageItem m_message;
    std::optional<Order> m_order;
    View m_view = View::Idle;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_body;
    QPointer<AdImages> m_ads;  // one carousel across views, so it does not start over
    QPointer<CustomerFacingDisplaySecondaryPage> m_cardRun;
    // The order view's parts that change with the order.
    QPointer<CFDOrderPreviewWidget> m_orderColumn;
    QPointer<QWidget> m_orderBody;
    QPointer<CFDOrderCompleteWidget> m_completion;
};
