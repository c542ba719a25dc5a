/*
 * Pins how the store configuration document is read into Data and written back. A fixture file on
 * disk serves the full round trip, the unknown key test and the log text, while short inline
 * documents cover absent, null and wrongly typed parts. Most checks go through fromJson followed
 * by toJson, so reading and writing are tested as a pair. The last test puts a small configuration
 * behind StoreLookups and asks for table type names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QFile>

#include "models/general/floor_section/floor_section.h"
#include "models/orvo/data/data.h"
#include "support/store_snapshot_support.h"
#include "support/test_paths.h"

namespace {

// Throws with the file's name when it can't be opened, which is easier to trace than a parse error
// on empty text.
Json fixture()
{
    QFile f(testutil::testDataPath("messages/store_config.json"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture store_config.json");
    return Json::parse(f.readAll().toStdString());
}

TEST(StoreConfig, FullDocumentWritesBackIdenticalText)
{
    const Json in = fixture();
    const Data data = Data::fromJson(in);
    EXPECT_EQ(data.staffs.size(), in["staffs"].size());
    EXPECT_EQ(data.floorSections.size(), 1);
    const std::string written = data.toJson().dump();
    // Text equality also covers key order and number format, so the fixture has to hold each
    // written key in its written place. A key added to the writer must be added to the fixture
    // too.
    EXPECT_EQ(written, in.dump());
    EXPECT_EQ(Data::fromJson(Json::parse(written)).toJson().dump(), written);
}

TEST(StoreConfig, EmptyDocument)
{
    const Data data = Data::fromJson(Json::object());
    // An absent "menus" stays empty and is written as null, while an absent list such as "staffs"
    // becomes an empty list and is written as [].
    EXPECT_FALSE(data.menus.has_value());
    EXPECT_TRUE(data.menuItems.isEmpty());
    const Json out = data.toJson();
    ASSERT_EQ(out.size(), 59u);
    EXPECT_EQ(out.begin().key(), "menus");
    EXPECT_EQ((--out.end()).key(), "dispatchSetting");
    EXPECT_TRUE(out["menus"].is_null());
    EXPECT_EQ(out["staffs"].dump(), "[]");
    EXPECT_TRUE(out["company"].is_null());
    EXPECT_TRUE(out["googleMapKey"].is_null());
    EXPECT_TRUE(out["isRewardCompany"].is_null());
    // the bar-tab setting is always a full object
    EXPECT_TRUE(out["posBarTabSetting"].is_object());
    EXPECT_FALSE(out["posBarTabSetting"].empty());
    // An explicit null gives the same default settings as a missing key.
    EXPECT_EQ(Data::fromJson(Json::parse(R"({"posBarTabSetting":null})")).toJson()["posBarTabSetting"],
              out["posBarTabSetting"]);
}

TEST(StoreConfig, PartsReadIndependently)
{
    EXPECT_TRUE(Data::fromJson(Json::parse(R"({"menus":null})")).toJson()["menus"].is_null());
    // Null and an empty list stay distinct for "menus" through reading and writing.
    EXPECT_EQ(Data::fromJson(Json::parse(R"({"menus":[]})")).toJson()["menus"].dump(), "[]");
    const auto reasons = Data::fromJson(Json::parse(R"({"deleteItemReasons":[{}]})"));
    EXPECT_EQ(reasons.deleteItemReasons.size(), 1);
    EXPECT_TRUE(reasons.voidReasons.isEmpty());
    // a key the document does not know changes nothing in the written text
    Json other = fixture();
    other["somethingNew"] = {{"a", 1}};
    EXPECT_EQ(Data::fromJson(other).toJson().dump(), Data::fromJson(fixture()).toJson().dump());
}

TEST(StoreConfig, WrongKindsFailTheWholeDocument)
{
    // The fault may sit deep in the document: a null entry in one section's tableList makes the
    // whole read throw.
    for (const char* text :
         {R"({"menuItems":[null]})", R"({"menuItems":{}})", R"({"staffs":[1]})", R"({"company":[]})",
          R"({"isRewardCompany":"true"})", R"({"googleMapKey":5})", R"({"floorSections":[{"tableList":[null]}]})",
          R"({"orderTypes":[null]})", R"({"posBarTabSetting":[]})"}) {
        EXPECT_THROW(Data::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(StoreConfig, LogTextLeavesOutPinsAndMapKey)
{
    const Json in = fixture();
    const QString text = Data::fromJson(in).toString();
    EXPECT_TRUE(text.startsWith("Data(menus: "));
    EXPECT_FALSE(text.contains("AIzaTestOnlyKey"));
    EXPECT_FALSE(text.contains("googleMapKey"));
    int pins = 0;
    for (const auto& s : in["staffs"]) {
        if (!s.contains("posPin") || !s["posPin"].is_string()) continue;
        ++pins;
        // The pin is searched for as a plain substring, so a fixture pin must not also occur
        // inside some other logged number or id.
        EXPECT_FALSE(text.contains(QString::fromStdString(s["posPin"].get<std::string>())));
    }
    // Without at least one string pin the loop above would pass without checking anything.
    EXPECT_GT(pins, 0);
}

TEST(StoreConfig, TableTypeNameFromTheAppliedConfiguration)
{
    // With no configuration behind the lookups the name is empty and the call does not fail.
    EXPECT_EQ(FloorSectionTable::getTypeName(StoreLookups{}, "tt1"), "");
    auto data = std::make_shared<Data>(Data::fromJson(Json::parse(
        R"({"floorSectionTableTypes":[{"id":"tt1","name":"Booth"},{"id":"tt2","name":"Bar"},{"id":"tt2","name":"Patio"},{"id":"tt3"}]})")));
    const StoreLookups store = testutil::lookupsOf(data);
    EXPECT_EQ(FloorSectionTable::getTypeName(store, "tt1"), "Booth");
    EXPECT_EQ(FloorSectionTable::getTypeName(store, "tt2"), "");  // ambiguous
    // "tt3" exists but has no name, and it gives the same empty text as an unknown id.
    EXPECT_EQ(FloorSectionTable::getTypeName(store, "tt3"), "");
    EXPECT_EQ(FloorSectionTable::getTypeName(store, "none"), "");
}

}  // namespace
