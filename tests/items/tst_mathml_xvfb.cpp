// Formula items in the program's own window on a real X display: a
// fraction shows dark ink in the row's pen colour on its brush colour, and
// broken markup shows the yellow error picture with its parse position.
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "items/MathMLItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The tolerance is inclusive and applies to each channel. With 60, ink (0, 0, 128) takes blue from
// 68 to 188 and red and green up to 60, which covers smoothed letters; the ground is flat colour
// and is counted with 8.
int mathXvfbPixels(const QImage &shot, const QColor &color, int tolerance)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= tolerance && qAbs(c.green() - color.green()) <= tolerance
                && qAbs(c.blue() - color.blue()) <= tolerance)
                ++count;
        }
    return count;
}

} // namespace

// The window is opened once and shared by the data rows. Each row inserts its own formula, has the
// page loaded again, waits for the item and then measures what the view paints.
class TestMathMLXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formulaOnScreen_data();
    void formulaOnScreen();

private:
    int addFormula(const QString &formula, const QString &brush, const QString &pen);
    vq::MathMLItem *shownFormula(int id);
};

void TestMathMLXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("vzorce"), QStringLiteral("Vzorce")));
}

// Writes the row straight into the database at a fixed place and size. The values are bound by
// position: page, formula, brush, pen. A failed insert or a failed commit gives -1.
int TestMathMLXvfb::addFormula(const QString &formula, const QString &brush, const QString &pen)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                 "brush_color, pen_color, angle, created_by) values(?, 'mathml', 100, 100, 240, 160, 65, ?, "
                                 "?, ?, 0, 'ucitel')"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(formula);
    query.addBindValue(brush);
    query.addBindValue(pen);
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    return vq::openTitle->commitChanges() ? id : -1;
}

// Loads the page again so that the inserted row becomes an item, then waits for its picture and
// for 100 % zoom. On a timeout it warns and returns what it last saw, which may be null or an item
// without a picture.
vq::MathMLItem *TestMathMLXvfb::shownFormula(int id)
{
    window->resetActivePage(false);
    trigger("actionZoom100");
    vq::MathMLItem *item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        // Looked up afresh on each try, so that a pointer from an earlier state of the page is not
        // kept.
        item = dynamic_cast<vq::MathMLItem *>(window->pageScene()->getFileItemById(id));
        return item && !item->pixmap().isNull() && window->view()->transform().m11() == 1.0;
    });
    if (!shown)
        qWarning("formula %d: item %s, scale %g", id, item ? (item->pixmap().isNull() ? "without picture" : "shown") : "missing",
                 window->view()->transform().m11());
    // Brings the formula into the visible part of the view, which is what formulaOnScreen grabs.
    if (item)
        window->view()->centerOn(item);
    return item;
}

void TestMathMLXvfb::formulaOnScreen_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("brush");
    QTest::addColumn<QString>("pen");
    QTest::addColumn<QColor>("background");   // the picture's ground
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QString>("error");       // empty: readable MathML
    QTest::newRow("fraction, dark blue on light yellow")
        << "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>" << "#FFFFFFC0" << "#FF000080"
        << QColor(255, 255, 192) << QColor(0, 0, 128) << QString();
    QTest::newRow("broken formula") << "<math><mi>a</mi>\n<mo>+</mi></math>" << "#FFFFFFFF" << "#FF000000"
                                    << QColor(Qt::yellow) << QColor(Qt::red)
                                    << "Chyba v matematickém výrazu na řádku 2 sloupci 11:";
}

void TestMathMLXvfb::formulaOnScreen()
{
    QFETCH(QString, formula);
    QFETCH(QString, brush);
    QFETCH(QString, pen);
    QFETCH(QColor, background);
    QFETCH(QColor, ink);
    QFETCH(QString, error);
    const int id = addFormula(formula, brush, pen);
    QVERIFY(id > 0);
    vq::MathMLItem *item = shownFormula(id);
    QVERIFY(item);
    QImage shot;
    int inked = 0;
    int ground = 0;
    // Measures again on each try, since painting may lag behind the item. The results live outside
    // the lambda so that the failure text can give the last counts and size.
    const auto looked = [&]() {
        QWidget *viewport = window->view()->viewport();
        // The rectangle is drawn in by 2 pixels on each side, which keeps rounding at the edge
        // from bringing in pixels of the page around it.
        const QRect box = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(2, 2, -2, -2);
        shot = viewport->grab(box).toImage().convertToFormat(QImage::Format_ARGB32);
        inked = mathXvfbPixels(shot, ink, 60);
        ground = mathXvfbPixels(shot, background, 8);
        return inked > 20 && ground > inked;
    };
    if (!vqtest::waitUntil(looked))
        QFAIL(qPrintable(vqtest::waitFailure("the formula on the screen",
                                             QStringLiteral("ink %1, ground %2 in %3 x %4")
                                                 .arg(inked)
                                                 .arg(ground)
                                                 .arg(shot.width())
                                                 .arg(shot.height()))));
    const QString text = vq::MathMLItem::formulaError(item->src);
    if (error.isEmpty())
        QVERIFY2(text.isEmpty(), qPrintable(text));
    else
        QVERIFY2(text.startsWith(error), qPrintable(text));
}

QTEST_MAIN(TestMathMLXvfb)
#include "tst_mathml_xvfb.moc"
