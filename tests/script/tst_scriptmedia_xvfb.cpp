// Page scripts in the program's own main window on a real X display: a
// picture moved along a hidden polyline ends where the script sent it, a
// single-choice question answered by real clicks is read and coloured, and a
// text's first block turns yellow on the screen while its stored text stays.
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/GraphicsProxyWidgetFileItem.h"
#include "items/SingleChoiceItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QRadioButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QWebFrame>
#include <QtTest>

namespace {

// Ids are fixed here because the inserted rows and the scripts both refer to items by number; the
// question's script column also names its two option texts by their ids.
const int pictureId = 50;
const int polyId = 60;
const int textId = 64;
const int praguePId = 101;
const int brnoId = 102;
const int questionId = 100;
// The explicit div size matters: the colour test samples one point inside this 180 x 40 block and
// one below it. The string is also compared with the database at the end, so it must match what
// was stored, apart from outer whitespace.
const QString textSrc = QStringLiteral("<div style=\"width: 180px; height: 40px\">Ahoj</div><p>svete</p>");

bool blueish(const QColor &c)
{
    return c.blue() > 180 && c.red() < 80 && c.green() < 80;
}

bool greenish(const QColor &c)
{
    return c.green() > 180 && c.red() < 100 && c.blue() < 100;
}

bool yellowish(const QColor &c)
{
    // The limit on blue is what rejects white: (255, 255, 255) passes the red and green tests but
    // fails here, while pure yellow (255, 255, 0) passes.
    return c.red() > 200 && c.green() > 200 && c.blue() < 90;
}

} // namespace

// Qt Test runs the slots in declaration order against the one window opened in initTestCase. The
// picture test comes last and shows the page again, so the other two work on the page as it was
// first shown.
class TestScriptMediaXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textBackgroundOnTheScreen();
    void singleChoiceByClicks();
    void pictureAlongAHiddenPolyline();

private:
    void run(const QString &script);
    QString probe(const QString &expression);
    QColor screenAt(const QPointF &scenePoint) const;
    QPoint globalOf(const QPointF &scenePoint) const;
    vq::GraphicsProxyWidgetFileItem *picture() const;
};

void TestScriptMediaXvfb::initTestCase()
{
    // A skip in initTestCase skips every test of the class. Merely having QT_QPA_PLATFORM set is
    // enough, even to xcb, since screen grabs and real clicks need the display that the platform
    // picks by default.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("pohyby"), QStringLiteral("Pohyby")));
    // One solid colour, so that any sampled pixel inside the picture gives the same answer; 40 x
    // 30 matches the item's width and height below.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QVERIFY(image.save(titleFolder + QStringLiteral("/images/modra.png")));
    const int page = vq::openTitle->activePageId();
    // Each row stops at the hidden flag, and the loop adds the remaining columns. The question's
    // rectangle, x 60 to 260 and y 300 to 400, encloses both option texts; its script
    // '101:Y#102:N' marks the first as right and the second as wrong.
    const QString rows[] = {
        QStringLiteral("(%1, 'image', 100, 50, 40, 30, 'images/modra.png', '', '', 0)").arg(pictureId),
        // Hidden: A-B-C with |AB| = 30 and |BC| = 10.
        QStringLiteral("(%1, 'polyline', 0, 0, 0, 0, '', '', '300,300;330,300;330,310', 1)").arg(polyId),
        QStringLiteral("(%1, 'text', 400, 400, 200, 80, ?, '', '', 0)").arg(textId),
        QStringLiteral("(%1, 'text', 100, 300, 100, 30, '<p>Praha</p>', '', '', 0)").arg(praguePId),
        QStringLiteral("(%1, 'text', 100, 360, 100, 30, '<p>Brno</p>', '', '', 0)").arg(brnoId),
        QStringLiteral("(%1, 'singlechoice', 60, 300, 200, 100, '', '%2:Y#%3:N', '', 0)")
            .arg(questionId)
            .arg(praguePId)
            .arg(brnoId),
    };
    for (const QString &row : rows) {
        QSqlQuery query(*vq::openTitle->database);
        // The closing ", 0)" or ", 1)" serves as the anchor for the shared columns, so a row must
        // end in exactly that form. After the first replacement the row ends in "?)", so the
        // second one cannot match it again.
        query.prepare(QStringLiteral("insert into items(id, type, left, top, width, height, src, script, region, "
                                     "hidden, layer, pen_color, pen_width, created_by, pg_id) values")
                      + QString(row).replace(QLatin1String(", 0)"), QStringLiteral(", 0, 10, '#ff000000', 1, 'ucitel', ?)"))
                            .replace(QLatin1String(", 1)"), QStringLiteral(", 1, 10, '#ff000000', 1, 'ucitel', ?)")));
        // The test looks at the unexpanded row, where only the text item has a placeholder.
        // Binding is positional: src stands before pg_id, so it has to be bound first.
        if (row.contains(QLatin1Char('?')))
            query.addBindValue(textSrc);
        query.addBindValue(page);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text() + QLatin1Char(' ') + row));
    }
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->showActPage();
    // A non-empty size is awaited as well as the item itself, because the later pixel checks
    // derive the picture's middle from it. The message guards against a null picture since it may
    // be built while the item is still absent.
    VQ_WAIT_VERIFY(picture() && !picture()->size().isEmpty()
                       && window->varnelScene()->getFileItemById(questionId),
                   QStringLiteral("picture %1 size %2x%3 question %4")
                       .arg(picture() ? 1 : 0)
                       .arg(picture() ? picture()->size().width() : -1)
                       .arg(picture() ? picture()->size().height() : -1)
                       .arg(window->varnelScene()->getFileItemById(questionId) ? 1 : 0));
    // The hidden polyline has no item in the scene yet; the picture test relies on the script call
    // bringing it in.
    QVERIFY(!window->varnelScene()->getFileItemById(polyId));
}

// The host is a local and is gone when this returns, so callers must wait for slow effects such as
// movement. What has to last between two calls, such as an animation having already run, cannot
// live in the host.
void TestScriptMediaXvfb::run(const QString &script)
{
    vq::ScriptHost host(textId);
    host.run(script);
}

// The result is turned into a string, so callers join several values with '|' and compare them in
// one go: a false and an empty text read as "false|".
QString TestScriptMediaXvfb::probe(const QString &expression)
{
    vq::ScriptHost host(textId);
    return host.page()->mainFrame()->evaluateJavaScript(expression).toString();
}

// mapFromScene gives viewport coordinates, so the viewport and not the view must do the global
// mapping, or the view's frame would shift the point.
QPoint TestScriptMediaXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

// Window 0 means the whole screen, so this reads what is really displayed at that point, including
// anything lying over the window, and not what the scene would paint.
QColor TestScriptMediaXvfb::screenAt(const QPointF &scenePoint) const
{
    const QPoint at = globalOf(scenePoint);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1);
    return QColor(shot.toImage().pixel(0, 0));
}

// Looked up afresh on each call and null when the item is missing or of another type; a pointer
// kept across showActPage might no longer be the item on the page.
vq::GraphicsProxyWidgetFileItem *TestScriptMediaXvfb::picture() const
{
    return dynamic_cast<vq::GraphicsProxyWidgetFileItem *>(window->varnelScene()->getFileItemById(pictureId));
}

// The picture goes along the hidden polyline and stands at P + (C - A); the
// same call again waits for the page to be shown again, repeat moves it
// every time.
void TestScriptMediaXvfb::pictureAlongAHiddenPolyline()
{
    const QString once = QStringLiteral("q.animateItem(%1, %2, 400);").arg(pictureId).arg(polyId);
    QString seen;
    // Builds a condition that waitUntil can poll. topLeft is captured by value because the
    // returned lambda outlives the call that received it.
    const auto pictureAt = [&](const QPointF &topLeft) {
        return [&, topLeft]() {
            // For a 40 x 30 picture at (100, 50) the points are (120, 65) and (102, 52) inside,
            // (97, 65) and (120, 47) outside. Together they pin the top left corner to within a
            // few pixels, which a single blue pixel would not.
            const QSizeF size = picture() ? picture()->size() : QSizeF();
            const QPointF middle(size.width() / 2, size.height() / 2);
            const QColor inside = screenAt(topLeft + middle);
            const QColor corner = screenAt(topLeft + QPointF(2, 2));
            const QColor before = screenAt(topLeft + QPointF(-3, middle.y()));
            const QColor above = screenAt(topLeft + QPointF(middle.x(), -3));
            seen = QStringLiteral("inside %1 corner %2 left %3 above %4 at %5,%6")
                       .arg(inside.name(), corner.name(), before.name(), above.name())
                       .arg(picture() ? picture()->pos().x() : -1)
                       .arg(picture() ? picture()->pos().y() : -1);
            return blueish(inside) && blueish(corner) && !blueish(before) && !blueish(above);
        };
    };
    QVERIFY2(vqtest::waitUntil(pictureAt(QPointF(100, 50))), qPrintable(vqtest::waitFailure("the picture", seen)));
    run(once);
    QVERIFY(window->varnelScene()->getFileItemById(polyId));
    // C - A is (30, 10), so (100, 50) becomes (130, 60). The corner B is passed at (130, 50), so
    // this position is met only at the end of the path.
    VQ_WAIT_VERIFY(picture()->pos() == QPointF(130, 60), QStringLiteral("at %1,%2")
                                                             .arg(picture()->pos().x())
                                                             .arg(picture()->pos().y()));
    QVERIFY2(vqtest::waitUntil(pictureAt(QPointF(130, 60))),
             qPrintable(vqtest::waitFailure("the picture at the polyline's end", seen)));

    run(once);
    QCoreApplication::processEvents();
    QCOMPARE(picture()->pos(), QPointF(130, 60));
    // The move starts from where the picture now stands, not from its stored place: (130, 60) plus
    // (30, 10) gives (160, 70).
    run(QStringLiteral("q.animateItem(%1, %2, 400, 0, 0, true);").arg(pictureId).arg(polyId));
    VQ_WAIT_VERIFY(picture()->pos() == QPointF(160, 70), QStringLiteral("at %1,%2")
                                                             .arg(picture()->pos().x())
                                                             .arg(picture()->pos().y()));
    QVERIFY2(vqtest::waitUntil(pictureAt(QPointF(160, 70))),
             qPrintable(vqtest::waitFailure("the picture moved again with repeat", seen)));

    // The page shown again: the picture back at its place, the call runs again.
    vq::openTitle->showActPage();
    // (100, 50) comes from the stored row, so the earlier moves must not have reached it. The null
    // check is needed while the page is being rebuilt.
    VQ_WAIT_VERIFY(picture() && picture()->pos() == QPointF(100, 50), QStringLiteral("the page shown again"));
    QVERIFY2(vqtest::waitUntil(pictureAt(QPointF(100, 50))),
             qPrintable(vqtest::waitFailure("the picture back at its place", seen)));
    run(once);
    VQ_WAIT_VERIFY(picture()->pos() == QPointF(130, 60), QStringLiteral("at %1,%2")
                                                             .arg(picture()->pos().x())
                                                             .arg(picture()->pos().y()));
    QVERIFY2(vqtest::waitUntil(pictureAt(QPointF(130, 60))),
             qPrintable(vqtest::waitFailure("the picture after the page was shown again", seen)));
}

// Real clicks on the options; the script reads the answer and colours the
// chosen option green, an empty colour takes it away.
void TestScriptMediaXvfb::singleChoiceByClicks()
{
    auto *question = dynamic_cast<vq::SingleChoiceItem *>(window->varnelScene()->getFileItemById(questionId));
    QVERIFY(question);
    QCOMPARE(question->buttonList().size(), 2);
    // One arg() fills both %1 places. Before any click the value is already false, as for a wrong
    // answer; only the empty text tells the two apart.
    QCOMPARE(probe(QStringLiteral("q.getSingleChoiceValue(%1) + '|' + q.getSingleChoiceText(%1)").arg(questionId)),
             QStringLiteral("false|"));
    // The order matters: the wrong option is clicked last and stays chosen for the colour check
    // below.
    const struct {
        int button;
        QString read;
    } answers[] = {{0, QStringLiteral("true|Praha")}, {1, QStringLiteral("false|Brno")}};
    for (const auto &answer : answers) {
        QRadioButton *button = question->buttonList().at(answer.button);
        const QRectF onItem = question->subWidgetRect(button);
        const QPoint at = globalOf(question->mapToScene(onItem.center()));
        QString problem;
        // With --sync the click is sent only after the pointer has arrived, so it cannot land at
        // the old position.
        QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                                &problem),
                 qPrintable(problem));
        // The click reaches the button through the event loop, so the state has to be awaited
        // before the script reads it.
        VQ_WAIT_VERIFY(button->isChecked(), QStringLiteral("button %1 not checked").arg(answer.button));
        QCOMPARE(probe(QStringLiteral("q.getSingleChoiceValue(%1) + '|' + q.getSingleChoiceText(%1).trim()")
                           .arg(questionId)),
                 answer.read);
    }
    // The second option is chosen: it turns green on the screen.
    QRadioButton *chosen = question->buttonList().at(1);
    const QRectF around = question->mapToScene(question->subWidgetRect(chosen)).boundingRect();
    QString seen;
    // Counts over the option's whole rectangle, as text and button cover parts of any highlight.
    // The rectangle is mapped again on each poll.
    const auto greenPixels = [&]() {
        const QRect box = window->view()->mapFromScene(around).boundingRect();
        const QPoint origin = window->view()->viewport()->mapToGlobal(box.topLeft());
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, origin.x(), origin.y(), box.width(), box.height())
                                .toImage();
        int green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                green += greenish(shot.pixelColor(x, y)) ? 1 : 0;
        seen = QStringLiteral("%1 green pixels of %2").arg(green).arg(shot.width() * shot.height());
        return green;
    };
    // A zero count beforehand proves that green found later comes from the script.
    QCOMPARE(greenPixels(), 0);
    run(QStringLiteral("q.setSingleChoiceBgCol(%1, \"#FF00FF00\");").arg(questionId));
    QVERIFY2(vqtest::waitUntil([&]() { return greenPixels() > 20; }),
             qPrintable(vqtest::waitFailure("the chosen option green", seen)));
    run(QStringLiteral("q.setSingleChoiceBgCol(%1, \"\");").arg(questionId));
    QVERIFY2(vqtest::waitUntil([&]() { return greenPixels() == 0; }),
             qPrintable(vqtest::waitFailure("no highlight", seen)));
}

void TestScriptMediaXvfb::textBackgroundOnTheScreen()
{
    auto *text = dynamic_cast<vq::TextItem *>(window->varnelScene()->getFileItemById(textId));
    QVERIFY(text);
    // Without this wait the "not yellow" check would also pass on a page that has not loaded.
    VQ_WAIT_VERIFY(text->page()->mainFrame()->toPlainText().contains(QLatin1String("Ahoj")),
                   QStringLiteral("the text"));
    // (150, 20) lies within the div, to the right of its short word; (150, 70), used below, is
    // under the div but still inside the 80 high item. Colouring the whole item would therefore
    // fail.
    const QPointF divPoint = text->mapToScene(QPointF(150, 20));
    QString seen;
    QVERIFY(!yellowish(screenAt(divPoint)));
    run(QStringLiteral("q.setTextBgCol(%1, \"yellow\");").arg(textId));
    QVERIFY2(vqtest::waitUntil([&]() {
                 const QColor inDiv = screenAt(divPoint);
                 const QColor below = screenAt(text->mapToScene(QPointF(150, 70)));
                 seen = QStringLiteral("first div %1, below it %2").arg(inDiv.name(), below.name());
                 return yellowish(inDiv) && !yellowish(below);
             }),
             qPrintable(vqtest::waitFailure("the first div yellow", seen)));
    // A colour written into the stored markup, for instance as an added style, would break this
    // exact comparison.
    QCOMPARE(readBack(QStringLiteral("select src from items where id = %1;").arg(textId)).trimmed(), textSrc);
}

QTEST_MAIN(TestScriptMediaXvfb)
#include "tst_scriptmedia_xvfb.moc"
