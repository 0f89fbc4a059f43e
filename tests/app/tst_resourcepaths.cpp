// Every picture the program names by a resource path is built into it: a
// missing file would only show as a blank button or an empty preview.
#include "tools/InstrumentGeometry.h"

#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

class TestResourcePaths : public QObject
{
    Q_OBJECT

private slots:
    void namedPicturesAreBuiltIn();
};

void TestResourcePaths::namedPicturesAreBuiltIn()
{
    // The built-in files come with the program's library: using any of its
    // functions makes sure it is loaded, as it is in the program.
    QCOMPARE(vq::vectorAngle(0, 5), 90.0);
    const QString sourceDir = qEnvironmentVariable("FOLVEX_SOURCE_DIR");
    QVERIFY2(!sourceDir.isEmpty(), "FOLVEX_SOURCE_DIR is not set");
    static const QRegularExpression named(QStringLiteral("\":(/[a-z0-9_]+/resources/[^\"]+\\.(?:png|svg|gif))\""));
    QStringList missing;
    int seen = 0;
    QDirIterator files(sourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        auto found = named.globalMatch(text);
        while (found.hasNext()) {
            const QString path = QLatin1Char(':') + found.next().captured(1);
            ++seen;
            if (!QFile::exists(path) && !missing.contains(path))
                missing.append(path);
        }
    }
    QVERIFY2(seen > 0, "no resource paths found in the sources");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestResourcePaths)
#include "tst_resourcepaths.moc"
