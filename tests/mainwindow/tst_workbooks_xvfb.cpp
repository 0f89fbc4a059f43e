// A textbook with two workbooks on a real X display: its workbook button
// opens "Pracovní sešity" above itself, both workbooks' names are read off
// the screen, and a click on the second starts the real program on it as
// the textbook's companion.
#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "ScreenText.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/AssocVQFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using vq::MainWindow;

class TestWorkbooksXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void secondWorkbookStartsTheCompanion();

private:
    bool makeTitle(const QString &path, const QString &name);
    QString sqlite(const QString &file, const QString &sql);
    MainWindow *window = nullptr;
    QString lastError;
};

static const QString firstName = QStringLiteral("Sešit Počítání");
static const QString secondName = QStringLiteral("Sešit Psaní");

bool TestWorkbooksXvfb::makeTitle(const QString &path, const QString &name)
{
    QDir().mkpath(QFileInfo(path).path());
    if (vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, nullptr,
                               &lastError)
            != 0
        || !QFileInfo::exists(path))
        return false;
    sqlite(path, QStringLiteral("UPDATE documents SET name = '%1'").arg(name));
    return sqlite(path, QStringLiteral("SELECT name FROM documents")) == name;
}

QString TestWorkbooksXvfb::sqlite(const QString &file, const QString &sql)
{
    QString out;
    vqtest::runWithTimeout(QStringLiteral("sqlite3"), {file, sql}, vqtest::waitMs, &out, nullptr, &lastError);
    return out.trimmed();
}

void TestWorkbooksXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // Workbooks are looked for in the home documents folder (the sandbox's).
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    MainWindow::setCompanionProgram(QStringLiteral(FOLVEX_PROGRAM));
    window = MainWindow::instance();
    QVERIFY(window);
    const QString home = vq::titlecontext::homeDocumentsDir();
    const QString textbook = home + QStringLiteral("Ucebnice/ucebnice.vq");
    QVERIFY2(makeTitle(textbook, QStringLiteral("Učebnice")), qPrintable(lastError));
    QVERIFY2(makeTitle(home + QStringLiteral("Pocitani/pocitani_PS.vq"), firstName), qPrintable(lastError));
    QVERIFY2(makeTitle(home + QStringLiteral("Psani/psani_PS.vq"), secondName), qPrintable(lastError));
    const QString both = QStringLiteral("documents/Pocitani/pocitani_PS.vq:documents/Psani/psani_PS.vq");
    sqlite(textbook, QStringLiteral("UPDATE documents SET assoc_vq_file = '%1'").arg(both));
    QCOMPARE(sqlite(textbook, QStringLiteral("SELECT assoc_vq_file FROM documents")), both);

    vqtest::ModalAnswerer answers;
    QString path = textbook;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    window->showNormal();
    window->resize(1200, 900);
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestWorkbooksXvfb::cleanup()
{
    window->stopChildProcesses();
}

void TestWorkbooksXvfb::secondWorkbookStartsTheCompanion()
{
    auto *button = window->findChild<QPushButton *>(QStringLiteral("switchVQFileBtn"));
    QVERIFY(button);
    VQ_WAIT_VERIFY(button->isVisible(), QStringLiteral("the workbook button is hidden"));
    const QPoint buttonTop = button->mapToGlobal(QPoint(0, 0));

    // The dialog as the program shows it: the answerer only runs it.
    QString title;
    QRect frame;
    QString read;
    bool namesRead = false;
    QString clickProblem;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::AssocVQFiles *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        title = dialog->windowTitle();
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        auto *view = dialog->findChild<QTableView *>();
        // Both names are read from their databases, one step at a time.
        vqtest::waitUntil([&]() {
            return view && view->indexWidget(view->model()->index(0, 1))
                   && view->indexWidget(view->model()->index(2, 1));
        });
        frame = dialog->frameGeometry();
        namesRead = vqtest::waitForScreenText(dialog->geometry(), {firstName, secondName}, &read);
        if (!view)
            return int(QDialog::Rejected);
        // A real click on the second workbook's line.
        const QRect line = view->visualRect(view->model()->index(2, 1));
        const QPoint at = view->viewport()->mapToGlobal(line.center());
        vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                        QStringLiteral("click"), QStringLiteral("1")},
                       &clickProblem);
        vqtest::waitUntil([dialog]() { return !dialog->isVisible(); });
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    });
    button->click();

    QCOMPARE(title, QStringLiteral("Pracovní sešity"));
    QVERIFY2(frame.bottom() < buttonTop.y(), qPrintable(QStringLiteral("dialog %1,%2 %3x%4, button at %5,%6")
                                                            .arg(frame.x()).arg(frame.y())
                                                            .arg(frame.width()).arg(frame.height())
                                                            .arg(buttonTop.x()).arg(buttonTop.y())));
    QVERIFY2(namesRead, qPrintable(QStringLiteral("read last: ") + read));
    QVERIFY2(clickProblem.isEmpty(), qPrintable(clickProblem));
    QVERIFY2(window->childProcesses.size() == 1,
             qPrintable(QStringLiteral("no companion started; shown: ") + answers.last().title + QLatin1Char(' ')
                        + answers.last().text));
    QStringList ids;
    VQ_WAIT_VERIFY(vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^Folvex - psani_PS\\.vq$")},
                                     &ids)
                       && !ids.isEmpty(),
                   QStringLiteral("visible windows: ") + [&]() {
                       QStringList names;
                       vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                          QStringLiteral("Folvex")},
                                         &names);
                       return names.join(QLatin1Char(' '));
                   }());
}

QTEST_MAIN(TestWorkbooksXvfb)
#include "tst_workbooks_xvfb.moc"
