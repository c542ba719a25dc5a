#include "services/flows/card_journal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "extensions/string_extension.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

const QString kSuffix = QStringLiteral(".card");
constexpr int kVersion = 1;

std::mutex g_sharedLock;
std::shared_ptr<CardJournal> g_shared;

constexpr std::pair<CardJournal::Kind, const char*> kKinds[] = {
    {CardJournal::Kind::Unrecorded, "unrecorded"},
    {CardJournal::Kind::Unknown, "unknown"},
    {CardJournal::Kind::Voided, "voided"},
    {CardJournal::Kind::Refunded, "refunded"},
    {CardJournal::Kind::HouseRefunded, "house-refunded"},
    {CardJournal::Kind::GiftCardVoided, "gift-card-voided"},
    {CardJournal::Kind::DepositTaking, "depositTaking"},
    {CardJournal::Kind::DepositTaken, "depositTaken"},
    {CardJournal::Kind::DepositReturning, "depositReturning"},
    {CardJournal::Kind::DepositReturned, "depositReturned"},
    {CardJournal::Kind::Posting, "posting"},
    {CardJournal::Kind::TabAuthorising, "tabAuthorising"},
    {CardJournal::Kind::TabAuthorised, "tabAuthorised"},
    {CardJournal::Kind::TabRaising, "tabRaising"},
    {CardJournal::Kind::TabRaised, "tabRaised"},
    {CardJournal::Kind::TabCapturing, "tabCapturing"},
    {CardJournal::Kind::TabCaptured, "tabCaptured"},
};

const char* kindText(CardJournal::Kind kind)
{
    for (const auto& [k, text] : kKinds)
        if (k == kind) return text;
    return "unknown";
}
std::optional<CardJournal::Kind> kindOf(const QString& text)
{
    for (const auto& [k, t] : kKinds)
        if (text == QLatin1String(t)) return k;
    return std::nullopt;
}

// The programs that write entries, each named by a lock it holds while it runs: one file per
// program under the journal's "owners" folder. A lock outlives neither its program nor a power
// cut, where a process id may be given to any other process.
const QString kOwners = QStringLiteral("owners");

std::mutex g_ownersLock;

// This run's owner name, the same in every journal it writes.
const QString& ownOwner()
{
    static const QString owner = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return owner;
}

QString ownerLockPath(const QString& folder, const QString& owner)
{
    return QDir(folder).filePath(kOwners + QLatin1Char('/') + owner + QStringLiteral(".lock"));
}

// Holds this program's lock in `folder` for the rest of the run; false when it cannot be had.
bool holdOwnLock(const QString& folder)
{
    static std::map<QString, std::unique_ptr<QLockFile>> held;
    std::lock_guard lock(g_ownersLock);
    const QString key = QDir(folder).absolutePath();
    if (held.count(key)) return true;
    // A journal whose folder went (a test's) lets its lock go.
    for (auto i = held.begin(); i != held.end();) i = QFileInfo::exists(i->first) ? std::next(i) : held.erase(i);
    const QString owners = QDir(folder).filePath(kOwners);
    if (!QDir().mkpath(owners)) return false;
    QFile::setPermissions(owners, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto file = std::make_unique<QLockFile>(ownerLockPath(folder, ownOwner()));
    if (!file->tryLock(0)) return false;
    held.emplace(key, std::move(file));
    return true;
}

// Whether the program named `owner` still holds its lock in `folder`.
bool ownerLockHeld(const QString& folder, const QString& owner)
{
    static QSet<QString> gone;  // owners found ended; a name is never used again
    std::lock_guard lock(g_ownersLock);
    if (gone.contains(owner)) return false;
    // A running owner's file is there before any entry names it.
    const QString path = ownerLockPath(folder, owner);
    if (!QFileInfo::exists(path)) {
        gone.insert(owner);
        return false;
    }
    QLockFile probe(path);
    // The lock itself decides, never the age of its file or the process id written in it.
    probe.setStaleLockTime(1);
    if (!probe.tryLock(0)) {
        if (probe.error() != QLockFile::LockFailedError)
            LogService::error(
                QStringLiteral("CardJournal: owner %1 cannot be told apart from a running one").arg(owner));
        return true;
    }
    probe.unlock();
    gone.insert(owner);
    return false;
}

#ifdef Q_OS_LINUX
// When a process started, in ms since the epoch; none when it cannot be read.
std::optional<qint64> startedMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile system(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly)) return std::nullopt;
    // The name in brackets may hold spaces: the start (in clock ticks after boot) is the 20th field after it.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
    if (!ok) return std::nullopt;
    qint64 bootS = -1;
    for (const QByteArray& l : system.readAll().split('\n'))
        if (l.startsWith("btime ")) bootS = l.mid(6).trimmed().toLongLong(&ok);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (bootS < 0 || !ok || perSecond <= 0) return std::nullopt;
    return bootS * 1000 + ticks * 1000 / perSecond;
}
#endif

// An entry of an older version names only the process that wrote it: that process still runs
// only while a process of that id is a program of ours, under this user, that was running when
// the entry was written.
bool olderOwnerRuns(qint64 pid, qint64 createdMs)
{
    Q_UNUSED(createdMs);
    if (pid <= 0) return false;
#ifndef Q_OS_UNIX
    return false;
#else
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;
#ifdef Q_OS_LINUX
    QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    exe.remove(QStringLiteral(" (deleted)"));  // still running after an update replaced its file
    if (exe.isEmpty() || QFileInfo(exe).fileName() != QFileInfo(QCoreApplication::applicationFilePath()).fileName())
        return false;
    // The boot time is whole seconds: a little grace.
    const std::optional<qint64> started = startedMs(pid);
    if (started && *started > createdMs + 2000) return false;
#endif
    return true;
#endif
}

// The rename that put an entry in place lasts a power cut only once its folder is on disk too.
bool syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    return true;
#endif
}

Json entryJson(const CardJournal::Entry& e)
{
    Json j = {{"version", kVersion},
              {"id", e.id.toStdString()},
              {"kind", kindText(e.kind)},
              {"orderId", e.orderId.toStdString()},
              {"cardOrder", e.cardOrder},
              {"reference", e.reference.toStdString()},
              {"amountCents", e.amountCents},
              {"tipCents", e.tipCents},
              {"surchargeCents", e.surchargeCents},
              {"dineinOverride", e.dineinOverride},
              {"createdMs", e.createdMs},
              {"ownerPid", e.ownerPid}};
    if (!e.owner.isEmpty()) j["owner"] = e.owner.toStdString();
    if (!e.staff.isEmpty()) j["staff"] = e.staff.toStdString();
    if (!e.card.isEmpty()) j["card"] = e.card.toStdString();
    if (e.invoiceNumber) j["invoiceNumber"] = e.invoiceNumber->toStdString();
    if (e.approval) j["approval"] = CardJournal::stripped(*e.approval).toJson();
    if (e.withheldCents != 0) j["withheldCents"] = e.withheldCents;
    if (e.adjustmentId) j["adjustmentId"] = e.adjustmentId->toStdString();
    if (e.byRefund) j["byRefund"] = true;
    if (e.pending) j["pending"] = true;
    if (!e.what.isEmpty()) j["what"] = e.what.toStdString();
    if (!e.match.isEmpty()) j["match"] = e.match.toStdString();
    if (e.baseCents != 0) j["baseCents"] = e.baseCents;
    return j;
}

QString textAt(const Json& j, const char* key)
{
    return j.contains(key) && j[key].is_string() ? QString::fromStdString(j[key].get<std::string>()) : QString();
}
qint64 integerAt(const Json& j, const char* key, bool* ok)
{
    if (!j.contains(key) || !j[key].is_number_integer()) {
        *ok = false;
        return 0;
    }
    return j[key].get<qint64>();
}

std::optional<CardJournal::Entry> entryFrom(const Json& j)
{
    if (!j.is_object()) return std::nullopt;
    bool ok = true;
    if (integerAt(j, "version", &ok) != kVersion || !ok) return std::nullopt;
    CardJournal::Entry e;
    e.id = textAt(j, "id");
    const std::optional<CardJournal::Kind> kind = kindOf(textAt(j, "kind"));
    if (!kind) return std::nullopt;
    e.kind = *kind;
    e.staff = textAt(j, "staff");
    e.card = textAt(j, "card");
    e.orderId = textAt(j, "orderId");
    e.reference = textAt(j, "reference");
    e.cardOrder = j.contains("cardOrder") && j["cardOrder"].is_boolean() && j["cardOrder"].get<bool>();
    e.dineinOverride =
        !j.contains("dineinOverride") || !j["dineinOverride"].is_boolean() || j["dineinOverride"].get<bool>();
    e.amountCents = integerAt(j, "amountCents", &ok);
    e.tipCents = integerAt(j, "tipCents", &ok);
    e.surchargeCents = integerAt(j, "surchargeCents", &ok);
    e.createdMs = integerAt(j, "createdMs", &ok);
    e.ownerPid = integerAt(j, "ownerPid", &ok);
    // Only a UUID names an owner's lock file; anything else counts as an older version's entry.
    e.owner = textAt(j, "owner");
    if (QUuid::fromString(e.owner).isNull()) e.owner.clear();
    // A sale belongs to an order; money given back on the card-transaction page may belong to none.
    const bool needsOrder = e.kind != CardJournal::Kind::Voided && e.kind != CardJournal::Kind::Refunded;
    if (!ok || (needsOrder && e.orderId.isEmpty()) || QUuid::fromString(e.id).isNull()) return std::nullopt;
    if (j.contains("invoiceNumber") && j["invoiceNumber"].is_string()) e.invoiceNumber = textAt(j, "invoiceNumber");
    if (j.contains("withheldCents")) e.withheldCents = integerAt(j, "withheldCents", &ok);
    if (j.contains("adjustmentId") && j["adjustmentId"].is_string()) e.adjustmentId = textAt(j, "adjustmentId");
    e.byRefund = j.contains("byRefund") && j["byRefund"].is_boolean() && j["byRefund"].get<bool>();
    e.pending = j.contains("pending") && j["pending"].is_boolean() && j["pending"].get<bool>();
    e.what = textAt(j, "what");
    e.match = textAt(j, "match");
    if (j.contains("baseCents")) e.baseCents = integerAt(j, "baseCents", &ok);
    if (!ok) return std::nullopt;
    if (j.contains("approval")) {
        if (!j["approval"].is_object()) return std::nullopt;
        e.approval = PaymentResponse::fromJson(j["approval"]);
    }
    // An unrecorded approval or refund without its answer cannot be recorded: the file is damaged.
    if ((e.kind == CardJournal::Kind::Unrecorded || e.kind == CardJournal::Kind::Refunded ||
         e.kind == CardJournal::Kind::DepositTaken || e.kind == CardJournal::Kind::TabAuthorised ||
         e.kind == CardJournal::Kind::TabCaptured) &&
        !e.approval)
        return std::nullopt;
    return e;
}

}  // namespace

CardJournal::CardJournal(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

QString CardJournal::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

CardJournal::Entry CardJournal::newEntry(Kind kind, const QString& orderId, const QString& reference, qint64 cents)
{
    Entry e;
    e.id = newId();
    e.kind = kind;
    e.orderId = orderId;
    e.reference = reference;
    e.amountCents = cents;
    e.createdMs = Clock::current().now().microsecondsSinceEpoch() / 1000;
    return e;
}

QString CardJournal::pathFor(const QString& id) const
{
    return QDir(m_folder).filePath(id + kSuffix);
}

PaymentResponse CardJournal::stripped(const PaymentResponse& response)
{
    PaymentResponse out = response;
    if (out.cardNum) out.cardNum = StringExtension::cardLastFour(*out.cardNum);
    // Expiry, name, account and the terminal's extra data (which may carry track or EMV data)
    // are not needed to record the payment again.
    out.expDate.reset();
    out.nameOnCard.reset();
    out.account.reset();
    out.additionalInfo.reset();
    out.signature.reset();
    return out;
}

bool CardJournal::store(const Entry& given)
{
    // Ids are UUIDs made here; anything else must never become a path.
    if (QUuid::fromString(given.id).isNull() || !QDir().mkpath(m_folder)) return false;
    // Card money: only this user lists the folder, as only this user reads its files.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Nobody may take the entry for an ended program's while this one works on it.
    if (!holdOwnLock(m_folder)) {
        LogService::error(QStringLiteral("CardJournal: owner lock not held, entry %1 not kept").arg(given.reference));
        return false;
    }
    Entry entry = given;
    entry.ownerPid = QCoreApplication::applicationPid();
    entry.owner = ownOwner();
    entry.card = StringExtension::cardLastFour(entry.card);
    const QByteArray bytes = QByteArray::fromStdString(entryJson(entry).dump());
    if (bytes.size() > kMaxEntryBytes) {
        LogService::error(QStringLiteral("CardJournal: entry %1 is too large to keep").arg(entry.reference));
        return false;
    }
    const QString path = pathFor(entry.id);
    if (!QFile::exists(path)) {
        const int count = QDir(m_folder).entryList({QStringLiteral("*") + kSuffix}, QDir::Files).size();
        if (count >= kMaxEntries) {
            LogService::error(QStringLiteral("CardJournal: full, entry %1 not kept").arg(entry.reference));
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Card money: only this user reads it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(bytes) == bytes.size() && file.commit();
    if (!written) return false;
    emit changed();
    if (syncFolder(m_folder)) return true;
    LogService::error(QStringLiteral("CardJournal: folder not synced after entry %1").arg(entry.reference));
    return false;
}

void CardJournal::remove(const QString& id)
{
    if (QUuid::fromString(id).isNull()) return;
    if (QFile::remove(pathFor(id))) emit changed();
}

void CardJournal::setAside(const QString& path, const QString& why)
{
    const QString aside = path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(path, aside);
    LogService::error(QStringLiteral("CardJournal: set aside ") + QFileInfo(path).fileName() + QStringLiteral(": ") +
                      why);
}

QList<CardJournal::Entry> CardJournal::load()
{
    QList<Entry> entries;
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files)) {
        QFile file(dir.filePath(name));
        std::optional<Entry> entry;
        if (file.size() <= kMaxEntryBytes && file.open(QIODevice::ReadOnly)) {
            const Json j = Json::parse(file.readAll().toStdString(), nullptr, false);
            if (!j.is_discarded()) entry = entryFrom(j);
            file.close();
        }
        if (!entry || name != entry->id + kSuffix) {
            setAside(dir.filePath(name), QStringLiteral("unreadable"));
            continue;
        }
        entries.append(*entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.createdMs < b.createdMs; });
    return entries;
}

QList<CardJournal::Entry> CardJournal::entriesOf(const QString& orderId, bool cardOrder)
{
    QList<Entry> out;
    for (const Entry& e : load())
        if (!isGivenBack(e.kind) && e.kind != Kind::Posting && !isBarTab(e.kind) && e.orderId == orderId &&
            e.cardOrder == cardOrder)
            out.append(e);
    return out;
}

QList<CardJournal::Entry> CardJournal::tabEntriesOf(const QString& orderId)
{
    QList<Entry> out;
    for (const Entry& e : load())
        if (isBarTab(e.kind) && e.orderId == orderId && !e.cardOrder) out.append(e);
    return out;
}

QList<CardJournal::Entry> CardJournal::reversalsOf(Kind kind, const QString& reference)
{
    QList<Entry> out;
    for (const Entry& e : load())
        if (e.kind == kind && (reference.isEmpty() || e.reference == reference)) out.append(e);
    return out;
}

bool CardJournal::holdsOther(const QString& orderId, bool cardOrder, const QString& exceptId)
{
    QList<Entry> entries = entriesOf(orderId, cardOrder);
    // A capture of unknown outcome, or not recorded, may be the order's payment already.
    if (!cardOrder)
        for (const Entry& e : tabEntriesOf(orderId))
            if (e.kind == Kind::TabCapturing || e.kind == Kind::TabCaptured) entries.append(e);
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id != exceptId; });
}

bool CardJournal::claim(const Entry& entry)
{
    if (m_claimed.contains(entry.id)) return false;
    const bool elsewhere = !entry.owner.isEmpty() ? entry.owner != ownOwner() && ownerLockHeld(m_folder, entry.owner)
                                                  : entry.ownerPid != QCoreApplication::applicationPid() &&
                                                        olderOwnerRuns(entry.ownerPid, entry.createdMs);
    if (elsewhere) return false;
    m_claimed.insert(entry.id);
    return true;
}

void CardJournal::release(const QString& id)
{
    m_claimed.remove(id);
}

std::shared_ptr<CardJournal> CardJournal::shared()
{
    std::lock_guard lock(g_sharedLock);
    if (!g_shared)
        g_shared = std::make_shared<CardJournal>(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                                 QStringLiteral("/card_journal"));
    return g_shared;
}

void CardJournal::setSharedForTesting(std::shared_ptr<CardJournal> journal)
{
    std::lock_guard lock(g_sharedLock);
    g_shared = std::move(journal);
}
