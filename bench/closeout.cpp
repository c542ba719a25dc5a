// The close-out report of a busy day with every switch on, as ESC/POS text and as a raster
// picture, against the print kit drawing the very same rows straight through its builders; and the
// closeout page's path from the server's answer to the report shown (BM_CloseoutBuiltRenderedShown).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/provider/provider.h"
#include "providers/close_out_report.h"
#include "receipt_generator/receipts/closeout_receipt_builder.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/current_receipt_context.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "ui/general/landscape_pos/pages/closeout_page/closeout_page.h"
#include "utils/screen_scaling.h"

using namespace tillprint;

namespace {

// The report format with each listed switch set to true. A switch that is not in this list is
// absent from the object, and what the report does with it is then up to
// CloseOutReportSetting::fromJson, so a new block of the report needs its name here to be measured
// for certain.
Json setting()
{
    Json j = {{"id", "co1"}};
    for (const char* flag : {"showHeader",
                             "showTimeOfActions",
                             "branchAddress",
                             "branchPhone",
                             "closeOutSummary",
                             "salesBreakdown",
                             "sales",
                             "paymentSummary",
                             "cashPayment",
                             "creditCardPayment",
                             "creditCardSale",
                             "creditCardBank",
                             "loyalty",
                             "otherPayments",
                             "prepaid",
                             "giftCardSales",
                             "certificateSales",
                             "loyaltyReloads",
                             "salesSummary",
                             "foodSales",
                             "salesCategory",
                             "surcharge",
                             "orderSummary",
                             "bar",
                             "barBreakdown",
                             "pickUp",
                             "pickUpBreakdown",
                             "delivery",
                             "deliveryBreakdown",
                             "togo",
                             "togoBreakdown",
                             "dineIn",
                             "dineInBreakdown",
                             "otherDetails",
                             "deletedDishBreakdown",
                             "discount",
                             "unpaidOrder",
                             "voidOrderBreakdown",
                             "payout",
                             "tipSummary",
                             "creditCardTips",
                             "celebrationCakes",
                             "taxSummary",
                             "taxInfo",
                             "averageSales",
                             "review"})
        j[flag] = true;
    return j;
}

// Derives a set of figures from one base. The total's factor is 1 + 0.08875 + 0.15 + 0.1 =
// 1.33875, so a base of 100 gives 133.875; the delivery fee is flat and not in the total. Changing
// one rate means changing the total's factor as well.
Json amounts(double base)
{
    return {{"subtotal", base},   {"tax", base * 0.08875},  {"tips", base * 0.15}, {"serviceCharge", base * 0.1},
            {"deliveryFee", 4.5}, {"total", base * 1.33875}};
}

// One summary block with a row per entry. The head is scaled from base * entries and row i from
// base + i, so neighbouring rows show different amounts: a base of 900 with 12 entries gives a
// head subtotal of 10800 and rows from 900 to 911.
Json orderSummary(const std::string& name, int entries, double base)
{
    Json s = amounts(base * entries);
    s["name"] = name;
    s["count"] = entries * 3;
    s["details"] = Json::array();
    for (int i = 0; i < entries; ++i) {
        Json d = amounts(base + i);
        d["name"] = name + " shift " + std::to_string(i + 1);
        // Counts run from 3 to 7 and start over.
        d["count"] = 3 + i % 5;
        s["details"].push_back(d);
    }
    return s;
}

// Builds an array by calling entry with 0 to n - 1. The calls are over before it returns and entry
// is not kept, so callers can capture their locals by reference. With n at 0 the result is an
// empty array, not null.
Json list(int n, const std::function<Json(int)>& entry)
{
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(entry(i));
    return out;
}

// A busy Saturday: 412 orders, every block filled, as the order server sends it.
Json busyDayJson()
{
    Json j = {{"from", "2026-12-12T06:00:00.000"},
              {"to", "2026-12-13T05:59:59.000"},
              {"branchName", "Harbour Grill"},
              {"branchAddress", "1200 Harbour Road, Suite 4"},
              {"branchPhone", "555-0100"},
              {"terminal", ""},
              {"closeOutBy", "Kim"}};
    // The figures hang together: 18450.25 gross less 920.75 discount and 319 returned is 17210.5
    // net, and net plus tax, service charge, tips, delivery fee and card fees is 21739.62 total
    // sales. JSON keys are case-sensitive, so the capital in "Return" counts.
    j["closeOutSummary"] = {
        {"grossSales", 18450.25},  {"netSales", 17210.5},      {"discount", 920.75},
        {"Return", 319},           {"tax", 1527.42},           {"serviceCharge", 310},
        {"tips", 2410.8},          {"deliveryFee", 184.5},     {"creditCardFees", 96.4},
        {"totalSales", 21739.62},  {"giftCardSales", 850},     {"certificateSales", 300},
        {"membershipSales", 1200}, {"refund", 120.5},          {"payout", 240},
        {"total", 23529.12},       {"salesAtBottom", 17210.5}, {"orderTypeSales", orderSummary("all", 6, 2800)}};
    // The sale is cash in less tips and delivery fee, 5210.4 - 310.2 - 40.5 = 4859.7. Adding the
    // three card and membership amounts, 450, and taking off the payout of 240 gives the 5069.7
    // that remain.
    j["cashPaymentSummary"] = {{"count", 131},         {"cashIn", 5210.4},       {"tips", 310.2},
                               {"deliveryFee", 40.5},  {"sale", 4859.7},         {"payout", 240},
                               {"giftCardCash", 150},  {"certificateCash", 100}, {"memberCash", 200},
                               {"cashRemain", 5069.7}, {"tax", 412.3},           {"serviceCharge", 60}};
    // totalCC is totalAmt less the card fees: 15310.9 - 96.4 = 15214.5.
    Json cards = {{"count", 262},      {"amount", 12480.3},      {"totalAmt", 15310.9}, {"tips", 2100.6},
                  {"tax", 1115.1},     {"creditCardFees", 96.4}, {"deliveryFee", 144},  {"creditCardSale", 13114},
                  {"giftCardCC", 700}, {"totalCC", 15214.5},     {"totalRefund", 120.5}};
    // Two lists below index this array with 0 to 7, so the names and both counts of 8 have to
    // change together.
    const char* brands[] = {"Visa", "Mastercard", "Amex", "Discover", "JCB", "UnionPay", "Debit", "EBT"};
    cards["details"] = list(8, [&](int i) {
        return Json{{"name", brands[i]}, {"count", 10 + 7 * i}, {"amount", 900.5 + 100 * i}, {"tips", 120.4 + i},
                    {"tax", 80.2 + i},   {"fees", 6.1 + i},     {"total", 1107.2 + 120 * i}};
    });
    cards["onlineDetails"] = list(4, [&](int i) {
        return Json{{"name", "Online " + std::to_string(i)}, {"count", 4 + i}, {"amount", 210.5}, {"total", 240.2}};
    });
    j["creditCardPaymentSummary"] = cards;
    j["customPaymentSummary"] = orderSummary("house", 6, 120);
    j["otherPaymentSummary"] = orderSummary("voucher", 5, 80);
    // Shared by the three kinds of purchase. Each row is two sales at the value in its name: row 2
    // of the gift cards is "Gift card 75", count 2, total 150.
    const auto purchases = [&](const std::string& name, int n) {
        return Json{{"count", n * 2},
                    {"total", 50.0 * n * 2},
                    {"voidedCount", 1},
                    {"voidedTotal", 50},
                    {"details", list(n, [&](int i) {
                         return Json{{"name", name + " " + std::to_string(25 * (i + 1))},
                                     {"count", 2},
                                     {"total", 50.0 * (i + 1)}};
                     })}};
    };
    j["giftCardPurchaseSummary"] = purchases("Gift card", 6);
    j["certificatePurchaseSummary"] = purchases("Certificate", 4);
    j["membershipPurchaseSummary"] = purchases("Reload", 5);
    // Each row is 12 dishes for 310.5, and the head is their sum: 40 categories make 480 dishes
    // and 12420.
    const auto foods = [&](const std::string& name, int n) {
        return Json{{"count", n * 12},
                    {"subtotal", 310.5 * n},
                    {"details", list(n, [&](int i) {
                         return Json{{"name", name + " " + std::to_string(i + 1)}, {"count", 12}, {"subtotal", 310.5}};
                     })}};
    };
    j["foodSales"] = foods("Category", 40);
    j["salesCategory"] = foods("Sales group", 15);
    // The head is the sum of its four rows: 4 * 24 = 96 and 4 * 72 = 288.
    j["surchargeSummary"] = {
        {"count", 96},
        {"total", 288},
        {"details", list(4, [](int i) {
             return Json{{"name", "Surcharge " + std::to_string(i)}, {"count", 24}, {"amount", 72}};
         })}};
    // These five blocks bring 44 detail rows, and the four origin blocks after them another 32, so
    // much of the report's length is set here.
    j["orderSummaries"] =
        Json::array({orderSummary("stay", 12, 900), orderSummary("to go", 10, 400), orderSummary("delivery", 8, 300),
                     orderSummary("pickup", 8, 250), orderSummary("bar", 6, 200)});
    j["originSummaries"] = Json::array({orderSummary("counter", 10, 800), orderSummary("kiosk", 8, 300),
                                        orderSummary("online", 8, 400), orderSummary("phone", 6, 150)});
    // Rows for deleted, voided and combined entries. The numbering starts at 100 in each list, so
    // the same seq appears in all four. The comment is captured as a pointer, which holds for the
    // string literals passed in.
    const auto retired = [](int n, const char* comment) {
        return list(n, [=](int i) {
            return Json{{"seq", std::to_string(100 + i)},
                        {"name", "Ann"},
                        {"name2", "Kim"},
                        {"comment", comment},
                        {"amount", 12.5 + i}};
        });
    };
    j["deletedDishes"] = retired(40, "sent by mistake");
    j["voidOrders"] = retired(20, "wrong table");
    j["voidCardOrders"] = retired(10, "declined");
    j["combinedOrders"] = retired(15, "");
    j["discountSummary"] = list(50, [](int i) {
        return Json{
            {"type", "Happy hour"}, {"orderNum", std::to_string(200 + i)}, {"subtotal", 40.5}, {"discount", 4.05}};
    });
    // Twenty rows of 20.5 with 19 unpaid add up to the 410 and 380 at the head.
    j["unpaidOrder"] = {
        {"total", 410},
        {"unpaid", 380},
        {"details", list(20, [](int i) {
             return Json{{"seq", std::to_string(300 + i)}, {"name", "Bo"}, {"total", 20.5}, {"unpaid", 19}};
         })}};
    // Ten payouts of 24 make the 240 shown as payout in the close-out and cash summaries above.
    j["payoutSummary"] = list(10, [](int i) {
        return Json{
            {"staff", "Ann"}, {"name", "Supplies"}, {"description", "ice " + std::to_string(i)}, {"amount", 24}};
    });
    // Here the key is "Amount" with a capital, unlike the "amount" of the payouts above; the two
    // are different keys.
    j["voidPayoutSummary"] = list(3, [](int) {
        return Json{{"staff", "Ann"}, {"category", "Supplies"}, {"deletedBy", "Kim"}, {"Amount", 24}};
    });
    // The head repeats tips, total sales, service charge and delivery fee from closeOutSummary.
    // Each of the 25 rows holds about a twenty-fifth of them, as in 25 * 12.4 = 310.
    j["tipsSummary"] = {{"tips", 2410.8},
                        {"total", 21739.62},
                        {"serviceCharge", 310},
                        {"deliveryFee", 184.5},
                        {"details", list(25, [](int i) {
                             return Json{{"name", "Server " + std::to_string(i)},
                                         {"tips", 96.4},
                                         {"total", 869.6},
                                         {"serviceCharge", 12.4},
                                         {"deliveryFee", 7.4}};
                         })}};
    // The servers come in falling order, 24 to 0, against the rising order of tipsSummary, so the
    // two lists cannot be matched by position. Two adjustments of 4.2 take 96.4 down to 88.
    j["tipSharingSummaries"] = list(25, [](int i) {
        return Json{{"staff", "Server " + std::to_string(24 - i)},
                    {"originalTips", 96.4},
                    {"adjustedTips", 88},
                    {"adjustments", list(2, [](int k) {
                         return Json{{"staff", "Busser " + std::to_string(k)}, {"tips", 4.2}};
                     })}};
    });
    // 3 percent of 2100.6 is 63 after rounding, which leaves tips of 2037.6.
    j["creditCardTips"] = {{"count", 262},
                           {"total", 2100.6},
                           {"tips", 2037.6},
                           {"processingFeePercentage", 3},
                           {"processingFee", 63},
                           {"details", list(8, [&](int i) {
                                return Json{{"name", brands[i]}, {"count", 30}, {"amount", 262.5}};
                            })}};
    // orderNum is a number here, while discountSummary sends it as text.
    const auto cakes = [](int n) {
        return Json{{"count", n},
                    {"details", list(n, [](int i) {
                         return Json{{"orderNum", 500 + i}, {"item", "Birthday cake"}, {"amount", 45}, {"deposit", 15}};
                     })}};
    };
    j["cakeSummary"] = cakes(10);
    j["pickUpCakeSummary"] = cakes(8);
    // Five rows of 305.48 make 1527.4, the day's tax but for the rounding.
    j["taxSummary"] = {{"count", 412},
                       {"total", 1527.42},
                       {"details", list(5, [](int i) {
                            return Json{{"name", "Tax " + std::to_string(i)}, {"count", 82}, {"amount", 305.48}};
                        })}};
    j["taxInfo"] = {
        {"taxableCount", 1650}, {"taxableAmount", 16800.5}, {"nonTaxableCount", 42}, {"nonTaxableAmount", 410}};
    // 21739.62 in total sales over 412 orders is 52.77 an order.
    j["averageSales"] = {{"orderCount", 412}, {"perOrder", 52.77}, {"dineinCount", 530}, {"perDinein", 29.4}};
    return j;
}

Closeout busyDay()
{
    return Closeout::fromJson(busyDayJson());
}

// Both constants are decoded during static initialisation, before main creates the QApplication,
// so the decoding must not depend on an application object. They stay unchanged afterwards and are
// shared by the benchmarks below.
const CloseOutReportSetting kSetting = CloseOutReportSetting::fromJson(setting());
const Closeout kDay = busyDay();

// The builder calls come back synchronously: every step of these builders is ready at once.
void draw(IReceiptBuilder& b)
{
    auto task = CloseoutReceiptBuilder::_getCloseoutImage(b, kSetting, kDay);
    // A task still waiting here would mean a report drawn in part; stopping the program keeps such
    // a run from giving a time.
    if (!task.isReady()) qFatal("the report did not finish at once");
}

// The report's calls, kept to be replayed on the kit's own synchronous steps.
class Recorder : public IReceiptBuilder {
public:
    // One recorded call. The use of a and b depends on the kind: a solid line keeps its vertical
    // margin in a and its width in b, a move keeps its distance in a, and rows and dashed lines
    // use neither. A new kind has to be handled in both replay loops below.
    struct Step {
        enum Kind { row, solid, dashed, move } kind;
        QList<ReceiptLine> items;
        int a = 0, b = 0;
    };
    std::vector<Step> steps;

    // Each of the write calls becomes a single row step with its cells in the order given, so the
    // number of cells alone tells them apart later.
    int write1(const ReceiptLine& l) override { return add({l}); }
    int write2(const ReceiptLine& l1, const ReceiptLine& l2) override { return add({l1, l2}); }
    int write3(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3) override
    {
        return add({l1, l2, l3});
    }
    int write4(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4) override
    {
        return add({l1, l2, l3, l4});
    }
    int write5(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5) override
    {
        return add({l1, l2, l3, l4, l5});
    }
    int write7(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5, const ReceiptLine& l6, const ReceiptLine& l7) override
    {
        return add({l1, l2, l3, l4, l5, l6, l7});
    }
    // Kept as an ordinary row: the step does not record the black ground, and the replay writes it
    // like any other.
    int write1OnBlack(const ReceiptLine& l) override { return add({l}); }
    void drawQR(const QString&, Alignment, double) override {}
    // Pictures and QR codes leave no step, so the replay has none of them. The coroutine ends
    // without suspending, which the readiness check in draw relies on.
    QCoro::Task<> drawImage(QString, Alignment, std::optional<double>) override { co_return; }
    void drawDashedLine() override { steps.push_back({Step::dashed, {}}); }
    void drawSolidLine(int verticalMargin, int width) override
    {
        steps.push_back({Step::solid, {}, verticalMargin, width});
    }
    void moveY(int distance) override { steps.push_back({Step::move, {}, distance}); }
    // Just fulfils the interface with an empty buffer; the recording is read from steps.
    QCoro::Task<ReceiptBuffer> build() override { co_return ReceiptBuffer{EscPosGenerator(), {}}; }

private:
    int add(QList<ReceiptLine> items)
    {
        steps.push_back({Step::row, std::move(items)});
        // Nothing is laid out here, so the result is 0 for every row. The recording thus matches
        // the real report only as long as the report does not steer by this value.
        return 0;
    }
};

// The report's steps, recorded by drawing it once on the first call and kept for the life of the
// program. That first call bears the cost of the drawing; later ones only return the reference.
const std::vector<Recorder::Step>& recorded()
{
    static const std::vector<Recorder::Step> steps = [] {
        Recorder r;
        draw(r);
        return r.steps;
    }();
    return steps;
}

void BM_CloseoutText(benchmark::State& state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        // A fresh builder for each pass, since the text gathers inside it; a kept one would grow
        // from pass to pass.
        EscReceiptBuilder b;
        draw(b);
        bytes = b.bytes().size();
        benchmark::DoNotOptimize(b.bytes().data());
    }
    // The size is that of the last pass, and the input is the same each time. The rows counter is
    // the number of recorded steps, so lines and moves count along with the text rows.
    state.counters["bytes"] = double(bytes);
    state.counters["rows"] = double(recorded().size());
}
BENCHMARK(BM_CloseoutText)->Unit(benchmark::kMicrosecond);

// The kit's baseline: the same rows written straight through the text builder.
void BM_KitRowsText(benchmark::State& state)
{
    for (auto _ : state) {
        EscReceiptBuilder b;
        for (const Recorder::Step& s : recorded()) {
            // Replays the steps in their recorded order. Rows go in as whole lists, without the
            // report's own work of choosing and formatting them; the gap to BM_CloseoutText is
            // roughly that work.
            switch (s.kind) {
                case Recorder::Step::row:
                    b.writeRow(s.items);
                    break;
                case Recorder::Step::solid:
                    (void)b.drawSolidLine(s.a, s.b);
                    break;
                case Recorder::Step::dashed:
                    (void)b.drawDashedLine();
                    break;
                case Recorder::Step::move:
                    b.moveY(s.a);
                    break;
            }
        }
        benchmark::DoNotOptimize(b.bytes().data());
    }
}
BENCHMARK(BM_KitRowsText)->Unit(benchmark::kMicrosecond);

void BM_CloseoutRaster(benchmark::State& state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        ImageReceiptBuilder b;
        draw(b);
        // Making the output buffer is inside the timed pass, so the time covers the finished
        // picture data and not just the drawing calls.
        const ReceiptBuffer out = b.buildBuffer();
        bytes = out.bytes.size();
        benchmark::DoNotOptimize(out.bytes.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_CloseoutRaster)->Unit(benchmark::kMillisecond);

void BM_KitRowsRaster(benchmark::State& state)
{
    for (auto _ : state) {
        ImageReceiptBuilder b;
        // The same steps as in BM_KitRowsText, sent to the picture builder through its direct
        // drawing calls.
        for (const Recorder::Step& s : recorded()) {
            switch (s.kind) {
                case Recorder::Step::row:
                    b.drawRow(s.items, true);
                    break;
                case Recorder::Step::solid:
                    b.solidLine(s.a, s.b);
                    break;
                case Recorder::Step::dashed:
                    b.dashedLine();
                    break;
                case Recorder::Step::move:
                    b.moveY(s.a);
                    break;
            }
        }
        // Ends with buildBuffer as BM_CloseoutRaster does, which keeps the two times comparable.
        const ReceiptBuffer out = b.buildBuffer();
        benchmark::DoNotOptimize(out.bytes.data());
    }
}
BENCHMARK(BM_KitRowsRaster)->Unit(benchmark::kMillisecond);

// The page's path: the answer read, the report drawn into the screen's pictures, and the report
// view showing them at its width.
void BM_CloseoutBuiltRenderedShown(benchmark::State& state)
{
    // The library may call this function several times while it settles the number of passes.
    // Being static, the directory is made once and is removed when the program ends.
    static QTemporaryDir prefs;
    benchsupport::openBranchStore(prefs.path() + QStringLiteral("/preferences.json"));
    // The store's closeout format is the one of the receipt benchmarks above.
    auto data = std::make_shared<Data>();
    data->closeOutReportSetting << kSetting;
    StoreSnapshot::Parts parts;
    parts.data = data;
    {
        // This container lives for the block only, and the page gets its own below. The snapshot
        // takes over parts, which must not be used after the move.
        ProviderContainer store;
        store.notifier(storeSnapshotProvider)->swap(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }
    // With design and screen the same size, the scale is one to one. Both are set before the view
    // is created.
    ScreenScaling::setDesignSize({2048, 1536});
    ScreenScaling::setScreenSize({2048, 1536});
    ProviderContainer container;
    // The view is given a pointer to the container, so the container is declared first and, by
    // C++'s reverse order of destruction, outlives it.
    CloseoutReportView view(PageContext{&container, nullptr, nullptr});
    view.resize(1000, 1300);
    view.show();
    // Handles the events of the first showing now, so they do not fall into the first timed pass.
    QCoreApplication::processEvents();
    // Taken from the container the view was given, so that a state set here is the one the view
    // looks at.
    auto report = container.notifier(closeOutReportProvider);
    // Built once outside the loop: a pass starts at reading the records from the JSON tree, and
    // parsing text is not part of the time.
    const Json answer = busyDayJson();
    int images = 0;
    for (auto _ : state) {
        const Closeout closeout = Closeout::fromJson(answer);
        auto drawing = CloseoutReceiptBuilder::getCloseoutDrawings(currentReceiptContext(), closeout);
        std::optional<QList<tillprint::ReceiptDrawing>> drawn;
        // The task and the result are parameters and not captures, because a coroutine keeps its
        // parameters in its own frame while captures stay in the lambda object. The reference to
        // drawn is good for the whole run, as drawn outlives this call.
        benchsupport::runToEnd([](QCoro::Task<QList<tillprint::ReceiptDrawing>> t,
                                  std::optional<QList<tillprint::ReceiptDrawing>>& out) -> QCoro::Task<> {
            out = co_await t;
        }(std::move(drawing), drawn));
        // If no result came back, an empty list is set, and the pass shows a report without
        // pictures.
        report->setState(CloseoutPictures(drawn.value_or(QList<tillprint::ReceiptDrawing>())));
        // grab() paints the view into a pixmap right away, without waiting for the event loop, so
        // laying out and painting fall into this pass.
        QPixmap shown = view.grab();
        images = view.imageCount();
        benchmark::DoNotOptimize(shown);
    }
    // From the last pass; it tells from the output whether the report's pictures reached the view.
    state.counters["images"] = images;
}
BENCHMARK(BM_CloseoutBuiltRenderedShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when constructed. A value
    // already set in the environment is kept, so the run can also be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argc and argv, and the benchmark
    // library now takes its own from the rest. The application object has to exist before the
    // benchmarks run, as one of them creates widgets.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
