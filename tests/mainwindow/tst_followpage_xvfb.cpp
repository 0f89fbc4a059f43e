// The window following what happens under it, on a real display: the object
// manager opening on the page being worked on, and a web exercise taking the
// place of its placeholder once its files have arrived.

#include "LoopbackHttpServer.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/StripsItem.h"
#include "items/WebItem.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// --- The object manager follows the page: helpers ----------------------

// What the object manager showed when it came up: its page filter and the
// names in its table.
struct ObjectManagerSight {
    bool seen = false;
    bool framed = false;   // inside a frame window, as the touch form shows it
    QString pageChoice;
    QStringList names;
};

// A title of two pages with a text on each, page 2 shown in the window.
class TwoPageTitle : public vqtest::TitleWindowFixture
{
public:
    bool open(const QString &folder)
    {
        if (!openTitleWindow(folder, QStringLiteral("Dvě strany")))
            return false;
        secondPage = vq::openTitle->appendPage();
        return secondPage > 0 && addText(vq::openTitle->activePageId(), QStringLiteral("Mapa Evropy"))
               && addText(secondPage, QStringLiteral("Mapa Asie")) && window->gotoPage(secondPage)
               && vq::openTitle->activePageId() == secondPage;
    }

    vq::MainWindow *mainWindow() const { return window; }
    int secondPage = -1;

private:
    static bool addText(int pageId, const QString &name)
    {
        vq::FileItem record;
        record.type = QStringLiteral("text");
        record.src = QStringLiteral("<p>%1</p>").arg(name);
        record.left = 40;
        record.top = 40;
        record.width = 120;
        record.height = 80;
        record.visible = true;
        return vq::openTitle->insertItem(record, pageId) > 0;
    }
};

// One title for every form, opened once (opening another would ask first
// whether to save this one); null when it did not open.
TwoPageTitle *twoPageTitle()
{
    static std::unique_ptr<TwoPageTitle> title;
    static bool opened = false;
    if (!title) {
        title = std::make_unique<TwoPageTitle>();
        opened = title->open(QStringLiteral("dve-strany"));
    }
    return opened ? title.get() : nullptr;
}

// The object manager on the screen: the window's own in the desktop form, a
// framed one in the touch form.
vq::ShowMediaList *shownObjectManager()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *list = qobject_cast<vq::ShowMediaList *>(top);
        const QList<vq::ShowMediaList *> inside = top->findChildren<vq::ShowMediaList *>();
        if (!list && !inside.isEmpty())
            list = inside.first();
        if (list && list->isVisible() && list->wasShown() && !list->isPicker())
            return list;
    }
    return nullptr;
}

ObjectManagerSight readObjectManager(vq::ShowMediaList *list)
{
    ObjectManagerSight sight;
    sight.seen = true;
    sight.framed = list->window() != list;
    if (auto *combo = list->findChild<QComboBox *>(QStringLiteral("pageFilter")))
        sight.pageChoice = combo->currentText();
    const QAbstractItemModel *rows = list->tableView()->model();
    // The table keeps a whole screen of rows; the unused ones are blank.
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString name = rows->data(rows->index(row, 3)).toString();
        if (!name.isEmpty())
            sight.names << name;
    }
    sight.names.sort();
    return sight;
}

// --- The web exercise follows its download: helpers ---------------------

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

    void objectManagerOpensOnActivePage_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("desktop") << false;
        QTest::newRow("touch") << true;
    }

    // Page 2 shown and "Automaticky filtrovat stranu" on: the object manager
    // chosen from its menu comes up on page 2 with only page 2's text.
    void objectManagerOpensOnActivePage()
    {
        QFETCH(bool, touch);
        vq::prefs.load();
        TwoPageTitle *title = twoPageTitle();
        QVERIFY(title);
        vq::MainWindow *window = title->mainWindow();
        QVERIFY(window->gotoPage(title->secondPage));
        const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
        const bool wasFollowing = vq::prefs.flag(vq::PrefFlag::searchSelPage);
        vq::prefs.setFlag(vq::PrefFlag::searchSelPage, true);
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
        // The touch form runs modally inside the menu click: it is read and
        // closed from the event loop that runs it.
        ObjectManagerSight sight;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&sight, &watch]() {
            vq::ShowMediaList *list = shownObjectManager();
            if (!list || list->tableView()->model()->rowCount() == 0)
                return;
            watch.stop();
            sight = readObjectManager(list);
            if (list != vq::MainWindow::instance()->objectManagerList.data())
                list->reject();
            else
                list->hide();
        });
        watch.start();
        QAction *action = window->formAction("actionManageItems");
        QString problem;
        const bool chosen = vqtest::chooseFromMenuBar(window, action, &problem);
        const bool seen = vqtest::waitUntil([&sight]() { return sight.seen; });
        watch.stop();
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
        vq::prefs.setFlag(vq::PrefFlag::searchSelPage, wasFollowing);
        QVERIFY2(chosen, qPrintable(problem));
        QVERIFY2(seen, "the object manager did not come up with rows");
        QCOMPARE(sight.framed, touch);
        QCOMPARE(sight.pageChoice, vq::openTitle->pageLabelById(title->secondPage));
        QCOMPARE(sight.names, QStringList{QStringLiteral("Mapa Asie")});
    }

    // --- The web exercise follows its download --------------------------

    // The teacher comes to a page whose exercise is still downloading: the
    // striped placeholder stands in its place, and once the server has sent
    // the files the exercise shows there with nobody touching anything.
    void webExerciseReplacesItsPlaceholder()
    {
        HeldDocumentsTitle &title = HeldDocumentsTitle::instance();
        // A title an earlier test left open is put away unsaved.
        vqtest::ModalAnswerer answers;
        if (vq::openTitle)
            answers.push(QMessageBox::No);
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
