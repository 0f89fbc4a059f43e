// The text editor dialog: which texts count as plain, what comes back after
// editing, untouched, or cancelled, and how it runs through the program's
// modal protocol.

#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "editors/HtmlEdit.h"
#include "mainwindow/MainWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

class TstHtmlEdit : public QObject
{
    Q_OBJECT

private slots:
    void isPlainText_data();
    void isPlainText();
    void result_data();
    void result();
    void plainDocumentKeepsTheText_data();
    void plainDocumentKeepsTheText();
    void buttonsAndKeys();
    void runThroughTheWindow();

private:
    static QPlainTextEdit *textOf(vq::HtmlEdit &editor)
    {
        return editor.findChild<QPlainTextEdit *>(QLatin1String(vq::HtmlEdit::textWidgetName));
    }
};

void TstHtmlEdit::isPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("words") << "Dobrý den" << true;
    QTest::newRow("markup") << "<p>x</p>" << false;
    QTest::newRow("only <") << "a < b" << true;
    QTest::newRow("only >") << "a > b" << true;
    QTest::newRow("> before <") << "b > a, c < d" << false;
    QTest::newRow("far apart") << "<\n\n\nx>" << false;
    QTest::newRow("entities are not markup") << "&lt;p&gt;" << true;
}

void TstHtmlEdit::isPlainText()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QCOMPARE(vq::HtmlEdit::isPlainText(text), plain);
}

void TstHtmlEdit::result_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("plainMode");
    QTest::addColumn<QString>("typed");   // null: untouched
    QTest::addColumn<QString>("expected");
    const QString doc = QStringLiteral("<html><head></head><body><div>Ahoj</div></body></html>");
    QTest::newRow("untouched plain") << "Text" << true << QString() << "Text";
    QTest::newRow("untouched empty") << "" << true << QString() << "";
    QTest::newRow("untouched HTML") << doc << false << QString() << doc;
    QTest::newRow("typed back the same") << doc << false << doc << doc;
    QTest::newRow("HTML edited") << doc << false << "<p>Nazdar</p>" << "<p>Nazdar</p>";
    QTest::newRow("plain edited")
        << "Text" << true << "a < b & \"c\"\nřádek"
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
           "</head><body style=\"font-size: 8pt; font-family: Arial;\"><div>a &lt; b &amp; "
           "&quot;c&quot;<br>řádek</div></body></html>";
    QTest::newRow("plain emptied")
        << "Text" << true << ""
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
           "</head><body style=\"font-size: 8pt; font-family: Arial;\"><div><br></div></body></html>";
}

void TstHtmlEdit::result()
{
    QFETCH(QString, given);
    QFETCH(bool, plainMode);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    vq::HtmlEdit editor(given, plainMode);
    QPlainTextEdit *text = textOf(editor);
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), given);
    if (!typed.isNull())
        text->setPlainText(typed);
    QCOMPARE(editor.isChanged(), !typed.isNull() && typed != given);
    QCOMPARE(editor.html(), expected);
}

void TstHtmlEdit::plainDocumentKeepsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup characters") << "<b>not bold</b> & co";
    QTest::newRow("lines") << "one\ntwo\n\nfour";
    QTest::newRow("windows line ends") << "one\r\ntwo";
}

void TstHtmlEdit::plainDocumentKeepsTheText()
{
    // What a page item renders from the document is the text as typed.
    QFETCH(QString, text);
    QTextDocument rendered;
    rendered.setHtml(vq::HtmlEdit::documentFromPlainText(text));
    QString expected = text;
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(rendered.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n')), expected);
    QVERIFY(!vq::HtmlEdit::isPlainText(vq::HtmlEdit::documentFromPlainText(text)));
}

void TstHtmlEdit::buttonsAndKeys()
{
    vq::HtmlEdit editor(QStringLiteral("<p>x</p>"), false);
    QCOMPARE(editor.objectName(), QStringLiteral("HtmlEdit"));
    QCOMPARE(editor.windowTitle(), QString::fromUtf8("Psaní"));
    QVERIFY(!editor.isPlainMode());
    QCOMPARE(editor.plainText(), QStringLiteral("x"));
    auto *ok = editor.findChild<QPushButton *>(QStringLiteral("butOK"));
    auto *cancel = editor.findChild<QPushButton *>(QStringLiteral("butCancel"));
    QVERIFY(ok && cancel);
    QCOMPARE(cancel->text(), QString::fromUtf8("Zrušit"));

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor, vqtest::waitMs));
    cancel->click();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QVERIFY(!editor.isVisible());

    editor.show();
    ok->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    // Return on the dialog (not taken by the text) accepts it, queued.
    editor.setResult(QDialog::Rejected);
    editor.show();
    ok->setFocus();
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    VQ_WAIT_COMPARE(editor.result(), int(QDialog::Accepted));
    // Return in the text is a new line.
    editor.setResult(QDialog::Rejected);
    editor.show();
    QPlainTextEdit *text = textOf(editor);
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::qWait(20);
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(text->toPlainText(), QStringLiteral("<p>x</p>\n"));
}

void TstHtmlEdit::runThroughTheWindow()
{
    vq::MainWindow::instance();
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        textOf(*editor)->setPlainText(QStringLiteral("<p>nový</p>"));
        return 1;
    });
    vq::HtmlEdit editor(QStringLiteral("<p>x</p>"), false, vq::MainWindow::dialogParent());
    QCOMPARE(vq::MainWindow::runDialog(&editor), 1);
    QCOMPARE(editor.html(), QString::fromUtf8("<p>nový</p>"));
    QCOMPARE(answers.shown().size(), 1);
}

QTEST_MAIN(TstHtmlEdit)
#include "tst_htmledit.moc"
