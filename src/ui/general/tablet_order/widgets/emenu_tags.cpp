/*
 * Turns a menu item's tags into badge widgets through one fixed table of identifiers, label keys
 * and factories. tagIds() narrows a menu link's tags to the identifiers the table knows, and
 * makeTagBadges() builds a widget for each of those. Both walk the table rather than their input,
 * so its row order decides the order of the result.
 */
#include "ui/general/tablet_order/widgets/emenu_tags.h"

#include "models/general/menu/tag_utils.h"
#include "ui/kit/theme.h"

EMenuV1HotSellingTag::EMenuV1HotSellingTag(QWidget* parent)
    : ItemTag(QStringLiteral("tags.hotSelling"), QStringLiteral("images/tags/em_v1_hot_selling_tag.png"), std::nullopt,
              parent)
{
    setObjectName(QStringLiteral("EMenuV1HotSellingTag"));
}

namespace emenu {

namespace {

template <class T>
std::function<ItemTag*(QWidget*)> plain()
{
    return [](QWidget* parent) -> ItemTag* { return new T(parent); };
}

// The colour is read when the factory runs, not when the table is built, so a badge made after a
// theme change takes the new primary colour.
template <class T>
std::function<ItemTag*(QWidget*)> tinted()
{
    return [](QWidget* parent) -> ItemTag* { return new T(currentTheme().primary, parent); };
}

}  // namespace

const QList<TagBadge>& tagTable()
{
    static const QList<TagBadge> table{
        {QStringLiteral("ac91464b-19cd-4de8-b351-088398985719"), QStringLiteral("tags.new"), plain<NewTag>()},
        {QStringLiteral("215224d0-9203-42ba-be51-3677e244d436"), QStringLiteral("tags.hotSelling"),
         plain<EMenuV1HotSellingTag>()},
        {QStringLiteral("4d98abc4-4a94-4861-bb1d-dfee809dad41"), QStringLiteral("tags.feature"), plain<FeatureTag>()},
        {QStringLiteral("86bd6545-fdfa-0e79-eb57-0d5f6425ccc5"), QStringLiteral("tags.glutenFree"),
         tinted<GlutenFreeTag>()},
        {QStringLiteral("ecf84568-2ffa-4a2e-9f86-1a9e591520c3"), QStringLiteral("tags.shellfish"),
         tinted<ShellfishTag>()},
        {QStringLiteral("fb6f2f45-3807-4b4b-7b48-f80a448a0aab"), QStringLiteral("tags.vegan"), tinted<VeganTag>()},
        {QStringLiteral("e53dd8b1-be63-e616-4380-e2c16a1e8ebf"), QStringLiteral("tags.raw"), tinted<RawTag>()},
        {QStringLiteral("4c577624-7c84-4ad9-bbbe-f839437f7fa5"), QStringLiteral("tags.spicy"), plain<SpicyTag>()},
        {QStringLiteral("8ab4d387-22c0-457e-ac87-e3b9439db559"), QStringLiteral("tags.withPeanut"),
         tinted<PeanutTag>()},
    };
    return table;
}

// A tag that occurs twice gives one identifier, and a tag without a row is dropped.
QStringList tagIds(const QList<MenuItemTag>& tags)
{
    QStringList out;
    for (const auto& row : tagTable())
        if (TagUtils::containsTag(tags, row.tagId)) out << row.tagId;
    return out;
}

// If the identifier of tags.raw stands before that of tags.new in ids, the new badge still comes
// first. Each badge is made as a child of parent, which then owns it.
QList<ItemTag*> makeTagBadges(const QStringList& ids, QWidget* parent)
{
    QList<ItemTag*> out;
    for (const auto& row : tagTable())
        if (ids.contains(row.tagId)) out << row.make(parent);
    return out;
}

}  // namespace emenu
