// The window following what happens under it, on a real display: the object
// manager opening on the page being worked on, and a web exercise taking the
// place of its placeholder once its files have arrived.

#include <QtTest>

namespace {

// --- The object manager follows the page: helpers ----------------------

// --- The web exercise follows its download: helpers ---------------------

} // namespace

#include "LoopbackHttpServer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/StripsItem.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The colour of the exercise page the documents server sends.
const QColor exercisePageColour(30, 120, 200);

// A title in the window whose documents server holds every answer until
// the test releases it; it lives as long as the application, so that the
// window's title keeps its folder.
class HeldDocumentsTitle : public QObject, public vqtest::TitleWindowFixture
{
public:
    explicit HeldDocumentsTitle(QObject *parent) : QObject(parent) {}

    static HeldDocumentsTitle &instance()
    {
        static HeldDocumentsTitle *title = new HeldDocumentsTitle(qApp);
        return *title;
    }

    bool open()
    {
        vq::loadPreferences();
        vq::prefs.localDocRootMirror.clear();
        if (!server.listen())
            return false;
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
        return openTitleWindow(QStringLiteral("cviceni"), QStringLiteral("Cvičení"), QStringLiteral("autor"));
    }

    // An exercise of the author on the shown page, 300 x 200 at (100, 80),
    // whose two files the server holds.
    int addHeldExercise()
    {
        QSqlQuery insert;
        insert.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                      "created_by) values(?, 'web', 'swf/cviceni/index.html', 100, 80, 300, 200, "
                                      "5, 'autor')"));
        insert.addBindValue(vq::openTitle->activePageId());
        if (!insert.exec())
            return -1;
        const int id = insert.lastInsertId().toInt();
        QSqlQuery table;
        if (!table.exec(QStringLiteral("create table if not exists web_files (id INTEGER PRIMARY KEY, files TEXT, "
                                       "tmpl TEXT, xml TEXT)")))
            return -1;
        QSqlQuery files;
        files.prepare(QStringLiteral("insert or replace into web_files (id, files, tmpl, xml) values (?, ?, '', '')"));
        files.addBindValue(id);
        files.addBindValue(QStringLiteral("cviceni.js"));
        if (!files.exec())
            return -1;
        const QByteArray folder = "/documents/" + QFileInfo(titleFolder).fileName().toUtf8() + "/swf/cviceni/";
        vqtest::LoopbackHttpServer::Reply page;
        page.body = "<html><body style=\"margin:0; background:" + exercisePageColour.name().toLatin1()
            + "\"><script src=\"cviceni.js\"></script></body></html>";
        page.holdAfter = 0;
        server.setReply(folder + "index.html", page);
        vqtest::LoopbackHttpServer::Reply script;
        script.body = "var cviceni = 1;";
        script.holdAfter = 0;
        server.setReply(folder + "cviceni.js", script);
        return id;
    }

    // What the window's page view shows in the middle of the exercise.
    QColor shownAtExercise() const
    {
        vq::VarnelView *view = window->view();
        const QPoint at = view->mapFromScene(QPointF(250, 180));
        return QColor(view->viewport()->grab().toImage().pixel(at));
    }

    // The kinds of the page's objects at the exercise's place.
    QString objectsAtExercise() const
    {
        QStringList kinds;
        for (QGraphicsItem *item : window->varnelScene()->items(QPointF(250, 180))) {
            if (dynamic_cast<vq::StripsItem *>(item))
                kinds << QStringLiteral("placeholder");
            else if (dynamic_cast<vq::WebItem *>(item))
                kinds << QStringLiteral("web item");
        }
        return kinds.join(QStringLiteral(", "));
    }

    QString folder() const { return titleFolder; }

    QString seen() const
    {
        return QStringLiteral("objects: %1; colour %2; held %3")
            .arg(objectsAtExercise(), shownAtExercise().name())
            .arg(server.heldCount());
    }

    vqtest::LoopbackHttpServer server;
};


} // namespace

class TstFollowPageXvfb : public QObject
{
    Q_OBJECT

private slots:
    // --- The object manager follows the page ----------------------------

    // --- The web exercise follows its download --------------------------

    // The teacher comes to a page whose exercise is still downloading: the
    // striped placeholder stands in its place, and once the server has sent
    // the files the exercise shows there with nobody touching anything.
    void webExerciseReplacesItsPlaceholder()
    {
        HeldDocumentsTitle &title = HeldDocumentsTitle::instance();
        QVERIFY(title.open());
        const int id = title.addHeldExercise();
        QVERIFY(id > 0);
        vq::openTitle->showActPage();
        VQ_WAIT_VERIFY(title.server.heldCount() == 2 && title.objectsAtExercise() == QLatin1String("placeholder"),
                       title.seen());
        QVERIFY2(title.shownAtExercise() != exercisePageColour, qPrintable(title.seen()));
        title.server.releaseHeld();
        VQ_WAIT_VERIFY(title.objectsAtExercise() == QLatin1String("web item")
                           && title.shownAtExercise() == exercisePageColour,
                       title.seen());
        QVERIFY(QFileInfo(title.folder() + QStringLiteral("/swf/cviceni/cviceni.js")).isFile());
    }


    // --- end of sections ---
};

QTEST_MAIN(TstFollowPageXvfb)
#include "tst_followpage_xvfb.moc"
