#pragma once

// The e-menu's promotion-code dialog: applies a typed code to the order being edited, or removes
// the one it carries. The order server decides; a refusal's reason shows under the field.

#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class Button;
class QLabel;
class QLineEdit;

class EMenuV1TabletOrderMenuPagePromoCode : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr auto kCannotApply = "Promotion cannot be applied";

    explicit EMenuV1TabletOrderMenuPagePromoCode(const PageContext& context);
    QSize sizeHint() const override;

    QLineEdit* field() const { return m_field; }
    QString errorText() const { return m_error; }
    // True while the second button removes rather than applies.
    bool removes() const;

    void onApply();

    // The reason a failed application carries, as the guest reads it.
    static QString refusalText(const QString& failure);

protected:
    void retranslate() override;

private:
    QCoro::Task<> apply(QString code);
    QCoro::Task<> remove();
    QString heldCode() const;
    void redraw();

    QString m_error;
    QLabel* m_title;
    QLineEdit* m_field;
    QLabel* m_errorLabel;
    Button* m_cancel;
    Button* m_apply;
};

namespace emenu {
// Opens the promotion-code dialog over the window and completes once it has closed.
QCoro::Task<> showPromotionCode(const PageContext& context);
}  // namespace emenu
