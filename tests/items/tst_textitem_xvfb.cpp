// Text items in the program's own window on a real X display: the title's
// styles colour the text on the screen, formulas are set by the MathJax copy
// beside the program without a download, Ctrl+Shift+O shows the positioned
// words, the wheel turns the page over text, and the property dialog, the
// split into words and the text editor write the rows read back with sqlite3.
#include "HtmlEditPage.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "FormChild.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "editors/HtmlEdit.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QWheelEvent>
#include <QtTest>

namespace {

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

const QString twoWords12pt =
    QStringLiteral("<html><body><p><span style=\"font-size: 12pt;\">Dobrý den</span></p></body></html>");

} // namespace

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

private:
    int addText(const QString &src, const QString &src2 = QString(), int width = 300, int left = 100,
                int top = 100);
    vq::TextItem *shownText(int id);
    QAction *menuAction(vq::TextItem *item, const QString &text);
    QStringList row(int id, const QString &columns);

    vqtest::LoopbackHttpServer server;
    int secondPage = 12;
};

void TestTextItemXvfb::initTestCase()
{
    QVERIFY(server.listen());
    // Every address the program downloads from points at the test's server.
    for (const char *key : {"dataDownloadServer", "documentsServer", "documentsMirror", "photodb_root"})
        vq::settingsStore()->setValue(QLatin1String(key), server.url(QStringLiteral("/")).toString());
    QVERIFY(openTitleWindow(QStringLiteral("texty"), QStringLiteral("Texty")));
    // The MathJax copy laid out by the build stands beside the program.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    QVERIFY2(QFileInfo::exists(build + QStringLiteral("/mathjax/MathJax.js")), qPrintable(build));
    vq::titlecontext::appFolder = build + QStringLiteral("/app");
    window->mathJaxState = 0;
    QVERIFY(vqtest::addPage(secondPage, 2, 0, false, QString()));
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->commitChanges());
}

void TestTextItemXvfb::init()
{
    if (vq::openTitle->activePageId() != 1) {
        vq::openTitle->setActivePage(1);
        window->resetActivePage(false);
    }
    vq::prefs.setFlag(vq::PrefFlag::suppressConfirmSplit2Words, false);
}

int TestTextItemXvfb::addText(const QString &src, const QString &src2, int width, int left, int top)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, src2, angle, "
                                 "created_by) values(1, 'text', ?, ?, ?, 40, 65, ?, ?, 0, 'ucitel')"));
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(src);
    query.addBindValue(src2.isEmpty() ? QVariant(QVariant::String) : QVariant(src2));
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    return vq::openTitle->commitChanges() ? id : -1;
}

vq::TextItem *TestTextItemXvfb::shownText(int id)
{
    window->resetActivePage(false);
    trigger("actionZoom100");
    vq::TextItem *item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id));
        return item && !item->isLoading && window->view()->transform().m11() == 1.0;
    });
    if (!shown)
        qWarning("text %d: %s", id, item ? "still loading" : "not on the page");
    if (item)
        window->view()->centerOn(item);
    return item;
}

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

void TestTextItemXvfb::wheelOverText()
{
    QFETCH(bool, scrollable);
    const int id = addText(QStringLiteral("<html><body><p>Kolečko</p></body></html>"));
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    trigger("actionFitToView");
    vq::VarnelView *view = window->view();
    VQ_WAIT_VERIFY(!view->verticalScrollBar()->isVisible() && !view->horizontalScrollBar()->isVisible(),
                   QStringLiteral("scroll bars shown"));
    QGraphicsItem *target = item;
    vq::GraphicsWebViewOpt *scroller = nullptr;
    if (scrollable) {
        scroller = new vq::GraphicsWebViewOpt(view, false);
        scroller->resize(200, 100);
        scroller->setPos(400, 300);
        scroller->setZValue(100);
        QSignalSpy loaded(scroller, &QGraphicsWebView::loadFinished);
        scroller->setHtml(QStringLiteral("<div style='height:3000px'>dlouhá stránka</div>"));
        QVERIFY(loaded.count() > 0 || loaded.wait(vqtest::waitMs));
        window->pageScene()->addItem(scroller);
        target = scroller;
    }
    const QPoint at = view->mapFromScene(target->sceneBoundingRect().center());
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    if (scrollable) {
        QCoreApplication::processEvents();
        QCOMPARE(vq::openTitle->activePageId(), 1);
        QVERIFY(scroller->page()->mainFrame()->scrollPosition().y() > 0);
        window->pageScene()->removeItem(scroller);
        delete scroller;
    } else {
        VQ_WAIT_VERIFY(vq::openTitle->activePageId() == secondPage,
                       QStringLiteral("page %1").arg(vq::openTitle->activePageId()));
    }
}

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
    const int id = addText(src, withSrc2 ? vq::VarnelFile::getSrc2(300, src) : QString());
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    // The row holds the height the text is shown at, as after any edit.
    QVERIFY(vqtest::execSql(QStringLiteral("update items set height = ?, ignore_move = ? where id = ?;"),
                            {qRound(item->boundingRect().height()), ignoreMove ? 1 : 0, id})
            >= 0);
    QVERIFY(vq::openTitle->commitChanges());
    const QStringList columns{"left", "top", "width", "height", "hex(src2)", "angle", "layer", "snap_mark",
                              "snap_target", "snap_accept", "snap_revoke", "hex(src)", "updated_on"};
    const QStringList before = row(id, columns.join(QLatin1Char(',')));
    QCOMPARE(before.size(), columns.size());

    vqtest::ModalAnswerer answers;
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
    for (int i = 0; i < columns.size() - 1; ++i)
        if (before.at(i) != after.at(i))
            differing << QString(columns.at(i)).remove(QStringLiteral("hex(")).remove(QLatin1Char(')'));
    QCOMPARE(differing, changed);
    if (!accept)
        QCOMPARE(after.last(), before.last());
    if (changed.contains(QStringLiteral("src2"))) {
        QCOMPARE(after.at(4), QString::fromLatin1(vq::VarnelFile::getSrc2(newWidth, src).toUtf8().toHex().toUpper()));
        QCOMPARE(item->src2, vq::VarnelFile::getSrc2(newWidth, src));
    }
    if (newWidth && accept)
        QCOMPARE(after.at(3).toInt(), qRound(item->boundingRect().height()));
}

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
    QTest::newRow("two plain div paragraphs") << divs << int(QMessageBox::Yes) << false << false << 2 << 19
                                              << false << 0;
    QTest::newRow("No changes nothing") << twoWords12pt << int(QMessageBox::No) << false << false << 0 << -1
                                        << false << 0;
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
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::suppressConfirmSplit2Words), preferenceAfter);

    const QStringList rows = readBack(QStringLiteral("select left, top, width, created_by from items "
                                                     "where pg_id = 1 and id > %1 order by id;")
                                          .arg(id))
                                 .split(QLatin1Char('\n'), QString::SkipEmptyParts);
    QCOMPARE(rows.size(), words);
    if (words == 0)
        return;
    const QStringList first = rows.at(0).split(QLatin1Char('|'));
    const QStringList second = rows.at(1).split(QLatin1Char('|'));
    QCOMPARE(first.at(0).toInt(), 400);
    QCOMPARE(first.at(1).toInt(), 0);
    QCOMPARE(first.at(3), QStringLiteral("ucitel"));
    QVERIFY(first.at(2).toInt() > 10);
    if (secondTop < 0) {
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
    QCOMPARE(selected, words);
    QVERIFY(window->pageScene()->getFileItemById(id));
}

void TestTextItemXvfb::editText()
{
    const int id = addText(twoWords12pt);
    vq::TextItem *item = shownText(id);
    QVERIFY(item);
    QString edited = QStringLiteral("<html><body><p style=\"font-size:18pt\">Upravený text na dva řádky "
                                    "položky</p></body></html>");
    vqtest::ModalAnswerer answers;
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
    QCOMPARE(saved.at(0), QString::fromLatin1(edited.toUtf8().toHex().toUpper()));
    QCOMPARE(saved.at(1), QString::fromLatin1(vq::VarnelFile::getSrc2(300, edited).toUtf8().toHex().toUpper()));
    QCOMPARE(saved.at(2).toInt(), 300);
    QCOMPARE(saved.at(3).toInt(), qRound(item->boundingRect().height()));
    QVERIFY(saved.at(3).toInt() > 40);
    QCOMPARE(item->page()->mainFrame()->toPlainText().trimmed(),
             QStringLiteral("Upravený text na dva řádky položky"));
}

QTEST_MAIN(TestTextItemXvfb)
#include "tst_textitem_xvfb.moc"
