// Saving the open title from the main window: the save command, the save
// question before the title goes or the program ends, saving under a new name
// with the media folders, deleting the page, the title properties and making
// the page previews again. Titles are made by the program's own title code
// and read back with sqlite3.
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePref.h"
#include "titledb/FileProp.h"
#include "items/GraphicsFileItem.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QTabWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

using vq::MainWindow;
using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// A title of the given number of pages, made and saved by the title code.
QString makeTitle(const QString &path, int pages = 1, const QString &extraSql = QString())
{
    // SQLite creates a database file but not the folders above it, and some tests put the title in
    // a folder that does not exist yet. On failure the result is an empty string, which callers
    // can check before they open the title.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The inner block destroys the title object before sqlite3 works on the same file below.
        vq::FileDocument doc;
        doc.name = QStringLiteral("Původní");
        doc.width = 800;
        doc.height = 600;
        vq::VarnelFile made(path, doc);
        if (!made.commitChanges())
            return QString();
    }
    // The title code has already made page 1, so the loop starts at 2: for 3 pages it adds the
    // ords 2 and 3. With one page and no extra SQL the string stays empty and sqlite3 is not run.
    QString sql;
    for (int ord = 2; ord <= pages; ++ord)
        sql += QStringLiteral("insert into pages(doc_id, ord) select id, %1 from documents;").arg(ord);
    // The extra SQL comes after the pages, so it can refer to any of them by ord.
    sql += extraSql;
    if (!sql.isEmpty() && !sqliteCli(path, sql).ok)
        return QString();
    return path;
}

// Opens the title as the program's open title in its folder.
bool openAsProgram(const QString &path, bool writable = true)
{
    // Replaces whatever title was open, so vq::openTitle has to be null or valid here. The folder
    // and the writable flag are global settings apart from the title object, and tests that need
    // other values set them after this call. When the file does not open, vq::openTitle still
    // points to the new, closed title.
    delete vq::openTitle;
    vq::openTitle = new vq::VarnelFile(path);
    vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 0);
    vq::titlecontext::setTitleWritable(writable);
    return vq::openTitle->isOpen();
}

// An unsaved change of the rows: the title's name.
void renameTitle(const QString &name)
{
    // Reads the whole row, changes the name and writes the row back, so the other properties keep
    // their values. Nothing is committed here: the file holds the old name until the title is
    // saved.
    vq::FileDocument doc = vq::openTitle->document();
    doc.name = name;
    vq::openTitle->updateDocument(doc);
}

QString storedName(const QString &path)
{
    // Read with sqlite3 and not through vq::openTitle, so a change that has not been committed
    // does not show. This is how the tests tell a saved change from a pending one.
    return sqliteCli(path, QStringLiteral("select name from documents;")).out;
}

// Answers the save dialog with the path.
vqtest::ModalAnswerer::DialogFiller chooseFile(const QString &path)
{
    // The path is captured by value because the filler runs later, when the dialog opens and
    // chooseFile() has long returned. A dialog of another type is rejected, so an unexpected one
    // does not count as a choice.
    return [path](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
}

QString canonical(const QString &path)
{
    // Resolves links and relative parts, so a path that came back from the file dialog can be
    // compared with the one the test built. For a file that does not exist the result is empty, so
    // it suits files that are known to be there.
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

// The tests share a pattern: makeTitle() writes a title, openAsProgram() opens it as the program
// would, a command of the window is run, and the file is read back with sqlite3. Answers to modal
// boxes are queued in a ModalAnswerer before the command, because the command does not return
// until its boxes are closed.
class TestTitleSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void saveQuestion_data();
    void saveQuestion();
    void saveQuestionNeverAsked_data();
    void saveQuestionNeverAsked();
    void saveCommandWritesTitle();
    void saveCommandOnDefaultTitle_data();
    void saveCommandOnDefaultTitle();
    void saveAsCopiesTitleWithMedia();
    void saveAsRefusesPlaceInsideTitleFolder_data();
    void saveAsRefusesPlaceInsideTitleFolder();
    void saveAsOntoExistingFile_data();
    void saveAsOntoExistingFile();
    void saveAsFailedCopyStaysOnOldTitle_data();
    void saveAsFailedCopyStaysOnOldTitle();
    void saveAsReportsMediaFolderItCannotCopy();
    void saveAsSkipsLinkedMediaFolder();
    void quitAsksSaveQuestion_data();
    void quitAsksSaveQuestion();
    void deleteOnlyPageIsRefused();
    void deletePage_data();
    void deletePage();
    void deletePublishedPageIsRefused();
    void deleteSubPageRelabelsLaterOnes();
    void titlePropertiesPresets_data();
    void titlePropertiesPresets();
    void titlePropertiesWriteOnlyChangedPreference();
    void titlePropertiesForeignPreferenceReadOnly();
    void titlePropertiesShowPublisherName();
    void recreatePagePreviews();
    void recreatePagePreviewsRebuildsPageTab_data();
    void recreatePagePreviewsRebuildsPageTab();
    void recreatePagePreviewsReportsDamagedTable();
    void changesThatCannotBeKeptShowTheSavedPage();

private:
    // The program's single window, fetched once and used by all tests; it is not deleted here.
    MainWindow *window = nullptr;
};

void TestTitleSave::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
}

void TestTitleSave::cleanup()
{
    // Runs after each data row, and two tests also call it themselves before they remove the
    // title's folder. The second run does no harm, because the pointer is null by then and
    // deleting null does nothing. The writable flag is set back for the row that opens its title
    // read-only.
    delete vq::openTitle;
    vq::openTitle = nullptr;
    vq::titlecontext::setDocFolder(QString(), 0);
    vq::titlecontext::setTitleWritable(true);
}

void TestTitleSave::saveQuestion_data()
{
    QTest::addColumn<bool>("previewsOnly");
    QTest::addColumn<bool>("noCancel");
    QTest::addColumn<int>("answer");   // 0: the box is closed (Escape)
    // 1 means saved, 0 means the user stays with the title, and -1 means to go on without saving.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("saved");
    // Copied to int because a data row takes values of exactly the column's type, and the
    // enumerators have a type of their own.
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    QTest::newRow("changes, yes") << false << false << yes << 1 << true;
    QTest::newRow("changes, no") << false << false << no << -1 << false;
    QTest::newRow("changes, cancel") << false << false << cancel << 0 << false;
    QTest::newRow("changes, escape with cancel") << false << false << 0 << 0 << false;
    // Without a cancel button there is no way to stay, so closing the box counts as "no": -1 where
    // the row above gives 0.
    QTest::newRow("changes, escape without cancel") << false << true << 0 << -1 << false;
    QTest::newRow("changes, yes without cancel") << false << true << yes << 1 << true;
    QTest::newRow("changes, cancel without cancel") << false << true << cancel << -1 << false;
    QTest::newRow("previews, yes") << true << false << yes << 1 << true;
    QTest::newRow("previews, no") << true << false << no << -1 << false;
}

void TestTitleSave::saveQuestion()
{
    QFETCH(bool, previewsOnly);
    QFETCH(bool, noCancel);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(bool, saved);
    vqtest::TempTitleDir dir(QStringLiteral("kniha"));
    const QString file = makeTitle(dir.titlePath());
    QVERIFY(openAsProgram(file));
    if (previewsOnly) {
        QPixmap preview(20, 15);
        preview.fill(Qt::red);
        QVERIFY(vq::openTitle->setPagePreview(vq::openTitle->activePageId(), preview));
        // The sign of isModified() tells what is unsaved: below zero only page previews, above
        // zero changes of the rows, zero nothing. The question's title and text depend on it, so
        // the state is checked before asking.
        QVERIFY(vq::openTitle->isModified() < 0);
    } else {
        renameTitle(QStringLiteral("Změněný"));
        QVERIFY(vq::openTitle->isModified() > 0);
    }

    vqtest::ModalAnswerer answers;
    // For 0 nothing is queued, and the answerer closes the box without pressing a button.
    if (answer != 0)
        answers.push(QMessageBox::StandardButton(answer));
    QCOMPARE(window->askToSave(noCancel, false), result);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    if (previewsOnly) {
        QCOMPARE(answers.last().title, QStringLiteral("Uložení náhledů"));
        QCOMPARE(answers.last().text, QStringLiteral("Uložit vytvořené náhledy stran do souboru kniha.vq?"));
        // The new title has no previews in its file, so the count is 1 after "yes" and stays 0
        // after "no".
        const QString rows = sqliteCli(file, QStringLiteral("select count(*) from page_previews;")).out;
        QCOMPARE(rows, saved ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        QCOMPARE(answers.last().title, QStringLiteral("Uložení změn"));
        QCOMPARE(answers.last().text, QStringLiteral("Uložit změny v souboru kniha.vq?"));
        QCOMPARE(storedName(file), saved ? QStringLiteral("Změněný") : QStringLiteral("Původní"));
    }
    // Saving is what resets the state. After "no" or "cancel" the change is still pending in the
    // open title, and askToSave() has not undone it.
    QCOMPARE(vq::openTitle->isModified() == 0, saved);
}

void TestTitleSave::saveQuestionNeverAsked_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("nothing changed") << QStringLiteral("unchanged");
    QTest::newRow("no title folder") << QStringLiteral("no folder");
    QTest::newRow("default title of the work folder") << QStringLiteral("work");
    QTest::newRow("read-only title") << QStringLiteral("read-only");
}

void TestTitleSave::saveQuestionNeverAsked()
{
    QFETCH(QString, situation);
    // A default.vq below the work folder counts as the program's default title; the other rows use
    // a temporary folder outside it.
    const QString workFolder = vq::titlecontext::appFolder + QStringLiteral("/work/savetest");
    QTemporaryDir temp;
    const QString file = situation == QLatin1String("work") ? makeTitle(workFolder + QStringLiteral("/default.vq"))
                                                           : makeTitle(temp.path() + QStringLiteral("/t.vq"));
    QVERIFY(!file.isEmpty());
    QVERIFY(openAsProgram(file, situation != QLatin1String("read-only")));
    // Has to follow openAsProgram(), which sets the folder itself.
    if (situation == QLatin1String("no folder"))
        vq::titlecontext::setDocFolder(QString(), 0);
    // Apart from the unchanged title, all rows have a real pending change, so it is the situation
    // that keeps the question away and not the lack of something to save.
    if (situation != QLatin1String("unchanged"))
        renameTitle(QStringLiteral("Změněný"));
    vqtest::ModalAnswerer answers;
    // No box is expected. The queued "yes" makes an unwanted question visible in the file as well,
    // because it would save the new name.
    answers.push(QMessageBox::Yes);
    // The same -1 as for the answer "no": the caller may go on, and nothing was saved.
    QCOMPARE(window->askToSave(false, true), -1);
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(storedName(file), QStringLiteral("Původní"));
    // Closes the title before its folder is removed. Both steps stand at the end of the test, so a
    // check that fails earlier leaves the work folder in place.
    cleanup();
    QDir(vq::titlecontext::appFolder + QStringLiteral("/work")).removeRecursively();
}

void TestTitleSave::saveCommandWritesTitle()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath());
    QVERIFY(openAsProgram(file));
    renameTitle(QStringLiteral("Uložený název"));
    // Proves that the change is still pending, so the new name found below can only come from the
    // command.
    QCOMPARE(storedName(file), QStringLiteral("Původní"));
    vqtest::ModalAnswerer answers;
    // The slot is called directly and saves before it returns, so the file can be read on the next
    // line.
    window->on_actionSave_triggered();
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(storedName(file), QStringLiteral("Uložený název"));
    QCOMPARE(vq::openTitle->isModified(), 0);
}

void TestTitleSave::saveCommandOnDefaultTitle_data()
{
    QTest::addColumn<bool>("saveAsNew");
    QTest::newRow("no: saved in place") << false;
    QTest::newRow("yes: saved under a new name") << true;
}

void TestTitleSave::saveCommandOnDefaultTitle()
{
    QFETCH(bool, saveAsNew);
    // The place below the work folder is what makes the save command ask first;
    // saveCommandWritesTitle() saves an ordinary title without a question.
    const QString file = makeTitle(vq::titlecontext::appFolder + QStringLiteral("/work/savecmd/default.vq"));
    QVERIFY(!file.isEmpty());
    QVERIFY(openAsProgram(file));
    renameTitle(QStringLiteral("Výchozí upravený"));
    vqtest::TempTitleDir target(QStringLiteral("novy"));
    vqtest::ModalAnswerer answers;
    answers.push(saveAsNew ? QMessageBox::Yes : QMessageBox::No);
    // A file dialog follows only the answer "yes", so only then is a choice of file queued.
    if (saveAsNew)
        answers.pushDialog(chooseFile(target.titlePath()));
    window->on_actionSave_triggered();
    QVERIFY(!answers.shown().isEmpty());
    QCOMPARE(answers.shown().first().title, QStringLiteral("Uložení defaulního souboru"));
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("Ukládáte výchozí soubor Folvexu.\nZměny provedené v tomto souboru budou\n"
                            "po opětovném spuštění aplikace ztraceny.\n\nUložit jako nový soubor?"));
    // Holds for both answers: with "yes" the title is saved in its old place first and then
    // copied, so both files have the new name.
    QCOMPARE(storedName(file), QStringLiteral("Výchozí upravený"));
    if (saveAsNew) {
        QCOMPARE(canonical(vq::openTitle->fileName()), canonical(target.titlePath()));
        QCOMPARE(storedName(target.titlePath()), QStringLiteral("Výchozí upravený"));
    } else {
        // Saved in place, the title keeps the very path it was opened with, so the strings are
        // compared directly. After a file dialog the comparison goes through canonical().
        QCOMPARE(vq::openTitle->fileName(), file);
        QVERIFY(!QFileInfo::exists(target.titlePath()));
    }
    cleanup();
    QDir(vq::titlecontext::appFolder + QStringLiteral("/work")).removeRecursively();
}

void TestTitleSave::saveAsCopiesTitleWithMedia()
{
    // Made on the heap so that the original folder can be deleted in the middle of the test, while
    // the copy is still to be checked.
    auto *source = new vqtest::TempTitleDir(QStringLiteral("ucebnice"));
    const QString file = makeTitle(source->titlePath(), 2);
    QVERIFY(!file.isEmpty());
    QVERIFY(!source->writePicture(QStringLiteral("images/user_images/zaba.png"), 30, 20).isEmpty());
    QVERIFY(!source->writeFile(QStringLiteral("swf/user_swf/exc0001/index.html"), "<html>cviceni</html>").isEmpty());
    QVERIFY(!source->writeFile(QStringLiteral("audio/zvuk.mp3"), "ID3").isEmpty());
    QVERIFY(openAsProgram(file));
    // Left unsaved on purpose, to show what saveAs() does with a pending change.
    renameTitle(QStringLiteral("Kopie učebnice"));

    vqtest::TempTitleDir target(QStringLiteral("kopie"));
    const QString copy = target.path() + QStringLiteral("/nova/kopie.vq");
    QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
    vqtest::ModalAnswerer answers;
    answers.pushDialog(chooseFile(copy));
    QVERIFY(window->saveAs());
    // The file dialog itself is the one entry in shown(). A second entry would be an error box,
    // and its text is printed.
    QVERIFY2(answers.shown().size() == 1, qPrintable(answers.last().text));

    // The program goes on with the copy.
    QCOMPARE(canonical(vq::openTitle->fileName()), canonical(copy));
    QCOMPARE(canonical(vq::titlecontext::docFolder()), canonical(QFileInfo(copy).absolutePath()));
    QCOMPARE(vq::titlecontext::homeMode, 0);
    QVERIFY(vq::titlecontext::titleWritable());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - kopie.vq"));
    // The change was saved before the copy: both files hold it.
    QCOMPARE(storedName(copy), QStringLiteral("Kopie učebnice"));
    QCOMPARE(storedName(file), QStringLiteral("Kopie učebnice"));
    QCOMPARE(sqliteCli(copy, QStringLiteral("pragma integrity_check;")).out, QStringLiteral("ok"));
    QCOMPARE(sqliteCli(copy, QStringLiteral("select count(*) from pages;")).out, QStringLiteral("2"));

    // The copy stands on its own once the original is gone.
    delete vq::openTitle;
    // openAsProgram() below deletes vq::openTitle again, so the pointer must not keep the address
    // of the deleted title.
    vq::openTitle = nullptr;
    delete source;
    QVERIFY(!QFileInfo::exists(file));
    const QString folder = QFileInfo(copy).absolutePath();
    // A picture that is absent or cannot be read gives a null QImage of size 0 x 0, so comparing
    // the size also checks that the file is there and whole.
    QCOMPARE(QImage(folder + QStringLiteral("/images/user_images/zaba.png")).size(), QSize(30, 20));
    QFile exercise(folder + QStringLiteral("/swf/user_swf/exc0001/index.html"));
    QVERIFY(exercise.open(QIODevice::ReadOnly));
    QCOMPARE(exercise.readAll(), QByteArray("<html>cviceni</html>"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/audio/zvuk.mp3")));
    QVERIFY(openAsProgram(copy));
    QCOMPARE(vq::openTitle->document().name, QStringLiteral("Kopie učebnice"));
    QCOMPARE(vq::openTitle->pageCount(), 2);
}

void TestTitleSave::saveAsRefusesPlaceInsideTitleFolder_data()
{
    QTest::addColumn<QString>("relative");
    // Both places lie in the folder that is to be copied: one directly in it, the other two levels
    // down, so comparing just the parent folder would not be enough to refuse them.
    QTest::newRow("the title folder") << QStringLiteral("jina.vq");
    QTest::newRow("a folder below it") << QStringLiteral("images/dalsi/jina.vq");
}

void TestTitleSave::saveAsRefusesPlaceInsideTitleFolder()
{
    QFETCH(QString, relative);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath());
    QVERIFY(openAsProgram(file));
    const QString target = dir.filePath(relative);
    // The folder is made first, so the refusal is due to the place and not to a folder that does
    // not exist.
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    vqtest::ModalAnswerer answers;
    answers.pushDialog(chooseFile(target));
    answers.push(QMessageBox::Ok);
    // The dialog opens again; the user gives up.
    QVERIFY(!window->saveAs());
    // The three entries are the file dialog, the warning, and the file dialog once more. Nothing
    // is queued for the second dialog, so it is closed, and saveAs() returns false.
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(answers.shown().at(1).kind, QStringLiteral("warning"));
    QCOMPARE(answers.shown().at(1).title, QStringLiteral("Uložení souboru Folvexu"));
    QCOMPARE(answers.shown().at(1).text,
             QStringLiteral("Nové umístění nesmí být pod stávajícím umístěním.\nVyberte jiné nové umístění."));
    QCOMPARE(answers.shown().at(2).kind, QStringLiteral("dialog"));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(vq::openTitle->fileName(), file);
}

void TestTitleSave::saveAsOntoExistingFile_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace confirmed") << true;
    QTest::newRow("replace declined") << false;
}

void TestTitleSave::saveAsOntoExistingFile()
{
    QFETCH(bool, replace);
    vqtest::TempTitleDir dir(QStringLiteral("zdroj"));
    // Three pages here against one in the existing file, so the page count tells afterwards which
    // title the file holds.
    const QString file = makeTitle(dir.titlePath(), 3);
    vqtest::TempTitleDir other(QStringLiteral("cil"));
    const QString existing = makeTitle(other.titlePath());
    QVERIFY(!existing.isEmpty());
    QVERIFY(openAsProgram(file));
    // Taken before the dialog, to prove that a declined replacement leaves the existing file the
    // same to the last byte.
    const QByteArray before = vqtest::fileSha256(existing);

    vqtest::ModalAnswerer answers;
    answers.pushDialog(chooseFile(existing));
    answers.push(replace ? QMessageBox::Yes : QMessageBox::No);
    // The result follows the answer: true once the file is replaced, false when the user declines
    // and then closes the dialog that opens again.
    QCOMPARE(window->saveAs(), replace);
    // Entry 0 is the file dialog, so the question about the existing file is entry 1.
    QCOMPARE(answers.shown().at(1).kind, QStringLiteral("question"));
    QVERIFY(answers.shown().at(1).text.contains(QStringLiteral("již existuje")));
    if (replace) {
        QCOMPARE(sqliteCli(existing, QStringLiteral("select count(*) from pages;")).out, QStringLiteral("3"));
        QCOMPARE(canonical(vq::openTitle->fileName()), canonical(existing));
    } else {
        // Declined: the dialog opened again and was closed; nothing changed.
        QCOMPARE(answers.shown().size(), 3);
        QCOMPARE(vqtest::fileSha256(existing), before);
        QCOMPARE(vq::openTitle->fileName(), file);
    }
}

void TestTitleSave::saveAsFailedCopyStaysOnOldTitle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("target is a folder") << QStringLiteral("folder");
    QTest::newRow("read-only target folder") << QStringLiteral("read-only");
}

void TestTitleSave::saveAsFailedCopyStaysOnOldTitle()
{
    QFETCH(QString, kind);
    vqtest::TempTitleDir dir(QStringLiteral("puvodni"));
    const QString file = makeTitle(dir.titlePath(), 2);
    QVERIFY(!dir.writePicture(QStringLiteral("images/obr.png"), 8, 8).isEmpty());
    QVERIFY(openAsProgram(file));
    // openAsProgram() does not touch the window, so a known title is set here. If saveAs() changed
    // it before the copy succeeded, the comparison below would show it.
    window->setWindowTitle(QStringLiteral("Folvex - puvodni.vq"));
    renameTitle(QStringLiteral("Rozpracovaný"));

    QTemporaryDir targets;
    const QString folder = targets.path() + QStringLiteral("/cil");
    QVERIFY(QDir().mkpath(folder));
    QString target = folder + QStringLiteral("/kopie.vq");
    // Declared after the temporary folder, so it is destroyed before it. When a check fails and
    // the test returns early, the lock is still released before the folder is removed.
    QScopedPointer<vqtest::UnwritableFile> locked;
    if (kind == QLatin1String("folder")) {
        // A folder takes the very name the copy should get, so no file can be written there.
        QVERIFY(QDir().mkpath(target));
    } else {
        locked.reset(new vqtest::UnwritableFile(folder));
        // Stops the row when the folder could not be made unwritable, since the copy might then
        // succeed and the test would prove nothing.
        QVERIFY(locked->isMade());
    }

    vqtest::ModalAnswerer answers;
    answers.pushDialog(chooseFile(target));
    QVERIFY(!window->saveAs());
    // Other boxes may come before the error, so all of them are searched. The error must name the
    // target, with the separators of the platform.
    bool sawError = false;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
        if (shown.title == QLatin1String("Chyba") && shown.text.contains(QDir::toNativeSeparators(target)))
            sawError = true;
    }
    QVERIFY2(sawError, qPrintable(answers.last().title + QLatin1Char(' ') + answers.last().text));
    // The title stays where it was, open and with its saved change.
    QVERIFY(vq::openTitle && vq::openTitle->isOpen());
    QCOMPARE(vq::openTitle->fileName(), file);
    QCOMPARE(vq::titlecontext::docFolder(), dir.path());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - puvodni.vq"));
    // The pending change was saved before the copy was tried, so the old file has it although
    // saveAs() failed.
    QCOMPARE(storedName(file), QStringLiteral("Rozpracovaný"));
    // Asks for a file and not for mere existence, because in the "folder" row a folder of that
    // name is there from the start.
    QVERIFY(!QFileInfo(target).isFile());
    // The media folders must not be copied when the title itself could not be, or a stray picture
    // folder would stay at the target.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images")));
    // Released while the temporary folder still exists, as its removal follows at the end of the
    // test.
    locked.reset();
}

void TestTitleSave::saveAsReportsMediaFolderItCannotCopy()
{
    vqtest::TempTitleDir dir(QStringLiteral("media"));
    const QString file = makeTitle(dir.titlePath());
    // One folder that will be blocked and one that will not, to show that a failure does not stop
    // the copying of the rest.
    QVERIFY(!dir.writePicture(QStringLiteral("images/obr.png"), 8, 8).isEmpty());
    QVERIFY(!dir.writeFile(QStringLiteral("ext/pomucka.txt"), "x").isEmpty());
    QVERIFY(openAsProgram(file));
    QTemporaryDir targets;
    // A file where the copy's picture folder should go.
    QFile blocker(targets.path() + QStringLiteral("/images"));
    // A folder cannot be made where a file of the same name exists. The file is left empty, as its
    // name alone is enough.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = targets.path() + QStringLiteral("/kopie.vq");

    vqtest::ModalAnswerer answers;
    answers.pushDialog(chooseFile(target));
    answers.push(QMessageBox::Ok);
    // The folder that cannot be copied is reported; the others are copied
    // and the program goes on with the copy.
    QVERIFY(window->saveAs());
    // The file dialog and one report. A failed media folder is not a failed save, so saveAs()
    // still returns true.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().kind, QStringLiteral("information"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se vytvořit adresář\n%1")
                                      .arg(QDir::toNativeSeparators(targets.path() + QStringLiteral("/images"))));
    QVERIFY(QFileInfo::exists(targets.path() + QStringLiteral("/ext/pomucka.txt")));
    QCOMPARE(canonical(vq::openTitle->fileName()), canonical(target));
}

void TestTitleSave::saveAsSkipsLinkedMediaFolder()
{
    vqtest::TempTitleDir dir(QStringLiteral("odkazy"));
    const QString file = makeTitle(dir.titlePath());
    QVERIFY(!dir.writeFile(QStringLiteral("swf/user_swf/exc0001/index.html"), "<html/>").isEmpty());
    // The title's picture folder is a link to a folder outside it.
    QTemporaryDir outside;
    QVERIFY(!vqtest::writeFileAt(outside.filePath(QStringLiteral("cizi/obr.png")), "png").isEmpty());
    // QFile::link() does not replace an existing entry, so the folder has to go before the link
    // can take its name.
    QVERIFY(QDir(dir.filePath(QStringLiteral("images"))).removeRecursively());
    QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("images"))));
    QVERIFY(openAsProgram(file));
    QTemporaryDir targets;
    const QString target = targets.path() + QStringLiteral("/kopie.vq");

    vqtest::ModalAnswerer answers;
    answers.pushDialog(chooseFile(target));
    QVERIFY(window->saveAs());
    // The linked folder is reported and left out; the others are copied.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().kind, QStringLiteral("information"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QVERIFY2(answers.last().text.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("images")))),
             qPrintable(answers.last().text));
    QVERIFY(!QFileInfo::exists(targets.path() + QStringLiteral("/images")));
    // exists() follows a link and is false for one whose target is gone. isSymLink() looks at the
    // entry itself, so the two checks together rule out that the link was copied as a link.
    QVERIFY(!QFileInfo(targets.path() + QStringLiteral("/images")).isSymLink());
    QVERIFY(QFileInfo::exists(targets.path() + QStringLiteral("/swf/user_swf/exc0001/index.html")));
    // The folder behind the link must be as it was: one entry, with one picture in it. Hidden
    // entries are listed too, so anything written through the link would show.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("cizi")});
    QCOMPARE(QDir(outside.filePath(QStringLiteral("cizi"))).entryList(QDir::Files),
             QStringList{QStringLiteral("obr.png")});
    QCOMPARE(canonical(vq::openTitle->fileName()), canonical(target));
}

void TestTitleSave::quitAsksSaveQuestion_data()
{
    QTest::addColumn<int>("answer");   // 0: Escape
    // Whether the close event is accepted. Closing the box and "cancel" both keep the program
    // running, and the change stays pending.
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("stored");
    QTest::newRow("escape keeps running") << 0 << false << QStringLiteral("Původní");
    QTest::newRow("cancel keeps running") << int(QMessageBox::Cancel) << false << QStringLiteral("Původní");
    QTest::newRow("no ends without saving") << int(QMessageBox::No) << true << QStringLiteral("Původní");
    QTest::newRow("yes saves and ends") << int(QMessageBox::Yes) << true << QStringLiteral("Neuložený");
}

void TestTitleSave::quitAsksSaveQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(QString, stored);
    vqtest::TempTitleDir dir(QStringLiteral("demo"));
    const QString file = makeTitle(dir.titlePath());
    QVERIFY(openAsProgram(file));
    renameTitle(QStringLiteral("Neuložený"));

    vqtest::ModalAnswerer answers;
    if (answer != 0)
        answers.push(QMessageBox::StandardButton(answer));
    QCloseEvent event;
    // Sent directly, so the event is handled before the call returns and can be looked at
    // afterwards. A new QCloseEvent counts as accepted, so false below means that the window
    // refused to close.
    QApplication::sendEvent(window, &event);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Uložení změn"));
    QCOMPARE(answers.last().text, QStringLiteral("Uložit změny v souboru demo.vq?"));
    QCOMPARE(event.isAccepted(), ends);
    QCOMPARE(storedName(file), stored);
    if (ends) {
        // The window has closed the title and set the pointer to null itself; cleanup() then finds
        // nothing to delete.
        QVERIFY(!vq::openTitle);
        // The file is whole and no journal of the given-up changes is left.
        QCOMPARE(sqliteCli(file, QStringLiteral("pragma integrity_check;")).out, QStringLiteral("ok"));
        // SQLite keeps its rollback journal beside the database under this name while a
        // transaction is open. One left after the end would mean that the given-up changes were
        // not rolled back.
        QVERIFY(!QFileInfo::exists(file + QStringLiteral("-journal")));
    } else {
        // Refusing to close must not cost the user anything: the same title is open, with its new
        // name still unsaved.
        QVERIFY(vq::openTitle && vq::openTitle->isModified() > 0);
        QCOMPARE(vq::openTitle->document().name, QStringLiteral("Neuložený"));
    }
}

void TestTitleSave::deleteOnlyPageIsRefused()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), 1);
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    window->on_actionDeletePage_triggered();
    // The one box is the refusal itself: with a single page the command does not ask for
    // confirmation first.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Dokument má jedinou stranu, a tu nelze odstranit."));
    QCOMPARE(vq::openTitle->pageCount(), 1);
}

void TestTitleSave::deletePage_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("deletedOrd");
    // The page after the deleted one becomes active and moves up into its ord, so deleting 2 of 3
    // leaves ord 2 active and deleting 1 leaves ord 1. After the last page there is none, so
    // deleting 3 makes page 2 active.
    QTest::addColumn<int>("activeOrdAfter");
    QTest::newRow("declined") << false << 2 << 2;
    QTest::newRow("middle page") << true << 2 << 2;
    QTest::newRow("last page") << true << 3 << 2;
    QTest::newRow("first page") << true << 1 << 1;
}

void TestTitleSave::deletePage()
{
    QFETCH(bool, confirm);
    QFETCH(int, deletedOrd);
    QFETCH(int, activeOrdAfter);
    vqtest::TempTitleDir dir;
    // Page 2 holds a rectangle with an image-map row and a question on it.
    const QString file = makeTitle(
        dir.titlePath(), 3,
        QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                       "select 50, id, 'rect', 0, 0, 10, 10, 112 from pages where ord = %1;"
                       "insert into image_maps(image_id, region) values(50, '0,0;1,1');"
                       "insert into questions(text, item_id) values('Otázka', 50);")
            .arg(deletedOrd));
    // The rectangle was put on the page whose ord is deletedOrd, so each confirmed row deletes a
    // page that other tables refer to.
    QVERIFY(!file.isEmpty());
    QVERIFY(openAsProgram(file));
    // Looked up before the deletion, because ords are given out again afterwards while ids stay
    // with their pages. For ord 3 the expected page is the one at 2, for 1 and 2 it is the next
    // one.
    const int deletedId = vq::openTitle->pageIdByOrd(deletedOrd);
    QVERIFY(vq::openTitle->setActivePage(deletedId) >= 0);
    const int expectedActive = confirm ? vq::openTitle->pageIdByOrd(deletedOrd == 3 ? 2 : deletedOrd + 1)
                                       : deletedId;

    vqtest::ModalAnswerer answers;
    answers.push(confirm ? QMessageBox::Yes : QMessageBox::No);
    window->on_actionDeletePage_triggered();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Odstranění stránky"));
    QCOMPARE(answers.last().text, QStringLiteral("Opravdu odstranit aktuální stránku?\nAkce je nevratná!"));
    QCOMPARE(vq::openTitle->activePageId(), expectedActive);
    QCOMPARE(vq::openTitle->activePageOrd(), activeOrdAfter);
    // The deletion is pending in the open title until now, and sqlite3 would still count three
    // pages.
    vq::openTitle->save();

    const QString remaining = QString::number(confirm ? 2 : 3);
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(*) from pages;")).out, remaining);
    // The pages that remain are numbered without a gap: after page 1 or 2 is deleted, the later
    // ones move down to give 1,2.
    QCOMPARE(sqliteCli(file, QStringLiteral("select group_concat(ord, ',') from (select ord from pages order by ord);")).out,
             confirm ? QStringLiteral("1,2") : QStringLiteral("1,2,3"));
    // Each query prints one line, hence the line breaks in the expected text. count(item_id) skips
    // nulls, so the 0 means that no question refers to an item any more.
    const QString itemRows = sqliteCli(file, QStringLiteral("select count(*) from items; select count(*) from image_maps;"
                                                            " select count(item_id) from questions;")).out;
    QCOMPARE(itemRows, confirm ? QStringLiteral("0\n0\n0") : QStringLiteral("1\n1\n1"));
    // The question itself outlives the page in all rows; it merely loses its link to the deleted
    // rectangle.
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(*) from questions;")).out, QStringLiteral("1"));
}

void TestTitleSave::deletePublishedPageIsRefused()
{
    vqtest::TempTitleDir dir;
    // The pages are dated a year before the document, and a page in that state is refused. Page 1
    // is not the title's only page, so the refusal for a single page does not come into play.
    const QString file = makeTitle(dir.titlePath(), 2,
                                   QStringLiteral("update pages set created_on = '2020-01-01 10:00:00';"
                                                  "update documents set created_on = '2021-01-01 10:00:00';"));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    // The confirmation comes first, and the deletion fails only after the "yes". The refusal may
    // be in any of the boxes, while the last one must be the error.
    answers.push(QMessageBox::Yes);
    window->on_actionDeletePage_triggered();
    QVERIFY(answers.sawText(QStringLiteral("Vypublikovanou řádnou stránku nelze smazat.")));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Při mazání strany se vyskytla chyba.<br/>")));
    QCOMPARE(vq::openTitle->pageCount(), 2);
    // Saving after the refusal shows that nothing of the attempted deletion was left pending: both
    // pages are still in the file.
    vq::openTitle->save();
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(*) from pages;")).out, QStringLiteral("2"));
}

void TestTitleSave::deleteSubPageRelabelsLaterOnes()
{
    vqtest::TempTitleDir dir;
    // Main pages at ords 1 and 2; the second has sub-pages a, b and c.
    const QString file = makeTitle(
        dir.titlePath(), 2,
        QStringLiteral("insert into pages(id, doc_id, ord, master_id, sub) select 20, id, 3, "
                       "(select id from pages where ord = 2), 'a' from documents;"
                       "insert into pages(id, doc_id, ord, master_id, sub) select 21, id, 4, "
                       "(select id from pages where ord = 2), 'b' from documents;"
                       "insert into pages(id, doc_id, ord, master_id, sub) select 22, id, 5, "
                       "(select id from pages where ord = 2), 'c' from documents;"));
    QVERIFY(openAsProgram(file));
    // Page 21 is the middle sub-page, b. When it goes, 22 becomes active and turns from c at ord 5
    // into b at ord 4, while 20 stays a at ord 3.
    QVERIFY(vq::openTitle->setActivePage(21) >= 0);
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Yes);
    window->on_actionDeletePage_triggered();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(vq::openTitle->activePageId(), 22);
    QCOMPARE(vq::openTitle->pageSub(22), QStringLiteral("b"));
    vq::openTitle->save();
    // Id, label and ord are joined without a separator, so 22b4 reads as page 22, label b, ord 4.
    QCOMPARE(sqliteCli(file, QStringLiteral("select group_concat(id || sub || ord, ',') from "
                                            "(select id, sub, ord from pages where sub <> '' order by id);")).out,
             QStringLiteral("20a3,22b4"));

    // A main page that still has sub-pages stays, and the failure is shown.
    const int master = vq::openTitle->pageIdByOrd(2);
    QVERIFY(vq::openTitle->setActivePage(master) >= 0);
    // Starts the count anew, so the two entries expected below are the confirmation and the error
    // of this second attempt.
    answers.clear();
    answers.push(QMessageBox::Yes);
    window->on_actionDeletePage_triggered();
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Při mazání strany se vyskytla chyba.<br/>")));
    QVERIFY(vq::openTitle->pagesCache().contains(master));
}

void TestTitleSave::titlePropertiesPresets_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The first two sizes have a preset of their own. 1024 x 768 matches neither and falls to
    // index 2, the one where width and height can be edited.
    QTest::addColumn<int>("preset");
    QTest::newRow("800 x 600") << 800 << 600 << 0;
    QTest::newRow("1600 x 1200") << 1600 << 1200 << 1;
    QTest::newRow("1024 x 768") << 1024 << 768 << 2;
}

void TestTitleSave::titlePropertiesPresets()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, preset);
    vqtest::TempTitleDir dir;
    // The negative first page has to reach the dialog unchanged. The two arg() calls fill %1 with
    // the width and %2 with the height.
    const QString file = makeTitle(dir.titlePath(), 1,
                                   QStringLiteral("update documents set width = %1, height = %2, start_page = -20;")
                                       .arg(width)
                                       .arg(height));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    // No row expects -1 or a first page of 0, so the test fails if the dialog does not open or is
    // of another type.
    int seenPreset = -1;
    bool sizeEditable = false;
    int seenStart = 0;
    // The locals are captured by reference, which works because the dialog is modal: the filler
    // has finished before the slot returns.
    answers.pushDialog([&](QWidget *dialog) {
        auto *props = qobject_cast<vq::FileProp *>(dialog);
        if (!props)
            return int(QDialog::Rejected);
        seenPreset = props->resolutionIndex();
        sizeEditable = props->docWidth->isEnabled() && props->docHeight->isEnabled();
        seenStart = props->firstPage();
        // Rejected after reading, so the properties are looked at and not written.
        return int(QDialog::Rejected);
    });
    window->on_actionFileProp_triggered();
    QCOMPARE(seenPreset, preset);
    QCOMPARE(sizeEditable, preset == 2);
    QCOMPARE(seenStart, -20);
}

void TestTitleSave::titlePropertiesWriteOnlyChangedPreference()
{
    vqtest::TempTitleDir dir;
    // One preference is in the file beforehand, so that the test can tell a value left alone from
    // one that was written.
    const QString file = makeTitle(dir.titlePath(), 2,
                                   QStringLiteral("insert into preferences(key, val) values('basicTools', '1');"));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        auto *props = qobject_cast<vq::FileProp *>(dialog);
        if (!props)
            return int(QDialog::Rejected);
        // Two properties are changed and the size is not, so the width read at the end must still
        // be 800.
        props->setName(QStringLiteral("Nový název"));
        props->setWorkbookFile(QStringLiteral("sesit_PS.vq"));
        // The preferences dialog opens from its button, as the user does it.
        props->butSettings->click();
        return int(QDialog::Accepted);
    });
    bool basicShown = false;
    // Queued second because this dialog opens second, from the button pressed in the first filler,
    // which is still running then. Both fillers have to be in place before the command starts.
    answers.pushDialog([&basicShown](QWidget *dialog) {
        auto *pref = qobject_cast<vq::FilePref *>(dialog);
        if (!pref)
            return int(QDialog::Rejected);
        // Read before anything is changed, to show that the dialog starts from the value stored in
        // the file.
        basicShown = pref->cbBasicTools->isChecked();
        pref->cbFullscreen->setChecked(true);
        pref->butOK->click();
        return int(QDialog::Accepted);
    });
    window->on_actionFileProp_triggered();
    QVERIFY(basicShown);
    vq::openTitle->save();
    // Exactly two rows: the old one as it was and the one that was switched on. A preference the
    // user did not touch gets no row.
    QCOMPARE(sqliteCli(file, QStringLiteral("select key || '=' || val from preferences order by key;")).out,
             QStringLiteral("basicTools=1\nfullscreen=1"));
    QCOMPARE(sqliteCli(file, QStringLiteral("select name || '|' || assoc_vq_file || '|' || width from documents;")).out,
             QStringLiteral("Nový název|sesit_PS.vq|800"));
}

void TestTitleSave::titlePropertiesForeignPreferenceReadOnly()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(
        dir.titlePath(), 1,
        QStringLiteral("insert into preferences(key, val, created_by) values('fullscreen', '1', 'jiny_autor');"));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    // The three start values are the opposite of what is expected, so each check fails unless the
    // filler has really read the dialog.
    bool fullscreenOn = false;
    bool fullscreenEditable = true;
    bool basicEditable = false;
    answers.pushDialog([&](QWidget *dialog) {
        auto *props = qobject_cast<vq::FileProp *>(dialog);
        if (!props)
            return int(QDialog::Rejected);
        fullscreenOn = props->fullscreen();
        fullscreenEditable = props->isFullscreenEditable();
        // There is no row for this preference, so nobody else owns it and it can be edited, unlike
        // the one stored by another author.
        basicEditable = props->isBasicToolsEditable();
        return int(QDialog::Rejected);
    });
    window->on_actionFileProp_triggered();
    QVERIFY(fullscreenOn);
    QVERIFY(!fullscreenEditable);
    QVERIFY(basicEditable);
    // Looking at the properties and leaving the dialog must not make the title count as changed.
    QCOMPARE(vq::openTitle->isModified(), 0);
}

void TestTitleSave::titlePropertiesShowPublisherName()
{
    vqtest::TempTitleDir dir(QStringLiteral("publikovany"));
    const QString file = makeTitle(
        dir.titlePath(), 1,
        QStringLiteral("update documents set created_by = 'jnovak', created_on = '2021-03-04 05:06:07';"
                       "insert into users(login, passwd, color, login2) values('jnovak', 'x', '#000000', "
                       "'Jana Nováková');"));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    // The document stores the login in created_by. The label is expected to show login2 of the
    // matching users row instead, followed by the date as it is stored.
    QString published;
    answers.pushDialog([&published](QWidget *dialog) {
        auto *props = qobject_cast<vq::FileProp *>(dialog);
        if (!props)
            return int(QDialog::Rejected);
        published = props->labelPublished->text();
        return int(QDialog::Rejected);
    });
    window->on_actionFileProp_triggered();
    QCOMPARE(published, QStringLiteral("Jana Nováková, 2021-03-04 05:06:07"));
}

void TestTitleSave::recreatePagePreviews()
{
    vqtest::TempTitleDir dir(QStringLiteral("nahledy"));
    // The extra row belongs to page 999, which the title does not have. It stands for an old
    // preview, and it shows whether the table is emptied before new previews are written.
    const QString file = makeTitle(dir.titlePath(), 3,
                                   QStringLiteral("insert into page_previews(page_id, pixmap) values(999, 'stary');"));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    window->recreatePagePreviews();
    QVERIFY(answers.shown().isEmpty());
    // Only previews were made: the save question says so.
    QVERIFY(vq::openTitle->isModified() < 0);
    answers.push(QMessageBox::Yes);
    // The new previews are only pending until this save, so sqlite3 can count them no earlier.
    QCOMPARE(window->askToSave(false, false), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Uložení náhledů"));
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(*) from page_previews where page_id = 999;")).out,
             QStringLiteral("0"));
    // Counts distinct pages, so two previews of one page could not hide a page that has none.
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(distinct page_id) from page_previews;")).out,
             QStringLiteral("3"));
}

void TestTitleSave::recreatePagePreviewsRebuildsPageTab_data()
{
    QTest::addColumn<int>("currentTab");
    QTest::newRow("page tab current") << 0;
    QTest::newRow("media tab current") << 1;
}

// The page tab shows every preview again: at once when it is current,
// otherwise as soon as it is shown.
void TestTitleSave::recreatePagePreviewsRebuildsPageTab()
{
    QFETCH(int, currentTab);
    vqtest::TempTitleDir dir(QStringLiteral("zalozky"));
    QVERIFY(openAsProgram(makeTitle(dir.titlePath(), 2)));
    vq::PreviewDock *dock = vq::PreviewDock::showPagePreview(window);
    QVERIFY(dock);
    dock->tabWidget()->setCurrentIndex(currentTab);
    // Opening the dock and choosing the tab may themselves load the page list, so the later counts
    // are compared with this one and not with zero.
    const int reloads = dock->pagePreviewReloads;
    vqtest::ModalAnswerer answers;
    window->recreatePagePreviews();
    if (currentTab == 0) {
        // Exactly one reload for the whole run, however many pages got a new preview.
        QCOMPARE(dock->pagePreviewReloads, reloads + 1);
    } else {
        // Out of sight the page list goes and is built anew when shown.
        QCOMPARE(dock->pagePreviewReloads, reloads);
        QVERIFY(!dock->pagePreview());
        // Showing the tab is what builds the list again, and the counter goes up once for it.
        dock->tabWidget()->setCurrentIndex(0);
        QCOMPARE(dock->pagePreviewReloads, reloads + 1);
    }
    QVERIFY(dock->pagePreview());
    // Deleted here so that the dock does not stay on the shared window for the tests that follow.
    delete dock;
}

void TestTitleSave::recreatePagePreviewsReportsDamagedTable()
{
    vqtest::TempTitleDir dir(QStringLiteral("poskozeny"));
    // The trigger makes each delete from the table fail. SQLite triggers fire per deleted row, so
    // without the row inserted first the delete would succeed and no damage would be noticed.
    const QString file = makeTitle(
        dir.titlePath(), 2,
        QStringLiteral("insert into page_previews(page_id, pixmap) values(1, 'x');"
                       "create trigger broken before delete on page_previews begin select raise(abort, 'broken'); end;"));
    QVERIFY(openAsProgram(file));
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    window->recreatePagePreviews();
    QCOMPARE(answers.shown().size(), 1);
    // One warning that names the file, and the command gives up. It does not close the title, so
    // the user can go on working.
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Nekonzistentní stav databáze"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Z databáze ze nepodařilo vymazat náhledy stránek. Soubor \"%1\" je poškozen.")
                 .arg(QDir::toNativeSeparators(file)));
    // The title stays open and usable.
    QVERIFY(vq::openTitle && vq::openTitle->isOpen());
    QCOMPARE(vq::openTitle->pageCount(), 2);
}

void TestTitleSave::changesThatCannotBeKeptShowTheSavedPage()
{
    // A title whose page holds a rectangle at 10,20.
    vqtest::TempTitleDir dir(QStringLiteral("ztrata"));
    const QString path = makeTitle(dir.titlePath());
    QVERIFY(!path.isEmpty());
    QVERIFY(openAsProgram(path));
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = 10;
    record.top = 20;
    record.width = 100;
    record.height = 50;
    record.visible = true;
    // Committed just below, so 10,20 is the saved position that the page has to return to.
    const int id = vq::openTitle->insertRectRow(record, vq::openTitle->activePageId());
    QVERIFY(id > 0);
    QVERIFY(vq::openTitle->commitChanges());
    // The page shown on a scene of the window's.
    vq::VarnelScene scene;
    QGraphicsView view(&scene);
    window->setPageScene(&scene);
    // The window outlives this test, while the scene is a local object. The guard takes the scene
    // away from the window when the test ends, also when a check fails and returns early. It has
    // to be declared after the scene and the view, so that it is destroyed before them.
    struct SceneBack {
        MainWindow *window;
        ~SceneBack() { window->setPageScene(nullptr); }
    } sceneBack{window};
    // Rows without an owner show on the anonymous layer.
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    vq::openTitle->showActPage();
    QVERIFY2(window->itemById(id), "no rectangle on the page");
    vqtest::ModalAnswerer answers;

    // The user moves it; the transaction also changed the schema, which the
    // title cannot write again once SQLite has dropped the transaction.
    vq::GraphicsFileItem *moved = window->itemById(id);
    // A move has three parts, and all are made here: the shape on the scene goes from 10,20 by
    // 290,280 to 300,300, the item's own fields get the new position, and the title gets the
    // pending row change.
    moved->graphicsItem()->moveBy(290, 280);
    moved->left = 300;
    moved->top = 300;
    vq::openTitle->setItemPos(id, 300, 300);
    // A QSqlQuery made without a database uses Qt's default connection, so both statements act on
    // the title's own transaction. The ROLLBACK ends it behind the title's back, and the pending
    // move goes with it.
    QVERIFY(QSqlQuery().exec(QStringLiteral("create table scratch(a);")));
    QVERIFY(QSqlQuery().exec(QStringLiteral("ROLLBACK;")));

    QVERIFY(!vq::openTitle->commitChanges());
    // What the page showed was never saved: it shows the title again.
    const vq::GraphicsFileItem *shown = window->itemById(id);
    // The item is looked up again and not read through the earlier pointer, because showing the
    // page anew may have replaced the object.
    QVERIFY2(shown, "no rectangle on the page");
    // 300,300 here would mean that the page still shows a position the file does not hold.
    QCOMPARE(QPoint(shown->left, shown->top), QPoint(10, 20));
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Změny od posledního uložení se nepodařilo zachovat")));
    // (A page preview made again may wait to be saved; no row change does.)
    QVERIFY(vq::openTitle->isModified() <= 0);
    // Rows are printed with | between the columns. The file has the committed position, so the
    // page and the file agree again.
    QCOMPARE(sqliteLines(path, QStringLiteral("select left, top from items where id = %1;").arg(id)),
             QStringList{QStringLiteral("10|20")});
}

QTEST_MAIN(TestTitleSave)
#include "tst_titlesave.moc"
