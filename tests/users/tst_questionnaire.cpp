// The evaluation questionnaire: when it is offered after a title was opened,
// what its questions send to the fake web service, and its questions before
// cancelling and sending.

#include "FakeWsService.h"
#include "GuiTicks.h"
#include "ModalAnswerer.h"
#include "ShortWsTimeout.h"
#include "TextFit.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/WsClient.h"
#include "titledb/FileDocument.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/Q1.h"
#include "users/Q1Block.h"
#include "users/Q1QuestionRB.h"
#include "users/Q1QuestionRBOther.h"
#include "users/Q1QuestionRBUnderBlock.h"
#include "users/Q1QuestionText.h"
#include "util/RequestToken.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QMap>
#include <QApplication>
#include <QScrollArea>
#include <QtTest>

namespace {

// init() logs this user in before every test row, and the tests expect it back as the userName of
// the requests that reach the fake service.
const QString userLogin = QStringLiteral("ucitelka@skola.cz");
const QString userDigest = QStringLiteral("fedcba9876543210fedcba9876543210");

// Keeps the order of the blocks and, within them, of their questions. The tests rely on these
// positions: the first eight blocks hold 48 questions, so index 48 is the single question of the
// block at index 8.
QList<vq::Q1Question *> allQuestions(const vq::Q1 &form)
{
    QList<vq::Q1Question *> questions;
    for (const vq::Q1Block *block : form.blockList())
        questions += block->questionList();
    return questions;
}

// qobject_cast also accepts subclasses, so asking for Q1QuestionRB yields the question with
// "other" as well. That is why questions() expects 48 of that kind and one Q1QuestionRBOther while
// the form has 51 questions in all.
template <class Kind>
QList<Kind *> questionsOf(const vq::Q1 &form)
{
    QList<Kind *> found;
    for (vq::Q1Question *question : allQuestions(form)) {
        if (auto *kind = qobject_cast<Kind *>(question))
            found << kind;
    }
    return found;
}

// Ticks a button of every choice question (the first choice of the question
// with "other").
void answerEveryChoice(const vq::Q1 &form)
{
    // Index 1 and not 0, because the first button of the question with "other" is the other button
    // itself. Ticking that one with an empty field would leave the question unanswered, and the
    // form would ask before sending.
    for (vq::Q1QuestionRB *question : questionsOf<vq::Q1QuestionRB>(form))
        question->buttonList().at(1)->click();
}

// Text questions count too once they are filled in: 48 ticked choices and one written remark make
// 49.
int answered(const vq::Q1 &form)
{
    int count = 0;
    for (const vq::Q1Block *block : form.blockList())
        count += block->answeredCount();
    return count;
}

// Writes an empty title of 800 x 600 and creates its folders first. The VarnelFile here is local,
// so it is gone before the caller opens the same path again. False means the file could not be
// made or saved, and callers must stop on it.
bool makeTitleFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    vq::FileDocument doc;
    doc.name = QFileInfo(path).completeBaseName();
    doc.width = 800;
    doc.height = 600;
    vq::VarnelFile title(path, doc);
    return title.isOpen() && title.commitChanges();
}

// The column captions of every block in the form, left to right: where the
// text of each stands (centred in its label) and what it says, in the
// coordinates of the questions' widget.
struct ShownCaption {
    QString text;
    int left = 0;
    int right = 0;
    // Width of one blank in the label's own font, so that the gap headingsFit() demands grows with
    // the font.
    int blank = 0;
};

// Finds the captions by their looks, since nothing here names them: every horizontally centred
// label counts unless its text contains HODNOT. Call it only once the form is shown and laid out,
// as the result rests on the labels' geometry.
QList<QList<ShownCaption>> shownCaptions(const vq::Q1 &form)
{
    QList<QList<ShownCaption>> rows;
    QMap<int, QList<ShownCaption>> byTop;
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (!(label->alignment() & Qt::AlignHCenter) || label->text().contains(QLatin1String("HODNOT")))
            continue;
        // A caption may hold markup. The document strips it and gives line breaks as newlines, so
        // each line can be measured by itself and the widest one decides.
        QTextDocument doc;
        doc.setHtml(label->text());
        const QString text = doc.toPlainText();
        int widest = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
        // The label can be much wider than its text, so the extent is worked out around the
        // middle. A label at x 100 with a width of 120 has its centre at 159; with a widest line
        // of 60 the text runs from 129 to 189.
        const int centre = label->geometry().center().x();
        // Labels are grouped by their vertical middle, not their top, so captions of different
        // heights can share a row: top 200 with height 40 and top 210 with height 20 both give
        // 220. The match is exact; one pixel of difference starts another row.
        byTop[label->geometry().top() + label->geometry().height() / 2].append(
            {text, centre - widest / 2, centre + widest / 2, label->fontMetrics().horizontalAdvance(QLatin1Char(' '))});
    }
    // The map yields the rows from top to bottom. Each is copied so that it can be sorted by its
    // left edge, because findChildren() does not promise an order by position and the gaps are
    // measured between neighbours.
    for (QList<ShownCaption> row : byTop) {
        std::sort(row.begin(), row.end(),
                  [](const ShownCaption &a, const ShownCaption &b) { return a.left < b.left; });
        rows << row;
    }
    return rows;
}

// An answer that comes later than the client waits, both of its tries.
vqtest::FakeWsService::Reply tooLate()
{
    // Derived from the client's present timeout, so it stays one second beyond it whatever that
    // is: a wait of three seconds gives a delay of 4000 ms.
    vqtest::FakeWsService::Reply reply;
    reply.delayMs = (vq::WsClient::timeoutSeconds() + 1) * 1000;
    return reply;
}

// Looks among the top level widgets by object name. Visibility is checked as well, since a hidden
// window stays in that list.
bool serviceWaitShown()
{
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
            return true;
    return false;
}

// A 50 ms timer counts at least this many ticks in the two attempts of
// three seconds the client waits, unless the call holds the GUI thread.
const int runningTicks = 40;

} // namespace

// One window and one fake service serve all tests. Qt Test runs init() before and cleanup() after
// each function and each of its data rows, so a row starts with a fresh service log, a logged in
// user and no open title. The tests then drive either window->afterTitleOpened() or a form of
// their own, queue the answers to the modal boxes beforehand, and compare what the service
// received.
class TestQuestionnaire : public QObject
{
    Q_OBJECT

private:
    // Set once in initTestCase() and borrowed from MainWindow::instance(); it is not deleted here.
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    // Every client of the program is made while this lives.
    vqtest::ShortWsTimeout shortTimeouts;
    // Owned by the test and shared with the program through vq::openTitle. Release it only through
    // closeTitle(), which clears both pointers.
    vq::VarnelFile *title = nullptr;

    // May be called twice: the tests close the title before they remove its file, and cleanup()
    // closes it again, which then only deletes a null pointer. The second call matters when a
    // failed check has left the test early.
    void closeTitle()
    {
        delete title;
        title = nullptr;
        vq::openTitle = nullptr;
    }

    // init() clears the log, so these are the forms sent since the current row began.
    QList<vqtest::FakeWsService::Request> sentForms() const
    {
        return service.requests(QStringLiteral("createQN"));
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        // The service has to run before its address is asked for on the next line.
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        // Comes last so that the window's client is made anew after the address was changed; the
        // tests would otherwise talk through the client made before it.
        window->recreateWsClient();
    }

    // Scripts and log are cleared first, so that neither an answer prepared for an earlier row nor
    // its requests can be taken for those of this one.
    void init()
    {
        service.clearScripts();
        service.clearLog();
        vq::FileUser user;
        user.login = userLogin;
        user.login2 = userLogin;
        user.role = QStringLiteral("teacher");
        user.remote = true;
        user.id = 12;
        user.passwd = userDigest;
        // The current user is kept in two places, in the window and in the credentials of vq. Both
        // get the same login and digest and must be changed together.
        window->setCurrentUser(user, QString());
        vq::setCurrentUser({userLogin, userLogin, userDigest});
    }

    // Runs after a failed row too. loginDone goes back to false, so that a row has to set it
    // itself when it wants the service to count as reached.
    void cleanup()
    {
        closeTitle();
        window->loginDone = false;
    }

    // The first three columns and the answer are the input, asked and shown the expected result.
    // The form is shown only for answer 0. In the last three rows the service would answer 0 as
    // well, so a missing form there can only come from not asking at all. The folder names show
    // the rule for titles: "English 1" and "english-b" qualify, "Engl" does not.
    void offer_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("fromLink");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<int>("answer");   // isQNCreated; -1000 a fault
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("shown");
        QTest::newRow("English, not sent yet") << "English 1/anglictina.vq" << false << true << 0 << true << true;
        QTest::newRow("english in lower case") << "english-b/kniha.vq" << false << true << 0 << true << true;
        QTest::newRow("sent already") << "English 1/anglictina.vq" << false << true << 1 << true << false;
        QTest::newRow("refused") << "English 1/anglictina.vq" << false << true << -3 << true << false;
        QTest::newRow("service fails") << "English 1/anglictina.vq" << false << true << -1000 << true << false;
        QTest::newRow("through a link") << "English 1/anglictina.vq" << true << true << 0 << false << false;
        QTest::newRow("service not reached") << "English 1/anglictina.vq" << false << false << 0 << false << false;
        QTest::newRow("another title") << "Engl/anglictina.vq" << false << true << 0 << false << false;
    }

    // Puts the window into the state it has after opening a title, without going through the
    // opening itself, and then calls afterTitleOpened() directly.
    void offer()
    {
        QFETCH(QString, relative);
        QFETCH(bool, fromLink);
        QFETCH(bool, reached);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, shown);
        // -1000 is only a mark in the data table for a fault reply; it is never sent as a number.
        if (answer == -1000) {
            vqtest::FakeWsService::Reply fault;
            fault.kind = vqtest::FakeWsService::Reply::Fault;
            service.answer(QStringLiteral("isQNCreated"), fault);
        } else {
            service.answerInteger(QStringLiteral("isQNCreated"), answer);
        }
        const QString path = QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + relative);
        QVERIFY(makeTitleFile(path));
        title = new vq::VarnelFile(path);
        QVERIFY(title->isOpen());
        vq::openTitle = title;
        vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 1);
        // Checks the setup before the real test: had the program another idea of the relative
        // path, the rows expecting no questionnaire would pass for the wrong reason.
        QCOMPARE(vq::MainWindow::docRelativePath(), relative);
        window->lastOpenedTitlePath = title->fileName();
        window->loginDone = reached;

        vqtest::ModalAnswerer answerer;
        QString formTitle;
        // Fills formTitle only when the dialog really is the questionnaire, and rejects it so that
        // nothing is sent. The variable is captured by reference, so it has to be declared outside
        // and outlive the call.
        answerer.pushDialog([&formTitle](QWidget *w) {
            if (qobject_cast<vq::Q1 *>(w))
                formTitle = w->windowTitle();
            return int(QDialog::Rejected);
        });
        window->afterTitleOpened(fromLink);

        const QList<vqtest::FakeWsService::Request> requests = service.requests(QStringLiteral("isQNCreated"));
        // In the rows with asked false even one request is a failure; the form staying away is not
        // enough.
        QCOMPARE(!requests.isEmpty(), asked);
        if (asked) {
            QCOMPARE(requests.first().value(QStringLiteral("userName")), userLogin);
            QCOMPARE(requests.first().value(QStringLiteral("qnId")), QStringLiteral("1"));
        }
        // An empty title means that no questionnaire came up.
        QCOMPARE(formTitle, shown ? QStringLiteral("Hodnotící dotazník") : QString());
        // The questionnaire is the only box allowed. A refusal or a fault while asking has to pass
        // without a message, so an error box fails the row here.
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            QVERIFY2(box.kind == QLatin1String("dialog") && box.title == QStringLiteral("Hodnotící dotazník"),
                     qPrintable(box.title + QLatin1Char(' ') + box.text));
        // The title is closed before its file is removed, because a file still open cannot be
        // deleted on every platform.
        closeTitle();
        QFile::remove(path);
    }

    // The check after opening meets a service that does not answer in
    // time: the window runs meanwhile, and the failure offers nothing and
    // says nothing.
    void offerWaitsWithTheWindowRunning()
    {
        service.answer(QStringLiteral("isQNCreated"), tooLate());
        const QString relative = QStringLiteral("English 1/anglictina.vq");
        const QString path = QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + relative);
        QVERIFY(makeTitleFile(path));
        title = new vq::VarnelFile(path);
        QVERIFY(title->isOpen());
        vq::openTitle = title;
        vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 1);
        window->lastOpenedTitlePath = title->fileName();
        window->loginDone = true;

        vqtest::ModalAnswerer answerer;
        bool waitShown = false;
        // The callback runs while afterTitleOpened() is still waiting, which is the only time the
        // wait window can be seen. The flag keeps the first sighting, as the window is gone again
        // by the time the checks run.
        vqtest::GuiTicks ticks([&] { waitShown = waitShown || serviceWaitShown(); });
        window->afterTitleOpened(false);
        // Two attempts of three seconds would give about 120 ticks of 50 ms. Asking for 40 leaves
        // room for a slow machine, while a call that blocks the GUI thread lets hardly any tick
        // through.
        QVERIFY2(ticks.count() >= runningTicks, qPrintable(QString::number(ticks.count())));
        QVERIFY(waitShown);
        QVERIFY(!service.requests(QStringLiteral("isQNCreated")).isEmpty());
        // No answer was queued and no box is expected, so the first one shown is reported with its
        // kind, title and text.
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            QFAIL(qPrintable(box.kind + QLatin1Char(' ') + box.title + QLatin1Char(' ') + box.text));
        closeTitle();
        QFile::remove(path);
    }

    // Pins the make-up of the form, on which the fixed indexes in the other tests depend. A
    // question added or moved shows up here first.
    void questions()
    {
        vq::Q1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Hodnotící dotazník"));
        QCOMPARE(form.size(), QSize(840, 700));
        QCOMPARE(form.blockList().size(), 11);
        QList<int> perBlock;
        for (const vq::Q1Block *block : form.blockList())
            perBlock << block->questionList().size();
        // The sizes add up to 51: 48 choice questions, the one with "other" among them, and the
        // three text questions of the block at index 7.
        QCOMPARE(perBlock, (QList<int>{9, 9, 9, 3, 3, 3, 9, 3, 1, 1, 1}));
        QCOMPARE(questionsOf<vq::Q1QuestionRB>(form).size(), 48);
        QCOMPARE(questionsOf<vq::Q1QuestionText>(form).size(), 3);
        QCOMPARE(questionsOf<vq::Q1QuestionRBOther>(form).size(), 1);
        const QList<vq::Q1Question *> all = allQuestions(form);
        QCOMPARE(all.first()->answerKey(),
                 QStringLiteral("1. ročník - Výukové materiály využíváme na interaktivní tabuli"));
        // Index 8 is the last question of the first block, which shows that a block of nine runs
        // through its three grades in order.
        QCOMPARE(all.at(8)->answerKey(), QStringLiteral("3. ročník - Pracovní listy využíváme"));
        QCOMPARE(all.at(48)->answerKey(),
                 QStringLiteral("Preferovaný typ interaktivního cvičení ve výukových materiálech na interaktivní tabuli"));
        QCOMPARE(all.last()->answerKey(),
                 QStringLiteral("Možnost vkládání vlastních doplňků do výukových materiálů na interaktivní tabuli"));
        QVERIFY(!QPixmap(QStringLiteral(":/questionnaires/resources/images/q1_logo.png")).isNull());
        // A grade is named once beside its rows in each block that has it.
        int gradeLabels = 0;
        for (const QLabel *label : form.findChildren<QLabel *>())
            gradeLabels += label->text() == QStringLiteral("1. ročník -");
        // Eight blocks have more than one question, and those are the ones divided by grade. A
        // block of nine has three rows for each grade but still carries the label once.
        QCOMPARE(gradeLabels, 8);
        // The other answer's field starts disabled; every button of a row
        // is free of Qt's exclusivity.
        for (const QRadioButton *button : form.findChildren<QRadioButton *>())
            QVERIFY(!button->autoExclusive());
        // 47 questions have four buttons each and the question with "other" has nine, 197 in all.
        QCOMPARE(form.findChildren<QRadioButton *>().size(), 47 * 4 + 9);
    }

    // At its opening size, with the default font and with one half larger,
    // every text shows whole and the column captions of a block stand
    // apart, at least two blanks between one caption's text and the next.
    void headingsFit_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font 1.5x") << 1.5;
    }

    // The form has to be really shown, since the sizes of the labels are only settled once the
    // layout has run. Both rows expect the same window size, so a larger font must fit in by
    // wrapping and not by widening the form.
    void headingsFit()
    {
        QFETCH(double, fontScale);
        vqtest::ScaledAppFont font(fontScale);
        vq::Q1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(840, 700));
        // Lets layout work still pending after the window appeared finish before anything is
        // measured.
        QApplication::processEvents();
        const QString clipped = vqtest::clippedTexts(&form);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        // Wrapped texts get the height their lines need.
        for (const QLabel *label : form.findChildren<QLabel *>()) {
            if (label->isVisible() && label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(QStringLiteral("'%1' has %2, needs %3")
                                        .arg(label->text())
                                        .arg(label->height())
                                        .arg(label->heightForWidth(label->width()))));
        }
        // Nothing lies beyond the right edge of the window.
        auto *scroll = form.findChild<QScrollArea *>();
        QVERIFY(scroll);
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("questions %1 wide in a view of %2")
                                .arg(scroll->widget()->width())
                                .arg(scroll->viewport()->width())));
        const QList<QList<ShownCaption>> rows = shownCaptions(form);
        // Nine of the eleven blocks have columns of four buttons with captions. The text block and
        // the question with "other" have none.
        QCOMPARE(rows.size(), 9);
        for (const QList<ShownCaption> &row : rows) {
            QCOMPARE(row.size(), 4);
            QVERIFY2(row.last().right <= scroll->viewport()->width(), qPrintable(row.last().text));
            // Each caption is compared with its left neighbour, hence the start at 1. If one text
            // ends at 185 and the next begins at 200, the gap is 15; with a blank of 4 pixels 8
            // are needed, so the pair passes.
            for (int i = 1; i < row.size(); ++i) {
                const int gap = row.at(i).left - row.at(i - 1).right;
                const int blanks = 2 * row.at(i).blank;
                QVERIFY2(gap >= blanks, qPrintable(QStringLiteral("'%1' and '%2' are %3 apart, need %4")
                                                       .arg(row.at(i - 1).text, row.at(i).text)
                                                       .arg(gap)
                                                       .arg(blanks)
                                                       .replace(QLatin1Char('\n'), QLatin1Char(' '))));
            }
        }
    }

    // The message counts the 48 choice questions only; the three empty text questions are not held
    // against the user. click() returns after the queued No has closed the question, so the checks
    // can follow at once.
    void sendingNothingAsks()
    {
        vq::Q1 form;
        vqtest::ModalAnswerer answerer;
        answerer.push(QMessageBox::No);
        form.findChild<QPushButton *>(QStringLiteral("butSend"))->click();
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("question"));
        QCOMPARE(answerer.last().title, QStringLiteral("Opravdu odeslat?"));
        QCOMPARE(answerer.last().text,
                 QStringLiteral("48 odpovědí zůstává nevybraných, přejete si přesto dotazník odeslat?"));
        QVERIFY(sentForms().isEmpty());
    }

    // With no choice left open there is no question before sending, though all three texts are
    // empty. The one box is the success message, and the form ends as accepted.
    void everyChoiceSendsAtOnce()
    {
        service.answerInteger(QStringLiteral("createQN"), 0);
        vq::Q1 form;
        form.show();
        answerEveryChoice(form);
        vqtest::ModalAnswerer answerer;
        answerer.push(QMessageBox::Ok);
        form.findChild<QPushButton *>(QStringLiteral("butSend"))->click();
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("information"));
        QCOMPARE(answerer.last().title, QStringLiteral("Odeslání"));
        QCOMPARE(answerer.last().text, QStringLiteral("Dotazník byl úspěšně odeslán."));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(sentForms().size(), 1);
        const vqtest::FakeWsService::Request request = sentForms().first();
        QCOMPARE(request.value(QStringLiteral("userName")), userLogin);
        QCOMPARE(request.value(QStringLiteral("qnId")), QStringLiteral("1"));
        // encData is one string: '#' separates the questions and ':' the key from the answer.
        // Splitting it gives 51 entries, so every question is sent, answered or not, in the order
        // of allQuestions().
        const QStringList entries = request.value(QStringLiteral("encData")).split(QLatin1Char('#'));
        QCOMPARE(entries.size(), 51);
        QCOMPARE(entries.first(), QStringLiteral("1. ročník - Výukové materiály využíváme na interaktivní tabuli:"
                                                 "několikrát týdně"));
        QCOMPARE(entries.at(9), QStringLiteral("1. ročník - Spokojenost s výukovými materiály na interaktivní "
                                               "tabuli:spokojen/a"));
        const QString textKey =
            QStringLiteral(" ročník - Připomínky a náměty pro aktualizace výukových materiálů na interaktivní tabuli:");
        // Entries 45 to 47 are the text questions. Left empty they still send their key and the
        // colon, with nothing behind it.
        QCOMPARE(entries.mid(45, 3),
                 (QStringList{QStringLiteral("1.") + textKey, QStringLiteral("2.") + textKey,
                              QStringLiteral("3.") + textKey}));
        QCOMPARE(entries.at(48), QStringLiteral("Preferovaný typ interaktivního cvičení ve výukových materiálech na "
                                                "interaktivní tabuli:Kontejnery (přiřazování)"));
        QCOMPARE(entries.last(), QStringLiteral("Možnost vkládání vlastních doplňků do výukových materiálů na "
                                                "interaktivní tabuli:spokojen/a"));
    }

    // '#' and ':' separate the fields of encData, so an answer must not contain them; each becomes
    // a blank. A run of line breaks turns into a single blank, with or without carriage returns,
    // while blanks typed at either end are not trimmed.
    void answersAreCleaned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("hash, colon, lines") << "a#b:c\n\nd" << "a b c d";
        QTest::newRow("carriage returns") << "x\r\n\r\ny" << "x y";
        QTest::newRow("blanks kept") << "  dva  " << "  dva  ";
    }

    void answersAreCleaned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        service.answerInteger(QStringLiteral("createQN"), 0);
        vq::Q1 form;
        answerEveryChoice(form);
        // The second text question, which is entry 46 of the data sent: the text questions begin
        // at 45.
        questionsOf<vq::Q1QuestionText>(form).at(1)->editor->setPlainText(typed);
        vqtest::ModalAnswerer answerer;
        answerer.push(QMessageBox::Ok);
        form.findChild<QPushButton *>(QStringLiteral("butSend"))->click();
        QCOMPARE(sentForms().size(), 1);
        const QStringList entries = sentForms().first().value(QStringLiteral("encData")).split(QLatin1Char('#'));
        QCOMPARE(entries.size(), 51);
        QCOMPARE(entries.at(46), QStringLiteral("2. ročník - Připomínky a náměty pro aktualizace výukových materiálů "
                                                "na interaktivní tabuli:")
                                     + sent);
        // Calls the cleaning directly as well, so that the typed string reaches it exactly as
        // written and not by way of the editor, which has its own handling of line breaks.
        QCOMPARE(vq::Q1Block::cleanField(typed), sent);
    }

    // Follows one question through its states: other button ticked with an empty field, field
    // filled in, and another choice ticked instead.
    void otherAnswer()
    {
        vq::Q1 form;
        vq::Q1QuestionRBOther *question = questionsOf<vq::Q1QuestionRBOther>(form).first();
        QCOMPARE(question->otherButton->text(), QStringLiteral("Jiné:"));
        QCOMPARE(question->buttonList().first(), question->otherButton);
        QVERIFY(!question->otherEdit->isEnabled());
        question->otherButton->click();
        QVERIFY(question->otherEdit->isEnabled());
        // The ticked button alone is no answer. Until something is typed the question still counts
        // as unanswered, so sending would ask about it.
        QCOMPARE(question->answer(), QString());
        QCOMPARE(form.blockList().at(8)->unansweredChoiceCount(), 1);
        question->otherEdit->setText(QStringLiteral("Kvíz s obrázky"));
        QCOMPARE(question->answer(), QStringLiteral("Kvíz s obrázky"));
        QCOMPARE(form.blockList().at(8)->unansweredChoiceCount(), 0);
        question->buttonList().at(3)->click();
        QVERIFY(!question->otherButton->isChecked());
        QVERIFY(!question->otherEdit->isEnabled());
        // The typed text stays in the disabled field, but answer() now gives the caption of the
        // ticked button and ignores it.
        QCOMPARE(question->otherEdit->text(), QStringLiteral("Kvíz s obrázky"));
        QCOMPARE(question->answer(), QStringLiteral("Pexeso"));
    }

    // Ticking a button must clear the others of its own row and leave the other rows alone. Qt's
    // own exclusivity is switched off for these buttons, so the questionnaire has to see to this
    // itself.
    void rowsStayApart()
    {
        vq::Q1 form;
        const QList<vq::Q1QuestionRB *> choices = questionsOf<vq::Q1QuestionRB>(form);
        choices.at(0)->buttonList().at(0)->click();
        choices.at(1)->buttonList().at(2)->click();
        choices.at(0)->buttonList().at(3)->click();
        QCOMPARE(choices.at(0)->buttonList().at(0)->isChecked(), false);
        QCOMPARE(choices.at(0)->answer(), QStringLiteral("méně často"));
        // answer() returns the caption with its line break, so a newline stands here between the
        // two words.
        QCOMPARE(choices.at(1)->answer(), QStringLiteral("několikrát měsíčně").replace(QLatin1Char(' '), QLatin1Char('\n')));
        // Three clicks but two answers, since the third click replaced the first in the same row.
        QCOMPARE(answered(form), 2);
        for (int i = 2; i < choices.size(); ++i)
            QCOMPARE(choices.at(i)->answer(), QString());
    }

    // The form asks before closing from five answers on. A filled in text counts like a ticked
    // choice, so four choices and one text reach the limit. Where asked is false, the 0 in the
    // answer column is not used.
    void cancelling_data()
    {
        QTest::addColumn<int>("choices");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing") << 0 << false << 0 << false << true;
        QTest::newRow("four") << 4 << false << 0 << false << true;
        QTest::newRow("five, No") << 5 << false << int(QMessageBox::No) << true << false;
        QTest::newRow("five, Yes") << 5 << false << int(QMessageBox::Yes) << true << true;
        QTest::newRow("four and a text") << 4 << true << int(QMessageBox::No) << true << false;
    }

    void cancelling()
    {
        QFETCH(int, choices);
        QFETCH(bool, withText);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        vq::Q1 form;
        // Needed for the last check: a form never shown would count as closed from the start.
        form.show();
        const QList<vq::Q1QuestionRB *> rows = questionsOf<vq::Q1QuestionRB>(form);
        for (int i = 0; i < choices; ++i)
            rows.at(i)->buttonList().first()->click();
        if (withText)
            questionsOf<vq::Q1QuestionText>(form).first()->editor->setPlainText(QStringLiteral("pěkné"));
        vqtest::ModalAnswerer answerer;
        // An answer is queued only where a question is expected.
        if (asked)
            answerer.push(QMessageBox::StandardButton(answer));
        form.findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        QCOMPARE(!answerer.shown().isEmpty(), asked);
        if (asked) {
            // Every row that asks has exactly five answers, so the number in the text is fixed.
            QCOMPARE(answerer.last().title, QStringLiteral("Opravdu zahodit?"));
            QCOMPARE(answerer.last().text,
                     QStringLiteral("Zodpověděl/a jste už 5 otázek. Odpovědi se ztratí. Opravdu chcete formulář "
                                    "zavřít?"));
        }
        QCOMPARE(!form.isVisible(), closed);
        // Cancelling sends nothing, whether the form closed or stayed open.
        QVERIFY(sentForms().isEmpty());
    }

    // Sending to a service that does not answer in time: the window runs
    // all the while, Send waits with the call, and the one message then
    // says that the server did not answer in time; the answers stay.
    void slowSendWaitsWithTheWindowRunning()
    {
        service.answer(QStringLiteral("createQN"), tooLate());
        vq::Q1 form;
        form.show();
        answerEveryChoice(form);
        auto *send = form.findChild<QPushButton *>(QStringLiteral("butSend"));
        bool waitShown = false;
        bool sendOfferedWhileWaiting = false;
        // Send is looked at only while the wait window is visible. Before the click and after the
        // call it is enabled, and a tick at such a time would wrongly set the flag.
        vqtest::GuiTicks ticks([&] {
            if (!serviceWaitShown())
                return;
            waitShown = true;
            sendOfferedWhileWaiting = sendOfferedWhileWaiting || send->isEnabled();
        });
        vqtest::ModalAnswerer answerer;
        QString firstLine;
        // The label has to be read while the dialog exists, so its text is copied out here for the
        // comparison after the call.
        answerer.pushDialog([&firstLine](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLine = label->text();
            return int(QDialog::Accepted);
        });
        send->click();
        QVERIFY2(ticks.count() >= runningTicks, qPrintable(QString::number(ticks.count())));
        QVERIFY(waitShown);
        QVERIFY(!sendOfferedWhileWaiting);
        QVERIFY(!sentForms().isEmpty());
        // The client tries twice, yet the user gets a single message.
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
        QCOMPARE(firstLine, vq::NetErrMsg::timeoutText());
        QVERIFY(form.isVisible());
        QVERIFY(send->isEnabled());
        QCOMPARE(answered(form), 48);
    }

    // Known codes have a text of their own, and any other one, such as 7, is named by its number.
    // In the fault row the text stays empty because it is not compared.
    void sendFailures_data()
    {
        QTest::addColumn<int>("code");   // -1000: a fault
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("-3") << -3 << "critical" << "Uživatel je neznámý nebo má jiné heslo.";
        QTest::newRow("-6") << -6 << "critical" << "Odeslání se nezdařilo - duplicitní záznam.";
        QTest::newRow("-5") << -5 << "critical" << "Odeslání se nezdařilo - chyba při vkládání záznamu.";
        QTest::newRow("-4") << -4 << "critical" << "Odeslání se nezdařilo - není nastaven povinný parametr.";
        QTest::newRow("-2") << -2 << "critical"
                            << "Odeslání se nezdařilo - chyba při zavírání databázového spojení.";
        QTest::newRow("-1") << -1 << "critical" << "Odeslání se nezdařilo - neznámá chyba.";
        QTest::newRow("7") << 7 << "critical" << "Odeslání se nezdařilo - chyba 7.";
        QTest::newRow("fault") << -1000 << "dialog" << "";
    }

    void sendFailures()
    {
        QFETCH(int, code);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        if (code == -1000) {
            vqtest::FakeWsService::Reply fault;
            fault.kind = vqtest::FakeWsService::Reply::Fault;
            service.answer(QStringLiteral("createQN"), fault);
        } else {
            service.answerInteger(QStringLiteral("createQN"), code);
        }
        vq::Q1 form;
        form.show();
        answerEveryChoice(form);
        questionsOf<vq::Q1QuestionText>(form).first()->editor->setPlainText(QStringLiteral("zůstane"));
        vqtest::ModalAnswerer answerer;
        form.findChild<QPushButton *>(QStringLiteral("butSend"))->click();
        QVERIFY(!sentForms().isEmpty());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, kind);
        // A fault brings up a dialog instead of a message box, and of that only the kind is
        // checked.
        if (kind == QLatin1String("critical")) {
            QCOMPARE(answerer.last().title, QStringLiteral("Odeslání se nezdařilo"));
            QCOMPARE(answerer.last().text, text);
        }
        // The questionnaire stays with its answers, to be sent again.
        QVERIFY(form.isVisible());
        QCOMPARE(questionsOf<vq::Q1QuestionText>(form).first()->answer(), QStringLiteral("zůstane"));
        // 48 choices and the one text written above.
        QCOMPARE(answered(form), 49);
    }
};

// Supplies main() with the application object the widgets need. The class with Q_OBJECT is defined
// in this source file, so its moc output has to be included below it.
QTEST_MAIN(TestQuestionnaire)
#include "tst_questionnaire.moc"
