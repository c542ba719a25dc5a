/*
 * Names and glyphs for two action enumerations, drawn from one constant table. A panel action gets
 * its name from a switch, a dine-in button from its position in the table, and both glyph lookups
 * then go through that name. The table's order and the dine-in enumeration must therefore change
 * together.
 */
#include "ui/general/landscape_pos/widgets/order_preview/order_preview_actions.h"

namespace orderpreview {

namespace {

struct Named {
    const char* name;
    int glyph;
};

// One table of names and glyphs; the dine-in values are looked up here by name too.
constexpr Named kNamed[] = {
    {"load", 0xF308},   {"send", 0xF35C},    {"discount", 0xF2BF},    {"split", 0xF375},        {"check", 0xF36B},
    {"pay", 0xF2C4},    {"print", 0xF2D5},   {"shareTable", 0xF372},  {"clearTable", 0xF373},   {"void_order", 0xF313},
    {"tip", 0xF2C5},    {"combine", 0xF376}, {"switchTable", 0xF3AC}, {"changeServer", 0xF37D}, {"orderType", 0xF3D3},
    {"reopen", 0xF360}, {"customer", 0},
};

// Gives 0 for an empty or unknown name, and also for `customer`, whose entry holds 0; the result
// alone does not tell these apart.
int glyphNamed(const QString& name)
{
    for (const Named& n : kNamed)
        if (name == QLatin1String(n.name)) return n.glyph;
    return 0;
}

}  // namespace

QString nameOf(OrderPreviewAction action)
{
    switch (action) {
        case OrderPreviewAction::load:
            return QStringLiteral("load");
        case OrderPreviewAction::pay:
            return QStringLiteral("pay");
        case OrderPreviewAction::void_order:
            return QStringLiteral("void_order");
        case OrderPreviewAction::reopen:
            return QStringLiteral("reopen");
        case OrderPreviewAction::tip:
            return QStringLiteral("tip");
        case OrderPreviewAction::combine:
            return QStringLiteral("combine");
        case OrderPreviewAction::print:
            return QStringLiteral("print");
        case OrderPreviewAction::customer:
            return QStringLiteral("customer");
    }
    return {};
}

QString nameOf(OrderPreviewDineinActionButton button)
{
    // The enumeration follows the table's first fifteen entries.
    const auto at = static_cast<std::size_t>(button);
    // `shareTable`, for example, has the value 7 and reads entry 7. An entry inserted among the
    // first fifteen would shift the name and glyph of the buttons after it.
    return at < std::size(kNamed) ? QString::fromLatin1(kNamed[at].name) : QString();
}

int glyphOf(OrderPreviewAction action)
{
    return glyphNamed(nameOf(action));
}
int glyphOf(OrderPreviewDineinActionButton button)
{
    return glyphNamed(nameOf(button));
}

QList<OrderPreviewDineinActionButton> allDineinButtons()
{
    QList<OrderPreviewDineinActionButton> all;
    // The bound is the last enumerator by name, so a button declared after `orderType` is left out
    // until the bound moves too.
    for (int i = 0; i <= static_cast<int>(OrderPreviewDineinActionButton::orderType); ++i)
        all.append(static_cast<OrderPreviewDineinActionButton>(i));
    return all;
}

}  // namespace orderpreview
