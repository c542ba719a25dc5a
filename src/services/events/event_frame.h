#pragma once

#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QString>

#include "models/dto/udp/udp_notification.h"

// The order server's event frames: Base64 of an AES-256-CBC ciphertext followed by its 16-byte
// IV, holding the JSON event record whose "Data" is Base64 of a zlib stream of UTF-8 text.
// The handheld's multicast listener reads the same frames.
namespace eventframe {

// A frame or its data could not be read; what() says where it failed.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kIvBytes = 16;
// An inflated payload larger than this is refused (a small frame must not become gigabytes).
constexpr qsizetype kMaxDataBytes = 8 * 1024 * 1024;
// A frame longer than this is refused before it is decoded or decrypted; the socket refuses
// such a message as it arrives. Real frames are a few kilobytes: their data is compressed.
constexpr qsizetype kMaxFrameBytes = 4 * 1024 * 1024;

// The channel key from its 44-character Base64 form; none unless it is exactly 32 bytes.
std::optional<QByteArray> parseKey(const QString& base64);

// Where the key is deployed: the environment value KORVESSA_EVENT_KEY, else the first line of
// the file "event_channel_key" in the program's configuration folder. None when neither holds a
// valid key.
inline constexpr char kKeyEnvironment[] = "KORVESSA_EVENT_KEY";
inline constexpr char kKeyFileName[] = "event_channel_key";
std::optional<QByteArray> loadDeployedKey();
// Another deployed key read the same way: the environment value, else the file's first line.
std::optional<QByteArray> loadDeployedKey(const char* environment, const char* fileName);
// The path of a deployed key's file in the configuration folder; empty when there is no folder.
QString deployedKeyPath(const char* fileName = kKeyFileName);

// Strict standard Base64 (padding required, no stray characters).
QByteArray strictBase64(const QByteArray& text);

// The plaintext of one frame's Base64 text (ciphertext, then its IV), decrypted with the key.
// Throws DecodeError for a text that is not strict Base64, too short, not whole blocks, or whose
// padding or key is wrong.
QByteArray decryptFrame(const QByteArray& base64, const QByteArray& key);

// Decrypts and reads one frame of at most kMaxFrameBytes. Throws DecodeError (or JsonReadError
// for the record).
UDPNotification decodeFrame(const QString& text, const QByteArray& key);

// The data text of a record: empty for an empty "Data"; otherwise strict Base64, a complete zlib
// stream of at most kMaxDataBytes and strict UTF-8. Throws DecodeError.
QString decodeData(const QString& data);

}  // namespace eventframe
