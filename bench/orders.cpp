// Decoding and re-encoding a large order, against parsing the same text into a JSON DOM.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "models/general/order/order.h"

namespace {

Json tax(double amount)
{
    // Braced pairs that each start with a string become a JSON object, not an array of arrays.
    return {{"taxID", 1}, {"name", "Sales Tax"}, {"taxRate", 8.875}, {"amount", amount}, {"inclusiveTax", false}};
}

Json modifier(int i)
{
    // A one-element list is wrapped in Json::array so that it stays an array holding one object.
    return {{"id", "m-" + std::to_string(i)},
            {"name", "Extra cheese"},
            {"detailsID", "l-" + std::to_string(i)},
            {"modifierItemID", 500 + i % 20},
            {"modifierGroupID", 50},
            {"quantity", 1},
            {"subtotalAmount", 1.25},
            {"totalAmount", 1.25},
            {"orderIndex", 0},
            {"specialRequestList", Json::array({{{"modifierID", 501},
                                                 {"id", "msr-" + std::to_string(i)},
                                                 {"quantity", 1},
                                                 {"price", 0.0},
                                                 {"prefix", "light"},
                                                 {"requestID", 501}}})}};
}

Json combo(int i, int k)
{
    return {{"id", "c-" + std::to_string(i) + "-" + std::to_string(k)},
            {"menuItemID", 340 + k},
            {"orderDetailsID", "l-" + std::to_string(i)},
            {"comboSectionID", "sec-" + std::to_string(k)},
            {"orderType", "stay"},
            {"seat", 1},
            {"addedBy", 7},
            {"addedTime", "2024-05-01T18:35:00.000Z"},
            {"taxAmt", 0.27},
            {"sendStatus", "sent"},
            {"taxList", Json::array({tax(0.27)})},
            {"modifierList", Json::array({modifier(i)})},
            {"quantity", 1},
            {"price", 3.0},
            {"subtotalAmount", 3.0},
            {"totalAmount", 3.27},
            {"orderIndex", k},
            {"menuItemName", "Fries"}};
}

// The index varies the ids, the menu item (100 to 149) and the quantity (1 to 3), while the money
// fields stay fixed.
Json line(int i)
{
    Json d = {{"id", "l-" + std::to_string(i)},
              {"orderType", "stay"},
              {"menuID", 3},
              {"menuItemID", 100 + i % 50},
              {"menuCategory", "Mains"},
              {"salesCategory", "Food"},
              {"quantity", 1 + i % 3},
              {"splitCount", 1},
              {"weight", 0.0},
              {"note", "No onions"},
              {"menuName", "Dinner"},
              {"price", 12.5},
              {"notePrice", 0.0},
              {"subtotalAmount", 12.5},
              {"taxAmount", 1.11},
              {"totalAmount", 13.61},
              {"addedBy", "Maya Chen"},
              {"addedTime", "2024-05-01T18:31:00.000Z"},
              {"sendStatus", "sent"},
              {"sendTime", "2024-05-01T18:32:00.000Z"},
              {"taxList", Json::array({tax(1.11)})},
              {"index", i}};
    // Even lines carry the nested lists and odd lines stay flat. An even line holds four
    // modifiers: two of its own and one inside each of its two combos.
    if (i % 2 == 0) {
        d["modifierList"] = Json::array({modifier(i), modifier(i + 1)});
        d["comboDetailsList"] = Json::array({combo(i, 0), combo(i, 1)});
        // The request takes the line's own id, so "id" must already be set in d.
        d["specialRequestList"] =
            Json::array({{{"orderDetailsID", d["id"]}, {"id", "sr"}, {"prefix", "no"}, {"requestID", 610}}});
        d["discountList"] =
            Json::array({{{"id", "d"}, {"discountCategory", "item"}, {"amount", 1.0}, {"name", "Happy Hour"}}});
    }
    return d;
}

// The text comes out of Order's own decoder and encoder, so a change to either can alter the
// input, and the byte count, of every benchmark here.
std::string bigOrderText()
{
    Json seats = Json::array();
    for (int s = 0; s < 8; ++s) {
        Json lines = Json::array();
        for (int i = 0; i < 25; ++i) lines.push_back(line(s * 25 + i));
        // Seat 0 gets a null name. Both arms are Json because the conditional needs one common
        // type.
        seats.push_back({{"seat", s}, {"name", s ? Json("Guest") : Json()}, {"detailsList", lines}});
    }
    Json payments = Json::array();
    for (int p = 0; p < 10; ++p)
        payments.push_back({{"paymentTime", "2024-05-01T19:00:00.000Z"},
                            {"paymentType", p % 2 ? "cash" : "credit"},
                            {"cardNumber", "************4242"},
                            {"paidAmount", 25.0},
                            {"tipsAmount", 2.0}});
    Json order = {{"id", "6650f1a2c3d4e5f600112233"},
                  {"orderNumber", "1042"},
                  {"orderType", "stay"},
                  {"orderStatus", "open"},
                  {"tableName", "T5"},
                  {"totalAmount", 2500.0},
                  {"taxList", Json::array({tax(200.0)})},
                  {"created", "2024-05-01T18:30:00.000Z"},
                  {"seatList", seats},
                  {"paymentList", payments}};
    // in the writer's full form, as the order server sends it
    return Order::fromJson(order).toJson().dump();
}

const std::string& text()
{
    // Built on the first call only; later calls return the same string.
    static const std::string t = bigOrderText();
    return t;
}

void BM_ParseDom(benchmark::State& state)
{
    // The temporary DOM is destroyed within the iteration, so the time covers freeing it as well
    // as parsing.
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text()));
    // Widened to 64 bits before multiplying, so a long run does not overflow the byte total.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text().size()));
}
BENCHMARK(BM_ParseDom)->Unit(benchmark::kMicrosecond);

void BM_DecodeText(benchmark::State& state)
{
    // Parses afresh each round, so the gap to BM_ParseDom is roughly the cost of building the
    // Order.
    for (auto _ : state) benchmark::DoNotOptimize(Order::fromJson(Json::parse(text())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text().size()));
}
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMicrosecond);

void BM_DecodeDom(benchmark::State& state)
{
    // Parsed before the loop to keep text parsing out of the timing.
    const Json dom = Json::parse(text());
    for (auto _ : state) benchmark::DoNotOptimize(Order::fromJson(dom));
}
BENCHMARK(BM_DecodeDom)->Unit(benchmark::kMicrosecond);

void BM_EncodeText(benchmark::State& state)
{
    const Order order = Order::fromJson(Json::parse(text()));
    for (auto _ : state) benchmark::DoNotOptimize(order.toJson().dump());
}
BENCHMARK(BM_EncodeText)->Unit(benchmark::kMicrosecond);

void BM_EncodeDom(benchmark::State& state)
{
    const Order order = Order::fromJson(Json::parse(text()));
    // Stops at the DOM, so the gap to BM_EncodeText is roughly the cost of dump().
    for (auto _ : state) benchmark::DoNotOptimize(order.toJson());
}
BENCHMARK(BM_EncodeDom)->Unit(benchmark::kMicrosecond);

}  // namespace

// Placed outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
