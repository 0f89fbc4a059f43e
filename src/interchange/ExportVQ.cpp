/*
 * One dialog serves both directions: importMode decides which title fills the page list, which
 * controls are shown and what the OK button starts. The rows of the two lists are plain positions
 * into sortedPages and typeKeys, so lists and arrays must be filled in step and not reordered
 * afterwards. An export turns the choices into page ids and type keys for exportVq; an import
 * hands them to runPageMerge between a commit and a possible discard of the open title. The static
 * run functions at the end create the dialog, and for an import they also own the source title.
 */
#include "interchange/ExportVQ.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "dialogs/MessageBoxWithSB.h"
#include "dialogs/MyListWidget.h"
#include "interchange/ExportWriter.h"
#include "interchange/PageMerge.h"
#include "interchange/SourceTitle.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePageRow.h"
#include "titledb/TitleContext.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"

#include "ui_ExportVQ.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace vq {

namespace {

struct ExportVqType
{
    const char *caption;
    const char *key;
};

// The order here is the order of the rows in the type list. The key is what selects the items; the
// caption is only shown.
const ExportVqType exportVqTypes[] = {
    {"Obrázek", "image"},
    {"Zvuk", "audio"},
    {"Odkaz na video", "video"},
    {"Video", "video2"},
    {"Animace", "flash"},
    {"Odkaz WWW", "link"},
    {"Odkaz VQ", "vq"},
    {"Odkaz na ext. soubor", "extapp"},
    {"Text", "text"},
    {"Poznámka", "note"},
    {"Skript", "script"},
    {"Album", "album"},
    {"Skok", "jump"},
    {"Čára", "line"},
    {"Bod", "point"},
    {"Obdélník", "rect"},
    {"Polygon", "poly"},
    {"Lomená čára", "polyline"},
    {"Oblouk", "arc"},
    {"Elipsa", "ellipse"},
    {"Webová stránka", "web"},
    {"Matematický výraz", "mathml"},
    {"Posuvný obrázek", "timeline"},
    {"OCR", "ocr"},
    {"Textové pole", "textfield"},
    {"Skupina radiobuttonů", "singlechoice"},
    {"SVG", "svg"},
    {"Hra", "game"},
};

QString exportVqText(const char *text)
{
    return QCoreApplication::translate("vq::ExportVQ", text);
}

int exportVqRun(ExportVQ *dialog)
{
    return prompts::runDialog(dialog);
}

} // namespace

// The dialog keeps source as a plain pointer and does not delete it, so the caller must keep it
// alive for as long as the dialog exists.
ExportVQ::ExportVQ(bool importMode, SourceTitle *source, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::ExportVQ),
      help(QStringLiteral("pages/usermenu.html#sync")),
      importMode(importMode),
      source(source),
      mainWindow(MainWindow::existing()),
      title(openTitle)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    if (importMode) {
        setWindowTitle(tr("Import VQ"));
        ui->labelRange->setText(tr("Importovat se budou položky, které byly naposled změněny v období"));
    } else {
        setWindowTitle(tr("Export VQ"));
        ui->labelRange->setText(tr("Exportovat se budou položky, které byly naposled změněny v období"));
        ui->dateTimeFrom->setDate(QDate(2012, 6, 20));
        // The upper end of an export is the moment the dialog opens. An import leaves both ends as
        // the form has them.
        ui->dateTimeTo->setDateTime(QDateTime::currentDateTime());
    }

    pageList = new MyListWidget(this);
    typeList = new MyListWidget(this);
    pageList->setSelectionMode(QAbstractItemView::MultiSelection);
    typeList->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->pagesLayout->addWidget(pageList);
    ui->typesLayout->addWidget(typeList);
    ui->labelUsers->hide();
    resize(428, height());

    bool author = false;
    if (importMode) {
        fillPageList(source ? source->connection : nullptr);
    } else {
        fillPageList(nullptr);
        ui->cbDelete->hide();
        ui->dateTimeDel->hide();
        const QString createdBy = title ? title->document().createdBy : QString();
        // Stays false for an import, for a title without a recorded creator and without a main
        // window. Those cases get the free-hand row and lose the letter coordinates and icon
        // boxes.
        author = !createdBy.isEmpty() && mainWindow && createdBy == mainWindow->currentUserLogin();
    }

    for (const ExportVqType &type : exportVqTypes) {
        auto *row = new QListWidgetItem(tr(type.caption), typeList);
        row->setSelected(true);
        // Row i of the list and typeKeys[i] belong together; a row added here without its key
        // would shift the meaning of those after it.
        typeKeys.append(QLatin1String(type.key));
    }
    if (!author) {
        // Free-hand strokes are the user's own; only the author publishes
        // letter coordinates and the icon.
        auto *row = new QListWidgetItem(tr("Volný tah"), typeList);
        row->setSelected(true);
        typeKeys.append(QStringLiteral("freehand"));
        ui->cbLetterCoords->hide();
        ui->cbIcon->hide();
    }
    // Has no entry in typeKeys and must stay the last row, since questionsSelected() finds it by
    // the number of keys.
    auto *questionsRow = new QListWidgetItem(tr("Otázky a odpovědi"), typeList);
    questionsRow->setSelected(true);

    // Connected only after the lists are filled, so that the initial selection does not call the
    // slot row by row; the single call below sets the button's first state.
    connect(pageList, &QListWidget::itemSelectionChanged, this, &ExportVQ::enabButOK);
    connect(typeList, &QListWidget::itemSelectionChanged, this, &ExportVQ::enabButOK);
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    enabButOK();
}

ExportVQ::~ExportVQ()
{
    delete ui;
    // Frees the array of pointers only, not the pages they point to. Deleting the two lists by
    // hand is fine although the dialog is their parent, as a deleted child leaves its parent's
    // list.
    delete[] sortedPages;
    delete pageList;
    delete typeList;
}

bool ExportVQ::event(QEvent *event)
{
    // The help object sees the event first, but its result is not used: the dialog handles the
    // event in any case.
    help.helpEvent(event);
    return QDialog::event(event);
}

// A null db means the open title.
void ExportVQ::fillPageList(QSqlDatabase *db)
{
    for (const FilePageRow &page : VarnelFile::readPages(db)) {
        // Sub-pages get no row of their own, so the user chooses top-level pages only.
        if (page.sub.isEmpty())
            pageNodes.append(ImportVQBalancedSortTreePage(page));
    }
    delete[] sortedPages;
    // Row r of the page list stands for sortedPages[r]; both click handlers rely on that.
    sortedPages = sortedPageArray(pageNodes);
    sortedPageCount = pageNodes.size();
    FileDocument document;
    if (db)
        document = FileDocument::loadWithoutBgcol1(*db, 1);
    else if (title)
        document = title->document();
    // Example with startPage 5, so d = 4: page ord 2 is labelled 6. With double pages ord 1 shows
    // 5 and 6, and ord 2 shows 7 and 8.
    const int d = document.startPage - 1;
    for (int i = 0; i < sortedPageCount; ++i) {
        const int ord = sortedPages[i]->ord;
        const QString label = document.dblPg ? tr("Strany %1, %2").arg(d + 2 * ord - 1).arg(d + 2 * ord)
                                             : tr("Strana %1").arg(ord + d);
        auto *row = new QListWidgetItem(label, pageList);
        row->setSelected(true);
    }
}

QList<int> ExportVQ::selectedPageRows() const
{
    QList<int> rows;
    // The selection model gives the indexes unsorted, so the rows need not be ascending.
    for (const QModelIndex &index : pageList->selectionModel()->selectedIndexes())
        rows.append(index.row());
    return rows;
}

bool ExportVQ::questionsSelected() const
{
    // With 28 types and the free-hand row the keys take rows 0 to 28 and the questions sit in row
    // 29; for the author, who has no free-hand row, they sit in row 28.
    const QListWidgetItem *row = typeList->item(typeKeys.size());
    return row && row->isSelected();
}

void ExportVQ::enabButOK()
{
    const bool pages = !pageList->selectedItems().isEmpty();
    const bool types = !typeList->selectedItems().isEmpty();
    // Questions do not depend on pages, so they are enough alone. The types test also counts the
    // questions row, but that makes no difference: when it is selected, the first condition is
    // already true.
    ui->butOK->setEnabled(questionsSelected() || (pages && types));
}

// setupUi() connects this slot by its name, so the constructor has no connect for it; adding one
// would run the action twice.
void ExportVQ::on_butOK_clicked()
{
    const QString login = mainWindow ? mainWindow->currentUserLogin() : QString();
    // The map holds just the current user, so both directions pick rows by that one login.
    const QMap<QString, QString> ownerMap{{login, login}};
    if (importMode)
        runMerge(ownerMap);
    else
        runExportChoice(ownerMap);
}

void ExportVQ::runMerge(const QMap<QString, QString> &ownerMap)
{
    if (!title || !source || !source->connection)
        return;
    QHash<QString, int> typeFilter;
    // Stops at the last key, which leaves out the questions row. Here each type is present with 1
    // or 0, while the export passes a set of the chosen keys only.
    for (int i = 0; i < typeKeys.size(); ++i)
        typeFilter.insert(typeKeys.at(i), typeList->item(i)->isSelected() ? 1 : 0);
    const bool questions = questionsSelected();
    // What the merge writes can only be undone back to a saved state; a
    // title that cannot be saved is not merged into (the save told why).
    if (!title->commitChanges())
        return;
    const QList<int> rows = selectedPageRows();
    // The earlier value is restored right after the merge, before the error branch can return, so
    // a failed import does not leave the title quiet.
    const bool wasQuiet = title->quiet;
    title->quiet = true;
    QString errorTitle;
    QList<int> unreadTexts;
    const QString error = runPageMerge(
        &errorTitle, ownerMap, true, source, nullptr, titlecontext::docFolderPath(titlecontext::homeMode != 0),
        sortedPages, sortedPageCount, &rows, &typeFilter, questions, ui->dateTimeFrom->dateTime(),
        ui->dateTimeTo->dateTime(), ui->cbDelete->isChecked(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        ui->dateTimeDel->dateTime(), 2, &unreadTexts);
    title->quiet = wasQuiet;
    if (!error.isEmpty()) {
        // Goes back to the state committed above. The dialog stays open, so the user can change
        // the choice and try again.
        title->discardChanges();
        prompts::critical(this, errorTitle.isEmpty() ? tr("Chyba") : errorTitle, error);
        return;
    }
    // A merge that changed nothing leaves the shown page, lists and previews alone.
    if (title->isModified() > 0) {
        if (mainWindow) {
            if (FreeHandScene *scene = mainWindow->pageScene())
                scene->clearFreeHandStrokes();
        }
        title->showActPage();
        if (mainWindow)
            mainWindow->refreshLists();
        PreviewDock::refreshMediaAndAlbums();
    }
    // Closes the source before the message is shown; the object itself still belongs to
    // runImport().
    source->close();
    // Texts that could not be read do not make the import fail; they are only listed below the
    // success message.
    prompts::information(this, tr("Hotovo"),
                         unreadTexts.isEmpty() ? tr("Import proběhl úspěšně.")
                                               : tr("Import proběhl úspěšně.") + QStringLiteral("\n\n")
                                                     + UnreadItemText::leftAsTheyWere(unreadTexts));
    accept();
}

void ExportVQ::runExportChoice(const QMap<QString, QString> &ownerMap)
{
    if (!title)
        return;
    const QString author = title->document().createdBy;
    // The warning is for the title's author alone, as ownerMap has the current login as its key.
    // Other users go straight to the export.
    if (!author.isEmpty() && ownerMap.contains(author)) {
        QSqlQuery query(VarnelFile::connectionFor(nullptr));
        // ifnull turns a missing creator into an empty string. Without it the comparison with null
        // would not be true and such items would be missing from the list; they are shown as
        // anonymous below.
        query.prepare(QStringLiteral("select pages.ord, items.id, items.created_by from pages, items "
                                     "where pages.id = items.pg_id and ifnull(items.created_by, '') <> ? "
                                     "order by pages.ord, items.id;"));
        query.addBindValue(author);
        if (!query.exec()) {
            prompts::critical(this, tr("Chyba zdrojové databáze"),
                                 tr("Nepodařilo se načíst položky ze zdrojové databáze."));
            return;
        }
        QString others;
        while (query.next()) {
            QString owner = query.value(2).toString();
            if (owner.isEmpty())
                owner = QStringLiteral("anonymous");
            others += tr("Strana ") + title->pageLabel(query.value(0).toInt())
                      + tr(" - položka %1 patřící uživateli %2").arg(query.value(1).toInt()).arg(userDisplayName(owner))
                      + QLatin1Char('\n');
        }
        // Cancel is the default, and any answer but Yes returns to the open dialog. With no items
        // of other users nothing is asked.
        if (!others.isEmpty()
            && MessageBoxWithSB::warning(this, tr("Varování - pokračovat?"), others + tr("\nPokračovat?"),
                                         QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
                   != QMessageBox::Yes)
            return;
    }
    QList<int> pageIds;
    for (const int row : selectedPageRows()) {
        if (row >= 0 && row < sortedPageCount)
            pageIds.append(sortedPages[row]->id);
    }
    QSet<QString> typeSet;
    for (int i = 0; i < typeKeys.size(); ++i) {
        if (typeList->item(i)->isSelected())
            typeSet.insert(typeKeys.at(i));
    }
    const int result = exportVq(ownerMap, pageIds, typeSet, questionsSelected(), ui->dateTimeFrom->dateTime(),
                                ui->dateTimeTo->dateTime(), ui->cbLetterCoords->isChecked(),
                                ui->cbIcon->isChecked(), this);
    // Any other result keeps the dialog open with its choices.
    if (result == 1)
        accept();
}

void ExportVQ::runExport()
{
    if (!openTitle)
        return;
    ExportVQ dialog(false, nullptr, prompts::dialogParent());
    exportVqRun(&dialog);
}

void ExportVQ::runImport(bool proposeFile)
{
    if (!openTitle)
        return;
    QString path = titlecontext::documentsDir();
    // Proposes a file in the documents folder with the same name as the open title.
    if (proposeFile)
        path = QDir(path).filePath(QFileInfo(openTitle->fileName()).fileName());
    // Declared outside the dialog's block so that it outlives the dialog, which uses it through a
    // plain pointer.
    std::unique_ptr<SourceTitle> source;
    for (;;) {
        const QString chosen = prompts::getOpenFileName(prompts::dialogParent(),
                                                           exportVqText("Zvolte vstupní soubor VQ"), path,
                                                           exportVqText("Soubor VQ / v archivu (*.vq *.zip)"));
        if (chosen.isEmpty())
            return;
        QString opened = chosen;
        source.reset(new SourceTitle(opened));
        if (source->connection)
            break;
        // The reason was shown; the user may pick another file.
        path = chosen;
    }
    {
        ExportVQ dialog(true, source.get(), prompts::dialogParent());
        exportVqRun(&dialog);
    }
    // Runs after a cancelled dialog too, but not when the file choice was cancelled, as that
    // returned earlier.
    if (MainWindow::exists())
        MainWindow::instance()->refreshAll();
}

void exportSyncChanges()
{
    ExportVQ::runExport();
}

void importSyncChanges(bool proposeFile)
{
    ExportVQ::runImport(proposeFile);
}

} // namespace vq

#include "moc_ExportVQ.cpp"
