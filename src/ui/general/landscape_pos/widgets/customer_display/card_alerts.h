#pragma once

// The dialogs of the customer's card runs: the prompt shown while the card terminal works, and
// the card error alert, which closes itself after a while.

#include <memory>

#include <QString>

#include "ui/shell/overlay_of.h"

class EventTimer;

// A white box with a card icon in the given colour and "Please insert, swipe or tap your card";
// not closed by a tap outside. Whoever opens it closes it.
class CreditCardPageSwipeAlert : public OverlayOf<void> {
    Q_OBJECT
public:
    CreditCardPageSwipeAlert(const PageContext& context, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
};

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
