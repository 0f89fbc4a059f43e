// Icon items clicked with the real mouse in the program's main window on an
// X display: what reaches the desktop is seen by a stand-in "xdg-open" on
// the PATH that writes its arguments into a log. External files of the
// title open; a script in the title's "ext" folder and a system program
// never do; a web link asks first and a "javascript:" link is refused.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/GraphicsFilePixmapItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TstIconActionsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickOpens_data();
    void clickOpens();

private:
    vq::GraphicsFilePixmapItem *placeItem(const QString &type, const QString &src, const QString &name);
    QString logged() const;
    bool click(QGraphicsItem *item);

    QTemporaryDir tools;
    QString logPath;
    QString lastXdoError;
    int nextId = 100;
};

void TstIconActionsXvfb::initTestCase()
{
    QVERIFY(tools.isValid());
    logPath = tools.filePath(QStringLiteral("opened.log"));
    const QString fake = tools.filePath(QStringLiteral("xdg-open"));
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(logPath).toUtf8());
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser));
    // The desktop's handler is looked up on the PATH: the stand-in first.
    qputenv("PATH", tools.path().toUtf8() + ':' + qgetenv("PATH"));
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("GNOME_DESKTOP_SESSION_ID");
    QVERIFY(openTitleWindow(QStringLiteral("ikony"), QStringLiteral("Ikony"), QStringLiteral("autor")));
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("ext")));
    QFile pdf(titleFolder + QStringLiteral("/ext/a.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    QFile shell(titleFolder + QStringLiteral("/ext/run.sh"));
    QVERIFY(shell.open(QIODevice::WriteOnly));
    shell.write("#!/bin/sh\ntouch /tmp/never\n");
    shell.close();
    QVERIFY(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"),
                            QStringLiteral("3")},
                           &lastXdoError));
}

vq::GraphicsFilePixmapItem *TstIconActionsXvfb::placeItem(const QString &type, const QString &src,
                                                          const QString &name)
{
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, name, "
                                 "created_by, angle) values(?, ?, ?, 300, 200, 48, 48, 112, ?, ?, 'autor', 0)"));
    query.addBindValue(id);
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(name);
    if (!query.exec())
        return nullptr;
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return dynamic_cast<vq::GraphicsFilePixmapItem *>(vq::openTitle->createItem(window->varnelScene(), row));
}

QString TstIconActionsXvfb::logged() const
{
    QFile log(logPath);
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).trimmed() : QString();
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
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("opened");
    QTest::newRow("external file of the title") << "extapp" << "ext/a.pdf" << 0 << "" << "TITLE/ext/a.pdf";
    QTest::newRow("script in ext") << "extapp" << "ext/run.sh" << 0 << "" << "";
    QTest::newRow("system program") << "extapp" << "/bin/sh" << int(QMessageBox::Yes) << "" << "";
    QTest::newRow("web link, yes") << "link" << "https://example.test" << int(QMessageBox::Yes)
                                   << "Spuštění www prohlížeče" << "https://example.test";
    QTest::newRow("javascript link") << "link" << "javascript:alert(1)" << int(QMessageBox::Yes)
                                     << "Spuštění www prohlížeče" << "";
}

void TstIconActionsXvfb::clickOpens()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, opened);
    QFile::remove(logPath);
    vq::GraphicsFilePixmapItem *item = placeItem(type, src, QStringLiteral("Odkaz"));
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    if (answer)
        answerer.push(QMessageBox::StandardButton(answer));
    QVERIFY2(click(item), qPrintable(lastXdoError));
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
        QCOMPARE(logged(), QString());
    } else {
        QString expected = opened;
        expected.replace(QStringLiteral("TITLE"), QUrl::fromLocalFile(titleFolder).toString());
        VQ_WAIT_COMPARE(logged(), expected);
    }
    delete item;
}

QTEST_MAIN(TstIconActionsXvfb)
#include "tst_iconactions_xvfb.moc"
