/*
 * Keeps an editable copy of the demo customers in memory. Searching and saving both go through
 * customers(), which loads the asset on first use and then returns the same list, so a saved
 * customer turns up in later searches. The asset itself is not written.
 */
#include "services/cloud/demo_customers.h"

#include <nlohmann/json.hpp>

#include <QFile>

#include "utils/assets.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace democustomers {

namespace {

// Entries read before one throws stay in the result; a file that cannot be opened gives an empty
// list.
QList<Customer> readAsset()
{
    QList<Customer> out;
    QFile file(assetPath(QStringLiteral("demo_data/demo_data.json")));
    if (!file.open(QIODevice::ReadOnly)) return out;
    try {
        const QByteArray bytes = file.readAll();
        const Json document = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
        const auto list = document.find("customers");
        if (list != document.end() && list->is_array())
            for (const Json& item : *list) out.append(Customer::fromJson(item));
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Demo customers unreadable: ") + exceptionText(e));
    }
    return out;
}

std::optional<QList<Customer>>& book()
{
    // None means not read yet. A failed read leaves a list, perhaps empty, so it is not tried
    // again until the reset.
    static std::optional<QList<Customer>> customers;
    return customers;
}

QList<Customer>& customers()
{
    if (!book()) book() = readAsset();
    return *book();
}

QString digitsOf(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out.append(c);
    return out;
}

bool matches(const Customer& c, const QString& term)
{
    const QString digits = digitsOf(term);
    // Phones are compared only when the term is all digits. Punctuation in the stored number is
    // dropped first, so 5551 finds 555-1234; without a hit the name is still tried.
    if (!digits.isEmpty() && digits.size() == term.size())
        for (const PhoneNumber& n : c.phoneNumbers)
            if (digitsOf(n.phone.value_or(QString())).contains(digits)) return true;
    return (c.fName + u' ' + c.lName).contains(term, Qt::CaseInsensitive);
}

}  // namespace

QList<Customer> search(const QString& term, std::optional<int> limit)
{
    QList<Customer> out;
    const QString wanted = term.trimmed();
    for (const Customer& c : customers()) {
        if (limit && out.size() >= *limit) break;
        if (wanted.isEmpty() || matches(c, wanted)) out.append(c);
    }
    return out;
}

void save(const Customer& customer)
{
    QList<Customer>& all = customers();
    // Customers without an id never count as the same one and are appended.
    for (Customer& c : all)
        if (c.id && c.id == customer.id) {
            c = customer;
            return;
        }
    all.append(customer);
}

void resetForTesting()
{
    book().reset();
}

}  // namespace democustomers
