#include "interchange/TitleUpgrade.h"
#include "app/Prompts.h"
#include "util/ProgressDialogUnbreakable.h"
#include "interchange/ProgressDialogUpgrade.h"

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// A job of a given number of steps that records its calls. The bar follows
// the program's rule: steps 1 to N of N + 1.
template <class Base>
class CountingDialog : public Base
{
public:
    template <class... Args>
    explicit CountingDialog(int steps, Args... args) : Base(args...), planned(steps) {}

    int planned;
    int starts = 0;
    int steps = 0;
    QList<int> values;
    std::function<void(int)> afterStep;

protected:
    bool startStep() override
    {
        ++starts;
        if (planned < 1)
            return false;
        this->setMaximum(planned + 1);
        this->setValue(1);
        values.append(this->value());
        return true;
    }
    bool nextStep() override
    {
        ++steps;
        if (afterStep)
            afterStep(steps);
        if (steps >= planned)
            return false;
        this->setValue(steps + 1);
        values.append(this->value());
        return true;
    }
};

using BreakableJob = CountingDialog<vq::ProgressDialogBreakable>;
using UnbreakableJob = CountingDialog<vq::ProgressDialogUnbreakable>;

// Runs the dialog as the program does and waits until its modal run ends.
bool runUntilHidden(QDialog *dialog)
{
    vq::prompts::runProgressDialog(dialog);
    return !dialog->isVisible();
}

// Lets every event already posted be delivered, several rounds deep, so that
// a step chain still alive would make progress.
void drainEvents()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Runs a job to its end as the program does and checks what the caller and
// the user see.
template <class Job>
void checkCompleteRun(Job &dialog, bool hasButton)
{
    QCOMPARE(dialog.windowFlags() & (Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
             Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QCOMPARE(dialog.maximum(), 0);
    QCOMPARE(dialog.template findChild<QPushButton *>() != nullptr, hasButton);
    QVERIFY(!dialog.finished);

    QVERIFY(runUntilHidden(&dialog));
    QVERIFY(dialog.finished);
    QCOMPARE(dialog.starts, 1);
    QCOMPARE(dialog.steps, dialog.planned);
    // The bar shows 1 to N of N + 1: it never reaches its maximum.
    QCOMPARE(dialog.values.size(), dialog.planned);
    for (int value : dialog.values)
        QVERIFY2(value < dialog.maximum(), qPrintable(QString::number(value)));
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

} // namespace

class TestStepDialogs : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void runsEveryStepAndFinishes_data();
    void runsEveryStepAndFinishes();
    void stoppedByItsButtonAfterTheCurrentStep();
    void escapeStopsABreakableDialog();
    void unbreakableIgnoresKeysAndCloseRequests();
    void showingAgainDoesNotStartAgain();
    void destroyedAfterItsRunRunsNoFurtherStep();
    void upgradeWithoutShowCreatesNoEngine();
    void upgradeWithoutAFileListOfTheTitleStopsAtItsFirstStep();
    void upgradeFailureIsShownByTheEngine();
    void cleanup()
    {
        if (title)
            closeTitle();
    }
};

void TestStepDialogs::runsEveryStepAndFinishes_data()
{
    QTest::addColumn<int>("planned");
    QTest::addColumn<bool>("breakable");
    QTest::newRow("nothing to do, breakable") << 0 << true;
    QTest::newRow("nothing to do, unbreakable") << 0 << false;
    QTest::newRow("one step") << 1 << true;
    QTest::newRow("five steps, unbreakable") << 5 << false;
}

void TestStepDialogs::runsEveryStepAndFinishes()
{
    QFETCH(int, planned);
    QFETCH(bool, breakable);
    vqtest::ModalAnswerer answers;
    if (breakable) {
        BreakableJob dialog(planned, QStringLiteral("Zrušit"), nullptr);
        checkCompleteRun(dialog, true);
    } else {
        UnbreakableJob dialog(planned, nullptr);
        checkCompleteRun(dialog, false);
    }
}

void TestStepDialogs::stoppedByItsButtonAfterTheCurrentStep()
{
    vqtest::ModalAnswerer answers;
    BreakableJob dialog(10, QStringLiteral("Zrušit"), nullptr);
    QPushButton *button = dialog.findChild<QPushButton *>();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Zrušit"));
    // The user presses the button while the third step runs.
    dialog.afterStep = [&](int step) {
        if (step == 3)
            button->click();
    };
    QVERIFY(runUntilHidden(&dialog));
    QVERIFY(!dialog.finished);
    QCOMPARE(dialog.steps, 3);
}

void TestStepDialogs::escapeStopsABreakableDialog()
{
    vqtest::ModalAnswerer answers;
    BreakableJob dialog(10, QStringLiteral("Zrušit"), nullptr);
    dialog.afterStep = [&](int step) {
        if (step == 2)
            QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    QVERIFY(runUntilHidden(&dialog));
    QVERIFY(!dialog.finished);
    QCOMPARE(dialog.steps, 2);
}

void TestStepDialogs::unbreakableIgnoresKeysAndCloseRequests()
{
    vqtest::ModalAnswerer answers;
    UnbreakableJob dialog(6, nullptr);
    QList<bool> visibleAfter;
    dialog.afterStep = [&](int step) {
        if (step == 2) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            visibleAfter.append(dialog.isVisible());
        } else if (step == 3) {
            visibleAfter.append(dialog.close());
            visibleAfter.append(dialog.isVisible());
        }
    };
    QVERIFY(runUntilHidden(&dialog));
    // Escape did nothing, the close request was refused, and the work ran
    // to its end.
    QCOMPARE(visibleAfter, (QList<bool>{true, false, true}));
    QCOMPARE(dialog.steps, 6);
    QVERIFY(dialog.finished);
    // Done: now a close request takes the normal path.
    dialog.show();
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
}

void TestStepDialogs::showingAgainDoesNotStartAgain()
{
    vqtest::ModalAnswerer answers;
    BreakableJob dialog(3, QStringLiteral("Zrušit"), nullptr);
    dialog.afterStep = [&](int step) {
        if (step == 1) {
            dialog.hide();
            dialog.show();
        }
    };
    dialog.show();
    VQ_WAIT_VERIFY(dialog.finished, QStringLiteral("%1 steps").arg(dialog.steps));
    drainEvents();
    QCOMPARE(dialog.starts, 1);
    QCOMPARE(dialog.steps, 3);
}

void TestStepDialogs::destroyedAfterItsRunRunsNoFurtherStep()
{
    vqtest::ModalAnswerer answers;
    int steps = 0;
    auto *dialog = new BreakableJob(100, QStringLiteral("Zrušit"), nullptr);
    dialog->afterStep = [&steps, dialog](int step) {
        steps = step;
        if (step == 2)
            dialog->cancel();
    };
    QVERIFY(runUntilHidden(dialog));
    QVERIFY(!dialog->finished);
    // The chain goes on until the caller destroys the dialog.
    delete dialog;
    const int atDestruction = steps;
    drainEvents();
    QCOMPARE(steps, atDestruction);
    QVERIFY(steps < 100);
}

void TestStepDialogs::upgradeWithoutShowCreatesNoEngine()
{
    auto *file = new QFile(QStringLiteral("/nonexistent/update.vq"));
    {
        vq::ProgressDialogUpgrade dialog(file, QStringLiteral("20240131"), nullptr, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktualizace titulu"));
        QVERIFY(!dialog.findChild<QPushButton *>());
        QCOMPARE(dialog.stepsLeft, -9);
        QVERIFY(!dialog.engine);
    }
    delete file;
}

void TestStepDialogs::upgradeWithoutAFileListOfTheTitleStopsAtItsFirstStep()
{
    QVERIFY(openNewTitle(QStringLiteral("Aktualizace"), 800, 600));
    QTemporaryDir dir;
    const QString updatePath = dir.filePath(QStringLiteral("update.vq"));
    QVERIFY(vqtest::makeTitleFile(updatePath, QStringLiteral("Aktualizace"), 800, 600));
    vqtest::ModalAnswerer answers;
    {
        vq::ProgressDialogUpgrade dialog(new QFile(updatePath), QStringLiteral("20240131"), nullptr, nullptr);
        QVERIFY(runUntilHidden(&dialog));
        // No file list names the open title: the engine refuses before it
        // opens the update, and the dialog keeps it for the caller.
        QCOMPARE(dialog.stepsLeft, -1);
        QVERIFY(dialog.engine);
        QVERIFY(dialog.finished);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nesouhlasí cesty ")), qPrintable(answers.last().text));
        QVERIFY(QFile::exists(updatePath));
    }
    // The engine went with the dialog; the update file stays for the one
    // who applies it, which removes it once the title is saved or the
    // update refused.
    QVERIFY(QFile::exists(updatePath));
}

void TestStepDialogs::upgradeFailureIsShownByTheEngine()
{
    QVERIFY(openNewTitle(QStringLiteral("Aktualizace"), 800, 600));
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    vq::ProgressDialogUpgrade dialog(new QFile(QStringLiteral("/nonexistent/update.vq")),
                                     QStringLiteral("20240131"), nullptr, nullptr);
    QVERIFY(runUntilHidden(&dialog));
    QCOMPARE(dialog.stepsLeft, -1);
    QVERIFY(dialog.finished);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
}

QTEST_MAIN(TestStepDialogs)
#include "tst_stepdialogs.moc"
