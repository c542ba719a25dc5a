#include "receipt_generator/receipt_context.h"

#include <stdexcept>

const StoreSnapshot& ReceiptContext::store() const
{
    if (!snapshot) throw CacheNotReady("no store configuration applied");
    return *snapshot;
}

const Data& ReceiptContext::data() const
{
    if (!store().data()) throw CacheNotReady("no store configuration applied");
    return *store().data();
}

QStringList ReceiptContext::storeInfoRows() const
{
    if (!preferences.branch) throw std::logic_error("no branch stored");
    const Branch& branch = *preferences.branch;
    const auto t = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    return {t(branch.name), t(branch.street),
            t(branch.city) + QLatin1Char(' ') + t(branch.state) + QLatin1Char(' ') + t(branch.zip), t(branch.phone)};
}

QString ReceiptContext::printerName(const QString& printerId) const
{
    const Printer* printer = snapshot ? snapshot->printers().find(printerId) : nullptr;
    return printer ? printer->name.value_or(QString()) : QString();
}
