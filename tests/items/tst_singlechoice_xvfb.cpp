// A single-choice question in the program's main window on an X display:
// the radio buttons stand left of the three answer texts, a click with the
// real mouse checks one, a script item colours it green when it is the
// right answer and reads the chosen answer's text, and the page shown again
// starts with no button checked.

#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/SingleChoiceItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"

#include <QImage>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

const int questionId = 110;
const int scriptId = 120;
// The ids are repeated in the question's script in initTestCase(), and the tops below belong to
// them by index; the three have to be changed together.
const int answerIds[] = {101, 102, 103};
const int answerLeft = 300;
const int answerTops[] = {100, 200, 300};

// Pixels of the shot inside the rectangle that are clearly not the page's
// white; and those that are the highlight's green.
int markedPixels(const QImage &shot, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 200)
                ++count;
        }
    }
    return count;
}

int greenPixels(const QImage &shot, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.rect().contains(x, y) ? shot.pixel(x, y) : 0;
            // The limits leave room for smoothed edges and a style's shading, yet grey and white
            // fail them, since red and blue must stay below 60.
            if (shot.rect().contains(x, y) && qGreen(p) > 180 && qRed(p) < 60 && qBlue(p) < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstSingleChoiceXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonsStandLeftOfTheAnswers();
    void rightAnswerUnderlaidGreen();
    void pageShownAgainStartsUnchecked();

private:
    bool insertRow(int id, const QString &type, int left, int top, int width, int height, const QString &src,
                   const QString &script);
    // The page shown afresh at zoom 100 %, the answers loaded: the question.
    vq::SingleChoiceItem *shownQuestion();
    QImage shot() const;
    // A button's place on the viewport.
    QRect onViewport(const QRadioButton *button) const;
    bool click(const QRadioButton *button);

    // Filled by the calls that drive the mouse and shown when the wait after a click fails, so the
    // message can name the driver's trouble.
    QString lastXdoError;
    const int secondPage = 12;
};

bool TstSingleChoiceXvfb::insertRow(int id, const QString &type, int left, int top, int width, int height,
                                    const QString &src, const QString &script)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, script, "
                                 "angle, created_by) values(?, 1, ?, ?, ?, ?, ?, 65, ?, ?, 0, 'ucitel')"));
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(height);
    query.addBindValue(src);
    query.addBindValue(script);
    if (!query.exec()) {
        qWarning("row %d: %s", id, qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

void TstSingleChoiceXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("otazky"), QStringLiteral("Otázky")));
    QVERIFY(vqtest::addPage(secondPage, 2, 0, false, QString()));
    vq::openTitle->reloadPageCache();
    const char *const texts[] = {"Brno", "Praha", "Ostrava"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(insertRow(answerIds[i], QStringLiteral("text"), answerLeft, answerTops[i], 300, 40,
                          QStringLiteral("<html><body><p style=\"font-size:20pt\">%1</p></body></html>")
                              .arg(QLatin1String(texts[i])),
                          QString()));
    }
    // The row gives neither place nor size: the item works out its box from the answers' rows,
    // which therefore have to exist when the page is shown.
    QVERIFY(insertRow(questionId, QStringLiteral("singlechoice"), 0, 0, 0, 0, QString(),
                      QStringLiteral("101:N#102:Y#103:N")));
    // The id replaces all three "%1". The script colours first and stores the text afterwards, so
    // once "odpoved" has changed the colouring call has already been made.
    QVERIFY(insertRow(scriptId, QStringLiteral("script"), 700, 500, 32, 32,
                      QStringLiteral("q.setSingleChoiceBgCol(%1, q.getSingleChoiceValue(%1) ? \"#FF00FF00\" "
                                     ": \"#FFFF0000\"); q.set(\"odpoved\", q.getSingleChoiceText(%1));")
                          .arg(questionId),
                      QString()));
    QVERIFY(vq::openTitle->commitChanges());
    QVERIFY(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"),
                            QStringLiteral("3")},
                           &lastXdoError));
}

// Shows page 1 anew and looks the question up again, so a caller has to replace a pointer it got
// earlier by the result. Null is returned, with a warning, when the question, the zoom or the
// answers are not ready in time.
vq::SingleChoiceItem *TstSingleChoiceXvfb::shownQuestion()
{
    vq::openTitle->setActivePage(1);
    window->resetActivePage(false);
    trigger("actionZoom100");
    vq::SingleChoiceItem *question = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        question = dynamic_cast<vq::SingleChoiceItem *>(window->pageScene()->getFileItemById(questionId));
        // m11() is the horizontal scale. The tests compare distances in page units with pixels on
        // the viewport, which agree only at a scale of exactly 1.
        if (!question || window->view()->transform().m11() != 1.0)
            return false;
        for (const int id : answerIds) {
            auto *text = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id));
            if (!text || text->isLoading)
                return false;
        }
        return true;
    });
    if (!shown) {
        qWarning("the question %s", question ? "is shown, its answers are still loading" : "is not on the page");
        return nullptr;
    }
    window->view()->centerOn(QPointF(400, 300));
    return question;
}

// The shot covers the viewport, so points from mapFromScene() can be used on it directly. The
// conversion drops the alpha channel, leaving plain colours to compare.
QImage TstSingleChoiceXvfb::shot() const
{
    return window->view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect TstSingleChoiceXvfb::onViewport(const QRadioButton *button) const
{
    vq::GraphicsFileItem *item = window->pageScene()->getFileItemById(questionId);
    const QGraphicsItem *question = item ? item->graphicsItem() : nullptr;
    if (!question)
        return QRect();
    // The button's geometry is relative to the question's box, so it goes from item to page and
    // from page to viewport. The result follows the current scrolling and must be worked out again
    // after the view moves.
    const QRectF onPage = question->mapRectToScene(QRectF(button->geometry()));
    return window->view()->mapFromScene(onPage).boundingRect();
}

// The X driver needs screen coordinates, hence the step from viewport to global. A true result
// says that the command ran, not that the button has reacted; the caller waits for isChecked().
bool TstSingleChoiceXvfb::click(const QRadioButton *button)
{
    QWidget *viewport = window->view()->viewport();
    const QPoint at = viewport->mapToGlobal(onViewport(button).center());
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                          &lastXdoError);
}

// On the screen: each button's circle just left of its answer, beginning 10
// pixels below the answer's top; nothing in the same column above it.
void TstSingleChoiceXvfb::buttonsStandLeftOfTheAnswers()
{
    vq::SingleChoiceItem *question = shownQuestion();
    QVERIFY(question);
    QCOMPARE(question->buttonList().size(), 3);
    const QSize hint = question->buttonList().first()->sizeHint();
    QImage seen;
    QString last;
    const auto standing = [&]() {
        seen = shot();
        last.clear();
        for (int i = 0; i < 3; ++i) {
            const QPoint corner = window->view()->mapFromScene(QPointF(answerLeft, answerTops[i]));
            // The layout rule at scale 1: a gap of 2 between button and answer, and 10 below the
            // answer's top. For the answer at top 200 with a hint 20 high this covers 210 to 229
            // in page units, and the rectangle above it 168 to 187.
            const QRect beside(corner.x() - hint.width() - 2, corner.y() + 10, hint.width(), hint.height());
            const QRect above(beside.left(), corner.y() - hint.height() - 12, hint.width(), hint.height());
            const int drawn = markedPixels(seen, beside);
            const int stray = markedPixels(seen, above);
            last += QStringLiteral("answer %1: %2 marked beside, %3 above; ").arg(i).arg(drawn).arg(stray);
            // The counts go into the message before the early return, so a failed wait reports the
            // first answer that did not fit, with its numbers.
            if (drawn < 20 || stray > 0)
                return false;
        }
        return true;
    };
    if (!vqtest::waitUntil(standing))
        QFAIL(qPrintable(vqtest::waitFailure("three buttons left of the answers", last)));
}

void TstSingleChoiceXvfb::rightAnswerUnderlaidGreen()
{
    vq::SingleChoiceItem *question = shownQuestion();
    QVERIFY(question);
    const QList<QRadioButton *> buttons = question->buttonList();
    QVERIFY(click(buttons.at(1)));
    VQ_WAIT_VERIFY(buttons.at(1)->isChecked(), lastXdoError);
    QCOMPARE(question->value(), QChar('Y'));
    // A known value is put in first, so the wait below can end only when the script has written
    // the answer's text.
    vq::ScriptFunc(1).set(QStringLiteral("odpoved"), QStringLiteral("-"));
    vq::ScriptFunc(1).action(scriptId);
    VQ_WAIT_COMPARE(vq::ScriptFunc(1).get(QStringLiteral("odpoved")), QStringLiteral("Praha"));
    QImage seen;
    int greenThere = 0;
    int greenFirst = 0;
    const auto coloured = [&]() {
        seen = shot();
        // Widened by 2 on each side to take in the margin of the box, where the highlight is
        // visible around the button. The first button is measured the same way and must show no
        // green at all.
        greenThere = greenPixels(seen, onViewport(buttons.at(1)).adjusted(-2, -2, 2, 2));
        greenFirst = greenPixels(seen, onViewport(buttons.at(0)).adjusted(-2, -2, 2, 2));
        return greenThere > 100 && greenFirst == 0;
    };
    if (!vqtest::waitUntil(coloured))
        QFAIL(qPrintable(vqtest::waitFailure("the second button underlaid green",
                                             QStringLiteral("%1 green pixels at the second, %2 at the first")
                                                 .arg(greenThere)
                                                 .arg(greenFirst))));
}

void TstSingleChoiceXvfb::pageShownAgainStartsUnchecked()
{
    vq::SingleChoiceItem *question = shownQuestion();
    QVERIFY(question);
    question->buttonList().at(2)->setChecked(true);
    vq::openTitle->setActivePage(secondPage);
    window->resetActivePage(false);
    // The question has to be gone from the scene before page 1 is shown again; otherwise the
    // lookup could find the old item with its third button still checked.
    VQ_WAIT_VERIFY(!window->pageScene()->getFileItemById(questionId), QString());
    question = shownQuestion();
    QVERIFY(question);
    QCOMPARE(question->buttonList().size(), 3);
    for (const QRadioButton *button : question->buttonList())
        QVERIFY(!button->isChecked());
    // Nothing of the earlier choice may survive in the new item: the value is back to "N", no
    // button is highlighted, and the script reads an empty text.
    QCOMPARE(question->value(), QChar('N'));
    QVERIFY(!question->highlightedButton());
    QVERIFY(vq::ScriptFunc(1).getSingleChoiceText(questionId).isEmpty());
}

QTEST_MAIN(TstSingleChoiceXvfb)
#include "tst_singlechoice_xvfb.moc"
