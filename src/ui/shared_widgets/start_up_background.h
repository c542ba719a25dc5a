#pragma once

#include <QRect>

class QPainter;

// The picture behind the sign-in and start-up pages: the start-up image covering the page,
// darkened by black at half opacity. It is decoded for the first page that paints it and let go
// with the last such page.
namespace StartUpBackground {
void paint(QPainter& painter, const QRect& area);
}
