#pragma once

// Tells the cashier the MagTek reader was reconnected after it reported "disconnected"; the
// payment has to be started again. Closed only by "Continuous".

#include "ui/shell/overlay_of.h"

class QLabel;
class SimpleButton;

class MagtekDiscounnectAlert : public OverlayOf<void> {
    Q_OBJECT
public:
    static inline const QString kMessage =
        QStringLiteral("Magtek card reader reconnected. Please try your payment again.");
    static inline const QString kDebounceTag = QStringLiteral("reloadOperation");
    static constexpr int kDebounceMs = 200;

    explicit MagtekDiscounnectAlert(const PageContext& context);

    void _onContinuous();
    QSize sizeHint() const override;

private:
    QLabel* m_message;
    SimpleButton* m_continuous;
};
