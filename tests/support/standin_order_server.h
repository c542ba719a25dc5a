#pragma once

// A stand-in for the store's order server: a stateful fake that speaks its HTTP API on a
// loopback address and keeps what the terminals send it, starting from the shipped demo store's
// configuration. Roads and a person trying a role run against it.
//
// What it keeps and how it answers:
// - Orders with their lines (a menu row at a quantity), special requests, discounts,
//   surcharges and payments, lines composed with options or combo choices (built from the menu
//   the process applied, as the demo builds them; refused while no terminal of this process has
//   applied one, as in `korvessa_standin` alone). Line and order money is the demo's own computation (one "Tax" line
//   at 8.875 %, in integer cents). Where the real server's arithmetic is not known it does the plainest thing: a line's
//   discount or surcharge (a percentage of the line's subtotal, or an amount) comes off or goes on the order's subtotal
//   untaxed, and an order discount or surcharge (a percentage of that subtotal, or an amount) off or on the total
//   untaxed; a line sits on the seat it was added on (0, the shared seat, unless the terminal names one), and an order
//   switched to ordering by seat has a seat for each guest; a split gives the demo's checks, one by seat a check for
//   each seat with lines.
// - The store's default preparation minutes are its configured pickup minutes.
// - Order numbers from 1 up; a terminal (its "pos_id" header) holds at most one order, and an
//   order is held by one terminal at a time: a lock asked by a second terminal is refused with
//   status 400 and the message `kLockedMessage`.
// - Parties at the tables (each dine-in or bar order at a table is a party, a paid one until
//   the table is cleared), card records found again by reference, close-out times; the order
//   and card lists are answered from what it holds.
// - Bar tabs' pre-authorisations under the terminal's reference; a raise sets what the card holds,
//   and a capture pays the balance, what it takes beyond it being the tip. A card void takes its
//   payment off the order (due again); a tip adjust sets the record's and its payment's tip; a
//   batch closes the records of the terminals named. Payouts, tip pools (a clock-out's pool
//   shares go in, a distribution comes out, never beyond the balance) and time clock entries.
//   Every staff member counts as clocked in but one whose shift the time clock ended.
// - The sales summary and the close-out from the orders made in the span asked: sales, tax,
//   tips, discounts and surcharges of the orders neither void nor combined, cash and card as
//   paid, payouts not voided, cash left as cash in less payouts.
// - After each change it sends on its event channel (the same port, "/ws/<device>", frames
//   encrypted with `eventKey()`) to every terminal: "ORDER_SAVED" with the order's id,
//   "FLOORPLAN" or "BARPLAN" when a table's party changed.
// - A request it does not know gets 404 and is listed in `unknown()`.
//
// Faults can be asked per path and per nth request: late answers, a connection dropped after
// acting, a 5xx without acting, a reply cut in half after acting.
//
// How late is late: it acts on a request when it comes (its events go out then) and holds a late
// answer on its answer clock (`clock()`). A test's bounded wait that finds the program quiet
// jumps that clock to the next held answer, so a road on a slow stand-in keeps the order of events
// of a server as late and runs in seconds; the program's own timers keep real time (answer_clock.h).
// Answers to another process (a road's second window) are held on the same clock and come when
// the road's waits find this process quiet, that process's own timers unseen. The other faults
// act at once and rely on no timer. With nobody waiting (`korvessa_standin`), a late answer comes
// on real time.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "models/general/floor_section/floor_section.h"
#include "models/general/menu/menu.h"
#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payout/payout.h"
#include "models/orvo/summary/summary_order.h"
#include "services/orvo/demo_order_book.h"
#include "support/answer_clock.h"
#include "support/fake_order_server.h"
#include "utils/date_time.h"

class FakeEventChannel;
struct Data;

class StandinOrderServer : public QObject {
    Q_OBJECT
public:
    static constexpr char kLockedMessage[] = "This order is open on another terminal.";

    struct Fault {
        enum class Kind {
            Late,             // acts, then answers `delayMs` later on the answer clock
            DropAfterActing,  // acts, then closes the connection without an answer
            ServerError,      // answers 500 without acting
            CutAfterActing,   // acts, then sends half of the answer and closes
        };
        Kind kind = Kind::Late;
        QByteArray path;  // the request path, as sent; empty: every path
        int nth = 0;      // 0: every matching request; n: only the nth of them (from 1)
        int delayMs = 2000;
    };

    // What a terminal's card sale left: the record kept under its reference.
    struct CardRecord {
        QString reference;
        QString orderId;
        qint64 cents = 0;
        qint64 tipCents = 0;
        bool voided = false;
        Json body;  // as the terminal posted it
    };

    explicit StandinOrderServer(QObject* parent = nullptr);
    ~StandinOrderServer() override;

    bool listen(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 0);
    // The same server on a second port: the terminals' print service port (the order port + 1).
    bool listenAlso(const QHostAddress& address, quint16 port);
    // Stops listening and drops every connection and event channel, as a server that stops does.
    void stop();
    quint16 port() const;
    QHostAddress address() const;
    // The key of the event channel's frames (AES-256), made at random once a process.
    QByteArray eventKey() const { return m_key; }
    QString eventKeyBase64() const { return QString::fromLatin1(m_key.toBase64()); }
    FakeEventChannel& eventChannel() { return *m_events; }
    // The clock its late answers are held on.
    AnswerClock& clock() { return m_answerClock; }

    // Makes the program of this process's names a terminal of the demo store's branch whose order
    // server is at `serverIp`, as a sign-in and the start-up page leave one: its preferences (out
    // of demo mode, named after its computer, as the stand-in names a terminal) and the
    // event-channel key in its configuration folder (owner-only). Opens the preference store
    // when it is not open. False when either could not be written. `terminalName` names a
    // second terminal of one machine; the computer's name when empty.
    static bool prepareTerminal(const QString& serverIp, const QString& eventKeyBase64,
                                const QString& terminalName = {});

    void addFault(Fault fault) { m_faults.push_back({std::move(fault), 0}); }
    void clearFaults() { m_faults.clear(); }
    // Off: no "ORDER_SAVED" goes out, so a terminal shows only what the answers to its own requests hold.
    void tellSaves(bool on) { m_tellSaves = on; }

    // What it holds.
    QList<Order> orders() const { return m_book.all(); }
    std::optional<Order> order(const QString& id) const { return m_book.find(id); }
    QString heldBy(const QString& orderId) const { return m_locks.value(orderId); }
    const QList<CardRecord>& cardRecords() const { return m_cards; }
    // Requests: every one as it came, and those it did not know ("METHOD path").
    const QList<FakeOrderServer::Request>& requests() const { return m_http.requests(); }
    const QStringList& unknown() const { return m_unknown; }
    int countOf(const QByteArray& method, const QByteArray& path) const;

    // Another terminal's steps, as its requests would make them (for roads with two terminals).
    bool lockFor(const QString& terminal, const QString& orderId);
    void releaseFor(const QString& terminal);
    std::optional<Order> changeAs(const QString& terminal, const QString& orderId,
                                  const std::function<void(Order&)>& change);

signals:
    // Each request as it is answered: "METHOD path" and the status of the answer.
    void answered(const QString& request, int status);

private:
    struct Call;
    struct Reply {
        int status = 200;
        QByteArray body;
    };
    using Route = std::function<Reply(Call&)>;

    std::optional<FakeOrderServer::Answer> answer(const FakeOrderServer::Request& request);
    Reply route(Call& call);
    void addRoutes();
    void on(const char* method, const char* path, Route route);
    void onPrefix(const char* method, const char* prefix, Route route);

    // The terminal's held order; none when it holds none.
    std::optional<Order> heldOf(const QString& terminal) const;
    Reply orderReply(const Order& order) const;
    Reply heldReply(Call& call, const std::function<bool(Order&)>& change);
    void keep(const Order& order, const QString& terminal = {});
    // Told to every terminal, the one that made the change too.
    void changed(const Order& order);
    Order priced(Order order) const;
    // `now`'s lines back on the seats they sat on in `was`, a line new to it on `newSeat`.
    Order onSeats(const Order& was, Order now, int newSeat) const;
    Order newOrderFor(const QString& terminal);
    std::optional<MenuMenuItem> rowOf(int menuId, int itemId) const;
    bool seatedAt(const Order& order, const QString& table) const;
    QString tableStatusOf(const Order& order) const;
    QList<Party> partiesAt(const QString& table, bool bar) const;
    QList<FloorSectionTable> tablesOf(const FloorSection& section) const;

    AnswerClock m_answerClock;
    FakeOrderServer m_http;
    std::unique_ptr<FakeOrderServer> m_second;
    FakeEventChannel* m_events;
    QByteArray m_key;
    QByteArray m_data;                    // the store configuration document
    std::shared_ptr<const Data> m_store;  // the same, read
    demoorder::Book m_book;
    QMap<QString, QString> m_locks;  // order id -> terminal
    QMap<QString, QString> m_held;   // terminal -> order id
    QStringList m_bySeat;            // orders switched to ordering by seat
    qint64 m_nextNumber = 1;
    QList<CardRecord> m_cards;
    QStringList m_cleared;  // orders whose table was cleared
    QStringList m_checkRequested;
    QStringList m_closeouts;
    DateTime m_dayStart;
    QStringList m_unknown;
    std::map<std::pair<QByteArray, QByteArray>, Route> m_exact;
    QList<std::pair<std::pair<QByteArray, QByteArray>, Route>> m_prefixed;
    std::vector<std::pair<Fault, int>> m_faults;
    bool m_tellSaves = true;

    // ---- composed lines, bar tabs, card records' life, payouts, tip pools, the time clock and
    // the day's reports (standin_dayend_routes.cpp)
public:
    // A time clock entry: one shift of a staff member, open until clocked out.
    struct ClockEntry {
        QString id;
        int staffId = 0;
        DateTime in;
        std::optional<DateTime> out;
        Json tipShare;      // as the clock-out sent it: [{"staffID", "amount"}]
        Json tipPoolShare;  // [{"tipPoolID", "amount"}]
    };
    struct TipPoolEntry {
        QString id;
        QString name;
        QString description;
        DateTime created;
        QList<std::pair<QString, qint64>> contributions;  // staff, cents (a distribution: below 0)
        qint64 balanceCents() const;
    };
    // The store's configuration changed before a terminal reads it (a setting the demo store
    // leaves off, say).
    void configure(const std::function<void(Json& data)>& change);
    // A tip pool the store set up before the road (the demo store has none).
    QString addTipPool(const QString& name, const QString& description = {});
    const QList<TipPoolEntry>& tipPools() const { return m_tipPools; }
    QList<Payout> payouts() const { return m_payouts; }
    const QList<ClockEntry>& clockEntries() const { return m_clock; }
    // The bar tabs' pre-authorisations, as last raised or captured.
    const QList<CcTransactionResponse>& authorisations() const { return m_auths; }
    QStringList batched() const { return m_batched; }
    // The figures the close-out answers for orders and payouts made since `from` (every one
    // made so far when none).
    Json closeoutOf(const std::optional<DateTime>& from, const std::optional<DateTime>& to, const QString& staff = {},
                    const QString& terminal = {}) const;
    QList<SummaryOrder> summaryOf(const std::optional<DateTime>& from, const std::optional<DateTime>& to) const;

private:
    void addDayEndRoutes();
    void addComposedLineRoutes();
    void addBarTabRoutes();
    void addCardLifeRoutes();
    void addPayoutRoutes();
    void addTipPoolRoutes();
    void addTimeClockRoutes();
    void addReportRoutes();
    Json cardJson(const CardRecord& record) const;
    QString staffNameOf(int staffId) const;
    bool clockedIn(int staffId) const;
    QList<Order> ordersIn(const std::optional<DateTime>& from, const std::optional<DateTime>& to) const;

    QList<CcTransactionResponse> m_auths;
    QStringList m_batched;  // card references
    QList<Payout> m_payouts;
    QList<TipPoolEntry> m_tipPools;
    QList<ClockEntry> m_clock;
    QList<int> m_clockedOut;  // staff whose last entry ended: no longer counted as clocked in

    // The staff calls of the table side (standin_self_order_routes.cpp).
public:
    // The bodies of POST "/v2/notification" as they came, oldest first.
    const QList<Json>& notifications() const { return m_notifications; }

private:
    // Kept, answered with its id, and raised on the event channel as an event of the request's
    // "notificationType" for its "posIDs" (every terminal when none).
    Reply notified(const Json& body);
    QList<Json> m_notifications;

    // The split by amount (standin_split_routes.cpp): each check of a
    // split by amount owes its amount, whatever its lines. A dine-in order at a table off every
    // floor section is a temporary table's.
    void addSplitRoutes();
    bool pricedByAmount(Order& order) const;
    bool isStanding(const Order& order) const;
    QMap<QString, qint64> m_amountOf;  // check id -> cents

    // The manager's day (standin_manager_routes.cpp): line discounts, surcharges, comps, prices
    // and seats, Undo Split, online orders, reservations, promotion codes, the working staff and
    // the order check.
public:
    // An online order as a platform hands it over: new, without a number until accepted. Its id.
    QString addOnlineOrder(const QString& platform, const QString& customerName,
                           const QList<std::pair<int, int>>& items,
                           const QString& orderType = QStringLiteral("pickup"));
    QList<Json> reservations() const { return m_reservations; }

private:
    void addManagerRoutes();
    void addOnlineOrderRoutes();
    void addReservationRoutes();
    // The line's own discounts and surcharges worked out on its subtotal; the cents they come to.
    std::pair<qint64, qint64> lineAdjustments(Order& order) const;
    QList<Json> m_reservations;  // as the terminals see them
    // A split's checks as made: the order before it, by group, and each check's lines then.
    QMap<QString, Order> m_splitFrom;
    QMap<QString, QStringList> m_checkLines;

    // Everything else the terminals can ask (standin_other_routes.cpp): plain answers or a
    // refusal naming what the stand-in does not keep.
    void addOtherRoutes();

    // The day in a file (standin_day_file.cpp).
public:
    // Keeps the day in `path` after every change and reads it back now when it is there. False when
    // the file is there but cannot be read as a day.
    bool keepDayIn(const QString& path);
    // Every nth answer (from the nth) is dropped after acting; 0: none.
    void loseEveryNth(int n) { m_loseEvery = n; }
    // Every answer comes `ms` late.
    void slowBy(int ms) { addFault({Fault::Kind::Late, {}, 0, ms}); }

private:
    Json dayJson() const;
    bool readDay(const Json& day);
    void saveDay() const;
    QString m_dayFile;
    int m_loseEvery = 0;
    int m_answerCount = 0;
};
