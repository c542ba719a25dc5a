/*
 * Loads store configurations through the data service and checks what is in force afterwards: the
 * document with its links, the snapshot of lookup tables built from it, the stored branch and the
 * company logo. A load fetches or reads a text, parses it, links its records and swaps in a new
 * snapshot, or fails and leaves the earlier one in place. The document and snapshot in force
 * belong to the process, while the provider's holder and the snapshot's watchers see them through
 * a container, so many tests compare both sides by pointer.
 */
#include "data_service/data_service_fixture.h"

#include <algorithm>
#include <climits>
#include <map>

#include <QThreadPool>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/variant_group.h"
#include "models/general/printer/printer.h"
#include "models/general/staff/staff.h"
#include "models/orvo/data/data.h"
#include "support/piece_sizes.h"
#include "utils/assets.h"
#include "utils/work_pool.h"

namespace {

// An item without an id appears as -1, so the list keeps its length and positions and a comparison
// shows where the gap is.
QList<int> idsOf(const QList<MenuItemPtr>& items)
{
    QList<int> out;
    for (const auto& i : items) out << i->id.value_or(-1);
    return out;
}

QList<int> rowIdsOf(const QList<MenuMenuItemPtr>& rows)
{
    // Takes the id written in the row, not the linked item's, so rows whose item could not be
    // linked are listed too.
    QList<int> out;
    for (const auto& r : rows) out << r->menuItemId.value_or(-1);
    return out;
}

MenuItemPtr itemOf(const Data& data, int id)
{
    // Returns the document's own shared object, which lets callers check links by identity rather
    // than by equal content. Where two items share an id, the first in the document is returned;
    // an unknown id gives null.
    for (const auto& i : data.menuItems)
        if (i->id == id) return i;
    return nullptr;
}

}  // namespace

TEST_F(DataServiceTest, FetchesTheStoredBranchAndAppliesEveryCache)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    ASSERT_EQ(testutil::runTask(container.notifier(provider)->getDataFromPos()), true);

    ASSERT_EQ(dataRequests().size(), 1);
    const auto r = dataRequests().first();
    EXPECT_EQ(r.method, "GET");
    // The query carries the stored company and branch, and the headers carry the fixture's device
    // id and flavor.
    EXPECT_EQ(r.rawQuery, "company_id=co-1&branch_id=br-1");
    EXPECT_EQ(r.header("pos_id"), "till-7");
    EXPECT_EQ(r.header("device_type"), "Kiosk");
    EXPECT_EQ(registrations, 1);

    const DataPtr data = currentStoreData();
    ASSERT_TRUE(data);
    EXPECT_EQ(container.read(provider).value().value_or(nullptr), data)
        << "the holder and the process hold one document";
    EXPECT_EQ(container.read(storeSnapshotProvider), currentStoreSnapshot())
        << "the window's snapshot is the process's";
    EXPECT_EQ(LocalStorage::branch()->name, QStringLiteral("Downtown"));

    // Menus walked in order: categories and rows sorted; a missing or ambiguous item keeps its row only.
    EXPECT_EQ(idsOf(currentStoreSnapshot()->menuItems()), (QList<int>{10, 11, 12, 13, 13}));
    // The seven rows stand for five usable items: dropping 99, which does not exist, and 20, which
    // two items claim, leaves 10, 11, 12, 13, 13. The map is keyed by id, so the item listed twice
    // appears in it once.
    EXPECT_EQ(rowIdsOf(currentStoreSnapshot()->menuBookItems()), (QList<int>{10, 99, 11, 12, 13, 20, 13}));
    EXPECT_EQ(currentStoreSnapshot()->menuItemMap().keys(), (QList<int>{10, 11, 12, 13}));
    EXPECT_EQ(linesContaining("Missing menu item: 99"), 1);
    EXPECT_EQ(linesContaining("Missing menu item: 20"), 1);
    // The total of two shows that no row besides 99 and 20 was reported.
    EXPECT_EQ(linesContaining("Missing menu item"), 2);

    // The menu's lists are sorted in place, so index 0 is the first in order, not the first in the
    // text.
    const auto& menu = (*data->menus)[0];
    EXPECT_EQ(menu->menuCategories[0]->menuCategoryID, 1);
    EXPECT_EQ(menu->menuCategories[0]->menuCategory->colorCode, QStringLiteral("#111111"));
    EXPECT_FALSE(menu->menuCategories[2]->menuCategory->id.has_value()) << "an inactive category links as an empty one";
    EXPECT_EQ(menu->menuCategories[0]->items[0]->menuItem, itemOf(*data, 10))
        << "rows link to the document's own items";
    EXPECT_FALSE(menu->menuCategories[0]->items[1]->menuItem);
    EXPECT_FALSE(menu->menuCategories[2]->items[0]->menuItem) << "two items share id 20";

    const auto noodles = itemOf(*data, 11);
    ASSERT_EQ(noodles->modifierGroups.size(), 3);
    EXPECT_EQ(noodles->modifierGroups[0]->modifierGroupID, 5);
    ASSERT_TRUE(noodles->modifierGroups[0]->modifierGroup);
    // Group 5 was sent with option 52 ahead of 51. The linked group shows 51 first, while the
    // document's own group, checked below, still starts with 52, so the sorting was done on a
    // copy.
    EXPECT_EQ(noodles->modifierGroups[0]->modifierGroup->modifierItems[0].id, 51) << "options sorted";
    EXPECT_TRUE(noodles->modifierGroups[1]->modifierGroup);
    // Sorting copies a group's options only when they came out of order: a large store's would
    // otherwise be held twice.
    const auto sentGroup = [&](int id) {
        // The pointer leads into the document's own list and stays valid because data holds the
        // document and nothing here changes it.
        const auto found = std::find_if(data->modificationGroups.cbegin(), data->modificationGroups.cend(),
                                        [id](const ModifierGroup& g) { return g.id == id; });
        return found == data->modificationGroups.cend() ? nullptr : &*found;
    };
    ASSERT_TRUE(sentGroup(5) && sentGroup(6));
    EXPECT_EQ(sentGroup(5)->modifierItems[0].id, 52) << "the document keeps the order it was sent in";
    EXPECT_EQ(noodles->modifierGroups[1]->modifierGroup->id, 6);
    // Equal constData() pointers mean that both lists share one buffer, which equal contents would
    // not prove. A non-const access could detach a list and make the pointers differ.
    EXPECT_EQ(noodles->modifierGroups[1]->modifierGroup->modifierItems.constData(),
              sentGroup(6)->modifierItems.constData())
        << "options in order share the document's list";
    EXPECT_FALSE(noodles->modifierGroups[2]->modifierGroup) << "group 77 does not exist";
    EXPECT_EQ(noodles->printers[0]->printerMulti->name, QStringLiteral("Bar"));
    EXPECT_FALSE(noodles->printers[1]->printerMulti);
    ASSERT_TRUE(noodles->image);
    EXPECT_EQ(noodles->image->id, 31);
    EXPECT_EQ(itemOf(*data, 10)->variantGroups[0]->variantGroup, data->variantGroups[0]);
    const auto& choices = itemOf(*data, 12)->comboSections[0]->items;
    // The combo's choice must be the same object as the document's item 10, so there is no second
    // copy to fall out of step with it.
    EXPECT_EQ(choices[0]->menuItem.get(), itemOf(*data, 10));
    EXPECT_FALSE(choices[1]->menuItem);

    EXPECT_EQ(currentStoreSnapshot()->menuCategories().keys(), (QList<int>{1, 2, 3}));
    // The name tables are asked by record id first and by language second: for the values checked
    // here, language 1 gives the English name and 2 the Chinese one.
    EXPECT_EQ(currentStoreSnapshot()->modifierGroupNameList().byLanguage(5).value(2), QStringLiteral("辣度"));
    EXPECT_EQ(currentStoreSnapshot()->modifierItemNameList().byLanguage(52).value(1), QStringLiteral("Hot"));
    EXPECT_EQ(currentStoreSnapshot()->variantsNameList().byLanguage(82).value(2), QStringLiteral("大"));
    EXPECT_EQ(currentStoreSnapshot()->menuItemNameList().byLanguage(13).value(1), QStringLiteral("Dumplings"));
    ASSERT_EQ(currentStoreSnapshot()->specialRequestGroups().size(), 1);
    EXPECT_EQ(currentStoreSnapshot()->specialRequestGroups()[0].id, 6);
    ASSERT_EQ(currentStoreSnapshot()->specialRequestPrefixes().size(), 1);
    EXPECT_EQ(currentStoreSnapshot()->printers().keys(), (QStringList{"p-1", "p-2"}));
    EXPECT_EQ(currentStoreSnapshot()->staffMapper().keys(), (QList<int>{1, 2}));
    EXPECT_EQ(currentStoreSnapshot()->staffTypeMapper().keys(), (QList<int>{1, 2}));
    EXPECT_EQ(DataService::companyLogoBase64(), QString::fromLatin1(logoBytes.toBase64()));
}

TEST_F(DataServiceTest, AFailedApplyLeavesThePreviousConfiguration)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    const DataPtr before = currentStoreData();
    // Holding the earlier document, snapshot and items lets the loop compare by pointer, so a
    // rebuilt store with equal contents would count as a change.
    const StoreSnapshotPtr snapshotBefore = currentStoreSnapshot();
    const auto itemsBefore = currentStoreSnapshot()->menuItems();
    const QString logoBefore = DataService::companyLogoBase64();
    const auto branchBefore = LocalStorage::branch();

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // The cases fail at different points: the first document is sound but lacks the branch, the
    // second parses but gives two active categories the id 1, and the third is no JSON at all.
    const QList<Case> cases = {
        {"stored branch not in the document", [&] { LocalStorage::setBranchId(QStringLiteral("br-gone")); }},
        {"two active categories with one id",
         [&] {
             Json doc = Json::parse(configText.toStdString());
             doc["menuCategories"][2]["id"] = 1;
             doc["menuCategories"][2]["active"] = true;
             configText = QByteArray::fromStdString(doc.dump());
         }},
        {"not a configuration", [&] { configText = "<html>busy</html>"; }},
    };
    const QByteArray good = configText;
    for (const auto& c : cases) {
        // The text, the stored branch and its id are put back before each spoil, so a case fails
        // for its own reason and not for the one before it.
        configText = good;
        LocalStorage::setBranch(branchBefore);
        LocalStorage::setBranchId(QStringLiteral("br-1"));
        // The server now offers a different logo, so an unchanged companyLogoBase64() shows that
        // the failed load did not let it through.
        logoBytes = "another logo";
        c.spoil();
        log.lines.clear();
        EXPECT_EQ(testutil::runTask(service->getDataFromPos()), false) << c.what;
        EXPECT_EQ(currentStoreData(), before) << c.what;
        EXPECT_EQ(currentStoreSnapshot(), snapshotBefore) << c.what;
        EXPECT_EQ(container.read(storeSnapshotProvider), snapshotBefore) << c.what;
        EXPECT_EQ(container.read(provider).value().value_or(nullptr), before) << c.what;
        EXPECT_EQ(currentStoreSnapshot()->menuItems(), itemsBefore) << c.what;
        EXPECT_EQ(LocalStorage::branch()->name, QStringLiteral("Downtown")) << c.what;
        EXPECT_EQ(DataService::companyLogoBase64(), logoBefore) << c.what;
        // The line names br-1 even in the case where the stored id is br-gone, so the id in the
        // log comes from the stored branch record.
        EXPECT_EQ(linesContaining("Get Data From Pos Failed - branchId: br-1"), 1) << c.what;
    }
}

TEST_F(DataServiceTest, EveryApplySwapsInAWholeNewSnapshotAndTellsTheWatchers)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    QObject screen;
    QList<StoreSnapshotPtr> seen;
    // watch() returns the value of the moment, null before the first load, and the callback gets
    // the later ones. That is why seen is still empty here and holds exactly one snapshot after
    // the first load.
    EXPECT_EQ(container.watch(storeSnapshotProvider, &screen, [&](const StoreSnapshotPtr& s) { seen << s; }), nullptr);

    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    ASSERT_EQ(seen.size(), 1);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0], currentStoreSnapshot());
    EXPECT_EQ(seen[0]->data(), currentStoreData());
    const StoreSnapshotPtr first = seen[0];
    const DataPtr firstData = first->data();

    // The same text again still makes a new snapshot, and the screens are told.
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    ASSERT_EQ(seen.size(), 2);
    // Watchers can rely on a new pointer after each successful load, even when the text is the
    // same. The first snapshot is still held here, so its address cannot have been reused for the
    // second.
    EXPECT_NE(seen[1], first);
    EXPECT_EQ(first->data(), firstData) << "a snapshot in hand never changes";
    EXPECT_EQ(first->menuItemMap().keys(), (QList<int>{10, 11, 12, 13}));

    LocalStorage::setBranchId(QStringLiteral("br-gone"));
    EXPECT_EQ(testutil::runTask(service->getDataFromPos()), false);
    EXPECT_EQ(seen.size(), 2) << "a failed apply swaps nothing and tells nobody";
    EXPECT_EQ(currentStoreSnapshot(), seen[1]);
}

TEST_F(DataServiceTest, ACacheStepReplacesItsTablesAndKeepsTheOthers)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    const StoreSnapshotPtr before = currentStoreSnapshot();

    // The document has one staff and no staff types. Both staff tables are rebuilt from it, so the
    // mapper goes from 1 and 2 to 7 and the type mapper becomes empty, while document, items and
    // printers carry over from the snapshot before.
    Data staffOnly;
    Staff ann;
    ann.id = 7;
    ann.nickName = QStringLiteral("Ann");
    staffOnly.staffs = {ann};
    ASSERT_TRUE(service->saveStaff(staffOnly));
    const StoreSnapshotPtr after = currentStoreSnapshot();
    ASSERT_NE(after, before);
    EXPECT_EQ(container.read(storeSnapshotProvider), after);
    EXPECT_EQ(after->staffMapper().keys(), (QList<int>{7}));
    EXPECT_TRUE(after->staffTypeMapper().isEmpty());
    EXPECT_EQ(after->data(), before->data());
    EXPECT_EQ(after->menuItems(), before->menuItems());
    EXPECT_EQ(after->printers().keys(), before->printers().keys());
    EXPECT_EQ(before->staffMapper().keys(), (QList<int>{1, 2})) << "the earlier snapshot keeps its staff";

    // An empty document clears the printers instead of being skipped, and staff 7 from the step
    // before stays: steps build on the newest snapshot.
    ASSERT_TRUE(service->savePrinters(Data{}));
    EXPECT_TRUE(currentStoreSnapshot()->printers().isEmpty());
    EXPECT_EQ(currentStoreSnapshot()->staffMapper().keys(), (QList<int>{7}));
}

TEST_F(DataServiceTest, NoStoredBranchAsksNothing)
{
    // Without a stored branch the load ends before any request or registration. It returns false
    // but logs no failure, which sets it apart from a load that was tried and went wrong.
    LocalStorage::setBranch(std::nullopt);
    const auto provider = makeProvider();
    ProviderContainer container;
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->getDataFromPos()), false);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(registrations, 0);
    EXPECT_EQ(linesContaining("Get Data From Pos Failed"), 0);
}

TEST_F(DataServiceTest, RegistersTheDeviceOncePerRunInTheMainWindowOnly)
{
    // Both loads still return true, so a registration that fails does not fail the load.
    registrationResult = false;
    const auto provider = makeProvider();
    ProviderContainer container;
    ASSERT_EQ(testutil::runTask(container.notifier(provider)->getDataFromPos()), true);
    ASSERT_EQ(testutil::runTask(container.notifier(provider)->getDataFromPos()), true);
    EXPECT_EQ(registrations, 1) << "a failed registration is not tried again";

    // Without this reset the once-per-run mark left by the main window would keep the count at 1
    // whatever the display did.
    DataService::resetForTesting();
    const auto display = makeProvider(false);
    ProviderContainer displayContainer;
    ASSERT_EQ(testutil::runTask(displayContainer.notifier(display)->getDataFromPos()), true);
    EXPECT_EQ(registrations, 1) << "the customer display never registers";
}

TEST_F(DataServiceTest, ReplacingAMenuItemRelinksTheMenuButNotTheHolder)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    const DataPtr before = currentStoreData();

    // Copying the item leaves the document's own untouched: writing to nameList[0] detaches the
    // copied list first. The changed item keeps id 10, which is how the service finds what to
    // replace.
    auto changed = std::make_shared<MenuItem>(*itemOf(*before, 10));
    changed->nameList[0].localName = QStringLiteral("Green Tea");
    ASSERT_EQ(testutil::runTask(service->replaceMenuBookItem(changed)), true);

    // The process moves on to a new document while the provider's holder keeps the one it loaded,
    // so after a replacement the two differ. Code that needs the new item has to read the
    // process's store or snapshot.
    EXPECT_NE(currentStoreData(), before);
    EXPECT_EQ(container.read(provider).value().value_or(nullptr), before);
    EXPECT_EQ(currentStoreSnapshot()->menuItemMap().value(10), changed);
    EXPECT_EQ(currentStoreSnapshot()->menuItems()[0], changed);
    EXPECT_EQ((*currentStoreData()->menus)[0]->menuCategories[0]->items[0]->menuItem, changed);
    // Item 12 offers item 10 in a combo, so its choice must be relinked as well; otherwise the
    // combo would go on showing the old name.
    EXPECT_EQ(itemOf(*currentStoreData(), 12)->comboSections[0]->items[0]->menuItem.get(), changed);
    EXPECT_EQ(currentStoreSnapshot()->menuItemNameList().byLanguage(10).value(1), QStringLiteral("Green Tea"));

    // An item whose id is not in the store is refused and not added.
    auto stranger = std::make_shared<MenuItem>();
    stranger->id = 4242;
    EXPECT_EQ(testutil::runTask(service->replaceMenuBookItem(stranger)), false);
    EXPECT_FALSE(currentStoreSnapshot()->menuItemMap().contains(4242));
}

TEST_F(DataServiceTest, ReloadAsksTheServerToRebuild)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    // The fixture's handler has no answer for the invalidate path, so one is queued ahead of each
    // call. An empty 200 is enough for success, and a 500 gives false.
    server.enqueue(FakeOrderServer::Answer::empty(200));
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->reloadData()), true);
    EXPECT_EQ(server.last().rawPath, "/api/data/invalidate");
    server.enqueue(FakeOrderServer::Answer::text(500, "busy"));
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->reloadData()), false);
}

TEST_F(DataServiceTest, DemoConfigurationReadsAndAppliesCleanly)
{
    QFile file(assetPath(QString::fromLatin1(DataService::kDemoAsset)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json doc = Json::parse(file.readAll().toStdString());
    // Must hold before doc["data"] is read: doc is const, and operator[] on a const object with a
    // missing key is undefined behavior.
    ASSERT_TRUE(doc.contains("data"));
    const DataPtr read = DataService::readData(QByteArray::fromStdString(doc["data"].dump()));
    ASSERT_TRUE(read) << "the server's reader takes the demo document";

    // The load looks for the stored branch in the document, so with the fixture's br-1 the demo
    // configuration would be refused.
    LocalStorage::setBranchId(QString::fromLatin1(DataService::kDemoBranchId));
    const auto provider = makeProvider();
    ProviderContainer container;
    log.lines.clear();
    ASSERT_EQ(testutil::runTask(container.notifier(provider)->loadDemoData()), true);
    EXPECT_EQ(log.lines, QStringList{}) << "no line at all, error or otherwise";
    EXPECT_TRUE(server.requests().isEmpty()) << "the demo logo has no address";

    const DataPtr data = currentStoreData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->menus->size(), 2);
    EXPECT_EQ(data->menuCategories.size(), 8);
    EXPECT_GE(data->menuItems.size(), 55);
    EXPECT_EQ(LocalStorage::branch()->id, QString::fromLatin1(DataService::kDemoBranchId));
    // Equal sizes need two things at once: each item is reached from a menu, and no two items
    // share an id, since the map would merge them.
    EXPECT_EQ(currentStoreSnapshot()->menuItemMap().size(), data->menuItems.size())
        << "every item is on the all-day menu";
    EXPECT_FALSE(currentStoreSnapshot()->specialRequestGroups().isEmpty());
    EXPECT_FALSE(currentStoreSnapshot()->specialRequestPrefixes().isEmpty());
    // The kiosk's initial load signs in the staff with this nickname.
    EXPECT_TRUE(currentStoreSnapshot()->getStaffByNickName(QStringLiteral("Self order")));
    int combos = 0, required = 0, optional = 0, sharedLinks = 0;
    std::map<int, const ModifierGroup*> groupOf;  // links to one group share one copy of it
    for (const auto& item : data->menuItems) {
        combos += item->comboSections.isEmpty() ? 0 : 1;
        for (const auto& link : item->comboSections)
            for (const auto& choice : link->items) EXPECT_TRUE(choice->menuItem) << "every combo choice links";
        for (const auto& g : item->modifierGroups) {
            ASSERT_TRUE(g->modifierGroup) << "every modifier link resolves";
            (g->modifierGroup->minSelections > 0 ? required : optional)++;
            // try_emplace keeps the first pointer seen for a group id. If two items link group 5,
            // the first link stores its address and counts as fresh; the second finds it, must
            // point to the same object and adds one to sharedLinks.
            const auto [first, fresh] = groupOf.try_emplace(*g->modifierGroupID, g->modifierGroup.get());
            EXPECT_EQ(first->second, g->modifierGroup.get()) << "group " << *g->modifierGroupID;
            sharedLinks += fresh ? 0 : 1;
        }
        EXPECT_EQ(item->nameList.size(), 2) << "English and Chinese names";
    }
    EXPECT_EQ(combos, 2);
    // These counts show that the loop above met required, optional and shared groups, so its
    // checks did not pass for want of data.
    EXPECT_GT(required, 0);
    EXPECT_GT(optional, 0);
    EXPECT_GT(sharedLinks, 0);
    bool hasManager = false;
    for (const auto& t : data->staffTypes) hasManager |= t.name == QStringLiteral("Manager");
    EXPECT_TRUE(hasManager);
    QStringList floorTypes;
    for (const auto& section : data->floorSections) floorTypes.append(section.floorType.value_or(QString()));
    EXPECT_EQ(floorTypes, (QStringList{"dinein", "dinein", "bar"})) << "two dining rooms and a bar";
    EXPECT_EQ(data->taxes.size(), 1);

    // Read in pieces, as a large demo file is (its lists stand inside "data"): the same records.
    const Json whole = data->toJson();
    {
        // Reading in pieces is in effect while this object lives, hence the inner block. The check
        // after the load confirms that the text really took that path; without it, equal results
        // would prove nothing.
        const testutil::ReadInPieces pieces;
        ASSERT_EQ(testutil::runTask(container.notifier(provider)->loadDemoData()), true);
        EXPECT_TRUE(kv::lastTextReadInPieces());
    }
    // A different pointer shows that the second load built its own document, so the comparison
    // below is between two separate reads.
    ASSERT_NE(currentStoreData(), data);
    EXPECT_EQ(currentStoreData()->toJson(), whole);
}

// The main page's first question: a store that runs on the shipped configuration reads it once
// (not again while applied) and never fails; a store with an order server is left to its fetch.
TEST_F(DataServiceTest, TheShippedConfigurationIsLoadedOnlyWhereTheStoreRunsOnIt)
{
    LocalStorage::setBranchId(QString::fromLatin1(DataService::kDemoBranchId));
    const auto provider = makeProvider();
    ProviderContainer container;
    // The demo branch id alone does not make this a demo store: with demo mode off the answer is
    // false and nothing is read. The argument says whether a configuration is already in; with
    // demo mode on, true skips the read and false does it, and both calls return true.
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->loadShippedStore(false)), false);
    EXPECT_FALSE(currentStoreData()) << "nothing applied where the order server has the store";

    LocalStorage::setIsDemoMode(true);
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->loadShippedStore(true)), true);
    EXPECT_FALSE(currentStoreData()) << "a configuration said to be in is not read again";
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->loadShippedStore(false)), true);
    const DataPtr data = currentStoreData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->floorSections.size(), 3);
    EXPECT_TRUE(server.requests().isEmpty());
    LocalStorage::setIsDemoMode(false);
}

// The sign-in and start pages reach the shipped store through the data service: a start opens
// it only without an order server and while no store is in force; the demo sign-in turns demo
// mode on with the shipped store's branch.
TEST_F(DataServiceTest, TheShippedStoreOpensOnlyWithoutAnOrderServerAndNoStoreInForce)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto data = container.notifier(provider);
    ASSERT_TRUE(testutil::runTask(data->openShippedStoreIfNone()));
    EXPECT_FALSE(currentStoreData()) << "a server store's configuration is not opened here";

    // A start on the demo store, as its sign-in left it.
    LocalStorage::setIsDemoMode(true);
    storeBranch(QString::fromLatin1(DataService::kDemoBranchId));
    ASSERT_TRUE(testutil::runTask(data->openShippedStoreIfNone()));
    const DataPtr opened = currentStoreData();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->menus->size(), 2) << "the shipped store's menus";
    // A second load would have made a new document, so the same pointer means that nothing was
    // read again.
    ASSERT_TRUE(testutil::runTask(data->openShippedStoreIfNone()));
    EXPECT_EQ(currentStoreData(), opened) << "the store in force stays";
    EXPECT_TRUE(server.requests().isEmpty());
    LocalStorage::setIsDemoMode(false);
}

TEST_F(DataServiceTest, TheDemoSignInOpensTheShippedStoreWithItsBranch)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    // The fixture has stored br-1 of co-1 and left demo mode off, so the values checked below were
    // written by the sign-in itself.
    EXPECT_EQ(testutil::runTask(container.notifier(provider)->signInToShippedStore()), true);
    EXPECT_TRUE(LocalStorage::isDemoMode());
    EXPECT_EQ(LocalStorage::branchId(), QString::fromLatin1(DataService::kDemoBranchId));
    EXPECT_EQ(LocalStorage::companyId(), DataService::demoCompanyId());
    ASSERT_TRUE(LocalStorage::branch());
    EXPECT_EQ(LocalStorage::branch()->name, QString::fromLatin1(DataService::kDemoBranchName));
    ASSERT_TRUE(currentStoreData());
    EXPECT_TRUE(server.requests().isEmpty());
    LocalStorage::setIsDemoMode(false);
}

namespace {
// Keys of `given` (at any depth, list elements pairwise) that `written` lacks: keys the
// records ignore on reading.
void collectUnreadKeys(const Json& given, const Json& written, const std::string& path, QStringList& out)
{
    // A missing key is reported with its path and not searched further, so a whole unread object
    // gives one entry. Where one side is an object or list and the other is not, nothing is
    // reported.
    if (given.is_object() && written.is_object()) {
        for (const auto& [key, value] : given.items()) {
            if (!written.contains(key))
                out << QString::fromStdString(path + "." + key);
            else
                collectUnreadKeys(value, written[key], path + "." + key, out);
        }
    } else if (given.is_array() && written.is_array()) {
        // Elements are compared up to the shorter length. Their index is left out of the path, so
        // a key unread in fifty items gives the same text fifty times, something like
        // data.menuItems[].key, and removeDuplicates() later folds it into one.
        for (std::size_t i = 0; i < given.size() && i < written.size(); ++i)
            collectUnreadKeys(given[i], written[i], path + "[]", out);
    }
}
}  // namespace

TEST_F(DataServiceTest, DemoConfigurationUsesOnlyKeysTheRecordsRead)
{
    QFile file(assetPath(QString::fromLatin1(DataService::kDemoAsset)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json given = Json::parse(file.readAll().toStdString())["data"];
    // The document is read into records and written back with toJson(); a key counts as read when
    // it comes out again.
    const DataPtr read = DataService::readData(QByteArray::fromStdString(given.dump()));
    QStringList unread;
    collectUnreadKeys(given, read->toJson(), "data", unread);
    unread.removeDuplicates();
    EXPECT_EQ(unread, QStringList{}) << "a key the records do not read leaves its default in the demo store";

    // The settings families the demo fills, so the demo store shows their real values.
    ASSERT_TRUE(read->company && read->clockInOutSettings && read->printerSetting && read->tipsSetting);
    EXPECT_EQ(read->company->companyName, QStringLiteral("Golden Lotus Restaurant Group"));
    EXPECT_EQ(read->clockInOutSettings->gracePeriod, 10);
    EXPECT_TRUE(read->printerSetting->autoSalesReceipt);
    EXPECT_FALSE(read->paymentTypes.isEmpty());
    for (const auto& t : read->paymentTypes) EXPECT_TRUE(t.paymentTypeID && t.isEnabled.value_or(false));
    for (const auto& r : read->voidReasons) EXPECT_TRUE(r.name && !r.name->isEmpty());
    for (const auto& s : read->shiftSlots) EXPECT_TRUE(s.start && s.end);
    ASSERT_FALSE(read->salesReceipt.isEmpty());
    EXPECT_TRUE(read->salesReceipt[0].showOrder) << "the receipt format lists the items";
    ASSERT_TRUE(read->surchargeSuggestionSettingDiscount);
    EXPECT_EQ(read->posBarTabSetting.defaultTabName, QStringLiteral("Bar Tab"));
}

// A text that never ends its string: the parser's error quotes its last token, and neither the
// warning nor the log may carry megabytes of it.
TEST_F(DataServiceTest, AHugeBrokenConfigurationIsReportedInAFewHundredCharacters)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    // The string is opened and never closed, so its last token runs over 4 MiB, or 4,194,304
    // characters.
    configText = "{\"menus\": \"" + QByteArray(4 * 1024 * 1024, 'x');
    // Static, because the message handler is a plain function pointer: its lambda cannot capture,
    // so it can reach no local variable. The list outlives the test body and is therefore cleared
    // before use.
    static QStringList warnings;
    warnings.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    // Megabytes take seconds to read under the sanitizers on a busy machine: the bound is for a
    // hang, not for speed.
    const auto applied = testutil::runTask(service->getDataFromPos(), 90000);
    // The earlier handler is put back before the first ASSERT, which could leave the test and keep
    // this one installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(applied, false);
    EXPECT_FALSE(currentStoreData());
    ASSERT_FALSE(warnings.isEmpty());
    bool named = false;
    for (const auto& w : warnings) {
        // The text shown on failure is cut to 200 characters, so a failing test does not print the
        // megabytes itself.
        EXPECT_LT(w.size(), 1000) << w.left(200).toStdString();
        named = named || w.contains(QStringLiteral("Get data from pos failed"));
    }
    EXPECT_TRUE(named);
    for (const auto& l : log.lines) EXPECT_LE(l.size(), 4100);
}

// Rows and an item's modifier groups are sorted by their order; equal orders and rows without
// one keep the text's order, in a short list and in a long one alike.
TEST_F(DataServiceTest, SortingByOrderKeepsEqualOrdersAsTheyCame)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    // Many std::sort implementations treat short ranges with an insertion sort, which happens to
    // keep equal elements in place, so the longer lists are the ones that tell a stable sort from
    // an unstable one.
    for (const int n : {5, 17, 40}) {
        Data data;
        auto item = std::make_shared<MenuItem>();
        item->id = 1;
        auto row = std::make_shared<MenuMenuCategory>();
        struct Ranked {
            int id;
            std::optional<int> order;
        };
        QList<Ranked> ranked;
        for (int i = 0; i < n; ++i) {
            // For n = 5 the orders are 2, 1, 0, none, 1. Sorted, that gives groups 1002, 1001,
            // 1004, 1000, 1003: 1001 stays ahead of 1004 with the same order, and the one without
            // an order comes last.
            const std::optional<int> order = i % 4 == 3 ? std::nullopt : std::optional<int>((n - i) % 3);
            ranked << Ranked{i, order};
            auto group = std::make_shared<MenuItemModifierGroup>();
            group->modifierGroupID = 1000 + i;
            group->orderIndex = order;
            item->modifierGroups << group;
            auto menuRow = std::make_shared<MenuMenuItem>();
            menuRow->menuItemId = 1;
            menuRow->orderIndex = order;
            row->items << menuRow;
        }
        data.menuItems = {item};
        auto menu = std::make_shared<Menu>();
        menu->menuCategories = {row};
        data.menus = QList<MenuPtr>{menu};
        // The item and the row are sorted in place, so the test reads the result from the objects
        // it built itself.
        ASSERT_TRUE(service->saveMenu(data));

        // The expected order comes from a stable sort in which a missing order counts as INT_MAX,
        // behind the real ones.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return a.order.value_or(INT_MAX) < b.order.value_or(INT_MAX);
        });
        QList<int> expected, groups, rows;
        for (const auto& r : ranked) expected << 1000 + r.id;
        for (const auto& g : item->modifierGroups) groups << g->modifierGroupID.value_or(-1);
        EXPECT_EQ(groups, expected) << n << " groups";
        // The rows all carry item 1, so they are judged by their order values alone.
        for (const auto& r : row->items) rows << r->orderIndex.value_or(INT_MAX);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << n << " rows";
    }
}

// The replaced configuration is let go away from the UI thread, and it does go.
TEST_F(DataServiceTest, AReplacedConfigurationIsLetGo)
{
    const auto provider = makeProvider();
    ProviderContainer container;
    auto service = container.notifier(provider);
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    // Weak pointers watch the first snapshot and document without keeping them alive; a shared
    // pointer held here would make the checks below fail.
    std::weak_ptr<const StoreSnapshot> first = currentStoreSnapshot();
    std::weak_ptr<const Data> firstData = currentStoreData();
    configText.replace("Downtown", "Uptown");
    ASSERT_EQ(testutil::runTask(service->getDataFromPos()), true);
    EXPECT_EQ(LocalStorage::branch()->name, QStringLiteral("Uptown"));
    // The release runs on the work pool, so it may still be under way when the load returns.
    // Waiting for the pool first keeps the expired() checks from racing with it.
    ASSERT_TRUE(workPool()->waitForDone(10000));
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(firstData.expired());
}
