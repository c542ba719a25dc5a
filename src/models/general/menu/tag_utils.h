#pragma once

#include <QList>
#include <QString>

struct MenuItemTag;

class TagUtils {
public:
    // Any of the tags has this tag identifier.
    static bool containsTag(const QList<MenuItemTag>& tags, const QString& tagId);
};
