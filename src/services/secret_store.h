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
    virtual ServiceResult Store(const QString& password) = 0;
    // Succeeds too when nothing was stored.
    virtual ServiceResult Remove() = 0;
    // An empty `password` with success when nothing is stored.
    virtual ServiceResult Read(QString& password) = 0;
};

// The Secret Service (GNOME Keyring, KWallet...) through QtKeychain.
class KeychainSecretStore final : public SecretStore
{
public:
    ServiceResult Store(const QString& password) override;
    ServiceResult Remove() override;
    ServiceResult Read(QString& password) override;
};

} // namespace services
