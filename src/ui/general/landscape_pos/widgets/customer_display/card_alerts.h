#pragma once

// The card error alert of the customer's card runs, which closes itself after a while; the
// prompt while the terminal works is the shared one (ui/shared_widgets/card_swipe_alert.h).

#include <memory>

#include <QString>

#include "ui/shared_widgets/card_swipe_alert.h"
#include "ui/shell/overlay_of.h"

class EventTimer;

// A white box with corners of 10: the picture "assets/images/<icon>.png" and the message below
// it (a translation key, or a text shown as given). Closes itself `closeAfterMs` after it is
// built; not closed by a tap outside.
class SecondaryScreenCreditCardErrorAlert : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 5000;

    SecondaryScreenCreditCardErrorAlert(const PageContext& context, const QString& iconName, const QString& message,
                                        int closeAfterMs = kCloseAfterMs);
    ~SecondaryScreenCreditCardErrorAlert() override;

    QString messageText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class QLabel* m_message;
    std::shared_ptr<EventTimer> m_timer;
};
