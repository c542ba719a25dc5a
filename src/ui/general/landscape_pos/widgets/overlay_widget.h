#pragma once

// The full-screen layer of the counter POS above its pages and dialogs (below the busy overlay),
// fed by `overlayProvider`: empty, it is hidden and every touch reaches the page; set, it dims
// the whole screen, takes every touch and shows the described view in the middle.

#include <optional>

#include <QPointer>
#include <QWidget>

#include "platform/ui_feedback.h"

class ProviderContainer;
class QLabel;

// An icon tile: a `KorIcons` glyph over a caption.
class KORIconWidget : public QWidget {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("KORIconWidget");
    // The glyphs the payment pages show: a card while the terminal completes a payment, a
    // printer while a receipt prints.
    static constexpr int kCardGlyph = 0xF3AF;
    static constexpr int kPrinterGlyph = 0xF3B0;

    KORIconWidget(int codePoint, const QString& label, QWidget* parent = nullptr);

    // The description pages put into `overlayProvider` to show this tile.
    static OverlayRequest request(int codePoint, const QString& label);

    int codePoint() const { return m_codePoint; }
    QString label() const;
    QSize sizeHint() const override;

private:
    int m_codePoint;
    QLabel* m_label;
};

class OverlayWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarrierAlpha = 180;

    // Covers `parent` (the window's content, holding the pages and the overlay host's layers).
    OverlayWidget(ProviderContainer& container, QWidget* parent);

    // The view shown for the current value; none while the value is empty or of an unknown kind.
    QWidget* content() const { return m_content.data(); }
    // Back above the dialogs (and under the busy overlay); the window calls it whenever a
    // dialog opens or the busy overlay changes.
    void keepOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void present(const std::optional<OverlayRequest>& request);
    void layOut();

    QPointer<ProviderContainer> m_container;
    QPointer<QWidget> m_content;
};
