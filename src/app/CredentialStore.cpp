#include "app/CredentialStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace vq {

namespace {

const int credentialStoreTimeoutMs = 3000;

QString credentialStoreService()
{
    return QStringLiteral("Folvex");
}

// Runs the job and waits for it with a local event loop. Returns false on a
// time-out; a job that times out deletes itself when it ends at last.
bool credentialStoreRun(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    // Never the plain-text fallback of the library: no store means no store.
    job->setInsecureFallback(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&done, &loop]() {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(credentialStoreTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        qWarning("credential store: no answer in time");
        return false;
    }
    return true;
}

CredentialStoreBackend &credentialStoreBackend()
{
    static CredentialStoreBackend backend;
    return backend;
}

} // namespace

void setCredentialStoreBackend(const CredentialStoreBackend &backend)
{
    credentialStoreBackend() = backend;
}

bool credentialStoreWrite(const QString &name, const QString &secret)
{
    if (credentialStoreBackend().write)
        return credentialStoreBackend().write(name, secret);
    auto *job = new QKeychain::WritePasswordJob(credentialStoreService());
    job->setKey(name);
    job->setTextData(secret);
    if (!credentialStoreRun(job))
        return false;
    const bool ok = job->error() == QKeychain::NoError;
    if (!ok)
        qWarning("credential store: write refused: %s", qPrintable(job->errorString()));
    delete job;
    return ok;
}

bool credentialStoreRead(const QString &name, QString &secret, bool &found)
{
    secret.clear();
    found = false;
    if (credentialStoreBackend().read)
        return credentialStoreBackend().read(name, secret, found);
    auto *job = new QKeychain::ReadPasswordJob(credentialStoreService());
    job->setKey(name);
    if (!credentialStoreRun(job))
        return false;
    bool ok = true;
    if (job->error() == QKeychain::NoError) {
        secret = job->textData();
        found = true;
    } else if (job->error() != QKeychain::EntryNotFound) {
        qWarning("credential store: read refused: %s", qPrintable(job->errorString()));
        ok = false;
    }
    delete job;
    return ok;
}

bool credentialStoreDelete(const QString &name)
{
    if (credentialStoreBackend().remove)
        return credentialStoreBackend().remove(name);
    auto *job = new QKeychain::DeletePasswordJob(credentialStoreService());
    job->setKey(name);
    if (!credentialStoreRun(job))
        return false;
    const bool ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    delete job;
    return ok;
}

} // namespace vq
