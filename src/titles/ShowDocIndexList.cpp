// The teacher library's server title list: the listed titles that are not
// installed become catalogue entries, the installed ones take grade and
// subject from it, and connection errors and malformed lists are reported,
// each message from a fresh queued pass.
#include "titles/ShowDocIndex.h"

#include "app/Prompts.h"
#include "net/NetErrMsg.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/ShowDocIndexData.h"
#include "titles/TitleFolderRules.h"
#include "util/PathConfinement.h"

#include <QMessageBox>
#include <QRegularExpression>

#include <map>

namespace vq {

namespace {

struct ListNameOrder {
    bool operator()(const QString &a, const QString &b) const { return QString::localeAwareCompare(a, b) < 0; }
};

struct ListedTitle {
    QStringList fields;
    QString folder;
};

int listedGrade(const QString &field)
{
    bool isNumber = false;
    const int grade = field.toInt(&isNumber, 10);
    return isNumber && grade >= -1 ? grade : 0;
}

bool listedWorkbook(const QString &path)
{
    const QString end = path.right(6).toUpper();
    return end == QLatin1String("_PS.VQ") || end == QLatin1String("_PL.VQ");
}

} // namespace

void ShowDocIndex::slot_addTitles()
{
    if (isClosing())
        return;
    parseTitleList(false);
}

void ShowDocIndex::parseTitleList(bool any)
{
    listParsed = true;
    bool changed = false;
    for (;;) {
        bool ok = false;
        bool extraFlag = false;
        QString text;
        if (!threadData->takeTitleListResult(ok, text, extraFlag, any)) {
            if (changed)
                relist();
            if (!pendingDownloadCode.isEmpty() && rowsReady)
                QMetaObject::invokeMethod(this, "slot_downloadClicked", Qt::QueuedConnection);
            return;
        }
        if (!ok) {
            if (text.isEmpty())
                continue;
            if (changed)
                relist();
            QMetaObject::invokeMethod(this, "slot_addTitles", Qt::QueuedConnection);
            NetErrMsg::showText(text, prompts::dialogParent(), false);
            return;
        }
        listText = text;
        if (!applyTitleList(text, changed)) {
            if (changed)
                relist();
            QMetaObject::invokeMethod(this, "slot_addTitles", Qt::QueuedConnection);
            prompts::warning(prompts::dialogParent(), tr("Nesrozumitelná data"),
                             tr("Informace o titulech vrácená serverem má neznámý formát."), QMessageBox::Ok,
                             QMessageBox::NoButton);
            return;
        }
    }
}

bool ShowDocIndex::applyTitleList(const QString &text, bool &changed)
{
    static const QRegularExpression datePattern(QStringLiteral("^2[0123456789]{7,7}$"));
    bool wellFormed = true;
    std::multimap<QString, ListedTitle, ListNameOrder> added;
    const QStringList entries = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        const QString path = fields.value(0);
        // Only a plain folder and ".vq" file that stay inside the documents
        // folder name a title.
        if (fields.size() < 13 || path.count(QLatin1Char('/')) != 1 || path.startsWith(QLatin1Char('/'))
            || (!fields.at(1).isEmpty() && !datePattern.match(fields.at(1)).hasMatch())) {
            wellFormed = false;
            continue;
        }
        if (listedWorkbook(path))
            continue;
        if (!isPlainTitlePath(path) || resolveInside(documentsPath, path).isEmpty()) {
            wellFormed = false;
            continue;
        }
        const QString folder = path.left(path.indexOf(QLatin1Char('/')));
        ShowDocIndexData *record = findRecordByFolder(folder, nullptr);
        if (!record) {
            const QString key = fields.at(6).isEmpty() ? folder : fields.at(6);
            // A later record of the text goes before an earlier one of the
            // same name.
            added.emplace_hint(added.lower_bound(key), key, ListedTitle{fields, folder});
            continue;
        }
        record->serverFields = fields;
        const int grade = listedGrade(fields.at(3));
        if (grade != record->grade || fields.at(4) != record->subject) {
            record->grade = grade;
            record->subject = fields.at(4);
            changed = true;
        }
        if (record->infoState == 1 && !record->infoLabel) {
            record->name = fields.at(6).isEmpty() ? record->fileName : fields.at(6);
            record->setInfoText(fields.at(7));
            changed = true;
        }
    }
    for (const auto &item : added) {
        addCatalogueTitle(item.second.fields, item.second.folder);
        changed = true;
    }
    return wellFormed;
}

} // namespace vq
