// The picture of a title folder: which "index.*" file is taken, and that
// publishing copies that same picture into the new folder.

#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titles/TitleIcon.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// PNG bytes of a small picture of the colour; the name's extension does not
// matter, the content decides.
QByteArray pictureBytes(QRgb colour, const QSize &size = QSize(4, 3))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // QImage::save has no file name to take a format from when it writes to a buffer, so "PNG" is
    // passed explicitly.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Both tests run over the same rows: one checks the choice itself, the other checks that
// publishing makes the same choice.
class TestTitleIcon : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its "_data" slot by name and runs it once per row, so the two must
    // be renamed together.
    void choice_data();
    void choice();
    void publishingCopiesTheSameIcon_data();
    void publishingCopiesTheSameIcon();

private:
    // Kept out of the slots section, or Qt Test would run it as a test.
    static void iconCases();
    // Fills the folder with the row's files.
    static void writeIconFiles(const QString &folder);
};

void TestTitleIcon::iconCases()
{
    QTest::addColumn<QStringList>("pictures");   // files holding a picture
    QTest::addColumn<QStringList>("broken");     // files holding no picture
    QTest::addColumn<QStringList>("oversized");  // pictures over the icon size limit
    QTest::addColumn<QString>("chosen");         // "keep": none, the name stays
    // The PNG is neither first in the list nor lower case, yet it wins, and the name comes back in
    // the file's own case.
    QTest::newRow("capital png first") << QStringList{"index.gif", "INDEX.PNG", "index.jpg"} << QStringList()
                                       << QStringList() << "INDEX.PNG";
    QTest::newRow("gif before jpg") << QStringList{"index.jpg", "index.gif"} << QStringList() << QStringList()
                                    << "index.gif";
    QTest::newRow("broken png passed over") << QStringList{"index.jpg"} << QStringList{"index.png"}
                                            << QStringList() << "index.jpg";
    QTest::newRow("oversized png passed over") << QStringList{"index.jpg"} << QStringList()
                                               << QStringList{"index.png"} << "index.jpg";
    QTest::newRow("broken first in order") << QStringList{"index.bmp"} << QStringList{"index.abc"}
                                           << QStringList() << "index.bmp";
    QTest::newRow("nothing loads") << QStringList() << QStringList{"index.png", "index.txt"} << QStringList()
                                   << "keep";
    // Both files hold valid pictures, so only their names can rule them out.
    QTest::newRow("other names ignored") << QStringList{"indexx.png", "title.png"} << QStringList()
                                         << QStringList() << "keep";
}

void TestTitleIcon::writeIconFiles(const QString &folder)
{
    // QFETCH reads the current row, so this works only inside a test whose data has these columns.
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, broken);
    QFETCH(QStringList, oversized);
    const QDir dir(folder);
    for (const QString &name : pictures)
        QVERIFY(!vqtest::writeFileAt(dir.filePath(name), pictureBytes(qRgb(10, 200, 30))).isEmpty());
    for (const QString &name : broken)
        QVERIFY(!vqtest::writeFileAt(dir.filePath(name), "no picture").isEmpty());
    // 1100 by 1000 must stay above the icon limit, otherwise the oversized row would pick
    // index.png.
    for (const QString &name : oversized)
        QVERIFY(!vqtest::writeFileAt(dir.filePath(name), pictureBytes(qRgb(200, 10, 30), QSize(1100, 1000)))
                     .isEmpty());
}

void TestTitleIcon::choice_data() { iconCases(); }

void TestTitleIcon::choice()
{
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeIconFiles(dir.path());
    // A failing QVERIFY in the helper returns only from the helper, so the test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;
    // Starts as a non-null image, so that a null one afterwards shows the call cleared it.
    QImage image(1, 1, QImage::Format_RGB32);
    QString name = QStringLiteral("keep");
    vq::loadTitleIcon(image, name, QDir(dir.path()));
    QCOMPARE(name, chosen);
    QCOMPARE(image.isNull(), chosen == QLatin1String("keep"));
    // The size tells the small picture from the oversized one.
    if (!image.isNull())
        QCOMPARE(image.size(), QSize(4, 3));
}

void TestTitleIcon::publishingCopiesTheSameIcon_data() { iconCases(); }

// The published copy's folder gets the icon the title library shows for the
// old folder, and the title's ".ico" made from it.
void TestTitleIcon::publishingCopiesTheSameIcon()
{
    QFETCH(QString, chosen);
    QTemporaryDir oldDir;
    QTemporaryDir newDir;
    QVERIFY(oldDir.isValid() && newDir.isValid());
    writeIconFiles(oldDir.path());
    if (QTest::currentTestFailed())
        return;
    QImage shown;
    QString shownName = QStringLiteral("keep");
    vq::loadTitleIcon(shown, shownName, QDir(oldDir.path()));
    QCOMPARE(shownName, chosen);

    vq::MainWindow::copyTitleIcon(oldDir.path(), newDir.path(), QDir(newDir.path()).filePath("Titul.vq"));
    QStringList copied = QDir(newDir.path()).entryList(QDir::Files);
    // Both lists get the same case-sensitive sort: "Titul.ico" comes before "index.gif" but after
    // "INDEX.PNG".
    copied.sort();
    // Without a usable picture the new folder stays empty, with no ".ico" either.
    if (chosen == QLatin1String("keep")) {
        QCOMPARE(copied, QStringList());
        return;
    }
    // Comparing the whole list also shows that the losing files stay behind: "gif before jpg"
    // gives index.gif and Titul.ico, but no index.jpg.
    QStringList expected{chosen, QStringLiteral("Titul.ico")};
    expected.sort();
    QCOMPARE(copied, expected);
    // Equal bytes mean the picture was copied as it is, not encoded again.
    QCOMPARE(vqtest::readFileAt(QDir(newDir.path()).filePath(chosen)),
             vqtest::readFileAt(QDir(oldDir.path()).filePath(chosen)));
    // An ".ico" that is missing or can't be decoded gives a null image of size 0 by 0, which fails
    // against 4 by 3.
    const QImage ico(QDir(newDir.path()).filePath(QStringLiteral("Titul.ico")));
    QCOMPARE(ico.size(), shown.size());
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTitleIcon)
#include "tst_titleicon.moc"
