#include "ui/general/landscape_pos/pages/taking_order_page/widgets/counter_add_item_prompts.h"

#include <QVariantMap>

#include "ui/general/landscape_pos/pages/taking_order_page/dialog/custom_item_view.h"
#include "ui/general/landscape_pos/widgets/number_input_popup.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page_state.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace {

QCoro::Task<RouteResult> shown(PageContext context, Overlay* overlay)
{
    if (!context.overlays) {
        delete overlay;
        co_return RouteResult{};
    }
    auto asking = context.overlays->show(overlay);
    const RouteResult answer = co_await asking;  // unguarded: a free function; touches only the answer
    co_return answer;
}

}  // namespace

CounterAddItemPrompts::CounterAddItemPrompts(const PageContext& context, TakingOrderPageState* state, QString scaleTitle)
    : m_context(context), m_state(state), m_scaleTitle(std::move(scaleTitle))
{
}

void CounterAddItemPrompts::markInvalidLine(const QString& detailId)
{
    if (m_state) m_state->setInvalidDetailId(detailId);
}

QCoro::Task<bool> CounterAddItemPrompts::confirmSoldOut()
{
    auto* confirm =
        new ConfirmDialog(m_context, Translator::tr(QStringLiteral("notice")), Translator::tr(QStringLiteral("soldOut.content")));
    confirm->setDismissible(false);
    auto asking = shown(m_context, confirm);
    const RouteResult answer = co_await asking;  // unguarded: the add-item flow's prompt; no QObject
    co_return answer && answer->toBool();
}

QCoro::Task<std::optional<int>> CounterAddItemPrompts::quantity()
{
    auto asking =
        shown(m_context, new NumberInputPopup(m_context, Translator::tr(QStringLiteral("enterQuantity")), NumberInputPopup::Kind::Int));
    const RouteResult answer = co_await asking;  // unguarded: the add-item flow's prompt; no QObject
    if (!answer) co_return std::nullopt;
    co_return int(answer->toLongLong());
}

QCoro::Task<std::optional<AddItemPrompts::OpenItem>> CounterAddItemPrompts::openItem(QString itemName, double startPrice)
{
    auto asking = shown(m_context, new CustomItemView(m_context, itemName, Translator::tr(QStringLiteral("customItem.enterItemName")),
                                                      itemName, startPrice));
    const RouteResult answer = co_await asking;  // unguarded: the add-item flow's prompt; no QObject
    if (!answer) co_return std::nullopt;
    const QVariantMap given = answer->toMap();
    co_return OpenItem{given.value(QStringLiteral("name")).toString(), given.value(QStringLiteral("amount")).toDouble()};
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::openPrice()
{
    return number(new NumberInputPopup(m_context, Translator::tr(QStringLiteral("enterNewPrice")), NumberInputPopup::Kind::Money));
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::typedWeight(QString unit)
{
    return number(new NumberInputPopup(m_context,
                                       Translator::tr(QStringLiteral("enterWeight")) + QStringLiteral(" (") + unit + QStringLiteral(")"),
                                       NumberInputPopup::Kind::Double, 0));
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::scaleWeight(double pricePerUnit, QString unit)
{
    return number(new ReadScaleDialog(m_context, m_scaleTitle, pricePerUnit, unit, QStringLiteral("Cancel"), QStringLiteral("Confirm")));
}

QCoro::Task<std::optional<double>> CounterAddItemPrompts::number(Overlay* overlay)
{
    auto asking = shown(m_context, overlay);
    const RouteResult answer = co_await asking;  // unguarded: the add-item flow's prompt; no QObject
    if (!answer) co_return std::nullopt;
    co_return answer->toDouble();
}
