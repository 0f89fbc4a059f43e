#include "app/AdminRecordRemover.h"

#include "app/Prompts.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QSaveFile>

namespace vq {

namespace {

const qint64 adminRemoverSizeLimit = 10000000;

bool adminRemoverIsBreak(char c)
{
    return c == '\r' || c == '\n';
}

int adminRemoverSkipBlanks(const QByteArray &bytes, int at)
{
    while (at < bytes.size() && (bytes.at(at) == ' ' || bytes.at(at) == '\t'))
        ++at;
    return at;
}

// The position of the first line that starts with key, blanks or tabs, "="
// and, after further blanks or tabs, valueStart; -1 when there is none. A
// match counts only after a line break: the first line of the file never does.
int adminRemoverFindLine(const QByteArray &bytes, const QByteArray &key, const QByteArray &valueStart)
{
    const QByteArray lower = bytes.toLower();
    for (int at = lower.indexOf(key); at >= 0; at = lower.indexOf(key, at + 1)) {
        if (at == 0 || !adminRemoverIsBreak(lower.at(at - 1)))
            continue;
        int pos = adminRemoverSkipBlanks(lower, at + key.size());
        if (pos >= lower.size() || lower.at(pos) != '=')
            continue;
        pos = adminRemoverSkipBlanks(lower, pos + 1);
        if (lower.mid(pos, valueStart.size()) == valueStart)
            return at;
    }
    return -1;
}

// Cuts from at up to, not including, the next line break or the end.
void adminRemoverCutLine(QByteArray &bytes, int at)
{
    int end = at;
    while (end < bytes.size() && !adminRemoverIsBreak(bytes.at(end)))
        ++end;
    bytes.remove(at, end - at);
}

} // namespace

AdminRecordRemover::AdminRecordRemover(const QString &path, const QString &userName)
    : QFile(path)
{
    if (!open(QIODevice::ReadWrite))
        return;
    const qint64 fileSize = size();
    if (fileSize > adminRemoverSizeLimit) {
        close();
        return;
    }
    content = readAll();
    if (content.size() < fileSize) {
        content.clear();
        close();
        return;
    }
    const QByteArray needle = userName.toLower().toUtf8() + ':';
    firstCut = adminRemoverFindLine(content, QByteArrayLiteral("admin"), needle);
    if (firstCut < 0) {
        content.clear();
        close();
        return;
    }
    adminRemoverCutLine(content, firstCut);
    const int loginAt = adminRemoverFindLine(content, QByteArrayLiteral("admin_login"), QByteArray());
    if (loginAt >= 0) {
        adminRemoverCutLine(content, loginAt);
        loginLineCut = true;
        firstCut = qMin(firstCut, loginAt);
    }
}

bool AdminRecordRemover::apply(QWidget *parent)
{
    if (!isOpen())
        return false;
    const QString shownName = QDir::toNativeSeparators(fileName());
    QSaveFile target(fileName());
    // The explicit flush: commit() does not see a write error of the last
    // buffered bytes (a full disk), and would rename a cut-short file.
    if (!target.open(QIODevice::WriteOnly) || target.write(content) != content.size() || !target.flush()
        || !commitWhole(target)) {
        target.cancelWriting();
        prompts::critical(parent, QObject::tr("Chyba"),
                          QObject::tr("Při zápisu do souboru %1 došlo k chybě.").arg(shownName));
        return false;
    }
    close();
    return true;
}

} // namespace vq
