// Game 6 inserted and configured in the program's main window on an X
// display, on a 1024 x 768 page: the configurator typed into and answered
// as an author does, the file it writes checked with xmllint, the row read
// back with sqlite3, the page's game played by a click on its gap, and the
// answer box dragged with the mouse.

#include "ModalAnswerer.h"
#include "ScreenPatch.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "games/game6/Game6Dialog.h"
#include "games/game6/Game6DialogAnswers.h"
#include "games/game6/Game6ItemAnimation.h"
#include "games/game6/Game6ItemSelect.h"
#include "games/game6/Game6ItemW.h"
#include "items/games/Game6Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "ui_Game6Dialog.h"
#include "ui_Game6DialogAnswers.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QFile>
#include <QGraphicsProxyWidget>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Typed character by character as key events carrying their text (Czech
// letters have no key code of their own).
void g6xType(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// What the author does in the answers editor: the answers typed and added,
// those starting with "+" marked right; in correction the one text typed.
vqtest::ModalAnswerer::DialogFiller g6xAnswers(const QStringList &answers)
{
    return [answers](QWidget *widget) {
        auto *editor = qobject_cast<Game6DialogAnswers *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        Ui::Game6DialogAnswers *form = editor->form();
        if (!form->listWidget->isVisibleTo(editor)) {
            form->lineEdit->clear();
            g6xType(form->lineEdit, answers.value(0));
        } else {
            for (const QString &answer : answers) {
                const bool right = answer.startsWith(QLatin1Char('+'));
                g6xType(form->lineEdit, right ? answer.mid(1) : answer);
                QTest::mouseClick(form->btnAdd, Qt::LeftButton);
                if (right)
                    form->listWidget->item(form->listWidget->count() - 1)->setCheckState(Qt::Checked);
            }
        }
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
        return editor->result();
    };
}

// The author's configurator run: the text typed into the first level, the
// characters from..to marked and set as a gap, then OK. seen gets what the
// dialog showed when it opened.
vqtest::ModalAnswerer::DialogFiller g6xConfigure(bool fix, const QString &text, int from, int to, QString *seen)
{
    return [=](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        Ui::Game6Dialog *ui = dialog->form();
        *seen = QStringLiteral("select %1, border %2, levels %3")
                    .arg(ui->rbSelect->isChecked())
                    .arg(ui->sbBorder->value())
                    .arg(ui->twLevels->count());
        if (fix)
            QTest::mouseClick(ui->rbFix, Qt::LeftButton);
        QTextEdit *edit = dialog->levelList().at(0).edit;
        edit->setFocus();
        g6xType(edit, text);
        QTextCursor cursor(edit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        QTest::mouseClick(ui->btnSet, Qt::LeftButton);
        QTest::mouseClick(ui->btnOk, Qt::LeftButton);
        return dialog->result();
    };
}

// How much of the answer box shows the picture drawn over its whole size:
// the share of the picture's opaque pixels that the box shows in their
// colour.
double g6xShownShare(vq::Game6ItemAnimation *box, const QString &picture)
{
    const QImage shown = box->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage expected(shown.size(), QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.drawPixmap(QRect(QPoint(0, 0), shown.size()), QPixmap(picture));
    }
    int opaque = 0;
    int alike = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QColor want = expected.pixelColor(x, y);
            if (want.alpha() < 255)
                continue;
            ++opaque;
            const QColor got = shown.pixelColor(x, y);
            if (got.alpha() == 255 && qAbs(got.red() - want.red()) + qAbs(got.green() - want.green())
                                              + qAbs(got.blue() - want.blue()) <= 48)
                ++alike;
        }
    }
    return opaque > 0 ? double(alike) / opaque : 0.0;
}

} // namespace

class TestGame6Window : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertedGameIsPlayed();
    void correctionWritesItsMode();
    void configuratorMovesTheItemAndTheBoxIsDragged();
    void answerBoxShowsItsPictures();
    void configuratorChangeShowsAtOnce();

private:
    // The newest game row: its id, source and rectangle as sqlite3 reads them.
    QStringList newestGame();
    vq::Game6Item *shownGame(int id) const;
    QString filePath(const QString &source) const { return titleFolder + QLatin1Char('/') + source; }

    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

void TestGame6Window::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    answers.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("hra6"), QStringLiteral("Hra 6"), QString(), QStringLiteral("ucitel"),
                            QSize(1024, 768)));
    QCOMPARE(vq::openTitle->activePageWidth(), 1024);
}

void TestGame6Window::cleanupTestCase()
{
    answers.reset();
}

QStringList TestGame6Window::newestGame()
{
    return readBack(QStringLiteral("select id, src, left, top, width, height from items where type = 'game' "
                                   "order by id desc limit 1;"))
        .trimmed()
        .split(QLatin1Char('|'));
}

vq::Game6Item *TestGame6Window::shownGame(int id) const
{
    return dynamic_cast<vq::Game6Item *>(window->varnelScene()->getFileItemById(id));
}

void TestGame6Window::insertedGameIsPlayed()
{
    QString seen;
    answers->pushDialog(g6xConfigure(false, QStringLiteral("Pes běží domů."), 3, 9, &seen));
    answers->pushDialog(g6xAnswers({QStringLiteral("+běží"), QStringLiteral("letí")}));
    trigger("actionInsGame6Cfg");
    QCOMPARE(seen, QStringLiteral("select 1, border 5, levels 1"));

    const QStringList row = newestGame();
    QCOMPARE(row.size(), 6);
    QCOMPARE(row.mid(2), QStringList({"51", "153", "921", "384"}));
    const QString path = filePath(row.at(1));
    const QByteArray file = vqtest::readFileAt(path);
    QVERIFY2(file.contains("<text>Pes <option code=\"běží;běží|letí\">běží</option> domů.\n</text>"),
             file.constData());
    QVERIFY(file.contains("<geometry left=\"51\" top=\"153\" width=\"921\" height=\"384\" />"));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());

    // The page's game plays it: a click on the gap opens the choice box.
    vq::Game6Item *item = shownGame(row.at(0).toInt());
    QVERIFY(item);
    vq::Game6ItemW *w = item->runtimeWidget();
    int gap = -1;
    VQ_WAIT_VERIFY((gap = [w]() {
                        const QList<vq::Game6Token> tokens = w->currentTokens();
                        for (int i = 0; i < tokens.size(); ++i)
                            if (!tokens.at(i).options.isEmpty() && !tokens.at(i).rect.isEmpty())
                                return i;
                        return -1;
                    }()) >= 0,
                   QString::number(w->currentTokens().size()));
    const vq::Game6Token token = w->currentTokens().at(gap);
    QStringList offered;
    for (const vq::Game6Option &option : token.options)
        offered << option.text;
    offered.sort();
    QCOMPARE(offered, QStringList({"běží", "letí"}));
    vq::VarnelView *view = window->view();
    const QPoint at = view->mapFromScene(item->mapToScene(QPointF(token.rect.center())));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    VQ_WAIT_VERIFY(w->choiceBox() && w->choiceBox()->isVisible(), QStringLiteral("no choice box"));
    QCOMPARE(w->choiceBox()->height(), int(QFontMetrics(w->choiceBox()->font).height() * 1.2 * 2));
}

void TestGame6Window::correctionWritesItsMode()
{
    QString seen;
    answers->pushDialog(g6xConfigure(true, QStringLiteral("Pes běží domu."), 9, 13, &seen));
    answers->pushDialog(g6xAnswers({QStringLiteral("domů")}));
    trigger("actionInsGame6Cfg");
    const QStringList row = newestGame();
    QCOMPARE(row.size(), 6);
    const QByteArray file = vqtest::readFileAt(filePath(row.at(1)));
    QVERIFY2(file.contains("type=\"fix\" punctuation=\"false\" background=\"\""), file.constData());
    QCOMPARE(file.count("punctuation"), 1);
    QVERIFY(file.contains("<text>Pes běží <option code=\"domů;domů\">domu</option>.\n</text>"));
}

void TestGame6Window::configuratorMovesTheItemAndTheBoxIsDragged()
{
    const QStringList row = newestGame();
    QCOMPARE(row.size(), 6);
    const int id = row.at(0).toInt();
    const QString path = filePath(row.at(1));
    vq::Game6Item *item = shownGame(id);
    QVERIFY(item);

    // The author moves the text rectangle in the configurator.
    answers->pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
        if (!dialog || dialog->form()->sbTextLeft->value() != 51)
            return int(QDialog::Rejected);
        dialog->form()->sbTextLeft->setValue(100);
        dialog->form()->sbTextTop->setValue(200);
        dialog->form()->sbTextWidth->setValue(600);
        dialog->form()->sbTextHeight->setValue(300);
        // The answer box apart from the other game's.
        dialog->form()->sbAnimLeft->setValue(300);
        dialog->form()->sbAnimTop->setValue(600);
        QTest::mouseClick(dialog->form()->btnOk, Qt::LeftButton);
        return dialog->result();
    });
    item->slot_configurator();
    QCOMPARE(item->pos(), QPointF(100, 200));
    QCOMPARE(newestGame().mid(2), QStringList({"100", "200", "600", "300"}));
    const QByteArray configured = vqtest::readFileAt(path);
    QVERIFY(configured.contains("<geometry left=\"100\" top=\"200\" width=\"600\" height=\"300\" />"));

    // The answer box dragged with the mouse on the unlocked item.
    item->unlockItem();
    item = shownGame(id);
    QVERIFY(item && !item->isLocked());
    vq::Game6ItemAnimation *box = item->animation();
    QVERIFY(box);
    vq::VarnelView *view = window->view();
    const QPointF start = box->scenePos();
    QCOMPARE(start, QPointF(300, 600));
    const QPoint from = view->mapFromScene(start + QPointF(10, 10));
    const QPoint to = from + QPoint(-40, -30);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    VQ_WAIT_VERIFY(vqtest::readFileAt(path) != configured, QString::fromUtf8(vqtest::readFileAt(path)));
    const QByteArray dragged = vqtest::readFileAt(path);
    const QPoint placed = box->pos().toPoint();
    QVERIFY2(placed != start.toPoint(), "the box did not move");
    // Only left and top of the animation changed.
    QByteArray expected = configured;
    const int animation = expected.indexOf("<animation ");
    const int end = expected.indexOf("/>", animation);
    QString tag = QString::fromUtf8(expected.mid(animation, end - animation));
    tag.replace(QRegularExpression(QStringLiteral(" left=\"\\d+\"")), QStringLiteral(" left=\"%1\"").arg(placed.x()));
    tag.replace(QRegularExpression(QStringLiteral(" top=\"\\d+\"")), QStringLiteral(" top=\"%1\"").arg(placed.y()));
    expected.replace(animation, end - animation, tag.toUtf8());
    QCOMPARE(dragged, expected);
    // The row kept the configurator's rectangle.
    QCOMPARE(newestGame().mid(2), QStringList({"100", "200", "600", "300"}));
}

// A game whose author chose no pictures for its answer box: the pupil
// sees a tick to press, and after a wrong check the red cross.
void TestGame6Window::answerBoxShowsItsPictures()
{
    const QStringList row = newestGame();
    QCOMPARE(row.size(), 6);
    const int id = row.at(0).toInt();
    const QByteArray file = vqtest::readFileAt(filePath(row.at(1)));
    QVERIFY2(file.contains("neutral=\"\" correct=\"\" wrong=\"\""), file.constData());
    vq::Game6Item *item = shownGame(id);
    QVERIFY(item);
    if (!item->isLocked()) {
        item->lockItem();
        item = shownGame(id);
        QVERIFY(item && item->isLocked());
    }
    vq::Game6ItemAnimation *box = item->animation();
    QVERIFY(box && box->widget());
    const QString check = QStringLiteral(":/games/game6/resources/images/game6/check.png");
    const QString wrong = QStringLiteral(":/test/resources/images/wrong.png");
    VQ_WAIT_VERIFY(g6xShownShare(box, check) > 0.95, QString::number(g6xShownShare(box, check)));
    // Nothing chosen yet: the check is wrong.
    vq::VarnelView *view = window->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(box->sceneBoundingRect().center()));
    VQ_WAIT_VERIFY(g6xShownShare(box, wrong) > 0.95, QString::number(g6xShownShare(box, wrong)));
}

// "Upravit hru..." with a new background colour: the page shows the game in
// it as soon as OK closes the configurator, before anything touches it.
void TestGame6Window::configuratorChangeShowsAtOnce()
{
    const QStringList row = newestGame();
    QCOMPARE(row.size(), 6);
    vq::Game6Item *item = shownGame(row.at(0).toInt());
    QVERIFY(item);
    const QColor colour(0x21, 0xb3, 0x5c);
    answers->pushDialog([this, colour](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        answers->pushValue(colour);
        QTest::mouseClick(dialog->form()->btnBgColor, Qt::LeftButton);
        QTest::mouseClick(dialog->form()->btnOk, Qt::LeftButton);
        return dialog->result();
    });
    item->slot_configurator();
    QVERIFY(vqtest::readFileAt(filePath(row.at(1))).contains("background_color=\"#ff21b35c\""));
    vq::VarnelView *view = window->view();
    const QRect onView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    const QRect onScreen(view->viewport()->mapToGlobal(onView.topLeft()), onView.size());
    QRect patch;
    VQ_WAIT_VERIFY((patch = vqtest::largestColourPatch(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                                       colour)
                                .intersected(onScreen))
                           .width()
                       > onScreen.width() / 2,
                   QStringLiteral("the colour's patch %1,%2 %3 x %4 on the game at %5,%6 %7 x %8")
                       .arg(patch.x()).arg(patch.y()).arg(patch.width()).arg(patch.height())
                       .arg(onScreen.x()).arg(onScreen.y()).arg(onScreen.width()).arg(onScreen.height()));
}

QTEST_MAIN(TestGame6Window)
#include "tst_game6dialog_xvfb.moc"
