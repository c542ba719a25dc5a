/*
 * Checks the customer text helpers with plain values: no window, no server. Small builders turn
 * optional parts into a customer or address, and table-driven tests run each row through
 * phoneLine, addressLine or fillFromSuggestion and compare the whole result. A failing address or
 * suggestion row prints its name or description, so new rows need a telling one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"

namespace {

// The customer gets one number entry even when the phone is nullopt. That differs from a Customer
// with an empty list, which the test below checks on its own.
Customer withPhone(std::optional<QString> phone)
{
    Customer c;
    PhoneNumber n;
    n.phone = std::move(phone);
    c.phoneNumbers = {n};
    return c;
}

TEST(CustomerTexts, PhoneLine)
{
    struct Case {
        std::optional<QString> phone;
        QString search;  // the customer information page
        QString page;    // the customer page
    };
    // The two pages part ways below six digits: "12345" gives nothing on the first and the bare
    // digits on the second. From six digits on both group alike, and "123456" already carries the
    // dash that waits for the next digit.
    const Case cases[] = {{"2125550100", "212-555-0100", "212-555-0100"},
                          {"12345", "", "12345"},
                          {"123456", "123-456-", "123-456-"},
                          {std::nullopt, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(customertext::phoneLine(withPhone(c.phone)), c.search);
        EXPECT_EQ(customertext::phoneLine(withPhone(c.phone), true), c.page);
    }
    EXPECT_EQ(customertext::phoneLine(Customer{}), QString()) << "no phones";
}

CustomerAddress address(std::optional<int> index, std::optional<QString> org, std::optional<QString> street,
                        std::optional<QString> address2, std::optional<QString> city, std::optional<QString> state,
                        std::optional<QString> zip)
{
    CustomerAddress a;
    a.index = index;
    a.organization = std::move(org);
    a.street = std::move(street);
    a.address2 = std::move(address2);
    a.city = std::move(city);
    a.state = std::move(state);
    a.postalCode = std::move(zip);
    return a;
}

TEST(CustomerTexts, AddressLine)
{
    using A = QList<CustomerAddress>;
    struct Case {
        const char* name;
        A addresses;
        QString line;
    };
    const std::nullopt_t no = std::nullopt;
    // Parts are joined with ", " in a fixed order, and a part that is absent or blank takes its
    // separator with it. Blankness is judged on trimmed text but the text itself is kept, so " 1
    // Main St" keeps its leading space. With several addresses, index 0 wins over position;
    // position decides when there is no index 0 or more than one.
    const Case cases[] = {
        {"city alone", {address(0, no, no, no, "Springfield", no, no)}, "Springfield"},
        {"city and state", {address(0, no, no, no, "Springfield", "IL", no)}, "Springfield, IL"},
        {"street and zip", {address(0, no, "1 Main St", no, no, no, "62701")}, "1 Main St, 62701"},
        {"street city zip",
         {address(0, no, "1 Main St", no, "Springfield", no, "62701")},
         "1 Main St, Springfield, 62701"},
        {"everything",
         {address(0, "Acme", "1 Main St", "Apt 2", "Springfield", "IL", "62701")},
         "Acme, 1 Main St, Apt 2, Springfield, IL, 62701"},
        {"blank parts left out, present parts untrimmed",
         {address(0, "  ", " 1 Main St", no, "  ", no, no)},
         " 1 Main St"},
        {"the one with index 0",
         {address(1, no, "First", no, no, no, no), address(0, no, "Second", no, no, no, no)},
         "Second"},
        {"two with index 0: the first",
         {address(0, no, "First", no, no, no, no), address(0, no, "Second", no, no, no, no)},
         "First"},
        {"none with index 0: the first",
         {address(2, no, "First", no, no, no, no), address(3, no, "Second", no, no, no, no)},
         "First"},
        {"no addresses", {}, ""},
    };
    for (const Case& c : cases) {
        Customer customer;
        customer.addresses = c.addresses;
        EXPECT_EQ(customertext::addressLine(customer), c.line) << c.name;
    }
}

TEST(CustomerTexts, SuggestionDescriptions)
{
    struct Case {
        const char* description;
        const char* mainText;  // null: absent
        customertext::SuggestionFill fill;
    };
    const std::nullopt_t no = std::nullopt;
    // The first value keeps a space after the main text: "Sun Cafe" followed by ", 12 Elm St"
    // gives "Sun Cafe , 12 Elm St", and a main text with nothing after it ends in that space. "IL"
    // fills the third value, while "Illinois" leaves it absent. A closing "USA" is dropped, so the
    // fourth value is then empty unless digits stand in the part before it, as in "Illinois
    // 62701".
    const Case cases[] = {
        {"123 Main St, Springfield, IL, USA", "123 Main St", {"123 Main St ", "Springfield", "IL", ""}},
        {"Sun Cafe, 12 Elm St, Springfield, IL, USA", "Sun Cafe", {"Sun Cafe , 12 Elm St", "Springfield", "IL", ""}},
        {"Sun Cafe, 12 Elm St, Springfield, IL, 62701",
         "Sun Cafe",
         {"Sun Cafe , 12 Elm St", "Springfield", "IL", "62701"}},
        {"Sun Cafe, 12 Elm St, Springfield, Illinois 62701, USA",
         "Sun Cafe",
         {"Sun Cafe , 12 Elm St", "Springfield", no, "Illinois 62701"}},
        {"1 Elm St, Springfield, USA", "1 Elm St", {"1 Elm St ", "Springfield", no, ""}},
        {"1 Elm St, Springfield, Illinois, USA", "1 Elm St", {"1 Elm St ", "Springfield", no, ""}},
        {"Springfield, IL", nullptr, {"Springfield ", no, no, ""}},
    };
    for (const Case& c : cases) {
        Json prediction = {{"description", c.description}};
        // For a null main text the key is left out altogether, so the row tests a missing object
        // and not a null inside one.
        if (c.mainText) prediction["structured_formatting"] = {{"main_text", c.mainText}};
        EXPECT_EQ(customertext::fillFromSuggestion(prediction), c.fill) << c.description;
    }
}

}  // namespace
