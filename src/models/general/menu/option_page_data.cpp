/*
 * Writes an options page as JSON and as text, both from one field table, so that the two outputs
 * cover the same fields.
 */
#include "models/general/menu/option_page_data.h"

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"
#include "models/record_impl.h"
#include "models/temporary/menu_menu_item_price.h"

namespace {
using KvSelf = OptionPageData;
const kv::FieldTable& fields()
{
    // Built once, on the first call, so it does not depend on the order in which other files set
    // up their statics.
    static const kv::FieldTable t("OptionPageData", {KV_FIELD(menuItem), KV_FIELD(variantGroup), KV_FIELD(priceList),
                                                     KV_FIELD(modifierGroup), KV_FIELD(comboSection), KV_FIELD(type)});
    return t;
}
}  // namespace

Json OptionPageData::toJson() const
{
    return kv::detail::writeRecord(*this, fields());
}

QString OptionPageData::toString() const
{
    return kv::detail::textRecord(*this, fields(), "OptionPageData");
}
