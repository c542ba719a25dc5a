#pragma once

#include <optional>

#include <QList>
#include <QString>

struct OrderDetail;
struct OrderComboDetail;
struct OrderModifierDetail;
struct OrderSpecialRequest;
struct OrderModifierSpecialRequest;

// One selected entry of the order list (a line, break line, combo line, modifier or special
// request), identified by its id and the ids of the entries above it.
struct SelectedOrderItem {
    std::optional<int> seatNumber;  // lines and break lines only
    QString id;
    std::optional<QString> parentIds;  // outermost first, joined with ","
    QString type;
    std::optional<int> menuId;
    std::optional<int> itemId;
    std::optional<int> parentItemId;

    // The line's id must be present (the order server always gives one).
    static SelectedOrderItem fromOrderDetail(int seatNumber, const OrderDetail& detail);
    static SelectedOrderItem fromOrderComboDetail(const QString& parentIds, int parentItemId,
                                                  const OrderComboDetail& combo);
    static SelectedOrderItem fromModifier(const QString& parentIds, int parentItemId,
                                          const OrderModifierDetail& modifier);
    static SelectedOrderItem fromDetailSpecialRequest(const QString& parentIds, int parentItemId,
                                                      const OrderSpecialRequest& request);
    static SelectedOrderItem fromModifierSpecialRequest(const QString& parentIds, int parentItemId,
                                                        const OrderModifierSpecialRequest& request);

    std::optional<QString> getTopLevelParent() const;
    // True when `id` is one of the whole identifiers of parentIds.
    bool isParent(const QString& id) const;
    // The entry's path for requests: parentIds, a comma and id; id alone for a line.
    QString path() const;
};

class SelectedItemUtils {
public:
    // Which kinds a selection holds: 2 break line, 4 line, 8 combo line, 16 modifier,
    // 32 special request; 1 when none of them.
    static int getSelectionCode(const QList<SelectedOrderItem>& selection);
};
