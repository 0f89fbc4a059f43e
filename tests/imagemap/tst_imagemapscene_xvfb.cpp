// The image-map editor's scene in a real view on the display: handles keep
// their size at every zoom and take the inverse colour of the picture the
// background shows under them; Ctrl + wheel zooms, the plain wheel does not.
#include "WaitUntil.h"

#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"

#include <QPainter>
#include <QWheelEvent>
#include <QtTest>

// The one test builds an editor dialog, borrows its scene and shows it in a separately made view,
// so that what is checked is the grabbed pixels and the zoom the editor reports afterwards.
class TstImageMapSceneXvfb : public QObject
{
    Q_OBJECT

private slots:
    void handlesOverThePicture();
};

void TstImageMapSceneXvfb::handlesOverThePicture()
{
    // Three quarters stay white and the bottom right quarter is blue. The region's corner (30, 30)
    // therefore lies on blue, whose inverse is yellow, while (10, 10) lies on white.
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(20, 20, 20, 20, Qt::blue);
    QString script;
    QList<vq::ImageMapRegion> regions;
    vq::ImageMapRegion region;
    region.cycles << vq::ImageMapCycle(2, 0, QList<QPoint>{{30, 30}, {10, 30}, {10, 10}});
    regions << region;
    vq::ImageMapDialog editor(-1, -1, script, &regions, QString(), picture, picture.size(), QTransform(),
                              picture.size(), QString());
    vq::ImageMapDialogScene *scene = editor.model().editorScene();
    // The item gets a pointer to the editor's own image, so the editor must outlive it. addItem()
    // hands the item to the scene.
    auto *background = new vq::ImageMapDialogBackground(const_cast<QImage *>(&editor.compositeImage()));
    background->resize(40, 40);
    scene->addItem(background);
    // Declared after the editor, the view is destroyed before it and never outlives the scene it
    // shows.
    vq::ImageMapDialogGV view(&editor);
    view.setScene(scene);
    view.setSceneRect(-10, -10, 60, 60);
    view.resize(260, 260);
    const double zoom = 4;
    editor.setZoom(zoom);
    background->setScale(zoom);
    view.scale(zoom, zoom);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage shown;
    QPoint handleAt;
    // Grabs afresh at each poll, because exposure does not promise a finished paint. One yellow
    // pixel three above or three below the centre is enough.
    auto handleShown = [&]() {
        shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        handleAt = view.mapFromScene(QPointF(30, 30));
        return shown.pixelColor(handleAt + QPoint(0, -3)) == QColor(Qt::yellow)
               || shown.pixelColor(handleAt + QPoint(0, 3)) == QColor(Qt::yellow);
    };
    VQ_WAIT_VERIFY(handleShown(), QStringLiteral("pixels above and below the handle: %1, %2")
                                      .arg(shown.pixelColor(handleAt + QPoint(0, -3)).name())
                                      .arg(shown.pixelColor(handleAt + QPoint(0, 3)).name()));
    int yellowNear = 0;
    int yellowFar = 0;
    for (int y = -12; y <= 12; ++y)
        for (int x = -12; x <= 12; ++x) {
            if (shown.pixelColor(handleAt + QPoint(x, y)) != QColor(Qt::yellow))
                continue;
            // Near means the 9 by 9 block around the centre. A handle that grew with the zoom
            // would put yellow outside it.
            if (qAbs(x) <= 4 && qAbs(y) <= 4)
                ++yellowNear;
            else
                ++yellowFar;
        }
    QVERIFY2(yellowNear >= 12, qPrintable(QString::number(yellowNear)));
    // Seven device pixels across at zoom 4, not 28.
    QCOMPARE(yellowFar, 0);
    // Neither (35, 35) nor (5, 35) touches a handle or an edge, so both show the bare background.
    QCOMPARE(shown.pixelColor(view.mapFromScene(QPointF(35, 35))), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(view.mapFromScene(QPointF(5, 35))), QColor(Qt::white));
    // The handle over white is red.
    const QPoint whiteHandle = view.mapFromScene(QPointF(10, 10));
    bool red = false;
    // Looks at the columns three pixels left and right of the centre, in seven rows, and stops at
    // the first red pixel.
    for (int y = -3; y <= 3 && !red; ++y)
        red = shown.pixelColor(whiteHandle + QPoint(-3, y)) == QColor(Qt::red)
              || shown.pixelColor(whiteHandle + QPoint(3, y)) == QColor(Qt::red);
    QVERIFY(red);

    const QPoint inside = view.mapFromScene(QPointF(20, 20));
    // The event goes to the viewport, where a scroll area receives its wheel input. An angle of
    // 120 is one notch of an ordinary wheel.
    QWheelEvent plain(inside, view.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &plain);
    QCOMPARE(editor.zoom(), zoom);
    QWheelEvent up(inside, view.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &up);
    QVERIFY(editor.zoom() > zoom);
    const double raised = editor.zoom();
    // The notch back is compared with the raised zoom, so the test fixes the direction and not the
    // step.
    QWheelEvent down(inside, view.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &down);
    QVERIFY(editor.zoom() < raised);
}

QTEST_MAIN(TstImageMapSceneXvfb)
#include "tst_imagemapscene_xvfb.moc"
