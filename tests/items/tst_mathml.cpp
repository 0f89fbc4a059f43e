// Formula pictures: drawn by the off-screen MathML page in the row's
// colours at the asked width (grown in font steps, at most 1000 pixels),
// the red-on-yellow error picture with the parse position, and a page that
// fetches nothing the markup names; the property dialog's colours.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "editors/CodeEdit.h"
#include "items/MathMLItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QPixmap>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// The shared readable sample. Its two letters and bar give enough ink to count in the picture
// tests, and editFromMenu compares the stored src with it, so a change here reaches both.
const char *const fraction = "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>";

// How many pixels are within a small distance of the colour.
int pixelsNear(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limit is exclusive and applies to each channel: near blue (0, 0, 255) means blue
            // from 216 up and red and green up to 39. That admits slightly smoothed letter edges,
            // while the ink and ground colours paired in these tests stay too far apart to be
            // mixed.
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40
                && qAbs(c.blue() - color.blue()) < 40)
                ++count;
        }
    return count;
}

// A formula that counts its actions (the detail window it would open).
class CountingFormula : public vq::MathMLItem
{
public:
    using vq::MathMLItem::MathMLItem;
    // The base action is not called, so a press that falls through to it leaves just a count for
    // pressActivates to compare.
    void doAction(bool) override { ++actions; }
    int actions = 0;
};

// Stands in for the desktop: records the addresses it was asked to open.
class AddressRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler and passes it one QUrl.
    // A new name or argument type would break the link without a compile error.
    void open(const QUrl &url) { opened.append(url); }
};

// The texts of a menu's entries, a separator as the empty text.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QString() : action->text());
    return texts;
}

// Matches the whole text, dots included, and returns the first hit or null. menuEntries uses the
// result unchecked because it has counted the entry before; editFromMenu checks it first.
QAction *entryNamed(const QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// The colour, width, error and fetch tests call static functions of MathMLItem with no title
// opened. The others open a new title, insert a row, build the item from it and close the title at
// the end. QObject has to stand first among the bases for moc. Each _data slot feeds the slot of
// the same name, so columns and QFETCH names must agree in name and type.
class TestMathML : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void widths_data();
    void widths();
    void errorPicture_data();
    void errorPicture();
    void fetchesNothing();
    void propertyColours_data();
    void propertyColours();
    void menuEntries_data();
    void menuEntries();
    void editFromMenu_data();
    void editFromMenu();
    void pressActivates_data();
    void pressActivates();

private:
    // A formula row on the shown page, owned by the login; its id.
    int addFormula(const QString &owner, const QString &script = QString(), const QString &href = QString(),
                   int left = 10);
};

void TestMathML::colours_data()
{
    // Brush and pen are texts with alpha first: #FFFFFFC0 is alpha FF, red FF, green FF and blue
    // C0, hence the expected ground (255, 255, 192). The last row passes text that is no colour
    // and expects black on white.
    QTest::addColumn<QString>("brush");
    QTest::addColumn<QString>("pen");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("blue on light yellow") << "#FFFFFFC0" << "#FF0000FF" << QColor(255, 255, 192) << QColor(0, 0, 255);
    QTest::newRow("white on dark green") << "#FF004000" << "#FFFFFFFF" << QColor(0, 64, 0) << QColor(255, 255, 255);
    QTest::newRow("invalid colours") << "nic" << "" << QColor(Qt::white) << QColor(Qt::black);
}

void TestMathML::colours()
{
    QFETCH(QString, brush);
    QFETCH(QString, pen);
    QFETCH(QColor, background);
    QFETCH(QColor, ink);
    const QImage picture =
        vq::MathMLItem::renderFormula(-1, QString::fromLatin1(fraction), brush, pen, 200, nullptr).toImage();
    QVERIFY(!picture.isNull());
    // The corner lies clear of the letters and shows the bare ground. rgb() leaves the alpha out
    // of the comparison.
    QCOMPARE(picture.pixelColor(0, 0).rgb(), background.rgb());
    const int inked = pixelsNear(picture, ink);
    // The fraction's letters and bar are drawn in the pen colour.
    QVERIFY2(inked > 30, qPrintable(QString::number(inked)));
    // More ground than ink rules out a picture flooded with the pen colour; the count above rules
    // out an empty one.
    QVERIFY2(pixelsNear(picture, background) > inked, qPrintable(QString::number(inked)));
}

void TestMathML::widths_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    // Growing in font steps can overshoot, so each row gives a range: 250 asked may come out as
    // 250 to 400. The 1500 row accepts widths from 900 because growth stops near 1000, and the 20
    // row needs at least 100 because a small request does not shrink the formula.
    QTest::newRow("grown to 250") << fraction << 250 << 250 << 400;
    QTest::newRow("1500 is capped at 1000") << fraction << 1500 << 900 << 1300;
    QTest::newRow("natural width kept when asked less")
        << "<math><mi>abcdefghijklmnopqrstuvwxyz</mi><mo>+</mo><mi>abcdefghijklmnopqrstuvwxyz</mi></math>" << 20 << 100
        << 2000;
}

void TestMathML::widths()
{
    QFETCH(QString, formula);
    QFETCH(int, asked);
    QFETCH(int, least);
    QFETCH(int, most);
    const QPixmap picture = vq::MathMLItem::renderFormula(-1, formula, QString(), QString(), asked, nullptr);
    QVERIFY2(picture.width() >= least && picture.width() <= most, qPrintable(QString::number(picture.width())));
    // Of the present rows just "grown to 250" gets in, as its least equals the width asked. The
    // others have 900 against 1500 and 100 against 20.
    if (asked <= 1000 && least == asked) {
        // Never shrunk below the natural size either.
        const QSize natural = vq::MathMLItem::formulaSize(formula);
        QVERIFY(picture.width() >= natural.width());
    }
}

void TestMathML::errorPicture_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("position");
    QTest::newRow("mismatched tag on line 2") << "<math><mi>a</mi>\n<mo>+</mi></math>" << "na řádku 2 sloupci 11:";
    QTest::newRow("unclosed root") << "<math><mi>a</mi>" << "na řádku 1 sloupci 17:";
    QTest::newRow("not math") << "<svg></svg>" << "na řádku 1 sloupci 6:";
}

void TestMathML::errorPicture()
{
    QFETCH(QString, formula);
    QFETCH(QString, position);
    const QString text = vq::MathMLItem::formulaError(formula);
    QVERIFY2(text.startsWith(QStringLiteral("Chyba v matematickém výrazu ") + position), qPrintable(text));
    // The position stands on the first line; section 1 is what follows the first line break, and
    // some explanation must be there.
    QVERIFY(text.section(QLatin1Char('\n'), 1).size() > 0);
    const QImage picture = vq::MathMLItem::renderFormula(-1, formula, QString(), QString(), 100, nullptr).toImage();
    // The width asked is 100, yet 300 is expected: the error picture keeps its own size, and
    // formulaSize below must report the same width.
    QCOMPARE(picture.width(), 300);
    QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::yellow));
    // Yellow and red differ by 255 in green, so the ground is not counted and these pixels have to
    // come from the lettering.
    QVERIFY(pixelsNear(picture, Qt::red) > 20);
    QCOMPARE(vq::MathMLItem::formulaSize(formula), QSize(300, 300));
}

void TestMathML::fetchesNothing()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/x.png", QByteArray("not a picture"));
    const QString address = server.url(QStringLiteral("/x.png")).toString();
    // Four ways for markup to name an address: picture, frame, style sheet and background. arg()
    // replaces each %1, so they share one path.
    const QString formula = QStringLiteral("<math><mtext><img src=\"%1\"/><iframe src=\"%1\"></iframe>"
                                           "<link rel=\"stylesheet\" href=\"%1\"/></mtext>"
                                           "<mi mathbackground=\"url(%1)\">x</mi></math>")
                                .arg(address);
    vq::MathMLItem::renderFormula(-1, formula, QString(), QString(), 300, nullptr);
    vq::MathMLItem::formulaSize(formula);
    // A request the formula page made would reach the server before this
    // later one, made by a page that may fetch.
    server.setReply("/control", QByteArray("ok"));
    QWebPage control;
    control.mainFrame()->load(server.url(QStringLiteral("/control")));
    VQ_WAIT_VERIFY(server.requestedPaths().contains("/control"), QString());
    // The whole list is compared, so an entry for /x.png fails the test even though the control
    // request arrived.
    QCOMPARE(server.requestedPaths(), QList<QByteArray>{"/control"});
}

void TestMathML::propertyColours_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("redrawn");
    // The formula starts black on white at left 10, and each row changes one thing: pen, brush or
    // place. A new colour must give a new picture, a move must keep the old one.
    QTest::newRow("pen red") << QColor(Qt::white) << QColor(Qt::red) << 10 << true;
    QTest::newRow("brush blue") << QColor(Qt::blue) << QColor(Qt::black) << 10 << true;
    QTest::newRow("only moved") << QColor(Qt::white) << QColor(Qt::black) << 40 << false;
}

void TestMathML::propertyColours()
{
    QFETCH(QColor, background);
    QFETCH(QColor, ink);
    QFETCH(int, left);
    QFETCH(bool, redrawn);
    QVERIFY(openNewTitle(QStringLiteral("Vzorce"), 1024, 768));
    showPage(QSize(1024, 768));
    vq::FileItem row;
    row.type = QStringLiteral("mathml");
    row.src = QString::fromLatin1(fraction);
    row.left = 10;
    row.top = 10;
    row.width = 200;
    row.height = 100;
    row.layer = 112;
    row.visible = true;
    // These must equal the colours of the "only moved" row, or that row would recolour the formula
    // and its picture could not be expected to stay.
    row.brushColor = QStringLiteral("#ffffffff");
    row.penColor = QStringLiteral("#ff000000");
    // The id goes into the row before the item is built, so that what the dialog saves can be read
    // back under row.id.
    row.id = title->insertItem(row, title->activePageId());
    QVERIFY(row.id > 0);
    auto *item = new vq::MathMLItem(view, row);
    scene->addItem(item);
    item->postprocess();
    // The cache key stays with the same pixmap data and differs for a newly made picture, so it
    // tells a redraw from a kept picture without comparing pixels.
    const qint64 before = item->shownPixmap().cacheKey();
    QVERIFY(pixelsNear(item->shownPixmap().toImage(), Qt::black) > 30);

    vqtest::ModalAnswerer answers;
    // Queued before editProp, which opens the dialog. A dialog of another class gets 0, a refusal;
    // 1 accepts. The three values are set for every row, so unchanged colours pass through the
    // dialog too.
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->setBgColor(background);
        prop->setPenColor(ink);
        prop->setLeft(left);
        return 1;
    });
    item->editProp();

    const vq::FileItem stored = vq::VarnelFile::getItem(row.id);
    QCOMPARE(stored.penColor, vq::colorToString(ink));
    QCOMPARE(stored.brushColor, vq::colorToString(background));
    QCOMPARE(stored.left, left);
    const QImage shown = item->shownPixmap().toImage();
    QCOMPARE(item->shownPixmap().cacheKey() != before, redrawn);
    QCOMPARE(shown.pixelColor(0, 0).rgb(), background.rgb());
    const int inked = pixelsNear(shown, ink);
    QVERIFY2(inked > 30, qPrintable(QString::number(inked)));
    closeTitle();
}

// Inserts the row through the title, then writes owner, script and href with SQL. The result is -1
// when either step fails, and the update is not tried without a valid id. Callers build their item
// from getItem(id), so that it sees the updated columns.
int TestMathML::addFormula(const QString &owner, const QString &script, const QString &href, int left)
{
    vq::FileItem row;
    row.type = QStringLiteral("mathml");
    row.src = QString::fromLatin1(fraction);
    row.left = left;
    row.top = 10;
    row.width = 100;
    row.height = 50;
    row.layer = 112;
    row.visible = true;
    const int id = title->insertItem(row, title->activePageId());
    QSqlQuery query;
    query.prepare(QStringLiteral("update items set created_by = ?, script = ?, href = ? where id = ?"));
    query.addBindValue(owner);
    query.addBindValue(script);
    query.addBindValue(href);
    query.addBindValue(id);
    return id > 0 && query.exec() ? id : -1;
}

void TestMathML::menuEntries_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("scriptEnabled");
    QTest::newRow("own formula") << "" << true;
    QTest::newRow("another user's formula") << "jiny" << false;
}

void TestMathML::menuEntries()
{
    QFETCH(QString, owner);
    QFETCH(bool, scriptEnabled);
    QVERIFY(openNewTitle(QStringLiteral("Vzorce"), 1024, 768));
    showPage(QSize(1024, 768));
    const int id = addFormula(owner);
    QVERIFY(id > 0);
    auto *item = new vq::MathMLItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    // Building the menu again must not pile up entries; the counts below expect one of each after
    // three rounds.
    for (int i = 0; i < 3; ++i)
        item->buildContextMenu(nullptr);
    const QStringList texts = entryTexts(item->contextMenu());
    const QStringList own{QStringLiteral("Upravit výraz..."), QStringLiteral("JavaScript..."),
                          QStringLiteral("WWW odkaz..."), QString(), QStringLiteral("Vlastnosti...")};
    // Compares the last five entries, separator included, and leaves open what stands before them.
    QCOMPARE(texts.mid(texts.size() - own.size()), own);
    for (const QString &text : own) {
        if (!text.isEmpty())
            QCOMPARE(texts.count(text), 1);
    }
    QCOMPARE(entryNamed(item->contextMenu(), QStringLiteral("JavaScript..."))->isEnabled(), scriptEnabled);
    closeTitle();
}

void TestMathML::editFromMenu_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("editorOpened");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("own formula") << "" << true << "";
    QTest::newRow("another user's formula") << "jiny" << false << "Položka patří uživateli jiny";
}

void TestMathML::editFromMenu()
{
    QFETCH(QString, owner);
    QFETCH(bool, editorOpened);
    QFETCH(QString, refusal);
    QVERIFY(openNewTitle(QStringLiteral("Vzorce"), 1024, 768));
    showPage(QSize(1024, 768));
    const int id = addFormula(owner);
    QVERIFY(id > 0);
    auto *item = new vq::MathMLItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    item->buildContextMenu(nullptr);
    QAction *edit = entryNamed(item->contextMenu(), QStringLiteral("Upravit výraz..."));
    QVERIFY(edit);

    vqtest::ModalAnswerer answers;
    // Stays false both when no dialog reaches the filler and when another kind does, so it covers
    // the refused case as well.
    bool sawEditor = false;
    answers.pushDialog([&sawEditor](QWidget *dialog) {
        auto *editor = qobject_cast<vq::CodeEdit *>(dialog);
        sawEditor = editor != nullptr;
        return 0;
    });
    edit->trigger();
    QCOMPARE(sawEditor, editorOpened);
    if (refusal.isEmpty()) {
        QVERIFY(!answers.sawText(QStringLiteral("Položka patří uživateli")));
    } else {
        QCOMPARE(answers.last().title, QStringLiteral("Nelze měnit"));
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Položka patří uživateli ")),
                 qPrintable(answers.last().text));
    }
    // The editor was answered with 0, a cancel, so the stored formula must be unchanged in both
    // rows.
    QCOMPARE(vq::VarnelFile::getItem(id).src, QString::fromLatin1(fraction));
    closeTitle();
}

void TestMathML::pressActivates_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("scriptRan");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("actions");
    // The rows fix the order of precedence: a script wins over a link, and a link over the item's
    // own action. This row has a script and a link, yet expects no address and no action.
    QTest::newRow("script") << "q.hide(%1);" << "https://example.test/a" << true << "" << 0;
    QTest::newRow("link only") << "" << "https://example.test/a" << false << "https://example.test/a" << 0;
    QTest::newRow("neither") << "" << "" << false << "" << 1;
}

void TestMathML::pressActivates()
{
    QFETCH(QString, script);
    QFETCH(QString, href);
    QFETCH(bool, scriptRan);
    QFETCH(QString, opened);
    QFETCH(int, actions);
    AddressRecorder desktop;
    // Set before the click, so that an https address goes to the recorder and not to the user's
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "open");
    QVERIFY(openNewTitle(QStringLiteral("Vzorce"), 1024, 768));
    showPage(QSize(1024, 768));
    // The item a script takes off the page.
    const int other = addFormula(QString(), QString(), QString(), 600);
    QVERIFY(other > 0);
    scene->addItem(new vq::MathMLItem(view, vq::VarnelFile::getItem(other)));
    // The script needs the id of the other formula: with id 7 it becomes "q.hide(7);". Text
    // without the marker skips arg(), which would print a warning.
    const int id = addFormula(QString(), script.contains(QLatin1String("%1")) ? script.arg(other) : script, href);
    QVERIFY(id > 0);
    auto *item = new CountingFormula(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    item->postprocess();
    view->setSceneRect(0, 0, 1024, 768);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));

    vqtest::ModalAnswerer answers;
    // The formula's row covers 10 to 110 across and 10 to 60 down, so (40, 30) hits it and stays
    // well clear of the other formula at 600.
    const QPoint at = view->mapFromScene(QPointF(40, 30));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (scriptRan)
        VQ_WAIT_VERIFY(!scene->getFileItemById(other), QStringLiteral("the other formula is still on the page"));
    else
        QVERIFY(scene->getFileItemById(other));
    // Joined into one text, no opening compares as empty and a second opening shows up as an extra
    // address.
    QStringList addresses;
    for (const QUrl &url : qAsConst(desktop.opened))
        addresses << url.toString();
    QCOMPARE(addresses.join(QLatin1Char(' ')), opened);
    QCOMPARE(item->actions, actions);
    // The recorder is a local object, so its registration is taken back before the test returns.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    closeTitle();
}

QTEST_MAIN(TestMathML)
#include "tst_mathml.moc"
