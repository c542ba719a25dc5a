#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"
#include "platform/provider/provider.h"

struct Data;
using DataPtr = std::shared_ptr<const Data>;
class QThread;

class StoreSnapshot;

// A configuration that cannot be applied; nothing of it was applied.
class ApplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store configuration: fetched from the order server, linked, and made current as one new
// store snapshot (storeSnapshotProvider) with every catalogue, printer and staff table. An apply
// is all or nothing: the whole document is checked and linked before the snapshot is swapped.
class DataService : public AsyncNotifier<DataPtr> {
    Q_OBJECT
public:
    // Fetches the stored branch's configuration text and applies it.
    using Fetch = std::function<QCoro::Task<QByteArray>(QString companyId, QString branchId)>;
    using RegisterDevice = std::function<QCoro::Task<bool>()>;

    DataService();
    // The order server's configuration request.
    static Fetch orderServerFetch();
    DataService(Fetch fetch, RegisterDevice registerDevice, bool mainWindow = true);

    QCoro::Task<DataPtr> build() override;

    // False without a stored branch, or when fetching, reading or applying fails.
    QCoro::Task<bool> getDataFromPos();
    // Throws ApplyError (or a read error) and leaves the previous configuration in force.
    QCoro::Task<> applyFetchedData(DataPtr data);
    // Reads and applies a fetched configuration text, then remembers its length and SHA-256 (a
    // large store's text is tens of megabytes; the text itself is let go before the apply).
    QCoro::Task<> applyFetchedText(QByteArray text);
    // Whether the text is the configuration last fetched and applied in this process.
    static bool isLastAppliedText(const QByteArray& text);
    // The thread the last text was read, checked and digested on, and the one the tables of the
    // last configuration were built on: a worker's, never the UI thread (a 50 MB text takes it
    // seconds).
    static QThread* lastReadThread();
    static QThread* lastBuildThread();
    QCoro::Task<bool> replaceMenuBookItem(MenuItemPtr item);
    QCoro::Task<bool> loadDemoData();
    // The store to start on: the shipped demo store in demo mode, else the order server's.
    QCoro::Task<bool> loadStore();
    // Where the store runs on the configuration that ships with the program (the demo store): it
    // is applied unless `applied` says it is in already, and the answer is true whatever the read
    // gave. False, and nothing done, where the configuration comes from the order server.
    QCoro::Task<bool> loadShippedStore(bool applied);
    // Asks the order server to rebuild its configuration; true on status 200.
    QCoro::Task<bool> reloadData();

    // The cache steps; each checks the whole document, then swaps in a snapshot with its tables
    // replaced.
    bool saveMenu(const ::Data& data);
    bool savePrinters(const ::Data& data);
    bool saveStaff(const ::Data& data);

    // Reads a configuration text as the order server sends it, straight from the parser's stream.
    static DataPtr readData(const QByteArray& text);
    // The same through a DOM of the whole text (comparisons and benchmarks).
    static DataPtr readDataDom(const QByteArray& text);

    // The Base64 of the company logo (process-wide, kept when a download fails).
    static QString companyLogoBase64();
    static void resetForTesting();

    // Fetches the stored branch's configuration text without applying it; throws without one.
    QCoro::Task<QByteArray> fetchDataText();

    static constexpr auto kDemoAsset = "demo_data/demo_data.json";
    // The branch of the demo configuration, stored by the demo sign-in.
    static constexpr auto kDemoBranchId = "b7d4c1e25a834f0e9c613e2f8a9d0b45";
    static constexpr auto kDemoCompanyId = "c2a9e5f17b344d86a0e391f6d2c8b754";
    static constexpr auto kDemoBranchName = "Golden Lotus Kitchen";
    // The company the demo sign-in stores: the demo's own, unless the program was started with
    // another (its e-menu edition follows the company, so the demo can show each edition).
    static QString demoCompanyId();
    // Takes 32 lower-case hexadecimal digits; false (and nothing changes) for anything else.
    static bool setDemoCompanyId(const QString& companyId);

    // ---- the store the program ships, as the sign-in and start pages reach it ----
    // The demo sign-in's user; its password is the build's.
    static inline const QString kShippedStoreUser = QStringLiteral("demo-only");
    static QString shippedStorePassword();
    // The demo sign-in: demo mode on, the shipped store's branch stored and its configuration
    // applied (false when it cannot be).
    QCoro::Task<bool> signInToShippedStore();
    // A start without an order server opens the shipped store, unless a store is in force already;
    // with an order server nothing happens here (its store comes from the server).
    QCoro::Task<> openShippedStoreIfNone();

private:
    void swapSnapshot(std::shared_ptr<const StoreSnapshot> snapshot);

    Fetch m_fetch;
    RegisterDevice m_registerDevice;
    bool m_mainWindow = true;
};

extern const AsyncNotifierProvider<DataService> dataServiceProvider;
