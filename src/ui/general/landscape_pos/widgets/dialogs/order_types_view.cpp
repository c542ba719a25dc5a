/*
 * Offers a list of order types on top of ChoiceListView, which gets its names, keys and sizes from
 * typesLook(). The constructor turns the types into labels, and confirm() maps the chosen index
 * back to the untranslated type in m_types.
 */
#include "ui/general/landscape_pos/widgets/dialogs/order_types_view.h"

#include <algorithm>

#include "constants/order_constants.h"
#include "models/orvo/data/data.h"

namespace {
ChoiceListView::Look typesLook()
{
    ChoiceListView::Look look;
    look.name = QStringLiteral("OrderTypesDialog");
    look.titleKey = QStringLiteral("orderType");
    look.confirmKey = QStringLiteral("OK");
    look.listName = QStringLiteral("OrderTypesList");
    look.confirmName = QStringLiteral("OrderTypesOkButton");
    look.width = 400;
    look.minListHeight = 100;
    look.maxListHeight = 360;
    return look;
}
}  // namespace

QString OrderTypesView::label(const QString& orderType, bool hasDineIn)
{
    return OrderConstants::translateOrderType(orderType, hasDineIn);
}

OrderTypesView::OrderTypesView(const PageContext& context, QStringList orderTypes)
    : OverlayOf(context, typesLook()), m_types(std::move(orderTypes))
{
    setDismissible(true);
    const auto data = storeData();
    const bool hasDineIn =
        data && std::any_of(data->floorSections.begin(), data->floorSections.end(), [](const FloorSection& s) {
            return s.floorType.value_or(QString()) == QLatin1String("dinein");
        });
    QStringList labels;
    for (const QString& type : m_types) labels << label(type, hasDineIn);
    // Labels and m_types share their indexes, so m_types must not be reordered after this.
    setChoices(labels, [this](int i) { return buttonName(m_types[i]); });
}

void OrderTypesView::confirm()
{
    if (chosen()) answer(m_types.value(*chosen()));
}
