// Write paths killed at random moments: applying a downloaded title update,
// importing a folder of HTML pages, a configurator saving its file and its
// row, inserting pictures and sounds, inserting HTML animations, web pages
// and video players, and importing an XML page description. The test runs itself as the child that performs a path
// ("--interrupted-child MODE ..."), kills it with SIGKILL after a random time
// within the path's measured length, and checks the title it leaves: SQLite
// finds it whole, the program opens it for writing, its rows are the state
// before or after the path and never a third, every file a row names is
// there, and once the program has opened it no file is left over, nor a
// folder an import or an insert made. The
// counts of states, lost and left-over files are printed for each path.
//
// FOLVEX_KILL_CYCLES sets the cycles of each path (the benchmark build runs
// 50 a path).
//
// The test runs itself and its children with the removal audit preloaded
// (tests/support/removalaudit.cpp): a kill that lost a file is reported with
// its number, its moment, what the child said, whether the kill left the
// title's journal, the program's record of the title as the kill left it,
// for each lost file whether a row names it and whether the state's files
// held it, and the audit's lines of that run for the lost files and the
// title's journal, naming the process that removed each and when, against
// the child's "ready" and the kill (a journal the child removes inside
// commitChanges is the commit of a save; the open commits once before
// "ready"). The new state is the one an open leaves after the uncut run, and
// it holds no file of the rows the update drops.
// FOLVEX_PLANT_EARLY_REMOVAL=1 makes the update's child remove one file of a
// dropped row before it applies the update: a loss the test must report.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/ApplicationEnd.h"
#include "app/PrefStore.h"
#include "games/common/GameConfigFile.h"
#include "interchange/ApplyTitleUpdate.h"
#include "interchange/ImportHTML.h"
#include "interchange/PageImports.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleMediaList.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "titles/DownloadTitleUpdate.h"
#include "titles/TitleFileList.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

const char childSwitch[] = "--interrupted-child";
const char auditVariable[] = "FOLVEX_REMOVAL_AUDIT";
const char plantVariable[] = "FOLVEX_PLANT_EARLY_REMOVAL";
// The file of a dropped row that a planted early removal takes.
const char plantedFile[] = "images/old_2_1.png";

#ifndef VQ_KILL_CYCLES
#define VQ_KILL_CYCLES 12
#endif

int killCycles()
{
    bool ok = false;
    const int cycles = qEnvironmentVariableIntValue("FOLVEX_KILL_CYCLES", &ok);
    return ok && cycles > 0 ? cycles : VQ_KILL_CYCLES;
}

// --- the fixtures, made by the parent and read by the child

// The published title: a first page with pictures the update keeps
// (keep_*) and changes (changed_*), twenty old pages of three pictures
// each and an exercise that the update drops.
const int oldPages = 20;
const int picturesPerOldPage = 3;
const int keptPictures = 5;
const int changedPictures = 5;
const int newPages = 20;

QByteArray pictureBytes(const QString &name)
{
    return QByteArray("obrázek ") + name.toUtf8() + QByteArray(2000, 'x');
}

QString upgradeTitleRows()
{
    QString sql = QStringLiteral(
        "update documents set created_by = 'vydavatel', created_on = '2025-09-01 08:00:00', updated_on = null;"
        "update pages set name = 'Úvod', created_by = 'vydavatel', created_on = '2025-09-01 08:00:00',"
        " sync_id = 'p1' where id = 1;"
        "insert into users(login, passwd, color, role) values ('vydavatel', 'x', '#ff000000', 'teacher');");
    int item = 1;
    const auto addItem = [&sql, &item](int page, const QString &type, const QString &src) {
        sql += QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer, name,"
                              " created_by, created_on, sync_id) values (%1, %2, '%3', 1, 1, 10, 10, '%4', 1,"
                              " 'i%1', 'vydavatel', '2025-09-01 08:00:00', 'i%1');")
                   .arg(item)
                   .arg(page)
                   .arg(type, src);
        ++item;
    };
    for (int k = 1; k <= keptPictures; ++k)
        addItem(1, QStringLiteral("image"), QStringLiteral("images/keep_%1.png").arg(k));
    for (int k = 1; k <= changedPictures; ++k)
        addItem(1, QStringLiteral("image"), QStringLiteral("images/changed_%1.png").arg(k));
    addItem(1, QStringLiteral("web"), QStringLiteral("swf/cvold/sub/index.html"));
    for (int p = 0; p < oldPages; ++p) {
        const int id = 2 + p;
        sql += QStringLiteral("insert into pages(id, ord, doc_id, name, created_by, created_on, sync_id) values"
                              " (%1, %1, 1, 'Stará %1', 'vydavatel', '2025-09-01 08:00:00', 'p%1');")
                   .arg(id);
        for (int k = 1; k <= picturesPerOldPage; ++k)
            addItem(id, QStringLiteral("image"), QStringLiteral("images/old_%1_%2.png").arg(id).arg(k));
    }
    return sql;
}

// The update: the old pages and the exercise gone, new pages showing the
// kept pictures.
QString upgradeUpdateRows()
{
    QString sql = QStringLiteral("delete from items where pg_id > 1 or src like 'swf/%';"
                                 "delete from pages where id > 1;"
                                 "delete from chapters where id > 1;");
    for (int p = 0; p < newPages; ++p) {
        const int id = 100 + p;
        sql += QStringLiteral("insert into pages(id, ord, doc_id, name, created_by, created_on, sync_id) values"
                              " (%1, %2, 1, 'Nová %1', 'vydavatel', '2025-10-01 09:00:00', 'n%1');"
                              "insert into items(id, pg_id, type, left, top, width, height, src, layer, name,"
                              " created_by, created_on, sync_id) values (%3, %1, 'image', 1, 1, 10, 10,"
                              " 'images/keep_%4.png', 1, 'n%3', 'vydavatel', '2025-10-01 09:00:00', 'n%3');")
                   .arg(id)
                   .arg(2 + p)
                   .arg(1000 + p)
                   .arg(1 + p % keptPictures);
    }
    return sql;
}

QStringList upgradeFiles()
{
    QStringList files;
    for (int k = 1; k <= keptPictures; ++k)
        files << QStringLiteral("images/keep_%1.png").arg(k);
    for (int k = 1; k <= changedPictures; ++k)
        files << QStringLiteral("images/changed_%1.png").arg(k);
    for (int p = 0; p < oldPages; ++p) {
        for (int k = 1; k <= picturesPerOldPage; ++k)
            files << QStringLiteral("images/old_%1_%2.png").arg(2 + p).arg(k);
    }
    files << QStringLiteral("swf/cvold/sub/index.html") << QStringLiteral("swf/cvold/sub/hra.js");
    return files;
}

// The update's manifest: the kept pictures as they are here, the changed
// ones with other contents (their local copies are outdated); all of the
// class the user may fetch later.
vq::TitleFileList upgradeManifest(const QString &relativeTitle)
{
    vq::TitleFileList list;
    list.name = relativeTitle.toUtf8();
    list.size = 1000;
    list.location = vq::TitleFileList::Documents;
    const auto entry = [](const QString &path, const QByteArray &content) {
        vq::TitleFileEntry e;
        e.path = path.toUtf8();
        e.kind = vq::TitleFileKind::Full;
        e.size = content.size();
        e.md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
        return e;
    };
    for (int k = 1; k <= keptPictures; ++k) {
        const QString path = QStringLiteral("images/keep_%1.png").arg(k);
        list.files << entry(path, pictureBytes(path));
    }
    for (int k = 1; k <= changedPictures; ++k) {
        const QString path = QStringLiteral("images/changed_%1.png").arg(k);
        list.files << entry(path, pictureBytes(path) + "nová verze");
    }
    return list;
}

// The HTML pages: a picture layer of three pictures and a letter.
const int importPages = 12;

QByteArray importPage(int n)
{
    const QByteArray base = "k_page_" + QByteArray::number(n);
    QByteArray layer = "<div style=\"position:absolute;left:0px;top:0px\">";
    for (int p = 1; p <= 3; ++p)
        layer += "<img src=\"" + base + "_" + QByteArray::number(p) + ".png\" style=\"left:" + QByteArray::number(p * 20)
                 + "px;top:10px;width:80px;height:60px;z-index:" + QByteArray::number(p) + "\">";
    layer += "</div>";
    return "<html><head></head><body>" + layer
           + "<svg width=\"400px\" height=\"300px\" viewBox=\"0 0 400 300\"><defs>\n"
             "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"fill:#000\" d=\"M0 0L10 0L10 12L0 12Z\"></path>"
             "</symbol>\n</defs>\n<g style=\"fill:black\"><use xlink:href=\"#a\" x=\"10\" y=\"20\"></use>\n</g>\n"
             "</svg>\n</body></html>";
}

// A configuration of the game in its version n: whole only with its end.
QByteArray configVersion(int n)
{
    QByteArray filler;
    for (int i = 0; i < 4000; ++i)
        filler += "<slovo id=\"" + QByteArray::number(i) + "\">verze " + QByteArray::number(n) + "</slovo>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game7 version=\"" + QByteArray::number(n) + "\">\n" + filler
           + "</game7>\n";
}

const int configSaves = 25;
const char configRelative[] = "swf/user_swf/exc0001/game7_config.xml";

// The inserts: pictures that fit the page, pictures larger than the page
// (each with its scaled copy) and sounds, all copied into the title, then
// saved once.
const int insertPictures = 4;
const int insertSounds = 3;

QByteArray soundBytes(int n)
{
    return QByteArray("RIFF zvuk ") + QByteArray::number(n) + QByteArray(300000, char('a' + n));
}

// The HTML animations: a page of its own each, then a web page and a video
// player, in rounds, saved once.
const int animationRounds = 3;

QByteArray animationPage(int n)
{
    return "<html><head><title>Animace " + QByteArray::number(n) + "</title></head><body><p>"
           + QByteArray(20000, 'x') + "</p></body></html>";
}

// The XML description: pages of three pictures each, appended and saved.
const int xmlPages = 8;

QByteArray xmlDescription()
{
    QByteArray pages;
    for (int n = 1; n <= xmlPages; ++n) {
        pages += "<page>";
        for (int p = 1; p <= 3; ++p)
            pages += "<object type=\"image\" left=\"" + QByteArray::number(p * 40) + "\" top=\"20\" width=\"30\" "
                     "height=\"40\" file=\"x_" + QByteArray::number(n) + "_" + QByteArray::number(p) + ".png\"/>";
        pages += "</page>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document width=\"800\" height=\"600\">\n" + pages
           + "</document>\n";
}

// --- the child

// The rows the open title holds now.
int namedRows()
{
    QSqlQuery query(QSqlDatabase::database());
    return query.exec(QStringLiteral("select count(*) from items;")) && query.next() ? query.value(0).toInt() : -1;
}

// The clock the removal audit stamps its lines with (µs).
qint64 auditClockUs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void childSays(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    std::fputs(text.constData(), stdout);
    std::fflush(stdout);
}

// The path begins now: "ready" with the moment on the audit's clock.
void childReady()
{
    childSays("ready " + QByteArray::number(auditClockUs()));
}

int runUpgradeChild(const QString &titlePath, const QString &updatePath, const QString &relativeTitle)
{
    vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(QFileInfo(titlePath).absolutePath(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::openTitle = new vq::VarnelFile(titlePath);
    if (!vq::openTitle->isOpen())
        return 2;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::DownloadTitleUpdate *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->findChild<QRadioButton *>(QStringLiteral("rbLater"))->setChecked(true);
        dialog->accept();
        return int(QDialog::Accepted);
    });
    vq::TitleFileList list = upgradeManifest(relativeTitle);
    QFile update(updatePath);
    childReady();
    if (qEnvironmentVariableIntValue(plantVariable) == 1)
        QFile::remove(QFileInfo(titlePath).absolutePath() + QLatin1Char('/') + QLatin1String(plantedFile));
    const bool applied =
        vq::applyTitleUpdate(&update, QStringLiteral("20251001"), list) == vq::TitleUpdateResult::Applied;
    childSays(applied ? "done" : "failed");
    return applied ? 0 : 3;
}

int runImportChild(const QString &titlePath, const QString &pages)
{
    vq::titlecontext::setDocFolder(QFileInfo(titlePath).absolutePath(), 0);
    vq::openTitle = new vq::VarnelFile(titlePath);
    if (!vq::openTitle->isOpen())
        return 2;
    vqtest::ModalAnswerer answerer;
    childReady();
    bool accepted = false;
    {
        vq::ImportHTML dialog;
        dialog.leFolder->setText(pages);
        dialog.rbAddEnd->setChecked(true);
        dialog.butOK->click();
        accepted = dialog.result() == QDialog::Accepted;
    }
    const bool saved = accepted && vq::openTitle->commitChanges();
    childSays(saved ? "done" : "failed");
    return saved ? 0 : 3;
}

int runConfigChild(const QString &titlePath)
{
    vq::titlecontext::setDocFolder(QFileInfo(titlePath).absolutePath(), 0);
    vq::openTitle = new vq::VarnelFile(titlePath);
    if (!vq::openTitle->isOpen())
        return 2;
    vqtest::ModalAnswerer answerer;
    const QString config = QFileInfo(titlePath).absolutePath() + QLatin1Char('/') + QLatin1String(configRelative);
    childReady();
    for (int n = 1; n <= configSaves; ++n) {
        // The file first, then its row, as a configurator saves.
        if (!vq::writeGameConfig(nullptr, config, QString::fromUtf8(configVersion(n)))
            || !vq::openTitle->setPreference(QStringLiteral("configVersion"), QString::number(n))
            || !vq::openTitle->commitChanges()) {
            childSays("failed");
            return 3;
        }
    }
    childSays("done");
    return 0;
}

// Opens the title in the window, as a user does before inserting.
bool openInWindow(const QString &titlePath)
{
    vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(QFileInfo(titlePath).absolutePath(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::openTitle = new vq::VarnelFile(titlePath);
    return vq::openTitle->isOpen();
}

int runInsertChild(const QString &titlePath, const QString &sources)
{
    if (!openInWindow(titlePath))
        return 2;
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    vqtest::ModalAnswerer answerer;
    vq::MainWindow *window = vq::MainWindow::instance();
    childReady();
    bool inserted = true;
    for (int n = 1; n <= insertPictures && inserted; ++n) {
        window->insertImageFile(nullptr, 1, sources + QStringLiteral("/maly_%1.png").arg(n), 100, 100);
        window->insertImageFile(nullptr, 1, sources + QStringLiteral("/velky_%1.png").arg(n), 200, 200);
        inserted = namedRows() == 2 * n;
    }
    for (int n = 1; n <= insertSounds && inserted; ++n) {
        window->insertAudioItem(sources + QStringLiteral("/zvuk_%1.wav").arg(n), 50, 50);
        inserted = namedRows() == 2 * insertPictures + n;
    }
    const bool saved = inserted && vq::openTitle->commitChanges();
    childSays(saved ? "done" : "failed");
    return saved ? 0 : 3;
}

int runAnimationChild(const QString &titlePath, const QString &sources)
{
    if (!openInWindow(titlePath))
        return 2;
    vqtest::ModalAnswerer answerer;
    vq::MainWindow *window = vq::MainWindow::instance();
    childReady();
    bool inserted = true;
    for (int n = 1; n <= animationRounds && inserted; ++n) {
        answerer.pushValue(QString(sources + QStringLiteral("/animace_%1/animace.html").arg(n)));
        window->insertHtmlAnimation(nullptr);
        answerer.pushValue(QStringLiteral("https://example.org/strana%1").arg(n));
        window->on_actionInsWebPage_triggered();
        answerer.pushValue(QString(sources + QStringLiteral("/video_%1.flv").arg(n)));
        window->on_actionInsFlvPlayer_triggered();
        inserted = namedRows() == 3 * n;
    }
    const bool saved = inserted && vq::openTitle->commitChanges();
    childSays(saved ? "done" : "failed");
    return saved ? 0 : 3;
}

int runXmlImportChild(const QString &titlePath, const QString &description)
{
    if (!openInWindow(titlePath))
        return 2;
    vqtest::ModalAnswerer answerer;
    answerer.pushValue(description);
    answerer.pushDialog([](QWidget *dialog) {
        auto *background = dialog->findChild<QCheckBox *>(QStringLiteral("cbIncludePgBg"));
        auto *append = dialog->findChild<QCheckBox *>(QStringLiteral("cbAppend"));
        if (!background || !append)
            return int(QDialog::Rejected);
        background->setChecked(false);
        append->setChecked(true);
        return int(QDialog::Accepted);
    });
    childReady();
    vq::ImportXMLState state;
    const QString error = vq::importXml(state);
    const bool saved = error.isEmpty();
    childSays(saved ? QByteArray("done") : QByteArray("failed ") + error.toUtf8());
    return saved ? 0 : 3;
}

int runChildMode(int argc, char **argv)
{
    const QString mode = QString::fromUtf8(argv[2]);
    const QString title = QString::fromUtf8(argv[3]);
    if (mode == QLatin1String("upgrade") && argc >= 6)
        return runUpgradeChild(title, QString::fromUtf8(argv[4]), QString::fromUtf8(argv[5]));
    if (mode == QLatin1String("import") && argc >= 5)
        return runImportChild(title, QString::fromUtf8(argv[4]));
    if (mode == QLatin1String("config"))
        return runConfigChild(title);
    if (mode == QLatin1String("insert") && argc >= 5)
        return runInsertChild(title, QString::fromUtf8(argv[4]));
    if (mode == QLatin1String("animation") && argc >= 5)
        return runAnimationChild(title, QString::fromUtf8(argv[4]));
    if (mode == QLatin1String("xml") && argc >= 5)
        return runXmlImportChild(title, QString::fromUtf8(argv[4]));
    return 1;
}

// The child ends as the program does: what ends with the application (the
// downloads a shown page started, the web pages) ends before it goes.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    vq::loadPreferences();
    const int code = runChildMode(argc, argv);
    vq::applicationend::run();
    return code;
}

// --- the parent

// Every file and link below the folder, relative to it.
QSet<QString> filesBelow(const QString &folder)
{
    QSet<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        files.insert(base.relativeFilePath(it.next()));
    return files;
}

// The files below the folder and the folders an import or an insert makes
// there ("swf/user_swf/exc0001", "images/pg0001", also under the name one
// is first made beside its own), those with a "/" at the end: a folder
// left over empty counts as well.
QSet<QString> entriesBelow(const QString &folder)
{
    QSet<QString> entries = filesBelow(folder);
    static const QRegularExpression made(QStringLiteral("^(swf/user_swf/exc|images/pg)\\d{4,}(\\..*)?$"));
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString relative = base.relativeFilePath(it.next());
        if (made.match(relative).hasMatch())
            entries.insert(relative + QLatin1Char('/'));
    }
    return entries;
}

bool copyTree(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    for (const QString &relative : filesBelow(from)) {
        const QString target = to + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(from + QLatin1Char('/') + relative, target))
            return false;
    }
    return QDir().mkpath(to);
}

QString sortedText(QSet<QString> set)
{
    QStringList list = set.values();
    list.sort();
    return list.join(QLatin1Char(' '));
}

// What the rows of the title name, relative to its folder.
QStringList namedFiles(const QString &titlePath)
{
    const QString name = QStringLiteral("interrupted_check");
    QStringList files;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(titlePath);
        if (db.open()) {
            bool ok = false;
            const vq::TitleMediaList inventory(&ok, &db, 0, QString());
            for (const auto &entry : inventory.files)
                files << QDir::cleanPath(vq::TitleMediaList::entryPath(entry));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return files;
}

// One path under test: how to set it up again, start it, and judge what a
// kill left.
struct KillPath
{
    QString name;
    QString folder;          // the title's folder, made again from pristine
    QString pristine;        // its state before the path
    QString titlePath;
    std::function<QStringList()> childArguments;
    std::function<void()> beforeEachRun;
    std::function<QString()> signature;   // of the rows that tell the states apart
    // The state a signature stands for: 0 old, 1 new, -1 a third; null:
    // the signatures before and after an uncut run.
    std::function<int(const QString &)> classify;
    // Files a row of the new state names that are missing by design
    // (fetched by the download after the upgrade).
    QSet<QString> missingByDesign;
    // Files that are gone once the uncut run's title has been opened again
    // (those of the rows the update drops): a new state that still held
    // one would count its removal after a later kill as a loss.
    QSet<QString> goneInNewState;
    std::function<void(bool oldState)> afterCheck;
};

struct KillCounts
{
    int cycles = 0;
    int oldState = 0;
    int newState = 0;
    int third = 0;
    int lost = 0;
    int leftovers = 0;
    int rawLeftovers = 0;      // before the program opened the title
    int finishedFirst = 0;     // the child ended before the kill
    int notWhole = 0;          // integrity check or open failed
    QStringList notes;
    QStringList lossDetails;   // each kill that lost a file, told whole
};

// The kill of one cycle as it went, for the report of a loss.
struct KillMoment
{
    int cycle = 0;
    qint64 plannedUs = 0;      // after the child's "ready"
    qint64 killedUs = -1;      // -1: the child had ended
    qint64 lengthUs = 0;       // of the uncut run
    qint64 childPid = 0;
    QString output;            // what the child wrote, both channels
    qint64 auditFrom = 0;      // the audit's size when the cycle began
    qint64 readyAtUs = -1;     // the audit's clock at the child's "ready"
    qint64 killedAtUs = -1;    // and at the kill
    bool journalLeft = false;  // the kill left the title's journal: it
                               // came inside a transaction
    // The program's record of the title as the kill left it, before the
    // title was opened again; recordFile empty: no record could be named.
    QString recordFile;
    bool recordFound = false;
    QList<QByteArray> recordLines;
};

QString auditPath()
{
    return qEnvironmentVariable(auditVariable);
}

qint64 auditSize()
{
    const QString path = auditPath();
    return path.isEmpty() ? 0 : QFileInfo(path).size();
}

// The time of an audit line against a moment of the cycle (-1: none).
QString auditTimeAgainst(const char *name, qint64 at, qint64 moment)
{
    if (moment < 0)
        return QString();
    return QStringLiteral(" %1%2%3 µs")
        .arg(QLatin1String(name))
        .arg(at < moment ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(qAbs(at - moment));
}

// The audit's lines since offset that name one of the paths, each with
// who made it (this cycle's child, the test itself or another process) and
// when, against the child's "ready" and the kill (each -1 when none).
QStringList auditLines(qint64 offset, const QStringList &paths, qint64 childPid, qint64 readyAtUs, qint64 killedAtUs)
{
    QStringList lines;
    QFile audit(auditPath());
    if (auditPath().isEmpty()) {
        lines << QStringLiteral("(no removal audit: the test did not run with it preloaded)");
        return lines;
    }
    if (!audit.open(QIODevice::ReadOnly) || !audit.seek(offset))
        return lines;
    const QString parent = QStringLiteral(" pid %1 ").arg(QCoreApplication::applicationPid());
    const QString child = QStringLiteral(" pid %1 ").arg(childPid);
    while (!audit.atEnd()) {
        const QString line = QString::fromUtf8(audit.readLine()).trimmed();
        const QString call = line.section(QLatin1Char('|'), 0, 0);
        bool named = false;
        for (const QString &path : paths)
            named = named || call.contains(QLatin1Char(' ') + path + QLatin1Char(' '));
        if (!named)
            continue;
        const QString who = call.contains(child)    ? QStringLiteral("this kill's child")
                            : call.contains(parent) ? QStringLiteral("the test")
                                                    : QStringLiteral("ANOTHER PROCESS");
        bool stamped = false;
        const qint64 at = call.section(QLatin1Char(' '), 0, 0).toLongLong(&stamped);
        const QString when = stamped ? QStringLiteral(" at") + auditTimeAgainst("ready", at, readyAtUs)
                                           + auditTimeAgainst("kill", at, killedAtUs)
                                     : QString();
        lines << who + when + QStringLiteral(": ") + line;
    }
    return lines;
}

} // namespace

class TstInterruptedWrites : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir sandbox;
    QRandomGenerator random;
    QString upgradeFolderName;

    struct Run
    {
        QProcess process;
        qint64 readyAt = -1;
        qint64 readyAtUs = -1;   // the child's "ready" on the audit's clock
        qint64 endedAt = -1;
    };
    KillMoment moment;

    // Starts the child and waits for its "ready"; false with what it said.
    // The child's error output is shown for the uncut run; a killed run's
    // is kept for the report of a loss.
    bool startChild(Run &run, const KillPath &path, QElapsedTimer &clock, QString *said, bool showErrors = false)
    {
        run.process.setProcessChannelMode(showErrors ? QProcess::ForwardedErrorChannel : QProcess::SeparateChannels);
        run.process.start(QCoreApplication::applicationFilePath(),
                          QStringList{QLatin1String(childSwitch)} + path.childArguments());
        if (!run.process.waitForStarted(vqtest::waitMs)) {
            *said = QStringLiteral("the child did not start");
            return false;
        }
        const bool ready = vqtest::waitUntil([&]() {
            while (run.process.canReadLine()) {
                const QByteArray line = run.process.readLine().trimmed();
                *said += QString::fromUtf8(line) + QLatin1Char(' ');
                if (line.startsWith("ready ")) {
                    run.readyAt = clock.nsecsElapsed() / 1000;
                    run.readyAtUs = line.mid(6).toLongLong();
                    return true;
                }
            }
            return run.process.state() == QProcess::NotRunning;
        });
        return ready && run.readyAt >= 0;
    }

    // Runs the path to its end: how long it took after "ready" (µs).
    qint64 calibrate(const KillPath &path)
    {
        path.beforeEachRun();
        Run run;
        QElapsedTimer clock;
        clock.start();
        QString said;
        if (!startChild(run, path, clock, &said, true)) {
            qWarning("%s: %s", qPrintable(path.name), qPrintable(said));
            return -1;
        }
        if (!run.process.waitForFinished(vqtest::waitMs) || run.process.exitCode() != 0) {
            qWarning("%s: the child failed (%d): %s", qPrintable(path.name), run.process.exitCode(),
                     qPrintable(said + QString::fromUtf8(run.process.readAll())));
            return -1;
        }
        return clock.nsecsElapsed() / 1000 - run.readyAt;
    }

    // The title after a kill, judged; newFiles: the files of the new state.
    // Opens the title as the program does, and waits until the open has
    // settled what an earlier run left: files of a save that the run did not
    // get to remove before it ended go now.
    static bool openSettled(const QString &titlePath)
    {
        vqtest::ModalAnswerer quiet;
        vq::VarnelFile title(titlePath);
        const bool opened = title.isOpen() && !title.isReadOnly();
        // What the open settles beyond its first moments goes in slices
        // of the event loop.
        vq::TitlePendingFiles *pending = opened ? title.pendingFiles() : nullptr;
        if (pending && !vqtest::waitUntil([pending]() { return !pending->isSettling(); }))
            return false;
        return opened;
    }

    void judge(const KillPath &path, const QString &oldSignature, const QString &newSignature,
               const QSet<QString> &oldFiles, const QSet<QString> &newFiles, KillCounts &counts)
    {
        const QString sqliteJournal = QFileInfo(path.titlePath).fileName() + QStringLiteral("-journal");
        QSet<QString> killedLeft = entriesBelow(path.folder);
        moment.journalLeft = killedLeft.remove(sqliteJournal);
        keepRecord(path.titlePath);
        const QStringList integrity = sqliteLines(path.titlePath, QStringLiteral("pragma integrity_check;"));
        const bool opened = openSettled(path.titlePath);
        if (integrity != QStringList{QStringLiteral("ok")} || !opened) {
            ++counts.notWhole;
            counts.notes << QStringLiteral("kill %1: integrity %2, opened %3")
                                .arg(counts.cycles)
                                .arg(integrity.join(QLatin1Char(' ')))
                                .arg(opened);
        }
        const QString signature = path.signature();
        const int state = path.classify ? path.classify(signature)
                                        : signature == oldSignature ? 0 : signature == newSignature ? 1 : -1;
        if (state == 0) {
            ++counts.oldState;
        } else if (state == 1) {
            ++counts.newState;
        } else {
            ++counts.third;
            counts.notes << QStringLiteral("kill %1: a third state: %2").arg(counts.cycles).arg(signature);
        }
        const QSet<QString> expected = state == 1 ? newFiles : oldFiles;
        const QSet<QString> present = entriesBelow(path.folder);
        const QSet<QString> extraFiles = present - expected;
        const QSet<QString> missing = expected - present;
        // What the kill left that the state does not have: left over, had
        // the program not cleaned it when it opened the title.
        counts.rawLeftovers += (killedLeft - expected).size();
        counts.leftovers += extraFiles.size();
        if (!extraFiles.isEmpty())
            counts.notes << QStringLiteral("kill %1: left over %2").arg(counts.cycles).arg(sortedText(extraFiles));
        QSet<QString> lost = missing;
        for (const QString &named : namedFiles(path.titlePath)) {
            if (!present.contains(named) && !(state == 1 && path.missingByDesign.contains(named)))
                lost.insert(named);
        }
        counts.lost += lost.size();
        if (!lost.isEmpty()) {
            counts.notes << QStringLiteral("kill %1: lost %2").arg(counts.cycles).arg(sortedText(lost));
            counts.lossDetails << lossDetail(path, lost, state, expected);
        }
        if (path.afterCheck)
            path.afterCheck(state == 0);
    }

    // The program's record of the title as the kill left it, read as bytes
    // before anything opens the title and settles it.
    void keepRecord(const QString &titlePath)
    {
        moment.recordFile = vq::TitlePendingFiles::recordPath(titlePath);
        QFile record(moment.recordFile);
        moment.recordFound = !moment.recordFile.isEmpty() && record.open(QIODevice::ReadOnly);
        if (!moment.recordFound)
            return;
        // Below its head of two lines, one note a line.
        moment.recordLines = record.readAll().split('\n').mid(2);
        if (!moment.recordLines.isEmpty() && moment.recordLines.last().isEmpty())
            moment.recordLines.removeLast();
    }

    // What the kill left of the lost files: whether the rows name each now
    // and whether the state's files held it (a file of the new state that
    // no row names was expected only because the uncut run left it), and
    // the lines of the record that note it.
    QStringList lostFileFacts(const KillPath &path, const QSet<QString> &lost, const QSet<QString> &expected) const
    {
        const QStringList named = namedFiles(path.titlePath);
        QStringList facts;
        QStringList sorted = lost.values();
        sorted.sort();
        for (const QString &relative : sorted) {
            QStringList noted;
            for (const QByteArray &line : moment.recordLines) {
                if (line.split('\t').value(1) == QUrl::toPercentEncoding(relative, "/"))
                    noted << QString::fromUtf8(line);
            }
            facts << QStringLiteral("%1: %2 by the rows, %3 the state's files; noted in the record as the kill "
                                    "left it: %4")
                         .arg(relative)
                         .arg(named.contains(relative) ? QStringLiteral("named") : QStringLiteral("NOT named"))
                         .arg(expected.contains(relative) ? QStringLiteral("one of") : QStringLiteral("not among"))
                         .arg(noted.isEmpty() ? QStringLiteral("no") : noted.join(QStringLiteral(" / ")));
        }
        return facts;
    }

    // A kill that lost files, told whole: its moment, what the child said,
    // the record the kill left, what each lost file was, and every removal
    // or rename of the lost files and of the title's journal (whose removal
    // by the child ends a transaction: in a frame of commitChanges, the
    // commit of a save) since the cycle began, timed against the kill.
    QString lossDetail(const KillPath &path, const QSet<QString> &lost, int state, const QSet<QString> &expected) const
    {
        QStringList watched;
        for (const QString &relative : lost)
            watched << path.folder + QLatin1Char('/') + relative;
        watched << path.titlePath + QStringLiteral("-journal");
        const QString killed = moment.killedUs < 0 ? QStringLiteral("the child had ended before the kill")
                                                   : QStringLiteral("killed at %1 µs").arg(moment.killedUs);
        QStringList text;
        text << QStringLiteral("kill %1 of %2 lost %3 files in the %4 state: planned at %5 µs after \"ready\" "
                               "of an uncut run of %6 µs, %7 (child pid %8, test pid %9)")
                    .arg(moment.cycle)
                    .arg(path.name)
                    .arg(lost.size())
                    .arg(state == 0 ? QStringLiteral("old") : state == 1 ? QStringLiteral("new")
                                                                          : QStringLiteral("third"))
                    .arg(moment.plannedUs)
                    .arg(moment.lengthUs)
                    .arg(killed)
                    .arg(moment.childPid)
                    .arg(QCoreApplication::applicationPid());
        text << QStringLiteral("  the child said: ") + moment.output.trimmed().replace(QLatin1Char('\n'),
                                                                                       QStringLiteral("\n    "));
        QString record = QStringLiteral("none could be named");
        if (moment.recordFound)
            record = QStringLiteral("%1 notes in %2").arg(moment.recordLines.size()).arg(moment.recordFile);
        else if (!moment.recordFile.isEmpty())
            record = QStringLiteral("none at %1").arg(moment.recordFile);
        text << QStringLiteral("  the kill %1 the title's journal; the program's record of the title: %2")
                    .arg(moment.journalLeft ? QStringLiteral("left") : QStringLiteral("did not leave"), record);
        text << QStringLiteral("  the lost files:");
        for (const QString &fact : lostFileFacts(path, lost, expected))
            text << QStringLiteral("    ") + fact;
        text << QStringLiteral("  removals of the lost files and the title's journal since the cycle began:");
        for (const QString &line :
             auditLines(moment.auditFrom, watched, moment.childPid, moment.readyAtUs, moment.killedAtUs))
            text << QStringLiteral("    ") + line;
        return text.join(QLatin1Char('\n'));
    }

    void runKills(KillPath &path, KillCounts &counts)
    {
        QVERIFY(copyTree(path.pristine, path.folder));
        const QSet<QString> oldFiles = entriesBelow(path.folder);
        const QString oldSignature = path.signature();
        const qint64 length = calibrate(path);
        QVERIFY2(length > 0, qPrintable(path.name));
        // A run that ends right after its save leaves what the save's
        // removals have not reached to the next open: the new state is the
        // one that open leaves, as for every killed run.
        QVERIFY2(openSettled(path.titlePath), qPrintable(path.name));
        const QString newSignature = path.signature();
        QVERIFY2(newSignature != oldSignature, qPrintable(newSignature));
        QSet<QString> newFiles = entriesBelow(path.folder);
        newFiles.remove(QFileInfo(path.titlePath).fileName() + QStringLiteral("-journal"));
        const QSet<QString> stayed = newFiles & path.goneInNewState;
        QVERIFY2(stayed.isEmpty(), qPrintable(QStringLiteral("%1: the uncut run's title, opened again, still holds %2")
                                                  .arg(path.name, sortedText(stayed))));
        const int cycles = killCycles();
        for (int cycle = 0; cycle < cycles; ++cycle) {
            QVERIFY(copyTree(path.pristine, path.folder));
            path.beforeEachRun();
            counts.cycles = cycle + 1;
            moment = KillMoment();
            moment.cycle = cycle + 1;
            moment.lengthUs = length;
            moment.auditFrom = auditSize();
            Run run;
            QElapsedTimer clock;
            clock.start();
            QString said;
            QVERIFY2(startChild(run, path, clock, &said), qPrintable(path.name + QStringLiteral(": ") + said));
            moment.childPid = run.process.processId();
            moment.readyAtUs = run.readyAtUs;
            // A moment anywhere in the path, now and then just after it.
            const qint64 at = run.readyAt + qint64(qint64(random.bounded(double(length + length / 10 + 1))));
            moment.plannedUs = at - run.readyAt;
            const qint64 now = clock.nsecsElapsed() / 1000;
            if (at > now)
                QThread::usleep(quint64(at - now));
            if (run.process.state() == QProcess::Running) {
                moment.killedUs = clock.nsecsElapsed() / 1000 - run.readyAt;
                moment.killedAtUs = auditClockUs();
                QVERIFY(::kill(pid_t(run.process.processId()), SIGKILL) == 0);
                QVERIFY(run.process.waitForFinished(vqtest::waitMs));
            } else {
                run.process.waitForFinished(vqtest::waitMs);
                ++counts.finishedFirst;
            }
            moment.output = said + QString::fromUtf8(run.process.readAllStandardOutput())
                            + QString::fromUtf8(run.process.readAllStandardError());
            judge(path, oldSignature, newSignature, oldFiles, newFiles, counts);
        }
    }

    void report(const KillPath &path, const KillCounts &counts)
    {
        std::printf("%s: %d kills: old state %d, new state %d, third %d, not whole %d, lost files %d, "
                    "left-over files %d (%d before the title was opened), finished before the kill %d\n",
                    qPrintable(path.name), counts.cycles, counts.oldState, counts.newState, counts.third,
                    counts.notWhole, counts.lost, counts.leftovers, counts.rawLeftovers, counts.finishedFirst);
        for (const QString &note : counts.notes.mid(0, 20))
            std::printf("  %s\n", qPrintable(note));
        for (const QString &detail : counts.lossDetails.mid(0, 3))
            std::printf("%s\n", qPrintable(detail));
        std::fflush(stdout);
    }

    static void expectClean(const KillCounts &counts)
    {
        QCOMPARE(counts.notWhole, 0);
        QCOMPARE(counts.third, 0);
        QCOMPARE(counts.lost, 0);
        QCOMPARE(counts.leftovers, 0);
        QCOMPARE(counts.oldState + counts.newState, counts.cycles);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(sandbox.isValid());
        const quint32 seed = QRandomGenerator::global()->generate();
        random.seed(seed);
        std::printf("kill moments seeded with %u\n", seed);
        vq::loadPreferences();
        QVERIFY(vq::MainWindow::instance());
    }

    void cleanupTestCase()
    {
        if (!upgradeFolderName.isEmpty()) {
            QDir(vq::titlecontext::documentsDir() + QLatin1Char('/') + upgradeFolderName).removeRecursively();
            QDir(sandbox.filePath(QStringLiteral("pristine-upgrade"))).removeRecursively();
        }
    }

    void upgradeKilled()
    {
        upgradeFolderName = QStringLiteral("kill-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        KillPath path;
        path.name = QStringLiteral("title update");
        path.folder = QDir::cleanPath(vq::titlecontext::documentsDir() + QLatin1Char('/') + upgradeFolderName);
        path.pristine = sandbox.filePath(QStringLiteral("pristine-upgrade"));
        path.titlePath = path.folder + QStringLiteral("/kniha.vq");
        const QString pristineTitle = path.pristine + QStringLiteral("/kniha.vq");
        QVERIFY(QDir().mkpath(path.pristine));
        QVERIFY(vqtest::makeTitleFile(pristineTitle, QStringLiteral("Kniha"), 800, 600));
        for (const QString &trigger :
             sqliteLines(pristineTitle, QStringLiteral("select name from sqlite_master where type = 'trigger';")))
            QVERIFY(sqliteCli(pristineTitle, QStringLiteral("drop trigger \"%1\";").arg(trigger)).ok);
        const vqtest::CliResult made = sqliteCli(pristineTitle, upgradeTitleRows());
        QVERIFY2(made.ok, qPrintable(made.err));
        const QString pristineUpdate = sandbox.filePath(QStringLiteral("update-pristine.vq"));
        QVERIFY(QFile::copy(pristineTitle, pristineUpdate));
        const vqtest::CliResult changed = sqliteCli(pristineUpdate, upgradeUpdateRows());
        QVERIFY2(changed.ok, qPrintable(changed.err));
        for (const QString &file : upgradeFiles())
            QVERIFY(!vqtest::writeFileAt(path.pristine + QLatin1Char('/') + file, pictureBytes(file)).isEmpty());
        const QString updatePath = sandbox.filePath(QStringLiteral("update.vq"));
        path.beforeEachRun = [=]() {
            QFile::remove(updatePath);
            QFile::copy(pristineUpdate, updatePath);
        };
        path.childArguments = [=]() {
            return QStringList{QStringLiteral("upgrade"), path.titlePath, updatePath,
                               upgradeFolderName + QStringLiteral("/kniha.vq")};
        };
        const QString titlePath = path.titlePath;
        path.signature = [titlePath]() {
            return sqliteLines(titlePath, QStringLiteral("select (select group_concat(name, '|') from (select name "
                                                         "from pages order by ord)) || ':' || (select count(*) from "
                                                         "items) || ':' || ifnull((select updated_on from documents),"
                                                         " '-');"))
                .join(QLatin1Char(' '));
        };
        for (int k = 1; k <= changedPictures; ++k)
            path.missingByDesign.insert(QStringLiteral("images/changed_%1.png").arg(k));
        for (const QString &file : upgradeFiles()) {
            if (file.startsWith(QLatin1String("images/old_")) || file.startsWith(QLatin1String("swf/cvold/")))
                path.goneInNewState.insert(file);
        }
        // The update stays until the upgraded title is saved.
        int updateKept = 0;
        int oldStates = 0;
        path.afterCheck = [&](bool oldState) {
            if (!oldState)
                return;
            ++oldStates;
            if (QFile::exists(updatePath))
                ++updateKept;
        };
        KillCounts counts;
        runKills(path, counts);
        report(path, counts);
        std::printf("  the update file was still there in %d of %d old states\n", updateKept, oldStates);
        expectClean(counts);
        QCOMPARE(updateKept, oldStates);
    }

    void importKilled()
    {
        KillPath path;
        path.name = QStringLiteral("HTML page import");
        path.folder = sandbox.filePath(QStringLiteral("import"));
        path.pristine = sandbox.filePath(QStringLiteral("pristine-import"));
        path.titlePath = path.folder + QStringLiteral("/kniha.vq");
        QVERIFY(QDir().mkpath(path.pristine));
        QVERIFY(vqtest::makeTitleFile(path.pristine + QStringLiteral("/kniha.vq"), QStringLiteral("Kniha"), 800, 600));
        const QString pages = sandbox.filePath(QStringLiteral("stranky"));
        for (int n = 1; n <= importPages; ++n) {
            QVERIFY(!vqtest::writeFileAt(pages + QStringLiteral("/k_page_%1.html").arg(n), importPage(n)).isEmpty());
            for (int p = 1; p <= 3; ++p)
                QVERIFY(!vqtest::writePictureAt(pages + QStringLiteral("/k_page_%1_%2.png").arg(n).arg(p), 80, 60,
                                                0x102030u * unsigned(n + p))
                             .isEmpty());
        }
        path.beforeEachRun = []() {};
        path.childArguments = [=]() { return QStringList{QStringLiteral("import"), path.titlePath, pages}; };
        const QString titlePath = path.titlePath;
        path.signature = [titlePath]() {
            return sqliteLines(titlePath, QStringLiteral("select (select count(*) from pages) || ':' || "
                                                         "(select count(*) from items);"))
                .join(QLatin1Char(' '));
        };
        KillCounts counts;
        runKills(path, counts);
        report(path, counts);
        expectClean(counts);
    }

    // A lane over a title of one empty page that a child fills: the states
    // are told apart by the counts of pages and items.
    KillPath titleLane(const QString &name, const QString &folderName, const QString &mode, const QString &sources)
    {
        KillPath path;
        path.name = name;
        path.folder = sandbox.filePath(folderName);
        path.pristine = sandbox.filePath(QStringLiteral("pristine-") + folderName);
        path.titlePath = path.folder + QStringLiteral("/kniha.vq");
        if (!QDir().mkpath(path.pristine)
            || !vqtest::makeTitleFile(path.pristine + QStringLiteral("/kniha.vq"), QStringLiteral("Kniha"), 800, 600))
            path.pristine.clear();
        path.beforeEachRun = []() {};
        const QString titlePath = path.titlePath;
        path.childArguments = [=]() { return QStringList{mode, titlePath, sources}; };
        path.signature = [titlePath]() {
            return sqliteLines(titlePath, QStringLiteral("select (select count(*) from pages) || ':' || "
                                                         "(select count(*) from items);"))
                .join(QLatin1Char(' '));
        };
        return path;
    }

    void insertsKilled()
    {
        const QString sources = sandbox.filePath(QStringLiteral("vlozene"));
        for (int n = 1; n <= insertPictures; ++n) {
            QVERIFY(!vqtest::writePictureAt(sources + QStringLiteral("/maly_%1.png").arg(n), 120, 80,
                                            0x203040u * unsigned(n))
                         .isEmpty());
            QVERIFY(!vqtest::writePictureAt(sources + QStringLiteral("/velky_%1.png").arg(n), 1600, 1200,
                                            0x405060u * unsigned(n))
                         .isEmpty());
        }
        for (int n = 1; n <= insertSounds; ++n)
            QVERIFY(!vqtest::writeFileAt(sources + QStringLiteral("/zvuk_%1.wav").arg(n), soundBytes(n)).isEmpty());
        KillPath path = titleLane(QStringLiteral("picture and sound inserts"), QStringLiteral("inserts"),
                                  QStringLiteral("insert"), sources);
        QVERIFY(!path.pristine.isEmpty());
        KillCounts counts;
        runKills(path, counts);
        report(path, counts);
        expectClean(counts);
    }

    void animationInsertsKilled()
    {
        const QString sources = sandbox.filePath(QStringLiteral("animace"));
        for (int n = 1; n <= animationRounds; ++n) {
            QVERIFY(!vqtest::writeFileAt(sources + QStringLiteral("/animace_%1/animace.html").arg(n), animationPage(n))
                         .isEmpty());
            QVERIFY(!vqtest::writeFileAt(sources + QStringLiteral("/video_%1.flv").arg(n),
                                         "FLV" + QByteArray(200000, char('0' + n)))
                         .isEmpty());
        }
        KillPath path = titleLane(QStringLiteral("HTML animation, web page and video player inserts"),
                                  QStringLiteral("animation"), QStringLiteral("animation"), sources);
        QVERIFY(!path.pristine.isEmpty());
        KillCounts counts;
        runKills(path, counts);
        report(path, counts);
        expectClean(counts);
    }

    void xmlImportKilled()
    {
        const QString sources = sandbox.filePath(QStringLiteral("popis"));
        for (int n = 1; n <= xmlPages; ++n) {
            for (int p = 1; p <= 3; ++p)
                QVERIFY(!vqtest::writePictureAt(sources + QStringLiteral("/x_%1_%2.png").arg(n).arg(p), 300, 200,
                                                0x112233u * unsigned(n + p))
                             .isEmpty());
        }
        const QString description = sources + QStringLiteral("/popis.xml");
        QVERIFY(!vqtest::writeFileAt(description, xmlDescription()).isEmpty());
        KillPath path =
            titleLane(QStringLiteral("XML page import"), QStringLiteral("xmlimport"), QStringLiteral("xml"), description);
        QVERIFY(!path.pristine.isEmpty());
        KillCounts counts;
        runKills(path, counts);
        report(path, counts);
        expectClean(counts);
    }

    void configSaveKilled()
    {
        KillPath path;
        path.name = QStringLiteral("configurator save");
        path.folder = sandbox.filePath(QStringLiteral("config"));
        path.pristine = sandbox.filePath(QStringLiteral("pristine-config"));
        path.titlePath = path.folder + QStringLiteral("/kniha.vq");
        const QString pristineTitle = path.pristine + QStringLiteral("/kniha.vq");
        QVERIFY(QDir().mkpath(path.pristine));
        QVERIFY(vqtest::makeTitleFile(pristineTitle, QStringLiteral("Kniha"), 800, 600));
        QVERIFY(sqliteCli(pristineTitle,
                          QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer) "
                                         "values (1, 1, 'game', 10, 10, 400, 300, '%1', 1);")
                              .arg(QLatin1String(configRelative)))
                    .ok);
        QVERIFY(!vqtest::writeFileAt(path.pristine + QLatin1Char('/') + QLatin1String(configRelative), configVersion(0))
                     .isEmpty());
        path.beforeEachRun = []() {};
        path.childArguments = [=]() { return QStringList{QStringLiteral("config"), path.titlePath}; };
        const QString titlePath = path.titlePath;
        const QString config = path.folder + QLatin1Char('/') + QLatin1String(configRelative);
        // The states: the saves before the first and after the last; any
        // other save in between is the file of one version whole and the
        // row of the same or the one before.
        const auto fileVersion = [config]() {
            QFile file(config);
            if (!file.open(QIODevice::ReadOnly))
                return -1;
            const QByteArray bytes = file.readAll();
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("<game7 version=\"(\\d+)\">")).match(QString::fromUtf8(bytes.left(200)));
            const int version = match.hasMatch() ? match.captured(1).toInt() : -1;
            return version >= 0 && bytes == configVersion(version) ? version : -1;
        };
        const auto rowVersion = [titlePath]() {
            return sqliteLines(titlePath, QStringLiteral("select val from preferences where key = 'configVersion';"))
                .value(0, QStringLiteral("0"))
                .toInt();
        };
        path.signature = [=]() { return QStringLiteral("%1:%2").arg(fileVersion()).arg(rowVersion()); };
        // Each save is a path of its own: the file, then the row. Old: the
        // save that was cut short has not replaced the file (file and row of
        // the last save); new: its file is whole in place, its row was still
        // to come. Anything else, a file not whole above all, is a third.
        path.classify = [](const QString &signature) {
            const int file = signature.section(QLatin1Char(':'), 0, 0).toInt();
            const int row = signature.section(QLatin1Char(':'), 1, 1).toInt();
            if (file >= 0 && file == row)
                return 0;
            if (file >= 0 && file == row + 1)
                return 1;
            return -1;
        };
        KillCounts counts;
        runKills(path, counts);
        report(path, counts);
        expectClean(counts);
    }
};

// Runs the test again with the removal audit preloaded, into a file of the
// test's sandbox; its children inherit both. Without the audit library the
// test runs as it is and says so at a loss.
void preloadRemovalAudit(char **argv)
{
#ifdef VQ_REMOVAL_AUDIT
    if (std::getenv(auditVariable) || !QFileInfo::exists(QStringLiteral(VQ_REMOVAL_AUDIT)))
        return;
    const QByteArray box = qgetenv("FOLVEX_TEST_BOX");
    const QByteArray folder = box.isEmpty() ? QDir::tempPath().toLocal8Bit() : box;
    const QByteArray file = folder + "/removals-" + QByteArray::number(qint64(::getpid())) + ".log";
    QByteArray preload = qgetenv("LD_PRELOAD");
    preload = preload.isEmpty() ? QByteArray(VQ_REMOVAL_AUDIT) : preload + ':' + VQ_REMOVAL_AUDIT;
    ::setenv(auditVariable, file.constData(), 1);
    ::setenv("LD_PRELOAD", preload.constData(), 1);
    ::execv("/proc/self/exe", argv);
    std::fprintf(stderr, "the removal audit could not be preloaded\n");
    ::unsetenv(auditVariable);
#else
    Q_UNUSED(argv)
#endif
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], childSwitch) == 0)
        return runChild(argc, argv);
    preloadRemovalAudit(argv);
    QApplication app(argc, argv);
    TstInterruptedWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interruptedwrites.moc"
