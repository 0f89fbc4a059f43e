// The bridge between editor pages and the program: page scripts read and
// write its registers and report selections into the record a capture set.

#include "editors/HtmlEditJavaScriptObject.h"
#include "editors/HtmlEditSelection.h"
#include "net/IsolatedWebPage.h"

#include <QMetaMethod>
#include <QPointer>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

class TstHtmlEditBridge : public QObject
{
    Q_OBJECT

private slots:
    void registers_data();
    void registers();
    void selectionFromPageScript_data();
    void selectionFromPageScript();
    void registerCarriesTextBetweenPages();
    void pageCannotDeleteTheBridge();
    void slotsInOrder();

private:
    // A page shut off from the network whose documents see the bridge as
    // "theobj" from their first script on.
    static void attach(QWebPage &page, vq::HtmlEditJavaScriptObject &bridge)
    {
        vq::isolateWebPage(&page);
        QWebFrame *frame = page.mainFrame();
        QObject::connect(frame, &QWebFrame::javaScriptWindowObjectCleared, frame, [frame, &bridge] {
            frame->addToJavaScriptWindowObject(QStringLiteral("theobj"), &bridge, QWebFrame::QtOwnership);
        });
    }
};

void TstHtmlEditBridge::registers_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("nothing written") << "" << "" << "";
    QTest::newRow("first only") << "theobj.setStringVariable('Dobrý den');" << "Dobrý den" << "";
    QTest::newRow("second only") << "theobj.setStringVariable2('x');" << "" << "x";
    QTest::newRow("both, last value kept")
        << "theobj.setStringVariable('a');theobj.setStringVariable2('b');theobj.setStringVariable('c');"
        << "c" << "b";
    QTest::newRow("quotes and backslash")
        << "theobj.setStringVariable('O\\'Brien \"\\\\\"');" << "O'Brien \"\\\"" << "";
    QTest::newRow("script reads what the page wrote")
        << "theobj.setStringVariable('v');theobj.setStringVariable2(theobj.getStringVariable()+'w');"
        << "v" << "vw";
}

void TstHtmlEditBridge::registers()
{
    QFETCH(QString, script);
    QFETCH(QString, first);
    QFETCH(QString, second);
    vq::HtmlEditJavaScriptObject bridge;
    QWebPage page;
    attach(page, bridge);
    page.mainFrame()->setHtml(QStringLiteral("<html><body><script>") + script
                              + QStringLiteral("</script></body></html>"));
    QCOMPARE(bridge.getStringVariable(), first);
    QCOMPARE(bridge.getStringVariable2(), second);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("theobj.getStringVariable()")).toString(), first);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("theobj.getStringVariable2()")).toString(), second);
}

void TstHtmlEditBridge::selectionFromPageScript_data()
{
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariantList>("expected"); // the twelve fields in order
    const QString both = QStringLiteral(
        "theobj.setSelection1(3,4,'ab\\u00a0cdefg',2,1,5,3,2);theobj.setSelection2(-1,0x11,1,3);");
    QTest::newRow("capture")
        << true << both
        << QVariantList{3, 4, QStringLiteral("ab\u00a0cdefg"), 2, 1, 5, 3, 2, -1, 0x11, 1, 3};
    QTest::newRow("first slot only")
        << true << "theobj.setSelection1(1,0,'x',0,1,1,0,1);"
        << QVariantList{1, 0, QStringLiteral("x"), 0, 1, 1, 0, 1, 0, 0, 0, 0};
    QTest::newRow("second slot only")
        << true << "theobj.setSelection2(2,0x24,0,3);"
        << QVariantList{0, 0, QString(), 0, 0, 0, 0, 0, 2, 0x24, 0, 3};
    QTest::newRow("outside a capture nothing is written")
        << false << both << QVariantList{0, 0, QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

void TstHtmlEditBridge::selectionFromPageScript()
{
    QFETCH(bool, withTarget);
    QFETCH(QString, script);
    QFETCH(QVariantList, expected);
    vq::HtmlEditJavaScriptObject bridge;
    vq::HtmlEditSelection selection;
    if (withTarget)
        bridge.setTarget(&selection);
    QWebPage page;
    attach(page, bridge);
    page.mainFrame()->setHtml(QStringLiteral("<html><body><p>text</p></body></html>"));
    page.mainFrame()->evaluateJavaScript(script);
    const QVariantList seen{selection.start,       selection.length,    selection.text,
                            selection.startNode,   selection.startOffset, selection.startNodeLength,
                            selection.endNode,     selection.endOffset, selection.formula,
                            selection.formulaFlags, selection.startFormula, selection.nextFormula};
    QCOMPARE(seen, expected);
}

void TstHtmlEditBridge::registerCarriesTextBetweenPages()
{
    vq::HtmlEditJavaScriptObject bridge;
    QWebPage edit;
    QWebPage scratch;
    attach(edit, bridge);
    attach(scratch, bridge);
    edit.mainFrame()->setHtml(QStringLiteral("<html><body><p>Les <b>a</b> pole</p></body></html>"));
    scratch.mainFrame()->setHtml(QStringLiteral("<html><body></body></html>"));
    edit.mainFrame()->evaluateJavaScript(QStringLiteral("theobj.setStringVariable(document.body.innerHTML);"));
    scratch.mainFrame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML=theobj.getStringVariable();"));
    QCOMPARE(scratch.mainFrame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString(),
             QStringLiteral("<p>Les <b>a</b> pole</p>"));
}

void TstHtmlEditBridge::pageCannotDeleteTheBridge()
{
    QPointer<vq::HtmlEditJavaScriptObject> bridge(new vq::HtmlEditJavaScriptObject);
    QWebPage page;
    attach(page, *bridge);
    page.mainFrame()->setHtml(QStringLiteral("<html><body><script>theobj.deleteLater();"
                                             "theobj.setStringVariable('still here');</script></body></html>"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(bridge);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("theobj.getStringVariable()")).toString(),
             QStringLiteral("still here"));
    delete bridge.data();
    QVERIFY(!bridge);
}

// The bridge's own methods begin with the selection slots and the
// registers, in this order.
void TstHtmlEditBridge::slotsInOrder()
{
    const QMetaObject &meta = vq::HtmlEditJavaScriptObject::staticMetaObject;
    const QStringList expected{QStringLiteral("setSelection1(int,int,QString,int,int,int,int,int)"),
                               QStringLiteral("setSelection2(int,int,int,int)"),
                               QStringLiteral("setStringVariable(QString)"),
                               QStringLiteral("getStringVariable()"),
                               QStringLiteral("setStringVariable2(QString)"),
                               QStringLiteral("getStringVariable2()")};
    QStringList seen;
    for (int i = meta.methodOffset(); i < meta.methodCount() && seen.size() < expected.size(); ++i) {
        QCOMPARE(meta.method(i).methodType(), QMetaMethod::Slot);
        seen << QString::fromLatin1(meta.method(i).methodSignature());
    }
    QCOMPARE(seen, expected);
}

QTEST_MAIN(TstHtmlEditBridge)
#include "tst_htmleditbridge.moc"
