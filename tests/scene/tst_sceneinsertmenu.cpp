// A right click on an empty place of the page: the insert position, the
// insert menu built once with its entries reaching the main window, the
// notes it inserts itself, the page properties, the web link recorded on the
// server; and drops on the page: picture data stored under
// images/user_images, files by their suffix and the own drag format.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/UserCredentials.h"
#include "extras/CreateNote.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/NoteItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/PageDrop.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Closes the menu as soon as it pops up, so that its exec returns, and keeps
// the texts of its entries.
class PopupCloser : public QObject
{
public:
    // A menu's exec() runs its own event loop and blocks the test, so the closing has to come from
    // a timer, which keeps firing inside that loop. The object has to exist before the event that
    // opens the menu is sent.
    PopupCloser()
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this]() {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                // Clearing first means that entries holds the texts of the last popup closed,
                // while closed goes on counting. The list is filled before close(), while the
                // popup is still the active one.
                entries.clear();
                for (QAction *action : popup->actions())
                    entries << action->text();
                popup->close();
                ++closed;
            }
        });
        timer.start();
    }
    QTimer timer;
    int closed = 0;
    QStringList entries;
};

// Compares the whole text, so trailing dots and spaces count. Gives null for a null menu or when
// nothing matches, and the first match when there are several; the callers check the result before
// they trigger it.
QAction *entryNamed(QMenu *menu, const QString &text)
{
    if (!menu)
        return nullptr;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The condition is pasted into the statement as it is, so "1" counts all the rows of the table.
// The query runs on the default database connection. A failed query gives -1, so it can't pass for
// an expected count of 0.
int countRows(const QString &where)
{
    QSqlQuery query;
    query.exec(QStringLiteral("select count(*) from items where ") + where);
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function, and for every data row of
// it, so a test starts with a fresh title, view and scene. The main window is the exception: it is
// one shared instance, and what a test changes in it has to be put back.
class TestSceneInsertMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // A slot whose name ends in _data fills the table for the slot of the same name, which then
    // runs once per row. The pairing is by name, so both have to be renamed together.
    void insertPosition_data();
    void insertPosition();
    void menuBuiltOnce();
    void menuWithoutPageActions();
    void menuWithPageActions();
    void entriesReachTheWindow_data();
    void entriesReachTheWindow();
    void everyWindowEntryIsConnected();
    void note_data();
    void note();
    void noteCancelled();
    void noteNotWritten();
    void notImplemented();
    void pageProperties();
    void groupMemberMenu_data();
    void groupMemberMenu();
    void serverLink_data();
    void serverLink();
    void droppedFiles_data();
    void droppedFiles();
    void droppedPicture_data();
    void droppedPicture();
    void droppedObjects_data();
    void droppedObjects();
    void droppedAlbums();
    void objectsFromAnotherProgram();

private:
    int insertRow(int id, const QString &type, int left, int top, int width, int height);
    // One menu opens; the texts of its entries go to lastMenuEntries.
    void rightClick(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Overwritten by the next rightClick(), so it has to be read before another menu is opened.
    QStringList lastMenuEntries;
    void drop(QMimeData *mime, const QPointF &at, bool fromOwnView);
    QList<QGraphicsItem *> pageItems() const;

    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Taken from MainWindow::instance() and not deleted here, unlike title and view.
    vq::MainWindow *window = nullptr;
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    // Valid between init() and cleanup(); cleanup() deletes the view and only sets this pointer to
    // null.
    vq::VarnelScene *scene = nullptr;
};

void TestSceneInsertMenu::init()
{
    dir.reset(new vqtest::TempTitleDir);
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    // The window outlives the single test, so the user, the login and the selected tool are put
    // back to a neutral state before the new title is opened.
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    window->graphicsToolBarObj->selectTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Nabídka");
    doc.width = 400;
    doc.height = 300;
    {
        // This object only creates the title on disk. The block ends its life before the file is
        // changed from outside and opened again through title.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // The page id is fixed at 1 because insertRow() writes its rows with pg_id 1 and
    // droppedObjects() expects the copies on page 1.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    view = new QGraphicsView;
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(520, 420);
    // The two null pointers stand in the place of the page actions; menuWithoutPageActions()
    // relies on them being null here, and menuWithPageActions() makes a second scene that has
    // them.
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    // The view has to be on the screen before the tests run, since rightClick() turns scene
    // positions into global ones through its viewport.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
}

// The order matters: the view goes while the title still exists, openTitle is cleared before the
// object it points to is deleted, and the folder is released last, when the title object is gone.
void TestSceneInsertMenu::cleanup()
{
    window->graphicsToolBarObj->selectTool(0);
    delete view;
    view = nullptr;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Writes a row only; no graphics item appears on the scene. Layer 3, group 5 and hidden 1 are set
// on purpose to values that a pasted copy must not take over, see droppedObjects(). Returns the
// id, or -1 when the insert fails, so callers compare the result with the id they passed.
int TestSceneInsertMenu::insertRow(int id, const QString &type, int left, int top, int width, int height)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, group_id, "
                                 "hidden) values(?, 1, ?, ?, ?, ?, ?, 3, 5, 1)"));
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(height);
    return query.exec() ? id : -1;
}

// sendEvent() returns only after the menu has been closed, so the entries and the scene's insert
// position can be read straight after the call. A failed check in here marks the test as failed
// but returns only from this helper, not from the calling test.
void TestSceneInsertMenu::rightClick(const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    PopupCloser closer;
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(scenePos);
    // The screen position is derived from the scene position through the view, so that both
    // describe the same point.
    event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(scenePos)));
    event.setReason(QGraphicsSceneContextMenuEvent::Mouse);
    event.setModifiers(modifiers);
    QApplication::sendEvent(scene, &event);
    lastMenuEntries = closer.entries;
    // Exactly one popup is expected: 0 would mean that no menu came up, 2 that another one
    // followed it.
    QCOMPARE(closer.closed, 1);
}

// The mime data stays with the caller, which can delete it right after the call because
// sendEvent() delivers the event synchronously.
void TestSceneInsertMenu::drop(QMimeData *mime, const QPointF &at, bool fromOwnView)
{
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setMimeData(mime);
    event.setScenePos(at);
    event.setProposedAction(Qt::CopyAction);
    event.setPossibleActions(Qt::CopyAction);
    // Qt reports a null source for a drag that began in another program; the view as source stands
    // for a drag begun on the page itself.
    event.setSource(fromOwnView ? view : nullptr);
    QApplication::sendEvent(scene, &event);
}

// scene->items() returns all the graphics items of the scene, whatever their kind, so only those
// derived from GraphicsFileItem are kept.
QList<QGraphicsItem *> TestSceneInsertMenu::pageItems() const
{
    QList<QGraphicsItem *> list;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (dynamic_cast<vq::GraphicsFileItem *>(item))
            list.append(item);
    }
    return list;
}

// --- the insert menu

void TestSceneInsertMenu::insertPosition_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("rounded") << QPointF(10.5, 20.4) << QPoint(11, 20);
    // Halves are rounded up below zero too: -10.5 becomes -10, not -11, just as 10.5 becomes 11.
    QTest::newRow("negative half") << QPointF(10.5, -10.5) << QPoint(11, -10);
    QTest::newRow("whole") << QPointF(200, 150) << QPoint(200, 150);
}

void TestSceneInsertMenu::insertPosition()
{
    QFETCH(QPointF, at);
    QFETCH(QPoint, expected);
    rightClick(at);
    QCOMPARE(QPoint(scene->insertX, scene->insertY), expected);
}

// The pointers are compared, not the contents: the second right click has to show the very same
// menu objects, so that entries aren't built and connected again.
void TestSceneInsertMenu::menuBuiltOnce()
{
    rightClick(QPointF(50, 50));
    QMenu *menu = scene->insertMenu;
    QMenu *insert = scene->menuInsert;
    QVERIFY(menu);
    rightClick(QPointF(60, 60));
    QCOMPARE(scene->insertMenu, menu);
    QCOMPARE(scene->menuInsert, insert);
}

void TestSceneInsertMenu::menuWithoutPageActions()
{
    rightClick(QPointF(50, 50));
    const QList<QAction *> top = scene->insertMenu->actions();
    QStringList texts;
    // Separators are written as "-", so one list comparison covers both the texts and the places
    // of the dividing lines.
    for (QAction *action : top)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts.mid(0, 2), QStringList({QStringLiteral("Vložit"), QStringLiteral("Odstranit  ")}));
    // The third entry is compared by its submenu: it has to be the window's own grid menu, not a
    // copy of it. Its text is left out of the comparisons before and after.
    QCOMPARE(top.at(2)->menu(), window->gridMenu());
    QCOMPARE(texts.mid(3), QStringList({QStringLiteral("Vytisknout..."), QStringLiteral("-"),
                                        QStringLiteral("Vlastnosti...")}));
}

void TestSceneInsertMenu::menuWithPageActions()
{
    QAction asExercise(QStringLiteral("Stránka jako cvičení"), nullptr);
    QAction hide(QStringLiteral("Skrýt stránku"), nullptr);
    // The two actions live on the stack and are declared before the scene, which is deleted at the
    // end of the test while they still exist.
    auto *other = new vq::VarnelScene(view, 400, 300, &asExercise, &hide, 0, QString(), 50);
    view->setScene(other);
    other->buildInsertMenu();
    const QList<QAction *> top = other->insertMenu->actions();
    // The page actions come between the grid menu and the print entry, which therefore moves from
    // index 3 to index 5. The same action objects have to be in the menu.
    QCOMPARE(top.at(3), &asExercise);
    QCOMPARE(top.at(4), &hide);
    QCOMPARE(top.at(5)->text(), QStringLiteral("Vytisknout..."));
    // The view gets its first scene back before the other one is deleted, because cleanup() and
    // the other helpers work with that pair.
    view->setScene(scene);
    delete other;
}

void TestSceneInsertMenu::entriesReachTheWindow_data()
{
    // An empty subMenu means that the entry sits directly in the insert menu; otherwise it is
    // looked up one level deeper.
    QTest::addColumn<QString>("subMenu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("toolAfter");
    QTest::newRow("text field") << QString() << "Textové pole" << 15;
    QTest::newRow("OCR") << "Obrázek" << "OCR" << 12;
}

void TestSceneInsertMenu::entriesReachTheWindow()
{
    QFETCH(QString, subMenu);
    QFETCH(QString, entry);
    QFETCH(int, toolAfter);
    // Building the menu directly avoids a popup that would have to be closed; the actions can be
    // triggered without being shown.
    scene->buildInsertMenu();
    QMenu *menu = scene->menuInsert;
    if (!subMenu.isEmpty()) {
        QAction *sub = entryNamed(menu, subMenu);
        QVERIFY(sub);
        menu = sub->menu();
    }
    QAction *action = entryNamed(menu, entry);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(window->graphicsToolBarObj->tool(), toolAfter);
}

// QObject keeps the question "is anyone connected" to its own kind.
struct ConnectionProbe : QObject
{
    using QObject::isSignalConnected;
};

// The window's commands are found by their slot names: an entry whose name
// matches no slot would do nothing when chosen.
void TestSceneInsertMenu::everyWindowEntryIsConnected()
{
    scene->buildInsertMenu();
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    // The using declaration makes the protected function reachable, yet the pointer keeps the type
    // of a QObject member. That is why it can be applied to a QAction below, which is no
    // ConnectionProbe.
    const auto isConnected = &ConnectionProbe::isSignalConnected;
    QStringList silent;
    int entries = 0;
    // A queue of menus still to visit: an entry with a submenu adds that submenu and isn't counted
    // itself, so entries and silent concern only what the user can really choose.
    QList<QMenu *> menus{scene->menuInsert};
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu()) {
                menus << action->menu();
                continue;
            }
            ++entries;
            if (!(action->*isConnected)(triggered))
                silent << action->text();
        }
    }
    // Guards the check that follows: with an empty or half built menu the list of silent entries
    // would be empty too, and the test would pass without having looked at anything.
    QVERIFY2(entries > 40, qPrintable(QString::number(entries)));
    // Comparing the lists instead of their sizes puts the text of an unconnected entry into the
    // failure message.
    QCOMPARE(silent, QStringList());
}

void TestSceneInsertMenu::note_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("prevImg");
    QTest::newRow("note") << "Poznámku..." << QString();
    QTest::newRow("key") << "Klíč..." << ":/general/resources/images/key.png";
}

void TestSceneInsertMenu::note()
{
    QFETCH(QString, entry);
    QFETCH(QString, prevImg);
    rightClick(QPointF(10.5, 20.4));
    vqtest::ModalAnswerer answerer;
    // The answer is queued before the trigger, since the note dialog is modal and trigger()
    // returns only after it has been closed. The value 1 equals QDialog::Accepted.
    answerer.pushDialog([](QWidget *) { return 1; });
    QAction *action = entryNamed(scene->menuInsert, entry);
    QVERIFY(action);
    action->trigger();
    QSqlQuery query;
    // coalesce turns a null prev_img into an empty text, so the plain note can be compared with
    // the empty string of its data row.
    QVERIFY(query.exec(QStringLiteral("select left, top, width, height, layer, coalesce(prev_img, '') "
                                      "from items where type = 'note'")));
    QVERIFY(query.next());
    // The note's top left corner lies on the insert position, not its centre: the click at (10.5,
    // 20.4) gives left 11 and top 20, with a size of 32 by 32.
    QCOMPARE(QRect(query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt()),
             QRect(11, 20, 32, 32));
    QCOMPARE(query.value(4).toInt(), 112);
    QCOMPARE(query.value(5).toString(), prevImg);
    // There must be exactly one new row, and below exactly one item on the page to match it.
    QVERIFY(!query.next());
    const QList<QGraphicsItem *> items = pageItems();
    QCOMPARE(items.size(), 1);
    QVERIFY(dynamic_cast<vq::NoteItem *>(items.first()));
    QVERIFY(!items.first()->isSelected());
}

void TestSceneInsertMenu::noteCancelled()
{
    rightClick(QPointF(30, 30));
    vqtest::ModalAnswerer answerer;
    // The value 0 equals QDialog::Rejected. After it neither a row nor an item may remain.
    answerer.pushDialog([](QWidget *) { return 0; });
    scene->insNoteItem();
    QCOMPARE(countRows(QStringLiteral("1")), 0);
    QVERIFY(pageItems().isEmpty());
}

void TestSceneInsertMenu::noteNotWritten()
{
    QSqlQuery query;
    // The trigger makes the insert fail with a known text, which the message has to quote. A temp
    // trigger belongs to the connection that created it, so this works only while the scene writes
    // its items over the same default connection.
    QVERIFY(query.exec(QStringLiteral("create temp trigger refuse before insert on items "
                                      "begin select raise(abort, 'refused'); end")));
    rightClick(QPointF(30, 30));
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *) { return 1; });
    scene->insNoteItem();
    // Dropped before the checks, because a failing check leaves the function at once.
    QVERIFY(query.exec(QStringLiteral("drop trigger refuse")));
    QVERIFY(answerer.sawText(QStringLiteral("Položku se nepodařilo uložit do titulu, protože databáze titulu hlásí „refused“.")));
    QVERIFY(pageItems().isEmpty());
}

void TestSceneInsertMenu::notImplemented()
{
    vqtest::ModalAnswerer answerer;
    scene->notImpl();
    QCOMPARE(answerer.last().kind, QStringLiteral("information"));
    QCOMPARE(answerer.last().title, QStringLiteral("Není implementováno"));
    QCOMPARE(answerer.last().text, QStringLiteral("Není implementováno"));
}

void TestSceneInsertMenu::pageProperties()
{
    scene->buildInsertMenu();
    vqtest::ModalAnswerer answerer;
    QByteArray shown;
    // The class name is noted while the dialog is open, as the object may be gone once trigger()
    // has returned. Returning 0 closes the dialog without accepting it.
    answerer.pushDialog([&shown](QWidget *dialog) {
        shown = dialog->metaObject()->className();
        return 0;
    });
    QAction *properties = entryNamed(scene->insertMenu, QStringLiteral("Vlastnosti..."));
    QVERIFY(properties);
    properties->trigger();
    QCOMPARE(shown, QByteArray("vq::PageProp"));
}

void TestSceneInsertMenu::groupMemberMenu_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::newRow("the group's menu") << false;
    QTest::newRow("with Ctrl the member's own") << true;
}

void TestSceneInsertMenu::groupMemberMenu()
{
    QFETCH(bool, ctrl);
    QSqlQuery query;
    // Id 5 is the group_id that insertRow() gives its rows, so both rectangles belong to this
    // group.
    QVERIFY(query.exec(QStringLiteral("insert into item_groups(id, name, layer) values(5, 'g', 3)")));
    QCOMPARE(insertRow(12, QStringLiteral("rect"), 10, 10, 40, 20), 12);
    QCOMPARE(insertRow(13, QStringLiteral("rect"), 100, 10, 40, 20), 13);
    // insertRow() stores the rows as hidden, but this test needs items that can be clicked.
    QVERIFY(query.exec(QStringLiteral("update items set hidden = 0")));
    for (int id : {12, 13})
        QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
    // The test doesn't build the group itself; it has to come into being while the two members are
    // created, and hold both of them.
    vq::ItemGroup *group = scene->getGroupById(5);
    QVERIFY(group);
    QCOMPARE(group->childItems().size(), 2);

    // The centre of the second rectangle: 100 + 40 / 2 = 120 and 10 + 20 / 2 = 20. The click hits
    // a member, so the insert menu of the empty page must not appear.
    rightClick(QPointF(120, 20), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    const QString shown = lastMenuEntries.join(QLatin1Char(','));
    QVERIFY2(!lastMenuEntries.contains(QStringLiteral("Vložit")), qPrintable(shown));
    // The group deactivates as a whole; a single item has its move limits.
    QVERIFY2(lastMenuEntries.contains(QStringLiteral("Deaktivovat")) == !ctrl, qPrintable(shown));
    QVERIFY2(lastMenuEntries.contains(QStringLiteral("Omezení přesunu...")) == ctrl, qPrintable(shown));
    // Holds in both rows: even when Ctrl brings up the member's own menu, the selection stays on
    // the group.
    QVERIFY(group->isSelected());
}

void TestSceneInsertMenu::serverLink_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("online");
    // An empty prompt marks the row in which the link dialog itself is expected; in the other rows
    // the login message comes instead.
    QTest::addColumn<QString>("prompt");
    QTest::newRow("anonymous") << "Anonymous" << false << "Prosím přihlaste se.";
    QTest::newRow("not logged in on the server") << "ucitel" << false << "Prosím přihlaste se na server.";
    QTest::newRow("logged in on the server") << "ucitel" << true << QString();
}

void TestSceneInsertMenu::serverLink()
{
    QFETCH(QString, login);
    QFETCH(bool, online);
    QFETCH(QString, prompt);
    vq::FileUser user;
    user.login = login;
    user.role = QStringLiteral("teacher");
    user.remote = online;
    window->setCurrentUser(user, QString());
    rightClick(QPointF(10.5, -10.5));
    vqtest::ModalAnswerer answerer;
    QStringList shown;
    QPoint linkAt(-1, -1);
    QString linkTitle;
    // Serves whichever dialog opens. The position exists only in CreateNote, so linkAt keeps (-1,
    // -1) when the login message is shown. Rejecting the dialog ends it without confirming a link.
    auto record = [&](QWidget *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        if (auto *link = qobject_cast<vq::CreateNote *>(dialog)) {
            linkAt = link->position();
            linkTitle = link->windowTitle();
        } else {
            linkTitle = dialog->windowTitle();
        }
        return int(QDialog::Rejected);
    };
    answerer.pushDialog(record);
    // A second answer is queued so that a further dialog would be recorded as well; the
    // comparisons of shown expect exactly one.
    answerer.pushDialog(record);
    // The slot is called by its name, and invokeMethod() returns false when there is no such slot.
    // Scene and test share a thread, so the call returns after the dialog has been answered.
    QVERIFY(QMetaObject::invokeMethod(scene, "slot_createNote"));
    // The user is reset before the first comparison, because a failing one returns at once and
    // would leave the shared window logged in.
    window->setCurrentUser(vq::FileUser(), QString());
    QCOMPARE(linkTitle, QStringLiteral("Nový odkaz na serveru"));
    if (!prompt.isEmpty()) {
        QCOMPARE(shown, QStringList{QStringLiteral("vq::LoginMsg")});
        return;
    }
    QCOMPARE(shown, QStringList{QStringLiteral("vq::CreateNote")});
    // The insert position of the right click above, rounded as in insertPosition(): (10.5, -10.5)
    // becomes (11, -10).
    QCOMPARE(linkAt, QPoint(11, -10));
}

// --- drops

void TestSceneInsertMenu::droppedFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("suffixes in any case") << QStringList{"a.JPG", "b.Png", "c.Mp3"}
                                          << QStringList{"image", "image", "audio"};
    QTest::newRow("jpeg and wav") << QStringList{"d.jpeg", "e.WAV"} << QStringList{"image", "audio"};
    QTest::newRow("in the order dropped") << QStringList{"j.wav", "k.png", "l.mp3", "m.jpg"}
                                          << QStringList{"audio", "image", "audio", "image"};
    QTest::newRow("other suffixes ignored") << QStringList{"f.txt", "g.avi", "h"} << QStringList();
    // The leading "!" is a mark for the test: the file isn't created, but its address without the
    // mark is still dropped.
    QTest::newRow("unreadable file skipped") << QStringList{"!missing.png", "i.png"} << QStringList{"image"};
}

void TestSceneInsertMenu::droppedFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, types);
    QTemporaryDir outside;
    QList<QUrl> urls;
    for (const QString &name : files) {
        const bool missing = name.startsWith(QLatin1Char('!'));
        const QString path = outside.path() + QLatin1Char('/') + name.mid(missing ? 1 : 0);
        if (!missing) {
            // Pictures get real picture content, since they have to be loadable. The rest get the
            // same few bytes, even the mp3 files, so what is recognised as audio here depends on
            // the suffix and not on the content.
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
                QVERIFY(!vqtest::writePictureAt(path, 20, 10).isEmpty());
            else
                QVERIFY(!vqtest::writeFileAt(path, QByteArray("RIFF0000WAVE")).isEmpty());
        }
        urls << QUrl::fromLocalFile(path);
    }
    vqtest::ModalAnswerer answerer;
    // One confirmation per file is queued, so that message boxes opened during the drop don't hold
    // up the test.
    for (int i = 0; i < files.size(); ++i)
        answerer.push(QMessageBox::Ok);
    auto *mime = new QMimeData;
    mime->setUrls(urls);
    // Built here instead of in drop(), because the state of the event after delivery is checked
    // below.
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setMimeData(mime);
    event.setScenePos(QPointF(150, 120));
    event.setProposedAction(Qt::CopyAction);
    event.setPossibleActions(Qt::CopyAction);
    QApplication::sendEvent(scene, &event);
    delete mime;
    // A drop of files counts as handled even when none of them was usable.
    QVERIFY(event.isAccepted());
    QCOMPARE(event.dropAction(), Qt::CopyAction);

    QSqlQuery query;
    // Dividing by 2.0 keeps half pixels of the centre. The order by id is the order in which the
    // rows were numbered, which has to be the order of the dropped files.
    QVERIFY(query.exec(QStringLiteral("select type, left + width / 2.0, top + height / 2.0 from items order by id")));
    QStringList seen;
    while (query.next()) {
        seen << query.value(0).toString();
        // Every file lands on the drop point.
        QVERIFY2(qAbs(query.value(1).toDouble() - 150) <= 1 && qAbs(query.value(2).toDouble() - 120) <= 1,
                 qPrintable(query.value(0).toString()));
    }
    QCOMPARE(seen, types);
}

void TestSceneInsertMenu::droppedPicture_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The stored name comes from the last part of the path: the space becomes an underscore and
    // the suffix becomes png. A second drop of the same name gets "-0000" before the suffix.
    QTest::newRow("path text") << "/home/anna/pictures/Summer holiday.jpeg" << "Summer_holiday.png"
                               << "Summer_holiday-0000.png";
    // Of the 40 characters 30 remain. The number is added after the cut, so the second name has 35
    // characters before its suffix.
    QTest::newRow("long name: 30 characters")
        << "/tmp/" + QString(40, QLatin1Char('x')) + ".png" << QString(30, QLatin1Char('x')) + ".png"
        << QString(30, QLatin1Char('x')) + "-0000.png";
    QTest::newRow("no text") << QString() << "dd.png" << "dd-0000.png";
}

void TestSceneInsertMenu::droppedPicture()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    vqtest::ModalAnswerer answerer;
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The same picture is dropped twice in a row, so in the second round the first name is already
    // taken.
    for (const QString &expected : {first, second}) {
        answerer.push(QMessageBox::Ok);
        auto *mime = new QMimeData;
        mime->setImageData(picture);
        if (!text.isEmpty())
            mime->setText(text);
        drop(mime, QPointF(100, 100), false);
        delete mime;
        const QString stored = dir->path() + QStringLiteral("/images/user_images/") + expected;
        QVERIFY2(QFile::exists(stored), qPrintable(stored));
        // Reading the file back shows that it is a picture of the full size, not merely that
        // something was written under the name.
        QImage back(stored);
        QCOMPARE(back.size(), QSize(40, 30));
    }
}

void TestSceneInsertMenu::droppedObjects_data()
{
    QTest::addColumn<QByteArray>("tokens");
    QTest::addColumn<int>("copies");
    QTest::newRow("two items") << QByteArray("i12;i13") << 2;
    // Only i12 is usable: the others are an empty token, an unknown letter, a number that isn't
    // one, a letter without a number and a capital I. A bad token doesn't stop the rest from being
    // read.
    QTest::newRow("unreadable tokens skipped") << QByteArray("i12;;x9;iab;a;I13") << 1;
    QTest::newRow("unknown id") << QByteArray("i99") << 0;
}

void TestSceneInsertMenu::droppedObjects()
{
    QFETCH(QByteArray, tokens);
    QFETCH(int, copies);
    // The originals exist only as rows and not as items on the scene, which is why pageItems() at
    // the end counts the copies alone.
    QCOMPARE(insertRow(12, QStringLiteral("rect"), 10, 10, 40, 20), 12);
    QCOMPARE(insertRow(13, QStringLiteral("ellipse"), 300, 200, 60, 30), 13);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(vq::pageObjectsMimeType), tokens);
    drop(mime, QPointF(200.4, 150), true);
    delete mime;
    QSqlQuery query;
    // Ids above 13 are the copies. Their centre goes to the drop point: the rectangle, 40 by 20,
    // dropped at (200.4, 150) fits left 180 and top 140, which gives the centre (200, 150).
    QVERIFY(query.exec(QStringLiteral("select left + width / 2.0, top + height / 2.0, layer, group_id, "
                                      "coalesce(hidden, 0), pg_id from items where id > 13")));
    int seen = 0;
    while (query.next()) {
        ++seen;
        QVERIFY(qAbs(query.value(0).toDouble() - 200) <= 1);
        QCOMPARE(query.value(1).toDouble(), 150.0);
        // The copy goes to layer 110 although the original is in layer 3; likewise it leaves group
        // 5 and is visible although the original is hidden.
        QCOMPARE(query.value(2).toInt(), 110);
        // A null group_id reads as 0, so a copy without a group passes whether the column holds
        // null, 0 or a negative number.
        QVERIFY(query.value(3).toInt() <= 0);
        QCOMPARE(query.value(4).toInt(), 0);
        QCOMPARE(query.value(5).toInt(), 1);
    }
    QCOMPARE(seen, copies);
    QCOMPARE(pageItems().size(), copies);
}

// Two album tokens in one drop give two rows. The second lies 5 further right and 5 lower than the
// first, so that it doesn't cover it completely.
void TestSceneInsertMenu::droppedAlbums()
{
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(vq::pageObjectsMimeType), QByteArray("a4;a7"));
    drop(mime, QPointF(100, 100), true);
    delete mime;
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("select left, top from items where type = 'album' order by id")));
    QVERIFY(query.next());
    const QPoint firstAt(query.value(0).toInt(), query.value(1).toInt());
    QVERIFY(query.next());
    QCOMPARE(QPoint(query.value(0).toInt(), query.value(1).toInt()), firstAt + QPoint(5, 5));
}

// The format and the id are valid, and the row exists; only the null source differs from
// droppedObjects(). Ids mean something only within the title they come from, so nothing may be
// copied.
void TestSceneInsertMenu::objectsFromAnotherProgram()
{
    QCOMPARE(insertRow(12, QStringLiteral("rect"), 10, 10, 40, 20), 12);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(vq::pageObjectsMimeType), QByteArray("i12"));
    drop(mime, QPointF(100, 100), false);
    delete mime;
    QCOMPARE(countRows(QStringLiteral("id > 12")), 0);
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSceneInsertMenu)
#include "tst_sceneinsertmenu.moc"
