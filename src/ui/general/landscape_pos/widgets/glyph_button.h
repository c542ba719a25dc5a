#pragma once

#include <functional>

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include "ui/kit/palette.h"

// A flat icon button of the counter POS bars and panels: a `KorIcons` glyph or an SVG asset,
// tinted, centred in the button, with no hover, highlight or splash look.
class GlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    // `codePoint`: a `KorIcons` glyph; `iconSize` and the padding around it in pixels.
    GlyphButton(int codePoint, int iconSize, std::function<void()> action, QWidget* parent = nullptr);
    // `asset`: an SVG file under the assets folder ("icons/pos_app_bar/more-icon.svg").
    GlyphButton(QString asset, int iconSize, std::function<void()> action, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setPadding(int horizontal, int vertical = 0);
    // The icon turned by half a turn (a sort order that runs the other way).
    void setTurned(bool turned);
    bool isTurned() const { return m_turned; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_asset;
    int m_iconSize;
    int m_padX = 0;
    int m_padY = 0;
    QColor m_color = kit::white;
    bool m_turned = false;
};
