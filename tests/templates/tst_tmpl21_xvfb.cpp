// The card-sums game as its author and pupil meet it: inserted through the
// Insert action, configured with pictures chosen in file dialogs, written,
// refused with an empty card, and played in a web view by real drags.

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl21/Tmpl21DialogCard.h"

#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Finds a child widget by object name and type together. It returns null if either differs, and
// callers use the result at once, so the names passed here must follow the object names inside the
// dialog.
template <class T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Joins the number labels in row order, so a wrong start, a gap or a swapped row shows in one
// comparison: three good rows give "1,2,3", no rows give an empty string.
QString cardLabels(const vq::Tmpl21Dialog *d)
{
    QStringList labels;
    for (const vq::Tmpl21DialogCard *card : d->cardRows())
        labels << card->numberLabel->text();
    return labels.join(QLatin1Char(','));
}

// Builds the answer to the exercise properties dialog that follows the configurator. The name is
// captured by value because the filler runs later, when the argument of this call is gone.
vqtest::ModalAnswerer::DialogFiller exerciseProperties(const QString &name)
{
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        // Another kind of dialog is turned down instead of being filled in blindly. The int()
        // keeps the return type the same as that of result(), which a lambda with a deduced type
        // needs.
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        // The click on OK has already run the dialog's own handling, so this passes on what the
        // dialog decided and not an assumed acceptance.
        return prop->result();
    };
}

} // namespace

// The slots build on each other: insertAndWrite creates the exercise, emptyCardKeepsFile must
// leave it as it was, and plays runs it. Qt Test calls them in the order of declaration, so that
// order matters, and the later two cannot run alone. QObject has to stay the first base class for
// moc.
class TestTmpl21Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertAndWrite();
    void emptyCardKeepsFile();
    void plays();

private:
    QString picture(const QString &name, const QColor &color);
    bool drag(vqtest::PlayerView &player, const QString &fromSelector, const QString &toSelector);
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &problem); }

    // Ends with a slash, because file names are appended to it directly.
    QString exerciseFolder;
    // The reason of the last failed pointer action, set by xdo() or drag() and printed by the
    // checks in plays().
    QString problem;
};

void TestTmpl21Xvfb::initTestCase()
{
    // A skip here, in initTestCase, skips the other test functions as well. The drags move the
    // real pointer, which the other platform plugins cannot offer.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // Sends sound to a GStreamer sink that discards it, so no audio device is needed. It is set
    // before a web view exists, as a later change might not be noticed.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("pocitej"), QStringLiteral("Počítej")));
    // The folder that the first insertion into the new title is expected to make. Nothing is in it
    // until insertAndWrite has run.
    exerciseFolder = titleFolder + QStringLiteral("/swf/user_swf/exc0001/");
}

// A picture of the test's own, outside the title.
QString TestTmpl21Xvfb::picture(const QString &name, const QColor &color)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = sandbox.filePath(name);
    // An empty string stands for a failed save. The caller checks for it, since an empty path in
    // the answer queue would look like a cancelled file dialog.
    return image.save(path) ? path : QString();
}

void TestTmpl21Xvfb::insertAndWrite()
{
    // Without the wizard the insertion leads straight to the two dialogs queued below; another
    // dialog in between would take an answer meant for them.
    vq::prefs.setNewExerciseByWizard(false);
    QStringList pictures;
    for (const auto &p : {qMakePair(QStringLiteral("karta1.png"), QColor(Qt::red)),
                          qMakePair(QStringLiteral("karta2.png"), QColor(Qt::blue)),
                          qMakePair(QStringLiteral("karta3.png"), QColor(Qt::green)),
                          qMakePair(QStringLiteral("konec.png"), QColor(Qt::yellow))}) {
        pictures << picture(p.first, p.second);
        QVERIFY(!pictures.last().isEmpty());
    }
    QString opened;
    QString afterExamples;
    // Answers are used up in the order in which they are pushed: the configurator first, then the
    // four pictures asked for while it is open, then the properties dialog. A changed order hands
    // an answer to the wrong dialog.
    vqtest::ModalAnswerer answers;
    // The filler only records what it sees in opened and afterExamples. QCOMPARE contains a plain
    // return, which does not fit a lambda returning int, so the comparisons wait until trigger()
    // has come back.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl21Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        auto *tabs = part<QTabWidget>(dialog, "tabWidget");
        // Taken before anything is touched: title, current tab and card rows. The expected text
        // ends in a bare "|" because a new exercise has no card rows yet.
        opened = dialog->windowTitle() + QLatin1Char('|') + tabs->tabText(tabs->currentIndex()) + QLatin1Char('|')
                 + cardLabels(dialog);
        tabs->setCurrentIndex(0);
        // The examples have two and three numbers. The longest one sets the number of card rows,
        // so three are expected, not two and not five.
        for (const QString &example : {QStringLiteral("2+3"), QStringLiteral("4+1+1")}) {
            part<QLineEdit>(dialog, "leQuestion")->setText(example);
            part<QPushButton>(dialog, "btnQuestionAdd")->click();
        }
        tabs->setCurrentIndex(1);
        afterExamples = cardLabels(dialog);
        // The pictures chosen in the file dialogs wait in the queue.
        for (int i = 0; i < dialog->cardRows().size() && i < 3; ++i)
            dialog->cardRows().at(i)->addButton->click();
        // Only the second card loses its white background, which gives the one "none" and two
        // "white" counted in the file below.
        dialog->cardRows().value(1)->backgroundBox->setChecked(false);
        part<QPushButton>(dialog, "btnFinalImageAdd")->click();
        part<QPushButton>(dialog, "btnOk")->click();
        return dialog->result();
    });
    // The fourth picture, konec.png, is left for the final image button, as the three card rows
    // take the first three.
    for (const QString &chosen : qAsConst(pictures))
        answers.pushValue(chosen);
    answers.pushDialog(exerciseProperties(QStringLiteral("Počítej")));
    // Runs the whole insertion, including both dialogs, so all answers must be queued by now.
    trigger("actionInsTmpl21Cfg");
    QCOMPARE(opened, QStringLiteral("Konfigurátor hry Počítej|Grafika|"));
    // The rows count from 1, as they do when the exercise is opened again.
    QCOMPARE(afterExamples, QStringLiteral("1,2,3"));
    QStringList fileDialogs;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
        if (shown.kind == QLatin1String("getOpenFileName"))
            fileDialogs << shown.title;
    }
    const QString picked = QStringLiteral("Zvol obrázek");
    QCOMPARE(fileDialogs, (QStringList{picked, picked, picked, picked}));

    const QString config = exerciseFolder + QStringLiteral("tmpl21_config.xml");
    const QString text = QString::fromUtf8(vqtest::readFileAt(config));
    QCOMPARE(text.count(QStringLiteral("<card image=\"")), 3);
    QCOMPARE(text.count(QStringLiteral(" background=\"none\"")), 1);
    QCOMPARE(text.count(QStringLiteral(" background=\"white\"")), 2);
    QCOMPARE(text.count(QStringLiteral("<level ")), 2);
    QVERIFY2(text.contains(QStringLiteral(">2+3</level>\n\n<level image=\"\" sound=\"\">4+1+1</level>")),
             qPrintable(text));
    // Every picture is a file of the title, reached from the exercise folder.
    QVERIFY2(!text.contains(sandbox.path()), qPrintable(text));
    for (const QString &name : {QStringLiteral("karta1.png"), QStringLiteral("karta3.png"), QStringLiteral("konec.png")}) {
        // Cuts the whole attribute value out of the text around the file name. If karta1.png, 10
        // characters long, is found at 100 and the last quote before it is at 79, start is 80 and
        // the length is 100 + 10 - 80 = 30, which is the path from the exercise folder.
        const int at = text.indexOf(name);
        QVERIFY2(at > 0, qPrintable(text));
        const int start = text.lastIndexOf(QLatin1Char('"'), at) + 1;
        QVERIFY2(QFileInfo::exists(exerciseFolder + text.mid(start, at + name.size() - start)), qPrintable(text));
    }
    QCOMPARE(vqtest::xmlLintErrors(config), QString());
    QVERIFY(vqtest::readFileAt(exerciseFolder + QStringLiteral("tmpl21.html")).contains("tmpl21.js"));
    // Comparing the whole answer also proves that the title holds exactly one web item.
    QCOMPARE(readBack(QStringLiteral("select src from items where type = 'web' order by id;")).trimmed(),
             QStringLiteral("swf/user_swf/exc0001/tmpl21.html"));
}

void TestTmpl21Xvfb::emptyCardKeepsFile()
{
    const QString config = exerciseFolder + QStringLiteral("tmpl21_config.xml");
    const QByteArray before = vqtest::readFileAt(config);
    // Guards against an insertion that wrote nothing: two empty reads would make the later
    // comparison of the file pass for no reason.
    QVERIFY(!before.isEmpty());
    vq::Tmpl21Dialog dialog(QDir(exerciseFolder), QStringLiteral("tmpl21.html"), window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Rows read from the file count from 1, and a row added for a longer
    // example goes on from there.
    QCOMPARE(cardLabels(&dialog), QStringLiteral("1,2,3"));
    // The author leaves the card tab to type and then comes back to it. The rows are read after
    // that return, when the new example with four numbers has brought a fourth one.
    part<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(0);
    part<QLineEdit>(&dialog, "leQuestion")->setText(QStringLiteral("1+2+3+4"));
    part<QPushButton>(&dialog, "btnQuestionAdd")->click();
    part<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(1);
    QCOMPARE(cardLabels(&dialog), QStringLiteral("1,2,3,4"));
    // Two cards are empty now, this one and the new fourth. One message is still expected, not one
    // for each card.
    dialog.cardRows().at(2)->clearButton->click();
    // OK is pressed from the examples tab, so that finding "Grafika" current afterwards proves
    // that the refusal moved the author to the cards.
    part<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(0);
    vqtest::ModalAnswerer boxes;
    boxes.push(QMessageBox::Ok);
    part<QPushButton>(&dialog, "btnOk")->click();
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.last().title + QStringLiteral(": ") + boxes.last().text,
             QStringLiteral("Chyba: Prosím nastavte obsah karet."));
    auto *tabs = part<QTabWidget>(&dialog, "tabWidget");
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Grafika"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(vqtest::readFileAt(config), before);
    dialog.reject();
}

// A real drag of the pointer from the first element to the second.
bool TestTmpl21Xvfb::drag(vqtest::PlayerView &player, const QString &fromSelector, const QString &toSelector)
{
    const QRect from = player.rectOf(fromSelector);
    const QRect to = player.rectOf(toSelector);
    // A null rectangle means that the element is not visible. Pressing at its centre would grab
    // something else, so the drag stops and names the selector.
    if (from.isNull() || to.isNull()) {
        problem = QStringLiteral("not shown: ") + (from.isNull() ? fromSelector : toSelector);
        return false;
    }
    // The pointer is driven in screen coordinates, while rectOf() answers in those of the view.
    const QPoint a = player.view()->mapToGlobal(from.center());
    const QPoint b = player.view()->mapToGlobal(to.center());
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(a.x()), QString::number(a.y())}))
        return false;
    QStringList steps{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= 4; ++i) {
        // The way is cut into four moves, because a page recognises a drag by movement while the
        // button is down. From (100,100) to (300,200) the stops are (150,125), (200,150),
        // (250,175) and (300,200).
        const QPoint at = a + (b - a) * i / 4;
        steps << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x())
              << QString::number(at.y());
    }
    steps << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(steps);
}

void TestTmpl21Xvfb::plays()
{
    vqtest::PlayerView player(QSize(900, 700));
    QCOMPARE(player.load(exerciseFolder + QStringLiteral("tmpl21.html")), QStringLiteral("shown"));
    const auto seen = [&player]() {
        // One line of page state for failure messages. An empty field shows as "_", so level 1
        // solved reads "00111_____". The four values go into a single arg() call, so a "%1" inside
        // a script message is not taken for a marker.
        return QStringLiteral("level %1, result %2, fields %3 | %4")
            .arg(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-level")),
                 player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")),
                 player.js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.exc-field'),"
                                          " function (f) { return f.getAttribute('data-card') || '_'; }).join('')"))
                     .toString(),
                 player.scriptMessages().join(QStringLiteral(" / ")));
    };
    const auto deck = [](int k) { return QStringLiteral(".exc-deck[data-card=\"%1\"] .exc-card").arg(k); };
    const auto field = [](int i) { return QStringLiteral(".exc-field[data-field=\"%1\"]").arg(i); };
    const auto fieldCard = [&player](int i) {
        return player.attributeOf(QStringLiteral(".exc-field[data-field=\"%1\"]").arg(i), QStringLiteral("data-card"));
    };
    const auto check = [&player]() { player.click(player.rectOf(QStringLiteral("#exc-check")).center()); };

    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-level")), QStringLiteral("1"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-example")), QStringLiteral("2+3"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-field').length")).toInt(), 10);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-deck').length")).toInt(), 2);
    QVERIFY(player.attributeOf(deck(0) + QStringLiteral(" img"), QStringLiteral("src")).endsWith(QLatin1String("karta1.png")));
    QCOMPARE(player.attributeOf(deck(1), QStringLiteral("data-background")), QStringLiteral("none"));
    // The way to the next level stays hidden until a check has come out right, and a wrong check
    // must not open it either.
    QVERIFY(player.rectOf(QStringLiteral("#exc-next")).isNull());

    // One copy of the first card is a wrong count.
    QVERIFY2(drag(player, deck(0), field(0)), qPrintable(problem));
    VQ_WAIT_VERIFY(fieldCard(0) == QLatin1String("0"), seen());
    check();
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == QLatin1String("wrong"),
                   seen());
    QVERIFY(player.rectOf(QStringLiteral("#exc-next")).isNull());

    // Two copies of card 1 and three of card 2 build 2+3.
    const QList<QPair<int, int>> level1{{0, 1}, {1, 2}, {1, 3}, {1, 4}};
    for (const auto &p : level1) {
        QVERIFY2(drag(player, deck(p.first), field(p.second)), qPrintable(problem + seen()));
        VQ_WAIT_VERIFY(fieldCard(p.second) == QString::number(p.first), seen());
    }
    check();
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == QLatin1String("right"),
                   seen());
    QCOMPARE(player.textOf(QStringLiteral("#exc-result")), QStringLiteral("Správně!"));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-next")).isNull(), seen());
    player.click(player.rectOf(QStringLiteral("#exc-next")).center());
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-level")) == QLatin1String("2"),
                   seen());
    QCOMPARE(player.textOf(QStringLiteral("#exc-example")), QStringLiteral("4+1+1"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-deck').length")).toInt(), 3);

    // The new level starts with an empty board, so all 4 + 1 + 1 = 6 copies are dragged, from
    // field 0 on.
    const QList<QPair<int, int>> level2{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 5}};
    for (const auto &p : level2) {
        QVERIFY2(drag(player, deck(p.first), field(p.second)), qPrintable(problem + seen()));
        VQ_WAIT_VERIFY(fieldCard(p.second) == QString::number(p.first), seen());
    }
    check();
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == QLatin1String("right"),
                   seen());
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-next")).isNull(), seen());
    // After the last level the same button leads to the closing picture, and data-level changes
    // from a number to "final".
    player.click(player.rectOf(QStringLiteral("#exc-next")).center());
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-final img")).isNull(), seen());
    QVERIFY(player.attributeOf(QStringLiteral("#exc-final img"), QStringLiteral("src")).endsWith(QLatin1String("konec.png")));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-level")), QStringLiteral("final"));
}

// The class is declared in this source file, so its moc output has to be included below; without
// it the meta-object code is not linked.
QTEST_MAIN(TestTmpl21Xvfb)
#include "tst_tmpl21_xvfb.moc"
