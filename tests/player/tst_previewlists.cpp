// The captions and models of the preview lists: the label that turns into a
// line edit, the album members in the order of their index prefixes with
// their row heights, the media entries with their captions and drag data,
// and renames stored in a title of the test's own.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/PreviewDockContainer.h"
#include "scene/PageDrop.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Takes the names in the order of the list itself, so a comparison shows the result of a sort that
// moves the pointers in place.
QStringList names(const QList<vq::AlbumPreviewData *> &entries)
{
    QStringList list;
    for (const vq::AlbumPreviewData *entry : entries)
        list << entry->name;
    return list;
}

} // namespace

// The models hold the address of a list that belongs to the test, so a test that puts a model into
// the shared table takes it out again before it deletes the entries. The title comes from the
// fixture, is made anew in init() and closed in cleanup().
class TestPreviewLists : public QObject, protected vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editableWidget_data();
    void editableWidget();
    void containerKeepsItsLastSize();

    void albumCaption_data();
    void albumCaption();
    void albumSorting_data();
    void albumSorting();
    void equalIndicesSwapAtEverySort();
    void albumPictureRowHeight_data();
    void albumPictureRowHeight();
    void albumRows();
    void albumRename_data();
    void albumRename();
    void albumJumpRename();

    void mediaCaption_data();
    void mediaCaption();
    void mediaRenameKeepsAlbumIndex();
    void mediaDragData_data();
    void mediaDragData();

private:
    int addItem(const QString &type, const QString &name, const QString &createdBy, int albumId = -1,
                const QString &src = QStringLiteral("images/a.png"));
    QString storedName(int id) const;
    // One view serves the whole run, so section sizes set in one test are still there in the next.
    // It can be a plain member because QTEST_MAIN makes the QApplication before the test object.
    QTableView table;
};

void TestPreviewLists::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Náhledy"), 800, 600));
    // Without a login, a row that has no created_by is editable in the rename tests and one of
    // "jiny" belongs to another user. mediaCaption() sets a login of its own, which this call
    // clears for the test after it.
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    table.setModel(nullptr);
}

void TestPreviewLists::cleanup()
{
    // A failed check leaves the test function at once and skips its own setModel(nullptr); this
    // call makes up for it.
    table.setModel(nullptr);
    closeTitle();
}

// Returns the id of the new row, or -1 when the insert fails, so callers check for an id above 0.
// An albumId of 0 or less is stored as null, which leaves the item outside an album.
int TestPreviewLists::addItem(const QString &type, const QString &name, const QString &createdBy, int albumId,
                              const QString &src)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, album_id, left, top, "
                                 "width, height, layer) values(?, ?, ?, ?, ?, ?, 0, 0, 40, 30, 112)"));
    query.addBindValue(title->pageIdByOrd(1) > 0 ? title->pageIdByOrd(1) : 1);
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(name);
    // A QVariant made from a type alone is null and is bound as SQL NULL: the row then has no
    // owner, rather than one whose login is an empty text.
    query.addBindValue(createdBy.isEmpty() ? QVariant(QVariant::String) : QVariant(createdBy));
    query.addBindValue(albumId > 0 ? QVariant(albumId) : QVariant(QVariant::Int));
    if (!query.exec())
        return -1;
    return query.lastInsertId().toInt();
}

QString TestPreviewLists::storedName(int id) const
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("select name from items where id = ?"));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
}

// --- the editable caption

void TestPreviewLists::editableWidget_data()
{
    QTest::addColumn<bool>("editable");
    // A null text leaves the editor as it opened; an empty text that is not null would clear it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editorOpened");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("finished");
    QTest::newRow("Return with a new text") << true << "Řeka" << int(Qt::Key_Return) << true
                                            << QStringList{"Řeka"} << 1;
    QTest::newRow("Return with the old text") << true << QString() << int(Qt::Key_Return) << true
                                              << QStringList() << 1;
    QTest::newRow("Escape") << true << "Řeka" << int(Qt::Key_Escape) << true << QStringList() << 1;
    // The test returns once it has seen that no editor opened, so the key, the changes and the
    // count of this row are not looked at.
    QTest::newRow("not editable") << false << "Řeka" << int(Qt::Key_Return) << false << QStringList() << 0;
}

// Opens the editor by a double click, types, presses the key and then looks at both signals:
// textChange comes for a changed text accepted with Return, editingFinished also after Escape and
// after an unchanged text.
void TestPreviewLists::editableWidget()
{
    QFETCH(bool, editable);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, editorOpened);
    QFETCH(QStringList, changes);
    QFETCH(int, finished);

    QWidget window;
    auto *widget = new vq::EditableWidget;
    widget->setParent(&window);
    widget->setText(QStringLiteral("Most"));
    // The edit text is what makes the caption editable here; with setText() alone the double click
    // opens nothing.
    if (editable)
        widget->setEditText(QStringLiteral("Most"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(widget, &vq::EditableWidget::textChange);
    QSignalSpy ended(widget, &vq::EditableWidget::editingFinished);
    // The double click goes to the child in the middle of the widget, as a user's would. childAt()
    // finds visible children, hence the wait for the exposed window before it.
    QWidget *label = widget->childAt(widget->rect().center());
    QVERIFY(label);
    QTest::mouseDClick(label, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(widget->isEditing(), editorOpened);
    if (!editorOpened)
        return;
    QLineEdit *editor = widget->editor();
    QCOMPARE(editor->text(), QStringLiteral("Most"));
    if (!typed.isNull())
        editor->setText(typed);
    QTest::keyClick(editor, Qt::Key(key));
    VQ_WAIT_COMPARE(ended.count(), finished);
    // Signals still queued behind the first editingFinished arrive here, so a surplus textChange
    // would show in the comparison.
    QCoreApplication::processEvents();
    QStringList seen;
    for (const QList<QVariant> &args : qAsConst(changed))
        seen << args.at(0).toString();
    QCOMPARE(seen, changes);
    QVERIFY(!widget->isEditing());
    // The widget reports the new text but goes on showing the old one: after "Řeka" and Return it
    // still reads "Most". Taking the text over is left to the receiver of textChange, and the
    // album model can refuse it.
    QCOMPARE(widget->text(), QStringLiteral("Most"));
}

void TestPreviewLists::containerKeepsItsLastSize()
{
    vq::PreviewDockContainer container;
    auto *layout = new QVBoxLayout(&container);
    auto *content = new QLabel(QStringLiteral("obsah"));
    content->setMinimumSize(120, 80);
    layout->addWidget(content);
    const QSize full = container.sizeHint();
    // The hint may exceed 120 x 80, since the margins of the layout come on top of the label.
    QVERIFY(full.width() >= 120 && full.height() >= 80);
    layout->removeWidget(content);
    delete content;
    // With the label and the margins gone the layout asks for no room of its own, so the old size
    // can come from the container's memory alone.
    layout->setContentsMargins(0, 0, 0, 0);
    QCOMPARE(container.sizeHint(), full);
}

// --- album members

void TestPreviewLists::albumCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("index removed") << "3#Sunset" << "Sunset";
    QTest::newRow("empty index") << "#Title" << "Title";
    QTest::newRow("no index") << "Sunset" << "Sunset";
    QTest::newRow("only the first #") << "3#A#B" << "A#B";
    // The index is found behind the opening tag too: "3#" goes and both tags stay.
    QTest::newRow("rich text keeps its markup") << "<b>3#Most</b>" << "<b>Most</b>";
    QTest::newRow("empty") << "" << "";
}

void TestPreviewLists::albumCaption()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(vq::albumCaption(name), caption);
}

void TestPreviewLists::albumSorting_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // Indices compare as text, not as numbers: "10" comes before "9" because '1' sorts before '9'.
    // The name without an index goes last although it stood first.
    QTest::newRow("string order of indices, unindexed last")
        << QStringList{"C", "9#B", "10#A"} << QStringList{"10#A", "9#B", "C"};
    QTest::newRow("empty index first") << QStringList{"2#X", "#Title", "D"} << QStringList{"#Title", "2#X", "D"};
    QTest::newRow("unindexed keep their order") << QStringList{"Z", "A", "1#Q"} << QStringList{"1#Q", "Z", "A"};
    QTest::newRow("nothing to sort") << QStringList() << QStringList();
}

void TestPreviewLists::albumSorting()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QList<vq::AlbumPreviewData *> entries;
    for (const QString &name : before) {
        auto *entry = new vq::AlbumPreviewData(entries.size() + 1, false, QStringLiteral("images/a.png"));
        entry->name = name;
        entries << entry;
    }
    bool selfEdit = false;
    // The model sorts the test's own list through this pointer, which is why the check below reads
    // entries and not the model. It goes into the table before sortEntries() because a view keeps
    // index widgets just for the model it shows.
    vq::AlbumPreviewModel model(&entries, &selfEdit, &table);
    table.setModel(&model);
    model.sortEntries();
    QCOMPARE(names(entries), after);
    // Three rows an entry and one more: 10 rows for three entries, a single row for none.
    QCOMPARE(model.rowCount(), 3 * after.size() + 1);
    QCOMPARE(model.columnCount(), 3);
    for (int k = 0; k < entries.size(); ++k) {
        // The caption of entry k sits in row 3k + 2, so in rows 2, 5 and 8 for three entries. It
        // shows the name without its index.
        auto *label = qobject_cast<vq::EditableWidget *>(table.indexWidget(model.index(3 * k + 2, 1)));
        QVERIFY(label);
        QCOMPARE(label->text(), vq::albumCaption(after.at(k)));
    }
    table.setModel(nullptr);
    qDeleteAll(entries);
}

// Two entries with the same index change places at each sort, unlike entries without an index,
// which keep their order: the ids 1, 2 become 2, 1 and then 1, 2 again.
void TestPreviewLists::equalIndicesSwapAtEverySort()
{
    QList<vq::AlbumPreviewData *> entries;
    for (int id = 1; id <= 2; ++id) {
        entries << new vq::AlbumPreviewData(id, false, QStringLiteral("images/a.png"));
        entries.last()->name = QStringLiteral("2#X");
    }
    bool selfEdit = false;
    vq::AlbumPreviewModel model(&entries, &selfEdit, &table);
    model.sortEntries();
    QCOMPARE(entries.at(0)->id, 2);
    model.sortEntries();
    QCOMPARE(entries.at(0)->id, 1);
    qDeleteAll(entries);
}

void TestPreviewLists::albumPictureRowHeight_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("height");
    // Fitted to the column as in the next row, the picture would be 398 x 199 and the row 201
    // high; the limit on the area stops it earlier, at 160.
    QTest::newRow("1000x500 at 400: area limit") << QSize(1000, 500) << 400 << 160;
    // Two pixels of the column are not for the picture: 298 wide gives 149 high, and the same two
    // pixels added make 151. The small picture below is not enlarged, so its row is 50 + 2.
    QTest::newRow("1000x500 at 300: scaled to fit") << QSize(1000, 500) << 300 << 151;
    QTest::newRow("small picture kept") << QSize(100, 50) << 300 << 52;
    // A negative size means that no thumbnail is set at all, while the 0 x 0 of the last row sets
    // a null pixmap. The two cases get different heights.
    QTest::newRow("not loaded yet") << QSize(-1, -1) << 300 << 22;
    QTest::newRow("not loaded, narrow column") << QSize(-1, -1) << 15 << 15;
    QTest::newRow("empty picture") << QSize(0, 0) << 300 << 7;
}

void TestPreviewLists::albumPictureRowHeight()
{
    QFETCH(QSize, picture);
    QFETCH(int, column);
    QFETCH(int, height);
    vq::AlbumPreviewData entry(1, false, QStringLiteral("images/a.png"));
    if (picture.width() >= 0)
        entry.setThumbnail(new QPixmap(picture));
    QList<vq::AlbumPreviewData *> entries{&entry};
    bool selfEdit = false;
    vq::AlbumPreviewModel model(&entries, &selfEdit, &table);
    table.setModel(&model);
    // The headers would raise smaller sections to their minimum, which hides heights such as 7 and
    // the column width of 15.
    table.verticalHeader()->setMinimumSectionSize(1);
    table.horizontalHeader()->setMinimumSectionSize(1);
    table.setColumnWidth(1, column);
    model.updateRowHeight(0);
    QCOMPARE(table.rowHeight(1), height);
    QCOMPARE(table.rowHeight(2), 39);
    table.setModel(nullptr);
    // The entry lives on the stack, so the list is emptied and not deleted.
    entries.clear();
}

// An empty list still has one row and three columns and takes a refresh of its labels. A video
// entry has a picture from the start, although the test writes no such file, and still has one of
// 64 x 64 after it is marked as missing.
void TestPreviewLists::albumRows()
{
    QList<vq::AlbumPreviewData *> entries;
    bool selfEdit = false;
    vq::AlbumPreviewModel model(&entries, &selfEdit, &table);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 3);
    model.refreshLabels();
    QVERIFY(!model.data(model.index(0, 1)).isValid());
    vq::AlbumPreviewData video(4, false, QStringLiteral("video/v.webm"), QStringLiteral("video"));
    QVERIFY(video.thumbnail() && !video.thumbnail()->isNull());
    QVERIFY(!video.isMissing());
    video.setMissing();
    QVERIFY(video.isMissing());
    QCOMPARE(video.thumbnail()->size(), QSize(64, 64));
}

void TestPreviewLists::albumRename_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("warned");
    QTest::newRow("new caption") << "" << "3#Řeka" << "3#Řeka" << false;
    QTest::newRow("own index again") << "" << "3#Most 2" << "3#Most 2" << false;
    // Index 1 belongs to "1#Les", so the rename is refused with a warning and the old name stays.
    // The row above gives the member its own index 3 again, which is no duplicate.
    QTest::newRow("index of another member") << "" << "1#Řeka" << "3#Most" << true;
    QTest::newRow("another user's row") << "jiny" << "3#Řeka" << "3#Most" << false;
}

// Sends a typed caption, index included, to the label of the second member and checks that the
// database, the entry and the label agree afterwards, whether the rename was taken or refused.
void TestPreviewLists::albumRename()
{
    QFETCH(QString, owner);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, warned);
    const int first = addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QString());
    const int renamed = addItem(QStringLiteral("image"), QStringLiteral("3#Most"), owner);
    QVERIFY(first > 0 && renamed > 0);
    QList<vq::AlbumPreviewData *> entries;
    for (int id : {first, renamed}) {
        const vq::FileItem row = vq::VarnelFile::getItem(id);
        entries << new vq::AlbumPreviewData(id, false, row.src);
        entries.last()->name = row.name;
        entries.last()->createdBy = row.createdBy;
    }
    bool selfEdit = false;
    vq::AlbumPreviewModel model(&entries, &selfEdit, &table);
    table.setModel(&model);
    model.sortEntries();
    // Sorted, "1#Les" is entry 0 and "3#Most" entry 1, so the caption to rename is in row 3 * 1 +
    // 2 = 5.
    auto *label = qobject_cast<vq::EditableWidget *>(table.indexWidget(model.index(5, 1)));
    QVERIFY(label);
    // Another user's caption does not turn into an edit; the refusal of the
    // title is checked below all the same.
    QCOMPARE(label->isEditable(), owner.isEmpty());
    vqtest::ModalAnswerer answerer;
    // Raises the signal as the editor would after Return. Within one thread the call returns after
    // the model has handled it, so the answerer has to stand ready for the warning beforehand and
    // the checks can follow at once.
    QMetaObject::invokeMethod(label, "textChange", Q_ARG(QString, typed));
    QCOMPARE(answerer.sawText(QStringLiteral("Chyba - duplicitní index.")), warned);
    QCOMPARE(storedName(renamed), stored);
    QCOMPARE(entries.at(1)->name, stored);
    QCOMPARE(label->text(), vq::albumCaption(stored));
    QVERIFY(!selfEdit);
    table.setModel(nullptr);
    qDeleteAll(entries);
}

// A jump is captioned by the page it leads to: its own name holds the index "4#" and no more, the
// label shows the page name "Úvod", and the editor offers both together as "4#Úvod".
void TestPreviewLists::albumJumpRename()
{
    const int target = title->pageIdByOrd(1);
    QVERIFY(target > 0);
    QVERIFY(title->setPageName(target, QStringLiteral("Úvod")));
    const int jump = addItem(QStringLiteral("jump"), QStringLiteral("4#"), QString(), -1, QStringLiteral("1"));
    QVERIFY(jump > 0);
    QList<vq::AlbumPreviewData *> entries{new vq::AlbumPreviewData(jump, false, QStringLiteral("1"),
                                                                   QStringLiteral("jump"))};
    entries.first()->name = QStringLiteral("4#");
    QString key;
    QVERIFY(vq::AlbumPreviewModel::indexKey(entries.first(), &key));
    QCOMPARE(key, QStringLiteral("4"));
    QCOMPARE(vq::AlbumPreviewModel::labelText(entries.first()), QStringLiteral("Úvod"));
    QCOMPARE(vq::AlbumPreviewModel::editText(entries.first()), QStringLiteral("4#Úvod"));
    bool selfEdit = false;
    vq::AlbumPreviewModel model(&entries, &selfEdit, &table);
    table.setModel(&model);
    model.sortEntries();
    auto *label = qobject_cast<vq::EditableWidget *>(table.indexWidget(model.index(2, 1)));
    QVERIFY(label);
    // The typed text is split at the index: "5#" goes into the item's row and "Intro" becomes the
    // name of the page.
    QMetaObject::invokeMethod(label, "textChange", Q_ARG(QString, QStringLiteral("5#Intro")));
    QCOMPARE(storedName(jump), QStringLiteral("5#"));
    QCOMPARE(title->pageName(target), QStringLiteral("Intro"));
    QCOMPARE(label->text(), QStringLiteral("Intro"));
    table.setModel(nullptr);
    qDeleteAll(entries);
}

// --- media entries

void TestPreviewLists::mediaCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("albumId");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("editText");
    QTest::newRow("plain name") << "Most" << -1 << "" << "Most" << true << "Most";
    QTest::newRow("no name") << "" << -1 << "" << "Bez popisku" << true << "";
    // The index prefix is hidden just for members of an album; with an albumId of -1 the same
    // "3#Most" is an ordinary name and is shown whole.
    QTest::newRow("album member") << "3#Most" << 2 << "" << "Most" << true << "Most";
    QTest::newRow("album member without index") << "Most" << 2 << "" << "Most" << true << "Most";
    QTest::newRow("# outside an album") << "3#Most" << -1 << "" << "3#Most" << true << "3#Most";
    QTest::newRow("another user's item") << "Most" << -1 << "jiny" << "Most" << false << "";
    QTest::newRow("the user's own item") << "Most" << -1 << "ucitel" << "Most" << true << "Most";
}

void TestPreviewLists::mediaCaption()
{
    QFETCH(QString, name);
    QFETCH(int, albumId);
    QFETCH(QString, owner);
    QFETCH(QString, shown);
    QFETCH(bool, editable);
    QFETCH(QString, editText);
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    QList<vq::MediaPreviewData *> entries{
        new vq::MediaPreviewData(7, QStringLiteral("image"), false, QStringLiteral("images/a.png"), name, albumId,
                                 owner)};
    vq::MediaPreviewModel model(&entries, &table);
    table.setModel(&model);
    model.updateNameWidget(0);
    vq::EditableWidget *widget = model.nameWidget(0);
    QVERIFY(widget);
    QCOMPARE(widget->text(), shown);
    QCOMPARE(widget->isEditable(), editable);
    if (editable) {
        QWidget window;
        widget->slot_edit();
        QCOMPARE(widget->editor()->text(), editText);
        // The first call closes the open editor and says so; the second finds none open and
        // returns false.
        QVERIFY(model.cancelNameEditing());
        QVERIFY(!model.cancelNameEditing());
    }
    table.setModel(nullptr);
    qDeleteAll(entries);
}

// The editor of a media entry does not show the index, so the typed "Řeka" comes without one. The
// model puts the old prefix back and stores "3#Řeka"; without it the picture would lose its place
// in the album.
void TestPreviewLists::mediaRenameKeepsAlbumIndex()
{
    const int id = addItem(QStringLiteral("image"), QStringLiteral("3#Most"), QString(), 2);
    QVERIFY(id > 0);
    QList<vq::MediaPreviewData *> entries{new vq::MediaPreviewData(vq::VarnelFile::getItem(id))};
    QCOMPARE(entries.first()->albumId, 2);
    vq::MediaPreviewModel model(&entries, &table);
    table.setModel(&model);
    model.updateNameWidget(0);
    QMetaObject::invokeMethod(model.nameWidget(0), "textChange", Q_ARG(QString, QStringLiteral("Řeka")));
    QCOMPARE(storedName(id), QStringLiteral("3#Řeka"));
    table.setModel(nullptr);
    qDeleteAll(entries);
}

void TestPreviewLists::mediaDragData_data()
{
    // A cell is a QPoint of column and row: {1, 5} is the content column in row 5, the caption of
    // the second entry.
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("thumbnail and caption of one entry")
        << QList<QPoint>{{1, 1}, {1, 2}} << QStringList{"i57"};
    QTest::newRow("two entries") << QList<QPoint>{{1, 1}, {1, 5}} << QStringList{"i12", "i57"};
    QTest::newRow("nothing") << QList<QPoint>() << QStringList();
}

void TestPreviewLists::mediaDragData()
{
    QFETCH(QList<QPoint>, cells);
    QFETCH(QStringList, tokens);
    QList<vq::MediaPreviewData *> entries{
        new vq::MediaPreviewData(57, QStringLiteral("image"), false, QStringLiteral("a.png"), QString(), -1, QString()),
        new vq::MediaPreviewData(12, QStringLiteral("audio"), false, QStringLiteral("b.mp3"), QString(), -1, QString())};
    vq::MediaPreviewModel model(&entries, &table);
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.mimeTypes(), QStringList{QStringLiteral("application/Folvex.objects")});
    // Only the content column outside the spacer rows can be dragged.
    QVERIFY(model.flags(model.index(1, 1)) & Qt::ItemIsDragEnabled);
    QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsDragEnabled);
    QVERIFY(!(model.flags(model.index(3, 1)) & Qt::ItemIsDragEnabled));
    QVERIFY(!(model.flags(model.index(1, 0)) & Qt::ItemIsDragEnabled));
    QVERIFY(!(model.flags(model.index(1, 2)) & Qt::ItemIsDragEnabled));
    QModelIndexList indexes;
    for (const QPoint &cell : cells)
        indexes << model.index(cell.y(), cell.x());
    std::unique_ptr<QMimeData> mime(model.mimeData(indexes));
    QCOMPARE(mime->formats(), QStringList{QStringLiteral("application/Folvex.objects")});
    const QByteArray payload = mime->data(QStringLiteral("application/Folvex.objects"));
    // Splitting an empty text would give one empty token instead of none, so the empty selection
    // is handled apart.
    QStringList written = payload.isEmpty() ? QStringList() : QString::fromLatin1(payload).split(QLatin1Char(';'));
    written.sort();
    QCOMPARE(written, tokens);
    // The payload also goes through the parser used for drops, so writer and reader have to agree
    // on the format. Both lists are sorted because the order of the tokens is not part of the
    // check.
    QStringList read;
    for (const vq::DroppedObject &object : vq::parseDroppedObjects(payload))
        read << QString(object.kind) + QString::number(object.id);
    read.sort();
    QCOMPARE(read, tokens);
    qDeleteAll(entries);
}

QTEST_MAIN(TestPreviewLists)
#include "tst_previewlists.moc"
