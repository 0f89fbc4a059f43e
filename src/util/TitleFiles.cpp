/*
 * Brings files into a folder or a title's folder tree and hands back the name or relative path to
 * refer to them by, an empty text meaning failure. Files already in the right place are referred
 * to without a copy; importUserFile relies on relativePathInside to recognise them. The rest
 * checks or reads values: image dimensions, durations and the page number in an image's file name.
 */
#include "util/TitleFiles.h"

#include "app/Prompts.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/ProgressDialogCopyFile.h"
#include "util/SafeNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace vq {

bool copyFileWithProgress(const QString &source, const QString &target, QString *failure)
{
    ProgressDialogCopyFile dialog(source, target);
    const QString error = dialog.run();
    // Written on success too, then as an empty text.
    if (failure)
        *failure = error;
    return error.isEmpty();
}

QString copyFileToFolder(const QString &source, const QDir &folder)
{
    if (source.isEmpty())
        return QString();
    const QFileInfo info(source);
    const QString name = info.fileName();
    const QString safe = safeFileName(name);
    // The file is used in place only when its name already equals the safe form; otherwise it goes
    // through the import even within the same folder.
    if (isPlainFileName(name) && name == safe && isSameFolder(info.absolutePath(), folder.absolutePath()))
        return name;
    if (!makePath(folder.absolutePath()))
        return QString();
    // The copy compares with what is already there: identical content is
    // reused, a different file of the same name leads to a numbered name.
    const QString stored = importFileToFolder(source, folder);
    return stored.isEmpty() ? QString() : QFileInfo(stored).fileName();
}

QString relativePathInside(const QString &path, const QDir &folder)
{
    const QString relative = relativePathUnder(path, folder);
    if (relative.isEmpty() || resolveInside(folder.absolutePath(), relative).isEmpty())
        return QString();
    return relative;
}

QString importUserFile(const QString &path, const QDir &folderOfUse, const QString &kind)
{
    // kind becomes a folder name in the paths below, so it must be a single plain name.
    if (path.isEmpty() || !isPlainFileName(kind))
        return QString();
    const QString inFolder = relativePathInside(path, folderOfUse);
    if (!inFolder.isEmpty())
        return inFolder;
    const QString useFolder = QDir::cleanPath(folderOfUse.absolutePath());
    const QFileInfo holder(QFileInfo(useFolder).absolutePath());
    if (holder.fileName() != QLatin1String("swf")) {
        const QString stored = importFileToFolder(path, folderOfUse);
        return stored.isEmpty() ? QString() : QFileInfo(stored).fileName();
    }
    const QString titleFolder = holder.absolutePath();
    const QString kindFolder = titleFolder + QLatin1Char('/') + kind;
    QString inner = relativePathInside(path, QDir(kindFolder));
    if (inner.isEmpty()) {
        const QString user = QStringLiteral("user_") + kind;
        const QString userFolder = kindFolder + QLatin1Char('/') + user;
        // Nothing is created or written through a link out of the title.
        if (!isInsideDir(userFolder, QDir(titleFolder)) || !makePath(userFolder))
            return QString();
        const QString stored = importFileToFolder(path, QDir(userFolder));
        if (stored.isEmpty())
            return QString();
        inner = user + QLatin1Char('/') + QFileInfo(stored).fileName();
    }
    // For use in T/swf/a with kind img, an outside file stored as b.png gives
    // ../../img/user_img/b.png: up to T, then down. With kind swf one step up is enough, as T/swf
    // is the folder above: ../user_swf/b.png.
    if (kind == QLatin1String("swf"))
        return QStringLiteral("../") + inner;
    return QStringLiteral("../../") + kind + QLatin1Char('/') + inner;
}

QSize maxImageSize()
{
    return QSize(6400, 4800);
}

bool rejectOversizeImage(const QSize &size)
{
    // An empty or invalid size is not judged here and passes without a message.
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    const QSize limit = maxImageSize();
    // Each side has its own limit: 6400 by 4800 passes, 4800 by 6400 does not.
    if (size.width() <= limit.width() && size.height() <= limit.height())
        return false;
    prompts::warning(prompts::dialogParent(),
                     QCoreApplication::translate("TitleFiles", "Příliš velký obrázek"),
                     QCoreApplication::translate("TitleFiles",
                                                 "Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."),
                     QMessageBox::Ok);
    return true;
}

int parseDurationMs(const QByteArray &text)
{
    int minutes = 0;
    QByteArray seconds;
    const int first = text.indexOf(':');
    if (first < 0) {
        seconds = text;
    } else {
        bool ok = false;
        const int a = text.left(first).toInt(&ok, 10);
        if (!ok || a < 0 || a > 59)
            return -1;
        const int second = text.indexOf(':', first + 1);
        if (second >= 0) {
            const int b = text.mid(first + 1, second - first - 1).toInt(&ok, 10);
            if (!ok || b < 0 || b > 59)
                return -1;
            minutes = a * 60 + b;
            seconds = text.mid(second + 1);
        } else {
            minutes = a;
            seconds = text.mid(first + 1);
        }
    }
    bool ok = false;
    const double s = seconds.toDouble(&ok);
    // Written as negations so that NaN, which fails both comparisons, is refused; empty seconds,
    // as in "5:", fail through ok.
    if (!ok || !(s >= 0.0) || !(s < 60.0))
        return -1;
    // "1:02:03.5" gives 62 minutes and 3.5 seconds, so 3723500. Adding 0.5 rounds to the nearest
    // millisecond, and with the limits above the result is at most about 216 million, well within
    // int.
    return int(double(minutes) * 60000.0 + s * 1000.0 + 0.5);
}

int pageImageNumber(const QString &path)
{
    // The number may be followed by _without_text, then by a hyphen and at least four digits:
    // a_page_12_without_text-0001.png gives 12, a_page_12-001.png gives -1.
    static const QRegularExpression pattern(
        QStringLiteral("_page_(\\d{1,})(?:|_without_text)(?:|-\\d{4,})\\.png$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    // A number too large for an int also gives -1.
    return ok ? number : -1;
}

} // namespace vq
