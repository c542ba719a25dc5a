#pragma once

// A request family's client with a short default time-out for one test, its options restored after.

#include <memory>

#include "services/http/client/http_client.h"

class ShortTimeOut {
public:
    // A client with bounds of its own (the payment records') keeps them unless `ownBoundsToo`.
    ShortTimeOut(std::shared_ptr<HttpClient> client, int ms, bool ownBoundsToo = false)
        : m_client(std::move(client)), m_saved(m_client->options())
    {
        HttpClientOptions o = m_saved;
        o.defaultTimeoutMs = ms;
        if (ownBoundsToo) o.connectTimeoutMs = o.sendTimeoutMs = o.receiveTimeoutMs = ms;
        m_client->setOptions(o);
    }
    ~ShortTimeOut() { m_client->setOptions(m_saved); }
    ShortTimeOut(const ShortTimeOut&) = delete;
    ShortTimeOut& operator=(const ShortTimeOut&) = delete;

private:
    std::shared_ptr<HttpClient> m_client;
    HttpClientOptions m_saved;
};
