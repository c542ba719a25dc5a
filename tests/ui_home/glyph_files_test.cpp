#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "constants/order_constants.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview_actions.h"
#include "ui/kit/icons.h"
#include "utils/assets.h"

// A glyph without its drawing leaves a blank button, so every table of glyphs is checked here.
namespace {

struct Glyph {
    QString what;
    int codePoint;
};

QList<Glyph> tableGlyphs()
{
    QList<Glyph> out;
    // Known platforms and one unknown, which gets the generic mark.
    for (const char* platform : {"KORVESSA", "QR ORDER", "UBER_EATS", "POSTMATES", "UBER_POSTMATES", "CATERING",
                                 "GRUBHUB", "SEAMLESS", "DOORDASH", "FANTUAN", "HUNGRY_PANDA", "SOMETHING_ELSE"})
        out.append({QStringLiteral("platform ") + platform,
                    int(OrderConstants::getPlatformIconValue(QString::fromLatin1(platform)))});
    using Right = TerminalPageCustomizationSettingMenuRight;
    for (const auto& i : Right::_getAllOrderActions()) out.append({QStringLiteral("order action ") + i.action, i.icon});
    for (const auto& i : Right::_getAllMoreActions()) out.append({QStringLiteral("more action ") + i.action, i.icon});
    // The customer answer comes from a tap on the customer block, which has no button or glyph.
    for (auto a :
         {OrderPreviewAction::load, OrderPreviewAction::pay, OrderPreviewAction::void_order, OrderPreviewAction::reopen,
          OrderPreviewAction::tip, OrderPreviewAction::combine, OrderPreviewAction::print})
        out.append({QStringLiteral("preview action ") + orderpreview::nameOf(a), orderpreview::glyphOf(a)});
    for (auto b : orderpreview::allDineinButtons())
        out.append({QStringLiteral("dine-in button ") + orderpreview::nameOf(b), orderpreview::glyphOf(b)});
    for (auto a : {ShareOrderAction::clearParty, ShareOrderAction::combineParty, ShareOrderAction::undoSplit,
                   ShareOrderAction::switchTable, ShareOrderAction::check})
        out.append({QStringLiteral("share action ") + sharetable::nameOf(a), sharetable::glyphOf(a)});
    return out;
}

TEST(GlyphFiles, everyTableGlyphHasADrawing)
{
    const QList<Glyph> glyphs = tableGlyphs();
    ASSERT_GT(glyphs.size(), 40);
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.what.toStdString() + " " + QString::number(g.codePoint, 16).toStdString());
        const QString asset = icons::korGlyphAsset(g.codePoint);
        EXPECT_TRUE(QFile::exists(assetPath(asset))) << asset.toStdString();
        // Drawn, not an empty picture: some pixel is inked.
        const QImage image = icons::korGlyph(g.codePoint, 24, Qt::black).toImage();
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x) inked = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(inked);
    }
}

}  // namespace
