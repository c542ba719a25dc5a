/*
 * Defines an order with its amounts, payments and seats, and a view that walks the lines of all
 * seats as if they were one list. The lines sit inside seatList; getDetails wraps that list in an
 * OrderDetailsView, whose iterator moves from seat to seat. The view and the pointers returned by
 * getDetail and the payment lookups refer into the order, so they hold only while it exists and
 * its lists stay unchanged. The get methods derive their results from the stored fields and write
 * nothing back.
 */
#pragma once

#include <iterator>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "constants/order_status.h"
#include "models/general/order/order_detail.h"
#include "models/general/order/order_promotion_detail.h"
#include "models/general/order/order_seat.h"
#include "models/general/order/order_tax.h"
#include "models/general/order/payment_detail.h"
#include "models/record.h"
#include "utils/date_time.h"

// A forward declaration is enough here, since the header uses the type only by reference.
struct StoreLookups;

struct Order;

// The lines of an order, seat by seat, walked anew on every iteration without copying.
class OrderDetailsView {
public:
    // A position is a seat index plus a line index within that seat. Outside of settle, it either
    // names an existing line or equals end().
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderDetail;
        using difference_type = std::ptrdiff_t;
        using pointer = const OrderDetail*;
        using reference = const OrderDetail&;

        // Holds no seat list, so it may be assigned to but not dereferenced or advanced.
        iterator() = default;
        // Indexes without a check of its own, so it must not be used at end().
        reference operator*() const { return (*m_seats)[m_seat].detailsList[m_line]; }
        pointer operator->() const { return &**this; }
        iterator& operator++()
        {
            ++m_line;
            settle();
            return *this;
        }
        // Returns the old position by copying the iterator; the prefix form spares that copy.
        iterator operator++(int)
        {
            iterator it = *this;
            ++*this;
            return it;
        }
        // The seat list is not compared, so the result has meaning only for iterators over the
        // same order.
        bool operator==(const iterator& o) const { return m_seat == o.m_seat && m_line == o.m_line; }

    private:
        friend class OrderDetailsView;
        // Settling at once makes begin() skip leading seats without lines; with no lines at all it
        // lands on end().
        iterator(const QList<OrderSeat>* seats, qsizetype seat) : m_seats(seats), m_seat(seat) { settle(); }
        void settle()
        {
            // The seat bound must be tested first, because the second test indexes the seat.
            while (m_seat < m_seats->size() && m_line >= (*m_seats)[m_seat].detailsList.size()) {
                ++m_seat;
                // The reset lets the next seat start at its first line, and makes a finished walk
                // equal to end(), whose line index is 0.
                m_line = 0;
            }
        }
        const QList<OrderSeat>* m_seats = nullptr;
        qsizetype m_seat = 0;
        qsizetype m_line = 0;
    };

    // Keeps only the address of the list and owns nothing, so the list must outlive the view.
    explicit OrderDetailsView(const QList<OrderSeat>& seats) : m_seats(&seats) {}
    iterator begin() const { return iterator(m_seats, 0); }
    // One past the last seat; settle stops there immediately and leaves the line index at 0.
    iterator end() const { return iterator(m_seats, m_seats->size()); }

private:
    const QList<OrderSeat>* m_seats;
};

// One order as the order server holds it. Immutable once received: the next server answer
// replaces it whole. Compared by identity only.
struct Order {
    QString id;
    std::optional<qint64> sequenceNumber;
    QString orderNumber;
    qint64 numOfGuest = 0;
    // The raw type; getOrderType maps "stay" and "sale" to what is shown.
    QString orderType;            // "delivery", "pickup", "to go", "bar", "stay", "sale"
    OrderStatusText orderStatus;  // "open", "paid", "void", "combined", "deposit"
    QString serverName;
    QString terminal;
    bool isTaxExempt = false;
    qint64 printCount = 0;
    bool isReprint = false;
    std::optional<QString> originPlatform;
    std::optional<QString> originOrderNumber;
    std::optional<QString> completedBy;
    std::optional<QString> tableName;
    std::optional<QString> taxExemptID;
    std::optional<QString> voidedByName;
    std::optional<QString> authorizedVoidName;
    std::optional<QString> voidReason;
    QString note;
    std::optional<QString> combinedFromTables;
    double serviceChargeRate = 0;
    double gratuityRate = 0;
    double depositAmount = 0;
    double orderDiscountAmount = 0;
    double paidAmount = 0;
    double tipsAmount = 0;
    double gratutityAmount = 0;
    double totalAmount = 0;
    double subtotalAmount = 0;
    double deliveryFee = 0;
    double changeAmount = 0;
    double serviceChargeAmount = 0;
    double balanceAmount = 0;
    double totalCost = 0;
    double totalTaxAmount = 0;
    double totalDiscountAmount = 0;
    std::optional<double> totalSurchargeAmount;
    QList<OrderTax> taxList;
    QList<OrderDiscount> discountList;
    QList<OrderSurcharge> surchargeList;
    std::optional<DateTime> created;
    std::optional<DateTime> lastModified;
    // getOrderNumber needs this and the next two fields together; if one is unset it falls back to
    // orderNumber.
    std::optional<QString> orderGroupID;
    std::optional<QString> orderGroupParent;
    std::optional<qint64> orderGroupSequenceNumber;
    std::optional<DateTime> timeDue;
    std::optional<QString> originPayment;
    std::optional<QString> originStatus;
    std::optional<QString> origin;
    QStringList originMetaData;
    std::optional<QString> combinedTables;
    std::optional<QString> combinedOrders;
    std::optional<QString> promotionCode;
    std::optional<bool> isCustom;
    std::optional<QString> customerEmail;
    std::optional<QString> customerID;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerAddress;
    std::optional<QString> customerRewardLvId;
    // The source of every line the methods below report; a seat may have an empty detailsList.
    QList<OrderSeat> seatList;
    QList<PaymentDetail> paymentList;
    QList<OrderPromotionDetail> promotionList;
    std::optional<QString> trackingNumber;
    std::optional<QString> barTabAuthRef;
    double itemDiscountAmount = 0;
    double preDiscountSubtotalAmount = 0;
    double remainingSubtotalAmount = 0;
    double membershipPriceDiscountAmount = 0;
    std::optional<QString> dispatchValidationId;
    std::optional<DateTime> dispatchExpiresAt;
    QList<Adjustment> adjustmentList;

    // Lines across seats, in seat order and line order; deleted lines included.
    QList<OrderDetail> detailList() const;
    // The view points into this order, so looping over the getDetails() of a temporary order is
    // not allowed: keep the order in a variable first.
    OrderDetailsView getDetails() const { return OrderDetailsView(seatList); }
    // Null if no line has this id.
    const OrderDetail* getDetail(const QString& detailId) const;
    bool hasDetails() const;
    // True for an order without lines.
    bool areItemsSent() const;

    QString getOrderNumber() const;
    QString getOrderType() const;  // "dinein", "stay", "retail" or the order type
    bool isTableOrder() const;
    bool isDineIn() const;

    bool isOnlineOrderPlatform() const;
    bool isThirdPartyOnlineOrderPlatform() const;
    bool isKORVESSAOnlineOrderPlatform() const;

    QString getPaymentString() const;
    bool hasPayment(const QString& paymentType) const;
    bool containsPaymentType() const;  // any cash payment
    bool hasCreditCardPayment(const QString& reference) const;
    // This and the membership lookup return the customer's first payment of that type, or null.
    const PaymentDetail* getHouseAccountPayment(const QString& customerId) const;
    const PaymentDetail* getMembershipPayment(const QString& customerId) const;

    // What is left after the tips already carried by payments; the next method does the same for
    // the gratuity.
    double getTipsRemaining() const;
    double getGratuityRemaining() const;
    double getChargeAmount() const;
    // Subtotal, tax and order discount as the store's tips setting says; subtotal plus tax
    // before a configuration is applied.
    double tipSuggestionBaseAmount(const StoreLookups& store) const;
    double getTotalWithoutPostPaymentModifiers() const;

    // The item sums below add up amounts found on the lines, not the order-level totals stored
    // above.
    double getItemSubtotalAmount() const;
    double getItemSurchargeAmount() const;
    double getItemPromotionAmount() const;
    double getMemberPriceDiscountAmount() const;
    double getNonMemberItemDiscountAmount() const;

    QString getCreatedString() const;  // "ASAP" without a creation time
    QString getDueTimeString() const;  // "ASAP" without a due time

    KV_RECORD_DECL(Order)
};
