#pragma once

#include <map>
#include <optional>

#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/orvo/payout/payout.h"
#include "models/record.h"
#include "utils/date_time.h"

// One order row of the sales summary; a split order carries its parts in `orders`.
struct SummaryOrder {
    std::optional<QString> orderNumber;
    std::optional<QString> server;
    std::optional<QString> orderType;
    std::optional<OrderStatusText> orderStatus;
    std::optional<QList<QString>> payments;
    std::optional<QString> tableName;
    std::optional<QString> terminal;
    std::optional<DateTime> orderTime;
    std::optional<double> subtotal;
    std::optional<double> tax;
    std::optional<double> tip;
    std::optional<double> discount;
    std::optional<double> surcharge;
    std::optional<double> total;
    std::optional<double> paid;
    std::optional<double> amountDue;
    std::optional<QList<SummaryOrder>> orders;
    std::optional<int> guestNum;
    std::optional<QString> id;
    std::optional<QString> platform;
    std::optional<std::map<QString, double>> paymentsDic;

    // The amount paid in cash (by card), 0 when none is listed.
    double getCashTotal() const;
    double getCreditTotal() const;

    bool operator==(const SummaryOrder&) const = default;
    KV_RECORD_DECL(SummaryOrder)
};

// Counts and totals of the loaded rows.
struct Summary {
    std::optional<int> allOrderCount;
    std::optional<int> closeOrderCount;
    std::optional<int> openOrderCount;
    std::optional<int> voidOrderCount;
    std::optional<int> stayOrderCount;
    std::optional<int> dineInOrderCount;
    std::optional<int> barOrderCount;
    std::optional<int> togoOrderCount;
    std::optional<int> pickupOrderCount;
    std::optional<int> deliveryOrderCount;
    std::optional<int> numberOfGuests;
    std::optional<double> orderTotals;
    std::optional<double> paidAmount;
    std::optional<double> tipsAmount;
    std::optional<double> unpaidAmount;
    std::optional<double> voidAmount;
    std::optional<double> surchargeAmount;

    bool operator==(const Summary&) const = default;
    KV_WRITER_DECL(Summary)
};

// The summary report's state.
struct SummaryData {
    std::optional<Summary> summary;
    std::optional<QList<SummaryOrder>> orders;
    std::optional<QList<Payout>> payouts;

    // Replaces the parts given; a part not given (or given as none) stays.
    SummaryData copyWith(std::optional<Summary> summary_ = std::nullopt,
                         std::optional<QList<SummaryOrder>> orders_ = std::nullopt,
                         std::optional<QList<Payout>> payouts_ = std::nullopt) const;

    bool operator==(const SummaryData&) const = default;
};

// One line of a printed orders summary.
struct PrintOrderSummaryDetail {
    QString orderNumber;
    std::optional<QString> server;
    std::optional<double> subtotal;
    std::optional<double> tax;
    std::optional<double> tips;
    std::optional<double> discount;
    std::optional<double> total;
    QString payment;

    bool operator==(const PrintOrderSummaryDetail&) const = default;
    KV_WRITER_DECL(PrintOrderSummaryDetail)
};

// The content of a printed orders summary.
struct PrintOrderSummaryReq {
    std::optional<QString> staff;
    int count = 0;
    double total = 0;
    double paid = 0;
    double unpaid = 0;
    double printOrderSummaryReqVoid = 0;
    double surcharge = 0;
    double tips = 0;
    double cash = 0;
    double credit = 0;
    QString server;
    QList<PrintOrderSummaryDetail> details;

    // Cash and card totals over the rows that are neither void nor combined and have a payment.
    static double cashTotal(const QList<SummaryOrder>& rows);
    static double creditTotal(const QList<SummaryOrder>& rows);
    // The printed lines: void and combined rows left out, a split row as one line per part
    // ("number-1", "number-2", ...). `paymentText` gives a row's payment column (by default its
    // payment kinds joined with ", ").
    static QList<PrintOrderSummaryDetail> buildDetails(const QList<SummaryOrder>& rows,
                                                       QString (*paymentText)(const SummaryOrder&) = nullptr);

    bool operator==(const PrintOrderSummaryReq&) const = default;
    KV_WRITER_DECL(PrintOrderSummaryReq)
};
