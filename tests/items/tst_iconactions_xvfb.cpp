// Icon items clicked with the real mouse in the program's main window on an
// X display: what reaches the desktop is seen by a stand-in "xdg-open" on
// the PATH that writes its arguments into a log. External files of the
// title open; a script in the title's "ext" folder and a system program
// never do and say so; a web link asks first and a "javascript:" link is
// refused. Links of text items, item and picture addresses and video items
// hand the desktop only documents, a refused link of a text or a picture
// says so, and mail addresses reach it rebuilt from their kept fields.
// Sounds play in a player window of their own, script buttons are retimed
// from their menu and stay silent under a teacher's lock, an album starts
// its slide show in the preview dock, and title links and catalogue pages
// replace the open title at the page they name.
#include "FakeXdgOpen.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "SampleDocuments.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "dialogs/RadioButtonsDialog.h"
#include "items/AudioItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/LinkItem.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "player/PreviewDock.h"
#include "player/previews/SlideShowInstance.h"
#include "player/qtav/AVPlayer.h"
#include "net/BrowserWindows.h"
#include "titledb/TitleContext.h"
#include "util/DesktopOpen.h"

#include <QMediaPlayer>
#include "props/VQItemEdit.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/SolutionLock.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QComboBox>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

// Where the sound of a player window stands, in milliseconds; -1 without
// an engine.
qint64 enginePosition(vq::AbstractAudioPlayer *window)
{
    auto *player = dynamic_cast<vq::MultimediaAudioPlayer *>(window);
    if (player && player->multimediaEngine())
        return player->multimediaEngine()->position();
    if (player && player->avEngine())
        return player->avEngine()->position();
    return -1;
}

} // namespace

class TstIconActionsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickOpens_data();
    void clickOpens();
    void desktopGetsNoProgram_data();
    void desktopGetsNoProgram();
    void soundsPlayInTheirOwnWindows();
    void scriptRetimedFromItsMenu();
    void lockedSolutionRunsNothing();
    void albumStartsItsSlideShow();
    void titleLinkReplacesTitleAtPage();
    void cataloguePageOpensTitleAtPage();
    void cleanupTestCase();

private:
    QGraphicsItem *placeSceneItem(const QString &type, const QString &src, const QString &name,
                                  const QString &createdBy = QStringLiteral("autor"), int albumId = 0,
                                  int left = 300);
    vq::GraphicsFilePixmapItem *placeItem(const QString &type, const QString &src, const QString &name,
                                          const QString &createdBy = QStringLiteral("autor"), int albumId = 0,
                                          int left = 300);
    bool click(QGraphicsItem *item);
    // A picture of the title whose address is href, at the place items go.
    QGraphicsItem *placePicture(const QString &href);
    // A title "b.vq" in a folder of its own below the documents folder with
    // pages of ords 1 to 4, the fourth with id 12; the folder's name.
    QString makeDocumentsTitle();
    // Ctrl+S in the window, then the file as the sqlite3 tool reads it.
    QString savedWithKeys(const QString &sql);
    // Chooses the entry of the item's context menu with the mouse.
    bool chooseMenuEntry(QGraphicsItem *item, const QString &text);

    vqtest::FakeXdgOpen desktop;
    QString lastXdoError;
    int nextId = 100;
    QStringList documentFolders;
    QString titleLinkFolder;
    QString catalogueFolder;
};

void TstIconActionsXvfb::initTestCase()
{
    QString error;
    QVERIFY2(desktop.install(&error), qPrintable(error));
    // The titles that links open, made before any title is open.
    vq::MainWindow::instance();
    titleLinkFolder = makeDocumentsTitle();
    catalogueFolder = makeDocumentsTitle();
    QVERIFY(!titleLinkFolder.isEmpty() && !catalogueFolder.isEmpty());
    QVERIFY(openTitleWindow(QStringLiteral("ikony"), QStringLiteral("Ikony"), QStringLiteral("autor")));
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("ext")));
    QFile pdf(titleFolder + QStringLiteral("/ext/a.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    QVERIFY(QFile::copy(pdf.fileName(), titleFolder + QStringLiteral("/ext/mark.pdf")));
    QFile shell(titleFolder + QStringLiteral("/ext/run.sh"));
    QVERIFY(shell.open(QIODevice::WriteOnly));
    shell.write("#!/bin/sh\ntouch /tmp/never\n");
    shell.close();
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("video")));
    QFile video(titleFolder + QStringLiteral("/video/a.avi"));
    QVERIFY(video.open(QIODevice::WriteOnly));
    video.write(QByteArray("RIFF\0\0\0\0AVI LIST", 16));
    video.close();
    QVERIFY(QFile::copy(titleFolder + QStringLiteral("/ext/run.sh"), titleFolder + QStringLiteral("/video/run.sh")));
    QFile runnable(titleFolder + QStringLiteral("/video/run.sh"));
    QVERIFY(runnable.setPermissions(runnable.permissions() | QFile::ExeOwner | QFile::ExeUser));
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("img")));
    QImage green(48, 48, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    QVERIFY(green.save(titleFolder + QStringLiteral("/img/zelena.png")));
    QVERIFY(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"),
                            QStringLiteral("3")},
                           &lastXdoError));
}

vq::GraphicsFilePixmapItem *TstIconActionsXvfb::placeItem(const QString &type, const QString &src,
                                                          const QString &name, const QString &createdBy,
                                                          int albumId, int left)
{
    return dynamic_cast<vq::GraphicsFilePixmapItem *>(placeSceneItem(type, src, name, createdBy, albumId, left));
}

QGraphicsItem *TstIconActionsXvfb::placeSceneItem(const QString &type, const QString &src, const QString &name,
                                                  const QString &createdBy, int albumId, int left)
{
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, name, "
                                 "created_by, angle, album_id) values(?, ?, ?, ?, 200, 48, 48, 112, ?, ?, ?, 0, ?)"));
    query.addBindValue(id);
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(src);
    query.addBindValue(name);
    query.addBindValue(createdBy);
    query.addBindValue(albumId > 0 ? QVariant(albumId) : QVariant(QVariant::Int));
    if (!query.exec())
        return nullptr;
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return vq::openTitle->createItem(window->varnelScene(), row);
}

QGraphicsItem *TstIconActionsXvfb::placePicture(const QString &href)
{
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, name, "
                                 "created_by, angle, href) values(?, ?, 'image', 300, 200, 48, 48, 112, "
                                 "'img/zelena.png', 'Obrázek', 'autor', 0, ?)"));
    query.addBindValue(id);
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(href);
    if (!query.exec())
        return nullptr;
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return vq::openTitle->createItem(window->varnelScene(), row);
}

bool TstIconActionsXvfb::click(QGraphicsItem *item)
{
    vq::VarnelView *view = window->view();
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(item->sceneBoundingRect().center()));
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                          &lastXdoError);
}

void TstIconActionsXvfb::clickOpens_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("opened");
    QTest::newRow("external file of the title") << "extapp" << "ext/a.pdf" << false << 0 << "" << "TITLE/ext/a.pdf";
    QTest::newRow("script in ext") << "extapp" << "ext/run.sh" << false << 0 << "Odkaz" << "";
    QTest::newRow("system program") << "extapp" << "/bin/sh" << false << int(QMessageBox::Yes) << "Odkaz" << "";
    QTest::newRow("web link, yes") << "link" << "https://example.test" << false << int(QMessageBox::Yes)
                                   << "Spuštění www prohlížeče" << "https://example.test";
    QTest::newRow("javascript link") << "link" << "javascript:alert(1)" << false << int(QMessageBox::Yes)
                                     << "Spuštění www prohlížeče" << "";
    // With the touch interface videos go to the desktop's own player.
    QTest::newRow("video of the title") << "video" << "video/a.avi" << true << 0 << "" << "TITLE/video/a.avi";
    QTest::newRow("video that is a program") << "video" << "video/run.sh" << true << 0 << "Odkaz" << "";
}

void TstIconActionsXvfb::clickOpens()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(bool, touch);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, opened);
    desktop.clear();
    vq::GraphicsFilePixmapItem *item = placeItem(type, src, QStringLiteral("Odkaz"));
    QVERIFY(item);
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != touch)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
    vqtest::ModalAnswerer answerer;
    if (answer)
        answerer.push(QMessageBox::StandardButton(answer));
    const bool clicked = click(item);
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt))
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
    QVERIFY2(clicked, qPrintable(lastXdoError));
    if (!question.isEmpty())
        VQ_WAIT_VERIFY(!answerer.shown().isEmpty(), QStringLiteral("no question"));
    QCOMPARE(answerer.shown().isEmpty() ? QString() : answerer.shown().first().title, question);
    if (opened.isEmpty()) {
        // A refused click ends with its handling; nothing may reach the log
        // by the time the program has handled a second, empty click.
        QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"),
                                 QStringLiteral("3"), QStringLiteral("click"), QStringLiteral("1")},
                                &lastXdoError),
                 qPrintable(lastXdoError));
        QCOMPARE(desktop.logged(), QString());
    } else {
        QString expected = opened;
        expected.replace(QStringLiteral("TITLE"), QUrl::fromLocalFile(titleFolder).toString());
        VQ_WAIT_COMPARE(desktop.logged(), expected);
    }
    delete item;
}

void TstIconActionsXvfb::desktopGetsNoProgram_data()
{
    // How the file reaches the desktop: a link of a text item (the window's
    // link slot), an item's address (the program's URL opener), a video
    // item's action or a picture's address clicked with the mouse. "TITLE"
    // stands for the title folder's URL.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("opened");
    const QByteArray launcher("[Desktop Entry]\nType=Application\nExec=touch /tmp/folvex-ran\n");
    const QByteArray script("#!/bin/sh\ntouch /tmp/folvex-ran\n");
    struct Case {
        const char *name;
        const char *file;
        QByteArray content;
        bool executable;
        bool document;
    };
    const QList<Case> cases = {
        {"desktop launcher", "evil.desktop", launcher, false, false},
        {"launcher without a suffix", "deskfile", launcher, false, false},
        {"launcher with a trailing dot", "evil.desktop.", launcher, false, false},
        {"Java Web Start file", "app.jnlp", "<?xml version=\"1.0\"?>\n<jnlp codebase=\"https://example.com/\"/>\n",
         false, false},
        {"Flatpak reference", "app.flatpakref", "[Flatpak Ref]\nName=org.example.App\n", false, false},
        {"Python for windows", "x.pyw", "import os\nos.system('id')\n", false, false},
        {"macOS command file", "x.command", "open -a Calculator\n", false, false},
        {"script named as text", "x.txt", script, false, false},
        {"script by its first line", "readme", script, false, false},
        {"executable", "tool", "ELF", true, false},
        {"PDF", "list.pdf", vqtest::sampleDocument("pdf"), false, true},
        {"PNG picture", "obrazek.png", vqtest::sampleDocument("png"), false, true},
        {"WAV sound", "ton.wav", vqtest::sampleDocument("wav"), false, true},
        {"OpenDocument text", "list.odt", vqtest::sampleDocument("odt"), false, true},
        {"plain text", "poznamky.txt", "Poznámky k hodině\n", false, true},
    };
    for (const char *how : {"link", "address", "video", "picture"}) {
        const QString folder = qstrcmp(how, "video") == 0 ? QStringLiteral("video/") : QStringLiteral("ext/");
        for (const Case &one : cases)
            QTest::addRow("%s, %s", how, one.name)
                << how << folder + one.file << one.content << one.executable
                << (one.document ? "TITLE/" + folder + one.file : QString());
    }
    // What the mail program gets: the address and the kept fields only.
    const QList<QPair<const char *, QPair<QString, QString>>> mails = {
        {"mail with attachments",
         {"mailto:ucitel@example.test?subject=Ahoj&attach=/etc/passwd&ATTACHMENT=%2Fetc%2Fshadow"
          "&att%61ch=~/.ssh/id_rsa&body=x",
          "mailto:ucitel@example.test?subject=Ahoj&body=x"}},
        {"mail with an attachment after a fragment",
         {"mailto:a@b.cz?subject=x#&attach=/etc/passwd", "mailto:a@b.cz?subject=x"}},
        {"mail with parameters in a fragment", {"mailto:a@b.cz#?attach=/etc/passwd", "mailto:a@b.cz"}},
        {"mail with an attachment after a second question mark",
         {"mailto:a@b.cz?subject=x?attach=/etc/passwd", "mailto:a@b.cz?subject=x%3Fattach%3D%2Fetc%2Fpasswd"}},
        {"mail with an attachment after a semicolon",
         {"mailto:a@b.cz?subject=x;attach=/etc/passwd", "mailto:a@b.cz?subject=x%3Battach%3D%2Fetc%2Fpasswd"}},
        {"mail with fields to encode again",
         {"mailto:a@b.cz?Subject=Dobrý den&CC=c@d.cz&body=1+1", "mailto:a@b.cz?subject=Dobr%C3%BD%20den&cc=c@d.cz&body=1%2B1"}},
    };
    for (const char *how : {"link", "address", "picture"}) {
        for (const auto &mail : mails)
            QTest::addRow("%s, %s", how, mail.first)
                << how << mail.second.first << QByteArray() << false << mail.second.second;
    }
}

void TstIconActionsXvfb::desktopGetsNoProgram()
{
    QFETCH(QString, how);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(QString, opened);
    desktop.clear();
    QUrl url(file, QUrl::TolerantMode);
    if (!file.startsWith(QLatin1String("mailto:"))) {
        const QString path = titleFolder + QLatin1Char('/') + file;
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(content);
        target.close();
        const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(target.setPermissions(executable ? plain | QFile::ExeOwner | QFile::ExeUser : plain));
        url = QUrl::fromLocalFile(path);
    }
    vqtest::ModalAnswerer answerer;
    QGraphicsItem *placed = nullptr;
    if (how == QLatin1String("link")) {
        window->slot_openLink(url);
    } else if (how == QLatin1String("address")) {
        vq::openUrl(url.toString());
    } else if (how == QLatin1String("video")) {
        placed = placeSceneItem(QStringLiteral("video2"), file, QStringLiteral("Video"));
        auto *action = dynamic_cast<vq::GraphicsItemExtension *>(placed);
        QVERIFY(action);
        action->doAction(true);
    } else {
        placed = placePicture(url.toString());
        QVERIFY(placed);
        QVERIFY2(click(placed), qPrintable(lastXdoError));
    }
    // A document handed over after the case marks the end: once it is in
    // the log, whatever the case started is there too.
    const QString mark = titleFolder + QStringLiteral("/ext/mark.pdf");
    if (how == QLatin1String("picture"))
        VQ_WAIT_VERIFY(!opened.isEmpty() || !answerer.shown().isEmpty(), QStringLiteral("the click was not handled"));
    QVERIFY(vq::openFileOnDesktop(mark));
    const QString markLine = QUrl::fromLocalFile(mark).toString();
    opened.replace(QStringLiteral("TITLE"), QUrl::fromLocalFile(titleFolder).toString());
    VQ_WAIT_VERIFY(desktop.logged().contains(markLine) && desktop.logged().contains(opened), desktop.logged());
    QStringList lines = desktop.logged().split(QLatin1Char('\n'));
    lines.removeAll(markLine);
    QCOMPARE(lines, opened.isEmpty() ? QStringList() : QStringList{opened});
    // A refused link of a text or a picture says so; what was opened says
    // nothing.
    if (how == QLatin1String("link") || how == QLatin1String("picture")) {
        QStringList told;
        for (const auto &shown : answerer.shown())
            told << shown.title + QStringLiteral(": ") + shown.text;
        QCOMPARE(told.size(), opened.isEmpty() ? 1 : 0);
        if (opened.isEmpty())
            QVERIFY2(told.first().startsWith(QStringLiteral("Odkaz: Odkaz nelze otevřít: ")), qPrintable(told.first()));
    }
    delete placed;
    desktop.clear();
}

// Two sound items: each click opens the item's own player window, in which
// the sound's position runs on.
void TstIconActionsXvfb::soundsPlayInTheirOwnWindows()
{
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("audio")));
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
                                      QStringLiteral("-c"), QStringLiteral("1"),
                                      titleFolder + QStringLiteral("/audio/ton.wav"), QStringLiteral("synth"),
                                      QStringLiteral("30"), QStringLiteral("sine"), QStringLiteral("440")});
    QVERIFY2(sox.waitForFinished(vqtest::waitMs) && sox.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(sox.readAllStandardError())));
    auto *first = dynamic_cast<vq::AudioItem *>(placeItem(QStringLiteral("audio"), QStringLiteral("audio/ton.wav"),
                                                         QStringLiteral("Tón")));
    auto *second = dynamic_cast<vq::AudioItem *>(placeItem(QStringLiteral("audio"), QStringLiteral("audio/ton.wav"),
                                                          QStringLiteral("Tón"), QStringLiteral("autor"), 0, 420));
    QVERIFY(first && second);
    // Nothing may wait for the user: a message box would be answered and
    // seen here.
    vqtest::ModalAnswerer answerer;
    const auto playing = [](vq::AudioItem *item, qint64 after, QString *seen) {
        vq::AbstractAudioPlayer *window = item->player.data();
        if (!window) {
            *seen = QStringLiteral("no player window");
            return false;
        }
        const qint64 at = enginePosition(window);
        *seen = QStringLiteral("window %1, position %2 ms").arg(window->isVisible() ? "shown" : "hidden").arg(at);
        return window->isVisible() && at > after;
    };
    QString seen;
    QVERIFY2(click(first), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(playing(first, 0, &seen), seen);
    const qint64 started = enginePosition(first->player.data());
    VQ_WAIT_VERIFY(playing(first, started, &seen), seen);

    QVERIFY2(click(second), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(playing(second, 0, &seen), seen);
    QVERIFY(second->player.data() != first->player.data());
    QVERIFY(second->player->isWindow());
    QCOMPARE(answerer.shown().size(), 0);
    delete first;
    delete second;
}

// "Přečasovat..." of a script button: the delays of its setTimeout calls
// are divided by the factor typed, and a factor of 1 gives them back.
void TstIconActionsXvfb::scriptRetimedFromItsMenu()
{
    vq::GraphicsFilePixmapItem *item =
        placeItem(QStringLiteral("script"), QStringLiteral("setTimeout(f, 1000);"), QStringLiteral("Tlačítko"),
                  QStringLiteral("ucitel"));
    QVERIFY(item);
    QVERIFY(vq::openTitle->commitChanges());
    const QString sql = QStringLiteral("select src from items where id = %1;").arg(item->id);
    const QStringList rows{QStringLiteral("setTimeout(f, 1000 / 2);"), QStringLiteral("setTimeout(f, 1000);")};
    const double factors[] = {2.0, 1.0};
    for (int i = 0; i < rows.size(); ++i) {
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(factors[i]);
        QVERIFY(chooseMenuEntry(item, QStringLiteral("Přečasovat...")));
        VQ_WAIT_VERIFY(!answerer.shown().isEmpty(), QStringLiteral("no question for the factor"));
        QCOMPARE(answerer.last().title, QStringLiteral("Zrychlení skriptu"));
        QCOMPARE(savedWithKeys(sql), rows.at(i));
    }
    delete item;
}

// A solution button under a teacher's lock of kind "S": the student sees
// "Řešení vypnuto" and the script does not run.
void TstIconActionsXvfb::lockedSolutionRunsNothing()
{
    auto *item = dynamic_cast<vq::ScriptItem *>(placeItem(QStringLiteral("script"), QStringLiteral("var x = 1;"),
                                                         QStringLiteral("result_but")));
    QVERIFY(item);
    vq::SolutionLock lock;
    lock.kind = QStringLiteral("S");
    vq::SolutionLock::store(vq::SolutionLock::titleKey(vq::openTitle->fileName()), QStringLiteral("jana"), lock);
    vq::FileUser student;
    student.login = QStringLiteral("jana");
    student.role = QStringLiteral("student");
    window->setCurrentUser(student, QString());
    vqtest::ModalAnswerer answerer;
    const bool clicked = click(item);
    VQ_WAIT_VERIFY(!answerer.shown().isEmpty(), QStringLiteral("no message"));
    QSettings().remove(QStringLiteral("solutionLocks"));
    vq::FileUser teacher;
    teacher.login = QStringLiteral("ucitel");
    teacher.role = QStringLiteral("teacher");
    window->setCurrentUser(teacher, QString());
    QVERIFY2(clicked, qPrintable(lastXdoError));
    QCOMPARE(answerer.last().title, QStringLiteral("Řešení vypnuto"));
    QCOMPARE(answerer.last().text, QStringLiteral("Řešení učitel dočasně vypnul."));
    QCOMPARE(item->actionCount(), 0);
    delete item;
}

// An album item opens the preview dock on the album's slide show; the dock
// made for it goes when the slide show ends.
void TstIconActionsXvfb::albumStartsItsSlideShow()
{
    if (vq::PreviewDock::exists()) {
        delete vq::PreviewDock::existingDock();
        QVERIFY(!vq::PreviewDock::exists());
    }
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("img")));
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(titleFolder + QStringLiteral("/img/cervena.png")));
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("insert into photo_albums(name, created_by) values('Výlet', 'ucitel');")));
    const int album = query.lastInsertId().toInt();
    // The album's picture: its row is enough.
    QVERIFY(query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                         "created_by, album_id) values(?, ?, 'image', 0, 0, 60, 40, 112, "
                                         "'img/cervena.png', 'ucitel', ?);")));
    query.addBindValue(nextId++);
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(album);
    QVERIFY(query.exec());
    vq::GraphicsFilePixmapItem *item =
        placeItem(QStringLiteral("album"), QString(), QStringLiteral("Výlet"), QStringLiteral("ucitel"), album);
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    QVERIFY2(click(item), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(vq::SlideShowInstance::isOpen() && vq::PreviewDock::existingDock()->isVisible(),
                   QStringLiteral("dock %1, slide show %2")
                       .arg(vq::PreviewDock::exists() ? "made" : "missing")
                       .arg(vq::SlideShowInstance::isOpen() ? "running" : "not running"));
    QVERIFY(vq::PreviewDock::albumTabCurrent());
    // The album's red picture on the screen: the slide show shows its slides
    // in the page view, in place of the page.
    vq::PreviewDock *dock = vq::PreviewDock::existingDock();
    QWidget *pageView = window->view()->viewport();
    const auto redPixels = [pageView]() {
        const QImage shot = pageView->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    };
    VQ_WAIT_VERIFY(redPixels() > 400, QStringLiteral("%1 red pixels in the page view").arg(redPixels()));
    QPointer<vq::PreviewDock> watched(dock);
    vq::SlideShowInstance::closeSlideShow();
    VQ_WAIT_VERIFY(!watched || !watched->isVisible(), QStringLiteral("the dock is still shown"));
    QCOMPARE(answerer.shown().size(), 0);
    delete item;
}

QString TstIconActionsXvfb::makeDocumentsTitle()
{
    const QString folder = QStringLiteral("odkazy") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString path = vq::titlecontext::documentsDir() + QLatin1Char('/') + folder;
    documentFolders << path;
    if (!QDir().mkpath(path) || !vqtest::makeTitleFile(path + QStringLiteral("/b.vq"), QStringLiteral("Béčko"), 800,
                                                      600))
        return QString();
    const vqtest::CliResult made = vqtest::sqliteCli(
        path + QStringLiteral("/b.vq"),
        QStringLiteral("insert into pages(id, doc_id, ord, name) values(2, 1, 2, 'Druhá'), (3, 1, 3, 'Třetí'), "
                       "(12, 1, 4, 'Čtvrtá');"));
    if (!made.ok)
        qWarning("sqlite3: %s", qPrintable(made.err));
    return made.ok ? folder : QString();
}

QString TstIconActionsXvfb::savedWithKeys(const QString &sql)
{
    window->activateWindow();
    if (!vqtest::runXdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}, &lastXdoError))
        return QStringLiteral("<%1>").arg(lastXdoError);
    if (!vqtest::waitUntil([]() { return vq::openTitle && vq::openTitle->isModified() == 0; }))
        return QStringLiteral("<not saved>");
    const vqtest::CliResult result = vqtest::sqliteCli(vq::openTitle->fileName(), sql);
    return result.ok ? result.out : QStringLiteral("<sqlite3: %1>").arg(result.err);
}

bool TstIconActionsXvfb::chooseMenuEntry(QGraphicsItem *item, const QString &text)
{
    QWidget *viewport = window->view()->viewport();
    const QPoint at = window->view()->mapFromScene(item->sceneBoundingRect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QMenu *menu = nullptr;
    if (!vqtest::waitUntil([&menu]() { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); })
        || !QTest::qWaitForWindowExposed(menu, vqtest::waitMs)) {
        lastXdoError = QStringLiteral("no context menu");
        return false;
    }
    QAction *entry = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == text && action->isVisible() && action->isEnabled())
            entry = action;
    if (!entry) {
        lastXdoError = QStringLiteral("no entry %1").arg(text);
        menu->close();
        return false;
    }
    const QPoint global = menu->mapToGlobal(menu->actionGeometry(entry).center());
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                           QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")},
                          &lastXdoError);
}

// "Odkaz na VQ soubor..." through its two dialogs makes a link that replaces
// the open title; clicked, it opens the other title at its printed page 3.
void TstIconActionsXvfb::titleLinkReplacesTitleAtPage()
{
    const QString folder = titleLinkFolder;
    const int before = vqtest::lastItemId();
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::RadioButtonsDialog *>(dialog) ? 1 : 0; });
        answers.pushDialog([folder](QWidget *dialog) {
            auto *edit = dynamic_cast<vq::VQItemEdit *>(dialog);
            if (!edit)
                return 0;
            edit->findChild<QLineEdit *>(QStringLiteral("src"))->setText(QStringLiteral("documents/") + folder
                                                                         + QStringLiteral("/b.vq"));
            // The other title's page list: its printed page 3.
            auto *pages = edit->findChild<QComboBox *>(QStringLiteral("cbPage"));
            if (!pages || pages->findText(QStringLiteral("3")) < 1)
                return 0;
            pages->setCurrentIndex(pages->findText(QStringLiteral("3")));
            return 1;
        });
        trigger("actionInsVQLink");
        QCOMPARE(answers.shown().size(), 2);
    }
    const int id = vqtest::lastItemId();
    QVERIFY(id > before);
    QCOMPARE(savedWithKeys(QStringLiteral("select type, src, region from items where id = %1;").arg(id)),
             QStringLiteral("vq|documents/%1/b.vq#3|OpenReplace:1").arg(folder));
    vq::GraphicsFileItem *link = window->pageScene()->getFileItemById(id);
    QVERIFY(link);
    vqtest::ModalAnswerer answers;
    QVERIFY2(click(dynamic_cast<QGraphicsItem *>(link)), qPrintable(lastXdoError));
    const QString wanted = vq::titlecontext::documentsDir() + QLatin1Char('/') + folder + QStringLiteral("/b.vq");
    VQ_WAIT_VERIFY(vq::openTitle && QFileInfo(vq::openTitle->fileName()) == QFileInfo(wanted)
                       && vq::openTitle->activePageId() == 3,
                   QStringLiteral("%1 at page %2, %3 messages")
                       .arg(vq::openTitle ? vq::openTitle->fileName() : QStringLiteral("no title"))
                       .arg(vq::openTitle ? vq::openTitle->activePageId() : 0)
                       .arg(answers.shown().size()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - b.vq"));
}

// A link to the catalogue's page of a title opens that title in place, at
// the page whose id it names.
void TstIconActionsXvfb::cataloguePageOpensTitleAtPage()
{
    const QString folder = catalogueFolder;
    const QString address = QStringLiteral("https://%1/vq/index.php?opentitle=%2/b.vq&pageid=12")
                                .arg(vq::LinkItem::catalogueHost(), folder);
    vq::GraphicsFilePixmapItem *item = placeItem(QStringLiteral("link"), address, QStringLiteral("Katalog"));
    QVERIFY(item);
    QVERIFY(vq::openTitle->commitChanges());
    vqtest::ModalAnswerer answers;
    QVERIFY2(click(item), qPrintable(lastXdoError));
    const QString wanted = vq::titlecontext::documentsDir() + QLatin1Char('/') + folder + QStringLiteral("/b.vq");
    VQ_WAIT_VERIFY(vq::openTitle && QFileInfo(vq::openTitle->fileName()) == QFileInfo(wanted)
                       && vq::openTitle->activePageId() == 12,
                   QStringLiteral("%1 at page %2, %3 messages")
                       .arg(vq::openTitle ? vq::openTitle->fileName() : QStringLiteral("no title"))
                       .arg(vq::openTitle ? vq::openTitle->activePageId() : 0)
                       .arg(answers.shown().size()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - b.vq"));
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(desktop.logged(), QString());
}

void TstIconActionsXvfb::cleanupTestCase()
{
    window->makePlaceholderTitle();
    for (const QString &folder : qAsConst(documentFolders))
        QDir(folder).removeRecursively();
}

// The silent fakesink that the other tests use plays sound as fast as it
// can; where no sound device exists, autoaudiosink falls back to a silent
// sink that keeps the clock, so a sound's position runs as it would.
int main(int argc, char **argv)
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TstIconActionsXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_iconactions_xvfb.moc"
