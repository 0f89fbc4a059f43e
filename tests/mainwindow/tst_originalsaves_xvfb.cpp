// A title of the documents folder is edited in its home copy, while its own
// exercises stay in the original folder: a save there made from the window
// is noted in the copy's pending files, and what a run cut short inside it
// leaves goes when the title opens again.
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

private:
    bool openInWindow();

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
    if (!vq::openTitle->pendingFiles()) {
        qWarning("the title %s opened read-only", qPrintable(vq::openTitle->fileName()));
        return false;
    }
    return true;
}

void TestOriginalSavesXvfb::configuratorSaveInOriginalFolder()
{
    QVERIFY(openInWindow());
    // The window edits the home copy; the exercise is the original's.
    QVERIFY(vq::isSameFolder(QFileInfo(vq::openTitle->fileName()).absolutePath(), homeFolder));
    QVERIFY(vq::titlecontext::homeMode != 0);
    QVERIFY(vq::isSameFolder(vq::titlecontext::docFolderPath(false), originalFolder));
    const QString listPath = homeTitle + QStringLiteral("-files");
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
        list = vqtest::readFileAt(listPath);
        QVERIFY2(list.contains(QByteArray("\tswf/cviceni/sample.xml\t") + temporary.toUtf8() + '\n'),
                 list.constData());
        QVERIFY(writer.file().write("<neuplne") > 0);
        writer.file().flush();
        QVERIFY(QFile::copy(writer.temporaryPath(), homeFolder + QStringLiteral("/zbytek")));
    }
    const QString exerciseFolder = originalFolder + QStringLiteral("/swf/cviceni/");
    QVERIFY(!QFileInfo::exists(exerciseFolder + temporary));
    QVERIFY(QFile::copy(homeFolder + QStringLiteral("/zbytek"), exerciseFolder + temporary));
    QVERIFY(QFile::remove(homeFolder + QStringLiteral("/zbytek")));
    QVERIFY(putFile(listPath, list));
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
}

QTEST_MAIN(TestOriginalSavesXvfb)
#include "tst_originalsaves_xvfb.moc"
