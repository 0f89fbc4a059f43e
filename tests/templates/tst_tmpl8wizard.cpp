// The container wizard: the loops of containers and items, the proposed
// colours, the layout editor and the file Finish writes, read back.
#include "XmlLint.h"
#include "ConfigXmlRead.h"
#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"

#include "app/FontDialog.h"
#include "templates/tmpl8/EditBoxes.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardCont.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardPageConts.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "templates/tmpl8/Tmpl8WizardPageOptional.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QToolButton>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Goes through the real button instead of calling next(), so a page that keeps Next disabled holds
// the wizard where it is, since click() on a disabled button does nothing.
void clickNext(QWizard &wizard)
{
    wizard.button(QWizard::NextButton)->click();
}

// On the two "vložen" pages Back also takes the row just added out of its list again;
// backReeditsAndDiscards counts on that.
void clickBack(QWizard &wizard)
{
    wizard.button(QWizard::BackButton)->click();
}

// From page 0 (or 1) through count containers; ends on the "Kontejner
// vložen." page.
void addContainers(vq::Tmpl8Wizard &wizard, int count)
{
    // Nothing is clicked when the wizard already stands on the container page. With a count of 0
    // this walk is all that happens, which filesImported uses to reach that page.
    while (wizard.currentId() < vq::Tmpl8Wizard::ContsPage)
        clickNext(wizard);
    for (int i = 0; i < count; ++i) {
        // The first container uses the page as it is already open; each later one needs the button
        // that leads from the "vložen" page back to an empty container page.
        if (i > 0)
            wizard.findChild<QPushButton *>(QStringLiteral("btnNewCont"))->click();
        // The text carries the one-based number, so K3 is the container at index 2 in the file.
        wizard.containersPage()->leText->setText(QStringLiteral("K%1").arg(i + 1));
        clickNext(wizard);
    }
}

// From the "Kontejner vložen." page through one item per entry (its
// container index, -1 for "Není"); ends on the "Položka vložena." page.
void addItems(vq::Tmpl8Wizard &wizard, const QList<int> &containers)
{
    // Leaves the "Kontejner vložen." page for the item page, so the containers must be complete
    // before this call.
    clickNext(wizard);
    for (int i = 0; i < containers.size(); ++i) {
        if (i > 0)
            wizard.findChild<QPushButton *>(QStringLiteral("btnNewItem"))->click();
        QComboBox *combo = wizard.itemsPage()->cbContainer;
        // "Není" stands last in the list, after all containers. With three containers the combo
        // has four entries, so {1, -1} selects index 1 and then index 3.
        combo->setCurrentIndex(containers.at(i) < 0 ? combo->count() - 1 : containers.at(i));
        clickNext(wizard);
    }
}

// On to the last page and Finish; where no item belongs to a container yet,
// the author gives one a container first (the wizard asks for it).
void finishWithoutConfigurator(vq::Tmpl8Wizard &wizard)
{
    // Four steps are just enough from the "Kontejner vložen." page: item page, "Položka vložena."
    // page, finish page, last page. The limit also ends the loop when a page refuses to advance,
    // where a plain while would hang the test.
    for (int step = 0; step < 4 && wizard.currentId() != vq::Tmpl8Wizard::LastPage; ++step) {
        fillWizardContent(wizard.currentPage());
        clickNext(wizard);
    }
    // With the box checked, Finish would open the configurator as a modal dialog;
    // configuratorOpens covers that path.
    wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
    wizard.button(QWizard::FinishButton)->click();
}

QString attr(const QByteArray &bytes, const char *tag, int n, const char *attribute)
{
    return vqtest::configXmlValue(bytes, QString::fromLatin1(tag), n, QString::fromLatin1(attribute));
}

// Builds the answer for the layout editor. The filler runs later, while the dialog is open, and
// writes through the pointer, so the caller's counter has to live until the button click has
// returned.
vqtest::ModalAnswerer::DialogFiller answerEditor(bool accept, int *boxes)
{
    return [accept, boxes](QWidget *widget) {
        auto *editor = qobject_cast<vq::EditBoxes *>(widget);
        // Any other dialog is turned away without touching the counter, so the caller's comparison
        // with the expected number of boxes fails.
        if (!editor)
            return int(QDialog::Rejected);
        *boxes = editor->boxes().size();
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    };
}

} // namespace

// Each test opens a new wizard from the Insert menu as template 8, drives it through its buttons
// and reads back the sample.xml it leaves in the exercise folder. The steps run in a lambda handed
// to wizardFromInsertMenu, and a failing QCOMPARE or QVERIFY there leaves only the lambda, though
// the test still counts as failed. A slot ending in _data supplies the rows for the slot of the
// same name, which runs once for each row.
class TestTmpl8Wizard : public QObject
{
    Q_OBJECT

private slots:
    void basicFile_data();
    void basicFile();
    void proposedColors_data();
    void proposedColors();
    void sixteenContainers();
    void itemsNameTheirContainers();
    void backReeditsAndDiscards();
    void allOptions_data();
    void allOptions();
    void layoutEditor_data();
    void layoutEditor();
    void lockedFolder();
    void configuratorOpens();
    void commonColourAndFont();
    void filesImported_data();
    void filesImported();
};

// One row for each value looked up in the same file of three containers and two items. The numbers
// are zero-based while the container types start at 1, so "container 3" is looked up at index 2.
void TestTmpl8Wizard::basicFile_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    QTest::newRow("background") << "workspace" << 0 << "background" << "bg1.png";
    QTest::newRow("colour") << "workspace" << 0 << "color" << "#ffffff";
    QTest::newRow("type") << "workspace" << 0 << "type" << "A";
    QTest::newRow("mode") << "workspace" << 0 << "mode" << "drag";
    QTest::newRow("header font") << "header" << 0 << "font" << "Arial";
    QTest::newRow("header size") << "header" << 0 << "size" << "24";
    QTest::newRow("task size") << "todo" << 0 << "size" << "18";
    QTest::newRow("container 1") << "container" << 0 << "type" << "1";
    QTest::newRow("container 2") << "container" << 1 << "type" << "2";
    QTest::newRow("container 3") << "container" << 2 << "type" << "3";
    QTest::newRow("container 3 show") << "container" << 2 << "show" << "on";
    QTest::newRow("container 1 colour") << "container" << 0 << "color" << "#ffff00";
    QTest::newRow("container 3 text") << "container" << 2 << "" << "K3";
    // The first item was put into the container at index 1, and the file names it by that
    // container's type, 2.
    QTest::newRow("item 1") << "item" << 0 << "type" << "2";
    // An item left at "Není" gets the type "bad", which matches no container.
    QTest::newRow("item at none") << "item" << 1 << "type" << "bad";
    QTest::newRow("item 2 colour") << "item" << 1 << "color" << "#00ff00";
    // The lookup past the end proves that exactly the containers entered were written.
    QTest::newRow("no fourth container") << "container" << 3 << "type" << "<none>";
}

void TestTmpl8Wizard::basicFile()
{
    QFETCH(QString, tag);
    QFETCH(int, n);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce kontejnery"));
        addContainers(wizard, 3);
        // One item in the second container and one in none, so both forms of the item type occur
        // in the file.
        addItems(wizard, {1, -1});
        finishWithoutConfigurator(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // An ordinary run must reach the end without a single message or dialog.
        QVERIFY(answers.shown().isEmpty());
        const QString path = box.filePath(QStringLiteral("sample.xml"));
        const QByteArray bytes = vqtest::readFileAt(path);
        QCOMPARE(vqtest::configXmlValue(bytes, tag, n, attribute), expected);
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        // Every box has an area on the exercise screen.
        for (const char *element : {"container", "item"}) {
            const int count = vqtest::configXmlCount(bytes, QString::fromLatin1(element));
            // The first letter tells the two element names apart: three containers, two items.
            QCOMPARE(count, element[0] == 'c' ? 3 : 2);
            for (int i = 0; i < count; ++i) {
                // The layout editor was never opened here, so these sizes come from the wizard's
                // own placement when it writes the file.
                QVERIFY2(attr(bytes, element, i, "width").toInt() > 0, element);
                QVERIFY2(attr(bytes, element, i, "height").toInt() > 0, element);
            }
        }
    }));
}

// The rows sit at the ends of the colour series. Container 13 is proposed #ffff00 again, the
// colour basicFile expects for container 1, and #00ff77 turns up for both container 5 and
// container 12.
void TestTmpl8Wizard::proposedColors_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("container 4") << false << 4 << "#777777";
    QTest::newRow("container 5") << false << 5 << "#00ff77";
    QTest::newRow("container 12") << false << 12 << "#00ff77";
    QTest::newRow("container 13") << false << 13 << "#ffff00";
    QTest::newRow("item 8") << true << 8 << "#ff7700";
    QTest::newRow("item 12") << true << 12 << "#00ff77";
    QTest::newRow("item 13") << true << 13 << "#ff0000";
}

void TestTmpl8Wizard::proposedColors()
{
    QFETCH(bool, items);
    QFETCH(int, number);
    QFETCH(QString, expected);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        // Items need only one container to belong to, so for them the count goes into addItems
        // instead.
        addContainers(wizard, items ? 1 : number);
        // The list holds as many zeros as items are wanted, which puts each of them into the first
        // container. Without items, finishWithoutConfigurator supplies the one the wizard insists
        // on.
        if (items)
            addItems(wizard, QVector<int>(number, 0).toList());
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml")));
        // The row names a one-based position, the lookup a zero-based one: container 13 is read at
        // index 12.
        QCOMPARE(attr(bytes, items ? "item" : "container", number - 1, "color"), expected);
    }));
}

// Sixteen is the first number that needs two hexadecimal digits, so this checks both the list
// offered to items and the numbering in the file.
void TestTmpl8Wizard::sixteenContainers()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        addContainers(wizard, 16);
        clickNext(wizard);
        QComboBox *combo = wizard.itemsPage()->cbContainer;
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        QStringList expected;
        for (int i = 1; i <= 16; ++i)
            expected << QStringLiteral("K%1").arg(i);
        expected << QStringLiteral("Není");
        QCOMPARE(entries, expected);
        // Sixteen containers fill the indexes 0 to 15, so 16 is "Není", the choice a new item
        // starts with.
        QCOMPARE(combo->currentIndex(), 16);
        combo->setCurrentIndex(15);
        clickNext(wizard);
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml")));
        // Types are hexadecimal: the container at index 15 is number 16 and becomes "10", the one
        // at index 9 is number 10 and becomes "A". The item must use the same notation to find its
        // container.
        QCOMPARE(attr(bytes, "container", 15, "type"), QStringLiteral("10"));
        QCOMPARE(attr(bytes, "container", 9, "type"), QStringLiteral("A"));
        QCOMPARE(attr(bytes, "item", 0, "type"), QStringLiteral("10"));
    }));
}

void TestTmpl8Wizard::itemsNameTheirContainers()
{
    // A container with a text is offered by it; one with only a colour by
    // its number.
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &) {
        wizard.show();
        while (wizard.currentId() < vq::Tmpl8Wizard::ContsPage)
            clickNext(wizard);
        wizard.containersPage()->leText->setText(QStringLiteral("Ve vodě"));
        clickNext(wizard);
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewCont"))->click();
        // The text of the previous container must not carry over into a new one. Next then accepts
        // the empty text, because the proposed colour is content enough.
        QCOMPARE(wizard.containersPage()->leText->text(), QString());
        clickNext(wizard);
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewCont"))->click();
        wizard.containersPage()->leText->setText(QStringLiteral("Na souši"));
        clickNext(wizard);
        // The first Next stored the container, this one goes on to the item page, where the combo
        // is filled.
        clickNext(wizard);
        QComboBox *combo = wizard.itemsPage()->cbContainer;
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // The unnamed container keeps its position in the numbering, so it is "Kontejner 2"
        // although it is the only one without a text. The outer parentheses are needed because the
        // macro would split the braced list at its commas.
        QCOMPARE(entries, (QStringList{"Ve vodě", "Kontejner 2", "Na souši", "Není"}));
    }));
}

void TestTmpl8Wizard::backReeditsAndDiscards()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        addContainers(wizard, 3);
        QCOMPARE(wizard.containers().size(), 3);
        // Back takes the last container out of the list and puts its values into the page, so the
        // count falls from 3 to 2 while K3 can be edited. Next appends it again.
        clickBack(wizard);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::ContsPage));
        QCOMPARE(wizard.containers().size(), 2);
        QCOMPARE(wizard.containersPage()->leText->text(), QStringLiteral("K3"));
        wizard.containersPage()->leText->setText(QStringLiteral("edited"));
        clickNext(wizard);
        QCOMPARE(wizard.containers().size(), 3);
        // The edited container returns to the end of the list, as one row and not as a second copy
        // beside the old K3.
        QCOMPARE(wizard.containers().last()->text, QStringLiteral("edited"));
        // An item taken out and brought back the same way.
        addItems(wizard, {0, 2});
        clickBack(wizard);
        QCOMPARE(wizard.items().size(), 1);
        clickNext(wizard);
        QCOMPARE(wizard.items().size(), 2);
        // The item was put into the container at index 2 before Back, and that choice has to
        // survive the round trip through the page.
        QCOMPARE(wizard.items().last()->container, 2);
        // Back to page 1 and forward again: every row is gone.
        clickBack(wizard);
        // Four Backs in all lead from the "Položka vložena." page over the item page, the
        // "Kontejner vložen." page and the container page to the name page.
        clickBack(wizard);
        clickBack(wizard);
        clickBack(wizard);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::NamePage));
        clickNext(wizard);
        QCOMPARE(wizard.containers().size(), 0);
        QVERIFY(wizard.containersPage()->leText->text().isEmpty());
        clickNext(wizard);
        clickNext(wizard);
        QCOMPARE(wizard.items().size(), 0);
        // One container has been added since the restart, so the combo offers that one and "Není".
        // Leftovers of the first three would make it longer.
        QCOMPARE(wizard.itemsPage()->cbContainer->count(), 2);
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml")));
        // The file must hold just the rows of the second pass, not those discarded on the way
        // back.
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("container")), 1);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("item")), 1);
    }));
}

// The colour's prefix is the opacity in percent, written as two decimal digits: transparency 30
// gives 100 - 30 = 70, 99 gives 01, and 0 leaves the prefix out.
void TestTmpl8Wizard::allOptions_data()
{
    QTest::addColumn<int>("transparency");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("workspaceColor");
    QTest::addColumn<QString>("mode");
    QTest::newRow("30") << 30 << "bg1.png" << "#70ffffff" << "drag";
    QTest::newRow("0") << 0 << "bg1.png" << "#ffffff" << "drag";
    QTest::newRow("99") << 99 << "bg1.png" << "#01ffffff" << "drag";
    // Written without escaping, this name would close the background attribute and start a mode of
    // its own. The row therefore asks for "click", so a "drag" taken from the name would show.
    QTest::newRow("name holding drag") << 0 << "a\" mode=\"drag" << "#ffffff" << "click";
    QTest::newRow("name with markup") << 0 << "<b>&amp;.png" << "#ffffff" << "click";
}

void TestTmpl8Wizard::allOptions()
{
    QFETCH(int, transparency);
    QFETCH(QString, background);
    QFETCH(QString, workspaceColor);
    QFETCH(QString, mode);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        // Choosing all options adds the optional page between the finish page and the last one, so
        // it is set before the walk through the pages starts.
        wizard.findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
        addContainers(wizard, 1);
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewCont"))->click();
        // The second container is hidden on its own page. It must come out as "invisible" even
        // though the option for all containers is set to "off" below.
        wizard.containersPage()->cbVisible->setChecked(false);
        clickNext(wizard);
        addItems(wizard, {0});
        // From the "Položka vložena." page the first Next reaches the finish page and the second
        // the optional page.
        clickNext(wizard);
        clickNext(wizard);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::OptionalPage));
        vq::Tmpl8WizardPageOptional *page = wizard.optionalPage();
        page->sbBgTransparency->setValue(transparency);
        page->leBg->setText(background);
        page->cbMode->setCurrentIndex(mode == QLatin1String("click") ? 1 : 0);
        // Index 1 is the "off" expected for the first container, and index 2 of the type below is
        // "C".
        page->cbShow->setCurrentIndex(1);
        page->cbType->setCurrentIndex(2);
        finishWithoutConfigurator(wizard);
        const QString path = box.filePath(QStringLiteral("sample.xml"));
        const QByteArray bytes = vqtest::readFileAt(path);
        // The check for well-formed XML comes before the values, since two of the background names
        // hold quotes or markup.
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        QCOMPARE(attr(bytes, "workspace", 0, "color"), workspaceColor);
        QCOMPARE(attr(bytes, "workspace", 0, "background"), background);
        QCOMPARE(attr(bytes, "workspace", 0, "mode"), mode);
        QCOMPARE(attr(bytes, "workspace", 0, "type"), QStringLiteral("C"));
        QCOMPARE(attr(bytes, "container", 0, "show"), QStringLiteral("off"));
        QCOMPARE(attr(bytes, "container", 1, "show"), QStringLiteral("invisible"));
    }));
}

void TestTmpl8Wizard::layoutEditor_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// Accepting the editor stores an area in each row, cancelling leaves the rows without one, and the
// file has to be complete in both cases.
void TestTmpl8Wizard::layoutEditor()
{
    QFETCH(bool, accept);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        addContainers(wizard, 3);
        addItems(wizard, {0, 1});
        clickNext(wizard);
        int boxes = 0;
        // The answer is queued before the click, because the click returns only after the modal
        // editor has closed.
        answers.pushDialog(answerEditor(accept, &boxes));
        wizard.findChild<QPushButton *>(QStringLiteral("btnBoxes"))->click();
        // The editor shows containers and items together: 3 + 2 = 5.
        QCOMPARE(boxes, 5);
        for (const vq::Tmpl8WizardCont *cont : wizard.containers()) {
            // An empty rectangle means that no area has been stored yet, which must still hold
            // after a cancelled editor.
            QCOMPARE(cont->rect.isEmpty(), !accept);
            // QRect::bottom() is the last row inside the rectangle, so a value below 500 ends the
            // container above the items, which start at 500.
            if (accept)
                QVERIFY2(cont->rect.top() >= 50 && cont->rect.bottom() < 500, qPrintable(QString::number(cont->rect.top())));
        }
        for (const vq::Tmpl8WizardItem *item : wizard.items()) {
            QCOMPARE(item->rect.isEmpty(), !accept);
            if (accept)
                QCOMPARE(item->rect.top(), 500);
        }
        // Either way the file gives every box its area.
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml")));
        // After a cancelled editor the item still lands at 500, so the placement made while
        // writing agrees with the one the editor proposes.
        QCOMPARE(attr(bytes, "item", 1, "top"), QStringLiteral("500"));
        QVERIFY(attr(bytes, "container", 2, "width").toInt() > 0);
    }));
}

void TestTmpl8Wizard::lockedFolder()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        const QString path = box.filePath(QStringLiteral("sample.xml"));
        {
            // The inner block closes the file before the wizard runs, so the former content is on
            // disk and no open handle disturbs the write.
            QFile former(path);
            QVERIFY(former.open(QIODevice::WriteOnly));
            former.write("former");
        }
        wizard.show();
        addContainers(wizard, 1);
        addItems(wizard, {0});
        clickNext(wizard);
        clickNext(wizard);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::LastPage));
        {
            // The lock covers only the attempt to finish; the file is read back after this block
            // has ended.
            vqtest::LockedFolder lock(box.path());
            // Some systems or accounts can write regardless of the lock, and then the failure
            // cannot be provoked.
            if (!lock.isLocked())
                QSKIP("the folder cannot be locked here");
            wizard.button(QWizard::FinishButton)->click();
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().kind, QStringLiteral("critical"));
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            // The message names the full path on its first line and a reason after it. The reason
            // depends on the system, so only the beginning and the final full stop are compared.
            const QString start = QStringLiteral("Nemohu zapsat soubor %1:\n").arg(wizard.configFilePath());
            QVERIFY2(answers.last().text.startsWith(start), qPrintable(answers.last().text));
            QVERIFY(answers.last().text.endsWith(QLatin1Char('.')));
            // A failed write must not close the wizard or move it to another page, so the rows
            // entered are still there for another try.
            QVERIFY(wizard.isVisible());
            QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::LastPage));
        }
        // The failed attempt may neither empty nor replace the exercise that was there before.
        QCOMPARE(vqtest::readFileAt(path), QByteArray("former"));
    }));
}

void TestTmpl8Wizard::configuratorOpens()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        addContainers(wizard, 2);
        addItems(wizard, {1});
        clickNext(wizard);
        clickNext(wizard);
        QString seenTitle;
        // Minus one tells a filler that never ran from a file without containers.
        int seenContainers = -1;
        // The file is read while the configurator is still open, which proves that it was written
        // before the dialog appeared.
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            seenTitle = dialog->windowTitle();
            seenContainers = vqtest::configXmlCount(vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml"))),
                                                    QStringLiteral("container"));
            return int(QDialog::Rejected);
        });
        // The box for showing the configurator is left as the wizard sets it, so this also checks
        // that the configurator opens by default.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(seenTitle, QStringLiteral("Konfigurátor cvičení s kontejnery"));
        QCOMPARE(seenContainers, 2);
        // Cancelling the configurator still accepts the wizard.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }));
}

void TestTmpl8Wizard::commonColourAndFont()
{
    // One colour and font for all rows reach the rows collected so far; an
    // item taken back and added again gets the page's own values.
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &box) {
        wizard.show();
        addContainers(wizard, 2);
        addItems(wizard, {0, 1});
        clickNext(wizard);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::FinishPage));
        // Each answer is queued just before the click that uses it. The two clicks without a
        // queued answer further down are the cancelled ones.
        answers.pushValue(QColor(QStringLiteral("#123456")));
        wizard.findChild<QPushButton *>(QStringLiteral("btnContColor"))->click();
        answers.pushValue(QColor(QStringLiteral("#abcdef")));
        wizard.findChild<QPushButton *>(QStringLiteral("btnItemColor"))->click();
        // A cancelled colour and a cancelled font change nothing.
        wizard.findChild<QPushButton *>(QStringLiteral("btnItemColor"))->click();
        wizard.findChild<QPushButton *>(QStringLiteral("btnItemFont"))->click();
        answers.pushDialog([](QWidget *widget) {
            auto *fonts = qobject_cast<vq::FontDialog *>(widget);
            if (!fonts)
                return int(QDialog::Rejected);
            // Only the size is changed, so the file shows the new font by its size of 30.
            fonts->findChild<QLineEdit *>(QStringLiteral("size"))->setText(QStringLiteral("30"));
            return int(QDialog::Accepted);
        });
        wizard.findChild<QPushButton *>(QStringLiteral("btnContFont"))->click();
        // The first Back returns to the "Položka vložena." page, the second to the item page and
        // takes the second item out. Next then adds it again from what the page holds.
        clickBack(wizard);
        clickBack(wizard);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::ItemsPage));
        clickNext(wizard);
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml")));
        QStringList seen;
        for (int i = 0; i < 2; ++i)
            seen << attr(bytes, "container", i, "color") + QLatin1Char(' ') + attr(bytes, "container", i, "size");
        for (int i = 0; i < 2; ++i)
            seen << attr(bytes, "item", i, "color") + QLatin1Char(' ') + attr(bytes, "item", i, "size");
        // Both containers carry the common colour and size. The first item has the common colour
        // with its own size 18, since its font was cancelled, while the second item, added again,
        // is back at #00ff00.
        QCOMPARE(seen, (QStringList{"#123456 30", "#123456 30", "#abcdef 18", "#00ff00 18"}));
    }));
}

void TestTmpl8Wizard::filesImported_data()
{
    QTest::addColumn<bool>("item");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("picture");
    QTest::newRow("container picture") << false << "fsImage" << "img" << true;
    QTest::newRow("item picture") << true << "fsImage" << "img" << true;
    QTest::newRow("right sound") << true << "fsOkSound" << "snd_ok" << false;
    QTest::newRow("wrong sound") << true << "fsErrSound" << "snd_err" << false;
}

void TestTmpl8Wizard::filesImported()
{
    // A file chosen through "+" comes into the title (a picture scaled to
    // 800 x 600 at most) and the file names it relative to the exercise.
    QFETCH(bool, item);
    QFETCH(QString, cell);
    QFETCH(QString, attribute);
    QFETCH(bool, picture);
    // The chosen file lies outside the title, so the path written can be right only if the file
    // was really brought in. The folder is removed when the test ends.
    QTemporaryDir source;
    QString chosen = source.filePath(QStringLiteral("zvuk.mp3"));
    if (picture) {
        chosen = source.filePath(QStringLiteral("velky.png"));
        // Twice the limit in both directions, with the same proportions, so the picture has to be
        // scaled down.
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(chosen));
    } else {
        QFile sound(chosen);
        QVERIFY(sound.open(QIODevice::WriteOnly));
        // Plain text is enough here, because the test checks only that the sound arrives and is
        // named, not that it plays.
        sound.write("ID3 not really a sound");
    }
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &folder) {
        // The exercise folder lies in the title's "swf" folder.
        const QString title = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../..")));
        wizard.show();
        // A count of 0 adds nothing and just opens the container page.
        addContainers(wizard, 0);
        QWidget *page = wizard.containersPage();
        if (item) {
            // The first Next stores a container that has only its proposed colour, the second
            // opens the item page.
            clickNext(wizard);
            clickNext(wizard);
            page = wizard.itemsPage();
        }
        QWidget *fileCell = page->findChild<QWidget *>(cell);
        QVERIFY(fileCell);
        QToolButton *plus = nullptr;
        // The button is found by its label among all tool buttons of the cell.
        for (QToolButton *button : fileCell->findChildren<QToolButton *>()) {
            if (button->text() == QLatin1String("+"))
                plus = button;
        }
        QVERIFY(plus);
        answers.pushValue(chosen);
        plus->click();
        // The file dialog is the only thing shown; a second entry would be a message about the
        // import.
        QCOMPARE(answers.shown().size(), 1);
        clickNext(wizard);
        // In the item case the Next above has already stored the item. In the container case one
        // is still needed before the wizard can finish.
        if (!item)
            addItems(wizard, {0});
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(folder.filePath(QStringLiteral("sample.xml")));
        const QString written = attr(bytes, item ? "item" : "container", 0, qPrintable(attribute));
        QVERIFY2(!written.isEmpty() && !QDir::isAbsolutePath(written), qPrintable(written));
        const QString imported = QDir::cleanPath(folder.absoluteFilePath(written));
        // The slash at the end matters: without it a neighbouring folder whose name merely begins
        // like the title's would pass.
        QVERIFY2(imported.startsWith(title + QLatin1Char('/')), qPrintable(imported));
        QVERIFY2(QFileInfo::exists(imported), qPrintable(imported));
        if (picture) {
            // The reader takes the size without loading the whole picture. An unreadable file
            // gives an invalid size with negative values, hence the test for a width above 0.
            const QSize size = QImageReader(imported).size();
            QVERIFY2(size.width() > 0 && size.width() <= 800 && size.height() <= 600, qPrintable(imported));
        }
    }));
}

// Supplies main() with an application object, which the widgets need. The moc output is included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestTmpl8Wizard)
#include "tst_tmpl8wizard.moc"
