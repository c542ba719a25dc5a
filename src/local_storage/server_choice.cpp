/*
 * Captures the branch and order-server preferences as one value and writes them back, so a caller
 * can take current() before a change and store() it to undo.
 */
#include "local_storage/server_choice.h"

#include "local_storage/local_storage.h"

ServerChoice ServerChoice::current()
{
    // Values match the struct's fields by position; three neighbours are all QString, so a swapped
    // pair would still compile.
    return {LocalStorage::branch(),   LocalStorage::branchId(),          LocalStorage::companyId(),
            LocalStorage::serverIp(), LocalStorage::enableLocalServer(), LocalStorage::isDemoMode()};
}

ServerChoice ServerChoice::of(std::optional<Branch> branch, QString branchId, QString companyId, QString serverIp)
{
    return {std::move(branch), std::move(branchId), std::move(companyId), std::move(serverIp), true, false};
}

void ServerChoice::store() const
{
    LocalStorage::setBranch(branch);
    LocalStorage::setBranchId(branchId);
    LocalStorage::setCompanyId(companyId);
    LocalStorage::setEnableLocalServer(enableLocalServer);
    LocalStorage::setServerIp(serverIp);
    LocalStorage::setIsDemoMode(demoMode);
}
