// A teacher inserts exercises and a game into a title of this test's own,
// in the program's main window on a real X display, with real clicks and
// keys (xdotool): a quiz through its wizard on a page that holds a drawing
// (a question without answers is refused with a message), then a game from
// the Insert menu on a page with a large rectangle. What the teacher sees is
// read back from the page strip, the exercise list and the screen, what was
// stored with the sqlite3 tool.
#include "MenuClicks.h"
#include "ModalDriver.h"
#include "StripMark.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "games/game3/Game3Dialog.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListData.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PageScroll.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "templates/tmpl11/Tmpl11AnswerData.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "WizardClicks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTabWidget>
#include <QWizard>
#include <QtTest>

namespace {

using Driver = vqtest::ModalDriver;

const QRect drawingBox(100, 100, 200, 150);
const QRect bigRectBox(250, 200, 300, 200);
const QColor bigRectColour(32, 160, 64);

// The driver's own click, which leaves the event loop alone while xdotool
// runs, then the event loop until done() holds.
bool driverClickUntil(Driver &d, QWidget *widget, const std::function<bool()> &done)
{
    return widget && d.click(widget) && vqtest::waitUntil(done);
}

// A click into the line edit, then the text typed key by key.
bool typeInto(Driver &d, QLineEdit *edit, const QString &text)
{
    if (!edit) {
        d.problem += QStringLiteral(" no line edit for ") + text;
        return false;
    }
    if (!d.click(edit) || !vqtest::waitUntil([edit] { return edit->hasFocus(); })) {
        d.problem += QStringLiteral(" the line edit %1 took no focus").arg(edit->objectName());
        return false;
    }
    if (xdo(d, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text})
        && vqtest::waitUntil([edit, text] { return edit->text() == text; }))
        return true;
    d.problem += QStringLiteral(" typed \"%1\", the line edit holds \"%2\"").arg(text, edit->text());
    return false;
}

vq::FileItem rectRow(const QRect &box, const QColor &colour, int layer)
{
    vq::FileItem row = vq::newInsertRow(QStringLiteral("rect"), box.left(), box.top(), box.width(), box.height(),
                                        QString());
    row.layer = layer;
    row.brushColor = colour.name(QColor::HexArgb);
    row.penColor = QStringLiteral("#ff000000");
    row.penWidth = 1;
    return row;
}

bool near(QRgb a, const QColor &b)
{
    return qAbs(qRed(a) - b.red()) < 24 && qAbs(qGreen(a) - b.green()) < 24 && qAbs(qBlue(a) - b.blue()) < 24;
}

QString rgbText(QRgb rgb)
{
    return QColor(rgb).name();
}

} // namespace

class TestTeacherExercisesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void quizOnADrawingPage();
    void gameOnTopOfThePage();

private:
    // The screen's pixel at a point of the page shown.
    QRgb pagePixel(const QImage &shot, const QPointF &pagePoint) const;

    int drawingPage = -1;
    int gamePage = 2;
};

void TestTeacherExercisesXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("ucitel"), QStringLiteral("Den učitele")));
    vq::titlecontext::setTitleWritable(true);
    window->setGeometry(0, 0, 1400, 900);
    vq::prefs.setNewExerciseByWizard(true);
    // Page 1 "Kresba" holds the teacher's drawing; page 2 a large rectangle
    // above the ordinary layer.
    drawingPage = vq::openTitle->activePageId();
    QVERIFY(vq::openTitle->setPageName(drawingPage, QStringLiteral("Kresba")));
    QVERIFY(vq::openTitle->insertRectRow(rectRow(drawingBox, QColor(200, 40, 40), 112), drawingPage) > 0);
    QVERIFY(vqtest::addPage(gamePage, 2, 0, false, QString()));
    QVERIFY(vq::openTitle->setPageName(gamePage, QStringLiteral("Hra")));
    QVERIFY(vq::openTitle->insertRectRow(rectRow(bigRectBox, bigRectColour, 130), gamePage) > 0);
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    vq::openTitle->showActPage();
    trigger("actionZoom100");
}

void TestTeacherExercisesXvfb::cleanup()
{
    // A list left open by a failed case would cover the page of the next.
    if (window && window->navigPanelObj && window->navigPanelObj->excList)
        window->navigPanelObj->excList->close();
}

QRgb TestTeacherExercisesXvfb::pagePixel(const QImage &shot, const QPointF &pagePoint) const
{
    vq::VarnelView *view = window->view();
    const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(pagePoint));
    return shot.pixel(global);
}

// The quiz wizard refuses a question without answers and says so; the quiz
// inserted as an exercise on the drawing's page leaves the page where it
// was, shown in the page strip, puts the quiz on a hidden page of its own,
// and the exercise list names the quiz.
void TestTeacherExercisesXvfb::quizOnADrawingPage()
{
    QString refusal;
    int pageAfterRefusal = -1;
    QString textAfterRefusal;
    Driver driver;
    driver.add(QStringLiteral("Průvodce kvízem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl11Wizard *>(w);
        if (!wizard)
            return;
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        for (int id : {1, 2, 3}) {
            if (!driverClickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
        }
        vq::Tmpl11WizardPageQuestions *page = wizard->questionPage();
        if (!typeInto(d, page->leText, QStringLiteral("Kolik je 2 + 2?")))
            return;
        const int seen = d.seen().size();
        if (!driverClickUntil(d, next, [&d, seen] {
                return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            }))
            return;
        pageAfterRefusal = wizard->currentId();
        textAfterRefusal = page->leText->text();
        // The answers, as the answers editor hands them back.
        vq::Tmpl11AnswerData right;
        right.text = QStringLiteral("4");
        right.correct = true;
        vq::Tmpl11AnswerData wrong;
        wrong.text = QStringLiteral("5");
        page->current->answers = {right, wrong};
        for (int id : {4, 6}) {
            if (!driverClickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
        }
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!d.key(showConf, QStringLiteral("space")) || !vqtest::waitUntil([showConf] { return !showConf->isChecked(); }))
            return;
        d.click(wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Chyba"), [&](QWidget *w, Driver &d) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            refusal = box->text();
            d.click(box->button(QMessageBox::Ok));
        }
    });
    driver.add(QStringLiteral("vq::InsExcProp"), [](QWidget *w, Driver &d) {
        auto *prop = qobject_cast<vq::InsExcProp *>(w);
        if (!prop || !typeInto(d, prop->nameEdit, QStringLiteral("Kviz")))
            return;
        if (!driverClickUntil(d, prop->showAsExc, [prop] { return prop->showAsExc->isChecked(); }))
            return;
        d.click(prop->buttonBox->button(QDialogButtonBox::Ok));
    });
    QString problem;
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionInsTmpl11Cfg"), &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem + driver.seenText()));

    // Refused with what is missing; the form kept.
    QCOMPARE(refusal, QStringLiteral("Otázka nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\"."));
    QCOMPARE(pageAfterRefusal, int(vq::Tmpl11Wizard::QuestionPage));
    QCOMPARE(textAfterRefusal, QStringLiteral("Kolik je 2 + 2?"));

    // The drawing's page is still page 1 by its name, shown, with only the
    // drawing on it; the quiz has a hidden exercise page of its own after it.
    QCOMPARE(readBack(QStringLiteral("select ord, name, ifnull(exc, 0), hidden from pages order by ord;")),
             QStringLiteral("1|Kresba|0|0\n2|Kviz|1|1\n3|Hra|0|0"));
    QCOMPARE(readBack(QStringLiteral("select type, ifnull(name, '') from items where pg_id = %1 order by id;")
                          .arg(drawingPage)),
             QStringLiteral("rect|"));
    QCOMPARE(readBack(QStringLiteral("select i.type, i.name from items i join pages p on p.id = i.pg_id "
                                     "where p.ord = 2;")),
             QStringLiteral("web|Kviz"));
    // Saved (by the read-back) and opened again: the strip shows both pages.
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("the title's page not shown again"));
    QString seen;
    QVERIFY2(vqtest::markStripPage(window, drawingPage, &seen), qPrintable(seen));
    auto *strip = window->findChild<vq::PageScroll *>(QStringLiteral("pageScroll"));
    QStringList cells;
    for (int cell = 0; cell < strip->cellCount(); ++cell)
        cells << strip->cellText(cell);
    // The shown pages keep their numbers, which are places in the title: the
    // hidden exercise page holds place 2.
    QCOMPARE(cells, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    // The exercise list, opened by its button, names the quiz.
    auto *listButton = window->findChild<QPushButton *>(QStringLiteral("excListBtn"));
    QVERIFY(listButton);
    // The panel shows the button in a window this wide.
    VQ_WAIT_VERIFY(listButton->isVisible(), QStringLiteral("the button hidden in a window %1 px wide, panel %2")
                                                .arg(window->width())
                                                .arg(listButton->parentWidget()->isVisible()));
    QVERIFY2(vqtest::clickWidget(listButton, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(window->navigPanelObj->excList && window->navigPanelObj->excList->isVisible(),
                   QStringLiteral("no exercise list"));
    QPointer<vq::ShowExcList> list = window->navigPanelObj->excList;
    QStringList names;
    VQ_WAIT_VERIFY(([&] {
                       names.clear();
                       for (const vq::ShowExcListData *row : qAsConst(list->rows))
                           names << row->displayName();
                       return names.contains(QStringLiteral("Kviz"));
                   }()),
                   names.join(QStringLiteral(", ")));
}

// A game inserted from the Insert menu on the rectangle's page is seen
// above the rectangle, smaller than the page, whose paper stays around it.
void TestTeacherExercisesXvfb::gameOnTopOfThePage()
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    QString problem;
    Driver keys;
    QVERIFY2(keys.key(window->view(), QStringLiteral("Next")), qPrintable(keys.problem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == gamePage && window->varnelScene()
                       && window->varnelScene()->pageId() == gamePage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
    const QPointF corner(4, 4);
    const QPointF farCorner(795, 595);
    const QPointF rectCentre = QRectF(bigRectBox).center();
    QRgb paperBefore = 0;
    VQ_WAIT_VERIFY(([&] {
                       const QImage shot = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("before.png")));
                       paperBefore = pagePixel(shot, corner);
                       return !shot.isNull() && near(pagePixel(shot, rectCentre), bigRectColour)
                              && pagePixel(shot, farCorner) == paperBefore;
                   }()),
                   QStringLiteral("the rectangle's page not on the screen"));

    Driver driver;
    driver.add(QStringLiteral("vq::Game3Dialog"), [](QWidget *w, Driver &d) {
        // The heading is on the tab "Úkol".
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabWidget_2"));
        if (!tabs)
            return;
        const QPoint tab = tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(0).center());
        if (!xdo(d, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(tab.x()),
                     QString::number(tab.y()), QStringLiteral("click"), QStringLiteral("1")})
            || !vqtest::waitUntil([tabs] { return tabs->currentIndex() == 0; }))
            return;
        if (!typeInto(d, w->findChild<QLineEdit *>(QStringLiteral("header")), QStringLiteral("Auto")))
            return;
        // Something to ask: additions.
        auto *math = w->findChild<QCheckBox *>(QStringLiteral("cbMath"));
        auto *add = w->findChild<QCheckBox *>(QStringLiteral("cbAdd"));
        if (!driverClickUntil(d, math, [add] { return add && add->isVisible(); })
            || !driverClickUntil(d, add, [add] { return add->isChecked(); }))
            return;
        d.click(w->findChild<QPushButton *>(QStringLiteral("btnOk")));
    });
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionInsGame3Cfg"), &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem + driver.seenText()));

    // Above the rectangle's layer, two thirds of the 800 x 600 page, on it.
    const QStringList row = readBack(QStringLiteral("select layer, left, top, width, height from items "
                                                    "where type = 'game' and pg_id = %1;")
                                         .arg(gamePage))
                                .trimmed()
                                .split(QLatin1Char('|'));
    QCOMPARE(row.size(), 5);
    QVERIFY2(row.at(0).toInt() >= 130, qPrintable(row.join(QLatin1Char('|'))));
    QCOMPARE(row.at(3).toInt(), 533);
    QCOMPARE(row.at(4).toInt(), 400);
    const QRect box(row.at(1).toInt(), row.at(2).toInt(), 533, 400);
    QVERIFY2(QRect(0, 0, 800, 600).contains(box), qPrintable(row.join(QLatin1Char('|'))));
    QVERIFY(box.contains(rectCentre.toPoint()));

    // On the screen: the game covers the rectangle's middle, the paper is
    // still the paper at both corners.
    QRgb middle = 0;
    QRgb paper = 0;
    QRgb farPaper = 0;
    VQ_WAIT_VERIFY(([&] {
                       const QImage shot = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("after.png")));
                       middle = pagePixel(shot, rectCentre);
                       paper = pagePixel(shot, corner);
                       farPaper = pagePixel(shot, farCorner);
                       return !near(middle, bigRectColour) && paper == paperBefore && farPaper == paperBefore;
                   }()),
                   QStringLiteral("middle %1, corners %2 %3, paper before %4")
                       .arg(rgbText(middle), rgbText(paper), rgbText(farPaper), rgbText(paperBefore)));
}

QTEST_MAIN(TestTeacherExercisesXvfb)
#include "tst_teacherexercises_xvfb.moc"
