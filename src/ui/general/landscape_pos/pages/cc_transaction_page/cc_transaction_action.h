#pragma once

// The action panel of the card-transaction page: void, refund, summary, slip print, tip adjust
// and batch close, each behind its permission, and the tip keypad of the selected transaction.

#include <optional>

#include <QList>
#include <QStringList>

#include "constants/staff_permission.h"
#include "models/general/staff/staff.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/flows/reversal.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class Button;
class QGridLayout;

enum class _ActionButton { delete_, refund, summary, print, tipAdjust, batch };

class CcTransactionAction : public Page {
    Q_OBJECT
public:
    explicit CcTransactionAction(const PageContext& context, QWidget* parent = nullptr);

    static QString nameOf(_ActionButton button);  // "delete", "refund", ...
    static QList<_ActionButton> buttons();
    // Twelve whole digits at most: a key that would pass them leaves the tip.
    static std::optional<double> tipAfterKeypad(double tip, const QString& key);

    void _actionOnClicked(_ActionButton button);
    void _onNumberClick(const QString& key);
    void _onDeleteClick();
    bool keypadShown() const { return m_keypad != nullptr; }
    // A void or refund of this page the order server does not hold yet is recorded before the
    // page goes, or staff stay.
    QCoro::Task<bool> askToLeave();

private:
    QCoro::Task<std::optional<Staff>> checkPermission(QList<StaffPermission> permissions);
    QCoro::Task<> _deleteTransaction();
    QCoro::Task<> voidTransaction(CcTransactionResponse record);
    QCoro::Task<> _refundTransaction();
    // Until the order server holds a void or refund the terminal made, asks to record it again.
    QCoro::Task<> recordUntilHeld(Reversal::Outcome outcome, QString reference, bool refund);
    void told(const Reversal::Outcome& outcome, bool refund);
    // What the journal still keeps of this page's voids and refunds.
    QList<CardJournal::Entry> keptHere() const;
    QCoro::Task<> recordKeptBeforeLeaving(QList<CardJournal::Entry> kept);
    QCoro::Task<> _tipAdjust();
    QCoro::Task<> _getSummary();
    QCoro::Task<> _batchClose();
    void writeTip(double tip);
    QString staffNick() const;

    QWidget* m_keypad = nullptr;
    PressGuard m_batchPress;  // one batch close per press, until its answer is in
    // A void or refund under way: a second press waits for its answer.
    PressGuard m_reversing;
    // The references of the voids and refunds this page left unrecorded (the journal holds them).
    QStringList m_keptReferences;
};

// The card totals per card type of a summary or a batch close, with print; after a batch close
// whose terminal list the server refused, a warning and a button that posts the list again.
class BatchSummaryView : public OverlayOf<void> {
    Q_OBJECT
public:
    // `unrecordedTerminals`: a batch close whose terminal list the server refused.
    BatchSummaryView(const PageContext& context, QString staffName, BatchSummary summary,
                     std::optional<QList<QString>> unrecordedTerminals = std::nullopt);

    // Per detail: name, count, sales, tip, return, fees, total (money texts).
    static QList<QStringList> breakdown(const BatchSummary& summary);
    static QStringList totals(const BatchSummary& summary);
    static QString periodText(const BatchSummary& summary);

    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QCoro::Task<> retryRecord();
    void print() const;

    QString m_staffName;
    BatchSummary m_summary;
    std::optional<QList<QString>> m_unrecorded;
    QLabel* m_title;
    QLabel* m_warning = nullptr;
    Button* m_retry = nullptr;
    Button* m_print;
    QList<QLabel*> m_headers;
    QLabel* m_labelsTotal = nullptr;
};
