// Page scripts that move items along curves, play sounds, drive animated
// pictures, colour a text item's first block and read single-choice answers,
// called through the real script host on a page of a title the test makes.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/AnimGifItem.h"
#include "items/AudioItem.h"
#include "items/GraphicsProxyWidgetFileItem.h"
#include "items/LineItem.h"
#include "items/PathItem.h"
#include "items/SingleChoiceItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QPropertyAnimation>
#include <QSqlError>
#include <QSqlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

#include <cmath>
#include <memory>

// Qt's object hooks: the test sees every object made, to find the
// animations the scripts start (they have no parent).
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace {

// Fixed ids let the tests compose call texts and the expected animation keys. 101 and 102 are
// taken by the answers in singleChoice, and 999 must stay free because it serves as the missing
// item.
const int imageId = 50;
const int polyId = 60;
const int lineId = 61;
const int curveId = 62;
const int rectId = 63;
const int textId = 64;
const int triggerId = 70;
const int audioId = 80;
const int videoId = 81;
const int gifId = 90;
const int choiceId = 100;

// Objects made since the hook was set, later sorted out by type.
QList<QPointer<QObject>> madeObjects;
using AddObjectHook = void (*)(QObject *);
// The hook that was installed before ours, or null; ours passes each object on to it.
AddObjectHook formerAddHook = nullptr;

// Qt calls this from the constructor of QObject, when the derived part does not exist yet, so the
// type cannot be asked here. The guarded pointer turns null when the object dies.
void noteMadeObject(QObject *object)
{
    madeObjects << QPointer<QObject>(object);
    if (formerAddHook)
        formerAddHook(object);
}

// Returns just the animations still alive: an empty list means either that none was started or
// that those started have ended and been deleted. Tests use it both ways.
QList<QPropertyAnimation *> startedAnimations()
{
    QList<QPropertyAnimation *> found;
    for (const QPointer<QObject> &object : madeObjects)
        if (auto *animation = qobject_cast<QPropertyAnimation *>(object.data()))
            found << animation;
    return found;
}

// A tone of that many seconds as 8 kHz 16-bit mono PCM.
bool writeWav(const QString &path, int seconds)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const quint32 rate = 8000;
    // Three seconds give 24000 samples, that is 48000 bytes of sound at two bytes each.
    const quint32 samples = rate * quint32(seconds);
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    // The tags go out as raw data, since streaming a string would put its length in front.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The size field counts what follows it: 36 bytes of headers plus the samples, 48036 for three
    // seconds.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The format block: 16 bytes long, type 1 for PCM, one channel, the rate, 16000 bytes per
    // second, 2 bytes per sample frame and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    return out.status() == QDataStream::Ok;
}

// A GIF of three frames, 50 ms each, made by ImageMagick.
bool writeGif(const QString &path)
{
    // The folder may not exist yet in a new title, and convert does not create it.
    QDir().mkpath(QFileInfo(path).path());
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {QStringLiteral("-delay"), QStringLiteral("5"), QStringLiteral("-loop"), QStringLiteral("1"),
                   QStringLiteral("-size"), QStringLiteral("20x20"), QStringLiteral("xc:red"), QStringLiteral("-size"),
                   QStringLiteral("20x20"), QStringLiteral("xc:lime"), QStringLiteral("-size"),
                   QStringLiteral("20x20"), QStringLiteral("xc:blue"), path});
    // Without the convert program waitForFinished returns false, so a machine lacking ImageMagick
    // fails the picture tests at their first check.
    return convert.waitForFinished(60000) && convert.exitCode() == 0 && QFileInfo::exists(path);
}

} // namespace

// The tests build on the page that init sets up and on the global list of made objects, which init
// empties last; what startedAnimations finds was therefore made by the test itself.
class TstScriptMedia : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void animation_data();
    void animation();
    void onceUntilShownAgain();
    void hiddenCurveIsBuiltAgain();
    void completionTrigger_data();
    void completionTrigger();
    void movingItemDestroyed();
    void playAudio_data();
    void playAudio();
    void playAudioFile();
    void gifCalls_data();
    void gifCalls();
    void gifPlaysThreeTimes();
    void textBackground_data();
    void textBackground();
    void textBackgroundLoadsNothing();
    void singleChoice_data();
    void singleChoice();

private:
    void addRow(const QString &values);
    void build(int id);
    void run(const QString &script);
    QString probe(const QString &expression);
    vq::GraphicsProxyWidgetFileItem *picture() const;

    // The folder of the title opened for the current test, set in init. Rows name their files
    // relative to it, so files written here must use the same relative paths.
    QString titleFolder;
};

void TstScriptMedia::initTestCase()
{
    vq::loadPreferences();
    // Entry 3 of Qt's hook table holds the function called for each new QObject. The old entry is
    // saved before it is overwritten, because noteMadeObject calls it.
    formerAddHook = reinterpret_cast<AddObjectHook>(qtHookData[3]);
    qtHookData[3] = reinterpret_cast<quintptr>(&noteMadeObject);
}

void TstScriptMedia::init()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(openNewTitle(QStringLiteral("Pohyby a zvuky"), 800, 600));
    showPage(QSize(800, 600));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    titleFolder = vq::titlecontext::docFolder();
    // The list of keys is static: a call recorded by an earlier test would be refused here as
    // already done. The 'done' mark is removed for the same reason, so that an empty value means
    // the trigger did not run.
    vq::ScriptFunc::onceAnimationKeys.clear();
    vq::ScriptFunc::scriptStore.remove(QStringLiteral("done"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QVERIFY(image.save(titleFolder + QStringLiteral("/images/obraz.png")));
    // The picture at P = (100, 50); the polyline A-B-C with |AB| = 30 and
    // |BC| = 10 elsewhere on the page.
    addRow(QStringLiteral("(%1, 'image', 100, 50, 40, 30, 'images/obraz.png', '', '')").arg(imageId));
    // The legs measure 30 and 10, together 40, so the corner B is reached at 30 / 40 = 0.75 of the
    // way. The rows of animation_data check the key at 0.75 because of this.
    addRow(QStringLiteral("(%1, 'polyline', 0, 0, 0, 0, '', '', '300,300;330,300;330,310')").arg(polyId));
    // The width and height of the row are the way from one end of the line to the other, so a move
    // along it ends 60 right and 20 down.
    addRow(QStringLiteral("(%1, 'line', 400, 100, 60, 20, '', '', '')").arg(lineId));
    addRow(QStringLiteral("(%1, 'polyline', 500, 400, 0, 0, '', '##PATH##10,0#20,30#40,0#', '')").arg(curveId));
    addRow(QStringLiteral("(%1, 'rect', 600, 100, 20, 20, '', '', '')").arg(rectId));
    addRow(QStringLiteral("(%1, 'text', 20, 300, 200, 60, '<div>Ahoj</div>', '', '')").arg(textId));
    addRow(QStringLiteral("(%1, 'script', 700, 500, 20, 20, 'q.set(\"done\", \"1\");', '', '')").arg(triggerId));
    // Built after all rows are in, from what the database holds at this moment; a later change of
    // a row needs the item to be built again.
    for (const int id : {imageId, polyId, lineId, curveId, rectId, textId, triggerId})
        build(id);
    QVERIFY(picture());
    // The picture takes its size once it is laid out.
    VQ_WAIT_VERIFY(picture()->size() == QSizeF(40, 30), QStringLiteral("the picture's size %1x%2")
                                                            .arg(picture()->size().width())
                                                            .arg(picture()->size().height()));
    // Drops everything made while the page was built, so that the lists asked for in the test
    // start empty.
    madeObjects.clear();
}

// Deferred deletions are delivered by hand, as no loop may run between tests, and before the title
// closes, so that objects waiting to be deleted do not outlast it.
void TstScriptMedia::cleanup()
{
    madeObjects.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeTitle();
}

// Takes nine values in brackets and turns the closing one into four more: \"..., '')\" becomes
// \"..., '', 10, '#ff000000', 1, page)\". Each quote followed by a bracket is replaced, so the
// last value must be a quoted string and no other may contain that pair; the trigger's script uses
// double quotes for this reason.
void TstScriptMedia::addRow(const QString &values)
{
    QSqlQuery query;
    QVERIFY2(query.exec(QStringLiteral("insert into items(id, type, left, top, width, height, src, script, region, "
                                       "layer, pen_color, pen_width, pg_id) values")
                        + QString(values).replace(QLatin1String("')"), QStringLiteral("', 10, '#ff000000', 1, %1)")
                                                                    .arg(title->activePageId()))),
             qPrintable(query.lastError().text()));
}

// Reads the row back from the database, so updates of the row must come before this call. A
// failure here ends the helper but not the calling test, which needs its own check of the item.
void TstScriptMedia::build(int id)
{
    QVERIFY2(title->createSceneItem(scene, vq::VarnelFile::getItem(id)), qPrintable(QString::number(id)));
}

// The script belongs to the text item, so q.id() is textId. The host dies on return, before an
// animation that takes time has ended; a test that needs the run to live longer must hold a host
// itself.
void TstScriptMedia::run(const QString &script)
{
    vq::ScriptHost host(textId);
    host.run(script);
}

// Evaluates in a host page of its own and returns the value of the last expression as text, which
// run() cannot give.
QString TstScriptMedia::probe(const QString &expression)
{
    vq::ScriptHost host(textId);
    return host.page()->mainFrame()->evaluateJavaScript(expression).toString();
}

// Looks the item up anew at each call, so it gives null once the item is gone or is of another
// type.
vq::GraphicsProxyWidgetFileItem *TstScriptMedia::picture() const
{
    return dynamic_cast<vq::GraphicsProxyWidgetFileItem *>(scene->getFileItemById(imageId));
}

// Where one call moves the picture: its key values and its end, as offsets
// from its place P; a call that does not animate leaves it there.
void TstScriptMedia::animation_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("animates");
    QTest::addColumn<QPointF>("end");
    // A negative value means that no key is checked, just the end.
    QTest::addColumn<double>("keyAt");
    QTest::addColumn<QPointF>("keyOffset");
    QTest::addColumn<QString>("recordedKey");
    // The key joins the item, the curve, the duration, the easing and the trigger without
    // separators: 50, 60, 200, 0, 0 give '506020000'. Arguments left out count as 0.
    QTest::newRow("polyline A-B-C") << QStringLiteral("q.animateItem(%1, %2, 200)").arg(imageId).arg(polyId) << true
                                    << QPointF(30, 10) << 0.75 << QPointF(30, 0)
                                    << QString::number(imageId) + QString::number(polyId) + QStringLiteral("20000");
    QTest::newRow("polyline, easing and no trigger")
        << QStringLiteral("q.animateItem(%1, %2, 150, 3, 0)").arg(imageId).arg(polyId) << true << QPointF(30, 10)
        << 0.75 << QPointF(30, 0) << QString::number(imageId) + QString::number(polyId) + QStringLiteral("15030");
    // The key keeps the -500 as the script wrote it, while the animation itself gets a duration of
    // 0.
    QTest::newRow("a negative duration runs as 0")
        << QStringLiteral("q.animateItem(%1, %2, -500)").arg(imageId).arg(polyId) << true << QPointF(30, 10) << 0.75
        << QPointF(30, 0) << QString::number(imageId) + QString::number(polyId) + QStringLiteral("-50000");
    // The unknown 999 is kept in the key too: 50, 60, 100, 999, 0 give '50601009990'.
    QTest::newRow("an unknown easing moves evenly")
        << QStringLiteral("q.animateItem(%1, %2, 100, 999)").arg(imageId).arg(polyId) << true << QPointF(30, 10)
        << 0.75 << QPointF(30, 0) << QString::number(imageId) + QString::number(polyId) + QStringLiteral("1009990");
    QTest::newRow("line") << QStringLiteral("q.animateItem(%1, %2, 100)").arg(imageId).arg(lineId) << true
                          << QPointF(60, 20) << -1.0 << QPointF()
                          << QString::number(imageId) + QString::number(lineId) + QStringLiteral("10000");
    QTest::newRow("free curve") << QStringLiteral("q.animateItem(%1, %2, 100)").arg(imageId).arg(curveId) << true
                                << QPointF(40, 0) << 0.0 << QPointF(0, 0)
                                << QString::number(imageId) + QString::number(curveId) + QStringLiteral("10000");
    // The key is recorded although nothing moves. An item that cannot be moved, as in the rows
    // with a text or missing item below, leaves no key, so the item is judged before the key is
    // noted and the curve after it.
    QTest::newRow("a rectangle is no curve, the key is kept")
        << QStringLiteral("q.animateItem(%1, %2, 100)").arg(imageId).arg(rectId) << false << QPointF() << -1.0
        << QPointF() << QString::number(imageId) + QString::number(rectId) + QStringLiteral("10000");
    QTest::newRow("a missing curve, the key is kept")
        << QStringLiteral("q.animateItem(%1, 999, 100)").arg(imageId) << false << QPointF() << -1.0 << QPointF()
        << QString::number(imageId) + QStringLiteral("99910000");
    QTest::newRow("a text item does not move, no key")
        << QStringLiteral("q.animateItem(%1, %2, 100)").arg(textId).arg(polyId) << false << QPointF() << -1.0
        << QPointF() << QString();
    // run() executes in the name of the text item, so animate without an item argument means that
    // item, which does not move.
    QTest::newRow("animate moves the script's own item: a text item")
        << QStringLiteral("q.animate(%1, 100)").arg(polyId) << false << QPointF() << -1.0 << QPointF() << QString();
    QTest::newRow("a missing item, no key") << QStringLiteral("q.animateItem(999, %1, 100)").arg(polyId) << false
                                            << QPointF() << -1.0 << QPointF() << QString();
    QTest::newRow("repeat true records no key")
        << QStringLiteral("q.animateItem(%1, %2, 100, 0, 0, true)").arg(imageId).arg(polyId) << true
        << QPointF(30, 10) << 0.75 << QPointF(30, 0) << QString();
}

void TstScriptMedia::animation()
{
    QFETCH(QString, call);
    QFETCH(bool, animates);
    QFETCH(QPointF, end);
    QFETCH(double, keyAt);
    QFETCH(QPointF, keyOffset);
    QFETCH(QString, recordedKey);
    vq::GraphicsProxyWidgetFileItem *moving = picture();
    // Place and size are noted before the run, since the expected rectangles are all counted from
    // them.
    const QPointF start = moving->pos();
    const QSizeF size = moving->size();
    run(call + QLatin1Char(';'));
    const QList<QPropertyAnimation *> animations = startedAnimations();
    QCOMPARE(animations.size(), animates ? 1 : 0);
    QCOMPARE(vq::ScriptFunc::onceAnimationKeys,
             recordedKey.isEmpty() ? QStringList() : QStringList{recordedKey});
    // Events are handled once, so that a move started by mistake would have a chance to show
    // before the place is compared.
    if (!animates) {
        QCoreApplication::processEvents();
        QCOMPARE(moving->pos(), start);
        return;
    }
    // The pointer is guarded because the animation deletes itself at its end; the wait below
    // relies on it turning null.
    QPointer<QPropertyAnimation> animation = animations.first();
    QCOMPARE(animation->targetObject(), static_cast<QObject *>(moving));
    // The animation drives the whole rectangle and not the position alone, so each key must repeat
    // the size, or the picture would be resized on its way.
    QCOMPARE(animation->propertyName(), QByteArray("geometry"));
    QCOMPARE(animation->endValue().toRectF(), QRectF(start + end, size));
    if (keyAt >= 0)
        QCOMPARE(animation->keyValueAt(keyAt).toRectF(), QRectF(start + keyOffset, size));
    if (call.contains(QLatin1String("-500")))
        QCOMPARE(animation->duration(), 0);
    // Matches just the row with the unknown easing: there 999 is the last argument, while in the
    // rows for missing items it is followed by a comma.
    if (call.contains(QLatin1String("999)")))
        QCOMPARE(animation->easingCurve().type(), QEasingCurve::Linear);
    if (call.contains(QString::number(curveId))) {
        // A hundred keys along the curve, a hundredth apart.
        auto *curve = dynamic_cast<vq::PathItem *>(scene->getFileItemById(curveId));
        QVERIFY(curve);
        // The points of the curve are offsets from its own beginning, so they are added to the
        // picture's place and not to that of the curve.
        QCOMPARE(animation->keyValueAt(0.5).toRectF(), QRectF(start + curve->path().pointAtPercent(0.5), size));
        // A hundred steps have 101 ends, from 0.00 to 1.00.
        QCOMPARE(animation->keyValues().size(), 101);
    }
    VQ_WAIT_VERIFY(!animation, QStringLiteral("the animation still runs at %1,%2")
                                   .arg(moving->pos().x())
                                   .arg(moving->pos().y()));
    QCOMPARE(moving->pos(), start + end);
    // A fresh read of the row: the move changes what is shown, and a saved title would still have
    // the picture at its old place.
    QCOMPARE(moving->size(), size);
    // The row keeps its place.
    const vq::FileItem row = vq::VarnelFile::getItem(imageId);
    QCOMPARE(QPointF(row.left, row.top), start);
}

// The same call moves once until the page is shown again, with repeat on
// every time; another duration is another animation.
void TstScriptMedia::onceUntilShownAgain()
{
    vq::GraphicsProxyWidgetFileItem *moving = picture();
    const QPointF start = moving->pos();
    const QString once = QStringLiteral("q.animateItem(%1, %2, 50);").arg(imageId).arg(polyId);
    run(once);
    QCOMPARE(startedAnimations().size(), 1);
    VQ_WAIT_VERIFY(startedAnimations().isEmpty(), QStringLiteral("the first run"));
    QCOMPARE(moving->pos(), start + QPointF(30, 10));
    run(once);
    // No wait is needed: a run that starts an animation has made it by the time the script
    // returns, as the first check above shows.
    QVERIFY(startedAnimations().isEmpty());
    QCOMPARE(moving->pos(), start + QPointF(30, 10));
    run(QStringLiteral("q.animateItem(%1, %2, 60);").arg(imageId).arg(polyId));
    QCOMPARE(startedAnimations().size(), 1);
    VQ_WAIT_VERIFY(startedAnimations().isEmpty(), QStringLiteral("the run of another duration"));
    QCOMPARE(moving->pos(), start + QPointF(60, 20));
    const QString repeated = QStringLiteral("q.animateItem(%1, %2, 50, 0, 0, true);").arg(imageId).arg(polyId);
    for (int time = 1; time <= 2; ++time) {
        run(repeated);
        QCOMPARE(startedAnimations().size(), 1);
        VQ_WAIT_VERIFY(startedAnimations().isEmpty(), QStringLiteral("repeated run %1").arg(time));
        QCOMPARE(moving->pos(), start + QPointF(60 + 30 * time, 20 + 10 * time));
    }
    // Showing the page again lets the once-call run again.
    vq::ScriptFunc::resetPageState();
    vq::ScriptFunc::onceAnimationKeys.clear();
    run(once);
    QCOMPARE(startedAnimations().size(), 1);
}

void TstScriptMedia::hiddenCurveIsBuiltAgain()
{
    run(QStringLiteral("q.hide(%1);").arg(polyId));
    // Hiding takes effect through queued events, and the item goes by a deferred deletion, which
    // needs its own call. The next check makes sure that the curve has really left the scene.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!scene->getFileItemById(polyId));
    const QPointF start = picture()->pos();
    run(QStringLiteral("q.animateItem(%1, %2, 50);").arg(imageId).arg(polyId));
    // The call needs the curve's shape and so brings the item back from its stored row; the key at
    // the corner proves that the shape is whole.
    QVERIFY(scene->getFileItemById(polyId));
    QCOMPARE(startedAnimations().size(), 1);
    QCOMPARE(startedAnimations().first()->keyValueAt(0.75).toRectF().topLeft(), start + QPointF(30, 0));
}

// The item named as trigger runs when the animation ends, while the run
// that started it lives; a direct call of the completion slot does nothing.
void TstScriptMedia::completionTrigger_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("runEndsFirst");
    QTest::addColumn<QString>("done");
    QTest::newRow("trigger item") << QStringLiteral("q.animateItem(%1, %2, 300, 0, %3);") << false << "1";
    // The expected text is empty: the trigger belongs to the run that started the animation, and
    // that run is gone when the animation ends.
    QTest::newRow("the owner's script runs again first")
        << QStringLiteral("q.animateItem(%1, %2, 300, 0, %3);") << true << "";
    QTest::newRow("no trigger") << QStringLiteral("q.animateItem(%1, %2, 300, 0, 0);") << false << "";
    // This call has no %3, so the third arg() in the test finds nothing to replace and leaves the
    // text alone.
    QTest::newRow("direct call") << QStringLiteral("q.callJSFunc(); q.animateItem(%1, %2, 300);") << false << "";
}

void TstScriptMedia::completionTrigger()
{
    QFETCH(QString, call);
    QFETCH(bool, runEndsFirst);
    QFETCH(QString, done);
    // Held by a pointer and not by run(), because the host must still live when the animation ends
    // after 300 ms.
    auto host = std::make_unique<vq::ScriptHost>(textId);
    host->run(call.arg(imageId).arg(polyId).arg(triggerId));
    QCOMPARE(startedAnimations().size(), 1);
    QPointer<QPropertyAnimation> animation = startedAnimations().first();
    // The animation is still on its way here, so its end meets a host that no longer exists. The
    // new host is made before reset destroys the old one.
    if (runEndsFirst)
        host.reset(new vq::ScriptHost(textId));
    VQ_WAIT_VERIFY(!animation, QStringLiteral("the animation"));
    // Gives a trigger run that is still queued its chance before the store is read; otherwise an
    // empty value might just mean too early.
    QCoreApplication::processEvents();
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("done")), done);
}

void TstScriptMedia::movingItemDestroyed()
{
    // Two seconds keep the animation running well past the deletion that follows.
    run(QStringLiteral("q.animateItem(%1, %2, 2000, 0, %3, true);").arg(imageId).arg(polyId).arg(triggerId));
    QPointer<QPropertyAnimation> animation = startedAnimations().value(0);
    QVERIFY(animation);
    QVERIFY(animation->state() == QAbstractAnimation::Running);
    // Qt stops a property animation when its target is destroyed. The wait checks that it is then
    // deleted as well and does not stay behind.
    delete picture();
    VQ_WAIT_VERIFY(!animation, QStringLiteral("the animation of a deleted item"));
}

// Which items playAudio plays and whether their player window shows.
void TstScriptMedia::playAudio_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("shown");
    QTest::newRow("hidden player") << QStringLiteral("q.playAudio(%1, false);") << audioId << true << false;
    QTest::newRow("one argument shows the player") << QStringLiteral("q.playAudio(%1);") << audioId << true << true;
    QTest::newRow("a picture plays nothing") << QStringLiteral("q.playAudio(%1);") << imageId << false << false;
    // The video row uses the same sound file as the audio row, so it is the type of the item that
    // decides, not the file.
    QTest::newRow("a video plays nothing") << QStringLiteral("q.playAudio(%1, false);") << videoId << false << false;
    QTest::newRow("a missing item plays nothing") << QStringLiteral("q.playAudio(%1);") << 999 << false << false;
}

void TstScriptMedia::playAudio()
{
    QFETCH(QString, call);
    QFETCH(int, item);
    QFETCH(bool, plays);
    QFETCH(bool, shown);
    // Three seconds of sound leave time to find the player still playing.
    QVERIFY(writeWav(titleFolder + QStringLiteral("/sounds/ton.wav"), 3));
    addRow(QStringLiteral("(%1, 'audio', 10, 10, 32, 32, 'sounds/ton.wav', '', '')").arg(audioId));
    addRow(QStringLiteral("(%1, 'video', 60, 10, 32, 32, 'sounds/ton.wav', '', '')").arg(videoId));
    build(audioId);
    build(videoId);
    auto *audio = dynamic_cast<vq::AudioItem *>(scene->getFileItemById(audioId));
    QVERIFY(audio);
    run(call.arg(item));
    if (!plays) {
        QVERIFY(!audio->player);
        // No player window of any kind was made for it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *other = qobject_cast<vq::AbstractAudioPlayer *>(top);
            QVERIFY(!other || other == vq::MainWindow::sharedAudioPlayer() || !other->isPlaying());
        }
        return;
    }
    QVERIFY(audio->player);
    // Guarded, so that the wait fails cleanly instead of reading a dead object if the player goes
    // away meanwhile.
    QPointer<vq::AbstractAudioPlayer> player = audio->player;
    VQ_WAIT_VERIFY(player && player->isPlaying(), QStringLiteral("the sound of the audio item"));
    // Playing and being visible are separate: a hidden player must sound all the same.
    QCOMPARE(player->isVisible(), shown);
    if (shown) {
        // A later hidden play hides the shown window.
        run(QStringLiteral("q.playAudio(%1, false);").arg(audioId));
        QVERIFY(!player->isVisible());
    }
    player->stop();
    // Deleted here so that the search through the top-level windows in later rows does not meet
    // it.
    delete player;
}

void TstScriptMedia::playAudioFile()
{
    QVERIFY(writeWav(titleFolder + QStringLiteral("/sounds/ton.wav"), 3));
    // Placed beside the title folder and named with the process id, so that test programs running
    // at once do not write the same file.
    const QString outside = QFileInfo(titleFolder).absolutePath() + QStringLiteral("/venku-%1.wav")
                                                                        .arg(QCoreApplication::applicationPid());
    QVERIFY(writeWav(outside, 3));
    // A reference to the shared pointer itself: the player may be made later, by a call below, and
    // the test then sees it without asking again.
    QPointer<vq::AbstractAudioPlayer> &shared = vq::MainWindow::sharedAudioPlayer();
    // The outside file is real and playable, and it is asked for by a relative path leading up and
    // by its full path; a refusal is therefore not due to a missing file.
    run(QStringLiteral("q.playAudioFile(\"../%1\", false);").arg(QFileInfo(outside).fileName()));
    run(QStringLiteral("q.playAudioFile(\"%1\", false);").arg(outside));
    // A shared player may already exist, so what counts is that nothing was loaded into it.
    QVERIFY(!shared || !shared->isLoaded());
    run(QStringLiteral("q.playAudioFile(\"sounds/ton.wav\", false);"));
    QVERIFY(shared);
    VQ_WAIT_VERIFY(shared->isPlaying(), QStringLiteral("the title's sound"));
    QVERIFY(!shared->isVisible());
    // Another showing of the page stops it.
    vq::MainWindow::instance()->refreshPageViews();
    VQ_WAIT_VERIFY(!shared->isPlaying(), QStringLiteral("the sound after the page was shown again"));
    QFile::remove(outside);
}

// What the animated-picture calls leave the item with.
void TstScriptMedia::gifCalls_data()
{
    // Three parts: the number of repeats, the way of starting and whether a click pauses. Read
    // back, 'auto', 'click' and 'script' are start modes 0, 1 and 2, and '4:click:1' gives repeat
    // mode 2 with count 4, while X gives mode 1 with count 0.
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("clickPause");
    QTest::addColumn<int>("repeatMode");
    QTest::addColumn<int>("repeatCount");
    QTest::newRow("play") << "X:script:0" << "q.gifPlay(%1);" << int(QMovie::Running) << 2 << 0 << 1 << 0;
    QTest::newRow("pause") << "X:auto:0" << "q.gifPause(%1);" << int(QMovie::Paused) << 0 << 0 << 1 << 0;
    // Stopping leaves the movie in the state Paused on its first frame, not in QMovie's
    // NotRunning.
    QTest::newRow("stop") << "X:auto:0" << "q.gifStop(%1);" << int(QMovie::Paused) << 0 << 0 << 1 << 0;
    // The start mode 3 and the click value 2 are out of range and are passed over one by one,
    // while the valid repeat mode 1 is taken: the count of 4 falls to 0 and the start mode stays
    // 2.
    QTest::newRow("only the repeat mode changes, restarted")
        << "4:script:1" << "q.gifPlay(%1); q.gifModify(%1, 3, 2, 1);" << int(QMovie::Paused) << 2 << 1 << 1 << 0;
    QTest::newRow("values out of range change nothing")
        << "4:click:1" << "q.gifModify(%1, -1, 5, 7, 9);" << int(QMovie::Paused) << 1 << 1 << 2 << 4;
    QTest::newRow("play by itself, click pausing, endless")
        << "0:script:0" << "q.gifModify(%1, 0, 1, 1);" << int(QMovie::Running) << 0 << 1 << 1 << 0;
    // The calls on the picture are ignored, and the one on the real animation after them still
    // works, so a wrong item does not end the script.
    QTest::newRow("a picture item is no animated picture")
        << "X:auto:0" << "q.gifStop(%2); q.gifModify(%2, 2, 0, 0); q.gifPlay(%1);" << int(QMovie::Running) << 0 << 0 << 1 << 0;
}

void TstScriptMedia::gifCalls()
{
    QFETCH(QString, zoom);
    QFETCH(QString, call);
    QFETCH(int, state);
    QFETCH(int, startMode);
    QFETCH(int, clickPause);
    QFETCH(int, repeatMode);
    QFETCH(int, repeatCount);
    QVERIFY(writeGif(titleFolder + QStringLiteral("/images/anim.gif")));
    addRow(QStringLiteral("(%1, 'image', 10, 400, 20, 20, 'images/anim.gif', '', '')").arg(gifId));
    QSqlQuery query;
    query.prepare(QStringLiteral("update items set zoom = ? where id = ?"));
    query.addBindValue(zoom);
    query.addBindValue(gifId);
    QVERIFY(query.exec());
    // Built after the zoom is written, as the item takes its settings from the row when it is
    // made.
    build(gifId);
    auto *gif = dynamic_cast<vq::AnimGifItem *>(scene->getFileItemById(gifId));
    QVERIFY(gif);
    QMovie *movie = gif->movie();
    QVERIFY(movie->isValid());
    // The item settles on the page first (its showing starts or holds it).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Brings the movie past its first frame beforehand. Otherwise frame 0 after the restart could
    // not be told from a movie that had never moved.
    if (call.contains(QLatin1String("gifPlay")) && call.contains(QLatin1String("gifModify"))) {
        run(QStringLiteral("q.gifPlay(%1);").arg(gifId));
        VQ_WAIT_VERIFY(movie->currentFrameNumber() > 0, QStringLiteral("frame %1").arg(movie->currentFrameNumber()));
    }
    run(call.arg(gifId).arg(imageId));
    QCOMPARE(int(movie->state()), state);
    // Stopping and restarting must go back to frame 0; after a pause the movie may stand on
    // whichever frame was showing, so no number is asked for.
    if (state == QMovie::Paused)
        QCOMPARE(movie->currentFrameNumber(), call.contains(QLatin1String("Pause")) ? movie->currentFrameNumber() : 0);
    QCOMPARE(gif->startMode(), startMode);
    QCOMPARE(gif->clickPause(), clickPause);
    QCOMPARE(gif->repeatMode(), repeatMode);
    QCOMPARE(gif->repeatCount(), repeatCount);
    // Nothing is stored.
    QCOMPARE(vq::VarnelFile::getItem(gifId).zoom, zoom);
}

// An endless picture waiting for a script is made to play by itself three
// times, then it stands.
void TstScriptMedia::gifPlaysThreeTimes()
{
    QVERIFY(writeGif(titleFolder + QStringLiteral("/images/anim.gif")));
    addRow(QStringLiteral("(%1, 'image', 10, 400, 20, 20, 'images/anim.gif', '', '')").arg(gifId));
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("update items set zoom = 'X:script:0' where id = %1").arg(gifId)));
    build(gifId);
    auto *gif = dynamic_cast<vq::AnimGifItem *>(scene->getFileItemById(gifId));
    QVERIFY(gif);
    QMovie *movie = gif->movie();
    QCOMPARE(movie->state(), QMovie::Paused);
    int lastFrames = 0;
    // Counts the passes by the last of the three frames, number 2. The connection is made before
    // the script starts the movie, so the first pass is counted too.
    connect(movie, &QMovie::frameChanged, this, [&](int frame) {
        if (frame == movie->frameCount() - 1)
            ++lastFrames;
    });
    run(QStringLiteral("q.gifModify(%1, 0, 0, 2, 3);").arg(gifId));
    QCOMPARE(movie->state(), QMovie::Running);
    // Both conditions are needed: the third last frame is announced before the movie is seen to
    // stand. The exact count afterwards shows that no fourth pass began.
    VQ_WAIT_VERIFY(lastFrames >= 3 && movie->state() == QMovie::Paused,
                   QStringLiteral("%1 runs, state %2").arg(lastFrames).arg(int(movie->state())));
    QCOMPARE(lastFrames, 3);
}

// The first div of the shown text takes the colour; the stored text stays.
void TstScriptMedia::textBackground_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("calls");
    // The computed background of the first div: 'rgba(0, 0, 0, 0)' is transparent and means no
    // colour was set, and a null string means that the text has no div.
    QTest::addColumn<QString>("firstDiv");
    QTest::newRow("yellow") << textId << "<div>Ahoj</div><div>svete</div>" << "q.setTextBgCol(%1, 'yellow');"
                            << "rgb(255, 255, 0)";
    // Eight digits are read as alpha, red, green, blue: 80 is the alpha that is dropped and 0000ff
    // remains, which is blue. The row also shows that a div with a style of its own is coloured.
    QTest::newRow("a hex colour, the alpha dropped") << textId << "<div style=\"color: red\">Ahoj</div>"
                                                     << "q.setTextBgCol(%1, '#800000ff');" << "rgb(0, 0, 255)";
    QTest::newRow("the last call wins") << textId << "<div>Ahoj</div>"
                                        << "q.setTextBgCol(%1, 'yellow'); q.setTextBgCol(%1, 'red');"
                                        << "rgb(255, 0, 0)";
    QTest::newRow("no colour") << textId << "<div>Ahoj</div>" << "q.setTextBgCol(%1, 'nebarva');"
                               << "rgba(0, 0, 0, 0)";
    QTest::newRow("empty colour") << textId << "<div>Ahoj</div>" << "q.setTextBgCol(%1, '');" << "rgba(0, 0, 0, 0)";
    QTest::newRow("a picture is no text") << imageId << "<div>Ahoj</div>" << "q.setTextBgCol(%1, 'yellow');"
                                          << "rgba(0, 0, 0, 0)";
    QTest::newRow("a missing item") << 999 << "<div>Ahoj</div>" << "q.setTextBgCol(%1, 'yellow');"
                                    << "rgba(0, 0, 0, 0)";
    QTest::newRow("no div") << textId << "<p>Ahoj</p>" << "q.setTextBgCol(%1, 'yellow');" << QString();
}

void TstScriptMedia::textBackground()
{
    QFETCH(int, item);
    QFETCH(QString, src);
    QFETCH(QString, calls);
    QFETCH(QString, firstDiv);
    QSqlQuery query;
    query.prepare(QStringLiteral("update items set src = ? where id = ?"));
    query.addBindValue(src);
    query.addBindValue(textId);
    QVERIFY(query.exec());
    // The item made in init still shows the old text, so it is replaced by one built from the
    // changed row.
    delete scene->getFileItemById(textId);
    build(textId);
    auto *text = dynamic_cast<vq::TextItem *>(scene->getFileItemById(textId));
    QVERIFY(text);
    // The page must have its text before the call; colouring a page still loading would test
    // something else.
    VQ_WAIT_VERIFY(text->page()->mainFrame()->toPlainText().contains(QLatin1String("Ahoj")),
                   QStringLiteral("the text"));
    run(calls.arg(item));
    QWebFrame *frame = text->page()->mainFrame();
    VQ_WAIT_VERIFY(frame->toPlainText().contains(QLatin1String("Ahoj")), QStringLiteral("the coloured text"));
    const QWebElement div = frame->findFirstElement(QStringLiteral("div"));
    if (firstDiv.isNull()) {
        QVERIFY(div.isNull());
        // Not even elsewhere in the page may a background appear when there is no div to carry it.
        QVERIFY(!frame->toHtml().contains(QLatin1String("background")));
    } else {
        QCOMPARE(div.styleProperty(QStringLiteral("background-color"), QWebElement::ComputedStyle), firstDiv);
        // Where a second div follows, it must stay transparent, since the colour is meant for the
        // first block alone.
        const QWebElement second = div.nextSibling();
        if (!second.isNull())
            QCOMPARE(second.styleProperty(QStringLiteral("background-color"), QWebElement::ComputedStyle),
                     QStringLiteral("rgba(0, 0, 0, 0)"));
    }
    QCOMPARE(vq::VarnelFile::getItem(textId).src, src);
}

void TstScriptMedia::textBackgroundLoadsNothing()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/obrazek.png", QByteArray("not a picture"));
    QSqlQuery query;
    query.prepare(QStringLiteral("update items set src = ? where id = ?"));
    // The picture and the script sit inside the very div that gets coloured, so rewriting that div
    // carelessly would fetch the one or run the other.
    query.addBindValue(QStringLiteral("<div>Ahoj<img src=\"%1\"><script>document.title='bezi'</script></div>")
                           .arg(server.url(QStringLiteral("/obrazek.png")).toString()));
    query.addBindValue(textId);
    QVERIFY(query.exec());
    delete scene->getFileItemById(textId);
    build(textId);
    auto *text = dynamic_cast<vq::TextItem *>(scene->getFileItemById(textId));
    QVERIFY(text);
    // Showing the item may have sent requests already; they are counted here, so that those made
    // by the call can be told apart.
    const int before = server.requests().size();
    run(QStringLiteral("q.setTextBgCol(%1, 'yellow');").arg(textId));
    QCOMPARE(text->page()->mainFrame()->findFirstElement(QStringLiteral("div"))
                 .styleProperty(QStringLiteral("background-color"), QWebElement::ComputedStyle),
             QStringLiteral("rgb(255, 255, 0)"));
    // A request of our own, made after the call, arrives after any the
    // call could have caused.
    QNetworkAccessManager marker;
    std::unique_ptr<QNetworkReply> reply(marker.get(QNetworkRequest(server.url(QStringLiteral("/marker")))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The reply may be finished before the spy is attached, and its signal would then never come;
    // so the state is asked first.
    QVERIFY(reply->isFinished() || finished.wait(vqtest::waitMs));
    QCOMPARE(server.requestedPaths().mid(before), QList<QByteArray>{QByteArray("/marker")});
}

// The chosen option of a question with a right and a wrong answer.
void TstScriptMedia::singleChoice_data()
{
    QTest::addColumn<int>("choose");
    QTest::addColumn<QString>("colour");
    // Four parts with bars between them: whether the choice is right, its text, and the text and
    // value of the missing item 999. 'true|Praha||false' is the right answer followed by an empty
    // text and false.
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("nothing chosen") << -1 << "#FF00FF00" << "false|||false" << false;
    QTest::newRow("the right answer, green") << 0 << "#FF00FF00" << "true|Praha||false" << true;
    QTest::newRow("a wrong answer, by name") << 1 << "red" << "false|Brno||false" << true;
    // The test sets red first and then this colour, so the row shows that an empty colour takes an
    // existing highlight away; an unknown one does the same.
    QTest::newRow("an empty colour") << 0 << "" << "true|Praha||false" << false;
    QTest::newRow("an unknown colour") << 0 << "nebarva" << "true|Praha||false" << false;
}

void TstScriptMedia::singleChoice()
{
    QFETCH(int, choose);
    QFETCH(QString, colour);
    QFETCH(QString, read);
    QFETCH(bool, highlighted);
    addRow(QStringLiteral("(101, 'text', 300, 10, 100, 30, '<p>Praha</p>', '', '')"));
    addRow(QStringLiteral("(102, 'text', 300, 50, 100, 30, '<p>Brno</p>', '', '')"));
    // Both answers are built before the question, whose '101:Y#102:N' refers to them by id: 101 is
    // the right one, 102 the wrong one, in the order of the buttons.
    build(101);
    build(102);
    addRow(QStringLiteral("(%1, 'singlechoice', 250, 10, 200, 80, '', '101:Y#102:N', '')").arg(choiceId));
    build(choiceId);
    auto *question = dynamic_cast<vq::SingleChoiceItem *>(scene->getFileItemById(choiceId));
    QVERIFY(question);
    QCOMPARE(question->buttonList().size(), 2);
    for (const int id : {101, 102}) {
        auto *text = dynamic_cast<vq::TextItem *>(scene->getFileItemById(id));
        VQ_WAIT_VERIFY(!text->page()->mainFrame()->toPlainText().isEmpty(), QStringLiteral("text %1").arg(id));
    }
    // With -1 no button is touched and the question stays unanswered.
    if (choose >= 0)
        question->buttonList().at(choose)->setChecked(true);
    const QString answer =
        probe(QStringLiteral("var t = q.getSingleChoiceText(%1); q.getSingleChoiceValue(%1) + '|' + t.trim() + '|' + "
                             "q.getSingleChoiceText(999) + '|' + q.getSingleChoiceValue(999)")
                  .arg(choiceId));
    QCOMPARE(answer, read);
    // Before any choice the text is null, not just empty.
    vq::ScriptFunc q(textId);
    // Asked in C++ because the joined text above looks the same for a null and an empty string.
    QCOMPARE(q.getSingleChoiceText(choiceId).isNull(), choose < 0);
    QVERIFY(q.getSingleChoiceText(999).isNull());
    run(QStringLiteral("q.setSingleChoiceBgCol(%1, '#FFFF0000'); q.setSingleChoiceBgCol(%1, \"%2\");")
            .arg(choiceId)
            .arg(colour));
    QCOMPARE(question->highlightedButton() != nullptr, highlighted);
    if (highlighted) {
        QCOMPARE(question->highlightedButton(), question->buttonList().at(choose));
        // The row's colour is read by the same function that reads colours from scripts, so 'red'
        // and '#FF00FF00' can be compared alike.
        QCOMPARE(QColor::fromRgba(question->highlightColour()), vq::colorFromScriptText(colour));
        // Choosing another option later leaves the highlight where it was.
        question->buttonList().at(1 - choose)->setChecked(true);
        QCOMPARE(question->highlightedButton(), question->buttonList().at(choose));
    }
}

// The silent fakesink plays a sound as fast as it can, so the tone could end
// before the test looks; autoaudiosink keeps the clock (a silent sink where
// no sound device exists).
int main(int argc, char **argv)
{
    // Set before the application exists, and so before a player can read it; this is why main is
    // written out here instead of using QTEST_MAIN.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TstScriptMedia test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scriptmedia.moc"
