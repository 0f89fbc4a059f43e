/*
 * Lists the numbered HTML page files of a chosen folder and turns the selected ones into new pages
 * of the open title. A change of the folder text refills pages and the list widget together, so a
 * row number means the same page in both. On OK the folders of all selected pages are noted and
 * made first, then each page is converted, its files are written and its rows inserted inside one
 * savepoint. Messages travel as return values: an empty string lets the work go on, and the first
 * other one stops the loop and fails the savepoint.
 */
#include "interchange/ImportHTML.h"

#include "dialogs/MessageBoxWithCheckBox.h"
#include "items/GlyphPageReader.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/SVGItem.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"
#include "titledb/TitleFileBatch.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/Folders.h"
#include "util/Markup.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"
#include "util/WriteFailure.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <map>

namespace vq {

namespace {

// Parts a name into prefix and number: "kniha_page_12.html" has the prefix "kniha_page_" and the
// number 12. The last mark in the name counts, in any letter case.
const QString htmlPageMark = QStringLiteral("_page_");

// Reads a page file whole, up to the size of a title's text files.
QString readHtmlPageFile(const QString &path, const QString &fileName, QByteArray &bytes)
{
    // Callers hand in the result of resolveInside() unchecked, so an empty path ends here with the
    // same message as a file that will not open.
    QFile in(path);
    if (path.isEmpty() || !in.open(QIODevice::ReadOnly))
        return QObject::tr("Nepodařilo se otevřít soubor \"%1\".").arg(fileName);
    if (!readLimitedFile(in, maxTitleTextBytes, &bytes))
        return QObject::tr("Nepodařilo se načíst obsah souboru \"%1\".").arg(fileName);
    return QString();
}

// Copies a file straight into its place; a file of that name gives way. A
// failed copy leaves no target behind.
bool copyHtmlImportFile(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked
    // too. remove() takes away the link itself, and the copy then cannot land in a file elsewhere.
    if ((QFileInfo::exists(to) || QFileInfo(to).isSymLink()) && !QFile::remove(to))
        return false;
    return vq::copyFile(from, to);
}

// Writes a file of the import's own new folder, open for writing, straight
// into its place and closes it. The folder goes as a whole unless a save
// keeps the import, so its files gain nothing from waiting for the disk once
// per file as QSaveFile does; a failed write leaves no file behind. False
// with the device's reason in errorText.
bool writeHtmlImportFile(QFile &out, const QByteArray &bytes, QString &errorText)
{
    // Flushing here makes a full disk show while the reason can still be read: close() may clear
    // or replace the device's error.
    bool ok = writeAll(out, bytes.constData(), bytes.size()) && out.flush();
    if (!ok)
        errorText = out.errorString();
    out.close();
    // Closing can fail by itself. It is looked at only after good writes, so that an earlier
    // reason is not overwritten.
    if (ok && out.error() != QFileDevice::NoError) {
        ok = false;
        errorText = out.errorString();
    }
    if (!ok)
        out.remove();
    return ok;
}

// Builds a locked row in memory only; insertItem() is what puts it into the title. Pictures pass
// layer 0 and the web item layer 1, which keeps the page above its pictures.
FileItem htmlImportItem(int pageId, const QString &type, int left, int top, int width, int height,
                        const QString &src, int layer, bool home, const QString &region)
{
    FileItem row(-1, pageId, type, left, top, width, height, src, layer, QString(), QString(), QString(),
                 QString(), 1, home, region, 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"), 0,
                 INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.lock();
    return row;
}

} // namespace

// Searches the raw bytes instead of parsing the document, so whatever stands before the svg
// element need not be well formed. A tag with width="800px" and height="600" gives (800, 600);
// width="50%" leaves the width 0, which listPages() reports as an unreadable size.
QPair<int, int> svgPageSize(const QByteArray &page)
{
    const int length = page.size();
    if (length < 11)
        return qMakePair(-1, -1);
    const char *data = page.constData();
    // The last i is length - 11, so data[i + 4] is in range and at least six bytes remain for the
    // attributes.
    for (int i = 0; i < length - 10; ++i) {
        // Setting bit 0x20 folds ASCII capitals to small letters, so "SVG" matches as well as
        // "svg".
        if (data[i] != '<' || (data[i + 1] | 0x20) != 's' || (data[i + 2] | 0x20) != 'v'
            || (data[i + 3] | 0x20) != 'g')
            continue;
        const char blank = data[i + 4];
        // A blank must follow the name. This passes over longer element names that start with
        // "svg", and an svg tag without attributes.
        if (blank != ' ' && blank != '\t' && blank != '\n' && blank != '\f' && blank != '\r')
            continue;
        const int start = i + 5;
        QList<QByteArray> names;
        QList<int> valueStarts, valueLengths;
        if (parseXmlAttributes(names, valueStarts, valueLengths, data + start, length - start) < 0) {
            // With the loop's own step the search goes on at start, just behind the tag name and
            // its blank.
            i += 4;
            continue;
        }
        int width = 0, height = 0;
        // Going backwards lets the first of repeated attributes win, because it is stored last:
        // width="800" followed by width="5" gives 800.
        for (int a = names.size() - 1; a >= 0; --a) {
            const QByteArray name = names.at(a).toLower();
            if (name != "width" && name != "height")
                continue;
            // Without a start there is no value to cut out; a negative offset would make mid()
            // read other bytes of the page.
            if (valueStarts.at(a) < 0)
                continue;
            QByteArray value = page.mid(start + valueStarts.at(a), valueLengths.at(a));
            // Only a plain whole number, with or without "px", is taken. "800px" becomes 800,
            // while "800.5" fails in toInt() and leaves the dimension as it was.
            if (value.size() > 2 && value.endsWith("px"))
                value.chop(2);
            bool ok = false;
            const int number = value.toInt(&ok, 10);
            if (!ok || number <= 0)
                continue;
            (name == "width" ? width : height) = number;
        }
        return qMakePair(width, height);
    }
    return qMakePair(-1, -1);
}

// The title may be null; the combo box then stays empty and importHtmlPages() answers that there
// is no page. Entry n of cbPage belongs to entry n of pageOrds, so both must be filled together.
ImportHTML::ImportHTML(QWidget *parent)
    : QDialog(parent), file(openTitle), startFolder(titlecontext::documentsDir()), folder(QString())
{
    buildUi();
    if (file) {
        for (int id : file->mainPageIds()) {
            const int ord = file->pageOrd(id);
            pageOrds.append(ord);
            cbPage->addItem(file->pageLabel(ord));
        }
    }
    connect(butCancel, &QPushButton::clicked, this, &QWidget::close);
    // Binds the on_<object>_<signal> slots by object name, so it has to come after buildUi() has
    // created and named the widgets.
    QMetaObject::connectSlotsByName(this);
}

// The object names are part of the wiring: renaming a widget that has an on_ slot here, without
// renaming the slot, silently disconnects it.
void ImportHTML::buildUi()
{
    setObjectName(QStringLiteral("ImportHTML"));
    setWindowTitle(tr("Import souborů HTML"));
    resize(550, 400);
    auto *layout = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    auto *label = new QLabel(tr("Složka:"), this);
    label->setObjectName(QStringLiteral("label"));
    leFolder = new QLineEdit(this);
    leFolder->setObjectName(QStringLiteral("leFolder"));
    butSelect = new QPushButton(tr("Vyber"), this);
    butSelect->setObjectName(QStringLiteral("butSelect"));
    butReset = new QToolButton(this);
    butReset->setObjectName(QStringLiteral("butReset"));
    butReset->setFixedSize(26, 26);
    butReset->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    folderRow->addWidget(label);
    folderRow->addWidget(leFolder, 1);
    folderRow->addWidget(butSelect);
    folderRow->addWidget(butReset);
    layout->addLayout(folderRow);

    auto *body = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    labelImpPages = new QLabel(tr("Importované stránky"), this);
    labelImpPages->setObjectName(QStringLiteral("labelImpPages"));
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list is held to the width of its heading, which leaves the remaining width to the choice
    // of place.
    const int listWidth = labelImpPages->sizeHint().width();
    labelImpPages->setMaximumWidth(listWidth);
    listWidget->setMaximumWidth(listWidth);
    listColumn->addWidget(labelImpPages);
    listColumn->addWidget(listWidget, 1);
    body->addLayout(listColumn);

    auto *places = new QGridLayout;
    // The three buttons share one parent, so Qt keeps them exclusive without a button group. They
    // carry no text because the combo box sits in the middle of the second sentence, which is made
    // of separate labels.
    rbAddBegin = new QRadioButton(this);
    rbAddBegin->setObjectName(QStringLiteral("rbAddBegin"));
    rbAddBegin->setChecked(true);
    rbAddPage = new QRadioButton(this);
    rbAddPage->setObjectName(QStringLiteral("rbAddPage"));
    rbAddEnd = new QRadioButton(this);
    rbAddEnd->setObjectName(QStringLiteral("rbAddEnd"));
    cbPage = new QComboBox(this);
    cbPage->setObjectName(QStringLiteral("cbPage"));
    auto *label7 = new QLabel(tr("Přidat na začátek právě otevřeného dokumentu"), this);
    label7->setObjectName(QStringLiteral("label_7"));
    auto *label6 = new QLabel(tr("Přidat za stránku"), this);
    label6->setObjectName(QStringLiteral("label_6"));
    auto *label5 = new QLabel(tr("právě otevřeného dokumentu"), this);
    label5->setObjectName(QStringLiteral("label_5"));
    auto *label4 = new QLabel(tr("Přidat na konec právě otevřeného dokumentu"), this);
    label4->setObjectName(QStringLiteral("label_4"));
    places->addWidget(rbAddBegin, 0, 0);
    places->addWidget(label7, 0, 1, 1, 3);
    places->addWidget(rbAddPage, 1, 0);
    places->addWidget(label6, 1, 1);
    places->addWidget(cbPage, 1, 2);
    places->addWidget(label5, 1, 3);
    places->addWidget(rbAddEnd, 2, 0);
    places->addWidget(label4, 2, 1, 1, 3);
    places->setRowStretch(3, 1);
    body->addLayout(places, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    // Enabled by the selection slot once a row is selected, so an import cannot be started with
    // nothing chosen.
    butOK->setEnabled(false);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    layout->addLayout(buttons);
}

void ImportHTML::on_butSelect_clicked()
{
    // An empty text makes folder the current directory, which exists, so the text is checked too
    // before folder becomes the starting point.
    if (!leFolder->text().trimmed().isEmpty() && folder.exists())
        startFolder = folder.path();
    const QString chosen = prompts::getExistingDirectory(this, tr("Zvolte adresář se soubory HTML"),
                                                         startFolder, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    startFolder = chosen;
    // Setting the text fires on_leFolder_textChanged(), which does the listing; nothing needs to
    // be listed here.
    leFolder->setText(QDir::toNativeSeparators(chosen));
}

void ImportHTML::on_butReset_clicked()
{
    leFolder->clear();
}

void ImportHTML::on_listWidget_itemSelectionChanged()
{
    butOK->setEnabled(!listWidget->selectedItems().isEmpty());
}

// Runs on each edit of the text, typed or set by a button. The old list goes before the new folder
// is looked at, so rows of another folder cannot be imported.
void ImportHTML::on_leFolder_textChanged(const QString &text)
{
    const QDir typed(text);
    // Compares the folders rather than the texts: a slash added to the end of an existing folder
    // keeps the list and its selection.
    if (typed == folder)
        return;
    folder = typed;
    pages.clear();
    listWidget->clear();
    if (!folder.exists())
        return;
    const QString error = listPages();
    if (!error.isEmpty()) {
        pages.clear();
        listWidget->clear();
        prompts::critical(this, tr("Chyba"), error);
        return;
    }
    // Selects the whole set to begin with, which also enables OK through the selection slot.
    listWidget->selectAll();
}

QString ImportHTML::listPages()
{
    const QStringList names = folder.entryList({QStringLiteral("*.html")}, QDir::Files | QDir::Hidden,
                                               QDir::Unsorted);
    QString prefix;
    // The map puts the pages in order of number, so 10 follows 9; sorted by name it would come
    // before.
    std::map<int, QString> byNumber;
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            continue;
        const int mark = name.lastIndexOf(htmlPageMark, -1, Qt::CaseInsensitive);
        if (mark < 0)
            continue;
        const int numberStart = mark + htmlPageMark.size();
        bool ok = false;
        // Five characters are the ".html" at the end. For "kniha_page_12.html" the number starts
        // at 11 and the size is 18, so two characters are cut out. "kniha_page_12_text.html" gives
        // no number and is passed over.
        const int number = name.mid(numberStart, name.size() - 5 - numberStart).toInt(&ok, 10);
        if (!ok)
            continue;
        const QString namePrefix = name.left(numberStart);
        if (byNumber.empty())
            prefix = namePrefix;
        // The prefix is compared with letter case, and equal numbers clash even if written
        // differently: "_page_7" beside "_page_07" means nothing is listed.
        if (namePrefix != prefix || byNumber.count(number))
            return QString();   // not one set of pages: nothing to list
        byNumber[number] = name;
    }
    QList<ImportHTMLPage> listed;
    for (const auto &entry : byNumber) {
        // The content is read here just for the page size and then dropped; importPage() reads the
        // file again.
        QByteArray bytes;
        const QString error = readHtmlPageFile(resolveInside(folder.absolutePath(), entry.second), entry.second,
                                               bytes);
        if (!error.isEmpty())
            return error;
        const QPair<int, int> size = svgPageSize(bytes);
        if (size.first < 1 || size.second < 1)
            return tr("Ze souboru \"%1\" se nepodařilo vyčíst rozměr stránky.").arg(entry.second);
        ImportHTMLPage page;
        page.fileName = entry.second;
        page.number = entry.first;
        page.width = size.first;
        page.height = size.second;
        listed.append(page);
    }
    // Reached only after all files have given a size, so one bad file leaves pages and the widget
    // without rows instead of half filled.
    for (const ImportHTMLPage &page : qAsConst(listed)) {
        auto *row = new QListWidgetItem(QString::number(page.number), listWidget);
        row->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(page.fileName);
        pages.append(page);
    }
    return QString();
}

// The dialog closes after a failure as well as after success. The wait cursor is set once here,
// and importPage() must leave that balance intact when it shows its warning.
void ImportHTML::on_butOK_clicked()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = importHtmlPages();
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        prompts::critical(this, tr("Chyba"), error);
        reject();
        return;
    }
    prompts::information(this, tr("Import ok"), tr("Import proběhl v pořádku."));
    accept();
}

QString ImportHTML::importHtmlPages()
{
    // Besides giving the message this guards first() and last() below, which need a filled list.
    if (!file || cbPage->currentIndex() < 0 || pageOrds.isEmpty())
        return tr("V právě otevřeném dokumentu není žádná stránka.");
    // With the ords 3 to 7 the end gives 7, the beginning 2 and the third combo entry 5.
    // importPage() then moves after to each page it makes, so the pages keep the order of the
    // list.
    int after = pageOrds.last();
    if (rbAddBegin->isChecked())
        after = pageOrds.first() - 1;
    else if (rbAddPage->isChecked())
        after = pageOrds.value(cbPage->currentIndex(), pageOrds.last());
    const bool home = titlecontext::homeMode != 0;
    const QString titleFolder = titlecontext::docFolderPath(home);
    // Read once and shared by the pages, each of which picks its own pictures' files from it.
    const QStringList sourceNames = folder.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    // Lives across the loop so that the check box in the first warning about a skipped page
    // silences the later ones.
    bool silent = false;
    TitleFileBatch written;
    const QStringList pageFolders = notePageFolders(titleFolder, written);
    // The pages and items of one import go in together or not at all.
    TitleSavepoint work(*file->database, QStringLiteral("vq_import_html"));
    QString error;
    // Counts selected rows, not rows of the list: with rows 2 and 5 selected, row 5 takes
    // pageFolders entry 1. It also moves on for a page that is skipped, whose folder is then not
    // given to another page.
    int next = 0;
    for (int row = 0; row < listWidget->count() && error.isEmpty(); ++row) {
        if (!listWidget->item(row)->isSelected())
            continue;
        if (row >= pages.size()) {
            error = tr("Interní chyba.");
            break;
        }
        // Set before the page is tried, so it stays true when the import fails.
        imported = true;
        error = importPage(pages.at(row), after, titleFolder, pageFolders.value(next++), home, sourceNames, silent,
                           written);
    }
    // The glyph definitions, written without waiting, and the folders that
    // hold the import's files reach the disk before the rows are kept.
    if (error.isEmpty()) {
        QString failedPath;
        QString reason;
        if (!written.sendToDisk(&failedPath, &reason)) {
            const QString sentence =
                tr("Nepodařilo se zapsat soubor \"%1\".").arg(QDir::toNativeSeparators(failedPath));
            error = fileWriteFailure(sentence, reason, sentence, failedPath);
        }
    }
    // An import that stopped early made only some of the folders it noted:
    // the others leave the notes; what the made ones hold now is noted with
    // them (nothing put there later goes with them), and the written files'
    // notes go, all in one write.
    TitlePendingFiles *pending = file->pendingFiles();
    if (pending) {
        pending->holdWrites();
        pending->madeFolderContents();
        // Built by the same resolveInside() calls as in notePageFolders(), so these paths match
        // the ones noted there.
        QStringList noted;
        for (const QString &pageFolder : pageFolders) {
            const QString exerciseFolder = resolveInside(titleFolder, pageFolder);
            if (!exerciseFolder.isEmpty())
                noted.append(exerciseFolder);
        }
        if (!error.isEmpty())
            pending->forgetUnmadeFolders(noted);
    }
    written.finish();
    if (pending)
        pending->writeHeld();
    // The savepoint is told of the failure before finish(), so the pages and items already
    // inserted do not stay.
    if (!error.isEmpty())
        work.fail(error);
    if (!work.finish()) {
        // A message from a page or from the disk is more exact than the savepoint's reason and is
        // kept.
        if (error.isEmpty())
            error = work.reason();
        // importPage() has been working with cached pages whose rows no longer count, so the cache
        // is read anew and the shown page redrawn.
        file->reloadPageCache();
        file->showActPage();
    }
    return error;
}

// Returns one entry for each new name, to be taken in turn by the selected rows. The counting
// condition must agree with the loop in importHtmlPages(), or pages would run out of folders.
QStringList ImportHTML::notePageFolders(const QString &titleFolder, TitleFileBatch &written)
{
    int selected = 0;
    for (int row = 0; row < listWidget->count() && row < pages.size(); ++row) {
        if (listWidget->item(row)->isSelected())
            ++selected;
    }
    QStringList pageFolders;
    QStringList noted;
    QStringList svgTexts;
    for (const QString &name : VarnelFile::newExerciseFolders(titleFolder, selected)) {
        // Appended before the check on purpose: a name that does not resolve inside the title
        // keeps its place, and the folders after it stay with their pages.
        pageFolders.append(QStringLiteral("swf/") + name);
        const QString exerciseFolder = resolveInside(titleFolder, pageFolders.last());
        if (exerciseFolder.isEmpty())
            continue;
        noted.append(exerciseFolder);
        svgTexts.append(exerciseFolder + QStringLiteral("/SVGTEXT"));
    }
    // A folder is the import's until a save commits the rows that name it:
    // noted before it is made (and held to the folder as importPage makes
    // it), it goes when they are rolled back, or when the title opens after
    // a run that never saved them. All of them are
    // noted at once with the temporary names of the glyph definitions
    // written into them, so that the import waits for the disk once, not
    // once per page.
    TitlePendingFiles *pending = file->pendingFiles();
    if (pending) {
        pending->holdWrites();
        pending->addNewFolders(noted);
    }
    written.reserve(svgTexts);
    if (pending) {
        pending->writeHeld();
        // Made beside their names with one more write of the notes; each
        // page then only gives its folder its name. A folder left unnamed
        // by an import that stopped early goes with its note.
        pending->makeNewFoldersAside(noted);
    }
    return pageFolders;
}

// An empty result means the page was imported or skipped; any other text ends the whole import.
// Conversion comes before insertPage(), so a skipped page makes no row and leaves after where it
// was for the next one.
QString ImportHTML::importPage(const ImportHTMLPage &page, int &after, const QString &titleFolder,
                               const QString &pageFolder, bool home, const QStringList &sourceNames, bool &silent,
                               TitleFileBatch &written)
{
    QByteArray bytes;
    QString error = readHtmlPageFile(resolveInside(folder.absolutePath(), page.fileName), page.fileName, bytes);
    if (!error.isEmpty())
        return error;
    // Made only inside the title's folder and never through a link: one on
    // the way refuses the page, named.
    const QString notMade =
        tr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(titleFolder + pageFolder));
    if (pageFolder.isEmpty())
        return notMade;
    // The two parts are joined as they are, so titleFolder has to end with a slash.
    const QString exerciseFolder = QDir::cleanPath(titleFolder + pageFolder);
    TitlePendingFiles *pending = file->pendingFiles();
    FolderMaking made;
    // With notes the folder prepared by notePageFolders() receives its name; without them it is
    // made here directly.
    if (!(pending ? pending->makeNewFolder(exerciseFolder, &made)
                  : (made = makeFolderInside(titleFolder, exerciseFolder)).ok()))
        return made.refused() ? made.message() : notMade;
    const QString svgText = exerciseFolder + QStringLiteral("/SVGTEXT");
    QByteArray definition;
    // The converter gets its own copy, because index.html is later written from bytes, the page
    // just as it was read.
    QByteArray converted = bytes;
    QList<HtmlPageImage> pictures;
    int result = SVGItem::convertHtmlToSvg(error, definition, converted, true, &pictures, QString(), nullptr,
                                           nullptr, true);
    QString writeError;
    // A page without glyph definitions gets no SVGTEXT file. A failed write is turned into -2, so
    // it ends the import below instead of skipping the page as other non-zero results do.
    if (result == 0 && !definition.isEmpty()) {
        if (!written.write(svgText, definition, &writeError))
            result = -2;
    }
    if (result == -2) {
        const QString sentence = tr("Nepodařilo se zapsat do souboru \"%1\".").arg(QDir::toNativeSeparators(svgText));
        return fileWriteFailure(sentence, QString(), sentence, svgText);
    }
    if (result != 0) {
        if (!silent) {
            // For -1 the converter's error text holds the symbol's name, otherwise a description
            // of the error, hence the different places of the arguments.
            const QString first = result == -1
                ? tr("Nepodařilo se zjistit rozměry symbolu \"%1\" definovaného v souboru \"%2\".")
                      .arg(error, page.fileName)
                : tr("Formát dat souboru \"%1\" nebyl rozpoznán, chyba %2.").arg(page.fileName, error);
            // The wait cursor is lifted while the user answers and set again afterwards, to match
            // the restore in on_butOK_clicked().
            QApplication::restoreOverrideCursor();
            MessageBoxWithCheckBox::warning(silent, tr("Tuto zprávu nadále nezobrazovat."), this,
                                            tr("Strana přeskočena"),
                                            first + QStringLiteral("\n\n")
                                                + tr("Strana %1 bude přeskočena.").arg(page.number));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return QString();
    }
    const int pageId = file->insertPage(after);
    if (pageId < 1 || !file->cachedPage(pageId))
        return pageNotMade();
    // The next selected page goes behind this one.
    after = file->pageOrd(pageId);
    file->setPageSize(pageId, page.width, page.height, 0);

    // The page's own files: its base name followed by "_", "-" or ".".
    const QString base = QFileInfo(page.fileName).completeBaseName();
    // For "kniha_page_1.html" the name "kniha_page_1-a.png" belongs to the page, but
    // "kniha_page_12.html" does not, since "2" follows the base. The size test comes first because
    // at() needs a character there.
    QStringList ownFiles;
    for (const QString &name : sourceNames) {
        if (name.size() > base.size() && name.startsWith(base) && name != page.fileName
            && QStringLiteral("_-.").contains(name.at(base.size())))
            ownFiles.append(name);
    }
    // All pictures are checked before index.html is written or the first one copied. A name with a
    // path, or one belonging to another page, counts as missing.
    for (const HtmlPageImage &picture : qAsConst(pictures)) {
        if (!isPlainFileName(picture.src) || !ownFiles.contains(picture.src))
            return tr("Chybí obrázek \"%1\".").arg(picture.src);
    }
    const QString index = exerciseFolder + QStringLiteral("/index.html");
    if (QFileInfo::exists(index))
        return tr("Soubor \"%1\" už existuje.").arg(QDir::toNativeSeparators(index));
    QFile out(index);
    // NewOnly makes the open fail if the file appeared after the check above, so an existing file
    // is not overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return tr("Nepodařilo se vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(index));
    if (!writeHtmlImportFile(out, bytes, writeError)) {
        const QString sentence = tr("Nepodařilo se zapsat soubor \"%1\".").arg(QDir::toNativeSeparators(index));
        return fileWriteFailure(sentence, writeError, sentence, index);
    }
    // A picture used twice on the page is copied twice, the second copy replacing the first.
    for (const HtmlPageImage &picture : qAsConst(pictures)) {
        const QString target = resolveInside(exerciseFolder, picture.src);
        if (!copyHtmlImportFile(resolveInside(folder.absolutePath(), picture.src), target)) {
            const QString sentence = tr("Nepodařilo se zkopírovat soubor \"%1\".").arg(picture.src);
            return fileWriteFailure(sentence, QString(), sentence, target.isEmpty() ? exerciseFolder : target);
        }
    }
    // Needs the copies in place, since it reads the pictures' sizes from the page's folder, not
    // from the source folder.
    error = addPictures(pictures, pageId, page, pageFolder, exerciseFolder, home);
    if (!error.isEmpty())
        return error;
    FileItem web = htmlImportItem(pageId, QStringLiteral("web"), 0, 0, page.width, page.height,
                                  pageFolder + QStringLiteral("/index.html"), 1, home,
                                  QStringLiteral("hsbOff|vsbOff"));
    if (file->insertItem(web, pageId) < 1)
        return pageNotMade();
    return QString();
}

QString ImportHTML::addPictures(const QList<HtmlPageImage> &pictures, int pageId, const ImportHTMLPage &page,
                                const QString &pageFolder, const QString &exerciseFolder, bool home)
{
    // Pictures are inserted by rising z-index, and those with the same one in the order of the
    // page: the z-indexes 5, 0, 5 give the order second, first, third.
    std::map<double, QList<int>> byZIndex;
    for (int i = 0; i < pictures.size(); ++i)
        byZIndex[pictures.at(i).zIndex].append(i);
    for (const auto &layer : byZIndex) {
        for (int i : layer.second) {
            const HtmlPageImage &picture = pictures.at(i);
            // Tested after rounding: 0.5 becomes 1 and passes, 0.4 becomes 0 and is refused, with
            // the unrounded number in the message.
            const int width = int(std::lround(picture.width));
            const int height = int(std::lround(picture.height));
            if (width < 1)
                return tr("Obrázek \"%2\" má neplatnou šířku %1.").arg(picture.width).arg(picture.src);
            if (height < 1)
                return tr("Obrázek \"%2\" má neplatnou výšku %1.").arg(picture.height).arg(picture.src);
            const QString path = resolveInside(exerciseFolder, picture.src);
            // Asks for the size without decoding the picture, so an oversized one is refused
            // before memory is spent on it. The product is taken in 64 bits, as 50000 by 50000
            // would overflow an int.
            const QSize size = QImageReader(path).size();
            if (size.width() < 1 || size.height() < 1
                || qint64(size.width()) * size.height() > maxPicturePixels())
                return tr("Nepodařilo se zjistit velikost obrázku \"%1\".").arg(picture.src);
            // Only a picture larger than the page is decoded, for its scaled copy.
            QImage image;
            if (size.width() > page.width || size.height() > page.height) {
                image = readLimitedImage(path, maxPicturePixels());
                if (image.isNull())
                    return tr("Nepodařilo se zjistit velikost obrázku \"%1\".").arg(picture.src);
            }
            FileItem row = htmlImportItem(pageId, QStringLiteral("image"), int(std::lround(picture.left)),
                                          int(std::lround(picture.top)), width, height, QString(), 0, home,
                                          QString());
            // Has to run before insertItem(): the row was built with an empty src, and its src and
            // highresImg are handed over here. For a picture that fits the page, image is still
            // null.
            GraphicsFileProxyImageItem::makeLowResImage(pageFolder + QLatin1Char('/') + picture.src, image,
                                                        QSize(page.width, page.height), home, row.src,
                                                        row.highresImg);
            // A picture the title cannot take (a full disk) ends the import:
            // the page would lack it while the import said it was done.
            if (file->insertItem(row, pageId) < 1 && !file->lastInsertFailure().isEmpty())
                return pageNotMade();
        }
    }
    return QString();
}

// Reads the title's last insert failure, so it has to be called right after the insert that
// failed, before another one is tried.
QString ImportHTML::pageNotMade() const
{
    return sentenceWithReason(tr("Nepodařilo se vytvořit stránku."), file ? file->lastInsertFailure() : QString());
}

} // namespace vq

#include "moc_ImportHTML.cpp"
