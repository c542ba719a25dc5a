/*
 * Drives the order-entry menu in demo mode by clicking widgets found by object name. One fixture
 * checks the lines that the clicks leave in the held order, the other renders panels for
 * screenshots with generated item pictures. In both, the configuration is applied first, the
 * window is opened next, and the demo order is created last, because the order lives in the
 * window's container. Panels change asynchronously, so the tests poll with waitUntil or call
 * settle() before they read the result.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "menu_panel_fixture.h"
#include "utils/image_cache_manager.h"

using namespace menutest;

namespace {

// Demo mode on the shipped demo data, through the real widgets: a noodle dish with two
// modifiers and a lunch combo with its three choices end up as lines of the held order.
class MenuDemoRoadTest : public MenuPanelTest {
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        LocalStorage::setIsDemoMode(true);
        ProviderContainer loader;
        ASSERT_TRUE(testutil::runTask(loader.notifier(dataServiceProvider)->loadDemoData()).value_or(false));
        // The window must exist before order() is called, since order() takes its notifier from
        // the window's container and not from the loader above.
        openHost();
        ASSERT_TRUE(testutil::runTask(order()->createDemoOrder()));
    }
};

TEST_F(MenuDemoRoadTest, AnItemWithModifiersAndAComboLeaveTheirLines)
{
    ASSERT_TRUE(tapItem(3, 1017));  // Chicken Lo Mein: spice and protein are required
    ASSERT_TRUE(testutil::waitUntil([&] { return right()->miniModifierView()->isVisibleTo(window.get()); }));
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_102")));
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_202")));
    // value(0) gives a default line while the list is still empty, so polling before the noodles
    // arrive is harmless.
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).modifierList.size() == 2; }));

    ASSERT_TRUE(tapItem(5, 1059));  // Lunch Combo
    ASSERT_TRUE(testutil::waitUntil([&] { return right()->comboView()->isVisibleTo(window.get()); }));
    // Each name joins the section id and the item id: "ComboItem_combo-1059-1_1030" is item 1030
    // in section "combo-1059-1". The tapping order matters, because the parts are compared below
    // as 1030, 1010, 1055.
    for (const char* choice :
         {"ComboItem_combo-1059-1_1030", "ComboItem_combo-1059-2_1010", "ComboItem_combo-1059-3_1055"}) {
        ASSERT_TRUE(tap(QString::fromLatin1(choice))) << choice;
        settle();
    }
    // The size test comes first and guards the index: [1] is read only once the combo line exists.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return held()->detailList().size() == 2 && held()->detailList()[1].comboDetailsList.size() == 3; }));
    ASSERT_TRUE(tap(QStringLiteral("ComboSectionBack")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !right()->comboView()->isVisibleTo(window.get()); }));

    // A copy of the list, so the checks and the later reselection work on the same lines even if
    // the held order is replaced.
    const QList<OrderDetail> lines = held()->detailList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].menuItemID, 1017);
    QList<int> modifiers;
    for (const auto& m : lines[0].modifierList) modifiers << m.modifierItemID;
    EXPECT_EQ(modifiers, (QList<int>{102, 202}));
    EXPECT_EQ(lines[1].menuItemID, 1059);
    QList<int> parts;
    for (const auto& p : lines[1].comboDetailsList) parts << p.menuItemID;
    EXPECT_EQ(parts, (QList<int>{1030, 1010, 1055}));
    EXPECT_EQ(lines[1].comboDetailsList[0].comboSectionID, QStringLiteral("combo-1059-1"));
    // The order's totals follow the lines computed here.
    EXPECT_GT(held()->totalAmount, 0.0);
    // Tapping a chosen modifier again takes it off.
    selection()->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, lines[0]));
    settle();
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_102")));
    // Two modifiers were on the line, so one left means the second tap on 102 was taken as a
    // removal.
    EXPECT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).modifierList.size() == 1; }));
}

// Pictures for the screenshots, drawn here and served from 127.0.0.1.
QByteArray picturePng(const QColor& color, int seed)
{
    QImage image(240, 180, QImage::Format_RGB32);
    image.fill(color.lighter(130));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(120, 95), 80, 60);
    p.setBrush(color.darker(140));
    // The seed shifts the dots' heights through three steps: seed 1001 has remainder 2, so the
    // dots sit at y 104, 80, 92, 104, 80. Seeds that differ by a multiple of 3 share a pattern and
    // are told apart by colour.
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(70 + i * 25, 80 + ((seed + i) % 3) * 12), 10, 8);
    // Painting ends before the image is encoded, so save() sees the finished pixels.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class MenuScreenshotTest : public MenuPanelTest {
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        LocalStorage::setIsDemoMode(true);
        ASSERT_TRUE(pictures.listen());
        pictures.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // Takes the item id from the file name: "/img/1001.png" gives "1001.png", then 1001,
            // and 1001 % 4 picks colour 1. A name that is not a number gives 0.
            const int n =
                QString::fromUtf8(r.rawPath).section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0).toInt();
            static const QList<QColor> colors{QColor(0xE57373), QColor(0xFFB74D), QColor(0xAED581), QColor(0x64B5F6)};
            return FakeOrderServer::Answer{200, "image/png", picturePng(colors[n % colors.size()], n)};
        });
    }
    // The demo data with a picture for each appetizer and the noodles' panel as configured.
    void open(bool fullScreenNoodles)
    {
        // Demo mode dials nothing, so the pictures are in the cache before it starts, as if an
        // earlier session had kept them.
        LocalStorage::setIsDemoMode(false);
        // pictureUrl() supplies both this address and the one written into the configuration
        // below; the two must stay equal for the cached picture to be found.
        for (int id = 1001; id <= 1008; ++id) {
            const auto kept = testutil::runTask(MenuItemImageManagerUtils::instance().getSingleFile(pictureUrl(id)));
            ASSERT_TRUE(kept && !kept->isEmpty()) << id;
        }
        LocalStorage::setIsDemoMode(true);
        applyConfig([&](QJsonObject& data) {
            QJsonArray images = data["images"].toArray();
            for (int id = 1001; id <= 1008; ++id) {
                // The picture's id and the item's imageID must agree: item 1001 gets picture 1101.
                // New entries are appended, so the configured pictures stay.
                images.append(QJsonObject{{"id", 100 + id}, {"imageUrl", pictureUrl(id)}, {"type", 2}});
                editItem(data, id, [id](QJsonObject& i) { i["imageID"] = 100 + id; });
            }
            data["images"] = images;
            if (fullScreenNoodles) editItem(data, 1017, [](QJsonObject& i) { i["isFullScreenModifiers"] = true; });
        });
        openHost();
        ASSERT_TRUE(testutil::runTask(order()->createDemoOrder()));
    }
    QString pictureUrl(int id) const
    {
        return QStringLiteral("http://127.0.0.1:%1/img/%2.png").arg(pictures.port()).arg(id);
    }
    // Has to be listening before open() runs, since its port is part of every picture address.
    FakeOrderServer pictures;
};

TEST_F(MenuScreenshotTest, MenuAndPanels)
{
    open(false);
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            const auto buttons = menu()->itemButtons();
            settle();
            for (auto* b : buttons) b->repaint();
            // all_of is true for an empty list, so the emptiness test keeps the wait from ending
            // before there are buttons.
            return !buttons.isEmpty() &&
                   std::all_of(buttons.begin(), buttons.end(), [](ItemButton* b) { return b->hasPicture(); });
        },
        10000));
    screenshot(QStringLiteral("menu_panel"));

    ASSERT_TRUE(tapItem(3, 1017));
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_103")));
    settle();
    screenshot(QStringLiteral("menu_mini_modifiers"));

    ASSERT_TRUE(tapItem(5, 1059));
    ASSERT_TRUE(tap(QStringLiteral("ComboItem_combo-1059-1_1034")));
    settle();
    ASSERT_TRUE(testutil::waitUntil([&] { return right()->comboView()->isVisibleTo(window.get()); }));
    screenshot(QStringLiteral("menu_combo_panel"));
}

TEST_F(MenuScreenshotTest, FullScreenModifiers)
{
    // The flag set on item 1017 makes the same tap lead to the full-screen view instead of the
    // mini one.
    open(true);
    ASSERT_TRUE(tapItem(3, 1017));
    ASSERT_TRUE(testutil::waitUntil([&] { return right()->fullScreenModifierView()->isVisibleTo(window.get()); }));
    ASSERT_TRUE(tap(QStringLiteral("FullScreenModifier_102")));
    ASSERT_TRUE(tap(QStringLiteral("FullScreenModifier_301")));
    settle();
    screenshot(QStringLiteral("menu_full_screen_modifiers"));
}

}  // namespace
