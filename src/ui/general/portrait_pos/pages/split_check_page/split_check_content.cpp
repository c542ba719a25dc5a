/*
 * Turns a flip of the mode's trigger into one debounced request and hands its result to the shared
 * outcome. The flip runs the subclass's onSplit; splitLater begins the attempt at once, before the
 * quiet time, so a wait can start right after the flip, and settle ends it when requestSplit is
 * done.
 */
#include "ui/general/portrait_pos/pages/split_check_page/split_check_content.h"

#include "ui/kit/debounce.h"
#include "ui/shell/overlay_host.h"

SplitCheckContent::SplitCheckContent(const PageContext& context, Order order, SplitTrigger* trigger,
                                     SplitOutcome* outcome, QWidget* parent)
    : Page(context, parent), m_order(std::move(order)), m_outcome(outcome)
{
    connect(trigger, &SplitTrigger::changed, this, [this] { onSplit(); });
}

SplitCheckContent::~SplitCheckContent()
{
    // A request still waiting for its debounce goes with the content: the page must not wait for it.
    if (m_outcome && m_attempt) m_outcome->finish(m_attempt, std::nullopt);
}

bool SplitCheckContent::itemsSent(bool dismissFirst)
{
    if (m_order.areItemsSent()) return true;
    if (dismissFirst) overlays().dismiss();
    overlays().showMessage(kUnsentMessage);
    return false;
}

void SplitCheckContent::splitLater()
{
    if (!m_outcome) return;
    m_attempt = m_outcome->begin();
    // Copied because another call overwrites m_attempt, and finish ends the wait only for the
    // latest number.
    const quint64 attempt = m_attempt;
    Debouncer::run(splitcheck::kDebounceTag, splitcheck::kDebounceMs, this, [this, attempt] {
        run([this, attempt] { return splitcheck::settle(m_outcome, attempt, requestSplit()); }, {}, {},
            {.what = QStringLiteral("split check")});
    });
}
