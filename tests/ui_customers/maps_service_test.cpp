/*
 * Checks the maps calls against a local fake server: the raw bytes that each kind of request
 * sends, what the answers turn into, and the links built for the maps site. The fixture starts the
 * fake and its key file, and outcome() runs a coroutine to its end and folds an exception into an
 * empty optional. Tests queue an answer or set a fallback first, then make the call, then look at
 * the last recorded request. Queries are compared in encoded form, because decoding them would
 * hide the very differences under test.
 */
#include "ui_customers/maps_fixture.h"

namespace {

using mapstest::json;

class MapsService : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a fake that did
    // not start.
    void SetUp() override { ASSERT_TRUE(setUp.start()); }
    void TearDown() override
    {
        setUp.stop();
        testutil::applyStoreData(nullptr);
    }
    // The task's value, or none when it threw (or did not end).
    template <class T>
    std::optional<T> outcome(QCoro::Task<T> task)
    {
        // The task is passed as a parameter rather than captured, so the coroutine frame owns it
        // for as long as it is suspended. Only std::exception is turned into an empty result.
        auto wrapped = [](QCoro::Task<T> t) -> QCoro::Task<std::optional<T>> {
            try {
                co_return co_await std::move(t);
            } catch (const std::exception&) {
                co_return std::nullopt;
            }
        };
        // runTask adds an optional of its own around the wrapped one, and value_or flattens the
        // two. An empty result therefore means either a throw or a task that did not end in time.
        return testutil::runTask(wrapped(std::move(task))).value_or(std::nullopt);
    }
    mapstest::MapsSetUp setUp;
};

TEST_F(MapsService, GeocodingAddressTravelsAsOneEncodedValue)
{
    struct Case {
        QString query;
        QByteArray sent;
    };
    // Spaces become plus signs and parts are joined with plus signs before the percent-encoding,
    // so each plus arrives as %2B. The order form trims its parts but keeps empty ones: "1 Main
    // St" with three empty parts ends in three %2B. The stored form leaves out a null or absent
    // part, so no doubled separator appears.
    const Case cases[] = {
        {maps::orderAddressQuery(" 1 Main St ", "Springfield", " IL", "62701 "),
         "address=1%2BMain%2BSt%2BSpringfield%2BIL%2B62701&key=store-key"},
        {maps::orderAddressQuery("1 Main St", "", "", ""), "address=1%2BMain%2BSt%2B%2B%2B&key=store-key"},
        {maps::storedAddressQuery(QStringLiteral("1 Main St"), QStringLiteral("Springfield"), std::nullopt,
                                  QStringLiteral("12345")),
         "address=1%2BMain%2BSt%2BSpringfield%2B12345&key=store-key"},
        {maps::storedAddressQuery(QStringLiteral("5 Oak & Elm"), QString(), QStringLiteral("NY"), std::nullopt),
         "address=5%2BOak%2B%26%2BElm%2BNY&key=store-key"},
    };
    setUp.maps.setFallback(json(mapstest::geocodeAnswer(40.7128, -74.006)));
    for (const Case& c : cases) {
        // Forgets the previous case's request so that the count below is 1 for every case. The
        // fallback answer set before the loop still has to serve the later cases.
        setUp.maps.clear();
        const auto results = outcome(maps::geocode(c.query, QStringLiteral("store-key")));
        ASSERT_TRUE(results);
        ASSERT_EQ(setUp.maps.requests().size(), 1);
        EXPECT_EQ(setUp.maps.last().rawPath, "/maps/api/geocode/json");
        EXPECT_EQ(setUp.maps.last().rawQuery, c.sent);
        const auto at = maps::firstLocation(*results);
        ASSERT_TRUE(at);
        EXPECT_DOUBLE_EQ(at->first, 40.7128);
        EXPECT_DOUBLE_EQ(at->second, -74.006);
    }
}

TEST_F(MapsService, GeocodingFailuresThrowAndAnEmptyListIsNoLocation)
{
    // An empty result list is a successful answer, so geocode returns it and the missing location
    // shows only in firstLocation.
    setUp.maps.enqueue(json({{"results", Json::array()}}));
    const auto empty = outcome(maps::geocode("x", "k"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(maps::firstLocation(*empty));

    // The first answer has status 200 but no results list; the second has a proper list under
    // status 403. Neither the body nor the status alone is enough for success.
    for (const auto& answer : {json({{"error", "denied"}}), json({{"results", Json::array()}}, 403)}) {
        setUp.maps.enqueue(answer);
        EXPECT_FALSE(outcome(maps::geocode("x", "k")));
    }
    // The latitude is the text "40.1" while the longitude is a number. Text is not converted, it
    // throws.
    const QList<Json> textual{Json{{"geometry", {{"location", {{"lat", "40.1"}, {"lng", -74.0}}}}}}};
    EXPECT_THROW(maps::firstLocation(textual), std::exception) << "a coordinate that is not a real";
}

TEST_F(MapsService, SuggestionsNeedTheProgramKey)
{
    setUp.maps.setFallback(
        json({{"predictions", Json::array({{{"description", "12 Elm St, Springfield, IL, USA"}}})}}));
    const auto found = outcome(maps::fetchSuggestions(QStringLiteral("12 Elm")));
    // Two layers are checked: the outer optional is empty if the call threw, the inner one if
    // there was no usable answer.
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->size(), 1);
    EXPECT_EQ(setUp.maps.last().rawPath, "/maps/api/place/autocomplete/json");
    // The space travels as %20 here, unlike the plus signs of the geocoding query, and the key is
    // the one from the key file.
    EXPECT_EQ(setUp.maps.last().rawQuery, "input=12%20Elm&key=auto-key&components=country%3Aus");

    setUp.maps.clear();
    // The queued answer must be used ahead of the fallback, whose 200 with one prediction would
    // count as an answer.
    setUp.maps.enqueue(json({{"predictions", Json::array()}}, 202));
    const auto accepted = outcome(maps::fetchSuggestions(QStringLiteral("12 Elm")));
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(*accepted) << "a 2xx other than 200 is no answer";

    // A key file others may read is not used, and nothing is sent.
    setUp.maps.clear();
    // Writes the same key text again with read permission for others, so the permission bits alone
    // cause the refusal.
    ASSERT_TRUE(setUp.writeKey(QStringLiteral("auto-key"),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    EXPECT_EQ(maps::autocompleteKey(), QString());
    // The refusal is an empty inner optional, not an exception, so the outer one still holds a
    // value.
    const auto refused = outcome(maps::fetchSuggestions(QStringLiteral("12 Elm")));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused);
    EXPECT_TRUE(setUp.maps.requests().isEmpty());
    // Points the environment variable at a path where no file exists. A null and an empty QString
    // compare equal, so either would satisfy the check below.
    qputenv(maps::kKeyFileEnvironment, setUp.dir.filePath(QStringLiteral("missing")).toUtf8());
    EXPECT_EQ(maps::autocompleteKey(), QString());
}

TEST_F(MapsService, DirectionsQueryAndFirstLeg)
{
    const Json route = {{"status", "OK"},
                        {"routes", Json::array({{{"legs", Json::array({{{"distance", {{"text", "5.2 mi"}}},
                                                                        {"duration", {{"text", "12 mins"}}}}})}}})}};
    setUp.maps.enqueue(json(route));
    // Whole coordinates keep one decimal, so 40.0 is sent as "40.0", and the comma between the two
    // numbers is encoded as %2C.
    const auto summary = outcome(
        maps::fetchRoute(40.0, -74.0, 40.7128, -74.006, QStringLiteral("walking"), QStringLiteral("store-key")));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->distance, QStringLiteral("5.2 mi"));
    EXPECT_EQ(summary->duration, QStringLiteral("12 mins"));
    EXPECT_EQ(setUp.maps.last().rawPath, "/maps/api/directions/json");
    EXPECT_EQ(setUp.maps.last().rawQuery,
              "origin=40.0%2C-74.0&destination=40.7128%2C-74.006&departure_time=now&mode=walking&key=store-key");

    // The routes here are the good ones from above, so it is the status alone that empties the
    // summary.
    EXPECT_EQ(maps::routeSummaryOf({{"status", "ZERO_RESULTS"}, {"routes", route["routes"]}}), maps::RouteSummary{});
    EXPECT_EQ(maps::routeSummaryOf({{"status", "OK"}, {"routes", Json::array()}}), maps::RouteSummary{});
    // A leg with a distance but no duration gives a partly filled summary; the missing half stays
    // empty instead of discarding the other.
    EXPECT_EQ(maps::routeSummaryOf(
                  {{"status", "OK"},
                   {"routes", Json::array({{{"legs", Json::array({{{"distance", {{"text", "1 mi"}}}}})}}})}}),
              (maps::RouteSummary{QStringLiteral("1 mi"), std::nullopt}));
}

TEST_F(MapsService, SiteAddresses)
{
    // The link leaves the comma between coordinates unencoded, unlike the directions request, and
    // carries no key.
    EXPECT_EQ(
        maps::routeUrl(40, -74, 40.7128, -74.006, QStringLiteral("driving")),
        QStringLiteral(
            "https://maps.example/maps/dir/?api=1&origin=40.0,-74.0&destination=40.7128,-74.006&travelmode=driving"));
    // The ampersand and the hash must be encoded, otherwise the first would end the query value
    // and the second would start a fragment.
    EXPECT_EQ(maps::placeSearchUrl(QStringLiteral("Fish & Chips #1")),
              QStringLiteral("https://maps.example/maps/search/?api=1&query=Fish%20%26%20Chips%20%231"));
}

}  // namespace
