#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>

#include "ui/kit/palette.h"

// A flat rounded tile of the order-entry dialogs and panels: one or more columns of text (their
// widths in proportion to their stretch), drawn in its own fill, border and text colours. Texts
// come from outside and are drawn as plain text, cut with an ellipsis.
class SelectableTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor fill = kit::white;
        std::optional<QColor> border;
        QColor text = kit::midGrey;
    };
    struct Column {
        QString text;
        int stretch = 1;
    };

    SelectableTile(QList<Column> columns, std::function<void()> action, QWidget* parent = nullptr);
    SelectableTile(const QString& text, std::function<void()> action, QWidget* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    // Pixel size and weight of the text; how many lines a column may take.
    void setTextStyle(int pixelSize, bool bold, int maxLines = 1);
    QString columnText(int column) const { return m_columns.value(column).text; }
    void setColumnText(int column, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Column> m_columns;
    Look m_look;
    int m_pixelSize = 15;
    bool m_bold = false;
    int m_maxLines = 1;
};

class QScrollArea;

// A frameless area scrolling `content` up and down only.
QScrollArea* verticalScroll(QWidget* parent, QWidget* content);

// Tiles of one size flowing onto further lines, `spacing` apart.
class TileWrap : public QWidget {
    Q_OBJECT
public:
    TileWrap(QSize tile, int spacing, QWidget* parent = nullptr);

    // Replaces the tiles (the wrap takes them).
    void setTiles(const QList<QWidget*>& tiles);
    const QList<QWidget*>& tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int perLine(int width) const;

    QSize m_tile;
    int m_spacing;
    QList<QWidget*> m_tiles;
};
