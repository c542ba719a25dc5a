#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

// What an installation is given to reach its Codepay account: the app id, the RSA private key
// that signs gateway requests and the gateway's address. They live in one file that only the
// program's user may read; its path is the environment value KORVESSA_CODEPAY_KEY_FILE, else
// the file "codepay_key" in the program's configuration folder. The file holds "app_id=" and
// "gateway=" lines (the gateway as "https://host" with an optional port), then the key in PEM.
// Nothing read from it is logged or copied into the preference store.
struct CodepayConfig {
    QString appId;
    QString privateKeyPem;
    QString gatewayHost;
    int gatewayPort = 443;

    static inline constexpr char kFileEnvironment[] = "KORVESSA_CODEPAY_KEY_FILE";
    static inline constexpr char kFileName[] = "codepay_key";

    // Reads the file again on every call; throws CodepayConfigError when it is missing, readable
    // by others or without an app id.
    static CodepayConfig load();
    static QString filePath();

    // The contents of the file; throws CodepayConfigError on a malformed line.
    static CodepayConfig parse(const QString& text);
};

class CodepayConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
