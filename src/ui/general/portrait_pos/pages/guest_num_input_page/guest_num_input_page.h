#pragma once

// The handheld's guest count ("/guest-num-input"): digits up to 100 on the round keypad; confirm
// closes the page with the count, the back item with nothing.

#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/page.h"

class QLabel;
class ConfirmNumberPad;

class GuestNumInputPage : public Page {
    Q_OBJECT
public:
    static inline const QString kThrottleTag = QStringLiteral("enterNumOfGuest");
    static constexpr int kThrottleMs = 2000;
    static constexpr int kMaxGuests = 100;

    GuestNumInputPage(const PageContext& context, GuestNumInputRouteArgs args);

    const QString& typed() const { return m_typed; }
    // The text after digit d: leading zeros gone, never above 100.
    static QString afterDigit(const QString& typed, const QString& digit);

protected:
    void retranslate() override;

private:
    void setTyped(QString typed);
    void confirm();

    GuestNumInputRouteArgs m_args;
    QString m_typed;
    QLabel* m_title;
    QLabel* m_count;
    ConfirmNumberPad* m_pad;
};
