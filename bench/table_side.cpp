// The table-side tablet, offscreen at its 2048 x 1536 design size.
//   BM_TablePicker80Tables: the table picker made for a dine-in section of 80 tables and painted
//   BM_Plain80Labels:       80 QLabels given new texts and painted, for comparison
//   BM_HomeFirstDrawn:      the tablet started on the demo store until "/home" is drawn
//   BM_PlainHomeLabels:     as many QLabels as the home page has parts, painted
//   BM_QrTabOpened:         the membership block opened on its QR tab until the code (a fresh
//                           token, level H with its centre picture) is drawn
//   BM_PlainQrSizedImage:   a picture of the code's size set on a label and painted
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "platform/provider/provider.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/customer_service/customer_service/qr_sign_in.h"
#include "services/orvo/data_service.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/general/tablet_order/widgets/membership/membership_login_qr_code.h"
#include "ui/general/tablet_order/widgets/tables/tables_thumbnail.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/screen_scaling.h"
#include "utils/test_hosts.h"
#include "widget_bench.h"

namespace {

struct Store {
    QTemporaryDir prefs;
    ProviderContainer container;
    Store()
    {
        benchsupport::openBranchStore(prefs.path() + QStringLiteral("/preferences.json"));
        // The home page's logo probe must not leave this machine: it lands on a closed port.
        testhosts::restrictToLoopbackForTests();
        LocalStorage::setIsDemoMode(true);
        LocalStorage::setEnableLocalServer(false);
        ScreenScaling::setDesignSize(TabletOrder::kDesignSize);
        ScreenScaling::setScreenSize(TabletOrder::kDesignSize);
        // The demo store with one dine-in section of 80 tables in ten rows.
        const QByteArray demo = benchsupport::readNeededFile(assetPath(QString::fromLatin1(DataService::kDemoAsset)));
        // The asset wraps the configuration in a "data" object; the tablet is signed in to its
        // one branch.
        auto data = nlohmann::ordered_json::parse(demo.toStdString()).at("data");
        const auto& branchJson = data.at("branches").at(0);
        Branch branch;
        branch.id = QString::fromStdString(branchJson.at("id").get<std::string>());
        branch.companyID = QString::fromStdString(branchJson.at("companyID").get<std::string>());
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(*branch.id);
        auto tables = nlohmann::ordered_json::array();
        for (int i = 0; i < 80; ++i)
            tables.push_back({{"id", "t" + std::to_string(i)},
                              {"name", std::to_string(i + 1)},
                              {"sectionObjectId", 1 + i % 5},
                              {"x", 30 + (i % 8) * 170},
                              {"y", 30 + (i / 8) * 130},
                              {"width", 120},
                              {"height", 100}});
        data["floorSections"] = nlohmann::ordered_json::array({{{"id", "s1"},
                                                                {"name", "Main"},
                                                                {"floorType", "dinein"},
                                                                {"width", 1400},
                                                                {"height", 1366},
                                                                {"tableList", tables},
                                                                {"decorationList", nlohmann::ordered_json::array()}}});
        benchsupport::runToEnd(
            container.notifier(dataServiceProvider)->applyFetchedText(QByteArray::fromStdString(data.dump())));
    }
};

Store& store()
{
    static Store& s = benchsupport::keptUntilEnd<Store>();
    return s;
}

void BM_TablePicker80Tables(benchmark::State& state)
{
    Store& s = store();
    QWidget host;
    host.resize(TabletOrder::kDesignSize.toSize());
    host.show();
    PageContext context;
    context.container = &s.container;
    for (auto _ : state) {
        auto* view = new TablesThumbnailView(context, {}, &host);
        view->resize(host.size());
        view->show();
        QPixmap drawn = host.grab();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
    state.counters["tables"] = 80;
}
BENCHMARK(BM_TablePicker80Tables)->Unit(benchmark::kMillisecond);

void BM_Plain80Labels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(state, 80, 2048, 19,
                                    [](int round, int i) { return QString::number(round * 100 + i); });
}
BENCHMARK(BM_Plain80Labels)->Unit(benchmark::kMillisecond);

void BM_HomeFirstDrawn(benchmark::State& state)
{
    store();
    for (auto _ : state) {
        TabletOrder window;
        // Drawn once the page's first paint has reached the window's backing store: the frame a
        // guest sees, painted once.
        bool drawn = false;
        benchsupport::PaintWatch watch(QStringLiteral("TabletOrderHomePage"), [&] { drawn = true; });
        window.resize(TabletOrder::kDesignSize.toSize());
        window.show();
        window.start();
        benchsupport::waitUntil([&] { return drawn; });
        if (!drawn) {
            state.SkipWithError("/home was not drawn");
            break;
        }
    }
}
BENCHMARK(BM_HomeFirstDrawn)->Unit(benchmark::kMillisecond);

void BM_PlainHomeLabels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(state, 8, 2048, 192, [](int round, int i) { return QString::number(round + i); });
}
BENCHMARK(BM_PlainHomeLabels)->Unit(benchmark::kMillisecond);

void BM_QrTabOpened(benchmark::State& state)
{
    Store& s = store();
    QWidget host;
    host.resize(TabletOrder::kDesignSize.toSize());
    host.show();
    PageContext context;
    context.container = &s.container;
    MembershipAuthOptions options;
    options.qrKey = membership::QrSignIn::keyFromSeed(QStringLiteral("0123456789abcdef0123456789abcdef0123456789ab"));
    for (auto _ : state) {
        auto* auth = new MembershipAuth(context, options, &host);
        auth->resize(host.size());
        auth->show();
        auto* qr = auth->findChild<MembershipLoginQrCode*>();
        benchsupport::waitUntil([&] { return qr && !qr->qrText().isEmpty(); });
        QPixmap drawn = host.grab();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        delete auth;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QrTabOpened)->Unit(benchmark::kMillisecond);

void BM_PlainQrSizedImage(benchmark::State& state)
{
    QWidget host;
    host.resize(TabletOrder::kDesignSize.toSize());
    host.show();
    const int side = qRound(ScreenScaling::r(MembershipLoginQrCode::kCodeSide));
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(Qt::black);
        auto* label = new QLabel(&host);
        label->setPixmap(QPixmap::fromImage(picture));
        label->resize(side, side);
        label->show();
        QPixmap drawn = host.grab();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        delete label;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainQrSizedImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
