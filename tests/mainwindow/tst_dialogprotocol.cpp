/*
 * Checks the shared entry points for modal windows: lifting and restoring the stays-on-top hint
 * around a dialog, message boxes, running a QDialog, and input boxes. A ModalAnswerer created at
 * the start of a test stands in for the user; answers are queued first, the prompt is called, and
 * then its result and the recorded window are compared. Each queued answer serves one prompt, and
 * a prompt that finds the queue empty gets a refusing or default answer, so no test waits for a
 * click.
 */
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "app/Prompts.h"

#include <QDialog>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>

class TestDialogProtocol : public QObject
{
    Q_OBJECT

private slots:
    void staysOnTopIsLiftedAndRestored();
    void noTokenWithoutStaysOnTopWindows();
    void messageBoxesAreAnsweredAndRecorded_data();
    void messageBoxesAreAnsweredAndRecorded();
    void dialogRunsOnTheStack();
    void inputBoxes();
};

void TestDialogProtocol::staysOnTopIsLiftedAndRestored()
{
    QWidget onTop;
    onTop.setWindowFlags(onTop.windowFlags() | Qt::WindowStaysOnTopHint);
    onTop.show();
    // windowHandle() is null until the widget has a native window, so both widgets are shown
    // before any flags are read.
    QVERIFY(QTest::qWaitForWindowExposed(&onTop, vqtest::waitMs));
    QWidget plain;
    plain.show();

    const quint64 token = vq::prompts::cancelStaysOnTopHints();
    QVERIFY(token != 0);
    // Stricter than the check above: 0x1000000 is not zero, yet its low 24 bits are, and it would
    // fail here.
    QVERIFY((token & 0xFFFFFF) != 0);
    QVERIFY(!(onTop.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    // The property name ends in the token in decimal, so token 5 gives "StaysOnTopHintCanceled5".
    // It marks the windows lifted under that token, and restoring removes it again.
    const QByteArray tag = "StaysOnTopHintCanceled" + QByteArray::number(token);
    QCOMPARE(onTop.windowHandle()->property(tag.constData()).toInt(), 1);
    QVERIFY(!plain.windowHandle()->property(tag.constData()).isValid());

    // A second run while the first is open finds nothing to lift.
    QCOMPARE(vq::prompts::cancelStaysOnTopHints(), quint64(0));

    vq::prompts::restoreStaysOnTopHints(token);
    QVERIFY(onTop.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!onTop.windowHandle()->property(tag.constData()).isValid());
    QVERIFY(!(plain.windowHandle()->flags() & Qt::WindowStaysOnTopHint));

    // The hint is back, so there is something to lift again, and the new run must get a token of
    // its own.
    const quint64 next = vq::prompts::cancelStaysOnTopHints();
    QVERIFY(next != 0 && next != token);
    vq::prompts::restoreStaysOnTopHints(next);
}

void TestDialogProtocol::noTokenWithoutStaysOnTopWindows()
{
    QWidget plain;
    plain.show();
    QCOMPARE(vq::prompts::cancelStaysOnTopHints(), quint64(0));
    // The 0 that means nothing was lifted can be handed straight back.
    vq::prompts::restoreStaysOnTopHints(0);
}

void TestDialogProtocol::messageBoxesAreAnsweredAndRecorded_data()
{
    QTest::addColumn<QString>("kind");
    // Zero here means that no answer is queued. The box then returns No for Yes and No, Ok when it
    // stands alone, and Cancel for Ok and Cancel.
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("question yes") << "question" << int(QMessageBox::Yes) << yesNo << int(QMessageBox::Yes);
    QTest::newRow("question unanswered is No") << "question" << 0 << yesNo << int(QMessageBox::No);
    QTest::newRow("critical ok") << "critical" << 0 << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("warning cancel") << "warning" << 0 << int(QMessageBox::Ok | QMessageBox::Cancel)
                                    << int(QMessageBox::Cancel);
    QTest::newRow("information yes") << "information" << int(QMessageBox::Yes) << yesNo << int(QMessageBox::Yes);
}

void TestDialogProtocol::messageBoxesAreAnsweredAndRecorded()
{
    QFETCH(QString, kind);
    QFETCH(int, queued);
    QFETCH(int, buttons);
    QFETCH(int, expected);
    vqtest::ModalAnswerer answerer;
    if (queued)
        answerer.push(QMessageBox::StandardButton(queued));
    const auto b = QMessageBox::StandardButtons(buttons);
    // No expected value is -1, so a call that set no result could not pass.
    int result = -1;
    if (kind == "question")
        result = vq::prompts::question(nullptr, "Titulek", "Text otázky", b);
    else if (kind == "critical")
        result = vq::prompts::critical(nullptr, "Chyba", "Text otázky", b);
    else if (kind == "warning")
        result = vq::prompts::warning(nullptr, "Titulek", "Text otázky", b);
    else
        result = vq::prompts::information(nullptr, "Titulek", "Text otázky", b);
    QCOMPARE(result, expected);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, kind);
    QCOMPARE(answerer.last().text, QStringLiteral("Text otázky"));
}

void TestDialogProtocol::dialogRunsOnTheStack()
{
    vqtest::ModalAnswerer answerer;
    QDialog dialog;
    dialog.setWindowTitle("Vlastnosti");
    bool wasOnStack = false;
    // The handler runs while runDialog is still inside the call, the only time the dialog is on
    // the stack. Its return value becomes the dialog's result.
    answerer.pushDialog([&](QWidget *d) {
        wasOnStack = !vq::prompts::dialogStack.isEmpty() && vq::prompts::dialogStack.last() == d;
        return int(QDialog::Accepted);
    });
    QCOMPARE(vq::prompts::runDialog(&dialog), int(QDialog::Accepted));
    QVERIFY(wasOnStack);
    QVERIFY(vq::prompts::dialogStack.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(answerer.last().title, QStringLiteral("Vlastnosti"));

    // Unanswered dialogs are rejected, never left waiting.
    QCOMPARE(vq::prompts::runDialog(&dialog), int(QDialog::Rejected));
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

void TestDialogProtocol::inputBoxes()
{
    vqtest::ModalAnswerer answerer;
    answerer.pushValue(42);
    bool ok = false;
    // The queued 42 lies above the maximum of 40 and comes back as 40, still counted as accepted.
    QCOMPARE(vq::prompts::getInt(nullptr, "Číslo", "Zadejte", 3, 0, 40, 1, &ok), 40);
    QVERIFY(ok);
    // The queue is empty now, so the box counts as cancelled: the result is an empty string, not
    // the preset "x", and ok turns false.
    QCOMPARE(vq::prompts::getText(nullptr, "Text", "Zadejte", QLineEdit::Normal, "x", &ok), QString());
    QVERIFY(!ok);
    answerer.pushValue(QStringLiteral("b"));
    QCOMPARE(vq::prompts::getItem(nullptr, "Výběr", "Vyberte", {"a", "b"}, 0, false, &ok), QStringLiteral("b"));
    QVERIFY(ok);
}

QTEST_MAIN(TestDialogProtocol)
#include "tst_dialogprotocol.moc"
