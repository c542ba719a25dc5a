#include <gtest/gtest.h>

#include "road_program.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"

// The other roles' demos as a newcomer walks them, each from its program's own start.
namespace {

struct RoleRow {
    const char* name;
    const char* flavor;
};
void PrintTo(const RoleRow& row, std::ostream* out) { *out << row.name; }

class RoleStart : public RoadTest, public ::testing::WithParamInterface<RoleRow> {};

// Each role's program opens on the sign-in page and leaves it for its own first page.
TEST_P(RoleStart, SignsInToTheDemoStore)
{
    ASSERT_TRUE(start(GetParam().flavor));
    ASSERT_TRUE(signInToDemo());
    settle();
    screenshot(QStringLiteral("start_") + QString::fromLatin1(GetParam().name));
    ADD_FAILURE() << "now on " << currentPath().toStdString() << ":\n" << tappable().join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roles, RoleStart,
                         ::testing::Values(RoleRow{"Handheld", road::kHandheld}, RoleRow{"Kiosk", road::kKiosk},
                                           RoleRow{"TableSide", road::kTablet}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
