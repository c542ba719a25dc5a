#pragma once

// Card money the order server does not hold yet, on disk so it survives a crash: an approval
// the order server has not recorded, or a sale whose outcome is unknown (the card may have been
// charged); and money given back that is not recorded yet: a card voided or refunded on its
// terminal, a house-account refund posted for an order not yet voided, a gift-card order's cards
// voided in the cloud for a card order not yet voided. An entry is written before the screen hears of the approval and
// leaves only once the order server holds the record. One small file per entry, written atomically with mode 600; never
// a full card number, track data, expiry or name. A file that cannot be read back is set aside, never deleted. The
// journal is bounded: past its limit a new entry is refused (and logged) rather than growing without end, and whatever
// would have moved money under it is not sent. The writing program is named by a lock it holds while it runs, so a
// process id that a restart gave to another process never keeps an entry from being settled.

#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "models/orvo/payment/payment_response.h"

class CardJournal : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Unrecorded,      // approved on the terminal, not on the order server
        Unknown,         // sent to the terminal without an answer
        Voided,          // voided on the terminal, the void not on the order server
        Refunded,        // refunded on the terminal (`approval` holds its answer), not on the order server
        HouseRefunded,   // the order's house-account refunds posted, the order not yet reversed
        GiftCardVoided,  // a gift-card order's cards voided in the cloud, the card order not yet voided
        // A reservation's card deposit: `orderId` is depositKey(...).
        DepositTaking,     // its sale sent to the terminal without an answer
        DepositTaken,      // approved on the terminal, no reservation holds it yet
        DepositReturning,  // its rest sent back to the card without an answer
        DepositReturned,   // its rest back on the card; the cancellation not taken yet
        // Money posted to the order server or the cloud through MoneyPosting (a tip pool's
        // distribution, a payout, a card order's cloud step, a tender): `orderId` is its key.
        Posting,
        // A bar tab's card; `reference` is its pre-authorisation's, `approval` the terminal's
        // answer or, while none came, the terminal and transaction the step went to.
        TabAuthorising,  // its pre-authorisation sent without an answer
        TabAuthorised,   // pre-authorised on the terminal, the order not holding it yet
        TabRaising,      // raised by `amountCents`, sent without an answer
        TabRaised,       // raised on the terminal to `amountCents`, not recorded yet
        TabCapturing,    // its capture sent without an answer
        TabCaptured,     // captured on the terminal, the payment not on the order yet
    };
    // Money given back (the reversal flow settles those), not a sale's or a deposit's.
    static bool isGivenBack(Kind kind)
    {
        return kind == Kind::Voided || kind == Kind::Refunded || kind == Kind::HouseRefunded ||
               kind == Kind::GiftCardVoided;
    }
    // Posted in the cloud once: kept until its order is reversed, which only staff run again.
    static bool waitsForItsOrder(Kind kind) { return kind == Kind::HouseRefunded || kind == Kind::GiftCardVoided; }
    struct Entry {
        QString id;  // a UUID, the file's name
        Kind kind = Kind::Unknown;
        QString orderId;
        bool cardOrder = false;
        QString reference;
        qint64 amountCents = 0;  // the sale as sent, with the surcharge, without the tip
        qint64 tipCents = 0;
        qint64 surchargeCents = 0;
        bool dineinOverride = true;
        std::optional<QString> invoiceNumber;
        qint64 createdMs = 0;
        qint64 ownerPid = 0;  // the process that wrote it (all an older version names)
        // The lock the writing program holds while it runs (a UUID naming its file under the
        // journal's "owners" folder); empty in entries of older versions.
        QString owner;
        QString staff;  // whom a void or refund is recorded under
        QString card;   // a void's or refund's card, its last four
        // The terminal's approval (Unrecorded, Refunded, DepositTaken, a refund's DepositReturned),
        // with the card number cut to its last four.
        std::optional<PaymentResponse> approval;
        // A deposit's return: the share kept, and the order server's reference of the recorded
        // refund or void (none until it is recorded).
        qint64 withheldCents = 0;
        std::optional<QString> adjustmentId;
        bool byRefund = false;  // a deposit's return given back as a refund (else a void)
        // A posting sent whose answer is not known yet (it may have gone through): settled by a
        // look-up or by staff before anything is sent again.
        bool pending = false;
        QString what;          // what staff check, in their words; never card data
        QString match;         // what a look-up finds the posting by on the far side
        qint64 baseCents = 0;  // what the far side held before it, for a look-up
    };
    static bool isDeposit(Kind kind)
    {
        return kind == Kind::DepositTaking || kind == Kind::DepositTaken || kind == Kind::DepositReturning ||
               kind == Kind::DepositReturned;
    }
    static bool isBarTab(Kind kind) { return kind >= Kind::TabAuthorising && kind <= Kind::TabCaptured; }
    // The key a deposit is journalled under: a reservation's id, or a booking's reference.
    static QString depositKey(const QString& id) { return QStringLiteral("reservation/") + id; }

    // Entries and sizes past these are refused.
    static constexpr int kMaxEntries = 256;
    static constexpr qint64 kMaxEntryBytes = 16 * 1024;

    explicit CardJournal(QString folder, QObject* parent = nullptr);

    const QString& folder() const { return m_folder; }
    // Writes (or replaces) the entry; false when it could not be kept on disk.
    bool store(const Entry& entry);
    void remove(const QString& id);
    // Every readable entry, oldest first; damaged files are set aside.
    QList<Entry> load();
    // The sale (or deposit) entries kept under an order's id (a deposit's key); postings and a bar
    // tab's entries (`tabEntriesOf`) are not sales.
    QList<Entry> entriesOf(const QString& orderId, bool cardOrder);
    QList<Entry> tabEntriesOf(const QString& orderId);
    // The money given back, of one reference (or every one when empty), not yet recorded.
    QList<Entry> reversalsOf(Kind kind, const QString& reference = QString());
    // Whether such an entry other than `exceptId`, or a bar tab's capture, holds money of the order.
    bool holdsOther(const QString& orderId, bool cardOrder, const QString& exceptId);

    // Takes an entry for this program: false when a sale or settling here has it already, or
    // another running program wrote it (one that holds the entry's owner lock; for an entry of
    // an older version, a program of ours under its process id that ran when it was written).
    // `release` gives it back.
    bool claim(const Entry& entry);
    void release(const QString& id);

    // What the journal may keep of a terminal's answer.
    static PaymentResponse stripped(const PaymentResponse& response);
    static QString newId();
    // A new entry of `kind` for the order, made now under a new id.
    static Entry newEntry(Kind kind, const QString& orderId, const QString& reference, qint64 cents);

    // The program's journal, in its data folder.
    static std::shared_ptr<CardJournal> shared();
    // Tests point the program's journal elsewhere (none: back to the data folder).
    static void setSharedForTesting(std::shared_ptr<CardJournal> journal);

signals:
    // An entry was written or removed.
    void changed();

private:
    QString pathFor(const QString& id) const;
    void setAside(const QString& path, const QString& why);

    QString m_folder;
    QSet<QString> m_claimed;
};
