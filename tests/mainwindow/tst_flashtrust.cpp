// The documents folders the Flash player is told to trust at each start of
// the program, each start a process of its own: the trust file under the
// application data folder, the cache documents folder beside the home one,
// and nothing written without that data folder.

#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The switch of a start in a process of its own: it makes the window and ends.
constexpr char startChild[] = "--start-window";

const char *const trustSubfolder = "/Macromedia/Flash Player/#Security/FlashPlayerTrust";

int runStartChild()
{
    vq::loadPreferences();
    vq::MainWindow::instance();
    return 0;
}

// The trust file's lines, without the empty ones, as cleaned paths.
QStringList trustedFolders(const QString &appData)
{
    QFile file(appData + QLatin1String(trustSubfolder) + QStringLiteral("/myTrustFile.cfg"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList folders;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            folders << QDir::cleanPath(QDir::fromNativeSeparators(line.trimmed()));
    return folders;
}

// Every file and folder under the folder, relative to it.
QStringList entriesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    return found;
}

} // namespace

class TestFlashTrust : public QObject
{
    Q_OBJECT

    QByteArray oldIni;
    bool iniExisted = false;

    bool startProgram(QString *problem)
    {
        QString out;
        QString err;
        const int code = vqtest::runWithTimeout(QCoreApplication::applicationFilePath(),
                                                {QString::fromLatin1(startChild)}, 2 * vqtest::waitMs, &out, &err,
                                                problem);
        if (code != 0)
            *problem += QStringLiteral(" exit %1: %2").arg(code).arg(err);
        return code == 0;
    }

    static bool writeIni(const QByteArray &bytes)
    {
        QFile file(vq::iniFilePath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        iniExisted = QFileInfo::exists(vq::iniFilePath());
        QFile file(vq::iniFilePath());
        if (iniExisted && file.open(QIODevice::ReadOnly))
            oldIni = file.readAll();
    }

    void cleanup()
    {
        qunsetenv("APPDATA");
        qunsetenv("FOLVEX_TEST_CACHE");
        if (iniExisted)
            writeIni(oldIni);
        else
            QFile::remove(vq::iniFilePath());
    }

    // cache: where the INI's cache folder points ("" none, "own" a folder
    // of its own, "home" the home folder itself).
    void documentsFoldersTrustedOnce_data()
    {
        QTest::addColumn<QString>("cache");
        QTest::newRow("home only") << QString();
        QTest::newRow("home and cache") << QStringLiteral("own");
        QTest::newRow("cache is home") << QStringLiteral("home");
    }

    void documentsFoldersTrustedOnce()
    {
        QFETCH(QString, cache);
        QTemporaryDir appData;
        QTemporaryDir cacheBase;
        QVERIFY(appData.isValid() && cacheBase.isValid());
        QVERIFY(QDir().mkpath(appData.path() + QLatin1String(trustSubfolder)));
        // A folder the user trusted before, with no line end after it.
        QFile earlier(appData.path() + QLatin1String(trustSubfolder) + QStringLiteral("/myTrustFile.cfg"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("/srv/flash");
        earlier.close();
        qputenv("APPDATA", appData.path().toLocal8Bit());
        const QString home = QDir::cleanPath(QDir::homePath() + QStringLiteral("/Quorvel/Folvex/documents"));
        QStringList expected{QStringLiteral("/srv/flash"), home};
        if (!cache.isEmpty()) {
            const QString base = cache == QLatin1String("home") ? QDir::homePath() : cacheBase.path();
            qputenv("FOLVEX_TEST_CACHE", base.toLocal8Bit());
            QVERIFY(writeIni(oldIni + "\n[vqcfg]\ncacheEnvVar=FOLVEX_TEST_CACHE\n"));
            if (cache == QLatin1String("own"))
                expected << QDir::cleanPath(base + QStringLiteral("/Quorvel/Folvex/documents"));
        }
        QString problem;
        QVERIFY2(startProgram(&problem), qPrintable(problem));
        QCOMPARE(trustedFolders(appData.path()), expected);
        // A second start finds its folders listed already.
        QVERIFY2(startProgram(&problem), qPrintable(problem));
        QCOMPARE(trustedFolders(appData.path()), expected);
    }

    // An application data folder that is not there is not made up.
    void missingDataFolderNotMade()
    {
        QTemporaryDir box;
        QVERIFY(box.isValid());
        qputenv("APPDATA", QString(box.path() + QStringLiteral("/AppData/Roaming")).toLocal8Bit());
        QString problem;
        QVERIFY2(startProgram(&problem), qPrintable(problem));
        QCOMPARE(entriesUnder(box.path()), QStringList());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], startChild) == 0)
        return runStartChild();
    TestFlashTrust test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_flashtrust.moc"
