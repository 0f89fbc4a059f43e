/*
 * Builds library rows from the title files lying in the documents folder. unlisted gathers the
 * keys of the given records, walks the subfolders, lets readTitle turn files with a new key into
 * records, and finally drops those that workbookPaths finds named as workbooks. Keys have the form
 * folder/name.zip and are compared without case where the file system ignores it.
 */
#include "titles/StudentDiskTitles.h"

#include "mainwindow/MainWindow.h"
#include "titles/StudentDocIndexData.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace vq {

namespace {

bool fileSystemIgnoresCase()
{
    // QDir compares paths by the case rules of the platform's file system, so the two are equal on
    // Windows though neither folder need exist.
    return QDir(QStringLiteral("A")) == QDir(QStringLiteral("a"));
}

QString keyOf(const QString &folder, const QString &fileName)
{
    // Only the last suffix is replaced: file a.b.vq in folder x gives x/a.b.zip, the form in which
    // listed records carry their key.
    return folder + QLatin1Char('/') + QFileInfo(fileName).completeBaseName() + QStringLiteral(".zip");
}

} // namespace

QString StudentDiskTitles::unassignedText()
{
    return QCoreApplication::translate("vq::StudentDiskTitles", "Nepřiřazeno");
}

bool StudentDiskTitles::anyUnassigned(const QList<CommonDocIndexData *> &records)
{
    for (const CommonDocIndexData *record : records) {
        // The cast is unchecked, so the list must hold student records only.
        if (static_cast<const StudentDocIndexData *>(record)->unassigned)
            return true;
    }
    return false;
}

QList<CommonDocIndexData *> StudentDiskTitles::unlisted(const QString &documentsPath,
                                                        const QList<CommonDocIndexData *> &listed)
{
    const bool ignoresCase = fileSystemIgnoresCase();
    auto normal = [ignoresCase](const QString &key) { return ignoresCase ? key.toLower() : key; };
    QSet<QString> keys;
    for (const CommonDocIndexData *record : listed)
        keys.insert(normal(static_cast<const StudentDocIndexData *>(record)->key));
    QList<CommonDocIndexData *> found;
    const QStringList folders =
        QDir(documentsPath).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QString &folder : folders) {
        if (!isPlainFileName(folder))
            continue;
        const QStringList files =
            QDir(documentsPath + folder).entryList({QStringLiteral("*.vq")}, QDir::Files, QDir::Name);
        for (const QString &fileName : files) {
            const QString key = keyOf(folder, fileName);
            if (keys.contains(normal(key)))
                continue;
            if (StudentDocIndexData *record = readTitle(documentsPath, folder, fileName)) {
                // The name filter matches T.vq and T.VQ alike and both give the same key, so the
                // first one read takes it.
                keys.insert(normal(key));
                found.append(record);
            }
        }
    }
    // A workbook comes with its title and is not listed on its own; as a row
    // of its own it would also keep its folder when the title is uninstalled.
    QSet<QString> workbooks;
    for (const CommonDocIndexData *record : listed + found) {
        for (const QString &path : workbookPaths(record->assocFiles))
            workbooks.insert(normal(path));
    }
    QList<CommonDocIndexData *> result;
    // Workbooks can be sorted out only now, since a title read late may name a file met early.
    // Only records made here are deleted; the listed ones stay with the caller, who also takes
    // over the result.
    for (CommonDocIndexData *record : qAsConst(found)) {
        if (workbooks.contains(normal(record->relativePath())))
            delete record;
        else
            result.append(record);
    }
    return result;
}

QStringList StudentDiskTitles::workbookPaths(const QString &assocFiles)
{
    QStringList paths;
    const QStringList parts = assocFiles.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A part such as documents\x\w.vq has become documents/x/w.vq by now, and without its
        // first 10 characters it is x/w.vq. Parts outside documents/ are ignored.
        if (part.startsWith(QLatin1String("documents/")))
            paths << QDir::cleanPath(part.mid(10));
    }
    return paths;
}

StudentDocIndexData *StudentDiskTitles::readTitle(const QString &documentsPath, const QString &folder,
                                                  const QString &fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    // Workbooks come with their title; a half-done upgrade leaves its source copy.
    if (base.isEmpty() || MainWindow::isWorkbookName(base) || fileName.startsWith(QLatin1String("~tmp_upgrade_src")))
        return nullptr;
    // A folder or file that is a link out of the documents folder is not followed.
    if (resolveInside(documentsPath, folder + QLatin1Char('/') + fileName).isEmpty())
        return nullptr;
    auto *record = new StudentDocIndexData(QDir(documentsPath + folder), folder, fileName, 1, 0, QString(),
                                           keyOf(folder, fileName), QString());
    record->infoState = record->refreshInfo();
    // Only a title the program can name and open makes a row of its own.
    if (record->infoState != 0) {
        delete record;
        return nullptr;
    }
    record->unassigned = true;
    record->updateState = 0x100;
    record->setStatusText(unassignedText());
    return record;
}

} // namespace vq
