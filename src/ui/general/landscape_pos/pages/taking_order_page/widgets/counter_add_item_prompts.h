#pragma once

#include <QPointer>
#include <QString>

#include "services/flows/add_item_flow.h"
#include "ui/kit/page_context.h"

class NumberInputPopup;
class TakingOrderPageState;

// The add flow's prompts as the counter POS draws them, over the page's overlays. Nothing here
// touches a widget after a wait.
class CounterAddItemPrompts : public AddItemPrompts {
public:
    // `scaleTitle` heads the scale dialog (the menu and the combo sections word it apart).
    CounterAddItemPrompts(const PageContext& context, TakingOrderPageState* state, QString scaleTitle);

    void markInvalidLine(const QString& detailId) override;
    QCoro::Task<bool> confirmSoldOut() override;
    QCoro::Task<std::optional<int>> quantity() override;
    QCoro::Task<std::optional<OpenItem>> openItem(QString itemName, double startPrice) override;
    QCoro::Task<std::optional<double>> openPrice() override;
    QCoro::Task<std::optional<double>> typedWeight(QString unit) override;
    QCoro::Task<std::optional<double>> scaleWeight(double pricePerUnit, QString unit) override;

private:
    // The number the popup closes with; none when it was cancelled.
    QCoro::Task<std::optional<double>> number(NumberInputPopup* popup);

    PageContext m_context;
    QPointer<TakingOrderPageState> m_state;
    QString m_scaleTitle;
};
