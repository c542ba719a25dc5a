#pragma once

// The customer's tip choice on the customer-facing tip page: suggested tips as tiles, a custom
// tip field and "No Tip". Every change of the choice is reported through the callback.
//
// The choice is kept in whole cents, so a tile is highlighted by an exact comparison; the
// callback still receives the amount as a real.

#include <functional>

#include <QAbstractButton>
#include <QList>
#include <QString>

#include "providers/payment_adjustments.h"
#include "ui/kit/page.h"

class QLineEdit;

// A rounded tile with one or two centred text lines, filled in the primary colour while
// highlighted.
class TipTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Line {
        QString text;
        double fontSize = 24;  // design units
        bool bold = false;
    };

    TipTile(QList<Line> lines, QWidget* parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    void setColors(const QColor& highlight, const QColor& fill, const QColor& text);
    const QList<Line>& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Line> m_lines;
    bool m_highlighted = false;
    QColor m_highlight;
    QColor m_fill;
    QColor m_text;
};

class TipSelectionWidget : public Page {
    Q_OBJECT
public:
    static inline const QString kDebounceTag = QStringLiteral("tipChange");
    static constexpr int kDebounceMs = 300;

    TipSelectionWidget(const PageContext& context, std::function<void(double)> onTipChanged, QList<TipSelection> tips,
                       double initialAmount, QWidget* parent = nullptr);

    // New choices on a redraw; the customer's current choice stays.
    void setTips(QList<TipSelection> tips);

    // A tile was tapped.
    void onTipSelect(const TipSelection& tip);
    // "No Tip" was tapped.
    void noTipOnSelect();
    // The custom field's value, once typing has paused; a negative value changes nothing.
    void customTipOnChanged();

    double selectedTip() const { return m_selectedCents / 100.0; }
    bool isCustomTip() const { return m_isCustomTip; }
    bool isNoTip() const { return m_isNoTip; }
    bool customTipFocused() const { return m_customTipFocused; }

    // The width of each of `count` tiles side by side, in design units.
    static double tileWidth(int count);

protected:
    void applyTheme(const AppTheme& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildTiles();
    void layoutTiles();
    void customTextEdited(const QString& text);
    // The custom field and the tiles drawn after a change of the choice.
    void refresh();
    void report();

    std::function<void(double)> m_onTipChanged;
    QList<TipSelection> m_tips;
    qint64 m_selectedCents;
    bool m_isCustomTip = false;
    bool m_isNoTip = false;
    bool m_customTipFocused = false;

    // What the custom field holds: whole cents and a leading minus.
    qint64 m_customCents = 0;
    bool m_customNegative = false;

    QWidget* m_tileRow;
    QList<TipTile*> m_tiles;
    QLineEdit* m_customTip;
    TipTile* m_noTip;
};
