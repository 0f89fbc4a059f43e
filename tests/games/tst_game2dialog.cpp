// The configurator of game 2 ("Konfigurátor poznávačky") on a page of the
// demo title whose objects each test lays out itself: the form, the file
// written and read back, objects picked with unique snap marks, the table
// pages, refusals, the item editor and what cancelling keeps.
#include "ConfiguratorRefusal.h"
#include "ModalAnswerer.h"

#include "app/UserCredentials.h"
#include "games/game2/Game2Dialog.h"
#include "games/game2/Game2DialogEdit.h"
#include "games/game2/Game2DialogItem.h"
#include "imagemap/ImageMapDialog2Dialog.h"
#include "imagemap/ImageMapDialog2Row.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "ui_Game2Dialog.h"
#include "ui_Game2DialogEdit.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// True only if the file opens and the whole array is accepted. The local QFile closes when the
// function returns, so a loadConfig() called afterwards finds the complete bytes on disk.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Picks the object in the item picker as its "Vybrat" button does.
vqtest::ModalAnswerer::DialogFiller pickObject(int id)
{
    // The id is captured by value because the filler runs later, when the click under test opens
    // the picker. A widget of another class or an object the picker does not offer ends as
    // Rejected, which the configurator sees as a cancelled pick.
    return [id](QWidget *widget) {
        auto *picker = qobject_cast<vq::ShowMediaList *>(widget);
        if (!picker || !picker->pickItem(id))
            return int(QDialog::Rejected);
        return picker->result();
    };
}

// Notes the types of the objects the item picker lists, and closes it.
vqtest::ModalAnswerer::DialogFiller listedTypes(QSet<QString> *types)
{
    // The set belongs to the caller and is filled through the pointer, so it must outlive the
    // click that opens the picker. Rejected is returned even on success, so looking at the list
    // never adds or changes an item.
    return [types](QWidget *widget) {
        auto *picker = qobject_cast<vq::ShowMediaList *>(widget);
        if (!picker)
            return int(QDialog::Rejected);
        for (int index : picker->listedRows())
            types->insert(picker->rowAt(index)->type);
        return int(QDialog::Rejected);
    };
}

// Checks the row of the object in the region action table and presses OK.
vqtest::ModalAnswerer::DialogFiller chooseAction(int id)
{
    return [id](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ImageMapDialog2Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // An entry's position in rowList() is not its table row: entry i is clicked at model row 2
        // * i, so entry 3 is at row 6. Clicking row i instead would choose a different object for
        // every entry but the first.
        for (int i = 0; i < dialog->rowList().size(); ++i) {
            if (dialog->rowList().at(i)->id == id) {
                dialog->on_tableView_clicked(dialog->table()->model()->index(2 * i, 0));
                dialog->on_butOK_clicked();
                return dialog->result();
            }
        }
        return int(QDialog::Rejected);
    };
}

// Finds a button placed in a table cell, counting rows from the top of the shown page. The cell
// widget may be the button itself, and then index is ignored, or a container, where index picks
// among its child buttons. Null means no widget or too few buttons; the callers click the result
// directly, so they must name a cell that has one.
QToolButton *rowTool(QTableView *table, int row, int column, int index = 0)
{
    QWidget *cell = table->indexWidget(table->model()->index(row, column));
    if (!cell)
        return nullptr;
    if (auto *button = qobject_cast<QToolButton *>(cell))
        return button;
    const QList<QToolButton *> buttons = cell->findChildren<QToolButton *>();
    return index < buttons.size() ? buttons.at(index) : nullptr;
}

} // namespace

// The tests share one opened title and one answerer. A test that opens a modal dialog queues its
// answer first and then clicks; the click returns once the dialog has closed, and the answerer's
// record tells what was shown. The order of the tests does not matter because init() resets the
// rows, the answers and the exercise folder.
class TstGame2Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Builds the demo title with the external tool, opens it in the main window and adds the
    // pictures. If a check fails here, QtTest skips the test functions, which all need the open
    // title and its active page.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
        QProcess tool;
        tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
        // The wait ends after 60000 ms, one minute, and also reports false when the tool could not
        // be started. The exit status is checked besides the exit code, because the code means
        // nothing after a crash.
        QVERIFY2(tool.waitForFinished(60000), "make-demo-title did not end in time");
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
        answers.reset(new vqtest::ModalAnswerer);
        vq::setCurrentUser(vq::UserCredentials());
        vq::MainWindow *window = vq::MainWindow::instance();
        // This login equals the default created_by of insertRow(), so rows inserted without an
        // owner belong to the current user and may have their marks changed. otherUsersRows()
        // passes a different name to get the opposite.
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
        QVERIFY(vq::openTitle && vq::openTitle->activePageId() > 0);
        titleFolder = QFileInfo(path).absolutePath();
        QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("images/g2")));
        // Pictures the objects show, so that no preview is looked for elsewhere.
        for (int i = 0; i < 13; ++i) {
            // Gives p0.png to p12.png widths from 40 to 52 and hues from 0 to 300, so no two
            // pictures are alike. The tests refer to these files by number; p12.png is the highest
            // they use.
            QImage picture(40 + i, 30, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 25, 200, 200));
            QVERIFY(picture.save(titleFolder + QStringLiteral("/images/g2/p%1.png").arg(i)));
        }
    }

    // Runs before each test function and again before each data row. Deleting the page's items
    // frees their snap marks, without which the expected smallest free numbers would depend on
    // earlier tests. The query names no connection and so uses the default one.
    void init()
    {
        answers->clear();
        QSqlQuery query;
        query.prepare(QStringLiteral("delete from items where pg_id = ?"));
        query.addBindValue(vq::openTitle->activePageId());
        QVERIFY(query.exec());
        // The X characters are replaced by a unique suffix. The folder lies inside the title, and
        // its parent must exist already, as QTemporaryDir creates only the last level. Replacing
        // the pointer deletes the folder of the previous test with its configuration file.
        exercise.reset(new QTemporaryDir(titleFolder + QStringLiteral("/swf/g2XXXXXX")));
        QVERIFY(exercise->isValid());
    }

    void freshForm()
    {
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        Ui::Game2Dialog *ui = dialog.form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor poznávačky"));
        QCOMPARE(dialog.size(), QSize(813, 611));
        QCOMPARE(ui->tabWidget->currentWidget(), ui->tabTodo);
        QCOMPARE(ui->tabWidget->tabText(0), QStringLiteral("Úkol"));
        QVERIFY(ui->typeSearch->isChecked());
        // These controls belong to the menu type or need further table pages, so a new form in
        // search mode with no items has them disabled. The object name in the message tells which
        // one failed.
        for (QWidget *w : std::initializer_list<QWidget *>{ui->menuLeft, ui->menuTop, ui->menuWidth, ui->pgFirst,
                                                           ui->pgPrev, ui->pgNext, ui->pgLast})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(ui->menuColor->isEnabled());
        QCOMPARE(ui->lbPages->text(), QStringLiteral("Zobrazeno 1-0 z 0"));
        // The colour buttons start enabled even in search mode and are expected to be disabled
        // only after a change of type. The detour through the menu type is needed because checking
        // typeSearch while it is already checked emits no toggled signal.
        ui->typeMenu->setChecked(true);
        ui->typeSearch->setChecked(true);
        QVERIFY(!ui->menuColor->isEnabled());
        QVERIFY(!ui->menuFontColor->isEnabled());
    }

    void menuColours()
    {
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        dialog.form()->typeMenu->setChecked(true);
        // Only one colour is queued, and the first click uses it. The second colour dialog finds
        // no answer left and therefore counts as cancelled.
        answers->pushValue(QColor(0x10, 0x20, 0x30));
        dialog.form()->menuColor->click();
        QCOMPARE(answers->last().title, QStringLiteral("Zvol barvu pozadí"));
        QCOMPARE(dialog.form()->menuColor->styleSheet(), QStringLiteral("background: #102030"));
        // A cancelled colour dialog changes nothing.
        dialog.form()->menuFontColor->click();
        QCOMPARE(answers->last().kind, QStringLiteral("getColor"));
        QCOMPARE(dialog.form()->menuFontColor->styleSheet(), QString());
        const QString xml = dialog.toXml();
        // The file writes colours with the alpha first: the chosen 10, 20, 30 becomes #ff102030,
        // while the button's style sheet has #102030. The untouched font colour stays opaque
        // black.
        QVERIFY2(xml.contains(QStringLiteral("color=\"#ff000000\" background_color=\"#ff102030\" />")), qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("type=\"pick\">")));
    }

    void writtenDefaults()
    {
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        // The expected family and size come from the application's default font, so the comparison
        // holds on machines with different fonts. Both %1 marks are replaced by the first arg()
        // and both %2 marks by the second.
        const QFont font;
        const QByteArray expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
            "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game2.xsd\"\n"
            "   type=\"find\">\n\n"
            "<items>\n</items>\n\n"
            "<header left=\"10\" top=\"10\" width=\"600\" font=\"%1\" font_size=\"%2\">\n\n</header>\n\n"
            "<icon left=\"0\" top=\"0\" width=\"100\" height=\"100\" />\n"
            "<menu left=\"600\" top=\"200\" width=\"200\" font=\"%1\" font_size=\"%2\" color=\"#ff000000\" "
            "background_color=\"#ffffffff\" />\n"
            "<final_item snap_mark=\"\" delay=\"5\" />\n\n"
            "<sounds correct=\"\" wrong=\"\" />\n\n"
            "</game>\n").arg(font.family().toHtmlEscaped()).arg(font.pointSize()).toUtf8();
        dialog.show();
        // saveConfig() is called directly because the OK button refuses a game without items, so
        // this file could not be written through it.
        QVERIFY(dialog.saveConfig());
        QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), expected);
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());
    }

    // Without an item the icon would start a game with nothing to find: OK
    // says so and keeps the dialog open, the file as it was.
    void noItemIsRefused()
    {
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        dialog.show();
        dialog.form()->done->click();
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(*answers, dialog, dialog.configFilePath()),
                          QStringLiteral("Hra nemá žádnou položku. Přidejte, prosím, obrázky ze stránky tlačítkem "
                                         "\"Přidat položku\"."));
    }

    // A file read and written again: what the writer makes of each case.
    void fileCases_data()
    {
        // The body is placed inside a game element that has no type. The fragments in present must
        // occur in the text written after loading, those in absent must not, and itemCount tells
        // how many items survive the load.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("itemCount");
        // Highlight 2 is a real mark and is kept, while 0 and -1 both stand for no mark, so their
        // attributes are left out instead of being written with those numbers.
        const QByteArray item1 = "<items><item snap_mark=\"1\" value=\"jedna\" highlight=\"2\" detail=\"0\" "
                                 "label=\"-1\" move_layer=\"true\" /></items>";
        QTest::newRow("marks 0 and -1 not written")
            << item1 << QStringList{QStringLiteral("<item snap_mark=\"1\" value=\"jedna\" highlight=\"2\" move_layer=\"true\" />")}
            << QStringList{QStringLiteral("detail="), QStringLiteral("label=")} << 1;
        // Only the exact lower-case word true switches the layer move on; any other spelling is
        // read as false and written so.
        QTest::newRow("True is false")
            << QByteArray("<items><item snap_mark=\"2\" value=\"x\" move_layer=\"True\" /></items>")
            << QStringList{QStringLiteral("<item snap_mark=\"2\" value=\"x\" move_layer=\"false\" />")} << QStringList()
            << 1;
        // The page has marks 1 to 3, so 77 finds no object, and 0 or a missing mark cannot name
        // one. The expected fragment spans the whole items element, which proves that b and c are
        // gone as well as a.
        QTest::newRow("unknown and zero marks dropped")
            << QByteArray("<items><item snap_mark=\"77\" value=\"a\" /><item snap_mark=\"0\" value=\"b\" />"
                          "<item value=\"c\" /><item snap_mark=\"3\" value=\"d\" /></items>")
            << QStringList{QStringLiteral("<items>\n<item snap_mark=\"3\" value=\"d\" move_layer=\"false\" />\n</items>")}
            << QStringList{QStringLiteral("value=\"a\"")} << 1;
        // A later items element replaces what an earlier one loaded; the lists are not joined.
        QTest::newRow("two items elements")
            << QByteArray("<items><item snap_mark=\"1\" value=\"a\" /></items><items><item snap_mark=\"2\" value=\"b\" />"
                          "</items>")
            << QStringList{QStringLiteral("<items>\n<item snap_mark=\"2\" value=\"b\" move_layer=\"false\" />\n</items>")}
            << QStringList{QStringLiteral("value=\"a\"")} << 1;
        // The icon is square and its width decides: 80 by 30 is read as size 80 and written as 80
        // by 80.
        QTest::newRow("icon height ignored")
            << QByteArray("<icon left=\"5\" top=\"6\" width=\"80\" height=\"30\" />")
            << QStringList{QStringLiteral("<icon left=\"5\" top=\"6\" width=\"80\" height=\"80\" />")} << QStringList()
            << 0;
        // Lines are joined with nothing between them. The blank after "Najdi" survives because it
        // stands before the line break, whereas "obrázku" and "zvíře" run together.
        QTest::newRow("three-line header")
            << QByteArray("<header left=\"1\" top=\"2\" width=\"3\" font=\"Sans\" font_size=\"14\">\nNajdi \nna obrázku\n"
                          "zvíře</header>")
            << QStringList{QStringLiteral("<header left=\"1\" top=\"2\" width=\"3\" font=\"Sans\" font_size=\"14\">\n"
                                          "Najdi na obrázkuzvíře\n</header>")}
            << QStringList() << 0;
        // Escaped characters are decoded on reading and encoded again on writing, so they must
        // come out neither bare nor escaped twice. The final item's mark is kept as text, even
        // "3&", but its delay is written as 5 whatever was read.
        QTest::newRow("escaped texts")
            << QByteArray("<items><item snap_mark=\"1\" value=\"a &amp; &quot;b&quot; &lt;c&gt;\" /></items>"
                          "<header>\nx &amp; &quot;y&quot; &lt;\n</header><final_item snap_mark=\"3&amp;\" delay=\"9\" />")
            << QStringList{QStringLiteral("value=\"a &amp; &quot;b&quot; &lt;c&gt;\""),
                           QStringLiteral(">\nx &amp; &quot;y&quot; &lt;\n</header>"),
                           QStringLiteral("<final_item snap_mark=\"3&amp;\" delay=\"5\" />")}
            << QStringList() << 1;
        // A position of 20000 is cut to 9999, and an unreadable colour becomes opaque black. The
        // first menu fragment stops after the font name, so the size written for font_size 0 is
        // left unchecked.
        QTest::newRow("menu and colours")
            << QByteArray("<menu left=\"20000\" top=\"7\" width=\"8\" font=\"Serif\" font_size=\"0\" color=\"#ff102030\" "
                          "background_color=\"nonsense\" /><sounds correct=\"4\" wrong=\"5\" />")
            << QStringList{QStringLiteral("<menu left=\"9999\" top=\"7\" width=\"8\" font=\"Serif\""),
                           QStringLiteral("color=\"#ff102030\" background_color=\"#ff000000\" />"),
                           QStringLiteral("<sounds correct=\"4\" wrong=\"5\" />")}
            << QStringList() << 0;
    }

    void fileCases()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(int, itemCount);
        // Items in the file name their objects by snap mark, so rows with marks 1 to 3 must exist
        // before loadConfig() looks them up.
        for (int mark = 1; mark <= 3; ++mark)
            QVERIFY(insertRow(QStringLiteral("image"), mark) > 0);
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        QVERIFY(writeBytes(dialog.configFilePath(), "<?xml version=\"1.0\"?>\n<game>" + body + "</game>\n"));
        dialog.loadConfig();
        // Dropped items and corrected values are handled silently; no message may appear in any of
        // these cases.
        QCOMPARE(answers->shown().size(), 0);
        QCOMPARE(dialog.itemList().size(), itemCount);
        const QString xml = dialog.toXml();
        for (const QString &part : present)
            QVERIFY2(xml.contains(part), qPrintable(part + QStringLiteral("\n--- in ---\n") + xml));
        for (const QString &part : absent)
            QVERIFY2(!xml.contains(part), qPrintable(part + QStringLiteral("\n--- in ---\n") + xml));
        // A game without type is a search.
        QVERIFY(xml.contains(QStringLiteral("type=\"find\">")));
        QVERIFY(xml.contains(QStringLiteral("delay=\"5\" />")));
    }

    void pickType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("menu");
        // The type is compared with its exact case: "pick" selects the menu and enables its
        // fields, while "Pick" falls back to the search just as "find" does.
        QTest::newRow("pick") << QStringLiteral("pick") << true;
        QTest::newRow("Pick") << QStringLiteral("Pick") << false;
        QTest::newRow("find") << QStringLiteral("find") << false;
    }

    void pickType()
    {
        QFETCH(QString, type);
        QFETCH(bool, menu);
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        QVERIFY(writeBytes(dialog.configFilePath(), "<game type=\"" + type.toUtf8() + "\"></game>"));
        dialog.loadConfig();
        QCOMPARE(dialog.form()->typeMenu->isChecked(), menu);
        QCOMPARE(dialog.form()->menuLeft->isEnabled(), menu);
    }

    void readFailures()
    {
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        // The exercise folder is still empty, so the first load has no file to open and must
        // report that.
        dialog.loadConfig();
        QCOMPARE(answers->last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers->last().text, QStringLiteral("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."));
        // The text ends inside the icon element. The message names the missing end tag, yet the
        // width of 70 read before that point is already in the form, so a failed load does not
        // restore the earlier values.
        QVERIFY(writeBytes(dialog.configFilePath(), "<game><icon left=\"3\" width=\"70\">"));
        dialog.loadConfig();
        QCOMPARE(answers->last().text, QStringLiteral("Nenalezen ukončovací tag /icon."));
        QCOMPARE(dialog.form()->iconSize->value(), 70);
    }

    // Twelve pictures (two without a mark, two sharing 4) and a sound.
    void addingObjects()
    {
        // All the rows are in the database before the first one is picked, so uniqueness is judged
        // against the whole page and not only the dialog's list. The first object with 4 meets the
        // other row and moves to 5; by the time the second is picked, its 4 is unique and stays.
        const int marks[12] = {1, 2, 3, 4, 4, 0, 0, 6, 7, 8, 9, 10};
        QList<int> ids;
        for (int i = 0; i < 12; ++i)
            ids << insertRow(QStringLiteral("image"), marks[i], QStringLiteral("images/g2/p%1.png").arg(i));
        const int sound = insertRow(QStringLiteral("audio"), 12, QStringLiteral("sounds/s.mp3"));
        QVERIFY(!ids.contains(-1) && sound > 0);
        // The change times are noted before any pick, so that the loop below can show that a row
        // whose mark was already unique has not been touched.
        QMap<int, QString> updatedBefore;
        for (int id : ids)
            updatedBefore[id] = vq::VarnelFile::getItem(id).updatedOn;

        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        dialog.show();
        for (int id : ids) {
            answers->pushDialog(pickObject(id));
            dialog.form()->addItem->click();
        }
        // Twelve dialogs for twelve clicks means that only the pickers appeared, with no message
        // among them.
        QCOMPARE(answers->shown().size(), 12);
        QCOMPARE(dialog.itemList().size(), 12);
        // Shared and missing marks become the smallest free numbers: 5 for
        // the first of the two 4s, then 11 and 13 (12 is the sound's).
        const int expected[12] = {1, 2, 3, 5, 4, 11, 13, 6, 7, 8, 9, 10};
        for (int i = 0; i < 12; ++i) {
            const vq::FileItem row = vq::VarnelFile::getItem(ids.at(i));
            QCOMPARE(row.snapMark, expected[i]);
            QCOMPARE(dialog.itemList().at(i)->object.snapMark, expected[i]);
            if (expected[i] == marks[i])
                QCOMPARE(row.updatedOn, updatedBefore.value(ids.at(i)));
        }
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 1-10 z 12"));
        QVERIFY(dialog.form()->pgNext->isEnabled() && dialog.form()->pgLast->isEnabled());
        QVERIFY(!dialog.form()->pgPrev->isEnabled());
        // Table row 3 is the fourth item, and column 2 shows its new mark, 5, so the table follows
        // the renumbering too.
        QCOMPARE(dialog.tableView()->model()->data(dialog.tableView()->model()->index(3, 2)).toInt(), 5);
        dialog.form()->pgNext->click();
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 11-12 z 12"));
        // A page has ten rows. With twelve items the second page fills rows 0 and 1 and hides the
        // rest.
        QVERIFY(dialog.tableView()->isRowHidden(2));
        QVERIFY(!dialog.tableView()->isRowHidden(1));
        QVERIFY(dialog.form()->pgFirst->isEnabled() && !dialog.form()->pgNext->isEnabled());

        answers->clear();
        answers->pushDialog(pickObject(ids.at(3)));
        dialog.form()->addItem->click();
        QCOMPARE(answers->last().text, QStringLiteral("Duplicitní položka."));
        QCOMPARE(answers->last().title, QStringLiteral("Chyba"));
        // The pickers offer only what they take: pictures for items, sounds
        // for the sounds.
        QSet<QString> offered;
        answers->pushDialog(listedTypes(&offered));
        dialog.form()->addItem->click();
        QCOMPARE(offered, QSet<QString>{QStringLiteral("image")});
        QCOMPARE(dialog.itemList().size(), 12);
        // The sound field takes the object's snap mark, 12, and not its row id. For the other
        // sound the picker is closed without a choice, and the field stays empty.
        answers->pushDialog(pickObject(sound));
        dialog.form()->soundRightSel->click();
        QCOMPARE(dialog.form()->soundRight->text(), QStringLiteral("12"));
        offered.clear();
        answers->pushDialog(listedTypes(&offered));
        dialog.form()->soundWrongSel->click();
        QCOMPARE(offered, QSet<QString>{QStringLiteral("audio")});
        QCOMPARE(dialog.form()->soundWrong->text(), QString());
        // Replacing a row's object by itself is accepted; the second row of
        // page 2 is the twelfth item.
        answers->clear();
        answers->pushDialog(pickObject(ids.at(11)));
        // Column 3 holds the button that replaces the row's object. Row 1 of the second page is
        // list index 10 + 1 = 11. One shown dialog means the picker alone, without the duplicate
        // message that adding the same object again brings.
        qobject_cast<QPushButton *>(dialog.tableView()->indexWidget(dialog.tableView()->model()->index(1, 3)))->click();
        QCOMPARE(answers->shown().size(), 1);
        QCOMPARE(dialog.itemList().at(11)->object.id, ids.at(11));

        // OK refuses items without a value, so each gets one before the file is written.
        for (int i = 0; i < 12; ++i)
            dialog.itemList().at(i)->value = QStringLiteral("obrázek %1").arg(i + 1);
        dialog.form()->done->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());

        // A second dialog on the same folder reads the file back. Since the file holds marks and
        // not ids, finding the same ids in the same order proves that the new marks were stored in
        // the rows as well.
        vq::Game2Dialog again(QDir(exercise->path()), nullptr);
        again.loadConfig();
        QCOMPARE(again.itemList().size(), 12);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(again.itemList().at(i)->object.id, ids.at(i));
        QCOMPARE(again.form()->soundRight->text(), QStringLiteral("12"));
    }

    // Rows of another user keep their marks, and so does the file.
    void otherUsersRows()
    {
        const int own = insertRow(QStringLiteral("image"), 4);
        const int sharing = insertRow(QStringLiteral("image"), 4, QStringLiteral("images/g2/p1.png"),
                                      QStringLiteral("jiny"));
        const int unmarked = insertRow(QStringLiteral("image"), 0, QStringLiteral("images/g2/p2.png"),
                                       QStringLiteral("jiny"));
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        // The mark 4 is shared with the user's own row, but a row of another owner may not be
        // renumbered. The message appears and the object is still added with 4, because that mark
        // can be written to the file.
        answers->pushDialog(pickObject(sharing));
        dialog.form()->addItem->click();
        QVERIFY(answers->sawText(QStringLiteral("Položku vlastní jiný uživatel")));
        QCOMPARE(vq::VarnelFile::getItem(sharing).snapMark, 4);
        QCOMPARE(dialog.itemList().size(), 1);
        QCOMPARE(dialog.itemList().at(0)->object.snapMark, 4);
        answers->clear();
        // Without a mark the object could not be named in the file, and its row may not be given
        // one, so after the same message it is not added and the list keeps its single item.
        answers->pushDialog(pickObject(unmarked));
        dialog.form()->addItem->click();
        QVERIFY(answers->sawText(QStringLiteral("Položku vlastní jiný uživatel")));
        QCOMPARE(vq::VarnelFile::getItem(unmarked).snapMark, 0);
        QCOMPARE(dialog.itemList().size(), 1);
        QVERIFY(!dialog.toXml().contains(QStringLiteral("snap_mark=\"0\"")));
        QCOMPARE(vq::VarnelFile::getItem(own).snapMark, 4);
    }

    void cancelKeepsMarks()
    {
        const int first = insertRow(QStringLiteral("image"), 1);
        const int second = insertRow(QStringLiteral("image"), 0, QStringLiteral("images/g2/p3.png"));
        {
            // The first dialog writes a file with one item and is destroyed at the end of the
            // block, so the second starts from what is on disk.
            vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
            answers->pushDialog(pickObject(first));
            dialog.form()->addItem->click();
            dialog.itemList().at(0)->value = QStringLiteral("pes");
            dialog.form()->done->click();
        }
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        const QByteArray before = vqtest::readFileAt(dialog.configFilePath());
        QVERIFY(before.contains("<item snap_mark=\"1\""));
        dialog.loadConfig();
        answers->pushDialog(pickObject(second));
        dialog.form()->addItem->click();
        QCOMPARE(dialog.itemList().size(), 2);
        dialog.form()->cancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), before);
        // Picking the object stored its new mark in the database at once: 1 was taken, so 0 became
        // 2. Cancelling discards the list and leaves the file alone, but it does not take that
        // mark back.
        QCOMPARE(vq::VarnelFile::getItem(second).snapMark, 2);
    }

    // A file that cannot be written keeps the dialog open after its message.
    void failedWrite()
    {
        // This folder is never created, so opening the configuration file for writing fails. The
        // dialog still needs an item with a value, otherwise OK would refuse earlier and never
        // reach the write.
        vq::Game2Dialog dialog(QDir(exercise->filePath(QStringLiteral("missing/folder"))), nullptr);
        dialog.show();
        answers->pushDialog(pickObject(insertRow(QStringLiteral("image"), 1)));
        dialog.form()->addItem->click();
        QCOMPARE(dialog.itemList().size(), 1);
        dialog.itemList().first()->value = QStringLiteral("pes");
        answers->clear();
        dialog.form()->done->click();
        QCOMPARE(answers->last().kind, QStringLiteral("critical"));
        QCOMPARE(answers->last().title, QStringLiteral("Zápis konf. souboru"));
        QVERIFY(answers->last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + dialog.configFilePath()
                                                + QStringLiteral(":\n")));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    // The game asks for each item by its value: OK names the first item
    // without one, shows its table page and stays open.
    void itemWithoutValueIsRefused_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("pageShown");
        // Items are numbered from 1 in the message, while pageShown counts from 0. An empty
        // refusal marks the case in which OK must succeed.
        const QString tail = QStringLiteral(" nemá hodnotu. Zadejte ji, prosím, tlačítkem \"Upravit\".");
        QTest::newRow("one without") << QStringList{QString()} << QStringLiteral("Položka 1") + tail << 0;
        QTest::newRow("blanks only") << QStringList{QStringLiteral("pes"), QStringLiteral("  ")}
                                     << QStringLiteral("Položka 2") + tail << 0;
        // Items 1 to 10 have values and the eleventh has none. With ten rows to a page it stands
        // on page index 1, so OK has to turn the page to show it.
        QStringList eleven;
        for (int i = 0; i < 10; ++i)
            eleven << QStringLiteral("v%1").arg(i);
        eleven << QString();
        QTest::newRow("eleventh, on the second page") << eleven << QStringLiteral("Položka 11") + tail << 1;
        QTest::newRow("every item named") << QStringList{QStringLiteral("pes"), QStringLiteral("kočka")} << QString()
                                          << 0;
    }

    void itemWithoutValueIsRefused()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, refusal);
        QFETCH(int, pageShown);
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        dialog.show();
        for (int i = 0; i < values.size(); ++i) {
            const int id = insertRow(QStringLiteral("image"), i + 1, QStringLiteral("images/g2/p%1.png").arg(i));
            answers->pushDialog(pickObject(id));
            dialog.form()->addItem->click();
        }
        QCOMPARE(dialog.itemList().size(), values.size());
        // The last value typed as its author would, in the item editor.
        for (int i = 0; i < values.size(); ++i)
            dialog.itemList().at(i)->value = values.at(i);
        // Forgets the pickers shown while adding, so that what follows concerns only the messages
        // caused by OK.
        answers->clear();
        dialog.form()->done->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers->shown().isEmpty(), qPrintable(answers->last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(vqtest::readFileAt(dialog.configFilePath()).contains("value=\"kočka\""));
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(*answers, dialog, dialog.configFilePath()), refusal);
        QCOMPARE(dialog.currentPage(), pageShown);
    }

    void itemEditor()
    {
        const int picture = insertRow(QStringLiteral("image"), 1);
        const int highlight = insertRow(QStringLiteral("image"), 0, QStringLiteral("images/g2/p4.png"));
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        answers->pushDialog(pickObject(picture));
        dialog.form()->addItem->click();
        QCOMPARE(dialog.itemList().size(), 1);
        // A mark other than -1 is set beforehand; otherwise the check that a cancelled pick clears
        // it would pass even if nothing happened.
        dialog.itemList().at(0)->detail = 7;
        QString createdBy;
        // Runs while the editor is open, inside the click further down. Capturing by reference
        // works because that click does not return before the editor has closed.
        answers->pushDialog([&](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game2DialogEdit *>(widget);
            if (!editor)
                return int(QDialog::Rejected);
            Ui::Game2DialogEdit *ui = editor->form();
            createdBy = ui->createdBy->text();
            ui->value->setText(QStringLiteral("a & \"b\""));
            ui->name->setText(QStringLiteral("Liška"));
            ui->cbMoveLayer->setChecked(true);
            // The answer for the action table is queued only now, as the editor's own answer is
            // already in use. It serves the highlight button; the detail button then finds none,
            // so its pick is cancelled.
            answers->pushDialog(chooseAction(highlight));
            QMetaObject::invokeMethod(ui->btnHighlight, "pressed");
            // A cancelled pick clears the mark it had.
            QMetaObject::invokeMethod(ui->btnDetail, "pressed");
            ui->done->click();
            return editor->result();
        });
        // Column 6 holds several buttons in one cell, and the second of them opens the item
        // editor.
        rowTool(dialog.tableView(), 0, 6, 1)->click();
        QCOMPARE(createdBy, QStringLiteral("ucitel"));
        const vq::Game2DialogItem *item = dialog.itemList().at(0);
        QCOMPARE(item->value, QStringLiteral("a & \"b\""));
        QCOMPARE(item->moveLayer, true);
        QCOMPARE(item->detail, -1);
        // The highlight object had no mark. Choosing it gives its row the smallest free one, 2,
        // since the picture has 1, and the item refers to it by that number.
        QCOMPARE(vq::VarnelFile::getItem(highlight).snapMark, 2);
        QCOMPARE(item->highlight, 2);
        // The name is stored in the object's row and not in the file: the item element below has
        // neither a name nor the cleared detail.
        QCOMPARE(vq::VarnelFile::getItem(picture).name, QStringLiteral("Liška"));
        const QString xml = dialog.toXml();
        QVERIFY2(xml.contains(QStringLiteral("<item snap_mark=\"1\" value=\"a &amp; &quot;b&quot;\" highlight=\"2\" "
                                             "move_layer=\"true\" />")),
                 qPrintable(xml));
        dialog.form()->done->click();
        vq::Game2Dialog again(QDir(exercise->path()), nullptr);
        again.loadConfig();
        QCOMPARE(again.itemList().size(), 1);
        QCOMPARE(again.itemList().at(0)->value, QStringLiteral("a & \"b\""));
        QCOMPARE(again.itemList().at(0)->highlight, 2);
        QCOMPARE(again.itemList().at(0)->detail, -1);
    }

    void deletingAndPaging()
    {
        QList<int> ids;
        for (int i = 0; i < 11; ++i)
            ids << insertRow(QStringLiteral("image"), i + 1, QStringLiteral("images/g2/p%1.png").arg(i));
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        for (int id : ids) {
            answers->pushDialog(pickObject(id));
            dialog.form()->addItem->click();
        }
        dialog.form()->pgLast->click();
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 11-11 z 11"));
        // Deleting asks first, and Yes is the answer queued for that question. The eleventh item
        // is alone on page index 1, so removing it empties the page and the dialog goes back to
        // page 0.
        answers->push(QMessageBox::Yes);
        rowTool(dialog.tableView(), 0, 0)->click();
        QCOMPARE(answers->last().text, QStringLiteral("Opravdu smazat?"));
        QCOMPARE(dialog.itemList().size(), 10);
        QCOMPARE(dialog.currentPage(), 0);
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 1-10 z 10"));
        // Exactly ten items fill one page, so the last page is still page 0 and no empty second
        // page may open.
        dialog.form()->pgLast->click();
        QCOMPARE(dialog.currentPage(), 0);
    }

    // Thirty items read from a file: the last page, an empty page stepped
    // back from, and a replaced row that counts from the shown page.
    void pagesOfThirty()
    {
        QByteArray body = "<game><items>";
        QList<int> ids;
        for (int mark = 1; mark <= 30; ++mark) {
            ids << insertRow(QStringLiteral("image"), mark);
            body += "<item snap_mark=\"" + QByteArray::number(mark) + "\" value=\"v\" />";
        }
        body += "</items></game>";
        const int other = insertRow(QStringLiteral("image"), 0, QStringLiteral("images/g2/p12.png"));
        vq::Game2Dialog dialog(QDir(exercise->path()), nullptr);
        QVERIFY(writeBytes(dialog.configFilePath(), body));
        dialog.loadConfig();
        QCOMPARE(dialog.itemList().size(), 30);
        dialog.form()->pgLast->click();
        QCOMPARE(dialog.currentPage(), 2);
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 21-30 z 30"));
        // Page 3 would begin with item 31 of 30 and have no rows, so the dialog steps back to page
        // 2.
        dialog.showPage(3);
        QCOMPARE(dialog.currentPage(), 2);
        answers->pushDialog(pickObject(other));
        // Row 2 of page 2 is list index 2 * 10 + 2 = 22. The checks on index 2 show that the same
        // row of the first page is left alone.
        qobject_cast<QPushButton *>(dialog.tableView()->indexWidget(dialog.tableView()->model()->index(2, 3)))->click();
        QCOMPARE(dialog.itemList().at(22)->object.id, other);
        // Marks 1 to 30 are all in use, as the replaced object's row still exists and keeps its
        // 23, so the new object gets 31. The item's value stays with the item when its object
        // changes.
        QCOMPARE(dialog.itemList().at(22)->object.snapMark, 31);
        QCOMPARE(dialog.itemList().at(2)->object.id, ids.at(2));
        QCOMPARE(dialog.itemList().at(22)->value, QStringLiteral("v"));
        dialog.form()->pgPrev->click();
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 11-20 z 30"));
    }

private:
    // Inserts an object on the active page directly in the database, without the marks being
    // checked, so a test can set up shared marks or, with 0, none. Returns the new row's id, or -1
    // after printing the error.
    int insertRow(const QString &type, int snapMark, const QString &src = QStringLiteral("images/g2/p0.png"),
                  const QString &createdBy = QStringLiteral("ucitel"))
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, "
                                     "name, home, snap_mark, created_by) values(?, ?, 10, 10, 40, 30, 1, '', ?, '', 0, "
                                     "?, ?)"));
        query.addBindValue(vq::openTitle->activePageId());
        query.addBindValue(type);
        query.addBindValue(src);
        query.addBindValue(snapMark);
        query.addBindValue(createdBy);
        if (!query.exec()) {
            qWarning("%s", qPrintable(query.lastError().text()));
            return -1;
        }
        return query.lastInsertId().toInt();
    }

    // Declared before the exercise folder, which lies inside it: members are destroyed in reverse
    // order, so the inner folder is removed first and the title's folder last.
    QTemporaryDir folder;
    QString path;
    QString titleFolder;
    std::unique_ptr<QTemporaryDir> exercise;
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

// Creates the application object before the tests run, which the widgets need. The moc file has to
// be included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstGame2Dialog)
#include "tst_game2dialog.moc"
