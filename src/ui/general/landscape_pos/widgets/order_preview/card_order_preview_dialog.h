#pragma once

// The look at one card order (gift cards, certificates, memberships, house-account credit): who
// made it and when, its cards, the PAID or VOID stamp, its totals and payments, and a side bar
// that prints it here or hands void and tip adjust back to the opener.

#include <optional>

#include <QFont>
#include <QList>
#include <QMetaType>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "ui/shell/overlay_of.h"

class KORIconTextButton;

enum class OrderPreviewDialogSelection { VOID, TIP_ADJUST };
Q_DECLARE_METATYPE(OrderPreviewDialogSelection)

// The card order's lines: optionally the quantity, the card number and the amount, a thin rule
// under each; it scrolls.
class CardOrderDetailPreview : public QWidget {
    Q_OBJECT
public:
    CardOrderDetailPreview(const QList<CardOrderDetail>& details, bool showQuantity, QFont::Weight fontWeight,
                           QWidget* parent = nullptr);
};

class CardOrderPreviewDialog : public OverlayOf<OrderPreviewDialogSelection> {
    Q_OBJECT
public:
    static constexpr int kWidth = 470;
    static constexpr int kHeight = 560;
    static constexpr int kVoidGlyph = 0xF313;
    static constexpr int kPrintGlyph = 0xF2D5;
    static constexpr int kTipGlyph = 0xF2C5;

    explicit CardOrderPreviewDialog(const PageContext& context, CardOrder cardOrder);

    // Shows the dialog, which a tap outside closes without an answer.
    static QCoro::Task<std::optional<OrderPreviewDialogSelection>> ask(PageContext context, CardOrder cardOrder);
    using OverlayOf::ask;

    // Void is offered for a paid card order made less than 24 whole hours before `now`.
    static bool canVoid(const CardOrder& cardOrder, const DateTime& now);
    // Locks the card order, fetches the held one and prints it; the unlock is sent always.
    static QCoro::Task<> _printOrder(CardOrder cardOrder);

    const CardOrder& cardOrder() const { return m_cardOrder; }
    QSize sizeHint() const override { return {r(kWidth), r(kHeight)}; }

protected:
    void retranslate() override;

private:
    void build();
    KORIconTextButton* _buildSideBarButton(int glyph, const QString& label, std::function<void()> action);

    CardOrder m_cardOrder;
    QWidget* m_content = nullptr;
};
