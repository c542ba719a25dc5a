/*
 * Offers a list of table types as buttons and answers with the type text behind the chosen one.
 * The buttons show capitalised labels built in the same order as m_types, so the chosen index
 * leads back to the untouched text.
 */
#include "ui/general/landscape_pos/widgets/dialogs/table_types_view.h"

namespace {
ChoiceListView::Look tableTypesLook()
{
    ChoiceListView::Look look;
    look.name = QStringLiteral("EnterTypeDialog");
    look.titleKey = QStringLiteral("editFloor.enterType");
    look.confirmKey = QStringLiteral("OK");
    look.listName = QStringLiteral("EnterTypeListView");
    look.confirmName = QStringLiteral("EnterTypeOkButton");
    look.width = 400;
    look.minListHeight = 100;
    look.maxListHeight = 400;
    look.fullWidthConfirm = true;
    return look;
}
}  // namespace

QString TableTypesView::label(const QString& tableType)
{
    return tableType.left(1).toUpper() + tableType.mid(1);
}

TableTypesView::TableTypesView(const PageContext& context, QStringList tableTypes)
    : OverlayOf(context, tableTypesLook()), m_types(std::move(tableTypes))
{
    setDismissible(true);
    QStringList labels;
    for (const QString& type : m_types) labels << label(type);
    // Every type button carries the same name.
    setChoices(labels, [](int) { return QStringLiteral("EnterTypeButton"); });
}

void TableTypesView::confirm()
{
    // value() yields an empty text for an index outside the list, the same answer as for no
    // choice.
    answer(chosen() ? m_types.value(*chosen()) : QString());
}
