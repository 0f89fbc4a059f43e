// The page property dialog on a real title file: what it shows of a stored
// page, what OK writes (read back with the sqlite3 tool after a save), what
// it leaves alone, another user's page, the page icon and a page that does
// not exist.

#include "FakeAssistant.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "WaitUntil.h"
#include "../titledb/PageTitleFixture.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "props/PageProp.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QtEndian>
#include <QtTest>

namespace {

// anotherUsersPage compares this with the full text of every message it collects, so the wording
// here has to match the dialog's exactly.
const QString pagePropForeign = QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy.");

// Sets a field as the user does: a line edit is cleared and typed into, a
// spin box and a combo box take the value.
bool pagePropEdit(QDialog &dialog, const QString &edit, QString *problem)
{
    // Only the first '=' separates the field from its value, so the value may hold further '='
    // signs. "scale=1:100" gives the field "scale" and the value "1:100".
    const int eq = edit.indexOf(QLatin1Char('='));
    const QString name = edit.left(eq);
    const QString value = edit.mid(eq + 1);
    if (auto *line = dialog.findChild<QLineEdit *>(name)) {
        line->setFocus();
        // Select, Delete and key clicks go through the field's own key handling, which setText()
        // would bypass. The row that types "A#B" and expects "AB" depends on that. An empty value
        // types nothing, so the Delete is what leaves the field empty.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, value);
        return true;
    }
    if (auto *spin = dialog.findChild<QSpinBox *>(name)) {
        spin->setValue(value.toInt());
        return true;
    }
    if (auto *combo = dialog.findChild<QComboBox *>(name)) {
        // The value is an index, not an entry's text: "cbGrid=2" selects the third entry.
        combo->setCurrentIndex(value.toInt());
        return true;
    }
    *problem = QStringLiteral("no field %1").arg(name);
    return false;
}

// "object.property=value": what the dialog shows; "hidden" asks whether the
// widget is hidden (the dialog itself is never shown here).
QString pagePropShown(QDialog &dialog, const QString &check)
{
    const int eq = check.indexOf(QLatin1Char('='));
    const int dot = check.indexOf(QLatin1Char('.'));
    const QString name = check.left(dot);
    // For "cbGrid.currentText=Linky" the dot is at 6 and the equals sign at 18, so the property is
    // the 18 - 6 - 1 = 11 characters from position 7, "currentText".
    const QString property = check.mid(dot + 1, eq - dot - 1);
    // findChild() searches only below the dialog, so the dialog itself needs a name of its own for
    // checks such as its windowTitle.
    QObject *object = name == QLatin1String("dialog") ? &dialog : dialog.findChild<QObject *>(name);
    if (!object)
        return QStringLiteral("<no %1>").arg(name);
    // isVisible() would be false for every child of a dialog that was never shown. isHidden()
    // still tells the widgets hidden on purpose from the others.
    if (property == QLatin1String("hidden"))
        return qobject_cast<QWidget *>(object)->isHidden() ? QStringLiteral("true") : QStringLiteral("false");
    // The text is put together in the same form as the check, so a failed comparison names the
    // object and the property as well as the value. Numbers and booleans become text such as "40"
    // or "true".
    return name + QLatin1Char('.') + property + QLatin1Char('=') + object->property(qPrintable(property)).toString();
}

// The counterpart of pagePropShown(): a "hidden" check yields a bare "true" or "false" there, so
// only the part after '=' is expected here. Any other check is compared as a whole string.
// "labCat.hidden=true" becomes "true", while "sbGrid.value=40" stays as it is.
QString pagePropExpected(const QString &check)
{
    const int dot = check.indexOf(QLatin1Char('.'));
    const int eq = check.indexOf(QLatin1Char('='));
    if (check.mid(dot + 1, eq - dot - 1) == QLatin1String("hidden"))
        return check.mid(eq + 1);
    return check;
}

// A picture file that says one size in its header and holds a larger one:
// an icon file whose only entry claims 16 x 16 but carries a PNG of the size.
QByteArray pagePropIconFileWithLargerPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The PNG has to be complete before the icon file is put together, because its byte count goes
    // into the directory entry.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QByteArray ico;
    // The icon format stores its numbers in little-endian order, so the bytes are laid out
    // explicitly and do not depend on the machine's own order.
    const auto put16 = [&ico](quint16 v) {
        char bytes[2];
        qToLittleEndian(v, bytes);
        ico.append(bytes, 2);
    };
    const auto put32 = [&ico](quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        ico.append(bytes, 4);
    };
    put16(0);
    put16(1);
    put16(1);
    // The first two bytes are the claimed width and height. They say 16 x 16 whatever size was
    // passed in, which is the contradiction the iconChosen test needs.
    ico.append(char(16)).append(char(16)).append(char(0)).append(char(0));
    put16(1);
    put16(32);
    put32(quint32(png.size()));
    // Offset of the PNG from the start of the file: three 16-bit values make 6 bytes, and the
    // entry adds 4 single bytes, two 16-bit and two 32-bit values, 16 bytes more. Another field
    // before the picture would have to raise this number.
    put32(22);
    return ico + png;
}

} // namespace

// A test that opens a page dialog first calls makePages(), then constructs PageProp on a page id
// without showing it, works its widgets by object name and presses OK through clickOK(). Results
// are read from the database file, not from the dialog, so they cover the whole way from widget to
// stored row. ModalAnswerer takes the place of the user for dialogs and messages opened on the
// way. QObject has to stay the first base class for moc.
class TestPageProp : public QObject, vqtest::PageTitleFixture
{
    Q_OBJECT

    int subPage = 0;
    vqtest::FakeAssistant viewer;

    // Saves first, because the row is read from the file and changes still pending in the title
    // would be missed. A failed save returns a marker text that matches no expected row, so the
    // caller's comparison fails and shows the reason. Several columns come back joined by '|'.
    QString stored(const QString &columns, int pageId)
    {
        if (!title->commitChanges())
            return QStringLiteral("<commit failed>");
        return cell(QStringLiteral("select %1 from pages where id = %2;").arg(columns).arg(pageId));
    }

    // The title with the first page set up by the assignments and a
    // sub-page "a" of it set up by its own.
    bool makePages(const QString &firstPageSet, const QString &subPageSet)
    {
        // The condition ord = 1 meets only the main page because the sub-page, which also gets ord
        // 1, is inserted later. With the two steps swapped, the main page's assignments would land
        // on both rows.
        if (!makeTitle(firstPageSet.isEmpty() ? QString()
                                               : QStringLiteral("update pages set %1 where ord = 1;").arg(firstPageSet)))
            return false;
        // Needs firstPage, so it can only follow makeTitle(). The sub value 'a' is what the later
        // update and select use to find this row again.
        QString sql = QStringLiteral("insert into pages(doc_id, ord, master_id, sub) values(1, 1, %1, 'a');")
                          .arg(firstPage);
        if (!subPageSet.isEmpty())
            sql += QStringLiteral("update pages set %1 where sub = 'a';").arg(subPageSet);
        if (!withClosedTitle(sql))
            return false;
        // The database assigns the id, so it is read back rather than assumed. The last check
        // makes the setup fail here if either page did not get into the title's cache.
        subPage = cell(QStringLiteral("select id from pages where sub = 'a';")).toInt();
        return title->cachedPage(subPage) != nullptr && title->cachedPage(firstPage) != nullptr;
    }

    // Checks that OK is enabled because click() does nothing on a disabled button. The result is
    // checked too, since a click need not close the dialog as accepted. A failed check returns
    // from this helper only: the test is marked as failed, but its remaining lines still run.
    void clickOK(QDialog &dialog)
    {
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("butOK"));
        QVERIFY(ok);
        QVERIFY(ok->isEnabled());
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

private slots:
    // Runs once before all tests, so every dialog opens under the same login. Under it the tests
    // expect changes to firstPage and its sub-page to be stored and those to secondPage to be
    // refused.
    void initTestCase()
    {
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    }

    // Qt Test calls this after every data row, also after a failed one, so each row starts with a
    // title of its own. It also runs after iconOfAPicture, which makes no title.
    void cleanup()
    {
        dropTitle();
    }

    void storedPage_data()
    {
        QTest::addColumn<QString>("firstPage");   // assignments of the main page's row
        QTest::addColumn<QString>("subPage");     // and of its sub-page "a"
        QTest::addColumn<bool>("onSubPage");
        QTest::addColumn<QStringList>("shown");   // object.property=value before the edits
        QTest::addColumn<QStringList>("edits");   // object=value, typed or set
        QTest::addColumn<QStringList>("after");   // object.property=value after the edits
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("stored");      // sqlite3's row after OK and a save
        QTest::addColumn<bool>("written");        // whether the title was changed at all

        const QStringList none;
        // A stored 1 carries no spacing and is shown with 40. OK without an edit must keep the 1
        // and not write the spelled-out form 40 * 256 + 1 = 10241.
        QTest::newRow("lines, default spacing, unchanged")
            << "grid_type = 1" << QString() << false
            << QStringList{"cbGrid.currentText=Linky", "sbGrid.value=40", "sbGrid.enabled=true"} << none << none
            << "grid_type" << "1" << false;
        // The spacing is stored in units of 256 above the kind of grid: 41 * 256 + 1 = 10497.
        QTest::newRow("lines, spacing 41")
            << "grid_type = 1" << QString() << false << none << QStringList{"sbGrid=41"} << none
            << "grid_type" << "10497" << true;
        // The same in both directions: 3074 = 12 * 256 + 2 is read as squares of 12, and 10 * 256
        // + 2 = 2562 is written.
        QTest::newRow("squares of 12 set to 10")
            << "grid_type = 3074" << QString() << false
            << QStringList{"cbGrid.currentText=Čtverečky", "sbGrid.value=12"} << QStringList{"sbGrid=10"} << none
            << "grid_type" << "2562" << true;
        // The main page's background colour adds a fourth entry without text, and the spacing is
        // disabled while it is selected. Other pages get three entries, as the sub-page row shows.
        QTest::newRow("background colour kept")
            << "grid_type = 4" << QString() << false
            << QStringList{"cbGrid.count=4", "cbGrid.currentIndex=3", "cbGrid.currentText=", "sbGrid.enabled=false"}
            << none << none << "grid_type" << "4" << false;
        QTest::newRow("background colour to plain")
            << "grid_type = 4" << QString() << false << none << QStringList{"cbGrid=0"} << none
            << "grid_type" << "0" << true;
        // The one row where OK without any edit changes the title: on a sub-page the 5 is shown as
        // plain, and 0 is stored.
        QTest::newRow("sub-page with a background colour")
            << QString() << "grid_type = 5" << true
            << QStringList{"cbGrid.count=3", "cbGrid.currentText=Čistý", "dialog.windowTitle=Vlastnosti stránky 1 a",
                           "labCat.hidden=true", "cbCat.hidden=true", "exc.hidden=true", "hidden.hidden=true",
                           "name.hidden=false"}
            << none << none << "grid_type" << "0" << true;
        QTest::newRow("exercise type shown apart")
            << "exc = 1, name = 'Slova#3'" << QString() << false
            << QStringList{"name.text=Slova", "excType.text=3", "excType.enabled=true", "butExcType.enabled=true",
                           "dialog.windowTitle=Vlastnosti stránky 1"}
            << none << none << "name" << "Slova#3" << false;
        // The '#' separates name and type in the stored text, so the name field drops it when
        // typed. The type 3 is kept and joined again on OK.
        QTest::newRow("no separator typed into an exercise name")
            << "exc = 1, name = 'Slova#3'" << QString() << false << none << QStringList{"name=A#B"}
            << QStringList{"name.text=AB"} << "name" << "AB#3" << true;
        QTest::newRow("one decimal: no suffix")
            << QString() << QString() << false << QStringList{"prec.value=1", "scale.text="}
            << QStringList{"scale=1:100"} << none << "scale" << "1:100" << true;
        QTest::newRow("two decimals")
            << QString() << QString() << false << none << QStringList{"scale=1:100", "prec=2"} << none
            << "scale" << "1:100#2" << true;
        // The suffix for the decimals is stored even when there is no scale before it.
        QTest::newRow("no scale, two decimals")
            << QString() << QString() << false << none << QStringList{"prec=2"} << none << "scale" << "#2" << true;
        QTest::newRow("decimals shown apart")
            << "scale = '1:50000#3', unit = 'km'" << QString() << false
            << QStringList{"scale.text=1:50000", "prec.value=3", "unit.text=km"} << none << none
            << "scale, unit" << "1:50000#3|km" << false;
        // The stored width is 0 and the dialog shows the title's 800. Changing only the height
        // must leave that 0, or the page would get a fixed width of its own.
        QTest::newRow("the title's width left as it is")
            << QString() << QString() << false << QStringList{"width.value=800", "height.value=600"}
            << QStringList{"height=700"} << none << "width, height, fit_height" << "0|700|0" << true;
        // A page that had its own width stores 800 as a number, although this equals the title's
        // width. Compare the row above, where 800 is shown but 0 stays stored.
        QTest::newRow("the title's width on a page with its own")
            << "width = 500" << QString() << false << QStringList{"width.value=500"} << QStringList{"width=800"}
            << none << "width, height, fit_height" << "800|0|0" << true;
        QTest::newRow("fit height")
            << QString() << QString() << false << none << QStringList{"fitHeight=450"} << none
            << "width, height, fit_height" << "0|0|450" << true;
        // The count of 3 is the first page, the second page and the sub-page. It would not come
        // back if the typed text had been run as SQL.
        QTest::newRow("quotes, semicolons and dashes stored as typed")
            << QString() << QString() << false << none
            << QStringList{"name=O'Brien\"; drop table pages; --", "unit=k'm--;"} << none
            << "name, unit, (select count(*) from pages)" << "O'Brien\"; drop table pages; --|k'm--;|3" << true;
        QTest::newRow("existing page: category, icon and flags not offered")
            << "cat_id = 5, hidden = 1" << QString() << false
            << QStringList{"cbCat.currentIndex=5", "cbCat.count=7", "cbCat.enabled=false", "labCat.hidden=false",
                           "butSelectIcon.enabled=false", "exc.enabled=false", "hidden.enabled=false",
                           "hidden.checked=true", "exc.checked=false", "pgId.readOnly=true"}
            << none << none << "cat_id, hidden" << "5|1" << false;
    }

    void storedPage()
    {
        QFETCH(QString, firstPage);
        QFETCH(QString, subPage);
        QFETCH(bool, onSubPage);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, after);
        QFETCH(QString, columns);
        QFETCH(QString, stored);
        QFETCH(bool, written);
        QVERIFY(makePages(firstPage, subPage));
        // The fetched locals firstPage, subPage and stored hide the members of the same names, so
        // the members need this-> here and in the last comparison.
        const int id = onSubPage ? this->subPage : this->firstPage;
        vqtest::ModalAnswerer answers;
        vq::PageProp dialog(id);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("pgId"))->text(), QString::number(id));
        for (const QString &check : shown)
            QCOMPARE(pagePropShown(dialog, check), pagePropExpected(check));
        QString problem;
        for (const QString &edit : edits)
            QVERIFY2(pagePropEdit(dialog, edit, &problem), qPrintable(problem));
        for (const QString &check : after)
            QCOMPARE(pagePropShown(dialog, check), pagePropExpected(check));
        clickOK(dialog);
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        // Asked before stored(), which itself saves the title.
        QCOMPARE(title->unsavedState != 0, written);
        QCOMPARE(this->stored(columns, id), stored);
    }

    // Every value OK would write on another user's page is refused with the
    // message, once for each, and nothing is stored.
    void anotherUsersPage_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<int>("messages");
        QTest::newRow("nothing changed") << QStringList() << 0;
        QTest::newRow("the name") << QStringList{"name=Cizi"} << 1;
        // The refusals are counted by group, not by field: scale and unit share one message, while
        // the name, the grid and the size in the next row bring one each.
        QTest::newRow("scale and unit count once") << QStringList{"scale=1:5", "unit=m"} << 1;
        QTest::newRow("name, grid and size") << QStringList{"name=Cizi", "cbGrid=2", "width=700"} << 3;
    }

    void anotherUsersPage()
    {
        QFETCH(QStringList, edits);
        QFETCH(int, messages);
        QVERIFY(makePages(QString(), QString()));
        // The whole row is kept, so a change in any column shows up. The stored() call after OK
        // saves once more, so a value left pending in the title would reach the file and be
        // noticed.
        const QString before = stored(QStringLiteral("*"), secondPage);
        vqtest::ModalAnswerer answers;
        vq::PageProp dialog(secondPage);
        QString problem;
        for (const QString &edit : edits)
            QVERIFY2(pagePropEdit(dialog, edit, &problem), qPrintable(problem));
        clickOK(dialog);
        QCOMPARE(answers.shown().size(), messages);
        for (const vqtest::ModalAnswerer::Shown &each : answers.shown()) {
            QCOMPARE(each.title, QStringLiteral("Chyba"));
            QCOMPARE(each.text, pagePropForeign);
        }
        QCOMPARE(stored(QStringLiteral("*"), secondPage), before);
    }

    // F1 opens the dialog's help page in the help viewer.
    void helpPage()
    {
        QVERIFY(viewer.isValid());
        viewer.clear();
        viewer.usePath(true);
        QVERIFY(makePages(QString(), QString()));
        vq::PageProp dialog(firstPage);
        // sendEvent() delivers the key before it returns, so the event can live on the stack, and
        // the dialog needs neither focus nor a visible window. The viewer's input may come later,
        // hence the waiting comparison.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &f1);
        VQ_WAIT_COMPARE(viewer.input(), vqtest::FakeAssistant::command(QStringLiteral("pages/prop.html#pageprop")));
    }

    void missingPage_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("not cached") << 9999;
        QTest::newRow("no active page") << -1;
    }

    // The dialog has to open without a page behind its id: it still shows the id, offers nothing
    // but Cancel and leaves the page number out of its title. A title is open all the same, so
    // only the page is missing.
    void missingPage()
    {
        QFETCH(int, id);
        QVERIFY(makePages(QString(), QString()));
        vq::PageProp dialog(id);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("pgId"))->text(), QString::number(id));
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->isEnabled());
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("butCancel"))->isEnabled());
        for (const char *name : {"name", "cbCat", "cbGrid", "butSelectIcon", "scale", "unit", "prec", "width",
                                 "height", "fitHeight", "exc", "hidden"})
            QVERIFY2(!dialog.findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti stránky"));
    }

    // A scale that is not a:b of positive whole numbers turns red and keeps
    // OK disabled until it is valid or empty.
    void scaleChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ratio") << "1:50000" << true;
        QTest::newRow("blanks around") << " 2:1 " << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("zero") << "1:0" << false;
        QTest::newRow("leading zero") << "01:5" << false;
        // Unlike the name field, the scale field keeps a typed '#' and reports it as an error;
        // were it dropped, "1:52" would remain and be valid. The decimals are entered in their own
        // field.
        QTest::newRow("decimals typed in") << "1:5#2" << false;
        QTest::newRow("no colon") << "15" << false;
    }

    void scaleChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QVERIFY(makePages(QString(), QString()));
        vq::PageProp dialog(firstPage);
        auto *scale = dialog.findChild<QLineEdit *>(QStringLiteral("scale"));
        // Read before the first edit, as the colour a valid scale has to return to.
        const QColor normal = scale->palette().color(QPalette::Text);
        QString problem;
        // Starts from an invalid text, so the valid rows prove that the red goes away again and
        // not merely that it never appeared.
        QVERIFY(pagePropEdit(dialog, QStringLiteral("scale=x"), &problem));
        QCOMPARE(scale->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(pagePropEdit(dialog, QStringLiteral("scale=") + typed, &problem));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->isEnabled(), valid);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(scale->palette().color(group, QPalette::Text), valid ? normal : QColor(Qt::red));
    }

    // "Nastavit" runs the scale dialog; its accepted text lands in the field.
    void scaleFromALine()
    {
        QVERIFY(makePages(QString(), QString()));
        const int line = vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                                        "layer) values(?, 'line', 0, 0, 100, 0, 1);"),
                                         {firstPage});
        QVERIFY(line > 0);
        vqtest::ModalAnswerer answers;
        // The answer is queued before the button is clicked, because that click runs the scale
        // dialog and returns only when it is finished. The dialog's own button closes it here, so
        // its result is passed on instead of a fixed value.
        answers.pushDialog([line](QWidget *shown) {
            shown->findChild<QLineEdit *>(QStringLiteral("id"))->setText(QString::number(line));
            shown->findChild<QLineEdit *>(QStringLiteral("length"))->setText(QStringLiteral("5"));
            shown->findChild<QPushButton *>(QStringLiteral("butSet"))->click();
            return qobject_cast<QDialog *>(shown)->result();
        });
        vq::PageProp dialog(firstPage);
        dialog.findChild<QPushButton *>(QStringLiteral("butSetScale"))->click();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.shown().first().title, QStringLiteral("Nastavení měřítka"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("scale"))->text(), QStringLiteral("2:1"));
        clickOK(dialog);
        QCOMPARE(stored(QStringLiteral("scale"), firstPage), QStringLiteral("2:1"));
    }

    // "Upravit" offers the title's exercise types; the chosen one is joined
    // to the name on OK.
    void exerciseTypeChosen()
    {
        QVERIFY(makePages(QStringLiteral("exc = 1, name = 'Slova'"), QString()));
        // The type 7 exists only on the sub-page, while the first page has none yet. Finding it in
        // the list shows that the types are collected from the title's pages and not from the
        // edited page alone.
        QVERIFY(withClosedTitle(QStringLiteral("update pages set exc = 1, name = 'Jiná#7' where sub = 'a';")));
        title->setActivePage(firstPage);
        QString offered;
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&offered](QWidget *shown) {
            auto *types = shown->findChild<QComboBox *>(QStringLiteral("cbPageType"));
            // Without the combo box the loop does not run and the text stays empty, so the check
            // for '7' after the dialog reports it instead of a crash inside the callback.
            for (int i = 0; types && i < types->count(); ++i)
                offered += types->itemText(i);
            auto *typed = shown->findChild<QLineEdit *>(QStringLiteral("pageType"));
            if (!typed)
                return int(QDialog::Rejected);
            typed->setText(QStringLiteral("3"));
            return int(QDialog::Accepted);
        });
        vq::PageProp dialog(firstPage);
        auto *choose = dialog.findChild<QPushButton *>(QStringLiteral("butExcType"));
        QVERIFY(choose->isEnabled());
        choose->click();
        QCOMPARE(answers.shown().size(), 1);
        QVERIFY2(offered.contains(QLatin1Char('7')), qPrintable(offered));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("excType"))->text(), QStringLiteral("3"));
        clickOK(dialog);
        QCOMPARE(stored(QStringLiteral("name"), firstPage), QStringLiteral("Slova#3"));
    }

    void iconOfAPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        // The longer side is scaled to 64 and the other is centred: 128 x 32 is halved to 64 x 16,
        // which leaves (64 - 16) / 2 = 24 rows above. The tall 10 x 40 grows by 1.6 to 16 x 64 and
        // starts at column 24.
        QTest::newRow("wide") << QSize(128, 32) << QRect(0, 24, 64, 16);
        QTest::newRow("tall") << QSize(10, 40) << QRect(24, 0, 16, 64);
        QTest::newRow("square") << QSize(200, 200) << QRect(0, 0, 64, 64);
        QTest::newRow("small") << QSize(32, 32) << QRect(0, 0, 64, 64);
        // An invalid size keeps the source pixmap null, and the empty rectangle contains no point,
        // so no pixel of the icon may be opaque.
        QTest::newRow("none") << QSize() << QRect();
    }

    void iconOfAPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        QPixmap source;
        if (picture.isValid()) {
            source = QPixmap(picture);
            source.fill(Qt::blue);
        }
        const QImage icon = vq::PageProp::iconPixmap(source).toImage();
        QCOMPARE(icon.size(), QSize(64, 64));
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int alpha = qAlpha(icon.pixel(x, y));
                // Fails when exactly one of the two holds. Inside the rectangle only alpha 255
                // passes; outside, any lower value does, so partly transparent pixels are accepted
                // there.
                if (drawn.contains(x, y) != (alpha == 255))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 has alpha %3").arg(x).arg(y).arg(alpha)));
            }
        }
    }

    // A chosen icon file is read only within the picture limit; OK stores
    // the icon and rebuilds the quick panel.
    void iconChosen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");   // empty: taken
        QTest::newRow("picture") << "png" << QString();
        QTest::newRow("too large by its header") << "huge" << "Obrázek je moc velký!\nProsím před dalším pokusem o "
                                                              "vložení ho zmenšete.";
        // The claimed 16 x 16 passes a check of the header, so the 6401 pixel wide picture inside
        // is met only while decoding. That is why the message differs from the row above.
        QTest::newRow("larger than its header says") << "ico" << "Soubor %1 se nepodařilo zpracovat jako obrázek.";
        QTest::newRow("no picture") << "text" << "Soubor %1 se nepodařilo zpracovat jako obrázek.";
    }

    void iconChosen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(makePages(QString(), QString()));
        QString path;
        if (kind == QLatin1String("png"))
            path = dir->writePicture(QStringLiteral("pick/ikona.png"), 128, 32);
        else if (kind == QLatin1String("huge"))
            path = dir->writePicture(QStringLiteral("pick/velka.png"), 6401, 4);
        else if (kind == QLatin1String("ico"))
            path = dir->writeFile(QStringLiteral("pick/ikona2.png"), pagePropIconFileWithLargerPicture(QSize(6401, 2)));
        else
            path = dir->writeFile(QStringLiteral("pick/text.png"), QByteArrayLiteral("no picture at all"));
        QVERIFY(!path.isEmpty());
        vq::MainWindow *window = vq::MainWindow::instance();
        QVERIFY(window->quickPanel);
        // The quick panel belongs to the shared main window and outlives the single rows, so only
        // the difference from this count says anything.
        const int rebuilds = window->quickPanel->rebuildCount();
        vqtest::ModalAnswerer answers;
        answers.pushValue(path);
        vq::PageProp dialog(firstPage);
        // The slot is called by name because the icon button is disabled for an existing page,
        // where click() would do nothing. The call reports false if no slot has this name.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "on_butSelectIcon_clicked"));
        QVERIFY(answers.shown().size() >= 1);
        QCOMPARE(answers.shown().first().kind, QStringLiteral("getOpenFileName"));
        QCOMPARE(answers.shown().first().title, QStringLiteral("Zvol obrázek s ikonou"));
        // The folder is remembered for the next file dialog even when the chosen file is then
        // refused, since this holds for all rows.
        QCOMPARE(vq::prompts::imageFileDialogPath(), dir->filePath(QStringLiteral("pick")));
        if (message.isEmpty()) {
            QCOMPARE(answers.shown().size(), 1);
        } else {
            QCOMPARE(answers.shown().size(), 2);
            // Only the messages with a %1 take the path, written with the platform's separators;
            // the one for a too large picture has no place for it.
            QCOMPARE(answers.last().text, message.contains(QLatin1String("%1"))
                                              ? message.arg(QDir::toNativeSeparators(path)) : message);
        }
        // A refused file does not block OK. The dialog is accepted without an icon, the column
        // stays null and the quick panel is not rebuilt.
        clickOK(dialog);
        if (message.isEmpty()) {
            QCOMPARE(window->quickPanel->rebuildCount(), rebuilds + 1);
            QVERIFY(title->commitChanges());
            const QByteArray png = QByteArray::fromBase64(
                cell(QStringLiteral("select icon from pages where id = %1;").arg(firstPage)).toLatin1());
            const QImage icon = QImage::fromData(png, "PNG");
            QCOMPARE(icon.size(), QSize(64, 64));
            // The 128 x 32 picture fills rows 24 to 39 of the icon, so row 23 is the last
            // transparent one above it and row 24 the first opaque one.
            QCOMPARE(qAlpha(icon.pixel(0, 23)), 0);
            QCOMPARE(qAlpha(icon.pixel(0, 24)), 255);
        } else {
            QCOMPARE(window->quickPanel->rebuildCount(), rebuilds);
            QCOMPARE(stored(QStringLiteral("icon is null"), firstPage), QStringLiteral("1"));
        }
    }
};

QTEST_MAIN(TestPageProp)
#include "tst_pageprop.moc"
