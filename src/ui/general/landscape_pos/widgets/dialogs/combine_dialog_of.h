#pragma once

// What the combine dialogs share beside their list: the order the rows go into, the rows loaded
// once when the dialog opens and "done" answering the records chosen. A dialog says where its
// rows come from and how a row reads.

#include <exception>

#include <QList>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_list_view.h"
#include "ui/kit/guarded.h"
#include "ui/shell/overlay_of.h"

template <class Row>
class CombineDialogOf : public OverlayOf<QList<Row>, CombineListView> {
public:
    const QList<Row>& offeredRows() const { return m_offered; }
    bool isLoaded() const { return m_loaded; }

protected:
    CombineDialogOf(const PageContext& context, CombineListView::Look look, Order order)
        : OverlayOf<QList<Row>, CombineListView>(context, std::move(look)), m_order(std::move(order))
    {
    }

    // Called by the dialog's own constructor: the load asks the dialog for its rows.
    void startLoad(const QString& what)
    {
        this->run([this] { return load(); }, {}, {}, {.what = what});
    }
    virtual QCoro::Task<QList<Row>> fetchOffered() = 0;
    virtual QStringList cellsOf(const Row& row) const = 0;

    void done() override { this->answer(this->chosenOf(m_offered)); }

    Order m_order;

private:
    QCoro::Task<> load()
    {
        try {
            auto fetching = fetchOffered();
            m_offered = co_await guardedBy(this, fetching);
        } catch (const std::exception&) {
            // Reported by the order-server client; "done" answers an empty list.
            m_offered.clear();
        }
        m_loaded = true;
        QList<QStringList> cells;
        for (const Row& row : m_offered) cells.append(cellsOf(row));
        this->setRows(cells);
    }

    QList<Row> m_offered;
    bool m_loaded = false;
};
