// The picture editor under a real display: strokes, the picker and the
// save button driven with xdotool, the result read from savedImage.

#include "editors/EditImage.h"
#include "EditImageStrokes.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QGraphicsView>
#include <QPushButton>
#include <QtTest>

#include <memory>

class TestEditImageXvfb : public QObject
{
    Q_OBJECT

private slots:
    void strokeAcrossTilesThenSave();
    void pickerThenPen();
};

namespace {

std::unique_ptr<vq::EditImage> shownEditor(const QImage &picture, bool autoSave)
{
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, autoSave));
    editor->show();
    // Wide enough for every tool button: the dialog opens at the size of
    // the picture, at least 770 wide.
    editor->resize(1400, 400);
    return editor;
}

bool clickWidget(QWidget *widget, QString *problem)
{
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                           QStringLiteral("click"), QStringLiteral("1")},
                          problem);
}

} // namespace

void TestEditImageXvfb::strokeAcrossTilesThenSave()
{
    QImage picture(520, 120, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    vqtest::ModalAnswerer answers;
    auto editor = shownEditor(picture, false);
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QString problem;
    QVERIFY2(vqtest::xdoDragOnCanvas(editor.get(), {QPointF(240, 40), QPointF(255, 40), QPointF(275, 40)}, &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(editor->composeImage().pixel(262, 40) == qRgb(0, 0, 0),
                   QStringLiteral("pixel %1").arg(editor->composeImage().pixel(262, 40), 8, 16));
    QVERIFY(!editor->isSaved());
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("butSave"));
    QVERIFY(save);
    VQ_WAIT_VERIFY(save->isVisible() && save->width() > 0,
                   QStringLiteral("button at %1, %2").arg(save->pos().x()).arg(save->width()));
    QVERIFY2(clickWidget(save, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(editor->isSaved(), QStringLiteral("not saved"));
    const QImage saved = editor->savedImage();
    QCOMPARE(saved.pixel(250, 40), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(256, 40), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(270, 40), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(100, 100), qRgb(255, 255, 255));
    QVERIFY(editor->close());
    QVERIFY(answers.shown().isEmpty());
}

void TestEditImageXvfb::pickerThenPen()
{
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    for (int y = 0; y < 100; ++y)
        for (int x = 150; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 128, 255));
    vqtest::ModalAnswerer answers;
    auto editor = shownEditor(picture, true);
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QVERIFY(!editor->findChild<QPushButton *>(QStringLiteral("butSave")));
    editor->slot_butGetCol_clicked();
    QString problem;
    QVERIFY2(vqtest::xdoDragOnCanvas(editor.get(), {QPointF(170, 50)}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(editor->tool() == 'P', QStringLiteral("tool %1").arg(QChar(editor->tool())));
    QCOMPARE(editor->penColor(), QColor(0, 128, 255));
    QVERIFY2(vqtest::xdoDragOnCanvas(editor.get(), {QPointF(20, 50), QPointF(60, 50)}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(editor->composeImage().pixel(40, 50) == qRgb(0, 128, 255),
                   QStringLiteral("pixel %1").arg(editor->composeImage().pixel(40, 50), 8, 16));
    // Auto-save: closing keeps the change without a question.
    QVERIFY(editor->close());
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(editor->isSaved());
    QCOMPARE(editor->savedImage().pixel(40, 50), qRgb(0, 128, 255));
}

QTEST_MAIN(TestEditImageXvfb)

#include "tst_editimage_xvfb.moc"
