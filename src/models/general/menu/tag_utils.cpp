/*
 * Searches a list of tags for one identifier by exact match; an empty list gives false.
 */
#include "models/general/menu/tag_utils.h"

#include "models/general/menu/menu.h"

bool TagUtils::containsTag(const QList<MenuItemTag>& tags, const QString& tagId)
{
    for (const auto& tag : tags)
        if (tag.tagId == tagId) return true;
    return false;
}
