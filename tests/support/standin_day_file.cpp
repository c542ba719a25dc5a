// The stand-in's day in a JSON file: orders with their payments, card records, bar-tab
// authorisations, payouts, tip pools, shifts, online orders, reservations, close-outs and which
// terminal holds which order. Written after every change and read back at start, so a stand-in
// started again goes on with the day. The event key is not kept: it is made new each start.

#include "support/standin_order_server.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "services/orvo/demo_order.h"
#include "support/standin_call.h"

using namespace standin;

namespace {

// readDay() accepts only this exact number. Raising it makes files of the earlier layout refused
// as a whole, and keepDayIn() then leaves them as they are.
constexpr int kDayVersion = 1;

Json texts(const QStringList& list)
{
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped.
QStringList textsOf(const Json& day, const char* key)
{
    QStringList out;
    if (const auto it = day.find(key); it != day.end() && it->is_array())
        for (const Json& s : *it)
            if (s.is_string()) out << QString::fromStdString(s.get<std::string>());
    return out;
}

const Json& listOf(const Json& day, const char* key)
{
    // Static because the function returns a reference, which must stay valid after the call when
    // the key is missing. Otherwise the reference points into `day`, which must outlive its use.
    static const Json empty = Json::array();
    const auto it = day.find(key);
    return it != day.end() && it->is_array() ? *it : empty;
}

Json textMap(const QMap<QString, QString>& map)
{
    Json out = Json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it) out[it.key().toStdString()] = it.value().toStdString();
    return out;
}

std::string timeText(const DateTime& t)
{
    return t.toIso8601String().toStdString();
}

// Gives nullopt when the key is missing, so each caller picks its own fallback: the present time
// for a start, none for the end of a shift.
std::optional<DateTime> timeIn(const Json& j, const char* key)
{
    const auto text = textOf(j, key);
    return text ? DateTime::parse(*text) : std::nullopt;
}

}  // namespace

// The counterpart of readDay(): both spell the keys out by hand, so a member added or renamed here
// needs the same change there, or it is lost at the next start.
Json StandinOrderServer::dayJson() const
{
    Json day = Json::object();
    day["version"] = kDayVersion;
    Json orders = Json::array();
    for (const Order& o : m_book.all()) orders.push_back(o.toJson());
    day["orders"] = orders;
    day["nextNumber"] = m_nextNumber;
    // Only the map from order to terminal is written; readDay() rebuilds the opposite one from it.
    day["locks"] = textMap(m_locks);
    day["bySeat"] = texts(m_bySeat);
    day["cleared"] = texts(m_cleared);
    day["checkRequested"] = texts(m_checkRequested);
    day["closeouts"] = texts(m_closeouts);
    Json cards = Json::array();
    for (const CardRecord& r : m_cards)
        cards.push_back({{"reference", r.reference.toStdString()},
                         {"orderId", r.orderId.toStdString()},
                         {"cents", r.cents},
                         {"tipCents", r.tipCents},
                         {"voided", r.voided},
                         {"body", r.body}});
    day["cards"] = cards;
    Json auths = Json::array();
    for (const CcTransactionResponse& a : m_auths) auths.push_back(a.toJson());
    day["auths"] = auths;
    day["batched"] = texts(m_batched);
    Json payouts = Json::array();
    for (const Payout& p : m_payouts) payouts.push_back(p.toJson());
    day["payouts"] = payouts;
    Json pools = Json::array();
    for (const TipPoolEntry& p : m_tipPools) {
        Json shares = Json::array();
        // Each pair becomes an object, so a share of 500 cents for "Ann" is written as {"staff":
        // "Ann", "cents": 500}.
        for (const auto& [staff, cents] : p.contributions)
            shares.push_back({{"staff", staff.toStdString()}, {"cents", cents}});
        pools.push_back({{"id", p.id.toStdString()},
                         {"name", p.name.toStdString()},
                         {"description", p.description.toStdString()},
                         {"created", timeText(p.created)},
                         {"contributions", shares}});
    }
    day["tipPools"] = pools;
    Json shifts = Json::array();
    for (const ClockEntry& e : m_clock) {
        Json s = {{"id", e.id.toStdString()},
                  {"staffId", e.staffId},
                  {"in", timeText(e.in)},
                  {"tipShare", e.tipShare},
                  {"tipPoolShare", e.tipPoolShare}};
        // A shift still running has no "out" key at all, and its absence is what reads back as not
        // clocked out.
        if (e.out) s["out"] = timeText(*e.out);
        shifts.push_back(s);
    }
    day["shifts"] = shifts;
    Json clockedOut = Json::array();
    for (int staff : m_clockedOut) clockedOut.push_back(staff);
    day["clockedOut"] = clockedOut;
    Json reservations = Json::array();
    for (const Json& r : m_reservations) reservations.push_back(r);
    day["reservations"] = reservations;
    Json amounts = Json::object();
    for (auto it = m_amountOf.cbegin(); it != m_amountOf.cend(); ++it) amounts[it.key().toStdString()] = it.value();
    day["amountOf"] = amounts;
    Json splits = Json::object();
    for (auto it = m_splitFrom.cbegin(); it != m_splitFrom.cend(); ++it)
        splits[it.key().toStdString()] = it.value().toJson();
    day["splitFrom"] = splits;
    Json checkLines = Json::object();
    for (auto it = m_checkLines.cbegin(); it != m_checkLines.cend(); ++it)
        checkLines[it.key().toStdString()] = texts(it.value());
    day["checkLines"] = checkLines;
    return day;
}

// Most lists are appended to and maps are filled in without being cleared first, so this expects a
// server whose day is still empty. Missing keys are tolerated and leave their part of the day
// empty or at its default.
bool StandinOrderServer::readDay(const Json& day)
{
    // Comes before any member is touched, so a refused file leaves the server as it was. It also
    // catches text that failed to parse, since that result is not an object.
    if (!day.is_object() || !day.contains("version") || day["version"] != kDayVersion) return false;
    for (const Json& o : listOf(day, "orders")) m_book.keep(Order::fromJson(o));
    // Never below 1: a missing number, 0 or -5 all start the count at 1.
    m_nextNumber = std::max<qint64>(1, numberOf(day, "nextNumber").value_or(1));
    if (const auto locks = day.find("locks"); locks != day.end() && locks->is_object())
        for (const auto& [order, terminal] : locks->items())
            if (terminal.is_string()) {
                m_locks[QString::fromStdString(order)] = QString::fromStdString(terminal.get<std::string>());
                // The same lock seen from the terminal: "12": "till-7" gives m_locks["12"] =
                // "till-7" and m_held["till-7"] = "12". Should one terminal appear under two
                // orders, the later entry wins here while m_locks keeps both.
                m_held[QString::fromStdString(terminal.get<std::string>())] = QString::fromStdString(order);
            }
    m_bySeat = textsOf(day, "bySeat");
    m_cleared = textsOf(day, "cleared");
    m_checkRequested = textsOf(day, "checkRequested");
    m_closeouts = textsOf(day, "closeouts");
    for (const Json& r : listOf(day, "cards"))
        m_cards.append({textOf(r, "reference").value_or(QString()), textOf(r, "orderId").value_or(QString()),
                        qint64(numberOf(r, "cents").value_or(0)), qint64(numberOf(r, "tipCents").value_or(0)),
                        r.value("voided", false), r.value("body", Json())});
    for (const Json& a : listOf(day, "auths")) m_auths.append(CcTransactionResponse::fromJson(a));
    m_batched = textsOf(day, "batched");
    for (const Json& p : listOf(day, "payouts")) m_payouts.append(Payout::fromJson(p));
    for (const Json& p : listOf(day, "tipPools")) {
        TipPoolEntry pool;
        pool.id = textOf(p, "id").value_or(QString());
        pool.name = textOf(p, "name").value_or(QString());
        pool.description = textOf(p, "description").value_or(QString());
        // A pool without a creation time takes the present one, as a shift without a start does
        // below.
        pool.created = timeIn(p, "created").value_or(Clock::current().now());
        for (const Json& s : listOf(p, "contributions"))
            pool.contributions.append(
                {textOf(s, "staff").value_or(QString()), qint64(numberOf(s, "cents").value_or(0))});
        m_tipPools.append(pool);
    }
    for (const Json& s : listOf(day, "shifts")) {
        ClockEntry e;
        e.id = textOf(s, "id").value_or(QString());
        e.staffId = int(numberOf(s, "staffId").value_or(0));
        e.in = timeIn(s, "in").value_or(Clock::current().now());
        // No fallback here, unlike the start: a made-up end would close a shift that is still
        // running.
        e.out = timeIn(s, "out");
        e.tipShare = s.value("tipShare", Json());
        e.tipPoolShare = s.value("tipPoolShare", Json());
        m_clock.append(e);
    }
    for (const Json& staff : listOf(day, "clockedOut"))
        if (staff.is_number_integer()) m_clockedOut.append(staff.get<int>());
    for (const Json& r : listOf(day, "reservations")) m_reservations.append(r);
    if (const auto amounts = day.find("amountOf"); amounts != day.end() && amounts->is_object())
        for (const auto& [id, cents] : amounts->items())
            if (cents.is_number_integer()) m_amountOf[QString::fromStdString(id)] = cents.get<qint64>();
    if (const auto splits = day.find("splitFrom"); splits != day.end() && splits->is_object())
        for (const auto& [group, order] : splits->items())
            m_splitFrom[QString::fromStdString(group)] = Order::fromJson(order);
    if (const auto checks = day.find("checkLines"); checks != day.end() && checks->is_object())
        for (const auto& [id, lines] : checks->items()) {
            QStringList ids;
            // The array is rebuilt entry by entry, skipping what is not a string, so a check can
            // come back with an empty list but keeps its key.
            for (const Json& l : lines)
                if (l.is_string()) ids << QString::fromStdString(l.get<std::string>());
            m_checkLines[QString::fromStdString(id)] = ids;
        }
    return true;
}

// Meant for start-up, before ids are handed out and orders taken. The result is true when the day
// was read from the file, or when a new file could be created.
bool StandinOrderServer::keepDayIn(const QString& path)
{
    // Must be set before the first save, because saveDay() does nothing while the path is empty.
    m_dayFile = path;
    QFile file(path);
    if (!file.exists()) {
        // Writing the new file at once shows a path that cannot be written now rather than at the
        // first change. saveDay() reports nothing, so the file's existence is the test.
        saveDay();
        return QFileInfo::exists(path);
    }
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = file.readAll();
    // The last argument turns off exceptions: broken text gives a discarded value, which readDay()
    // refuses.
    const Json day = Json::parse(text.toStdString(), nullptr, false);
    if (!readDay(day)) {
        m_dayFile.clear();  // never written over: it may be another program's file
        return false;
    }
    // The ids made from now on come after every id of the day read (the stand-in's ids are a count).
    qint64 highest = 0;
    // Searches the raw text, so ids at any depth are found without knowing the layout. It matches
    // keys ending in "id" in either case whose value is a quoted string of one to seven digits:
    // "orderId": "42" counts as 42, while "cu-7", an unquoted 5 and an eight-digit string do not
    // match. The seven-digit limit also bounds the loop below.
    static const QRegularExpression ids(QStringLiteral("\"\\w*[iI][dD]\"\\s*:\\s*\"(\\d{1,7})\""));
    for (auto it = ids.globalMatch(QString::fromUtf8(text)); it.hasNext();)
        highest = std::max(highest, it.next().captured(1).toLongLong());
    // Uses up ids until the count reaches the highest one read: with 42 in the file and 10 the
    // last id made, it takes 11 to 42 and the next order gets 43. Without this a new id could
    // equal one already in the day. At least one id is used up even when none was found.
    while (demoorder::nextId().toLongLong() < highest) {
    }
    return true;
}

// Writes the whole day anew each time. Failures are silent, and a server that was given no file,
// or whose file was refused, returns at once.
void StandinOrderServer::saveDay() const
{
    if (m_dayFile.isEmpty()) return;
    // QSaveFile writes to a temporary file beside the target, so returning early or stopping half
    // way leaves the previous day intact.
    QSaveFile out(m_dayFile);
    // Owner-only: the day holds guests' names and phones.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) return;
    out.write(dump(dayJson()));
    // Only this puts the new file in place of the old one, and it does not do so if a write
    // failed; without the call the new text would be discarded.
    out.commit();
}
