// The real program on a real X display: the warning that a title cannot be
// written, with its check box "Toto upozornění už příště nezobrazovat.",
// checked and answered once, is not shown again when the program starts
// again; the choice is read back from the settings file.
#include "../titledb/SqliteCli.h"
#include "DemoTitle.h"
#include "ProgramWindows.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The box's part of the screen, as a text that tells two pictures apart.
QString boxPicture(vqtest::ProgramWindows &program, const QRect &box)
{
    const QImage shot = program.screenShot();
    if (shot.isNull())
        return QString();
    const QImage part = shot.copy(box);
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(part.constBits()), int(part.sizeInBytes())),
                                 QCryptographicHash::Md5)
            .toHex());
}

} // namespace

class TestAskOnceXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkedWarningStaysAway();

private:
    QTemporaryDir box;
};

void TestAskOnceXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(box.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_DEMO_TOOL)).isExecutable(), FOLVEX_DEMO_TOOL);
}

void TestAskOnceXvfb::checkedWarningStaysAway()
{
    const QString path = box.filePath(QStringLiteral("zamceny/demo.vq"));
    QString err;
    QString problem;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, &err,
                                            &problem);
    QVERIFY2(code == 0, qPrintable(err + problem));
    vqtest::UnwritableFile locked(path);
    if (!locked.isMade())
        QSKIP("chattr +i was refused: the file cannot be made unwritable here");

    const QString settingsPath =
        qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))
        + QStringLiteral("/Quorvel/Folvex.conf");
    {
        vqtest::ProgramWindows program(box.filePath(QStringLiteral("screen1.png")));
        QVERIFY2(program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), path}),
                 qPrintable(program.problem()));
        const QString warning = program.findWindow(QStringLiteral("Varování"));
        QVERIFY2(!warning.isEmpty(), qPrintable(program.problem()));
        // The check box comes first in the box's focus chain, then "OK".
        // Space ticks it, and the box is seen to change before "OK" is
        // pressed: a space that reached "OK" instead would close the box
        // unticked, and the setting would never come.
        const QRect box = program.windowRect(warning);
        QVERIFY2(box.isValid(), qPrintable(program.problem()));
        QVERIFY2(program.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), warning}),
                 qPrintable(program.problem()));
        QString shown;
        QVERIFY2(vqtest::waitSteady([&]() { return boxPicture(program, box); }, &shown),
                 "the box did not stand still");
        QVERIFY2(program.keys(warning, {QStringLiteral("space")}), qPrintable(program.problem()));
        QString now;
        QVERIFY2(vqtest::waitUntil([&]() {
                     now = boxPicture(program, box);
                     return now != shown || !program.visibleWindowNames().contains(QStringLiteral("Varování"));
                 }),
                 "the box did not change on Space");
        QVERIFY2(program.visibleWindowNames().contains(QStringLiteral("Varování")),
                 "Space closed the box: the focus was not on its check box");
        QVERIFY2(program.keys(warning, {QStringLiteral("Tab"), QStringLiteral("space")}),
                 qPrintable(program.problem()));
        QVERIFY2(program.windowGoes(warning), qPrintable(program.visibleWindowNames()));
        const QString window = program.findWindow(QStringLiteral("Folvex - demo.vq"));
        QVERIFY2(!window.isEmpty(), qPrintable(program.problem()));
        QString stored;
        const bool written = vqtest::waitUntil([&]() {
            QSettings settings(settingsPath, QSettings::IniFormat);
            stored = settings.value(QStringLiteral("suppressDocWriteErrMsg")).toString();
            return stored == QLatin1String("1");
        });
        QVERIFY2(written, qPrintable(QStringLiteral("suppressDocWriteErrMsg is \"%1\" in %2; windows shown: %3")
                                         .arg(stored, settingsPath, program.visibleWindowNames())));
        program.kill();
    }

    vqtest::ProgramWindows again(box.filePath(QStringLiteral("screen2.png")));
    QVERIFY2(again.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), path}), qPrintable(again.problem()));
    const QString window = again.findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(again.problem()));
    // The warning would come before the page is loaded: once the first page
    // is on the screen, it was not asked.
    QRect red;
    const bool shown = vqtest::waitUntil([&]() {
        red = again.colourBox(again.screenShot(), demotitle::firstPageRectColour);
        return (red.width() > 20 && red.height() > 20)
               || again.visibleWindowNames().contains(QStringLiteral("Varování"));
    });
    QVERIFY2(shown, qPrintable(again.visibleWindowNames()));
    QVERIFY2(!again.visibleWindowNames().contains(QStringLiteral("Varování")), qPrintable(again.visibleWindowNames()));
    again.kill();
}

QTEST_MAIN(TestAskOnceXvfb)
#include "tst_askonce_xvfb.moc"
