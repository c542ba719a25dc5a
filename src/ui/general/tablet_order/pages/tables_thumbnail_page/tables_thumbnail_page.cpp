/*
 * Hosts the table picker as a routed page: the caller's options are moved into the view, which
 * fills the page without margins.
 */
#include "ui/general/tablet_order/pages/tables_thumbnail_page/tables_thumbnail_page.h"

#include <QBoxLayout>

TablesThumbnailPage::TablesThumbnailPage(const PageContext& context, TablesThumbnailOptions options) : Page(context)
{
    setObjectName(QStringLiteral("TablesThumbnailPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new TablesThumbnailView(context, std::move(options), this);
    column->addWidget(m_view);
}
