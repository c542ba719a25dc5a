/*
 * Lists the customer records for the record macros and implements the lookups on a customer's
 * names, phones and addresses. The two decode functions go from a text back to a stored entry, by
 * comparing normalised forms, so that differences in punctuation, spacing or case don't matter.
 * getFullAddress goes the other way and builds one line from the separate parts.
 */
#include "models/general/customer/customer.h"

#include "models/record_impl.h"

KV_RECORD(PhoneNumber, KV_FIELD(id), KV_FIELD(customerID), KV_FIELD(companyID), KV_FIELD(phone), KV_FIELD(extension))

KV_RECORD(CustomerAddress, KV_FIELD(id), KV_FIELD(customerID), KV_FIELD(street), KV_FIELD(city), KV_FIELD(state),
          KV_FIELD(postalCode), KV_FIELD(latitude), KV_FIELD(longitude), KV_FIELD(organization), KV_FIELD(address2),
          KV_FIELD(index))

KV_RECORD(CustomerMembership, KV_FIELD(customerID), KV_FIELD(referralID), KV_FIELD(referralReference),
          KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(points), KV_FIELD(prepaidAmt), KV_FIELD(lifetimePoints),
          KV_FIELD(lifetimePrepaidAmt), KV_FIELD(giftCardAmt), KV_FIELD(lifetimeGiftCardAmt), KV_FIELD(rewardLvId),
          KV_FIELD(createDate), KV_FIELD(lastPurchaseDate), KV_FIELD(rewardLv))

KV_RECORD(Customer, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(fName), KV_FIELD(lName), KV_FIELD(birthday),
          KV_FIELD(gender), KV_FIELD(branchID), KV_FIELD(email), KV_FIELD(createDate), KV_FIELD(firstVisit),
          KV_FIELD(visits), KV_FIELD(notes), KV_FIELD(isDeleted), KV_FIELD(imageId), KV_FIELD(lastBranchId),
          KV_FIELD(lastActive), KV_FIELD(vipCardID), KV_FIELD(customerLoginId), KV_FIELD(emailMarketingSubcription),
          KV_FIELD(smsMarketingSubcription), KV_FIELD(orderChannel), KV_FIELD(spending), KV_FIELD(spendingCount),
          KV_FIELD(houseAccountAvailableCredit), KV_FIELD(houseAccountCurrentBalance), KV_FIELD(isHouseAccount),
          KV_FIELD(usingHouseAccount), KV_FIELD(houseAccountNumber), KV_FIELD(houseAccountTotalCreditLimit),
          KV_FIELD(houseAccountPaymentDueDate), KV_FIELD(houseAccountReportDate), KV_FIELD(houseAccountStatus),
          KV_FIELD(houseAccountCreateDate), KV_FIELD(houseAccountLastPurchaseDate),
          KV_FIELD(houseAccountTotalConsumptions), KV_FIELD(houseAccountOverduePaymentCount),
          KV_FIELD(houseAccountTotalPurchaseCount), KV_FIELD(referralCode), KV_FIELD(isMember), KV_FIELD(creditLimit),
          KV_FIELD(paymentDueDate), KV_FIELD(reportDate), KV_FIELD(groups), KV_FIELD(branch), KV_FIELD(lastBranch),
          KV_FIELD(phoneNumbers), KV_FIELD(addresses), KV_FIELD(image), KV_FIELD(groupOptions), KV_FIELD(customerLogin),
          KV_FIELD(invoices), KV_FIELD(syncMongoStatus), KV_FIELD(customerMembership))

namespace {

// Picks the first entry with a non-empty number. The pointer refers into the given list, so it is
// valid only while that list lives unchanged.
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
    // A country code is kept, so "+1 555 010 2000" becomes "15550102000" and does not equal
    // "5550102000".
    for (QChar c : s)
        if (c.isDigit()) digits += c;
    return digits;
}

// Trims, reduces inner runs of white space to one space and folds case: "  12  Main ST " becomes
// "12 main st".
QString normalisedText(const QString& s)
{
    return s.simplified().toCaseFolded();
}

}  // namespace

QString Customer::getFullName() const
{
    // Without a first name the result is empty even when a last name is present. The trim below
    // covers the opposite case, where an empty last name would leave a trailing space.
    if (fName.isEmpty()) return {};
    return (fName + QLatin1Char(' ') + lName).trimmed();
}

QString Customer::getDefaultPhoneNumber() const
{
    const PhoneNumber* p = defaultPhoneEntry(phoneNumbers);
    // The entry was chosen for having a number, so the optional can be read without another check.
    return p ? *p->phone : QString();
}

// Uses the same entry as getDefaultPhoneNumber, so the extension belongs to that number. If that
// entry has none the result is empty, even when a later entry has one.
QString Customer::getDefaultExtNumber() const
{
    const PhoneNumber* p = defaultPhoneEntry(phoneNumbers);
    return p && p->extension ? *p->extension : QString();
}

std::optional<PhoneNumber> Customer::decodeFromPhoneString(const QString& text) const
{
    // The order keeps "number" or "number" + "x" + extension; only the number part names the entry.
    const QString wanted = normalisedPhone(text.section(QLatin1Char('x'), 0, 0));
    // Text without digits matches nothing. For "555-010-2000x12" the wanted digits are
    // "5550102000", and the extension is ignored.
    if (wanted.isEmpty()) return std::nullopt;
    for (const auto& p : phoneNumbers) {
        if (!p.phone) continue;
        const QString own = normalisedPhone(*p.phone);
        if (!own.isEmpty() && own == wanted) return p;
    }
    return std::nullopt;
}

// Finds the stored address whose street equals one whole comma-separated part of the text. "Front
// Desk, 12 Main St, Springfield" finds the street "12 main st", but "112 Main St" would not. The
// order of the stored addresses decides when several match.
std::optional<CustomerAddress> Customer::decodeFromAddressString(const QString& text) const
{
    if (!addresses) return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const auto& a : *addresses) {
        if (!a.street) continue;
        const QString street = normalisedText(*a.street);
        // An empty street would equal an empty part, such as the one between two commas in a row,
        // and give a false match.
        if (street.isEmpty()) continue;
        for (const auto& part : parts)
            if (normalisedText(part) == street) return a;
    }
    return std::nullopt;
}

// Organization and address2 add their separator only when filled, while street, city and state add
// theirs regardless. Leftovers at the ends are cut off below: a lone street "12 Main St" first
// gives "12 Main St, ,  " and ends as "12 Main St".
QString CustomerAddress::getFullAddress() const
{
    QString s;
    if (organization && !organization->isEmpty()) s += organization->trimmed() + QStringLiteral(", ");
    s += street.value_or(QString()).trimmed() + QStringLiteral(", ");
    if (address2 && !address2->isEmpty()) s += address2->trimmed() + QStringLiteral(", ");
    s += city.value_or(QString()) + QStringLiteral(", ") + state.value_or(QString()) + QLatin1Char(' ') +
         postalCode.value_or(QString());
    auto separator = [](QChar c) { return c.isSpace() || c == QLatin1Char(','); };
    // Both bounds move inward and stop when they meet, so an address with no parts at all gives an
    // empty string and not a row of commas. Separators between filled parts are untouched.
    qsizetype from = 0, to = s.size();
    while (from < to && separator(s[from])) ++from;
    while (to > from && separator(s[to - 1])) --to;
    return s.mid(from, to - from);
}
