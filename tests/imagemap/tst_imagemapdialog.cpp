// The image-map editor dialog on the demo title: the drag-and-drop warning,
// the MathML warnings, kind colours and visibility, keys, the status line
// with its numeric fields, zoom bounds, and saving and closing.
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogTextField.h"
#include "dialogs/LineEditBG.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapEntry.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ItemRegionText.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include "imagemap/ImageMapDialogScene.h"
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The four corners clockwise on screen from the top left. QRect's right() and bottom() name the
// last pixel inside, so one is added to reach the edge: QRect(0, 0, 150, 200) gives (0,0),
// (150,0), (150,200), (0,200). Tests that compare bounds or edges count on these outer
// coordinates.
QList<QPoint> dialogRectPoints(const QRect &r)
{
    return {r.topLeft(), QPoint(r.right() + 1, r.top()), QPoint(r.right() + 1, r.bottom() + 1),
            QPoint(r.left(), r.bottom() + 1)};
}

// A region for image mode with one cycle per ring, so a single outline still needs a list around
// it. Ids stay at -1 and each region gets the same single action, because the tests compare only
// geometry and counts.
vq::ImageMapRegion dialogRegion(const QList<QList<QPoint>> &rings)
{
    vq::ImageMapRegion region;
    region.setId(-1);
    region.setActions({{1, 0}});
    for (const QList<QPoint> &ring : rings)
        region.cycles << vq::ImageMapCycle(-1, -1, ring);
    return region;
}

// An entry for exercise mode: one rectangular ring of the given kind. Throughout the tests kind 1
// goes with the page buttons, 2 with the exercise buttons and 3 with the box buttons.
vq::ImageMapEntry dialogEntry(int kind, const QRect &r, const QStringList &texts = QStringList())
{
    vq::ImageMapEntry entry;
    entry.kind = kind;
    entry.cycles << vq::ImageMapCycle(-1, -1, dialogRectPoints(r));
    entry.texts = texts;
    return entry;
}

// The rendering text of a box whose formula picture is w x h at (x, y).
QString dialogResultText(int x, int y, int w, int h)
{
    // The PNG is built in memory: the buffer writes into the byte array, which then goes into the
    // text as base64. Base64 has no comma in its alphabet, so the picture can stand as the last
    // comma-separated field without disturbing the others.
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("%1,%2,30,DejaVu Sans,%3").arg(x).arg(y).arg(QString::fromLatin1(png.toBase64()));
}

// Walks the handles once around from head, which must not be null. A closed ring ends the loop
// when it returns to head; a lone point has no next, so the loop also stops on null and gives one
// position.
QList<QPointF> dialogRing(vq::ImageMapDialogPoint *head)
{
    QList<QPointF> points;
    vq::ImageMapDialogPoint *h = head;
    do {
        points << h->pos();
        h = h->next;
    } while (h && h != head);
    return points;
}

// Runs on Qt's default connection inside this process, unlike the checks that go through the
// sqlite command line. A failure logs the statement with its error and returns false, so callers
// wrap the call in QVERIFY to stop the test there.
bool dialogSql(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database());
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

// Sends one event straight to the scene, so positions are scene coordinates and neither the zoom
// nor the scroll position of the view matters. As in Qt's own events, a move has no causing button
// but still reports the left one as held, and a release names the left button while reporting none
// held. sendEvent returns after the scene has handled the event.
void dialogMouse(QGraphicsScene *scene, QEvent::Type type, const QPointF &at, Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    QApplication::sendEvent(scene, &event);
}

// A press at from, a drag in steps to to and the release there.
void dialogDrag(QGraphicsScene *scene, const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers)
{
    dialogMouse(scene, QEvent::GraphicsSceneMousePress, from, modifiers);
    // Equal points give a press and a release with no move between them, that is a plain click.
    // Otherwise the moves come at quarters of the way: from (10,10) to (40,30) they are (17.5,15),
    // (25,20), (32.5,25) and (40,30). The last move already lies on the target, so the release
    // adds no further distance.
    if (from != to)
        for (int step = 1; step <= 4; ++step)
            dialogMouse(scene, QEvent::GraphicsSceneMouseMove, from + (to - from) * step / 4.0, modifiers);
    dialogMouse(scene, QEvent::GraphicsSceneMouseRelease, to, modifiers);
}

// A single flat colour is enough, since the tests look at regions, handles and sizes and not at
// what the picture shows.
QImage dialogPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(QColor(200, 220, 240));
    return picture;
}

} // namespace

// Each slot builds its own dialog over the first image item of one demo title, which initTestCase
// creates and opens once. Qt Test calls init before every data row, so the rows share the open
// title but not what earlier rows saved in it. The dialog is tried in two modes: an image map
// edited as a list of regions, and an exercise map whose regions have a kind. Replies to modal
// boxes must be queued before the action that raises the box.
class TstImageMapDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void dragDropWarning_data();
    void dragDropWarning();
    void mathMLSentences_data();
    void mathMLSentences();
    void mathMLBoxes_data();
    void mathMLBoxes();
    void kindVisibility();
    void kindColour_data();
    void kindColour();
    void ringKeys();
    void statusLine_data();
    void statusLine();
    void numericFields_data();
    void numericFields();
    void ringRect_data();
    void ringRect();
    void zoomBounds_data();
    void zoomBounds();
    void closing_data();
    void closing();
    void mouseAdding_data();
    void mouseAdding();
    void textLayerMissing_data();
    void textLayerMissing();
    void kindAskedByP_data();
    void kindAskedByP();
    void deletePoint_data();
    void deletePoint();
    void deleteBoxes();
    void answerFields();
    void arrowKeys_data();
    void arrowKeys();

private:
    std::unique_ptr<vq::ImageMapDialog> imageDialog(QList<vq::ImageMapRegion> *regions, const QSize &mapSize,
                                                    const QImage &picture = QImage(),
                                                    const QString &script = QString());
    std::unique_ptr<vq::ImageMapDialog> exerciseDialog(const QList<vq::ImageMapEntry> &entries);
    int rowCount();

    // Holds the demo title and is removed with its contents when the test object goes, so nothing
    // written here reaches a real title.
    QTemporaryDir folder;
    QString path;
    // Both ids stay at -1 until initTestCase reads them from the title; they belong to the image
    // item with the lowest id.
    int imageId = -1;
    int pageId = -1;
    // exerciseDialog passes the address of this list to a dialog that lives on after the call
    // returns, so the list has to be a member and not a local there.
    QList<vq::ImageMapRegion> source;
    // Holds the replies queued for modal boxes and the record of the boxes shown. Only init clears
    // it, so counts of shown boxes cover the whole of one data row.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

// The order matters: the tool has to finish writing the title before its ids can be read, and the
// title must be open before init first uses vq::openTitle. A failed check here ends the run before
// any test.
void TstImageMapDialog::initTestCase()
{
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    // The wait also returns false when the tool could not be started at all, so this check covers
    // a wrong tool path as well as a slow run.
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    // The exit code means something only after a normal exit, hence both conditions. What the tool
    // wrote to its error output becomes the failure message.
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    const vqtest::CliResult item =
        vqtest::sqliteCli(path, QStringLiteral("select id, pg_id from items where type = 'image' order by id limit 1;"));
    QVERIFY2(item.ok, qPrintable(item.err));
    // The command line prints a row as columns joined by "|", so "12|3" splits into two parts.
    // With no image item in the title the output is empty and splits into one empty part, so the
    // size check fails before any index is used.
    const QStringList ids = item.out.trimmed().split(QLatin1Char('|'));
    QCOMPARE(ids.size(), 2);
    imageId = ids.at(0).toInt();
    pageId = ids.at(1).toInt();
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
}

// Undoes what a row may have left in the shared title: remembered pages, the item's region column
// and its image_maps rows. Without this a row saved by closing would be counted by mouseAdding,
// which expects to start from zero, and remembered pages would make a fresh exercise dialog count
// as changed.
void TstImageMapDialog::init()
{
    answers->clear();
    QVERIFY(vq::openTitle->deletePreference(QStringLiteral("ImageMapPages")));
    vq::openTitle->setItemRegion(imageId, QString());
    QVERIFY(dialogSql(QStringLiteral("delete from image_maps where image_id = %1;").arg(imageId)));
}

// The caller owns the dialog and must keep the region list alive longer than it, because a save
// writes back into that list; the tests therefore declare the list first. A null picture is
// replaced by a flat one of the map's size, so a dialog that really has no picture cannot be made
// through this helper.
std::unique_ptr<vq::ImageMapDialog> TstImageMapDialog::imageDialog(QList<vq::ImageMapRegion> *regions,
                                                                   const QSize &mapSize, const QImage &picture,
                                                                   const QString &script)
{
    return std::unique_ptr<vq::ImageMapDialog>(new vq::ImageMapDialog(
        imageId, pageId, script, regions, QString(), picture.isNull() ? dialogPicture(mapSize.width(), mapSize.height()) : picture,
        mapSize, QTransform(), mapSize, QString()));
}

// Builds an exercise map of 300 x 200 and puts the entries straight into the model, not into the
// title. As the model is filled behind the dialog's back, refreshVisibility has to follow to bring
// edges and handles in line with the kind buttons before a test reads them.
std::unique_ptr<vq::ImageMapDialog> TstImageMapDialog::exerciseDialog(const QList<vq::ImageMapEntry> &entries)
{
    std::unique_ptr<vq::ImageMapDialog> dialog(
        new vq::ImageMapDialog(imageId, pageId, dialogPicture(300, 200), QSize(300, 200), QString(), &source));
    dialog->model().addKindRegions(entries);
    dialog->refreshVisibility(false);
    return dialog;
}

// Counts the item's rows as another process sees them. The commit comes first because the command
// line has its own connection and cannot see uncommitted changes; calling this therefore also
// makes pending changes permanent. The negative results can't be real counts and tell a failed
// commit (-100) from a failed query (-200) in the QCOMPARE output.
int TstImageMapDialog::rowCount()
{
    if (!vq::openTitle->commitChanges())
        return -100;
    const vqtest::CliResult rows =
        vqtest::sqliteCli(path, QStringLiteral("select count(*) from image_maps where image_id = %1;").arg(imageId));
    return rows.ok ? rows.out.trimmed().toInt() : -200;
}

void TstImageMapDialog::dragDropWarning_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("warned");
    const QString cfg = QStringLiteral("var cfg = {\"answers\": [ {\"copies\": 1}]};");
    QTest::newRow("begins with the configuration") << cfg << true;
    QTest::newRow("after blanks and lines") << QStringLiteral("  \n\t") + cfg << true;
    // The text breaks off right after the "copies" key, so the beginning alone must be enough for
    // the warning, whatever follows it.
    QTest::newRow("no blanks at all") << QStringLiteral("var cfg={\"answers\":[{\"copies\"") << true;
    QTest::newRow("after other text") << QStringLiteral("// drag\n") + cfg << false;
    QTest::newRow("another key") << QStringLiteral("var cfg = {\"answers\": [ {\"count\": 1}]};") << false;
    QTest::newRow("empty") << QString() << false;
    // Blanks before the configuration are accepted in the second row but not in this amount, so
    // the search for the beginning has to be bounded.
    QTest::newRow("long script of blanks") << QString(200000, QLatin1Char(' ')) + cfg << false;
}

void TstImageMapDialog::dragDropWarning()
{
    QFETCH(QString, script);
    QFETCH(bool, warned);
    const QString expected = QStringLiteral("Na této obrázkové mapě je závislé vygenerované\ndrag&drop cvičení. "
                                            "Pokud budou oblasti změněny,\nnemusí cvičení fungovat správně.");
    // The static function is checked on its own first, so a wrong text shows up here and not as a
    // problem of showing the box.
    QCOMPARE(vq::ImageMapDialog::dragDropWarning(script), warned ? expected : QString());
    // The dialog shows it once, in a warning box, when it is shown.
    QList<vq::ImageMapRegion> regions;
    auto dialog = imageDialog(&regions, QSize(120, 80), QImage(), script);
    dialog->show();
    if (warned) {
        // Waits for the box instead of expecting it as soon as show() returns. The size must be
        // exactly one, so a second warning would not pass either.
        VQ_WAIT_VERIFY(answers->shown().size() == 1, QString::number(answers->shown().size()));
        QCOMPARE(answers->last().title, QStringLiteral("Varování"));
        QCOMPARE(answers->last().text, expected);
        QVERIFY(dialog->isVisible());
    } else {
        // Gives a warning that was only queued the chance to appear; without this the zero below
        // could be read too early.
        QCoreApplication::processEvents();
        QCOMPARE(answers->shown().size(), 0);
    }
}

// Czech has separate forms for one, for two to four, and for five and more, so the rows sit on the
// borders: 1, 4 and 5 for boxes without a picture, 1, 2 and 7 for overflowing ones. The verb
// changes with the noun. When both counts are above zero, the sentence on missing pictures comes
// first and a line break separates the two.
void TstImageMapDialog::mathMLSentences_data()
{
    QTest::addColumn<int>("unrendered");
    QTest::addColumn<int>("overflowing");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << 0 << QString();
    QTest::newRow("one") << 1 << 0 << "1 políčko obsahuje text MathML, aniž by z něj byl vytvořen obrázek.";
    QTest::newRow("four") << 4 << 0 << "4 políčka obsahují texty MathML, aniž by z nich byly vytvořeny obrázky.";
    QTest::newRow("five") << 5 << 0 << "5 políček obsahuje texty MathML, aniž by z nich byly vytvořeny obrázky.";
    QTest::newRow("one over") << 0 << 1 << "1 políčko bylo zmenšeno tak, že něj přečnívá ven obrázek vytvořený z MathML.";
    QTest::newRow("two over") << 0 << 2 << "2 políčka byla zmenšena tak, že nich přečnívají ven obrázky vytvořené z MathML.";
    QTest::newRow("seven over") << 0 << 7 << "7 políček bylo zmenšeno tak, že nich přečnívají ven obrázky vytvořené z MathML.";
    QTest::newRow("both") << 2 << 1
                          << "2 políčka obsahují texty MathML, aniž by z nich byly vytvořeny obrázky.\n"
                             "1 políčko bylo zmenšeno tak, že něj přečnívá ven obrázek vytvořený z MathML.";
}

void TstImageMapDialog::mathMLSentences()
{
    QFETCH(int, unrendered);
    QFETCH(int, overflowing);
    QFETCH(QString, text);
    QCOMPARE(vq::ImageMapDialog::mathMLWarningText(unrendered, overflowing), text);
}

void TstImageMapDialog::mathMLBoxes_data()
{
    QTest::addColumn<int>("bare");      // boxes with a formula and no picture
    QTest::addColumn<int>("overflow");  // boxes of 20 x 20 with a picture of 50 x 10
    QTest::addColumn<int>("fitting");   // boxes of 20 x 20 with a picture of 30 x 30
    QTest::addColumn<int>("plain");     // boxes with plain text and no picture
    QTest::addColumn<QString>("text");
    // The two plain boxes must not be counted: six boxes are on the map, yet the sentence speaks
    // of four.
    QTest::newRow("four bare") << 4 << 0 << 0 << 2
                               << "4 políčka obsahují texty MathML, aniž by z nich byly vytvořeny obrázky.";
    QTest::newRow("five bare") << 5 << 0 << 0 << 0
                               << "5 políček obsahuje texty MathML, aniž by z nich byly vytvořeny obrázky.";
    // A picture of 50 x 10 counts as overflowing a box of 20 x 20, while one of 30 x 30 does not.
    // Being larger than the box is thus not enough for the warning.
    QTest::newRow("one overflowing, one fitting")
        << 0 << 1 << 1 << 0 << "1 políčko bylo zmenšeno tak, že něj přečnívá ven obrázek vytvořený z MathML.";
    QTest::newRow("fitting only") << 0 << 0 << 3 << 1 << QString();
}

void TstImageMapDialog::mathMLBoxes()
{
    QFETCH(int, bare);
    QFETCH(int, overflow);
    QFETCH(int, fitting);
    QFETCH(int, plain);
    QFETCH(QString, text);
    // Stored texts are escaped: "\\v" stands for "|".
    const QString formula = QStringLiteral("<math display=\"block\"><mi>x</mi><mo>\\v</mo></math>");
    QList<vq::ImageMapEntry> entries;
    // x runs on through all four loops, and each group has its own y, so boxes 20 wide at a pitch
    // of 25 never overlap. The largest case, four bare and two plain, ends at 125 + 20 = 145 and
    // stays well inside the 300 x 200 map.
    int x = 0;
    for (int i = 0; i < bare; ++i, x += 25)
        entries << dialogEntry(3, QRect(x, 0, 20, 20), {formula});
    for (int i = 0; i < overflow; ++i, x += 25)
        entries << dialogEntry(3, QRect(x, 50, 20, 20), {formula, dialogResultText(0, 0, 50, 10)});
    for (int i = 0; i < fitting; ++i, x += 25)
        entries << dialogEntry(3, QRect(x, 100, 20, 20), {formula, dialogResultText(5, 5, 30, 30)});
    for (int i = 0; i < plain; ++i, x += 25)
        entries << dialogEntry(3, QRect(x, 150, 20, 20), {QStringLiteral("odpověď")});
    auto dialog = exerciseDialog(entries);
    QCOMPARE(dialog->mathMLWarnings(), text);
    // OK shows them first; Cancel there keeps the dialog and saves nothing.
    dialog->show();
    if (!text.isEmpty())
        answers->push(QMessageBox::Cancel);
    // The reply has to be queued before this click: the warning is modal, so the click comes back
    // only after the box was answered.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("butOK")), Qt::LeftButton);
    if (text.isEmpty()) {
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(answers->shown().size(), 1);
        QCOMPARE(answers->last().title, QStringLiteral("Varování"));
        QCOMPARE(answers->last().text, text);
        QVERIFY(dialog->isVisible());
        // init emptied the column, so an empty value here shows that Cancel in the warning kept
        // the dialog from saving.
        QCOMPARE(vq::VarnelFile::getItemRegion(imageId), QString());
    }
}

// Unchecking a kind hides its edges and handles and unmarks them; checking
// it shows the edges, and the handles when the kind is edited.
void TstImageMapDialog::kindVisibility()
{
    auto dialog = exerciseDialog({dialogEntry(1, QRect(0, 0, 150, 200)), dialogEntry(2, QRect(10, 10, 50, 50)),
                                  dialogEntry(3, QRect(20, 20, 10, 10))});
    auto *showExc = dialog->findChild<QCheckBox *>(QStringLiteral("cbShowExc"));
    auto *editExc = dialog->findChild<QToolButton *>(QStringLiteral("butEditExc"));
    QVERIFY(showExc && editExc);
    // The three nodes are taken by position, which relies on the list keeping the order in which
    // the entries were passed in.
    vq::ImageMapEditRegion *page = dialog->model().regionList();
    vq::ImageMapEditRegion *exc = page->next;
    vq::ImageMapEditRegion *box = exc->next;
    vq::ImageMapDialogPoint *excHead = exc->rings.first();
    // Gives two characters per region, "E" for a visible edge and "H" for a visible handle, with
    // "-" for a hidden one. It looks only at the first handle and the edge leaving it, which stand
    // for the whole ring.
    auto state = [](vq::ImageMapEditRegion *node) {
        vq::ImageMapDialogPoint *head = node->rings.first();
        return QStringLiteral("%1%2").arg(head->lineToNext->isVisible() ? "E" : "-").arg(head->isVisible() ? "H" : "-");
    };
    // Boxes are edited at first; pages and exercises show their edges only.
    QCOMPARE(state(page) + state(exc) + state(box), QStringLiteral("E-E-EH"));
    editExc->setChecked(true);
    QCOMPARE(state(exc), QStringLiteral("EH"));
    // The mark is set on the handle directly, past the dialog's own input handling, so the refresh
    // is needed before the state of the Delete button can be compared.
    excHead->setMarked(true);
    dialog->refreshVisibility(false);
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("butDel"))->isEnabled());
    showExc->setChecked(false);
    QCOMPARE(state(exc), QStringLiteral("--"));
    QVERIFY(!excHead->isMarked());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("butDel"))->isEnabled());
    QCOMPARE(state(page) + state(box), QStringLiteral("E-EH"));
    showExc->setChecked(true);
    QCOMPARE(state(exc), QStringLiteral("EH"));
    // Editing a hidden kind shows it.
    showExc->setChecked(false);
    // The edit button is still checked at this point, and setting a checked button to checked
    // emits no toggled signal. It has to go off first so that the next line really switches
    // editing on.
    editExc->setChecked(false);
    editExc->setChecked(true);
    QVERIFY(showExc->isChecked());
    QCOMPARE(state(exc), QStringLiteral("EH"));
    // With the correct answers shown no handle is shown.
    dialog->findChild<QToolButton *>(QStringLiteral("butCorrectAnswers"))->setChecked(true);
    QCOMPARE(state(exc) + state(box), QStringLiteral("E-E-"));
    // With true the refresh hides edges and handles of all three kinds, whatever their buttons
    // say.
    dialog->refreshVisibility(true);
    QCOMPARE(state(page) + state(exc) + state(box), QStringLiteral("------"));
}

void TstImageMapDialog::kindColour_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("chosen");
    // The expected titles have a soft hyphen (U+00AD) after "orámování". It is usually invisible
    // on screen and in an editor, so it is built by its code to keep it noticeable here; a title
    // without it would not compare equal.
    const QString soft = QString(QChar(0x00AD));
    QTest::newRow("pages") << "butColorPage" << 1 << QStringLiteral("Zvol barvu orámování") + soft + " stránek" << true;
    QTest::newRow("exercises") << "butColorExc" << 2 << QStringLiteral("Zvol barvu orámování") + soft + " cvičení" << true;
    QTest::newRow("boxes") << "butColorBox" << 3 << QStringLiteral("Zvol barvu orámování") + soft + " políček" << true;
    QTest::newRow("pages, cancelled") << "butColorPage" << 1 << QStringLiteral("Zvol barvu orámování") + soft + " stránek" << false;
}

void TstImageMapDialog::kindColour()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, chosen);
    auto dialog = exerciseDialog({dialogEntry(1, QRect(0, 0, 150, 200)), dialogEntry(1, QRect(150, 0, 150, 200)),
                                  dialogEntry(2, QRect(10, 10, 50, 50)), dialogEntry(3, QRect(20, 20, 10, 10))});
    // The colours are read before the click, as the changed kind is compared with the new colour
    // and the other kinds with these old ones.
    QMap<int, QColor> before;
    for (int k = 1; k <= 3; ++k)
        before[k] = dialog->kindColor(k);
    QCOMPARE(before[1], QColor(0, 150, 0, 200));
    QCOMPARE(before[2], QColor(85, 170, 255, 200));
    QCOMPARE(before[3], QColor(0, 0, 0, 200));
    const QColor colour(10, 20, 30, 40);
    // In the cancelled row no value is queued, and the colour of the kind must then stay as it
    // was.
    if (chosen)
        answers->pushValue(colour);
    QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->last().title, title);
    // The colour dialog has to open on the present colour of the kind that was clicked, alpha
    // included.
    QCOMPARE(answers->last().value.value<QColor>(), before[kind]);
    const QColor expected = chosen ? colour : before[kind];
    const QString sheet = dialog->findChild<QPushButton *>(button)->styleSheet();
    // name() leaves out the alpha, so QColor(10, 20, 30, 40) appears on the button as "#0a141e".
    // The alpha is covered by the comparison of the edge pens below.
    QVERIFY2(sheet == QStringLiteral("background: ") + expected.name(), qPrintable(sheet));
    // Counting the edges makes sure the loop saw every region: four rectangles with four edges
    // each give 16. Without the count an empty list would pass as well.
    int edges = 0;
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next) {
        vq::ImageMapDialogPoint *h = node->rings.first();
        do {
            const QColor want = node->kind == kind ? expected : before[node->kind];
            QCOMPARE(h->lineToNext->pen().color(), want);
            ++edges;
            h = h->next;
        } while (h != node->rings.first());
    }
    QCOMPARE(edges, 16);
}

// X steps to the next handle and Z to the previous one, and the mark moves along with the current
// point. On the triangle one X goes to the second point, the first Z returns to the head, and the
// second Z wraps around to the last point. Without a current point X does nothing.
void TstImageMapDialog::ringKeys()
{
    QList<vq::ImageMapRegion> regions{dialogRegion({{{10, 10}, {50, 10}, {30, 40}}})};
    auto dialog = imageDialog(&regions, QSize(100, 100));
    vq::ImageMapDialogPoint *head = dialog->model().regionList()->rings.first();
    QTest::keyClick(dialog.get(), Qt::Key_X);
    QVERIFY(!dialog->currentHandle());
    dialog->setCurrentHandle(head);
    QTest::keyClick(dialog.get(), Qt::Key_X);
    QCOMPARE(dialog->currentHandle(), head->next);
    QVERIFY(head->next->isMarked());
    QVERIFY(!head->isMarked());
    QTest::keyClick(dialog.get(), Qt::Key_Z);
    QTest::keyClick(dialog.get(), Qt::Key_Z);
    QCOMPARE(dialog->currentHandle(), head->prev);
    // P starts adding a region in image mode.
    QTest::keyClick(dialog.get(), Qt::Key_P);
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Adding);
    QVERIFY(!dialog->currentHandle());

    // Exercise mode has no current point: X and Z change nothing.
    auto exercise = exerciseDialog({dialogEntry(3, QRect(20, 20, 10, 10))});
    vq::ImageMapDialogPoint *box = exercise->model().regionList()->rings.first();
    exercise->setCurrentHandle(box);
    QTest::keyClick(exercise.get(), Qt::Key_X);
    QCOMPARE(exercise->currentHandle(), box);
}

// The line reads left, top; width, height. The first ring spans x 10 to 60 and y 20 to 50, giving
// "10, 20; 50, 30". Together with the second, which reaches x 160 and y 100, the union is 150 wide
// and 80 high. The numeric fields open only when exactly one ring is marked, since they edit a
// single rectangle.
void TstImageMapDialog::statusLine_data()
{
    QTest::addColumn<QList<int>>("marked");  // indexes of the rings that get a marked handle
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("opens");
    QTest::newRow("nothing marked") << QList<int>{} << QString() << false;
    QTest::newRow("one ring") << QList<int>{0} << "10, 20; 50, 30" << true;
    QTest::newRow("two rings: their union") << QList<int>{0, 1} << "10, 20; 150, 80" << false;
    QTest::newRow("the other ring") << QList<int>{1} << "100, 50; 60, 50" << true;
}

void TstImageMapDialog::statusLine()
{
    QFETCH(QList<int>, marked);
    QFETCH(QString, line);
    QFETCH(bool, opens);
    QList<vq::ImageMapRegion> regions{dialogRegion({{{10, 20}, {10, 50}, {60, 50}, {60, 20}}}),
                                      dialogRegion({{{100, 50}, {160, 50}, {160, 100}, {100, 100}}})};
    auto dialog = imageDialog(&regions, QSize(300, 200));
    dialog->show();
    QList<vq::ImageMapDialogPoint *> heads;
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next)
        heads << node->rings.first();
    // Marks the second handle and not the head, so that statusRingHead has to find the head of the
    // ring from any marked handle.
    for (int i : marked)
        heads.at(i)->next->setMarked(true);
    // Marking handles directly does not go through the dialog, so the line is brought up to date
    // by hand before it is read.
    dialog->updateStatus();
    auto *status = dialog->findChild<QLabel *>(QStringLiteral("statusLine"));
    auto *spinX = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxX"));
    QCOMPARE(status->text(), line);
    QVERIFY(status->isVisible());
    QVERIFY(!spinX->isVisible());
    // The label and the fields share one place: a click either swaps the label for the fields or,
    // when no single ring is marked, leaves the label showing.
    QTest::mouseClick(status, Qt::LeftButton);
    QCOMPARE(spinX->isVisible(), opens);
    QCOMPARE(status->isVisible(), !opens);
    if (opens) {
        QCOMPARE(dialog->statusRingHead(), heads.at(marked.first()));
        // Cancel closes the fields and brings back the same line, since nothing was typed.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("statusLineButCancel")), Qt::LeftButton);
        QVERIFY(!spinX->isVisible());
        QCOMPARE(status->text(), line);
    }
}

// The rectangles only carry x, y, width and height to type; the map is 300 x 200. A right edge of
// 100 + 200 = 300 is still allowed, 101 + 200 = 301 is not, and 150 + 51 = 201 passes the bottom
// by one. Each direction is flagged on its own.
void TstImageMapDialog::numericFields_data()
{
    QTest::addColumn<QRect>("typed");
    QTest::addColumn<bool>("rightRed");
    QTest::addColumn<bool>("bottomRed");
    QTest::newRow("inside") << QRect(5, 6, 100, 50) << false << false;
    QTest::newRow("exactly at the width") << QRect(100, 0, 200, 10) << false << false;
    QTest::newRow("one past the width") << QRect(101, 0, 200, 10) << true << false;
    QTest::newRow("one past the height") << QRect(0, 150, 10, 51) << false << true;
    QTest::newRow("past both") << QRect(250, 150, 51, 51) << true << true;
}

void TstImageMapDialog::numericFields()
{
    QFETCH(QRect, typed);
    QFETCH(bool, rightRed);
    QFETCH(bool, bottomRed);
    QList<vq::ImageMapRegion> regions{dialogRegion({{{10, 20}, {10, 50}, {60, 50}, {60, 20}, {40, 30}, {20, 30}}})};
    auto dialog = imageDialog(&regions, QSize(300, 200));
    dialog->show();
    // The selected point of image mode marks its ring.
    vq::ImageMapDialogPoint *head = dialog->model().regionList()->rings.first();
    dialog->setCurrentHandle(head);
    dialog->updateStatus();
    QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("statusLine")), Qt::LeftButton);
    auto spin = [&dialog](const char *name) { return dialog->findChild<QSpinBox *>(QLatin1String(name)); };
    const QColor normal = spin("spinBoxR")->palette().color(QPalette::Text);
    // Were the normal text colour red already, the comparisons below could not tell a flagged
    // field from an ordinary one.
    QVERIFY(normal != QColor(Qt::red));
    spin("spinBoxX")->setValue(typed.x());
    spin("spinBoxY")->setValue(typed.y());
    spin("spinBoxW")->setValue(typed.width());
    spin("spinBoxH")->setValue(typed.height());
    // The right and bottom fields follow from what was typed. They hold x + width and y + height,
    // one more than QRect::right() and bottom() would give, hence the sums.
    QCOMPARE(spin("spinBoxR")->value(), typed.x() + typed.width());
    QCOMPARE(spin("spinBoxB")->value(), typed.y() + typed.height());
    QCOMPARE(spin("spinBoxR")->palette().color(QPalette::Text), rightRed ? QColor(Qt::red) : normal);
    QCOMPARE(spin("spinBoxB")->palette().color(QPalette::Text), bottomRed ? QColor(Qt::red) : normal);
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("statusLineButOK"));
    // A single red field is enough to disable OK. Such rows end here, as there is nothing to
    // apply.
    QCOMPARE(ok->isEnabled(), !rightRed && !bottomRed);
    if (!ok->isEnabled())
        return;
    QTest::mouseClick(ok, Qt::LeftButton);
    // The six-point ring is now the typed rectangle of four points.
    head = dialog->model().regionList()->rings.first();
    QCOMPARE(head->pointCount(), 4);
    QCOMPARE(dialog->model().cycleBounds(head),
             QRect(typed.x(), typed.y(), typed.width(), typed.height()));
    QVERIFY(head->isRectangle());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("statusLine"))->text(),
             QStringLiteral("%1, %2; %3, %4").arg(typed.x()).arg(typed.y()).arg(typed.width()).arg(typed.height()));
}

void TstImageMapDialog::ringRect_data()
{
    QTest::addColumn<QList<QPoint>>("ring");
    QTest::addColumn<bool>("headIsCurrent");
    // The ring sizes cover removing points (six), adding them (one and two) and moving them only
    // (four). The lone point is a case of its own, since it starts without any edge.
    QTest::newRow("six points") << QList<QPoint>{{10, 20}, {10, 50}, {60, 50}, {60, 20}, {40, 30}, {20, 30}} << false;
    QTest::newRow("six points, the head current")
        << QList<QPoint>{{10, 20}, {10, 50}, {60, 50}, {60, 20}, {40, 30}, {20, 30}} << true;
    QTest::newRow("a lone point") << QList<QPoint>{{30, 30}} << false;
    QTest::newRow("two points") << QList<QPoint>{{30, 30}, {70, 90}} << false;
    QTest::newRow("four points") << QList<QPoint>{{0, 0}, {5, 80}, {90, 70}, {80, 3}} << false;
}

void TstImageMapDialog::ringRect()
{
    QFETCH(QList<QPoint>, ring);
    QFETCH(bool, headIsCurrent);
    QList<vq::ImageMapRegion> regions{dialogRegion({ring})};
    auto dialog = imageDialog(&regions, QSize(300, 200));
    vq::ImageMapEditRegion *node = dialog->model().regionList();
    vq::ImageMapDialogPoint *head = node->rings.first();
    if (headIsCurrent)
        dialog->setCurrentHandle(head);
    // This QRect constructor takes the last pixels inside, so (100,110) to (139,149) is 40 x 40
    // and the outer corners lie at x 140 and y 150, as expected below.
    dialog->setRingRect(head, QRect(QPoint(100, 110), QPoint(139, 149)));
    QCOMPARE(node->rings.size(), 1);
    vq::ImageMapDialogPoint *now = node->rings.first();
    // When the head is the current point, the dialog holds a pointer to it. The same handle must
    // therefore survive the reshaping and stay the head.
    if (headIsCurrent)
        QCOMPARE(now, head);
    QCOMPARE(now->pointCount(), 4);
    QList<QPointF> points = dialogRing(now);
    // Neither the starting corner nor the direction of the new ring is fixed, so the points are
    // ordered by x and then y before they are compared.
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    QCOMPARE(points, (QList<QPointF>{{100, 110}, {100, 150}, {140, 110}, {140, 150}}));
    // Every edge joins the handles it lies between.
    vq::ImageMapDialogPoint *h = now;
    // Neighbouring handles must share one and the same line object, and its ends must sit on both
    // handles. The line may be drawn in either direction, so both are accepted.
    do {
        QCOMPARE(h->lineToNext, h->next->lineToPrev);
        const QLineF line = h->lineToNext->line();
        QVERIFY((line.p1() == h->pos() && line.p2() == h->next->pos())
                || (line.p2() == h->pos() && line.p1() == h->next->pos()));
        h = h->next;
    } while (h != now);
    // The list the dialog hands out must agree with the handles, not only the drawing.
    QCOMPARE(dialog->regions().first().cycles.first().points.size(), 4);
}

void TstImageMapDialog::zoomBounds_data()
{
    QTest::addColumn<QSize>("mapSize");
    QTest::addColumn<QSize>("pictureSize");  // (0, 0): no picture could be read
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    QTest::newRow("huge map, small picture") << QSize(20000, 20000) << QSize(200, 200);
    QTest::newRow("huge map, no picture") << QSize(20000, 20000) << QSize(0, 0);
    QTest::newRow("ordinary, no picture") << QSize(300, 200) << QSize(0, 0);
}

void TstImageMapDialog::zoomBounds()
{
    QFETCH(QSize, mapSize);
    QFETCH(QSize, pictureSize);
    QList<vq::ImageMapRegion> regions;
    const QImage picture = pictureSize.isEmpty() ? QImage() : dialogPicture(pictureSize.width(), pictureSize.height());
    // The constructor is called directly, because imageDialog would replace a null picture with a
    // flat one and the rows without a picture would test nothing.
    std::unique_ptr<vq::ImageMapDialog> dialog(new vq::ImageMapDialog(
        imageId, pageId, QString(), &regions, QString(), picture, mapSize, QTransform(), mapSize, QString()));
    const QImage &composite = dialog->compositeImage();
    QVERIFY(!composite.isNull());
    if (pictureSize.isEmpty()) {
        // The checkerboard in the map's shape stands for the picture.
        QCOMPARE(double(composite.width()) / composite.height(), double(mapSize.width()) / mapSize.height());
        QVERIFY(composite.width() <= 4096);
        // The two pixels are eight apart in the same row and must fall into squares of different
        // colour, which tells the pattern from a plain fill.
        QVERIFY(composite.pixelColor(0, 0) != composite.pixelColor(8, 0));
    }
    auto *minus = dialog->findChild<QPushButton *>(QStringLiteral("butZoomMinus"));
    // The slot is called directly, not through the button, so a disabled button cannot hide a
    // missing limit: the slot itself has to keep the zoom finite and at most 64.
    for (int i = 0; i < 300; ++i)
        dialog->on_butZoomPlus_clicked();
    QVERIFY2(std::isfinite(dialog->zoom()) && dialog->zoom() <= 64, qPrintable(QString::number(dialog->zoom())));
    QVERIFY(minus->isEnabled());
    int steps = 0;
    // The minus button turning itself off ends the loop; the limit of 1000 steps only keeps a
    // button that stays enabled from hanging the run, and the check after the loop then reports
    // it.
    while (minus->isEnabled() && steps < 1000) {
        dialog->on_butZoomMinus_clicked();
        ++steps;
    }
    QVERIFY2(!minus->isEnabled(), qPrintable(QString::number(dialog->zoom())));
    QVERIFY2(dialog->zoom() > 0, qPrintable(QString::number(dialog->zoom())));
    // At the lowest zoom the shorter side of the map is at most one pixel: for 300 x 200 the zoom
    // must have come down to 0.005 or less, for 20000 x 20000 to 0.00005. The small addition
    // allows for rounding.
    QVERIFY(qMin(mapSize.width(), mapSize.height()) * dialog->zoom() <= 1.0 + 1e-9);
    const double low = dialog->zoom();
    // One more step at the lower limit must change nothing, even though the slot is called past
    // the disabled button. A step up afterwards has to leave the limit and enable the button
    // again.
    dialog->on_butZoomMinus_clicked();
    QCOMPARE(dialog->zoom(), low);
    dialog->on_butZoomPlus_clicked();
    QVERIFY(minus->isEnabled());
    QVERIFY(dialog->zoom() > low);
}

// One region is stored before the dialog opens and an edit adds a second, so two rows afterwards
// mean the edit was saved and one row means it was not.
void TstImageMapDialog::closing_data()
{
    QTest::addColumn<QString>("how");       // "ok", "escape", "cancel"
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("refused");      // the title refuses to write image_maps
    QTest::addColumn<int>("answer");        // to "Uložit změny?", when asked
    QTest::addColumn<QString>("asked");     // the title of the question or message shown, or empty
    QTest::addColumn<bool>("open");         // the dialog is still open
    QTest::addColumn<int>("rows");          // image_maps rows of the item afterwards
    const int none = int(QMessageBox::NoButton);
    QTest::newRow("OK saves") << "ok" << true << false << none << "" << false << 2;
    QTest::newRow("OK saves unchanged too") << "ok" << false << false << none << "" << false << 1;
    QTest::newRow("OK with a refused save stays open") << "ok" << true << true << none << "Chyba" << true << 1;
    QTest::newRow("Escape without edits") << "escape" << false << false << none << "" << false << 1;
    QTest::newRow("Escape after edits: Cancel") << "escape" << true << false << int(QMessageBox::Cancel) << "Uložení" << true << 1;
    QTest::newRow("Escape after edits: No") << "escape" << true << false << int(QMessageBox::No) << "Uložení" << false << 1;
    QTest::newRow("Escape after edits: Yes") << "escape" << true << false << int(QMessageBox::Yes) << "Uložení" << false << 2;
    QTest::newRow("Escape, Yes, refused") << "escape" << true << true << int(QMessageBox::Yes) << "Uložení" << true << 1;
    // Storno drops the edits without a question, whereas Escape with the same edits asks first.
    QTest::newRow("Storno after edits") << "cancel" << true << false << none << "" << false << 1;
}

void TstImageMapDialog::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, edited);
    QFETCH(bool, refused);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(bool, open);
    QFETCH(int, rows);
    QList<vq::ImageMapRegion> stored{dialogRegion({{{10, 20}, {10, 50}, {60, 50}, {60, 20}}})};
    {
        // Stores the starting list through a model without a dialog, so that the title and the
        // list agree. The block ends this model before the dialog starts working on the same list.
        vq::ImageMapModel model(nullptr, imageId, pageId, &stored, QSize(300, 200));
        QVERIFY(model.save(false, Qt::white, nullptr));
    }
    QCOMPARE(rowCount(), 1);
    const QList<vq::ImageMapRegion> before = stored;
    auto dialog = imageDialog(&stored, QSize(300, 200));
    dialog->show();
    // The edit goes through the model, which is enough for Escape to ask its question.
    if (edited)
        dialog->model().addRegion(0, dialogRegion({{{100, 100}, {150, 100}, {150, 150}}}));
    // The trigger aborts each insert into image_maps, so the save fails in the database itself and
    // takes the dialog's real error path.
    if (refused)
        QVERIFY(dialogSql(QStringLiteral("create trigger refuse_dialog_maps before insert on image_maps "
                                         "begin select raise(abort, 'refused'); end;")));
    if (answer != int(QMessageBox::NoButton))
        answers->push(QMessageBox::StandardButton(answer));
    if (how == QLatin1String("ok"))
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("butOK")), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("butCancel")), Qt::LeftButton);
    // The trigger is dropped before any result is compared, so a failed comparison cannot leave it
    // in the shared title and make the saves of later rows fail.
    if (refused)
        QVERIFY(dialogSql(QStringLiteral("drop trigger refuse_dialog_maps;")));
    QStringList titles;
    for (const vqtest::ModalAnswerer::Shown &shown : answers->shown())
        titles << shown.title;
    // Takes the first title that isn't empty, or an empty string when no box was shown. Boxes that
    // follow the first one are not compared.
    QCOMPARE(titles.join(QLatin1Char(',')).split(QLatin1Char(','), Qt::SkipEmptyParts).value(0), asked);
    if (asked == QLatin1String("Uložení"))
        QCOMPARE(answers->shown().first().text, QStringLiteral("Uložit změny?"));
    QCOMPARE(dialog->isVisible(), open);
    QCOMPARE(rowCount(), rows);
    QVERIFY(!dialog->isChanged());
    if (refused) {
        // The item's list stays as it was and the edit stays in the editor.
        QCOMPARE(stored, before);
        QCOMPARE(dialog->regions().size(), 2);
    }
    // The result tells how the dialog was left, not whether it saved: Escape answered with Yes
    // writes the second row and still ends as Rejected.
    if (!open)
        QCOMPARE(dialog->result(), int(how == QLatin1String("ok") ? QDialog::Accepted : QDialog::Rejected));
    // After a save the caller's own list has the new region too, not only the table.
    if (rows == 2)
        QCOMPARE(stored.size(), 2);
}

// Both ways must give the same outline. The mouse positions are rounded to whole pixels, so (20.4,
// 30.6) becomes 20,31 and (70.2, 79.8) becomes 70,80. The corners run from the top left down, then
// right, then up.
void TstImageMapDialog::mouseAdding_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<QString>("points");  // of the new region, as stored
    QTest::newRow("image map: P, a press, a Ctrl drag from the point") << false << "20,31;20,80;70,80;70,31";
    QTest::newRow("exercise map: a box drawn by dragging") << true << "20,31;20,80;70,80;70,31";
}

// A region drawn with the mouse; OK writes it.
void TstImageMapDialog::mouseAdding()
{
    QFETCH(bool, exercise);
    QFETCH(QString, points);
    QList<vq::ImageMapRegion> stored;
    {
        // Saving an empty list gives zero rows, which sets the starting point for the check at the
        // end.
        vq::ImageMapModel model(nullptr, imageId, pageId, &stored, QSize(300, 200));
        QVERIFY(model.save(false, Qt::white, nullptr));
    }
    QCOMPARE(rowCount(), 0);
    std::unique_ptr<vq::ImageMapDialog> dialog =
        exercise ? exerciseDialog({}) : imageDialog(&stored, QSize(300, 200));
    dialog->show();
    QGraphicsScene *scene = dialog->model().editorScene();
    if (exercise) {
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("butAddBox")), Qt::LeftButton);
        QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Adding);
        // A box needs just one drag from corner to corner after the add button is pressed.
        dialogDrag(scene, QPointF(20.4, 30.6), QPointF(70.2, 79.8), Qt::NoModifier);
    } else {
        QTest::keyClick(dialog.get(), Qt::Key_P);
        QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Adding);
        // In image mode the click sets a first point and leaves a ring of one handle.
        dialogDrag(scene, QPointF(20.4, 30.6), QPointF(20.4, 30.6), Qt::NoModifier);
        QCOMPARE(dialog->model().regionList()->rings.first()->pointCount(), 1);
        // The Ctrl drag has to begin on that handle, so it starts from the rounded position (20,
        // 31) and not from where the mouse was first pressed. It stretches the lone point into a
        // rectangle.
        dialogDrag(scene, QPointF(20, 31), QPointF(70.2, 79.8), Qt::ControlModifier);
    }
    // Adding ends by itself once the region is finished; the next press would no longer add one.
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Idle);
    vq::ImageMapEditRegion *node = dialog->model().regionList();
    QVERIFY(node);
    QVERIFY(!node->next);
    // Regions of an image map have kind 0; the box drawn on an exercise map has kind 3.
    QCOMPARE(node->kind, exercise ? 3 : 0);
    QVERIFY(node->rings.first()->isRectangle());
    // Width and height come from the rounded corners: 70 - 20 = 50 and 80 - 31 = 49.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("statusLine"))->text(), QStringLiteral("20, 31; 50, 49"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("butOK")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(vq::openTitle->commitChanges());
    // The two modes save to different places. An exercise map goes into the region column of the
    // item itself, an image map into rows of image_maps, so each branch reads its own.
    if (exercise) {
        const QString column = vq::VarnelFile::getItemRegion(imageId);
        QVERIFY2(column.startsWith(QStringLiteral("ImageMap:")) && column == QStringLiteral("ImageMap:\"Answer\",\"%1\"").arg(points),
                 qPrintable(column));
        return;
    }
    const vqtest::CliResult row = vqtest::sqliteCli(
        path, QStringLiteral("select region from image_maps where image_id = %1;").arg(imageId));
    QVERIFY2(row.ok, qPrintable(row.err));
    QCOMPARE(row.out.trimmed(), points);
}

// "Správné odpovědi" lays a field over each box of non-zero size, fitted
// again on zoom; typed text is stored escaped in the item's region column and
// shown as typed on reopening; unchecking removes the fields.
void TstImageMapDialog::answerFields()
{
    auto dialog = exerciseDialog({dialogEntry(3, QRect(20, 30, 60, 15)), dialogEntry(1, QRect(0, 0, 150, 200))});
    dialog->show();
    QToolButton *answersButton = dialog->findChild<QToolButton *>(QStringLiteral("butCorrectAnswers"));
    answersButton->click();
    vq::ImageMapEditRegion *box = dialog->model().regionList();
    // Looks the box up by its kind, so the search doesn't depend on where the model puts it in the
    // list.
    while (box && box->kind != 3)
        box = box->next;
    QVERIFY(box && box->textField);
    // Only boxes get a field; the page must be left without one.
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next)
        QCOMPARE(node->textField != nullptr, node->kind == 3);
    QCOMPARE(box->textField->scene(), dialog->model().editorScene());
    // The field is sized in screen pixels but placed in the scene: at zoom 2 a box 15 high has a
    // field of 30, while its top left corner stays at the box's own (20, 30).
    dialog->setZoom(2.0);
    QCOMPARE(box->textField->edit()->height(), 30);
    QCOMPARE(box->textField->edit()->font().pixelSize(), 19);
    QCOMPARE(box->textField->mapToScene(QPointF(0, 0)), QPointF(20, 30));
    // Typing updates the text of the box at once, in escaped form: "|" becomes "\\v" and a
    // backslash is doubled, so a|b\\c is kept as a\\vb\\\\c.
    box->textField->edit()->setText(QStringLiteral("a|b\\c"));
    QCOMPARE(box->texts, QStringList{QStringLiteral("a\\vb\\\\c")});
    // Removing the fields must not lose the text: it lives in the region, and the save below
    // happens with no field left.
    answersButton->click();
    QVERIFY(!box->textField);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("butOK")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(vq::openTitle->commitChanges());
    const vqtest::CliResult row =
        vqtest::sqliteCli(path, QStringLiteral("select region from items where id = %1;").arg(imageId));
    QVERIFY2(row.ok, qPrintable(row.err));
    // The column quotes the stored text in its own way; read back, the
    // box's text is the escaped one.
    const QList<vq::ImageMapEntry> entries = vq::ItemRegionText(row.out.trimmed()).entries;
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().kind, 3);
    QCOMPARE(entries.first().texts, QStringList{QStringLiteral("a\\vb\\\\c")});
    // The second dialog is built from the entries read back out of the title, so the text has gone
    // through typing, saving, parsing and showing again.
    auto again = exerciseDialog(entries);
    again->show();
    again->findChild<QToolButton *>(QStringLiteral("butCorrectAnswers"))->click();
    vq::ImageMapEditRegion *reopened = again->model().regionList();
    while (reopened && reopened->kind != 3)
        reopened = reopened->next;
    QVERIFY(reopened && reopened->textField);
    QCOMPARE(reopened->textField->edit()->text(), QStringLiteral("a|b\\c"));
}

void TstImageMapDialog::textLayerMissing_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<QString>("pages");       // the title's "ImageMapPages"
    QTest::addColumn<QStringList>("titles");  // of the boxes shown
    QTest::addColumn<bool>("open");
    QTest::newRow("image map: the error, closed") << false << QString() << QStringList{"Chyba"} << false;
    QTest::newRow("exercise map: the error, closed") << true << QString() << QStringList{"Chyba"} << false;
    // Pages taken from the title count as a change: the close asks first.
    QTest::newRow("exercise map with remembered pages: asked")
        << true << QStringLiteral("0,0,100,100") << QStringList{"Chyba", "Uložení"} << true;
}

// A text layer whose page cannot be read: its error, then the dialog closes
// as if closed by hand; nothing is saved.
void TstImageMapDialog::textLayerMissing()
{
    QFETCH(bool, exercise);
    QFETCH(QString, pages);
    QFETCH(QStringList, titles);
    QFETCH(bool, open);
    // The preference has to be in place before the dialog is made, as this is where an exercise
    // map finds its remembered pages.
    if (!pages.isEmpty())
        QVERIFY(vq::openTitle->setPreference(QStringLiteral("ImageMapPages"), pages));
    // This folder is never created inside the temporary one, so the page is sure to be absent.
    const QString page = folder.filePath(QStringLiteral("chybi/index.html"));
    QList<vq::ImageMapRegion> regions;
    std::unique_ptr<vq::ImageMapDialog> dialog(
        exercise ? new vq::ImageMapDialog(imageId, pageId, dialogPicture(300, 200), QSize(300, 200), page, &source)
                 : new vq::ImageMapDialog(imageId, pageId, QString(), &regions, QString(), dialogPicture(300, 200),
                                          QSize(300, 200), QTransform(), QSize(300, 200), page));
    dialog->show();
    // The boxes and the closing come after show() has returned, so both the number of boxes and
    // the open state are awaited together. In the row with remembered pages no reply is queued for
    // the question about saving, and the dialog is expected to stay open.
    VQ_WAIT_VERIFY(answers->shown().size() == titles.size() && dialog->isVisible() == open,
                   QStringLiteral("%1 shown, %2").arg(answers->shown().size()).arg(dialog->isVisible() ? "open" : "closed"));
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &box : answers->shown())
        shown << box.title;
    QCOMPARE(shown, titles);
    // The message shows the path with the separators of the platform, so the expected text is
    // converted the same way.
    QCOMPARE(answers->shown().first().text,
             QStringLiteral("Nenalezen soubor \"%1\".").arg(QDir::toNativeSeparators(page)));
    QCOMPARE(vq::VarnelFile::getItemRegion(imageId), QString());
    QCOMPARE(rowCount(), 0);
}

// With exactly one kind being edited, P takes that kind without asking. With two or none the
// choice is open and the type dialog appears; cancelling it leaves the dialog idle with nothing to
// add.
void TstImageMapDialog::kindAskedByP_data()
{
    QTest::addColumn<QStringList>("edited");  // the edit buttons checked
    QTest::addColumn<int>("answer");          // the kind chosen in the type dialog; -1 cancelled
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("kind");            // of the region the next press adds; 0 none
    QTest::newRow("boxes alone: not asked") << QStringList{"butEditBox"} << 0 << false << 3;
    QTest::newRow("pages alone: not asked") << QStringList{"butEditPage"} << 0 << false << 1;
    QTest::newRow("two kinds: asked, exercise chosen") << QStringList{"butEditBox", "butEditExc"} << 2 << true << 2;
    QTest::newRow("two kinds: asked, cancelled") << QStringList{"butEditBox", "butEditExc"} << -1 << true << 0;
    QTest::newRow("none: asked") << QStringList{} << 1 << true << 1;
}

void TstImageMapDialog::kindAskedByP()
{
    QFETCH(QStringList, edited);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, kind);
    auto dialog = exerciseDialog({});
    // All three buttons are set, not only the wanted ones, because boxes are being edited when a
    // dialog opens.
    for (const char *name : {"butEditPage", "butEditExc", "butEditBox"})
        dialog->findChild<QToolButton *>(QLatin1String(name))->setChecked(edited.contains(QLatin1String(name)));
    QString offered;
    // Runs while the type dialog is up and stands in for the user. It first notes for each radio
    // button whether it is offered, in the order page, exercise, box, then picks one: answer 2
    // selects index 1, the exercise. In rows where nothing is asked it stays unused until init
    // clears the answerer.
    answers->pushDialog([&](QWidget *shown) {
        const char *radios[] = {"rbPage", "rbExc", "rbBox"};
        for (const char *name : radios)
            if (auto *radio = shown->findChild<QAbstractButton *>(QLatin1String(name)))
                offered += !radio->isHidden() ? QLatin1Char('+') : QLatin1Char('-');
        if (answer < 1)
            return int(QDialog::Rejected);
        shown->findChild<QAbstractButton *>(QLatin1String(radios[answer - 1]))->setChecked(true);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(dialog.get(), Qt::Key_P);
    QCOMPARE(answers->shown().size(), asked ? 1 : 0);
    // With boxes and exercises being edited, only these two may be offered, so the page button is
    // hidden and the record reads "-++".
    if (edited.size() == 2)
        QCOMPARE(offered, QStringLiteral("-++"));
    QCOMPARE(dialog->editMode(), kind ? vq::ImageMapDialog::Adding : vq::ImageMapDialog::Idle);
    if (!kind)
        return;
    // The chosen kind cannot be read from the mode, so a region is drawn and its kind checked.
    dialogDrag(dialog->model().editorScene(), QPointF(10, 10), QPointF(40, 30), Qt::NoModifier);
    QVERIFY(dialog->model().regionList());
    QCOMPARE(dialog->model().regionList()->kind, kind);
}

void TstImageMapDialog::deletePoint_data()
{
    QTest::addColumn<QList<QPoint>>("ring");
    QTest::addColumn<int>("left");       // handles left in the ring; 0 the region is gone
    QTest::addColumn<QPoint>("current"); // the current point afterwards
    // The deleted point is (10,10). Its neighbour (60,10) is 50 away and (12,60) is about 50.04,
    // so the first becomes current. The coordinate 12 instead of 10 is what avoids a tie. In the
    // triangle the neighbours are at about 50.04 and 70.7, so (12,60) wins.
    QTest::newRow("four points") << QList<QPoint>{{10, 10}, {12, 60}, {60, 60}, {60, 10}} << 3 << QPoint(60, 10);
    QTest::newRow("three points") << QList<QPoint>{{10, 10}, {12, 60}, {60, 60}} << 2 << QPoint(12, 60);
    QTest::newRow("two points") << QList<QPoint>{{10, 10}, {12, 60}} << 1 << QPoint(12, 60);
    QTest::newRow("a lone point") << QList<QPoint>{{10, 10}} << 0 << QPoint();
}

// Delete in image mode takes the current point; the nearer neighbour
// becomes current, and a lone point takes its region with it.
void TstImageMapDialog::deletePoint()
{
    QFETCH(QList<QPoint>, ring);
    QFETCH(int, left);
    QFETCH(QPoint, current);
    // The second region is never touched. It leaves one region on the map after a lone point has
    // taken its own away.
    QList<vq::ImageMapRegion> regions{dialogRegion({ring}), dialogRegion({{{200, 100}, {250, 100}, {250, 150}}})};
    auto dialog = imageDialog(&regions, QSize(300, 200));
    vq::ImageMapEditRegion *node = dialog->model().regionList();
    dialog->setCurrentHandle(node->rings.first());
    dialog->refreshVisibility(false);
    QTest::keyClick(dialog.get(), Qt::Key_Delete);
    // This branch must return before node is used again, since its region is gone along with the
    // last point.
    if (left == 0) {
        QVERIFY(!dialog->currentHandle());
        QCOMPARE(dialog->regions().size(), 1);
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("butJoinReg"))->isEnabled());
        return;
    }
    QCOMPARE(node->rings.size(), 1);
    vq::ImageMapDialogPoint *head = node->rings.first();
    QCOMPARE(head->pointCount(), left);
    QVERIFY(dialog->currentHandle());
    QCOMPARE(dialog->currentHandle()->pos().toPoint(), current);
    QVERIFY(dialog->currentHandle()->isMarked());
    // After a point is taken out, its neighbours must be joined by one shared line ending on both
    // handles. With two points left the ring still closes; a single point has neither a next
    // handle nor an edge.
    if (left >= 2) {
        vq::ImageMapDialogPoint *h = head;
        do {
            QCOMPARE(h->lineToNext, h->next->lineToPrev);
            const QLineF line = h->lineToNext->line();
            QVERIFY((line.p1() == h->pos() && line.p2() == h->next->pos())
                    || (line.p2() == h->pos() && line.p1() == h->next->pos()));
            h = h->next;
        } while (h != head);
    } else {
        QVERIFY(!head->next && !head->lineToNext);
    }
    QCOMPARE(dialog->regions().first().cycles.first().points.size(), left);
}

// Each press lands in the middle of a box, away from its corners, so the boxes are marked through
// their inside. Deleting takes both marked boxes at once, and the one left is known by its corner
// at (10,10). With no mark remaining the button is off again.
void TstImageMapDialog::deleteBoxes()
{
    auto dialog = exerciseDialog({dialogEntry(3, QRect(10, 10, 20, 20)), dialogEntry(3, QRect(50, 10, 20, 20)),
                                  dialogEntry(3, QRect(90, 10, 20, 20))});
    dialog->show();
    QGraphicsScene *scene = dialog->model().editorScene();
    // A press inside a box marks it, Ctrl adds the third.
    dialogDrag(scene, QPointF(60, 20), QPointF(60, 20), Qt::NoModifier);
    dialogDrag(scene, QPointF(100, 20), QPointF(100, 20), Qt::ControlModifier);
    auto *del = dialog->findChild<QPushButton *>(QStringLiteral("butDel"));
    QVERIFY(del->isEnabled());
    QTest::mouseClick(del, Qt::LeftButton);
    QList<vq::ImageMapEntry> left;
    dialog->model().kindRegions(left);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().cycles.first().points.first(), QPoint(10, 10));
    QVERIFY(!del->isEnabled());
}

// The step is 1 pixel alone, 5 with Shift, 10 with Ctrl and 20 with both. y grows downwards, so Up
// gives a negative change.
void TstImageMapDialog::arrowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << QPoint(1, 0);
    QTest::newRow("left, Shift") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << QPoint(-5, 0);
    QTest::newRow("up, Ctrl") << int(Qt::Key_Up) << int(Qt::ControlModifier) << QPoint(0, -10);
    QTest::newRow("down, Ctrl and Shift") << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier) << QPoint(0, 20);
}

void TstImageMapDialog::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, moved);
    QList<vq::ImageMapRegion> regions{dialogRegion({{{40, 40}, {80, 40}, {80, 80}}}),
                                      dialogRegion({{{200, 100}, {250, 100}, {250, 150}}})};
    auto dialog = imageDialog(&regions, QSize(300, 200));
    vq::ImageMapEditRegion *first = dialog->model().regionList();
    // Only the second point is current, yet the whole region has to move; the first and the last
    // point are compared to show that.
    dialog->setCurrentHandle(first->rings.first()->next);
    // The key goes to the graphics view and not to the dialog, so the view has to let arrow keys
    // move the region instead of scrolling.
    QTest::keyClick(dialog->graphicsView(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QList<vq::ImageMapRegion> now = dialog->regions();
    QCOMPARE(now.at(0).cycles.first().points.first(), QPoint(40, 40) + moved);
    QCOMPARE(now.at(0).cycles.first().points.last(), QPoint(80, 80) + moved);
    // The other region has no marked point and must stay where it was.
    QCOMPARE(now.at(1).cycles.first().points.first(), QPoint(200, 100));
    // Nothing marked: nothing moves.
    dialog->clearCurrentPoint();
    // The same key again, now without a current point: the first region must still be exactly one
    // step from its start, not two.
    QTest::keyClick(dialog->graphicsView(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog->regions().at(0).cycles.first().points.first(), QPoint(40, 40) + moved);
}

QTEST_MAIN(TstImageMapDialog)
#include "tst_imagemapdialog.moc"
