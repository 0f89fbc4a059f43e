// The shield configurator and the symbol-select generator in the program's
// own main window on a real X display, driven with xdotool and read back
// with sqlite3: one press of the shield script's play button prints the
// first word under the shield, which moves away; the symbol-select dialog
// opened from its action, filled from the page's selection and confirmed
// with a click writes the copies of its symbols and indicators.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "games/shield/ShieldCfg.h"
#include "games/symbolselect/SymbolSelectDialog.h"
#include "items/GraphicsFileItem.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "tools/Shield.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCursor>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QWebFrame>
#include <QtTest>

#include <climits>
#include <memory>

// Four slots run in declaration order and share one open title. The first opens it; the second
// stores a shield script and leaves its row id in shieldItemId, which the third needs to find the
// item again. The last builds its own rectangles and does not depend on the shield. Dialog fields
// are set through their widgets inside the process, the clicks sent by click() go through xdotool,
// and stored results are read with readBack().
class TestShieldSymbolXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shieldPlayButton();
    void shieldReopenedFromItsItem();
    void symbolSelectFromTheAction();

private:
    QPoint globalOf(const QPointF &scenePoint) const;
    bool click(const QPoint &at);
    int addRect(const QString &name, int left, int top, int width, int height);
    QString printedText() const;

    // Filled by runXdo() inside click(); the checks print it when a click fails.
    QString lastXdoError;
    // Stays -1 until shieldPlayButton() has stored its script, so that slot has to run before
    // shieldReopenedFromItsItem().
    int shieldItemId = -1;
    std::unique_ptr<vqtest::ModalAnswerer> answers = std::make_unique<vqtest::ModalAnswerer>();
};

void TestShieldSymbolXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("clona"), QStringLiteral("Clona a znaky")));
}

// Works in two steps: mapFromScene() applies the view's scroll and scale, and mapToGlobal() adds
// the place on the screen. The second step goes through the viewport because mapFromScene()
// answers in viewport coordinates.
QPoint TestShieldSymbolXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

// Moves the pointer unless it already stands at the point, then presses the left button there.
// With --sync xdotool waits for the move to take effect, so the press does not land at the old
// place. A failed move returns false without pressing.
bool TestShieldSymbolXvfb::click(const QPoint &at)
{
    if (QCursor::pos() != at
        && !vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                            QString::number(at.y())},
                           &lastXdoError))
        return false;
    return vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &lastXdoError);
}

// Inserts a visible rectangle on the active page and returns what insertItem() gives; the caller
// takes a value above 0 as a row id. The row is not committed here.
int TestShieldSymbolXvfb::addRect(const QString &name, int left, int top, int width, int height)
{
    vq::FileItem row(-1, -1, QStringLiteral("rect"), left, top, width, height, QString(), 112, QString(), QString(),
                     QString(), QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                     QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.visible = true;
    row.name = name;
    return vq::openTitle->insertItem(row, vq::openTitle->activePageId());
}

// Joins the plain text of the printed web views. A printed object that is already deleted gives a
// null pointer, which qobject_cast passes on as null, so it is skipped like an object of another
// class.
QString TestShieldSymbolXvfb::printedText() const
{
    QString text;
    for (const QPointer<QGraphicsObject> &printed : vq::ScriptFunc::printedTexts) {
        if (auto *view = qobject_cast<QGraphicsWebView *>(printed.data()))
            text += view->page()->mainFrame()->toPlainText();
    }
    return text.trimmed();
}

void TestShieldSymbolXvfb::shieldPlayButton()
{
    // The highest id before the insert, 0 for an empty table; the shield's row is then found as
    // the script item with a greater id.
    const int before = readBack(QStringLiteral("select ifnull(max(id), 0) from items;")).trimmed().toInt();
    // The answer is queued before the action is triggered, because the dialog has to be filled and
    // closed while trigger() is still running: the row is read straight after it. A dialog of
    // another class is rejected, and the id check below then fails.
    answers->pushDialog([](QWidget *dialog) {
        auto *cfg = qobject_cast<vq::ShieldCfg *>(dialog);
        if (!cfg)
            return int(QDialog::Rejected);
        cfg->spinBoxWidth->setValue(300);
        cfg->spinBoxHeight->setValue(200);
        cfg->spinBoxX->setValue(200);
        cfg->spinBoxY->setValue(150);
        cfg->spinBoxDX->setValue(500);
        // The word row must exist before its cells can be filled. Column 1 holds the word and
        // column 2 its duration, each in a line edit set as index widget, so the text goes into
        // the widget and not into the model.
        cfg->addWordButton->click();
        qobject_cast<QLineEdit *>(cfg->tableView->indexWidget(cfg->tableView->model()->index(0, 1)))
            ->setText(QStringLiteral("Pozor"));
        qobject_cast<QLineEdit *>(cfg->tableView->indexWidget(cfg->tableView->model()->index(0, 2)))
            ->setText(QStringLiteral("3000"));
        cfg->saveButton->click();
        return cfg->result();
    });
    trigger("actionInsShield");
    const QString id = readBack(QStringLiteral("select id from items where id > %1 and type = 'script';").arg(before))
                           .trimmed();
    QVERIFY2(id.toInt() > 0, qPrintable(id));
    shieldItemId = id.toInt();
    vq::GraphicsFileItem *item = window->pageScene()->getFileItemById(id.toInt());
    QVERIFY(item);
    QVERIFY(item->src.startsWith(QLatin1String("/* SHIELDCFG")));
    // Running the script only prepares the play button; the check below that no shield is shown
    // yet proves that the later press is what starts it.
    item->runScript(item->src);

    // The play button stands at (16, page height - 144), 128 pixels square.
    const int height = vq::openTitle->activePageHeight();
    QVERIFY(!vq::Shield::isShown());
    // Aims at the middle of the button: 16 + 64 = 80 across and height - 80 down, so (80, 520) on
    // a page 600 high.
    QVERIFY2(click(globalOf(QPointF(16 + 64, height - 144 + 64))), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(vq::Shield::isShown() && printedText() == QStringLiteral("Pozor"),
                   QStringLiteral("shield %1, printed \"%2\"").arg(vq::Shield::isShown()).arg(printedText()));
    vq::Shield *shield = vq::Shield::instance();
    QVERIFY(shield);
    // The shield must lie above the printed word, or the word would be readable before the shield
    // has moved off it.
    for (const QPointer<QGraphicsObject> &printed : vq::ScriptFunc::printedTexts) {
        if (printed)
            QVERIFY(shield->zValue() > printed->zValue());
    }
    // It moves away from its start.
    VQ_WAIT_VERIFY(shield->pos().x() > 250, QStringLiteral("shield at %1").arg(shield->pos().x()));
}

// "Upravit Clonu..." of the shield's script item shows one modeless window
// per item, read from the stored script; saving replaces the script.
void TestShieldSymbolXvfb::shieldReopenedFromItsItem()
{
    auto *item = dynamic_cast<vq::ScriptItem *>(window->pageScene()->getFileItemById(shieldItemId));
    QVERIFY(item);
    // Fills the context menu without opening it, so the entry can be found by its text and
    // triggered directly.
    item->addMenuEntries();
    QAction *edit = nullptr;
    for (QAction *action : item->contextMenu()->actions()) {
        if (action->text() == QStringLiteral("Upravit Clonu..."))
            edit = action;
    }
    QVERIFY(edit);
    edit->trigger();
    QPointer<vq::ShieldCfg> cfg = item->shieldWindow();
    QVERIFY(cfg);
    VQ_WAIT_VERIFY(cfg->isVisible(), QStringLiteral("the window is not shown"));
    QVERIFY(!cfg->isModal());
    QCOMPARE(cfg->spinBoxWidth->value(), 300);
    QCOMPARE(cfg->spinBoxX->value(), 200);
    QCOMPARE(cfg->spinBoxDX->value(), 500);
    QCOMPARE(cfg->rows().size(), 1);
    QCOMPARE(cfg->rows().first()->word, QStringLiteral("Pozor"));
    QCOMPARE(cfg->rows().first()->duration, QStringLiteral("3000"));
    // A second trigger while the window is open must give back the same window, not another one
    // for the same item.
    edit->trigger();
    QCOMPARE(item->shieldWindow(), cfg.data());
    qobject_cast<QLineEdit *>(cfg->tableView->indexWidget(cfg->tableView->model()->index(0, 1)))
        ->setText(QStringLiteral("Hotovo"));
    // The button's rectangle in screen coordinates, since the press comes from xdotool and not
    // from click() on the widget.
    const QRect save(cfg->saveButton->mapToGlobal(QPoint(0, 0)), cfg->saveButton->size());
    QVERIFY2(click(save.center()), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!cfg->isVisible(), QStringLiteral("the window stays"));
    const QString stored = readBack(QStringLiteral("select src from items where id = %1;").arg(shieldItemId));
    // The doubled backslash looks for a backslash and an n in the stored text: the script holds
    // the word as a string literal with an escaped line end. The old word must be gone, which
    // shows that the script was replaced and not extended.
    QVERIFY2(stored.contains(QStringLiteral("\"Hotovo\\n\"")) && !stored.contains(QStringLiteral("Pozor")),
             qPrintable(stored));
    // The item on the page must carry the new script too, not just the row. Both sides are trimmed
    // because the tool's output may differ in outer white space.
    QCOMPARE(item->src.trimmed(), stored.trimmed());
}

void TestShieldSymbolXvfb::symbolSelectFromTheAction()
{
    const int f1 = addRect(QStringLiteral("pole1"), 100, 100, 100, 100);
    const int f2 = addRect(QStringLiteral("pole2"), 300, 100, 100, 100);
    const int s1 = addRect(QStringLiteral("symbol1"), 100, 400, 40, 40);
    const int s2 = addRect(QStringLiteral("symbol2"), 200, 400, 40, 40);
    const int e = addRect(QStringLiteral("vyhodnotit"), 500, 400, 80, 40);
    const int c = addRect(QStringLiteral("spravne"), 600, 400, 60, 60);
    const int w = addRect(QStringLiteral("spatne"), 700, 400, 60, 60);
    QVERIFY(f1 > 0 && f2 > 0 && s1 > 0 && s2 > 0 && e > 0 && c > 0 && w > 0);
    // Commit and show the page before the dialog opens: the picks below select page items, which
    // exist only once the page has been built from the rows.
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->pageScene()->getItemById(w), QStringLiteral("the page's items were not built"));
    // The rectangle inserted last has the highest id, so the generated copies are the rows above
    // it, starting at before + 1.
    const int before = w;

    trigger("actionGenSymbolSelect");
    QPointer<vq::SymbolSelectDialog> dialog;
    VQ_WAIT_VERIFY((dialog = window->findChild<vq::SymbolSelectDialog *>()) && dialog->isVisible(),
                   QStringLiteral("no dialog"));
    // Clears the selection first, so one press hands over exactly one item; without that a field
    // list would also take the items picked earlier.
    auto pick = [this](int id, QPushButton *button) {
        window->pageScene()->clearSelection();
        window->pageScene()->getItemById(id)->setSelected(true);
        button->click();
    };
    pick(f1, dialog->btnFieldAdd);
    pick(f2, dialog->btnFieldAdd);
    pick(s1, dialog->btnItemAdd);
    pick(s2, dialog->btnItemAdd);
    pick(e, dialog->btnEvalSel);
    pick(c, dialog->btnCorrectSel);
    pick(w, dialog->btnWrongSel);
    // Ticks belong to the current field, so the first field is made current before the second
    // symbol is ticked as its correct one.
    dialog->lwFieldList->setCurrentRow(0);
    dialog->lwItemList->item(1)->setCheckState(Qt::Checked);
    // Changing the check state in code sends no clicked signal, so the slot is called by hand to
    // store the tick.
    dialog->on_lwItemList_clicked(dialog->lwItemList->model()->index(1, 0));
    QCOMPARE(dialog->markedId(), s2);
    const QRect ok(dialog->btnOk->mapToGlobal(QPoint(0, 0)), dialog->btnOk->size());
    QVERIFY2(click(ok.center()), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog stays"));

    // Two symbol copies, then the correct and wrong copies of field 2.
    const QStringList rows =
        readBack(QStringLiteral("select left || ',' || top || ',' || hidden || ',' || (locked_by <> '') "
                                "from items where id > %1 order by id;")
                     .arg(before))
            .trimmed()
            .split(QLatin1Char('\n'));
    // Copies are centred on field 2, which starts at (300, 100) and is 100 square. A symbol 40
    // wide gets 300 + (100 - 40) / 2 = 330 and 130 down; an indicator 60 wide gets 320 and 120.
    // Field 1 uses the originals, hence four rows and not eight.
    QCOMPARE(rows, (QStringList{"330,130,1,1", "330,130,1,1", "320,120,1,1", "320,120,1,1"}));
    const QString fieldScript =
        readBack(QStringLiteral("select script from items where id = %1;").arg(f2)).trimmed();
    // The ids before + 1 and before + 2 are field 2's copies of the two symbols. A click on the
    // field shows the first one, but only while neither is visible.
    QCOMPARE(fieldScript, QStringLiteral("if (!q.isVisible(%1) && !q.isVisible(%2))\nq.show(%1);")
                              .arg(before + 1)
                              .arg(before + 2));
    const QString evaluation = readBack(QStringLiteral("select script from items where id = %1;").arg(e));
    // The tick was made for field 1, which keeps the original symbols, so its list names s2 itself
    // and not a copy.
    QVERIFY2(evaluation.contains(QStringLiteral("items: [q.itemId(%1)]").arg(s2)), qPrintable(evaluation));
}

QTEST_MAIN(TestShieldSymbolXvfb)
#include "tst_shieldsymbol_xvfb.moc"
