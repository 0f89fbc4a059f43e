#include "app/SecretFreeLog.h"

#include "app/DebugLog.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vq {

namespace {

QtMessageHandler outerHandler = nullptr;
int scopeDepth = 0;

void redactingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QString clean = redactSecrets(text);
    if (outerHandler) {
        outerHandler(type, context, clean);
        return;
    }
    // Qt's own handler cannot be called by name: write as it does.
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, clean)));
    std::fflush(stderr);
}

} // namespace

SecretFreeLog::SecretFreeLog()
{
    if (scopeDepth++ == 0)
        outerHandler = qInstallMessageHandler(redactingHandler);
}

SecretFreeLog::~SecretFreeLog()
{
    if (--scopeDepth == 0) {
        qInstallMessageHandler(outerHandler);
        outerHandler = nullptr;
    }
}

} // namespace vq
