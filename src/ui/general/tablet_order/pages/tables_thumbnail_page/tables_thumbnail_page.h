#pragma once

// The table picker as the page of its route.

#include "ui/general/tablet_order/widgets/tables/tables_thumbnail.h"
#include "ui/kit/page.h"

class TablesThumbnailPage : public Page {
    Q_OBJECT
public:
    TablesThumbnailPage(const PageContext& context, TablesThumbnailOptions options);
    TablesThumbnailView* view() const { return m_view; }

private:
    TablesThumbnailView* m_view;
};
