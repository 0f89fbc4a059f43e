// The pieces of the template-10 scene editor: the rotation and path option
// dialogs, the pictures with their sizes, rotation centres and file lines,
// the path points and the sprite lines of the configuration file.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"

#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10GPIBG.h"
#include "templates/tmpl10/Tmpl10GRI.h"
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10ImgOpts.h"
#include "templates/tmpl10/Tmpl10Parent.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10PathOpts.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10RotMark.h"
#include "templates/tmpl10/Tmpl10Scene.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10SpriteXml.h"
#include "player/QLabelDotDotDot.h"
#include "XmlLint.h"

#include <QAction>
#include <QApplication>
#include <QSaveFile>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace vq;

using SceneCheck = std::function<void(Tmpl10Dialog &)>;
// Test data columns keep their values in QVariant, so the function type has to be registered as a
// metatype. readAndWrite_data() relies on this to store a check function in each row.
Q_DECLARE_METATYPE(SceneCheck)

namespace {

// A host that records what the items ask of it.
class RecordingHost : public Tmpl10Parent
{
public:
    // Fixed answers and empty bodies stand in for a real editor here, so what a test observes
    // comes from the items and the scene themselves. The overrides that a test can notice are the
    // ones that count their calls.
    bool keyPressed(QKeyEvent *) override { return false; }
    void backgroundPressed(QGraphicsSceneMouseEvent *) override { ++backgroundPresses; }
    bool sceneMousePressed(QGraphicsSceneMouseEvent *) override { return false; }
    void sceneMouseMoved(QGraphicsSceneMouseEvent *) override {}
    void sceneMouseReleased() override {}
    void selectPicture(Tmpl10Img *) override {}
    void selectPoint(Tmpl10Point *) override {}
    void dragPoint(QGraphicsSceneMouseEvent *) override {}
    void editPath(Tmpl10Point *) override {}
    void handlePressed(Tmpl10GRI *, QGraphicsSceneMouseEvent *) override {}
    void handleDragged(Tmpl10GRI *, QGraphicsSceneMouseEvent *) override {}
    void setHandlesVisible(bool) override {}
    void placeHandles() override {}
    void markNearestFreePoint(double, double) override {}
    bool offerPathAttachment(Tmpl10Img *) override { return false; }
    void showPictureInfo(Tmpl10Img *) override { ++infoShown; }
    // Nothing in these tests changes currentMode, so the items always hear "click".
    QString mode() override { return currentMode; }
    int stackingFlags(Tmpl10Img *) override { return 3; }
    void bringToFront(Tmpl10Img *) override {}
    void sendToBack(Tmpl10Img *) override {}
    void on_butZoomPlus_clicked() override { ++zoomIns; }
    void on_butZoomMinus_clicked() override { ++zoomOuts; }

    QString currentMode = QStringLiteral("click");
    // The tests compare these counters with absolute values such as 1. That works because init()
    // builds a new host, with all counters at zero, for every test and every data row.
    int zoomIns = 0;
    int zoomOuts = 0;
    int backgroundPresses = 0;
    int infoShown = 0;
};

// Writes a single-coloured PNG and returns its path, so that a call can be nested where a file
// name is wanted. The folder must exist already, because QImage::save() does not create folders.
QString writePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    image.save(path, "PNG");
    return path;
}

// Builds a path from points in the order they are placed; each new point
// becomes the head, as the editor adds them.
Tmpl10Path *makePath(RecordingHost *host, QGraphicsScene *scene, const QList<QPointF> &points)
{
    // Points and lines become items of the scene, while the path object belongs to the caller;
    // each test that calls makePath() deletes its path at the end. For points A, B, C the result
    // is head = C, C.older = B, B.older = A, with two lines.
    auto *path = new Tmpl10Path;
    path->init();
    for (const QPointF &p : points) {
        auto *point = new Tmpl10Point(host, path, p.x(), p.y(), 1.0);
        scene->addItem(point);
        // The first point has no neighbour and so gets no links and no line. For later points the
        // links are set in both directions.
        if (path->head) {
            point->older = path->head;
            path->head->newer = point;
            auto *line = new QGraphicsLineItem(QLineF(point->pos(), path->head->pos()));
            scene->addItem(line);
            point->lineToOlder = line;
            // Both ends share one line item: it is the newer point's lineToOlder and the older
            // point's lineToNewer. Moving either end can therefore redraw the same line.
            path->head->lineToNewer = line;
        }
        // The head moves on last, because the block above still needs the previous head as the
        // older neighbour.
        path->head = point;
    }
    return path;
}

// Only lines that begin with "<point" in their first column are kept. A test that compares the
// result therefore also fixes that each point stands on its own line without indentation.
QStringList pointLines(const QString &sprite)
{
    QStringList lines;
    for (const QString &line : sprite.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("<point")))
            lines << line;
    }
    return lines;
}

// A title folder with an exercise folder "swf/ex" in it.
struct Exercise {
    // The temporary folder is removed with everything in it when the Exercise is destroyed. The
    // tests declare the Exercise before the dialog, so the folder outlives the dialog that works
    // in it.
    QTemporaryDir title;
    QDir folder;
    Exercise()
    {
        QDir(title.path()).mkpath(QStringLiteral("swf/ex"));
        // The images folder is a sibling of swf, two levels above the exercise folder. This is why
        // the sources in the test files begin with "../../images/".
        QDir(title.path()).mkpath(QStringLiteral("images"));
        folder = QDir(title.filePath(QStringLiteral("swf/ex")));
    }
    // The dialog opened on this folder with "tmpl10.html" reads and writes exactly this file, so
    // write() prepares its input and read() fetches its output.
    QString config() const { return folder.filePath(QStringLiteral("tmpl10_sample.xml")); }
    // The file is closed, and its bytes flushed, when the QFile leaves scope. A dialog created
    // after this call sees the complete content.
    void write(const QByteArray &bytes) const
    {
        QFile file(config());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray read() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

// A file with the given workspace attributes and body after header and task.
QByteArray sceneFile(const QByteArray &workspace, const QByteArray &body)
{
    // The arguments are inserted as raw XML, so the caller has to escape names and texts itself.
    // The header stands before the task because the reader depends on that order, as the row "task
    // before header" shows. The size 30 and the colour #445566 are checked again in the row "%2
    // and & in names".
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n<workspace " + workspace
           + " >\n<header font=\"Serif\" size=\"30\" color=\"#112233\">Nadpis</header>\n"
             "<todo color=\"#445566\" font=\"Sans\" size=\"12\">Úkol</todo>\n"
           + body + "\n</workspace>\n</template>\n";
}

// Lists the points as the picture would travel along them. For points placed in the order A, B, C,
// startAtHead = 0 gives A, B, C and any other value gives C, B, A.
QList<QPointF> travelOrder(const Tmpl10Path *path)
{
    QList<QPointF> points;
    if (path->startAtHead) {
        for (const Tmpl10Point *p = path->head; p; p = p->older)
            points << p->pos();
    } else {
        // The list is anchored at its newest point only, so the oldest one has to be found first,
        // and the links are then followed back through newer. The test of p in the loop lets a
        // path without points give an empty list.
        const Tmpl10Point *p = path->head;
        while (p && p->older)
            p = p->older;
        for (; p; p = p->newer)
            points << p->pos();
    }
    return points;
}

// Walks the editor's linked list through next; an editor without paths has a null start and gives
// 0.
int countPaths(const Tmpl10Dialog &dialog)
{
    int n = 0;
    for (const Tmpl10Path *p = dialog.editor->paths; p; p = p->next)
        ++n;
    return n;
}

// The order is that of the editor's list, which for a file just read is the order of the elements
// in the file. The checks in readAndWrite_data() index the result on that basis.
QList<Tmpl10Img *> pictureList(const Tmpl10Dialog &dialog)
{
    QList<Tmpl10Img *> list;
    for (Tmpl10Img *p = dialog.editor->pictures; p; p = p->next)
        list << p;
    return list;
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function, and again for every data
// row. No folder, host or scene is carried over from one row to the next. A slot whose name ends
// in _data supplies the rows for the slot of the same name.
class TestTmpl10Scene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rotationDialogAtTheCentre();
    void rotationDialogOffersTheClick();
    void rotationDialogValidity();
    void pathDialogRoles_data();
    void pathDialogRoles();
    void pathDialogSpeeds_data();
    void pathDialogSpeeds();

    void pictureSizes_data();
    void pictureSizes();
    void unloadablePictureShowsNothing();
    void rotationCentreFollowsTheSize();
    void imageLines_data();
    void imageLines();
    void flagActionsExcludeRotation();
    void doubleClickSetsAndRemovesRotation();
    void samePictureStoredOnce();
    void imageSrcOfTitleFiles();

    void nearestPointPrefersTheHead();
    void snapBringsThePictureBack();
    void movingAPointMovesItsLinesAndPicture();
    void pointKeepsItsScreenSize();
    void spriteLines_data();
    void spriteLines();
    void ctrlWheelZooms();
    void rotationMarkDrawing();

    void newExerciseMatchesTheFixture();
    void readAndWrite_data();
    void readAndWrite();
    void travelOrderAfterAStartSwitch();
    void moveModeDropsStartAll();
    void modeWarning_data();
    void modeWarning();
    void failedWriteKeepsTheDialogOpen();

private:
    // These are pointers so that init() can build new objects for each run, although one instance
    // of the class serves all the tests.
    QTemporaryDir *dir = nullptr;
    RecordingHost *host = nullptr;
    Tmpl10Scene *scene = nullptr;
};

void TestTmpl10Scene::init()
{
    dir = new QTemporaryDir;
    // The host has to exist before the scene, which receives it as a constructor argument.
    host = new RecordingHost;
    scene = new Tmpl10Scene(host);
}

void TestTmpl10Scene::cleanup()
{
    // Reverse order of creation: deleting the scene also destroys the items still in it, and both
    // the scene and its items were given the host. The folder with the picture files goes last.
    delete scene;
    delete host;
    delete dir;
}

// The first pair of numbers is the present rotation centre, the second the spot that was clicked.
// Here both are (30, 20), so there is nothing to change to: the set button is hidden and OK takes
// the focus.
void TestTmpl10Scene::rotationDialogAtTheCentre()
{
    Tmpl10ImgOpts dialog(nullptr, 30, 20, 30, 20);
    dialog.show();
    // hasFocus() is true only in the active window, so the dialog must really be on screen before
    // the focus is checked.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení rotace"));
    QCOMPARE(dialog.ui->rot_dx->text(), QStringLiteral("30"));
    QCOMPARE(dialog.ui->rot_dy->text(), QStringLiteral("20"));
    QVERIFY(dialog.ui->checkBox->isChecked());
    QVERIFY(dialog.ui->butSet->isHidden());
    QVERIFY(dialog.ui->butOK->hasFocus());
    QVERIFY(dialog.ui->butOK->isEnabled());
}

// The present centre (50, 25) differs from the clicked spot (12.5, 40). The fields keep the old
// values at first, and the click is only offered on the button, which takes the focus.
void TestTmpl10Scene::rotationDialogOffersTheClick()
{
    Tmpl10ImgOpts dialog(nullptr, 50, 25, 12.5, 40);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.ui->rot_dx->text(), QStringLiteral("50"));
    QCOMPARE(dialog.ui->butSet->text(), QStringLiteral("Změnit na 12.5, 40"));
    QVERIFY(dialog.ui->butSet->hasFocus());
    // The button copies the offered spot into the two fields. rotationCentre() then returns the
    // new values without the dialog having been accepted.
    QTest::mouseClick(dialog.ui->butSet, Qt::LeftButton);
    QCOMPARE(dialog.ui->rot_dx->text(), QStringLiteral("12.5"));
    QCOMPARE(dialog.ui->rot_dy->text(), QStringLiteral("40"));
    QCOMPARE(dialog.rotationCentre(), QPointF(12.5, 40));
}

// OK depends on the text of the fields only while the check box is on. Switching rotation off
// makes even "abc" acceptable, and switching it on again judges the same text anew.
void TestTmpl10Scene::rotationDialogValidity()
{
    Tmpl10ImgOpts dialog(nullptr, 50, 25, 50, 25);
    dialog.ui->rot_dx->clear();
    QVERIFY(!dialog.ui->butOK->isEnabled());
    dialog.ui->rot_dx->setText(QStringLiteral("abc"));
    QVERIFY(!dialog.ui->butOK->isEnabled());
    dialog.ui->checkBox->setChecked(false);
    QVERIFY(dialog.ui->butOK->isEnabled());
    QVERIFY(!dialog.ui->rot_dx->isEnabled());
    QVERIFY(!dialog.ui->rot_dy->isEnabled());
    // Text that is no number counts as 0 on its own axis, while the other axis keeps its value:
    // "abc" and 25 give (0, 25).
    QCOMPARE(dialog.rotationCentre(), QPointF(0, 25));
    dialog.ui->checkBox->setChecked(true);
    QVERIFY(!dialog.ui->butOK->isEnabled());
    dialog.ui->rot_dx->setText(QStringLiteral("7"));
    QVERIFY(dialog.ui->butOK->isEnabled());
    QTest::mouseClick(dialog.ui->butOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Role 0 is the start of a path, 1 its end and -1 a point between them. For a middle point both
// radio buttons are disabled and unchecked, yet OK still leaves isEnd at 1, so isEnd tells start
// from end only for the two outer roles.
void TestTmpl10Scene::pathDialogRoles_data()
{
    QTest::addColumn<int>("endRole");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("startChecked");
    QTest::addColumn<bool>("endChecked");
    QTest::addColumn<int>("isEnd");
    QTest::newRow("start") << 0 << true << true << false << 0;
    QTest::newRow("end") << 1 << true << false << true << 1;
    QTest::newRow("middle") << -1 << false << false << false << 1;
}

void TestTmpl10Scene::pathDialogRoles()
{
    QFETCH(int, endRole);
    QFETCH(bool, enabled);
    QFETCH(bool, startChecked);
    QFETCH(bool, endChecked);
    QFETCH(int, isEnd);
    Tmpl10PathOpts dialog(Tmpl10SpeedSlow, endRole, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti cesty"));
    QCOMPARE(dialog.ui->rbStart->isEnabled(), enabled);
    QCOMPARE(dialog.ui->rbEnd->isEnabled(), enabled);
    QCOMPARE(dialog.ui->rbStart->isChecked(), startChecked);
    QCOMPARE(dialog.ui->rbEnd->isChecked(), endChecked);
    QTest::mouseClick(dialog.ui->butOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.isEnd, isEnd);
    // The combo box was not touched, so accepting the dialog hands back the speed it was opened
    // with.
    QCOMPARE(dialog.speed, int(Tmpl10SpeedSlow));
}

// Each row ties together the Czech label of the opening speed, the label chosen next, the constant
// that choice stands for and the English word written to the file. Over the three rows each speed
// is once the opening value and once the chosen one.
void TestTmpl10Scene::pathDialogSpeeds_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("written");
    QTest::newRow("new path") << int(Tmpl10SpeedNormal) << "Normální" << "Rychlá" << int(Tmpl10SpeedFast) << "fast";
    QTest::newRow("slow") << int(Tmpl10SpeedSlow) << "Pomalá" << "Normální" << int(Tmpl10SpeedNormal) << "normal";
    QTest::newRow("fast") << int(Tmpl10SpeedFast) << "Rychlá" << "Pomalá" << int(Tmpl10SpeedSlow) << "slow";
}

void TestTmpl10Scene::pathDialogSpeeds()
{
    QFETCH(int, speed);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(int, result);
    QFETCH(QString, written);
    Tmpl10PathOpts dialog(speed, -1, nullptr);
    QCOMPARE(dialog.ui->comboBoxSpeed->currentText(), shown);
    dialog.ui->comboBoxSpeed->setCurrentText(chosen);
    // Cancel only sets the result; the dialog object lives on and its combo box keeps the choice.
    // The click on OK that follows therefore still takes over the newly chosen speed.
    QTest::mouseClick(dialog.ui->butCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTest::mouseClick(dialog.ui->butOK, Qt::LeftButton);
    QCOMPARE(dialog.speed, result);
    QCOMPARE(tmpl10SpeedName(dialog.speed), written);
}

// Fitting uses one factor for both sides. 400 x 300 into 100 x 100 gives min(100/400, 100/300) =
// 0.25, so 100 x 75. A smaller file is enlarged only with scaleUp on: the 40 x 30 file stays as it
// is in a 100 x 100 box.
void TestTmpl10Scene::pictureSizes_data()
{
    QTest::addColumn<QSize>("file");
    QTest::addColumn<bool>("scaleUp");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("source");
    QTest::newRow("small file in the editor") << QSize(40, 30) << false << QSize(100, 100) << QSize(40, 30) << QSize(40, 30);
    QTest::newRow("large file in the editor") << QSize(400, 300) << false << QSize(100, 100) << QSize(100, 75) << QSize(400, 300);
    // Here the kept source is enlarged together with the picture, from 100 x 75 to 200 x 150.
    QTest::newRow("read larger than its file") << QSize(100, 75) << true << QSize(200, 150) << QSize(200, 150) << QSize(200, 150);
    // The factor is min(200/100, 150/200) = 0.75, so the picture shrinks to 75 x 150 although its
    // file is narrower than the box. The source stays at the file's own 100 x 200.
    QTest::newRow("read, only the width smaller") << QSize(100, 200) << true << QSize(200, 150) << QSize(75, 150) << QSize(100, 200);
    // The source is limited as well: 2000 x 1000 is kept as 1024 x 512, a factor of 0.512, and the
    // shown 300 x 150 is a separate, smaller size.
    QTest::newRow("read from a huge file") << QSize(2000, 1000) << true << QSize(300, 150) << QSize(300, 150) << QSize(1024, 512);
}

void TestTmpl10Scene::pictureSizes()
{
    QFETCH(QSize, file);
    QFETCH(bool, scaleUp);
    QFETCH(QSize, asked);
    QFETCH(QSize, shown);
    QFETCH(QSize, source);
    const QString path = writePicture(dir->filePath(QStringLiteral("p.png")), file.width(), file.height());
    Tmpl10Img picture(host, path, scaleUp, asked.width(), asked.height(), 0, 0, false, false, false, QString());
    QCOMPARE(picture.pixmap().size(), shown);
    QCOMPARE(picture.source.size(), source);
    // The limits follow the kept source and not the shown size, so a picture shown reduced can
    // still grow up to its source.
    QCOMPARE(QSize(picture.maxWidth, picture.maxHeight), source);
    // The tests in this class expect a z value of 1 for a new picture, 3 for a rotation mark, 5
    // for a path point and 9 for a handle. A change to one of them has to be weighed against the
    // others.
    QCOMPARE(picture.zValue(), 1.0);
}

// A file that cannot be decoded still yields a usable item. Its pixmap is null, but the flags and
// the src survive, so the picture is not lost when the scene is written.
void TestTmpl10Scene::unloadablePictureShowsNothing()
{
    QFile junk(dir->filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing flushes the bytes; the picture opens the file by name and has to find them on disk.
    junk.close();
    Tmpl10Img picture(host, junk.fileName(), true, 100, 100, 0, 0, false, true, false, QStringLiteral("junk.png"));
    QVERIFY(picture.pixmap().isNull());
    QCOMPARE(picture.pixmap().size(), QSize(0, 0));
    QVERIFY(picture.isMovable());
    QCOMPARE(picture.src, QStringLiteral("junk.png"));
}

void TestTmpl10Scene::rotationCentreFollowsTheSize()
{
    const QString path = writePicture(dir->filePath(QStringLiteral("r.png")), 100, 100);
    Tmpl10Img picture(host, path, true, 100, 100, 20, 40, true, false, false, QStringLiteral("r.png"));
    scene->addItem(&picture);
    QVERIFY(picture.isRotatable());
    // Created rotatable: no mark until the first press.
    QVERIFY(!picture.rotationMark);
    // Halving the size from 100 to 50 halves the centre as well: (20, 40) becomes (10, 20). The
    // file line below must show the scaled numbers and not those given to the constructor.
    picture.resizeTo(50, 50);
    QCOMPARE(picture.rotationCentre(), QPointF(10, 20));
    QList<Tmpl10Img *> stored;
    // The folder is passed with a trailing slash here and in the other calls of this class.
    const QString line = picture.imageElementXml(dir->path() + QLatin1Char('/'), stored);
    QVERIFY2(line.contains(QLatin1String(" rot_dx=\"10\" rot_dy=\"20\"")), qPrintable(line));
    // The picture lives on the stack, so it is taken out of the scene first; removeItem() gives
    // the ownership back to the test.
    scene->removeItem(&picture);
}

// The expected lines are compared character by character, which fixes the attribute order too. All
// rows pass a rotation centre of (5, 6), but it appears only in the row whose picture is
// rotatable.
void TestTmpl10Scene::imageLines_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("rotatable");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("blocker");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QString>("line");
    QTest::newRow("still") << "a.png" << false << false << false << QPointF(10, 20)
                           << "<image src=\"a.png\" left=\"10\" top=\"20\" width=\"40\" height=\"30\" />\n";
    // Both rotatable and movable are set here, and rotation wins: rot_dx and rot_dy are written
    // and move is left out. The position 123.5 is written without trailing zeros.
    QTest::newRow("rotation before move") << "a.png" << true << true << false << QPointF(123.5, 0)
                                          << "<image src=\"a.png\" left=\"123.5\" top=\"0\" width=\"40\" height=\"30\" rot_dx=\"5\" rot_dy=\"6\" />\n";
    QTest::newRow("movable blocker") << "a.png" << false << true << true << QPointF(1, 2)
                                     << "<image src=\"a.png\" left=\"1\" top=\"2\" width=\"40\" height=\"30\" move=\"1\" blocker=\"1\" />\n";
    // The four XML special characters must be escaped, while "%20" has to stay untouched. Text put
    // together with chained QString::arg() calls would take such a sequence for a place marker.
    QTest::newRow("percent and ampersand") << "obr%201 & <x>\".png" << false << false << true << QPointF(0, 0)
                                           << "<image src=\"obr%201 &amp; &lt;x&gt;&quot;.png\" left=\"0\" top=\"0\" width=\"40\" height=\"30\" blocker=\"1\" />\n";
    // Numbers carry six significant digits. 1234567 turns into 1.23457e+06, so a reader has to
    // accept exponents, and 0.1234567 is cut to 0.123457.
    QTest::newRow("six digits") << "a.png" << false << false << false << QPointF(1234567, 0.1234567)
                                << "<image src=\"a.png\" left=\"1.23457e+06\" top=\"0.123457\" width=\"40\" height=\"30\" />\n";
}

void TestTmpl10Scene::imageLines()
{
    QFETCH(QString, src);
    QFETCH(bool, rotatable);
    QFETCH(bool, movable);
    QFETCH(bool, blocker);
    QFETCH(QPointF, position);
    QFETCH(QString, line);
    const QString path = writePicture(dir->filePath(QStringLiteral("a.png")), 40, 30);
    Tmpl10Img picture(host, path, true, 40, 30, 5, 6, rotatable, movable, blocker, src);
    picture.setPos(position);
    QList<Tmpl10Img *> stored;
    QCOMPARE(picture.imageElementXml(dir->path() + QLatin1Char('/'), stored), line);
    // The picture came with a src, so no file had to be copied into the title and nothing was
    // added to the list.
    QVERIFY(stored.isEmpty());
    // The line is well-formed XML on its own.
    QDomDocument document;
    QVERIFY(document.setContent(line));
    // Parsing undoes the escaping, so the name must come back exactly as it went in.
    QCOMPARE(document.documentElement().attribute(QStringLiteral("src")), src);
}

// Rotation excludes both other flags, while movable and blocker can be held together. The picture
// starts with those two set and is switched to rotation and back.
void TestTmpl10Scene::flagActionsExcludeRotation()
{
    const QString path = writePicture(dir->filePath(QStringLiteral("f.png")), 40, 30);
    Tmpl10Img picture(host, path, false, 100, 100, 0, 0, false, true, true, QString());
    scene->addItem(&picture);
    QVERIFY(picture.isMovable() && picture.isBlocker() && !picture.isRotatable());
    picture.actionRotable->setChecked(true);
    QVERIFY(!picture.isMovable() && !picture.isBlocker());
    // Switching the flag on creates the mark at once, unlike a picture constructed as rotatable,
    // which has none until its first press.
    QVERIFY(picture.rotationMark);
    QCOMPARE(picture.rotationMark->zValue(), 3.0);
    // setChecked() signals only when the state really changes. This step therefore also depends on
    // the blocker action having been unchecked when rotation was switched on.
    picture.actionBlocker->setChecked(true);
    QVERIFY(!picture.isRotatable());
    QVERIFY(!picture.rotationMark);
    picture.actionMovable->setChecked(true);
    QVERIFY(picture.isMovable() && picture.isBlocker());
    scene->removeItem(&picture);
}

void TestTmpl10Scene::doubleClickSetsAndRemovesRotation()
{
    const QString path = writePicture(dir->filePath(QStringLiteral("d.png")), 80, 60);
    // This picture is on the heap and stays in the scene, which destroys it in cleanup().
    auto *picture = new Tmpl10Img(host, path, true, 80, 60, 0, 0, false, false, false, QString());
    scene->addItem(picture);
    picture->setPos(100, 100);
    QGraphicsView view(scene);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    vqtest::ModalAnswerer answers;
    QPointF seenCentre;
    bool setHidden = false;
    // The answer has to be queued before the double click, because the click opens a modal dialog
    // and returns only after it has been closed.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<Tmpl10ImgOpts *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // The dialog can be inspected only inside this function, so its values are copied out and
        // compared later. QCOMPARE itself cannot be used here, since it returns without a value
        // and this lambda has to return an int.
        seenCentre = dialog->rotationCentre();
        setHidden = dialog->ui->butSet->isHidden();
        return int(QDialog::Accepted);
    });
    // The picture stands at (100, 100), so the scene point (110, 115) is (10, 15) in the picture's
    // own coordinates, which is what the dialog must offer.
    const QPoint at = view.mapFromScene(QPointF(110, 115));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // A free picture that is not rotatable offers the clicked spot itself.
    QCOMPARE(seenCentre, QPointF(10, 15));
    QVERIFY(setHidden);
    QVERIFY(picture->isRotatable());
    QCOMPARE(picture->rotationCentre(), QPointF(10, 15));
    QVERIFY(picture->rotationMark);
    QCOMPARE(host->infoShown, 1);
    // The description shows position, size and the centre in scene coordinates: 100 + 10 and 100 +
    // 15.
    QCOMPARE(picture->description(), QStringLiteral("100, 100; 80, 60   Střed rotace: 110, 115"));

    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<Tmpl10ImgOpts *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->ui->checkBox->setChecked(false);
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(150, 150)));
    QVERIFY(!picture->isRotatable());
    QVERIFY(!picture->rotationMark);
    QCOMPARE(picture->description(), QStringLiteral("100, 100; 80, 60"));

    // A rejected run changes nothing and tells the host nothing.
    const int shownBefore = host->infoShown;
    answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    // The click lands on the same spot as the first one, where an accepted dialog did make the
    // picture rotatable.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!picture->isRotatable());
    QCOMPARE(host->infoShown, shownBefore);
}

// A picture from outside the title is copied into images/user_images when its line is written, and
// its src then points to the copy. The folder is not prepared by the test, so writing the line has
// to create it.
void TestTmpl10Scene::samePictureStoredOnce()
{
    // An exercise folder two levels below the title folder.
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("swf/ex1")));
    const QString folderPath = dir->filePath(QStringLiteral("swf/ex1")) + QLatin1Char('/');
    QTemporaryDir outside;
    const QString path = writePicture(outside.filePath(QStringLiteral("cat%2.png")), 40, 30);
    Tmpl10Img first(host, path, false, 100, 100, 0, 0, false, false, false, QString());
    Tmpl10Img second(host, path, false, 100, 100, 0, 0, false, false, false, QString());
    QList<Tmpl10Img *> stored;
    first.imageElementXml(folderPath, stored);
    // The list carries what one save has stored so far. The second picture comes from the same
    // file, finds the first one there and takes over its src instead of making another copy, so
    // one save has to pass the same list to all its pictures.
    second.imageElementXml(folderPath, stored);
    QCOMPARE(stored.size(), 1);
    QVERIFY(first.src.startsWith(QLatin1String("../../images/user_images/")));
    QCOMPARE(second.src, first.src);
    // The src is relative to the exercise folder and resolves to a real file when put behind it.
    QVERIFY(QFile::exists(folderPath + first.src));
    QCOMPARE(QDir(dir->filePath(QStringLiteral("images/user_images"))).entryList(QDir::Files).size(), 1);
    QCOMPARE(QImage(folderPath + first.src).size(), QSize(40, 30));
}

// Files below the exercise folder get a plain relative path and files below the title's images
// folder one that starts with "../../images/". Any other place, such as the title folder itself,
// gives an empty string. The three files are never created, so the answer rests on the paths
// alone.
void TestTmpl10Scene::imageSrcOfTitleFiles()
{
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("swf/ex1/pics")));
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("images/trees")));
    const QDir exercise(dir->filePath(QStringLiteral("swf/ex1")));
    QCOMPARE(tmpl10ImageSrc(exercise.filePath(QStringLiteral("pics/a.png")), exercise), QStringLiteral("pics/a.png"));
    QCOMPARE(tmpl10ImageSrc(dir->filePath(QStringLiteral("images/trees/b.png")), exercise),
             QStringLiteral("../../images/trees/b.png"));
    QCOMPARE(tmpl10ImageSrc(dir->filePath(QStringLiteral("c.png")), exercise), QString());
}

void TestTmpl10Scene::nearestPointPrefersTheHead()
{
    // All three points are 10 away from (10, 0), so each has the squared distance 100. The head,
    // (10, 10), was placed last and wins the tie.
    Tmpl10Path *path = makePath(host, scene, {QPointF(0, 0), QPointF(20, 0), QPointF(10, 10)});
    double distance = -1;
    // (0,0) and (20,0) are equally near (10, 0); (10,10) is nearer still.
    QCOMPARE(path->nearestPoint(10, 0, distance)->pos(), QPointF(10, 10));
    // The distance comes back through the last argument and is squared: 10 units give 100.
    QCOMPARE(distance, 100.0);
    // With two equally near points the head wins again, here (20, 0).
    Tmpl10Path *two = makePath(host, scene, {QPointF(0, 0), QPointF(20, 0)});
    QCOMPARE(two->nearestPoint(10, 0, distance)->pos(), QPointF(20, 0));
    QCOMPARE(distance, 100.0);
    QVERIFY(!path->picturePoint());
    delete path;
    delete two;
}

void TestTmpl10Scene::snapBringsThePictureBack()
{
    Tmpl10Path *path = makePath(host, scene, {QPointF(100, 100), QPointF(300, 100), QPointF(500, 100)});
    const QString file = writePicture(dir->filePath(QStringLiteral("s.png")), 41, 31);
    auto *picture = new Tmpl10Img(host, file, false, 100, 100, 0, 0, false, false, false, QStringLiteral("s.png"));
    scene->addItem(picture);
    Tmpl10Point *middle = path->head->older;
    // Attaching sets both sides, the picture of the point and the path of the picture, and moves
    // the picture to the point.
    middle->attachPicture(picture);
    QCOMPARE(picture->path, path);
    // The offset is half the size in whole pixels: 41 x 31 gives 20 and 15, so the corner lies at
    // (280, 85).
    QCOMPARE(picture->pos(), QPointF(300 - 20, 100 - 15));
    QCOMPARE(path->picturePoint(), middle);

    // From (480, 700) the squared distance to the head at (500, 100) is 400 + 360000, and to the
    // middle point at (300, 100) it is 32400 + 360000. The picture has to change over to the head.
    picture->setCentre(480, 700);
    picture->snapToPath(true);
    QCOMPARE(path->picturePoint(), path->head);
    // centre() uses the exact half, 20.5 and 15.5, while placing uses 20 and 15. With odd sizes
    // the centre is therefore half a pixel off the point: (500.5, 100.5).
    QCOMPARE(picture->centre(), QPointF(500 - 20 + 20.5, 100 - 15 + 15.5));
    // A point that carries a picture is filled with half-transparent black and one without with
    // opaque white. The old point must get its white back and let go of the picture.
    QCOMPARE(path->head->brush().color(), QColor(0, 0, 0, 127));
    QCOMPARE(middle->brush().color(), QColor(255, 255, 255, 255));
    QVERIFY(!middle->picture);
    delete path;
}

void TestTmpl10Scene::movingAPointMovesItsLinesAndPicture()
{
    Tmpl10Path *path = makePath(host, scene, {QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)});
    const QString file = writePicture(dir->filePath(QStringLiteral("m.png")), 10, 10);
    auto *picture = new Tmpl10Img(host, file, false, 100, 100, 0, 0, false, false, false, QStringLiteral("m.png"));
    scene->addItem(picture);
    Tmpl10Point *middle = path->head->older;
    middle->attachPicture(picture);
    // The arguments are an offset and not a target: (10, 0) moved by (5, 7) ends at (15, 7).
    middle->movePoint(5, 7);
    QCOMPARE(middle->pos(), QPointF(15, 7));
    QCOMPARE(middle->lineToOlder->line(), QLineF(QPointF(15, 7), QPointF(0, 0)));
    // After a move both lines start at the moved point and end at the neighbour. makePath() had
    // drawn this one the other way round, from the newer point to the older.
    QCOMPARE(middle->lineToNewer->line(), QLineF(QPointF(15, 7), QPointF(20, 0)));
    // The attached picture keeps its centre on the point: 15 - 5 and 7 - 5 for a 10 x 10 picture.
    QCOMPARE(picture->pos(), QPointF(10, 2));
    delete path;
}

// The side of a point is 6 divided by the zoom, so it covers 6 pixels on the screen at every zoom:
// 3 x 2.0 and 12 x 0.5. Only the rectangle changes, centred on the origin, and the position stays.
void TestTmpl10Scene::pointKeepsItsScreenSize()
{
    Tmpl10Path path;
    path.init();
    Tmpl10Point point(host, &path, 5, 6, 2.0);
    QCOMPARE(point.rect(), QRectF(-1.5, -1.5, 3, 3));
    QCOMPARE(point.zValue(), 5.0);
    point.setZoom(0.5);
    QCOMPARE(point.rect(), QRectF(-6, -6, 12, 12));
    QCOMPARE(point.pos(), QPointF(5, 6));
}

void TestTmpl10Scene::spriteLines_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<int>("startAtHead");
    QTest::addColumn<bool>("startAll");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("points");
    const QStringList forward = {"<point x=\"0\" y=\"0\" />", "<point x=\"10.5\" y=\"0\" />",
                                 "<point x=\"20\" y=\"768\" />"};
    // With startAtHead set the points are written from the newest to the oldest, so the file
    // always holds them in the direction of travel.
    const QStringList backward = {forward[2], forward[1], forward[0]};
    QTest::newRow("path without picture")
        << false << 0 << false << int(Tmpl10SpeedNormal)
        << "<sprite src=\"\" left=\"\" top=\"\" width=\"\" height=\"\" speed=\"normal\">" << forward;
    QTest::newRow("start switched to the newest point")
        << false << 1 << false << int(Tmpl10SpeedSlow)
        << "<sprite src=\"\" left=\"\" top=\"\" width=\"\" height=\"\" speed=\"slow\">" << backward;
    // left and top are those of the point that carries the picture, (10.5, 0), and not the
    // picture's corner. The startall attribute appears only when the flag is set.
    QTest::newRow("picture, start all")
        << true << 0 << true << int(Tmpl10SpeedFast)
        << "<sprite src=\"p%2.png\" left=\"10.5\" top=\"0\" width=\"40\" height=\"30\" startall=\"true\" speed=\"fast\">"
        << forward;
}

void TestTmpl10Scene::spriteLines()
{
    QFETCH(bool, withPicture);
    QFETCH(int, startAtHead);
    QFETCH(bool, startAll);
    QFETCH(int, speed);
    QFETCH(QString, start);
    QFETCH(QStringList, points);
    Tmpl10Path *path = makePath(host, scene, {QPointF(0, 0), QPointF(10.5, 0), QPointF(20, 768)});
    path->startAtHead = startAtHead;
    path->startAll = startAll;
    path->speed = speed;
    if (withPicture) {
        const QString file = writePicture(dir->filePath(QStringLiteral("p.png")), 40, 30);
        // The file on disk is p.png, while the src is "p%2.png". The src must reach the XML as
        // given, with its percent sign intact.
        auto *picture = new Tmpl10Img(host, file, false, 100, 100, 0, 0, false, false, false, QStringLiteral("p%2.png"));
        scene->addItem(picture);
        path->head->older->attachPicture(picture);
    }
    QList<Tmpl10Img *> stored;
    const QString sprite = tmpl10SpriteXml(path, dir->path() + QLatin1Char('/'), stored);
    // Everything up to the first line break is the opening tag of the sprite.
    QCOMPARE(sprite.section(QLatin1Char('\n'), 0, 0), start);
    QCOMPARE(pointLines(sprite), points);
    QVERIFY(sprite.endsWith(QLatin1String("</path>\n</sprite>\n\n")));
    QDomDocument document;
    QVERIFY(document.setContent(sprite));
    delete path;
}

void TestTmpl10Scene::ctrlWheelZooms()
{
    auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setDelta(delta);
        event.setModifiers(modifiers);
        // Events start out as accepted, so the flag is cleared first. Whatever isAccepted()
        // returns afterwards was decided while the scene handled the event.
        event.setAccepted(false);
        QCoreApplication::sendEvent(scene, &event);
        return event.isAccepted();
    };
    QVERIFY(wheel(120, Qt::ControlModifier));
    QCOMPARE(host->zoomIns, 1);
    QVERIFY(wheel(-120, Qt::ControlModifier));
    QCOMPARE(host->zoomOuts, 1);
    // Without Ctrl the wheel must not zoom; only the counters are checked, and they stay at 1.
    wheel(120, Qt::NoModifier);
    QCOMPARE(host->zoomIns, 1);
    QCOMPARE(host->zoomOuts, 1);
}

void TestTmpl10Scene::rotationMarkDrawing()
{
    const QByteArray svg = Tmpl10RotMark::svgText();
    QVERIFY(svg.startsWith("<?xml version=\"1.0\"?><svg width=\"41\" height=\"41\""));
    QVERIFY(svg.contains("<line x1=\"14\" y1=\"20\" x2=\"19\" y2=\"20\"/>"));
    QDomDocument document;
    QVERIFY(document.setContent(svg));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    Tmpl10RotMark mark;
    mark.placeAt(100, 50);
    // The drawing is 41 x 41 with its middle at pixel 20. To mark (100, 50) the item therefore
    // stands at (80, 30), and its transform origin is that same middle, so turning or scaling it
    // does not shift the marked spot.
    QCOMPARE(mark.pos(), QPointF(80, 30));
    QCOMPARE(mark.transformOriginPoint(), QPointF(20, 20));

    Tmpl10GRI handle(host);
    const QImage square = handle.pixmap().toImage();
    QCOMPARE(square.size(), QSize(5, 5));
    // A corner pixel is black and the middle one white: a handle is a small white square with a
    // black edge.
    QCOMPARE(QColor(square.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(square.pixel(2, 2)), QColor(Qt::white));
    QCOMPARE(handle.zValue(), 9.0);
    Tmpl10GPIBG background(host, 1024, 768);
    QCOMPARE(background.pixmap().size(), QSize(1024, 768));
    QCOMPARE(QColor(background.pixmap().toImage().pixel(500, 500)), QColor(Qt::white));
}

void TestTmpl10Scene::newExerciseMatchesTheFixture()
{
    Exercise exercise;
    // This has to exist before the dialog, because the dialog reads its file in the constructor
    // and may already show a message there.
    vqtest::ModalAnswerer answers;
    Tmpl10Dialog dialog(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor scény"));
    QCOMPARE(dialog.ui->mode->currentText(), QStringLiteral("Přesun kliknutím"));
    QCOMPARE(dialog.ui->selBgCol->styleSheet(), QStringLiteral("background: #ffffff"));
    QCOMPARE(dialog.ui->selHdrCol->styleSheet(), QStringLiteral("background: #000000"));
    QVERIFY(dialog.editor->statusLabel->fullText().isEmpty());
    QVERIFY(dialog.writeConfig());
    QFile fixture(QStringLiteral(TMPL10_DATA_DIR "/tmpl10_new.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray expected = fixture.readAll();
    // The default font differs between systems, so the fixture holds a placeholder that is filled
    // with the family of the running application, escaped as in the XML.
    expected.replace("@FONT@", QApplication::font().family().toHtmlEscaped().toUtf8());
    QCOMPARE(exercise.read(), expected);
    QCOMPARE(vqtest::xmlLintErrors(exercise.config()), QString());
    QVERIFY(answers.shown().isEmpty());
}

void TestTmpl10Scene::readAndWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // A failing QCOMPARE inside a check leaves only the check function. The failure is recorded,
    // but readAndWrite() still goes on to write and validate the file.
    QTest::addColumn<SceneCheck>("check");

    QTest::newRow("a path without picture is written first")
        << sceneFile("mode=\"click\"",
                     "<image src=\"../../images/a.png\" left=\"10\" top=\"20\" width=\"40\" height=\"30\" />\n"
                     "<sprite src=\"\" speed=\"slow\"><path><point x=\"1\" y=\"2\" /><point x=\"3\" y=\"4\" /></path></sprite>")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               QCOMPARE(countPaths(d), 1);
               QVERIFY(!d.editor->paths->picturePoint());
               QCOMPARE(d.editor->paths->speed, int(Tmpl10SpeedSlow));
               QCOMPARE(pictureList(d).size(), 1);
               QCOMPARE(d.ui->mode->currentText(), QStringLiteral("Odlet"));
               const QString text = d.toXml();
               // In the file the image comes first; when written, the path without a picture is
               // moved in front of it.
               QVERIFY(text.indexOf(QLatin1String("<sprite src=\"\" left=\"\"")) < text.indexOf(QLatin1String("<image")));
           });
    QTest::newRow("rot_dx before move")
        << sceneFile("", "<image src=\"../../images/a.png\" left=\"5\" top=\"6\" width=\"40\" height=\"30\" rot_dx=\"12\" move=\"1\" blocker=\"1\" />\n"
                         "<image src=\"../../images/a.png\" left=\"0\" top=\"0\" width=\"40\" height=\"30\" rot_dx=\"x\" move=\"1\" />\n"
                         "<image src=\"../../images/a.png\" left=\"0\" top=\"0\" width=\"40\" height=\"30\" move=\"2\" blocker=\"yes\" />\n"
                         "<image src=\"\" left=\"0\" top=\"0\" />")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               const QList<Tmpl10Img *> list = pictureList(d);
               // Four elements give three pictures, because the one with an empty src is skipped.
               QCOMPARE(list.size(), 3);
               // A valid rot_dx alone is enough for rotation and cancels move and blocker; the
               // absent rot_dy counts as 0. In the second picture "x" is no number, so rotation is
               // ignored and move stays in force.
               QVERIFY(list[0]->isRotatable() && !list[0]->isMovable() && !list[0]->isBlocker());
               QCOMPARE(list[0]->rotationCentre(), QPointF(12, 0));
               QCOMPARE(list[0]->pos(), QPointF(5, 6));
               QVERIFY(!list[1]->isRotatable() && list[1]->isMovable());
               // Only the value "1" switches these flags on; "2" and "yes" do not.
               QVERIFY(!list[2]->isMovable() && !list[2]->isBlocker());
           });
    QTest::newRow("TRUE and Fast")
        << sceneFile("", "<sprite src=\"\" startall=\"TRUE\" speed=\"Fast\"><path><point x=\"1\" y=\"2\" /></path></sprite>\n"
                         "<sprite src=\"\" startall=\"yes\" speed=\"fast\"><path><point x=\"a\" y=\"2\" /><point x=\"5\" y=\"6\" /></path></sprite>")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               QCOMPARE(countPaths(d), 2);
               // startall is read without regard to case, so "TRUE" counts, but "yes" does not.
               // The speed is matched exactly, and "Fast" falls back to normal.
               QVERIFY(d.editor->paths->startAll);
               QCOMPARE(d.editor->paths->speed, int(Tmpl10SpeedNormal));
               QVERIFY(!d.editor->paths->next->startAll);
               QCOMPARE(d.editor->paths->next->speed, int(Tmpl10SpeedFast));
               // The point with x="a" is dropped, and the path keeps its remaining point.
               QCOMPARE(travelOrder(d.editor->paths->next), QList<QPointF>{QPointF(5, 6)});
           });
    QTest::newRow("%2 and & in names")
        << sceneFile("background=\"a%2 &amp; &lt;b&gt;&quot;.png\" color=\"#102030\"", "")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               QCOMPARE(d.ui->bgImg->text(), QStringLiteral("a%2 & <b>\".png"));
               QCOMPARE(d.ui->hdrText->text(), QStringLiteral("Nadpis"));
               QCOMPARE(d.hdrFont.pointSize(), 30);
               QCOMPARE(d.todoColor, QColor(0x44, 0x55, 0x66));
               // "%1" in a text typed by the user must come out unchanged and must not be replaced
               // by another value while the XML is put together.
               d.ui->todoText->setText(QStringLiteral("1 < 2 & \"3\" %1"));
               const QString text = d.toXml();
               QVERIFY(text.contains(QLatin1String("background=\"a%2 &amp; &lt;b&gt;&quot;.png\" color=\"#102030\"")));
               QVERIFY(text.contains(QLatin1String(">1 &lt; 2 &amp; &quot;3&quot; %1</todo>")));
           });
    QTest::newRow("sprite picture placed by its centre")
        << sceneFile("", "<sprite src=\"../../images/a.png\" left=\"300\" top=\"200\" width=\"101\" height=\"51\" speed=\"normal\">"
                         "<path><point x=\"300\" y=\"200\" /><point x=\"600\" y=\"200\" /></path></sprite>")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               const QList<Tmpl10Img *> list = pictureList(d);
               QCOMPARE(list.size(), 1);
               QCOMPARE(list[0]->path, d.editor->paths);
               // A 40 x 30 file asked at 101 x 51 is enlarged to fit: 68 x 51.
               QCOMPARE(list[0]->pixmap().size(), QSize(68, 51));
               // left and top in the file mean the centre of the picture. Half of 68 x 51 in whole
               // pixels is 34 and 25, so the corner lies at (266, 175).
               QCOMPARE(list[0]->pos(), QPointF(300 - 34, 200 - 25));
               QCOMPARE(d.editor->paths->picturePoint()->pos(), QPointF(300, 200));
           });
    QTest::newRow("a sprite without points loses its picture")
        << sceneFile("", "<sprite src=\"../../images/a.png\" width=\"40\" height=\"30\"><path></path></sprite>")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               // Without a single valid point there is no path, and the picture that would have
               // travelled on it is dropped too.
               QCOMPARE(countPaths(d), 0);
               QVERIFY(pictureList(d).isEmpty());
           });
    QTest::newRow("task before header")
        << QByteArray("<template><workspace mode=\"move\"><todo>T</todo><header>H</header>"
                      "<image src=\"../../images/a.png\" width=\"40\" height=\"30\" /></workspace></template>")
        << QStringLiteral("Nenalezen tag todo.") << SceneCheck([](Tmpl10Dialog &d) {
               // The task is searched for only behind the header, so one standing before it is
               // reported and its text stays empty. Reading still goes on: the picture and the
               // mode are taken over.
               QCOMPARE(d.ui->hdrText->text(), QStringLiteral("H"));
               QVERIFY(d.ui->todoText->text().isEmpty());
               QCOMPARE(pictureList(d).size(), 1);
               QCOMPARE(d.ui->mode->currentText(), QStringLiteral("Ruční přesun"));
           });
    QTest::newRow("no workspace")
        << QByteArray("<template><header>H</header></template>") << QStringLiteral("Nenalezen tag workspace.")
        << SceneCheck([](Tmpl10Dialog &d) { QVERIFY(d.ui->hdrText->text().isEmpty()); });
    QTest::newRow("the file ends inside a sprite")
        << QByteArray("<template><workspace><header>H</header><todo>T</todo>"
                      "<sprite src=\"../../images/a.png\" speed=\"fast\"><path><point x=\"1\" y=\"1\" />")
        << QStringLiteral("Nenalezen tag /sprite.") << SceneCheck([](Tmpl10Dialog &d) {
               // The point read so far survives as a path, but without the closing tag neither the
               // speed "fast" nor the picture of the sprite is applied.
               QCOMPARE(countPaths(d), 1);
               QCOMPARE(d.editor->paths->speed, int(Tmpl10SpeedNormal));
               QVERIFY(pictureList(d).isEmpty());
           });
    QTest::newRow("names leaving the title show nothing")
        << sceneFile("background=\"../../../outside.png\"",
                     "<image src=\"../../../outside.png\" width=\"40\" height=\"30\" />\n"
                     "<image src=\"/etc/outside.png\" width=\"40\" height=\"30\" />\n"
                     "<image src=\"../../images/a.png\" width=\"40\" height=\"30\" />")
        << QString() << SceneCheck([](Tmpl10Dialog &d) {
               // From swf/ex three steps up lead out of the title. readAndWrite() places a
               // readable outside.png there, so the null pixmaps come from the refusal and not
               // from an absent file.
               QVERIFY(!d.bgPicture);
               const QList<Tmpl10Img *> list = pictureList(d);
               QCOMPARE(list.size(), 3);
               QVERIFY(list[0]->pixmap().isNull());
               QVERIFY(list[1]->pixmap().isNull());
               QCOMPARE(list[2]->pixmap().size(), QSize(40, 30));
               // The names are kept as they were.
               QCOMPARE(list[0]->src, QStringLiteral("../../../outside.png"));
           });
}

// The dialog reads the prepared file in its constructor, so any message has already been shown
// when the constructor returns. After the row's own check the scene is written back, and even one
// read from a damaged file must give valid XML.
void TestTmpl10Scene::readAndWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(SceneCheck, check);
    Exercise exercise;
    writePicture(exercise.title.filePath(QStringLiteral("images/a.png")), 40, 30);
    // A readable picture just outside the title: refused all the same.
    writePicture(QDir(exercise.title.path()).absoluteFilePath(QStringLiteral("../outside.png")), 40, 30);
    exercise.write(file);
    vqtest::ModalAnswerer answers;
    Tmpl10Dialog dialog(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
    if (message.isEmpty()) {
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    } else {
        // A damaged file must lead to exactly one message, not to one for each consequence.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message);
    }
    check(dialog);
    QVERIFY(dialog.writeConfig());
    QCOMPARE(vqtest::xmlLintErrors(exercise.config()), QString());
    // This file lies beside the temporary title folder and is not removed with it.
    QFile::remove(QDir(exercise.title.path()).absoluteFilePath(QStringLiteral("../outside.png")));
}

void TestTmpl10Scene::travelOrderAfterAStartSwitch()
{
    Exercise exercise;
    vqtest::ModalAnswerer answers;
    QByteArray written;
    {
        // The inner block ends the first dialog before the second one reads the file.
        Tmpl10Dialog dialog(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
        Tmpl10Path *path = dialog.editor->newPath(0, 0);
        dialog.editor->appendPoint(path, 10, 0);
        dialog.editor->appendPoint(path, 20, 5);
        path->startAtHead = 1;
        QVERIFY(dialog.writeConfig());
        written = exercise.read();
    }
    QVERIFY(written.contains("<point x=\"20\" y=\"5\" />\n<point x=\"10\" y=\"0\" />\n<point x=\"0\" y=\"0\" />"));
    Tmpl10Dialog again(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
    QCOMPARE(countPaths(again), 1);
    // The flag itself is not stored. The file lists the points in travel order, so reading them
    // back gives startAtHead = 0 with the points linked the other way round, and the journey stays
    // the same.
    QCOMPARE(again.editor->paths->startAtHead, 0);
    // The parentheses are needed because the preprocessor would split the braced list at its
    // commas into several macro arguments.
    QCOMPARE(travelOrder(again.editor->paths), (QList<QPointF>{QPointF(20, 5), QPointF(10, 0), QPointF(0, 0)}));
    QVERIFY(answers.shown().isEmpty());
}

void TestTmpl10Scene::moveModeDropsStartAll()
{
    Exercise exercise;
    // Switching to index 0 while a path exists shows a message box, which would block the test
    // without an answerer.
    vqtest::ModalAnswerer answers;
    Tmpl10Dialog dialog(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
    Tmpl10Path *path = dialog.editor->newPath(0, 0);
    path->startAll = true;
    QVERIFY(dialog.toXml().contains(QLatin1String(" startall=\"true\"")));
    dialog.ui->mode->setCurrentIndex(0);
    QVERIFY(!dialog.toXml().contains(QLatin1String("startall")));
    // The flag is cleared in the path itself and not merely left out of the text, so a later
    // return to another mode does not bring it back.
    QVERIFY(!path->startAll);
    QVERIFY(dialog.toXml().contains(QLatin1String("mode=\"move\"")));
}

// The text follows Czech grammar: one path takes the singular, two to four take "cesty mají", five
// and more take "cest má". Three is written as a word and seven as a figure. Without a flagged
// path the message is only an information.
void TestTmpl10Scene::modeWarning_data()
{
    QTest::addColumn<int>("flagged");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    const QString first = QStringLiteral("Cesty budou dvoubodové lineární, použijí se pouze první dva body.");
    const QString rest = QStringLiteral(" nastaven příznak \"Odletí i ostatní\". Při ukládání v tomto režimu budou příznaky "
                                        "\"Odletí i ostatní\" zahozeny.");
    QTest::newRow("none") << 0 << "information" << first;
    QTest::newRow("one") << 1 << "warning"
                         << first + QStringLiteral("\n\nJedna cesta má nastaven příznak \"Odletí i ostatní\". "
                                                   "Při ukládání v tomto režimu bude zahozen.");
    QTest::newRow("three") << 3 << "warning" << first + QStringLiteral("\n\nTři cesty mají") + rest;
    QTest::newRow("seven") << 7 << "warning" << first + QStringLiteral("\n\n7 cest má") + rest;
}

void TestTmpl10Scene::modeWarning()
{
    QFETCH(int, flagged);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    Exercise exercise;
    vqtest::ModalAnswerer answers;
    Tmpl10Dialog dialog(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
    // One path more than flagged is created, so that even the first row has a path. The number in
    // the text must count the flags and not the paths: with flagged = 3 there are four paths.
    for (int i = 0; i < flagged + 1; ++i)
        dialog.editor->newPath(i * 10, 0)->startAll = i < flagged;
    // Index 1 is chosen first, and silently, so that the step to index 0 is a real change; a combo
    // box does not signal when the same index is set again.
    dialog.ui->mode->setCurrentIndex(1);
    QVERIFY(answers.shown().isEmpty());
    dialog.ui->mode->setCurrentIndex(0);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Cesta v režimu Ruční přesun"));
    QCOMPARE(answers.last().text, text);
    QVERIFY2(answers.last().kind.contains(kind, Qt::CaseInsensitive), qPrintable(answers.last().kind));
}

void TestTmpl10Scene::failedWriteKeepsTheDialogOpen()
{
    Exercise exercise;
    // A folder where the file should be: it cannot be written.
    QVERIFY(exercise.folder.mkdir(QStringLiteral("tmpl10_sample.xml")));
    vqtest::ModalAnswerer answers;
    Tmpl10Dialog dialog(exercise.folder, QStringLiteral("tmpl10.html"), nullptr);
    fillConfiguratorContent(&dialog);
    // Forgets whatever was shown up to here, so that last() refers to a message from the save.
    answers.clear();
    dialog.show();
    QTest::mouseClick(dialog.ui->saveButton, Qt::LeftButton);
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ")));
    QVERIFY(dialog.isVisible());
    // Rejected is also the result of a dialog that has not been closed yet. Together with
    // isVisible() it shows that the failed save did not accept the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// This main function creates a QApplication, which widgets and pixmaps require.
QTEST_MAIN(TestTmpl10Scene)
#include "tst_tmpl10scene.moc"
