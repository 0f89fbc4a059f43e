// The picture of a title folder: which "index.*" file is taken.

#include "TempTitleDir.h"

#include "titles/TitleIcon.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// PNG bytes of a small picture of the colour; the name's extension does not
// matter, the content decides.
QByteArray pictureBytes(QRgb colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestTitleIcon : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestTitleIcon::choice_data()
{
    QTest::addColumn<QStringList>("pictures");   // files holding a picture
    QTest::addColumn<QStringList>("broken");     // files holding no picture
    QTest::addColumn<QString>("chosen");         // "keep": none, the name stays
    QTest::newRow("capital png first") << QStringList{"index.gif", "INDEX.PNG", "index.jpg"} << QStringList()
                                       << "INDEX.PNG";
    QTest::newRow("gif before jpg") << QStringList{"index.jpg", "index.gif"} << QStringList() << "index.gif";
    QTest::newRow("broken png passed over") << QStringList{"index.jpg"} << QStringList{"index.png"} << "index.jpg";
    QTest::newRow("broken first in order") << QStringList{"index.bmp"} << QStringList{"index.abc"} << "index.bmp";
    QTest::newRow("nothing loads") << QStringList() << QStringList{"index.png", "index.txt"} << "keep";
    QTest::newRow("other names ignored") << QStringList{"indexx.png", "title.png"} << QStringList() << "keep";
}

void TestTitleIcon::choice()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, broken);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : pictures)
        QVERIFY(!vqtest::writeFileAt(dir.filePath(name), pictureBytes(qRgb(10, 200, 30))).isEmpty());
    for (const QString &name : broken)
        QVERIFY(!vqtest::writeFileAt(dir.filePath(name), "no picture").isEmpty());
    QImage image(1, 1, QImage::Format_RGB32);
    QString name = QStringLiteral("keep");
    vq::loadTitleIcon(image, name, QDir(dir.path()));
    QCOMPARE(name, chosen);
    QCOMPARE(image.isNull(), chosen == QLatin1String("keep"));
    if (!image.isNull())
        QCOMPARE(image.size(), QSize(4, 3));
}

QTEST_MAIN(TestTitleIcon)
#include "tst_titleicon.moc"
