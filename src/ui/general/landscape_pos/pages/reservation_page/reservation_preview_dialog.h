#pragma once

// One reservation with its details and its actions: the history, cancel (with the withheld share
// of the deposit and the card step for a card deposit), print, mark complete and remove from
// its order. The card step and the cancellation run as the deposit flow: once money went back on
// the card, a cancellation the server refused keeps that adjustment in the card journal, and the
// next try (from this preview or one opened again) sends only the cancellation.

#include <nlohmann/json.hpp>  // the records below hold JSON values

#include <optional>

#include <QList>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/reservation/reservation.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/flows/deposit.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_form_dialog.h"
#include "ui/shell/overlay_of.h"

class QComboBox;
class QLineEdit;
class DialogHeader;

struct CancelReservationResult {
    QString reason;
    double withheld = 0;
};
Q_DECLARE_METATYPE(CancelReservationResult)

class CancelReservationDialog : public OverlayOf<CancelReservationResult> {
    Q_OBJECT
public:
    CancelReservationDialog(const PageContext& context, double deposit);

    static const QList<int>& percentages();  // 0, 5, ... 100
    // "25% ($12.50)" for a deposit of 50.
    static QString itemText(double deposit, int percentage);
    bool _hasDeposit() const { return m_deposit > 0; }
    double _withheldAmount() const;
    void choosePercentage(int percentage);
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    double m_deposit;
    int m_percentage = 0;
    DialogHeader* m_header;
    QLineEdit* m_reason;
    QComboBox* m_withheld = nullptr;
    class Button* m_complete;
};

class ReservationPreviewDialog : public OverlayOf<Reservation> {
    Q_OBJECT
public:
    ReservationPreviewDialog(const PageContext& context, Reservation reservation);

    const Reservation& _reservation() const { return m_reservation; }
    bool isBusy() const { return m_busy; }
    // The rows of the details, label key and value.
    static QList<std::pair<QString, QString>> detailsOf(const Reservation& reservation);
    static QString _idValue(const Reservation& reservation);
    static QString _receivedValue(const Reservation& reservation);
    // The text buttons shown, by label key, left to right (the history icon always comes first).
    static QStringList actionKeysOf(const Reservation& reservation);
    static bool _showMarkComplete(const Reservation& reservation);
    static bool _hasCreditDeposit(const Reservation& reservation);

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void buildActions();
    void setBusy(bool busy);
    std::optional<QString> staffName();
    QCoro::Task<> _onAudit();
    QCoro::Task<> _onPrint();
    QCoro::Task<> _onMarkComplete();
    QCoro::Task<> _onRemoveFromOrder();
    QCoro::Task<> _onCancel();
    QCoro::Task<std::optional<CancelReservationResult>> _promptCancellation(double deposit);
    // The cancellation request with the preview busy while it runs.
    static QCoro::Task<std::optional<Reservation>> cancelWhileBusy(QPointer<ReservationPreviewDialog> self,
                                                                   QCoro::Task<std::optional<Reservation>> cancel);
    // What the cancellation ended in, told once.
    void tellCancelled(const DepositRefund::Outcome& outcome);
    // Whether the return the terminal never answered went back to the card, as staff found on the
    // terminal; none when they closed the question.
    QCoro::Task<std::optional<bool>> returnCheckedOnTerminal(DepositRefund::Outcome outcome);
    // Busy and the loading indicator while the action runs; none when it raised an error.
    template <class T>
    QCoro::Task<std::optional<T>> busyWhile(QCoro::Task<T> action);
    QCoro::Task<> _run(QCoro::Task<std::optional<Reservation>> action);
    QCoro::Task<> _runBool(QCoro::Task<bool> action);

    Reservation m_reservation;
    bool m_busy = false;
    DialogHeader* m_header;
    QList<QWidget*> m_buttons;
};

// The change history of a reservation, grouped by who changed it and the minute.
class ReservationAuditDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    struct Group {
        std::optional<QString> performer;
        std::optional<DateTime> time;
        QList<AuditRecord> records;
    };
    ReservationAuditDialog(const PageContext& context, Reservation reservation);

    static QList<Group> _group(const QList<AuditRecord>& records);
    static QString _label(const AuditRecord& record);
    static std::optional<QString> _stringValue(const std::optional<Json>& value);
    static QString _formatTime(const std::optional<DateTime>& time);
    bool isLoaded() const { return m_loaded; }
    const QList<Group>& groups() const { return m_groups; }
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<QList<AuditRecord>> _loadRecords();
    QCoro::Task<> load();
    void present();

    Reservation m_reservation;
    bool m_loaded = false;
    QList<Group> m_groups;
    DialogHeader* m_header;
    class LoadState* m_load;
    class QVBoxLayout* m_list;
};
