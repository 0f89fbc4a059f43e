// The window following what happens under it, on a real display: the object
// manager opening on the page being worked on, and a web exercise taking the
// place of its placeholder once its files have arrived.

#include <QtTest>

namespace {

// --- The object manager follows the page: helpers ----------------------

} // namespace

#include "MenuClicks.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <memory>

namespace {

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

    // --- end of sections ---
};

QTEST_MAIN(TstFollowPageXvfb)
#include "tst_followpage_xvfb.moc"
