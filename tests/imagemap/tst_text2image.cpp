// Answer-box texts: the line edit over a box (layout by zoom, escaped
// storage), the "MathML" action through the seam, formula recognition, the
// rendering text and its parsing, and the rendering dialog laying formulas
// out with the MathJax copy of the build in a confined off-screen page.
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "dialogs/LineEditBG.h"
#include "imagemap/AnswerRegions.h"
#include "editors/CodeTextEdit.h"
#include "editors/MathMLEdit.h"
#include "imagemap/ImageMapDialogTextField.h"
#include "imagemap/ItemRegionText.h"
#include "imagemap/Text2Image.h"
#include "imagemap/Text2ImageW.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "ui_Text2Image.h"
#include "util/QuotedList.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QtTest>

namespace {

// Follows an answer box's text from typing to display: recognising MathML, escaping, the line edit
// over the box, the rendering dialog and the pictures drawn on the page. A box keeps a list of
// strings, the text or formula first and its rendering second. The rendering is one string of x,
// y, font size, escaped family and a PNG in base64, which the helpers here also build in damaged
// forms. Formulas are laid out asynchronously, so tests that need a picture wait until settled()
// holds. The application folder and the last font family are shared by all tests, which makes the
// order of the slots matter.
QString pngBase64(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QImage smallPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 200));
    return image;
}

// A PNG whose header claims a giant picture: the signature and an IHDR chunk
// of 60000 x 60000 pixels, nothing after it.
QString giantPngBase64()
{
    // A complete small PNG is encoded first and only its size fields are overwritten, so the
    // signature and the layout of the header come from the real encoder.
    QImage one(1, 1, QImage::Format_ARGB32);
    one.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    one.save(&buffer, "PNG");
    // Width and height of IHDR stand at bytes 16 and 20.
    const uchar side[4] = {0x00, 0x00, 0xEA, 0x60};
    // PNG stores numbers with the highest byte first: 0xEA60 is 234 * 256 + 96 = 60000, written
    // once as the width and once as the height.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char(side[i]);
        bytes[20 + i] = char(side[i]);
    }
    return QString::fromLatin1(bytes.toBase64());
}

// Puts the dialog's whole state on one line for failure messages, so a layout that timed out shows
// how far it got.
QString describe(vq::Text2Image &dialog)
{
    return QStringLiteral("state %1, size %2, ok %3, empty %4, small %5, image %6x%7")
        .arg(dialog.layoutState())
        .arg(dialog.ui->sbFontPixelSize->value())
        .arg(dialog.ui->butOK->isEnabled())
        .arg(!dialog.ui->errorEmptyImage->isHidden())
        .arg(!dialog.ui->errorTooSmallBox->isHidden())
        .arg(dialog.previewWidget()->image.width())
        .arg(dialog.previewWidget()->image.height());
}

// True once the layout has reached one of its three ends: a usable picture, an empty one, or a box
// that is too small. It asks isHidden() and not isVisible(), because children of a dialog that was
// not shown are never visible, while isHidden() still tells whether a label was switched on.
bool settled(vq::Text2Image &dialog)
{
    return dialog.ui->butOK->isEnabled() || !dialog.ui->errorEmptyImage->isHidden()
           || !dialog.ui->errorTooSmallBox->isHidden();
}

const QString fraction = QStringLiteral("<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>");

} // namespace

// Qt Test runs the slots in the order they are declared. The check of the starting font family
// therefore stands before the tests that accept a rendering dialog.
class TstText2Image : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
        // The rendering dialog finds its script by way of this folder, so it must be set before
        // the first dialog is made.
        vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    }

    // Before any family was confirmed, a dialog opened without one offers
    // Arial.
    void fontFamilyStartsAsArial() { QCOMPARE(vq::Text2Image::lastFontFamily, QStringLiteral("Arial")); }

    void recognisesMathML_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mathml");
        QTest::newRow("plain") << QStringLiteral("<math><mi>x</mi></math>") << true;
        // Blanks around the formula and the case of the tag names make no difference.
        QTest::newRow("mixed case, blanks") << QStringLiteral("  <MaTh><mi>x</mi></MATH>\n") << true;
        QTest::newRow("attributes") << QStringLiteral("<math display=\"block\"><mn>1</mn></math>") << true;
        QTest::newRow("opening tag alone") << QStringLiteral("<math>") << false;
        QTest::newRow("no closing tag") << QStringLiteral("<math><mi>x</mi>") << false;
        QTest::newRow("text") << QStringLiteral("2+3") << false;
        // Having both tags is not enough: a quote or an equals sign out of place inside the
        // opening tag also makes the text an ordinary one.
        QTest::newRow("stray quote") << QStringLiteral("<math a\"=1><mi>x</mi></math>") << false;
        QTest::newRow("stray equals") << QStringLiteral("<math =><mi>x</mi></math>") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void recognisesMathML()
    {
        QFETCH(QString, text);
        QFETCH(bool, mathml);
        QCOMPARE(vq::Text2Image::isMathML(text), mathml);
    }

    void fieldEscaping_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QStringLiteral("Arial") << QStringLiteral("Arial");
        // A comma becomes a backslash and c, a bar becomes a backslash and v; both characters
        // separate fields in the stored texts.
        QTest::newRow("comma and bar") << QStringLiteral("A,b|c") << QStringLiteral("A\\cb\\vc");
        // The backslash itself is doubled, otherwise this text would read back as x and a bar.
        QTest::newRow("backslash before v") << QStringLiteral("x\\v") << QStringLiteral("x\\\\v");
    }
    void fieldEscaping()
    {
        QFETCH(QString, plain);
        QFETCH(QString, escaped);
        QString text = plain;
        // The argument is changed in place as well as returned, so the next line unescapes the
        // escaped text and not the plain one.
        QCOMPARE(vq::Text2Image::escapeField(text), escaped);
        QCOMPARE(vq::Text2Image::unescapeField(text), plain);
    }

    void unescapeKeepsUnknown()
    {
        // Neither an unknown letter after a backslash nor a lone backslash at the end is an
        // escape, and both must come through unchanged.
        QString text = QStringLiteral("a\\xb\\");
        QCOMPARE(vq::Text2Image::unescapeField(text), QStringLiteral("a\\xb\\"));
    }

    // resultText of a dialog holding a picture reads back through both
    // parsers.
    void resultTextRoundTrips()
    {
        vqtest::ModalAnswerer answers;
        int defaultSize = 30;
        vq::Text2Image dialog(&defaultSize, 30, QString(), 40, 20, 0.5, 0.5, QStringLiteral("x"));
        vq::Text2ImageW *preview = dialog.previewWidget();
        // The preview is filled by hand, so resultText() can be tested without waiting for a
        // layout.
        preview->image = smallPicture(7, 5);
        preview->imageX = 12;
        preview->imageY = 3;
        preview->fontPixelSize = 27;
        // Holds all three characters that need escaping. An unescaped comma would end the family
        // early and shift the picture into the wrong field.
        preview->fontFamily = QStringLiteral("My, odd|font\\");
        const QString text = dialog.resultText();
        QVERIFY(text.startsWith(QStringLiteral("12,3,27,My\\c odd\\vfont\\\\,")));
        int size = 0;
        QString family;
        // The position comes from the first two fields, but the size of 7 x 5 comes from the
        // decoded picture.
        QCOMPARE(vq::Text2Image::parseResultText(&size, &family, text), QRect(12, 3, 7, 5));
        QCOMPARE(size, 27);
        QCOMPARE(family, QStringLiteral("My, odd|font\\"));
        int x = -1;
        int y = -1;
        const QImage picture = vq::Text2Image::resultImage(&x, &y, text);
        QCOMPARE(picture.size(), QSize(7, 5));
        QCOMPARE(QPoint(x, y), QPoint(12, 3));
        // Without a picture there is no result text at all, not one with an empty last field.
        preview->image = QImage();
        QVERIFY(dialog.resultText().isEmpty());
    }

    void damagedResultTexts_data()
    {
        const QString png = pngBase64(smallPicture(3, 2));
        QTest::addColumn<QString>("text");
        // Tells whether resultImage() must refuse the text too. The row with the negative position
        // is an exception that the test picks out by its name.
        QTest::addColumn<bool>("imageToo");
        QTest::newRow("four fields") << QStringLiteral("1,2,3,Arial") << true;
        QTest::newRow("not a number") << (QStringLiteral("x,2,3,Arial,") + png) << true;
        // The two parsers differ here: parseResultText() needs the font size and fails, while
        // resultImage() does not use it and still returns the 3 x 2 picture.
        QTest::newRow("bad size") << (QStringLiteral("1,2,big,Arial,") + png) << false;
        QTest::newRow("damaged PNG") << (QStringLiteral("1,2,3,Arial,") + png.left(png.size() / 2)) << true;
        QTest::newRow("no picture") << QStringLiteral("1,2,3,Arial,") << true;
        QTest::newRow("giant picture") << (QStringLiteral("1,2,3,Arial,") + giantPngBase64()) << true;
        // The opposite case: parseResultText() accepts x = -1, while resultImage() refuses a
        // picture that starts outside the box.
        QTest::newRow("negative position") << (QStringLiteral("-1,2,3,Arial,") + png) << false;
    }
    void damagedResultTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, imageToo);
        int size = 0;
        QString family = QStringLiteral("old");
        const QRect r = vq::Text2Image::parseResultText(&size, &family, text);
        if (QByteArray(QTest::currentDataTag()) == "negative position" || QByteArray(QTest::currentDataTag()) == "bad size") {
            // Valid for the rectangle parser, which takes any integer position.
            if (QByteArray(QTest::currentDataTag()) == "negative position")
                QCOMPARE(r, QRect(-1, 2, 3, 2));
            else
                QVERIFY(r.isNull());
        } else {
            QVERIFY(r.isNull());
            // A refused text overwrites both outputs, the size with -1 and the family with an
            // empty string, so no earlier value survives.
            QCOMPARE(size, -1);
            QVERIFY(family.isEmpty());
        }
        // Unlike the size and family above, the position must keep the caller's values when no
        // picture is returned.
        int x = 77;
        int y = 88;
        const QImage picture = vq::Text2Image::resultImage(&x, &y, text);
        if (imageToo || QByteArray(QTest::currentDataTag()) == "negative position") {
            QVERIFY(picture.isNull());
            QCOMPARE(QPoint(x, y), QPoint(77, 88));
        } else {
            QCOMPARE(picture.size(), QSize(3, 2));
        }
    }

    // Page scripts show a rendered formula as its picture at its place in
    // the box (made at twice the box's size); a text that does not decode
    // falls back to the box text.
    void answersUseRendering_data()
    {
        // The offset of 10,4 is in rendering pixels, two for each unit of the box. From the corner
        // 20,30 the picture lands at 20 + 10 / 2 = 25 and 30 + 4 / 2 = 32.
        const QString rendered = QStringLiteral("10,4,30,Arial,") + pngBase64(smallPicture(6, 8));
        const QString square = QStringLiteral("20,30;60,30;60,50;20,50");
        QTest::addColumn<QString>("rings");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QRect>("textBox");
        // The rendering at half its offset from the smallest corner of the four points.
        QTest::newRow("rendered box") << square << QStringList{QStringLiteral("<math></math>"), rendered}
                                      << QPointF(25, 32) << QRect();
        // The smallest x, 22, comes from the last point and the smallest y, 30, from the first, so
        // the corner used is not a point of the ring: 22 + 5 = 27 and 30 + 2 = 32.
        QTest::newRow("rendered, four points not a rectangle")
            << QStringLiteral("30,30;60,34;50,50;22,44") << QStringList{QStringLiteral("x"), rendered}
            << QPointF(27, 32) << QRect();
        // A good rendering on a shape it cannot be placed in shows nothing; the box text does not
        // step in as it does for a damaged one.
        QTest::newRow("rendered, not four points")
            << QStringLiteral("20,30;60,30;60,50;40,60;20,50")
            << QStringList{QStringLiteral("<math></math>"), rendered} << QPointF() << QRect();
        QTest::newRow("rendered, two rings") << square + QStringLiteral("$70,30;80,30;80,40;70,40")
                                             << QStringList{QStringLiteral("x"), rendered} << QPointF() << QRect();
        // The text covers the bounding box of every point, the right and bottom edges exclusive.
        QTest::newRow("damaged rendering") << square << QStringList{QStringLiteral("A"), QStringLiteral("1,2,3,x,zz")}
                                           << QPointF() << QRect(20, 30, 40, 20);
        // The dollar sign separates the rings. Together they span x from 20 to 80 and y from 10 to
        // 50, hence one text box of 60 x 40 at 20,10.
        QTest::newRow("one text over two rings") << square + QStringLiteral("$70,10;80,10;80,40;70,40")
                                                 << QStringList{QStringLiteral("A")} << QPointF()
                                                 << QRect(20, 10, 60, 40);
        QTest::newRow("no text") << square << QStringList() << QPointF() << QRect();
        QTest::newRow("empty text") << square << QStringList{QString()} << QPointF() << QRect();
        // All points lie at y = 30, so the bounding box has no height and the text is left out.
        QTest::newRow("flat box") << QStringLiteral("20,30;60,30;60,30;20,30") << QStringList{QStringLiteral("A")}
                                  << QPointF() << QRect();
    }
    void answersUseRendering()
    {
        QFETCH(QString, rings);
        QFETCH(QStringList, texts);
        QFETCH(QPointF, pos);
        QFETCH(QRect, textBox);
        // A page box and a box of another picture's kind around it are no answers.
        const QString column = QStringLiteral("hsbOff|ImageMap:\"Page\",\"0,0;90,0;90,90\",\"P\"|ImageMap:")
                               + vq::joinQuoted(QStringList{QStringLiteral("Answer"), rings} + texts);
        const vq::ItemRegionText regions(column);
        // The leading word is not an entry; the page box and the answer box are.
        QCOMPARE(regions.entries.size(), 2);
        // Both lists start with an old entry, so the test fails if answerBoxTexts() adds to them
        // instead of starting afresh.
        QList<vq::AnswerPicture> shown{{QPointF(1, 1), QImage()}};
        QList<vq::AnswerTextBox> boxes{{QRect(1, 1, 1, 1), QStringLiteral("stale")}};
        vq::answerBoxTexts(regions, shown, boxes);
        // A null position or rectangle in the data row stands for "nothing of this kind is shown".
        QCOMPARE(shown.size(), pos.isNull() ? 0 : 1);
        QCOMPARE(boxes.size(), textBox.isNull() ? 0 : 1);
        if (!pos.isNull()) {
            QCOMPARE(shown.first().pos, pos);
            QCOMPARE(shown.first().picture.size(), QSize(6, 8));
        }
        if (!textBox.isNull()) {
            QCOMPARE(boxes.first().rect, textBox);
            QCOMPARE(boxes.first().text, texts.first());
        }
    }

    void fieldFollowsZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("fieldHeight");
        QTest::addColumn<int>("fontPixels");
        // The line edit is as high as the box looks on screen, 15 * 2 = 30 pixels, and is scaled
        // by 15 / 30 = 0.5. The view's zoom of 2 cancels that, so the text is drawn at its natural
        // size.
        QTest::newRow("zoom 2") << 2.0 << 15 << 30 << 19;
        QTest::newRow("zoom 1") << 1.0 << 15 << 15 << 7;
        // 5 * 0.1 is half a pixel, yet the field stays one pixel high; the scale is then 5 / 1 = 5
        // and the width 60 / 5 = 12.
        QTest::newRow("tiny") << 0.1 << 5 << 1 << 4;
    }
    void fieldFollowsZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, boxHeight);
        QFETCH(int, fieldHeight);
        QFETCH(int, fontPixels);
        QGraphicsScene scene;
        QGraphicsView view(&scene);
        view.scale(zoom, zoom);
        QStringList texts;
        auto *field = new vq::ImageMapDialogTextField(nullptr, 10, 20, 60, boxHeight, &texts);
        scene.addItem(field);
        // Called once the field is in the scene of a scaled view, since its layout depends on that
        // view's zoom.
        field->fitToView();
        QCOMPARE(field->edit()->height(), fieldHeight);
        QCOMPARE(field->edit()->font().pixelSize(), fontPixels);
        const double f = double(boxHeight) / fieldHeight;
        QCOMPARE(field->transform().m11(), f);
        QCOMPARE(field->pos(), QPointF(10, 20));
        QCOMPARE(field->edit()->width(), qRound(60 / f));
        QCOMPARE(field->zValue(), 5.0);
    }

    void typingStoresEscapedText_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("bar and backslash") << QStringList() << QStringLiteral("a|b\\c")
                                           << QStringList{QStringLiteral("a\\vb\\\\c")};
        // A rendering belongs to the text it was made from, so typing a new text removes the
        // second entry.
        QTest::newRow("picture dropped") << QStringList{QStringLiteral("old"), QStringLiteral("1,1,1,A,x")}
                                         << QStringLiteral("new") << QStringList{QStringLiteral("new")};
        // With a further entry behind it, the rendering is blanked and not removed, which keeps
        // the third entry at its index.
        QTest::newRow("three entries") << QStringList{QStringLiteral("old"), QStringLiteral("pic"), QStringLiteral("z")}
                                       << QStringLiteral("n") << QStringList{QStringLiteral("n"), QString(), QStringLiteral("z")};
        // Clearing the text of such a box empties the whole list instead of leaving an empty
        // string in it.
        QTest::newRow("emptied") << QStringList{QStringLiteral("old"), QStringLiteral("pic")} << QString()
                                 << QStringList();
    }
    void typingStoresEscapedText()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QStringList texts = before;
        vq::ImageMapDialogTextField field(nullptr, 0, 0, 50, 10, &texts);
        // QLineEdit reports setText() through textChanged but not through textEdited, so storing
        // must not depend on the latter.
        field.edit()->setText(typed);
        QCOMPARE(texts, after);
        // Shown again as typed.
        vq::ImageMapDialogTextField again(nullptr, 0, 0, 50, 10, &texts);
        QCOMPARE(again.edit()->text(), texts.isEmpty() ? QString() : typed);
    }

    // "MathML" on a box: what the MathML editor is opened on, and the
    // failures when the box or the edited formula is unusable.
    void mathActionStartsEditor_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("shownPart");
        // An empty box opens the editor on a prepared formula with a fraction; plain text is
        // handed over wrapped as MathML text.
        QTest::newRow("empty box") << QStringList() << QStringLiteral("<mfrac>");
        QTest::newRow("plain text") << QStringList{QStringLiteral("2+3")} << QStringLiteral("2+3</mtext>");
    }
    void mathActionStartsEditor()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, shownPart);
        vqtest::ModalAnswerer answers;
        QString code;
        // The callback runs while slot_math() is blocked in the editor's modal loop. It reads the
        // code there and then rejects, and rejecting must leave the box's texts as they were.
        answers.pushDialog([&code](QWidget *dialog) {
            if (auto *editor = qobject_cast<vq::MathMLEdit *>(dialog))
                code = editor->mathML();
            return int(QDialog::Rejected);
        });
        QStringList boxTexts = texts;
        vq::ImageMapDialogTextField field(nullptr, 0, 0, 50, 10, &boxTexts);
        field.slot_math();
        QVERIFY2(code.contains(shownPart), qPrintable(code));
        QCOMPARE(boxTexts, texts);
    }

    void mathActionFailures()
    {
        vqtest::ModalAnswerer answers;
        QStringList texts{QStringLiteral("x")};
        // A width of zero is refused before any dialog opens, so the message is all that happens.
        vq::ImageMapDialogTextField flat(nullptr, 0, 0, 0, 10, &texts);
        flat.slot_math();
        QCOMPARE(answers.last().title, QStringLiteral("Nelze provést"));
        QCOMPARE(answers.last().text, QStringLiteral("Políčko má nulový rozměr."));
        QCOMPARE(texts, QStringList{QStringLiteral("x")});

        // A box that holds a formula goes straight to the rendering dialog;
        // accepting it without a picture stores nothing.
        answers.clear();
        QStringList formula{fraction};
        vq::ImageMapDialogTextField box(nullptr, 0, 0, 50, 20, &formula);
        QString kind;
        // Accepts from outside without pressing OK or waiting for the layout, so the dialog ends
        // accepted while it has no picture, a state its disabled button prevents.
        answers.pushDialog([&kind](QWidget *dialog) {
            kind = QString::fromLatin1(dialog->metaObject()->className());
            return int(QDialog::Accepted);
        });
        box.slot_math();
        QCOMPARE(kind, QStringLiteral("vq::Text2Image"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Neplatná data."));
        QCOMPARE(formula, QStringList{fraction});
    }

    // The whole action on a box with a formula: rendered, accepted, stored
    // as the box's second text with the font size written back.
    void mathActionStoresRendering()
    {
        vqtest::ModalAnswerer answers;
        QStringList texts{fraction};
        vq::ImageMapDialogTextField box(nullptr, 0, 0, 60, 40, &texts);
        QString seen;
        answers.pushDialog([&seen](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Text2Image *>(widget);
            // Waits inside the modal dialog, where the layout goes on running. If it does not
            // settle, the dialog is rejected and the text in "seen" explains the failure below.
            if (!dialog || !vqtest::waitUntil([dialog] { return settled(*dialog); })) {
                seen = dialog ? describe(*dialog) : QStringLiteral("no rendering dialog");
                return int(QDialog::Rejected);
            }
            seen = describe(*dialog);
            // Presses the real button, so the dialog's own handling of OK runs before its result
            // is passed on.
            dialog->ui->butOK->click();
            return dialog->result();
        });
        box.slot_math();
        QVERIFY2(texts.size() == 2, qPrintable(seen));
        int size = 0;
        QString family;
        const QRect r = vq::Text2Image::parseResultText(&size, &family, texts.at(1));
        QVERIFY2(r.width() >= 1 && r.height() >= 1, qPrintable(seen));
        // The box of 60 x 40 is rendered at twice its size, 120 x 80. right() and bottom() give
        // the last pixel inside the rectangle, so they must stay below those numbers.
        QVERIFY(r.right() < 120 && r.bottom() < 80);
        QVERIFY(size >= 1);
        QCOMPARE(family, vq::Text2Image::lastFontFamily);
        QCOMPARE(texts.first(), fraction);
    }

    // Layouts: a fraction fits and is centred; a tall formula makes the size
    // step down until it fits; a tiny box is too small; the picture is black
    // ink on transparency.
    void rendersFormula_data()
    {
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("startSize");
        QTest::addColumn<bool>("fits");
        QTest::newRow("fraction") << 120 << 80 << 20 << true;
        // Two stacked fractions do not fit into 50 pixels of height at size 30, which forces the
        // search for a smaller size.
        QTest::newRow("too tall") << 200 << 50 << 30 << true;
        // The 6 x 6 pixels are the doubled size of a 3 x 3 box; the formula does not fit there
        // even at font size 1.
        QTest::newRow("3 x 3 box") << 6 << 6 << 4 << false;
    }
    void rendersFormula()
    {
        QFETCH(int, boxWidth);
        QFETCH(int, boxHeight);
        QFETCH(int, startSize);
        QFETCH(bool, fits);
        vqtest::ModalAnswerer answers;
        int defaultSize = 30;
        const QString tall = QStringLiteral("<math><mfrac><mfrac><mi>a</mi><mi>b</mi></mfrac>"
                                            "<mfrac><mi>c</mi><mi>d</mi></mfrac></mfrac></math>");
        vq::Text2Image dialog(&defaultSize, startSize, QString(), boxWidth, boxHeight, 0.5, 0.5,
                              QByteArray(QTest::currentDataTag()) == "fraction" ? fraction : tall);
        VQ_WAIT_VERIFY(settled(dialog), describe(dialog));
        QCOMPARE(dialog.ui->butOK->isEnabled(), fits);
        QCOMPARE(!dialog.ui->errorTooSmallBox->isHidden(), !fits);
        const vq::Text2ImageW *preview = dialog.previewWidget();
        if (!fits) {
            QVERIFY(preview->isHidden());
            // The size was lowered all the way to 1 before the dialog gave up.
            QCOMPARE(dialog.ui->sbFontPixelSize->value(), 1);
            return;
        }
        const QImage &image = preview->image;
        QVERIFY(image.width() <= boxWidth && image.height() <= boxHeight);
        // Only the "too tall" row starts at 30 and has to end lower; the plain fraction must keep
        // the size it was given.
        if (startSize == 30)
            QVERIFY2(dialog.ui->sbFontPixelSize->value() < 30, qPrintable(describe(dialog)));
        else
            QCOMPARE(dialog.ui->sbFontPixelSize->value(), startSize);
        // The picture is centred on the wanted point and then held inside the box: in a box 120
        // wide, a picture 40 wide starts at 60 - 20 = 40 and may lie between 0 and 80.
        QCOMPARE(preview->imageX, qMax(0, qMin(qRound(boxWidth * 0.5 - image.width() * 0.5), boxWidth - image.width())));
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // The bitwise or is 0 only when all three colours are 0, so each pixel has to be
                // black and the shape lies in the alpha channel alone.
                QCOMPARE(qRed(p) | qGreen(p) | qBlue(p), 0);
                // Counts pixels that are more than half opaque; without this a fully transparent
                // picture would pass the colour check.
                ink += qAlpha(p) > 128;
            }
        QVERIFY(ink > 0);
        dialog.ui->butOK->click();
        // OK writes the size in use back through the pointer given to the constructor; the
        // variable held 30 until then.
        QCOMPARE(defaultSize, dialog.ui->sbFontPixelSize->value());
    }

    // Dragging the picture moves it inside the box and sets the wanted centre.
    void dragMovesPicture()
    {
        vq::Text2ImageW preview(100, 40, 0.5, 0.5);
        preview.image = smallPicture(20, 40);
        preview.imageX = 40;
        // Grips the picture 10 pixels from its left edge, as it starts at 40, and a drag keeps
        // that distance.
        QTest::mousePress(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &move);
        QCOMPARE(preview.imageX, 0);
        // The pointer at 0 asks for x = -10, which is held at 0. The centre is then at 10 of 100,
        // hence 0.1.
        QCOMPARE(preview.relX, 0.1);
        QMouseEvent far(QEvent::MouseMove, QPointF(500, 90), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &far);
        // The furthest position is 100 - 20 = 80, whose centre at 90 gives 0.9; the drag goes on
        // although the pointer has left the widget.
        QCOMPARE(preview.imageX, 80);
        QCOMPARE(preview.relX, 0.9);
        // As high as the box: it cannot move up or down.
        QCOMPARE(preview.imageY, 0);
        QCOMPARE(preview.relY, 0.5);
    }

    // Nothing a formula brings runs in the rendering page, and the page
    // fetches nothing.
    void formulaRunsNothing()
    {
        vqtest::ModalAnswerer answers;
        int defaultSize = 30;
        // Brings a script element and two pictures whose loading would fail; each of the three
        // would set window.ran if its code were run.
        const QString hostile = QStringLiteral(
            "<math><mtext>a<script>window.ran=1;</script>"
            "<img src=\"x.png\" onerror=\"window.ran=2\"><img src=\"http://127.0.0.1:9/y.png\" onerror=\"window.ran=3\">"
            "</mtext></math>");
        vq::Text2Image dialog(&defaultSize, 20, QString(), 200, 80, 0.5, 0.5, hostile);
        // The page must have finished its layout first, otherwise the checks could pass simply
        // because nothing had been inserted yet.
        VQ_WAIT_VERIFY(settled(dialog), describe(dialog));
        QWebFrame *frame = dialog.pageFrame();
        QVERIFY(frame);
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof window.ran")).toString(), QStringLiteral("undefined"));
        // Looks at the document itself: no element may carry an onerror attribute, whether or not
        // it would have fired.
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.querySelectorAll('script[src=\"\"],[onerror]').length"))
                     .toInt(),
                 0);
    }

    // Deleting the dialog while MathJax lays out stops its steps.
    void deletedMidLayout()
    {
        vqtest::ModalAnswerer answers;
        int defaultSize = 30;
        auto *dialog = new vq::Text2Image(&defaultSize, 20, QString(), 120, 80, 0.5, 0.5, fraction);
        // State 1 means the layout has begun and not ended. The event loop has not been entered by
        // this test since the constructor, so the delete below falls in the middle of the work.
        QCOMPARE(dialog->layoutState(), 1);
        delete dialog;
        // The next layout runs its whole course while the steps of the old
        // one would have come due.
        vq::Text2Image next(&defaultSize, 20, QString(), 120, 80, 0.5, 0.5, fraction);
        VQ_WAIT_VERIFY(settled(next), describe(next));
        // Being settled is not enough, as an empty picture counts too; the second dialog must end
        // with a usable one.
        QVERIFY(next.ui->butOK->isEnabled());
    }

    // A renderer that never comes (its script is not there) leaves the
    // dialog waiting with OK disabled, and Cancel ends it. Runs last: it
    // points the program at an empty folder.
    void neverRenderedCancels()
    {
        vqtest::ModalAnswerer answers;
        QTemporaryDir empty;
        const QString saved = vq::titlecontext::appFolder;
        vq::titlecontext::appFolder = empty.filePath(QStringLiteral("bin"));
        int defaultSize = 30;
        vq::Text2Image dialog(&defaultSize, 20, QString(), 120, 80, 0.5, 0.5, fraction);
        // Restored straight after the constructor, which has to have taken the folder by then.
        // Doing it before the first check also means that a failure cannot leave the empty folder
        // set.
        vq::titlecontext::appFolder = saved;
        // Shown here, unlike in most other tests, because isVisible() is used below to tell
        // whether the dialog has closed.
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);
        // Longer than the layout takes with the renderer there.
        QVERIFY(!vqtest::waitUntil([&] { return settled(dialog); }, 2000));
        QCOMPARE(dialog.layoutState(), 1);
        QVERIFY(!dialog.ui->butOK->isEnabled());
        // A click on a disabled button does nothing, so the dialog must still be open afterwards.
        dialog.ui->butOK->click();
        QVERIFY(dialog.isVisible());
        dialog.ui->butCancel->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancelling has to end the dialog exactly once, even with the layout still waiting.
        QCOMPARE(finished.count(), 1);
    }
};

QTEST_MAIN(TstText2Image)
#include "tst_text2image.moc"
