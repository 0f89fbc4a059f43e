#include "util/DesktopOpen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace vq {

namespace {

// Names that desktops start as programs or hand to an interpreter.
bool hasProgramSuffix(const QFileInfo &info)
{
    static const QStringList suffixes = {
        QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"),  QStringLiteral("csh"),
        QStringLiteral("zsh"),     QStringLiteral("ksh"),  QStringLiteral("py"),    QStringLiteral("pl"),
        QStringLiteral("rb"),      QStringLiteral("php"),  QStringLiteral("jar"),   QStringLiteral("exe"),
        QStringLiteral("com"),     QStringLiteral("bat"),  QStringLiteral("cmd"),   QStringLiteral("msi"),
        QStringLiteral("vbs"),     QStringLiteral("ps1"),  QStringLiteral("run"),   QStringLiteral("bin"),
        QStringLiteral("appimage"), QStringLiteral("deb"), QStringLiteral("rpm"),   QStringLiteral("js"),
    };
    return suffixes.contains(info.suffix().toLower());
}

bool startsAsScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(2) == "#!";
}

} // namespace

bool desktopWouldRun(const QString &path)
{
    // The link target decides what the desktop sees.
    const QFileInfo info(QFileInfo(path).canonicalFilePath().isEmpty() ? path
                                                                        : QFileInfo(path).canonicalFilePath());
    if (info.isDir())
        return true;
    if (info.isExecutable())
        return true;
    if (hasProgramSuffix(info) || hasProgramSuffix(QFileInfo(path)))
        return true;
    return startsAsScript(info.filePath());
}

bool openFileOnDesktop(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || desktopWouldRun(path)) {
        qWarning("file not handed to the desktop: %s", qPrintable(path));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool taken = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    QApplication::restoreOverrideCursor();
    return taken;
}

} // namespace vq
