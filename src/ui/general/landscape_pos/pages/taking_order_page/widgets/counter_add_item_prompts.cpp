#include "ui/general/landscape_pos/pages/taking_order_page/widgets/counter_add_item_prompts.h"

#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

CounterAddItemPrompts::CounterAddItemPrompts(const PageContext& context, TakingOrderPageState* state,
                                             QString scaleTitle)
    : m_context(context), m_state(state), m_scaleTitle(std::move(scaleTitle))
{
}

void CounterAddItemPrompts::markInvalidLine(const QString& detailId)
{
    if (m_state) m_state->setInvalidDetailId(detailId);
}

QCoro::Task<bool> CounterAddItemPrompts::confirmSoldOut()
{
    auto* confirm = new ConfirmDialog(m_context, Translator::tr(QStringLiteral("notice")),
                                      Translator::tr(QStringLiteral("soldOut.content")));
    confirm->setDismissible(false);
    auto asking = confirm->ask();
    const auto answer = co_await asking;  // unguarded: no this after the await; only the answer is read
    co_return answer&&* answer;
}

QCoro::Task<std::optional<int>> CounterAddItemPrompts::quantity()
{
    auto* popup =
        new NumberInputPopup(m_context, Translator::tr(QStringLiteral("enterQuantity")), NumberInputPopup::Kind::Int);
    auto asking = popup->ask();
    const auto answer = co_await asking;  // unguarded: no this after the await; only the answer is read
    if (!answer) co_return std::nullopt;
    co_return int(answer->number);
}

QCoro::Task<std::optional<AddItemPrompts::OpenItem>> CounterAddItemPrompts::openItem(QString itemName,
                                                                                     double startPrice)
{
    auto* view =
        new CustomItemView(m_context, itemName, QStringLiteral("customItem.enterItemName"), itemName, startPrice);
    auto asking = view->ask();
    const auto entry = co_await asking;  // unguarded: no this after the await; only the answer is read
    if (!entry) co_return std::nullopt;
    co_return AddItemPrompts::OpenItem{entry->name.trimmed(), entry->amount};
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::openPrice()
{
    return number(new NumberInputPopup(m_context, Translator::tr(QStringLiteral("enterNewPrice")),
                                       NumberInputPopup::Kind::Money));
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::typedWeight(QString unit)
{
    auto weighing = number(new NumberInputPopup(
        m_context, Translator::tr(QStringLiteral("enterWeight")) + QStringLiteral(" (") + unit + QStringLiteral(")"),
        NumberInputPopup::Kind::Double, {.initValue = 0.0}));
    const std::optional<double> weight =
        co_await weighing;  // unguarded: no this after the await; only the answer is read
    // The cancel icon hands back the starting 0: no weight, no line.
    if (!weight || *weight <= 0) co_return std::nullopt;
    co_return weight;
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::scaleWeight(double pricePerUnit, QString unit)
{
    auto* dialog = new ReadScaleDialog(m_context, m_scaleTitle, pricePerUnit, unit);
    return dialog->ask();
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::number(NumberInputPopup* popup)
{
    auto asking = popup->ask();
    const auto answer = co_await asking;  // unguarded: no this after the await; only the answer is read
    if (!answer) co_return std::nullopt;
    co_return answer->number;
}
