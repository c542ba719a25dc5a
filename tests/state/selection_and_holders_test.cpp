/*
 * Drives the selection notifier and several small shared holders through a ProviderContainer, then
 * reads the providers back, so the expectations cover what a reader of each provider sees. The
 * selection tests share a fixture that gtest builds anew for each test, so mode, entries and flags
 * do not carry over. The holder tests create their own containers. Where stored preferences or a
 * store configuration matter, these are put in place around the container, because the moment of a
 * holder's first read decides what it picks up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "state/state_test_util.h"

namespace {

// Gives an entry seat 1 unless told otherwise. Two entries with one id but different seats let a
// test tell which of them was kept.
SelectedOrderItem line(const QString& id, std::optional<int> seat = 1)
{
    SelectedOrderItem item;
    item.id = id;
    item.type = QStringLiteral("detail");
    item.seatNumber = seat;
    return item;
}

// Fills parentIds and leaves seatNumber as SelectedOrderItem sets it up, so a nested entry brings
// no seat of its own.
SelectedOrderItem modifier(const QString& id, const QString& parent)
{
    SelectedOrderItem item;
    item.id = id;
    item.type = QStringLiteral("modifier");
    item.parentIds = parent;
    return item;
}

// Keeps the list order and any duplicates, so one comparison checks membership, order and repeated
// ids together.
QStringList ids(const QList<SelectedOrderItem>& items)
{
    QStringList out;
    for (const auto& i : items) out << i.id;
    return out;
}

class Selection : public ::testing::Test {
protected:
    // Must be declared before the handle below, whose initialiser calls it; members are built in
    // declaration order.
    ProviderContainer container;
    NotifierHandle<SelectedOrderItems> selection = container.notifier(selectedOrderItemsProvider);
    QStringList selected() { return ids(container.read(selectedOrderItemsProvider)); }
};

}  // namespace

TEST_F(Selection, SingleModeKeepsOnlyTheLatestEntry)
{
    // No mode is set first, so the test also fixes single as the starting mode.
    selection->addToSelection(line("a"));
    selection->addToSelection(line("b"));
    EXPECT_EQ(selected(), QStringList{"b"});
    // The call is ignored as a whole: neither c nor d gets in, and b is not dropped to make room.
    selection->addAllToSelection({line("c"), line("d")});
    EXPECT_EQ(selected(), QStringList{"b"}) << "adding all is for the multiple mode only";
}

TEST_F(Selection, MultiModeKeepsSelectionOrderAndOneEntryPerId)
{
    selection->setSelectionMode(SelectionMode::MULTI);
    selection->addToSelection(line("a", 1));
    selection->addToSelection(line("b", 1));
    // Seat 3 instead of 1 marks the newer entry. Order {a, b} with seat 3 in front means a was
    // overwritten at index 0; removing and appending it would give {b, a}.
    selection->addToSelection(line("a", 3));  // replaced in place
    EXPECT_EQ(selected(), (QStringList{"a", "b"}));
    EXPECT_EQ(container.read(selectedOrderItemsProvider).front().seatNumber, 3);
    EXPECT_EQ(ids(selection->getSelectionOfType("detail")), (QStringList{"a", "b"}));

    // Adding all replaces the earlier {a, b} instead of extending it, and the repeated c counts
    // once: three entries in, two out.
    selection->addAllToSelection({line("c"), line("d"), line("c")});
    EXPECT_EQ(selected(), (QStringList{"c", "d"}));
}

TEST_F(Selection, ToggleRemovesTheOnlyEntryInEitherMode)
{
    for (SelectionMode mode : {SelectionMode::SINGLE, SelectionMode::MULTI}) {
        selection->setSelectionMode(mode);
        selection->toggleToSelection(line("a"));
        EXPECT_TRUE(selection->isSelected("a"));
        // The second toggle also empties the selection for the next round, since both modes run on
        // the same notifier.
        selection->toggleToSelection(line("a"));
        EXPECT_TRUE(selected().isEmpty()) << qPrintable(selectionModeText(mode));
    }
}

TEST_F(Selection, SwitchingToSingleEmptiesOnlyAMultipleSelection)
{
    selection->toggleSelectionMode();
    EXPECT_EQ(selection->mode(), SelectionMode::MULTI);
    selection->addToSelection(line("a"));
    selection->addToSelection(line("b"));
    // Two entries cannot stand in single mode, and neither is preferred: {a, b} becomes empty, not
    // {b}.
    selection->toggleSelectionMode();
    EXPECT_TRUE(selected().isEmpty());

    selection->setSelectionMode(SelectionMode::MULTI);
    selection->addToSelection(line("a"));
    // A lone entry already fits single mode, so the same switch keeps it.
    selection->setSelectionMode(SelectionMode::SINGLE);
    EXPECT_EQ(selected(), QStringList{"a"});
}

TEST_F(Selection, OneSelectedLineMovesTheSeatButNestedEntriesDoNot)
{
    selection->replaceSelectionWithOne(line("a", 2));
    EXPECT_EQ(container.read(seatNumberProvider), 2);
    // The modifier replaces the line as the one selected entry, yet the seat stays at the 2 set by
    // that line.
    selection->replaceSelectionWithOne(modifier("m", "a"));
    EXPECT_EQ(container.read(seatNumberProvider), 2);
    // Without the reset the seat would still be 2, which is also the seat of line a below, so a
    // wrong move to a's seat would go unnoticed.
    container.notifier(seatNumberProvider)->resetSeatNumber();
    selection->setSelectionMode(SelectionMode::MULTI);
    selection->addAllToSelection({line("a", 2), line("b", 3)});
    EXPECT_EQ(container.read(seatNumberProvider), 0) << "several lines leave the seat";
}

TEST_F(Selection, EveryChangeLeavesModifierModeExceptAnIgnoredAddAll)
{
    // Turns the flag on before each change, so no result depends on the change before it; a false
    // result means this change switched it off.
    const auto modifierModeAfter = [&](auto change) {
        container.set(modifierToggleProvider, true);
        change();
        return container.read(modifierToggleProvider);
    };
    // This and the next two calls alter no entry: the id was never selected, the selection is
    // empty, and the mode is already single. The flag goes off all the same.
    EXPECT_FALSE(modifierModeAfter([&] { selection->removeFromSelection(line("never")); }));
    EXPECT_FALSE(modifierModeAfter([&] { selection->clearSelection(); }));
    EXPECT_FALSE(modifierModeAfter([&] { selection->setSelectionMode(SelectionMode::SINGLE); }));
    EXPECT_FALSE(modifierModeAfter([&] { selection->addToSelection(line("a")); }));
    // The mode is still single, so the call is ignored, and an ignored call leaves the flag on.
    EXPECT_TRUE(modifierModeAfter([&] { selection->addAllToSelection({line("b")}); }));
}

TEST_F(Selection, ReferencesAreWeakAndClearedWithTheSelection)
{
    auto order = std::make_shared<OrderDetail>();
    order->quantity = 4;
    selection->replaceSelectionWithOne(line("a"));
    selection->upsertReference<OrderDetail>("a", order);
    ASSERT_TRUE(selection->reference<OrderDetail>("a"));
    EXPECT_EQ(selection->reference<OrderDetail>("a")->quantity, 4);
    EXPECT_FALSE(selection->reference<OrderComboDetail>("a")) << "a reference is read as the record it is";

    // Drops the test's owning pointer. A strong pointer inside the selection would keep the record
    // readable after this.
    order.reset();
    EXPECT_FALSE(selection->reference<OrderDetail>("a")) << "the selection keeps no record alive";

    // This record stays alive to the end of the test, so its missing reference can only come from
    // clearing, not from expiry as above.
    auto again = std::make_shared<OrderDetail>();
    selection->upsertReference<OrderDetail>("a", again);
    selection->clearSelection();
    EXPECT_FALSE(selection->reference<OrderDetail>("a"));
    EXPECT_FALSE(selection->isSelected("a"));
}

TEST(SharedHolders, FreshDeviceDefaultsAndWhatSurvivesARestart)
{
    statetest::PreferenceStore store;
    {
        // The inner scope ends this container before the restart, so the next one can only learn
        // values from the store.
        ProviderContainer run;
        EXPECT_EQ(run.read(languageCodeProvider), 1);
        EXPECT_EQ(run.read(receiptSizeProvider), QStringLiteral("80mm"));
        EXPECT_FALSE(run.read(showCurrentStaffOrdersProvider));
        run.notifier(showCurrentStaffOrdersProvider)->setShowCurrentStaffOrders(true);
        run.notifier(receiptSizeProvider)->setPaperSize(QStringLiteral("58mm"));
        // Set like the others, but expected to be false again after the restart: this holder lives
        // for one run only.
        run.notifier(showScheduledOrdersOnlyProvider)->setState(true);
    }
    store.restart();
    ProviderContainer next;
    EXPECT_TRUE(next.read(showCurrentStaffOrdersProvider));
    EXPECT_EQ(next.read(receiptSizeProvider), QStringLiteral("58mm"));
    EXPECT_FALSE(next.read(showScheduledOrdersOnlyProvider));
}

TEST(SharedHolders, SettingTheLanguageRenewsTheRefreshKeyEvenForTheSameCode)
{
    statetest::PreferenceStore store;
    ProviderContainer container;
    const QString first = *testutil::runTask(container.future(languageRefreshKeyProvider));
    // Code 1 is the default already, so the language itself does not change and the renewed key
    // must come from the call.
    container.notifier(languageCodeProvider)->setLanguageCode(1);
    EXPECT_TRUE(testutil::waitUntil([&] {
        // The key is an asynchronous value that may have no data for a while, so hasData() has to
        // be checked before the value is dereferenced.
        const auto key = container.read(languageRefreshKeyProvider);
        return key.hasData() && *key.value() != first;
    }));
    EXPECT_EQ(container.read(languageCodeProvider), 1);
}

TEST(SharedHolders, ClearingOptionalHoldersAndFlagSetters)
{
    ProviderContainer container;
    container.notifier(customerPhoneNumberProvider)->setState(QStringLiteral("5551234"));
    container.notifier(customerPhoneNumberProvider)->clear();
    EXPECT_FALSE(container.read(customerPhoneNumberProvider).has_value());

    container.notifier(isMenuItemAddedProvider)->setIsMenuItemAdded();
    // Set before it is reset, so the false below is not just the starting value. The other flag
    // staying true shows that the two are separate.
    container.notifier(isTabletQRCodeLoginProvider)->setIsMenuItemAdded();
    container.notifier(isTabletQRCodeLoginProvider)->resetIsMenuItemAdded();
    EXPECT_TRUE(container.read(isMenuItemAddedProvider));
    EXPECT_FALSE(container.read(isTabletQRCodeLoginProvider));

    container.notifier(customerAddressMapProvider)->setState(CustomerAddressMapDto{true, 1.5, 2.5});
    container.notifier(customerAddressMapProvider)->resetCustomerAddressMap();
    EXPECT_EQ(container.read(customerAddressMapProvider), CustomerAddressMapDto{});
}

namespace {

// A null floorType leaves the field untouched, which gives a section without a kind.
FloorSection section(const char* id, const char* floorType)
{
    FloorSection s;
    s.id = QString::fromLatin1(id);
    if (floorType) s.floorType = QString::fromLatin1(floorType);
    return s;
}

}  // namespace

TEST(SharedHolders, BarAndDineInSectionsAreTheFirstOfTheirFloorType)
{
    struct Case {
        const char* name;
        QList<FloorSection> sections;
        std::optional<QString> bar;
        std::optional<QString> dineIn;
    };
    // The first case lists d1, b1, d2, b2 and expects b1 and d1, so list order decides within a
    // kind. In the second, the section without a kind is passed over.
    const Case cases[] = {
        {"first of each kind",
         {section("d1", "dinein"), section("b1", "bar"), section("d2", "dinein"), section("b2", "bar")},
         QStringLiteral("b1"),
         QStringLiteral("d1")},
        {"no bar", {section("x", nullptr), section("d1", "dinein")}, std::nullopt, QStringLiteral("d1")},
        {"no sections", {}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data data;
        data.floorSections = c.sections;
        // Applied before the container's first read, and withdrawn when the round ends, so no case
        // sees the sections of another.
        statetest::AppliedData applied(data);
        ProviderContainer window;
        EXPECT_EQ(window.read(selectedBarSection), c.bar);
        EXPECT_EQ(window.read(selectedDineInSection), c.dineIn);
    }
}

TEST(SharedHolders, SectionsReadBeforeAConfigurationStayNoneUntilRebuilt)
{
    ProviderContainer window;
    EXPECT_EQ(window.read(selectedBarSection), std::nullopt);
    Data data;
    data.floorSections = {section("b1", "bar")};
    statetest::AppliedData applied(data);
    EXPECT_EQ(window.read(selectedBarSection), std::nullopt) << "a plain holder keeps its first value";
    // Drops the kept empty value, so the next read works it out again from the configuration
    // applied by now.
    window.invalidate(selectedBarSection);
    EXPECT_EQ(window.read(selectedBarSection), QStringLiteral("b1"));
    // No section has the id b9: a written value is taken as it is, without a look at the
    // configuration.
    window.set(selectedBarSection, std::optional<QString>(QStringLiteral("b9")));
    EXPECT_EQ(window.read(selectedBarSection), QStringLiteral("b9"));
}
