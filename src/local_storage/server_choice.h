#pragma once

#include <optional>

#include <QString>

#include "models/general/branch/branch.h"

// The preferences that a branch and order-server choice writes. A choice is stored for its
// download and put back as it was when the download fails; storing one turns demo mode off (a
// choice is the order server's), putting the earlier one back restores it as it was.
struct ServerChoice {
    std::optional<Branch> branch;
    QString branchId;
    QString companyId;
    QString serverIp;
    bool enableLocalServer = false;
    bool demoMode = false;

    static ServerChoice current();
    // The branch on the order server at `serverIp`, the local server on.
    static ServerChoice of(std::optional<Branch> branch, QString branchId, QString companyId, QString serverIp);
    void store() const;
};
