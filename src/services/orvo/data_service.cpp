#include "services/orvo/data_service.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <unordered_map>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include "build_settings.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/general/menu/combo_section.h"
#include "models/orvo/data/data.h"
#include "models/read_way.h"
#include "models/record_impl.h"
#include "platform/crash_report.h"
#include "platform/window_manager.h"
#include "services/cloud/cloud_client.h"
#include "services/device/zapiro_service.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/store_snapshot_provider.h"
#include "tillprint/builder/worker_task.h"
#include "utils/assets.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/task_beside.h"
#include "utils/work_pool.h"

namespace {
// The demo file: the configuration under "data".
struct DemoDocument {
    std::optional<Data> data;
    KV_RECORD_DECL(DemoDocument)
};
}  // namespace
// Only read: no writer.
KV_RECORD_FIELDS(DemoDocument, KV_FIELD(data))
KV_RECORD_READER(DemoDocument)

namespace {

// Bytes the configuration reader may read past a text's end.
constexpr qsizetype kReadPadding = 64;

// A file's text for the reader, read where it lies: the file's pages are mapped, so that a large
// store's text is not copied into fresh memory (a page fault each 4 KB, hundreds of milliseconds
// on a loaded machine). The rest of the last page reads as zeros: the parser's room past the end
// when there is enough of it (the reader copies the text otherwise). Read into memory where the
// file cannot be mapped.
struct MappedText {
    explicit MappedText(QFile& file)
    {
        const qint64 length = file.size();
        const uchar* mapped = length > 0 ? file.map(0, length) : nullptr;
        if (mapped) {
            data = reinterpret_cast<const char*>(mapped);
            size = std::size_t(length);
            capacity = size;
#ifdef Q_OS_UNIX
            const auto page = std::size_t(sysconf(_SC_PAGESIZE));
            capacity = (size + page - 1) / page * page;
#endif
            return;
        }
        copy = file.readAll();
        copy.reserve(copy.size() + kReadPadding);
        data = copy.constData();
        size = std::size_t(copy.size());
        capacity = kv::readableBytes(copy);
    }

    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    QByteArray copy;
};

bool& deviceRegistered()
{
    static bool registered = false;
    return registered;
}

// The last applied text, by length and two 64-bit hashes: all the hourly comparison needs. It
// tells our own order server's texts apart, so no forged collision is to be feared, and Qt's
// hash of bytes (AES rounds) takes 3 ms for a 27 MB text where SHA-256 took 20 ms of every apply.
struct TextDigest {
    qsizetype size = 0;
    std::array<std::size_t, 2> hashes{};
    bool operator==(const TextDigest&) const = default;
};

TextDigest digestOf(const QByteArray& text)
{
    const QByteArrayView bytes(text);
    return {text.size(), {qHash(bytes, 0x6b6f7276), qHash(bytes, 0x65737361)}};
}

std::optional<TextDigest>& lastText()
{
    static std::optional<TextDigest> digest;
    return digest;
}

QString& logoBase64()
{
    static QString text;
    return text;
}

// A record's place, or a shared record's: unplaced ones last.
template <class R>
int orderOf(const R& r)
{
    if constexpr (requires { r->orderIndex; })
        return r->orderIndex.value_or(INT_MAX);
    else
        return r.orderIndex.value_or(INT_MAX);
}

template <class List>
void sortByOrder(List& list)
{
    const auto before = [](const auto& a, const auto& b) { return orderOf(a) < orderOf(b); };
    // A list that came in order is left as it is; an item's few links are sorted in place:
    // stable_sort's scratch buffer was an allocation per item. Both keep equal orders as they came.
    if (std::is_sorted(std::as_const(list).begin(), std::as_const(list).end(), before)) return;
    if (list.size() > 16) {
        std::stable_sort(list.begin(), list.end(), before);
        return;
    }
    for (auto i = list.begin() + 1; i != list.end(); ++i)
        for (auto j = i; j != list.begin() && before(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

// Records by identifier, with how many share it: a link is made only to a single match.
template <class K, class V>
class Index {
public:
    void add(const K& key, V value)
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            m_map.insert(key, {std::move(value), 1});
        else
            ++it->count;
    }
    void reserve(qsizetype n) { m_map.reserve(n); }
    int count(const K& key) const { return m_map.value(key).count; }
    // True the first time only, for a key that is there.
    bool firstVisit(const K& key)
    {
        auto it = m_map.find(key);
        if (it == m_map.end() || it->visited) return false;
        it->visited = true;
        return true;
    }
    const V* single(const K& key) const
    {
        auto it = m_map.constFind(key);
        return it != m_map.constEnd() && it->count == 1 ? &it->value : nullptr;
    }

private:
    struct Entry {
        V value;
        int count = 0;
        bool visited = false;
    };
    QHash<K, Entry> m_map;
};

// One box per record linked to, made on first use: the links that name it share it.
template <class K, class T>
struct Boxes {
    std::unordered_map<K, ValueBox<T>> made;

    // Once every box is made, looked up only: several threads may ask at once.
    bool complete = false;

    template <class Make>
    const ValueBox<T>& of(const K& key, Make&& make)
    {
        if (complete) {
            static const ValueBox<T> none;
            const auto it = made.find(key);
            return it != made.end() ? it->second : none;
        }
        auto [it, fresh] = made.try_emplace(key);
        if (fresh) it->second = ValueBox<T>(make());
        return it->second;
    }
};

// What items link to, each made once per apply: a modifier group with its options sorted, a
// printer, an image. Links share the boxes, so 15,000 links to 400 groups do not hold 15,000
// copies of them.
struct LinkTargets {
    const Index<int, const ModifierGroup*>& modifierGroups;
    const Index<QString, const Printer*>& printers;
    const Index<int, const Image*>& images;
    Boxes<int, ModifierGroup> sortedGroups;
    Boxes<const Printer*, Printer> boxedPrinters;
    Boxes<const Image*, Image> boxedImages;

    ValueBox<ModifierGroup> modifierGroup(int id)
    {
        const auto* found = modifierGroups.single(id);
        if (!found) return {};
        return sortedGroups.of(id, [&] {
            ModifierGroup sorted = **found;
            // Options the server sends in order keep sharing the document's list: sorting them
            // would copy every option of every group (a large store's 10,000, 1.2 MB) for nothing.
            sortByOrder(sorted.modifierItems);
            return sorted;
        });
    }
    ValueBox<Printer> printer(const QString& id)
    {
        const auto* found = printers.single(id);
        if (!found) return {};
        return boxedPrinters.of(*found, [&] { return **found; });
    }
    ValueBox<Image> image(int id)
    {
        const auto* found = images.single(id);
        if (!found) return {};
        return boxedImages.of(*found, [&] { return **found; });
    }

    // Every target a link may name, made before items are linked on several threads, which
    // then only look them up.
    void makeAll(const Data& data)
    {
        for (const auto& g : data.modificationGroups) (void)modifierGroup(g.id);
        for (const auto& p : data.printers) (void)printer(p.id);
        for (const auto& i : data.images)
            if (i.id) (void)image(*i.id);
        sortedGroups.complete = boxedPrinters.complete = boxedImages.complete = true;
    }
};

void linkItem(MenuItem& item, const Index<int, const VariantGroupPtr*>& variantGroups, LinkTargets& targets,
              const Index<int, const MenuItemPtr*>& items)
{
    // Walked through const views: a non-const walk gives every empty list a block of its own.
    for (const auto& vg : std::as_const(item.variantGroups)) {
        const auto* found = variantGroups.single(vg->variantGroupID);
        vg->variantGroup = found ? **found : nullptr;
    }
    if (!item.modifierGroups.isEmpty()) {
        sortByOrder(item.modifierGroups);
        for (const auto& mg : std::as_const(item.modifierGroups))
            mg->modifierGroup =
                mg->modifierGroupID ? targets.modifierGroup(*mg->modifierGroupID) : ValueBox<ModifierGroup>();
    }
    for (const auto& p : std::as_const(item.printers))
        p->printerMulti = p->printerID ? targets.printer(*p->printerID) : ValueBox<Printer>();
    if (item.imageID) item.image = targets.image(*item.imageID);
    for (const auto& section : std::as_const(item.comboSections))
        for (const auto& choice : std::as_const(section->items)) {
            const auto* found = choice->menuItemId ? items.single(*choice->menuItemId) : nullptr;
            if (found)
                choice->menuItem.link(**found);
            else
                choice->menuItem.reset();
        }
}

// Linking chases pointers, from an item to its lists and from them to its links, each a cache
// miss on a large store's heap, met one after another. The items a few steps ahead are asked
// for first (the item, then its lists, then the links in them), so that their misses overlap.
inline void prefetch(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

template <class List>
void prefetchEach(const List& list)
{
    for (const auto& e : list) prefetch(e.get());
}

// The count of a record made by make_shared, which a copy of the pointer writes: it sits just
// before the record.
template <class T>
void prefetchCount(const std::shared_ptr<T>& p)
{
    prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p.get()) - sizeof(long)));
}

void linkItems(const std::vector<MenuItem*>& toLink, std::size_t from, std::size_t to,
               const Index<int, const VariantGroupPtr*>& variantGroups, LinkTargets& targets,
               const Index<int, const MenuItemPtr*>& items)
{
    constexpr std::size_t kItemAhead = 12;  // the item's lines
    constexpr std::size_t kListsAhead = 6;  // its lists' blocks, read from the item
    constexpr std::size_t kLinksAhead = 3;  // the links, read from the lists
    for (std::size_t i = from; i < to; ++i) {
        if (i + kItemAhead < to) {
            const MenuItem& next = *toLink[i + kItemAhead];
            prefetch(&next.modifierGroups);
            prefetch(&next.printers);
            prefetch(&next.variantGroups);
            prefetch(&next.comboSections);
            prefetch(&next.imageID);
        }
        if (i + kListsAhead < to) {
            const MenuItem& next = *toLink[i + kListsAhead];
            prefetch(next.modifierGroups.constData());
            prefetch(next.printers.constData());
            prefetch(next.variantGroups.constData());
            prefetch(next.comboSections.constData());
        }
        if (i + kLinksAhead < to) {
            const MenuItem& next = *toLink[i + kLinksAhead];
            prefetchEach(next.modifierGroups);
            prefetchEach(next.printers);
            prefetchEach(next.variantGroups);
        }
        linkItem(*toLink[i], variantGroups, targets, items);
    }
}

// The names of modifier groups, their options and variants: each record's own rows, shared.
void buildOptionNames(const Data& data, StoreSnapshot::Parts& out)
{
    qsizetype options = 0;
    for (const auto& g : data.modificationGroups) options += g.modifierItems.size();
    GroupNameTable::Builder groups;
    OptionNameTable::Builder optionNames;
    groups.reserve(data.modificationGroups.size());
    optionNames.reserve(options);
    for (const auto& g : data.modificationGroups) {
        groups.add(g.id, g.nameList);
        for (const auto& option : g.modifierItems) optionNames.add(option.id, option.nameList);
    }
    qsizetype variants = 0;
    for (const auto& g : data.variantGroups)
        if (g) variants += g->variantList.size();
    VariantNameTable::Builder variantNames;
    variantNames.reserve(variants);
    for (const auto& g : data.variantGroups) {
        if (!g) continue;
        for (const auto& v : g->variantList) variantNames.add(v->id, v->nameList);
    }
    out.modifierGroupNames = std::move(groups).finish();
    out.modifierItemNames = std::move(optionNames).finish();
    out.variantNames = std::move(variantNames).finish();
}

// The items' names: each item's own rows, shared.
void buildItemNames(const Data& data, StoreSnapshot::Parts& out)
{
    ItemNameTable::Builder names;
    names.reserve(data.menuItems.size());
    for (const auto& item : data.menuItems)
        if (item && item->id) names.add(*item->id, item->nameList);
    out.menuItemNames = std::move(names).finish();
}

// From this many items to link, half are linked on another thread.
constexpr std::size_t kItemsLinkedApart = 1000;

// Links and sorts the document's menus in place and builds the menu tables of `out` and the
// menu book of its rows; throws ApplyError when a row's category is ambiguous.
void buildMenuCaches(const Data& data, StoreSnapshot::Parts& out, StoreSnapshot::MenuBook& book)
{
    out.menuCategories = {};
    out.menuItems = {};
    out.menuItemMap = {};
    out.menus = {};
    out.menuBookRows = {};
    out.modifierGroupNames = {};
    out.modifierItemNames = {};
    out.variantNames = {};
    out.menuItemNames = {};
    out.specialRequestPrefixes = {};
    out.specialRequestGroups = {};
    // The name tables read what linking leaves alone (names, identifiers), into tables of their
    // own: on another core while this one links, here when no core is free. Sharing the records'
    // rows, the four cost about a tenth of the linking: one task serves.
    TaskBeside names([&] {
        buildItemNames(data, out);
        buildOptionNames(data, out);
    });

    Index<int, const MenuCategory*> activeCategories;
    for (const auto& c : data.menuCategories) {
        if (c.id) out.menuCategories.insert(*c.id, c);
        if (c.id && c.active.value_or(false)) activeCategories.add(*c.id, &c);
    }

    // By address: 20,000 items are not copied (a count taken and given back) into the index.
    Index<int, const MenuItemPtr*> items;
    items.reserve(data.menuItems.size());
    for (qsizetype i = 0; i < data.menuItems.size(); ++i) {
        constexpr qsizetype kAhead = 8;
        if (i + kAhead < data.menuItems.size() && data.menuItems[i + kAhead]) prefetch(&data.menuItems[i + kAhead]->id);
        const auto& item = data.menuItems[i];
        if (item && item->id) items.add(*item->id, &item);
    }
    Index<int, const VariantGroupPtr*> variantGroups;
    for (const auto& g : data.variantGroups)
        if (g && g->id) variantGroups.add(*g->id, &g);
    Index<int, const ModifierGroup*> modifierGroups;
    for (const auto& g : data.modificationGroups) modifierGroups.add(g.id, &g);
    Index<QString, const Printer*> printers;
    for (const auto& p : data.printers) printers.add(p.id, &p);
    Index<int, const Image*> images;
    for (const auto& i : data.images)
        if (i.id) images.add(*i.id, &i);

    LinkTargets targets{modifierGroups, printers, images, {}, {}, {}};
    // The tables are sized before they are filled: a large store's would otherwise be grown and
    // moved a dozen times each.
    if (data.menus) {
        qsizetype rows = 0;
        for (const auto& menu : *data.menus)
            if (menu)
                for (const auto& row : menu->menuCategories) rows += row->items.size();
        out.menuItems.reserve(rows);
        out.menuBookRows.reserve(rows);
    }
    // Items are linked after the walk: each writes only its own links, so a large store's are
    // linked in two halves, the second on another core when one is free.
    std::vector<MenuItem*> toLink;
    toLink.reserve(std::size_t(data.menuItems.size()));
    // A row's items, each looked up once (the walk asks for the item some rows ahead).
    std::vector<const MenuItemPtr*> rowFound;
    if (data.menus) {
        for (const auto& menu : *data.menus) {
            if (!menu) continue;
            sortByOrder(menu->menuCategories);
            for (const auto& row : menu->menuCategories) {
                const int categoryId = row->menuCategoryID.value_or(0);
                const int matches = row->menuCategoryID ? activeCategories.count(categoryId) : 0;
                if (matches > 1)
                    throw ApplyError(
                        QStringLiteral("Two active menu categories with id %1").arg(categoryId).toStdString());
                const auto* category = matches == 1 ? activeCategories.single(categoryId) : nullptr;
                row->menuCategory = category ? **category : MenuCategory{};
                sortByOrder(row->items);
                const auto& rowItems = std::as_const(row->items);
                rowFound.resize(std::size_t(rowItems.size()));
                for (qsizetype j = 0; j < rowItems.size(); ++j) {
                    const auto& id = rowItems[j]->menuItemId;
                    const MenuItemPtr* const* single = id ? items.single(*id) : nullptr;
                    rowFound[std::size_t(j)] = single ? *single : nullptr;
                }
                for (qsizetype j = 0; j < rowItems.size(); ++j) {
                    // the item a row some steps ahead names, whose count the row's copy writes
                    constexpr qsizetype kAhead = 6;
                    if (j + kAhead < rowItems.size())
                        if (const MenuItemPtr* ahead = rowFound[std::size_t(j + kAhead)]) prefetchCount(*ahead);
                    const auto& itemRow = rowItems[j];
                    const MenuItemPtr* found = rowFound[std::size_t(j)];
                    if (!found) {
                        itemRow->menuItem = nullptr;
                        LogService::error(
                            QStringLiteral("Missing menu item: ") +
                            (itemRow->menuItemId ? QString::number(*itemRow->menuItemId) : QStringLiteral("null")));
                    } else {
                        itemRow->menuItem = *found;
                        // an item listed in several books is linked once
                        if (items.firstVisit(*itemRow->menuItemId)) toLink.push_back(found->get());
                        out.menuItems << *found;
                    }
                    out.menuBookRows << itemRow;
                }
            }
        }
        out.menus = *data.menus;
    }
    // The rows and the items in them are all there: their tables read nothing linking writes.
    TaskBeside rowTables([&] {
        book = StoreSnapshot::menuBookOf(out.menuBookRows);
        const auto& rowItems = std::as_const(out.menuItems);
        out.menuItemMap.reserve(rowItems.size());
        constexpr qsizetype kAhead = 8;
        for (qsizetype i = 0; i < rowItems.size(); ++i) {
            if (i + kAhead < rowItems.size()) {
                prefetchCount(rowItems[i + kAhead]);
                prefetch(&rowItems[i + kAhead]->id);
            }
            out.menuItemMap.insert(*rowItems[i]->id, rowItems[i]);
        }
    });
    const auto link = [&](std::size_t from, std::size_t to) {
        linkItems(toLink, from, to, variantGroups, targets, items);
    };
    if (toLink.size() < kItemsLinkedApart) {
        link(0, toLink.size());
    } else {
        targets.makeAll(data);
        const std::size_t half = toLink.size() / 2;
        TaskBeside secondHalf([&] { link(half, toLink.size()); });
        link(0, half);
        secondHalf.join();
    }

    for (const auto& p : data.specialRequestPrefixes)
        if (p.enabled.value_or(false)) out.specialRequestPrefixes << p;
    for (const auto& g : data.modificationGroups)
        if (g.type == QStringLiteral("2") && g.isActive.value_or(false)) out.specialRequestGroups << g;
    rowTables.join();
    names.join();
}

OrderedMap<QString, Printer> buildPrinters(const Data& data)
{
    OrderedMap<QString, Printer> map;
    for (const auto& p : data.printers) map.insert(p.id, p);
    return map;
}

void buildStaff(const Data& data, StoreSnapshot::Parts& out)
{
    out.staffs = data.staffs;
    out.staffTypes = data.staffTypes;
}

// The threads a configuration is read and its tables built on: a pool of their own, so that work
// queued on the global pool (print jobs, a replaced configuration freed, the read's own pieces)
// never holds them back.
QThreadPool* configWorkers()
{
    static QThreadPool pool;
    [[maybe_unused]] static const bool sized = (pool.setMaxThreadCount(2), true);
    return &pool;
}

std::atomic<QThread*> g_readThread{nullptr};
std::atomic<QThread*> g_buildThread{nullptr};

// Freeing a large store's replaced configuration (half a million blocks) took the UI thread
// 60-80 ms of an hourly apply; a worker lets go of it instead. Records hold values and shared
// pointers only, whose counts are atomic, and whatever a page still holds goes when the page
// lets go of it.
void releaseOnWorker(StoreSnapshotPtr replaced)
{
    if (!replaced) return;
    workPool()->start([replaced = std::move(replaced)]() mutable { replaced.reset(); });
}

// The parts of the snapshot in force, to replace some of them; empty before the first apply.
StoreSnapshot::Parts currentParts()
{
    const auto current = currentStoreSnapshot();
    return current ? current->parts() : StoreSnapshot::Parts{};
}

std::optional<Branch> branchOf(const Data& data, const QString& id)
{
    for (const auto& b : data.branches)
        if (b.id && *b.id == id) return b;
    return std::nullopt;
}

std::optional<QString> logoUrlOf(const Data& data)
{
    if (!data.company || !data.company->imageID) return std::nullopt;
    const int imageId = *data.company->imageID;
    for (const auto& image : data.images)
        if (image.id == imageId) {
            if (image.imageUrl && !image.imageUrl->isEmpty()) return image.imageUrl;
            return std::nullopt;
        }
    return std::nullopt;
}

}  // namespace

DataService::Fetch DataService::orderServerFetch()
{
    return [](QString companyId, QString branchId) { return DataApi().getDataText(companyId, branchId); };
}

// The customer display's window loads its own copy of the configuration without registering.
DataService::DataService()
    : DataService(
          orderServerFetch(), [] { return ZapiroService::registerDevice(); }, WindowClient::currentWindowId() == 0)
{
}

DataService::DataService(Fetch fetch, RegisterDevice registerDevice, bool mainWindow)
    : m_fetch(std::move(fetch)), m_registerDevice(std::move(registerDevice)), m_mainWindow(mainWindow)
{
}

QCoro::Task<DataPtr> DataService::build()
{
    co_return DataPtr();
}

QString DataService::companyLogoBase64()
{
    return logoBase64();
}

void DataService::resetForTesting()
{
    deviceRegistered() = false;
    logoBase64().clear();
    lastText().reset();
    StoreSnapshotHolder::resetForTesting();
}

DataPtr DataService::readData(const QByteArray& text)
{
    auto data = std::make_shared<::Data>();
    // Straight from the parser: no DOM of the whole text, which took ten times the text.
    if (!kv::readText(text.constData(), std::size_t(text.size()), kv::readableBytes(text), &kv::streamInto<::Data>,
                      &kv::domInto<::Data>, data.get()))
        throw ApplyError("The configuration is not a JSON object");
    return data;
}

DataPtr DataService::readDataDom(const QByteArray& text)
{
    auto data = std::make_shared<::Data>();
    if (!kv::readTextDom(text.constData(), std::size_t(text.size()), &kv::domInto<::Data>, data.get()))
        throw ApplyError("The configuration is not a JSON object");
    return data;
}

QCoro::Task<QByteArray> DataService::fetchDataText()
{
    const auto alive = keepAlive();  // resume into a live notifier
    const auto branch = LocalStorage::branch();
    if (!branch || !branch->id) throw ApplyError("No branch is stored");
    auto fetch = m_fetch;
    co_return co_await fetch(branch->companyID.value_or(QString()), *branch->id);
}

QCoro::Task<bool> DataService::getDataFromPos()
{
    const auto alive = keepAlive();  // resume into a live notifier
    const auto branch = LocalStorage::branch();
    if (!branch || !branch->id) co_return false;
    const QString branchId = *branch->id;
    QPointer<DataService> self(this);
    if (m_mainWindow && !deviceRegistered()) {
        deviceRegistered() = true;
        try {
            auto registerDevice = m_registerDevice;
            co_await registerDevice();
        } catch (const std::exception& e) {
            qWarning() << "Device registration failed:" << exceptionText(e);
        }
        if (!self) co_return false;
    }
    try {
        QByteArray text = co_await fetchDataText();
        if (!self) co_return false;
        auto applying = applyFetchedText(std::move(text));  // one copy of the text, grown in place
        co_await applying;
        co_return true;
    } catch (const std::exception& e) {
        qWarning() << "Get data from pos failed:" << exceptionText(e);
    }
    FirebaseCrashlyticsUtils::recordError(QStringLiteral("Get Data From Pos Failed - branchId: ") + branchId);
    co_return false;
}

QCoro::Task<> DataService::applyFetchedData(DataPtr data)
{
    const auto alive = keepAlive();  // resume into a live notifier
    if (!data) throw ApplyError("No configuration");
    QPointer<DataService> self(this);
    co_await future();
    if (!self) throw ApplyError("The data service has ended");

    // Every check first: a failed apply changes nothing current. The tables grow with the store:
    // they are built on a worker, from the fresh configuration only.
    struct Built {
        Branch branch;
        StoreSnapshotPtr snapshot;
    };
    auto building = tillprint::runOnWorker<Built>(
        [data, branchId = LocalStorage::branchId()] {
            g_buildThread = QThread::currentThread();
            const auto branch = branchOf(*data, branchId);
            if (!branch)
                throw ApplyError(
                    QStringLiteral("The stored branch %1 is not in the configuration").arg(branchId).toStdString());
            StoreSnapshot::Parts parts;
            parts.data = data;
            StoreSnapshot::MenuBook book;
            buildMenuCaches(*data, parts, book);
            parts.printers = buildPrinters(*data);
            buildStaff(*data, parts);
            return Built{*branch, std::make_shared<const StoreSnapshot>(std::move(parts), std::move(book))};
        },
        configWorkers());
    Built built = co_await building;
    if (!self) throw ApplyError("The data service has ended");
    const Branch& branch = built.branch;
    auto snapshot = std::move(built.snapshot);

    std::optional<QString> logo;
    if (const auto url = logoUrlOf(*data)) {
        try {
            if (const auto bytes = co_await cloud::download(*url)) logo = QString::fromLatin1(bytes->toBase64());
        } catch (const std::exception& e) {
            qWarning() << "Company logo download failed:" << exceptionText(e);
        }
        if (!self) throw ApplyError("The data service has ended");
    }

    self->setData(data);
    self->swapSnapshot(std::move(snapshot));
    if (logo) logoBase64() = *logo;
    // A stored setting is written through to the disk and waited for, on this thread: behind a
    // busy disk that held the UI for more than a second. The hourly apply mostly brings the
    // branch stored already, and then writes nothing.
    if (LocalStorage::branch() != branch) LocalStorage::setBranch(branch);
}

QCoro::Task<> DataService::applyFetchedText(QByteArray text)
{
    const auto alive = keepAlive();  // resume into a live notifier
    QPointer<DataService> self(this);
    // Everything of the text's size on a worker, so the UI thread keeps drawing: the room the
    // reader needs, the read, the checks of a text that is not JSON (seconds for 50 MB that end
    // in an open string) and the digest. The text goes with the work, before the menu tables
    // are built.
    struct Read {
        DataPtr data;
        TextDigest digest;
        kv::ReadWay way;
    };
    auto reading = tillprint::runOnWorker<Read>(
        [text = std::move(text)]() mutable {
            g_readThread = QThread::currentThread();
            // The reader reads a little past the end. A text of our own grows in place; one that the
            // caller still holds is left shared (growing it would copy it for good), and the reader
            // copies it for the read alone when it lacks the room.
            if (text.isDetached()) text.reserve(text.size() + kReadPadding);
            Read read{readData(text), digestOf(text), kv::lastReadWay()};
            text = QByteArray();
            return read;
        },
        configWorkers());
    Read read = co_await reading;
    kv::takeOverReadWay(read.way);
    if (!self) throw ApplyError("The data service has ended");
    co_await applyFetchedData(std::move(read.data));
    lastText() = read.digest;
}

QThread* DataService::lastReadThread()
{
    return g_readThread;
}
QThread* DataService::lastBuildThread()
{
    return g_buildThread;
}

bool DataService::isLastAppliedText(const QByteArray& text)
{
    const auto& last = lastText();
    return last && last->size == text.size() && *last == digestOf(text);
}

void DataService::swapSnapshot(StoreSnapshotPtr snapshot)
{
    StoreSnapshotPtr replaced = currentStoreSnapshot();
    ref().container().notifier(storeSnapshotProvider)->swap(std::move(snapshot));
    releaseOnWorker(std::move(replaced));
}

bool DataService::saveMenu(const ::Data& data)
{
    StoreSnapshot::Parts parts = currentParts();
    StoreSnapshot::MenuBook book;
    buildMenuCaches(data, parts, book);
    swapSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts), std::move(book)));
    return true;
}

bool DataService::savePrinters(const ::Data& data)
{
    try {
        StoreSnapshot::Parts parts = currentParts();
        parts.printers = buildPrinters(data);
        swapSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DataService::saveStaff(const ::Data& data)
{
    try {
        StoreSnapshot::Parts parts = currentParts();
        buildStaff(data, parts);
        swapSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QCoro::Task<bool> DataService::replaceMenuBookItem(MenuItemPtr item)
{
    const StoreSnapshotPtr snapshot = currentStoreSnapshot();
    const DataPtr current = snapshot ? snapshot->data() : nullptr;
    if (!current || !item || !item->id) co_return false;
    auto next = std::make_shared<::Data>(*current);
    bool replaced = false;
    for (auto& entry : next->menuItems)
        if (entry && entry->id == item->id) {
            entry = item;
            replaced = true;
        }
    if (!replaced) co_return false;
    try {
        StoreSnapshot::Parts parts = snapshot->parts();
        parts.data = next;
        StoreSnapshot::MenuBook book;
        buildMenuCaches(*next, parts, book);
        swapSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts), std::move(book)));
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Replace menu item failed: ") + exceptionText(e));
        co_return false;
    }
    co_return true;
}

namespace {
QString& demoCompany()
{
    static QString company = QString::fromLatin1(DataService::kDemoCompanyId);
    return company;
}
}  // namespace

QString DataService::demoCompanyId()
{
    return demoCompany();
}

bool DataService::setDemoCompanyId(const QString& companyId)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    if (!form.match(companyId).hasMatch()) return false;
    demoCompany() = companyId;
    return true;
}

QString DataService::shippedStorePassword()
{
    return QString::fromLatin1(buildDemoPassword());
}

QCoro::Task<bool> DataService::signInToShippedStore()
{
    const auto alive = keepAlive();
    LocalStorage::setIsDemoMode(true);
    Branch branch;
    branch.companyID = demoCompanyId();
    branch.id = QString::fromLatin1(kDemoBranchId);
    branch.name = QString::fromLatin1(kDemoBranchName);
    LocalStorage::setBranch(branch);
    LocalStorage::setBranchId(*branch.id);
    LocalStorage::setCompanyId(*branch.companyID);
    auto loading = loadDemoData();
    co_return co_await loading;
}

QCoro::Task<> DataService::openShippedStoreIfNone()
{
    const auto alive = keepAlive();
    if (hasOrderServer() || currentStoreData()) co_return;
    auto loading = loadDemoData();
    co_await loading;
}

QCoro::Task<bool> DataService::loadStore()
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) {
        auto loading = loadDemoData();
        co_return co_await loading;
    }
    auto fetching = getDataFromPos();
    co_return co_await fetching;
}

QCoro::Task<bool> DataService::loadShippedStore(bool applied)
{
    const auto alive = keepAlive();
    if (hasOrderServer()) co_return false;
    if (!applied) {
        auto loading = loadDemoData();
        co_await loading;
    }
    co_return true;
}

QCoro::Task<bool> DataService::loadDemoData()
{
    const auto alive = keepAlive();  // resume into a live notifier
    QPointer<DataService> self(this);
    try {
        // Read on a worker, as a fetched text is (applyFetchedText).
        struct Read {
            DataPtr data;
            kv::ReadWay way;
        };
        auto reading = tillprint::runOnWorker<Read>(
            [path = assetPath(QString::fromLatin1(kDemoAsset))] {
                DemoDocument demo;
                {
                    QFile file(path);
                    if (!file.open(QIODevice::ReadOnly)) throw ApplyError("The demo configuration is missing");
                    const MappedText text(file);
                    if (!kv::readText(text.data, text.size, text.capacity, &kv::streamInto<DemoDocument>,
                                      &kv::domInto<DemoDocument>, &demo) ||
                        !demo.data)
                        throw ApplyError("The demo configuration has no data");
                }  // the file's pages go here, before the menu tables are built
                return Read{std::make_shared<const ::Data>(std::move(*demo.data)), kv::lastReadWay()};
            },
            configWorkers());
        Read read = co_await reading;
        kv::takeOverReadWay(read.way);
        if (!self) throw ApplyError("The data service has ended");
        co_await applyFetchedData(std::move(read.data));
        lastText().reset();
        co_return true;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Load demo data failed: ") + exceptionText(e));
    }
    co_return false;
}

QCoro::Task<bool> DataService::reloadData()
{
    const auto alive = keepAlive();  // resume into a live notifier
    try {
        co_return co_await DataApi().dataInvalidate();
    } catch (const std::exception&) {
        co_return false;
    }
}

const AsyncNotifierProvider<DataService> dataServiceProvider(QStringLiteral("dataServiceProvider"));
