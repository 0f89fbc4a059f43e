// Publishing the active page as a title of its own: the copy written beside
// its pictures opens in the program by itself, its page's items belong to
// the title's author and stay in place, and the title link on the page
// points to it; a failure after the copy leaves nothing of it behind.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstPublishPage : public QObject, protected vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root;
    QString published;      // root/documents/Pub/
    int textId = 0;
    int pictureId = 0;
    int lockedId = 0;
    int otherPageId = 0;

    int addItem(int page, const QString &type, const QString &src, const QString &prevImg,
                const QString &highresImg, const QString &owner, const QString &lockedBy)
    {
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                   "highres_img, created_by, locked_by, ignore_move) "
                                   "values(?, ?, 0, 0, 10, 10, 1, ?, ?, ?, ?, ?, 0);"),
                    {page, type, src, prevImg, highresImg, owner, lockedBy});
    }

    // The title links on the open title's active page: "src|region" lines.
    QStringList titleLinks() const
    {
        QStringList links;
        for (const vq::FileItem &row :
             vq::VarnelFile::readItems(-1, title->activePageId(), QStringLiteral("vq")))
            links << row.src + QLatin1Char('|') + row.region;
        return links;
    }

    QStringList entriesOf(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Zdroj"), 800, 600, QStringLiteral("autor")));
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("jana"));
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        // The program folder and the documents folder beside it.
        vq::titlecontext::appFolder = root->path() + QStringLiteral("/app");
        QVERIFY(QDir().mkpath(vq::titlecontext::appFolder));
        published = root->path() + QStringLiteral("/documents/Pub/");

        // Printed page numbers start at 3; the page has a sync id to link by.
        vqtest::execSql(QStringLiteral("update documents set start_page = 3;"));
        vqtest::execSql(QStringLiteral("update pages set sync_id = 'Pg1sync' where id = 1;"));
        otherPageId = vqtest::execSql(QStringLiteral("insert into pages(doc_id, ord, name) values(1, 2, 'Druha');"));
        dir->writeFile(QStringLiteral("images/t.png"), "text preview");
        dir->writeFile(QStringLiteral("images/user_images/a.png"), "picture a");
        dir->writeFile(QStringLiteral("images/user_images/b.png"), "picture b");
        dir->writeFile(QStringLiteral("images/user_images/b_big.png"), "picture b large");
        dir->writeFile(QStringLiteral("images/other.png"), "on the other page");
        textId = addItem(1, QStringLiteral("text"), QStringLiteral("<p>Ahoj</p>"), QStringLiteral("images/t.png"),
                         QString(), QStringLiteral("petr"), QString());
        pictureId = addItem(1, QStringLiteral("image"), QStringLiteral("images/user_images/a.png"), QString(),
                            QString(), QStringLiteral("jana"), QString());
        lockedId = addItem(1, QStringLiteral("image"), QStringLiteral("images/user_images/b.png"), QString(),
                           QStringLiteral("images/user_images/b_big.png"), QString(), QStringLiteral("anonymous"));
        addItem(otherPageId, QStringLiteral("image"), QStringLiteral("images/other.png"), QString(), QString(),
                QStringLiteral("petr"), QString());
        QVERIFY(title->commitChanges());
        title->reloadDocument();
        title->reloadPageCache();
        title->setActivePage(1);
    }

    void cleanup()
    {
        closeTitle();
        root.reset();
    }

    void publishedTitleOpensBesideItsPictures()
    {
        QVERIFY(QDir().mkpath(published));
        const QString target = published + QStringLiteral("copy.vq");
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(target);
        title->insertVqLink(true);
        QCOMPARE(answerer.shown().first().kind, QStringLiteral("getSaveFileName"));
        QCOMPARE(answerer.shown().first().title, QStringLiteral("Zvolte výstupní soubor VQ"));
        QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
        QCOMPARE(answerer.last().text, QStringLiteral("Vypublikování aktuální stránky proběhlo úspěšně."));

        // The page's pictures lie beside the copy; the other page's do not.
        QCOMPARE(vqtest::filesBelow(published),
                 QStringList({QStringLiteral("copy.vq"), QStringLiteral("images/t.png"),
                              QStringLiteral("images/user_images/a.png"), QStringLiteral("images/user_images/b.png"),
                              QStringLiteral("images/user_images/b_big.png")}));
        for (const char *media : {"swf", "video", "ext", "audio"})
            QVERIFY2(QFileInfo(published + QLatin1String(media)).isDir(), media);

        // The page's items belong to the author and stay in place unless
        // locked; the other page is as it was.
        QCOMPARE(vqtest::sqliteCli(target, QStringLiteral("select id, created_by, ignore_move from items order by id;"))
                     .out,
                 QStringLiteral("%1|autor|1\n%2|autor|1\n%3|autor|0\n%4|petr|0")
                     .arg(textId).arg(pictureId).arg(lockedId).arg(lockedId + 1));

        // The link: relative to the program's parent folder, with the
        // printed page number and the page's sync id.
        const vq::FilePage *page = title->cachedPage(1);
        QVERIFY(page && !page->syncId.isEmpty());
        QCOMPARE(titleLinks(),
                 QStringList{QStringLiteral("documents/Pub/copy.vq#3|OpenReplace:1|OpenPageSyncId:%1")
                                 .arg(QString::fromLatin1(vq::encodeLinkText(page->syncId)))});

        // The program opens the copy by itself: it holds the copy's write
        // lock once the title is open for editing.
        const QString program = qEnvironmentVariable("FOLVEX_BUILD_DIR") + QStringLiteral("/src/folvex");
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {QStringLiteral("-d"), target});
        QVERIFY(process.waitForStarted(vqtest::waitMs));
        QString seen;
        const bool opened = vqtest::waitForWriteLock(target, process.processId(), vqtest::waitMs, &seen);
        const bool running = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished(vqtest::waitMs);
        QVERIFY2(opened, qPrintable(seen + (running ? QStringLiteral("; the program runs")
                                                    : QStringLiteral("; the program ended"))));
    }

    // A title kept in a home copy publishes the page with the author's
    // pictures from the title's own folder beside the copy's.
    void homeCopyPagePublishedWhole()
    {
        const QString original = root->path() + QStringLiteral("/puvodni/") + QFileInfo(dir->path()).fileName();
        QVERIFY(QDir().mkpath(original + QStringLiteral("/images/user_images")));
        QVERIFY(QFile::rename(dir->filePath(QStringLiteral("images/user_images/a.png")),
                              original + QStringLiteral("/images/user_images/a.png")));
        struct Restore
        {
            QString home, folder;
            ~Restore()
            {
                vq::titlecontext::setHomeDocumentsDir(home);
                vq::titlecontext::setDocFolder(folder, 0);
            }
        } restore{vq::titlecontext::homeDocumentsDir(), dir->path()};
        vq::titlecontext::setHomeDocumentsDir(QFileInfo(dir->path()).absolutePath());
        vq::titlecontext::setDocFolder(original, 1);
        QVERIFY(QDir().mkpath(published));
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(QString(published + QStringLiteral("copy.vq")));
        title->insertVqLink(true);
        QCOMPARE(answerer.last().text, QStringLiteral("Vypublikování aktuální stránky proběhlo úspěšně."));
        QCOMPARE(vqtest::filesBelow(published),
                 QStringList({QStringLiteral("copy.vq"), QStringLiteral("images/t.png"),
                              QStringLiteral("images/user_images/a.png"), QStringLiteral("images/user_images/b.png"),
                              QStringLiteral("images/user_images/b_big.png")}));
    }

    void existingFileIsRefusedAndAskedAgain()
    {
        QVERIFY(QDir().mkpath(published));
        const QString existing = vqtest::writeFileAt(published + QStringLiteral("copy.vq"), "mine");
        QVERIFY(!existing.isEmpty());
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(existing);
        title->insertVqLink(true);
        QStringList shown;
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            shown << box.kind + QLatin1Char(':') + box.title + QLatin1Char(':') + box.text;
        QCOMPARE(shown, QStringList({QStringLiteral("getSaveFileName:Zvolte výstupní soubor VQ:Výstupní soubor VQ (*.vq)"),
                                     QStringLiteral("warning:Zvolený soubor existuje:Zvolený soubor existuje.\n"
                                                    "Zvolte, prosím, neexistující soubor."),
                                     QStringLiteral("getSaveFileName:Zvolte výstupní soubor VQ:Výstupní soubor VQ (*.vq)")}));
        QCOMPARE(vqtest::readFileAt(existing), QByteArray("mine"));
        QCOMPARE(vqtest::filesBelow(published), QStringList{QStringLiteral("copy.vq")});
        QVERIFY(titleLinks().isEmpty());
    }

    // A page file that collides with another of the same name: the copy of
    // the title, the media folders made for it and the files copied so far
    // go again; what was there before stays.
    void failureAfterTheCopyLeavesNothingBehind()
    {
        QVERIFY(!vqtest::writeFileAt(published + QStringLiteral("images/user_images/a.png"), "another a").isEmpty());
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(QString(published + QStringLiteral("copy.vq")));
        title->insertVqLink(true);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba při kopírování souborů"));
        QVERIFY2(answerer.last().text.contains(QStringLiteral("skončilo kolizí")), qPrintable(answerer.last().text));
        QCOMPARE(entriesOf(published), QStringList{QStringLiteral("images")});
        QCOMPARE(vqtest::filesBelow(published), QStringList{QStringLiteral("images/user_images/a.png")});
        QCOMPARE(vqtest::readFileAt(published + QStringLiteral("images/user_images/a.png")), QByteArray("another a"));
        QVERIFY(titleLinks().isEmpty());
    }

    void folderThatDoesNotExistCopiesNothing()
    {
        const QString target = published + QStringLiteral("missing/copy.vq");
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(target);
        title->insertVqLink(true);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, QStringLiteral("Aktuálně otevřený soubor %1 se nepodařilo zkopírovat do %2.")
                                           .arg(QDir::toNativeSeparators(title->fileName()),
                                                QDir::toNativeSeparators(target)));
        QVERIFY(!QFileInfo::exists(root->path() + QStringLiteral("/documents")));
        QVERIFY(titleLinks().isEmpty());
    }
};

QTEST_MAIN(TstPublishPage)
#include "tst_publishpage.moc"
