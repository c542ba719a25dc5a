#pragma once

// The counter POS's full-screen overlay, fed by `overlayProvider`, and the views it shows.

#include <optional>

#include <QPointer>
#include <QWidget>

#include "platform/ui_feedback.h"
#include "ui/kit/page_context.h"

class Overlay;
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

// Shows what `overlayProvider` describes as a pinned overlay of the window's host: it dims the
// whole screen, takes every touch and shows the described view in the middle, above the pages
// and every dialog (also those opened after it) and below the busy layer. Cleared, it closes.
class OverlayPresenter : public QObject {
    Q_OBJECT
public:
    static constexpr int kBarrierAlpha = 180;

    OverlayPresenter(const PageContext& context, QObject* parent);
    ~OverlayPresenter() override;

    // The overlay shown for the current value; none while the value is empty.
    Overlay* overlay() const { return m_overlay.data(); }
    // The view it shows; none while the value is empty or of an unknown kind.
    QWidget* content() const { return m_content.data(); }

private:
    void present(const std::optional<OverlayRequest>& request);
    void close();

    PageContext m_context;
    QPointer<Overlay> m_overlay;
    QPointer<QWidget> m_content;
};
