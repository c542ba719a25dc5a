// The store configuration read straight from the parser's stream: the same documents as the DOM
// reader, the same failures, and a failed text keeps the configuration in force.
#include "data_service/data_service_fixture.h"

#include "../../bench/catalogue_generator.h"
#include "models/general/menu/menu.h"
#include "models/orvo/data/data.h"
#include "models/record_impl.h"
#include "support/busy_pool.h"
#include "support/piece_sizes.h"
#include "utils/assets.h"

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

std::ostream& operator<<(std::ostream& os, const Fixture& f) { return os << f.name; }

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
        Fixture{"store", [] { return fileText(testutil::testDataPath(QStringLiteral("data_service/store_config.json"))); }},
        Fixture{"settings", [] { return fileText(testutil::testDataPath(QStringLiteral("messages/store_config.json"))); }},
        Fixture{"catalogue", [] { return fileText(testutil::testDataPath(QStringLiteral("catalogue/catalogue.json"))); }},
        Fixture{"generated", [] {
                    return QByteArray::fromStdString(benchgen::makeStoreDocument("br", "co", "Bench").dump());
                }}),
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

std::string nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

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
        {"a huge text", R"({"menuItems":[{"id":")" + huge + R"("}]})", "Data.menuItems[0].id: expected a number, got a text", true},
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
            const std::string failure = testutil::runTask(applyFailure(service, text)).value_or("did not finish");
            EXPECT_EQ(failure, domFailure(text)) << c.what << (mode == 1 ? ", in pieces" : mode == 2 ? ", on threads" : "");
            EXPECT_NE(failure.find(c.says), std::string::npos) << c.what << ": " << failure.substr(0, 600);
            EXPECT_LE(failure.size(), 512u) << c.what;
            EXPECT_EQ(currentStoreSnapshot(), before) << c.what;
            EXPECT_EQ(currentStoreData(), dataBefore) << c.what;
            EXPECT_EQ(container.read(storeSnapshotProvider), before) << c.what;
        }
    }
    // The text in force is still the last one applied.
    EXPECT_TRUE(DataService::isLastAppliedText(configText));
    for (const auto& c : cases) EXPECT_FALSE(DataService::isLastAppliedText(QByteArray::fromStdString(c.text))) << c.what;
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

// What an applied snapshot holds: the document as linked and sorted, the items in book order,
// the tables by key and the menu book's rows.
Json snapshotForm(const StoreSnapshot& s)
{
    Json out = Json::object();
    out["document"] = s.data()->toJson();
    for (const auto& item : s.menuItems()) out["items"].push_back(item->toJson());
    for (const auto& [id, item] : s.menuItemMap()) out["itemMap"].push_back({id, item ? *item->id : -1});
    const auto table = [&](const char* name, const NameTable& t) {
        for (const auto& [id, names] : t)
            for (const auto& [language, text] : names) out[name].push_back({id, language, text.toStdString()});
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
        ASSERT_EQ(testutil::runTask(applyFailure(service, text)), std::string());
        here = snapshotForm(*currentStoreSnapshot());
    }
    ASSERT_EQ(testutil::runTask(applyFailure(service, text)), std::string());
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
    for (const char* part : {"document", "items", "itemMap", "itemNames", "variantNames", "groupNames", "optionNames", "book"})
        EXPECT_TRUE(beside[part] == here[part]) << part << " differs";
    EXPECT_FALSE(here["optionNames"].empty());
    EXPECT_FALSE(here["book"].empty());
}

}  // namespace
