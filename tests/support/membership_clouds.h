#pragma once

// The membership services as fakes on 127.0.0.1: the back office and the guest verification
// service, with the program's cloud hosts pointed at them until this goes.

#include <initializer_list>
#include <map>
#include <vector>

#include <QUrlQuery>

#include "models/record.h"
#include "services/cloud/cloud_client.h"
#include "support/fake_cloud.h"

class MembershipClouds {
public:
    using Answer = FakeOrderServer::Answer;
    using Request = FakeOrderServer::Request;

    MembershipClouds() = default;
    MembershipClouds(const MembershipClouds&) = delete;
    MembershipClouds& operator=(const MembershipClouds&) = delete;
    ~MembershipClouds()
    {
        for (cloud::Host host : m_pointed) cloud::setBaseUrlOverride(host, std::nullopt);
    }

    // The back office for these hosts. Its customer search by phone finds "cu-7" at `knownPhone`;
    // other requests answer from `routes` by "METHOD path". A test may set a handler of its own.
    bool startBackOffice(std::initializer_list<cloud::Host> hosts = {cloud::Host::BackOffice})
    {
        if (!backOffice.start()) return false;
        for (cloud::Host host : hosts) point(host, backOffice.url());
        backOffice.setHandler([this](const Request& r) -> std::optional<Answer> {
            if (auto found = phoneLookUp(r, knownPhone)) return found;
            const auto it = routes.find(r.method + ' ' + r.rawPath);
            if (it != routes.end()) return it->second;
            return std::nullopt;
        });
        return true;
    }
    bool startVerification()
    {
        if (!verification.start()) return false;
        point(cloud::Host::Verification, verification.url());
        return true;
    }

    // The back office's answer to a customer search by phone: member "cu-7" at `known` only.
    static std::optional<Answer> phoneLookUp(const Request& r, const QString& known)
    {
        if (r.rawPath != "/api/v1/customers/pos/phone") return std::nullopt;
        const QString phone =
            QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded);
        return FakeCloud::envelope(
            0, !known.isEmpty() && phone == known ? Json::array({Json{{"id", "cu-7"}}}) : Json::array());
    }
    // Member "cu-7" as the back office sends it.
    static Json customerJson()
    {
        return Json{{"id", "cu-7"},
                    {"fName", "Ann"},
                    {"lName", "Lee"},
                    {"phoneNumbers", Json::array({Json{{"phone", "5551234567"}}})}};
    }

    FakeCloud backOffice;
    FakeVerificationService verification;
    QString knownPhone;
    std::map<QByteArray, Answer> routes;

private:
    void point(cloud::Host host, const QString& url)
    {
        cloud::setBaseUrlOverride(host, url);
        m_pointed.push_back(host);
    }

    std::vector<cloud::Host> m_pointed;
};
