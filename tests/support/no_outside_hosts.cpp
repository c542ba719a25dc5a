#include "support/no_outside_hosts.h"

#include <gtest/gtest.h>

#include "services/cloud/cloud_client.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "utils/flavor_utils.h"
#include "utils/test_hosts.h"

namespace {

// Port 9 (discard) has no listener here: a request is refused at once.
const QString kClosed = QStringLiteral("https://127.0.0.1:9");

class OutsideHostsOnLoopback : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { pointOutsideHostsAtLoopback(); }
    void OnTestEnd(const ::testing::TestInfo&) override { pointOutsideHostsAtLoopback(); }
};

}  // namespace

void pointOutsideHostsAtLoopback()
{
    for (auto host : {cloud::Host::Zapiro, cloud::Host::BackOffice, cloud::Host::Verification})
        cloud::setBaseUrlOverride(host, kClosed);
    FlavorUtils::setBrevanoBaseUrlForTesting(kClosed);
    SendEReceipt::setHosts(kClosed, kClosed);
    testhosts::clearForTests();
    testhosts::restrictToLoopbackForTests();
}

void keepOutsideHostsOnLoopback()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new OutsideHostsOnLoopback);
}
