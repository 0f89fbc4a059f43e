// The insert actions of text, jumps to exercise pages, MathML formulas, web
// links, photo albums, page shields and exercise pages, run on a small title
// the test builds and read back from the saved file with the sqlite3 tool.

#include "HtmlEditPage.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "dialogs/InsExcProp.h"
#include "editors/HtmlEdit.h"
#include "games/shield/ShieldCfg.h"
#include "items/GraphicsFileItem.h"
#include "items/MathMLItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/JumpDialog.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QFontDialog>
#include <QToolBar>
#include <QtTest>

#include <memory>

using vq::MainWindow;

namespace {

// A long formula: n terms "x + " in a row.
QString longFormula(int terms)
{
    // The closing "1" gives the last plus sign its right operand, so two terms read x + x + 1. The
    // width grows with the number of terms while the height stays that of a single line.
    QString body;
    for (int i = 0; i < terms; ++i)
        body += QStringLiteral("<mi>x</mi><mo>+</mo>");
    return QStringLiteral("<math>") + body + QStringLiteral("<mn>1</mn></math>");
}

// A configurator as a template hands it over: it only has to be accepted.
class ProbeConfigurator : public QDialog
{
public:
    using QDialog::QDialog;
};

} // namespace

// Qt Test runs the private slots in the order declared, with init() before and cleanup() after
// every data row, so each row starts on a freshly built title. A slot ending in _data fills the
// table of the slot with the same name without it. The title, scene, view and directory used below
// come from the fixture base class.
class TestInsertText : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void text_data();
    void text();
    void jumpToExercise_data();
    void jumpToExercise();
    void jumpDialogPages();
    void formulaSize_data();
    void formulaSize();
    void formulaSizeFetchesNothing();
    void mathML_data();
    void mathML();
    void mathMLCancelled();
    void webLink_data();
    void webLink();
    void album();
    void albumOfNothing();
    void albumRefused();
    void shieldEdit();
    void shieldInsert_data();
    void shieldInsert();
    void exercise_data();
    void exercise();
    void exerciseOnAContentPage_data();
    void exerciseOnAContentPage();
    void exerciseCancelled_data();
    void exerciseCancelled();
    void exerciseRefused_data();
    void exerciseRefused();

private:
    // Commits the title and reads the SQL back from the file with sqlite3.
    QStringList saved(const QString &sql);
    // Goes through saved(), so a call commits the title as a side effect. It gives -1 when the
    // query does not come back as exactly one line.
    int itemCount();
    // The insert actions place new items around this point. Tests read it before they trigger the
    // action, so that nothing the action does to the view can change the expected position.
    QPointF centre() const { return window->viewCenterScenePos(); }
    // Puts a row on page 1 in the name of the given owner and returns its id, which callers check
    // to be above zero. An empty owner makes an item that belongs to nobody.
    int addItem(const QString &type, const QString &src, const QString &owner);

    // Borrowed from MainWindow::instance() in init(). The tests do not delete it, and settings
    // changed on it last until the next init() sets them again.
    MainWindow *window = nullptr;
};

void TestInsertText::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    // Several expected values rest on this page size: the exercise that fills a page of 800 by
    // 600, the limit of 800 on a formula's width, and the shield button at 600 - 144 = 456.
    QVERIFY(openNewTitle(QStringLiteral("Vkládání"), 800, 600));
    // Pages: 1 and 2 (category 3, "Video"), 3 hidden, 4, and the sub-page
    // "a" of page 2.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("delete from pages;")));
    // The arguments are id, ord, master id, hidden flag, sub-page letter and category. For pages 1
    // to 4 the id equals the ord, so these pages cannot show which of the two a result holds.
    QVERIFY(vqtest::addPage(1, 1, 0, false, {}, 0));
    QVERIFY(vqtest::addPage(2, 2, 0, false, {}, 3));
    QVERIFY(vqtest::addPage(3, 3, 0, true, {}, 0));
    QVERIFY(vqtest::addPage(4, 4, 0, false, {}, 1));
    // Id 10 with ord 5 is chosen to differ, which lets the jump tests tell an ord from an id. Its
    // ord also lies behind page 4 although its place is right after its master, page 2, so sorting
    // by ord alone would put it wrong.
    QVERIFY(vqtest::addPage(10, 5, 2, false, QStringLiteral("a"), 0));
    QVERIFY(title->commitChanges());
    // The page rows were changed in the database behind the title's back, so the cached list of
    // pages has to be read again before a page is made active.
    title->reloadPageCache();
    QVERIFY(title->setActivePage(1) > 0);

    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // This login is the owner the tests expect in created_by, and the one the album test uses for
    // the user's own items.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    vq::titlecontext::homeMode = 0;
    showPage(QSize(400, 300));
    title->showActPage();
    // A centre with fractions, left of the page: the positions are truncated
    // toward zero after the offsets are taken.
    scene->setSceneRect(-1000, -1000, 3000, 3000);
    // The wide scene rectangle is needed for this call: a view does not scroll past the edge of
    // its scene rectangle, so with one starting at 0 a point this close to the corner could not
    // come to the middle.
    view->centerOn(10.5, 20.25);
}

void TestInsertText::cleanup()
{
    closeTitle();
}

QStringList TestInsertText::saved(const QString &sql)
{
    // The sqlite3 tool opens the file on its own and sees committed data only, hence the commit
    // first. If that fails, its message takes the place of the rows, and a comparison with
    // expected rows prints it.
    if (!title->commitChanges())
        return {QStringLiteral("commit failed")};
    return vqtest::sqliteLines(dir->titlePath(), sql);
}

int TestInsertText::itemCount()
{
    const QStringList lines = saved(QStringLiteral("select count(*) from items;"));
    return lines.size() == 1 ? lines.first().toInt() : -1;
}

int TestInsertText::addItem(const QString &type, const QString &src, const QString &owner)
{
    // The two -1 values stand where a stored item would have its ids, as this row has none before
    // the insert. The snap values "2" and "1" are the same ones the text action is expected to
    // store.
    vq::FileItem row(-1, -1, type, 100, 100, 50, 40, src, 112, QString(), QString(), QString(), QString(), 1,
                     false, QString(), 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"), 0,
                     INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.visible = true;
    // The override must surround the insert and nothing else. Left in place, it would also set the
    // owner of items that a later action inserts, and the checks for "ucitel" would fail.
    title->setUserOverride(owner);
    const int id = title->insertItem(row, 1);
    title->clearUserOverride();
    return id;
}

void TestInsertText::text_data()
{
    // An empty typed text means that the handler leaves the editor as it opened, so the row checks
    // the default text. The angle brackets in the first row show that typed text is stored as text
    // and not as a tag.
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("typed");

    QTest::newRow("accepted with a typed text") << true << QStringLiteral("Dobrý den, <třído>");
    QTest::newRow("accepted untouched") << true << QString();
    QTest::newRow("cancelled") << false << QStringLiteral("zahozeno");
}

void TestInsertText::text()
{
    QFETCH(bool, accept);
    QFETCH(QString, typed);

    // A tool other than 0 is chosen first, so that finding tool 0 afterwards proves that the
    // action put it back. This is checked for a cancelled editor as well as for an accepted one.
    window->graphicsToolBarObj->selectTool(5);
    vqtest::ModalAnswerer answers;
    QString html;
    QString initial;
    // The handler is queued before the action starts, because the action blocks in the modal
    // dialog until it is answered. The value the handler returns becomes the result of the dialog.
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        initial = editor->plainText();
        if (!typed.isEmpty())
            vqtest::setHtmlEditPlainText(editor, typed);
        // The HTML is copied while the editor is open, since the test holds no pointer to the
        // dialog once the action has returned.
        html = editor->html();
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const QPointF c = centre();
    window->on_actionInsText_triggered();

    QCOMPARE(initial, QStringLiteral("Text"));
    QCOMPARE(window->graphicsToolBarObj->tool(), 0);
    if (!accept) {
        QCOMPARE(itemCount(), 0);
        return;
    }
    // The default text ends up in a div of its own, while the typed text must show its angle
    // brackets as entities.
    if (typed.isEmpty())
        QVERIFY2(html.contains(QStringLiteral("<div>Text</div>")), qPrintable(html));
    else
        QVERIFY(html.contains(QStringLiteral("&lt;třído&gt;")));
    const QStringList rows = saved(QStringLiteral(
        "select type, left, top, width, height, layer, snap_accept, snap_revoke, created_by, pg_id from items;"));
    QCOMPARE(rows.size(), 1);
    // The item is 200 by 100 and centred, so its corner lies 100 left of and 50 above the view
    // centre. For a centre of exactly (10.5, 20.25) this gives -89.5 and -29.75, cut to -89 and
    // -29; rounding down would give -90 and -30.
    QCOMPARE(rows.first(), QStringLiteral("text|%1|%2|200|100|112|2|1|ucitel|1")
                               .arg(int(c.x() - 100.0))
                               .arg(int(c.y() - 50.0)));
    // HTML may run over several lines, which the tool's output hands back one by one, so they are
    // joined again before the comparison. White space at the ends is left out of it.
    QCOMPARE(saved(QStringLiteral("select src from items;")).join(QLatin1Char('\n')), html.trimmed());
    QVERIFY(scene->getItemById(title->readItems().first().id));
    // No insert action selects the new item.
    QVERIFY(scene->selectedItems().isEmpty());
}

void TestInsertText::jumpToExercise_data()
{
    // The entry is an index into the list of pages, and src is the text expected in the new item.
    // An empty choice makes the handler reject the dialog, and an empty src means that no item may
    // appear.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("src");

    // The target is kept as text in src: -999 goes back along the history, -1 to the previous
    // page, and another number is the ord of a page. Entry 2 is the page with id 10, and the
    // stored value is its ord, 5.
    QTest::newRow("back along the history") << "rbJmpHistPg" << 0 << "-999";
    QTest::newRow("previous page") << "rbJmpPrevPg" << 0 << "-1";
    QTest::newRow("first listed page") << "rbJmpPgOrd" << 0 << "1";
    // Entries: page 1, page 2, its sub-page "a" (ord 5), page 4; the
    // hidden page 3 is not offered.
    QTest::newRow("sub-page after its master") << "rbJmpPgOrd" << 2 << "5";
    QTest::newRow("page after the hidden one") << "rbJmpPgOrd" << 3 << "4";
    QTest::newRow("cancelled") << "" << 0 << "";
}

void TestInsertText::jumpToExercise()
{
    QFETCH(QString, choice);
    QFETCH(int, entry);
    QFETCH(QString, src);

    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        if (choice.isEmpty() || !qobject_cast<vq::JumpDialog *>(dialog))
            return int(QDialog::Rejected);
        auto *button = dialog->findChild<QRadioButton *>(choice);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
        // A missing control rejects the dialog, so the test fails at the row comparison and does
        // not crash on a null pointer.
        if (!button || !combo)
            return int(QDialog::Rejected);
        // The entry is set for the history and previous-page rows too, where it must have no
        // influence on the stored target.
        combo->setCurrentIndex(entry);
        button->setChecked(true);
        return int(QDialog::Accepted);
    });
    const QPointF c = centre();
    window->on_actionInsPgExc_triggered();
    if (src.isEmpty()) {
        QCOMPARE(itemCount(), 0);
        return;
    }
    const QStringList rows = saved(
        QStringLiteral("select type, left, top, width, height, src, prev_img, layer from items;"));
    // The jump icon is 32 by 32, so half of it, 16, is taken from both coordinates of the centre
    // before they are cut to whole numbers.
    QCOMPARE(rows, QStringList{QStringLiteral("jump|%1|%2|32|32|%3|:/general/resources/images/exc.png|112")
                                   .arg(int(c.x() - 16.0))
                                   .arg(int(c.y() - 16.0))
                                   .arg(src)});
}

void TestInsertText::jumpDialogPages()
{
    // The dialog is built directly and is not run, so its state can be checked step by step
    // without a handler for a modal loop.
    vq::JumpDialog dialog(nullptr);
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
    auto *byNumber = dialog.findChild<QRadioButton *>(QStringLiteral("rbJmpPgOrd"));
    auto *byHistory = dialog.findChild<QRadioButton *>(QStringLiteral("rbJmpHistPg"));
    QVERIFY(combo && byNumber && byHistory);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Folvex - Skok"));
    // The hidden page 3 is not offered.
    QCOMPARE(dialog.listedPageIds(), (QList<int>{1, 2, 10, 4}));
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(2), title->pageLabelById(10));
    QVERIFY(combo->itemText(2).endsWith(QLatin1String("a")));
    // Accepted at once: the first visible page.
    QVERIFY(byNumber->isChecked());
    // Page 1 is the first entry, so its ord is the target before anything has been touched.
    QCOMPARE(dialog.jumpTarget(), 1);
    combo->setCurrentIndex(3);
    byHistory->setChecked(true);
    QVERIFY(!combo->isEnabled());
    QCOMPARE(dialog.jumpTarget(), -999);
    byNumber->setChecked(true);
    QVERIFY(combo->isEnabled());
    // Switching to the history and back disables the list for a while but must not lose the chosen
    // entry, so the target is page 4 again.
    QCOMPARE(combo->currentIndex(), 3);
    QCOMPARE(dialog.jumpTarget(), 4);

    // With no page chosen in the list, "číslo" gives -1.
    combo->setCurrentIndex(-1);
    QCOMPARE(dialog.jumpTarget(), -1);

    // Double pages: an entry shows the two numbers of its sheet and the
    // target is the sheet's ord, not a printed number.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("update documents set dbl_pg = 1, start_page = 2;")));
    title->reloadDocument();
    title->reloadPageCache();
    // A new dialog is made after each change of the pages, because the list of one already built
    // is not expected to follow the database.
    vq::JumpDialog sheets(nullptr);
    auto *sheetList = sheets.findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
    // Entry 3 is the page with ord 4. Counting two numbers a sheet from start_page 2, it gets 2 +
    // 3 * 2 = 8 and 9, so the hidden page 3 still uses up its own two numbers.
    QCOMPARE(sheetList->itemText(3), QStringLiteral("8, 9"));
    sheetList->setCurrentIndex(3);
    QCOMPARE(sheets.jumpTarget(), 4);
    // Without a visible page the list is empty and the target is the
    // previous page.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("update pages set hidden = 1;")));
    title->reloadPageCache();
    vq::JumpDialog allHidden(nullptr);
    QVERIFY(allHidden.listedPageIds().isEmpty());
    QCOMPARE(allHidden.findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"))->count(), 0);
    QCOMPARE(allHidden.jumpTarget(), -1);
}

void TestInsertText::formulaSize_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("readable");

    // Readable means that the text is a single well-formed math element. The other rows each break
    // one part of this: the closing tag, the root element, any markup at all, any text at all, or
    // the single root.
    QTest::newRow("the default formula") << QString::fromUtf8(MainWindow::defaultMathMLFormula) << true;
    QTest::newRow("one letter") << QStringLiteral("<math><mi>x</mi></math>") << true;
    QTest::newRow("not closed") << QStringLiteral("<math><mi>x</mi>") << false;
    QTest::newRow("no math element") << QStringLiteral("<mrow><mi>x</mi></mrow>") << false;
    QTest::newRow("plain text") << QStringLiteral("x + y") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("two roots") << QStringLiteral("<math><mi>x</mi></math><math/>") << false;
}

void TestInsertText::formulaSize()
{
    QFETCH(QString, formula);
    QFETCH(bool, readable);

    const QSize size = vq::MathMLItem::formulaSize(formula);
    if (!readable) {
        // What cannot be read gets this fixed size, which is why the insert action still has a
        // size to work with when the formula is broken.
        QCOMPARE(size, QSize(300, 300));
        return;
    }
    // The fallback size is ruled out explicitly, since a readable formula that failed to be
    // measured would otherwise pass as a positive size.
    QVERIFY2(size.width() > 0 && size.height() > 0 && size != QSize(300, 300),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // More terms make a wider formula of the same height; a fraction makes it higher.
    const QSize one = vq::MathMLItem::formulaSize(QStringLiteral("<math><mi>x</mi></math>"));
    const QSize ten = vq::MathMLItem::formulaSize(longFormula(10));
    const QSize fraction = vq::MathMLItem::formulaSize(
        QStringLiteral("<math><mfrac><mi>a</mi><mrow><mi>b</mi><mo>+</mo><mi>c</mi></mrow></mfrac></math>"));
    // Ten terms hold ten letters, ten plus signs and the final 1, far more than five letters side
    // by side. The loose factor leaves room for differences between fonts.
    QVERIFY(ten.width() > 5 * one.width());
    QVERIFY(fraction.height() > one.height());
}

void TestInsertText::formulaSizeFetchesNothing()
{
    // Markup inside a formula that would load something when the page that
    // measures it went to the network.
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Both addresses have a reply ready, so a page that did load them would get a complete answer
    // and the request would be on record.
    server.setReply("/frame", QByteArrayLiteral("<html><body>x</body></html>"));
    server.setReply("/style.css", QByteArrayLiteral("math { font-size: 90px; }"));
    const QString formula =
        QStringLiteral("<math><mtext><iframe src=\"%1\"></iframe>"
                       "<link rel=\"stylesheet\" href=\"%2\"/></mtext><mi>x</mi></math>")
            .arg(server.url(QStringLiteral("/frame")).toString(), server.url(QStringLiteral("/style.css")).toString());
    const QSize size = vq::MathMLItem::formulaSize(formula);
    // The size itself is not what matters here, only that the measuring has come to an end before
    // the server's list of requests is looked at.
    QVERIFY(size.width() > 0 && size.height() > 0);
    // A request the page had sent has been read once the server answered
    // one of its own.
    QVERIFY(server.roundTrip());
    // The message may be evaluated even when the check holds, so it must not call first() on an
    // empty list; the condition is therefore repeated inside it.
    QVERIFY2(server.requests().isEmpty(), server.requests().isEmpty() ? "" : server.requests().first().path.constData());
}

void TestInsertText::mathML_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<bool>("fullWidth");

    // An empty formula keeps the one the editor opens with. 150 terms are meant to be wider than
    // the 800 of the page, and the unreadable one has the fallback height of 300 on a page of only
    // 250.
    QTest::newRow("the default formula") << QString() << 600 << false;
    QTest::newRow("wider than the page") << longFormula(150) << 600 << true;
    QTest::newRow("unreadable, on a low page") << QStringLiteral("<math><mi>x") << 250 << false;
}

void TestInsertText::mathML()
{
    QFETCH(QString, formula);
    QFETCH(int, pageHeight);
    QFETCH(bool, fullWidth);

    // The size is changed by plain SQL, so the page cache is read again and the height checked
    // through the title before the action relies on it.
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("update pages set height = %1, width = 800 where id = 1;").arg(pageHeight)));
    title->reloadPageCache();
    QCOMPARE(title->activePageHeight(), pageHeight);

    vqtest::ModalAnswerer answers;
    // The order of the queue is the order of the windows: first the warning about the old method,
    // then the editor for the formula.
    answers.push(QMessageBox::Ok);
    QString initial;
    answers.pushDialog([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        if (!edit)
            return int(QDialog::Rejected);
        initial = edit->toPlainText();
        if (!formula.isEmpty())
            edit->setPlainText(formula);
        return int(QDialog::Accepted);
    });
    const QPointF c = centre();
    window->on_actionInsMathML_triggered();

    QCOMPARE(answers.shown().first().kind, QStringLiteral("warning"));
    QCOMPARE(answers.shown().first().title, QStringLiteral("Zastaralá metoda"));
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("Tento způsob použití MathML je zastaralý.\nDoporučujeme použít editor MathML,\n"
                            "který je součástí editoru textu."));
    QCOMPARE(initial, QString::fromUtf8(MainWindow::defaultMathMLFormula));
    const QString used = formula.isEmpty() ? initial : formula;
    const QSize natural = vq::MathMLItem::formulaSize(used);
    // Width and height are limited to the page independently, without keeping the proportions. The
    // unreadable formula measures 300 by 300, and on the page 250 high it becomes 300 by 250.
    const int width = qMin(natural.width(), 800);
    const int height = qMin(natural.height(), pageHeight);
    if (fullWidth)
        QCOMPARE(width, 800);
    if (used.endsWith(QLatin1String("<mi>x")))
        QCOMPARE(QSize(width, height), QSize(300, 250));
    const QStringList rows =
        saved(QStringLiteral("select type, left, top, width, height, layer, created_by from items;"));
    // The halves are whole-number divisions made before the subtraction, and the order matters for
    // odd sizes. With a centre at 10.5 and a width of 33 the half is 16, giving -5.5 and so -5,
    // whereas 16.5 would give -6.
    QCOMPARE(rows, QStringList{QStringLiteral("mathml|%1|%2|%3|%4|112|ucitel")
                                   .arg(int(c.x() - width / 2))
                                   .arg(int(c.y() - height / 2))
                                   .arg(width)
                                   .arg(height)});
    // The formula is read over the open connection and not through saved(), which would split a
    // formula with line breaks into several lines. The comparison is exact, so nothing may be
    // trimmed or reformatted on the way.
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select src from items;")) && query.next());
    QCOMPARE(query.value(0).toString(), used);
}

void TestInsertText::mathMLCancelled()
{
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    window->on_actionInsMathML_triggered();
    // Both windows must have been shown: the warning does not end the action, and it is the
    // rejected editor that leaves the page without an item.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(itemCount(), 0);
}

void TestInsertText::webLink_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("src");

    QTest::newRow("the default text") << true << "http://" << "http://";
    QTest::newRow("host without scheme") << true << "www.skola.cz/úkoly a testy"
                                         << "http://www.skola.cz/%C3%BAkoly%20a%20testy";
    // The path of an exercise page is kept to the letter, backslashes included, and gets no
    // scheme. The next row looks similar but is not taken for an exercise page, so it is treated
    // like a host name.
    QTest::newRow("exercise page stays") << true << "swf\\user_swf\\exc0002\\tmpl11.html"
                                         << "swf\\user_swf\\exc0002\\tmpl11.html";
    QTest::newRow("not an exercise page name") << true << "swf/x/tmpl.html" << "http://swf/x/tmpl.html";
    // The text already has a scheme, so nothing is put in front of it.
    QTest::newRow("mail address") << true << "mailto:zak@skola.cz" << "mailto:zak@skola.cz";
    // An empty text and a cancelled box have the same outcome, no item, and both rows say so with
    // an empty src.
    QTest::newRow("empty") << true << "" << "";
    QTest::newRow("cancelled") << false << "http://x.cz" << "";
}

void TestInsertText::webLink()
{
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QFETCH(QString, src);

    vqtest::ModalAnswerer answers;
    // For the cancelled row nothing is queued. The box must still be shown once, and it has to end
    // without a value.
    if (ok)
        answers.pushValue(typed);
    const QPointF c = centre();
    window->on_actionInsWebLink_triggered();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Webový Odkaz"));
    QCOMPARE(answers.last().text, QStringLiteral("Webový odkaz:"));
    if (src.isEmpty()) {
        QCOMPARE(itemCount(), 0);
        return;
    }
    const QStringList rows = saved(QStringLiteral("select type, left, top, width, height, src, home from items;"));
    QCOMPARE(rows, QStringList{QStringLiteral("link|%1|%2|32|32|%3|0")
                                   .arg(int(c.x() - 16.0))
                                   .arg(int(c.y() - 16.0))
                                   .arg(src)});
}

void TestInsertText::album()
{
    // Four of the seven items may join the album: the user's own picture, the picture without an
    // owner, the video, and the jump to page 2, which has category 3. The jump to page 4 of
    // category 1, the picture of another user and the text are left out.
    const int picture1 = addItem(QStringLiteral("image"), QStringLiteral("images/a.png"), QStringLiteral("ucitel"));
    const int picture2 = addItem(QStringLiteral("image"), QStringLiteral("images/b.png"), QString());
    const int video = addItem(QStringLiteral("video2"), QStringLiteral("video/v.webm"), QStringLiteral("ucitel"));
    const int videoJump = addItem(QStringLiteral("jump"), QStringLiteral("2"), QStringLiteral("ucitel"));
    const int plainJump = addItem(QStringLiteral("jump"), QStringLiteral("4"), QStringLiteral("ucitel"));
    const int foreign = addItem(QStringLiteral("image"), QStringLiteral("images/c.png"), QStringLiteral("jiny"));
    const int text = addItem(QStringLiteral("text"), QStringLiteral("<p>x</p>"), QStringLiteral("ucitel"));
    for (int id : {picture1, picture2, video, videoJump, plainJump, foreign, text})
        QVERIFY(id > 0);
    QVERIFY(title->commitChanges());
    title->showActPage();
    const QList<int> all{picture1, picture2, video, videoJump, plainJump, foreign, text};
    for (int id : all) {
        QGraphicsItem *item = scene->getItemById(id);
        QVERIFY2(item, qPrintable(QString::number(id)));
        // Qt ignores setSelected() on an item without this flag, so it is set first. This puts
        // items into the selection that the page itself might not let the user select, and the
        // action has to sort them out.
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setSelected(true);
    }

    vqtest::ModalAnswerer answers;
    window->on_actionCreateAlbum_triggered();
    QVERIFY(answers.shown().isEmpty());

    const QStringList albums = saved(QStringLiteral("select id from photo_albums;"));
    QCOMPARE(albums.size(), 1);
    // The icon of the album carries the same album_id as the members, so it has to be kept out of
    // the list by its type.
    const QStringList members = saved(
        QStringLiteral("select id from items where album_id = %1 and type <> 'album' order by id;").arg(albums.first()));
    QCOMPARE(members, (QStringList{QString::number(picture1), QString::number(picture2), QString::number(video),
                                   QString::number(videoJump)}));
    // The pictures left the page; their rows stay, hidden.
    QCOMPARE(saved(QStringLiteral("select id, hidden from items where type = 'image' order by id;")),
             (QStringList{QStringLiteral("%1|1").arg(picture1), QStringLiteral("%1|1").arg(picture2),
                          QStringLiteral("%1|0").arg(foreign)}));
    QVERIFY(!scene->getItemById(picture1));
    QVERIFY(!scene->getItemById(picture2));
    QVERIFY(scene->getItemById(foreign));
    // The items that were turned down also lose their selection, while the video, which was taken
    // in, stays selected and visible on the page.
    QVERIFY(!scene->getItemById(foreign)->isSelected());
    QVERIFY(!scene->getItemById(text)->isSelected());
    QVERIFY(!scene->getItemById(plainJump)->isSelected());
    QVERIFY(scene->getItemById(video)->isSelected());
    // The album icon sits on the view centre.
    const QStringList icon = saved(QStringLiteral("select album_id, width, height from items where type = 'album';"));
    QCOMPARE(icon, QStringList{albums.first() + QStringLiteral("|32|32")});
}

void TestInsertText::albumOfNothing()
{
    const int text = addItem(QStringLiteral("text"), QStringLiteral("<p>x</p>"), QStringLiteral("ucitel"));
    const int foreign = addItem(QStringLiteral("image"), QStringLiteral("images/c.png"), QStringLiteral("jiny"));
    title->showActPage();
    for (int id : {text, foreign}) {
        QGraphicsItem *item = scene->getItemById(id);
        QVERIFY(item);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setSelected(true);
    }
    vqtest::ModalAnswerer answers;
    // Neither item qualifies, one because of its type and the other because of its owner, so the
    // selection is not empty but nothing in it can be used.
    window->on_actionCreateAlbum_triggered();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("information"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Nebyly vybrány položky."));
    // The check for usable items has to come before any writing: no empty album may be left
    // behind, and the picture of the other user may not be hidden.
    QCOMPARE(saved(QStringLiteral("select count(*) from photo_albums;")), QStringList{QStringLiteral("0")});
    QCOMPARE(saved(QStringLiteral("select hidden from items where id = %1;").arg(foreign)),
             QStringList{QStringLiteral("0")});
    QVERIFY(scene->getItemById(foreign));
}

void TestInsertText::albumRefused()
{
    const int picture = addItem(QStringLiteral("image"), QStringLiteral("images/a.png"), QStringLiteral("ucitel"));
    QVERIFY(picture > 0);
    title->showActPage();
    QGraphicsItem *item = scene->getItemById(picture);
    QVERIFY(item);
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    item->setSelected(true);
    // The title cannot take the album row.
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("alter table photo_albums rename to photo_albums_gone;")));

    vqtest::ModalAnswerer answers;
    window->on_actionCreateAlbum_triggered();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Fotoalbum se nepodařilo vytvořit."));
    // Nothing changed: the picture stays visible on the page, no album icon.
    QVERIFY(scene->getItemById(picture));
    // The tool prints a null as nothing, so ifnull turns a missing album into a visible 0. The
    // single row also shows that no icon was inserted.
    QCOMPARE(saved(QStringLiteral("select type, hidden, ifnull(album_id, 0) from items;")),
             QStringList{QStringLiteral("image|0|0")});
}

void TestInsertText::shieldEdit()
{
    // This first configurator is not shown. It serves to produce a valid script for a page 600
    // high, which is then stored like one made earlier by the user.
    vq::ShieldCfg first(nullptr, false, QString(), 0, false);
    first.on_addWordButton_clicked();
    // The word of a row is typed into a line edit that the table shows in column 1, so the test
    // reaches it through the index widget and not through the model's data.
    qobject_cast<QLineEdit *>(first.tableView->indexWidget(first.tableView->model()->index(0, 1)))
        ->setText(QStringLiteral("staré"));
    const int id = addItem(QStringLiteral("script"), first.script(600), QStringLiteral("ucitel"));
    QVERIFY(id > 0);
    title->showActPage();

    // Opened with the stored script and the id of its item, the dialog has to read the word back
    // out of the script text, which the next two checks confirm.
    vq::ShieldCfg edit(window, true, title->getItem(id).src, id, false);
    QCOMPARE(edit.rows().size(), 1);
    QCOMPARE(edit.rows().first()->word, QStringLiteral("staré"));
    qobject_cast<QLineEdit *>(edit.tableView->indexWidget(edit.tableView->model()->index(0, 1)))
        ->setText(QStringLiteral("nové"));
    // The font dialog runs by the dialog protocol; its choice is kept.
    vqtest::ModalAnswerer answers;
    // It is the program's own font dialog, "Zvol font".
    answers.pushDialog([](QWidget *dialog) {
        auto *families = dialog->findChild<QListWidget *>(QStringLiteral("families"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
        if (!families || !ok || dialog->windowTitle() != QStringLiteral("Zvol font"))
            return int(QDialog::Rejected);
        // The font has to be installed for the test to pass. If it is missing, the dialog is
        // rejected and the check of the family below fails.
        const QList<QListWidgetItem *> rows = families->findItems(QStringLiteral("DejaVu Serif"), Qt::MatchExactly);
        if (rows.isEmpty())
            return int(QDialog::Rejected);
        families->setCurrentItem(rows.first());
        ok->click();
        // The click on OK has already finished the dialog, so its own result is passed on and the
        // handler does not claim an acceptance that did not happen.
        return static_cast<QDialog *>(dialog)->result();
    });
    edit.pushButton->click();
    QCOMPARE(edit.fontFamily(), QStringLiteral("DejaVu Serif"));
    edit.saveButton->click();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    // Saving an edited shield changes the existing row; a second script item would show up here as
    // a count of 2.
    QCOMPARE(itemCount(), 1);
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select src from items where id = %1;").arg(id)) && query.next());
    const QString stored = query.value(0).toString();
    // The word is stored as a JavaScript string, so what follows it is a backslash and the letter
    // n, two characters, and not a real line break.
    QVERIFY(stored.contains(QStringLiteral("\"nové\\n\"")));
    QVERIFY(!stored.contains(QStringLiteral("staré")));
    // The script item on the page carries the new script too.
    vq::GraphicsFileItem *item = scene->getFileItemById(id);
    QVERIFY(item);
    QCOMPARE(item->src, stored);
}

void TestInsertText::shieldInsert_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved with one word") << true;
    QTest::newRow("closed without saving") << false;
}

void TestInsertText::shieldInsert()
{
    QFETCH(bool, save);

    vqtest::ModalAnswerer answers;
    // A guarded pointer becomes null when its widget is destroyed. It proves after the action that
    // the dialog was deleted, whether it was saved or closed.
    QPointer<QWidget> shown;
    answers.pushDialog([&](QWidget *dialog) {
        shown = dialog;
        auto *cfg = qobject_cast<vq::ShieldCfg *>(dialog);
        if (!cfg || !save)
            return int(QDialog::Rejected);
        cfg->addWordButton->click();
        qobject_cast<QLineEdit *>(cfg->tableView->indexWidget(cfg->tableView->model()->index(0, 1)))
            ->setText(QStringLiteral("Pozor"));
        cfg->saveButton->click();
        return cfg->result();
    });
    window->on_actionInsShield_triggered();
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(shown.isNull());
    if (!save) {
        QCOMPARE(itemCount(), 0);
        return;
    }
    // The script itself is left out of this query because it runs over several lines; it is read
    // over the open connection below.
    const QStringList rows = saved(QStringLiteral("select type, hidden from items;"));
    QCOMPARE(rows, QStringList{QStringLiteral("script|0")});
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select src from items;")) && query.next());
    const QString script = query.value(0).toString();
    QVERIFY(script.startsWith(QLatin1String("/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */\n/*cfg$#000000$")));
    // The play button stands 144 above the bottom of the 600 high page.
    QVERIFY(script.contains(QLatin1String("q.showCustomButton(16,456,128,128,")));
    QVERIFY(script.contains(QLatin1String("\"Pozor\\n\"")));
}

void TestInsertText::exercise_data()
{
    QTest::addColumn<bool>("asIcon");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("homeMode");
    QTest::addColumn<QString>("name");

    // The page is given by its id, so 10 is the sub-page of page 2. The rows that insert a page
    // cover an ordinary page, a sub-page and an exercise without a name.
    QTest::newRow("icon") << true << 1 << 0 << QStringLiteral("Třídění");
    QTest::newRow("icon in home mode") << true << 1 << 1 << QStringLiteral("Doma");
    QTest::newRow("page on an ordinary page") << false << 1 << 0 << QStringLiteral("Kvíz");
    QTest::newRow("page on a sub-page") << false << 10 << 0 << QStringLiteral("Podstránka");
    QTest::newRow("page with an empty name") << false << 4 << 0 << QString();
}

void TestInsertText::exercise()
{
    QFETCH(bool, asIcon);
    QFETCH(int, page);
    QFETCH(int, homeMode);
    QFETCH(QString, name);

    QVERIFY(title->setActivePage(page) > 0);
    title->showActPage();
    // The centre is set again because another page may have been shown since init(), and the
    // position of the icon is computed from it.
    view->centerOn(10.5, 20.25);
    vq::titlecontext::homeMode = homeMode;
    const QString path = QStringLiteral("swf/user_swf/exc0001/tmpl8.html");
    // The window takes the configurator over and deletes it. The guarded pointer lets the test see
    // this without touching freed memory.
    QPointer<ProbeConfigurator> configurator(new ProbeConfigurator(window));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    bool preset = false;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::InsExcProp *>(dialog);
        if (!prop)
            return int(QDialog::Rejected);
        // The choice is read before the handler changes anything. The icon is the preset one, so
        // the handler needs to press a button only for the exercise shown as a page.
        preset = prop->isShowAsSymb();
        prop->findChild<QLineEdit *>(QStringLiteral("name"))->setText(name);
        if (!asIcon)
            prop->findChild<QRadioButton *>(QStringLiteral("showAsExc"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    const QPointF c = centre();
    const bool inserted = window->insertExerciseItem(path, configurator, true);
    // The mode is a global value and is put back before the first check, because a failing check
    // leaves the function at once.
    vq::titlecontext::homeMode = 0;
    QVERIFY(inserted);
    QVERIFY(configurator.isNull());
    QVERIFY(preset);
    QCOMPARE(answers.shown().at(1).title, QStringLiteral("Nové cvičení"));

    const QString pageState = QStringLiteral("select exc, ifnull(name, ''), hidden from pages where id = %1;").arg(page);
    if (asIcon) {
        // The icon stores the home mode in force when it was inserted, and the page under it keeps
        // its state: no exercise flag, no name and not hidden.
        QCOMPARE(saved(QStringLiteral("select type, left, top, width, height, src, name, home, pg_id from items;")),
                 QStringList{QStringLiteral("link|%1|%2|32|32|%3|%4|%5|%6")
                                 .arg(int(c.x() - 16.0))
                                 .arg(int(c.y() - 16.0))
                                 .arg(path, name)
                                 .arg(homeMode)
                                 .arg(page)});
        QCOMPARE(saved(pageState), QStringList{QStringLiteral("0||0")});
        return;
    }
    const int pageWidth = title->activePageWidth();
    const int pageHeight = title->activePageHeight();
    // An exercise shown as a page starts at 0, 0 and takes the full size of the page, so the view
    // centre plays no part here.
    QCOMPARE(saved(QStringLiteral("select type, left, top, width, height, src, name, script, locked_by, pg_id, "
                                  "keep_aspect_ratio from items;")),
             QStringList{QStringLiteral("web|0|0|%1|%2|%3|%4|jquery.js|anonymous|%5|1")
                             .arg(pageWidth)
                             .arg(pageHeight)
                             .arg(path, name)
                             .arg(page)});
    const bool subPage = !title->pageSub(page).isEmpty();
    // The page itself becomes the exercise page and takes its name. An ordinary page is hidden by
    // this, a sub-page is not: page 1 ends as 1, Kvíz, 1 and page 10 as 1, Podstránka, 0.
    QCOMPARE(saved(pageState), QStringList{QStringLiteral("1|%1|%2").arg(name).arg(subPage ? 0 : 1)});
    // The page was shown again and holds the exercise.
    QVERIFY(scene->getItemById(title->readItems().first().id));
}

void TestInsertText::exerciseOnAContentPage_data()
{
    // The page ids in order of their places afterwards; 0 stands for the
    // exercise's page.
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("an ordinary page") << 1 << QList<int>{1, 0, 2, 10, 3, 4};
    // Started from sub-page 10, the new page comes after it and before page 3, so it does not
    // split page 2 from its sub-page.
    QTest::newRow("a sub-page, after its master's sub-pages") << 10 << QList<int>{1, 2, 10, 0, 3, 4};
}

void TestInsertText::exerciseOnAContentPage()
{
    // A page that holds the author's drawing stays as it was; the exercise
    // gets a hidden exercise page of its own, made right after it.
    QFETCH(int, page);
    QFETCH(QList<int>, order);
    QVERIFY(title->setActivePage(page) > 0);
    title->setPageName(page, QStringLiteral("Kresba"));
    vq::FileItem drawing;
    drawing.type = QStringLiteral("rect");
    drawing.left = 100;
    drawing.top = 100;
    drawing.width = 200;
    drawing.height = 150;
    drawing.layer = 112;
    drawing.visible = true;
    drawing.name = QStringLiteral("Domeček");
    const int drawingId = title->insertItem(drawing, page);
    QVERIFY(drawingId > 0);
    // The drawing has to be in the title before the exercise is inserted, as it is what makes the
    // page count as one with content.
    title->showActPage();
    QPointer<ProbeConfigurator> configurator(new ProbeConfigurator(window));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    answers.pushDialog([](QWidget *dialog) {
        auto *prop = qobject_cast<vq::InsExcProp *>(dialog);
        if (!prop)
            return int(QDialog::Rejected);
        prop->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("Třídění"));
        prop->findChild<QRadioButton *>(QStringLiteral("showAsExc"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(window->insertExerciseItem(QStringLiteral("swf/user_swf/exc0001/tmpl8.html"), configurator, false));
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(saved(QStringLiteral("select exc, ifnull(name, ''), hidden from pages where id = %1;").arg(page)),
             QStringList{QStringLiteral("0|Kresba|0")});
    // The id of the new page is not known beforehand, so it is found as the one that init() did
    // not create. Exactly one such page may exist.
    const QStringList made = saved(QStringLiteral("select id from pages where id not in (1, 2, 3, 4, 10);"));
    QCOMPARE(made.size(), 1);
    const int excPage = made.first().toInt();
    // The new page has no master and no letter even when it was made from a sub-page, so it is an
    // ordinary page that is hidden like other exercise pages.
    QCOMPARE(saved(QStringLiteral("select ifnull(master_id, 0), ifnull(sub, ''), exc, name, hidden from pages "
                                  "where id = %1;")
                       .arg(excPage)),
             QStringList{QStringLiteral("0||1|Třídění|1")});
    QStringList expectedOrder;
    for (int id : qAsConst(order))
        expectedOrder << QString::number(id == 0 ? excPage : id);
    // A sub-page is sorted by the ord of its master and then by its letter. Page 10 counts as 2
    // with "a" and not as its own ord, and its master, with an empty letter, comes just before it.
    QCOMPARE(saved(QStringLiteral("select p.id from pages p left join pages m on m.id = p.master_id "
                                  "order by ifnull(m.ord, p.ord), ifnull(p.sub, '');")),
             expectedOrder);
    // The drawing is still on its old page with its size unchanged, and the exercise fills the new
    // page, which is 800 by 600 like the others.
    QCOMPARE(saved(QStringLiteral("select type, name, pg_id, left, top, width, height from items order by id;")),
             (QStringList{QStringLiteral("rect|Domeček|%1|100|100|200|150").arg(page),
                          QStringLiteral("web|Třídění|%1|0|0|800|600").arg(excPage)}));
    // The exercise's page is the one shown, with the exercise on it.
    QCOMPARE(title->activePageId(), excPage);
    QVERIFY(!scene->getItemById(drawingId));
    QVERIFY(scene->getItemById(title->readItems(-1, excPage, QStringLiteral("web")).first().id));
}

void TestInsertText::exerciseCancelled_data()
{
    QTest::addColumn<bool>("configuratorAccepted");
    QTest::newRow("configurator cancelled") << false;
    QTest::newRow("properties cancelled") << true;
}

void TestInsertText::exerciseCancelled()
{
    QFETCH(bool, configuratorAccepted);

    QPointer<ProbeConfigurator> configurator(new ProbeConfigurator(window));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *) { return configuratorAccepted ? int(QDialog::Accepted) : int(QDialog::Rejected); });
    // Both answers are queued in both rows. When the configurator is cancelled the second must
    // stay unused, which the count of shown dialogs confirms.
    answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    QVERIFY(!window->insertExerciseItem(QStringLiteral("swf/user_swf/exc0001/tmpl2.html"), configurator, false));
    // The configurator is deleted on both ways out, so a caller may not use it after a cancelled
    // insert either.
    QVERIFY(configurator.isNull());
    QCOMPARE(answers.shown().size(), configuratorAccepted ? 2 : 1);
    QCOMPARE(itemCount(), 0);
    QCOMPARE(saved(QStringLiteral("select exc, hidden from pages where id = 1;")), QStringList{QStringLiteral("0|0")});
}

void TestInsertText::exerciseRefused_data()
{
    QTest::addColumn<bool>("asIcon");
    QTest::addColumn<bool>("onContent");
    QTest::newRow("as an icon") << true << false;
    QTest::newRow("as a page") << false << false;
    QTest::newRow("as a page after a content page") << false << true;
}

void TestInsertText::exerciseRefused()
{
    QFETCH(bool, asIcon);
    QFETCH(bool, onContent);

    // The content has to go in before the trigger exists, since the trigger would refuse this row
    // too.
    if (onContent)
        QVERIFY(addItem(QStringLiteral("rect"), QString(), QString()) > 0);
    // Id and ord are recorded together, so the comparison at the end finds a page that was left
    // over as well as later pages that were moved to make room for it.
    const QStringList pagesBefore = saved(QStringLiteral("select id, ord from pages order by id;"));
    // The title refuses every new items row.
    QSqlQuery sql(QSqlDatabase::database());
    // A temporary trigger belongs to this connection and is not written to the title file. The
    // abort undoes the failed insert and hands its text to the caller, which is where "refused" in
    // the message comes from.
    QVERIFY(sql.exec(QStringLiteral("create temp trigger refuse_items before insert on items "
                                    "begin select raise(abort, 'refused'); end;")));
    QPointer<ProbeConfigurator> configurator(new ProbeConfigurator(window));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::InsExcProp *>(dialog);
        if (!prop)
            return int(QDialog::Rejected);
        prop->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("Kvíz"));
        if (!asIcon)
            prop->findChild<QRadioButton *>(QStringLiteral("showAsExc"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    const bool inserted = window->insertExerciseItem(QStringLiteral("swf/user_swf/exc0001/tmpl8.html"),
                                                     configurator, false);
    // The trigger is dropped before the checks, so that a failing one does not leave the database
    // refusing items.
    QVERIFY(sql.exec(QStringLiteral("drop trigger refuse_items;")));
    QVERIFY(!inserted);
    // The configurator, the properties and then the error message make three; the error comes
    // after both dialogs have been accepted.
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Cvičení se nepodařilo vložit do titulu, protože databáze titulu hlásí „refused“."));
    // The one item in the content row is the rectangle added at the start, so the exercise itself
    // has left nothing behind.
    QCOMPARE(itemCount(), onContent ? 1 : 0);
    // The page is left as it was, and no page made for the exercise stays.
    QCOMPARE(saved(QStringLiteral("select exc, ifnull(name, ''), hidden from pages where id = 1;")),
             QStringList{QStringLiteral("0||0")});
    QCOMPARE(saved(QStringLiteral("select id, ord from pages order by id;")), pagesBefore);
    // A page made for the exercise may have been active for a while, so the title has to return to
    // the page it started from.
    QCOMPARE(title->activePageId(), 1);
}

// The macro supplies main() with the application object that widgets need. The moc file is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestInsertText)
#include "tst_inserttext.moc"
