/*
 * Keeps one title's data, its row widgets and its update state in step. In an update round
 * addUpdateQuery() collects the records in UpdateAsk under their relative path, and
 * applyUpdateAnswer() looks up the same path in the reply and moves the record on. The state
 * questions also descend into the workbooks, whose entries may be null and which must not form a
 * cycle. Sorting goes through compare(), which takes a packed order apart digit by digit.
 */
#include "titles/CommonDocIndexData.h"

#include "net/ChkTitleUpdateThread.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleInfo.h"
#include "titles/TitleUpdateDownload.h"
#include "util/PathConfinement.h"
#include "titles/ProgressDialogDownload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace vq {

namespace {

QString docIndexTr(const char *text)
{
    return QCoreApplication::translate("vq::CommonDocIndexData", text);
}

} // namespace

CommonDocIndexData::CommonDocIndexData(const QDir &dir_, const QString &folder_, const QString &fileName_,
                                       int infoState_, const QString &originCode_)
    : dir(dir_), folder(folder_), fileName(fileName_), infoState(infoState_), originCode(originCode_)
{
}

CommonDocIndexData::~CommonDocIndexData()
{
    // The widgets have no parent that would delete them, so the record does; null pointers are
    // fine here. The workbooks belong to others and stay.
    delete updateDownload;
    delete infoLabel;
    delete statusLabel;
    delete progressBar;
}

bool CommonDocIndexData::isNotInstalled() const
{
    return infoState == -1;
}

QString CommonDocIndexData::filePath() const
{
    return dir.filePath(fileName);
}

QString CommonDocIndexData::relativePath() const
{
    return folder + QLatin1Char('/') + fileName;
}

void CommonDocIndexData::setInfoText(const QString &text)
{
    delete infoLabel;
    infoText = text;
    // The name becomes part of the label, so it must be set before this call; a later change of
    // name does not show until the label is built again.
    infoLabel = makeCellLabel(QStringLiteral("<b>") + name + QStringLiteral("</b><br/>") + infoText);
}

void CommonDocIndexData::setStatusText(const QString &text)
{
    // The bar gives way to the label. Its pointer is reset so that neither a later call nor the
    // destructor deletes it twice.
    delete progressBar;
    progressBar = nullptr;
    delete statusLabel;
    statusLabel = makeCellLabel(text);
}

void CommonDocIndexData::clearInfo()
{
    publishedText.clear();
    updatedOn.clear();
    assocFiles.clear();
}

int CommonDocIndexData::refreshInfo()
{
    const int rc = readTitleInfo(name, description, publishedText, updatedOn, assocFiles, filePath());
    if (rc == 0) {
        setInfoText(description);
        return rc;
    }
    // Only these three fields are emptied; name and description stay as the read left them. With
    // -1 the old label stays too.
    clearInfo();
    // A file that exists but cannot be read: column 1 shows the model's
    // error text instead of the old label.
    if (rc != -1) {
        delete infoLabel;
        infoLabel = nullptr;
    }
    return rc;
}

bool CommonDocIndexData::matches(const QString &text) const
{
    // The description is reduced to plain text first, so a search for a tag name does not hit the
    // markup. An empty search text matches each record.
    return name.contains(text, Qt::CaseInsensitive) || fileName.contains(text, Qt::CaseInsensitive)
           || QTextDocumentFragment::fromHtml(description).toPlainText().contains(text, Qt::CaseInsensitive);
}

int CommonDocIndexData::compare(const BalancedSortTreeData *otherData, int order) const
{
    const auto *other = static_cast<const CommonDocIndexData *>(otherData);
    // Digits are used from the lowest up, and the first difference decides. Order 0x21 compares
    // name, then grade, then twice the installed state, since an absent digit is key 0.
    for (int round = 0; round < 4; ++round) {
        const int r = compareBy(other, order & 0xF);
        if (r < 0)
            return -1;
        if (r > 0)
            return 1;
        order >>= 4;
    }
    return 0;
}

int CommonDocIndexData::compareBy(const CommonDocIndexData *other, int key) const
{
    switch (key) {
    case 1:
        // Unnamed titles go after named ones and are ordered among themselves by file name.
        if (name.isEmpty() != other->name.isEmpty())
            return name.isEmpty() ? 1 : -1;
        if (name.isEmpty())
            return QString::localeAwareCompare(fileName, other->fileName);
        if (const int r = QString::localeAwareCompare(name, other->name))
            return r;
        return QString::localeAwareCompare(infoText, other->infoText);
    case 2:
        // Grade 0 sorts behind the other grades instead of ahead of grade 1.
        if ((grade == 0) != (other->grade == 0))
            return grade == 0 ? 1 : -1;
        return grade < other->grade ? -1 : grade > other->grade ? 1 : 0;
    case 3:
        if (subject.isEmpty() != other->subject.isEmpty())
            return subject.isEmpty() ? 1 : -1;
        return QString::localeAwareCompare(subject, other->subject);
    default: {
        const bool mine = isNotInstalled();
        const bool theirs = other->isNotInstalled();
        return mine == theirs ? 0 : mine ? 1 : -1;
    }
    }
}

QString CommonDocIndexData::onlineStateText() const
{
    return isOnline() ? docIndexTr("Online") : docIndexTr("Nestaženo");
}

bool CommonDocIndexData::isOnline() const
{
    return originCode == QLatin1String("DB");
}

void CommonDocIndexData::addUpdateQuery(QHash<QString, QString> &query, bool &allAsked,
                                        const QList<ChkTitleUpdateThread *> &runningChecks) const
{
    if (updateState != UpdateAsk)
        return;
    const QString path = relativePath();
    // Inserted before the running checks are searched, so the query also holds titles that such a
    // check already covers.
    query.insert(path, updatedOn);
    for (const ChkTitleUpdateThread *check : runningChecks) {
        if (check && check->titles.contains(path))
            return;
    }
    // The flag is only ever lowered here, so the caller sets it to true before going through its
    // records.
    allAsked = false;
}

void CommonDocIndexData::applyUpdateAnswer(const QHash<QString, QString> &answer)
{
    if (updateState != UpdateAsk)
        return;
    // An empty reply as a whole ends the asking; a reply that merely lacks this path leaves the
    // record in UpdateAsk.
    if (answer.isEmpty()) {
        updateState = UpdateNoInfo;
        return;
    }
    const auto found = answer.constFind(relativePath());
    if (found == answer.constEnd())
        return;
    const QString &text = found.value();
    // Accepts a 2 and seven more digits, followed by the end or by # and any text, line breaks
    // included. From 21234567#abc the version 21234567 is kept, while 21234567x counts as an
    // unknown answer.
    static const QRegularExpression versionForm(QStringLiteral("^2[0123456789]{7,7}(?:$|#.*)"),
                                                QRegularExpression::DotMatchesEverythingOption);
    // An empty text for this path is a valid answer: the server names no version.
    if (text.isEmpty()) {
        serverVersion.clear();
        updateState = UpdateAnswered;
    } else if (versionForm.match(text).hasMatch()) {
        serverVersion = text.left(8);
        updateState = UpdateAnswered;
    } else {
        // serverVersion keeps its earlier value here.
        updateState = UpdateUnknownAnswer;
    }
}

bool CommonDocIndexData::anyUpdateDownloading() const
{
    // 0x1400 joins UpdateQueued and UpdateDownloaded.
    if (updateState & 0x1400)
        return true;
    for (const CommonDocIndexData *workbook : workbooks) {
        if (workbook && workbook->anyUpdateDownloading())
            return true;
    }
    return false;
}

bool CommonDocIndexData::isSettled() const
{
    if (infoState < 0)
        return true;
    if (infoState > 0)
        return false;
    // Goes on only if a bit outside the mask is set, as in UpdateNoInfo or UpdateUnknownAnswer.
    // UpdateNew, UpdateAsk, UpdateAnswered, UpdateQueued and UpdateDownloaded are not settled.
    if (!(updateState & ~0x1641))
        return false;
    for (const CommonDocIndexData *workbook : workbooks) {
        if (workbook && !workbook->isSettled())
            return false;
    }
    return true;
}

bool CommonDocIndexData::isPending() const
{
    if (infoState == 1)
        return true;
    if (infoState != 0)
        return false;
    // This mask lacks 0x400 and 0x1000, so a queued or downloaded update is neither pending nor
    // settled. UpdateNew, UpdateAsk and UpdateAnswered are pending.
    if (!(updateState & ~0x241))
        return true;
    for (const CommonDocIndexData *workbook : workbooks) {
        if (workbook && workbook->isPending())
            return true;
    }
    return false;
}

CommonDocIndexData *CommonDocIndexData::findByState(int state, const CommonDocIndexData *exclude)
{
    // Compares the whole value, not single bits. The excluded record is passed over, but its
    // workbooks are still searched.
    if (updateState == state && this != exclude)
        return this;
    for (CommonDocIndexData *workbook : workbooks) {
        if (!workbook)
            continue;
        if (CommonDocIndexData *found = workbook->findByState(state, exclude))
            return found;
    }
    return nullptr;
}

void CommonDocIndexData::showUpdateDownloadStart()
{
    TitleCatalogTitleDownload::stopFilesOfFolder(folder.toLower());
    updateState = UpdateQueued;
    delete progressBar;
    progressBar = new QProgressBar;
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setValue(0);
    setDownloadFormat(progressBar, 0);
}

QLabel *CommonDocIndexData::makeCellLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    QPalette palette = label->palette();
    // A transparent window brush lets the cell's own background show through when the label is
    // rendered.
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0)));
    label->setPalette(palette);
    return label;
}

QStringList CommonDocIndexData::missingWorkbooks(const QString &documentsPath, const QString &assocFiles)
{
    QStringList result;
    const QDir documents(documentsPath);
    const QStringList parts = assocFiles.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        // Entries may use either slash. If neither file exists,
        // documents\math\a.x:documents/math/b.x yields only math/a.x.
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!part.startsWith(QLatin1String("documents/")))
            continue;
        const QString rest = part.mid(10);
        const int slash = rest.indexOf(QLatin1Char('/'));
        // A file directly in documents, an empty folder name or a path ending at its first slash
        // is skipped.
        if (slash < 1 || slash == rest.size() - 1)
            continue;
        // The entry comes from a title: it names a file inside the documents
        // folder or nothing.
        const QString file = resolveInside(documentsPath, rest);
        if (file.isEmpty())
            continue;
        const QDir fileDir = QFileInfo(file).dir();
        if (fileDir == documents || !isInsideDir(file, documents) || QFileInfo::exists(file))
            continue;
        const QDir restDir = QFileInfo(rest).dir();
        // One entry per folder is enough; later files of a folder already listed are dropped.
        bool known = false;
        for (const QString &entry : result) {
            if (QFileInfo(entry).dir() == restDir) {
                known = true;
                break;
            }
        }
        if (!known)
            result.append(rest);
    }
    return result;
}

void CommonDocIndexData::setDownloadFormat(QProgressBar *progressBar, qint64 bytes)
{
    progressBar->setFormat(docIndexTr("Stahování  ") + sizeText(bytes));
}

void CommonDocIndexData::setInstallFormat(QProgressBar *progressBar)
{
    // QProgressBar fills in %p itself, so this text follows the value, while the download text has
    // to be set again for each new size.
    progressBar->setFormat(docIndexTr("Instalace  ") + QStringLiteral("%p %"));
}

} // namespace vq
