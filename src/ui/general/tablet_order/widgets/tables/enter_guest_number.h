#pragma once

// The party-size entry of the guest-facing screens.

#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
struct VirtualNumberKey;

// Closes with the digits typed ("" when none) on confirm, or "0" from the close button.
class EnterGuestNumber : public OverlayOf<QString> {
    Q_OBJECT
public:
    explicit EnterGuestNumber(const PageContext& context);

    QString entry() const;
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void onKey(const VirtualNumberKey& key);

    QLabel* m_title;
    QLineEdit* m_entry;
    class Button* m_confirm;
};
