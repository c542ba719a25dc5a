#pragma once

// Booking a reservation or changing one that is still new. A booking with a deposit takes the
// deposit first (an account, cash, or a card on the terminal); a taken deposit stays with the
// form, so a booking the server refused is sent again with it and the guest is not charged twice.
// A booking prints its receipt; a change prints nothing.

#include <nlohmann/json.hpp>  // the records below hold JSON values

#include <memory>
#include <optional>

#include <QDate>
#include <QLineEdit>
#include <QMetaType>
#include <QString>
#include <QTime>

#include <qcorotask.h>

#include "models/general/reservation/reservation.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "services/flows/deposit.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QPlainTextEdit;
class QAbstractButton;
class DialogHeader;

Q_DECLARE_METATYPE(Reservation)

enum class ReservationPaymentType { account, cash, credit };
Q_DECLARE_METATYPE(ReservationPaymentType)

// A money entry kept in whole cents: digits shift in at the right ("$ 12.50" after 1, 2, 5, 0).
class DepositEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit DepositEntry(QWidget* parent = nullptr);
    qint64 cents() const { return m_cents; }
    double amount() const { return double(m_cents) / 100.0; }
    void setCents(qint64 cents);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint64 m_cents = 0;
};

class ReservationPaymentTypeDialog : public OverlayOf<ReservationPaymentType> {
    Q_OBJECT
public:
    explicit ReservationPaymentTypeDialog(const PageContext& context);
    std::optional<ReservationPaymentType> chosen() const { return m_chosen; }
    void choose(ReservationPaymentType type);
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    std::optional<ReservationPaymentType> m_chosen;
    DialogHeader* m_header;
    QList<QAbstractButton*> m_options;
    class Button* m_ok;
};

class ReservationFormDialog : public OverlayOf<Reservation> {
    Q_OBJECT
public:
    ReservationFormDialog(const PageContext& context, std::optional<Reservation> reservation);

    bool isEdit() const { return m_reservation.has_value(); }
    bool nameError() const { return m_nameError; }
    bool dateError() const { return m_dateError; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QDate> date() const { return m_date; }
    QTime time() const { return m_time; }
    // What the pickers report.
    void chooseDate(const QDate& day);
    void chooseTime(const QTime& time);
    // The booking's time: the date at the chosen hour and minute, local; none without a date.
    std::optional<DateTime> _reservationDateTime() const;

    QCoro::Task<> _onSubmit();

    // A fresh terminal reference: digits 2 to 13 of the current time in microseconds, as
    // upper-case hexadecimal.
    static QString _terminalReference();
    static QString referenceFor(qint64 microseconds);
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    bool _validate();
    QCoro::Task<> _submitCreate(QString staff);
    QCoro::Task<> _submitUpdate(QString staff);
    QCoro::Task<bool> _collectDepositPayment(NewReservationRequest* request, double amount);
    QCoro::Task<bool> _collectCreditDeposit(NewReservationRequest* request, double amount);
    // Closing with a card deposit no reservation holds asks first, and voids it when told to.
    QCoro::Task<> _onClose();
    QCoro::Task<> voidDepositBeforeClosing();
    // A step on the card terminal under the card overlay.
    template <class T>
    QCoro::Task<T> onTerminal(QCoro::Task<T> step);
    // A message naming the card deposit's amount and reference.
    QString depositText(const char* key) const;
    QCoro::Task<> _persist(QCoro::Task<std::optional<Reservation>> save, bool printOnSuccess);
    QCoro::Task<> _pickDate();
    QCoro::Task<> _pickTime();
    void redrawErrors();
    void redrawDateTime();

    struct Collected {
        double amount = 0;
        std::optional<QString> paymentType;
        std::optional<QString> paymentTypeNote;
        std::optional<CreditCardTransaction> transaction;
    };

    std::optional<Reservation> m_reservation;
    std::optional<QDate> m_date;
    QTime m_time{0, 0};
    bool m_nameError = false;
    bool m_dateError = false;
    bool m_submitting = false;
    std::optional<Collected> m_collected;  // a deposit taken and not yet booked
    // A card deposit's money, journalled until a reservation holds it or it is voided.
    std::shared_ptr<DepositCollection> m_card = std::make_shared<DepositCollection>();
    DialogHeader* m_header;
    QLineEdit* m_name;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QAbstractButton* m_dateBox;
    QAbstractButton* m_timeBox;
    DepositEntry* m_deposit;
    QPlainTextEdit* m_remarks;
    QLabel* m_nameErrorLabel;
    QLabel* m_dateErrorLabel;
    class Button* m_submit;
};

// Prints the reservation's receipt, with its card deposit's transaction when it has one; a failed
// read or print reaches the caller.
QCoro::Task<> printReservationReceiptOf(ProviderContainer& container, Reservation reservation);
