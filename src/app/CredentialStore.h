#ifndef VQ_CREDENTIALSTORE_H
#define VQ_CREDENTIALSTORE_H

#include <QString>

#include <functional>

namespace vq {

// Secrets in the desktop's protected credential store (a keyring service),
// under the program's service name. Each call waits for the store a short
// while at most; false when no store answered or it refused.
bool credentialStoreWrite(const QString &name, const QString &secret);
// found is false when the store answered that it holds nothing under name.
bool credentialStoreRead(const QString &name, QString &secret, bool &found);
bool credentialStoreDelete(const QString &name);

// Stands in for the desktop's store (tests, where no keyring runs); a
// backend with empty functions restores the desktop's store.
struct CredentialStoreBackend {
    std::function<bool(const QString &name, const QString &secret)> write;
    std::function<bool(const QString &name, QString &secret, bool &found)> read;
    std::function<bool(const QString &name)> remove;
};
void setCredentialStoreBackend(const CredentialStoreBackend &backend);

} // namespace vq

#endif
