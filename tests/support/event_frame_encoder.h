#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>
#include <QStringList>

using Json = nlohmann::ordered_json;

// Writes event frames as the order server does, for the fake server and the decoder tests. The
// lower-level steps are public so tests can break one of them on purpose.
namespace eventframetest {

// A fixed test key (never a deployed one) and its Base64 text.
QByteArray testKey();
QString testKeyBase64();

// Base64 of the zlib stream of the UTF-8 text.
QString encodeData(const QString& text);
QByteArray zlibCompress(const QByteArray& bytes);

// Base64 of AES-256-CBC(PKCS#7) of `plain` followed by the IV.
QString encryptFrame(const QByteArray& plain, const QByteArray& key = testKey(),
                     const QByteArray& iv = QByteArray(16, '\x5a'));
QByteArray encryptRaw(const QByteArray& plain, const QByteArray& key, const QByteArray& iv, bool pad = true);

// One event record; `data` is the plain text (encoded here), empty for an empty "Data".
Json eventRecord(const QString& companyId, const QString& updateType, const QString& data = {},
                 const QStringList& targets = {});
QString frame(const Json& record, const QByteArray& key = testKey());

}  // namespace eventframetest
