#pragma once

// The dialogs the table-side root opens above every page: the "are you still there" question
// of self ordering and the notice that the order on this tablet was closed elsewhere.

#include <functional>
#include <memory>

#include "ui/shell/overlay_of.h"

class EventTimer;
class QLabel;
class PrimaryColorButton;

// Answers true on "yes"; the root closes it with false when nobody answered in time.
class TabletIdlePrompt : public OverlayOf<bool> {
    Q_OBJECT
public:
    explicit TabletIdlePrompt(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QLabel* m_text;
    class Button* m_yes;
};

// "OK (5s)" counts down once a second; the button runs `onOk`. The root closes it itself after
// its own timer.
class OrderClosedAlert : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kSeconds = 5;

    OrderClosedAlert(const PageContext& context, std::function<void()> onOk);
    ~OrderClosedAlert() override;
    QSize sizeHint() const override;
    int secondsLeft() const { return m_seconds; }

protected:
    void retranslate() override;

private:
    void tick();

    std::function<void()> m_onOk;
    std::shared_ptr<EventTimer> m_countdown;
    int m_seconds = kSeconds;
    QLabel* m_text;
    class Button* m_ok;
};
