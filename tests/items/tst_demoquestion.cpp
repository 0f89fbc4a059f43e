// The question page of the demo title, opened in the main window: a radio
// button left of each of the three answer texts, and the second one is the
// right answer, which the script API reads.

#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "DemoTitle.h"

#include "items/SVGItem.h"
#include "items/SingleChoiceItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "app/UserCredentials.h"
#include "titledb/VarnelFile.h"

#include <QRadioButton>
#include <QWebFrame>
#include <QWebPage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

// Both page tests share one main window and one demo title, made and opened once in
// initTestCase(). Each test switches to its own page first, so neither depends on where the other
// left off.
class TstDemoQuestion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questionPage();
    void drawingPage();

private:
    // Deletes the folder and the demo title in it when the test object is destroyed.
    QTemporaryDir folder;
    vq::MainWindow *window = nullptr;
};

void TstDemoQuestion::initTestCase()
{
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("DEMO_Ukazka/DEMO_Ukazka.vq"));
    QString error;
    {
        // Writing the demo renders its previews; the formula page asks
        // whether to fetch the formula renderer: the answerer says no.
        vqtest::ModalAnswerer answers;
        // The answerer lives only in this block, so its answers are limited to the writing of the
        // demo.
        QVERIFY2(demotitle::makeDemoTitle(path, error), qPrintable(error));
    }
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    // Both page tests go through this global pointer without checking it again.
    QVERIFY(vq::openTitle);
}

void TstDemoQuestion::questionPage()
{
    const int answerCount = int(sizeof(demotitle::demoAnswers) / sizeof(demotitle::demoAnswers[0]));
    // The pages array counts from 0 and the page order from 1, so entry 7 is page 8 below. The
    // name check fails first if pages are added or moved.
    QCOMPARE(QString::fromUtf8(demotitle::pages[7].name), QStringLiteral("Otázka"));
    QVERIFY(vq::openTitle->setActivePageByOrd(8) > 0);
    window->resetActivePage(false);
    vq::SingleChoiceItem *choice = nullptr;
    // The search is repeated until the item appears, and the assignment inside the condition
    // leaves the found item in choice.
    VQ_WAIT_VERIFY((choice = [this]() -> vq::SingleChoiceItem * {
                        for (QGraphicsItem *item : window->pageScene()->items()) {
                            if (auto *found = dynamic_cast<vq::SingleChoiceItem *>(item))
                                return found;
                        }
                        return nullptr;
                    }()),
                   QStringLiteral("no single choice on the page"));
    QCOMPARE(choice->buttonList().size(), answerCount);
    for (int i = 0; i < answerCount; ++i) {
        // Ids in this list can carry a minus sign, so the absolute value is used to find the text
        // item.
        const int answerId = std::abs(choice->answerIdList().at(i));
        auto *text = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(answerId));
        QVERIFY(text);
        // The text is a web page that loads on its own time; read too early, it could still be
        // empty.
        VQ_WAIT_VERIFY(!text->isLoading, QString());
        QVERIFY(text->page()->mainFrame()->toPlainText().contains(QString::fromUtf8(demotitle::demoAnswers[i])));
        const QRect answer = demotitle::demoAnswerRect(i);
        const QRadioButton *button = choice->buttonList().at(i);
        const QPointF onPage = choice->mapToScene(QPointF(button->pos()));
        // The button's right edge is 2 units left of the answer and its top 10 units below the
        // answer's top. With an answer at left 100 and a button 20 wide, x is 100 - 20 - 2 = 78.
        QCOMPARE(onPage, QPointF(answer.left() - button->width() - 2, answer.top() + 10));
    }
    QCOMPARE(choice->correctText().trimmed(), QString::fromUtf8(demotitle::demoAnswers[demotitle::demoRightAnswer]));
    // Checking the right answer first is what should make the script call below return true.
    choice->buttonList().at(demotitle::demoRightAnswer)->setChecked(true);
    const vq::GraphicsFileItem *asked = dynamic_cast<vq::GraphicsFileItem *>(choice);
    QVERIFY(vq::ScriptFunc(1).getSingleChoiceValue(asked->id));
}

// The drawing page: the SVG item shows its 200 x 150 drawing at twice its
// size.
void TstDemoQuestion::drawingPage()
{
    // Entry 8 counted from 0 is page 9 in the page order.
    QCOMPARE(QString::fromUtf8(demotitle::pages[8].name), QStringLiteral("Kresba"));
    QVERIFY(vq::openTitle->setActivePageByOrd(9) > 0);
    window->resetActivePage(false);
    vq::SVGItem *drawing = nullptr;
    VQ_WAIT_VERIFY((drawing = [this]() -> vq::SVGItem * {
                        for (QGraphicsItem *item : window->pageScene()->items()) {
                            if (auto *found = dynamic_cast<vq::SVGItem *>(item))
                                return found;
                        }
                        return nullptr;
                    }()),
                   QStringLiteral("no SVG item on the page"));
    // The bounding rectangle stays in the item's own, unscaled units; the doubling shows only once
    // it is mapped to the scene, where 200 x 150 becomes 400 x 300.
    QCOMPARE(drawing->boundingRect().size(), QSizeF(200, 150));
    QCOMPARE(drawing->mapToScene(drawing->boundingRect()).boundingRect(), QRectF(demotitle::demoDrawingRect()));
}

QTEST_MAIN(TstDemoQuestion)
#include "tst_demoquestion.moc"
