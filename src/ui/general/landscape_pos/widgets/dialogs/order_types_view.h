#pragma once

#include <QStringList>

#include "ui/general/landscape_pos/widgets/dialogs/choice_list_view.h"
#include "ui/shell/overlay_of.h"

// Order types as the order server spells them ("to go", "pickup", "delivery", "stay"), one
// button each in the given order, labelled in the current language ("stay" reads "Dine In" in a
// store with a dine-in floor). "OK" closes with the chosen type as given; nothing chosen, it
// does nothing.
class OrderTypesView : public OverlayOf<QString, ChoiceListView> {
    Q_OBJECT
public:
    OrderTypesView(const PageContext& context, QStringList orderTypes);

    // A type's label; `hasDineIn`: the store has a floor section of type "dinein".
    static QString label(const QString& orderType, bool hasDineIn);
    static QString buttonName(const QString& orderType) { return QStringLiteral("OrderTypesButton_") + orderType; }

protected:
    void confirm() override;

private:
    QStringList m_types;
};
