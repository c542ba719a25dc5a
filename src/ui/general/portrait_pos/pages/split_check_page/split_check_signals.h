#pragma once

// What the split-check page and the content of its mode share: one trigger per mode, whose every
// flip asks the content on screen to split, and the outcome the content hands back.

#include <memory>
#include <optional>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "providers/event_clock.h"

class SplitTrigger : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool value() const { return m_value; }
    // The content's listener runs inside the flip.
    void flip()
    {
        m_value = !m_value;
        emit changed();
    }

signals:
    void changed();

private:
    bool m_value = false;
};

// The last split result (kept until the page goes) and the attempt still on its way, if any. An
// attempt begins when a content's checks pass and its request is scheduled; requests merged by
// the debounce are one attempt, which ends when the latest of them ends.
class SplitOutcome : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isSplitSuccess() const { return m_success; }

    quint64 begin()
    {
        if (!m_pending) m_pending = std::make_shared<EventLatch>();
        return ++m_latest;
    }
    // `result` none: the attempt ended before any request (a check refused it, the content went).
    void finish(quint64 attempt, std::optional<bool> result)
    {
        if (result) m_success = *result;
        if (attempt != m_latest || !m_pending) return;
        std::exchange(m_pending, nullptr)->set(1);
    }
    // Set once the attempt under way ends; none when no attempt is under way.
    std::shared_ptr<EventLatch> pending() const { return m_pending; }

private:
    bool m_success = false;
    quint64 m_latest = 0;
    std::shared_ptr<EventLatch> m_pending;
};

namespace splitcheck {

// The debounce every content starts its request under, and its quiet time.
inline const QString kDebounceTag = QStringLiteral("split");
constexpr int kDebounceMs = 200;

// Awaits the split request and ends the attempt with its result (none: the content's checks
// stopped it); a request that failed on the way counts as refused (the order-server client has
// reported it).
QCoro::Task<> settle(QPointer<SplitOutcome> outcome, quint64 attempt, QCoro::Task<std::optional<bool>> request);

}  // namespace splitcheck
