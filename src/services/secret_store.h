#pragma once
// Where the download-corner password is kept instead of the settings file: the desktop's
// secret store, under one fixed entry of this program.

#include <QString>

#include <chrono>

#include "formats/result.h"

namespace services {

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Each call returns only when the store has answered.
    virtual formats::Result store(const QString& password) = 0;
    // Succeeds too when nothing was stored.
    virtual formats::Result remove() = 0;
};

// The one entry the program keeps, whatever its identifier: a changed identifier would leave the
// old entry behind.
inline constexpr const char* SecretServiceName = "yomikazu";
inline constexpr const char* SecretEntryKey = "download-corner-password";

// The Secret Service (GNOME Keyring, KWallet...) through QtKeychain. A store that does not answer
// within the timeout (a hung daemon, an unlock prompt nobody sees) counts as failed, so the
// window that waits is never held for good; the abandoned request finishes, or not, on its own.
class KeychainSecretStore final : public SecretStore
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{30'000};
    explicit KeychainSecretStore(std::chrono::milliseconds timeout = DefaultTimeout);

    formats::Result store(const QString& password) override;
    formats::Result remove() override;

private:
    std::chrono::milliseconds timeout_;
};

} // namespace services
