#ifndef VQ_SECRETFREELOG_H
#define VQ_SECRETFREELOG_H

namespace vq {

// While one lives, every message of Qt and of the program passes through
// redactSecrets before the handler that was installed before it. Qt itself
// writes the whole address to the log when it cannot start a browser or a
// desktop handler, and ours may carry the request token or a password.
// Made and destroyed on the GUI thread; nested scopes share one filter.
class SecretFreeLog
{
public:
    SecretFreeLog();
    ~SecretFreeLog();
    SecretFreeLog(const SecretFreeLog &) = delete;
    SecretFreeLog &operator=(const SecretFreeLog &) = delete;
};

} // namespace vq

#endif
