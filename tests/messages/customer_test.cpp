/*
 * Exercises customers, their phones and addresses, and reward levels, both as JSON and through the
 * lookup helpers. The JSON cases read a small text and then inspect fields or the written form, so
 * they cover defaults, key sets and number formatting in one pass. The lookup cases build
 * customers in memory and check that free text finds a phone or address only on a whole match.
 * Input of the wrong kind has to raise JsonReadError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/dto/customer/customer_address_map_dto.h"
#include "models/general/customer/customer.h"
#include "models/general/reward/reward_customer_info.h"
#include "models/general/reward/reward_level.h"

namespace {

// Keeps the entries in the given order, which matters because the default phone depends on it. An
// unset phone and an empty one can both be passed, so tests can tell the two apart.
Customer customerWithPhones(std::initializer_list<std::pair<std::optional<QString>, std::optional<QString>>> phones)
{
    Customer c;
    for (const auto& [phone, ext] : phones) {
        PhoneNumber p;
        p.phone = phone;
        p.extension = ext;
        c.phoneNumbers.push_back(p);
    }
    return c;
}

TEST(Customer, OnlyIdReadsDefaultsAndWritesAllKeys)
{
    const auto c = Customer::fromJson(Json::parse(R"({"id":"c1"})"));
    EXPECT_EQ(c.fName, "");
    EXPECT_TRUE(c.phoneNumbers.isEmpty());
    EXPECT_FALSE(c.addresses.has_value());
    const Json out = c.toJson();
    // The exact count makes a written key that is added or dropped show up here, even when nothing
    // else looks at it.
    EXPECT_EQ(out.size(), 53u);
    EXPECT_EQ(out["phoneNumbers"].dump(), "[]");
    EXPECT_TRUE(out["addresses"].is_null());
    EXPECT_TRUE(out["customerMembership"].is_null());
    // These exact spellings are the written keys, so respelling either one changes the output.
    EXPECT_TRUE(out.contains("emailMarketingSubcription"));
    EXPECT_TRUE(out.contains("smsMarketingSubcription"));
    // customerMembership can come last only if Json keeps insertion order; sorted keys would put
    // phoneNumbers after it.
    EXPECT_EQ((--out.end()).key(), "customerMembership");
}

TEST(Customer, FixtureRoundTripKeepsAnyValuesAndNumbers)
{
    const Json in = Json::parse(R"({"id":"c1","fName":"Ann","lName":"Lee","visits":3.9,"spending":12,
        "notes":{"text":"vip","tags":[1,2]},"addresses":[],"groupOptions":[{"a":1},"x"],
        "birthday":"1990-05-01T00:00:00.000Z","createDate":"2024-03-05T10:20:30",
        "customerMembership":{"points":null,"rewardLv":{"id":"L1"}},
        "phoneNumbers":[{"id":0,"phone":"5550100"}]})");
    const auto c = Customer::fromJson(in);
    EXPECT_EQ(c.visits, 3);
    // spending is held as a double, so the integer 12 in the input comes back as 12.0. visits is
    // held as a whole number and loses its fraction, 3.9 becoming 3.
    EXPECT_EQ(c.toJson()["spending"].dump(), "12.0");
    EXPECT_EQ(c.toJson()["addresses"].dump(), "[]");
    EXPECT_EQ(c.toJson()["notes"], in["notes"]);
    EXPECT_EQ(c.toJson()["birthday"], "1990-05-01T00:00:00.000Z");
    // A time without a zone gains milliseconds but no Z, so it is not turned into UTC. The
    // birthday above carries a Z and keeps it.
    EXPECT_EQ(c.toJson()["createDate"], "2024-03-05T10:20:30.000");
    ASSERT_TRUE(c.customerMembership.has_value());
    // Inside a membership, a missing key and a null one end the same way: customerID is absent and
    // reads as empty, points is null and reads as 0.
    EXPECT_EQ(c.customerMembership->customerID, "");
    EXPECT_EQ(c.customerMembership->points, 0);
    EXPECT_EQ(c.customerMembership->prepaidAmt, 0.0);
    EXPECT_EQ(c.customerMembership->rewardLv->name, "");
    // a second pass gives the same text
    EXPECT_EQ(Customer::fromJson(c.toJson()).toJson().dump(), c.toJson().dump());
}

TEST(Customer, WrongKindsFail)
{
    for (const char* text :
         {R"({"fName":1})", R"({"phoneNumbers":[null]})", R"({"phoneNumbers":["555"]})", R"({"customerMembership":[]})",
          R"({"birthday":"05/01/1990"})", R"({"customerMembership":{"rewardLv":"gold"}})"}) {
        EXPECT_THROW(Customer::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(Customer, NamesAndDefaultPhone)
{
    Customer c;
    c.lName = "Lee";
    // A last name alone gives an empty full name. With a first name present, outer spaces are
    // trimmed and an empty last name leaves no trailing space.
    EXPECT_EQ(c.getFullName(), "");
    c.fName = " Ann ";
    c.lName = "";
    EXPECT_EQ(c.getFullName(), "Ann");
    c.fName = "Ann";
    c.lName = "Lee";
    EXPECT_EQ(c.getFullName(), "Ann Lee");

    // The first entry with a non-empty phone wins, here 111. Its own missing extension gives an
    // empty string; neither the 9 of the skipped entry nor the 12 of the later one is borrowed.
    auto p = customerWithPhones(
        {{QString(""), QString("9")}, {QString("111"), std::nullopt}, {QString("222"), QString("12")}});
    EXPECT_EQ(p.getDefaultPhoneNumber(), "111");
    EXPECT_EQ(p.getDefaultExtNumber(), "");
    EXPECT_EQ(Customer().getDefaultPhoneNumber(), "");
}

struct PhoneCase {
    const char* text;
    std::optional<QString> found;
};

TEST(Customer, PhoneMatchingUsesWholeNormalisedNumbers)
{
    const auto c = customerWithPhones({{std::nullopt, QString("1")},
                                       {QString(""), std::nullopt},
                                       {QString("5550100"), std::nullopt},
                                       {QString("(555) 010-2000"), QString("12")}});
    // The text is cut at the x and compared without punctuation: 555-010-2000x12 becomes
    // 5550102000, which equals the stored (555) 010-2000. The extension need not agree, as
    // 5550100x7 finds an entry that has none. The result carries the phone as stored, not as
    // typed.
    const PhoneCase cases[] = {
        {"5550100", QString("5550100")},
        {"5550100x7", QString("5550100")},
        {"555-010-2000x12", QString("(555) 010-2000")},
        {"55501", std::nullopt},     // a part of a number names nothing
        {"x5550100", std::nullopt},  // only the number before the extension counts
        {"", std::nullopt},          // empty entries match nothing
        {"99955501009", std::nullopt},
    };
    for (const auto& k : cases) {
        const auto hit = c.decodeFromPhoneString(QString::fromUtf8(k.text));
        EXPECT_EQ(hit ? hit->phone : std::optional<QString>(), k.found) << k.text;
    }
    EXPECT_FALSE(Customer().decodeFromPhoneString("5550100").has_value());
}

TEST(Customer, AddressMatchingUsesWholeStreets)
{
    Customer c;
    EXPECT_FALSE(c.decodeFromAddressString("1 Main St, Springfield").has_value());
    CustomerAddress empty, main, elm;
    // The empty street comes first on purpose: a plain substring search would find it in every
    // text and return it before the real streets.
    empty.street = "";
    main.street = "1 Main St";
    main.id = 1;
    elm.street = "12 Elm Rd";
    elm.id = 2;
    c.addresses = QList<CustomerAddress>{empty, main, elm};
    EXPECT_EQ(c.decodeFromAddressString("Acme, 1 Main St, Springfield, IL Z1")->id, 1);
    // Letter case and repeated spaces do not matter, so the doubled space and lower case still
    // find 12 Elm Rd.
    EXPECT_EQ(c.decodeFromAddressString("12  elm rd, Springfield, IL Z1")->id, 2);
    // This text contains 1 Main St as a substring, yet the street in it is a different one, so
    // nothing may match.
    EXPECT_FALSE(c.decodeFromAddressString("21 Main St Annex, Springfield").has_value());
    EXPECT_FALSE(c.decodeFromAddressString("").has_value());
}

TEST(CustomerAddress, FullAddress)
{
    struct Case {
        std::optional<QString> org, street, address2, city, state, postal;
        const char* expected;
    };
    // State and postal code are joined by a space, while the other parts are separated by a comma.
    // The organization is trimmed first, so " Acme " prints as Acme.
    const Case cases[] = {
        {" Acme ", "1 Main St", "", "Springfield", "IL", "Z1", "Acme, 1 Main St, Springfield, IL Z1"},
        {std::nullopt, "", std::nullopt, "Springfield", "", "", "Springfield"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
        {"Acme", "", std::nullopt, "Springfield", "IL", "Z1", "Acme, , Springfield, IL Z1"},
        {std::nullopt, "1 Main St", "Apt 2", "Springfield", "IL", "Z1", "1 Main St, Apt 2, Springfield, IL Z1"},
    };
    for (const auto& k : cases) {
        CustomerAddress a;
        a.organization = k.org;
        a.street = k.street;
        a.address2 = k.address2;
        a.city = k.city;
        a.state = k.state;
        a.postalCode = k.postal;
        EXPECT_EQ(a.getFullAddress(), k.expected);
    }
}

TEST(CustomerAddressMapDto, PointlessMapWritesNulls)
{
    EXPECT_EQ(CustomerAddressMapDto{true}.toJson().dump(), R"({"toggleMap":true,"lng":null,"lat":null})");
}

TEST(Reward, ModulesReadTheirOwnBenefitKeys)
{
    // One text is read by two types that keep different parts of it. RewardLv keeps limit, drops
    // rewardLvId and reads a missing name as empty; RewardLevel keeps rewardLvId, drops limit and
    // leaves the name unset. Merging the two types would change the written form of one of them.
    const Json level = Json::parse(R"({"id":"L1","minPoints":150.9,
        "inStoreBenefits":[{"id":"b","rewardLvId":"L1","description":"Free drink","limit":2}]})");
    const auto lv = RewardLv::fromJson(level);
    const auto lvl = reward_level::RewardLevel::fromJson(level);
    EXPECT_EQ(lv.name, "");
    EXPECT_FALSE(lvl.name.has_value());
    EXPECT_EQ(lv.toJson()["name"], "");
    EXPECT_TRUE(lvl.toJson()["name"].is_null());
    EXPECT_EQ(lv.minPoints, 150);
    EXPECT_EQ(lv.toJson()["inStoreBenefits"].dump(), R"([{"id":"b","description":"Free drink","limit":2}])");
    EXPECT_EQ(lvl.toJson()["inStoreBenefits"].dump(), R"([{"id":"b","rewardLvId":"L1","description":"Free drink"}])");
    EXPECT_TRUE(lv.toJson()["bdayRewardDiscItems"].is_null());
    EXPECT_EQ(RewardLv::fromJson(Json::parse(R"({"inStoreBenefits":[]})")).toJson()["inStoreBenefits"].dump(), "[]");
    EXPECT_TRUE(lv.toString().startsWith("RewardLv(id: L1"));
    EXPECT_TRUE(lvl.toString().startsWith("RewardLevel(id: L1"));
}

TEST(Reward, AccountEqualityAndFailures)
{
    const Json in = Json::parse(R"({"customerID":"c","points":12,"createDate":"2024-01-02T03:04:05Z",
        "rewardLv":{"id":"L","inStoreBenefits":[{"description":"a"}]}})");
    const auto a = RewardCustomerInfo::fromJson(in);
    EXPECT_EQ(a, RewardCustomerInfo::fromJson(in));
    EXPECT_EQ(a.toJson()["points"].dump(), "12.0");
    EXPECT_EQ(a.toJson()["createDate"], "2024-01-02T03:04:05.000Z");
    EXPECT_EQ(a.toJson().size(), 16u);
    Json other = in;
    // The change sits inside a benefit within the nested level, so equality has to compare by
    // value all the way down. Two separate parses of the same text are equal for the same reason.
    other["rewardLv"]["inStoreBenefits"][0]["description"] = "b";
    EXPECT_FALSE(a == RewardCustomerInfo::fromJson(other));
    EXPECT_THROW(RewardCustomerInfo::fromJson(Json::parse(R"({"points":"12"})")), JsonReadError);
    EXPECT_THROW(RewardLv::fromJson(Json::parse(R"({"inStoreBenefits":{}})")), JsonReadError);
}

}  // namespace
