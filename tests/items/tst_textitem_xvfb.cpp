// Text items in the program's own window on a real X display: the title's
// styles colour the text on the screen, formulas are set by the MathJax copy
// beside the program without a download, Ctrl+Shift+O shows the positioned
// words, the wheel turns the page over text, and the property dialog, the
// split into words and the text editor write the rows read back with sqlite3.
// A text the page only shows has no web page of its own and shows what its
// own page would; a click on its link, an edit or the mouse over it gives it
// one.
// A text longer than the program reads (64 MiB), stored by another program,
// stays byte for byte as it was through every writer the window offers; a
// copy holds it whole or names it as left out (Ctrl+C, Ctrl+V among them).
// An untouched edit leaves a text as it was, its formulas drawn or not.
#include "HtmlEditPage.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "FormChild.h"

#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "dialogs/BatchPageEdit.h"
#include "dialogs/RadioButtonsDialog.h"
#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"
#include "items/ChangeStyle.h"
#include "items/GraphicsWebViewOpt.h"
#include "interchange/CopyPageItems.h"
#include "items/TextItem.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/ShowItemDetail.h"
#include "player/previews/InsertIntoPage.h"
#include "props/PropPanel.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/PageDrop.h"
#include "scene/VarnelScene.h"
#include "script/CyclicItems.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDateTimeEdit>
#include <QDir>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsWebView>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>

namespace {

// Compares the red, green and blue channels one by one and leaves alpha out. With tolerance 40 and
// pure red asked for, a pixel of 220, 30, 10 counts, as its differences are 35, 30 and 10, while
// 200, 0, 0 is 55 away in red and does not. The tolerance takes in some of the smoothed edge
// pixels of letters. An empty picture gives 0, so a caller that waits for a minimum goes on
// waiting.
int nearColourPixels(const QImage &shot, const QColor &color, int tolerance)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= tolerance && qAbs(c.green() - color.green()) <= tolerance
                && qAbs(c.blue() - color.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// The formulas of an edit page that the renderer has drawn, -1 while it
// still works on one.
const char drawnFormulas[] =
    "(function(){var s=document.getElementsByTagName('script'),n=0;"
    "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0&&s[i].id.indexOf('MathJax-Element-')==0)n++;"
    "var p=document.getElementsByClassName('MathJax_Preview');"
    "for(var i=0;i<p.length;i++)if(p[i].firstChild)return -1;"
    "return document.getElementsByClassName('MathJax').length?n:-1;})()";

// Shared by the split, edit and unchanged edit tests. The size in points matters to the split:
// with it the second word is expected 6 pixels over the end of the first, while the same words
// without a size are expected side by side.
const QString twoWords12pt =
    QStringLiteral("<html><body><p><span style=\"font-size: 12pt;\">Dobrý den</span></p></body></html>");

// The text of 68 MiB made by SQLite itself, longer than the 64 MiB the
// program reads: four bytes for each zero byte.
const char unreadTextSql[] = "'<p>' || replace(hex(zeroblob(?)), '00', 'slov') || '</p>'";
// 17 * 1024 * 1024 is 17825792 zero bytes. hex() writes each as 00 and replace() turns each pair
// into the four letters slov, which makes 71303168 characters, and the paragraph tags add 7. The
// limit of 64 MiB is 67108864, so the text is over it by about 4 MiB. Binding the number keeps the
// statement short, and the test never builds the text itself.
const int unreadTextZeros = 17 * 1024 * 1024;
// The object manager is filtered by this word. The long text carries it in its name and the
// companion in its source, so both are found, although the source of the long text does not hold
// the word.
const QString unreadSearch = QStringLiteral("zvláštní");

// What the user is told: an edit refused, or items a change of many passed.
QString refusedText(int id)
{
    // Expected when one edit of the text is asked for and turned down. The three messages here
    // share the words that name the item and say it is longer, and unreadTextStaysAsItWas counts
    // the shown requests that hold them, so a change of wording has to be made in that search too.
    return QStringLiteral("Text položky %1 je delší než 64 MB a program ho nenačetl; nelze ho změnit a zůstává, "
                          "jak byl.")
        .arg(id);
}

// Expected when a change or a copy of many items passes the long one over and goes on with the
// rest. Besides the bulk writers, the copy test compares it with the whole list of messages about
// the 64 MB limit.
QString leftText(int id)
{
    return QStringLiteral("Text položky %1 je delší než 64 MB a program ho nenačetl; zůstal, jak byl.").arg(id);
}

// Expected from the text's own menu entry for copying, where the message also promises that the
// clipboard keeps what it held; copyTextOfItsMenu checks that promise beside the wording.
QString notCopiedText(int id)
{
    return QStringLiteral("Text položky %1 je delší než 64 MB a program ho nenačetl; nelze ho zkopírovat a schránka "
                          "zůstává, jak byla.")
        .arg(id);
}

// Takes the addresses the desktop would open.
class DesktopOpens : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls the handler by its name, which pageWhenReached passes as the string
    // "open". It therefore has to stay a slot of a class with Q_OBJECT, and renaming it means
    // changing that string as well, since no compiler checks the two against each other.
    void open(const QUrl &url) { opened << url; }
};

// Styles that colour and size the texts of a page.
const QString blueStyles = QStringLiteral(".modra { color: #0000ff; font-size: 20pt; }");

} // namespace

// The tests share one window and one title, so what a test leaves behind is what the next one
// finds. Qt Test runs the slots in the order declared here and calls init before every data row.
// The three tests on the text too long to read come last, and each row of them starts with
// restoreUnreadText, because an earlier row may have changed the text.
class TestTextItemXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void stylesColourTheText();
    void formulaRendersOffline();
    void positionedTextShortcut_data();
    void positionedTextShortcut();
    void wheelOverText_data();
    void wheelOverText();
    void propertyDialog_data();
    void propertyDialog();
    void splitWords_data();
    void splitWords();
    void editText();
    void unchangedEditKeepsTheText_data();
    void unchangedEditKeepsTheText();
    void typedIntoFormulaTextIsStored();
    void pageOnlyWhenNeeded_data();
    void pageOnlyWhenNeeded();
    void ownPageFromWhatTheTextDoes_data();
    void ownPageFromWhatTheTextDoes();
    void longTextShowsAsItsDocument_data();
    void longTextShowsAsItsDocument();
    void longTextStaysInTheTitle_data();
    void longTextStaysInTheTitle();
    void longTextLeavesThePageWhole_data();
    void longTextLeavesThePageWhole();
    void pageWhenReached_data();
    void pageWhenReached();
    void unreadTextStaysAsItWas_data();
    void unreadTextStaysAsItWas();
    void unreadTextIsCopiedWholeOrLeftOut_data();
    void unreadTextIsCopiedWholeOrLeftOut();
    void copyTextOfItsMenu_data();
    void copyTextOfItsMenu();

private:
    // Left at their defaults, src2 is stored as NULL and the text stands at 100, 100 with a width
    // of 300. propertyDialog and editText count on that 300 when they work out the positioned
    // words they expect, and splitWords on the place of the text, so a changed default changes
    // their expected values.
    int addText(const QString &src, const QString &src2 = QString(), int width = 300, int left = 100,
                int top = 100);
    // The pointer belongs to the scene and holds until the page is built again. A test that shows
    // another text, or the same one again, has to use the newer pointer.
    vq::TextItem *shownText(int id);
    // The title's folder as the address its texts name its files by.
    static QString titleFolderUrl();
    // The pointer away from the texts: under it a text takes its page.
    void pointerOffTexts();
    // The item's pixels in the page view, once the page view settled.
    QImage viewPixels(vq::TextItem *item);
    QAction *menuAction(vq::TextItem *item, const QString &text);
    // The selected item's frame handle at its right edge dragged to the
    // left with the mouse; what went wrong on the way.
    QString dragRightHandle(vq::TextItem *item, int distance);
    // Gives the columns as the saved file holds them, split at the bar that the sqlite3 tool puts
    // between them. A text column may hold a bar or a line break itself, so the callers ask for
    // hex() of it or join the parts again.
    QStringList row(int id, const QString &columns);
    // Length and digests of the text columns of the row in the file, as the
    // sqlite3 tool reads them.
    QString storedText(const QString &file, int id);
    // The long text stored again when a writer changed it.
    bool restoreUnreadText();
    // What storedText last read of the long text in the title; emptied once
    // a row may change it.
    QString unreadLastRead;
    void showPageOf(int pageId);
    vq::ShowMediaList *objectManager();
    // The row of the item on the object manager's page shown, -1 when it is
    // not listed.
    int objectManagerSlot(vq::ShowMediaList *list, int itemId);
    // Runs the writer the way the user does; what went wrong on the way.
    QString runWriter(const QString &writer, vqtest::ModalAnswerer &answers);
    // Queues its answers and then starts the synchronisation, so answers must have nothing left
    // waiting that another question should get. Empty when the file is there afterwards, otherwise
    // a sentence for the failure message.
    QString exportTitle(const QString &path, vqtest::ModalAnswerer &answers);
    // Runs the copy the way its window does; what went wrong on the way.
    QString runCopy(const QString &copy, const QString &otherFile);
    // Ctrl+C and Ctrl+V in the page view of the long text, selected alone
    // or with the whole page (Ctrl+A); what went wrong on the way.
    QString pasteWithKeys(bool wholePage);

    // Stands in for the servers the program downloads from. formulaRendersOffline reads the list
    // of its requests to prove that none was made, which works only while the addresses set in
    // initTestCase point here.
    vqtest::LoopbackHttpServer server;
    // The blinking picture as a data address.
    QString blinkingGif;
    // The page after page 1. The wheel test expects to land on it, and the copy tests use it as
    // the target, so it has to stay second in the title.
    int secondPage = 12;
    // A page of its own holds the text too long to read, and a short text
    // with the same word for the replacement.
    int unreadPage = 13;
    // Both ids stay -1 until initTestCase has stored the rows. The companion is stored second and
    // so has the higher id, and pasteWithKeys looks for pasted copies above it.
    int unreadId = -1;
    int companionId = -1;
    QString unreadStored;
    // Numbers the export folders. The exported file has to keep the title's own file name, so two
    // exports can only be told apart by their folder; raised before use, the first one is export1.
    int exports = 0;
};

// The order matters here: the server addresses are set before the window opens, the files go into
// the title's folder once the title is open, the pages exist before the texts that stand on them,
// and the digest of the long text is taken last, after the commit. A failed check here makes Qt
// Test skip the tests.
void TestTextItemXvfb::initTestCase()
{
    QVERIFY(server.listen());
    // Every address the program downloads from points at the test's server.
    for (const char *key : {"dataDownloadServer", "documentsServer", "documentsMirror", "photodb_root"})
        vq::settingsStore()->setValue(QLatin1String(key), server.url(QStringLiteral("/")).toString());
    QVERIFY(openTitleWindow(QStringLiteral("texty"), QStringLiteral("Texty")));
    // The MathJax copy laid out by the build stands beside the program.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    // Checked early with the folder in the message: without the MathJax copy the formula tests
    // would only run into their time limits, and the reason would be hard to see. An unset
    // FOLVEX_BUILD_DIR ends here as well, since the path would then start at the root.
    QVERIFY2(QFileInfo::exists(build + QStringLiteral("/mathjax/MathJax.js")), qPrintable(build));
    vq::titlecontext::appFolder = build + QStringLiteral("/app");
    // Put back to 0 because the window was opened before the program's folder was set, so that
    // whatever was noted about the MathJax copy until then does not count.
    window->mathJaxState = 0;
    // The title's picture, a green field.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    const QString folder = vq::titlecontext::docFolder();
    QVERIFY(QDir(folder).mkpath(QStringLiteral("images")));
    QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("images/p.png"))));
    // The same for the one test that must see it asked for, not taken from
    // what the web engine holds from another page.
    QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("images/q.png"))));
    // A picture that blinks: red, then nothing, again and again; in the
    // title and as a data address.
    const QString gif = QDir(folder).filePath(QStringLiteral("images/blik.gif"));
    QProcess convert;
    // The two frames stand 20 hundredths of a second each and the loop count 0 repeats them
    // without end. Disposal to the background clears the red before the empty frame is drawn;
    // without it the red would stay on the screen and the picture would never blink. The tool
    // comes from ImageMagick, and when it cannot be started the wait below fails.
    convert.start(QStringLiteral("convert"),
                  {QStringLiteral("-delay"), QStringLiteral("20"), QStringLiteral("-dispose"),
                   QStringLiteral("Background"), QStringLiteral("-size"), QStringLiteral("60x40"),
                   QStringLiteral("xc:red"), QStringLiteral("-size"), QStringLiteral("60x40"),
                   QStringLiteral("xc:none"), QStringLiteral("-loop"), QStringLiteral("0"), gif});
    QVERIFY(convert.waitForFinished(vqtest::waitMs) && convert.exitCode() == 0);
    QFile gifFile(gif);
    QVERIFY(gifFile.open(QIODevice::ReadOnly));
    // The bytes are kept as base64, whose letters need no quoting inside url() or an attribute and
    // hold no percent sign, so filling in the other placeholder of a test text cannot touch them.
    blinkingGif = QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(gifFile.readAll().toBase64());
    QVERIFY(vqtest::addPage(secondPage, 2, 0, false, QString()));
    QVERIFY(vqtest::addPage(unreadPage, 3, 0, false, QString()));
    // The pages were added as rows behind the open title, so it reads its pages again before any
    // test turns to page 12 or 13.
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->commitChanges());

    QElapsedTimer clock;
    clock.start();
    // The long text has positioned words of its own and the word of the
    // search in its name; it is the user's, last changed yesterday.
    unreadId = vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                              "src2, name, created_by, updated_on) values(?, 'text', 50, 50, 400, "
                                              "100, 65, %1, '<div style=\"position: absolute\">slov</div>', ?, "
                                              "'ucitel', datetime('now', '-1 day'))")
                                   .arg(QLatin1String(unreadTextSql)),
                               QVariantList{unreadPage, unreadTextZeros, QString(unreadSearch + QStringLiteral(" text"))});
    companionId = vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                                 "src, created_by, updated_on) values(?, 'text', 50, 300, 300, 40, "
                                                 "65, ?, 'ucitel', datetime('now', '-1 day'))"),
                                  QVariantList{unreadPage, QStringLiteral("<p>%1 slovo</p>").arg(unreadSearch)});
    QVERIFY(unreadId > 0 && companionId > 0);
    QVERIFY(vq::openTitle->commitChanges());
    // The reference for every later comparison: a length and two digests stand for 68 MiB, so the
    // tests never hold or print the text. It is taken after the commit because the sqlite3 tool
    // reads the file and sees nothing of an open transaction.
    unreadStored = storedText(titlePath, unreadId);
    // The rows before those of the long text may change it: the first of
    // them looks.
    unreadLastRead.clear();
    // The first part is the length of the text. If the tool failed, the string starts with its
    // error instead, the number reads as 0, and the check below fails with that error as its
    // message.
    const qint64 length = unreadStored.section(QLatin1Char(' '), 0, 0).toLongLong();
    QVERIFY2(length > qint64(64) * 1024 * 1024, qPrintable(unreadStored));
    qInfo("a text of %lld bytes stored in %lld ms", length, qint64(clock.elapsed()));
}

// Brings the rows back to page 1 and to a split that asks first, whatever the previous row left.
// The page is built again only when another one was active; shownText builds it anyway for the
// texts it looks up.
void TestTextItemXvfb::init()
{
    if (vq::openTitle->activePageId() != 1) {
        vq::openTitle->setActivePage(1);
        window->resetActivePage(false);
    }
    vq::prefs.setFlag(vq::PrefFlag::suppressConfirmSplit2Words, false);
}

// Writes the row directly and not through the window, so the scene knows nothing of it until
// shownText builds the page again. Gives the new id, or -1 when the insert or the commit fails;
// the commit is needed for the sqlite3 tool to see the row.
int TestTextItemXvfb::addText(const QString &src, const QString &src2, int width, int left, int top)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, src2, angle, "
                                 "created_by) values(1, 'text', ?, ?, ?, 40, 65, ?, ?, 0, 'ucitel')"));
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(src);
    // A null string variant stores NULL. An empty string would be a stored value, which the
    // database tells apart from a missing one, so a text without positioned words gets a real
    // NULL.
    query.addBindValue(src2.isEmpty() ? QVariant(QVariant::String) : QVariant(src2));
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    return vq::openTitle->commitChanges() ? id : -1;
}

// Builds the page again so that rows written by SQL appear, then waits for the item to load and
// for the zoom to be 1. At that zoom one unit of the scene is one pixel of the view, which the
// tests that count or compare pixels rely on. Every call makes earlier item pointers useless.
vq::TextItem *TestTextItemXvfb::shownText(int id)
{
    window->resetActivePage(false);
    trigger("actionZoom100");
    vq::TextItem *item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        // Looked up afresh at every try, as the page may still be changing its items. An id that
        // is missing, or that belongs to an item of another type, gives null and the wait goes on.
        item = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id));
        return item && !item->isLoading && window->view()->transform().m11() == 1.0;
    });
    // Running out of time is only a warning, and the return value then tells the cases apart: null
    // when the text is not on the page, the item itself when it is there but still loading.
    // Callers check for null, and a text that did not finish shows up in their own checks.
    if (!shown)
        qWarning("text %d: %s", id, item ? "still loading" : "not on the page");
    if (item)
        window->view()->centerOn(item);
    return item;
}

QString TestTextItemXvfb::titleFolderUrl()
{
    // Made absolute first, because a file address built from a relative path would be resolved
    // against the page it stands in.
    return QUrl::fromLocalFile(QDir(vq::titlecontext::docFolder()).absolutePath()).toString();
}

// Compares the whole label, dots included, so the Czech texts in the callers have to match the
// menu letter for letter. Null when no entry matches; the callers check it before they trigger
// anything.
QAction *TestTextItemXvfb::menuAction(vq::TextItem *item, const QString &text)
{
    for (QAction *action : item->contextMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QStringList TestTextItemXvfb::row(int id, const QString &columns)
{
    return readBack(QStringLiteral("select %1 from items where id = %2;").arg(columns).arg(id))
        .split(QLatin1Char('|'));
}

// The first line has the class coloured by the title and the second has none, so the test needs
// both red and black: red alone could come from a style that reached every paragraph. The full
// block characters at 40 points give solid areas well above the 400 pixels asked for.
void TestTextItemXvfb::stylesColourTheText()
{
    vq::openTitle->setDocumentStyles(QStringLiteral(".cervena { color: #ff0000; }"));
    QVERIFY(vq::openTitle->commitChanges());
    const int id = addText(QStringLiteral("<html><body><p class=\"cervena\" style=\"font-size:40pt\">███</p>"
                                          "<p style=\"font-size:40pt\">███</p></body></html>"));
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QImage shot;
    int red = 0;
    int black = 0;
    // Grabs the item's rectangle anew at each try and leaves the counts in the outer variables, so
    // that the failure message can tell what was last seen. Both colours have to be there in one
    // and the same picture.
    const auto looked = [&]() {
        QWidget *viewport = window->view()->viewport();
        const QRect box = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
        shot = viewport->grab(box).toImage().convertToFormat(QImage::Format_ARGB32);
        red = nearColourPixels(shot, QColor(255, 0, 0), 40);
        black = nearColourPixels(shot, QColor(0, 0, 0), 40);
        return red > 400 && black > 400;
    };
    if (!vqtest::waitUntil(looked))
        QFAIL(qPrintable(vqtest::waitFailure("red and black text on the screen",
                                             QStringLiteral("red %1, black %2 in %3 x %4")
                                                 .arg(red)
                                                 .arg(black)
                                                 .arg(shot.width())
                                                 .arg(shot.height()))));
    // The styles belong to the title all tests share, so they are emptied again before the next
    // text is made.
    vq::openTitle->setDocumentStyles(QString());
    QVERIFY(vq::openTitle->commitChanges());
}

void TestTextItemXvfb::formulaRendersOffline()
{
    const int id = addText(QStringLiteral("<html><body><p style=\"font-size:20pt\">Vzorec "
                                          "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math></p></body></html>"));
    vqtest::ModalAnswerer answers;
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    // Looks for the elements MathJax puts into the document once it has set a formula. Asking the
    // item for its page here is harmless to the test, as a text with a formula has a page of its
    // own from the start.
    const auto typeset = [&]() {
        return item->page()->mainFrame()
            ->evaluateJavaScript(QStringLiteral("document.querySelectorAll('span.MathJax, div.MathJax_Display').length"))
            .toInt()
            > 0;
    };
    if (!vqtest::waitUntil(typeset))
        QFAIL(qPrintable(vqtest::waitFailure(
            "the formula set by MathJax",
            item->page()->mainFrame()
                ->evaluateJavaScript(QStringLiteral("(window.MathJax ? 'MathJax; ' : 'no MathJax; ') + "
                                                    "document.body.innerHTML"))
                .toString()
                .left(1000))));
    // A formula on the screen is not enough: no dialog may have come up, and no request may have
    // reached the test's server, which is where a download would have gone.
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QVERIFY2(server.requests().isEmpty(), server.requests().isEmpty() ? "" : server.requests().first().path.constData());
}

void TestTextItemXvfb::positionedTextShortcut_data()
{
    QTest::addColumn<QString>("src2");
    QTest::addColumn<QString>("shownWithShortcut");
    QTest::newRow("src2 is shown") << "<html><body><p>druhý</p></body></html>" << "druhý";
    QTest::newRow("an empty src2 leaves src") << "" << "první";
}

// The text is shown three times: as stored, with the shortcut switched on, and with it off again.
// For the row without positioned words the text expected in the middle is the plain one, so an
// empty src2 must not leave the item blank.
void TestTextItemXvfb::positionedTextShortcut()
{
    QFETCH(QString, src2);
    QFETCH(QString, shownWithShortcut);
    const int id = addText(QStringLiteral("<html><body><p>první</p></body></html>"), src2);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(), QStringLiteral("první"));
    QAction *action = window->formAction("actionSrc2");
    QVERIFY(action);
    action->setEnabled(true);
    // Switching the action may build the items of the page anew, so the item is looked up at each
    // try and the outer pointer is updated with it; the failure message reads that pointer.
    const auto shows = [&](const QString &text) {
        return vqtest::waitUntil([&]() {
            item = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id));
            return item && item->page()->mainFrame()->toPlainText().trimmed() == text;
        });
    };
    // The shortcut pressed in the active main window.
    const auto pressShortcut = [&]() {
        action->setVisible(true);
        action->setEnabled(true);
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->view()->viewport(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        // Qt delivers a shortcut only to the active window and only for an action that is visible
        // and enabled, which is why all three are set before each press. The result says whether
        // the window was still active after the key, so that lost focus is not taken for a broken
        // shortcut.
        return QApplication::activeWindow() == window;
    };
    QVERIFY(pressShortcut());
    VQ_WAIT_VERIFY(action->isChecked(), QStringLiteral("the action stays unchecked"));
    QVERIFY2(shows(shownWithShortcut), qPrintable(item ? item->page()->mainFrame()->toPlainText() : QString()));
    QVERIFY(pressShortcut());
    VQ_WAIT_VERIFY(!action->isChecked(), QStringLiteral("the action stays checked"));
    QVERIFY(shows(QStringLiteral("první")));
}

void TestTextItemXvfb::wheelOverText_data()
{
    QTest::addColumn<bool>("scrollable");
    QTest::newRow("text that cannot scroll turns the page") << false;
    QTest::newRow("a page that scrolls keeps the page") << true;
}

// A text that cannot scroll has to leave the wheel to the page view, which turns from page 1 to
// page 12. A web item with content higher than itself has to take the wheel for its own scrolling
// and leave page 1 where it is.
void TestTextItemXvfb::wheelOverText()
{
    QFETCH(bool, scrollable);
    const int id = addText(QStringLiteral("<html><body><p>Kolečko</p></body></html>"));
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    trigger("actionFitToView");
    vq::VarnelView *view = window->view();
    // The fitted page must leave no scroll bars, otherwise the wheel could move the view instead
    // of turning the page, and the first row would prove nothing.
    VQ_WAIT_VERIFY(!view->verticalScrollBar()->isVisible() && !view->horizontalScrollBar()->isVisible(),
                   QStringLiteral("scroll bars shown"));
    QGraphicsItem *target = item;
    vq::GraphicsWebViewOpt *scroller = nullptr;
    if (scrollable) {
        scroller = new vq::GraphicsWebViewOpt(view, false);
        scroller->resize(200, 100);
        scroller->setPos(400, 300);
        scroller->setZValue(100);
        // The spy is there before the content is set, since the load may end inside setHtml. The
        // check below therefore accepts a signal already counted and waits only when there is none
        // yet.
        QSignalSpy loaded(scroller, &QGraphicsWebView::loadFinished);
        scroller->setHtml(QStringLiteral("<div style='height:3000px'>dlouhá stránka</div>"));
        QVERIFY(loaded.count() > 0 || loaded.wait(vqtest::waitMs));
        window->pageScene()->addItem(scroller);
        target = scroller;
    }
    const QPoint at = view->mapFromScene(target->sceneBoundingRect().center());
    // An angle of -120 is one notch of a usual wheel turned towards the user, that is down: the
    // next page, or further down in the scrolled content. The position is given for the view and
    // for the screen, as a real event carries both.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    if (scrollable) {
        QCoreApplication::processEvents();
        QCOMPARE(vq::openTitle->activePageId(), 1);
        QVERIFY(scroller->page()->mainFrame()->scrollPosition().y() > 0);
        // removeItem hands the item back to the caller, so the test deletes it; left in the scene
        // it would lie over the texts of later tests.
        window->pageScene()->removeItem(scroller);
        delete scroller;
    } else {
        // Waited for rather than compared at once, because the turn need not be finished when
        // sendEvent returns. The scrolling row instead handles the waiting events once and then
        // checks that the page has not moved.
        VQ_WAIT_VERIFY(vq::openTitle->activePageId() == secondPage,
                       QStringLiteral("page %1").arg(vq::openTitle->activePageId()));
    }
}

// The numbers in a row are what the user types, with 0 for a field left alone, and changed lists
// the columns that may differ afterwards. The list is compared in order, so it has to follow the
// order of the columns in the test below.
void TestTextItemXvfb::propertyDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("newLeft");    // 0: unchanged
    QTest::addColumn<int>("newWidth");   // 0: unchanged
    QTest::addColumn<bool>("withSrc2");
    QTest::addColumn<QStringList>("changed");   // columns that differ afterwards
    QTest::addColumn<bool>("ignoreMove");
    QTest::newRow("moving only") << true << 150 << 0 << true << QStringList{"left", "top"} << false;
    QTest::newRow("moving an item whose position is not saved") << true << 150 << 0 << true << QStringList{}
                                                                << true;
    QTest::newRow("a new width with a stored src2") << true << 0 << 180 << true
                                                    << QStringList{"width", "height", "src2"} << false;
    QTest::newRow("a new width without src2") << true << 0 << 180 << false << QStringList{"width", "height"}
                                              << false;
    QTest::newRow("Escape writes nothing") << false << 150 << 180 << true << QStringList{} << false;
}

// Reads the row before and after the dialog and compares it column by column, so a column written
// by mistake is found as surely as one that was not written. The row is first given the height the
// text really has; otherwise a corrected height would show up as a change in the rows that only
// move the item.
void TestTextItemXvfb::propertyDialog()
{
    QFETCH(bool, accept);
    QFETCH(int, newLeft);
    QFETCH(int, newWidth);
    QFETCH(bool, withSrc2);
    QFETCH(QStringList, changed);
    QFETCH(bool, ignoreMove);
    const QString src = QStringLiteral("<html><body><p style=\"font-size:14pt\">Jedna dvě tři čtyři pět šest sedm "
                                       "osm devět deset</p></body></html>");
    // The stored positioned words are laid out for 300, the width addText gives, so only a new
    // width can make them out of date. The row without them must end without them too, as the
    // program is not to invent them.
    const int id = addText(src, withSrc2 ? vq::VarnelFile::getSrc2(300, src) : QString());
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    // The row holds the height the text is shown at, as after any edit.
    QVERIFY(vqtest::execSql(QStringLiteral("update items set height = ?, ignore_move = ? where id = ?;"),
                            {qRound(item->boundingRect().height()), ignoreMove ? 1 : 0, id})
            >= 0);
    QVERIFY(vq::openTitle->commitChanges());
    // updated_on stands last on purpose: the loop further down stops before it, since any accepted
    // change may set it. The text columns are read as hex, because their content could hold the
    // bar the values are split at.
    const QStringList columns{"left", "top", "width", "height", "hex(src2)", "angle", "layer", "snap_mark",
                              "snap_target", "snap_accept", "snap_revoke", "hex(src)", "updated_on"};
    const QStringList before = row(id, columns.join(QLatin1Char(',')));
    QCOMPARE(before.size(), columns.size());

    vqtest::ModalAnswerer answers;
    // The answer is queued before the menu entry is triggered, since a modal dialog keeps
    // trigger() from returning until it is closed. A result of 0 stands for Escape, and the fields
    // are filled in for that row too, so it proves that typed values are dropped.
    answers.pushDialog([&](QWidget *dialog) {
        if (newLeft)
            vqtest::formChild<QSpinBox>(dialog, "left")->setValue(newLeft);
        if (newLeft)
            vqtest::formChild<QSpinBox>(dialog, "top")->setValue(120);
        if (newWidth)
            vqtest::formChild<QSpinBox>(dialog, "width")->setValue(newWidth);
        return accept ? 1 : 0;
    });
    QAction *properties = menuAction(item, QStringLiteral("Vlastnosti..."));
    QVERIFY(properties);
    properties->trigger();
    QCOMPARE(answers.shown().size(), 1);

    const QStringList after = row(id, columns.join(QLatin1Char(',')));
    QStringList differing;
    // Example for the width row with positioned words: width goes from 300 to 180, and height and
    // hex(src2) differ as well. The wrapper is cut from the name, so the list reads width, height,
    // src2 and equals the expected one.
    for (int i = 0; i < columns.size() - 1; ++i)
        if (before.at(i) != after.at(i))
            differing << QString(columns.at(i)).remove(QStringLiteral("hex(")).remove(QLatin1Char(')'));
    QCOMPARE(differing, changed);
    // Only a cancelled dialog must leave the time of the last change alone; for the accepted rows
    // nothing is said about it.
    if (!accept)
        QCOMPARE(after.last(), before.last());
    if (changed.contains(QStringLiteral("src2"))) {
        // The words are laid out here by the same function for the new width of 180 and compared
        // as hex in upper case, which is how SQLite writes it. The item in memory is checked as
        // well, as it could keep the old words while the row is right.
        QCOMPARE(after.at(4), QString::fromLatin1(vq::VarnelFile::getSrc2(newWidth, src).toUtf8().toHex().toUpper()));
        QCOMPARE(item->src2, vq::VarnelFile::getSrc2(newWidth, src));
    }
    if (newWidth && accept)
        QCOMPARE(after.at(3).toInt(), qRound(item->boundingRect().height()));
}

// secondTop tells two layouts apart: -1 means that the second word stands on the line of the
// first, any other value is its top on a line of its own. Where no words are made, secondTop and
// overlap are not looked at.
void TestTextItemXvfb::splitWords_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("answer");     // 0: no question expected
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("preferenceBefore");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("secondTop");  // -1: the second word follows on the line
    QTest::addColumn<bool>("preferenceAfter");
    QTest::addColumn<int>("overlap");    // of the second word over the first
    const QString divs = QStringLiteral("<html><body><div><span style=\"font-size: 12pt;\">Jedna</span></div>"
                                        "<div><span style=\"font-size: 12pt;\">Dva</span></div></body></html>");
    QTest::newRow("one line of two words in 12 pt") << twoWords12pt << int(QMessageBox::Yes) << false << false << 2
                                                    << -1 << false << 6;
    // Each div is a line, so the second word goes back to the left edge of 400 and down to 19, and
    // no overlap is taken off, although the size is the same 12 points as in the row above.
    QTest::newRow("two plain div paragraphs") << divs << int(QMessageBox::Yes) << false << false << 2 << 19
                                              << false << 0;
    QTest::newRow("No changes nothing") << twoWords12pt << int(QMessageBox::No) << false << false << 0 << -1
                                        << false << 0;
    // Ticking the box is remembered even though the answer is No: the text stays unsplit, yet the
    // next split would no longer ask. The row after it starts from that state.
    QTest::newRow("the ticked box sets preference 22") << twoWords12pt << int(QMessageBox::No) << true << false
                                                       << 0 << -1 << true << 0;
    QTest::newRow("preference 22 asks nothing") << twoWords12pt << 0 << false << true << 2 << -1 << true << 6;
    QTest::newRow("without a size in points no overlap")
        << QStringLiteral("<html><body><p>Dobrý den</p></body></html>") << int(QMessageBox::Yes) << false << false
        << 2 << -1 << false << 0;
    QTest::newRow("a line break between blanks makes no word")
        << QStringLiteral("<html><body><p><span style=\"font-size: 12pt;\">Dobrý <br> den</span></p></body></html>")
        << int(QMessageBox::Yes) << false << false << 2 << -1 << false << 6;
}

// Runs the split from the item's menu, then reads the new rows from the file. The source has the
// highest id when the split starts, so the rows above that id are the words, in the order in which
// they were made.
void TestTextItemXvfb::splitWords()
{
    QFETCH(QString, src);
    QFETCH(int, answer);
    QFETCH(bool, tick);
    QFETCH(bool, preferenceBefore);
    QFETCH(int, words);
    QFETCH(int, secondTop);
    QFETCH(bool, preferenceAfter);
    QFETCH(int, overlap);
    vq::prefs.setFlag(vq::PrefFlag::suppressConfirmSplit2Words, preferenceBefore);
    const int id = addText(src);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answers;
    // With an answer of 0 nothing is queued, and the check on the number of shown requests proves
    // that no question came. The tick belongs to the same answer as the button.
    if (answer)
        answers.push(QMessageBox::StandardButton(answer), tick);
    QAction *split = menuAction(item, QStringLiteral("Rozdělit na slova"));
    QVERIFY(split);
    split->trigger();
    QCOMPARE(answers.shown().size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(answers.last().title, QStringLiteral("Potvrzení"));
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu rozdělit na slova?"));
    }
    // Checked before the rows that make no words leave the test, because the one that answers No
    // with the box ticked is all about this flag.
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::suppressConfirmSplit2Words), preferenceAfter);

    const QStringList rows = readBack(QStringLiteral("select left, top, width, created_by from items "
                                                     "where pg_id = 1 and id > %1 order by id;")
                                          .arg(id))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), words);
    if (words == 0)
        return;
    const QStringList first = rows.at(0).split(QLatin1Char('|'));
    const QStringList second = rows.at(1).split(QLatin1Char('|'));
    // 400 equals the source's left of 100 plus its width of 300, so the words stand clear of the
    // source. Their tops count from 0 and not from the source's top of 100.
    QCOMPARE(first.at(0).toInt(), 400);
    QCOMPARE(first.at(1).toInt(), 0);
    QCOMPARE(first.at(3), QStringLiteral("ucitel"));
    QVERIFY(first.at(2).toInt() > 10);
    if (secondTop < 0) {
        // The second word starts where the first ends, less the overlap: with a first word 40 wide
        // and an overlap of 6 that is 400 + 40 - 6 = 434. The width is read from the row, since it
        // depends on the installed fonts.
        QCOMPARE(second.at(0).toInt(), 400 + first.at(2).toInt() - overlap);
        QCOMPARE(second.at(1).toInt(), 0);
    } else {
        QCOMPARE(second.at(0).toInt(), 400);
        QCOMPARE(second.at(1).toInt(), secondTop);
    }
    // The new items stand selected on the page; the source item stays.
    int selected = 0;
    for (QGraphicsItem *graphics : window->pageScene()->selectedItems())
        if (dynamic_cast<vq::TextItem *>(graphics))
            ++selected;
    // The selection must hold the new words and nothing else, so a source left selected would make
    // the count one too high.
    QCOMPARE(selected, words);
    QVERIFY(window->pageScene()->getFileItemById(id));
}

// Takes one edit through the editor and checks the three places it must reach: the row with text,
// positioned words and size, the item's height, and the document on the screen.
void TestTextItemXvfb::editText()
{
    const int id = addText(twoWords12pt);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QString edited = QStringLiteral("<html><body><p style=\"font-size:18pt\">Upravený text na dva řádky "
                                    "položky</p></body></html>");
    vqtest::ModalAnswerer answers;
    // The lambda runs inside edit->trigger() and writes into edited, which it holds by reference.
    // A dialog that is not the editor is answered with 0, so nothing is stored and the checks
    // below fail.
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        editor->loadText(edited, false);
        // What the editor hands back is what the item stores.
        edited = editor->html();
        return 1;
    });
    QAction *edit = menuAction(item, QStringLiteral("Upravit text..."));
    QVERIFY(edit);
    edit->trigger();
    QCOMPARE(answers.shown().size(), 1);
    const QStringList saved = row(id, QStringLiteral("hex(src), hex(src2), width, height"));
    QCOMPARE(saved.size(), 4);
    // Compared with what the editor gave back and not with the text loaded into it, because the
    // editor may write the same document in other words.
    QCOMPARE(saved.at(0), QString::fromLatin1(edited.toUtf8().toHex().toUpper()));
    QCOMPARE(saved.at(1), QString::fromLatin1(vq::VarnelFile::getSrc2(300, edited).toUtf8().toHex().toUpper()));
    QCOMPARE(saved.at(2).toInt(), 300);
    QCOMPARE(saved.at(3).toInt(), qRound(item->boundingRect().height()));
    // addText stores a height of 40, so a larger one shows that the height was measured again for
    // the longer text in 18 points.
    QVERIFY(saved.at(3).toInt() > 40);
    QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(),
             QStringLiteral("Upravený text na dva řádky položky"));
}

void TestTextItemXvfb::unchangedEditKeepsTheText_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("formulas");   // the OK waits until the renderer has drawn them
    QTest::newRow("no font of its own") << QStringLiteral("<html><body><p>Dobrý den</p></body></html>") << 0;
    QTest::newRow("a size of its own") << twoWords12pt << 0;
    QTest::newRow("plain text") << QStringLiteral("Dobrý den") << 0;
    QTest::newRow("a formula")
        << QStringLiteral("<html><body><p>Obvod <math><mi>o</mi><mo>=</mo><mn>2</mn><mi>&pi;</mi><mi>r</mi></math>"
                          " kruhu</p></body></html>")
        << 1;
    // Here the OK may come while the formula is still being drawn, so the count is 0 and the test
    // does not wait. The expected result is the same as in the row above: the MathML as it was
    // stored.
    QTest::newRow("a formula, OK before the renderer draws it")
        << QStringLiteral("<html><body><p>Obvod <math><mi>o</mi><mo>=</mo><mn>2</mn><mi>&pi;</mi><mi>r</mi></math>"
                          " kruhu</p></body></html>")
        << 0;
    QTest::newRow("two formulas, one with a text of its own")
        << QStringLiteral("<html><body><div>a <math><msup><mi>x</mi><mn>2</mn></msup></math></div>"
                          "<div><math><mtext>jinak</mtext></math> b</div></body></html>")
        << 2;
}

// "Upravit text..." answered with OK, nothing changed: the stored text stays
// byte for byte, and with it the family the page shows it in.
void TestTextItemXvfb::unchangedEditKeepsTheText()
{
    QFETCH(QString, src);
    QFETCH(int, formulas);
    const int id = addText(src);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    // Positioned words and size belong to the comparison: an editor closed without a change must
    // not lay the text out anew either. For these texts src2 is NULL before, and it must not be
    // filled in.
    const QStringList before = row(id, QStringLiteral("hex(src), hex(src2), width, height"));
    vqtest::ModalAnswerer answers;
    // The OK comes when the user sees the text as it is: its formulas drawn.
    QString notDrawn;
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        // The script gives -1 while a preview still stands or nothing has been drawn, so an
        // unfinished document never equals the expected 1 or 2. For a text with two formulas a
        // first one drawn alone is not taken for the end.
        const auto drawn = [&]() {
            return editor->editFrame()->evaluateJavaScript(QLatin1String(drawnFormulas)).toInt() == formulas;
        };
        if (formulas > 0 && !vqtest::waitUntil(drawn)) {
            notDrawn = editor->editFrame()->toHtml();
            return 0;
        }
        return 1;
    });
    QAction *edit = menuAction(item, QStringLiteral("Upravit text..."));
    QVERIFY(edit);
    edit->trigger();
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY2(notDrawn.isEmpty(), qPrintable(QStringLiteral("the formulas were not drawn: ") + notDrawn));
    QCOMPARE(row(id, QStringLiteral("hex(src), hex(src2), width, height")), before);
}

// A letter typed into a text with a formula once the formula is drawn, then
// OK: the text is stored with the letter, its formula as MathML.
void TestTextItemXvfb::typedIntoFormulaTextIsStored()
{
    const int id = addText(QStringLiteral("<html><body><p>Obvod <math><mi>o</mi><mo>=</mo><mn>2</mn></math>"
                                          " kruhu</p></body></html>"));
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answers;
    QString notDrawn;
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        // The letter has to come after the drawing: the document then holds the elements of the
        // renderer as well as the source of the formula, and storing it means taking the former
        // out and turning the latter back into MathML.
        if (!vqtest::waitUntil([&]() {
                return editor->editFrame()->evaluateJavaScript(QLatin1String(drawnFormulas)).toInt() == 1;
            })) {
            notDrawn = editor->editFrame()->toHtml();
            return 0;
        }
        // Sent straight to the web view as a press and a release, so the test does not depend on
        // which window has the keyboard. The letter is expected before the first word, as nothing
        // moves the cursor from the start of the text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("N"));
        QApplication::sendEvent(editor->editWebView(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, Qt::NoModifier, QStringLiteral("N"));
        QApplication::sendEvent(editor->editWebView(), &release);
        QCoreApplication::processEvents();
        return 1;
    });
    QAction *edit = menuAction(item, QStringLiteral("Upravit text..."));
    QVERIFY(edit);
    edit->trigger();
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY2(notDrawn.isEmpty(), qPrintable(QStringLiteral("the formula was not drawn: ") + notDrawn));
    // row() splits at bars, so the parts are joined with the bar again and the source reads as it
    // is stored, even if it should hold one.
    const QString stored = row(id, QStringLiteral("src")).join(QLatin1Char('|'));
    QVERIFY2(stored.contains(QLatin1String("NObvod <math><mi>o</mi><mo>=</mo><mn>2</mn></math> kruhu")),
             qPrintable(stored));
    QVERIFY2(!stored.contains(QLatin1String("MathJax")), qPrintable(stored));
}

// Waits until the item is loaded and the page view is settled, then paints at once and takes the
// item's rectangle. The fixed format makes two such pictures comparable pixel by pixel. The result
// of the wait is not looked at; a picture taken too early shows in the caller's comparison.
QImage TestTextItemXvfb::viewPixels(vq::TextItem *item)
{
    QWidget *viewport = window->view()->viewport();
    vqtest::waitUntil([&]() { return !item->isLoading && window->varnelScene()->isPageSettled(); });
    viewport->repaint();
    const QRect box = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return viewport->grab(box).toImage().convertToFormat(QImage::Format_ARGB32);
}

// ownPage says whether the text needs a web page of its own as soon as it is shown. In these rows
// that holds for formulas, pictures, scripts, handlers, form fields, moving styles and timed
// reloads, while links and tables can be shown without. The last two rows guard the other side:
// styles that reach no element, and words that merely look like code.
void TestTextItemXvfb::pageOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("ownPage");
    QTest::newRow("text") << "<p class=\"modra\">Slovo slovo slovo slovo slovo</p>" << false;
    QTest::newRow("a link") << "<p class=\"modra\"><a href=\"https://www.example.org/\">odkaz</a> dál</p>" << false;
    QTest::newRow("a table") << "<table border=\"1\"><tr><td class=\"modra\">a</td><td>b</td></tr></table>"
                             << false;
    QTest::newRow("a formula") << "<p>x <math><mi>a</mi></math></p>" << true;
    QTest::newRow("a picture") << "<p><img src=\"%1/images/p.png\">a</p>" << true;
    QTest::newRow("a script") << "<p>a</p><script>document.body.style.color='red';</script>" << true;
    QTest::newRow("a handler") << "<p onclick=\"this.innerHTML='b'\">a</p>" << true;
    QTest::newRow("a form field") << "<p><input value=\"a\"></p>" << true;
    QTest::newRow("an animation") << "<p style=\"animation: x 2s infinite\">a</p>" << true;
    QTest::newRow("a background from a file") << "<p style=\"background: url(%1/images/p.png)\">a</p>" << true;
    QTest::newRow("an escaped import") << "<style>@\\69mport url(%1/images/a.css);</style><p>a</p>" << true;
    QTest::newRow("what shows only without scripts") << "<noscript><p class=\"modra\">a</p></noscript>" << true;
    QTest::newRow("an escaped transition in the document's styles")
        << "<style>p { tr\\61nsition: color 2s }</style><p class=\"modra\">a</p>" << true;
    QTest::newRow("a reload after a while") << "<meta http-equiv=\" Refresh\" content=\"36000\"><p>a</p>" << true;
    QTest::newRow("a document as the editor writes it")
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
           "<body><p class=\"modra\">Slovo slovo</p></body></html>"
        << false;
    // Its styles are read: what moves or shows a picture reaches nothing.
    QTest::newRow("a style sheet whose animation and pictures reach nothing")
        << "<style>.jinde { animation: x 2s infinite } .jinde::before { content: url(%1/images/p.png) }"
           " p::after { background: url(%1/images/p.png) }</style><p class=\"modra\">Slovo slovo</p>"
        << false;
    // The words alone ask for nothing.
    QTest::newRow("words of live texts") << "<p class=\"modra\">animation: url(x) onclick=a src=b &lt;script&gt;</p>"
                                         << false;
}

// A text the page only shows has no page of its own, and shows the pixels
// its own page shows; what loads, runs or moves gets its page at once.
void TestTextItemXvfb::pageOnlyWhenNeeded()
{
    QFETCH(QString, html);
    QFETCH(bool, ownPage);
    vq::openTitle->setDocumentStyles(blueStyles);
    QVERIFY(vq::openTitle->commitChanges());
    // Comes before the text is made: a pointer left over its place by an earlier test would give
    // it a page of its own, and the rows that expect none would fail.
    pointerOffTexts();
    // Filled in with replace() and not arg(), because a text may name the folder more than once or
    // not at all, and arg() would warn about the latter. The width of 150 makes the words wrap, so
    // the comparison covers line breaks too.
    const int id = addText(QString(html).replace(QLatin1String("%1"), titleFolderUrl()), QString(), 150);
    vq::TextItem *item = shownText(id);
    // The item took the styles as it was made.
    vq::openTitle->setDocumentStyles(QString());
    QVERIFY(vq::openTitle->commitChanges());
    QVERIFY(item);
    QCOMPARE(item->hasPage(), ownPage);
    // For the texts with a page of their own that is the whole check; there is no second way of
    // showing them to compare it with.
    if (ownPage)
        return;
    const QImage shared = viewPixels(item);
    // Without this check two empty pictures would pass as equal. The blue comes from the class of
    // the title, so it proves as well that the shared page applies the title's styles.
    QVERIFY(nearColourPixels(shared, QColor(0, 0, 255), 60) > 20);
    // Its own page, made now, paints the same.
    QCOMPARE(item->page()->mainFrame()->toPlainText(), item->plainText());
    QVERIFY(item->hasPage());
    // The picture the item holds is dropped and a new painting asked for, so that the next one
    // comes from the item's own page; otherwise the first picture could be compared with itself.
    item->snapshot.reset();
    item->update();
    const QImage own = viewPixels(item);
    QCOMPARE(own.size(), shared.size());
    // Counts the pixels that are not exactly the same and allows none: a text may not change its
    // look when the mouse first reaches it and it gets its own page.
    int differ = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            differ += own.pixel(x, y) != shared.pixel(x, y) ? 1 : 0;
    QCOMPARE(differ, 0);
}

// A row that gives a colour waits for more than 1000 pixels of it, and one that moves waits for a
// second picture unlike the last. The colour animations give no colour, as it changes all the
// time, and rely on movement alone.
void TestTextItemXvfb::ownPageFromWhatTheTextDoes_data()
{
    // %1 stands for the title's folder, %gif for the blinking picture as a
    // data address.
    QTest::addColumn<QString>("titleStyles");
    // A text shown first, from a page of its own, until its picture is
    // there: the web engine then holds the picture.
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("html");
    // The pointer goes over the text once it shows.
    QTest::addColumn<bool>("hovered");
    // Pixels of this colour come (a picture, a transition's middle); none
    // when invalid.
    QTest::addColumn<QColor>("shows");
    QTest::addColumn<bool>("moves");
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    QTest::newRow("an animation property escaped in CSS")
        << QString() << QString()
        << "<style>@keyframes barvy { from { background: #ff0000 } to { background: #0000ff } }</style>"
           "<p style=\"height: 60px; -webkit-anim\\61tion: barvy 0.4s infinite alternate\">a</p>"
        << false << QColor() << true;
    QTest::newRow("a picture's address entity-encoded in a style attribute")
        << QString() << QString() << "<p style=\"height: 60px; background: u&#114;l(%1/images/q.png)\">a</p>" << false
        << QColor(0, 160, 0) << false;
    QTest::newRow("an animation of ::before from the text's style sheet")
        << QString() << QString()
        << "<style>@keyframes barvy { from { background: #ff0000 } to { background: #0000ff } }"
           "p::before { content: ''; display: block; height: 60px; animation: barvy 0.4s infinite alternate }</style>"
           "<p>a</p>"
        << false << QColor() << true;
    QTest::newRow("an animation from a drawing's own style sheet")
        << QString() << QString()
        << "<svg width=\"200\" height=\"60\"><style>@keyframes barvy { from { fill: #ff0000 } to { fill: #0000ff } }"
           " rect { animation: barvy 0.4s infinite alternate }</style><rect width=\"200\" height=\"60\"/></svg>"
        << false << QColor() << true;
    QTest::newRow("an animation of ::after from the title's styles")
        << "@keyframes svetla { from { background: #ff0000 } to { background: #0000ff } }"
           ".blika::after { content: ''; display: block; height: 60px; animation: svetla 0.4s infinite alternate }"
        << QString() << "<p class=\"blika\">a</p>" << false << QColor() << true;
    // The transition runs from red to blue in 3 seconds, so halfway through it is about 128, 0,
    // 128. Neither end is within the tolerance of 30 of that colour, so seeing it proves that the
    // change was on its way and did not jump.
    QTest::newRow("a transition of ::after under the pointer")
        << QString() << QString()
        << "<style>p::after { content: ''; display: block; height: 60px; background: #ff0000;"
           " transition: background-color 3s linear } p:hover::after { background: #0000ff }</style><p>a</p>"
        << true << QColor(128, 0, 128) << true;
    // The first one is read on after its load; the engine holds its
    // picture for the second.
    QTest::newRow("a data GIF as a border, the engine holding it")
        << QString()
        << "<p style=\"height: 40px; border: 20px solid transparent; border-image: url(%gif) 10 stretch\">b</p>"
        << "<p style=\"height: 40px; border: 20px solid transparent; border-image: url(%gif) 10 stretch\">a</p>"
        << false << red << true;
    QTest::newRow("a data GIF as a list's mark")
        << QString() << QString() << "<ul><li style=\"list-style-image: url(%gif)\">a</li></ul>" << false << red
        << true;
    QTest::newRow("a data GIF as the content of ::before")
        << QString() << QString() << "<style>p::before { content: url(%gif) }</style><p>a</p>" << false << red
        << true;
    QTest::newRow("a data GIF as a mask")
        << QString() << QString()
        << "<p style=\"height: 60px; background: #0000ff; -webkit-mask-image: url(%gif)\">a</p>" << false << blue
        << true;
    QTest::newRow("a data GIF as a reflection's mask")
        << QString() << QString()
        << "<p style=\"height: 60px; margin-bottom: 80px; background: #0000ff;"
           " -webkit-box-reflect: below 10px url(%gif)\">a</p>"
        << false << blue << true;
    QTest::newRow("a data GIF as the background of ::after")
        << QString() << QString()
        << "<style>p::after { content: ''; display: block; height: 60px; background: url(%gif) }</style><p>a</p>"
        << false << red << true;
    QTest::newRow("a data GIF as the background of the first letter, the engine holding it")
        << QString() << "<style>p::first-letter { font-size: 60px; background: url(%gif) }</style><p>Wb</p>"
        << "<style>p::first-letter { font-size: 60px; background: url(%gif) }</style><p>Wa</p>" << false << red
        << true;
    QTest::newRow("a data GIF as a table's background attribute")
        << QString() << QString()
        << "<table background=\"%gif\" width=\"200\" height=\"60\"><tr><td>a</td></tr></table>" << false << red
        << true;
    QTest::newRow("a progress bar that knows no value")
        << QString() << QString() << "<progress style=\"width: 200px; height: 30px\"></progress>" << false
        << QColor() << true;
    QTest::newRow("a title's GIF another text showed, as the content of ::before")
        << QString() << "<p><img src=\"%1/images/blik.gif\"></p>"
        << "<style>p::before { content: url(%1/images/blik.gif) }</style><p>a</p>" << false << red << true;
}

// However the source spells what a text does, and whatever part of it does
// it, the shared page sees it as it lays the text out: it fetches nothing
// itself, and the item shows the text from a page of its own, live: the
// animation moves, the picture is there and moves too.
void TestTextItemXvfb::ownPageFromWhatTheTextDoes()
{
    QFETCH(QString, titleStyles);
    QFETCH(QString, shownBefore);
    QFETCH(QString, html);
    QFETCH(bool, hovered);
    QFETCH(QColor, shows);
    QFETCH(bool, moves);
    // Neither the base64 address nor the file address brings in the other placeholder, so the two
    // replacements do not disturb each other.
    const auto filledIn = [this](QString text) {
        return text.replace(QLatin1String("%gif"), blinkingGif).replace(QLatin1String("%1"), titleFolderUrl());
    };
    pointerOffTexts();
    // The texts go again: what moves would go on under the next tests'.
    QList<int> added;
    // Runs on every way out, a failed check included, because QVERIFY returns from the function.
    // It holds the list by reference and so removes the texts added after this line too; the page
    // is built again last, once the rows are gone.
    const auto removeAdded = qScopeGuard([&added, this] {
        for (int id : added)
            vqtest::execSql(QStringLiteral("delete from items where id = ?"), {id});
        vq::openTitle->setDocumentStyles(QString());
        vq::openTitle->commitChanges();
        pointerOffTexts();
        window->resetActivePage(false);
    });
    int seen = 0;
    // Shows the picture in another text first, so that the web engine holds it. The tested text
    // can then get it without a request, and the page has to be noticed as one with a picture all
    // the same.
    if (!shownBefore.isEmpty()) {
        added << addText(filledIn(shownBefore), QString(), 150, 100, 500);
        vq::TextItem *before = shownText(added.last());
        QVERIFY(before && before->hasPage());
        VQ_WAIT_VERIFY((seen = nearColourPixels(viewPixels(before), shows, 30)) > 1000,
                       QStringLiteral("%1 pixels of the picture shown before").arg(seen));
    }
    // The shared page is there once a text was shown from it.
    added << addText(QStringLiteral("<p>a</p>"), QString(), 150, 600, 500);
    vq::TextItem *plain = shownText(added.last());
    QVERIFY(plain && !plain->hasPage());
    // The shared page is found by its object name below the application, so renaming it in the
    // program breaks this lookup. The plain text above is shown first because the page is made
    // only when a text needs it.
    const auto *shared = qApp->findChild<QGraphicsWebView *>(QStringLiteral("vqSharedTextPage"));
    QVERIFY(shared);
    // What the shared page's network manager answered with more than a
    // refusal.
    QStringList fetched;
    // The receiver of the connection below. When the function ends it is destroyed before fetched,
    // being declared after it, and Qt then cuts the connection, so a late reply cannot write into
    // a list that is gone.
    QObject watch;
    connect(shared->page()->networkAccessManager(), &QNetworkAccessManager::finished, &watch,
            [&fetched](QNetworkReply *reply) {
                // A request turned down with ContentAccessDenied is the shared page doing its
                // work. Any other end, a network error among them, means that the request was
                // really tried, and its address is kept for the message.
                if (reply->error() != QNetworkReply::ContentAccessDenied)
                    fetched << reply->url().toString();
            });
    vq::openTitle->setDocumentStyles(titleStyles);
    QVERIFY(vq::openTitle->commitChanges());
    added << addText(filledIn(html), QString(), 200, 600, 300);
    vq::TextItem *item = shownText(added.last());
    // The item took the styles as it was made.
    vq::openTitle->setDocumentStyles(QString());
    QVERIFY(vq::openTitle->commitChanges());
    QVERIFY(item);
    QVERIFY(item->hasPage());
    // The picture that movement is measured against. For a row with a colour the wait below takes
    // newer ones into the same variable, so the movement then has to come after the colour was
    // seen.
    QImage last = viewPixels(item);
    if (hovered)
        QTest::mouseMove(window->view()->viewport(), window->view()->mapFromScene(item->sceneBoundingRect().center()));
    if (shows.isValid())
        VQ_WAIT_VERIFY((seen = nearColourPixels(last = viewPixels(item), shows, 30)) > 1000,
                       QStringLiteral("%1 pixels of %2").arg(seen).arg(shows.name()));
    if (moves)
        VQ_WAIT_VERIFY(viewPixels(item) != last, QStringLiteral("the text stands still"));
    // Looked at last, after all the waiting, so that replies which come late are counted as well.
    QVERIFY2(fetched.isEmpty(), qPrintable(fetched.join(QLatin1Char(' '))));
}

// paragraph is repeated with a running number until the text is long enough, tail is added once at
// its end, and colour is what the top of the text must show. The script row expects red where the
// class gives blue, which proves that its script ran over the whole document.
void TestTextItemXvfb::longTextShowsAsItsDocument_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QColor>("colour");
    const QString closed = QStringLiteral("<p class=\"modra\">Žluťoučký kůň úpěl ďábelské ódy, %1</p>");
    const QColor blue(0, 0, 255);
    QTest::newRow("paragraphs") << closed << QString() << blue;
    // A script runs as a document is read: such a text is one.
    QTest::newRow("paragraphs and a script")
        << closed << QStringLiteral("<script>document.getElementsByTagName('p')[0].style.color = '#ff0000';</script>")
        << QColor(255, 0, 0);
    // A long text is read in parts where the markup lets it be cut; these
    // read the same as their whole.
    QTest::newRow("attributes holding markup, empty and nested elements")
        << QStringLiteral("<p class=modra title='a > b' data-x=\"<i\"><b>Žluťoučký</b> <a name=x'y>kůň</a><br/>"
                          "úpěl<hr>ódy < %1 <span><i>x</i></span></p>\n")
        << QString() << blue;
    QTest::newRow("elements left open")
        << QStringLiteral("<p class=\"modra\">Žluťoučký kůň <span/>úpěl ódy, %1</p>") << QString() << blue;
    QTest::newRow("paragraphs not closed")
        << QStringLiteral("<p class=\"modra\">Žluťoučký kůň úpěl ďábelské ódy, %1") << QString() << blue;
    QTest::newRow("misnested elements")
        << QStringLiteral("<p class=\"modra\"><b>Žluťoučký <i>kůň</b> úpěl</i> ódy, %1</p>") << QString() << blue;
    QTest::newRow("text in tables, then a comment and a textarea")
        << QStringLiteral("<table>x<tr><td class=\"modra\">Žluťoučký kůň %1</td></tr></table>")
        << QStringLiteral("<!-- <p> --><textarea><p></textarea><p>konec</p>") << blue;
}

// A text of over a million characters is shown from a page of its own, and
// shows as the same text read as a whole document does: the one given a
// leading space, which a document drops. Both are as high, hold the same
// elements and words and draw the same pixels at their top.
void TestTextItemXvfb::longTextShowsAsItsDocument()
{
    QFETCH(QString, paragraph);
    QFETCH(QString, tail);
    QFETCH(QColor, colour);
    pointerOffTexts();
    QList<int> added;
    const auto removeAdded = qScopeGuard([&added, this] {
        for (int id : added)
            vqtest::execSql(QStringLiteral("delete from items where id = ?"), {id});
        vq::openTitle->commitChanges();
        window->resetActivePage(false);
    });
    vq::openTitle->setDocumentStyles(blueStyles);
    QVERIFY(vq::openTitle->commitChanges());
    QString html;
    // Repeats the paragraph until the text passes 1100000 characters, a little over the million
    // from which a text counts as long. The number keeps the paragraphs apart, so parts read
    // twice, left out or put in the wrong order make the two documents differ.
    for (int i = 0; html.size() <= 1100000; ++i)
        html += paragraph.arg(i);
    html += tail;
    added << addText(html, QString(), 200, 100, 20);
    // Placed 300 to the right of the first, with the same top and width, so that both wrap their
    // lines alike and stand on the page together.
    added << addText(QLatin1Char(' ') + html, QString(), 200, 400, 20);
    vq::TextItem *document = shownText(added.at(1));
    // The first text is looked up only now, since showing the second one built the page again and
    // any pointer from before would be stale.
    auto *body = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(added.at(0)));
    vq::openTitle->setDocumentStyles(QString());
    QVERIFY(vq::openTitle->commitChanges());
    QVERIFY(body && document);
    QVERIFY(body->hasPage());
    // The other one read on a page of its own too, as a document.
    QWebFrame *documentFrame = document->page()->mainFrame();
    const QSize bodySize = body->page()->mainFrame()->contentsSize();
    QVERIFY(bodySize.height() > 100000);
    // Waits for the second document to reach the size of the first. The height above 100000
    // checked before makes sure that the first one was read to its end and that two empty pages
    // are not taken for equal ones.
    VQ_WAIT_VERIFY(!document->isLoading && documentFrame->contentsSize() == bodySize,
                   QStringLiteral("the document's text is %1 high, the body's %2")
                       .arg(documentFrame->contentsSize().height())
                       .arg(bodySize.height()));
    QCOMPARE(body->size(), document->size());
    // Compared with == inside QVERIFY, as a failing QCOMPARE would go over two strings of more
    // than a million characters for its message. The markup below is handled the same way and
    // reports only the two lengths and the place of the first difference.
    QVERIFY(body->plainText() == document->plainText());
    const QString bodyMarkup = body->page()->mainFrame()->findFirstElement(QStringLiteral("body")).toInnerXml();
    const QString documentMarkup = documentFrame->findFirstElement(QStringLiteral("body")).toInnerXml();
    QVERIFY2(bodyMarkup == documentMarkup,
             qPrintable(QStringLiteral("%1 and %2 characters, the same up to %3")
                            .arg(bodyMarkup.size())
                            .arg(documentMarkup.size())
                            .arg(std::mismatch(bodyMarkup.cbegin(), bodyMarkup.cend(), documentMarkup.cbegin(),
                                               documentMarkup.cend())
                                     .first
                                 - bodyMarkup.cbegin())));
    // Their tops as their pages draw them.
    const auto drawnTop = [](vq::TextItem *item) {
        // 200 is the width of both texts and 400 pixels cover the first lines. The whole height
        // could not be drawn, as it goes beyond 100000 pixels. The white ground makes the parts
        // that the page leaves unpainted equal in both pictures.
        QImage top(200, 400, QImage::Format_ARGB32);
        top.fill(Qt::white);
        QPainter painter(&top);
        item->page()->mainFrame()->render(&painter, QRegion(top.rect()));
        return top;
    };
    const QImage bodyTop = drawnTop(body);
    QVERIFY(nearColourPixels(bodyTop, colour, 60) > 20);
    QVERIFY(bodyTop == drawnTop(document));
}

void TestTextItemXvfb::longTextStaysInTheTitle_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the page saved") << "save";
    QTest::newRow("the item's record written back") << "rewrite";
    QTest::newRow("the item's record copied") << "copy";
    QTest::newRow("\"Upravit text...\"") << "edit";
}

// A long text on the shown page is read by the item's page, and the item
// keeps no copy of it: whoever asks the item for it gets it whole from the
// title, what is saved or written from the item's record keeps it, a copy
// of the record holds it whole, and the editor is given it.
void TestTextItemXvfb::longTextStaysInTheTitle()
{
    QFETCH(QString, way);
    pointerOffTexts();
    QList<int> added;
    // Removes whatever the row added, the copied record too, even when a check fails. A text of a
    // million characters left on page 1 would slow down every later build of that page.
    const auto removeAdded = qScopeGuard([&added, this] {
        for (int id : added)
            vqtest::execSql(QStringLiteral("delete from items where id = ?"), {id});
        vq::openTitle->commitChanges();
        window->resetActivePage(false);
    });
    QString html;
    for (int i = 0; html.size() <= 1100000; ++i)
        html += QStringLiteral("<p>Žluťoučký kůň úpěl ďábelské ódy, %1</p>").arg(i);
    added << addText(html);
    const QString stored = storedText(titlePath, added.at(0));
    vq::TextItem *item = shownText(added.at(0));
    QVERIFY(item && item->hasPage());
    QVERIFY(item->page()->mainFrame()->contentsSize().height() > 100000);
    // Null and not merely empty: the item gave its copy up after its page had read it. The check
    // below then asks the item for the text, and it has to come whole from the title.
    QVERIFY2(item->src.isNull(), qPrintable(QStringLiteral("the item holds %1 characters").arg(item->src.size())));
    QVERIFY(item->textSrc() == html);
    if (way == QLatin1String("rewrite")) {
        // The record written back has no text in memory. The update must not take that for an
        // emptied text and store it, which the comparison of length and digest at the end would
        // show.
        QVERIFY(vq::openTitle->updateItem(*item));
    } else if (way == QLatin1String("copy")) {
        // Only the record part of the item is copied, without the graphics. It holds no text
        // either, so insertItem has to fetch the text for the new row from the title. Moving it by
        // 50 keeps it from lying exactly over the first.
        vq::FileItem copy = *item;
        copy.top += 50;
        added << vq::openTitle->insertItem(copy);
        QVERIFY(added.last() > 0);
        // Parts 0 and 1 are the length and the digest of src. The digest of src2 is left out, as
        // the copy may store an empty value where the original has NULL.
        QCOMPARE(storedText(titlePath, added.last()).section(QLatin1Char(' '), 0, 1),
                 stored.section(QLatin1Char(' '), 0, 1));
    } else if (way == QLatin1String("edit")) {
        vqtest::ModalAnswerer answers;
        int given = -1;
        QString edited;
        answers.pushDialog([&given, &edited](QWidget *dialog) {
            auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
            if (!editor)
                return 0;
            // Counts a word that stands once in every paragraph, which shows that the editor was
            // given all of them without comparing the markup it may have rewritten. The count is
            // checked after the dialog closes, because a QVERIFY inside the lambda could not leave
            // the test.
            given = editor->html().count(QStringLiteral("ďábelské"));
            editor->loadText(QStringLiteral("<p>Nový text</p>"), false);
            edited = editor->html();
            return 1;
        });
        QAction *edit = menuAction(item, QStringLiteral("Upravit text..."));
        QVERIFY(edit);
        edit->trigger();
        QCOMPARE(given, html.count(QStringLiteral("ďábelské")));
        QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(), QStringLiteral("Nový text"));
        QCOMPARE(row(added.at(0), QStringLiteral("hex(src)")),
                 QStringList{QString::fromLatin1(edited.toUtf8().toHex().toUpper())});
        // The edit replaced the stored text, so the comparison with the original below does not
        // apply to this row.
        return;
    }
    // (Length and digest of src: a record written back stores an empty src2.)
    QCOMPARE(storedText(titlePath, added.at(0)).section(QLatin1Char(' '), 0, 1),
             stored.section(QLatin1Char(' '), 0, 1));
}

void TestTextItemXvfb::longTextLeavesThePageWhole_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+C, Ctrl+V of the item") << "item paste";
    QTest::newRow("Ctrl+A, Ctrl+C, Ctrl+V of its page") << "page paste";
    QTest::newRow("\"Hromadné operace\", copying the objects to another page") << "batch";
    QTest::newRow("\"Nahradit\" of the object manager across the title") << "bulk replace";
    QTest::newRow("the title exported by the synchronisation") << "export";
    QTest::newRow("a new width by its frame, the positioned words shown") << "resize";
}

// The long text shown on its page, which its item keeps no copy of, leaves
// the page whole whichever way the user takes it: a copy pasted, the
// objects copied to another page, a word replaced across the title, the
// title exported, the item made narrower with the positioned words shown.
void TestTextItemXvfb::longTextLeavesThePageWhole()
{
    // Every row starts from the same long text on page 1 and ends with the same check of the saved
    // file; in between, way picks one of the user's actions. The word kapradí stands in the last
    // paragraph alone, so finding it proves that the end of the text came along.
    QFETCH(QString, way);
    pointerOffTexts();
    // All rows above this id belong to the test: the text itself and any copy the program makes on
    // any page. The guard deletes them by that bound, as the ids of the copies are not known
    // beforehand.
    const int lastBefore = readBack(QStringLiteral("select max(id) from items;")).toInt();
    QAction *absoluteMode = window->formAction("actionSrc2");
    QVERIFY(absoluteMode && absoluteMode->isCheckable());
    const auto removeAdded = qScopeGuard([lastBefore, absoluteMode, this] {
        absoluteMode->setChecked(false);
        vqtest::execSql(QStringLiteral("delete from items where id > ?"), {lastBefore});
        vq::openTitle->commitChanges();
        showPageOf(1);
    });
    showPageOf(1);
    QString html;
    for (int i = 0; html.size() <= 1100000; ++i)
        html += QStringLiteral("<p>Žluťoučký kůň úpěl ďábelské ódy, %1</p>").arg(i);
    html += QStringLiteral("<p>kapradí</p>");
    // Positioned words a title may hold for a long text (the program lays
    // none out for it).
    const int id = addText(html, way == QLatin1String("resize")
                                     ? QStringLiteral("<div style=\"position: absolute\">kůň</div>")
                                     : QString());
    QVERIFY(id > 0);
    const QString stored = storedText(titlePath, id).section(QLatin1Char(' '), 0, 1);
    vq::TextItem *item = shownText(id);
    QVERIFY(item && item->hasPage());
    // Makes sure that the item does not hold the text itself. If it did, the copies below would
    // succeed from memory and say nothing about fetching the text from the title.
    QVERIFY2(item->keepsSrcInTitle(), qPrintable(QStringLiteral("the item holds %1 characters").arg(item->src.size())));
    // Stays 0 for the replacement, the export and the new width: none of them may leave a second
    // long text in the title.
    int copiesWanted = 0;
    vqtest::ModalAnswerer answers;
    vq::VarnelView *view = window->view();
    if (way == QLatin1String("item paste") || way == QLatin1String("page paste")) {
        window->pageScene()->clearSelection();
        QApplication::setActiveWindow(window);
        view->setFocus(Qt::OtherFocusReason);
        if (way == QLatin1String("page paste"))
            QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
        else
            item->setSelected(true);
        // Copy and paste go through the keys, as the user presses them. In between, the clipboard
        // must name the item by its id and type, so a paste cannot succeed with something copied
        // earlier.
        QTest::keyClick(view->viewport(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("%1:text").arg(id)),
                 qPrintable(QApplication::clipboard()->text().left(200)));
        QTest::keyClick(view->viewport(), Qt::Key_V, Qt::ControlModifier);
        copiesWanted = 1;
    } else if (way == QLatin1String("batch")) {
        window->pageScene()->clearSelection();
        item->setSelected(true);
        // Given the whole window as its parent but made on the stack, so it is gone at the end of
        // this branch. The item has to be selected before, since the selected objects are what is
        // copied.
        vq::BatchPageEdit dialog(window);
        dialog.show();
        dialog.listWidgetSrc->clearSelection();
        // The second page is the second row.
        dialog.listWidgetSrc->item(1)->setSelected(true);
        dialog.butCopyObjects->click();
        copiesWanted = 1;
    } else if (way == QLatin1String("bulk replace")) {
        // The filter lists the text by a word from its end, then the replacement is asked for
        // across the title. Index 0 of the type filter is set first, so that a type left from an
        // earlier test cannot hide the row.
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        list->typeFilterCombo()->setCurrentIndex(0);
        list->searchField()->setText(QStringLiteral("kapradí"));
        list->butApplyFilter_clicked();
        QVERIFY(objectManagerSlot(list, id) >= 0);
        auto *replace = list->findChild<QPushButton *>(QStringLiteral("butReplace"));
        QVERIFY(replace);
        VQ_WAIT_VERIFY(replace->isEnabled(), QStringLiteral("\"Nahradit\" stays disabled"));
        // Queued before the click, since the question for the new word can come at any moment
        // after it.
        answers.pushValue(QStringLiteral("přeslička"));
        replace->click();
        // The button's press is handled after the click returns.
        VQ_WAIT_VERIFY(std::any_of(answers.shown().cbegin(), answers.shown().cend(),
                                   [](const vqtest::ModalAnswerer::Shown &request) {
                                       return request.kind == QLatin1String("getText");
                                   }),
                       QStringLiteral("%1 questions, none for the replacement").arg(answers.shown().size()));
        list->close();
        // Stored as the engine writes the document out: every paragraph
        // kept, the word replaced.
        const QString after = readBack(QStringLiteral("select src from items where id = %1;").arg(id));
        const QString sentence = QStringLiteral("ďábelské");
        // Compares the number of paragraphs by a word that each of them holds, looks for the new
        // last paragraph and makes sure that the old word is gone. A text cut short on the way
        // through the web engine would fail the count. The message shows the last 40 characters
        // only.
        QVERIFY2(after.count(sentence) == html.count(sentence) && after.contains(QStringLiteral("<p>přeslička</p>"))
                     && !after.contains(QStringLiteral("kapradí")),
                 qPrintable(QStringLiteral("%1 characters stored, ending %2").arg(after.size()).arg(after.right(40))));
    } else if (way == QLatin1String("export")) {
        // The export takes what changed lately.
        QVERIFY(vqtest::execSql(QStringLiteral("update items set created_on = ? where id = ?"),
                                {QDateTime::currentDateTime().addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 id})
                >= 0);
        QVERIFY(vq::openTitle->commitChanges());
        // The exported file keeps the title's name, so each export gets a folder of its own; a
        // file from an earlier export would otherwise pass for a new one.
        const QString folder = sandbox.filePath(QStringLiteral("export%1").arg(++exports));
        QVERIFY(QDir().mkpath(folder));
        const QString copy = folder + QLatin1Char('/') + QFileInfo(titlePath).fileName();
        const QString problem = exportTitle(copy, answers);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(storedText(copy, id).section(QLatin1Char(' '), 0, 1), stored);
    } else {
        absoluteMode->setChecked(true);
        // The text is 300 wide and its right edge goes 50 to the left. The exact result is not
        // checked, only that the item is narrower, since the frame may round or snap the edge.
        const QString dragged = dragRightHandle(item, 50);
        QVERIFY2(dragged.isEmpty(), qPrintable(dragged));
        VQ_WAIT_VERIFY(item->width < 300, QStringLiteral("the item is %1 wide").arg(item->width));
        // The whole text is shown: the positioned words were laid out anew
        // from it (a long text has none).
        QVERIFY(item->src2.isEmpty());
        VQ_WAIT_VERIFY(item->page()->mainFrame()->toPlainText().contains(QStringLiteral("kapradí")),
                       QStringLiteral("the item shows %1 characters")
                           .arg(item->page()->mainFrame()->toPlainText().size()));
    }
    // Every copy holds the text whole, and so does the item's own row.
    trigger("actionSave");
    // Read with the sqlite3 tool after saving, so it counts what is in the file. The length keeps
    // out every short text, and the id keeps out the original.
    const vqtest::CliResult copies = vqtest::sqliteCli(
        titlePath, QStringLiteral("select id from items where id > %1 and type = 'text' and length(src) > 1000000 "
                                  "order by id;")
                       .arg(id));
    QVERIFY2(copies.ok, qPrintable(copies.err));
    const QStringList ids = copies.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Checked before the loop over the copies, because with an empty list the loop would compare
    // nothing and pass.
    QCOMPARE(ids.size(), copiesWanted);
    for (const QString &copyId : ids)
        QCOMPARE(storedText(titlePath, copyId.toInt()).section(QLatin1Char(' '), 0, 1), stored);
    // The replacement changed this text on purpose and has had its own check above; every other
    // way must leave the original with the same length and digest.
    if (way != QLatin1String("bulk replace"))
        QCOMPARE(storedText(titlePath, id).section(QLatin1Char(' '), 0, 1), stored);
}

// Finds the handle by where it stands, as it has no name to look for. Gives an empty string when
// the drag was carried out; whether the item took a new width is left to the caller to wait for.
QString TestTextItemXvfb::dragRightHandle(vq::TextItem *item, int distance)
{
    window->graphicsToolBarObj->selectTool(0);
    window->pageScene()->clearSelection();
    item->setSelected(true);
    // The handle at the right edge's middle; the handles stand above every
    // item.
    const QRectF bounds = item->sceneBoundingRect();
    // The sum of the horizontal and vertical distance from the middle of the item's right edge.
    // The handles of the corners have the same x but lie half the height away, so the one in the
    // middle comes out nearest.
    const auto away = [&bounds](QGraphicsItem *handle) {
        const QPointF c = handle->sceneBoundingRect().center();
        return qAbs(c.x() - bounds.right()) + qAbs(c.y() - bounds.center().y());
    };
    if (!vqtest::waitUntil([item] { return item->racks() && item->racks()->hasResizeFrame(); }))
        return QStringLiteral("no frame around the selected item");
    QGraphicsItem *grip = nullptr;
    for (QGraphicsItem *handle : window->pageScene()->items()) {
        // Takes the visible pictures at the height 909 in the scene, where the frame's handles
        // lie, and keeps the nearest. The height is a number from the program's own drawing, so a
        // change there has to be made here too.
        if (dynamic_cast<QGraphicsPixmapItem *>(handle) && handle->isVisible() && qFuzzyCompare(handle->zValue(), 909.0)
            && (!grip || away(handle) < away(grip)))
            grip = handle;
    }
    // 20 units is the most a handle may be away from the middle of the edge. Without this limit a
    // missing handle would be replaced by the next best one, and the drag would change something
    // else.
    if (!grip || away(grip) >= 20)
        return QStringLiteral("no handle at the right edge");
    vq::VarnelView *view = window->view();
    QWidget *viewport = view->viewport();
    const QPoint from = view->mapFromScene(grip->sceneBoundingRect().center());
    const QPoint to = from - QPoint(distance, 0);
    // The moves carry the held button, as the display sends them.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Five even steps: for a distance of 50 the pointer stands 10, 20, 30, 40 and 50 to the left
    // of the start. The fifth lies exactly at the point where the button is released.
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = from + (to - from) * step / 5;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    return QString();
}

void TestTextItemXvfb::pageWhenReached_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("a click on its link") << "click";
    QTest::newRow("the text edited") << "edit";
    QTest::newRow("the mouse over it") << "hover";
}

// The user's reach makes the page: the click follows the link, the edit
// shows the new text in it.
void TestTextItemXvfb::pageWhenReached()
{
    // The text is a plain link and so starts without a page of its own, which is checked first;
    // each way must then leave it with one. The link is a block 60 pixels high, so the point used
    // below hits it whatever the font.
    QFETCH(QString, way);
    pointerOffTexts();
    const QUrl address(QStringLiteral("https://www.example.org/odkaz"));
    const int id = addText(QStringLiteral("<div style=\"margin: 0\"><a href=\"%1\" style=\"display: block; "
                                          "height: 60px; font-size: 30px\">odkaz</a></div>")
                               .arg(address.toString()),
                           QString(), 300);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QVERIFY(!item->hasPage());
    DesktopOpens desktop;
    // Catches addresses with https before the desktop opens a browser. The registration holds for
    // the whole process and names a local object, so it is taken back at the end of the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "open");
    vqtest::ModalAnswerer answers;
    // A click on a text may open a detail window besides following the link. The number from
    // before lets the end of the test remove those that came during it and leave any others.
    const int detailsBefore = window->openDetailWindows.size();
    QWidget *viewport = window->view()->viewport();
    const QPoint onLink = window->view()->mapFromScene(item->mapToScene(QPointF(100, 30)));
    if (way == QLatin1String("click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onLink);
        VQ_WAIT_VERIFY(!desktop.opened.isEmpty(), QStringLiteral("%1 dialogs").arg(answers.shown().size()));
        QCOMPARE(desktop.opened, QList<QUrl>{address});
    } else if (way == QLatin1String("edit")) {
        answers.pushDialog([](QWidget *dialog) {
            auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
            if (!editor)
                return 0;
            editor->loadText(QStringLiteral("<p>Nový text</p>"), false);
            return 1;
        });
        QAction *edit = menuAction(item, QStringLiteral("Upravit text..."));
        QVERIFY(edit);
        edit->trigger();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(), QStringLiteral("Nový text"));
    } else {
        QTest::mouseMove(viewport, onLink);
        VQ_WAIT_VERIFY(item->hasPage(), QStringLiteral("no page under the mouse"));
        // Moving over a link gives the text its page but must not follow the link; only the click
        // may do that.
        QVERIFY(desktop.opened.isEmpty());
    }
    QVERIFY(item->hasPage());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    while (window->openDetailWindows.size() > detailsBefore)
        delete window->openDetailWindows.takeLast().data();
    pointerOffTexts();
}

// Moves the pointer outside the window and then tells the page view that it left. Moving it alone
// is not enough, as the event of the real display may come late or not at all.
void TestTextItemXvfb::pointerOffTexts()
{
    // The page view plays the pointer's last place again when it scrolls or
    // zooms, until the pointer leaves it.
    QCursor::setPos(window->mapToGlobal(QPoint(0, 0)) - QPoint(50, 50));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window->view()->viewport(), &leave);
}

// Gives one line such as a length, a digest and a second digest or the word null, so that whole
// states of the text can be compared as strings without loading 68 MiB into the test. The callers
// cut parts out at the blanks, so the order and the separators must stay.
QString TestTextItemXvfb::storedText(const QString &file, int id)
{
    // The tool reads the file and not the open title, so the title is saved first. For another
    // file there is nothing to save.
    if (file == titlePath)
        trigger("actionSave");
    const vqtest::CliResult result = vqtest::sqliteCli(
        file, QStringLiteral("select length(src) || ' ' || hex(sha3(src)) || ' ' || ifnull(hex(sha3(src2)), 'null') "
                             "from items where id = %1;")
                  .arg(id));
    // A failed read gives the error text in place of the digests. It equals no stored state, so
    // every comparison fails and shows the reason.
    const QString read = result.ok ? result.out : QStringLiteral("sqlite3: ") + result.err;
    // Remembers the last look at the long text, which spares restoreUnreadText a second pass over
    // 68 MiB. Reads of other files or other items do not touch it.
    if (file == titlePath && id == unreadId)
        unreadLastRead = read;
    return read;
}

// Called at the start of each row on the long text. When the text is as initTestCase stored it,
// nothing is written; otherwise text, positioned words and the width of 400 are set again, so that
// one failed row does not bring down the rows after it.
bool TestTextItemXvfb::restoreUnreadText()
{
    // Every row that may change the text reads it at its end: read whole
    // there, it needs no second look now (a change made after that read
    // fails the next row's own read at its end).
    const bool whole = unreadLastRead == unreadStored || storedText(titlePath, unreadId) == unreadStored;
    // Emptied whichever way it went, since the row that follows may change the text, and a value
    // kept from before would then vouch for a state that is gone.
    unreadLastRead.clear();
    if (whole)
        return true;
    if (vqtest::execSql(QStringLiteral("update items set src = %1, src2 = '<div style=\"position: absolute\">slov</div>', "
                                       "width = 400 where id = ?")
                            .arg(QLatin1String(unreadTextSql)),
                        QVariantList{unreadTextZeros, unreadId})
        < 0)
        return false;
    // The digests are read again after the write, so a true result means that the file really
    // holds the original text. The value that this read remembers is dropped as well, for the same
    // reason as above.
    const bool restored = vq::openTitle->commitChanges() && storedText(titlePath, unreadId) == unreadStored;
    unreadLastRead.clear();
    return restored;
}

// The title is told first and the window second, because the window builds whatever page the title
// holds as active.
void TestTextItemXvfb::showPageOf(int pageId)
{
    vq::openTitle->setActivePage(pageId);
    window->resetActivePage(false);
}

// Opens the window through its menu action and waits until it is visible and has run its first
// showing, as its filter and rows are not ready before that. Null when it does not come up in
// time.
vq::ShowMediaList *TestTextItemXvfb::objectManager()
{
    trigger("actionManageItems");
    vq::ShowMediaList *list = window->objectManagerList.data();
    if (!list || !vqtest::waitUntil([list] { return list->isVisible() && list->wasShown(); }))
        return nullptr;
    return list;
}

// Finds the item among all listed rows, then pages to it from the first page, with 20 rows to a
// page. At position 45 that is two steps to the right and row 5. The result is good only until the
// list is filtered or paged again.
int TestTextItemXvfb::objectManagerSlot(vq::ShowMediaList *list, int itemId)
{
    const QList<int> listed = list->listedRows();
    int position = -1;
    for (int i = 0; i < listed.size() && position < 0; ++i) {
        if (list->rowAt(listed.at(i))->mediaId == itemId)
            position = i;
    }
    if (position < 0)
        return -1;
    // Going to the first page comes before the counting, because the list may stand on any page
    // from earlier use.
    list->on_pgLL_clicked();
    for (int page = 0; page < position / 20; ++page)
        list->on_pgR_clicked();
    return position % 20;
}

// The answers are queued in the order the program asks: what to do, the dialog with its settings,
// the path of the file. All three have to be there before the action is triggered, as it returns
// only when the export is over.
QString TestTextItemXvfb::exportTitle(const QString &path, vqtest::ModalAnswerer &answers)
{
    answers.pushValue(QStringLiteral("Exportovat"));
    answers.pushDialog([](QWidget *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
        // A disabled button means that the dialog does not accept its settings. Answering 0 closes
        // it, no file is written, and the caller gets the sentence about the missing export.
        if (!ok || !ok->isEnabled())
            return 0;
        ok->click();
        return qobject_cast<QDialog *>(dialog)->result();
    });
    answers.pushValue(path);
    trigger("actionSync");
    return QFileInfo::exists(path) ? QString() : QStringLiteral("no export at ") + path;
}

// Each name stands for one way of changing the long text, and the branches end with their own
// return. What falls through to the end is the export merged back. The result only says whether
// the way could be walked; whether the text survived is checked by the caller.
QString TestTextItemXvfb::runWriter(const QString &writer, vqtest::ModalAnswerer &answers)
{
    // The editors are given a text and accepted: what they would store.
    const auto editorAccepts = [](QWidget *dialog) {
        if (!qobject_cast<vq::HtmlEdit *>(dialog))
            return 0;
        vqtest::setHtmlEditPlainText(dialog, QStringLiteral("nový text"));
        return 1;
    };
    vq::TextItem *item = nullptr;
    if (writer != QLatin1String("object manager editor")) {
        showPageOf(unreadPage);
        item = shownText(unreadId);
        if (!item)
            return QStringLiteral("the text is not on the page");
        // The note that the text was not read has to be on the item before a writer starts.
        // Without it the row would exercise the ordinary path and prove nothing about long texts.
        if (!item->srcUnread)
            return QStringLiteral("the text on the page was read");
    }
    if (writer == QLatin1String("item menu editor") || writer == QLatin1String("split into words")
        || writer == QLatin1String("property dialog")) {
        const QString entry = writer == QLatin1String("item menu editor") ? QStringLiteral("Upravit text...")
                              : writer == QLatin1String("split into words") ? QStringLiteral("Rozdělit na slova")
                                                                            : QStringLiteral("Vlastnosti...");
        if (writer == QLatin1String("item menu editor"))
            answers.pushDialog(editorAccepts);
        else if (writer == QLatin1String("split into words"))
            answers.push(QMessageBox::Yes);
        else
            answers.pushDialog([](QWidget *dialog) {
                vqtest::formChild<QSpinBox>(dialog, "width")->setValue(250);
                return 1;
            });
        QAction *action = menuAction(item, entry);
        if (!action)
            return QStringLiteral("no menu entry ") + entry;
        action->trigger();
        return QString();
    }
    if (writer == QLatin1String("detail editor")) {
        window->graphicsToolBarObj->selectTool(0);
        const QPoint at = window->view()->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(window->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        vq::ShowItemDetail *detail = nullptr;
        // The detail window is a window of its own, so it is looked for among all top-level
        // widgets until a visible one turns up. A hidden one left from earlier does not count.
        const bool opened = vqtest::waitUntil([&detail] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *found = qobject_cast<vq::ShowItemDetail *>(top))
                    detail = found->isVisible() ? found : detail;
            }
            return detail != nullptr;
        });
        if (!opened)
            return QStringLiteral("no detail window after a click on the text");
        auto *edit = detail->findChild<QPushButton *>(QStringLiteral("butEdit"));
        if (!edit || !edit->isVisible())
            return QStringLiteral("no \"Upravit\" in the detail window");
        answers.pushDialog(editorAccepts);
        edit->click();
        // Closes the detail windows before the title is read back, so that anything they would
        // still store on closing is in the file by then.
        window->closeDetailWindows();
        return QString();
    }
    if (writer == QLatin1String("object manager editor") || writer == QLatin1String("bulk replace")) {
        // The editor of a row whose item is not on the page shown.
        if (writer == QLatin1String("object manager editor"))
            showPageOf(1);
        vq::ShowMediaList *list = objectManager();
        if (!list)
            return QStringLiteral("no object manager");
        list->typeFilterCombo()->setCurrentIndex(0);
        list->searchField()->setText(unreadSearch);
        list->butApplyFilter_clicked();
        // The long text is found through the word in its name. A negative place means that the
        // filter does not list it, which is a failure of its own and not one of the writer.
        const int slot = objectManagerSlot(list, unreadId);
        if (slot < 0)
            return QStringLiteral("the text is not listed");
        if (writer == QLatin1String("object manager editor")) {
            answers.pushDialog(editorAccepts);
            // Button 11 of a row is the one that opens the text editor. The number follows the
            // layout of the object manager's rows and has to be changed with it.
            list->slotButton(slot, 11)->click();
        } else {
            auto *replace = list->findChild<QPushButton *>(QStringLiteral("butReplace"));
            if (!replace || !vqtest::waitUntil([replace] { return replace->isEnabled(); }))
                return QStringLiteral("\"Nahradit\" stays disabled");
            answers.pushValue(QStringLiteral("obyčejné"));
            replace->click();
            // The button's press is handled after the click returns.
            const auto asked = [&answers] {
                for (const vqtest::ModalAnswerer::Shown &request : answers.shown())
                    if (request.kind == QLatin1String("getText"))
                        return true;
                return false;
            };
            // click() returns before the question is asked, so the list must not be closed until a
            // getText request has been seen; closing it earlier could cancel the replacement.
            if (!vqtest::waitUntil(asked))
                return QStringLiteral("no question for the replacement");
        }
        list->close();
        return QString();
    }
    if (writer == QLatin1String("property panel")) {
        trigger("actionShowPropPanel");
        auto *panel = qobject_cast<vq::PropPanel *>(window->panelByName(QStringLiteral("PropPanel")));
        if (!panel)
            return QStringLiteral("no property panel");
        window->pageScene()->clearSelection();
        item->setSelected(true);
        // The panel must show the stored 400 before a new width is set. A panel that had not yet
        // taken over the selection would otherwise set the width of something else, or of nothing.
        if (panel->itemWidth() != 400)
            return QStringLiteral("the panel shows the width %1").arg(panel->itemWidth());
        panel->setItemWidth(260);
        return QString();
    }
    if (writer == QLatin1String("frame")) {
        const QString dragged = dragRightHandle(item, 50);
        if (!dragged.isEmpty())
            return dragged;
        // The drag is over, but the item may take its new width a little later. The caller reads
        // the row next, so the function returns only once the width is below the stored 400.
        if (!vqtest::waitUntil([item] { return item->width < 400; }))
            return QStringLiteral("the item stays %1 wide").arg(item->width);
        return QString();
    }
    if (writer == QLatin1String("paragraph styles")) {
        // The dialog offers paragraph styles from the title, so two are stored for it first. They
        // are emptied after the action, because the title is shared with the later rows.
        vq::openTitle->setDocumentStyles(QStringLiteral(".prvni { color: #ff0000; }\n.druhy { color: #0000ff; }"));
        window->pageScene()->clearSelection();
        item->setSelected(true);
        answers.pushDialog([](QWidget *dialog) {
            auto *styles = qobject_cast<vq::ChangeStyle *>(dialog);
            if (!styles)
                return 0;
            styles->cbAll->setChecked(true);
            styles->butOK->click();
            return styles->result();
        });
        trigger("actionChangeStyle");
        vq::openTitle->setDocumentStyles(QString());
        return QString();
    }
    if (writer == QLatin1String("position words")) {
        // Two dialogs with radio buttons follow one another: the first is answered with choice 2
        // and the second with choice 1. Both answers are queued before the action starts, in the
        // order in which the dialogs come.
        for (const int choice : {2, 1})
            answers.pushDialog([choice](QWidget *dialog) {
                auto *choices = qobject_cast<vq::RadioButtonsDialog *>(dialog);
                if (!choices)
                    return 0;
                choices->setCheckedIndex(choice);
                return 1;
            });
        trigger("actionRemoveUnused");
        return QString();
    }
    // The import takes a copy by the title's own name.
    const QString folder = sandbox.filePath(QStringLiteral("export%1").arg(++exports));
    QDir().mkpath(folder);
    const QString copy = folder + QLatin1Char('/') + QFileInfo(titlePath).fileName();
    const QString exported = exportTitle(copy, answers);
    if (!exported.isEmpty())
        return exported;
    // The export copies the text as it is; merged back, the copy's items
    // are those of the title.
    const QString inCopy = storedText(copy, unreadId);
    // Checked here as well, before the import: a copy that already lost the text would make the
    // merge meaningless, and the message would blame the wrong step.
    if (inCopy != unreadStored)
        return QStringLiteral("the export holds %1").arg(inCopy);
    // The same action asks again what to do, this time for the import, and then for the file
    // before it shows its dialog, whereas the export shows its dialog before it asks for the path.
    answers.pushValue(QStringLiteral("Importovat"));
    answers.pushValue(copy);
    answers.pushDialog([](QWidget *dialog) {
        const QList<QDateTimeEdit *> dates = dialog->findChildren<QDateTimeEdit *>();
        // Opens the range of dates as far as needed, from the year 2000 to two days ahead, so that
        // no item of the copy is left out because of when it was last changed. The fields are told
        // apart by their object names.
        for (QDateTimeEdit *date : dates) {
            if (date->objectName() == QLatin1String("dateTimeFrom"))
                date->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
            else if (date->objectName() == QLatin1String("dateTimeTo"))
                date->setDateTime(QDateTime::currentDateTime().addDays(2));
        }
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
        if (!ok || !ok->isEnabled())
            return 0;
        ok->click();
        return qobject_cast<QDialog *>(dialog)->result();
    });
    trigger("actionSync");
    return QString();
}

// told separates three outcomes. A direct edit of the text is refused, a change of many items
// passes it by with a note, and a new width goes through in silence, since it does not need the
// text. In all of them the stored text has to stay as it was.
void TestTextItemXvfb::unreadTextStaysAsItWas_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("told");   // 0 nothing, 1 the edit refused, 2 the item left as it was
    QTest::newRow("\"Upravit text...\" of the item, OK and Ctrl+S") << "item menu editor" << 1;
    QTest::newRow("Detail, \"Upravit\", OK and Ctrl+S") << "detail editor" << 1;
    QTest::newRow("object manager's editor, OK and Ctrl+S") << "object manager editor" << 1;
    QTest::newRow("\"Rozdělit na slova\"") << "split into words" << 1;
    QTest::newRow("a new width in the property panel") << "property panel" << 0;
    QTest::newRow("a new width in \"Vlastnosti...\"") << "property dialog" << 0;
    QTest::newRow("\"Nahradit\" of the object manager") << "bulk replace" << 2;
    QTest::newRow("\"Změna stylu odstavců\"") << "paragraph styles" << 2;
    QTest::newRow("\"Napozicovat slova\" of every text") << "position words" << 2;
    QTest::newRow("the synchronisation's export merged back by its import") << "merge" << 2;
    QTest::newRow("a new width by its frame") << "frame" << 0;
}

void TestTextItemXvfb::unreadTextStaysAsItWas()
{
    QFETCH(QString, writer);
    QFETCH(int, told);
    QVERIFY2(restoreUnreadText(), "the long text could not be stored again");
    // Taken before the writer runs, for the split into words: a refused split must not leave any
    // new item behind.
    const int itemsBefore = readBack(QStringLiteral("select count(*) from items;")).toInt();
    QStringList shown;
    {
        // Lives in its own block, so the answering ends before the checks. The shown requests are
        // copied into strings first, because they go away with it.
        vqtest::ModalAnswerer answers;
        const QString problem = runWriter(writer, answers);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const vqtest::ModalAnswerer::Shown &request : answers.shown())
            shown << request.kind + QLatin1Char(' ') + request.text;
    }
    // Saved and read back before anything shows another page, which would
    // drop what was not saved.
    QCOMPARE(storedText(titlePath, unreadId), unreadStored);
    const QString message = told == 1 ? refusedText(unreadId) : told == 2 ? leftText(unreadId) : QString();
    // Counts the requests that mention this item as too long and wants exactly one where the user
    // is to be told. A writer that warns twice fails just like one that says nothing.
    int mentions = 0;
    for (const QString &request : qAsConst(shown))
        mentions += request.contains(QStringLiteral("položky %1 je delší").arg(unreadId)) ? 1 : 0;
    QVERIFY2(mentions == (told ? 1 : 0), qPrintable(shown.join(QStringLiteral(" | "))));
    if (told)
        QVERIFY2(shown.join(QLatin1Char('\n')).contains(message), qPrintable(shown.join(QStringLiteral(" | "))));
    if (writer == QLatin1String("split into words"))
        QCOMPARE(readBack(QStringLiteral("select count(*) from items;")).toInt(), itemsBefore);
    // The replacement must still do its work on the other text: zvláštní slovo becomes obyčejné
    // slovo. The companion is not put back afterwards, so later tests must not count on its first
    // word.
    if (writer == QLatin1String("bulk replace"))
        QVERIFY(readBack(QStringLiteral("select src from items where id = %1;").arg(companionId))
                    .contains(QStringLiteral("obyčejné slovo")));
    // The width the rows after expect.
    if (writer == QLatin1String("frame")) {
        // A drag ends at a width that is not known exactly, and restoreUnreadText looks at the
        // texts and not at the width. Without this line a following row would start from a
        // narrower item.
        QVERIFY(vqtest::execSql(QStringLiteral("update items set width = 400 where id = ?"), {unreadId}) >= 0);
        QVERIFY(vq::openTitle->commitChanges());
    }
}

// Each name stands for one way of copying, started where the program starts it. An empty result
// means that the copy was run; what it produced is counted in the file by the caller. The two ways
// with another file share the end of the function, where the connection is closed.
QString TestTextItemXvfb::runCopy(const QString &copy, const QString &otherFile)
{
    const QString folder = QFileInfo(titlePath).absolutePath() + QLatin1Char('/');
    if (copy == QLatin1String("insert into page")) {
        return vq::insertItemCopies({unreadId}, secondPage).size() == 1 ? QString()
                                                                       : QStringLiteral("no copy made");
    }
    if (copy == QLatin1String("drop")) {
        showPageOf(secondPage);
        auto *scene = dynamic_cast<vq::VarnelScene *>(window->pageScene());
        if (!scene)
            return QStringLiteral("no page scene");
        vq::PageDrop drop;
        drop.objects.append(vq::DroppedObject{QLatin1Char('i'), unreadId});
        scene->insertDrop(drop, QPointF(300, 300));
        return QString();
    }
    if (copy == QLatin1String("generator")) {
        // A drag-and-drop generator copies the record it read of a piece.
        vq::FileItem row = vq::VarnelFile::getItem(unreadId);
        // The record must come without its text. insertItem is then given nothing to write as the
        // text, and the full copy has to be made inside the database.
        if (!row.srcUnread)
            return QStringLiteral("the text was read");
        return vq::openTitle->insertItem(row, secondPage) > 0 ? QString() : QStringLiteral("no copy made");
    }
    if (copy == QLatin1String("batch")) {
        showPageOf(unreadPage);
        vq::TextItem *item = shownText(unreadId);
        if (!item)
            return QStringLiteral("the text is not on the page");
        window->pageScene()->clearSelection();
        item->setSelected(true);
        vq::BatchPageEdit dialog(window);
        dialog.show();
        dialog.listWidgetSrc->clearSelection();
        // The second page is the second row.
        dialog.listWidgetSrc->item(1)->setSelected(true);
        dialog.butCopyObjects->click();
        return QString();
    }
    if (copy == QLatin1String("cycle")) {
        showPageOf(secondPage);
        vq::CyclicItems dialog(window, nullptr);
        dialog.show();
        // Takes both texts of the page, so the generator also copies an ordinary one. The caller
        // leaves that copy out of its count by the word slovo.
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("idTextEdit"))
            ->setPlainText(QStringLiteral("%1 %2").arg(unreadId).arg(companionId));
        dialog.findChild<QPushButton *>(QStringLiteral("generateButton"))->click();
        return dialog.result() == QDialog::Accepted ? QString() : QStringLiteral("the dialog stayed");
    }
    if (copy == QLatin1String("item paste") || copy == QLatin1String("page paste"))
        return pasteWithKeys(copy == QLatin1String("page paste"));
    // The other file is a copy of the title, saved.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copysource"));
    other.setDatabaseName(otherFile);
    QString error = other.open() ? QString() : QStringLiteral("the copy does not open");
    if (error.isEmpty() && copy == QLatin1String("page import")) {
        showPageOf(secondPage);
        error = vq::copyPageFromDatabase(&other, vq::openTitle, folder, folder, unreadPage);
    } else if (error.isEmpty()) {
        showPageOf(unreadPage);
        error = vq::copyActivePageItems(vq::openTitle, &other, folder, folder, secondPage);
        // Ends the transaction on the other connection in plain SQL; what is not committed would
        // be lost when the connection is closed. The result is not checked here, since the caller
        // reads the file.
        QSqlQuery(other).exec(QStringLiteral("commit;"));
    }
    other.close();
    // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so the variable
    // is emptied first. The name is then free for the next row that opens the other file.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("copysource"));
    return error;
}

// Pastes with the keys and then counts copies of the companion, which tells a paste that skipped
// the long text from one that did nothing at all.
QString TestTextItemXvfb::pasteWithKeys(bool wholePage)
{
    showPageOf(unreadPage);
    vq::TextItem *item = shownText(unreadId);
    if (!item)
        return QStringLiteral("the text is not on the page");
    // Compares with the companion's present source and not with a fixed text, because the
    // replacement test may have changed a word in it. The bound on the id keeps the companion
    // itself out.
    const QString companionCopies =
        QStringLiteral("select count(*) from items where id > %1 and src = (select src from items where id = %2);")
            .arg(companionId)
            .arg(companionId);
    const QString copiesBefore = vqtest::sqliteCli(titlePath, companionCopies).out;
    window->pageScene()->clearSelection();
    QApplication::setActiveWindow(window);
    vq::VarnelView *view = window->view();
    view->setFocus(Qt::OtherFocusReason);
    if (wholePage)
        QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
    else
        item->setSelected(true);
    QTest::keyClick(view->viewport(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    // The clipboard still has to name the long text, as leaving it out is decided when it is
    // pasted. A failed copy would otherwise look like a text properly left out.
    if (!copied.contains(QString::number(unreadId)))
        return QStringLiteral("the clipboard holds: ") + copied.left(200);
    QTest::keyClick(view->viewport(), Qt::Key_V, Qt::ControlModifier);
    // The page's other text is pasted; nothing else of the item is.
    trigger("actionSave");
    const QString copiesAfter = vqtest::sqliteCli(titlePath, companionCopies).out;
    // Ctrl+A takes the companion too, so one more copy of it is expected: 0 before and 1 after,
    // for example. With the long text selected alone the number must not change.
    if (copiesAfter.toInt() != copiesBefore.toInt() + (wholePage ? 1 : 0))
        return QStringLiteral("copies of the other text: %1 before, %2 after").arg(copiesBefore, copiesAfter);
    return QString();
}

// whole is true where the copy stays within the title and the database can copy the text itself.
// The page import, the template and the two pastes have to leave it out and say so once.
void TestTextItemXvfb::unreadTextIsCopiedWholeOrLeftOut_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<bool>("whole");   // else left out and told once
    QTest::addColumn<bool>("intoOther");   // the copies land in the other file
    QTest::newRow("\"Vložit do stránky\" of a preview") << "insert into page" << true << false;
    QTest::newRow("a drag of the item onto the page") << "drop" << true << false;
    QTest::newRow("a generator's copy of a piece") << "generator" << true << false;
    QTest::newRow("\"Hromadné operace\", copying the objects") << "batch" << true << false;
    QTest::newRow("the click cycle generator") << "cycle" << true << false;
    QTest::newRow("a page imported from a VQ file") << "page import" << false << false;
    QTest::newRow("the page stored as a template") << "template" << false << true;
    QTest::newRow("Ctrl+C, Ctrl+V of the item") << "item paste" << false << false;
    QTest::newRow("Ctrl+A, Ctrl+C, Ctrl+V of its page") << "page paste" << false << false;
}

void TestTextItemXvfb::unreadTextIsCopiedWholeOrLeftOut()
{
    QFETCH(QString, copy);
    QFETCH(bool, whole);
    QFETCH(bool, intoOther);
    QVERIFY2(restoreUnreadText(), "the long text could not be stored again");
    const QString otherFile = QFileInfo(titlePath).absolutePath() + QStringLiteral("/kopie.vq");
    QFile::remove(otherFile);
    // Only the page import and the template take the other file.
    if (copy == QLatin1String("page import") || copy == QLatin1String("template"))
        QVERIFY(QFile::copy(titlePath, otherFile));
    // The template writes into the other file, every other way into the title. Both the highest id
    // from before and the new copies are read from this file.
    const QString target = intoOther ? otherFile : titlePath;
    const int lastBefore = vqtest::sqliteCli(target, QStringLiteral("select max(id) from items;")).out.toInt();
    QStringList shown;
    {
        vqtest::ModalAnswerer answers;
        const QString problem = runCopy(copy, otherFile);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const vqtest::ModalAnswerer::Shown &request : answers.shown()) {
            // Questions and notes that belong to the copying itself are left out; only messages
            // about the 64 MB limit are compared with the expected list.
            if (request.text.contains(QStringLiteral("64 MB")))
                shown << request.text;
        }
    }
    trigger("actionSave");
    // Every copy of the long text holds it whole; none is empty.
    const vqtest::CliResult copies = vqtest::sqliteCli(
        target, QStringLiteral("select id from items where id > %1 and type = 'text' and src not like '%%slovo%%' "
                               "order by id;")
                    .arg(lastBefore));
    QVERIFY2(copies.ok, qPrintable(copies.err));
    const QStringList ids = copies.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The query takes new texts that do not hold slovo. The companion's copies hold it, whichever
    // first word it has, while the long text repeats slov without an o after it and so is counted.
    // A text left out gives 0, and an empty copy in its place would be counted and fail.
    QCOMPARE(ids.size(), whole ? 1 : 0);
    for (const QString &id : ids)
        QCOMPARE(storedText(target, id.toInt()), unreadStored);
    // The whole list is compared: nothing may be said about a text that was copied, and a text
    // left out has to be named exactly once.
    QCOMPARE(shown, whole ? QStringList() : QStringList{leftText(unreadId)});
    // The source is read again because copying must not touch it. The same read is what
    // restoreUnreadText finds remembered at the start of the next row.
    QCOMPARE(storedText(titlePath, unreadId), unreadStored);
    // The copies go again: the title stays small for the rows after.
    QVERIFY(vqtest::execSql(QStringLiteral("delete from items where id > ?"), QVariantList{lastBefore}) >= 0);
    // Ids were the same in both files before the copying, so the bound read from the other file
    // also fits the title; for the template there is then nothing to delete here.
    QVERIFY(vq::openTitle->commitChanges());
    QFile::remove(otherFile);
}

void TestTextItemXvfb::copyTextOfItsMenu_data()
{
    QTest::addColumn<bool>("unread");
    QTest::newRow("a text too long to read") << true;
    QTest::newRow("the other text of its page") << false;
}

// "Kopírovat text" puts the text on the clipboard; of a text too long to
// read it copies nothing, not even the note shown in its place, and says why.
void TestTextItemXvfb::copyTextOfItsMenu()
{
    QFETCH(bool, unread);
    QVERIFY2(restoreUnreadText(), "the long text could not be stored again");
    showPageOf(unreadPage);
    vq::TextItem *item = shownText(unread ? unreadId : companionId);
    QVERIFY(item);
    // Both rows check the mark first: the long text must be noted as not read, and the short one
    // beside it on the same page must not be.
    QCOMPARE(item->srcUnread, unread);
    const QString before = QStringLiteral("dříve zkopírováno");
    // A known text goes on the clipboard first, so that it can be told apart whether the entry
    // left the clipboard alone, emptied it or wrote the note shown in place of the text.
    QApplication::clipboard()->setText(before);
    QStringList shown;
    {
        vqtest::ModalAnswerer answers;
        QAction *copy = menuAction(item, QStringLiteral("Kopírovat text"));
        QVERIFY(copy);
        copy->trigger();
        for (const vqtest::ModalAnswerer::Shown &request : answers.shown())
            shown << request.kind + QStringLiteral(": ") + request.title + QStringLiteral(": ") + request.text;
    }
    if (unread) {
        QCOMPARE(QApplication::clipboard()->text(), before);
        // The whole list is compared, so one information box with this title and text is allowed
        // and nothing besides it.
        QCOMPARE(shown, QStringList{QStringLiteral("information: Příliš dlouhý text: ") + notCopiedText(unreadId)});
    } else {
        // Its one paragraph (an earlier row may have replaced its first word).
        const QString copied = QApplication::clipboard()->text().trimmed();
        QVERIFY2(copied.endsWith(QStringLiteral(" slovo")) && !copied.contains(QLatin1Char('\n')), qPrintable(copied));
        // The clipboard is compared with the words the item shows, not with its source, so no
        // markup may come along.
        QCOMPARE(copied, item->plainText().trimmed());
        QCOMPARE(shown, QStringList());
    }
}

// Makes the main function with a full QApplication, which the windows need. The generated file is
// included after it because the classes with Q_OBJECT stand in this source file and not in a
// header.
QTEST_MAIN(TestTextItemXvfb)
#include "tst_textitem_xvfb.moc"
