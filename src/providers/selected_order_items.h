#pragma once

#include <memory>
#include <optional>
#include <typeinfo>

#include <QHash>
#include <QList>
#include <QString>

#include "models/selected_detail_item/selected_detail_item.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "platform/provider/provider.h"
#include "services/orvo/order_entry_state.h"

enum class SelectionMode { SINGLE, MULTI };

// "SelectionMode.SINGLE" or "SelectionMode.MULTI".
QString selectionModeText(SelectionMode mode);

// The selection of the order-entry pages: entries in the order they were selected, at most one
// per id. Every change also leaves the modifier mode and, for one selected line, moves the seat
// number to that line's seat.
class SelectedOrderItems : public Notifier<QList<SelectedOrderItem>> {
public:
    QList<SelectedOrderItem> build() override;

    SelectionMode mode() const { return m_mode; }

    void replaceSelectionWithOne(const SelectedOrderItem& entry);
    void addToSelection(const SelectedOrderItem& entry);
    void removeFromSelection(const SelectedOrderItem& entry);
    void toggleToSelection(const SelectedOrderItem& entry);
    void addAllToSelection(const QList<SelectedOrderItem>& entries);
    void clearSelection();
    void resetSelection();
    bool isSelected(const QString& id) const;
    QList<SelectedOrderItem> getSelectionOfType(const QString& kind) const;
    void setSelectionMode(SelectionMode mode);
    void toggleSelectionMode();

    // The newest record the order list drew for an entry, held weakly: it reads as none once
    // the order it belongs to is gone. Records come as aliases into the shared order.
    template <class Record>
    void upsertReference(const QString& id, const std::shared_ptr<const Record>& record)
    {
        m_references.insert(id, Reference{record, &typeid(Record)});
    }
    template <class Record>
    std::shared_ptr<const Record> reference(const QString& id) const
    {
        const auto it = m_references.constFind(id);
        if (it == m_references.constEnd() || *it->type != typeid(Record)) return nullptr;
        return std::static_pointer_cast<const Record>(it->record.lock());
    }

private:
    struct Reference {
        std::weak_ptr<const void> record;
        const std::type_info* type = nullptr;
    };

    qsizetype indexOf(const QString& id) const;
    void updateState();

    QList<SelectedOrderItem> m_selection;
    QHash<QString, Reference> m_references;
    SelectionMode m_mode = SelectionMode::SINGLE;
};

extern const NotifierProvider<SelectedOrderItems> selectedOrderItemsProvider;
