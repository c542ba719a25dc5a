#pragma once

// Asked by the order server to reload the store configuration, the counter POS counts down 15
// seconds and then reloads by itself; the user may reload at once or decline. Both buttons and
// the countdown's own request go through one debounce, so only the last request runs.

#include <memory>

#include "ui/shell/overlay_of.h"

class Button;
class QLabel;
class EventTimer;

class ReloadPosRequestPopup : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kSeconds = 15;
    static constexpr int kTickMs = 1000;
    static constexpr int kDebounceMs = 200;
    static inline const QString kDebounceTag = QStringLiteral("reloadOperation");

    explicit ReloadPosRequestPopup(const PageContext& context);
    ~ReloadPosRequestPopup() override;

    int secondsLeft() const { return m_secondsLeft; }
    bool isCounting() const;

    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    void tick();
    void confirm();
    void cancel();
    void stopCountdown();

    int m_secondsLeft = kSeconds;
    std::shared_ptr<EventTimer> m_countdown;
    QLabel* m_title;
    QLabel* m_content;
    Button* m_cancel;
    Button* m_confirm;
};
