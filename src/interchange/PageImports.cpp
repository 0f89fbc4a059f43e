/*
 * Brings pages into the open title, either from an XML page description or from another title
 * file. The XML run gathers its answers first (file, options, corrections, saving), then prepares
 * the title for one of three modes and reads pages in time slices behind a progress display. It
 * ends in one save, or in a roll-back that discards the database changes and removes copied files
 * and page folders; ImportXMLState carries what both ends need. The other import alternates
 * between a file dialog and a page dialog, opening the other title afresh for each round. In both,
 * "-" stands for a quiet cancel.
 */
#include "interchange/PageImports.h"

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "interchange/ImportXMLCorrection.h"
#include "interchange/ImportXMLDialog.h"
#include "interchange/ImportXMLInput.h"
#include "interchange/ImportXMLProgress.h"
#include "interchange/ImportXMLReader.h"
#include "interchange/ImportXMLRepair.h"
#include "interchange/ImportVQDialog.h"
#include "interchange/ImportVQPages.h"
#include "mainwindow/MainWindow.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/FilePageRow.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/ConfinedFolder.h"
#include "util/TitleLimits.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <climits>
#include <memory>

namespace vq {

namespace {

QString importXmlText(const char *text)
{
    return QCoreApplication::translate("importXml", text);
}

// Qt keeps override cursors on a stack, so each set needs its own restore. Tying the pair to a
// scope covers the many early returns of importXml.
struct ImportXmlWaitCursor {
    ImportXmlWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ImportXmlWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The list holds bare pointers, which are deleted here. ImportXMLInput gets a pointer to this
// list, so the owner has to be declared before the input and thus outlive it.
struct ImportXmlCorrectionsOwner {
    ImportXMLCorrectionList list;
    ~ImportXmlCorrectionsOwner() { qDeleteAll(list); }
};

enum class ImportXmlMode { NewDocument, Append, Fill };

// firstOrd keeps its -1 unless the fill parameters are asked for; it is read in Fill mode alone.
struct ImportXmlOptions {
    QString path;
    bool append = false;
    int firstOrd = -1;
};

// The options dialog; false when it was not accepted.
bool importXmlAskOptions(ImportXMLState &state, ImportXmlOptions &options, QString &message)
{
    ImportXMLDialog dialog(prompts::dialogParent());
    dialog.fileName = options.path;
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return false;
    options.path = dialog.fileName;
    state.justFullPages = dialog.justFullPages();
    options.append = dialog.append();
    state.includePageBackground = dialog.includePageBackground();
    state.includeLetterCoords = dialog.includeLetterCoords();
    state.fillMode = false;
    // Filling existing pages is offered when letter coordinates are the sole choice. With
    // coordinates and append both ticked, for example, fillMode stays false and the run appends
    // pages instead.
    if (!state.includePageBackground && !state.justFullPages && !options.append && state.includeLetterCoords) {
        state.fillMode = dialog.fillParameters(options.firstOrd, state.pagesToFill, state.xmlPagesToSkip);
        // The function still returns true here: the dialog was accepted, and the filled message
        // tells the caller to stop with a text rather than as a cancel.
        if (state.fillMode && state.pagesToFill < 1)
            message = importXmlText("Dokument nemá žádné řádné viditelné stránky.");
    }
    return true;
}

QString importXmlActivateOrd(VarnelFile *title, int ord)
{
    if (title->setActivePageByOrd(ord) == -1)
        return importXmlText("Nepodařilo se nastavit stránku %1 jako aktuální.").arg(title->pageLabel(ord));
    return QString();
}

// Brings the title into the mode's starting state inside its open
// transaction; a rebuild is not committed, so that a failure can roll it back.
QString importXmlPrepareTitle(ImportXMLState &state, ImportXmlMode mode, const ImportXmlOptions &options,
                              int width, int height)
{
    VarnelFile *title = state.title;
    if (mode == ImportXmlMode::Fill) {
        // Activation comes before clearing, so a start page that cannot be activated leaves the
        // letter coordinates as they are.
        const QString message = importXmlActivateOrd(title, options.firstOrd);
        if (!message.isEmpty())
            return message;
        title->clearLetterCoords();
        return QString();
    }
    if (mode == ImportXmlMode::Append) {
        // The INT_MIN starting values do not survive the loop, because Append is chosen just for a
        // title that has pages.
        int highestOrd = INT_MIN;
        int highestId = INT_MIN;
        for (const FilePageRow &page : VarnelFile::readPages()) {
            highestOrd = qMax(highestOrd, page.ord);
            highestId = qMax(highestId, page.id);
        }
        const QString message = importXmlActivateOrd(title, highestOrd);
        if (!message.isEmpty())
            return message;
        // Page folders are numbered upwards from here, past both the ords and the ids in use. With
        // a highest ord of 7 and a highest id of 12 the counter starts at 12, and the first new
        // folder is number 13.
        state.pageCounter = qMax(highestOrd, highestId);
        return QString();
    }
    // The rebuilt title inherits the settings of the open document; identity, size and authorship
    // are reset so that they do not carry over from the old one.
    FileDocument document = title->document();
    document.id = -1;
    if (document.name.isEmpty())
        document.name = QStringLiteral("New imported file");
    document.width = width;
    document.height = height;
    document.txt2img = true;
    document.createdBy.clear();
    document.createdOn.clear();
    document.updatedOn.clear();
    title->recreate(document, false);
    state.pageCounter = 0;
    return QString();
}

// Undoes a started import in the order the clean-up depends on: copied files go before their
// folders, since rmdir removes nothing but empty folders.
void importXmlRollBack(ImportXMLState &state, int firstCounter)
{
    state.title->discardChanges();
    for (const QString &copied : qAsConst(state.copiedFiles))
        QFile::remove(copied);
    // A page folder goes while empty, and only where it is reached without
    // a link: what a link leads to is not the import's.
    const ConfinedFolder title(state.titleFolder);
    // Walks back over the numbers this run used. With firstCounter 12 and pageCounter 15 it visits
    // 15, 14 and 13 and leaves 12, which was there before. makePageFolder is called for each
    // number because pageFolder has to match the counter before it is resolved.
    while (state.pageCounter > firstCounter) {
        makePageFolder(state);
        const QString folder = title.resolveUnlinked(state.pageFolder);
        if (!folder.isEmpty())
            QDir().rmdir(folder);
        --state.pageCounter;
    }
}

} // namespace

// Until importXmlPrepareTitle runs, the import itself has changed nothing in the title, so the
// returns up to there need no roll-back. Once reading has begun, the function leaves through
// either the save or importXmlRollBack.
QString importXml(ImportXMLState &state)
{
    VarnelFile *title = openTitle;
    if (!title)
        return QStringLiteral("-");
    state.title = title;
    state.titleFolder = titlecontext::docFolder();
    state.imagesFolder = QStringLiteral("images");
    ImportXmlOptions options;
    options.path = prompts::getOpenFileName(prompts::dialogParent(), importXmlText("Zvol vstupní soubor XML"),
                                               titlecontext::documentsDir(),
                                               importXmlText("Vstupní soubor XML (*.xml)"));
    if (options.path.isEmpty())
        return QStringLiteral("-");
    QString message;
    if (!importXmlAskOptions(state, options, message))
        return QStringLiteral("-");
    if (!message.isEmpty())
        return message;
    // The dialog hands back its own file name, which may differ from the one chosen before, so
    // emptiness is tested a second time.
    if (options.path.isEmpty())
        return QStringLiteral("-");
    // A file larger than any title text is not read at all: its repair and
    // its reading would take its text in whole.
    QFile file(options.path);
    if (!openTitleFile(file))
        return importXmlText("Soubor ") + options.path
               + (file.size() > maxTitleTextBytes ? importXmlText(" je příliš velký.")
                                                  : importXmlText(" nelze otevřít."));
    ImportXmlCorrectionsOwner corrections;
    bool replaceInvalid = false;
    message = prepareXmlCorrections(file, options.path, corrections.list, replaceInvalid);
    if (!message.isEmpty())
        return message;
    // The dialog works on the very list that ImportXMLInput reads from later, so it has to be
    // finished before the input is built.
    if (!corrections.list.isEmpty()) {
        ImportXMLCorrection review(&corrections.list, prompts::dialogParent());
        if (prompts::runDialog(&review) != QDialog::Accepted)
            return QStringLiteral("-");
    }
    // Appending to a title without pages becomes a rebuild, as there is no last page to continue
    // after.
    ImportXmlMode mode = ImportXmlMode::NewDocument;
    if (state.fillMode)
        mode = ImportXmlMode::Fill;
    else if (options.append && !VarnelFile::readPages().isEmpty())
        mode = ImportXmlMode::Append;
    // A rebuild replaces the open title and a failed import rolls it back to
    // its last save: unsaved changes are offered for saving first instead of
    // being dropped without a word.
    if (MainWindow::exists() && MainWindow::instance()->askToSave(false, false) == 0)
        return QStringLiteral("-");

    ImportXMLInput input(&file, &corrections.list, replaceInvalid);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return importXmlText("Nepodařilo se inicializovat čtení ze souboru ") + options.path + QLatin1Char('.');
    ImportXmlWaitCursor wait;
    state.xmlDir = QFileInfo(options.path).absoluteDir();
    // The roll-back deletes whatever this list names. Entries left from an earlier run with the
    // same state would cost that run its pictures.
    state.copiedFiles.clear();
    ImportXMLReader pages(state, input);
    if (!pages.findDocument())
        return xmlEndError(state);
    // findDocument leaves the reader on the document tag; its attributes have to be taken before
    // reading goes on. A missing attribute gives an empty text, which toInt refuses just like a
    // non-number, so one test covers both cases. The size is demanded in all three modes, though
    // only a rebuild uses it.
    const QXmlStreamReader &reader = state.reader;
    bool ok = false;
    const int width = reader.attributes().value(QLatin1String("width")).toInt(&ok);
    if (!ok)
        return importXmlText("Atribut width tagu document chybí nebo je neplatný.");
    const int height = reader.attributes().value(QLatin1String("height")).toInt(&ok);
    if (!ok)
        return importXmlText("Atribut height tagu document chybí nebo je neplatný.");
    // No autosave commits half of the import while its progress is shown.
    TitleBusyGuard busy(title);
    message = importXmlPrepareTitle(state, mode, options, width, height);
    // A message at this point comes from a page that could not be activated, before coordinates
    // were cleared or the title was rebuilt, hence the plain return.
    if (!message.isEmpty())
        return message;
    // Taken after the preparation, which sets the counter. An earlier value would make the
    // roll-back walk over folders of pages that existed before.
    const int firstCounter = state.pageCounter;
    // The callback reads for about ms milliseconds, reports the position against input.size() and
    // asks to be called again while there is neither a message nor an end. A false result means
    // the run was stopped, which is kept apart from a failure, where message is set.
    const bool whole = ImportXMLProgress::run(
        importXmlText("Načítají se stránky ze souboru %1").arg(QFileInfo(options.path).fileName()), input.size(),
        [&](int ms, qint64 &position) {
            message = pages.readFor(ms);
            position = input.pos();
            return message.isEmpty() && !pages.finished();
        });
    if (whole && message.isEmpty()) {
        // The page folders hold what the import put there: noted with
        // them, should the save not keep the pages.
        if (TitlePendingFiles *pending = title->pendingFiles())
            pending->madeFolderContents();
        title->save();
        return QString();
    }
    // Stopped or failed: nothing of the import stays.
    importXmlRollBack(state, firstCounter);
    return whole ? message : QStringLiteral("-");
}

namespace {

const char importConnection[] = "qt_sql_import_connection";

// One round of the page dialog on the other title, opened read-only and
// with its schema's own functions distrusted: the import never writes it.
// back is set when the user went back to the first dialog.
QString importVqPages(int mode, const QString &path, BalancedSortTreePage **destPages, int destCount,
                      QList<int> &replacedIds, bool &back)
{
    back = false;
    QString result;
    {
        // The inner block ends the life of db, the queries and the dialog before removeDatabase,
        // because Qt requires that no object still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(importConnection));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QString failure;
        if (!openDatabaseFile(db, &failure)) {
            result = QCoreApplication::translate("importVq", "Vstupní soubor nelze otevřít.") + QLatin1Char('\n')
                     + QCoreApplication::translate("importVq", "Chyba: ") + failure;
        } else {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            QWidget *parent = MainWindow::existing();
            ImportVQPages pages(mode, &db, destPages, destCount, QFileInfo(path).absolutePath() + QLatin1Char('/'),
                                &replacedIds, parent);
            // "-" after construction means the dialog is ready to be shown. Another text is a
            // failure that is passed on as the result without showing it.
            if (pages.error == QLatin1String("-"))
                prompts::runDialog(&pages);
            back = pages.back;
            result = pages.error;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(importConnection));
    return result;
}

} // namespace

void importVq(QString &error, QList<int> &createdPageIds)
{
    createdPageIds.clear();
    // Preset so that the early returns below count as a cancel; it is replaced once a page dialog
    // round ends without going back.
    error = QStringLiteral("-");
    VarnelFile *title = openTitle;
    if (!title)
        return;
    QString path = ImportVQDialog::chooseFile(prompts::dialogParent());
    if (path.isEmpty())
        return;
    // Sub-pages are left out: the destinations offered are top-level pages, built from the cached
    // id and ord.
    QList<BalancedSortTreePage> destList;
    for (auto it = title->pagesCache().cbegin(); it != title->pagesCache().cend(); ++it) {
        if (it.value() && it.value()->sub.isEmpty())
            destList.append(BalancedSortTreePage(it.key(), it.value()->ord));
    }
    // Frees the array of pointers alone. The nodes belong to destList, which is therefore declared
    // first.
    std::unique_ptr<BalancedSortTreePage *[]> destPages(sortedPageArray(destList));
    int mode = 0;
    // mode and path live outside the loop, so going back shows the first dialog with the previous
    // choices. The result of a round that went back is dropped.
    for (;;) {
        {
            ImportVQDialog dialog(mode, prompts::dialogParent());
            dialog.path = path;
            const bool accepted = prompts::runDialog(&dialog) == QDialog::Accepted;
            path = dialog.path;
            mode = dialog.mode();
            if (!accepted || path.isEmpty())
                return;
        }
        bool back = false;
        const QString result = importVqPages(mode, path, destPages.get(), destList.size(), createdPageIds, back);
        if (!back) {
            error = result;
            return;
        }
    }
}

} // namespace vq
