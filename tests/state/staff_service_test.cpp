/*
 * Checks what staff members may do: which permission positions a staff type's flags grant, and how
 * passcode prompts authorise an action or a payment. Staff types are parsed from JSON by the model
 * itself. The passcode tests share a fixture that applies a configuration, puts a fake UI port
 * into the container and collects log lines. Such a test queues the typed code first, runs the
 * service's coroutine to its end, and then looks at the result, the recorded prompts and messages,
 * and the current staff.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/ui_feedback.h"
#include "services/orvo/log_service.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"
#include "support/fake_ui_feedback.h"
#include "utils/translator.h"

namespace {

StaffType typeFromJson(const char* json)
{
    return StaffType::fromJson(Json::parse(json));
}

// Adds one permissionsList entry even when type is empty, so "no staff type" is tested as an entry
// without a type, not as an empty list.
Staff member(int id, const QString& pin, std::optional<StaffType> type)
{
    Staff s;
    s.id = id;
    s.nickName = QStringLiteral("staff%1").arg(id);
    s.posPin = pin;
    StaffStaffType entry;
    entry.staffType = std::move(type);
    s.permissionsList = {entry};
    return s;
}

// Tries each position from 0 to 63 instead of just the expected ones, so a flag that grants too
// much shows up as well. A permission numbered 64 or higher would need a larger bound.
std::set<int> grantedPositions(const std::optional<Staff>& staff)
{
    std::set<int> out;
    for (int p = 0; p < 64; ++p)
        if (StaffService::hasPermission(staff, StaffPermission(p))) out.insert(p);
    return out;
}

// The set must be complete, because it is compared for equality with what the flags grant.
struct FlagCase {
    const char* staffTypeJson;
    std::set<int> positions;
};

class PermissionTable : public ::testing::TestWithParam<FlagCase> {};

}  // namespace

TEST_P(PermissionTable, EachFlagGrantsItsPositionsAndNoOthers)
{
    const Staff staff = member(1, "1", typeFromJson(GetParam().staffTypeJson));
    EXPECT_EQ(grantedPositions(staff), GetParam().positions) << GetParam().staffTypeJson;
}

// A flag may grant several positions, and a position may come from several flags: 62 follows from
// either reward flag, selling gift cards or certificates, and creating house accounts.
// accessOrdersPage is a level, not a yes or no: 0 grants nothing, 1 grants 39, and 2 grants 39 and
// 40.
INSTANTIATE_TEST_SUITE_P(
    Flags, PermissionTable,
    ::testing::Values(FlagCase{R"({})", {}}, FlagCase{R"({"takeOrder":true})", {0}},
                      FlagCase{R"({"closeOut":true})", {16}}, FlagCase{R"({"closeOutHistory":true})", {17}},
                      FlagCase{R"({"discountEmployee":true})", {10, 57}},
                      FlagCase{R"({"rewardReload":true})", {11, 58, 62}},
                      FlagCase{R"({"rewardRedeem":true})", {12, 58, 62}}, FlagCase{R"({"giftCardSell":true})", {2, 62}},
                      FlagCase{R"({"certificateSell":true})", {3, 62}},
                      FlagCase{R"({"createHouseAccount":true})", {51, 62}}, FlagCase{R"({"accessOrdersPage":0})", {}},
                      FlagCase{R"({"accessOrdersPage":1})", {39}}, FlagCase{R"({"accessOrdersPage":2})", {39, 40}},
                      FlagCase{R"({"changeItemInfo":true})", {59}}, FlagCase{R"({"printUnsentReceipt":true})", {60}},
                      FlagCase{R"({"barTab":true})", {61}}, FlagCase{R"({"exitPos":true})", {63}},
                      FlagCase{R"({"switchTable":true})", {41}}, FlagCase{R"({"disableHouseAccount":true})", {56}}));

TEST(StaffPermissions, NobodyAndOnlyTheFirstStaffTypeCount)
{
    EXPECT_TRUE(grantedPositions(std::nullopt).empty());
    Staff staff = member(1, "1", typeFromJson(R"({"takeOrder":true})"));
    StaffStaffType second;
    second.staffType = typeFromJson(R"({"voidOrders":true,"exitPos":true})");
    // The second entry would add voiding and leaving the program, but the result stays {0}, as
    // just the first entry of the list is read.
    staff.permissionsList.append(second);
    EXPECT_EQ(grantedPositions(staff), std::set<int>{0});
    EXPECT_TRUE(grantedPositions(member(2, "2", std::nullopt)).empty()) << "no staff type grants nothing";
}

namespace {

// A counter-POS window with a store configuration, a scripted UI port and a log recorder.
class Passcodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Data data;
        StaffType manager = typeFromJson(R"({"id":1,"voidOrders":true,"paymentPermissions":[{"paymentTypeId":3}]})");
        StaffType server = typeFromJson(R"({"id":2,"takeOrder":true,"paymentPermissions":[]})");
        data.staffTypes = {manager, server};
        // Members 12 and 13 share a code but differ in type, so a shared code is ambiguous even
        // when one of its owners holds the permission asked for.
        data.staffs = {member(10, "1111", manager), member(11, "3333", server), member(12, "2222", server),
                       member(13, "2222", manager)};
        // Both copies have to be taken before data is moved from below.
        managerStaff = data.staffs[0];
        serverStaff = data.staffs[1];
        applied.apply(std::move(data));
        container.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(ui));
        LogService::setSink([this](const QString&, const QString& line) { logged << line; });
        LocalStorage::setPosMode(QStringLiteral("pos"));
        // Tests start with staff 11 signed in, who may take orders but not void them. An id of 11
        // afterwards means that nobody was switched.
        testutil::runTask(staff().setStaff(serverStaff));
    }
    // The sink is static and its lambda points at this fixture, so it has to go before the fixture
    // does.
    void TearDown() override { LogService::setSink({}); }

    StaffService& staff() { return *container.notifier(staffServiceProvider); }  // kept alive by the container
    std::optional<int> currentId() { return staff().currentStaff() ? staff().currentStaff()->id : std::nullopt; }
    // A task that yields no result counts as a refusal.
    bool run(QCoro::Task<bool> task) { return testutil::runTask(std::move(task)).value_or(false); }

    statetest::PreferenceStore store;
    statetest::AppliedData applied;
    // Declared after the store and the configuration, so it is destroyed before either of them is
    // taken away.
    ProviderContainer container;
    std::shared_ptr<FakeUiFeedback> ui = std::make_shared<FakeUiFeedback>();
    QStringList logged;
    Staff managerStaff;
    Staff serverStaff;
    const QString noPermission = Translator::tr(QStringLiteral("noPermission"));
};

struct PasscodeCase {
    const char* name;
    const char* posMode;
    // No value means the prompt was closed; an empty string means it was confirmed with nothing
    // typed. The outcomes differ: only the first shows a message.
    std::optional<QString> typed;
    bool granted;
    bool toast;
    int currentAfter;
    PasscodeLayout layout;
};

}  // namespace

TEST_F(Passcodes, PasscodeDialogOutcomes)
{
    // Code 1111 belongs to staff 10, who may void orders. In mode "pos" that signs 10 in; in
    // "handpos" and "kiosk" the action is granted while 11 stays. Of the three modes, only
    // "handpos" asks with the handheld layout.
    const PasscodeCase cases[] = {
        {"counter: authoriser signs in", "pos", "1111", true, false, 10, PasscodeLayout::Boxed},
        {"handheld: current one stays", "handpos", "1111", true, false, 11, PasscodeLayout::Handheld},
        {"kiosk: current one stays", "kiosk", "1111", true, false, 11, PasscodeLayout::Boxed},
        {"empty code: no message", "pos", "", false, false, 11, PasscodeLayout::Boxed},
        {"closed without a code", "pos", std::nullopt, false, true, 11, PasscodeLayout::Boxed},
        {"unknown code", "pos", "9999", false, true, 11, PasscodeLayout::Boxed},
        {"shared code matches nobody", "pos", "2222", false, true, 11, PasscodeLayout::Boxed},
        {"owner lacks the permission", "pos", "3333", false, true, 11, PasscodeLayout::Boxed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case signs staff 10 in, so each round has to start from the server again. The
        // fake's recorded messages and prompts are cleared for the same reason.
        testutil::runTask(staff().setStaff(serverStaff));
        ui->messages.clear();
        ui->prompts.clear();
        LocalStorage::setPosMode(QString::fromLatin1(c.posMode));
        ui->queuePasscode(c.typed);
        EXPECT_EQ(run(staff().passcodeDialog(StaffPermission::voidOrders)), c.granted);
        // Stops the test here if there was no prompt, since front() below needs an element.
        ASSERT_EQ(ui->prompts.size(), 1);
        EXPECT_FALSE(ui->prompts.front().forPayment);
        EXPECT_EQ(ui->prompts.front().layout, c.layout);
        EXPECT_EQ(ui->messageTexts(), c.toast ? QStringList{noPermission} : QStringList{});
        EXPECT_EQ(currentId(), c.currentAfter);
    }
}

TEST_F(Passcodes, ASharedPasscodeIsLoggedWithoutTheCode)
{
    ui->queuePasscode(QStringLiteral("2222"));
    // Staff 12 may take orders, so the refusal comes from the shared code and not from a missing
    // permission.
    EXPECT_FALSE(run(staff().passcodeDialog(StaffPermission::takeOrder)));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().contains(QStringLiteral("12, 13"))) << logged.front().toStdString();
    EXPECT_FALSE(logged.front().contains(QStringLiteral("2222")));
}

TEST_F(Passcodes, IsAllowAsksOnlyWhenTheCurrentStaffLacksThePermission)
{
    EXPECT_TRUE(run(staff().isAllow(StaffPermission::takeOrder)));
    EXPECT_TRUE(ui->prompts.isEmpty());
    ui->queuePasscode(QStringLiteral("1111"));
    // The server cannot void orders, so this call prompts, and the manager's queued code makes it
    // succeed.
    EXPECT_TRUE(run(staff().isAllow(StaffPermission::voidOrders)));
    EXPECT_EQ(ui->prompts.size(), 1);
}

TEST_F(Passcodes, PaymentPasscodeChecksPaymentPermissionsAndNeverSwitchesStaff)
{
    struct Case {
        const char* name;
        std::optional<QString> typed;
        int paymentType;
        bool granted;
        bool toast;
    };
    // The manager's type lists payment type 3 alone, so 3 passes and 1 fails. Type 11 needs no
    // entry of its own: any listed payment permission will do, which the manager has and the
    // server, with an empty list, has not.
    const Case cases[] = {
        {"card for the manager", "1111", 3, true, false},
        {"cash is not among the manager's", "1111", 1, false, true},
        {"QR wallet with any payment permission", "1111", 11, true, false},
        {"QR wallet with none", "3333", 11, false, true},
        {"empty code", "", 3, false, false},
        {"shared code", "2222", 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->messages.clear();
        ui->prompts.clear();
        ui->queuePasscode(c.typed);
        EXPECT_EQ(run(staff().passcodePaymentDialog(c.paymentType)), c.granted);
        ASSERT_EQ(ui->prompts.size(), 1);
        EXPECT_TRUE(ui->prompts.front().forPayment);
        EXPECT_EQ(ui->messageTexts(), c.toast ? QStringList{noPermission} : QStringList{});
        // Even the manager's accepted code leaves staff 11 signed in, although the mode is "pos",
        // where the action prompt would switch.
        EXPECT_EQ(currentId(), 11);
    }
}

TEST_F(Passcodes, PaymentPermissionNeedsAConfiguredStaffType)
{
    // The permission is present on the member's own type, but no configured type has the id 99.
    Staff stranger = member(20, "5555", typeFromJson(R"({"id":99,"paymentPermissions":[{"paymentTypeId":3}]})"));
    EXPECT_FALSE(staff().hasPaymentPermission(stranger, 3)) << "only the configuration's staff types count";
    EXPECT_TRUE(staff().hasPaymentPermission(managerStaff, 3));
    EXPECT_FALSE(staff().hasPaymentPermission(std::nullopt, 3));

    Data reissued;
    // Type 1 now lists payment type 1 instead of 3, while managerStaff still carries the old copy
    // with 3. The answers follow the configured type with the same id, not that copy.
    reissued.staffTypes = {typeFromJson(R"({"id":1,"paymentPermissions":[{"paymentTypeId":1}]})")};
    reissued.staffs = {managerStaff};
    applied.apply(reissued);
    EXPECT_FALSE(staff().hasPaymentPermission(managerStaff, 3)) << "the newly applied configuration decides";
    EXPECT_TRUE(staff().hasPaymentPermission(managerStaff, 1));

    statetest::AppliedData::withdraw();
    EXPECT_FALSE(staff().hasPaymentPermission(managerStaff, 3)) << "nothing is allowed before a configuration";
}
