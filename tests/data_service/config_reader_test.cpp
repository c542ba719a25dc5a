// The store configuration read straight from the parser's stream: the same documents as the DOM
// reader, the same failures, and a failed text keeps the configuration in force.
#include "data_service/data_service_fixture.h"

#include "../../bench/catalogue_generator.h"
#include "local_storage/sp_util.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/orvo/data/data.h"
#include "models/record_impl.h"
#include "support/busy_pool.h"
#include "support/piece_sizes.h"
#include "utils/assets.h"

#include <sys/stat.h>
#include <ctime>

#include <QThread>

namespace {

QByteArray fileText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The configuration under "data" of the shipped demo file.
QByteArray demoConfiguration()
{
    const Json demo = Json::parse(fileText(assetPath(QString::fromLatin1(DataService::kDemoAsset))).toStdString());
    return QByteArray::fromStdString(demo.at("data").dump());
}

struct Fixture {
    const char* name;
    std::function<QByteArray()> text;
};

std::ostream& operator<<(std::ostream& os, const Fixture& f)
{
    return os << f.name;
}

class ConfigReaderEquivalence : public ::testing::TestWithParam<Fixture> {};

// Every record of the document, field by field: the written form holds every field of every
// record (shared records compare by identity, so their values are compared through it).
TEST_P(ConfigReaderEquivalence, ReadsTheRecordsTheDomReaderReads)
{
    const QByteArray text = GetParam().text();
    const DataPtr dom = DataService::readDataDom(text);
    const DataPtr stream = DataService::readData(text);
    EXPECT_FALSE(kv::lastTextReadByDom()) << "read by the stream reader itself";
    ASSERT_TRUE(dom && stream);
    // The DOM reader's forms, made once for both comparisons (a large document takes seconds
    // under the sanitizers).
    const Json domJson = dom->toJson();
    const auto domText = dom->toString();
    EXPECT_EQ(stream->menuItems.size(), dom->menuItems.size());
    EXPECT_EQ(stream->toJson(), domJson);
    EXPECT_EQ(stream->toString(), domText);

    // In pieces, as a large configuration is read: each item on its own.
    const testutil::ReadInPieces inPieces;
    const DataPtr pieces = DataService::readData(text);
    EXPECT_TRUE(kv::lastTextReadInPieces());
    EXPECT_FALSE(kv::lastTextReadByDom());
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->toJson(), domJson);
    EXPECT_EQ(pieces->toString(), domText);

    // And each cut list on several threads.
    const testutil::ReadOnThreads onThreads;
    const DataPtr threads = DataService::readData(text);
    ASSERT_TRUE(threads);
    EXPECT_EQ(threads->toJson(), domJson);
    EXPECT_EQ(threads->toString(), domText);
}

std::string domFailure(const QByteArray& text);

// The failure of a read, or empty.
std::string readFailure(const QByteArray& text)
{
    try {
        DataService::readData(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST(ConfigReaderOnThreads, ALargeCatalogueReadsAsOnOneThreadAndFailsAtTheSameItem)
{
    // Large enough to be read in pieces and its items cut into four chunks as they stand.
    Json doc = benchgen::makeStoreDocument("br", "co", "Bench", 1000);
    const QByteArray text = QByteArray::fromStdString(doc.dump());
    kv::PieceSizes& sizes = kv::pieceSizes();
    const kv::PieceSizes saved = sizes;
    const auto read = [&](int threads, const QByteArray& t) {
        sizes.threads = threads;
        DataPtr d = DataService::readData(t);
        EXPECT_TRUE(kv::lastTextReadInPieces());
        return d;
    };
    const DataPtr one = read(1, text);
    const DataPtr four = read(4, text);
    ASSERT_TRUE(one && four);
    EXPECT_EQ(four->menuItems.size(), 1000);
    EXPECT_EQ(four->toJson(), one->toJson());
    EXPECT_EQ(four->toString(), one->toString());

    const auto plant = [&](std::initializer_list<int> items) {
        Json bad = doc;
        for (const int i : items) bad["menuItems"][std::size_t(i)]["nameList"][0]["languageID"] = "en";
        return QByteArray::fromStdString(bad.dump());
    };
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"an early item", plant({12}), "Data.menuItems[12].nameList[0].languageID"},
        {"a late item", plant({987}), "Data.menuItems[987].nameList[0].languageID"},
        {"a late item and an early one", plant({990, 400, 11}), "Data.menuItems[11].nameList[0].languageID"},
    };
    for (const auto& c : cases) {
        sizes.threads = 1;
        const std::string onOne = readFailure(c.text);
        sizes.threads = 4;
        const std::string onFour = readFailure(c.text);
        EXPECT_EQ(onFour, onOne) << c.what;
        EXPECT_EQ(onFour, domFailure(c.text)) << c.what;
        EXPECT_NE(onFour.find(c.says), std::string::npos) << c.what << ": " << onFour;
    }
    sizes = saved;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ConfigReaderEquivalence,
    ::testing::Values(
        Fixture{"demo", demoConfiguration},
        Fixture{"store",
                [] { return fileText(testutil::testDataPath(QStringLiteral("data_service/store_config.json"))); }},
        Fixture{"settings",
                [] { return fileText(testutil::testDataPath(QStringLiteral("messages/store_config.json"))); }},
        Fixture{"catalogue",
                [] { return fileText(testutil::testDataPath(QStringLiteral("catalogue/catalogue.json"))); }},
        Fixture{"generated",
                [] { return QByteArray::fromStdString(benchgen::makeStoreDocument("br", "co", "Bench").dump()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure of an apply: its message, or empty when it applied.
QCoro::Task<std::string> applyFailure(NotifierHandle<DataService> service, QByteArray text)
{
    try {
        auto applying = service->applyFetchedText(std::move(text));
        co_await applying;
    } catch (const std::exception& e) {
        co_return std::string(e.what());
    }
    co_return std::string();
}

std::string domFailure(const QByteArray& text)
{
    try {
        DataService::readDataDom(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string nested(int depth)
{
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

TEST_F(DataServiceTest, AMalformedConfigurationFailsAsTheDomReaderSaysAndKeepsTheSnapshot)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    const StoreSnapshotPtr before = currentStoreSnapshot();
    const DataPtr dataBefore = currentStoreData();
    const std::string good = configText.toStdString();
    const auto withKey = [&](const char* key, const std::string& value) {
        Json doc = Json::parse(good);
        doc[key] = Json::parse(value);
        return doc.dump();
    };
    // Past the size read in pieces (so in pieces either way) and far longer than any failure may quote.
    const std::string huge(4 * kv::PieceSizes{}.text, 'x');

    const struct {
        const char* what;
        std::string text;
        const char* says;  // a part of the failure
        bool inPiecesAnyway = false;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "parse error"},
        {"not JSON", "<html>busy</html>", "parse error"},
        {"a list", "[]", "not a JSON object"},
        {"a wrong kind", withKey("menuItems", R"({"id":1})"), "Data.menuItems: expected a list, got an object"},
        {"a wrong kind deep down", withKey("menuItems", R"([{"id":1,"nameList":[{"languageID":"en"}]}])"),
         "Data.menuItems[0].nameList[0].languageID: expected a number"},
        {"out of range", withKey("menuItems", R"([{"id":1e10}])"), "Data.menuItems[0].id: expected a whole number"},
        {"deep nesting", withKey("menus", nested(1500)), "Data.menus[0]: expected an object, got a list"},
        {"a huge text", R"({"menuItems":[{"id":")" + huge + R"("}]})",
         "Data.menuItems[0].id: expected a number, got a text", true},
        {"a huge unclosed text", R"({"menuItems":[{"id":")" + huge, "parse error", true},
        {"items not apart", R"({"menuItems":[{"id":1} {"id":2}]})", "parse error"},
        {"an item closed by a bracket", R"({"menuItems":[{"id":1],"menus":[]})", "parse error"},
    };
    // Each case whole, in pieces and on several threads; the huge ones are in pieces either way,
    // so they run once.
    for (const int mode : {0, 1, 2}) {
        const bool inPieces = mode > 0;
        std::optional<testutil::ReadInPieces> pieces;
        std::optional<testutil::ReadOnThreads> threads;
        if (mode == 1) pieces.emplace();
        if (mode == 2) threads.emplace();
        for (const auto& c : cases) {
            if (inPieces && c.inPiecesAnyway) continue;
            const QByteArray text = QByteArray::fromStdString(c.text);
            // Bounded for a hang only: megabytes read on a loaded machine take their time, and a
            // case left running would answer into the next one.
            const std::string failure =
                testutil::runTask(applyFailure(service, text), 300000).value_or("did not finish");
            EXPECT_EQ(failure, domFailure(text)) << c.what
                                                 << (mode == 1   ? ", in pieces"
                                                     : mode == 2 ? ", on threads"
                                                                 : "");
            EXPECT_NE(failure.find(c.says), std::string::npos) << c.what << ": " << failure.substr(0, 600);
            EXPECT_LE(failure.size(), 512u) << c.what;
            EXPECT_EQ(currentStoreSnapshot(), before) << c.what;
            EXPECT_EQ(currentStoreData(), dataBefore) << c.what;
            EXPECT_EQ(container.read(storeSnapshotProvider), before) << c.what;
        }
    }
    // The text in force is still the last one applied.
    EXPECT_TRUE(DataService::isLastAppliedText(configText));
    for (const auto& c : cases)
        EXPECT_FALSE(DataService::isLastAppliedText(QByteArray::fromStdString(c.text))) << c.what;
}

// The time this thread has run, not counting the time it waited or others ran: the UI thread's
// share of the work, whatever else the machine does.
qint64 uiThreadWorkUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

// The preference file as it stands: a stored setting replaces it with a new file.
std::pair<ino_t, qint64> preferenceFile()
{
    struct stat st {};
    if (::stat(QFile::encodeName(SpUtil::storePath()).constData(), &st) != 0) return {};
    return {st.st_ino, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// A large text, JSON or not, is read, checked and digested off the UI thread, its tables built
// there too: the UI thread's share between two turns of its loop stays under a frame all through
// (a 50 MB text that ends in an open string held it for two seconds), and the apply waits for no
// disk there (an apply that stored the same branch again held it 1.4 s behind a busy disk).
TEST_F(DataServiceTest, TheUiThreadKeepsItsTimeWhileALargeTextIsRead)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    const StoreSnapshotPtr before = currentStoreSnapshot();
    const std::string big(50'000'000, 'a');
    Json valid = Json::parse(configText.toStdString());
    valid["notes"] = big;  // a key the records do not read
    const struct {
        const char* what;
        QByteArray text;
        bool applies;
    } cases[] = {
        {"an open string", QByteArray::fromStdString(R"({"menuItems":[{"name":")" + big), false},
        {"a valid text", QByteArray::fromStdString(valid.dump()), true},
    };
    // A frame of 60 Hz: the most the UI thread may work between two turns of its loop.
    constexpr qint64 kFrameUs = 16'000;
    for (const auto& c : cases) {
        qint64 most = 0;
        int turns = 0;
        qint64 atTurn = uiThreadWorkUs();
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = uiThreadWorkUs();
            most = std::max(most, now - atTurn);
            atTurn = now;
            ++turns;
        });
        tick.start();
        const auto preferences = preferenceFile();
        const std::string failure = testutil::runTask(applyFailure(service, c.text), 300000).value_or("did not finish");
        most = std::max(most, uiThreadWorkUs() - atTurn);
        tick.stop();
        EXPECT_EQ(failure.empty(), c.applies) << c.what << ": " << failure.substr(0, 300);
        EXPECT_GT(turns, 0) << c.what << ": the UI thread's loop turned meanwhile";
        EXPECT_NE(DataService::lastReadThread(), nullptr) << c.what;
        EXPECT_NE(DataService::lastReadThread(), QThread::currentThread()) << c.what << ": read on the UI thread";
        EXPECT_LT(most, kFrameUs) << c.what << ": the UI thread worked " << most << " us between two turns";
        EXPECT_EQ(preferenceFile(), preferences) << c.what << ": the same branch was stored again";
        EXPECT_EQ(currentStoreSnapshot() == before, !c.applies) << c.what;
    }
    EXPECT_NE(DataService::lastBuildThread(), QThread::currentThread()) << "the tables were built on the UI thread";
    EXPECT_TRUE(DataService::isLastAppliedText(cases[1].text));
}

TEST_F(DataServiceTest, ATextTheCallerStillHoldsIsAppliedAndRemembered)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    const StoreSnapshotPtr before = currentStoreSnapshot();

    // A text the caller still holds: read, applied and remembered, and the caller's copy untouched.
    const QByteArray held = configText + "\n";
    EXPECT_EQ(testutil::runTask(applyFailure(service, held)), std::string());
    EXPECT_NE(currentStoreSnapshot(), before);
    EXPECT_EQ(held, configText + "\n") << "the caller's text is left as it was";
    EXPECT_TRUE(DataService::isLastAppliedText(held));
    // Only the same bytes count: the text before, one of the same length, or a longer one do not.
    QByteArray sameLength = held;
    sameLength[sameLength.size() - 1] = ' ';
    for (const QByteArray& other : {configText, sameLength, held + " "})
        EXPECT_FALSE(DataService::isLastAppliedText(other)) << other.right(20).toStdString();
}

// The name tables answer from the records' own rows: a later row of a language replaces an
// earlier one, two records of one identifier read as one (the later's language wins, the
// earlier's others stay), a record without an identifier is left out, and the placeholders stand
// for a missing record or language. The records come out of identifier order on purpose.
TEST_F(DataServiceTest, NameTablesAnswerFromTheRecordsRows)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);

    const auto rows = [](const char* key, std::initializer_list<std::pair<int, const char*>> names) {
        Json out = Json::array();
        for (const auto& [language, text] : names) {
            Json row = {{"languageID", language}};
            if (text) row[key] = text;
            out.push_back(row);
        }
        return out;
    };
    const auto local = [&](std::initializer_list<std::pair<int, const char*>> names) {
        return rows("localName", names);
    };
    const auto full = [&](std::initializer_list<std::pair<int, const char*>> names) { return rows("fullName", names); };
    const auto option = [&](int id, Json names) { return Json{{"id", id}, {"nameList", names}}; };
    Json doc = Json::parse(configText.toStdString());
    doc["menus"] = Json::array();
    doc["menuItems"] = Json::array({
        {{"id", 1}, {"nameList", local({{1, "One"}, {3, "One fr"}})}},
        {{"id", 3}, {"nameList", local({{1, "Soup"}, {2, "Soup zh"}, {1, "  Broth "}})}},
        {{"nameList", local({{1, "Nobody"}})}},
        {{"id", 2}, {"nameList", local({{2, "Two zh"}})}},
        {{"id", 4}, {"nameList", Json::array()}},
        {{"id", 1}, {"nameList", local({{1, "Uno"}, {2, "One zh"}})}},
    });
    doc["modificationGroups"] = Json::array({
        {{"id", 7},
         {"type", "1"},
         {"nameList", local({{1, "Seasoning"}, {2, "S zh"}})},
         {"modifierItems",
          Json::array({option(71, local({{1, "Pepper"}, {2, nullptr}})), option(70, local({{1, "Salt"}}))})}},
        {{"id", 6},
         {"type", "1"},
         {"nameList", local({{1, "Sauce"}})},
         {"modifierItems", Json::array({option(70, local({{2, "Salt zh"}}))})}},
        {{"id", 7}, {"type", "1"}, {"nameList", local({{2, "Seasoning zh"}})}, {"modifierItems", Json::array()}},
    });
    doc["variantGroups"] = Json::array({
        {{"id", 8},
         {"variantList",
          Json::array({option(82, full({{1, "Large"}})), option(81, full({{1, "Small"}, {1, "Petite"}}))})}},
        {{"id", 9}, {"variantList", Json::array({option(82, full({{1, "Big"}, {2, "Da"}}))})}},
    });
    ASSERT_EQ(testutil::runTask(applyFailure(service, QByteArray::fromStdString(doc.dump()))), std::string());
    const StoreSnapshot& store = *currentStoreSnapshot();

    const struct {
        QString (*lookUp)(const StoreSnapshot&, int, int);
        int id;
        int language;
        const char* expected;
    } cases[] = {
        {&ItemNameUtil::getItemName, 3, 1, "Broth"},  // the later row, trimmed
        {&ItemNameUtil::getItemName, 3, 2, "Soup zh"},
        {&ItemNameUtil::getItemName, 1, 1, "Uno"},  // the later record's
        {&ItemNameUtil::getItemName, 1, 2, "One zh"},
        {&ItemNameUtil::getItemName, 1, 3, "One fr"},  // only the earlier record had it
        {&ItemNameUtil::getItemName, 2, 1, "Unknown Item"},
        {&ItemNameUtil::getItemName, 2, 2, "Two zh"},
        {&ItemNameUtil::getItemName, 4, 1, "Unknown Item"},  // there, without names
        {&ItemNameUtil::getItemName, 0, 1, "Not found Item"},
        {&ItemNameUtil::getItemName, 99, 1, "Not found Item"},
        {&ItemNameUtil::getModifierGroupName, 7, 1, "Seasoning"},
        {&ItemNameUtil::getModifierGroupName, 7, 2, "Seasoning zh"},
        {&ItemNameUtil::getModifierGroupName, 6, 2, "Unknown Group"},
        {&ItemNameUtil::getModifierGroupName, 5, 1, "Not found Item"},
        {&ItemNameUtil::getModifierName, 70, 1, "Salt"},  // an option in two groups
        {&ItemNameUtil::getModifierName, 70, 2, "Salt zh"},
        {&ItemNameUtil::getModifierName, 71, 2, ""},  // a row without a text
        {&ItemNameUtil::getModifierName, 71, 3, "Unknown Modifier"},
        {&ItemNameUtil::getModifierName, 72, 1, "Not found Item"},
        {&ItemNameUtil::getVariantName, 81, 1, "Petite"},
        {&ItemNameUtil::getVariantName, 82, 1, "Big"},
        {&ItemNameUtil::getVariantName, 82, 2, "Da"},
        {&ItemNameUtil::getVariantName, 81, 2, "Unknown Variant"},
        {&ItemNameUtil::getVariantName, 80, 1, "Not found Item"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lookUp(store, c.id, c.language), QString::fromUtf8(c.expected)) << c.id << "/" << c.language;

    // Every name of an item, one per language in the order the languages first came.
    EXPECT_EQ(ItemNameUtil::getItemNames(store, 1), (QStringList{"Uno", "One fr", "One zh"}));
    EXPECT_EQ(ItemNameUtil::getItemNames(store, 3), (QStringList{"  Broth ", "Soup zh"}));
    EXPECT_EQ(ItemNameUtil::getItemNames(store, 4), QStringList{});
    EXPECT_EQ(ItemNameUtil::getItemNames(store, 99), QStringList{});
    EXPECT_EQ(store.menuItemNameList().size(), 4) << "one entry per identifier, none for the item without one";
    EXPECT_EQ(store.modifierItemNameList().size(), 2);
    EXPECT_EQ(store.variantsNameList().size(), 2);
}

// What an applied snapshot holds: the document as linked and sorted, the items in book order,
// the tables by key and the menu book's rows.
Json snapshotForm(const StoreSnapshot& s)
{
    Json out = Json::object();
    out["document"] = s.data()->toJson();
    for (const auto& item : s.menuItems()) out["items"].push_back(item->toJson());
    for (const auto& [id, item] : s.menuItemMap()) out["itemMap"].push_back({id, item ? *item->id : -1});
    const auto table = [&](const char* name, const auto& t) {
        for (const auto& entry : t)
            for (const auto& [language, text] : t.byLanguage(entry.id))
                out[name].push_back({entry.id, language, text.toStdString()});
    };
    table("itemNames", s.menuItemNameList());
    table("variantNames", s.variantsNameList());
    table("groupNames", s.modifierGroupNameList());
    table("optionNames", s.modifierItemNameList());
    for (const auto& row : s.menuBookItems()) {
        const auto found = s.getMenuBookItem(*row->menuId, *row->menuItemId);
        out["book"].push_back({*row->menuId, *row->menuItemId, found == row, row->menuItem ? *row->menuItem->id : -1});
    }
    return out;
}

// The apply's tables are made on other threads when the pool has them free, else on the
// applying thread: a large catalogue's snapshot is the same either way.
TEST_F(DataServiceTest, ALargeCatalogueAppliesTheSameWithThePoolHeldOrFree)
{
    storeBranch(QStringLiteral("br"));
    const QByteArray text = QByteArray::fromStdString(benchgen::makeStoreDocument("br", "co", "Bench", 1200).dump());
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    Json here;
    {
        const testutil::BusyPool busy;
        ASSERT_TRUE(busy.allStarted());
        // Bounded for a hang only: on one busy core an apply of 1,200 items took more than 10 s.
        ASSERT_EQ(testutil::runTask(applyFailure(service, text), 300000), std::string());
        here = snapshotForm(*currentStoreSnapshot());
    }
    ASSERT_EQ(testutil::runTask(applyFailure(service, text), 300000), std::string());
    const Json beside = snapshotForm(*currentStoreSnapshot());
    ASSERT_EQ(beside["items"].size(), 1200u);
    // Every item of the book is linked, the last as the first: each link names its group.
    int links = 0;
    for (const Json& item : beside["items"])
        for (const Json& link : item.value("modifierGroups", Json::array())) {
            ++links;
            EXPECT_TRUE(link.contains("modifierGroup") && link["modifierGroup"].is_object())
                << "item " << item.value("id", -1);
        }
    EXPECT_GT(links, 1200);
    EXPECT_EQ(beside["itemNames"].size(), here["itemNames"].size());
    for (const char* part :
         {"document", "items", "itemMap", "itemNames", "variantNames", "groupNames", "optionNames", "book"})
        EXPECT_TRUE(beside[part] == here[part]) << part << " differs";
    EXPECT_FALSE(here["optionNames"].empty());
    EXPECT_FALSE(here["book"].empty());
}

}  // namespace
