// The dialogs that the Edit, Page and Tools menus open, on a title made by
// the test: each opens from its action, takes its input and gives it back
// (into the title's tables, the preferences or the main window's state).

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/UserPref.h"
#include "app/VarnelSettings.h"
#include "dialogs/AlignDialog.h"
#include "dialogs/BatchPageEdit.h"
#include "extras/ShowWordsList.h"
#include "items/ChangeStyle.h"
#include "items/GraphicsFileItem.h"
#include "lists/SearchGuidepost.h"
#include "lists/ShowMediaList.h"
#include "lists/ToolTipsModeGuidepost.h"
#include "mainwindow/MainWindow.h"
#include "player/ContentManager.h"
#include "props/FloatMainMenu.h"
#include "props/FloatMainMenuModel.h"
#include "props/ItemSnapMark.h"
#include "scene/VarnelScene.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"
#include "users/UserMenuDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

using vq::MainWindow;

namespace {

QVariant menuCell(const QString &sql, const QVariant &value)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return QVariant(QStringLiteral("<no row>"));
    return query.value(0);
}

// Records "mark,target,accept,revoke" joined by ";".
QList<vq::FileItem> snapRecords(const QString &text)
{
    QList<vq::FileItem> records;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(','));
        vq::FileItem record;
        record.snapMark = f.value(0).toInt();
        record.snapTarget = f.value(1).toInt();
        record.snapAccept = f.value(2);
        record.snapRevoke = f.value(3);
        records << record;
    }
    return records;
}

} // namespace

class TestMenuDialogs : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void actionsOpenTheirDialogs_data();
    void actionsOpenTheirDialogs();
    void changeStyleRefusals_data();
    void changeStyleRefusals();
    void styleClasses_data();
    void styleClasses();
    void divClassReplacement_data();
    void divClassReplacement();
    void changeStyleRewritesTexts();
    void snapCommonValues_data();
    void snapCommonValues();
    void snapRuleText_data();
    void snapRuleText();
    void snapMarkWritesEverySelectedItem();
    void floatMainMenuLevels();
    void floatMainMenuHost();
    void alignShifts_data();
    void alignShifts();
    void alignDialogMovesAndStores();
    void batchPageEditSetsGrid();
    void contentManagerListsAndRenames();
    void wordCounts_data();
    void wordCounts();
    void userMenuRunsAction();
    void search_data();
    void search();
    void toolTipsMode_data();
    void toolTipsMode();

private:
    int addRect(int left, int top = 0);
    int addText(const QString &html);
    MainWindow *window = nullptr;
};

void TestMenuDialogs::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    MainWindow::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Nabídky"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(400, 300));
    title->showActPage();
    vq::storeUserPref(QString());
    vq::prefs.toolTipsMode = 0;
}

void TestMenuDialogs::cleanup()
{
    delete window->objectManagerList.data();
    delete window->searchList.data();
    if (scene)
        scene->showAllToolTipsMode = 0;
    closeTitle();
}

int TestMenuDialogs::addRect(int left, int top)
{
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = left;
    record.top = top;
    record.width = 40;
    record.height = 30;
    record.visible = true;
    return title->insertRectRow(record, title->activePageId());
}

int TestMenuDialogs::addText(const QString &html)
{
    vq::FileItem record;
    record.type = QStringLiteral("text");
    record.src = html;
    record.width = 200;
    record.height = 100;
    record.visible = true;
    return title->insertItem(record, title->activePageId());
}

// Each action reaches its dialog: the dialog asked for carries its title.
void TestMenuDialogs::actionsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("selectRect");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("words") << "actionWordsList" << false << "dialog" << "Seznam slov";
    QTest::newRow("contents") << "actionEditContent" << false << "dialog" << "Obsah";
    QTest::newRow("align") << "actionAlign" << false << "dialog" << "Zarovnat";
    QTest::newRow("user menu") << "actionUserMenu" << false << "dialog" << "Uživatel";
    QTest::newRow("batch pages") << "actionBatchPageEdit" << false << "dialog" << "Hromadné operace";
    QTest::newRow("search") << "actionFind" << false << "dialog" << "Prohledat";
    QTest::newRow("tool tips") << "actionToolTipsMode" << false << "dialog" << "Dialog";
    QTest::newRow("snap mark") << "actionChangeSnap" << true << "dialog" << "Vlastnosti položky - značka";
    QTest::newRow("style of a rectangle") << "actionChangeStyle" << true << "warning" << "Nesouhlasí typ";
    QTest::newRow("Qt box") << "actionAboutQt" << false << "information" << "O platformě Qt";
}

void TestMenuDialogs::actionsOpenTheirDialogs()
{
    QFETCH(QString, action);
    QFETCH(bool, selectRect);
    QFETCH(QString, kind);
    QFETCH(QString, shownTitle);
    const int rect = addRect(10);
    title->showActPage();
    if (selectRect)
        window->itemById(rect)->graphicsItem()->setSelected(true);
    QAction *menuAction = window->formAction(action.toLatin1().constData());
    QVERIFY2(menuAction, qPrintable(action));
    // Authoring actions start disabled outside an authoring login.
    menuAction->setEnabled(true);
    vqtest::ModalAnswerer answerer;
    menuAction->trigger();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, kind);
    QCOMPARE(answerer.last().title, shownTitle);
}

void TestMenuDialogs::changeStyleRefusals_data()
{
    QTest::addColumn<bool>("selectRect");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing selected") << false << "Nebyly vybrány položky.";
    QTest::newRow("a rectangle") << true << "Nebyly vybrány jen textové položky.";
}

void TestMenuDialogs::changeStyleRefusals()
{
    QFETCH(bool, selectRect);
    QFETCH(QString, text);
    const int rect = addRect(10);
    title->showActPage();
    if (selectRect)
        window->itemById(rect)->graphicsItem()->setSelected(true);
    vqtest::ModalAnswerer answerer;
    window->on_actionChangeStyle_triggered();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().text, text);
}

void TestMenuDialogs::styleClasses_data()
{
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QStringList>("classes");
    QTest::newRow("two rules") << ".nadpis { font-size: 20pt; }\n.text {color: red}" << QStringList{"nadpis", "text"};
    QTest::newRow("tag before the dot") << "div.a { x: 1 }\n.b{}" << QStringList{"b"};
    QTest::newRow("hyphen and pseudo-class") << ".a-b { }\n.c:hover { }\r.d { }" << QStringList{"d"};
    QTest::newRow("rule after a brace on one line") << ".a { } .b { }" << QStringList{"a"};
    QTest::newRow("duplicates kept") << ".a {}\n.a {}" << QStringList{"a", "a"};
    QTest::newRow("empty") << "" << QStringList();
}

void TestMenuDialogs::styleClasses()
{
    QFETCH(QString, styles);
    QFETCH(QStringList, classes);
    QCOMPARE(vq::ChangeStyle::styleClasses(styles), classes);
}

void TestMenuDialogs::divClassReplacement_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("oldClass");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one class, any case") << "<div class=\"Text\">a</div><div class=\"other\">b</div>" << "text" << false
                                         << "<div class=\"novy\">a</div><div class=\"other\">b</div>";
    QTest::newRow("every class") << "<div class='x'>a</div><DIV id=1 class=y>b</DIV>" << "" << true
                                 << "<div class=\"novy\">a</div><DIV id=1 class=\"novy\">b</DIV>";
    QTest::newRow("spans untouched") << "<span class=\"text\">a</span>" << "text" << false
                                     << "<span class=\"text\">a</span>";
    QTest::newRow("no match") << "<div class=\"a\">a</div>" << "b" << false << "<div class=\"a\">a</div>";
}

void TestMenuDialogs::divClassReplacement()
{
    QFETCH(QString, html);
    QFETCH(QString, oldClass);
    QFETCH(bool, all);
    QFETCH(QString, expected);
    QCOMPARE(vq::ChangeStyle::replaceDivClasses(html, oldClass, QStringLiteral("novy"), all), expected);
}

void TestMenuDialogs::changeStyleRewritesTexts()
{
    title->setDocumentStyles(QStringLiteral(".nadpis { font-weight: bold; }\n.obycejny { }"));
    const int first = addText(QStringLiteral("<div class=\"nadpis\">A</div><div class=\"jiny\">B</div>"));
    const int second = addText(QStringLiteral("<div class=\"jiny\">C</div>"));
    vq::ChangeStyle dialog({first, second});
    QCOMPARE(dialog.cbOld->count(), 2);
    QVERIFY(dialog.butOK->isEnabled());

    // The same class asks and changes nothing.
    {
        vqtest::ModalAnswerer answerer;
        dialog.cbOld->setCurrentIndex(0);
        dialog.cbNew->setCurrentIndex(0);
        dialog.butOK->click();
        QCOMPARE(answerer.last().title, QStringLiteral("Styly jsou stejné"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    dialog.cbNew->setCurrentIndex(1);
    dialog.butOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(menuCell(QStringLiteral("select src from items where id = ?;"), first).toString(),
             QStringLiteral("<div class=\"obycejny\">A</div><div class=\"jiny\">B</div>"));
    QCOMPARE(menuCell(QStringLiteral("select src from items where id = ?;"), second).toString(),
             QStringLiteral("<div class=\"jiny\">C</div>"));
}

void TestMenuDialogs::snapCommonValues_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("expected");   // mark,target,acceptAction,acceptId,revokeAction,revokeId
    QTest::newRow("no items") << "" << "0,0,2,,1,";
    QTest::newRow("one item") << "4,2,3:57,4" << "4,2,3,57,4,";
    QTest::newRow("same values") << "4,1,1,2;4,1,1,2" << "4,1,1,,2,";
    QTest::newRow("marks differ") << "4,1,2,1;5,1,2,1" << "0,1,2,,1,";
    QTest::newRow("mark and no mark") << "0,0,2,1;6,0,2,1" << "6,0,2,,1,";
    QTest::newRow("targets differ") << "1,2,2,1;1,3,2,1" << "1,0,2,,1,";
    QTest::newRow("actions differ") << "1,0,3,4;1,0,1,4" << "1,0,2,,4,";
    QTest::newRow("script ids differ") << "1,0,2:5,1:9;1,0,2:6,1:9;1,0,2:5,1" << "1,0,2,,1,9";
    QTest::newRow("unreadable actions") << "1,0,x,;1,0,," << "1,0,2,,1,";
}

void TestMenuDialogs::snapCommonValues()
{
    QFETCH(QString, records);
    QFETCH(QString, expected);
    QList<vq::FileItem> rows = snapRecords(records);
    QList<vq::FileItem *> items;
    for (vq::FileItem &row : rows)
        items << &row;
    const vq::ItemSnapMark::Common c = vq::ItemSnapMark::commonValues(items);
    const QString got = QStringLiteral("%1,%2,%3,%4,%5,%6")
                            .arg(c.mark).arg(c.target).arg(c.acceptAction).arg(c.acceptId)
                            .arg(c.revokeAction).arg(c.revokeId);
    QCOMPARE(got, expected);
}

void TestMenuDialogs::snapRuleText_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("scriptId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no id") << 2 << "" << "2";
    QTest::newRow("id") << 3 << "57" << "3:57";
    QTest::newRow("leading zeros") << 1 << "007" << "1:7";
    QTest::newRow("zero") << 4 << "0" << "4:0";
    QTest::newRow("negative dropped") << 2 << "-3" << "2";
    QTest::newRow("text dropped") << 2 << "abc" << "2";
}

void TestMenuDialogs::snapRuleText()
{
    QFETCH(int, action);
    QFETCH(QString, scriptId);
    QFETCH(QString, expected);
    QCOMPARE(vq::ItemSnapMark::ruleText(action, scriptId), expected);
}

void TestMenuDialogs::snapMarkWritesEverySelectedItem()
{
    const int a = addRect(10);
    const int b = addRect(100);
    const int notSelected = addRect(200);
    title->showActPage();
    window->itemById(a)->graphicsItem()->setSelected(true);
    window->itemById(b)->graphicsItem()->setSelected(true);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ItemSnapMark *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->snapMark->setValue(5);
        dialog->snapTarget->setCurrentIndex(2);
        dialog->snapAccept->setCurrentIndex(2);
        dialog->snapAcceptScriptId->setText(QStringLiteral("007"));
        dialog->snapRevoke->setCurrentIndex(3);
        dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        return dialog->result();
    });
    window->on_actionChangeSnap_triggered();
    for (int id : {a, b}) {
        QCOMPARE(menuCell(QStringLiteral("select snap_mark || '|' || snap_target || '|' || snap_accept || '|' || "
                                         "snap_revoke from items where id = ?;"),
                          id)
                     .toString(),
                 QStringLiteral("5|2|3:7|4"));
        QCOMPARE(window->itemById(id)->snapAccept, QStringLiteral("3:7"));
    }
    QCOMPARE(menuCell(QStringLiteral("select snap_mark from items where id = ?;"), notSelected).toInt(), 0);
}

void TestMenuDialogs::floatMainMenuLevels()
{
    QMenu file(QStringLiteral("Soubor"));
    QAction *open = file.addAction(QStringLiteral("Otevřít"));
    file.addSeparator();
    file.addAction(QStringLiteral("Skrytá"))->setVisible(false);
    QAction *print = file.addAction(QStringLiteral("Tisk"));
    print->setEnabled(false);
    QAction quit(QStringLiteral("Konec"), nullptr);
    vq::FloatMainMenu menu({file.menuAction(), &quit});
    vq::FloatMainMenuModel *model = menu.menuModel();
    auto rows = [model] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, 0)).toString();
        return texts.join(QLatin1Char('|'));
    };
    QCOMPARE(rows(), QStringLiteral("Soubor|Konec"));
    QVERIFY(!model->data(model->index(0, 0), Qt::DecorationRole).isNull());
    QVERIFY(model->data(model->index(1, 0), Qt::DecorationRole).isNull());

    QSignalSpy opened(open, &QAction::triggered);
    QSignalSpy gone(&menu, &QObject::destroyed);
    menu.show();
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(rows(), QStringLiteral("Zpět|Otevřít|Tisk"));
    QCOMPARE(model->depth(), 2);
    QCOMPARE(model->flags(model->index(2, 0)), Qt::NoItemFlags);
    // A disabled entry does nothing; the back entry returns to the top.
    model->on_itemClicked(model->index(2, 0));
    QCOMPARE(model->depth(), 2);
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(rows(), QStringLiteral("Soubor|Konec"));
    QCOMPARE(model->depth(), 1);
    QVERIFY(gone.isEmpty());
    QVERIFY(menu.isVisible());

    // An ordinary action runs and the list hides, telling its host.
    model->on_itemClicked(model->index(0, 0));
    model->on_itemClicked(model->index(1, 0));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(gone.count(), 1);
    QVERIFY(!menu.isVisible());
    // The next showing starts at the top again.
    menu.displayMenu();
    QCOMPARE(rows(), QStringLiteral("Soubor|Konec"));
    QVERIFY(menu.isVisible());
}

void TestMenuDialogs::floatMainMenuHost()
{
    const int savedSize = vq::prefs.tabletToolsSize;
    vq::prefs.tabletToolsSize = 64;
    vqtest::ModalAnswerer answerer;
    QString seen;
    answerer.pushDialog([&seen](QWidget *host) {
        auto *menu = host->findChild<vq::FloatMainMenu *>();
        if (!menu)
            return int(QDialog::Rejected);
        seen = QStringLiteral("%1|%2|%3|%4")
                   .arg(host->windowTitle())
                   .arg(menu->verticalHeader()->defaultSectionSize())
                   .arg(menu->font().pointSize())
                   .arg(menu->model()->rowCount() > 0);
        return int(QDialog::Accepted);
    });
    window->showFloatMainMenu();
    vq::prefs.tabletToolsSize = savedSize;
    QCOMPARE(seen, QStringLiteral("Hlavní menu|57|10|1"));
}

void TestMenuDialogs::alignShifts_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("expected");
    // Rectangles (0,0 10x10), (20,30 20x10), (50,5 30x40).
    QTest::newRow("unchanged") << 0 << 0 << "0,0;0,0;0,0";
    QTest::newRow("left") << 1 << 0 << "0,0;-20,0;-50,0";
    QTest::newRow("right") << 3 << 0 << "70,0;40,0;0,0";
    QTest::newRow("centres") << 2 << 2 << "35,17.5;10,-12.5;-25,-2.5";
    QTest::newRow("top and bottom") << 0 << 1 << "0,0;0,-30;0,-5";
    QTest::newRow("bottom") << 0 << 3 << "0,35;0,5;0,0";
}

void TestMenuDialogs::alignShifts()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QString, expected);
    const QList<QPointF> shifts = vq::AlignDialog::alignShifts(
        {QRectF(0, 0, 10, 10), QRectF(20, 30, 20, 10), QRectF(50, 5, 30, 40)}, horizontal, vertical);
    QStringList got;
    for (const QPointF &shift : shifts)
        got << QStringLiteral("%1,%2").arg(shift.x()).arg(shift.y());
    QCOMPARE(got.join(QLatin1Char(';')), expected);
}

void TestMenuDialogs::alignDialogMovesAndStores()
{
    const int a = addRect(10, 10);
    const int b = addRect(100, 50);
    title->showActPage();
    const QRectF before = window->itemById(b)->graphicsItem()->sceneBoundingRect();
    window->itemById(a)->graphicsItem()->setSelected(true);
    window->itemById(b)->graphicsItem()->setSelected(true);
    vq::AlignDialog dialog(window->pageScene());
    dialog.horizontal->setCurrentIndex(1);
    dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QRectF after = window->itemById(b)->graphicsItem()->sceneBoundingRect();
    QCOMPARE(after.left(), window->itemById(a)->graphicsItem()->sceneBoundingRect().left());
    QCOMPARE(after.top(), before.top());
    // The row follows the moved item.
    QCOMPARE(menuCell(QStringLiteral("select left from items where id = ?;"), b).toInt(),
             menuCell(QStringLiteral("select left from items where id = ?;"), a).toInt());
    QCOMPARE(menuCell(QStringLiteral("select top from items where id = ?;"), b).toInt(), 50);
}

void TestMenuDialogs::batchPageEditSetsGrid()
{
    QVERIFY(window->insertMainPage(false));
    const QList<int> pages = title->pageIdsInOrder();
    QCOMPARE(pages.size(), 2);
    vq::BatchPageEdit dialog;
    QCOMPARE(dialog.pages->count(), 2);
    QCOMPARE(dialog.pages->item(1)->data(Qt::UserRole).toInt(), pages.at(1));
    dialog.pages->item(1)->setSelected(true);
    dialog.grid->setCurrentIndex(3);   // squares
    dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    QCOMPARE(menuCell(QStringLiteral("select grid_type from pages where id = ?;"), pages.at(1)).toInt(), 2);
    QCOMPARE(menuCell(QStringLiteral("select grid_type from pages where id = ?;"), pages.at(0)).toInt(), 0);
}

void TestMenuDialogs::contentManagerListsAndRenames()
{
    const int pageId = title->activePageId();
    QCOMPARE(title->insertChapter(vq::FileChapter(0, pageId, QStringLiteral("root"), true, false)), 1);
    const int intro = title->insertChapter(vq::FileChapter(1, pageId, QStringLiteral("Úvod"), true, false));
    const int inner = title->insertChapter(vq::FileChapter(intro, pageId, QStringLiteral("Podkapitola"), true, false));
    QVERIFY(intro > 1 && inner > intro);
    vq::ContentManager dialog;
    QCOMPARE(dialog.treeWidget->topLevelItemCount(), 1);
    QTreeWidgetItem *row = dialog.treeWidget->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("Úvod"));
    QCOMPARE(row->childCount(), 1);
    QCOMPARE(row->child(0)->text(0), QStringLiteral("Podkapitola"));
    row->child(0)->setText(0, QStringLiteral("Druhá"));
    QCOMPARE(menuCell(QStringLiteral("select desc from chapters where id = ?;"), inner).toString(),
             QStringLiteral("Druhá"));
}

void TestMenuDialogs::wordCounts_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("counts and order") << QStringList{"Pes a kočka", "pes, PES; kočka 12"} << "pes 3|kočka 2|a 1";
    QTest::newRow("numbers only are no words") << QStringList{"1 22 333"} << "";
    QTest::newRow("nothing") << QStringList() << "";
}

void TestMenuDialogs::wordCounts()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    QStringList got;
    for (const auto &pair : vq::ShowWordsList::wordCounts(texts))
        got << QStringLiteral("%1 %2").arg(pair.first).arg(pair.second);
    QCOMPARE(got.join(QLatin1Char('|')), expected);
}

void TestMenuDialogs::userMenuRunsAction()
{
    QAction *prefsAction = window->formAction("actionSetPref");
    QVERIFY(prefsAction && prefsAction->isEnabled());
    vq::UserMenuDialog dialog;
    QPushButton *button = dialog.findChild<QPushButton *>(QStringLiteral("actionSetPref"));
    QVERIFY(button && !button->isHidden());
    vqtest::ModalAnswerer answerer;
    button->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The command runs once the panel is gone.
    VQ_WAIT_VERIFY(!answerer.shown().isEmpty(), QStringLiteral("no dialog asked for"));
    QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
}

void TestMenuDialogs::search_data()
{
    QTest::addColumn<QString>("userpref");
    QTest::addColumn<int>("guidepostAnswer");   // -1 none asked, 0 rejected, 1 printed text, 2 all objects
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("opened");        // "objects", "search" or ""
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("remembered objects") << "searchRememberTheChoice#searchDefaultDialog=1" << -1 << false
                                        << "objects" << "searchRememberTheChoice#searchDefaultDialog=1";
    QTest::newRow("remembered printed text") << "searchRememberTheChoice#searchDefaultDialog=0" << -1 << false
                                             << "search" << "searchRememberTheChoice#searchDefaultDialog=0";
    QTest::newRow("asked, rejected") << "" << 0 << false << "" << "";
    QTest::newRow("asked, all objects") << "" << 2 << false << "objects" << "";
    QTest::newRow("asked, remembered") << "" << 1 << true << "search"
                                       << "searchRememberTheChoice#searchDefaultDialog=0";
}

void TestMenuDialogs::search()
{
    QFETCH(QString, userpref);
    QFETCH(int, guidepostAnswer);
    QFETCH(bool, remember);
    QFETCH(QString, opened);
    QFETCH(QString, storedAfter);
    vq::storeUserPref(userpref);
    vqtest::ModalAnswerer answerer;
    if (guidepostAnswer >= 0) {
        answerer.pushDialog([guidepostAnswer, remember](QWidget *widget) {
            auto *guidepost = qobject_cast<vq::SearchGuidepost *>(widget);
            if (!guidepost || guidepostAnswer == 0)
                return int(QDialog::Rejected);
            (guidepostAnswer == 1 ? guidepost->rbSearchLetterCoords : guidepost->rbShowMediaList)->setChecked(true);
            guidepost->cbRemember->setChecked(remember);
            guidepost->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            return guidepost->result();
        });
    }
    window->on_actionFind_triggered();
    QCOMPARE(answerer.shown().size(), guidepostAnswer >= 0 ? 1 : 0);
    const bool objects = window->objectManagerList && window->objectManagerList->isVisible();
    const bool search = window->searchList && window->searchList->isVisible();
    QCOMPARE(objects ? QStringLiteral("objects") : search ? QStringLiteral("search") : QString(), opened);
    if (search)
        QCOMPARE(window->searchList->listKind(), 1);
    QCOMPARE(vq::storedUserPref().remove(QLatin1Char('#'), Qt::CaseSensitive).isEmpty(), storedAfter.isEmpty());
    if (!storedAfter.isEmpty()) {
        bool remembered = false;
        int target = -1;
        vq::readSearchChoice(remembered, target);
        QVERIFY(remembered);
        QCOMPARE(target, storedAfter.endsWith(QLatin1Char('1')) ? 1 : 0);
    }
}

void TestMenuDialogs::toolTipsMode_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("guidepostAnswer");   // -1 none asked, 0 rejected, 2 selected items
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("sceneMode");
    QTest::addColumn<int>("storedAfter");
    QTest::newRow("stored: selected items") << 2 << -1 << false << 2 << 2;
    QTest::newRow("asked, rejected") << 0 << 0 << false << 0 << 0;
    QTest::newRow("asked, selected items") << 0 << 2 << false << 2 << 0;
    QTest::newRow("asked and remembered") << 0 << 2 << true << 2 << 2;
}

void TestMenuDialogs::toolTipsMode()
{
    QFETCH(int, storedMode);
    QFETCH(int, guidepostAnswer);
    QFETCH(bool, remember);
    QFETCH(int, sceneMode);
    QFETCH(int, storedAfter);
    vq::prefs.toolTipsMode = storedMode;
    QAction *action = window->formAction("actionToolTipsMode");
    action->setEnabled(true);
    action->setChecked(false);
    vqtest::ModalAnswerer answerer;
    if (guidepostAnswer >= 0) {
        answerer.pushDialog([guidepostAnswer, remember](QWidget *widget) {
            auto *guidepost = qobject_cast<vq::ToolTipsModeGuidepost *>(widget);
            if (!guidepost || guidepostAnswer == 0)
                return int(QDialog::Rejected);
            guidepost->rbSelectedItems->setChecked(true);
            guidepost->cbRemember->setChecked(remember);
            guidepost->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            return guidepost->result();
        });
    }
    action->trigger();
    QCOMPARE(answerer.shown().size(), guidepostAnswer >= 0 ? 1 : 0);
    QCOMPARE(scene->showAllToolTipsMode, sceneMode);
    QCOMPARE(action->isChecked(), sceneMode != 0);
    QCOMPARE(vq::prefs.toolTipsMode, storedAfter);
    if (sceneMode == 0)
        return;
    // The next trigger switches the display off without asking.
    answerer.clear();
    action->trigger();
    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(scene->showAllToolTipsMode, 0);
    QVERIFY(!action->isChecked());
}

QTEST_MAIN(TestMenuDialogs)
#include "tst_menudialogs.moc"
