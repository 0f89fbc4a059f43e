// The text editor of a text item driven with the real mouse in the program's
// window: a double-clicked word made bold and stored, what Cancel and the
// window's close button leave, the editor of a plain text, and the window
// rectangle the next editor opens with. The title is read back with the
// sqlite3 tool after a save.

#include "EventWatch.h"
#include "ShownWindows.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "WmClose.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QWebFrame>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

const QString storedText =
    QStringLiteral("<html><body style=\"font-size: 12pt;\"><div>Alfa beta gama</div></body></html>");

} // namespace

// The tests share the one title window opened at the start, and each of them adds a text item of
// its own and finds it again by id. An item goes through addText, shownText and editWith in that
// order. The steps given to editWith report trouble as a string, because QVERIFY returns from its
// function without a value and so cannot stand in a lambda that returns a QString. The caller
// checks that string after the editor is closed.
class TstHtmlEditXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boldWord_data();
    void boldWord();
    void storedForm_data();
    void storedForm();
    void plainTextHasNoToolRow();
    void nextEditorOpensWhereTheLastClosed();

private:
    // The id of the new item, or -1 when the insert or the commit fails.
    int addText(const QString &src);
    // Null when the page shows no text item with this id by the end of the wait.
    vq::TextItem *shownText(int id);
    // Runs the item's "Upravit text..." with the steps working in the open
    // editor; the problem the steps met, empty when none. A failing step
    // closes the editor, so the program never waits for a hand.
    QString editWith(vq::TextItem *item, const std::function<QString(vq::HtmlEdit *)> &steps);
    // Clicks with the left button at a point in the widget's own coordinates. The result is empty
    // on success, otherwise the problem met while sending the click.
    static QString clickAt(QWidget *widget, QPoint local, int clicks = 1);
    // Points the program at a renderer written under the given folder. It does not put the old
    // folder back: the caller must do that, and must keep the new one on disk while an editor may
    // load from it.
    static bool useFirstPassRenderer(const QString &folder);
};

// When a check fails here, QtTest runs none of the test functions.
void TstHtmlEditXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("psani"), QStringLiteral("Psaní")));
    // The MathJax copy laid out by the build stands beside the program.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    // On failure the message shows the build folder that was used, which is empty when the
    // variable is not set.
    QVERIFY2(QFileInfo::exists(build + QStringLiteral("/mathjax/MathJax.js")), qPrintable(build));
    // The program is given the app folder, not the renderer's: mathjax is looked for beside app,
    // the same layout that useFirstPassRenderer builds.
    vq::titlecontext::appFolder = build + QStringLiteral("/app");
    window->mathJaxState = 0;
}

// Writes the row past the program, straight into the title's database on the default connection,
// so the open page knows nothing of it until shownText resets it.
int TstHtmlEditXvfb::addText(const QString &src)
{
    QSqlQuery query(QSqlDatabase::database());
    // Only the source is bound. The quotes in its style attributes then need no escaping.
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, angle, "
                                 "created_by) values(1, 'text', 100, 100, 300, 40, 65, ?, 0, 'ucitel')"));
    query.addBindValue(src);
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    // The commit comes before any reading back, since the sqlite3 tool is another process and sees
    // only committed rows. SQLite numbers new rows from 1, so callers can test for an id above 0.
    return vq::openTitle->commitChanges() ? id : -1;
}

vq::TextItem *TstHtmlEditXvfb::shownText(int id)
{
    // The reset makes the page read its items again, among them the row just inserted.
    window->resetActivePage(false);
    vq::TextItem *item = nullptr;
    // The item is looked up anew in each round, as it may not exist yet when the wait begins. An
    // item of another type counts as not found, because the cast gives null for it.
    vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id));
        return item && !item->isLoading;
    });
    return item;
}

QString TstHtmlEditXvfb::clickAt(QWidget *widget, QPoint local, int clicks)
{
    // xdotool works in screen coordinates, so the point is mapped at the moment of the click. The
    // widget has to be in its final place by then.
    const QPoint global = widget->mapToGlobal(local);
    QString problem;
    // With --sync xdotool waits for the pointer to arrive before it clicks. A double click at
    // 300,200 becomes "mousemove --sync 300 200 click --repeat 2 --delay 60 1".
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                     QString::number(global.y()), QStringLiteral("click")};
    // The 60 ms between the clicks keep them close enough together to be taken as one double
    // click.
    if (clicks > 1)
        args << QStringLiteral("--repeat") << QString::number(clicks) << QStringLiteral("--delay")
             << QStringLiteral("60");
    // The button number, 1 for the left one, has to follow the options of click.
    args << QStringLiteral("1");
    vqtest::runXdo(args, &problem);
    return problem;
}

// The editor is modal and trigger() comes back only after it closes, so the steps are queued first
// and run inside the editor's own event loop. Steps that succeed must close the editor themselves:
// an empty result with the editor still open would leave trigger() waiting.
QString TstHtmlEditXvfb::editWith(vq::TextItem *item, const std::function<QString(vq::HtmlEdit *)> &steps)
{
    QAction *edit = nullptr;
    // The action is found by its visible label, so a changed label has to be changed here too.
    for (QAction *action : item->contextMenu()->actions())
        if (action->text() == QLatin1String("Upravit text..."))
            edit = action;
    // Returning before the timer is started leaves no queued steps that would refer to variables
    // of a finished call.
    if (!edit)
        return QStringLiteral("no edit action");
    QString problem;
    // The lambda holds references to local variables and to the steps, so it has to run before
    // this function returns.
    QTimer::singleShot(0, [&]() {
        vq::HtmlEdit *editor = nullptr;
        // Being visible is not enough for real clicks, which go to whatever the X server has on
        // the screen. The editor's native window has to be exposed as well.
        if (!vqtest::waitUntil([&]() {
                editor = qobject_cast<vq::HtmlEdit *>(QApplication::activeModalWidget());
                return editor && editor->isVisible() && editor->windowHandle()
                       && editor->windowHandle()->isExposed();
            })) {
            problem = QStringLiteral("no editor shown");
            return;
        }
        problem = steps(editor);
        // The steps may fail after the editor has already closed, and then there is nothing to
        // reject.
        if (!problem.isEmpty() && editor->isVisible())
            editor->reject();
    });
    edit->trigger();
    return problem;
}

// The ending is the object name of the button to click, or "close" for the window's close message,
// which has no button in the editor.
void TstHtmlEditXvfb::boldWord_data()
{
    QTest::addColumn<QString>("ending"); // how the editor is left
    QTest::addColumn<bool>("stored");
    QTest::newRow("OK") << "butOK" << true;
    QTest::newRow("Cancel") << "butCancel" << false;
    QTest::newRow("window's close button") << "close" << false;
}

// The word is selected and made bold in the same way for each ending, so the rows differ only in
// how the editor is left and in what the database then holds.
void TstHtmlEditXvfb::boldWord()
{
    QFETCH(QString, ending);
    QFETCH(bool, stored);
    const int id = addText(storedText);
    QVERIFY(id > 0);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QString untouched;
    const QString problem = editWith(item, [&](vq::HtmlEdit *editor) -> QString {
        // Whether a modal window above it blocks the editor, as its window
        // was last told (it is the top one as the steps start).
        bool blocked = false;
        // The flag is used only in the message for an editor that stays open, to tell a blocked
        // window from one that ignored the close message.
        vqtest::EventWatch watch(editor->windowHandle(), {QEvent::WindowBlocked, QEvent::WindowUnblocked},
                                 [&](QEvent *event) { blocked = event->type() == QEvent::WindowBlocked; });
        QWebFrame *frame = editor->editFrame();
        // The script walks the text nodes to the first one holding "beta", puts a range over its
        // four letters and returns left, top, width and height. When no node holds the word it
        // returns an empty list.
        const QVariantList box =
            frame->evaluateJavaScript(QStringLiteral(
                                          "(function(){var w=document.createTreeWalker(document.body,"
                                          "NodeFilter.SHOW_TEXT,null,false),n;while((n=w.nextNode())){"
                                          "var i=n.data.indexOf('beta');if(i<0)continue;var r=document.createRange();"
                                          "r.setStart(n,i);r.setEnd(n,i+4);var b=r.getBoundingClientRect();"
                                          "return [b.left,b.top,b.width,b.height];}return [];})()"))
                .toList();
        if (box.size() != 4)
            return QStringLiteral("the word is not on the page");
        // The rectangle is relative to the page's viewport and is used as a point in the web view.
        // With left 40 and width 31 the centre is 55.5, cut to 55.
        const QPoint centre(int(box.at(0).toDouble() + box.at(2).toDouble() / 2),
                            int(box.at(1).toDouble() + box.at(3).toDouble() / 2));
        QString failed = clickAt(editor->editWebView(), centre, 2);
        const auto selected = [&]() {
            return frame->evaluateJavaScript(QStringLiteral("window.getSelection().toString()")).toString();
        };
        // Selecting happens in the page some time after the click is sent, and bold must not be
        // clicked before it. Trimming accepts a selection that took a neighbouring space along.
        if (!vqtest::waitUntil([&]() { return selected().trimmed() == QLatin1String("beta"); }))
            return vqtest::waitFailure("the double-clicked word selected", selected());
        // Found by object name, then checked by its tooltip, so a button of that name with another
        // meaning fails the test.
        auto *bold = editor->findChild<QPushButton *>(QStringLiteral("fontBold"));
        if (!bold || bold->toolTip() != QString::fromUtf8("Tučně"))
            return QStringLiteral("no bold button");
        failed = clickAt(bold, bold->rect().center());
        if (!failed.isEmpty())
            return failed;
        const auto page = [&]() {
            return frame->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString();
        };
        // The editor must not be left before the page has changed, or OK could store the text
        // without the bold. The word has to be in a b element: a span with a bold style would not
        // pass.
        if (!vqtest::waitUntil([&]() { return page().contains(QStringLiteral("<b>beta</b>")); }))
            return vqtest::waitFailure("the word bold in the page", page());
        if (ending == QLatin1String("close")) {
            // Qt drops a close message that comes while another window's
            // modality still blocks the editor, as it would a user's click on
            // the frame: like the user, the test asks again now and then.
            QElapsedTimer sinceAsked;
            // Once a message fails to be sent this stays false, and the && below then sends no
            // more of them.
            bool sent = true;
            const bool closed = vqtest::waitUntil([&]() {
                if (!editor->isVisible())
                    return true;
                // The timer is not valid in the first round, so the first message goes out at
                // once. Later ones follow when more than 2000 ms have passed since the last.
                if (!sinceAsked.isValid() || sinceAsked.elapsed() > 2000) {
                    sent = sent && vqtest::closeLikeWindowManager(editor->winId());
                    sinceAsked.start();
                }
                return false;
            });
            // Checked ahead of the editor's state, so that a failure to send is not reported as an
            // editor that refused to close.
            if (!sent)
                return QStringLiteral("the close message could not be sent");
            if (!closed) {
                QWidget *modal = QApplication::activeModalWidget();
                return QStringLiteral("the editor stays open (%1); modal window: %2; shown: %3")
                    .arg(blocked ? QStringLiteral("blocked") : QStringLiteral("not blocked"),
                         modal == editor ? QStringLiteral("the editor")
                                         : (modal ? modal->windowTitle() : QStringLiteral("none")),
                         vqtest::shownWindows(editor));
            }
            return QString();
        }
        // For the other endings the value from the data row is itself the button's object name.
        auto *button = editor->findChild<QPushButton *>(ending);
        if (!button)
            return QStringLiteral("no button ") + ending;
        failed = clickAt(button, button->rect().center());
        if (!failed.isEmpty())
            return failed;
        if (!vqtest::waitUntil([&]() { return !editor->isVisible(); }))
            return QStringLiteral("the editor stays open");
        return QString();
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The same text stored untouched, for what must not change.
    {
        // The editor may write even an unedited text in another form than it was given. The stored
        // result is therefore compared with what html() gives for the same source, not with the
        // source.
        vq::HtmlEdit plain(storedText, false);
        untouched = plain.html();
    }
    const QString saved = readBack(QStringLiteral("select src from items where id = %1;").arg(id));
    if (!stored) {
        // After Cancel or a close the source must be the inserted one, character for character.
        QCOMPARE(saved, storedText);
        return;
    }
    // Exactly one bold run, around the whole word and nothing more.
    QCOMPARE(saved.count(QStringLiteral("<b>")), 1);
    QVERIFY2(saved.contains(QStringLiteral("<b>beta</b>")), qPrintable(saved));
    // With the tags taken out, "Alfa <b>beta</b> gama" is "Alfa beta gama" again, which shows that
    // the edit changed nothing else in the document.
    QCOMPARE(QString(saved).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")), untouched.trimmed());
}

// Each row gives a source, the pieces its stored form must contain and the strings that must not
// be in it.
void TstHtmlEditXvfb::storedForm_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QStringList>("parts"); // in the stored text, in this order
    QTest::addColumn<QStringList>("absent");
    // The formula renderer as the program finds it: the packaged one, or
    // one stopped after its first pass, as a slow machine shows the editor
    // to a user who saves at once.
    QTest::addColumn<bool>("firstPassOnly");
    // A space after a one-letter word and the one between a number and its unit become
    // non-breaking, while the space after "lese" stays plain. The text with the at sign must come
    // back as it was, without a link around it.
    QTest::newRow("one-letter words and an at sign")
        << "<html><body><div>v lese a k tomu 5 km, jan@skola.cz</div></body></html>"
        << QStringList{"<div>v&nbsp;lese a&nbsp;k&nbsp;tomu 5&nbsp;km, jan@skola.cz</div>"} << QStringList{} << false;
    // Two markers divide the text into three articles, of which only the first is displayed. A
    // fourth article would mean that a marker was counted twice or an empty part was kept.
    QTest::newRow("two page breaks")
        << "<html><head></head><body><div>a</div><div>[PAGEBREAK]</div><div>b</div><div>[PAGEBREAK]</div>"
           "<div>c</div></body></html>"
        << QStringList{"<!--include-end--></head>", "<body", "><!--arrows-begin-->", "<!--arrows-end-->",
                       "<article id=\"idPar1\" style=\"display: block;\"><div>a</div></article>",
                       "<article id=\"idPar2\" style=\"display: none;\"><div>b</div></article>",
                       "<article id=\"idPar3\" style=\"display: none;\"><div>c</div></article></body>"}
        << QStringList{"[PAGEBREAK]", "idPar4"} << false;
    QTest::newRow("selection style unchanged")
        << "<html><body><div style=\"-webkit-user-select: none\">a</div></body></html>"
        << QStringList{"<div style=\"-webkit-user-select: none\">a</div>"} << QStringList{"XED"} << false;
    QTest::newRow("formulas as MathML")
        << "<html><body><div>x <math><mi>y</mi></math></div></body></html>"
        << QStringList{"<math><mi>y</mi></math>"} << QStringList{"MathJax", "Folvex_ThereMustBeSomeMTEXT", "mtext"}
        << false;
    // The first pass leaves a script element in place of the formula. Here "script" must be absent
    // too, and the div has to close right after the math.
    QTest::newRow("formulas as MathML, saved before they are set")
        << "<html><body><div>x <math><mi>y</mi></math></div></body></html>"
        << QStringList{"<div>x <math><mi>y</mi></math></div>"}
        << QStringList{"MathJax", "Folvex_ThereMustBeSomeMTEXT", "mtext", "script"} << true;
}

// A renderer that stops after its first pass: each formula becomes a
// preview span with a copy of it and a math/mml script without an id that
// holds its markup, and nothing is set.
bool TstHtmlEditXvfb::useFirstPassRenderer(const QString &folder)
{
    // The list of math elements is live, and the copy put into the preview takes the place of the
    // removed original in it. Counting down from the end visits each original once. For one
    // formula the page is left with the preview span followed by the script.
    const QByteArray script =
        "(function(){var ms=document.body.getElementsByTagName('math');"
        "for(var i=ms.length-1;i>=0;i--){var m=ms[i],p=document.createElement('span'),"
        "s=document.createElement('script');p.className='MathJax_Preview';p.appendChild(m.cloneNode(true));"
        "s.type='math/mml';s.text=m.outerHTML;m.parentNode.insertBefore(p,m);m.parentNode.insertBefore(s,m);"
        "m.parentNode.removeChild(m);}})();\n";
    QFile file(folder + QStringLiteral("/mathjax/MathJax.js"));
    // QFile creates no folders, so both are made before the file is opened. A short write counts
    // as a failure too.
    if (!QDir().mkpath(folder + QStringLiteral("/app")) || !QDir().mkpath(folder + QStringLiteral("/mathjax"))
        || !file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return false;
    // Switched only after the renderer is written, so a failure leaves the program with the folder
    // it had.
    vq::titlecontext::appFolder = folder + QStringLiteral("/app");
    return true;
}

void TstHtmlEditXvfb::storedForm()
{
    QFETCH(QString, src);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, absent);
    QFETCH(bool, firstPassOnly);
    const QString packagedApp = vq::titlecontext::appFolder;
    // A failed QVERIFY or QCOMPARE returns from the test at once. The guard puts the packaged
    // renderer back on that way out as well, so the next row does not run with the stopped one.
    const auto restoreRenderer = qScopeGuard([&]() { vq::titlecontext::appFolder = packagedApp; });
    // Declared at function level because the folder is deleted with this object, and the editor
    // loads the renderer from it.
    QTemporaryDir stalled;
    if (firstPassOnly)
        QVERIFY(stalled.isValid() && useFirstPassRenderer(stalled.path()));
    const int id = addText(src);
    QVERIFY(id > 0);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    const QString problem = editWith(item, [&](vq::HtmlEdit *editor) -> QString {
        // Saving before the first pass would test an untouched formula. The row's source has no
        // script of its own, and the wait ends only when the page has more than one.
        if (firstPassOnly && !vqtest::waitUntil([&]() {
                return editor->editFrame()
                    ->evaluateJavaScript(QStringLiteral("document.getElementsByTagName('script').length"))
                    .toInt() > 1;
            }))
            return QStringLiteral("the renderer's first pass did not run: ") + editor->editFrame()->toHtml();
        // With the packaged renderer the formulas are stored as the user
        // sees them once they are set: the OK waits until the renderer has
        // set each of them (its element script) and shows no preview.
        const int formulas = src.count(QStringLiteral("<math"));
        // Both conditions are needed: the number of element scripts shows that no formula was left
        // out, and the busy check that none is still being worked on. The last row skips this
        // wait, as its renderer never sets anything.
        if (!firstPassOnly && formulas > 0 && !vqtest::waitUntil([&]() {
                const int set = editor->editFrame()
                                    ->evaluateJavaScript(QStringLiteral(
                                        "document.querySelectorAll('script[id^=\"MathJax-Element-\"]').length"))
                                    .toInt();
                return set == formulas && !vq::HtmlEdit::isMathJaxBusy(editor->editFrame());
            }))
            return QStringLiteral("the renderer did not set the formulas: ") + editor->editFrame()->toHtml();
        // A title given to the page, outside the text the parts name: an OK
        // on an untouched text stores nothing, and this one is to store the
        // editor's document.
        editor->editFrame()->evaluateJavaScript(QStringLiteral("document.title='Upraveno';"));
        auto *ok = editor->findChild<QPushButton *>(QStringLiteral("butOK"));
        const QString failed = clickAt(ok, ok->rect().center());
        if (!failed.isEmpty())
            return failed;
        // The source is read back after the editor has closed, so the click on OK has been dealt
        // with by then.
        return vqtest::waitUntil([&]() { return !editor->isVisible(); }) ? QString()
                                                                           : QStringLiteral("the editor stays open");
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString saved = readBack(QStringLiteral("select src from items where id = %1;").arg(id));
    int from = 0;
    // Each search starts behind the previous match, so the parts must appear in the listed order
    // and cannot overlap. The articles idPar1, idPar2 and idPar3 in the wrong order would fail.
    for (const QString &part : parts) {
        const int at = saved.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" in ") + saved));
        from = at + part.size();
    }
    for (const QString &part : absent)
        QVERIFY2(!saved.contains(part), qPrintable(part + QStringLiteral(" in ") + saved));

    // Opened again, the stored text is edited in its editing form.
    if (saved.contains(QStringLiteral("idPar"))) {
        // Only the row with page breaks stores idPar, which is why the expected text below is
        // fixed. The editor is built without being shown, since only its document is read.
        vq::HtmlEdit again(saved, vq::HtmlEdit::isPlainText(saved));
        // The articles must be gone and the markers back between the parts: three articles give
        // two markers, with none after the last part.
        QCOMPARE(again.editFrame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString(),
                 QStringLiteral("<div>a</div><div>[PAGEBREAK]</div><div>b</div><div>[PAGEBREAK]</div><div>c</div>"));
    }
}

// The source has no markup at all, which makes the editor open it as plain text.
void TstHtmlEditXvfb::plainTextHasNoToolRow()
{
    const int id = addText(QStringLiteral("jen text"));
    QVERIFY(id > 0);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QStringList visible;
    const QString problem = editWith(item, [&](vq::HtmlEdit *editor) -> QString {
        // The names are collected instead of stopping at the first, so one run reports each
        // control that is wrong. A control that is not found is listed too, otherwise a renamed
        // one would pass as hidden.
        for (const char *name : {"fontPrev", "fontFamily", "styles", "fontBold", "alignLeft", "insLink",
                                 "selSymBut", "fontSizeSpin"}) {
            auto *widget = editor->findChild<QWidget *>(QLatin1String(name));
            if (!widget || widget->isVisible())
                visible << QLatin1String(name);
        }
        // The text itself still has to be editable, so here the web view being hidden is the
        // problem.
        if (!editor->editWebView()->isVisible())
            visible << QStringLiteral("editView hidden");
        auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("butCancel"));
        const QString failed = clickAt(cancel, cancel->rect().center());
        if (!failed.isEmpty())
            return failed;
        return vqtest::waitUntil([&]() { return !editor->isVisible(); }) ? QString()
                                                                           : QStringLiteral("the editor stays open");
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(visible.isEmpty(), qPrintable(visible.join(QLatin1Char(' '))));
}

// The first editor is given a known rectangle and cancelled, the stored setting is checked, and a
// second editor must then open with the same rectangle.
void TstHtmlEditXvfb::nextEditorOpensWhereTheLastClosed()
{
    const int id = addText(storedText);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QString problem = editWith(item, [&](vq::HtmlEdit *editor) -> QString {
        // The X window id in decimal, as xdotool takes it.
        const QString window = QString::number(editor->winId());
        QString failed;
        vqtest::runXdo({QStringLiteral("windowsize"), QStringLiteral("--sync"), window, QStringLiteral("700"),
                        QStringLiteral("400")},
                       &failed);
        if (failed.isEmpty())
            vqtest::runXdo({QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QStringLiteral("100"),
                            QStringLiteral("50")},
                           &failed);
        if (!failed.isEmpty())
            return failed;
        // xdotool waits for the X server, but Qt learns of the new geometry from events handled
        // later. Closing the editor before that could store the old rectangle.
        if (!vqtest::waitUntil([&]() { return editor->pos() == QPoint(100, 50) && editor->size() == QSize(700, 400); }))
            return vqtest::waitFailure("the editor moved and sized",
                                       QStringLiteral("%1,%2 %3x%4")
                                           .arg(editor->x())
                                           .arg(editor->y())
                                           .arg(editor->width())
                                           .arg(editor->height()));
        auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("butCancel"));
        failed = clickAt(cancel, cancel->rect().center());
        if (!failed.isEmpty())
            return failed;
        return vqtest::waitUntil([&]() { return !editor->isVisible(); }) ? QString()
                                                                           : QStringLiteral("the editor stays open");
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The form is x,y:widthxheight. The editor was left by Cancel, so the rectangle has to be kept
    // even when the text is not.
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("textEditGeom")).toString(), QStringLiteral("100,50:700x400"));

    QRect seen;
    // Nothing is moved here: the rectangle is read as soon as the editor is exposed, and the
    // editor is then closed.
    problem = editWith(item, [&](vq::HtmlEdit *editor) -> QString {
        seen = QRect(editor->pos(), editor->size());
        editor->reject();
        return QString();
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(seen, QRect(100, 50, 700, 400));
}

// The test class with its Q_OBJECT is defined in this source file, so the moc output has to be
// included below it.
QTEST_MAIN(TstHtmlEditXvfb)
#include "tst_htmledit_xvfb.moc"
