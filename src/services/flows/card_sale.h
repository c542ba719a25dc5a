#pragma once

// A card sale of one order, whichever screen takes the card: what is charged (amount, tip and
// surcharge in cents), how the card is taken, the sale on the configured terminal and the record
// it leaves on the order.
//
// A card is never charged twice: the window holds one CardSale per order (`cardSaleProvider`),
// shared by every screen that takes a card for it. While a sale is out, a second one is refused.
// A sale whose outcome is unknown (the terminal did not answer) is kept and sent again unchanged
// by the next attempt, which the terminal settles with a duplicate answer. An approval the order
// server did not take is kept and recorded again, without a new sale, unless the order server
// turns out to hold it already (looked up by its reference). A new reference follows only a
// decline or a recorded approval.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/order/card_order.h"
#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "models/orvo/payment/payment_response.h"
#include "platform/provider/provider.h"
#include "services/flows/card_journal.h"

struct TipsSetting;
class HeldOrder;
struct PosTerminalSetting;
class ProviderContainer;

class CardSale : public std::enable_shared_from_this<CardSale> {
public:
    // One sale as sent to the terminal.
    struct Sale {
        QString reference;
        qint64 amountCents = 0;  // without the tip, with the surcharge
        qint64 tipCents = 0;
        qint64 surchargeCents = 0;
        bool dineinOverride = true;            // the terminal asks for a tip
        std::optional<QString> invoiceNumber;  // the terminal's ticket, when the screen numbers it
        bool operator==(const Sale&) const = default;
    };

    // What a charge is made of: `baseCents` plus `surchargeCents` goes to the terminal as the
    // sale, `tipCents` as its tip.
    struct Amounts {
        qint64 baseCents = 0;
        qint64 surchargeCents = 0;
        qint64 tipCents = 0;
        bool operator==(const Amounts&) const = default;
    };

    // An approval as the terminal gave it, with the surcharge this system added.
    struct Approval {
        PaymentResponse response;
        qint64 surchargeCents = 0;
        CreditCardTransaction transaction() const;
        QString reference() const { return response.ecrRefNum.value_or(QString()); }
    };

    // Where approvals are recorded and looked up: the held order (HeldOrderLedger), the held card
    // order (CardOrderLedger), or a role's own record of them.
    class Ledger {
    public:
        virtual ~Ledger() = default;
        // Whether the order server holds a payment of the reference; none when it was not reached.
        virtual QCoro::Task<std::optional<bool>> lookUp(QString reference) = 0;
        // Records the approval; false when it is not recorded.
        virtual QCoro::Task<bool> record(Approval approval) = 0;
        // After a payment was found held: brings the screen's copy up to date; false when the
        // copy could not be had (the approval then waits).
        virtual QCoro::Task<bool> refresh() = 0;
        // What is left to pay once the approval is recorded; none when not known.
        virtual std::optional<qint64> balanceCents() const { return std::nullopt; }
    };

    enum class Result {
        Recorded,     // approved (now or before) and on the order
        NotRecorded,  // approved, but the order server did not take it: kept for the next attempt
        Declined,     // the terminal answered with a failure
        Unknown,      // the card may have been charged: the sale is kept and sent again next
        NotSent,      // the sale never reached the terminal (nor did it go when the journal could not keep it)
        Refused,      // another sale of the order is out
    };
    struct Outcome {
        Result result = Result::Refused;
        PaymentResult terminal;            // the terminal's answer, when a sale went out
        std::optional<Approval> approval;  // the approval, recorded or waiting
        bool recordedAgain = false;        // an earlier approval was recorded, no sale went out
        bool partial = false;              // the terminal approved less than the sale asked
        std::optional<Sale> sent;
        // Recorded: what the order still owes. Above 0 the order is not paid; the screen shows
        // this balance and the approval stays known in `approval`, never charged again.
        std::optional<qint64> balanceCents;
        bool recordedButNotPaid() const { return result == Result::Recorded && balanceCents && *balanceCents > 0; }
    };

    // How the card is taken.
    enum class Way {
        Demo,                 // the order takes the card itself (no order server): no terminal
        RecordAgain,          // an approval waits for its record: no card is taken
        CustomerDisplay,      // the customer display window runs the sale
        CustomerFacingPages,  // the customer-facing pages on this screen run it
        Terminal,             // the configured terminal, with a progress layer here
        Offline,              // no terminal: recorded as an offline payment
    };
    struct WayInputs {
        const PosTerminalSetting* setting = nullptr;
        bool paysOnSecondaryScreen = false;  // the customer display window can take it
        qint64 orderTipsCents = 0;
        qint64 orderTotalCents = 0;
        qint64 amountCents = 0;
    };
    // The way for a new charge. A kept sale or approval is settled where it went: on the
    // terminal, never handed to the customer's screens.
    Way way(const WayInputs& in) const;

    // The tip and signature steps: the terminal asks for them (as its settings say) except on a
    // dine-in order, whose tip comes later on the check.
    static bool promptsOnTerminal(const Order& order);
    // The receipt step: the card slip prints on its own unless the sales receipt carries it.
    static bool slipOnItsOwn(bool ccInSalesReceipt) { return !ccInSalesReceipt; }

    // The card surcharge on a base (below 0 counts as 0): fixed, or the percentage of the base
    // applied to the cents exactly and cut to the cent; none without tips settings, in a
    // cash-discount store or when only shown. The one surcharge rule of every role.
    static qint64 surchargeCents(const TipsSetting* tips, qint64 baseCents);
    // The surcharge a screen shows, also where it is only displayed (not charged); none in a
    // cash-discount store.
    static qint64 shownSurchargeCents(const TipsSetting* tips, qint64 baseCents);
    // The payment page's card tender: `amountCents` (capped at the balance) carries the order's
    // unpaid tips first; tips and gratuity carry no surcharge.
    static Amounts tenderAmounts(const TipsSetting* tips, const Order& order, qint64 amountCents);
    // The customer-facing pages: the partial payment or the balance without the order's own
    // tips, with the chosen tip added to them.
    static Amounts customerFacingAmounts(const TipsSetting* tips, const Order& order, qint64 paymentCents,
                                         bool isPartialPayment, qint64 chosenTipCents);
    // A card order: the tendered amount capped at the balance, its tips split out; no surcharge.
    static Amounts cardOrderAmounts(const CardOrder& order, qint64 tenderedCents);

    // Another window's unrecorded approval or sale of unknown outcome for this order (the
    // customer display's), kept here as if this window had taken it, with its journal entry:
    // the next attempt records it or sends the same sale again.
    void takeOver(std::optional<Sale> unsettled, std::optional<Approval> unrecorded);
    // What this sale holds went to another window (which keeps the journal entry from now on):
    // forgotten here without being settled.
    void handOver();

    // References: the microsecond clock in lower-case hexadecimal without its first digit (12
    // characters), or for card orders its 2nd to 13th decimal digits in upper-case hexadecimal.
    // Never the same twice in one run of the program.
    static QString newReference();
    static QString newCardOrderReference();

    using ReferenceMaker = std::function<QString()>;
    explicit CardSale(ReferenceMaker makeReference = &CardSale::newReference);
    ~CardSale();
    CardSale(const CardSale&) = delete;
    CardSale& operator=(const CardSale&) = delete;

    // Keeps this order's unrecorded approvals and unknown sales in `journal` before any screen
    // hears of them, and takes back what an earlier run left there for the order: a restart
    // keeps the one-sale rule. Another entry of the order (another window's sale) refuses a
    // new sale here.
    void attachJournal(std::shared_ptr<CardJournal> journal, QString orderId, bool cardOrder);

    // Where a sale goes: the configured terminal (none here), or a stand-in that answers without
    // one (the self-order roles' card test mode).
    using Terminal = std::function<QCoro::Task<PaymentResult>(Sale sale)>;
    void setTerminal(Terminal terminal) { m_terminal = std::move(terminal); }

    // A screen that numbers its sales its own way; a reference already sent is kept.
    void setReferenceMaker(ReferenceMaker makeReference)
    {
        m_makeReference = std::move(makeReference);
        if (!m_unsettled && !m_unrecorded) m_reference.clear();
    }

    // The sale the next attempt sends: the one of unknown outcome, else one of `amounts` under
    // the current reference.
    Sale next(const Amounts& amounts, bool dineinOverride, std::optional<QString> invoiceNumber = std::nullopt);
    // The reference the next new sale takes.
    QString reference();

    // Sends `proposed` (or the kept sale in its place) and records an approval in `ledger`; an
    // approval waiting to be recorded is recorded instead, without a sale. `approved` runs on an
    // approval before it is recorded (a screen takes its progress down).
    QCoro::Task<Outcome> charge(Sale proposed, std::shared_ptr<Ledger> ledger, std::function<void()> approved = {});
    // Whether the order takes the card itself, no terminal and no journal involved (the order
    // worked out here, without an order server): asked of the sale each time, as the window that
    // made it answers (`cardSaleProvider`); false for a sale made on its own.
    bool takesCardOnTheOrder() const { return m_onTheOrder && m_onTheOrder(); }
    void setTakesCardOnTheOrder(std::function<bool()> asks) { m_onTheOrder = std::move(asks); }
    // The held order takes a card payment of `cents` and its tip of `tipCents` itself (no
    // terminal, no order server).
    static QCoro::Task<> takeOnTheOrder(std::shared_ptr<HeldOrder> held, qint64 cents, qint64 tipCents);
    // A counter tender's `amountCents` taken on the order itself: it pays the order's tips first,
    // as the terminal's sale would.
    static QCoro::Task<> takeTenderOnTheOrder(std::shared_ptr<HeldOrder> held, Order order, qint64 amountCents);
    // No terminal: the charge is recorded as an offline payment (kept until it is recorded).
    QCoro::Task<Outcome> chargeOffline(qint64 saleCents, qint64 tipCents, std::shared_ptr<Ledger> ledger,
                                       std::function<void()> approved = {});

    // An approval of the order the order server has not recorded yet, kept in the program's
    // card journal by this window or another: until it is recorded (or staff void it) no other
    // tender takes the order.
    static std::optional<Approval> waitingApproval(const QString& orderId);

    // A sale or record of this order is out now.
    bool busy() const { return m_busy; }
    // Money of the order is held elsewhere (another window's journal entry): a sale is refused.
    bool heldElsewhere() const;
    std::optional<Sale> unsettledSale() const { return m_unsettled; }
    std::optional<Approval> unrecordedApproval() const { return m_unrecorded; }

private:
    // The approval a terminal's answer to `sale` makes: none when it names no amount. It carries
    // the sale's reference when the terminal echoed none; a partial one keeps the surcharge of
    // the part approved.
    static std::optional<Approval> approvalOf(const Sale& sale, PaymentResponse response);
    QCoro::Task<Outcome> record(Outcome outcome, std::shared_ptr<Ledger> ledger);
    QCoro::Task<bool> recordApproval(Approval approval, bool again, std::shared_ptr<Ledger> ledger);
    // False when the journal could not keep the entry.
    bool journalUnsettled();
    bool journalUnrecorded();
    void journalUnsettledOrUnrecorded();
    void journalSettled();
    CardJournal::Entry journalEntry(CardJournal::Kind kind);
    bool storeEntry(const CardJournal::Entry& entry);

    ReferenceMaker m_makeReference;
    Terminal m_terminal;
    std::function<bool()> m_onTheOrder;
    QString m_reference;
    bool m_renew = false;  // the next new sale takes a new reference
    bool m_busy = false;
    std::optional<Sale> m_unsettled;
    std::optional<Approval> m_unrecorded;
    std::shared_ptr<CardJournal> m_journal;
    QString m_orderId;
    bool m_cardOrder = false;
    QString m_entryId;  // this sale's journal entry
    qint64 m_entryCreatedMs = 0;
    std::optional<Sale> m_sending;  // out on the terminal now
};

// The held order's ledger: an approval counts as recorded once the order the server answered with
// holds its reference, or the server finds it by its reference; a successful call alone is not
// enough. `adjust` fills in what the screen adds to the transaction before it is recorded.
class HeldOrderLedger : public CardSale::Ledger {
public:
    explicit HeldOrderLedger(std::shared_ptr<HeldOrder> held, std::function<void(CreditCardTransaction&)> adjust = {});
    QCoro::Task<std::optional<bool>> lookUp(QString reference) override;
    QCoro::Task<bool> record(CardSale::Approval approval) override;
    QCoro::Task<bool> refresh() override;
    std::optional<qint64> balanceCents() const override;

private:
    std::shared_ptr<HeldOrder> m_held;
    std::function<void(CreditCardTransaction&)> m_adjust;
};

// The held card order's ledger; `answer` gets the card order the order server answered with.
class CardOrderLedger : public CardSale::Ledger {
public:
    explicit CardOrderLedger(std::shared_ptr<std::optional<CardOrder>> answer);
    QCoro::Task<std::optional<bool>> lookUp(QString reference) override;
    QCoro::Task<bool> record(CardSale::Approval approval) override;
    QCoro::Task<bool> refresh() override;
    std::optional<qint64> balanceCents() const override;

private:
    std::shared_ptr<std::optional<CardOrder>> m_answer;
};

// Another ledger whose approvals wait (for a signature, a name): nothing is recorded now, the
// approval stays kept; looking up and refreshing go to `inner`.
class RecordLaterLedger : public CardSale::Ledger {
public:
    explicit RecordLaterLedger(std::shared_ptr<CardSale::Ledger> inner) : m_inner(std::move(inner)) {}
    QCoro::Task<std::optional<bool>> lookUp(QString reference) override
    {
        return m_inner->lookUp(std::move(reference));
    }
    QCoro::Task<bool> record(CardSale::Approval approval) override;
    QCoro::Task<bool> refresh() override { return m_inner->refresh(); }
    std::optional<qint64> balanceCents() const override { return m_inner->balanceCents(); }

private:
    std::shared_ptr<CardSale::Ledger> m_inner;
};

// Which order a CardSale is for: an order, or a card order (whose references look different).
struct CardSaleKey {
    QString id;
    bool cardOrder = false;
    QString familyKey() const { return (cardOrder ? QStringLiteral("card-order:") : QStringLiteral("order:")) + id; }
};
// One CardSale per order in the window, kept for the window's life.
extern const ProviderFamily<CardSaleKey, Provider<std::shared_ptr<CardSale>>> cardSaleProvider;
// The window's CardSale of an order or card order.
std::shared_ptr<CardSale> cardSaleFor(ProviderContainer& container, const QString& orderId, bool cardOrder = false);

// The card slip of a recorded approval, as the order server keeps it (with the order's subtotal
// and tax); the payment stands whatever happens to its paper.
QCoro::Task<> printCardSlip(QPointer<ProviderContainer> container, CreditCardTransaction transaction, Order order);
