#pragma once

// Asks which shift a staff member clocks in on: a title band with a close button, one row per
// shift (its hours and the staff type it is for), and OK. A tap selects a shift; OK closes with
// the selected one and does nothing while none is; the close button closes with none. A tap
// outside does not close it.

#include <optional>

#include <QList>

#include "models/orvo/shift/shift.h"
#include "ui/shell/overlay_of.h"

class QAbstractButton;
class Button;
class DialogHeader;

class ShiftSelectionView : public OverlayOf<Shift> {
    Q_OBJECT
public:
    ShiftSelectionView(const PageContext& context, QList<Shift> shifts);

    // Shows the view and completes with the chosen shift.
    static QCoro::Task<std::optional<Shift>> show(PageContext context, QList<Shift> shifts);

    std::optional<int> selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void select(int index);

    QList<Shift> m_shifts;
    std::optional<int> m_selected;
    DialogHeader* m_header;
    QList<QAbstractButton*> m_rows;
    Button* m_ok;
};
