#pragma once

// The handheld's payment page ("/payment"): the held order's invoices (one, or one per split
// check) as tabs and a carousel of their totals, a "paid" stamp, and the bottom panel with the
// amount entry, the quick-cash column and the tenders. Choosing an invoice locks it: the held
// order is what every tender pays.

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "providers/taking_order.h"
#include "ui/general/portrait_pos/widgets/payment_amount_entry.h"
#include "ui/kit/page.h"

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QStackedLayout;
class LoadState;
class HandposOrderHeaderBar;
class PaymentInfoDetails;
class Overlay;

// One page per invoice, side by side; a swipe or the controller moves it, without wrapping.
// A page is made when it first comes into view (the one shown and its neighbours, so a swipe
// finds the next one ready): a long split builds two or three invoices up front, not all.
class PaymentInvoiceCarousel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset)
public:
    // Makes the page at index as a child of parent (made in place, it takes the style once).
    using PageMaker = std::function<QWidget*(int index, QWidget* parent)>;

    explicit PaymentInvoiceCarousel(QWidget* parent = nullptr);

    // Drops the pages made so far; the carousel keeps its place when it still has that page.
    void setPages(int count, PageMaker make);
    int count() const { return int(m_pages.size()); }
    // The page at that place once it was made, else null.
    QWidget* pageAt(int index) const { return index >= 0 && index < count() ? m_pages[index].data() : nullptr; }
    int current() const { return m_current; }
    bool sliding() const;
    void jumpTo(int index);
    // 500 ms, ease-in.
    void animateTo(int index);

    int offset() const { return m_offset; }
    void setOffset(int offset);

signals:
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void arrive(int index);
    void place();

    PageMaker m_make;
    QList<QPointer<QWidget>> m_pages;
    int m_current = 0;
    int m_offset = 0;
    int m_pressX = -1;
    QPropertyAnimation* m_animation;
};

// The invoice block: tabs when there are two or more invoices, the carousel of their totals.
class PaymentPagePaymentInfo : public QWidget {
    Q_OBJECT
public:
    PaymentPagePaymentInfo(PageContext context, PaymentInvoiceCarousel* carousel, QWidget* parent = nullptr);

    // `lock`: the check to lock as the checks are read; its lock's answer is its read.
    void setInvoices(const QList<SimpleOrder>& invoices, const QString& lock = {});
    const QList<Order>& carouselOrders() const { return m_carouselOrders; }
    int currentInvoiceIndex() const { return m_currentInvoiceIndex; }
    // The label of a tab: the order number, or "<parent>-<sequence>" in a split group.
    static QString invoiceLabel(const Order& order);
    // The invoices' load starts; `retry` is what the failure's Retry runs.
    void startLoad(std::function<void()> retry);
    // The load answered with the invoices already shown.
    void finishLoad();
    // Says the invoices could not be read, in their place, with a button that tries again;
    // hidden by the next load that succeeds.
    void showLoadFailure(std::function<void()> retry);
    bool loadFailed() const;
    bool loading() const;
    LoadState* loadState() const { return m_load; }

signals:
    void retryRequested();

private:
    QCoro::Task<> setCarouselOrders();
    void readCarouselOrders();
    void heldChanged(const OrderPtr& held);
    // Whether the held order is one of the checks just as it was read.
    bool isShown(const Order& held) const;
    void rebuild();
    void highlightTab();
    void showHeld();
    void invoicePageOnChanged(int index);
    void lock(const QString& orderId);

    PageContext m_context;
    PaymentInvoiceCarousel* m_carousel;
    class PaymentActionPanel* m_actions;
    QWidget* m_tabs;
    class PaymentScrollBox* m_strip;
    QHBoxLayout* m_tabRow;
    QList<class PaymentTile*> m_tabTiles;
    QList<SimpleOrder> m_invoices;
    QString m_lockAsRead;  // the check the next read locks
    // The held order as the last read's lock answered it, which the carousel shows as it is.
    OrderPtr m_heldAsShown;
    QList<Order> m_carouselOrders;
    LoadState* m_load = nullptr;
    int m_currentInvoiceIndex = -1;
    bool m_indexTaken = false;
    int m_reading = 0;  // reads of the checks in flight
    bool m_heldChangedWhileReading = false;
    bool m_moved = false;  // by a swipe, a tab or the controller
};

// The bottom panel; the page builds it afresh for each held order.
class PaymentPageBottom : public QWidget {
    Q_OBJECT
public:
    PaymentPageBottom(PageContext context, std::function<QCoro::Task<>()> onCompletePayment, QWidget* parent = nullptr);

    const PaymentAmountEntry& amount() const { return m_amount; }
    // Whether the invoice shown is the held one (its lock confirmed); a tender waits for it.
    void setShownIsHeld(std::function<bool()> check) { m_shownIsHeld = std::move(check); }
    // The one-tap cash amounts for the held order, in cents.
    static QList<qint64> tenderSelections(const Order* order);
    // The cash price after the cash discount, in cents (0 when the store gives none).
    static qint64 cashDiscount(const Order& order, const struct TipsSetting* tips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void showAmount();
    void onKey(const QString& key, bool backspace);
    void rebuildTiles();
    QCoro::Task<> payCash(std::optional<qint64> cents);
    QCoro::Task<> payCard();
    QCoro::Task<> confirmTip(QPointer<Overlay> tipPage, std::optional<double> tip);
    // Charges and records one card payment; true once it is on the order and the receipt is chosen.
    QCoro::Task<bool> makeCreditCardPayment(std::optional<double> tip);
    QCoro::Task<bool> notPaidElsewhere();
    QCoro::Task<> payGiftCard();
    // Looks the card up and records one payment of at most its balance; true once it is recorded.
    QCoro::Task<bool> makeGiftCardPayment(QString cardNumber, qint64 amountCents);
    // The held order when it is the invoice shown (its lock confirmed), else none: tenders pay
    // nothing else.
    OrderPtr tenderOrder() const;
    static QCoro::Task<> tenderOnce(QPointer<PaymentPageBottom> self, std::function<QCoro::Task<>()> action);

    PageContext m_context;
    std::function<QCoro::Task<>()> m_onCompletePayment;
    PaymentAmountEntry m_amount;
    double m_balance = -1;
    qint64 m_cashDiscountCents = 0;
    std::function<bool()> m_shownIsHeld;
    QAbstractButton* m_balanceBox;
    QLabel* m_field;
    // A tile of the quick-cash column: what it shows and the cash it pays.
    struct TileOffer {
        QString name;
        QStringList lines;
        qint64 cents = 0;
        bool cashDiscount = false;
        bool operator==(const TileOffer&) const = default;
    };
    QWidget* m_tiles;
    class QVBoxLayout* m_tileColumn;
    QList<TileOffer> m_tileOffers;
    bool m_busy = false;
};

// What was paid and the change, with the ways on: print, clear the table or not, done, or the
// next open invoice. Answers "/dine-in" for every way but the next invoice.
class PaymentPagePaymentCompleteDialog;

class PortraitPosPaymentPage : public Page {
    Q_OBJECT
public:
    explicit PortraitPosPaymentPage(const PageContext& context);

    const QList<SimpleOrder>& invoices() const { return m_invoices; }
    PaymentPagePaymentInfo* info() const { return m_info; }
    PaymentInvoiceCarousel* carousel() const { return m_carousel; }

    void onBack();
    QCoro::Task<> showNextOpenInvoice();

private:
    QCoro::Task<> init();
    QCoro::Task<> onCompletePayment();
    static QCoro::Task<> nextInvoiceOf(QPointer<PortraitPosPaymentPage> self);
    void refresh();
    void rebuildBottom();

    QList<SimpleOrder> m_invoices;
    bool m_firstInvoiceLocked = false;
    QString m_lastStatus;
    bool m_hadOrder = false;
    QString m_bottomFor;
    HandposOrderHeaderBar* m_header;
    LoadState* m_orderLoad;
    QWidget* m_body;
    PaymentInvoiceCarousel* m_carousel;
    PaymentPagePaymentInfo* m_info;
    QLabel* m_stamp = nullptr;
    QWidget* m_bottomSlot;
    class QVBoxLayout* m_bottomColumn;
    QPointer<PaymentPageBottom> m_bottom;
};
