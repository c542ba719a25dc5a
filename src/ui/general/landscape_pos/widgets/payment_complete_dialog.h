#pragma once

// The close of a finished payment: the order's total, what was paid, the tender and the change
// to hand back, and what happens next (print, done, or for a table order leave it seated or
// clear it). A tap outside does not close it.

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

enum class PaymentCompleteDialogSelection { PRINT, DONE, CLEAR_TABLE };

class PaymentCompleteDialog : public OverlayOf<PaymentCompleteDialogSelection> {
    Q_OBJECT
public:
    struct Inputs {
        double total = 0;
        double paid = 0;
        std::optional<QString> paymentType;
        double change = 0;
        bool showClearTable = false;
    };

    PaymentCompleteDialog(const PageContext& context, Inputs inputs);

    // Shows the dialog and hands back the answer (none only when it was closed from outside).
    static QCoro::Task<std::optional<PaymentCompleteDialogSelection>> ask(PageContext context, Inputs inputs);
    using OverlayOf::ask;

    const Inputs& inputs() const { return m_inputs; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Inputs m_inputs;
    class QLabel* m_title;
    QList<std::pair<QLabel*, QString>> m_labels;  // label and its translation key
    QLabel* m_paymentType;
    QLabel* m_change;
    class KORIconTextButton* m_print;
    class Button* m_done;
    class Button* m_clearTable = nullptr;
};
