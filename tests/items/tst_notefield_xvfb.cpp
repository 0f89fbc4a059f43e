// Notes typed on the page and answer fields in the program's own window on a
// real X display, driven with xdotool as a user would: the text tool puts a
// note on the page and opens it for typing, a click beside it saves what was
// typed; a field keeps its answer across page turns, a page script reads it,
// and the property dialog colours the field.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/EditableTextItem.h"
#include "items/ScriptItem.h"
#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

// The tests share one window and one title with two pages, and rows added by one test remain for
// the next. Mouse and keys go through the X server, so each step waits for its effect before the
// next is sent.
class TestNoteFieldXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noteTypedOnThePage();
    void answerFieldKeepsTyping();
    void fieldBackgroundFromTheDialog();

private:
    QPoint globalOf(const QPointF &scenePos) const;
    bool clickAt(const QPointF &scenePos, QString *problem) const;
    bool drag(const QPointF &from, const QPointF &to, QString *problem) const;
    bool typeText(const QString &text, QString *problem) const;
    bool key(const QString &name, QString *problem) const;
    // Page Down and Page Up, each waited for.
    void turnPageAndBack();
    // A row on the first page; a script item's text is its src.
    int insertRow(const QString &type, const QRect &box, const QString &src = QString());
    // Waits for the current page to hold the item and returns null after the timeout or when the
    // item is of another class. Tests call it again after a page turn, because a pointer taken
    // before may belong to a page no longer shown.
    template <class Item>
    Item *shown(int id) const
    {
        Item *item = nullptr;
        vqtest::waitUntil([&]() {
            item = window->pageScene() ? dynamic_cast<Item *>(window->pageScene()->getFileItemById(id)) : nullptr;
            return item != nullptr;
        });
        return item;
    }

    // Holds -1 until initTestCase has opened the title; insertRow puts its rows on this page.
    int firstPage = -1;
    const int secondPage = 2000;
};

void TestNoteFieldXvfb::initTestCase()
{
    QString problem;
    // The message boxes are read with the Tesseract data the program reads
    // from "../tessdata".
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    QVERIFY(openTitleWindow(QStringLiteral("poznamky"), QStringLiteral("Poznamky")));
    QVERIFY(vqtest::addPage(secondPage, 2, 0, false, QString()));
    // The page was added after the title was opened, so the cached page list is read again before
    // a test turns to it.
    vq::openTitle->reloadPageCache();
    firstPage = vq::openTitle->activePageId();
    trigger("actionZoom100");
    // At scale 1 a distance in the scene equals the same number of screen pixels, which the drags
    // and clicks count on.
    VQ_WAIT_VERIFY(window->view()->transform().m11() == 1.0, QStringLiteral("zoom not 100 %"));
}

QPoint TestNoteFieldXvfb::globalOf(const QPointF &scenePos) const
{
    // Goes from scene to viewport to screen, since xdotool takes screen positions. It is worked
    // out at each use, so scrolling in between does no harm.
    return window->view()->viewport()->mapToGlobal(window->view()->mapFromScene(scenePos));
}

bool TestNoteFieldXvfb::clickAt(const QPointF &scenePos, QString *problem) const
{
    const QPoint at = globalOf(scenePos);
    // With --sync xdotool waits until the pointer has moved, so the button is not pressed at the
    // old place. A failed move skips the click.
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y())},
                          problem)
           && vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, problem);
}

bool TestNoteFieldXvfb::drag(const QPointF &from, const QPointF &to, QString *problem) const
{
    const QPoint start = globalOf(from);
    if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
                         QString::number(start.y())},
                        problem)
        || !vqtest::runXdo({QStringLiteral("mousedown"), QStringLiteral("1")}, problem))
        return false;
    // Twenty small moves give the program a run of mouse moves as from a hand. From (100, 100) to
    // (320, 170) each step is 11 by 3.5 pixels.
    for (int i = 1; i <= 20; ++i) {
        // Each point is taken from the start, so rounding does not add up, and the last step lands
        // on the end point. Dividing by 20.0 matters: with whole numbers every step but the last
        // would be 0.
        const QPoint at = globalOf(from + (to - from) * (i / 20.0));
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}, problem))
            return false;
    }
    return vqtest::runXdo({QStringLiteral("mouseup"), QStringLiteral("1")}, problem);
}

bool TestNoteFieldXvfb::typeText(const QString &text, QString *problem) const
{
    // The keys go to whatever has the focus, 60 ms apart, so callers first wait for the focus to
    // be in the right place.
    return vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}, problem);
}

bool TestNoteFieldXvfb::key(const QString &name, QString *problem) const
{
    // The key reaches the active window, so the program's window is brought forward first.
    // --clearmodifiers keeps a held Shift or Ctrl from changing it.
    window->activateWindow();
    vqtest::waitUntil([this]() { return window->isActiveWindow(); });
    return vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name}, problem);
}

void TestNoteFieldXvfb::turnPageAndBack()
{
    QString problem;
    QVERIFY2(key(QStringLiteral("Next"), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == secondPage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
    QVERIFY2(key(QStringLiteral("Prior"), &problem), qPrintable(problem));
    // The title and the scene both have to name the first page; the title's page number alone
    // would not show that the scene has followed.
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == firstPage && window->varnelScene()
                       && window->varnelScene()->pageId() == firstPage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
}

// Inserts a row, commits it and has the page loaded again so that the item appears. Tests fetch
// their items after the last insert, as the reload may replace them. A failed insert is logged and
// gives -1.
int TestNoteFieldXvfb::insertRow(const QString &type, const QRect &box, const QString &src)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                 "script, angle, created_by) values(?, ?, ?, ?, ?, ?, 112, ?, '', '', 0, 'ucitel')"));
    query.addBindValue(firstPage);
    query.addBindValue(type);
    query.addBindValue(box.x());
    query.addBindValue(box.y());
    query.addBindValue(box.width());
    query.addBindValue(box.height());
    query.addBindValue(src);
    if (!query.exec()) {
        qWarning("insert: %s", qPrintable(query.lastError().text()));
        return -1;
    }
    const int id = query.lastInsertId().toInt();
    vq::openTitle->commitChanges();
    window->resetActivePage(false);
    return id;
}

void TestNoteFieldXvfb::noteTypedOnThePage()
{
    QString problem;
    window->graphicsToolBarObj->selectTool(2);
    QVERIFY2(drag(QPointF(100, 100), QPointF(320, 170), &problem), qPrintable(problem));
    QStringList rows;
    // The assignment sits inside the condition, so rows keeps the last answer for the failure
    // text. Skipping empty parts makes an empty answer count as no row instead of one.
    VQ_WAIT_VERIFY((rows = readBack(QStringLiteral("select id || '|' || prev_img from items where type = 'note';"))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                           .size()
                       == 1,
                   QStringLiteral("note rows: ") + rows.join(QLatin1Char(',')));
    const QStringList fields = rows.first().split(QLatin1Char('|'));
    QCOMPARE(fields.value(1), QStringLiteral("N"));
    const int id = fields.value(0).toInt();
    vq::EditableTextItem *note = shown<vq::EditableTextItem>(id);
    QVERIFY2(note, "the note is not on the page");
    // Both are needed before typing: without the focus the keys would go elsewhere.
    VQ_WAIT_VERIFY(note->isEditing() && note->hasFocus(), QStringLiteral("the note is not open for typing"));

    QVERIFY2(typeText(QStringLiteral("Ahoj"), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(note->toPlainText().contains(QStringLiteral("Ahoj")), note->toPlainText());
    // A click on the page beside the note ends typing and saves.
    QVERIFY2(clickAt(QPointF(600, 450), &problem), qPrintable(problem));
    // The database is read after editing has ended, since the text is saved at that point.
    VQ_WAIT_VERIFY(!note->isEditing(), QStringLiteral("the note is still open for typing"));
    QVERIFY(readBack(QStringLiteral("select src from items where id = %1;").arg(id))
                .contains(QStringLiteral("Ahoj")));

    turnPageAndBack();
    note = shown<vq::EditableTextItem>(id);
    QVERIFY2(note, "the note is not on the page again");
    QVERIFY2(note->toPlainText().contains(QStringLiteral("Ahoj")), qPrintable(note->toPlainText()));
    QVERIFY(!note->isEditing());
}

void TestNoteFieldXvfb::answerFieldKeepsTyping()
{
    const int fieldId = insertRow(QStringLiteral("textfield"), QRect(100, 300, 200, 30));
    QVERIFY(fieldId > 0);
    // The script names the field by its id, so the field has to be inserted first. With id 12 the
    // text is "q.alert(q.getTextField(12));".
    const int scriptId = insertRow(QStringLiteral("script"), QRect(400, 300, 40, 40),
                                   QStringLiteral("q.alert(q.getTextField(%1));").arg(fieldId));
    QVERIFY(scriptId > 0);
    vq::TextFieldItem *field = shown<vq::TextFieldItem>(fieldId);
    QVERIFY2(field, "the field is not on the page");
    QString problem;
    // The window is shared with the note test, which selected tool 2, so the tool is set again
    // before the click.
    window->graphicsToolBarObj->selectTool(0);
    QVERIFY2(clickAt(field->sceneBoundingRect().center(), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(field->lineEdit()->hasFocus(), QStringLiteral("the field has no focus"));
    QVERIFY2(typeText(QStringLiteral("Praha"), &problem), qPrintable(problem));
    VQ_WAIT_COMPARE(field->lineEdit()->text(), QStringLiteral("Praha"));

    // A click beside the field gives the page keys back to the page.
    QVERIFY2(clickAt(QPointF(600, 500), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!field->lineEdit()->hasFocus(), QStringLiteral("the field keeps the focus"));
    turnPageAndBack();
    field = shown<vq::TextFieldItem>(fieldId);
    QVERIFY2(field, "the field is not on the page again");
    QCOMPARE(field->lineEdit()->text(), QStringLiteral("Praha"));
    // Nothing of it is written to the title.
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where src like '%Praha%' "
                                     "or script like '%Praha%' or prop like '%Praha%';")),
             QStringLiteral("0"));

    // The page script's message box, read from the screen.
    auto *script = shown<vq::ScriptItem>(scriptId);
    QVERIFY2(script, "the script item is not on the page");
    // The message box blocks the script's call while it is open, so a timer started beforehand
    // looks for it and reads it from inside the box's own event loop.
    QString read;
    QString lastSeen = QStringLiteral("no message box");
    QTimer reader;
    reader.setInterval(200);
    QElapsedTimer clock;
    clock.start();
    connect(&reader, &QTimer::timeout, [&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // No box yet: the timer keeps looking until the wait time is over, then stops so that the
        // wait after the script can end.
        if (!box) {
            if (clock.elapsed() > vqtest::waitMs)
                reader.stop();
            return;
        }
        lastSeen = QStringLiteral("a box with no text read");
        QString text;
        if (box->isVisible() && vq::ocrText(&text, box->grab().toImage(), "eng", nullptr, false)) {
            lastSeen = text.simplified();
            // A box read too early may give partial text, so reading repeats until the answer
            // appears or time runs out. Either way the box is then accepted, because doAction
            // cannot return while it is open.
            if (lastSeen.contains(QStringLiteral("Praha")) || clock.elapsed() > vqtest::waitMs) {
                read = lastSeen;
                reader.stop();
                box->accept();
            }
        }
    });
    reader.start();
    script->doAction(true);
    // An idle timer means the box was read or the time ran out. lastSeen tells which stage was
    // reached.
    VQ_WAIT_VERIFY(!reader.isActive(), lastSeen);
    QVERIFY2(read.contains(QStringLiteral("Praha")), qPrintable(lastSeen));
}

void TestNoteFieldXvfb::fieldBackgroundFromTheDialog()
{
    const int fieldId = insertRow(QStringLiteral("textfield"), QRect(100, 400, 200, 30));
    vq::TextFieldItem *field = shown<vq::TextFieldItem>(fieldId);
    QVERIFY2(field, "the field is not on the page");
    vqtest::ModalAnswerer answerer;
    // Set once the labelled button is found visible, so a missing button is reported as such and
    // not as a wrong colour later.
    bool choseColour = false;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return int(QDialog::Rejected);
        // The button beside "Barva pozadí:", as a user presses it.
        auto *label = prop->findChild<QLabel *>(QStringLiteral("labelBgColor"));
        auto *button = prop->findChild<QAbstractButton *>(QStringLiteral("butBgColor"));
        if (!label || !button || label->text() != QStringLiteral("Barva pozadí:") || label->isHidden()
            || button->isHidden())
            return int(QDialog::Rejected);
        choseColour = true;
        // The click opens the colour choice inside the dialog. It is answered with the colour
        // pushed below, which is why that push has to come before editProp.
        button->click();
        return int(QDialog::Accepted);
    });
    answerer.pushValue(QColor(0, 200, 0));
    field->editProp();
    QVERIFY2(choseColour, "no visible button \"Barva pozadí\"");
    // The stored text has alpha first and lower-case digits: 200 is c8 in hexadecimal, so the
    // green (0, 200, 0) becomes #ff00c800.
    QCOMPARE(readBack(QStringLiteral("select brush_color from items where id = %1;").arg(fieldId)),
             QStringLiteral("#ff00c800"));
    field = shown<vq::TextFieldItem>(fieldId);
    QVERIFY(field);
    VQ_WAIT_COMPARE(field->lineEdit()->palette().color(QPalette::Base), QColor(0, 200, 0));
    // The page shows it inside the field.
    const QRect onView = window->view()->mapFromScene(field->sceneBoundingRect()).boundingRect();
    // Four pixels are cut from each side to leave out the field's frame.
    const QImage shot = window->view()->viewport()->grab(onView.adjusted(4, 4, -4, -4)).toImage();
    // The field was inserted without text, so its middle shows plain ground. The check accepts
    // green from 181 to 219 and red and blue below 20.
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    QVERIFY2(qAbs(middle.green() - 200) < 20 && middle.red() < 20 && middle.blue() < 20,
             qPrintable(middle.name()));
}

QTEST_MAIN(TestNoteFieldXvfb)
#include "tst_notefield_xvfb.moc"
