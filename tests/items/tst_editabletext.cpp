// The note typed on the page: font and colour from its style text, typing
// opened by a double click, the HTML saved when the note loses the focus.

#include "ThreadCpuClock.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "../titledb/SqliteCli.h"
#include "TempTitleDir.h"

#include "items/EditableTextItem.h"
#include "items/TextItem.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QFontDatabase>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

// Follows a note through its editing: opened by startEditing() or a double click, typed into by
// key events sent to the scene, and ended by taking the focus away, after which the src column is
// read back. The reading uses a second connection, so a change has to be committed before it is
// compared. Row id, lock, drag mode, nesting depth and owner are varied to see when typing or
// saving is refused.
class TestEditableText : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // The row is not stored yet: styleText and noMenuKept build an item from it with id 0, while
    // addNote and the test of the deep note insert it first.
    vq::FileItem noteRow(const QString &src = QStringLiteral("<p>Pozn</p>")) const
    {
        vq::FileItem row;
        row.pgId = title->activePageId();
        row.type = QStringLiteral("note");
        row.prevImg = QStringLiteral("N");
        row.src = src;
        row.left = 40;
        row.top = 30;
        row.width = 150;
        row.height = 50;
        row.layer = 112;
        row.visible = true;
        return row;
    }

    // A stored note on the page.
    vq::EditableTextItem *addNote(bool locked = false)
    {
        // Stores the row, commits, then builds the item from what VarnelFile gives back, so the
        // item carries the row's real id. Callers check for null, which means that the insert or
        // the commit failed; the scene owns the item.
        vq::FileItem row = noteRow();
        row.locked = locked;
        const int id = title->insertItem(row, title->activePageId());
        // Committed: the sqlite3 tool reads the file on a connection of its own.
        if (id <= 0 || !title->commitChanges())
            return nullptr;
        auto *item = new vq::EditableTextItem(view, vq::VarnelFile::getItem(id));
        scene->addItem(item);
        return item;
    }

    QString storedSrc(int id) const
    {
        // hex() keeps the HTML on one output line of plain ASCII, whatever line breaks or accented
        // letters it holds: the letters "Po" come out as 506F.
        const QStringList lines = vqtest::sqliteLines(
            dir->titlePath(), QStringLiteral("select hex(src) from items where id = %1;").arg(id));
        // A missing row gives a text that no test expects, so it cannot pass for a note with empty
        // HTML.
        return lines.size() == 1 ? QString::fromUtf8(QByteArray::fromHex(lines.first().toLatin1()))
                                 : QStringLiteral("(no row)");
    }

    void typeText(const QString &text)
    {
        for (const QChar c : text) {
            // Key code 0 with a text makes the editor insert the text without taking the key for a
            // command. The scene passes the press on to its focus item, so a note has to be open
            // before this is called.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene, &press);
        }
    }

    void doubleClick(vq::EditableTextItem *item)
    {
        // Sent through the viewport, unlike the keys in typeText, so the view's drag mode and the
        // stacking of the items take part.
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Poznamky"), 800, 600));
        showPage(QSize(800, 600));
        view->show();
        // The scene takes focus items only while it is active.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene, &activate);
        QVERIFY(scene->isActive());
    }

    void cleanup() { closeTitle(); }

    void styleText_data()
    {
        // DejaVu Sans stands in for a family the machine has.
        QVERIFY(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans")));
        QTest::addColumn<QString>("penColor");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("family");
        // Taken from a fresh text item, so "unchanged" means Qt's default on the machine in use.
        // The size column uses -1 for the same purpose: QFont returns it for a font whose size was
        // not set in pixels.
        const QColor plain = QGraphicsTextItem().defaultTextColor();
        const QString plainFamily = QGraphicsTextItem().font().family();
        // The list of families is searched until one is installed, so Nonexistent is passed over.
        QTest::newRow("24 px red DejaVu Sans")
            << "font-size:24px;color:rgb(255, 0, 0);font-family:Nonexistent, DejaVu Sans" << 24
            << QColor(255, 0, 0) << "DejaVu Sans";
        QTest::newRow("blanks and empty parts")
            << " ; font-size: 17 px ;; color: rgb( 0 ,128, 9 ) ; " << 17 << QColor(0, 128, 9) << plainFamily;
        // The rows from here to the empty component hold values that are refused and leave the
        // default in place. A size has to be a positive number of pixels that fits an int
        // (99999999999 is beyond 2147483647), a colour three numbers from 0 to 255.
        QTest::newRow("size in points") << "font-size:12pt" << -1 << plain << plainFamily;
        QTest::newRow("size 0") << "font-size:0px" << -1 << plain << plainFamily;
        QTest::newRow("negative size") << "font-size:-4px" << -1 << plain << plainFamily;
        QTest::newRow("size beyond an int") << "font-size:99999999999px" << -1 << plain << plainFamily;
        QTest::newRow("hexadecimal colour") << "color:#ff0000" << -1 << plain << plainFamily;
        QTest::newRow("component of 256") << "color:rgb(256, 0, 0)" << -1 << plain << plainFamily;
        QTest::newRow("negative component") << "color:rgb(0, -1, 0)" << -1 << plain << plainFamily;
        QTest::newRow("two parts") << "color:rgb(255, 0)" << -1 << plain << plainFamily;
        QTest::newRow("four parts") << "color:rgb(255, 0, 0, 255)" << -1 << plain << plainFamily;
        QTest::newRow("empty component") << "color:rgb(255, , 0)" << -1 << plain << plainFamily;
        // Quoted names are not matched, although DejaVu Sans without quotes is, as the first row
        // shows.
        QTest::newRow("quoted families") << "font-family:'DejaVu Sans', \"DejaVu Serif\"" << -1 << plain
                                         << plainFamily;
        QTest::newRow("first listed family wins")
            << "font-family:DejaVu Serif,DejaVu Sans" << -1 << plain << "DejaVu Serif";
        QTest::newRow("prefixes are case-sensitive")
            << "Font-Size:30px;COLOR:rgb(1,2,3);Font-Family:DejaVu Serif" << -1 << plain << plainFamily;
    }

    void styleText()
    {
        QFETCH(QString, penColor);
        QFETCH(int, pixelSize);
        QFETCH(QColor, color);
        QFETCH(QString, family);
        vq::FileItem row = noteRow();
        // With id 0 the item has no row in the database; it is not added to the scene either.
        row.id = 0;
        row.penColor = penColor;
        vq::EditableTextItem item(view, row);
        QCOMPARE(item.font().pixelSize(), pixelSize);
        QCOMPARE(item.defaultTextColor(), color);
        QCOMPARE(item.font().family(), family);
        // The item goes by "text" although the row says "note". The stored row keeps its own type,
        // which typedTextIsSavedOnFocusOut checks.
        QCOMPARE(item.vq::FileItem::type, QStringLiteral("text"));
        QCOMPARE(item.pos(), QPointF(40, 30));
        QCOMPARE(item.zValue(), 112.0);
        // -1 is Qt's value for no set width: the row's width of 150 does not wrap the text.
        QCOMPARE(item.textWidth(), -1.0);
        QCOMPARE(item.toPlainText(), QStringLiteral("Pozn"));
    }

    // A note keeps no menu of its own: the text item's editing menu is made
    // when it is asked for.
    void noMenuKept()
    {
        // Counts the menus among all widgets of the application, hidden ones included. Others may
        // exist already, so the test compares before and after instead of expecting 0.
        const auto menus = []() {
            int count = 0;
            for (QWidget *widget : QApplication::allWidgets())
                count += qobject_cast<QMenu *>(widget) ? 1 : 0;
            return count;
        };
        const int before = menus();
        vq::FileItem row = noteRow();
        row.id = 0;
        // Still alive at the comparison, so a menu made by the constructor and kept by the item
        // would be counted.
        vq::EditableTextItem item(view, row);
        QCOMPARE(menus(), before);
    }

    void typedTextIsSavedOnFocusOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("Ahoj") << QStringLiteral("Ahoj");
    }

    void typedTextIsSavedOnFocusOut()
    {
        QFETCH(QString, typed);
        vq::EditableTextItem *item = addNote();
        QVERIFY(item);
        // The short form stored at first differs from the full document that toHtml() gives, so
        // the comparison after the edit shows that the row was really written.
        const QString before = storedSrc(item->id);
        QCOMPARE(before, QStringLiteral("<p>Pozn</p>"));
        item->startEditing();
        QVERIFY(item->isEditing());
        QCOMPARE(scene->focusItem(), static_cast<QGraphicsItem *>(item));
        typeText(typed);
        item->clearFocus();
        QVERIFY(!item->isEditing());
        // Once typing has ended the note can be moved and selected, and it no longer accepts the
        // focus.
        QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsFocusable));
        QVERIFY(title->commitChanges());
        const QString saved = storedSrc(item->id);
        // The item's own HTML, written even when nothing was typed.
        QCOMPARE(saved, item->toHtml());
        QCOMPARE(item->src, saved);
        // Opening a note selects the word under the click: typing replaces it.
        QCOMPARE(saved.contains(QStringLiteral("Pozn")), typed.isEmpty());
        QCOMPARE(saved.contains(QStringLiteral("Ahoj")), !typed.isEmpty());
        // The stored row stays a note.
        QCOMPARE(vqtest::sqliteLines(dir->titlePath(),
                                     QStringLiteral("select type from items where id = %1;").arg(item->id)),
                 QStringList({QStringLiteral("note")}));
    }

    // A stored note nested deeper than any editor writes shows the note in
    // its place at once, never opens for typing and keeps its row as it was.
    void tooDeepNoteShowsANote()
    {
        QString deep;
        for (int i = 0; i < 100000; ++i)
            deep += QStringLiteral("<b>");
        deep += QStringLiteral("x");
        vq::FileItem row = noteRow(deep);
        const int id = title->insertItem(row, title->activePageId());
        QVERIFY(id > 0);
        QVERIFY(title->commitChanges());
        // The work in processor time, which a loaded machine does not stretch.
        vqtest::ThreadCpuClock timer;
        timer.start();
        auto *item = new vq::EditableTextItem(view, vq::VarnelFile::getItem(id));
        scene->addItem(item);
        // The time covers both building the item and adding it to the scene, so a depth check that
        // was itself slow on 100000 nested tags would fail here too.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(item->toPlainText(), vq::TextItem::tooDeepText());
        // Both ways of opening are tried, since rowNotWrittenSavesNothing shows that they can
        // differ. A note that did open would write its replacement text over the stored HTML when
        // it loses the focus.
        item->startEditing();
        QVERIFY(!item->isEditing());
        doubleClick(item);
        QVERIFY(!item->isEditing());
        item->clearFocus();
        QVERIFY(title->commitChanges());
        QCOMPARE(storedSrc(id), deep);
    }

    void rowNotWrittenSavesNothing()
    {
        vq::EditableTextItem *stored = addNote();
        QVERIFY(stored);
        // A note built for a row that has no id yet.
        vq::FileItem row = vq::VarnelFile::getItem(stored->id);
        // A copy of the stored row with its id taken away: text saved to the original by mistake
        // would show in the comparison at the end.
        row.id = 0;
        auto *item = new vq::EditableTextItem(view, row);
        scene->addItem(item);
        item->startEditing();
        QVERIFY(!item->isEditing());
        // startEditing() refuses an item without an id, but a double click opens it. The copy has
        // the same place and layer as the stored note, and Qt puts the later added of two such
        // items on top, so the click reaches the copy.
        doubleClick(item);
        QVERIFY(item->isEditing());
        typeText(QStringLiteral("Ahoj"));
        item->clearFocus();
        QVERIFY(!item->isEditing());
        QVERIFY(title->commitChanges());
        QCOMPARE(storedSrc(stored->id), QStringLiteral("<p>Pozn</p>"));
        // The item's src stays as it was too, so the typed text exists in the shown document
        // alone.
        QCOMPARE(item->src, QStringLiteral("<p>Pozn</p>"));
    }

    void lockedNoteTypesButNeverMoves()
    {
        vq::EditableTextItem *item = addNote(true);
        QVERIFY(item);
        // Checked before, during and after typing: the end of typing leaves an unlocked note
        // movable and selectable, which must not happen to a locked one.
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        doubleClick(item);
        QVERIFY(item->isEditing());
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        item->clearFocus();
        QVERIFY(!item->isEditing());
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
    }

    void handDragModeDoesNotType()
    {
        vq::EditableTextItem *item = addNote();
        QVERIFY(item);
        view->setDragMode(QGraphicsView::ScrollHandDrag);
        doubleClick(item);
        QVERIFY(!item->isEditing());
        QVERIFY(scene->focusItem() != item);
        // The same click with the drag mode off opens the note, so the refusal above came from the
        // mode and not from a click that missed.
        view->setDragMode(QGraphicsView::NoDrag);
        doubleClick(item);
        QVERIFY(item->isEditing());
    }

    void noteOfAnotherUserIsNotWritten()
    {
        vq::EditableTextItem *item = addNote();
        QVERIFY(item);
        QSqlQuery owner;
        // The owner changes after the item was built, so the refusal has to come from the row as
        // it is stored now, not from what the item read at first.
        QVERIFY(owner.prepare(QStringLiteral("update items set created_by = ? where id = ?;")));
        owner.addBindValue(QStringLiteral("Nekdo Jiny"));
        owner.addBindValue(item->id);
        QVERIFY(owner.exec());
        QVERIFY(title->commitChanges());
        // Has to be in place before the focus is lost, because a modal message waits for an answer
        // and would hold up the test.
        vqtest::ModalAnswerer answerer;
        item->startEditing();
        QVERIFY(item->isEditing());
        typeText(QStringLiteral("Ahoj"));
        // Another user's note can be typed into; it is the saving that is refused.
        QVERIFY(item->toPlainText().contains(QStringLiteral("Ahoj")));
        item->clearFocus();
        QVERIFY(answerer.sawText(QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.")));
        // Committed so that text written in spite of the message would be visible to the second
        // connection.
        title->commitChanges();
        QCOMPARE(storedSrc(item->id), QStringLiteral("<p>Pozn</p>"));
    }
};

QTEST_MAIN(TestEditableText)
#include "tst_editabletext.moc"
