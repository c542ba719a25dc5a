#include "models/general/customer/customer.h"

#include "models/record_impl.h"

KV_RECORD(PhoneNumber,
          KV_FIELD(id, "id"),
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(phone, "phone"),
          KV_FIELD(extension, "extension"))

KV_RECORD(CustomerAddress,
          KV_FIELD(id, "id"),
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(street, "street"),
          KV_FIELD(city, "city"),
          KV_FIELD(state, "state"),
          KV_FIELD(postalCode, "postalCode"),
          KV_FIELD(latitude, "latitude"),
          KV_FIELD(longitude, "longitude"),
          KV_FIELD(organization, "organization"),
          KV_FIELD(address2, "address2"),
          KV_FIELD(index, "index"))

KV_RECORD(CustomerMembership,
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(referralID, "referralID"),
          KV_FIELD(referralReference, "referralReference"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(points, "points"),
          KV_FIELD(prepaidAmt, "prepaidAmt"),
          KV_FIELD(lifetimePoints, "lifetimePoints"),
          KV_FIELD(lifetimePrepaidAmt, "lifetimePrepaidAmt"),
          KV_FIELD(giftCardAmt, "giftCardAmt"),
          KV_FIELD(lifetimeGiftCardAmt, "lifetimeGiftCardAmt"),
          KV_FIELD(rewardLvId, "rewardLvId"),
          KV_FIELD(createDate, "createDate"),
          KV_FIELD(lastPurchaseDate, "lastPurchaseDate"),
          KV_FIELD(rewardLv, "rewardLv"))

KV_RECORD(Customer,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(fName, "fName"),
          KV_FIELD(lName, "lName"),
          KV_FIELD(birthday, "birthday"),
          KV_FIELD(gender, "gender"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(email, "email"),
          KV_FIELD(createDate, "createDate"),
          KV_FIELD(firstVisit, "firstVisit"),
          KV_FIELD(visits, "visits"),
          KV_FIELD(notes, "notes"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(imageId, "imageId"),
          KV_FIELD(lastBranchId, "lastBranchId"),
          KV_FIELD(lastActive, "lastActive"),
          KV_FIELD(vipCardID, "vipCardID"),
          KV_FIELD(customerLoginId, "customerLoginId"),
          KV_FIELD(emailMarketingSubcription, "emailMarketingSubcription"),
          KV_FIELD(smsMarketingSubcription, "smsMarketingSubcription"),
          KV_FIELD(orderChannel, "orderChannel"),
          KV_FIELD(spending, "spending"),
          KV_FIELD(spendingCount, "spendingCount"),
          KV_FIELD(houseAccountAvailableCredit, "houseAccountAvailableCredit"),
          KV_FIELD(houseAccountCurrentBalance, "houseAccountCurrentBalance"),
          KV_FIELD(isHouseAccount, "isHouseAccount"),
          KV_FIELD(usingHouseAccount, "usingHouseAccount"),
          KV_FIELD(houseAccountNumber, "houseAccountNumber"),
          KV_FIELD(houseAccountTotalCreditLimit, "houseAccountTotalCreditLimit"),
          KV_FIELD(houseAccountPaymentDueDate, "houseAccountPaymentDueDate"),
          KV_FIELD(houseAccountReportDate, "houseAccountReportDate"),
          KV_FIELD(houseAccountStatus, "houseAccountStatus"),
          KV_FIELD(houseAccountCreateDate, "houseAccountCreateDate"),
          KV_FIELD(houseAccountLastPurchaseDate, "houseAccountLastPurchaseDate"),
          KV_FIELD(houseAccountTotalConsumptions, "houseAccountTotalConsumptions"),
          KV_FIELD(houseAccountOverduePaymentCount, "houseAccountOverduePaymentCount"),
          KV_FIELD(houseAccountTotalPurchaseCount, "houseAccountTotalPurchaseCount"),
          KV_FIELD(referralCode, "referralCode"),
          KV_FIELD(isMember, "isMember"),
          KV_FIELD(creditLimit, "creditLimit"),
          KV_FIELD(paymentDueDate, "paymentDueDate"),
          KV_FIELD(reportDate, "reportDate"),
          KV_FIELD(groups, "groups"),
          KV_FIELD(branch, "branch"),
          KV_FIELD(lastBranch, "lastBranch"),
          KV_FIELD(phoneNumbers, "phoneNumbers"),
          KV_FIELD(addresses, "addresses"),
          KV_FIELD(image, "image"),
          KV_FIELD(groupOptions, "groupOptions"),
          KV_FIELD(customerLogin, "customerLogin"),
          KV_FIELD(invoices, "invoices"),
          KV_FIELD(syncMongoStatus, "syncMongoStatus"),
          KV_FIELD(customerMembership, "customerMembership"))

namespace {

const PhoneNumber* defaultPhoneEntry(const QList<PhoneNumber>& phones)
{
    for (const auto& p : phones)
        if (p.phone && !p.phone->isEmpty()) return &p;
    return nullptr;
}

// Digits only: "(555) 010-2000" and "5550102000" are the same number.
QString normalisedPhone(const QString& s)
{
    QString digits;
    digits.reserve(s.size());
    for (QChar c : s)
        if (c.isDigit()) digits += c;
    return digits;
}

QString normalisedText(const QString& s) { return s.simplified().toCaseFolded(); }

}  // namespace

QString Customer::getFullName() const
{
    if (fName.isEmpty()) return {};
    return (fName + QLatin1Char(' ') + lName).trimmed();
}

QString Customer::getDefaultPhoneNumber() const
{
    const PhoneNumber* p = defaultPhoneEntry(phoneNumbers);
    return p ? *p->phone : QString();
}

QString Customer::getDefaultExtNumber() const
{
    const PhoneNumber* p = defaultPhoneEntry(phoneNumbers);
    return p && p->extension ? *p->extension : QString();
}

std::optional<PhoneNumber> Customer::decodeFromPhoneString(const QString& text) const
{
    // The order keeps "number" or "number" + "x" + extension; only the number part names the entry.
    const QString wanted = normalisedPhone(text.section(QLatin1Char('x'), 0, 0));
    if (wanted.isEmpty()) return std::nullopt;
    for (const auto& p : phoneNumbers) {
        if (!p.phone) continue;
        const QString own = normalisedPhone(*p.phone);
        if (!own.isEmpty() && own == wanted) return p;
    }
    return std::nullopt;
}

std::optional<CustomerAddress> Customer::decodeFromAddressString(const QString& text) const
{
    if (!addresses) return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const auto& a : *addresses) {
        if (!a.street) continue;
        const QString street = normalisedText(*a.street);
        if (street.isEmpty()) continue;
        for (const auto& part : parts)
            if (normalisedText(part) == street) return a;
    }
    return std::nullopt;
}

QString CustomerAddress::getFullAddress() const
{
    QString s;
    if (organization && !organization->isEmpty()) s += organization->trimmed() + QStringLiteral(", ");
    s += street.value_or(QString()).trimmed() + QStringLiteral(", ");
    if (address2 && !address2->isEmpty()) s += address2->trimmed() + QStringLiteral(", ");
    s += city.value_or(QString()) + QStringLiteral(", ") + state.value_or(QString()) + QLatin1Char(' ') +
         postalCode.value_or(QString());
    auto separator = [](QChar c) { return c.isSpace() || c == QLatin1Char(','); };
    qsizetype from = 0, to = s.size();
    while (from < to && separator(s[from])) ++from;
    while (to > from && separator(s[to - 1])) --to;
    return s.mid(from, to - from);
}
