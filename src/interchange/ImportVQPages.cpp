#include "interchange/ImportVQPages.h"

#include "dialogs/MessageBoxWithSB.h"
#include "interchange/CopyPageItems.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/FilePageRow.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include "ui_ImportVQPages.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>

#include <algorithm>

namespace vq {

namespace {

QString importPageLabel(const FileDocument &document, int ord)
{
    if (document.dblPg)
        return ImportVQPages::tr("Strany %1, %2")
            .arg(document.startPage - 1 + 2 * ord - 1)
            .arg(document.startPage - 1 + 2 * ord);
    return ImportVQPages::tr("Strana %1").arg(ord + document.startPage - 1);
}

QString importWriteFailed()
{
    return ImportVQPages::tr("Stránky se nepodařilo importovat: zápis do titulu se nezdařil.");
}

// The positions the selected rows stand for (their data), ascending.
QList<int> selectedPositions(const QListWidget *list)
{
    QList<int> positions;
    for (const QListWidgetItem *item : list->selectedItems())
        positions.append(item->data(Qt::UserRole).toInt());
    std::sort(positions.begin(), positions.end());
    return positions;
}

} // namespace

ImportVQPages::ImportVQPages(int mode, QSqlDatabase *srcDb, BalancedSortTreePage **destPages, int destCount,
                             const QString &srcFolder, QList<int> *replacedIds, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::ImportVQPages),
      help(QStringLiteral("pages/filemenu.html#import")),
      mode(mode),
      title(openTitle),
      srcDb(srcDb),
      destPages(destPages),
      destCount(destCount),
      dstFolder(titlecontext::docFolderPath(titlecontext::homeMode != 0)),
      srcFolder(srcFolder),
      replacedIds(replacedIds)
{
    ui->setupUi(this);
    connect(ui->butSelectAll, &QPushButton::clicked, ui->listWidgetSrc, &QListWidget::selectAll);
    connect(ui->butSelectAll, &QPushButton::clicked, ui->listWidgetDest, &QListWidget::selectAll);
    connect(ui->butDeselectAll, &QPushButton::clicked, ui->listWidgetSrc, &QListWidget::clearSelection);
    connect(ui->butDeselectAll, &QPushButton::clicked, ui->listWidgetDest, &QListWidget::clearSelection);
    if (destCount == 0 || !title) {
        error = tr("Stávající dokument nemá žádnou stranu.");
        return;
    }
    const FileDocument destDocument = title->document();
    dstStyles = destDocument.styles;
    if (mode == 1) {
        for (int i = 0; i < destCount; ++i) {
            auto *item = new QListWidgetItem(importPageLabel(destDocument, destPages[i]->ord), ui->listWidgetDest);
            item->setData(Qt::UserRole, i);
        }
    } else {
        ui->listWidgetDest->hide();
        ui->labelDest->hide();
        resize(int(width() * 0.7), height());
    }
    for (const FilePageRow &page : VarnelFile::readPages(srcDb)) {
        if (page.sub.isEmpty())
            srcList.append(ImportVQBalancedSortTreePage(page));
    }
    if (srcList.isEmpty())
        error = tr("Importovaný dokument nemá žádnou stranu.");
    srcPages = sortedPageArray(srcList);
    const FileDocument sourceDocument = FileDocument::load(*srcDb, 1);
    srcStyles = sourceDocument.styles;
    for (int i = 0; i < srcList.size(); ++i) {
        const int ord = srcPages[i]->ord;
        auto *item = new QListWidgetItem(importPageLabel(sourceDocument, ord), ui->listWidgetSrc);
        item->setData(Qt::UserRole, i);
        if (mode != 1) {
            item->setSelected(true);
            continue;
        }
        for (int k = 0; k < destCount; ++k) {
            if (destPages[k]->ord == ord) {
                item->setSelected(true);
                ui->listWidgetDest->item(k)->setSelected(true);
            }
        }
    }
}

ImportVQPages::~ImportVQPages()
{
    delete[] srcPages;
}

bool ImportVQPages::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void ImportVQPages::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (resized)
        return;
    resized = true;
    ui->butOK->setFocus();
    // Both lists start at the same height.
    const int buttons = ui->butSelectAll->height();
    const int label = ui->labelDest->height();
    if (buttons < label)
        ui->butSelectAll->setMinimumHeight(label);
    else if (label < buttons)
        ui->labelDest->setMinimumHeight(buttons);
}

void ImportVQPages::on_butBack_clicked()
{
    back = true;
    close();
}

void ImportVQPages::on_butCancel_clicked()
{
    close();
}

QString ImportVQPages::mergedStyles(QStringList &kept) const
{
    static const QRegularExpression style(QStringLiteral("[\\n\\r][.](\\w+)(\\s*[{][^}]*[}])"));
    QSet<QString> names;
    QRegularExpressionMatchIterator own = style.globalMatch(QLatin1Char('\n') + dstStyles);
    while (own.hasNext())
        names.insert(own.next().captured(1).toUpper());
    QString merged = dstStyles;
    QRegularExpressionMatchIterator other = style.globalMatch(QLatin1Char('\n') + srcStyles);
    while (other.hasNext()) {
        const QRegularExpressionMatch match = other.next();
        if (names.contains(match.captured(1).toUpper()))
            kept.append(match.captured(1));
        else
            merged += QLatin1String("\n.") + match.captured(1) + match.captured(2) + QLatin1Char('\n');
    }
    return merged;
}

void ImportVQPages::on_butOK_clicked()
{
    const QList<int> sources = selectedPositions(ui->listWidgetSrc);
    if (sources.isEmpty()) {
        prompts::critical(this, tr("Nelze provést import"), tr("Nejsou vybrány žádné strany k importu."));
        return;
    }
    if (mode == 1) {
        const int replaced = ui->listWidgetDest->selectedItems().size();
        if (replaced != sources.size()) {
            prompts::critical(this, tr("Nelze provést import"),
                              tr("Počet importovaných stran (%1) nesouhlasí s počtem stran nahrazovaných (%2).")
                                  .arg(sources.size())
                                  .arg(replaced));
            return;
        }
    }
    QStringList kept;
    const QString merged = mergedStyles(kept);
    if (!kept.isEmpty()
        && MessageBoxWithSB::warning(this, tr("Sloučení stylů"),
                                     tr("Takto pojmenované styly už existují a zůstanou zachovány:")
                                         + QLatin1Char('\n') + kept.join(QLatin1Char('\n')),
                                     QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return;

    error.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The whole import is kept or rolled back as one; no autosave
        // commits half of it while a message waits.
        TitleBusyGuard busy(title);
        const int activePage = title->activePageId();
        TitleSavepoint work(VarnelFile::connectionFor(nullptr), QStringLiteral("vq_import_pages"));
        QList<int> replaced;
        if (!work.ok())
            error = importWriteFailed();
        if (error.isEmpty() && merged != dstStyles && title->checkDocumentOwner()
            && !title->setDocumentStyles(merged))
            error = importWriteFailed();
        if (error.isEmpty())
            error = importPages(replaced);
        if (error.isEmpty() && !work.finish())
            error = importWriteFailed();
        if (error.isEmpty()) {
            *replacedIds += replaced;
        } else {
            work.fail(error);
            work.finish();
            title->reloadDocument();
            title->reloadPageCache();
            title->clearUndo();
            title->setActivePage(activePage);
        }
    }
    QApplication::restoreOverrideCursor();
    accept();
}

QString ImportVQPages::importPages(QList<int> &replaced)
{
    QList<ImportVQBalancedSortTreePage> chosen;
    for (const int position : selectedPositions(ui->listWidgetSrc))
        chosen.append(*static_cast<ImportVQBalancedSortTreePage *>(srcPages[position]));
    QList<BalancedSortTreePage> destList;
    if (mode == 1) {
        for (const int position : selectedPositions(ui->listWidgetDest)) {
            const int pageId = destPages[position]->id;
            if (!title->deleteOwnPageItems(pageId))
                return importWriteFailed();
            replaced.append(pageId);
            destList.append(*destPages[position]);
        }
    } else {
        const QString inserted = insertDestinationPages(chosen.size(), destList);
        if (!inserted.isEmpty())
            return inserted;
    }
    std::unique_ptr<BalancedSortTreePage *[]> sources(sortedPageArray(chosen));
    std::unique_ptr<BalancedSortTreePage *[]> dests(sortedPageArray(destList));
    return copyPages(sources.get(), dests.get(), chosen.size());
}

QString ImportVQPages::insertDestinationPages(int count, QList<BalancedSortTreePage> &destList)
{
    int ord = destPages[destCount - 1]->ord;
    const FilePage *active = title->cachedPage(title->activePageId());
    if (mode == 3 && active)
        ord = active->sub.isEmpty() ? active->ord : title->pageOrd(active->masterId);
    for (int i = 0; i < count; ++i) {
        const int pageId = title->insertPage(ord);
        if (pageId < 1)
            return tr("Došlo k chybě při vkládání strany za stranu ") + QString::number(ord);
        ord = title->pageOrd(pageId);
        destList.append(BalancedSortTreePage(pageId, ord));
    }
    return QString();
}

QString ImportVQPages::copyPages(BalancedSortTreePage **sources, BalancedSortTreePage **dests, int n)
{
    for (int k = 0; k < n; ++k) {
        if (title->setActivePageByOrd(dests[k]->ord) < 0)
            return tr("Došlo k chybě při nastavování aktuální strany ") + QString::number(dests[k]->ord);
        const auto *source = static_cast<const ImportVQBalancedSortTreePage *>(sources[k]);
        QString result = copyPageItems(srcDb, title, srcFolder, dstFolder, sources, dests, n, source);
        if (!result.isEmpty())
            return result;
        for (const FilePageRow &sub : VarnelFile::readSubPages(source->id, srcDb)) {
            const int subId = title->insertSubPage(dests[k]->id);
            if (subId < 1)
                return tr("Došlo k chybě při vytváření podstránky.");
            if (title->setActivePage(subId) < 0)
                return tr("Došlo k chybě při nastavování aktuální podstránky.");
            const ImportVQBalancedSortTreePage node(sub);
            result = copyPageItems(srcDb, title, srcFolder, dstFolder, sources, dests, n, &node);
            if (!result.isEmpty())
                return result;
        }
    }
    return QString();
}

} // namespace vq

#include "moc_ImportVQPages.cpp"
