// Typing 500 characters into the HTML editor's edit view on a text of 200
// paragraphs, every key through the editor's normaliser, beside the same
// keys posted to a plain content-editable page in the same run.

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

const int benchKeys = 500;

QString benchBody()
{
    QString body;
    for (int i = 0; i < 200; ++i)
        body += QStringLiteral("<div>Odstavec %1 s nějakým textem, <b>tučně</b> a dál.</div>").arg(i);
    return QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
}

const char caretScript[] =
    "(function(){var t=document.body.children[100].firstChild,r=document.createRange();r.setStart(t,5);"
    "r.setEnd(t,5);var s=window.getSelection();s.removeAllRanges();s.addRange(r);})()";

double typeInto(QWidget *view)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < benchKeys; ++i) {
        const QChar c = QLatin1Char(char('a' + i % 26));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view, &release);
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::HtmlEdit editor(benchBody(), false);
    editor.editFrame()->evaluateJavaScript(QLatin1String(caretScript));
    QCoreApplication::processEvents();
    const double ours = typeInto(editor.editWebView());

    QWebView plain;
    plain.page()->setContentEditable(true);
    plain.setHtml(benchBody());
    plain.page()->mainFrame()->evaluateJavaScript(QLatin1String(caretScript));
    QCoreApplication::processEvents();
    const double raw = typeInto(&plain);

    QTextStream out(stdout);
    out << "typing " << benchKeys << " keys with the normaliser: " << ours << " ms, plain page: " << raw
        << " ms, ratio " << (raw > 0 ? ours / raw : 0) << "\n";
    return 0;
}
