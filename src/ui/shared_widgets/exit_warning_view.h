#pragma once

#include <functional>

#include "ui/shell/overlay_of.h"

class QLabel;

// Staff may quit the program from the settings pages of the guest-facing roles.
class ExitWarningView : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit ExitWarningView(const PageContext& context);

    QSize sizeHint() const override;
    // Ends the program; tests put a stand-in here.
    static std::function<void()>& quitAction();

protected:
    void retranslate() override;

private:
    QLabel* m_message;
    class Button* m_cancel;
    class Button* m_exit;
};
