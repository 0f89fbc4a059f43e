#include "titledb/ProgressDialogMirrorDirectory.h"

#include "app/Prompts.h"
#include "app/ModalSeam.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/WriteFailure.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <cmath>

namespace vq {

const QString mirrorDescFileName = QStringLiteral(".source_files_size_modified");
const QByteArray mirrorDescHeader = QByteArrayLiteral("This file describes the source files of this mirror.");
const QString mirrorDateFormat = QStringLiteral("yyyyMMddhhmmss");

namespace {

// Lines of a journal that are rewritten beyond the leading run of valid ones.
const qint64 mirrorCompactLimit = 20971520;

QString mirrorStamp(const QDateTime &time)
{
    return time.toString(mirrorDateFormat);
}

// A line read without its line end; a "\r" before the "\n" is dropped.
QByteArray mirrorLine(QFile &file)
{
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

MirrorFile mirrorFileOf(const QFileInfo &info)
{
    MirrorFile file;
    file.name = info.fileName();
    file.size = info.size();
    file.modified = info.lastModified();
    return file;
}

bool mirrorIsHeader(const QByteArray &line)
{
    return line == mirrorDescHeader;
}

} // namespace

ProgressDialogMirrorDirectory::ProgressDialogMirrorDirectory(const QDir &source, const QDir &target)
    : QProgressDialog(prompts::dialogParent(), Qt::Tool)
{
    setUpDialog(tr("Kopírování souborů"));
    listTree(source.absolutePath());
    plan(source.absolutePath(), target.absolutePath());
}

ProgressDialogMirrorDirectory::ProgressDialogMirrorDirectory(const QString &file, const QDir &target)
    : QProgressDialog(prompts::dialogParent(), Qt::Tool)
{
    setUpDialog(tr("Kopírování souboru"));
    const QFileInfo info(file);
    MirrorFolder folder;
    folder.sourceDir = info.absolutePath();
    folder.files.append(mirrorFileOf(info));
    folders.append(folder);
    plan(folder.sourceDir, target.absolutePath());
}

void ProgressDialogMirrorDirectory::setUpDialog(const QString &title)
{
    setLabelText(QString());
    setCancelButtonText(tr("Zrušit"));
    // The value is kept below the maximum, so it never resets the dialog.
    setRange(0, progressRange);
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(title);
}

ProgressDialogMirrorDirectory::~ProgressDialogMirrorDirectory()
{
    // A file in the middle of its copy is dropped: its temporary file goes,
    // nothing appears under the target name. What was finished stays.
    dropFiles();
    writeJournal();
}

void ProgressDialogMirrorDirectory::listTree(const QString &root)
{
    MirrorFolder record;
    record.sourceDir = QDir(root).absolutePath();
    QStringList subfolders;
    // Links are left out: never followed, so a link to a parent cannot loop
    // and a link out of the tree copies nothing from outside.
    const QFileInfoList entries = QDir(root).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot
            | QDir::Readable | QDir::NoSymLinks,
        QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            subfolders.append(entry.absoluteFilePath());
        } else if (entry.isFile()) {
            record.files.append(mirrorFileOf(entry));
        }
    }
    folders.append(record);
    for (const QString &sub : qAsConst(subfolders)) {
        bool listed = false;
        for (const MirrorFolder &known : qAsConst(folders))
            listed = listed || known.sourceDir == sub;
        if (!listed)
            listTree(sub);
    }
}

void ProgressDialogMirrorDirectory::plan(const QString &sourceRoot, const QString &targetRoot)
{
    errorText = QStringLiteral("-");
    total = 0;
    for (MirrorFolder &folder : folders) {
        QString relative = QDir(sourceRoot).relativeFilePath(folder.sourceDir);
        if (relative == QLatin1String("."))
            relative.clear();
        folder.targetDir = targetRoot;
        if (!relative.isEmpty())
            folder.targetDir += QLatin1Char('/') + relative;
        QFile journal(folder.targetDir + QDir::separator() + mirrorDescFileName);
        if (!journal.open(QIODevice::ReadOnly | QIODevice::Text)) {
            if (QFileInfo(folder.targetDir).isDir()) {
                folder.state = 0;
            } else {
                folder.state = -1;
                total += openWeight;
            }
        } else {
            folder.state = 0;
            journal.close();
            skipJournaledFiles(folder);
        }
        for (const MirrorFile &file : qAsConst(folder.files))
            total += file.size + openWeight;
    }
    if (total == 0)
        return;
    buffer.resize(int(bufferSize));
    done = 0;
    scale = double(progressRange) / double(total);
}

void ProgressDialogMirrorDirectory::skipJournaledFiles(MirrorFolder &folder)
{
    QFile journal(folder.targetDir + QDir::separator() + mirrorDescFileName);
    if (!journal.open(QIODevice::ReadOnly | QIODevice::Text) || journal.atEnd())
        return;
    if (!mirrorIsHeader(mirrorLine(journal)))
        return;
    const QByteArray prefix = (folder.sourceDir + QLatin1Char('/')).toLocal8Bit();
    while (!journal.atEnd()) {
        const QByteArray line = mirrorLine(journal);
        const int i = line.indexOf(';');
        const int j = i >= 1 ? line.indexOf(';', i + 1) : -1;
        if (j < 0 || line.size() <= j + 1 + prefix.size() || !line.mid(j + 1).startsWith(prefix))
            continue;
        const QString name = QString::fromLocal8Bit(line.mid(j + 1 + prefix.size()));
        for (int k = 0; k < folder.files.size(); ++k) {
            const MirrorFile &file = folder.files.at(k);
            if (file.name != name)
                continue;
            if (line.left(i) == QByteArray::number(file.size)
                && QString::fromLatin1(line.mid(i + 1, j - i - 1)) == mirrorStamp(file.modified)
                && QFileInfo::exists(folder.targetDir + QDir::separator() + name))
                folder.files.removeAt(k);
            break;
        }
    }
}

void ProgressDialogMirrorDirectory::run()
{
    QTimer::singleShot(100, this, &ProgressDialogMirrorDirectory::slot);
    const quint64 token = prompts::cancelStaysOnTopHints();
    prompts::dialogStack.append(this);
    if (ModalSeam::isActive()) {
        // Automated runs: the steps are driven to their end by a local loop
        // instead of exec(); cancel() ends it as the button would.
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        connect(this, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        if (!finished)
            loop.exec();
    } else {
        exec();
    }
    if (!prompts::dialogStack.isEmpty())
        prompts::dialogStack.removeLast();
    prompts::restoreStaysOnTopHints(token);
}

void ProgressDialogMirrorDirectory::next()
{
    if (!finished)
        QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
}

void ProgressDialogMirrorDirectory::fail(const QString &text)
{
    errorText = text;
    dropFiles();
    writeJournal();
    finished = true;
    QDialog::done(QDialog::Rejected);
}

void ProgressDialogMirrorDirectory::setProgress(qint64 units)
{
    const double value = std::round(double(units) * scale);
    setValue(value >= double(progressRange - 1) ? progressRange - 1 : int(value));
}

void ProgressDialogMirrorDirectory::slot()
{
    if (finished)
        return;
    if (wasCanceled()) {
        // The result stays "-"; the destructor drops an unfinished file.
        finished = true;
        QDialog::done(QDialog::Rejected);
        return;
    }
    if (source) {
        if (sourceSize - source->pos() > 0)
            copyChunk();
        else
            finishFile();
        return;
    }
    if (folders.isEmpty()) {
        errorText = QString();
        finished = true;
        QDialog::done(QDialog::Accepted);
        return;
    }
    MirrorFolder &folder = folders.first();
    if (folder.state < 0) {
        if (!QDir().mkpath(folder.targetDir)) {
            fail(tr("Nepodařilo se vytvořit složku \"%1\".")
                     .arg(QDir::toNativeSeparators(folder.targetDir)));
            return;
        }
        folder.state = 0;
        done += openWeight;
        setProgress(done);
        next();
    } else if (folder.files.isEmpty()) {
        writeJournal();
        journalPath.clear();
        journalLines.clear();
        folders.removeFirst();
        next();
    } else if (folder.state == 1) {
        openNextFile(folder);
    } else if (prepareFolder(folder)) {
        next();
    }
}

void ProgressDialogMirrorDirectory::openNextFile(MirrorFolder &folder)
{
    const MirrorFile &file = folder.files.first();
    const QString sourcePath = folder.sourceDir + QLatin1Char('/') + file.name;
    setLabelText(QDir::toNativeSeparators(sourcePath));
    source.reset(new QFile(sourcePath));
    // A single file given to the mirror may itself be a link: not followed.
    if (QFileInfo(sourcePath).isSymLink() || !source->open(QIODevice::ReadOnly)) {
        fail(tr("Nelze číst soubor \"%1\".").arg(QDir::toNativeSeparators(sourcePath)));
        return;
    }
    const QString targetPath = folder.targetDir + QLatin1Char('/') + file.name;
    target.reset(new TitleFileWriter(targetPath));
    if (!target->open()) {
        fail(tr("Nelze zapsat soubor \"%1\".").arg(QDir::toNativeSeparators(targetPath)));
        return;
    }
    sourceSize = source->size();
    done += openWeight;
    setProgress(done);
    next();
}

QString ProgressDialogMirrorDirectory::currentTargetPath() const
{
    const MirrorFolder &folder = folders.first();
    return folder.targetDir + QLatin1Char('/') + folder.files.first().name;
}

void ProgressDialogMirrorDirectory::copyChunk()
{
    const qint64 wanted = qMin(sourceSize - source->pos(), bufferSize);
    const qint64 got = source->read(buffer.data(), wanted);
    if (got < 1) {
        fail(tr("Nelze číst ze souboru \"%1\".").arg(QDir::toNativeSeparators(source->fileName())));
        return;
    }
    qint64 written = 0;
    while (written < got) {
        const qint64 n = target->file().write(buffer.constData() + written, got - written);
        if (n < 1) {
            fail(tr("Nelze psát do souboru \"%1\".")
                     .arg(QDir::toNativeSeparators(currentTargetPath())));
            return;
        }
        written += n;
    }
    const MirrorFile &file = folders.first().files.first();
    setProgress(done + qint64(double(source->pos()) * double(file.size) / double(sourceSize)));
    next();
}

void ProgressDialogMirrorDirectory::finishFile()
{
    const QString targetPath = currentTargetPath();
    MirrorFolder &folder = folders.first();
    const MirrorFile file = folder.files.takeFirst();
    source->close();
    source.reset();
    const bool committed = target->commit();
    target.reset();
    if (!committed) {
        fail(tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetPath)));
        return;
    }
    done += file.size;
    setProgress(done);
    if (!journalPath.isEmpty()) {
        journalLines.append(QString::number(file.size) + QLatin1Char(';') + mirrorStamp(file.modified)
                            + QLatin1Char(';') + folder.sourceDir + QLatin1Char('/') + file.name);
        journalDirty = true;
    }
    next();
}

void ProgressDialogMirrorDirectory::dropFiles()
{
    if (target)
        target->cancel();
    target.reset();
    source.reset();
}

void ProgressDialogMirrorDirectory::writeJournal()
{
    if (journalPath.isEmpty() || !journalDirty)
        return;
    journalDirty = false;
    QByteArray text = mirrorDescHeader + '\n';
    for (const QString &line : qAsConst(journalLines))
        text += line.toLocal8Bit() + '\n';
    if (!writeTitleFile(journalPath, text)) {
        // A journal that cannot be written only costs copying again next time.
        journalPath.clear();
    }
}

bool ProgressDialogMirrorDirectory::prepareFolder(MirrorFolder &folder)
{
    folder.state = 1;
    const QString base = folder.targetDir + QDir::separator();
    bool keepsJournal = true;
    for (const MirrorFile &file : qAsConst(folder.files)) {
        const QString path = base + file.name;
        if (isPathTaken(path)) {
            removeFile(path);
            if (isPathTaken(path)) {
                fail(tr("Nelze smazat soubor \"%1\".").arg(QDir::toNativeSeparators(path)));
                return false;
            }
        }
        if (file.name.compare(mirrorDescFileName, Qt::CaseInsensitive) == 0)
            keepsJournal = false;
    }
    journalPath.clear();
    journalLines.clear();
    journalDirty = false;
    if (!keepsJournal)
        return true;

    const QString path = base + mirrorDescFileName;
    QFile journal(path);
    if (journal.exists()) {
        if (!journal.open(QIODevice::ReadOnly | QIODevice::Text))
            return true;
        if (!journal.atEnd() && !mirrorIsHeader(mirrorLine(journal)))
            return true;    // someone else's file: left as it is
        qint64 sum = 0;
        bool leading = true;
        while (!journal.atEnd()) {
            const QByteArray line = mirrorLine(journal);
            const int i = line.indexOf(';');
            const int j = i >= 1 ? line.indexOf(';', i + 1) : -1;
            const QString name = j < 0 ? QString()
                                       : QFileInfo(QString::fromUtf8(line.mid(j + 1))).fileName();
            const bool present = isPlainFileName(name) && QFileInfo::exists(base + name);
            if (!present) {
                leading = false;
                continue;
            }
            if (!leading) {
                sum += line.size();
                if (sum > mirrorCompactLimit)
                    break;
            }
            journalLines.append(QString::fromLocal8Bit(line));
        }
    }
    journalPath = path;
    journalDirty = true;
    writeJournal();
    return true;
}

} // namespace vq

#include "moc_ProgressDialogMirrorDirectory.cpp"
