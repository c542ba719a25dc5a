// The picture behind the sign-in and start-up pages: the plain fill until it is decoded, shared by
// the pages that paint it, and let go with the last of them.
#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "support/test_util.h"
#include "ui/shared_widgets/start_up_background.h"

namespace {

class PictureBackedPage : public QWidget {
public:
    PictureBackedPage()
    {
        resize(320, 240);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        StartUpBackground::paint(p, rect());
    }
};

// What the page shows now, painted into a picture of its own.
bool isPlainFill(QWidget& page)
{
    const QImage shown = page.grab().toImage();
    const QRgb first = shown.pixel(0, 0);
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            if (shown.pixel(x, y) != first) return false;
    return true;
}

// Up on the screen and painted there: that paint asks for the picture.
std::unique_ptr<PictureBackedPage> shownPage()
{
    auto page = std::make_unique<PictureBackedPage>();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->repaint();
    return page;
}

TEST(StartUpBackground, APictureIsSharedWhileAPageShowsItAndLetGoWithTheLast)
{
    auto first = shownPage();
    ASSERT_TRUE(testutil::waitUntil([&] { return !isPlainFill(*first); })) << "decoded on a worker";

    auto second = shownPage();
    EXPECT_FALSE(isPlainFill(*second)) << "a page of the same size draws it at once";
    first.reset();
    EXPECT_FALSE(isPlainFill(*second)) << "kept while a page shows it";

    second.reset();
    auto third = shownPage();
    EXPECT_TRUE(isPlainFill(*third)) << "let go with the last page: the plain fill until decoded again";
    EXPECT_TRUE(testutil::waitUntil([&] { return !isPlainFill(*third); }));
}

}  // namespace
