// The macro recorder as a user works it on a real display: "Makrorekordér"
// from its menu, the record button, the ruler shown from its menu, one pen
// stroke drawn with the mouse, the button again; the script item at the
// view centre holds the ruler and the stroke, and a click on it in player
// mode draws the stroke again on a page whose drawings were wiped. The
// record button stops a recording by itself: the menu's stop command, which
// the edition hides, stays hidden.

#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/MacroRec.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCryptographicHash>
#include <QGraphicsItem>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

class TestMacroRecXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void barStopButtonStopsRecording();
    void recordedStrokeReplays();

private:
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastError); }
    // The edition hides the authoring commands: the action is shown and
    // turned on (in this order: a hidden action stays off) before its
    // button is clicked, as the menu entries are.
    void offerAction(const char *name);
    QPoint screenPointOf(const QPointF &scenePos) const;
    // The page view as it is on the screen now, cut to the scene rectangle.
    QImage viewPart(const QRectF &sceneRect) const;
    QString lastError;
};

void TestMacroRecXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("makro"), QStringLiteral("Makro")));
}

void TestMacroRecXvfb::offerAction(const char *name)
{
    QAction *action = window->formAction(name);
    QVERIFY2(action, name);
    action->setVisible(true);
    action->setEnabled(true);
}

QPoint TestMacroRecXvfb::screenPointOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

QImage TestMacroRecXvfb::viewPart(const QRectF &sceneRect) const
{
    vq::VarnelView *view = window->view();
    const QRect area = view->mapFromScene(sceneRect).boundingRect();
    return view->viewport()->grab(area).toImage();
}

namespace {

// Pixels that differ between two pictures of the same size.
int changedPixels(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return -1;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return changed;
}

} // namespace

void TestMacroRecXvfb::barStopButtonStopsRecording()
{
    QString problem;
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionStartMacroRec"), &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(window->macroRecToolBar && window->macroRecToolBar->isVisible(), QStringLiteral("no bar"));
    auto *record = window->macroRecToolBar->findChild<QToolButton *>(QStringLiteral("macroRecButton"));
    QVERIFY(record);
    QVERIFY2(vqtest::clickWidget(record, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(window->macroRecorder && window->macroRecorder->isRecording(), QStringLiteral("not recording"));
    vq::MacroRec *recorder = window->macroRecorder;

    // The pointer goes onto the page and back, as between two presses of a
    // user (a move to where it already is would wait for a motion that never
    // comes).
    const QPoint page = screenPointOf(window->viewCenterScenePos());
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(page.x()),
                  QString::number(page.y())}),
             qPrintable(lastError));
    QVERIFY2(vqtest::clickWidget(record, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!recorder->isRecording() && recorder->insertedItemId() > 0,
                   QStringLiteral("recording %1, item %2, the button %3")
                       .arg(recorder->isRecording())
                       .arg(recorder->insertedItemId())
                       .arg(record->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    QCOMPARE(record->defaultAction(), window->formAction("actionStartMacroRec2"));
    QVERIFY(!window->formAction("actionStopMacroRec")->isVisible());
    QCOMPARE(readBack(QStringLiteral("select type from items where id = %1;").arg(recorder->insertedItemId())).trimmed(),
             QStringLiteral("script"));
}

void TestMacroRecXvfb::recordedStrokeReplays()
{
    QString problem;
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionStartMacroRec"), &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(window->macroRecToolBar && window->macroRecToolBar->isVisible(), QStringLiteral("no bar"));
    auto *record = window->macroRecToolBar->findChild<QToolButton *>(QStringLiteral("macroRecButton"));
    QVERIFY(record);
    offerAction("actionStartMacroRec2");
    QVERIFY2(vqtest::clickWidget(record, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(window->macroRecorder && window->macroRecorder->isRecording(), QStringLiteral("not recording"));

    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionShowRuler"), &problem), qPrintable(problem));
    // The pen: one stroke across the middle of the page.
    window->graphicsToolBarObj->selectTool(3);
    const QPointF from(250, 300);
    const QPointF to(450, 340);
    QStringList drag{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(screenPointOf(from).x()), QString::number(screenPointOf(from).y()),
                     QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = screenPointOf(from + (to - from) * step / 4.0);
        drag << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x())
             << QString::number(at.y());
    }
    drag << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3");
    QVERIFY2(xdo(drag), qPrintable(lastError));
    window->graphicsToolBarObj->selectTool(0);
    const QPointF centre = window->viewCenterScenePos();
    QVERIFY2(vqtest::clickWidget(record, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!window->macroRecorder->isRecording() && window->macroRecorder->insertedItemId() > 0,
                   QStringLiteral("item %1, recording %2")
                       .arg(window->macroRecorder->insertedItemId())
                       .arg(window->macroRecorder->isRecording()));
    const int id = window->macroRecorder->insertedItemId();

    const QString row = readBack(QStringLiteral("select type || '|' || left || '|' || top || '|' || layer "
                                                "from items where id = %1;")
                                     .arg(id));
    QCOMPARE(row.trimmed(), QStringLiteral("script|%1|%2|112").arg(int(centre.x() - 16)).arg(int(centre.y() - 16)));
    const QString src = readBack(QStringLiteral("select src from items where id = %1;").arg(id));
    QVERIFY2(src.startsWith(QStringLiteral("time_0();")), qPrintable(src));
    QCOMPARE(src.count(QStringLiteral("q.showRuler(")), 1);
    // The stroke is written in the pieces drawn between two ticks of the
    // recorder's clock (100 ms): one piece when the drag fits in one.
    QVERIFY2(src.count(QStringLiteral("q.drawFreeHand(")) >= 1, qPrintable(src));
    QVERIFY2(src.indexOf(QStringLiteral("q.showRuler(")) < src.indexOf(QStringLiteral("q.drawFreeHand(")),
             qPrintable(src));

    // The page's drawings wiped, the ruler put away: a click on the new item
    // in player mode draws the stroke again.
    window->formAction("actionShowRuler")->setChecked(true);
    trigger("actionShowRuler");
    window->varnelScene()->clearFreeHandStrokes();
    QAction *player = window->formAction("actionModePlayer");
    player->setChecked(false);
    trigger("actionModePlayer");
    QVERIFY(player->isChecked());
    const QRectF strokeArea = QRectF(from, to).normalized().adjusted(-10, -10, 10, 10);
    // The view settles after the mode switch before the picture is taken.
    const auto picture = [&]() {
        const QImage part = viewPart(strokeArea);
        return QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(part.constBits()), part.sizeInBytes()),
                                     QCryptographicHash::Md5)
                .toHex());
    };
    QString seen;
    QVERIFY2(vqtest::waitSteady(picture, &seen), qPrintable(seen));
    const QImage wiped = viewPart(strokeArea);
    auto *item = dynamic_cast<QGraphicsItem *>(window->itemById(id));
    QVERIFY(item);
    QVERIFY2(vqtest::clickScreenPoint(screenPointOf(item->sceneBoundingRect().center()), &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(changedPixels(wiped, viewPart(strokeArea)) > 100,
                   QStringLiteral("%1 pixels changed").arg(changedPixels(wiped, viewPart(strokeArea))));
    player->setChecked(true);
    trigger("actionModePlayer");
}

QTEST_MAIN(TestMacroRecXvfb)
#include "tst_macrorec_xvfb.moc"
