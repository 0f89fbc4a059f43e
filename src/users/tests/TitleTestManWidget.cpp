/*
 * Lists the open title's test pages and starts the making of a new one. The list is rebuilt from
 * the title's page cache: pages of the test category are sorted by a text key, and their names are
 * split into test name and chapter. A new test passes through a chain of dialogs that lay out
 * questions, name the page and submit the test, after which the list is filled again. The open
 * title is shared with the rest of the program, so it is checked again after the layout dialog has
 * run.
 */
#include "users/tests/TitleTestManWidget.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "users/LoginMsg.h"
#include "users/SubmitTest.h"
#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/tests/QuestMan.h"
#include "users/tests/TestPageDialog.h"
#include "users/tests/TitleTestDetail.h"
#include "users/tests/TitleTestMan.h"

#include "ui_TitleTestManWidget.h"

#include <QMetaObject>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace vq {

TitleTestManWidget::TitleTestManWidget(TitleTestMan *owner_)
    : QWidget(owner_)
    , ui(new Ui::TitleTestManWidget)
    , owner(owner_)
{
    ui->setupUi(this);
    headers << QString() << tr("Id") << tr("Strana") << tr("Název") << tr("Kapitola") << QString();
    testDetail = new TitleTestDetail(owner, this);
    tableModel = new DataTableModel(&headers, &tests, 20, 4, 1, this);
    dataTable = new DataTable(tableModel, testDetail, this);
    // The hidden column holds the page id, which is of no use to the reader of the table.
    dataTable->setColumnHidden(1, true);
    auto *layout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dataTable);
    // The model must exist by now, because filling ends with its reload.
    fillTests();
    connect(dataTable, &DataTable::detailIdSet, testDetail, &TitleTestDetail::detailExec);
}

TitleTestManWidget::~TitleTestManWidget()
{
    // The table and its model read the row and header lists: they go
    // before the lists do.
    delete dataTable;
    delete tableModel;
}

QString TitleTestManWidget::sortKey(int ord, const QString &sub)
{
    // Padding to ten digits makes text order match number order: 7 with "b" gives "0000000007b",
    // which sorts before 12 as "0000000012", while plain "12" would come before "7b".
    return QStringLiteral("%1").arg(ord, 10, 10, QLatin1Char('0')) + sub;
}

QStringList TitleTestManWidget::splitTestName(const QString &pageName)
{
    // The first "#" parts the name: "A#B#C" gives "A" and "B#C", and a name without one gets an
    // empty chapter.
    const int hash = pageName.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return QStringList{pageName, QString()};
    return QStringList{pageName.left(hash), pageName.mid(hash + 1)};
}

QMap<QString, int> TitleTestManWidget::testPagesByKey(const VarnelFileCache &title)
{
    QMap<QString, int> byKey;
    for (auto it = title.pagesCache().constBegin(); it != title.pagesCache().constEnd(); ++it) {
        const FilePage *page = it.value();
        if (!page || page->catId != testCategory)
            continue;
        // A page with a master sorts under the master's number: if the master's is 3 and the
        // page's sub is "a", the key is "0000000003a", right after "0000000003".
        const int ord = page->masterId >= 1 ? title.pageOrd(page->masterId) : page->ord;
        // The map holds one page per key and is walked in key order, which gives the list its
        // order.
        byKey.insert(sortKey(ord, page->sub), it.key());
    }
    return byKey;
}

void TitleTestManWidget::fillTests()
{
    // Clearing comes before the title check, so without an open title the table ends up empty.
    tests.clear();
    if (openTitle) {
        const QMap<QString, int> byKey = testPagesByKey(*openTitle);
        for (const int pageId : byKey) {
            const QStringList name = splitTestName(openTitle->pageName(pageId));
            tests.append(QStringList{QString::number(pageId), openTitle->pageLabelById(pageId), name.value(0),
                                     name.value(1)});
        }
    }
    tableModel->reload();
}

void TitleTestManWidget::on_butTestMan_clicked()
{
    if (!LoginMsg::require(tr("Je třeba se přihlásit"), LoginMsg::Teacher, true, false))
        return;
    // The call is queued, so it runs after this slot has returned and the owner has been told to
    // close.
    if (MainWindow::exists())
        QMetaObject::invokeMethod(MainWindow::instance(), "on_actionPubTestMan_triggered", Qt::QueuedConnection);
    if (owner)
        owner->close();
}

void TitleTestManWidget::on_butNewTest_clicked()
{
    if (!openTitle || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    // Made before the page is inserted, because its constructor reads the questions and without
    // any no page should be added.
    std::unique_ptr<QuestMan> questMan(new QuestMan(this));
    if (questMan->questions.isEmpty()) {
        questMan.reset();
        prompts::information(this, tr("Nejsou testovací otázky"),
                                tr("Titul zatím neobsahuje testovací otázky,\nnení možné generovat testy.\n"
                                   "Budete přepnuti do oblasti pro definování otázek."));
        // Index 1 is the question bank tab, where questions can be defined.
        if (owner)
            owner->tabWidget()->setCurrentIndex(1);
        return;
    }
    // The page has to be there before the dialog runs, since the inserter lays questions out on
    // the active page.
    if (!window->insertSubPage())
        return;
    const int result = prompts::runDialog(questMan.get());
    // Copied out before the dialog that holds it is destroyed.
    const QString chapter = questMan->chapter;
    questMan.reset();
    // The title is tested again because it may have been closed while the dialog was running.
    if (result != QDialog::Accepted || !openTitle)
        return;

    const int pageId = openTitle->activePageId();
    // fillTests lists only pages of this category, so without it the new test would not appear.
    openTitle->setPageCategory(pageId, testCategory);
    {
        // Cancelling keeps the page's present name and the submission still follows; the block
        // destroys this dialog before the next one opens.
        TestPageDialog nameDialog(openTitle->pageName(pageId), chapter, openTitle, prompts::dialogParent());
        if (prompts::runDialog(&nameDialog) == QDialog::Accepted)
            openTitle->setPageName(pageId, nameDialog.testPageName());
    }
    {
        SubmitTest submit(true);
        prompts::runDialog(&submit);
    }
    // Runs whatever the submission gave, because the page is already a test page of the title.
    fillTests();
}

} // namespace vq

#include "moc_TitleTestManWidget.cpp"
