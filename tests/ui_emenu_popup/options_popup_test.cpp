// The e-menu's options popup on the fake order server: the pages of a four-page item and the
// footer on each, a new line sent with its rows merged, a cart line changed, combo choices with
// their own options kept or taken back, the note, the shared tag table and the price texts.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "emenu_popup_fixture.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"

using namespace emenutest;
using namespace emenu;

namespace {

using Look = EMenuOptionChip::Look;
using Mark = EMenuComboChoiceRow::Mark;

QString titleOf(OptionsSlide* slide)
{
    if (!slide) return {};
    for (const char* name : {"EMenuVariantGroupTitle", "EMenuModifierGroupTitle", "EMenuComboSectionHeader"})
        if (auto* label = slide->findChild<QLabel*>(QLatin1String(name))) return label->text();
    return {};
}

// Gives null for a null slide and for a page without a chip of that name. Tests use the null to
// show that an option is absent, so a caller that goes on to read the chip needs to know it is
// there.
EMenuOptionChip* chip(OptionsSlide* slide, const QString& name)
{
    return slide ? slide->findChild<EMenuOptionChip*>(name) : nullptr;
}

// ---- a four-page item ----

struct PageCase {
    QString title;
    bool previous;
    const char* button;  // for a new line; the last page reads "Update" when editing
};

// The parameter is true for changing a cart line and false for a new line of the same item.
class FourPages : public EMenuPopupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FourPages, EachPageHasItsTitleAndItsFooter)
{
    const bool edit = GetParam();
    // The cart line is there in both runs, but only the edit run opens it. Its variant 81 and
    // price of 8 stand for a line ordered earlier.
    openTabletWithOrder(QStringLiteral("selfOrder"), QJsonArray{LineJson(QStringLiteral("d-1"))
                                                                    .item(106)
                                                                    .menu(1)
                                                                    .quantity(1)
                                                                    .status(QStringLiteral("new"))
                                                                    .price(8)
                                                                    .subtotal(8)
                                                                    .set(QStringLiteral("variantID"), 81)});
    auto* p = edit ? openEdit(106, QStringLiteral("d-1")) : openNew(106);
    ASSERT_NE(p, nullptr);
    const PageCase pages[] = {{QStringLiteral("Size"), false, "Next"},
                              {QStringLiteral("Sauce"), true, "Next"},
                              {QStringLiteral("Sides"), true, "Next"},
                              {QStringLiteral("Side (Choose up to 2)"), true, "Add"}};
    // The checks come before the step forward, so page i is judged while it is open. The loop ends
    // on index 3, and the one step back after it must land on index 2.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pageIndex(), i);
        EXPECT_EQ(titleOf(slide()), pages[i].title);
        EXPECT_EQ(previousShown(), pages[i].previous);
        EXPECT_EQ(buttonLabel(), i == 3 && edit ? QStringLiteral("Update") : QLatin1String(pages[i].button));
        EXPECT_FALSE(buttonDisabled());  // every page of this item asks for nothing
        if (i == 0 && !edit) screenshot(QStringLiteral("emenu_popup_variant"));
        // No step from the last page: the same footer button would send the line there instead of
        // turning the page.
        if (i < 3) ASSERT_TRUE(next());
    }
    ASSERT_TRUE(previous());
    EXPECT_EQ(pageIndex(), 2);
    EXPECT_EQ(titleOf(slide()), QStringLiteral("Sides"));
    // Changing a cart line shows no tags.
    EXPECT_TRUE(p->tagObjectNames().isEmpty());
}

// Bool() runs the test with false and then true; the lambda turns these into the suffixes New and
// Edit, which must stay distinct.
INSTANTIATE_TEST_SUITE_P(NewAndEdit, FourPages, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Edit") : std::string("New"); });

// ---- a new line ----

TEST_F(EMenuPopupTest, ANewLineGoesWithItsChoicesAndTheSameOptionMergedIntoOneRow)
{
    openTabletWithOrder();
    auto* p = openNew(106);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nameText(), QStringLiteral("Set Meal"));
    // The variant's price replaces the item's own rather than adding to it, so $9.00 is the start
    // for the sums below.
    ASSERT_TRUE(tap(QStringLiteral("EMenuVariantChip-83")));  // Large, $9.00
    EXPECT_EQ(request()->variantId, 83);
    EXPECT_EQ(p->priceText(), QStringLiteral("$9.00"));
    ASSERT_TRUE(next());
    // Sauce allows the same option in several selections.
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-62")));
    // Selections are numbered from 0 and the page opens on the first, so chip 1 is the second
    // selection. The move is needed before the next option tap, which fills the selection that is
    // current.
    ASSERT_TRUE(tap(QStringLiteral("EMenuSelectionChip-1")));
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-62")));
    ASSERT_TRUE(tap(QStringLiteral("EMenuSelectionChip-2")));
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-61")));
    // The looks describe the current selection, here the third. It holds 61, so 62 is plain
    // although two other selections hold it, and it is not dimmed because this group lets an
    // option repeat.
    EXPECT_EQ(chip(slide(), QStringLiteral("EMenuOptionChip-62"))->look(), Look::Plain);
    EXPECT_EQ(chip(slide(), QStringLiteral("EMenuOptionChip-61"))->look(), Look::Selected);
    // Three sauces are on top of the $9.00 variant: two units of 62 at $1.50 and one of 61 at
    // $1.00 make $13.00.
    EXPECT_EQ(p->priceText(), QStringLiteral("$13.00"));
    ASSERT_TRUE(next());
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-71")));  // Egg
    ASSERT_TRUE(next());
    ASSERT_TRUE(tap(QStringLiteral("EMenuComboChoice-110")));  // Salad, +$2.00
    // Egg adds $1.00 and Salad $2.00 to the $13.00, which gives $16.00.
    EXPECT_EQ(p->priceText(), QStringLiteral("$16.00"));

    // The answer is set before the tap, because the tap sends the request.
    route("PUT /v2/details", json(order(QJsonArray{ordertest::line("d-1", 106, 1)})));
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    // The optional behind added stays empty until the popup has finished, so this waits for the
    // end and the next line reads the bool inside it.
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    EXPECT_TRUE(**added);
    EXPECT_EQ(requestsTo("PUT /v2/details"), 1);
    const QJsonObject sent = sentLine("PUT /v2/details");
    EXPECT_EQ(sent["variantID"].toInt(), 83) << compact(sent).toStdString();
    // Pairs are modifier id and quantity. Two selections with 62 become one row of quantity 2, and
    // the rows keep the order of the choices: both sauces, then the side from the later page.
    EXPECT_EQ(modifiers(sent), (QList<std::pair<int, int>>{{62, 2}, {61, 1}, {71, 1}}));
    const QJsonArray combos = sent["comboDetailsList"].toArray();
    ASSERT_EQ(combos.size(), 1);
    EXPECT_EQ(combos[0].toObject()["menuItemId"].toInt(), 110);
    EXPECT_EQ(combos[0].toObject()["comboSectionId"].toString(), QStringLiteral("s1"));
    EXPECT_TRUE(window->container().read(isMenuItemAddedProvider));
}

TEST_F(EMenuPopupTest, AFailedAddLeavesThePopupOpenAndTheCartUntold)
{
    openTabletWithOrder();
    auto* p = openNew(140);
    ASSERT_NE(p, nullptr);
    // Without slides the first footer button is already the one that sends, so no page has to be
    // passed.
    EXPECT_EQ(p->slides(), nullptr);  // nothing to choose: no options area
    EXPECT_EQ(buttonLabel(), QStringLiteral("Add"));
    route("PUT /v2/details", Answer::json(500, "{\"message\":\"closed\"}"));
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    // A refused add leaves added empty, so the test waits for the request to arrive instead.
    // settle() then gives the popup time to handle the answer before the checks that nothing has
    // changed.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PUT /v2/details") == 1; }));
    settle();
    EXPECT_TRUE(window->overlays().overlays().contains(p));
    EXPECT_FALSE(added->has_value());
    EXPECT_FALSE(window->container().read(isMenuItemAddedProvider));
    // It can be tried again.
    route("PUT /v2/details", json(order(QJsonArray{ordertest::line("d-1", 140, 1)})));
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    // The count covers both tries, the refused one and the one that went through.
    EXPECT_EQ(requestsTo("PUT /v2/details"), 2);
}

// ---- a cart line changed ----

struct EditCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must differ between cases.
    const char* name;
    // The modifiers the cart line already has when the popup opens.
    QJsonArray lineModifiers;
    int page;  // the page of the group
    // Per selection: the looks of two options.
    std::pair<int, int> options;
    // Entry s holds the looks of the first and second of the two options while selection s is
    // current. The length of the list decides how many selections are checked.
    QList<std::pair<Look, Look>> looks;
    // The selection made current just before tapOption is tapped; counted from 0.
    int tapSelection;
    int tapOption;
    // Modifier id and quantity of every row expected in the update, in order.
    QList<std::pair<int, int>> sent;
};

// Builds one row of a cart line's modifierList. The total is for the whole quantity, not for one
// unit: two units at 1.50 are passed as 3.0.
QJsonObject modifierJson(int id, int groupId, int quantity, double total, int orderIndex)
{
    return QJsonObject{{"id", QStringLiteral("m-%1").arg(id)},
                       {"modifierItemID", id},
                       {"modifierGroupID", groupId},
                       {"quantity", quantity},
                       {"totalAmount", total},
                       {"orderIndex", orderIndex}};
}

class EditLine : public EMenuPopupTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditLine, EveryUnitFillsItsOwnSelectionAndTheLineIsReplaced)
{
    const EditCase& c = GetParam();
    // One subtotal fits both cases, as the extras come to 3 in each: 3.0 for two units of one
    // sauce, or 1.0 and 2.0 for two sides. With the price of 8 that makes 11.
    QJsonObject line = LineJson(QStringLiteral("d-1"))
                           .item(106)
                           .menu(1)
                           .quantity(1)
                           .status(QStringLiteral("new"))
                           .price(8)
                           .subtotal(11);
    line["variantID"] = 81;
    line["modifierList"] = c.lineModifiers;
    openTabletWithOrder(QStringLiteral("selfOrder"), QJsonArray{line});
    auto* p = openEdit(106, QStringLiteral("d-1"));
    ASSERT_NE(p, nullptr);
    while (pageIndex() < c.page) ASSERT_TRUE(next());
    // Null when the open page is not a modifier group, so a wrong page number in a case stops the
    // test here.
    auto* group = slideAs<EMenuV1OptionsPopupModifierGroupSlide>();
    ASSERT_NE(group, nullptr);
    // Steps through the selections without tapping an option, so the looks come from the cart line
    // alone. A row of quantity 2 must have been spread over two selections for the first case to
    // pass.
    for (int s = 0; s < c.looks.size(); ++s) {
        SCOPED_TRACE(s);
        group->chooseSelection(s);
        EXPECT_EQ(chip(group, QStringLiteral("EMenuOptionChip-%1").arg(c.options.first))->look(), c.looks[s].first);
        EXPECT_EQ(chip(group, QStringLiteral("EMenuOptionChip-%1").arg(c.options.second))->look(), c.looks[s].second);
    }
    // In the first case selection 2 is empty and the tap fills it with 61, beside the two units of
    // 62. In the second case selection 1 already holds 72, so the same kind of tap empties it and
    // only 71 is left.
    group->chooseSelection(c.tapSelection);
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-%1").arg(c.tapOption)));
    while (pageIndex() < 3) ASSERT_TRUE(next());
    EXPECT_EQ(buttonLabel(), QStringLiteral("Update"));
    // A change goes to the path that ends in the line's id. The zero count on the plain path below
    // shows that no second line was added beside the old one.
    route("PUT /v2/details/d-1", json(order(QJsonArray{line})));
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    EXPECT_EQ(requestsTo("PUT /v2/details"), 0);
    EXPECT_EQ(modifiers(sentLine("PUT /v2/details/d-1")), c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    SameOption, EditLine,
    ::testing::Values(
        // Sauce allows the same option again: two Chili units, a third selection gets Soy.
        EditCase{"Allowed",
                 QJsonArray{modifierJson(62, 6, 2, 3.0, 0)},
                 1,
                 {62, 61},
                 {{Look::Selected, Look::Plain}, {Look::Selected, Look::Plain}, {Look::Plain, Look::Plain}},
                 2,
                 61,
                 {{62, 2}, {61, 1}}},
        // Sides takes an option once: Egg and Tofu each hold one selection and are dimmed in the
        // other; a tap on the chosen Tofu takes it out.
        EditCase{"NotAllowed",
                 QJsonArray{modifierJson(71, 7, 1, 1.0, 0), modifierJson(72, 7, 1, 2.0, 1)},
                 2,
                 {71, 72},
                 {{Look::Selected, Look::Unavailable}, {Look::Unavailable, Look::Selected}},
                 1,
                 72,
                 {{71, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- combo choices ----

TEST_F(EMenuPopupTest, AComboChoiceWithOptionsOpensAndPreviousOnItsFirstPageTakesItBack)
{
    openTabletWithOrder();
    auto* p = openNew(130);
    ASSERT_NE(p, nullptr);
    // The first section is optional, so its footer lets the test pass with nothing chosen.
    EXPECT_EQ(titleOf(slide()), QStringLiteral("Dessert (Optional)"));
    EXPECT_TRUE(slideAs<EMenuV1OptionsPopupComboSectionSlide>()->selectionChips().isEmpty());
    ASSERT_TRUE(next());
    // This pointer is used to the end of the test, while a choice's own pages open and close
    // twice, so the section page must live on behind them.
    auto* section = slideAs<EMenuV1OptionsPopupComboSectionSlide>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->headerText(), QStringLiteral("Drink (Choose 2)"));
    // The section asks for two drinks and none is chosen yet.
    EXPECT_TRUE(buttonDisabled());
    ASSERT_TRUE(tap(QStringLiteral("EMenuComboChoice-140")));  // Cola: nothing of its own
    EXPECT_FALSE(p->session().model().openChoice());
    ASSERT_TRUE(tap(QStringLiteral("EMenuSelectionChip-1")));
    // Row 0 is Cola and row 1 Lemonade. The second selection is current and Cola is held by the
    // first, so Cola is marked unavailable here.
    auto rows = section->items()->rows();
    EXPECT_EQ(rows[0]->mark(), Mark::Unavailable);
    EXPECT_EQ(rows[1]->price(), QStringLiteral(""));           // Lemonade as Small costs nothing more
    ASSERT_TRUE(tap(QStringLiteral("EMenuComboChoice-140")));  // ignored
    // The tap on the unavailable row has added no second record.
    EXPECT_EQ(request()->comboDetailsList.size(), 1);
    screenshot(QStringLiteral("emenu_popup_combo_section"));

    // Lemonade has a variant and a group: it opens at its variant page.
    ASSERT_TRUE(tap(QStringLiteral("EMenuComboChoice-121")));
    ASSERT_TRUE(p->session().model().openChoice());
    EXPECT_NE(qobject_cast<EMenuV1OptionsPopupVariantsSlide*>(choicePage()), nullptr);
    // The record is made as soon as the choice opens, before its own options are picked. That is
    // why leaving the choice from its first page has to remove it again.
    EXPECT_EQ(request()->comboDetailsList.size(), 2);
    EXPECT_TRUE(previousShown());
    // On the choice's first page Previous gives the choice up: its record goes, Cola's stays, and
    // the popup is still on section page 1, not on the page before it.
    ASSERT_TRUE(previous());
    EXPECT_FALSE(p->session().model().openChoice());
    ASSERT_EQ(request()->comboDetailsList.size(), 1);
    EXPECT_EQ(request()->comboDetailsList[0].menuItemId, 140);
    EXPECT_EQ(pageIndex(), 1);
    EXPECT_TRUE(section->items()->rows()[1]->isVisible());

    // Opening it again starts from a new record, so the default variant is selected and nothing of
    // the first visit is left.
    ASSERT_TRUE(tap(QStringLiteral("EMenuComboChoice-121")));
    auto* variants = qobject_cast<EMenuV1OptionsPopupVariantsSlide*>(choicePage());
    ASSERT_NE(variants, nullptr);
    EXPECT_EQ(chip(variants, QStringLiteral("EMenuVariantChip-81"))->look(), Look::Selected);  // the default
    // Within a combo the chip shows what a variant costs beyond the default, with a plus sign, and
    // not its full price.
    EXPECT_EQ(chip(variants, QStringLiteral("EMenuVariantChip-83"))->price(), QStringLiteral(" +$1.00"));
    ASSERT_TRUE(tap(QStringLiteral("EMenuVariantChip-83")));
    EXPECT_EQ(p->priceText(), QStringLiteral("$11.00"));
    screenshot(QStringLiteral("emenu_popup_combo_choice_options"));
    EXPECT_EQ(buttonLabel(), QStringLiteral("Next"));
    ASSERT_TRUE(next());
    EXPECT_NE(qobject_cast<EMenuV1OptionsPopupModifierGroupSlide*>(choicePage()), nullptr);
    // The label belongs to the choice's last page here: this Add closes the choice and returns to
    // the section, and sends nothing yet.
    EXPECT_EQ(buttonLabel(), QStringLiteral("Add"));
    EXPECT_TRUE(buttonDisabled());  // Ice asks for one
    ASSERT_TRUE(previous());        // back to the variant page: the record stays
    EXPECT_TRUE(p->session().model().openChoice());
    EXPECT_EQ(request()->comboDetailsList.size(), 2);
    ASSERT_TRUE(next());
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-222")));  // No ice
    EXPECT_FALSE(buttonDisabled());
    ASSERT_TRUE(next());  // closes the choice, which stays
    EXPECT_FALSE(p->session().model().openChoice());
    // The rows are fetched again, since the list above was read before the choice was made.
    rows = section->items()->rows();
    EXPECT_EQ(rows[1]->mark(), Mark::Filled);
    // The row's price follows the variant that was picked: empty while it stood for Small, and
    // $1.00 more now that Large is taken.
    EXPECT_EQ(rows[1]->price(), QStringLiteral(" +$1.00"));
    EXPECT_EQ(buttonLabel(), QStringLiteral("Add"));
    EXPECT_FALSE(buttonDisabled());

    // Both drinks come from the same section, so only the order index, 0 or 1, tells which
    // selection a record fills. The dereferences below rely on both optionals being set.
    QList<std::tuple<int, QString, int>> keys;
    const auto sent = request();  // held: a loop over a part of a temporary reads freed memory
    ASSERT_TRUE(sent);
    for (const auto& r : sent->comboDetailsList) keys << std::tuple{r.menuItemId, *r.comboSectionId, *r.orderIndex};
    EXPECT_EQ(keys,
              (QList<std::tuple<int, QString, int>>{{140, QStringLiteral("c1"), 0}, {121, QStringLiteral("c1"), 1}}));

    route("PUT /v2/details", json(order(QJsonArray{ordertest::line("d-1", 130, 1)})));
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    const QJsonArray combos = sentLine("PUT /v2/details")["comboDetailsList"].toArray();
    ASSERT_EQ(combos.size(), 2);
    // Inside a combo row the key is variantId, while the line itself has variantID. With the wrong
    // spelling toInt() would give 0 rather than an error.
    const QJsonObject lemonade = combos[1].toObject();
    EXPECT_EQ(lemonade["menuItemId"].toInt(), 121);
    EXPECT_EQ(lemonade["variantId"].toInt(), 83);
    EXPECT_EQ(modifiers(lemonade), (QList<std::pair<int, int>>{{222, 1}}));
}

// ---- the note ----

TEST_F(EMenuPopupTest, TheNoteIsWrittenInItsDialogKeptOnATapOutsideAndSentWithTheLine)
{
    openTabletWithOrder();
    auto* p = openNew(140);
    ASSERT_NE(p, nullptr);
    auto* field = p->footer()->noteField();
    ASSERT_NE(field, nullptr);
    // With no note written, the field shows its caption.
    EXPECT_EQ(field->text(), QStringLiteral("Note"));
    ASSERT_TRUE(tapWidget(field));
    auto* note = qobject_cast<EMenuV1OptionsPopupNote*>(waitForOverlay(QStringLiteral("EMenuV1OptionsPopupNote")));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(type(QStringLiteral("EMenuOptionsNoteField"), QStringLiteral("no ice")));
    screenshot(QStringLiteral("emenu_popup_note"));
    ASSERT_TRUE(answer(QStringLiteral("EMenuV1OptionsPopupNote"), QStringLiteral("EMenuOptionsNoteConfirm")));
    // The popup is in front again once the note's dialog has gone; the request is read only after
    // that.
    ASSERT_TRUE(testutil::waitUntil([&] { return popup() == p; }));
    EXPECT_EQ(request()->note, QStringLiteral("no ice"));
    EXPECT_EQ(field->text(), QStringLiteral("no ice"));

    ASSERT_TRUE(tapWidget(field));
    note = qobject_cast<EMenuV1OptionsPopupNote*>(waitForOverlay(QStringLiteral("EMenuV1OptionsPopupNote")));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->field()->text(), QStringLiteral("no ice"));
    // This text is put in the field but never confirmed, so it must not reach the request.
    note->field()->setText(QStringLiteral("lots of ice"));
    // The point (3, 3) is in the window's corner, outside the dialog. childAt() finds the widget
    // that lies there, and the click is given in that widget's own coordinates, hence the
    // mapFrom().
    QWidget* barrier = window->childAt(3, 3);
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(window.get(), QPoint(3, 3)));
    ASSERT_TRUE(testutil::waitUntil([&] { return popup() == p; }));
    EXPECT_EQ(request()->note, QStringLiteral("no ice"));

    route("PUT /v2/details", json(order(QJsonArray{ordertest::line("d-1", 140, 1)})));
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    // The line carries the confirmed note, not the text that was dropped by the tap outside.
    EXPECT_EQ(sentLine("PUT /v2/details")["note"].toString(), QStringLiteral("no ice"));
}

// The note's field takes the keys as its dialog opens, and with no keyboard of the system's the
// program's own opens clear of the field, types into it and closes on Return, which sends the note.
TEST_F(EMenuPopupTest, TheNoteFieldHasTheFocusAndTheOnScreenKeyboardTypesIntoIt)
{
    openTabletWithOrder();
    auto* p = openNew(140);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(tapWidget(p->footer()->noteField()));
    auto* note = qobject_cast<EMenuV1OptionsPopupNote*>(waitForOverlay(QStringLiteral("EMenuV1OptionsPopupNote")));
    ASSERT_NE(note, nullptr);
    QLineEdit* field = note->field();
    // Focus may arrive after the dialog is shown, so it is waited for; the keyboard is looked for
    // after it.
    ASSERT_TRUE(testutil::waitUntil([&] { return field->hasFocus(); })) << "the note's field has the keys";
    QWidget* strip = waitFor(QStringLiteral("FieldKeyboardStrip"));
    ASSERT_NE(strip, nullptr) << "the on-screen keyboard opens";
    // The field's own position is relative to its parent, so it is mapped to the window before it
    // is compared with the strip.
    EXPECT_FALSE(strip->geometry().intersects(QRect(field->mapTo(window.get(), QPoint()), field->size())))
        << "the keyboard leaves the field in sight";
    field->clear();
    // The second c is typed by a key and taken out by Backspace: "no icc" becomes "no ic", and the
    // last key makes it "no ice".
    for (const char* key : {"n", "o", "Space", "i", "c", "c", "Backspace", "e"})
        ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key))) << key;
    EXPECT_EQ(field->text(), QStringLiteral("no ice"));
    EXPECT_TRUE(field->hasFocus()) << "a key leaves the field the keys";
    screenshot(QStringLiteral("emenu_note_keyboard"));
    ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-Return")));
    EXPECT_FALSE(strip->isVisible());
    ASSERT_TRUE(testutil::waitUntil([&] { return popup() == p; })) << "Return sends the note";
    EXPECT_EQ(request()->note, QStringLiteral("no ice"));
}

// ---- tags, price texts and the digital menu ----

TEST_F(EMenuPopupTest, TheOptionsScrollOnTheSlimBar)
{
    openTabletWithOrder();
    ASSERT_NE(openNew(120, itemtags::presentIn(link(120)->tags)), nullptr);
    auto* area = find<QScrollArea>(QStringLiteral("EMenuOptionsArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->property("kind").toString(), QStringLiteral("slimScrollBar"));
}

TEST_F(EMenuPopupTest, TagsFollowTheCardsTableAndPricesShowTheirSign)
{
    openTabletWithOrder();
    auto* p = openNew(120, itemtags::presentIn(link(120)->tags));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tagObjectNames(), (QStringList{"NewTag", "GlutenFreeTag", "SpicyTag"}));
    QWidget badges;
    // Each id is made alone, so the single badge that comes back must be its own, and its label
    // key shows which entry of the table was used.
    for (const auto& [id, key] : {std::pair{kGlutenFree, "tags.glutenFree"}, std::pair{kShellfish, "tags.shellfish"}}) {
        const auto made = itemtags::make({id}, Qt::red, &badges);
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.first()->labelKey(), QLatin1String(key));
    }
    auto* toppings = slideAs<EMenuV1OptionsPopupModifierGroupSlide>();
    ASSERT_NE(toppings, nullptr);
    EXPECT_EQ(toppings->hint(), QStringLiteral("Choose 2 - 3"));
    // One selection chip for each option that may be taken, so three for "2 - 3", although two are
    // enough to go on.
    EXPECT_EQ(toppings->selectionChips().size(), 3);
    EXPECT_EQ(toppings->chips().size(), 3);  // Pickles is not for self order
    EXPECT_EQ(chip(toppings, QStringLiteral("EMenuOptionChip-201"))->price(), QStringLiteral(" +$0.50"));
    // The sign is the true minus U+2212, not a hyphen. It lies outside Latin-1, so the text is
    // built with fromUtf8().
    EXPECT_EQ(chip(toppings, QStringLiteral("EMenuOptionChip-203"))->price(), QString::fromUtf8(" \u2212$1.00"));
    // Option 211 belongs to the next page. The search covers only the slide it is given, so it
    // finds nothing here.
    EXPECT_EQ(chip(toppings, QStringLiteral("EMenuOptionChip-211")), nullptr);
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-203")));
    EXPECT_EQ(p->priceText(), QStringLiteral("$13.00"));
    // One option is chosen where at least two are asked for.
    EXPECT_TRUE(buttonDisabled());
    ASSERT_TRUE(tap(QStringLiteral("EMenuSelectionChip-1")));
    // Option 203 is held by the first selection and may not be taken twice, so it is dimmed once
    // the second is current.
    EXPECT_EQ(chip(toppings, QStringLiteral("EMenuOptionChip-203"))->look(), Look::Unavailable);
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-202")));
    // The second option reaches the minimum; the third selection may stay empty.
    EXPECT_FALSE(buttonDisabled());
    screenshot(QStringLiteral("emenu_popup_modifier_group"));
    ASSERT_TRUE(next());
    auto* base = slideAs<EMenuV1OptionsPopupModifierGroupSlide>();
    ASSERT_NE(base, nullptr);
    // A group that takes exactly one option shows neither a hint nor selection chips, but it still
    // blocks the button until the option is picked.
    EXPECT_EQ(base->hint(), QString());
    EXPECT_TRUE(base->selectionChips().isEmpty());
    EXPECT_TRUE(buttonDisabled());
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-211")));
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-212")));  // one at a time
    EXPECT_EQ(chip(base, QStringLiteral("EMenuOptionChip-211"))->look(), Look::Plain);
    ASSERT_TRUE(tap(QStringLiteral("EMenuOptionChip-212")));  // and off again
    EXPECT_TRUE(buttonDisabled());
}

TEST_F(EMenuPopupTest, AFullVariantPriceHasNoSignAndTheDigitalMenuHasNoFooter)
{
    openTabletWithOrder(QStringLiteral("digitalMenu"));
    auto* p = openNew(106);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->footer(), nullptr);
    // The second check looks for the widget by its object name, so a footer that was built but not
    // returned by footer() would be caught too.
    EXPECT_EQ(p->findChild<QWidget*>(QStringLiteral("EMenuV1OptionsPopupFooter")), nullptr);
    auto* variants = slideAs<EMenuV1OptionsPopupVariantsSlide>();
    ASSERT_NE(variants, nullptr);
    EXPECT_EQ(variants->variantIds(), (QList<int>{81, 83}));
    // On the item's own variant page the chip gives the full price, so there is a leading space
    // but no plus sign, unlike the variants inside a combo.
    EXPECT_EQ(chip(variants, QStringLiteral("EMenuVariantChip-81"))->price(), QStringLiteral(" $8.00"));
    ASSERT_TRUE(click(QStringLiteral("EMenuOptionsClose")));
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    // Closing answers with false, not with nothing, so whoever opened the popup can tell that no
    // line was added.
    EXPECT_FALSE(**added);
    EXPECT_EQ(requestsTo("PUT /v2/details"), 0);
}

}  // namespace

// ---- an open item ----

namespace {

struct OpenFoodCase {
    const char* name;
    const char* mode;
    // Copied into the directAddOpenFood setting. In the table-side mode it decides whether staff
    // are called or the item goes straight to the order.
    bool directAdd;
    // A name also means that the name and price dialog is expected; with an empty one the test
    // does not wait for it.
    const char* sentName;  // empty: none
    double sentPrice;      // below 0: none
    // Compared in every case, so an empty text requires a line with no note or an empty one.
    const char* sentNote;
};

class OpenFood : public EMenuPopupTest, public ::testing::WithParamInterface<OpenFoodCase> {};

TEST_P(OpenFood, StaffPriceItOrItGoesWithANoteByTheMode)
{
    const OpenFoodCase& c = GetParam();
    openTabletWithOrder(QLatin1String(c.mode), {}, [&](TabletOrderSetting& s) { s.directAddOpenFood = c.directAdd; });
    // Needed by the case that calls for staff; the others leave this answer unused.
    route("POST /v2/notification", json(QJsonObject{{"id", "n-1"}}));
    route("PUT /v2/details", json(order(QJsonArray{ordertest::line("d-1", 150, 1)})));
    auto* p = openNew(150);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->priceText(), QString());  // an open item shows no price
    ASSERT_TRUE(tapWidget(p->footer()->nextButton()));
    // Of the three cases only this one passes through the staff page. Staff mode goes straight to
    // the dialog, and a direct add asks for nothing.
    if (QLatin1String(c.mode) == QLatin1String("useTableSide") && !c.directAdd) {
        // Help is asked for at once; then a staff code with the right to take orders.
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title"))));
        EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
        // The first code is known but lacks the right to take orders: it is refused with a message
        // and the entry is emptied. The second code can then be typed from the start, and it leads
        // back to the home page.
        for (const QChar d : QStringLiteral("2222")) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
        ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
        EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("noPermission"))));
        EXPECT_EQ(waitFor<QLineEdit>(QStringLiteral("PasscodePageEntry"))->text(), QString());
        for (const QChar d : QStringLiteral("3333")) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
        ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    }
    // Reached at once in staff mode and after the staff code at the table; both give the same
    // dialog.
    if (*c.sentName) {
        auto* dialog = qobject_cast<OpenFoodInput*>(waitForOverlay(QStringLiteral("OpenFoodInput")));
        ASSERT_NE(dialog, nullptr);
        dialog->nameField()->setText(QLatin1String(c.sentName));
        dialog->priceField()->setText(QString::number(c.sentPrice));
        dialog->confirm();
    }
    ASSERT_TRUE(testutil::waitUntil([&] { return added->has_value(); }));
    const QJsonObject sent = sentLine("PUT /v2/details");
    EXPECT_EQ(sent["menuItemID"].toInt(), 150) << compact(sent).toStdString();
    if (*c.sentName) {
        EXPECT_EQ(sent["name"].toString(), QLatin1String(c.sentName));
    }
    // The direct add has no price to compare, so its case skips this and is told apart by its
    // note.
    if (c.sentPrice >= 0) {
        EXPECT_DOUBLE_EQ(sent["priceOverride"].toDouble(), c.sentPrice);
    }
    EXPECT_EQ(sent["note"].toString(), QLatin1String(c.sentNote));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpenFood,
    ::testing::Values(OpenFoodCase{"StaffOrder", "staffOrder", false, "Sea bass", 18.5, ""},
                      OpenFoodCase{"TableSideDirect", "useTableSide", true, "", -1,
                                   "This open food item does not have a price. Please use Price Override to enter the "
                                   "correct price before completing the order."},
                      OpenFoodCase{"TableSideWithStaff", "useTableSide", false, "Lobster", 42, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
