/*
 * Shows the current value of `overlayProvider` as one pinned overlay over the whole screen. The
 * presenter reads the value when it is built and again on each change, and closes the old overlay
 * before it opens another. The request's kind selects the view: an icon tile is placed in a
 * covering overlay that centres it, while the payment popup is an overlay itself.
 */
#include "ui/general/landscape_pos/widgets/overlay_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "ui/general/landscape_pos/widgets/payment_process_popup.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/icons.h"
#include "ui/kit/overlay.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_of.h"
#include "utils/log_service.h"

// ---- KORIconWidget ----

KORIconWidget::KORIconWidget(int codePoint, const QString& label, QWidget* parent)
    : QWidget(parent), m_codePoint(codePoint)
{
    setObjectName(QStringLiteral("KORIconWidget"));
    setKind(this, "card");
    // Runs before `m_label` exists, so `sizeHint()` must not depend on the label. The size is
    // fixed at the scale in force now.
    setFixedSize(sizeHint());
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("KORIconWidgetIcon"));
    const int side = std::max(1, qRound(kit::spf(100)));
    icon->setPixmap(icons::korGlyph(codePoint, side, currentTheme().primaryDark));
    icon->setFixedSize(side, side);
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("KORIconWidgetLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    setTextLook(m_label, kit::black, 24);
    // Spread evenly over the tile's height.
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_label);
    column->addStretch(1);
}

// `present()` reads these same two keys back; a misspelt key would quietly give the glyph 0 or an
// empty caption.
OverlayRequest KORIconWidget::request(int codePoint, const QString& label)
{
    return OverlayRequest{kKind,
                          QVariantMap{{QStringLiteral("codePoint"), codePoint}, {QStringLiteral("label"), label}}};
}

QString KORIconWidget::label() const
{
    return m_label->text();
}

QSize KORIconWidget::sizeHint() const
{
    return {qRound(kit::wf(520)), qRound(kit::hf(240))};
}

// ---- OverlayPresenter ----

namespace {

// The whole screen, with the view in its middle; without a view it is only the cover.
class ProvidedOverlay : public OverlayOf<void> {
public:
    explicit ProvidedOverlay(const PageContext& context) : OverlayOf<void>(context)
    {
        setObjectName(QStringLiteral("OverlayWidget"));
        setPlacement(Placement::Fill);
    }

    void setContent(QWidget* content)
    {
        m_content = content;
        content->setParent(this);
        // Places the content for the size the cover has now; `resizeEvent` places it again once
        // the cover gets its real one.
        layOut();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        OverlayOf<void>::resizeEvent(event);
        layOut();
    }

private:
    void layOut()
    {
        if (!m_content) return;
        // A hint of 520 x 240 on a cover of 1280 x 800 lands at (380, 280).
        const QSize s = m_content->sizeHint().boundedTo(size());
        m_content->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    }

    QPointer<QWidget> m_content;
};

}  // namespace

OverlayPresenter::OverlayPresenter(const PageContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    // `watch` also returns the current value, so a request set before the presenter existed is
    // shown as well.
    present(context.container->watch(overlayProvider, this,
                                     [this](const std::optional<OverlayRequest>& request) { present(request); }));
}

OverlayPresenter::~OverlayPresenter()
{
    // The overlay is opened in the window's host and is no child of the presenter, so it has to be
    // taken down here.
    close();
}

void OverlayPresenter::close()
{
    // Gone at once, as the value that described it: the next value's view replaces it.
    if (m_overlay) m_overlay->finish();
    // The guarded pointer is read again after `finish()`: had that destroyed the overlay, this
    // would delete null, which does nothing.
    delete m_overlay.data();
    m_content = nullptr;
}

void OverlayPresenter::present(const std::optional<OverlayRequest>& request)
{
    // Comes before the early return, so an empty value takes the shown overlay away, and
    // `m_content` starts out null for an unknown kind.
    close();
    if (!request || !m_context.overlays) return;
    Overlay* overlay = nullptr;
    if (request->kind == KORIconWidget::kKind) {
        auto* cover = new ProvidedOverlay(m_context);
        m_content = new KORIconWidget(request->arguments.value(QStringLiteral("codePoint")).toInt(),
                                      request->arguments.value(QStringLiteral("label")).toString());
        // Makes the tile a child of the cover, so it is destroyed together with it.
        cover->setContent(m_content);
        overlay = cover;
    } else if (request->kind == PaymentProcessPopup::kKind) {
        overlay = new PaymentProcessPopup(m_context);
        // The popup is its own view, so `content()` and `overlay()` give the same object here.
        m_content = overlay;
    } else {
        // Still a cover: the page under it must not be touched while something is meant to show.
        LogService::error(QStringLiteral("no overlay view for kind ") + request->kind);
        overlay = new ProvidedOverlay(m_context);
    }
    overlay->setPinned(true);
    QColor barrier = kit::black;
    // 180 of 255 is about 71 percent black: a white page behind it shows as a grey of about 75.
    barrier.setAlpha(kBarrierAlpha);
    overlay->setBarrierColor(barrier);
    m_overlay = overlay;
    m_context.overlays->open(overlay);
}
