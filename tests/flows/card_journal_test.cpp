// The card journal: card money the order server does not hold yet, on disk before any screen
// hears of it, kept through a crash and settled on the next start.
#include "flows/card_sale_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>

#include "providers/held_orders.h"
#include "services/flows/card_journal.h"
#include "services/flows/card_journal_settler.h"
#include "services/http/order_server.h"
#include "utils/date_time.h"
#include "utils/translator.h"

using namespace cardsaletest;

namespace {

// A terminal's approval with everything a card answer can carry.
PaymentResponse fullApproval()
{
    // The amounts agree with one another: 45.90 for the sale plus a 5.00 tip makes the 50.90
    // total. The full card number, expiry, name and track text are here so that the file test can
    // look for them on disk and find none of them.
    PaymentResponse r;
    r.ecrRefNum = QStringLiteral("a1b2c3d4e5f6");
    r.transactionNumber = QStringLiteral("T-9");
    r.authCode = QStringLiteral("AUTH42");
    r.cardNum = QStringLiteral("4111111111111111");
    r.expDate = QStringLiteral("1226");
    r.nameOnCard = QStringLiteral("JANE DOE");
    r.account = QStringLiteral("4111111111111111");
    r.additionalInfo = QStringLiteral("TRACK2=4111111111111111=2612101");
    r.cardType = QStringLiteral("VISA");
    r.saleAmount = 45.90;
    r.tipAmount = 5;
    r.totalAmount = 50.90;
    r.creditTerminalType = QStringLiteral("pax");
    r.terminalIP = QStringLiteral("127.0.0.1");
    return r;
}

CardJournal::Entry unrecordedEntry(const QString& orderId = QStringLiteral("o-1"))
{
    CardJournal::Entry e;
    e.id = CardJournal::newId();
    e.kind = CardJournal::Kind::Unrecorded;
    e.orderId = orderId;
    e.reference = QStringLiteral("a1b2c3d4e5f6");
    e.amountCents = 4590;
    e.tipCents = 500;
    e.surchargeCents = 90;
    e.approval = fullApproval();
    return e;
}

// Hidden files are listed too, so a temporary file with a leading dot would show up in the count.
// Subfolders such as `owners` are left out, and the list is sorted by name.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Reads the raw bytes of the files directly in the folder, not what load() makes of them, so text
// that a reader would drop on the way in is still found. A file that does not open adds nothing.
QByteArray allBytesIn(const QString& folder)
{
    QByteArray all;
    for (const QString& name : filesIn(folder)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly)) all += f.readAll();
    }
    return all;
}

}  // namespace

// Follows one entry through its life on disk: stored, checked for file modes and for card data,
// loaded back, overwritten under the same id and removed.
TEST(CardJournalFile, KeepsWhatRecordsThePaymentAgainAndNothingOfTheCard)
{
    QTemporaryDir dir;
    CardJournal journal(dir.filePath("journal"));
    const CardJournal::Entry entry = unrecordedEntry();
    ASSERT_TRUE(journal.store(entry));

    const QStringList files = filesIn(journal.folder());
    // The file name is the entry's id plus `.card`. The damage test and rewrite() build the same
    // name by hand, so a change of naming has to reach them as well.
    ASSERT_EQ(files, QStringList{entry.id + ".card"}) << "one file, no temporary left behind";
    const QFileInfo info(QDir(journal.folder()).filePath(files.first()));
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteOther | QFileDevice::ExeOwner),
              QFileDevice::Permissions{})
        << "mode 600";
    EXPECT_TRUE(info.permissions().testFlag(QFileDevice::ReadOwner));
    // Nobody else lists the folder either, whatever the umask made of it.
    EXPECT_EQ(QFileInfo(journal.folder()).permissions() &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        << "mode 700";

    // Searched as bytes before anything is loaded: a check of the loaded fields alone could not
    // show that the file itself is free of them.
    const QByteArray bytes = allBytesIn(journal.folder());
    // The expiry as the text value it would be written as: four digits alone turn up now and then
    // in the entry's random id.
    for (const char* secret : {"4111111111111111", "\"1226\"", "JANE DOE", "TRACK2", "2612101"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;

    // What has to survive is what a later record needs: the order, the reference, the amounts in
    // cents and the terminal's answer, with the card number cut from 4111111111111111 to 1111.
    const QList<CardJournal::Entry> loaded = journal.load();
    ASSERT_EQ(loaded.size(), 1);
    const CardJournal::Entry& back = loaded.first();
    EXPECT_EQ(back.orderId, "o-1");
    EXPECT_EQ(back.reference, entry.reference);
    EXPECT_EQ(back.amountCents, 4590);
    EXPECT_EQ(back.tipCents, 500);
    EXPECT_EQ(back.surchargeCents, 90);
    ASSERT_TRUE(back.approval.has_value());
    EXPECT_EQ(back.approval->cardNum, "1111") << "the last four stay";
    EXPECT_EQ(back.approval->authCode, "AUTH42");
    EXPECT_EQ(back.approval->transactionNumber, "T-9");
    EXPECT_EQ(back.approval->terminalIP, "127.0.0.1");
    // The approval carries its amounts as doubles, so they are compared within a tolerance, while
    // the entry's own cents are compared exactly.
    EXPECT_NEAR(back.approval->totalAmount, 50.90, 1e-9);

    // Written again (the same entry) it replaces itself; removed, it is gone.
    CardJournal::Entry changed = entry;
    // Kind and approval change together. An Unknown entry has no answer from the terminal to keep,
    // whereas an Unrecorded one without its approval counts as damaged, as the next test shows.
    changed.kind = CardJournal::Kind::Unknown;
    changed.approval.reset();
    ASSERT_TRUE(journal.store(changed));
    // The size is still one because the id is the key: storing a known id replaces its file
    // instead of adding a second.
    ASSERT_EQ(journal.load().size(), 1);
    EXPECT_EQ(journal.load().first().kind, CardJournal::Kind::Unknown);
    journal.remove(entry.id);
    EXPECT_TRUE(journal.load().isEmpty());
    EXPECT_TRUE(filesIn(journal.folder()).isEmpty());
}

// Puts one damaged file beside one good entry for each case, then loads. The good entry must come
// back alone, and the damaged file must be renamed with `.unreadable` rather than deleted, since
// it may still stand for money taken from a card.
TEST(CardJournalFile, DamagedEntriesAreSetAsideAndTheRestStillLoads)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last JSON row is of kind `unknown`, which needs no approval, so what is wrong with it is
    // its name: the file gets a fresh random id that differs from the id inside. The final row is
    // one byte over the size limit.
    const QList<Case> cases{
        {"cut short", R"({"version":1,"id":")"},
        {"not JSON", "\x01\x02garbage"},
        {"another version", R"({"version":9})"},
        {"an approval without its answer",
         R"({"version":1,"id":"6f1c3e0e-8f8e-4b9a-9d0a-3f0c2c1b7a11","kind":"unrecorded","orderId":"o-1",)"
         R"("cardOrder":false,"reference":"r","amountCents":1,"tipCents":0,"surchargeCents":0,"createdMs":1,"ownerPid":1})"},
        {"a name that is not its id",
         R"({"version":1,"id":"6f1c3e0e-8f8e-4b9a-9d0a-3f0c2c1b7a12","kind":"unknown","orderId":"o-1",)"
         R"("cardOrder":false,"reference":"r","amountCents":1,"tipCents":0,"surchargeCents":0,"createdMs":1,"ownerPid":1})"},
        {"too large", QByteArray(CardJournal::kMaxEntryBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        CardJournal journal(dir.filePath("journal"));
        const CardJournal::Entry good = unrecordedEntry();
        ASSERT_TRUE(journal.store(good));
        // A fresh id with the normal ending makes the file look like an entry to the journal, so
        // load() has to judge it by its content.
        const QString damaged = QDir(journal.folder()).filePath(CardJournal::newId() + ".card");
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closed before the load, because QFile buffers its writes and the journal would otherwise
        // read a file that is still empty or cut short.
        f.close();

        const QList<CardJournal::Entry> loaded = journal.load();
        ASSERT_EQ(loaded.size(), 1);
        EXPECT_EQ(loaded.first().id, good.id);
        EXPECT_FALSE(QFile::exists(damaged));
        EXPECT_TRUE(QFile::exists(damaged + ".unreadable")) << "set aside, never deleted";
    }
}

// Checks two separate limits, the number of entries and the bytes of one entry. The count limit
// applies to new ids alone, so a sale already in the journal can still be updated when it is full.
TEST(CardJournalFile, IsBoundedInEntriesAndInSize)
{
    QTemporaryDir dir;
    CardJournal journal(dir.filePath("journal"));
    CardJournal::Entry first;
    for (int i = 0; i < CardJournal::kMaxEntries; ++i) {
        CardJournal::Entry e = unrecordedEntry(QStringLiteral("o-%1").arg(i));
        if (i == 0) first = e;
        ASSERT_TRUE(journal.store(e)) << i;
    }
    EXPECT_FALSE(journal.store(unrecordedEntry(QStringLiteral("o-full")))) << "a full journal takes no new entry";
    // The id stays the same and the tip goes from 500 to 600, so this store overwrites a file and
    // does not raise the count.
    first.tipCents = 600;
    EXPECT_TRUE(journal.store(first)) << "an entry it holds is still written again";

    CardJournal::Entry huge = unrecordedEntry();
    // The message alone is as long as the whole entry may be, so the JSON around it takes the file
    // over the limit.
    huge.approval->message = QString(CardJournal::kMaxEntryBytes, QLatin1Char('x'));
    // Frees a slot first. Without this the refusal below could come from the full journal and
    // would say nothing about size.
    journal.remove(first.id);
    EXPECT_FALSE(journal.store(huge));
    // One below the limit: `first` was removed and neither the surplus entry nor the huge one left
    // anything behind.
    EXPECT_EQ(journal.load().size(), CardJournal::kMaxEntries - 1);
}

namespace {

// The program that waits for the test below: a running program of ours that wrote nothing. Runs
// only when started by it, until its input closes.
constexpr char kWaitingChildVariable[] = "KORVESSA_JOURNAL_WAITING_CHILD";

// An entry as its writer left it on disk: `change` edits the file's JSON after a store.
void rewrite(const CardJournal& journal, const CardJournal::Entry& entry,
             const std::function<void(QJsonObject&)>& change)
{
    // Works on the file directly because a store would write the running program's own view of the
    // entry. The ASSERT macros leave this function alone on failure, not the test that called it.
    QFile f(QDir(journal.folder()).filePath(entry.id + ".card"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject j = QJsonDocument::fromJson(f.readAll()).object();
    // Closed so that the same QFile can be opened again for writing; open() fails on a file that
    // is already open.
    f.close();
    change(j);
    // Truncated so that a shorter JSON, such as one with its `owner` removed, leaves no tail of
    // the old text. The file is closed when `f` goes out of scope, before the caller reads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(j).toJson(QJsonDocument::Compact));
}

// Milliseconds since the epoch, the unit of `createdMs`, cut down from the clock's microseconds.
qint64 nowMs()
{
    return Clock::current().now().microsecondsSinceEpoch() / 1000;
}

}  // namespace

TEST(CardJournalOwner, ChildWaits)
{
    // In a normal run of the suite the variable is not set and this test is skipped; otherwise it
    // would sit waiting for input.
    if (!qEnvironmentVariableIsSet(kWaitingChildVariable))
        GTEST_SKIP() << "the running program of TheWriterStillRunningKeepsItsEntry";
    QFile in;
    ASSERT_TRUE(in.open(stdin, QIODevice::ReadOnly));
    // Blocks until the other end of the input closes. The parent does that with
    // closeWriteChannel(), and its own end closes the pipe too, so the child does not outlive it.
    in.readAll();
}

// After a restart the process ids of the programs that wrote entries belong to anyone: an entry
// is kept from the next start only while its own writer still runs.
TEST(CardJournalOwner, TheWriterStillRunningKeepsItsEntry)
{
    QProcess unrelated;  // a live process that is no program of ours
    unrelated.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(unrelated.waitForStarted(10000));
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(10000));
    // Taken while QProcess still counts the program as running: processId() gives 0 once the end
    // has been noticed.
    const qint64 endedPid = ended.processId();
    // Waits for the end and collects the process, so that `endedPid` names nothing alive when the
    // rows are checked.
    ASSERT_TRUE(ended.waitForFinished(10000));
    QProcess ours;  // a program of ours, running
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kWaitingChildVariable), QStringLiteral("1"));
    ours.setProcessEnvironment(environment);
    // Starts this same test program again, limited to the one waiting test. That makes it a
    // program of ours by its executable, which is what tells it from the `sleep` process.
    ours.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CardJournalOwner.ChildWaits")});
    ASSERT_TRUE(ours.waitForStarted(10000));
    // Its executable is ours once it runs (a fork shows the parent's for a moment).
    ASSERT_TRUE(testutil::waitUntil([&] {
        // Compares the link in /proc, which exists on Linux, with the canonical path of this
        // program, so that starting the tests through a symbolic link does not make the two
        // differ.
        return QFileInfo(QStringLiteral("/proc/%1/exe").arg(ours.processId())).symLinkTarget() ==
               QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    }));
    const qint64 unrelatedPid = unrelated.processId();
    const qint64 oursPid = ours.processId();

    QTemporaryDir dir;
    const QString folder = dir.filePath("journal");
    // Another program's lock, held while it runs.
    QDir().mkpath(folder + "/owners");
    // An owner is known by a random id whose lock file is `owners/<id>.lock`. Unlike a process id,
    // it is not handed out again after a restart.
    const QString running = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QLockFile runningLock(folder + "/owners/" + running + ".lock");
    ASSERT_TRUE(runningLock.tryLock(0));
    // An ended program's lock file, naming a process id now given to an unrelated process.
    const QString crashed = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QFile f(folder + "/owners/" + crashed + ".lock");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written in QLockFile's layout: process id, program name, host name. The id belongs to
        // the live `sleep`, so the file looks held to whoever trusts the number alone, yet no
        // program holds a lock on it.
        f.write(QByteArray::number(unrelatedPid) + "\nkorvessa_pos\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }

    // `pid`, `owner` and `writtenMs` are what the entry says about its writer; `claimed` is
    // whether the next start may take it over.
    struct Row {
        const char* name;
        qint64 pid;
        QString owner;     // empty: an entry of an older version, with only its process id
        qint64 writtenMs;  // when it was written
        bool claimed;
    };
    // Where there is no owner id, process and time decide together. Our waiting program started a
    // moment ago: an entry dated 60000 ms ahead is later than that start, so the program may have
    // written it and it is left alone. One dated 3600 * 1000 ms back, an hour, is older than the
    // process, so its id was reused and the entry is free. Where an owner is named, its lock
    // decides and the process id does not.
    const QList<Row> rows{
        {"older version: its process id is an unrelated live process", unrelatedPid, {}, nowMs(), true},
        {"older version: its process ended", endedPid, {}, nowMs(), true},
        {"older version: this program", QCoreApplication::applicationPid(), {}, nowMs(), true},
        {"older version: a program of ours that ran when it was written", oursPid, {}, nowMs() + 60000, false},
        {"older version: a program of ours started after it was written", oursPid, {}, nowMs() - 3600 * 1000, true},
        {"its owner's lock is left, naming an unrelated live process", unrelatedPid, crashed, nowMs(), true},
        {"its owner holds its lock", unrelatedPid, running, nowMs(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CardJournal writer(folder);
        CardJournal::Entry entry = unrecordedEntry();
        // An Unknown entry without approval is what a sale gives back through unsettledSale(),
        // which the row checks further down.
        entry.kind = CardJournal::Kind::Unknown;
        entry.approval.reset();
        ASSERT_TRUE(writer.store(entry));
        // The row's writer is put into the file after the store, since the entry was really
        // written by this program.
        rewrite(writer, entry, [&](QJsonObject& j) {
            j["ownerPid"] = row.pid;
            j["createdMs"] = row.writtenMs;
            // An entry of an older version lacks the key altogether; an empty owner text would be
            // a different case.
            if (row.owner.isEmpty())
                j.remove("owner");
            else
                j["owner"] = row.owner;
        });
        // The next start of the program.
        CardJournal next(folder);
        const QList<CardJournal::Entry> loaded = next.load();
        ASSERT_EQ(loaded.size(), 1) << "read back, older or not";
        // Loading and claiming are separate steps: load() returns the entry whoever owns it, and
        // claim() says whether this program may settle it.
        EXPECT_EQ(next.claim(loaded.first()), row.claimed);
        // The sale gets a journal object of its own on the same folder and must reach the same
        // verdict as `next`. A claim already made through `next` is not expected to stand in its
        // way.
        auto sale = std::make_shared<CardSale>();
        sale->attachJournal(std::make_shared<CardJournal>(folder), entry.orderId, false);
        EXPECT_EQ(sale->unsettledSale().has_value(), row.claimed) << "the order's sale takes it back";
        // Empties the journal for the next row, which expects to load exactly one entry.
        next.remove(entry.id);
    }
    // The other program ends: its entries are this one's to settle.
    CardJournal writer(folder);
    CardJournal::Entry entry = unrecordedEntry();
    ASSERT_TRUE(writer.store(entry));
    rewrite(writer, entry, [&](QJsonObject& j) { j["owner"] = running; });
    // The lock is still held by `runningLock`, so the claim fails. New journal objects are used
    // before and after the unlock, so the answer comes from the lock on disk and not from
    // something remembered.
    EXPECT_FALSE(CardJournal(folder).claim(CardJournal(folder).load().first()));
    // QLockFile deletes its file on unlock, so a missing lock file counts as an ended owner, just
    // as the left-over one did above.
    runningLock.unlock();
    EXPECT_TRUE(CardJournal(folder).claim(CardJournal(folder).load().first()));

    // End of input is what the waiting child reads for; it then finishes by itself. The `sleep`
    // has no such signal and is killed.
    ours.closeWriteChannel();
    EXPECT_TRUE(ours.waitForFinished(10000));
    unrelated.kill();
    unrelated.waitForFinished(10000);
}

// Works in cents throughout and drops the fraction at the end. 3.5 % of 4500 is 157.5 and gives
// 157; 3 % of 3333 is 99.99 and gives 99; 2.9 % of 10 is 0.29 and gives 0.
TEST(CardSurcharge, PercentagesOfCentsAreExactThenCut)
{
    struct Case {
        const char* name;
        TipsSetting tips;
        qint64 baseCents;
        qint64 charged;
        qint64 shown;
    };
    // The fixed 0.29 guards the conversion to cents: 0.29 * 100 as a double comes out just under
    // 29, and a plain cut would charge 28. In the rows with further arguments, 1 in second place
    // makes the value a fixed amount, and `true` in third place makes it displayed without being
    // charged.
    const QList<Case> cases{
        {"3 % of 15.00", surcharge(3), 1500, 45, 45},
        {"3 % of 45.00", surcharge(3), 4500, 135, 135},
        {"3.5 % of 45.00 is cut, not rounded", surcharge(3.5), 4500, 157, 157},
        {"3.456 % of 100.00", surcharge(3.456), 10000, 345, 345},
        {"3 % of 33.33", surcharge(3), 3333, 99, 99},
        {"2.9 % of 0.10", surcharge(2.9), 10, 0, 0},
        {"a negative base counts as 0", surcharge(3), -500, 0, 0},
        {"fixed 0.50", surcharge(0.5, 1), 4500, 50, 50},
        {"fixed 0.29, no binary error", surcharge(0.29, 1), 100, 29, 29},
        {"only displayed: shown, never charged", surcharge(3, 0, true), 1500, 0, 45},
        {"a cash-discount store", surcharge(3, 0, false, 1), 1500, 0, 0},
        {"a store that adjusts nothing", surcharge(3, 0, false, 2), 1500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Charged and shown are checked as a pair, since they part in the displayed case: 0 goes
        // to the card while 45 is on the screen.
        EXPECT_EQ(CardSale::surchargeCents(&c.tips, c.baseCents), c.charged);
        EXPECT_EQ(CardSale::shownSurchargeCents(&c.tips, c.baseCents), c.shown);
    }
    // Null stands for a store without tip settings and yields no surcharge.
    EXPECT_EQ(CardSale::surchargeCents(nullptr, 1500), 0);
    // The counter's tender and its customer-facing pages charge the same.
    const Order order = orderOf(orderJson(15));
    const TipsSetting three = surcharge(3);
    EXPECT_EQ(CardSale::tenderAmounts(&three, order, 1500).surchargeCents, 45);
    EXPECT_EQ(CardSale::customerFacingAmounts(&three, order, 1500, false, 0).surchargeCents, 45);
}

// Covers a payment the order server accepts while the order stays open. 4500 of a 50.00 order
// leaves 5.00, so the outcome is Recorded with a balance of 500, and that balance is then paid as
// a sale of its own.
TEST_F(CardSaleTest, RecordedButNotPaidKeepsTheApprovalAndShowsTheBalance)
{
    hold(orderOf(orderJson(50, 5)));
    balanceAfter = 5;  // the order's tips, left out of the sale
    auto sale = orderSale();
    const CardSale::Sale first = sale->next({4500, 0, 0}, true);
    const CardSale::Outcome out = run(sale->charge(first, std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    ASSERT_EQ(out.result, CardSale::Result::Recorded);
    EXPECT_TRUE(out.recordedButNotPaid());
    EXPECT_EQ(out.balanceCents, 500) << "the screen shows what is left, not the full amount";
    ASSERT_TRUE(out.approval.has_value());
    EXPECT_EQ(out.approval->reference(), first.reference);
    EXPECT_FALSE(sale->unrecordedApproval().has_value()) << "the order server holds it";
    // A sale that is settled frees the next one to take a new reference. While an approval or an
    // unknown outcome is pending, next() returns to the earlier sale instead, as the tests below
    // show.
    EXPECT_NE(sale->next({500, 0, 0}, true).reference, first.reference) << "the balance is a new sale";
    EXPECT_TRUE(CardJournal::shared()->load().isEmpty());

    // From here the order counts as fully paid after a record, so the second outcome must no
    // longer report a balance.
    balanceAfter = 0;
    const CardSale::Outcome rest =
        run(sale->charge(sale->next({500, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    EXPECT_EQ(rest.result, CardSale::Result::Recorded);
    EXPECT_FALSE(rest.recordedButNotPaid());
    EXPECT_EQ(terminal.frames.size(), 2);
    EXPECT_EQ(readSale(terminal.frames.last()).amountCents, 500);
}

// A good answer from the order server is not enough: the order it returns must hold the payment.
// Otherwise the money counts as unrecorded and both the sale and the journal keep the approval.
TEST_F(CardSaleTest, ASuccessfulCallWhoseOrderLacksThePaymentIsNoRecord)
{
    hold(orderOf(orderJson(50)));
    answerWithoutRecord = true;
    auto sale = orderSale();
    const CardSale::Outcome out =
        run(sale->charge(sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    EXPECT_EQ(out.result, CardSale::Result::NotRecorded);
    ASSERT_TRUE(sale->unrecordedApproval().has_value()) << "kept for the next attempt";
    ASSERT_EQ(CardJournal::shared()->load().size(), 1);
    EXPECT_EQ(CardJournal::shared()->load().first().kind, CardJournal::Kind::Unrecorded);

    answerWithoutRecord = false;
    // Asks for 100, but the kept approval comes first: it is recorded again and the new amount is
    // not charged. That is why the terminal still has a single frame.
    const CardSale::Outcome again =
        run(sale->charge(sale->next({100, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    EXPECT_EQ(again.result, CardSale::Result::Recorded);
    EXPECT_TRUE(again.recordedAgain);
    EXPECT_EQ(terminal.frames.size(), 1) << "charged once";
    EXPECT_TRUE(CardJournal::shared()->load().isEmpty()) << "leaves the journal once the order server holds it";
}

// Follows the journal through one sale: Unknown once the frame is out, Unrecorded with its
// approval when the screen is told, and empty after the order server has the payment. The
// terminal's answer is held back so that the first state can be looked at.
TEST_F(CardSaleTest, TheApprovalIsOnDiskBeforeTheScreenHearsOfIt)
{
    hold(orderOf(orderJson(50)));
    auto sale = orderSale();
    // Filled by the callback given to charge(), so it is a picture of the disk at the moment the
    // screen is told, not after the sale has ended.
    QList<CardJournal::Entry> whenHeard;
    const CardSale::Sale proposed = sale->next({5000, 0, 0}, true);
    terminal.mode = FakePaxTerminal::Mode::Held;
    echo = false;
    // Shared with the coroutine, so the place it writes to still exists if an ASSERT ends the test
    // while the sale is running.
    auto outcome = std::make_shared<std::optional<CardSale::Outcome>>();
    // The coroutine takes its state as parameters, which are kept in its frame. Captures would
    // live in the lambda object, a temporary that is gone by the time the coroutine resumes.
    [](std::shared_ptr<std::optional<CardSale::Outcome>> into, QCoro::Task<CardSale::Outcome> t) -> QCoro::Task<> {
        *into = co_await std::move(t);
    }(outcome, sale->charge(proposed, std::make_shared<HeldOrderLedger>(heldTakingOrder(window)),
                            [&] { whenHeard = CardJournal::shared()->load(); }));
    ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }));
    // Out on the terminal: the card may be charged, so the sale is on disk already.
    ASSERT_EQ(CardJournal::shared()->load().size(), 1);
    EXPECT_EQ(CardJournal::shared()->load().first().kind, CardJournal::Kind::Unknown);
    EXPECT_EQ(CardJournal::shared()->load().first().reference, proposed.reference);

    // The held answer is built from the frame just received, so the approval carries the amount
    // and reference that were really sent.
    const SaleFrame s = readSale(terminal.frames.last());
    terminal.script.append({200, paxAnswer("000000", "APPROVED", s.amountCents, 0, "T-9", s.reference)});
    ASSERT_TRUE(terminal.answerHeld());
    ASSERT_TRUE(testutil::waitUntil([&] { return outcome->has_value(); }, 10000));
    EXPECT_EQ((*outcome)->result, CardSale::Result::Recorded);
    ASSERT_EQ(whenHeard.size(), 1);
    EXPECT_EQ(whenHeard.first().kind, CardJournal::Kind::Unrecorded);
    ASSERT_TRUE(whenHeard.first().approval.has_value());
    EXPECT_EQ(whenHeard.first().approval->ecrRefNum, proposed.reference);
    EXPECT_TRUE(CardJournal::shared()->load().isEmpty());
}

// Card money of an order held elsewhere (another window of the program, or an earlier run of it)
// stops a new sale of that order: no second sale reaches the terminal.
TEST_F(CardSaleTest, ASecondSaleIsRefusedWhileAnApprovalIsUnrecordedOrAnOutcomeUnknown)
{
    struct State {
        const char* name;
        std::function<void()> arrange;  // how the first sale is left
        CardSale::Result left;
    };
    // Each way of leaving the first sale comes with the result it must end in, which is asserted
    // before the second attempt: an approval the server would not record, or a connection cut
    // before the answer.
    const QList<State> states{
        {"an unrecorded approval", [this] { recordFailures = 100; }, CardSale::Result::NotRecorded},
        {"an unknown outcome", [this] { terminal.mode = FakePaxTerminal::Mode::Hangup; }, CardSale::Result::Unknown},
    };
    struct Where {
        const char* name;
        bool restart;             // the first window's sale is gone with its program
        CardSale::Result second;  // what the second screen's attempt gives while the money waits
    };
    // In the same program the first sale is still alive and holds the entry, so the second is
    // Refused. After a restart nobody holds it: the second window takes it over, settles it and
    // reports Recorded.
    const QList<Where> wheres{
        {"the counter's other window, same program", false, CardSale::Result::Refused},
        {"the counter after a restart", true, CardSale::Result::Recorded},
    };
    const TipsSetting tips = surcharge(3);
    const Order order = orderOf(orderJson(50));
    int n = 0;
    for (const State& state : states) {
        for (const Where& where : wheres) {
            SCOPED_TRACE(std::string(state.name) + " / " + where.name);
            // A new order id per combination, w-1 to w-4. The refused rows leave their entry in
            // the shared journal, and under a common id it would block the rows that follow.
            const QString id = QStringLiteral("w-%1").arg(++n);
            terminal.frames.clear();
            terminal.queries.clear();
            server.clear();
            recordFailures = 0;
            terminal.mode = FakePaxTerminal::Mode::Answer;
            // Held by pointer so that a row can destroy it midway and so play the end of the first
            // program.
            auto firstWindow = std::make_unique<ProviderContainer>();
            auto first = cardSaleFor(*firstWindow, id);
            state.arrange();
            const CardSale::Sale sent = first->next(CardSale::tenderAmounts(&tips, order, 5000), true);
            ASSERT_EQ(run(first->charge(sent, std::make_shared<HeldOrderLedger>(heldTakingOrder(window)))).result,
                      state.left);
            // Server and terminal work again before the second attempt, so a refusal can come from
            // the waiting money alone and not from the first fault.
            recordFailures = 0;
            terminal.mode = FakePaxTerminal::Mode::Answer;
            echoCode = "100011";  // a sale sent again is the terminal's duplicate
            if (where.restart) {
                // The program ends: its sale is gone, its journal entry stays.
                first.reset();
                firstWindow.reset();
            }

            ProviderContainer secondWindow;
            auto second = cardSaleFor(secondWindow, id);
            const CardSale::Outcome out =
                run(second->charge(second->next(CardSale::tenderAmounts(&tips, order, 2000), true),
                                   std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
            EXPECT_EQ(out.result, where.second);
            if (where.restart) {
                // An unknown outcome sends the old sale to the terminal a second time, which makes
                // 2 queries. A kept approval needs nothing but its record, so the count stays at
                // 1.
                const int sales = state.left == CardSale::Result::Unknown ? 2 : 1;
                // Taken back from the journal: the same sale settled or the approval recorded,
                // never a sale of the new amount.
                ASSERT_EQ(terminal.queries.size(), sales);
                EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the same reference, amount and tip";
                EXPECT_TRUE(CardJournal::shared()->entriesOf(id, false).isEmpty());
            } else {
                EXPECT_EQ(terminal.queries.size(), 1) << "nothing more reached the terminal";
                EXPECT_FALSE(out.sent.has_value());
                EXPECT_EQ(CardJournal::shared()->entriesOf(id, false).size(), 1);
            }
            // Back to the normal answer, because the next combination begins with a first sale
            // that is not a duplicate.
            echoCode = "000000";
        }
    }
}

// Runs the settler through its stages on one entry: server not reachable, program busy, settled,
// and a payment that the order already holds.
TEST_F(CardSaleTest, OnTheNextStartAnUnrecordedApprovalIsRecordedOnceTheOrderServerAnswers)
{
    QTemporaryDir dir;
    auto journal = std::make_shared<CardJournal>(dir.filePath("journal"));
    CardJournal::Entry left = unrecordedEntry();
    // Entry and approval carry the same reference, the value sent as POSReferenceNumber and the
    // one by which the payment is told from others.
    left.approval->ecrRefNum = left.reference;
    ASSERT_TRUE(journal->store(left));
    CardJournalSettler settler(journal);
    QSignalSpy changed(&settler, &CardJournalSettler::unsettledChanged);
    EXPECT_EQ(settler.unsettled().size(), 1);

    // The order server does not answer yet: the entry stays, listed for staff.
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, FakePaxTerminal::refusedPort());
    // Two layers of result: the outer optional is empty if the task did not finish in time; the
    // inner one is empty if the settler could not do its work now, and otherwise holds the number
    // of entries left.
    const std::optional<std::optional<int>> unreached = testutil::runTask(settler.settleAll(), 20000);
    ASSERT_TRUE(unreached.has_value());
    EXPECT_FALSE(unreached->has_value()) << "not reached: tried again later";
    EXPECT_EQ(settler.unsettled().size(), 1);
    EXPECT_TRUE(records().isEmpty());

    orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
    // While the program holds an order of its own, no other order is locked.
    bool holding = true;
    // The callback is asked when settling runs, so changing `holding` below is enough to let the
    // same settler go ahead.
    settler.setBusy([&] { return holding; });
    const std::optional<std::optional<int>> waiting = testutil::runTask(settler.settleAll(), 20000);
    ASSERT_TRUE(waiting.has_value());
    EXPECT_FALSE(waiting->has_value());
    // Busy means that not even the lock is requested, so an order open on another station is not
    // disturbed.
    EXPECT_EQ(requestsTo("/api/order/lock/o-1"), 0);
    holding = false;
    EXPECT_EQ(testutil::runTask(settler.settleAll(), 20000), std::optional<std::optional<int>>(std::in_place, 0));
    ASSERT_EQ(records().size(), 1);
    const Json body = Json::parse(records().first().body.toStdString());
    EXPECT_EQ(QString::fromStdString(body["POSReferenceNumber"].get<std::string>()), left.reference);
    // The entry's 90 cents go out as 0.90: the journal counts in cents, the order server in
    // dollars.
    EXPECT_NEAR(body["creditCardSurchargeCharge"].get<double>(), 0.90, 1e-9);
    EXPECT_TRUE(settler.unsettled().isEmpty());
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(requestsTo("/api/order/unlock"), 1) << "the order is let go again";

    // Found on the order already (its record's answer was lost): settled without a second record.
    CardJournal::Entry again = unrecordedEntry();
    // A new entry id with the same fixed reference as `left`, so the settler meets a payment the
    // order already has. The record count must stay at 1.
    again.approval->ecrRefNum = again.reference;
    ASSERT_TRUE(journal->store(again));
    EXPECT_EQ(testutil::runTask(settler.settleAll(), 20000), std::optional<std::optional<int>>(std::in_place, 0));
    EXPECT_EQ(records().size(), 1);
    EXPECT_TRUE(settler.unsettled().isEmpty());
}

namespace {

// The program that is killed: it charges order o-1 (or card order co-1) and records the
// approval, with its journal in the folder it is given. Runs only when started by the test below.
constexpr char kChildVariable[] = "KORVESSA_CARD_CHILD";

// One kind of order to be killed with. The name becomes part of the test's name, so it has to be
// letters and digits without spaces.
struct KilledRow {
    const char* name;
    bool cardOrder;
};
// GoogleTest finds this by its name and argument and prints the row by name instead of as raw
// bytes.
void PrintTo(const KilledRow& row, std::ostream* out)
{
    *out << row.name;
}

class KilledBetweenApprovalAndRecord : public CardSaleTest, public ::testing::WithParamInterface<KilledRow> {};

// Card order co-1 as the order server answers it: the card payments it holds.
QByteArray cardOrderHolding(const QJsonArray& saved)
{
    // Turns each saved record into a credit payment with its reference. The child charges the
    // whole 50.00, so a single payment is enough to bring the balance to 0 and the order to paid.
    CardOrder held = cardOrder(50);
    for (const auto& v : saved) {
        PaymentDetail p;
        p.paymentType = QStringLiteral("credit");
        p.posReferenceNumber = v.toObject().value("POSReferenceNumber").toString();
        held.paymentList.append(p);
    }
    if (!saved.isEmpty()) {
        held.balanceAmount = 0;
        held.orderStatus = QStringLiteral("paid");
    }
    return QByteArray::fromStdString(held.toJson().dump());
}

}  // namespace

// The child's half of the kill test. It charges through the parent's fake terminal and order
// server, and is killed while its record request is open, so charge() is not expected to return.
TEST_F(CardSaleTest, ChildChargesTheOrder)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the killed program of KilledBetweenApprovalAndRecord";
    // Journal folder, terminal port, order server port and kind of order, in the order the parent
    // joins them. Both sides have to change together.
    const QStringList args = qEnvironmentVariable(kChildVariable).split(QLatin1Char(';'));
    ASSERT_EQ(args.size(), 4);
    // Set before a sale is made, together with the two ports: the sale has to write to the
    // parent's folder and talk to the parent's servers, not to those of its own fixture.
    CardJournal::setSharedForTesting(std::make_shared<CardJournal>(args[0]));
    PaxApi::setPortForTesting(quint16(args[1].toUInt()));
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, quint16(args[2].toUInt()));
    if (args[3] == QLatin1String("card")) {
        auto sale = cardOrderSale();
        run(sale->charge(sale->next({5000, 0, 0}, true),
                         std::make_shared<CardOrderLedger>(std::make_shared<std::optional<CardOrder>>())));
        return;
    }
    hold(orderOf(orderJson(50)));
    auto sale = orderSale();
    run(sale->charge(sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
}

// Kills a real program at the worst moment, with the card charged and the payment not yet at the
// order server, and then settles from its folder as the next start would. One frame on the
// terminal and one payment on the order must be the result.
TEST_P(KilledBetweenApprovalAndRecord, TheRestartRecordsItOnce)
{
    const bool card = GetParam().cardOrder;
    const QByteArray recordPath = card ? kCardOrderRecord : kOrderRecord;
    QTemporaryDir dir;
    const QString folder = dir.filePath("journal");
    QProcess child;
    // Splits the record requests: the first kills the child and is not saved, while later ones are
    // saved and answered.
    bool killed = false;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == recordPath && !killed) {
            // The approval is on its way to the order server: the program dies now.
            killed = true;
            // Killed from inside the handler, while the child waits for this very answer. The
            // approval is on disk by then, and the hanging reply makes sure that no success gets
            // back.
            child.kill();
            return FakeOrderServer::Answer::hang();
        }
        if (r.rawPath == recordPath) {
            paxsale::saveRecorded(saved, false, r);
            return FakeOrderServer::Answer::json(200, card ? cardOrderHolding(saved) : recordedOrderJson());
        }
        if (r.rawPath == "/api/cardorder/lock/co-1") return FakeOrderServer::Answer::json(200, cardOrderHolding(saved));
        // The look-ups answer from the same `saved` list as the records, so the settler sees an
        // empty order before its record and the payment after it.
        if (r.rawPath == "/api/creditcard/transactions/order" || r.rawPath == "/api/creditcard/transactions/card-order")
            return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
        return std::nullopt;
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QLatin1String(kChildVariable),
        QStringLiteral("%1;%2;%3;%4").arg(folder).arg(terminal.port()).arg(server.port()).arg(card ? "card" : "order"));
    child.setProcessEnvironment(environment);
    // Shows the child's own test output in this log, which helps when it ends before its record.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CardSaleTest.ChildChargesTheOrder")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Polled instead of waitForFinished(): the terminal and the order server the child talks to
    // belong to this process and need its event loop while the child runs.
    ASSERT_TRUE(testutil::waitUntil([&] { return child.state() == QProcess::NotRunning; }, 60000));
    // Without this check a child that failed early would look much like one that was killed at the
    // right moment.
    ASSERT_TRUE(killed) << "the program ended before its record";
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(terminal.frames.size(), 1);
    EXPECT_TRUE(saved.isEmpty()) << "the order server never got the payment";

    // The next start of the program, against the same data folder.
    auto journal = std::make_shared<CardJournal>(folder);
    ASSERT_EQ(journal->load().size(), 1);
    // Unrecorded, not Unknown: the answer had replaced the first entry on disk before the record
    // was sent, so the restart has no need to ask the terminal.
    EXPECT_EQ(journal->load().first().kind, CardJournal::Kind::Unrecorded);
    EXPECT_EQ(journal->load().first().cardOrder, card);
    EXPECT_FALSE(allBytesIn(folder).contains("4111111111111111"));
    // The child's lock went with its process, so this program may claim the entry.
    CardJournalSettler settler(journal);
    EXPECT_EQ(testutil::runTask(settler.settleAll(), 20000), std::optional<std::optional<int>>(std::in_place, 0));

    EXPECT_EQ(terminal.frames.size(), 1) << "one sale on the terminal";
    ASSERT_EQ(saved.size(), 1) << "one payment on the order";
    // Ties both ends together: the payment on the order has the reference of the one sale the
    // terminal saw.
    EXPECT_EQ(saved.first().toObject().value("POSReferenceNumber").toString(),
              readSale(terminal.frames.first()).reference);
    EXPECT_TRUE(journal->load().isEmpty());

    // Started once more: nothing is recorded twice.
    EXPECT_EQ(testutil::runTask(settler.settleAll(), 20000), std::optional<std::optional<int>>(std::in_place, 0));
    EXPECT_EQ(requestsTo(recordPath), 2) << "the killed record and the restart's, no third";
}

INSTANTIATE_TEST_SUITE_P(Orders, KilledBetweenApprovalAndRecord,
                         ::testing::Values(KilledRow{"Order", false}, KilledRow{"CardOrder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal at its limit cannot keep a sale: the terminal is never asked, and the cashier is told
// why. Room again, the sale goes.
TEST_F(CardSaleTest, AFullJournalRefusesTheSaleBeforeTheTerminalIsAsked)
{
    hold(orderOf(orderJson(50)));
    const std::shared_ptr<CardJournal> journal = CardJournal::shared();
    QList<CardJournal::Entry> filling;
    for (int i = 0; i < CardJournal::kMaxEntries; ++i) {
        // Filled with other orders' entries, so the refusal comes from the lack of room and not
        // from money waiting on o-1.
        filling.append(unrecordedEntry(QStringLiteral("full-%1").arg(i)));
        ASSERT_TRUE(journal->store(filling.last())) << i;
    }
    auto sale = orderSale();
    const CardSale::Outcome refused =
        run(sale->charge(sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    EXPECT_EQ(refused.result, CardSale::Result::NotSent);
    EXPECT_EQ(refused.terminal.message, Translator::tr(QStringLiteral("cardSale.notKept")));
    // Needed beside the comparison above, which two empty texts would also pass.
    EXPECT_FALSE(refused.terminal.message.isEmpty());
    EXPECT_TRUE(terminal.frames.isEmpty()) << "the terminal saw no sale";
    EXPECT_TRUE(journal->entriesOf(QStringLiteral("o-1"), false).isEmpty());

    // No terminal: the offline record is not made either.
    const CardSale::Outcome offline =
        run(sale->chargeOffline(5000, 0, std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    EXPECT_EQ(offline.result, CardSale::Result::NotSent);
    // An offline approval that cannot be kept on disk must not be left in memory either, or it
    // would be lost with the program.
    EXPECT_FALSE(sale->unrecordedApproval().has_value());
    EXPECT_TRUE(records().isEmpty());

    // One free place is enough for the sale: its entry is rewritten under its id as the state
    // changes, and takes no second one.
    journal->remove(filling.first().id);
    const CardSale::Outcome paid =
        run(sale->charge(sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    EXPECT_EQ(paid.result, CardSale::Result::Recorded);
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(records().size(), 1);
}

// Sales of unknown outcome whose order was closed or voided since (paid another way, or given up)
// leave through the settler's look-up; one of an open order stays for its terminal to settle.
TEST_F(CardSaleTest, UnknownSalesOfClosedOrVoidOrdersLeaveThroughTheSettler)
{
    QTemporaryDir dir;
    auto journal = std::make_shared<CardJournal>(dir.filePath("journal"));
    struct Row {
        const char* name;
        bool cardOrder;
        QString status;
        bool leaves;
    };
    const QList<Row> rows{
        {"an order paid", false, "paid", true},           {"an order closed", false, "closed", true},
        {"an order void", false, "void", true},           {"an order still open", false, "open", false},
        {"a card order paid", true, "paid", true},        {"a card order void", true, "void", true},
        {"a card order still open", true, "open", false},
    };
    // Read by the handler through its reference, so setting it for a row changes what both lock
    // calls answer.
    QString status;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath.startsWith("/api/order/lock/"))
            return FakeOrderServer::Answer::json(200, orderJson(50, 0, 0, status));
        if (r.rawPath.startsWith("/api/cardorder/lock/")) {
            CardOrder o = cardOrder(50);
            o.orderStatus = status;
            return FakeOrderServer::Answer::json(200, QByteArray::fromStdString(o.toJson().dump()));
        }
        // No card payment is known for these orders, so what decides whether an entry leaves is
        // the status of the order alone.
        if (r.rawPath.startsWith("/api/creditcard/transactions/")) return FakeOrderServer::Answer::json(200, "[]");
        if (r.rawPath.endsWith("/unlock")) return FakeOrderServer::Answer::json(200, "true");
        return std::nullopt;
    });
    CardJournalSettler settler(journal);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        status = row.status;
        CardJournal::Entry entry = unrecordedEntry(row.cardOrder ? QStringLiteral("co-1") : QStringLiteral("o-1"));
        entry.kind = CardJournal::Kind::Unknown;
        entry.cardOrder = row.cardOrder;
        // The entry must not carry an approval, or the settler would have a payment to record
        // instead of an outcome to look up.
        entry.approval.reset();
        ASSERT_TRUE(journal->store(entry));
        const std::optional<std::optional<int>> left = testutil::runTask(settler.settleAll(), 20000);
        ASSERT_TRUE(left.has_value());
        // The number left is 0 when the entry went and 1 when the order is still open. Having a
        // count at all shows that the server was reached.
        EXPECT_EQ(*left, std::optional<int>(row.leaves ? 0 : 1));
        EXPECT_EQ(journal->load().isEmpty(), row.leaves);
        EXPECT_EQ(settler.unsettled().isEmpty(), row.leaves);
        // Clears away the entry of an open order, which would otherwise be counted again in the
        // next row.
        journal->remove(entry.id);
    }
    EXPECT_TRUE(terminal.frames.isEmpty()) << "nothing is sent to a terminal";
    EXPECT_TRUE(records().isEmpty()) << "nothing is recorded";
}

// What the settler leaves, staff clear under their name; never an entry a sale works on.
TEST_F(CardSaleTest, StaffClearWhatIsLeftButNotWhatASaleHolds)
{
    QTemporaryDir dir;
    auto journal = std::make_shared<CardJournal>(dir.filePath("journal"));
    CardJournalSettler settler(journal);
    CardJournal::Entry left = unrecordedEntry();
    ASSERT_TRUE(journal->store(left));
    // Clearing gives up the record of card money, so it needs a name to stand under; an empty one
    // is turned down and the entry stays.
    EXPECT_FALSE(settler.clear(left.id, QString())) << "nobody named";
    // Claimed through the same journal object the settler uses, which is how a running sale keeps
    // an entry from being cleared under it.
    ASSERT_TRUE(journal->claim(left));
    EXPECT_FALSE(settler.clear(left.id, QStringLiteral("Ann"))) << "a sale holds it";
    // Gives up the claim but leaves the entry on disk, so the clear below has something to remove.
    journal->release(left.id);
    // Set up after the refused attempts, so the signals counted belong to the clear that succeeds.
    QSignalSpy changed(&settler, &CardJournalSettler::unsettledChanged);
    EXPECT_TRUE(settler.clear(left.id, QStringLiteral("Ann")));
    EXPECT_TRUE(settler.unsettled().isEmpty());
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(settler.clear(left.id, QStringLiteral("Ann"))) << "gone already";
}
