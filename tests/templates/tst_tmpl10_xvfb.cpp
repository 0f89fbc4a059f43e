// The scene configurator of template 10 on a real display: opened by the
// Insert action, paths drawn and pictures dropped with the mouse, handles,
// deleting, zoom, the mode warning, and the saved scene opened again.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10GRI.h"
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Scene.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QDir>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using vq::Tmpl10Dialog;

namespace {

// Positions are given in scene coordinates and mapped through the view as it stands, so the
// helpers keep working after zooming or scrolling. The event is delivered directly, so its effects
// can be checked as soon as the call returns.
void sendMouse(Tmpl10Dialog *d, QEvent::Type type, const QPointF &scenePoint, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *viewport = d->editor->view->viewport();
    // The mapping yields whole viewport pixels, so a scene point can shift by a fraction on the
    // way. Checks of drawn positions may need a tolerance for this.
    const QPoint at = d->editor->view->mapFromScene(scenePoint);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(viewport, &event);
}

void pressAt(Tmpl10Dialog *d, const QPointF &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move without a button comes first, as a real pointer arrives before it presses. Whatever
    // the editor tracks under the pointer is then up to date when the button goes down.
    sendMouse(d, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, modifiers);
    sendMouse(d, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
}

void releaseAt(Tmpl10Dialog *d, const QPointF &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // For a release Qt names the button in button() but leaves it out of buttons(), hence left and
    // none here.
    sendMouse(d, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, modifiers);
}

// A press, five moves and a release. The modifiers go with every event, because a handler may look
// at them at any stage of the drag.
void dragTo(Tmpl10Dialog *d, const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers)
{
    pressAt(d, from, modifiers);
    // Intermediate steps make it a drag rather than a jump. From (100, 100) to (200, 120) they are
    // (120, 104), (140, 108) and so on, and step 5 lands exactly on the target.
    for (int i = 1; i <= 5; ++i)
        sendMouse(d, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton, modifiers);
    releaseAt(d, to, modifiers);
}

// Walks the editor's linked list of paths; an empty list gives 0.
int pathCount(Tmpl10Dialog *d)
{
    int n = 0;
    for (vq::Tmpl10Path *p = d->editor->paths; p; p = p->next)
        ++n;
    return n;
}

// Gives the tail of the list, or null when there are no paths. The caller takes the tail for the
// path drawn most recently, so it relies on new paths being added at the end.
vq::Tmpl10Path *lastPath(Tmpl10Dialog *d)
{
    vq::Tmpl10Path *p = d->editor->paths;
    while (p && p->next)
        p = p->next;
    return p;
}

} // namespace

// One long session is driven inside the modal dialog, and its result is then opened again. The
// folder and the picture of the view are kept as members because they pass from the first half to
// the second.
class TestTmpl10Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configuratorThroughInsert();
    void onePointPathRefused_data();
    void onePointPathRefused();

private:
    // Runs while the dialog is being answered. A failed check returns from here alone, so the
    // caller has to ask whether the test has failed.
    void drive(Tmpl10Dialog *d, vqtest::ModalAnswerer &answers);
    QString picture;
    QString widePicture;
    QString exerciseFolder;
    // The scene as it looked just before saving, compared pixel by pixel with the reopened one.
    QImage firstView;
};

void TestTmpl10Xvfb::initTestCase()
{
    // A skip in initTestCase skips the whole test class, so no mouse test runs on another platform
    // plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("scena"), QStringLiteral("Scéna")));
    QVERIFY(QDir().mkpath(sandbox.filePath(QStringLiteral("obrazky"))));
    picture = sandbox.filePath(QStringLiteral("obrazky/mic.png"));
    QImage ball(40, 40, QImage::Format_RGB32);
    ball.fill(QColor(0, 160, 0));
    QVERIFY(ball.save(picture));
    widePicture = sandbox.filePath(QStringLiteral("obrazky/siroky.png"));
    // Far larger than the size a picture is shown at, and twice as wide as high, so both the
    // scaling limits and the kept ratio can be checked.
    QImage wide(2048, 1024, QImage::Format_RGB32);
    wide.fill(QColor(200, 0, 0));
    QVERIFY(wide.save(widePicture));
}

void TestTmpl10Xvfb::drive(Tmpl10Dialog *d, vqtest::ModalAnswerer &answers)
{
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Konfigurátor scény"));
    // Noted now, because the caller opens this folder again after the dialog has finished.
    exerciseFolder = d->exerciseDir.path();
    d->show();
    // The window has to be on the display before positions are mapped to the viewport and the view
    // is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(d));

    // "Nová cesta", a press on the background, then a Shift drag from the point.
    QTest::mouseClick(d->ui->newPathButton, Qt::LeftButton);
    pressAt(d, QPointF(100, 100));
    releaseAt(d, QPointF(100, 100));
    QCOMPARE(pathCount(d), 1);
    vq::Tmpl10Path *first = d->editor->paths;
    QCOMPARE(first->head->pos(), QPointF(100, 100));
    QVERIFY(d->ui->delButton->isEnabled());
    dragTo(d, QPointF(100, 100), QPointF(200, 120), Qt::ShiftModifier);
    // The head of a path is its newest point and older leads back towards the start. The Shift
    // drag therefore makes a new head with the first point behind it.
    QVERIFY(first->head->older);
    QCOMPARE(first->head->older->pos(), QPointF(100, 100));
    QVERIFY2((first->head->pos() - QPointF(200, 120)).manhattanLength() < 3, "the drawn point follows the mouse");
    QVERIFY(first->head->lineToOlder);
    // The line of a drawn point has its second end at the older point.
    QCOMPARE(first->head->lineToOlder->line().p2(), QPointF(100, 100));

    // A free path at (400, 400); a picture dropped 14 pixels away is offered it.
    QTest::mouseClick(d->ui->newPathButton, Qt::LeftButton);
    pressAt(d, QPointF(400, 400));
    releaseAt(d, QPointF(400, 400));
    // Answers are queued in the order they are needed: the file for the picture button, then No
    // for the question that the drop brings up.
    answers.pushValue(picture);
    answers.push(QMessageBox::No);
    QTest::mouseClick(d->ui->newImgButton, Qt::LeftButton);
    // The chosen picture is held as pending and gets its place with the next press.
    QVERIFY(d->editor->pendingPicture);
    sendMouse(d, QEvent::MouseMove, QPointF(414, 400), Qt::NoButton, Qt::NoButton);
    QVERIFY(d->editor->markedPoint);
    // Takes the file dialog off the record, so that the count of 1 below stands for the question
    // alone.
    answers.clear();
    pressAt(d, QPointF(414, 400));
    releaseAt(d, QPointF(414, 400));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Přiřazení k cestě"));
    QCOMPARE(answers.last().text, QStringLiteral("Přiřadit obrázek k cestě?"));
    vq::Tmpl10Img *free = d->editor->selectedPicture;
    // After No the picture is still placed and selected, but belongs to no path.
    QVERIFY(free && !free->path);
    // The tail path is the one at (400, 400). Its point has to be plain white once the offer is
    // over.
    QCOMPARE(lastPath(d)->head->brush().color(), QColor(255, 255, 255, 255));
    // At 15 pixels nothing is marked and nothing asked.
    answers.clear();
    answers.pushValue(picture);
    QTest::mouseClick(d->ui->newImgButton, Qt::LeftButton);
    sendMouse(d, QEvent::MouseMove, QPointF(400, 415), Qt::NoButton, Qt::NoButton);
    QVERIFY(!d->editor->markedPoint);
    pressAt(d, QPointF(400, 415));
    releaseAt(d, QPointF(400, 415));
    QCOMPARE(answers.shown().size(), 1);   // only the file dialog
    // Being different from the earlier picture shows that a new one was placed, not that the old
    // selection lingered.
    QVERIFY(d->editor->selectedPicture && d->editor->selectedPicture != free);

    // The top handle of a free 100 x 50 picture (largest 1024 x 512) dragged up 10.4 pixels.
    answers.pushValue(widePicture);
    QTest::mouseClick(d->ui->newImgButton, Qt::LeftButton);
    pressAt(d, QPointF(700, 200));
    releaseAt(d, QPointF(700, 200));
    vq::Tmpl10Img *wide = d->editor->selectedPicture;
    QVERIFY(wide);
    // 2048 x 1024 is shown at 100 x 50 and may grow to 1024 x 512; both keep the ratio of 2 to 1.
    QCOMPARE(wide->pixmap().size(), QSize(100, 50));
    QCOMPARE(QSize(wide->maxWidth, wide->maxHeight), QSize(1024, 512));
    const QPointF before = wide->pos();
    vq::Tmpl10GRI *top = d->editor->handles[vq::Tmpl10SceneEditor::Top];
    // Two pixels inside the handle's corner, so the grab point lies on it.
    const QPointF grab = top->pos() + QPointF(2, 2);
    // The scene events are built by hand and passed straight to the dialog. Events through the
    // viewport carry whole pixels here and could not express a drag of 10.4.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(grab);
    d->handlePressed(top, &press);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setLastScenePos(grab);
    move.setScenePos(grab - QPointF(0, 10.4));
    d->handleDragged(top, &move);
    // The 10.4 pixels count as 10: the height goes from 50 to 60 and the width follows the ratio
    // from 100 to 120.
    QCOMPARE(wide->pixmap().size(), QSize(120, 60));
    // Up by the 10 pixels gained in height, so the bottom edge stays, and left by half of the 20
    // gained in width, so the picture stays centred above it.
    QCOMPARE(wide->pos() - before, QPointF(-10, -10));

    // Deleting the middle point of (0,0), (10,0), (20,0) selects (20,0).
    vq::Tmpl10Path *line = d->editor->newPath(0, 0);
    d->editor->appendPoint(line, 10, 0);
    d->editor->appendPoint(line, 20, 0);
    // Points were appended from left to right, so the head is (20, 0) and the one behind it is the
    // middle point.
    d->selectPoint(line->head->older);
    QTest::mouseClick(d->ui->delButton, Qt::LeftButton);
    QCOMPARE(d->editor->selectedPoint, line->head);
    QCOMPARE(line->head->pos(), QPointF(20, 0));
    QCOMPARE(line->head->older->pos(), QPointF(0, 0));
    // The gap is closed by one line running from the older to the newer point, the other way round
    // than the line of a drawn point above.
    QCOMPARE(line->head->lineToOlder->line(), QLineF(QPointF(0, 0), QPointF(20, 0)));
    // Neighbouring points share a single line item, so both links have to name the same object
    // after the deletion.
    QCOMPARE(line->head->lineToOlder, line->head->older->lineToNewer);

    // Four zoom steps give exactly 2.0, and back.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(d->ui->butZoomPlus, Qt::LeftButton);
    QCOMPARE(d->editor->zoom, 2.0);
    QCOMPARE(d->editor->view->transform().m11(), 2.0);
    // Three scene units at zoom 2 cover 6 pixels on the screen.
    QCOMPARE(line->head->rect().width(), 3.0);
    // The button may become enabled only after further events, so this waits instead of checking
    // at once.
    VQ_WAIT_VERIFY(d->ui->butHand->isEnabled(), QStringLiteral("the hand stays disabled"));
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(d->ui->butZoomMinus, Qt::LeftButton);
    QCOMPARE(d->editor->zoom, 1.0);

    // "Ruční přesun" with three flagged paths.
    int flagged = 0;
    // There are three paths by now: the dragged one, the free point and the line with its middle
    // deleted. All get the flag, which gives the "Tři cesty" in the warning.
    for (vq::Tmpl10Path *p = d->editor->paths; p && flagged < 3; p = p->next, ++flagged)
        p->startAll = true;
    answers.clear();
    d->ui->mode->setCurrentIndex(0);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Cesta v režimu Ruční přesun"));
    QVERIFY2(answers.last().text.contains(QStringLiteral("\n\nTři cesty mají nastaven příznak \"Odletí i ostatní\".")),
             qPrintable(answers.last().text));
    d->ui->mode->setCurrentIndex(1);
    d->ui->hdrText->setText(QStringLiteral("Scéna"));
    // A picture that travels: the scene can be finished.
    fillConfiguratorContent(d);
    // Selection marks would be in the grabbed picture, while a scene just opened has nothing
    // selected.
    d->editor->clearSelection();
    QApplication::processEvents();
    firstView = d->editor->view->grab().toImage();

    answers.clear();
    // Queued before saving, because the properties dialog follows once the configurator is
    // accepted. Any other widget is rejected, so an unexpected dialog does not pass for this one.
    answers.pushDialog([](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(QStringLiteral("Scéna"));
        // The real button is clicked, so the dialog's own handling of OK decides the result that
        // is returned.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    });
    QTest::mouseClick(d->ui->saveButton, Qt::LeftButton);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

void TestTmpl10Xvfb::configuratorThroughInsert()
{
    vq::prefs.setNewExerciseByWizard(false);
    vqtest::ModalAnswerer answers;
    // Neither Accepted nor Rejected, so a configurator that did not open is told apart from one
    // that was cancelled.
    int result = -1;
    // The answerer is captured by reference because drive queues more answers in it while this one
    // is still running.
    answers.pushDialog([this, &answers, &result](QWidget *w) {
        auto *d = qobject_cast<Tmpl10Dialog *>(w);
        drive(d, answers);
        result = d ? d->result() : -1;
        return d ? d->result() : int(QDialog::Rejected);
    });
    trigger("actionInsTmpl10Cfg");
    // A check that fails inside drive ends that function but not this one; going on would test a
    // folder that may hold nothing.
    if (QTest::currentTestFailed())
        return;
    // The properties of the new exercise were asked for after the configurator.
    QCOMPARE(answers.last().title, QStringLiteral("Nové cvičení"));
    QCOMPARE(result, int(QDialog::Accepted));
    const QString config = exerciseFolder + QStringLiteral("/tmpl10_sample.xml");
    QVERIFY(QFileInfo::exists(config));
    QVERIFY(QFileInfo::exists(exerciseFolder + QStringLiteral("/tmpl10.html")));

    // A new configurator on the folder shows the same scene.
    vqtest::ModalAnswerer quiet;
    Tmpl10Dialog again(QDir(exerciseFolder), QStringLiteral("tmpl10.html"), nullptr);
    QVERIFY2(quiet.shown().isEmpty(), qPrintable(quiet.last().text));
    QCOMPARE(again.ui->mode->currentIndex(), 1);
    QCOMPARE(again.ui->hdrText->text(), QStringLiteral("Scéna"));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QApplication::processEvents();
    const QImage secondView = again.editor->view->grab().toImage();
    // Sizes are compared first, so that a different window layout is reported as such and not as a
    // different scene.
    QCOMPARE(secondView.size(), firstView.size());
    QVERIFY(secondView == firstView);
}

// Both click modes expect the same wording; the drag mode has its own.
void TestTmpl10Xvfb::onePointPathRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("move") << 0 << QStringLiteral("v režimu \"Ruční přesun\"");
    QTest::newRow("click") << 1 << QStringLiteral("obrázek po kliknutí doletí");
    QTest::newRow("click2") << 2 << QStringLiteral("obrázek po kliknutí doletí");
}

// The checks stand after the trigger, since a failing QVERIFY returns without a value and the
// lambda has to return an int. The lambda just records what it saw.
void TestTmpl10Xvfb::onePointPathRefused()
{
    // A picture on a path of one point would be at its end at once: "OK"
    // is refused in every mode and the scene stays as drawn.
    QFETCH(int, mode);
    QFETCH(QString, message);
    vq::prefs.setNewExerciseByWizard(false);
    vqtest::ModalAnswerer answers;
    QString refusal = QStringLiteral("no refusal was shown");
    // Stays -1 if the configurator did not open, while 0 means it had no path.
    int points = -1;
    bool pictureKept = false;
    bool stayedOpen = false;
    answers.pushDialog([&](QWidget *w) {
        auto *d = qobject_cast<Tmpl10Dialog *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        d->ui->mode->setCurrentIndex(mode);
        QTest::mouseClick(d->ui->newPathButton, Qt::LeftButton);
        pressAt(d, QPointF(100, 100));
        releaseAt(d, QPointF(100, 100));
        fillConfiguratorContent(d);
        // Setting the mode or filling in the content may show messages too; only one added by the
        // save click counts as the refusal.
        const int before = answers.shown().size();
        QTest::mouseClick(d->ui->saveButton, Qt::LeftButton);
        if (answers.shown().size() > before)
            refusal = answers.last().kind + QLatin1Char(' ') + answers.last().title + QStringLiteral(": ")
                      + answers.last().text;
        // Has to be read before reject(), which closes the dialog.
        stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
        points = d->editor->paths ? d->editor->paths->pointCount() : 0;
        // The first picture must still hang on the first path, the one drawn above; with no
        // picture at all this is false.
        pictureKept = d->editor->pictures && d->editor->pictures->path == d->editor->paths;
        // Ends the dialog so that the triggered action can return to the test.
        d->reject();
        return d->result();
    });
    trigger("actionInsTmpl10Cfg");
    if (QTest::currentTestFailed())
        return;
    // Under the title and icon every refusal of a configurator or wizard has.
    QVERIFY2(refusal.startsWith(QStringLiteral("warning Chyba: ")), qPrintable(refusal));
    // The first phrase is common to the three modes, the second comes from the data row.
    QVERIFY2(refusal.contains(QStringLiteral("jeden bod")) && refusal.contains(message), qPrintable(refusal));
    QVERIFY(stayedOpen);
    QCOMPARE(points, 1);
    QVERIFY(pictureKept);
}

QTEST_MAIN(TestTmpl10Xvfb)
#include "tst_tmpl10_xvfb.moc"
