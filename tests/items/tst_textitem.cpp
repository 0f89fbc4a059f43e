// Text items of a title made by the test: which text they show, the formula
// renderer put into pages with formulas, the files their pages may load and
// the clicks that open or run something.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/ShowItemDetail.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailEntry.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QMenu>
#include <QClipboard>
#include <QSqlQuery>
#include <QDesktopServices>
#include <QDir>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

namespace {

// Takes the addresses the desktop would be asked to open.
class DesktopOpens : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by its name, so the name and the single QUrl parameter must
    // match what links() registers.
    void open(const QUrl &url) { opened << url; }
};

// The row has neither id nor page. Cases that need it in the database insert it and set the id
// themselves. The defaults 20, 30 and 65 come back in the checks of position and z value.
vq::FileItem textRow(const QString &src, const QString &src2 = QString(), int width = 300)
{
    vq::FileItem row;
    row.type = QStringLiteral("text");
    row.src = src;
    row.src2 = src2;
    row.left = 20;
    row.top = 30;
    row.width = width;
    row.height = 40;
    row.layer = 65;
    return row;
}

QVariant runIn(QGraphicsWebView *view, const QString &code)
{
    return view->page()->mainFrame()->evaluateJavaScript(code);
}

// An item's view makes its page when asked for it.
QVariant runIn(vq::GraphicsWebViewOpt *view, const QString &code)
{
    return view->page()->mainFrame()->evaluateJavaScript(code);
}

// Counts exact matches of red, green and blue, and the mask drops alpha. Blended pixels at the
// edges of letters do not count, so callers compare with a threshold well below the full area.
int colourPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                ++count;
    return count;
}

QImage shotOf(QGraphicsWebView *view)
{
    // Rounds outwards, so a fractional edge of the view is still inside the picture.
    const QRect box = view->boundingRect().toAlignedRect();
    QImage image(box.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents. White is none of the colours the tests count.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.rect = box;
    // The web view paints only the exposed part, and a style option made by hand starts with an
    // empty one.
    option.exposedRect = box;
    view->paint(&painter, &option, nullptr);
    return image;
}

} // namespace

// Most cases build a TextItem from a row, act on it and read the result from its page, its menu or
// the database. The application folder, mathJaxState and the check mark of actionSrc2 belong to
// the whole program, so cleanup puts them back after every data row.
class TestTextItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shownText_data();
    void shownText();
    void formulaScript_data();
    void formulaScript();
    void pictures_data();
    void pictures();
    void styles();
    void pressRunsScriptOrWaitsForClick_data();
    void pressRunsScriptOrWaitsForClick();
    void links_data();
    void links();
    void clearSrc2_data();
    void clearSrc2();
    void copyPlainText();
    void clickOpensDetailWithText();
    void menuMadeWhenAsked();
    void menuShowsItemState_data();
    void menuShowsItemState();
    void menuActionsChangeItem();
    void menuScriptEntryFollowsOwner_data();
    void menuScriptEntryFollowsOwner();

private:
    vq::TextItem *addItem(const vq::FileItem &row);
    void setSrc2Shown(bool on);

    QString savedAppFolder;
};

void TestTextItem::init()
{
    // Kept before the first check that can leave init, so that cleanup has the right folder to put
    // back.
    savedAppFolder = vq::titlecontext::appFolder;
    QVERIFY(openNewTitle(QStringLiteral("Texty"), 800, 600));
    showPage(QSize(800, 600));
}

void TestTextItem::cleanup()
{
    // The action belongs to the main window, and its state would decide which text the items of
    // the next case show.
    setSrc2Shown(false);
    vq::titlecontext::appFolder = savedAppFolder;
    vq::MainWindow::instance()->mathJaxState = 0;
    closeTitle();
}

void TestTextItem::setSrc2Shown(bool on)
{
    QAction *action = vq::MainWindow::instance()->formAction("actionSrc2");
    // A failed QVERIFY leaves only this helper. The calling test is marked as failed but runs on.
    QVERIFY(action);
    action->setChecked(on);
}

// The item's menu action of this text, or none.
QAction *menuAction(vq::TextItem *item, const QString &text)
{
    // Asking for the menu creates it if the item has none yet, so a call here also ends the "no
    // menu so far" state that some cases depend on. The text must match exactly, and separators
    // have none.
    for (QAction *action : item->contextMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

int menuCount()
{
    // Counts the menus of the whole application, including those of the main window. Only the
    // difference between two calls means anything.
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMenu *>(widget) ? 1 : 0;
    return count;
}

vq::TextItem *TestTextItem::addItem(const vq::FileItem &row)
{
    // The item reads its row and the program's settings as it is built, so anything that affects
    // the shown text has to be set before this call. The scene then owns it.
    auto *item = new vq::TextItem(view, row);
    scene->addItem(item);
    return item;
}

void TestTextItem::shownText_data()
{
    QTest::addColumn<bool>("src2Shown");
    QTest::addColumn<QString>("src2");
    QTest::addColumn<QString>("shown");
    QTest::newRow("src while the positioned text is off") << false << "<p>druhý</p>" << "první";
    QTest::newRow("src2 while it is on") << true << "<p>druhý</p>" << "druhý";
    // An empty src2 falls back to src, so an item without positioned text does not turn blank when
    // the option is on.
    QTest::newRow("src when it is on but src2 is empty") << true << "" << "první";
}

void TestTextItem::shownText()
{
    QFETCH(bool, src2Shown);
    QFETCH(QString, src2);
    QFETCH(QString, shown);
    // Set before the item is made, because the text is chosen when the page is loaded.
    setSrc2Shown(src2Shown);
    vq::TextItem *item = addItem(textRow(QStringLiteral("<p>první</p>"), src2));
    QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(), shown);
    // QGraphicsItem has a type() function of its own, and the qualified name picks the row's
    // string.
    QCOMPARE(item->FileItem::type, QStringLiteral("text"));
    QCOMPARE(item->pos(), QPointF(20, 30));
    // The row's layer is used as the stacking order in the scene.
    QCOMPARE(item->zValue(), 65.0);
}

void TestTextItem::formulaScript_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("folder");   // the application's folder sits in it
    QTest::addColumn<int>("scripts");
    const QString formula = QStringLiteral("<p>x <math><mi>a</mi></math></p>");
    QTest::newRow("no formula, no script") << "<p>jen text</p>" << "plain" << 0;
    QTest::newRow("a formula gets one script") << formula << "plain" << 1;
    // HTML tag names ignore case, so the search for formulas must do so too.
    QTest::newRow("a formula in capitals") << "<p>x <MATH><MI>a</MI></MATH></p>" << "plain" << 1;
    // Only an element counts. The letters "math" in running text must not bring in the renderer.
    QTest::newRow("the word alone, no script") << "<p>math a Mathematik</p>" << "plain" << 0;
    // From here on the folder names hold characters that have a meaning inside quoted text or a
    // script. The address must reach the page unchanged, and still as exactly one script.
    QTest::newRow("a quote in the folder") << formula << "a\"b" << 1;
    QTest::newRow("a backslash in the folder") << formula << "a\\b" << 1;
    // Pasted unescaped into a quoted string, this name would close the string and begin a second
    // statement.
    QTest::newRow("a quote that would end the program") << formula << "x\";alert(1);\"" << 1;
    QTest::newRow("a line break in the folder") << formula << "a\nb" << 1;
    // U+2028 counts as a line end in older JavaScript, so inside a string literal it breaks the
    // program just as a newline does.
    QTest::newRow("a line separator in the folder") << formula << QString::fromUtf8("a\u2028b") << 1;
}

void TestTextItem::formulaScript()
{
    QFETCH(QString, html);
    QFETCH(QString, folder);
    QFETCH(int, scripts);
    const QString base = dir->filePath(QStringLiteral("prog/") + folder);
    // The application folder is base/app and the renderer goes to base/mathjax, so it is found
    // beside the application and not inside it.
    QVERIFY(QDir().mkpath(base + QStringLiteral("/app")));
    QVERIFY(!vqtest::writeFileAt(base + QStringLiteral("/mathjax/MathJax.js"), "window.renderer = 1;").isEmpty());
    // The folder has to be in place before ensureMathJax, which looks for the renderer relative to
    // it.
    vq::titlecontext::appFolder = base + QStringLiteral("/app");
    // Put back to 0 so that the answer is worked out for this row's folder and not carried over
    // from an earlier one.
    vq::MainWindow::instance()->mathJaxState = 0;
    const QString expected = vq::MainWindow::instance()->ensureMathJax();
    vqtest::ModalAnswerer answers;

    QGraphicsWebView plain;
    // A bare web view is enough, because setHtmlMath is static and needs no item. The head element
    // in the frame gives the script a place to go.
    vq::TextItem::setHtmlMath(&plain, QStringLiteral("<html><head></head><body>%1</body></html>").arg(html), QUrl());
    QCOMPARE(runIn(&plain, QStringLiteral("document.getElementsByTagName('script').length")).toInt(), scripts);
    // Without a script, index 0 would be undefined and the expression would fail. getAttribute
    // returns the text as it was set, while the src property would give a resolved address with
    // the odd characters encoded.
    if (scripts > 0)
        QCOMPARE(runIn(&plain, QStringLiteral("document.getElementsByTagName('script')[0].getAttribute('src')"))
                     .toString(),
                 expected);
    // The renderer is on disk: nobody was asked about a download.
    QVERIFY(answers.shown().isEmpty());
}

void TestTextItem::pictures_data()
{
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("loads");
    QTest::newRow("a file outside the title loads nothing") << false << false;
    QTest::newRow("a picture of the title by its file address loads") << true << true;
}

void TestTextItem::pictures()
{
    QFETCH(bool, inside);
    QFETCH(bool, loads);
    // Its folder and files are deleted when the test function ends.
    QTemporaryDir outside;
    QString picture = outside.filePath(QStringLiteral("p.png"));
    if (inside) {
        picture = dir->writePicture(QStringLiteral("images/p.png"), 20, 10);
    } else {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The picture really exists and is valid, so a width of 0 later means that loading was
        // refused, not that the file was absent.
        QVERIFY(image.save(picture));
    }
    const QString address = QUrl::fromLocalFile(picture).toString();
    vq::TextItem *item = addItem(textRow(QStringLiteral("<p><img src=\"%1\">text</p>").arg(address)));
    // "complete" also turns true for a picture that failed, so the wait ends in both rows. What
    // tells them apart is naturalWidth: 20 for the loaded picture, 0 for the refused one.
    VQ_WAIT_VERIFY(runIn(item, QStringLiteral("document.images[0].complete")).toBool(),
                   runIn(item, QStringLiteral("document.body.innerHTML")).toString());
    QCOMPARE(runIn(item, QStringLiteral("document.images[0].naturalWidth")).toInt(), loads ? 20 : 0);
}

void TestTextItem::styles()
{
    // Class "cervena" is red through the title's styles; a background from a
    // file outside the title stays away, one from the title's folder comes.
    QTemporaryDir outside;
    const QString outsidePicture = outside.filePath(QStringLiteral("out.png"));
    // Each source has its own pure colour: red for the file outside, blue for the one inside,
    // green for the styled text. One shot can then answer all three questions.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QVERIFY(red.save(outsidePicture));
    const QString insidePicture = dir->writePicture(QStringLiteral("images/in.png"), 40, 40, 0x0000ffu);
    // The styles are set before the item is made, so its page is loaded with them. Both addresses
    // go into a single arg() call, which does not search the inserted text for further markers.
    title->setDocumentStyles(
        QStringLiteral(".cervena { color: #00ff00; }\n"
                       ".venku { display:block; width:40px; height:40px; background-image: url(%1); }\n"
                       ".uvnitr { display:block; width:40px; height:40px; background-image: url(%2); }\n")
            .arg(QUrl::fromLocalFile(outsidePicture).toString(), QUrl::fromLocalFile(insidePicture).toString()));
    // Block characters at 30 points give large solid areas, so enough pixels have the exact text
    // colour.
    vq::TextItem *item = addItem(textRow(
        QStringLiteral("<html><body><p class=\"cervena\" style=\"font-size:30pt\">███</p>"
                       "<div class=\"venku\"></div><div class=\"uvnitr\"></div></body></html>")));
    QCOMPARE(runIn(item, QStringLiteral("getComputedStyle(document.querySelector('.cervena')).color")).toString(),
             QStringLiteral("rgb(0, 255, 0)"));
    QImage shot;
    // The background loads after the page, so every round of the wait takes a new shot. The full
    // box is 40 x 40, or 1600 pixels, and more than 1000 of them count as loaded. The last shot
    // stays in the variable for the checks below.
    VQ_WAIT_VERIFY((shot = shotOf(item), colourPixels(shot, qRgb(0, 0, 255)) > 1000),
                   QStringLiteral("%1 blue pixels").arg(colourPixels(shot, qRgb(0, 0, 255))));
    QVERIFY(colourPixels(shot, qRgb(0, 255, 0)) > 50);
    // Asked only after the blue picture has arrived, since at an earlier moment the absence of red
    // would prove little.
    QCOMPARE(colourPixels(shot, qRgb(255, 0, 0)), 0);
    // The title's styles went into this view's own settings only.
    QVERIFY(QWebSettings::globalSettings()->userStyleSheetUrl().isEmpty());
}

void TestTextItem::pressRunsScriptOrWaitsForClick_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clickKind");
    QTest::addColumn<bool>("ran");
    // With a script the press itself does the work and clickKind stays 0. Without one the press
    // sets clickKind to 1 and leaves the action to the click.
    QTest::newRow("left press runs the script") << "q.x();" << int(Qt::LeftButton) << 0 << true;
    QTest::newRow("left press without a script waits for the click") << "" << int(Qt::LeftButton) << 1 << false;
    QTest::newRow("right press runs nothing") << "q.x();" << int(Qt::RightButton) << 0 << false;
}

void TestTextItem::pressRunsScriptOrWaitsForClick()
{
    QFETCH(QString, script);
    QFETCH(int, button);
    QFETCH(int, clickKind);
    QFETCH(bool, ran);
    vq::FileItem row = textRow(QStringLiteral("<p>klik</p>"));
    row.script = script;
    vq::TextItem *item = addItem(row);
    // The event is put together by hand, so the item, scene and button values have to agree with
    // each other as they would in a real press.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::MouseButton(button));
    press.setButtons(Qt::MouseButtons(button));
    press.setPos(QPointF(5, 5));
    press.setScenePos(item->mapToScene(QPointF(5, 5)));
    press.setScreenPos(QPoint(5, 5));
    // Goes straight to the item. The scene does not look for what lies under the position, so
    // other items cannot take the press.
    scene->sendEvent(item, &press);
    QCOMPARE(item->clickKind, clickKind);
    // The script host exists only after a script was started, which makes it the sign that the
    // press ran one.
    QCOMPARE(item->lastScriptHost() != nullptr, ran);
}

void TestTextItem::links_data()
{
    QTest::addColumn<QString>("href");   // %1: the title's folder
    QTest::addColumn<bool>("opened");
    QTest::newRow("web address") << "https://www.example.org/a" << true;
    QTest::newRow("mail address") << "mailto:ucitel@example.org" << true;
    QTest::newRow("file of the title") << "file://%1/images/p.png" << true;
    QTest::newRow("file outside the title") << "file:///etc/passwd" << false;
    // This address begins with the title's folder as text, but its ".." parts lead out of it.
    // Comparing the beginning of the path is therefore not enough.
    QTest::newRow("file out of the title through ..") << "file://%1/../../etc/passwd" << false;
    QTest::newRow("another scheme") << "ftp://example.org/x" << false;
}

void TestTextItem::links()
{
    QFETCH(QString, href);
    QFETCH(bool, opened);
    dir->writePicture(QStringLiteral("images/p.png"), 4, 4);
    // arg() on a string without a marker prints a warning, so it is called only where %1 is
    // present.
    const QString address = href.contains(QLatin1String("%1")) ? href.arg(dir->path()) : href;
    DesktopOpens desktop;
    // The schemes that must be refused in some rows are taken over as well. An unexpected opening
    // is then counted here and does not reach the real desktop.
    const QStringList schemes{"http", "https", "mailto", "file", "ftp"};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    vqtest::ModalAnswerer answers;
    vq::TextItem *item = addItem(textRow(QStringLiteral("<p><a id=\"a\" href=\"%1\">odkaz</a></p>").arg(address)));
    // A click made in the page takes the same way through the page's link handling as one made by
    // a user.
    runIn(item, QStringLiteral("document.getElementById('a').click();"));
    // Either outcome ends the wait: an address handed over or a message shown. The refused rows
    // would otherwise run into the time limit.
    VQ_WAIT_VERIFY(!desktop.opened.isEmpty() || !answers.shown().isEmpty(), QStringLiteral("nothing happened"));
    // Unset before the comparisons, because a failed one returns at once and the handler object is
    // local to this function.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(desktop.opened.size(), opened ? 1 : 0);
    // A refusal must be told to the user exactly once, and an opened link must show no message.
    QCOMPARE(answers.shown().size(), opened ? 0 : 1);
    if (opened)
        QCOMPARE(desktop.opened.first(), QUrl(address));
    else
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Odkaz nelze otevřít")), qPrintable(answers.last().text));
}

void TestTextItem::clearSrc2_data()
{
    QTest::addColumn<bool>("src2Shown");
    QTest::newRow("positioned text off") << false;
    QTest::newRow("positioned text on: src is shown again") << true;
}

void TestTextItem::clearSrc2()
{
    QFETCH(bool, src2Shown);
    setSrc2Shown(src2Shown);
    // Written with SQL so that the row has both texts from the start. The returned id is checked
    // to be above 0.
    const int id = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, src2, created_by) "
                       "values(?, 'text', 20, 30, 300, 40, 65, ?, ?, '')"),
        {title->activePageId(), QStringLiteral("<p>první</p>"), QStringLiteral("<p>druhý</p>")});
    QVERIFY(id > 0);
    vq::TextItem *item = addItem(vq::VarnelFile::getItem(id));
    // Confirms the starting state, since in the "off" row src is shown from the beginning and only
    // the stored value can change.
    QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(),
             src2Shown ? QStringLiteral("druhý") : QStringLiteral("první"));
    item->clearSrc2();
    QVERIFY(item->src2.isEmpty());
    QSqlQuery query;
    // The column is queried directly because it must be NULL. An empty string would also satisfy
    // the check on the item's src2 above.
    QVERIFY(query.exec(QStringLiteral("select src2 is null from items where id = %1;").arg(id)) && query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    // With the option still on, the item has to load src again by itself; nothing here rebuilds
    // it.
    QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(), QStringLiteral("první"));
    QCOMPARE(item->pos(), QPointF(20, 30));
}

void TestTextItem::copyPlainText()
{
    vq::TextItem *item = addItem(textRow(QStringLiteral("<p>Jedna <b>dvě</b></p><p>tři</p>")));
    // Emptied first, so that text left by something else cannot pass for the result.
    QApplication::clipboard()->clear();
    item->copyPlainText();
    // Inline tags vanish without a gap, and two paragraphs are separated by an empty line.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Jedna dvě\n\ntři"));
}

// A click on a text item opens its detail window, which shows the item's text.
void TestTextItem::clickOpensDetailWithText()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    // The list belongs to the main window and may already hold something, so the test counts from
    // here.
    const int before = window->openDetailWindows.size();
    vq::FileItem row = textRow(QStringLiteral("<p>Jedna <b>dvě</b></p>"));
    // The row is stored and its id copied back before the item is built, so the item stands for a
    // real row of the title.
    row.id = vq::openTitle->insertTextRow(row, vq::openTitle->activePageId());
    QVERIFY(row.id > 0);
    vq::TextItem *item = addItem(row);
    item->doAction(true);
    QCOMPARE(window->openDetailWindows.size(), before + 1);
    // The new window is expected at the end of the list. The QPointer turns null if the window is
    // destroyed elsewhere, and the delete at the end then does nothing.
    QPointer<vq::ShowItemDetail> detail = qobject_cast<vq::ShowItemDetail *>(window->openDetailWindows.last().data());
    QVERIFY(detail);
    QCOMPARE(detail->entries().size(), 1);
    const vq::ShowItemDetailEntry *entry = detail->currentEntry();
    QVERIFY(entry && entry->data);
    QCOMPARE(entry->data->kind, 't');
    // The detail gets the markup, not plain text: the bold tags must still be there.
    QVERIFY2(entry->data->html.contains(QStringLiteral("Jedna <b>dvě</b>")), qPrintable(entry->data->html));
    // A second click brings the same window forward.
    item->doAction(true);
    QCOMPARE(window->openDetailWindows.size(), before + 1);
    // Removed by hand so that the window does not stay open into the next cases.
    delete detail.data();
}

// A page of texts makes no menu until one is asked for; the menu then holds
// every entry in its order.
void TestTextItem::menuMadeWhenAsked()
{
    // Taken before the items are made, so that a menu created by a constructor would show up as a
    // difference.
    const int before = menuCount();
    QList<vq::TextItem *> items;
    for (int i = 0; i < 5; ++i)
        items << addItem(textRow(QStringLiteral("<p>Text %1</p>").arg(i)));
    QCOMPARE(menuCount(), before);
    QStringList texts;
    // Separators have no text of their own, so a dash stands for them and their places are
    // compared as well.
    for (QAction *action : items.first()->contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // One menu for five items: asking the first item must not create menus for the others.
    QCOMPARE(menuCount(), before + 1);
    QCOMPARE(texts,
             QStringList({"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy", "Do spodní vrstvy",
                          "Posunout dolů", "-", "Uzamknout", "Odemknout", "Deaktivovat",
                          "Neukládat změnu pozice", "Skrýt", "Odkrýt trvale", "-", "Kopírovat text",
                          "Upravit text...", "Rozdělit na slova", "JavaScript...", "-", "Vlastnosti..."}));
    // A second request returns the same menu, so pointers to its actions stay usable between
    // calls.
    QCOMPARE(items.first()->contextMenu(), items.first()->contextMenu());
}

// The menu shows the state the item has when it is first asked for, and
// follows a lock or unlock made after that.
void TestTextItem::menuShowsItemState_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("menuFirst");
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<bool>("deactivatedOn");
    QTest::addColumn<bool>("ignoreMoveOn");
    QTest::addColumn<bool>("unhideOn");
    for (const bool menuFirst : {false, true}) {
        const char *when = menuFirst ? "menu, then " : "";
        QTest::addRow("%snone", when) << QString() << menuFirst << true << false << false << false;
        QTest::addRow("%slock", when) << "lock" << menuFirst << false << false << false << false;
        QTest::addRow("%slock, unlock", when) << "unlock" << menuFirst << true << false << false << false;
    }
    // Here the lock comes with the row and lockItem is never called, so the menu must take it from
    // the item's stored state.
    QTest::addRow("locked row") << "locked row" << false << false << false << false << false;
    QTest::addRow("deactivated") << "deactivate" << false << true << true << false << false;
    QTest::addRow("position not saved") << "ignore move" << false << true << false << true << false;
    QTest::addRow("hidden") << "hide" << false << true << false << false << true;
    QTest::addRow("menu, then hidden") << "hide" << true << true << false << false << true;
}

void TestTextItem::menuShowsItemState()
{
    QFETCH(QString, change);
    QFETCH(bool, menuFirst);
    QFETCH(bool, lockOn);
    QFETCH(bool, deactivatedOn);
    QFETCH(bool, ignoreMoveOn);
    QFETCH(bool, unhideOn);
    vq::FileItem row = textRow(QStringLiteral("<p>Stav</p>"));
    row.visible = true;
    // These two states are part of the row before it is inserted. The others are applied to the
    // finished item further down.
    row.locked = change == QLatin1String("locked row");
    row.ignoreMove = change == QLatin1String("ignore move");
    row.id = vq::openTitle->insertTextRow(row, vq::openTitle->activePageId());
    QVERIFY(row.id > 0);
    vq::TextItem *item = addItem(row);
    // Only asking for the menu matters here: the change that follows then meets actions that
    // already exist.
    if (menuFirst)
        QVERIFY(item->contextMenu());
    // The "unlock" rows lock first, so that unlocking has something to undo.
    if (change == QLatin1String("lock") || change == QLatin1String("unlock"))
        item->lockItem();
    if (change == QLatin1String("unlock"))
        item->unlockItem();
    if (change == QLatin1String("deactivate"))
        static_cast<vq::GraphicsFileItem *>(item)->setDeactivated(true);
    if (change == QLatin1String("hide"))
        item->setItemVisible(false);

    // Where no menu was requested earlier, this lookup creates it, after the change has been made.
    QAction *lock = menuAction(item, QStringLiteral("Uzamknout"));
    QAction *unlock = menuAction(item, QStringLiteral("Odemknout"));
    QAction *deactivate = menuAction(item, QStringLiteral("Deaktivovat"));
    QAction *ignoreMove = menuAction(item, QStringLiteral("Neukládat změnu pozice"));
    QAction *unhide = menuAction(item, QStringLiteral("Odkrýt trvale"));
    QVERIFY(lock && unlock && deactivate && ignoreMove && unhide);
    // Lock and unlock are always opposites: exactly one of them can be chosen. The deactivate and
    // position entries show their state by a check mark instead.
    QCOMPARE(lock->isEnabled(), lockOn);
    QCOMPARE(unlock->isEnabled(), !lockOn);
    QCOMPARE(deactivate->isChecked(), deactivatedOn);
    QCOMPARE(ignoreMove->isChecked(), ignoreMoveOn);
    QCOMPARE(unhide->isEnabled(), unhideOn);
}

// The entries of a menu made late act on the item and its row.
void TestTextItem::menuActionsChangeItem()
{
    vq::FileItem row = textRow(QStringLiteral("<p>Akce</p>"));
    // The item starts out visible, so the hide entry has something to change.
    row.visible = true;
    row.id = vq::openTitle->insertTextRow(row, vq::openTitle->activePageId());
    QVERIFY(row.id > 0);
    vq::TextItem *item = addItem(row);
    // trigger() does nothing on a disabled action, so each of these steps also shows that the
    // entry was enabled.
    menuAction(item, QStringLiteral("Uzamknout"))->trigger();
    QVERIFY(item->locked);
    QVERIFY(!menuAction(item, QStringLiteral("Uzamknout"))->isEnabled());
    menuAction(item, QStringLiteral("Deaktivovat"))->trigger();
    QVERIFY(item->deactivated);
    menuAction(item, QStringLiteral("Neukládat změnu pozice"))->trigger();
    QVERIFY(item->ignoreMove);
    menuAction(item, QStringLiteral("Skrýt"))->trigger();
    QVERIFY(!item->visible);
    QVERIFY(menuAction(item, QStringLiteral("Odkrýt trvale"))->isEnabled());
    // Read from the database after all four changes, which shows that a later write did not undo
    // an earlier one.
    const vq::FileItem stored = vq::VarnelFile::getItem(row.id);
    QVERIFY(stored.locked);
    QVERIFY(stored.deactivated);
    QVERIFY(stored.ignoreMove);
    QVERIFY(!stored.visible);
}

void TestTextItem::menuScriptEntryFollowsOwner_data()
{
    QTest::addColumn<QString>("createdBy");
    QTest::addColumn<bool>("editable");
    // A row without an author can be edited by anyone, so the entry is enabled.
    QTest::newRow("nobody's") << QString() << true;
    QTest::newRow("another author's") << QStringLiteral("jiny-autor") << false;
}

void TestTextItem::menuScriptEntryFollowsOwner()
{
    QFETCH(QString, createdBy);
    QFETCH(bool, editable);
    vq::FileItem row = textRow(QStringLiteral("<p>Skript</p>"));
    // The row is not stored, so the owner comes from the item's own data.
    row.createdBy = createdBy;
    vq::TextItem *item = addItem(row);
    QAction *script = menuAction(item, QStringLiteral("JavaScript..."));
    QVERIFY(script);
    QCOMPARE(script->isEnabled(), editable);
}

// Both DesktopOpens and the test class carry Q_OBJECT in this .cpp file, so the moc output
// included below is needed for their slots to be found.
QTEST_MAIN(TestTextItem)
#include "tst_textitem.moc"
