#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "services/http/client/http_client.h"

// How the order server's request families reach it: the standard settings, the process-wide
// clients of the families that keep one, and the test-only port override.
namespace orderserver {

constexpr int kOrderPort = 5000;
constexpr int kPrintPort = 5001;  // the server's print and terminal service

// The port actually dialled for one of the server's fixed ports. Only tests override it.
int resolvePort(int port);
void setPortOverrideForTests(int port, int replacement);
void clearPortOverridesForTests();

// "http://" + server address, from the current preferences; empty when the stored address is
// not a host name or IP address.
QString serverUrl();

// "http://" + server address + ":" + port, from the current preferences; empty when the stored
// address is not a host name or IP address.
QString baseUrl(int port);

// Bounds a request that sets no time-out of its own, so that a server that stops answering
// never holds a screen for ever.
constexpr int kDefaultTimeoutMs = 30000;

// Base address of the port, "content-type: application/json", "pos_id" with the device
// identifier, statuses 200 to 499 accepted, and the default time-out.
HttpClientOptions standardOptions(int port);

// Keeps the client on the current server address (and, with withPosId, the current device
// identifier in "pos_id") at every request, so no client goes on using a previous server; a
// client without a default time-out gets the standard one.
void followPreferences(HttpClient& client, int port, bool withPosId = true);

// One client per family name for the whole process, made by `make` on first use.
std::shared_ptr<HttpClient> classWideClient(const QString& family,
                                            const std::function<std::shared_ptr<HttpClient>()>& make);

}  // namespace orderserver
