#pragma once

// Names an order carries itself (the order server writes each one's "displayName"), for a screen
// that has no store configuration to look them up in, such as a display that has not received
// one yet. Each falls back to the record's own name field, then to the empty text.

#include <QString>

struct OrderDetail;
struct OrderComboDetail;
struct OrderModifierDetail;
struct OrderSpecialRequest;
struct OrderModifierSpecialRequest;

namespace carried {

QString name(const OrderDetail& line);
// As the get…DetailString() functions: the name, its amount when above 0, its quantity from 2.
QString detailString(const OrderComboDetail& combo);
QString detailString(const OrderModifierDetail& modifier);
QString detailString(const OrderSpecialRequest& request);
QString detailString(const OrderModifierSpecialRequest& request);

}  // namespace carried
