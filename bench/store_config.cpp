// Applying a large store configuration against parsing the same text into a DOM.
//   (a) BM_ParseDom:  text -> nlohmann::ordered_json
//   (b) BM_DecodeData: DOM -> Data
//   (c) BM_EncodeData: Data -> JSON text (the text the hourly sync compares)
// BM_DecodedSize reports the heap held by the decoded document relative to the text size.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "models/orvo/data/data.h"
#include "utils/assets.h"

namespace {

constexpr int kItems = 5000;
constexpr int kGroups = 400;
constexpr int kStaff = 200;
constexpr int kSections = 5;
constexpr int kTablesPerSection = 12;
constexpr int kPrinters = 30;

Json readFixture()
{
    // Beside the source tree's assets, found as the program finds them: from any folder it is run in.
    const auto path =
        std::filesystem::path(assetPath(QStringLiteral("../tests/data/messages/store_config.json")).toStdString());
    std::ifstream in(path);
    if (!in) throw std::runtime_error("missing " + path.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str());
}

// Copies of the fixture's own records, renumbered, until `list` holds `count`.
void grow(Json& list, int count, const char* idKey, int firstId, void (*touch)(Json&, int) = nullptr)
{
    const Json seed = list;
    list = Json::array();
    for (int i = 0; i < count; ++i) {
        Json e = seed[std::size_t(i) % seed.size()];
        e[idKey] = firstId + i;
        if (touch) touch(e, i);
        list.push_back(std::move(e));
    }
}

// The fixture (every settings family, the catalogue fixture) grown to a large store.
const std::string& storeText()
{
    static const std::string text = [] {
        Json doc = readFixture();
        grow(doc["menuItems"], kItems, "id", 10'000);
        grow(doc["modificationGroups"], kGroups, "id", 1'000);
        grow(doc["staffs"], kStaff, "id", 100, [](Json& s, int i) {
            s["nickName"] = "staff" + std::to_string(i);
            s["posPin"] = std::to_string(100'000 + i);
        });
        grow(doc["printers"], kPrinters, "id", 0, [](Json& p, int i) {
            p["id"] = "printer-" + std::to_string(i);
            p["name"] = "Printer " + std::to_string(i);
        });
        const Json section = doc["floorSections"][0];
        const Json table = section["tableList"][0];
        doc["floorSections"] = Json::array();
        for (int s = 0; s < kSections; ++s) {
            Json sec = section;
            sec["id"] = "section-" + std::to_string(s);
            sec["tableList"] = Json::array();
            for (int t = 0; t < kTablesPerSection; ++t) {
                Json tab = table;
                tab["id"] = "table-" + std::to_string(s) + "-" + std::to_string(t);
                tab["name"] = "T" + std::to_string(s * kTablesPerSection + t + 1);
                tab["x"] = 40.0 * t;
                sec["tableList"].push_back(std::move(tab));
            }
            doc["floorSections"].push_back(std::move(sec));
        }
        return doc.dump();
    }();
    return text;
}

void BM_ParseDom(benchmark::State& state)
{
    const std::string& text = storeText();
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_MB"] = double(text.size()) / 1e6;
}

void BM_DecodeData(benchmark::State& state)
{
    const Json dom = Json::parse(storeText());
    for (auto _ : state) benchmark::DoNotOptimize(Data::fromJson(dom));
}

void BM_EncodeData(benchmark::State& state)
{
    const Data data = Data::fromJson(Json::parse(storeText()));
    for (auto _ : state) benchmark::DoNotOptimize(data.toJson().dump());
    // the written text matches the generated one, so the sync compares like with like
    if (data.toJson().dump() != storeText()) state.SkipWithError("written text differs from the source text");
}

void BM_DecodedSize(benchmark::State& state)
{
    const Json dom = Json::parse(storeText());
    double held = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto data = std::make_unique<Data>(Data::fromJson(dom));
        held = double(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(data);
    }
    state.counters["heap_MB"] = held / 1e6;
    state.counters["heap_per_text_byte"] = held / double(storeText().size());
}

}  // namespace

BENCHMARK(BM_ParseDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodedSize)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
