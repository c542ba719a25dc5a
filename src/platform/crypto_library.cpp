#include "platform/crypto_library.h"

namespace platform {

std::unique_ptr<const CryptoLibrary> CryptoLibrary::load(const QString& name, int version)
{
    QLibrary file(name, version);
    if (!file.load()) return nullptr;
    auto library = std::make_unique<CryptoLibrary>();
    if (!KORVESSA_LIBRARY_RESOLVE_ALL(KORVESSA_CRYPTO_FUNCTIONS, file, *library)) return nullptr;
    return library;
}

const CryptoLibrary* CryptoLibrary::get()
{
#ifdef Q_OS_WIN
    // OpenSSL's Windows build puts the version in the file's name (QLibrary adds none there).
    static const std::unique_ptr<const CryptoLibrary> library = load(QStringLiteral("libcrypto-3-x64"), 3);
#else
    static const std::unique_ptr<const CryptoLibrary> library = load(QStringLiteral("crypto"), 3);
#endif
    return library.get();
}

}  // namespace platform
