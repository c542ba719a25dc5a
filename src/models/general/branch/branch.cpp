/*
 * Lists the members of AdImage and Branch for the record macros and implements Branch's two
 * helpers: one builds a branch from its identifying values, the other joins its address parts.
 */
#include "models/general/branch/branch.h"

#include "models/record_impl.h"

KV_RECORD(AdImage, KV_FIELD(branchId), KV_FIELD(imageId), KV_FIELD(image), KV_FIELD(adImageType))

KV_RECORD(Branch, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(street), KV_FIELD(city), KV_FIELD(state),
          KV_FIELD(country), KV_FIELD(zip), KV_FIELD(website), KV_FIELD(email), KV_FIELD(phone), KV_FIELD(fax),
          KV_FIELD(imageID), KV_FIELD(status), KV_FIELD(isParent), KV_FIELD(isDeleted), KV_FIELD(doAutoCloseout),
          KV_FIELD(autoCloseOutTime), KV_FIELD(isThisBranch), KV_FIELD(mid), KV_FIELD(latitude), KV_FIELD(longitude),
          KV_FIELD(adImages))

Branch Branch::make(std::optional<QString> companyID, std::optional<QString> id, std::optional<QString> name)
{
    Branch b;
    b.companyID = std::move(companyID);
    b.id = std::move(id);
    b.name = std::move(name);
    return b;
}

QString Branch::getFormattedAddress() const
{
    QStringList parts;
    // Pointers spare a copy of each optional. With street "1 Elm St", no city, state "NY" and zip
    // "10001" the result is "1 Elm St, NY, 10001"; with no usable part it is an empty string.
    for (const auto* part : {&street, &city, &state, &zip}) {
        if (*part && !(*part)->isEmpty()) parts << **part;
    }
    return parts.join(QStringLiteral(", "));
}
