// The shape property dialogs in the program's own main window on a real X
// display, with the rows read back by sqlite3 after a save: the rectangle's
// dialog as the user sees it, with its help page on F1; a width typed about
// the chosen point; the line turned by its angle; a group resized about a
// corner; and Zrušit on every dialog, which writes nothing.

#include "ModalAnswerer.h"
#include "FakeAssistant.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The values are the row ids that initTestCase inserts, so the order here must follow the rows
// there: pathId is 8, the curve, and memberA and memberB are 9 and 10, the two rectangles in the
// group.
enum ShapePropsXvfbId { rectId = 1, lineId, ellipseId, polyId, polylineId, arcId, pointId, pathId, memberA, memberB };
const int shapePropsGroupId = 5;

// Small letters and digits only, without accents: OCR reads accents and
// punctuation less surely than letters.
QString shapePropsPlain(const QString &text)
{
    // Form D splits an accented letter into the plain letter and a combining mark. The mark is
    // neither letter nor number, so the loop drops it along with spaces and dots: "Barva výplně"
    // becomes "barvavyplne".
    const QString decomposed = text.normalized(QString::NormalizationForm_D).toLower();
    QString plain;
    for (const QChar c : decomposed)
        if (c.isLetterOrNumber())
            plain += c;
    return plain;
}

// Types through key events, as a user would. selectAll() marks the old value so that the first key
// replaces it; without it "60" would be typed into the number already there. The box must not be
// null.
void shapePropsType(QAbstractSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Presses one of nine points numbered 0 to 8, row by row from the top left, 20 pixels apart.
// Number 5 gives (45, 25), the right middle; number 8 gives (45, 45), the bottom right corner. A
// dialog without a chooser is left as it is, so cancelWritesNothing can call this for each kind of
// item.
void shapePropsPressPoint(QWidget *dialog, int number)
{
    QWidget *chooser = dialog->findChild<QWidget *>(QStringLiteral("refPointButton"));
    if (chooser)
        QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier,
                          QPoint(5 + 20 * (number % 3), 5 + 20 * (number / 3)));
}

} // namespace

// QObject has to be the first base, as moc requires. The slots share one window and one database
// and run in the order declared: the rows are inserted once, and what a test saves stays for the
// later ones.
class TestShapePropsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rectangleDialogOnScreen();
    void widthAboutTheRightMiddle();
    void lineTurnedByItsAngle();
    void groupResizedAboutItsCorner();
    void cancelWritesNothing_data();
    void cancelWritesNothing();

private:
    QObject *item(int id) { return dynamic_cast<QObject *>(window->itemById(id)); }
    vq::ItemGroup *group() const;
    QString allRows() { return readBack(QStringLiteral("select * from items order by id; "
                                                       "select * from item_groups order by id;")); }

    vqtest::FakeAssistant viewer;
};

void TestShapePropsXvfb::initTestCase()
{
    // Skipping here skips the whole test, not just this slot. A platform set in the environment is
    // turned away even if it names xcb.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(viewer.isValid());
    viewer.usePath(true);
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("ces")}, &problem),
             qPrintable(problem));
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("tvary"), QStringLiteral("Tvary"), QStringLiteral("ucitel")));
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("insert into item_groups(id, name, layer, created_by) "
                                      "values(%1, 'dvojice', 10, 'ucitel')").arg(shapePropsGroupId)));
    const char *rows[] = {
        "(1, 'rect', 10, 20, 100, 50, 20, '#ff00ff00', '#ff000000', 1, NULL, NULL, NULL)",
        "(2, 'line', 0, 0, 100, 0, 20, NULL, '#ff000000', 3, NULL, NULL, NULL)",
        "(3, 'ellipse', 200, 200, 80, 40, 20, '#ff0000ff', '#ff000000', 1, NULL, NULL, NULL)",
        "(4, 'poly', 0, 0, 0, 0, 20, '#ffff0000', '#ff000000', 1, '300,300;360,300;330,350', NULL, NULL)",
        "(5, 'polyline', 0, 0, 0, 0, 20, NULL, '#ff000000', 2, '400,100;450,150;500,100', NULL, NULL)",
        "(6, 'arc', 600, 400, 0, 0, 20, NULL, '#ff000000', 3, '50;0;90', NULL, NULL)",
        "(7, 'point', 700, 100, 0, 0, 20, NULL, '#ffff0000', 1, NULL, NULL, NULL)",
        "(8, 'polyline', 100, 400, 0, 0, 20, NULL, '#ff000000', 2, NULL, '##PATH##10,0#20,30#40,0#', NULL)",
        "(9, 'rect', 10, 300, 60, 50, 3, '#ff00ffff', NULL, 0, NULL, NULL, 5)",
        "(10, 'rect', 51, 320, 60, 30, 3, '#ffff00ff', NULL, 0, NULL, NULL, 5)",
    };
    // Each tuple stops at group_id; its closing bracket is replaced by the page id and the author.
    // With page 3, "NULL)" becomes "NULL, 3, 'ucitel')". The replacement hits each ")" in the
    // text, so a row may hold just the final one.
    for (const char *row : rows)
        QVERIFY2(query.exec(QStringLiteral("insert into items(id, type, left, top, width, height, layer, brush_color, "
                                           "pen_color, pen_width, region, script, group_id, pg_id, created_by) "
                                           "values")
                            + QString::fromUtf8(row).replace(QLatin1String(")"), QStringLiteral(", %1, 'ucitel')"))
                                  .arg(vq::openTitle->activePageId())),
                 qPrintable(query.lastError().text()));
    // The rows went in by plain SQL after the title was opened, so the cached page has to be read
    // anew before it is shown.
    vq::openTitle->reloadPageCache();
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->itemById(pathId) && window->itemById(memberB) && group(),
                   QStringLiteral("%1 items on the scene")
                       .arg(window->varnelScene() ? window->varnelScene()->items().size() : -1));
}

// initTestCase makes a single group, so the first one found is the one meant. Null comes back
// while there is no scene or no group yet, and the wait in initTestCase relies on that.
vq::ItemGroup *TestShapePropsXvfb::group() const
{
    if (!window->varnelScene())
        return nullptr;
    for (QGraphicsItem *each : window->varnelScene()->items()) {
        if (auto *found = dynamic_cast<vq::ItemGroup *>(each))
            return found;
    }
    return nullptr;
}

void TestShapePropsXvfb::rectangleDialogOnScreen()
{
    auto *rect = dynamic_cast<vq::RectItem *>(window->itemById(rectId));
    QVERIFY(rect);
    QAction *properties = nullptr;
    for (QAction *action : rect->contextMenu()->actions()) {
        if (action->text() == QStringLiteral("Vlastnosti..."))
            properties = action;
    }
    QVERIFY(properties);
    const QString before = allRows();
    const QByteArray helpBefore = viewer.input();
    // Starts as a failure and is cleared only at the end of the callback, so both a dialog that
    // did not open and an early return are reported.
    QString problem = QStringLiteral("no dialog");
    QStringList namedWindows;
    QString read;
    QString title;
    vqtest::ModalAnswerer answers;
    // The callback runs while trigger() is still busy with the dialog. QVERIFY returns without a
    // value, which does not fit a lambda returning int, so results leave through captured
    // variables and are checked afterwards.
    answers.pushDialog([&](QWidget *dialog) {
        title = dialog->windowTitle();
        dialog->move(20, 20);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog)) {
            problem = QStringLiteral("not exposed");
            return 0;
        }
        // The name the display holds for the dialog's window.
        QString search;
        // A title search can find more than one window, so the wait ends only when the dialog's
        // own X window id is among them. It repeats because the display may learn the name some
        // time after show().
        vqtest::waitUntil([&] {
            return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^Vlastnosti položky$")},
                                     &namedWindows, &search)
                   && namedWindows.contains(QString::number(dialog->winId()));
        });
        // What the screen shows of it, read by Czech OCR.
        vqtest::waitUntil([&] {
            const QImage screen = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png")));
            if (screen.isNull())
                return false;
            const QRect place = dialog->frameGeometry();
            const QImage box = screen.copy(place).scaled(place.size() * 3, Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
            QString text;
            if (!vq::ocrText(&text, box, "ces", nullptr, false))
                return false;
            read = shapePropsPlain(text);
            return read.contains(QStringLiteral("odkryvanavrstva")) && read.contains(QStringLiteral("barvavyplne"));
        });
        // F1 has to come while the dialog is still open. The help command may reach the viewer
        // later, hence the waiting comparison further down.
        QTest::keyClick(dialog, Qt::Key_F1);
        problem.clear();
        dialog->hide();
        return int(QDialog::Rejected);
    });
    properties->trigger();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(title, QStringLiteral("Vlastnosti položky"));
    QVERIFY2(!namedWindows.isEmpty(), "no window named \"Vlastnosti položky\" on the display");
    QVERIFY2(read.contains(QStringLiteral("odkryvanavrstva")), qPrintable(read));
    VQ_WAIT_COMPARE(viewer.input(), helpBefore + vqtest::FakeAssistant::command(QStringLiteral("pages/prop.html#itemprop")));
    QCOMPARE(allRows(), before);
}

// The rectangle starts at left 10 and is 100 wide, so its right middle lies at x = 110. With that
// point held, a width of 60 gives left = 110 - 60 = 50; top 20 and height 50 stay.
void TestShapePropsXvfb::widthAboutTheRightMiddle()
{
    QObject *rect = item(rectId);
    QVERIFY(rect);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        dialog->show();
        shapePropsPressPoint(dialog, 5);
        shapePropsType(dialog->findChild<QSpinBox *>(QStringLiteral("width")), QStringLiteral("60"));
        dialog->hide();
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(rect, "editProp"));
    QCOMPARE(readBack(QStringLiteral("select left, top, width, height from items where id = %1;").arg(rectId))
                 .trimmed(),
             QStringLiteral("50|20|60|50"));
}

// The line runs from (0, 0) to (100, 0), and its width and height are the signed offsets of its
// end. At 90 degrees the end points straight up; y grows downwards, so the offsets become 0 and
// -100 while the start stays.
void TestShapePropsXvfb::lineTurnedByItsAngle()
{
    QObject *line = item(lineId);
    QVERIFY(line);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        dialog->show();
        shapePropsType(dialog->findChild<QSpinBox *>(QStringLiteral("angle")), QStringLiteral("90"));
        dialog->hide();
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(line, "editProp"));
    QCOMPARE(readBack(QStringLiteral("select left, top, width, height from items where id = %1;").arg(lineId))
                 .trimmed(),
             QStringLiteral("0|0|0|-100"));
}

// Point 8 holds the bottom right corner at (111, 350). A width of 150 then puts the left edge at
// 111 - 150 = -39, while the height keeps its 50.
void TestShapePropsXvfb::groupResizedAboutItsCorner()
{
    vq::ItemGroup *shown = group();
    QVERIFY(shown);
    // The members' box: 10..111 across, 300..350 down.
    QList<int> filled;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        dialog->show();
        // Read before anything is typed: the dialog must open with the group's own box. Its width
        // 101 is the right edge of the second member, 51 + 60 = 111, less the left edge of the
        // first, 10.
        for (const char *name : {"left", "top", "width", "height"})
            filled << dialog->findChild<QSpinBox *>(QLatin1String(name))->value();
        shapePropsPressPoint(dialog, 8);
        shapePropsType(dialog->findChild<QSpinBox *>(QStringLiteral("width")), QStringLiteral("150"));
        dialog->hide();
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(shown, "editProp"));
    QCOMPARE(filled, (QList<int>{10, 300, 101, 50}));
    const QRectF box = shown->sceneBoundingRect();
    QVERIFY2(qAbs(box.left() - (111 - 150)) <= 1 && qAbs(box.right() - 111) <= 1 && qAbs(box.top() - 300) <= 1
                 && qAbs(box.bottom() - 350) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    // The expected rows are built from the items as they stand on the scene, rounded to whole
    // numbers, in the id order of the query. Scene and database would also agree if nothing had
    // been resized, so the first box must differ from its old row.
    QStringList boxes;
    for (int id : {memberA, memberB}) {
        const QRectF r = window->itemById(id)->graphicsItem()->sceneBoundingRect();
        boxes << QStringLiteral("%1|%2|%3|%4").arg(qRound(r.x())).arg(qRound(r.y())).arg(qRound(r.width()))
                     .arg(qRound(r.height()));
    }
    // Both members grew and moved; their rows follow them.
    QVERIFY2(boxes.first() != QLatin1String("10|300|60|50"), qPrintable(boxes.first()));
    QCOMPARE(readBack(QStringLiteral("select left, top, width, height from items where id in (%1, %2) order by id;")
                          .arg(memberA)
                          .arg(memberB))
                 .trimmed()
                 .split(QLatin1Char('\n')),
             boxes);
}

void TestShapePropsXvfb::cancelWritesNothing_data()
{
    QTest::addColumn<int>("id");   // 0: the group
    QTest::newRow("rectangle") << int(rectId);
    QTest::newRow("line") << int(lineId);
    QTest::newRow("ellipse") << int(ellipseId);
    QTest::newRow("polygon") << int(polyId);
    QTest::newRow("polyline") << int(polylineId);
    QTest::newRow("arc") << int(arcId);
    QTest::newRow("point") << int(pointId);
    QTest::newRow("curve") << int(pathId);
    QTest::newRow("group") << 0;
}

void TestShapePropsXvfb::cancelWritesNothing()
{
    QFETCH(int, id);
    QObject *target = id ? item(id) : dynamic_cast<QObject *>(group());
    QVERIFY(target);
    const QString before = allRows();
    vqtest::ModalAnswerer answers;
    QString kind;
    answers.pushDialog([&](QWidget *dialog) {
        kind = QString::fromLatin1(dialog->metaObject()->className());
        dialog->show();
        shapePropsPressPoint(dialog, 8);
        // The fields are moved off their values, so that a dialog which saved despite the cancel
        // would leave a changed row behind.
        for (QSpinBox *box : dialog->findChildren<QSpinBox *>())
            box->setValue(box->value() + 3);
        for (QDoubleSpinBox *box : dialog->findChildren<QDoubleSpinBox *>())
            box->setValue(box->value() + 1.5);
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            box->toggle();
        // The button is looked up by object name first, then by its label, English or Czech. With
        // none found the callback still answers Rejected.
        QPushButton *cancel = dialog->findChild<QPushButton *>(QStringLiteral("butCancel"));
        if (!cancel) {
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("Cancel") || button->text() == QStringLiteral("Zrušit"))
                    cancel = button;
            }
        }
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        dialog->hide();
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(target, "editProp"));
    QCOMPARE(answers.shown().size(), 1);
    // The class name from moc includes the namespace, as in vq::RectProp, which tells an item's
    // own dialog from a message box.
    QVERIFY2(kind.startsWith(QLatin1String("vq::")) && kind.endsWith(QLatin1String("Prop")), qPrintable(kind));
    QCOMPARE(allRows(), before);
}

QTEST_MAIN(TestShapePropsXvfb)
#include "tst_shapeprops_xvfb.moc"
