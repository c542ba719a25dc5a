#pragma once

#include <QStringList>

#include "ui/general/landscape_pos/widgets/dialogs/choice_list_view.h"
#include "ui/shell/overlay_of.h"

// The floor plan's table types, one button each ("booth" reads "Booth"). "OK" closes with the
// chosen name as given, or with an empty text when none is chosen.
class TableTypesView : public OverlayOf<QString, ChoiceListView> {
    Q_OBJECT
public:
    TableTypesView(const PageContext& context, QStringList tableTypes);

    // The first letter upper-cased, the rest as it is.
    static QString label(const QString& tableType);

protected:
    void confirm() override;

private:
    QStringList m_types;
};
