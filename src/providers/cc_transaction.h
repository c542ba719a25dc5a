#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/device/magtek_transaction.h"
#include "models/general/order/credit_card_transaction.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/provider/provider.h"
#include "services/flows/reversal.h"
#include "services/orvo/card_terminal_operations.h"
#include "utils/date_time.h"

// The transaction selected on the card-transaction page; the page clears it when it is left.
extern const StateProvider<std::optional<CcTransactionResponse>> selectedCcTransactionProvider;

// The card transactions of the card-transaction page: the unbatched ones or those of one
// business day, as far as the signed-in staff member may see them; tip adjustments, voids and
// returns, the per-card-type summary and the batch close over every terminal.
class CcTransaction : public Notifier<QList<CcTransactionResponse>> {
public:
    static inline const QString kWaitingText = QStringLiteral("Waiting for card terminal");
    static inline const QString kCaptureFailedText = QStringLiteral(" transactions failed to capture");
    static inline const QString kUpdateFailedText = QStringLiteral("Error Updating Transactions");
    static inline const QString kTipAdjustFailedText = QStringLiteral("Failed to adjust tip on payment service");
    static inline const QString kTipSaveFailedText = QStringLiteral("Failed to save tip adjust to database");
    static inline const QString kNoReferenceText =
        QStringLiteral("This transaction has no POS reference number, so it cannot be voided.");
    static constexpr int kTipAdjustSpacingMs = 100;
    static constexpr int kBatchPauseMs = 1000;
    static constexpr int kMagtekSlice = 5;

    QList<CcTransactionResponse> build() override;

    // No day: the unbatched list; a day: that business day (06:00 to 06:00).
    QCoro::Task<QList<CcTransactionResponse>> getTransactions(std::optional<DateTime> day = std::nullopt);
    QCoro::Task<QList<CcTransactionResponse>> reloadTransactions();
    void searchByInvoiceNumber(const QString& text);
    QCoro::Task<> setTipAmount(double tip, bool refresh = true);
    void setTransaction(const CcTransactionResponse& record);
    // A transaction of the card-transaction page voided through the window's terminals under the
    // signed-in staff member; once recorded, the voided record replaces it in the window's list
    // and its slip is printed. One without a reference is voided nowhere (the window says why).
    static QCoro::Task<Reversal::Outcome> voidListed(QPointer<ProviderContainer> window, CcTransactionResponse record);
    // Its kept void recorded again, the same way.
    static QCoro::Task<Reversal::Outcome> recordListedAgain(QPointer<ProviderContainer> window, QString reference);
    BatchSummary getSummary() const;
    // The number of failed tip adjustments.
    QCoro::Task<int> tipAdjust();
    QCoro::Task<int> handleTipAdjustBeforeBatchClose();
    QCoro::Task<std::optional<BatchSummary>> batchClose(bool skipTerminalBatch);
    // The last batch close: the terminals it closed and whether the order server took that list.
    // A refused list still gives the summary (the terminals are closed); it can be posted again.
    struct BatchCloseRecord {
        QList<QString> closedTerminals;
        bool recorded = true;
    };
    const BatchCloseRecord& lastBatchClose() const { return m_lastBatchClose; }
    // Posts the terminal list again; true once the server took it.
    QCoro::Task<bool> recordBatchClose(QList<QString> terminals);

    // Whether a tip may still be adjusted: an open batch, not voided, refunded or returned.
    static bool isAdjustable(const CcTransactionResponse& record);
    // Whether the record's tip differs from the one the server last gave for it (a record the
    // server has not listed counts as changed).
    bool tipChanged(const CcTransactionResponse& record) const;
    // The selected transaction's tip, recorded when it changed and may be adjusted.
    QCoro::Task<> recordPendingTip(bool refresh = true);

    bool isDayMode() const { return m_dayMode; }
    bool viewsAll() const { return m_viewAll; }

private:
    QCoro::Task<QList<CcTransactionResponse>> _getUnbatched();
    QCoro::Task<QList<CcTransactionResponse>> _getTransactions(DateTime day);
    QCoro::Task<std::optional<QString>> _processingAdjustTip(CcTransactionResponse record);
    QCoro::Task<int> _initialTipAdjust(QList<CcTransactionResponse> transactions);
    QCoro::Task<int> adjustPendingTips();
    QCoro::Task<int> _captureMagtek();
    QCoro::Task<BatchCloseResponse> _processingBatchClose(QString type, QString address, QString additionalInfo,
                                                          bool skipTerminalBatch);

    std::shared_ptr<CardTerminalOperations> terminals() const;
    std::optional<CcTransactionResponse> selected() const;
    QString staffName() const;

    bool m_dayMode = false;
    DateTime m_day;
    QList<CcTransactionResponse> m_loaded;     // as the server last answered (and tips it took since)
    QList<CcTransactionResponse> m_published;  // as reloadTransactions last published it
    bool m_viewAll = false;
    BatchCloseRecord m_lastBatchClose;
};

extern const NotifierProvider<CcTransaction> ccTransactionProvider;
