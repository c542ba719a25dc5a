#pragma once

// Asks which shift a staff member clocks in on: one row per shift, and a cancel button. A tap
// outside does not close it; it closes with the shift tapped, or with none on cancel.

#include <QList>

#include "models/orvo/shift/shift.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class Button;

class ShiftSelectionView : public OverlayOf<Shift> {
    Q_OBJECT
public:
    ShiftSelectionView(const PageContext& context, QList<Shift> shifts);

    // Shows the view and completes with the chosen shift.
    static QCoro::Task<std::optional<Shift>> show(PageContext context, QList<Shift> shifts);

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    Button* m_cancel;
};
