// Page previews follow what is done on a page: the main window over a title
// of its own, edited with the mouse tools on its view, saved with the Save
// action and opened again; the stored preview rows are read from the file
// with the sqlite3 tool. The demo title that make-demo-title writes carries
// previews of its pages as they are drawn.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "DemoTitle.h"
#include "PageWebItems.h"
#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "games/game8/Game8ItemW.h"
#include "items/WebItem.h"
#include "items/games/Game8Item.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "titledb/VarnelFile.h"
#include "script/ScriptFunc.h"
#include "tools/Ruler.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

namespace {

// The preview of a page of 800 x 600.
const QSize previewSize(212, 159);

QPoint inPreview(const QPointF &pagePoint)
{
    return QPoint(int(pagePoint.x() * previewSize.width() / 800), int(pagePoint.y() * previewSize.height() / 600));
}

bool near(QRgb pixel, const QColor &colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
           && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Whether a pixel near the point (two pixels each way) has the colour; what
// the point shows otherwise.
QString colourNear(const QImage &picture, const QPoint &at, const QColor &colour, int tolerance = 90)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (picture.valid(at + QPoint(dx, dy)) && near(picture.pixel(at + QPoint(dx, dy)), colour, tolerance))
                return QString();
    const QRgb seen = picture.valid(at) ? picture.pixel(at) : 0;
    return QStringLiteral("no %1 near (%2, %3) of the preview, which shows (%4, %5, %6) there")
        .arg(colour.name())
        .arg(at.x())
        .arg(at.y())
        .arg(qRed(seen))
        .arg(qGreen(seen))
        .arg(qBlue(seen));
}

// The page's stored preview in the title file, decoded; null when there is
// none.
QImage storedPreview(const QString &titleFile, int pageId)
{
    const vqtest::CliResult row = vqtest::sqliteCli(
        titleFile, QStringLiteral("select pixmap from page_previews where page_id = %1;").arg(pageId));
    const QByteArray text = row.out.trimmed().toLatin1();
    if (!row.ok || text.isEmpty())
        return QImage();
    return QImage::fromData(vq::VarnelFile::previewBytes(text)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPreviewEdits : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedPreviewShowsTheEdits();
    void leavingAnEditedPageRefreshesItsPreview_data();
    void leavingAnEditedPageRefreshesItsPreview();
    void scriptOutputStaysOutOfThePreview_data();
    void scriptOutputStaysOutOfThePreview();
    void saveDuringADragKeepsTheDrag();
    void gamePreviewFollowsItsConfigurator();
    void exercisePreviewFollowsItsConfigurator_data();
    void exercisePreviewFollowsItsConfigurator();
    void exerciseConfiguredOffItsPageDropsTheOldPreview();
    void demoTitlePreviewsAreRenderedPages();
    void demoVideoPagePreviewShowsTheVideo();

private:
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button, Qt::MouseButtons held);
    // With the tool: a press at a, twenty moves to b, a release there.
    void drag(int tool, const QPointF &a, const QPointF &b);
    void penStroke(const QColor &colour, const QPointF &a, const QPointF &b);
    void shape(int tool, const QColor &fill, const QPointF &a, const QPointF &b);
    // The page shown at scale 1, its top-left corner at the view's.
    void showPageUnscaled();
    QImage shownPagePreviewSized() const;
    // A sorting exercise made through its configurator with that
    // background, shown on the page of its own it gets; its row id.
    int insertSortingExercise(const QColor &background);
    // Answers the sorting configurator: the background through the colour
    // dialog, then its own OK or a rejection.
    void answerSortingConfigurator(const QColor &background, bool accept);
    // The exercise on the shown page has loaded its page.
    bool exerciseShown(int id) const;

    std::unique_ptr<vqtest::ModalAnswerer> answerer;
};

void TestPreviewEdits::initTestCase()
{
    vq::loadPreferences();
    answerer.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("nahledy"), QStringLiteral("Náhledy")));
    // A second page to turn to, then back on the first.
    trigger("actionInsPage");
    QCOMPARE(vq::openTitle->pageCount(), 2);
    trigger("actionPrevPage");
    QCOMPARE(vq::openTitle->activePageId(), 1);
    showPageUnscaled();
}

void TestPreviewEdits::cleanupTestCase()
{
    if (window)
        window->graphicsToolBarObj->selectTool(0);
    answerer.reset();
}

void TestPreviewEdits::showPageUnscaled()
{
    vq::VarnelView *view = window->view();
    view->setTransform(QTransform());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void TestPreviewEdits::mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
                             Qt::MouseButtons held)
{
    QGraphicsView *view = window->view();
    const QPoint at = view->mapFromScene(scenePos);
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

void TestPreviewEdits::drag(int tool, const QPointF &a, const QPointF &b)
{
    window->graphicsToolBarObj->selectTool(tool);
    mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 20; ++i)
        mouse(QEvent::MouseMove, a + (b - a) * (i / 20.0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    window->graphicsToolBarObj->selectTool(0);
}

void TestPreviewEdits::penStroke(const QColor &colour, const QPointF &a, const QPointF &b)
{
    window->colPalToolBarObj->setPenColor(colour);
    window->colPalToolBarObj->penWidthSlider()->setValue(12);
    drag(3, a, b);
}

void TestPreviewEdits::shape(int tool, const QColor &fill, const QPointF &a, const QPointF &b)
{
    window->colPalToolBarObj->setPenColor(Qt::black);
    window->colPalToolBarObj->setBrushColor(fill);
    drag(tool, a, b);
}

QImage TestPreviewEdits::shownPagePreviewSized() const
{
    return window->varnelScene()
        ->renderToPixmap()
        .scaled(previewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A page edited and saved without being left, then opened again: its
// stored preview shows the edits, not the bare page.
void TestPreviewEdits::savedPreviewShowsTheEdits()
{
    const QImage bare = shownPagePreviewSized();
    shape(1, Qt::blue, QPointF(100, 100), QPointF(300, 250));
    penStroke(Qt::red, QPointF(400, 400), QPointF(700, 500));
    trigger("actionSave");
    QCOMPARE(vq::openTitle->isModified(), 0);

    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->pageId() == 1; }));
    showPageUnscaled();
    const QImage stored = storedPreview(titlePath, 1);
    QVERIFY2(!stored.isNull(), "page 1 has no stored preview");
    QCOMPARE(stored.size(), previewSize);
    QVERIFY2(stored != bare, "the stored preview is the bare page");
    QString failure = colourNear(stored, inPreview(QPointF(200, 175)), Qt::blue);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the rectangle: ") + failure));
    failure = colourNear(stored, inPreview(QPointF(550, 450)), Qt::red);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the ink: ") + failure));
    // The title opened again reads the same picture.
    QCOMPARE(vq::VarnelFile::getPagePreview(1).toImage().convertToFormat(QImage::Format_RGB32), stored);
}

void TestPreviewEdits::leavingAnEditedPageRefreshesItsPreview_data()
{
    QTest::addColumn<bool>("ink");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("ink") << true << QColor(Qt::green) << QPointF(100, 520) << QPointF(300, 560);
    QTest::newRow("ellipse") << false << QColor(Qt::yellow) << QPointF(500, 80) << QPointF(700, 280);
}

// Edited, not saved, left for the next page: the preview of the page in
// the open title shows the edit.
void TestPreviewEdits::leavingAnEditedPageRefreshesItsPreview()
{
    QFETCH(bool, ink);
    QFETCH(QColor, colour);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QCOMPARE(vq::openTitle->activePageId(), 1);
    if (ink)
        penStroke(colour, from, to);
    else
        shape(4, colour, from, to);
    trigger("actionNextPage");
    QCOMPARE(vq::openTitle->activePageId(), 2);
    const QImage preview = vq::VarnelFile::getPagePreview(1).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(preview.size(), previewSize);
    const QString failure = colourNear(preview, inPreview((from + to) / 2), colour);
    trigger("actionPrevPage");
    showPageUnscaled();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPreviewEdits::scriptOutputStaysOutOfThePreview_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("saved on the page") << false;
    QTest::newRow("page left") << true;
}

// What a page script shows over the page, the shield and the word it
// prints, is no part of the page: the preview stored on a save or when the
// page is left shows the page without them, edits included.
void TestPreviewEdits::scriptOutputStaysOutOfThePreview()
{
    QFETCH(bool, leave);
    QCOMPARE(vq::openTitle->activePageId(), 1);
    const QColor shieldColour(0, 200, 200);
    const QColor wordColour(255, 140, 0);
    const QRect shieldBox(20, 20, 180, 60);
    const QRect wordBox(20, 280, 300, 60);
    // As the shield script does it.
    vq::ScriptFunc q(1);
    q.showShield(shieldBox.x(), shieldBox.y(), shieldBox.width(), shieldBox.height(), QStringLiteral("#ff00c8c8"));
    QVERIFY(q.printText(wordBox.x(), wordBox.y(), wordBox.width(), QStringLiteral("SLOVO"),
                                      QStringLiteral("#ffff8c00"), 36, QStringLiteral("Sans"), false, false));
    const auto count = [](const QImage &picture, const QRect &pageBox, const QColor &colour) {
        const QRect box(inPreview(pageBox.topLeft()), inPreview(pageBox.bottomRight()));
        int found = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                found += near(picture.pixel(x, y), colour, 40) ? 1 : 0;
        return found;
    };
    // Both are on the screen first.
    VQ_WAIT_VERIFY(count(shownPagePreviewSized(), wordBox, wordColour) > 0
                       && count(shownPagePreviewSized(), shieldBox, shieldColour) > 0,
                   QStringLiteral("the word or the shield is not shown"));
    shape(1, QColor(120, 60, 20), QPointF(60, 380), QPointF(160, 440));
    QImage preview;
    if (leave) {
        trigger("actionNextPage");
        QCOMPARE(vq::openTitle->activePageId(), 2);
        preview = vq::VarnelFile::getPagePreview(1).toImage().convertToFormat(QImage::Format_RGB32);
        trigger("actionPrevPage");
        showPageUnscaled();
    } else {
        trigger("actionSave");
        preview = storedPreview(titlePath, 1);
        q.hideShield();
        q.hidePrintedText();
    }
    QCOMPARE(preview.size(), previewSize);
    const QString edit = colourNear(preview, inPreview(QPointF(110, 410)), QColor(120, 60, 20), 40);
    QVERIFY2(edit.isEmpty(), qPrintable(QStringLiteral("the edit: ") + edit));
    QCOMPARE(count(preview, wordBox, wordColour), 0);
    QCOMPARE(count(preview, shieldBox, shieldColour), 0);
}

// A save that comes while the ruler is being dragged (the autosave may)
// leaves the drag alone; the page's preview follows at the next save.
void TestPreviewEdits::saveDuringADragKeepsTheDrag()
{
    QCOMPARE(vq::openTitle->activePageId(), 1);
    shape(1, Qt::magenta, QPointF(600, 320), QPointF(700, 380));
    QAction *rulerAction = window->formAction("actionShowRuler");
    QVERIFY(rulerAction);
    rulerAction->setChecked(false);
    trigger("actionShowRuler");
    vq::VarnelScene *scene = window->varnelScene();
    vq::Ruler *ruler = scene->ruler();
    QVERIFY(ruler);
    const QList<QLineF> edges = ruler->drawingEdgesInScene();
    QVERIFY(edges.size() >= 3);
    // A point of the strip that takes a press, beside the middle of an edge.
    QPointF on;
    bool found = false;
    for (int side = -1; side <= 1 && !found; side += 2) {
        const QLineF edge = edges.at(0);
        const QPointF normal = QPointF(-edge.dy(), edge.dx()) / edge.length() * side;
        for (int d = 2; d <= 40 && !found; d += 2) {
            on = edge.pointAt(0.5) + normal * d;
            found = ruler->takesPressAt(ruler->mapFromScene(on));
        }
    }
    QVERIFY2(found, "no point of the ruler takes a press");
    mouse(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(scene->mouseGrabberItem(), static_cast<QGraphicsItem *>(ruler));
    QVERIFY(vq::openTitle->commitChanges());
    const bool held = scene->mouseGrabberItem() == ruler && ruler->scene() == scene;
    mouse(QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
    trigger("actionShowRuler");
    QVERIFY2(held, "the save took the ruler from under the pointer");
    trigger("actionSave");
    const QString failure = colourNear(storedPreview(titlePath, 1), inPreview(QPointF(650, 350)), Qt::magenta);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// A game's configurator rewrites only the game's file: after "Upravit hru"
// and a save the stored preview shows the game as it now is, also once the
// title is opened again.
void TestPreviewEdits::gamePreviewFollowsItsConfigurator()
{
    QCOMPARE(vq::openTitle->activePageId(), 1);
    trigger("actionNextPage");
    const int page = vq::openTitle->activePageId();
    QCOMPARE(page, 2);
    const QColor panelColour(0, 190, 0);
    const QString folder = QStringLiteral("swf/user_swf/exc0008/");
    QVERIFY(QDir(titleFolder).mkpath(folder));
    {
        QFile config(QDir(titleFolder).filePath(folder + QStringLiteral("game8_config.xml")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game background=\"#ffffff\" "
                     "panel_color=\"#00be00\" panel_position=\"horizontal\" calendar_top=\"\" "
                     "calendar_bottom=\"\" rows=\"1\" header=\"\">\n\n<level header=\"\">\n  <deck name=\"Pes\">\n"
                     "  </deck>\n</level>\n\n</game>");
    }
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = folder + QStringLiteral("game8_config.xml");
    row.name = QStringLiteral("Kalendář");
    row.left = 100;
    row.top = 100;
    row.width = 600;
    row.height = 400;
    row.layer = 111;
    row.visible = true;
    row.locked = true;
    const int id = vq::openTitle->insertItem(row, page);
    QVERIFY(id > 0);
    vq::openTitle->showActPage();
    const auto shownGame = [this, id]() -> vq::Game8Item * {
        for (QGraphicsItem *item : window->varnelScene()->items())
            if (auto *game = dynamic_cast<vq::Game8Item *>(item))
                if (game->id == id)
                    return game;
        return nullptr;
    };
    QVERIFY(vqtest::waitUntil([&]() { return shownGame() && shownGame()->runtimeWidget(); }));
    // The middle of the game's panel on the page.
    const auto panelCentre = [&]() {
        vq::Game8Item *game = shownGame();
        vq::Game8ItemW *w = game->runtimeWidget();
        const QPoint inItem = w->mapTo(game->widget(), w->panelRect().center());
        return game->mapToScene(QPointF(inItem));
    };
    const QPointF below = panelCentre();
    trigger("actionSave");
    const QImage before = storedPreview(titlePath, page);
    QCOMPARE(before.size(), previewSize);
    QString failure = colourNear(before, inPreview(below), panelColour, 40);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the panel below: ") + failure));

    // "Vpravo" and Ok: the panel moves to the game's right.
    QString answered;
    answerer->pushDialog([&answered](QWidget *dialog) {
        auto *right = dialog->findChild<QRadioButton *>(QStringLiteral("cbLayoutRight"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        if (!right || !ok)
            return int(QDialog::Rejected);
        right->setChecked(true);
        // A deck the pupil can play: a deck without cards is refused.
        fillConfiguratorContent(static_cast<QDialog *>(dialog));
        QTest::mouseClick(ok, Qt::LeftButton);
        answered = QStringLiteral("Ok");
        return static_cast<QDialog *>(dialog)->result();
    });
    shownGame()->slot_configurator();
    QCOMPARE(answered, QStringLiteral("Ok"));
    const QPointF beside = panelCentre();
    QVERIFY2(beside.x() > below.x() + 100, qPrintable(QStringLiteral("the panel at %1, %2 after Vpravo")
                                                       .arg(beside.x()).arg(beside.y())));
    trigger("actionSave");
    const QImage after = storedPreview(titlePath, page);
    QCOMPARE(after.size(), previewSize);
    failure = colourNear(after, inPreview(beside), panelColour, 40);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the panel on the right after the save: ") + failure));
    QVERIFY2(after != before, "the stored preview still shows the game as it was");

    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->pageId() > 0; }));
    QCOMPARE(storedPreview(titlePath, page), after);
    QCOMPARE(vq::VarnelFile::getPagePreview(page).toImage().convertToFormat(QImage::Format_RGB32), after);
    if (vq::openTitle->activePageId() != 1)
        trigger("actionPrevPage");
    showPageUnscaled();
}

void TestPreviewEdits::answerSortingConfigurator(const QColor &background, bool accept)
{
    answerer->pushDialog([accept](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->hdrText->setText(QStringLiteral("Roztřiď zvířata"));
        // The colour dialog takes the answer queued after this one.
        dialog->selBgCol->click();
        closeConfigurator(dialog, accept);
        return dialog->result();
    });
    answerer->pushValue(background);
}

bool TestPreviewEdits::exerciseShown(int id) const
{
    vq::WebItem *item = vqtest::webItemOnPage(window, id);
    return item && item->page()->mainFrame()->toPlainText().contains(QStringLiteral("Roztřiď zvířata"));
}

int TestPreviewEdits::insertSortingExercise(const QColor &background)
{
    vq::prefs.setNewExerciseByWizard(false);
    answerSortingConfigurator(background, true);
    answerer->pushDialog([](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(QStringLiteral("Třídění"));
        prop->showAsExc->setChecked(true);
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    });
    trigger("actionInsTmpl8Cfg");
    int id = -1;
    for (QGraphicsItem *item : window->varnelScene()->items())
        if (auto *web = dynamic_cast<vq::WebItem *>(item))
            id = web->id;
    if (id > 0 && !vqtest::waitUntil([this, id]() { return exerciseShown(id); }))
        qWarning("the sorting exercise %d does not show its header", id);
    return id;
}

void TestPreviewEdits::exercisePreviewFollowsItsConfigurator_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// "Upravit cvičení" rewrites only the exercise's files: once accepted, the
// page's stored preview shows the exercise as it now is after a save, also
// once the title is opened again; a cancelled configurator leaves the
// title unchanged.
void TestPreviewEdits::exercisePreviewFollowsItsConfigurator()
{
    QFETCH(bool, accept);
    const QColor first(250, 250, 250);
    const QColor changed(40, 60, 220);
    const int id = insertSortingExercise(first);
    QVERIFY(id > 0);
    const int page = vq::openTitle->activePageId();
    trigger("actionSave");
    QCOMPARE(vq::openTitle->isModified(), 0);
    // The empty middle of the exercise's page, below its header.
    const QPoint middle = inPreview(QPointF(400, 420));
    const QImage before = storedPreview(titlePath, page);
    QCOMPARE(before.size(), previewSize);
    QString failure = colourNear(before, middle, first, 10);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the first background: ") + failure));

    answerSortingConfigurator(changed, accept);
    QPointer<vq::WebItem> item = vqtest::webItemOnPage(window, id);
    QVERIFY(item);
    QAction *edit = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);
    edit->trigger();
    if (!accept) {
        QCOMPARE(vq::openTitle->isModified(), 0);
        trigger("actionSave");
        QCOMPARE(storedPreview(titlePath, page), before);
        return;
    }
    QVERIFY(vq::openTitle->isModified() != 0);
    // The page is built again over the rewritten files.
    VQ_WAIT_VERIFY(!item && exerciseShown(id),
                   QStringLiteral("the exercise is not shown again"));
    trigger("actionSave");
    const QImage after = storedPreview(titlePath, page);
    QCOMPARE(after.size(), previewSize);
    failure = colourNear(after, middle, changed, 30);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the changed background after the save: ") + failure));

    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->pageId() > 0; }));
    QCOMPARE(storedPreview(titlePath, page), after);
    QCOMPARE(vq::VarnelFile::getPagePreview(page).toImage().convertToFormat(QImage::Format_RGB32), after);
}

// The exercise list opens the configurator of an exercise whose page is
// not shown: that page is not drawn at the save, so the picture of the
// exercise as it was goes and the page lists draw the page anew.
void TestPreviewEdits::exerciseConfiguredOffItsPageDropsTheOldPreview()
{
    const QColor first(250, 250, 250);
    const QColor changed(40, 160, 60);
    const int id = insertSortingExercise(first);
    QVERIFY(id > 0);
    const int page = vq::openTitle->activePageId();
    trigger("actionSave");
    const QImage before = storedPreview(titlePath, page);
    QCOMPARE(before.size(), previewSize);
    QVERIFY(vq::openTitle->setActivePage(1) >= 0);
    vq::openTitle->showActPage();
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->pageId() == 1; }));

    answerSortingConfigurator(changed, true);
    QCOMPARE(vq::WebItem::editExerciseById(id, nullptr, -1), int(QDialog::Accepted));
    trigger("actionSave");
    QCOMPARE(vq::openTitle->isModified(), 0);
    QVERIFY2(storedPreview(titlePath, page) != before, "the stored preview still shows the exercise as it was");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->pageId() > 0; }));
    const QImage reopened = vq::VarnelFile::getPagePreview(page).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(reopened != before, "the title opened again shows the exercise as it was");
    if (!reopened.isNull()) {
        const QString failure = colourNear(reopened, inPreview(QPointF(400, 420)), changed, 30);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

// Every page of the demo title has a stored preview drawn from the page:
// its panel and what lies on it, not the panel's colour alone.
void TestPreviewEdits::demoTitlePreviewsAreRenderedPages()
{
    const QString path = sandbox.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    const vqtest::CliResult ids = vqtest::sqliteCli(path, QStringLiteral("select id from pages order by ord;"));
    QVERIFY2(ids.ok, qPrintable(ids.err));
    const QStringList pageIds = ids.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(pageIds.size(), demotitle::pageCount);
    for (int i = 0; i < demotitle::pageCount; ++i) {
        const int id = pageIds.at(i).toInt();
        const QImage preview = storedPreview(path, id);
        QVERIFY2(!preview.isNull(), qPrintable(QStringLiteral("page %1 has no preview").arg(i + 1)));
        QCOMPARE(preview.size(), previewSize);
        int panel = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                panel += near(preview.pixel(x, y), QColor(demotitle::pages[i].panel), 6) ? 1 : 0;
        const int all = preview.width() * preview.height();
        // The panel lies under everything: it shows, but not alone.
        QVERIFY2(panel > all / 10, qPrintable(QStringLiteral("page %1: %2 of %3 pixels of its panel")
                                                  .arg(i + 1).arg(panel).arg(all)));
        const vqtest::CliResult onPage = vqtest::sqliteCli(
            path, QStringLiteral("select count(*) from items where pg_id = %1 and name <> 'Pozadí';").arg(id));
        if (onPage.out.trimmed().toInt() > 0)
            QVERIFY2(panel < all * 98 / 100,
                     qPrintable(QStringLiteral("page %1: its preview is its panel alone (%2 of %3 pixels)")
                                    .arg(i + 1).arg(panel).arg(all)));
    }
    const QRect red = demotitle::firstPageRect();
    const QString failure = colourNear(storedPreview(path, pageIds.first().toInt()), inPreview(red.center()),
                                       QColor(demotitle::firstPageRectColour), 30);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the red rectangle of page 1: ") + failure));
    // The exercise's web view puts its helper script beside the page while
    // it is shown; the finished title does not keep it.
    const QString helper = QFileInfo(path).absolutePath() + QStringLiteral("/swf/cviceni/jquery.js");
    QVERIFY2(!QFileInfo::exists(helper), qPrintable(QStringLiteral("left behind: ") + helper));
}

// The video page's preview is drawn once the video has opened: its first
// picture (the test pattern's black ground), not the page's panel seen
// through the loading veil.
void TestPreviewEdits::demoVideoPagePreviewShowsTheVideo()
{
    const QString path = sandbox.filePath(QStringLiteral("demovideo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    const vqtest::CliResult video =
        vqtest::sqliteCli(path, QStringLiteral("select pg_id from items where type = 'video2';"));
    QVERIFY2(video.ok, qPrintable(video.err));
    if (video.out.trimmed().isEmpty())
        QSKIP("no gst-launch-1.0 here: the demo has no video");
    const QImage preview = storedPreview(path, video.out.trimmed().toInt());
    QVERIFY2(!preview.isNull(), "the video page has no preview");
    // The box without its edges and without the control bar at its foot.
    const QRect box = demotitle::demoVideoRect().adjusted(20, 20, -20, -80);
    const QRect area(inPreview(box.topLeft()), inPreview(box.bottomRight()));
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = preview.pixel(x, y);
            dark += qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 60 ? 1 : 0;
        }
    const int all = area.width() * area.height();
    const QRgb middle = preview.pixel(area.center());
    QVERIFY2(dark > all / 2, qPrintable(QStringLiteral("%1 of %2 pixels of the video box are dark; its middle is "
                                                       "(%3, %4, %5)")
                                            .arg(dark)
                                            .arg(all)
                                            .arg(qRed(middle))
                                            .arg(qGreen(middle))
                                            .arg(qBlue(middle))));
}

QTEST_MAIN(TestPreviewEdits)
#include "tst_previewedits.moc"
