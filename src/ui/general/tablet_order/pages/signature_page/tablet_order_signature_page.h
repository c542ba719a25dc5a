#pragma once

#include <memory>

#include <optional>

#include <qcorotask.h>

#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"

class Button;
class QLabel;
class SignatureController;

// "/signature": the guest signs for the approved card payment; Done records it with the
// signature. A record that fails leaves the approval held: the guest is sent to staff and Done
// records the same approval again, with no second charge.
class TabletOrderSignaturePage : public Page {
    Q_OBJECT
public:
    TabletOrderSignaturePage(const PageContext& context, std::optional<double> tips);

    SignatureController* controller() const { return m_controller; }
    QString totalText() const;

protected:
    void retranslate() override;

private:
    void done();
    QCoro::Task<> complete();

    std::optional<double> m_tips;
    bool m_completing = false;
    // The window's busy mask from the tap until the approval is recorded or refused.
    BusyHold m_busy;
    SignatureController* m_controller;
    QLabel* m_total;
    QLabel* m_signHere;
    Button* m_done;
};
