// What the running program decides to remove in a title's folder: a title
// of the documents folder is edited in its home copy, while its own
// exercises stay in the original folder: a save there made from the window
// is noted in the copy's pending files (in the user's own state folder), and
// what a run cut short inside it leaves goes when the title opens again; so
// does the copy of an insert whose row was never saved. A title folder as it
// arrives from elsewhere, with a list of pending files beside it, loses
// nothing to the open.
#include "ArrivedTitleFolder.h"
#include "ModalAnswerer.h"
#include "PageWebItems.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "TempTitleDir.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

const char exerciseFile[] = "swf/cviceni/sample.xml";

bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The writer's temporary files below the folder, relative to it.
QStringList temporaryFiles(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().contains(QLatin1String(".folvex-save-")))
            found << QDir(folder).relativeFilePath(it.filePath());
    }
    found.sort();
    return found;
}

// The exercise row the demo title has on its seventh page.
int exerciseRowId()
{
    if (!vq::openTitle || !vq::openTitle->database)
        return 0;
    QSqlQuery query(*vq::openTitle->database);
    if (!query.prepare(QStringLiteral("select id from items where src like ?;")))
        return 0;
    query.addBindValue(QStringLiteral("swf/cviceni/%"));
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

} // namespace

using vq::MainWindow;

class TestOriginalSavesXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configuratorSaveInOriginalFolder();
    void arrivedFolderLosesNothing_data();
    void arrivedFolderLosesNothing();
    void unsavedInsertGoesAtTheNextOpen();

private:
    bool openInWindow();
    bool openPath(const QString &path, vqtest::ModalAnswerer &answers);

    QString originalFolder;
    QString originalTitle;
    QString homeFolder;
    QString homeTitle;
    MainWindow *window = nullptr;
};

void TestOriginalSavesXvfb::initTestCase()
{
    vq::loadPreferences();
    // As the program starts: the titles of the documents folder are edited
    // in their home copies.
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));

    originalFolder = QDir::cleanPath(vq::titlecontext::documentsDir() + QStringLiteral("/DEMO_Domov"));
    originalTitle = originalFolder + QStringLiteral("/DEMO_Domov.vq");
    homeFolder = QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QStringLiteral("/DEMO_Domov"));
    homeTitle = homeFolder + QStringLiteral("/DEMO_Domov.vq");
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {originalTitle});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs) && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    QVERIFY(QFileInfo(originalFolder + QLatin1Char('/') + QLatin1String(exerciseFile)).isFile());
}

bool TestOriginalSavesXvfb::openInWindow()
{
    QString path = originalTitle;
    // Whatever the open asks is answered as by escape.
    vqtest::ModalAnswerer answers;
    if (!window->openTitleFile(path) || !vq::openTitle) {
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            seen << shown.title + QStringLiteral(": ") + shown.text;
        qWarning("the title %s did not open; shown: %s", qPrintable(originalTitle), qPrintable(seen.join(" | ")));
        return false;
    }
    vq::TitlePendingFiles *pending = vq::openTitle->pendingFiles();
    if (!pending) {
        qWarning("the title %s opened read-only", qPrintable(vq::openTitle->fileName()));
        return false;
    }
    return vqtest::waitUntil([pending]() { return !pending->isSettling(); });
}

// Opens the title through the window as the user's open does, and waits
// until what the open settles is settled.
bool TestOriginalSavesXvfb::openPath(const QString &file, vqtest::ModalAnswerer &answers)
{
    QString path = file;
    if (!window->openTitleFile(path) || !vq::openTitle) {
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            seen << shown.title + QStringLiteral(": ") + shown.text;
        qWarning("the title %s did not open; shown: %s", qPrintable(file), qPrintable(seen.join(" | ")));
        return false;
    }
    vq::TitlePendingFiles *pending = vq::openTitle->pendingFiles();
    if (!pending || QFileInfo(vq::openTitle->fileName()).canonicalFilePath() != QFileInfo(file).canonicalFilePath()) {
        qWarning("the window opened %s read-only or in its stead", qPrintable(vq::openTitle->fileName()));
        return false;
    }
    return vqtest::waitUntil([pending]() { return !pending->isSettling(); });
}

void TestOriginalSavesXvfb::configuratorSaveInOriginalFolder()
{
    QVERIFY(openInWindow());
    // The window edits the home copy; the exercise is the original's.
    QVERIFY(vq::isSameFolder(QFileInfo(vq::openTitle->fileName()).absolutePath(), homeFolder));
    QVERIFY(vq::titlecontext::homeMode != 0);
    QVERIFY(vq::isSameFolder(vq::titlecontext::docFolderPath(false), originalFolder));
    const QString listPath = homeTitle + QStringLiteral("-files");
    const QString record = vq::TitlePendingFiles::recordPath(homeTitle);
    QVERIFY(!record.isEmpty());
    const QString config = originalFolder + QLatin1Char('/') + QLatin1String(exerciseFile);

    const int id = exerciseRowId();
    QVERIFY(id > 0);
    QVERIFY(vq::openTitle->setActivePage(vq::openTitle->pageIdByOrd(7)) > 0);
    vq::openTitle->showActPage();
    vq::WebItem *item = nullptr;
    VQ_WAIT_VERIFY((item = vqtest::webItemOnPage(window, id)), QStringLiteral("no exercise on the page"));
    QAction *edit = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);

    // The configurator's OK writes the original folder's file.
    QString usedPath;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&usedPath](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            usedPath = dialog->configPath();
            if (auto *header = dialog->findChild<QLineEdit *>(QStringLiteral("hdrText")))
                header->setText(QStringLiteral("Zvířata doma"));
            dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            return dialog->result();
        });
        edit->trigger();
        QCOMPARE(answers.shown().size(), 1);
    }
    QVERIFY2(vq::isSameFolder(QFileInfo(usedPath).absolutePath(), QFileInfo(config).absolutePath()),
             qPrintable(usedPath));
    QVERIFY2(vqtest::readFileAt(config).contains("Zvířata doma"), vqtest::readFileAt(config).constData());
    QCOMPARE(temporaryFiles(originalFolder), QStringList());
    QVERIFY(!QFileInfo::exists(listPath));

    // The same save, cut short: the run ends while the writer's temporary
    // file is there, as its note is.
    const QByteArray saved = vqtest::readFileAt(config);
    QString temporary;
    QByteArray list;
    {
        vq::TitleFileWriter writer(usedPath);
        QVERIFY(writer.open());
        temporary = QFileInfo(writer.temporaryPath()).fileName();
        QCOMPARE(temporaryFiles(originalFolder), QStringList{QStringLiteral("swf/cviceni/") + temporary});
        // Noted in the user's own folder, nothing beside either title.
        QVERIFY(!QFileInfo::exists(listPath));
        QVERIFY(!QFileInfo::exists(originalTitle + QStringLiteral("-files")));
        list = vqtest::readFileAt(record);
        QVERIFY2(list.contains(QByteArray("\tswf/cviceni/sample.xml\t") + temporary.toUtf8() + '\t'),
                 list.constData());
        QVERIFY(writer.file().write("<neuplne") > 0);
        writer.file().flush();
        QVERIFY(QFile::copy(writer.temporaryPath(), homeFolder + QStringLiteral("/zbytek")));
    }
    const QString exerciseFolder = originalFolder + QStringLiteral("/swf/cviceni/");
    QVERIFY(!QFileInfo::exists(exerciseFolder + temporary));
    QVERIFY(QFile::copy(homeFolder + QStringLiteral("/zbytek"), exerciseFolder + temporary));
    QVERIFY(QFile::remove(homeFolder + QStringLiteral("/zbytek")));
    QVERIFY(!QFileInfo::exists(record));
    QVERIFY(putFile(record, list));
    // A file of a like name that no note names stays, and so does one of
    // the same name in the home copy's folder.
    const QString unnoted = QStringLiteral("sample.xml.folvex-save-99999999");
    QVERIFY(putFile(exerciseFolder + unnoted, "<x/>"));
    QVERIFY(QDir().mkpath(homeFolder + QStringLiteral("/swf/cviceni")));
    QVERIFY(putFile(homeFolder + QStringLiteral("/swf/cviceni/") + temporary, "<home/>"));

    // The configurator's change of the row is saved; the next open of the
    // title settles the note.
    {
        vqtest::ModalAnswerer answers;
        window->formAction("actionSave")->trigger();
        QCOMPARE(vq::openTitle->isModified(), 0);
    }
    QVERIFY(openInWindow());
    QVERIFY2(!QFileInfo::exists(exerciseFolder + temporary), qPrintable(temporary));
    QCOMPARE(temporaryFiles(originalFolder), QStringList{QStringLiteral("swf/cviceni/") + unnoted});
    QCOMPARE(vqtest::readFileAt(homeFolder + QStringLiteral("/swf/cviceni/") + temporary), QByteArray("<home/>"));
    QCOMPARE(vqtest::readFileAt(config), saved);
    QVERIFY(!QFileInfo::exists(listPath));
    QVERIFY(!QFileInfo::exists(record));
}

// A title folder as it arrives from elsewhere, with the list of pending
// files that older runs of the program kept beside a title, holding what
// that list's writer could write: opened for writing in the window and
// saved, nothing of the folder or beside it goes; the list is set aside.
void TestOriginalSavesXvfb::arrivedFolderLosesNothing_data()
{
    QTest::addColumn<QByteArray>("entries");
    QByteArray all;
    for (const auto &entry : vqtest::ArrivedTitleFolder::oldListEntries()) {
        QTest::newRow(qPrintable(entry.first)) << entry.second;
        all += entry.second;
    }
    QTest::newRow("every entry at once") << all;
}

void TestOriginalSavesXvfb::arrivedFolderLosesNothing()
{
    QFETCH(QByteArray, entries);
    vqtest::ArrivedTitleFolder dir;
    QVERIFY(dir.isValid());
    const QStringList before = dir.snapshot();
    QVERIFY(dir.plantOldList(entries));
    const QString listPath = vq::TitlePendingFiles::oldListPath(dir.title());
    const QByteArray list = vqtest::readFileAt(listPath);

    vqtest::ModalAnswerer answers;
    QVERIFY(openPath(dir.title(), answers));
    QCOMPARE(dir.snapshot(), before);
    QVERIFY(!QFileInfo::exists(listPath));
    const QStringList aside = QDir(dir.folder()).entryList({QStringLiteral("t.vq-files.odlozeno-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(vqtest::readFileAt(dir.folder() + QLatin1Char('/') + aside.first()), list);
    window->formAction("actionSave")->trigger();
    QVERIFY(vqtest::waitUntil([]() { return !vq::openTitle->pendingFiles()->isSettling(); }));
    QCOMPARE(dir.snapshot(), before);
    QVERIFY(!QFileInfo::exists(vq::TitlePendingFiles::recordPath(dir.title())));
}

// A picture inserted from the menu is the insert's copy until its row is
// saved: a run that ends first leaves it, with its note in the user's own
// folder, and the next open removes it (and nothing else). While a
// database of the folder cannot be read (a fifo as the workbook's journal),
// nothing goes: the title closed without saving is left as such a run
// leaves it.
void TestOriginalSavesXvfb::unsavedInsertGoesAtTheNextOpen()
{
    vqtest::ArrivedTitleFolder dir;
    QVERIFY(dir.isValid());
    const QString picture = vqtest::writePictureAt(dir.root() + QStringLiteral("/obrazek.png"), 30, 20);
    QVERIFY(!picture.isEmpty());
    const QStringList before = dir.snapshot();
    vqtest::ModalAnswerer answers;
    QVERIFY(openPath(dir.title(), answers));

    // The picture, shown as a picture when the program asks.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, true);
    answers.pushValue(picture);
    answers.pushValue(QStringLiteral("Obrázek"));
    window->formAction("actionInsImg")->trigger();
    QVERIFY(answers.sawText(QStringLiteral("Zobrazit jako: ")));
    const QString copy = dir.folder() + QStringLiteral("/images/user_images/obrazek.png");
    QVERIFY2(QFileInfo(copy).isFile(), qPrintable(vqtest::filesBelow(dir.folder() + QStringLiteral("/images")).join(' ')));
    QVERIFY(vq::openTitle->isModified() > 0);
    const QString record = vq::TitlePendingFiles::recordPath(dir.title());
    QVERIFY2(vqtest::readFileAt(record).contains("new-file\timages/user_images/obrazek.png\t"),
             vqtest::readFileAt(record).constData());

    const QString fifo = dir.folder() + QStringLiteral("/t_PS.vq-journal");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    vqtest::ArrivedTitleFolder other;
    QVERIFY(other.isValid());
    // "Uložit změny?": no.
    answers.push(QMessageBox::No);
    QVERIFY(openPath(other.title(), answers));
    QVERIFY(answers.sawText(QStringLiteral("Uložit změny v souboru t.vq?")));
    QVERIFY(QFileInfo(copy).isFile());
    QVERIFY(vqtest::readFileAt(record).contains("new-file\timages/user_images/obrazek.png\t"));
    QVERIFY(QFile::remove(fifo));

    QVERIFY(openPath(dir.title(), answers));
    QVERIFY(!QFileInfo::exists(copy));
    // Besides the backup the window made of the title as it closed it.
    QStringList now = dir.snapshot();
    now.erase(std::remove_if(now.begin(), now.end(),
                             [](const QString &line) { return line.startsWith(QLatin1String("kniha/bak/")); }),
              now.end());
    QCOMPARE(now, before);
    QVERIFY(!QFileInfo::exists(record));
}

QTEST_MAIN(TestOriginalSavesXvfb)
#include "tst_originalsaves_xvfb.moc"
