#include "models/general/branch/branch.h"

#include "models/record_impl.h"

KV_RECORD(AdImage,
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(imageId, "imageId"),
          KV_FIELD(image, "image"),
          KV_FIELD(adImageType, "adImageType"))

KV_RECORD(Branch,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(name, "name"),
          KV_FIELD(street, "street"),
          KV_FIELD(city, "city"),
          KV_FIELD(state, "state"),
          KV_FIELD(country, "country"),
          KV_FIELD(zip, "zip"),
          KV_FIELD(website, "website"),
          KV_FIELD(email, "email"),
          KV_FIELD(phone, "phone"),
          KV_FIELD(fax, "fax"),
          KV_FIELD(imageID, "imageID"),
          KV_FIELD(status, "status"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(doAutoCloseout, "doAutoCloseout"),
          KV_FIELD(autoCloseOutTime, "autoCloseOutTime"),
          KV_FIELD(isThisBranch, "isThisBranch"),
          KV_FIELD(mid, "mid"),
          KV_FIELD(latitude, "latitude"),
          KV_FIELD(longitude, "longitude"),
          KV_FIELD(adImages, "adImages"))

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
    for (const auto* part : {&street, &city, &state, &zip}) {
        if (*part && !(*part)->isEmpty()) parts << **part;
    }
    return parts.join(QStringLiteral(", "));
}
