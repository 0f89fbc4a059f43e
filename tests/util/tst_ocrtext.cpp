// Text recognition on pictures the test renders, with the packaged language
// files laid out as the program finds them: "../tessdata" beside the working
// folder.

#include "ModalAnswerer.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/OcrText.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <leptonica/allheaders.h>

namespace {

// Gives the first match, so a file in the "5" folder wins over one in "4.00". When neither folder
// has the file the result is empty, which initTestCase() turns into a failed check naming the
// language.
QString packagedLanguageFile(const QString &language)
{
    for (const QString &folder : {QStringLiteral("/usr/share/tesseract-ocr/5/tessdata"),
                                  QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata")}) {
        const QString path = folder + QLatin1Char('/') + language + QStringLiteral(".traineddata");
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

// Paints on an ARGB32 canvas whatever format is asked for and converts at the end, because
// QPainter cannot draw on every format, Indexed8 among them. The canvas is 60 pixels wider and 40
// higher than the text, so the centred letters keep clear of the edges.
QImage renderText(const QString &text, QColor ink, QImage::Format format = QImage::Format_ARGB32)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 60, metrics.height() + 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return format == QImage::Format_ARGB32 ? image : image.convertToFormat(format);
}

} // namespace

// The slots run in the order they are declared and depend on it: the working folder and the state
// of each language belong to the whole process and carry over from one test to the next.
class TestOcrText : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString withData;
    // There is never a "tessdata" folder beside this one.
    QString withoutData;

    // Folds every outcome into one string to compare: "<failed>" when the call returns false,
    // "<nothing>" when it returns true without writing the text. simplified() drops the line end
    // and joins lines with single spaces.
    QString recognise(const QImage &image, const char *language, const char *allowed = nullptr,
                      bool single = false)
    {
        QString text = QStringLiteral("<nothing>");
        if (!vq::ocrText(&text, image, language, allowed, single))
            return QStringLiteral("<failed>");
        return text.simplified();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        // From "stage/bin" the path "../tessdata" leads to "stage/tessdata", which is filled
        // below. From "bare/bin" it would be "bare/tessdata", which is not made.
        withData = root.filePath(QStringLiteral("stage/bin"));
        withoutData = root.filePath(QStringLiteral("bare/bin"));
        QVERIFY(QDir().mkpath(withData) && QDir().mkpath(withoutData));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("stage/tessdata"))));
        for (const QString &language : {QStringLiteral("eng"), QStringLiteral("ces")}) {
            const QString source = packagedLanguageFile(language);
            QVERIFY2(!source.isEmpty(), qPrintable(language + QStringLiteral(" language file not installed")));
            QVERIFY(QFile::copy(source, root.filePath(QStringLiteral("stage/tessdata/%1.traineddata").arg(language))));
        }
        vq::MainWindow::instance();
    }

    // First, before any language is started: without the data folder the
    // main window offers to fetch it, and a declined offer is made again.
    void missingDataFolderAsksEveryTime()
    {
        QVERIFY(QDir::setCurrent(withoutData));
        vqtest::ModalAnswerer answers;
        // One answer for each of the two calls below; two boxes shown at the end prove that the
        // second call asked again.
        answers.push(QMessageBox::Cancel);
        answers.push(QMessageBox::Cancel);
        const QImage image = renderText(QStringLiteral("Folvex"), Qt::black);
        QCOMPARE(recognise(image, "eng"), QStringLiteral("<failed>"));
        // A declined offer leaves the state at 0, not at the -1 of a language given up, so "eng"
        // can still be started by the later tests.
        QCOMPARE(vq::ocrLanguageState(QStringLiteral("eng")), 0);
        QCOMPARE(recognise(image, "eng"), QStringLiteral("<failed>"));
        QCOMPARE(answers.shown().size(), 2);
        QVERIFY(answers.sawText(QStringLiteral("chybí složka tessdata")));
        // All later tests run from here and need the data folder beside it.
        QVERIFY(QDir::setCurrent(withData));
    }

    void recognises_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<int>("format");
        QTest::newRow("english") << QStringLiteral("Folvex 2024") << QStringLiteral("eng") << QColor(Qt::black)
                                 << int(QImage::Format_ARGB32);
        QTest::newRow("czech") << QStringLiteral("Příliš žluťoučký kůň") << QStringLiteral("ces")
                               << QColor(Qt::black) << int(QImage::Format_RGB32);
        // Unlike black, this ink has channels that differ, so the picture is not plain grey.
        QTest::newRow("dark red on white") << QStringLiteral("Folvex 2024") << QStringLiteral("eng")
                                           << QColor(0x8b, 0, 0) << int(QImage::Format_ARGB32);
        QTest::newRow("8-bit grey") << QStringLiteral("Folvex 2024") << QStringLiteral("eng")
                                    << QColor(Qt::black) << int(QImage::Format_Grayscale8);
        QTest::newRow("premultiplied") << QStringLiteral("Folvex 2024") << QStringLiteral("eng")
                                       << QColor(Qt::black) << int(QImage::Format_ARGB32_Premultiplied);
    }

    void recognises()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QColor, ink);
        QFETCH(int, format);
        const QImage image = renderText(text, ink, QImage::Format(format));
        // The temporary from toLatin1() lives until the whole expression is done, so the pointer
        // stays valid during the call.
        QCOMPARE(recognise(image, language.toLatin1().constData()), text);
        QCOMPARE(vq::ocrLanguageState(language), 1);
    }

    void oneEnginePerLanguage()
    {
        // "eng" is ready from the table above: using it again starts nothing.
        const int starts = vq::ocrEngineStarts();
        QCOMPARE(recognise(renderText(QStringLiteral("Folvex"), Qt::black), "eng"), QStringLiteral("Folvex"));
        QCOMPARE(recognise(renderText(QStringLiteral("Folvex"), Qt::black), "eng"), QStringLiteral("Folvex"));
        QCOMPARE(vq::ocrEngineStarts(), starts);
        // The table above has used both "eng" and "ces", and each needed an engine of its own.
        QVERIFY(starts >= 2);
    }

    void whitelistIsResetByTheNextCall()
    {
        const QImage image = renderText(QStringLiteral("A1B2"), Qt::black);
        const QString digits = recognise(image, "eng", "0123456789");
        // What the letters turn into is left open; only digits may come out. The markers
        // "<failed>" and "<nothing>" hold letters, so they fail here too.
        QVERIFY2(!digits.isEmpty() && digits.count(QRegularExpression(QStringLiteral("[^0-9]"))) == 0,
                 qPrintable(digits));
        // The same engine serves this call, so a whitelist still in force could not give back the
        // "A" and the "B".
        QCOMPARE(recognise(image, "eng"), QStringLiteral("A1B2"));
    }

    void singleCharacter()
    {
        QCOMPARE(recognise(renderText(QStringLiteral("W"), Qt::black), "eng", nullptr, true), QStringLiteral("W"));
    }

    // Has to run before the next test, which leaves "deu" at -1; here a state of 0 shows that the
    // language was not even tried.
    void emptyImageTouchesNoEngine()
    {
        QString text = QStringLiteral("kept");
        QVERIFY(!vq::ocrText(&text, QImage(), "deu", nullptr, false));
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(vq::ocrLanguageState(QStringLiteral("deu")), 0);
    }

    void missingLanguageFileIsUnusableForTheRun()
    {
        const QImage image = renderText(QStringLiteral("Folvex"), Qt::black);
        vqtest::ModalAnswerer answers;
        QString text = QStringLiteral("kept");
        // The data folder is there but holds only "eng" and "ces", so this is a missing file and
        // not a missing folder.
        QVERIFY(!vq::ocrText(&text, image, "deu", nullptr, false));
        QCOMPARE(vq::ocrLanguageState(QStringLiteral("deu")), -1);
        // Even once its file is there, the language is not tried again.
        QVERIFY(QFile::copy(packagedLanguageFile(QStringLiteral("eng")),
                            root.filePath(QStringLiteral("stage/tessdata/deu.traineddata"))));
        QVERIFY(!vq::ocrText(&text, image, "deu", nullptr, false));
        QCOMPARE(text, QStringLiteral("kept"));
        // The offer to fetch data is made for a missing folder, not for one missing file.
        QVERIFY(answers.shown().isEmpty());
    }

    void pixHoldsLeptonicaOrder_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("indexed") << int(QImage::Format_Indexed8);
    }

    void pixHoldsLeptonicaOrder()
    {
        QFETCH(int, format);
        QImage image(3, 2, QImage::Format_ARGB32);
        const QRgb colours[] = {qRgba(0x8b, 0x00, 0x00, 0xff), qRgba(0x12, 0x34, 0x56, 0xff),
                                qRgba(0xfe, 0xdc, 0xba, 0x80), qRgba(0, 0xff, 0, 0xff),
                                qRgba(0, 0, 0xff, 0xff), qRgba(0xff, 0xff, 0xff, 0xff)};
        // Fills row by row: i = 4 lands at x = 1, y = 1.
        for (int i = 0; i < 6; ++i)
            image.setPixel(i % 3, i / 3, colours[i]);
        const QImage source = image.convertToFormat(QImage::Format(format));
        // Taken from the converted source and not from the colours above, since a format may
        // change them: RGB32 has no alpha, so the 0x80 of the third pixel reads back as 0xff.
        const QImage expected = source.convertToFormat(QImage::Format_ARGB32);
        Pix *pix = vq::qImageToPix(source);
        QVERIFY(pix);
        QCOMPARE(int(pixGetWidth(pix)), 3);
        QCOMPARE(int(pixGetHeight(pix)), 2);
        QCOMPARE(int(pixGetDepth(pix)), 32);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // No channel can be -1, so one that is left unwritten cannot pass.
                l_int32 r = -1, g = -1, b = -1;
                QCOMPARE(pixGetRGBPixel(pix, x, y, &r, &g, &b), 0);
                const QRgb want = expected.pixel(x, y);
                QCOMPARE(r, qRed(want));
                QCOMPARE(g, qGreen(want));
                QCOMPARE(b, qBlue(want));
                l_uint32 word = 0;
                pixGetPixel(pix, x, y, &word);
                // Leptonica keeps red in the highest byte and the fourth channel in the lowest.
                // The third ARGB32 pixel is the word 0xfedcba80, whose low byte 0x80 is its alpha.
                QCOMPARE(int(word & 0xff), qAlpha(want));
            }
        }
        // The Pix belongs to the caller, who has to free it.
        pixDestroy(&pix);
    }
};

// Fonts and the main window need a full GUI application object.
QTEST_MAIN(TestOcrText)
#include "tst_ocrtext.moc"
