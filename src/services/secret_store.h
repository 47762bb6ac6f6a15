#pragma once
// Where the download-corner password is kept instead of the settings file: the desktop's
// secret store, under one fixed entry of this program.

#include <QString>

#include "services/result.h"

namespace services {

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Each call returns only when the store has answered.
    virtual ServiceResult store(const QString& password) = 0;
    // Succeeds too when nothing was stored.
    virtual ServiceResult remove() = 0;
    // An empty `password` with success when nothing is stored.
    virtual ServiceResult read(QString& password) = 0;
};

// The Secret Service (GNOME Keyring, KWallet...) through QtKeychain.
class KeychainSecretStore final : public SecretStore
{
public:
    ServiceResult store(const QString& password) override;
    ServiceResult remove() override;
    ServiceResult read(QString& password) override;
};

} // namespace services
