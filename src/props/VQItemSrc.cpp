#include "props/VQItemSrc.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "items/VQItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFileCache.h"
#include "util/LinkText.h"
#include "util/PathConfinement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QStyle>
#include <QUrl>

namespace vq {

VQItemSrc::VQItemSrc(QLineEdit *src, QAbstractButton *selSrc, QAbstractButton *butFolder, QComboBox *cbPage,
                     QAbstractButton *cbOpenReplace, QString source, const QString &options, QDialog *dialog_)
    : QObject(nullptr), srcField(src), folderButton(butFolder), pageList(cbPage), openReplaceBox(cbOpenReplace),
      dialog(dialog_), optionText(options)
{
    folderButton->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon));

    source = source.trimmed();
    const int hash = source.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        const int number = source.mid(hash + 1).toInt(&ok, 10);
        // A suffix that is no number stays part of the path.
        if (ok) {
            pageNumber = number;
            source.truncate(hash);
        }
    }
    source.replace(QLatin1Char('/'), QDir::separator());
    pageSyncId = VQItem::openPageSyncId(optionText);
    listedSource = source;
    srcField->setText(source);
    pageList->setEnabled(false);

    slot_src_textChanged(source);
    connect(srcField, &QLineEdit::textChanged, this, &VQItemSrc::slot_src_textChanged);
    connect(selSrc, &QAbstractButton::clicked, this, &VQItemSrc::slot_selSrc_clicked);
    connect(folderButton, &QAbstractButton::clicked, this, &VQItemSrc::slot_butFolder_clicked);
    openReplaceBox->setChecked(VQItem::openReplace(optionText));
}

QString VQItemSrc::listableTitle(const QString &source)
{
    if (!source.right(3).toLower().endsWith(QLatin1String(".vq")))
        return QString();
    QString reference = source;
    const QString file = MainWindow::resolveDocumentPath(reference);
    // A named pipe or a folder called "x.vq" is no title: opening it could
    // block or fail in the database driver.
    if (file.isEmpty() || !file.toLower().endsWith(QLatin1String(".vq")) || !QFileInfo(file).isFile())
        return QString();
    return file;
}

void VQItemSrc::slot_src_textChanged(const QString &text)
{
    const QString t = text.trimmed();
    readPageChoice();
    pageList->clear();
    bool listed = false;
    targetFolder.clear();
    if (!t.isEmpty()) {
        // Main pages by sheet: main pages that share an ord give one entry.
        QMap<int, QByteArray> mainPages;
        VarnelFileCache cache;
        const QString file = listableTitle(t);
        // The cache reads the other title on a read-only connection of its
        // own that distrusts its schema, and removes it before it returns.
        if (!file.isEmpty() && cache.initVarnelFileCache(file)) {
            for (auto it = cache.pagesCache().constBegin(); it != cache.pagesCache().constEnd(); ++it) {
                const FilePage *page = it.value();
                if (page && page->masterId < 1 && !mainPages.contains(page->ord))
                    mainPages.insert(page->ord, page->syncId);
            }
        }
        const bool sameSource = t == listedSource;
        if (!mainPages.isEmpty()) {
            const QByteArray wantedSyncId = sameSource ? decodeLinkText(pageSyncId.toUtf8()) : QByteArray();
            // A stored number and another title's first number are outside
            // input: their difference must be a number before it is used.
            const qint64 offset = qint64(pageNumber) - cache.document().startPage;
            const bool numbered = sameSource && pageNumber != noPage && offset > INT_MIN / 2 && offset < INT_MAX / 2;
            const int wantedOrd = numbered ? cache.ordFromPageNumber(pageNumber, nullptr) : -1;
            int syncIndex = 0;
            int ordIndex = 0;
            pageList->addItem(QString());
            for (auto it = mainPages.constBegin(); it != mainPages.constEnd(); ++it) {
                if (!wantedSyncId.isEmpty() && wantedSyncId == it.value())
                    syncIndex = pageList->count();
                if (wantedOrd == it.key())
                    ordIndex = pageList->count();
                pageList->addItem(cache.pageLabel(it.key()), encodeLinkText(it.value()));
            }
            // A page found by its sync id wins over the printed number.
            pageList->setCurrentIndex(syncIndex != 0 ? syncIndex : ordIndex);
            listedSource = t;
            listed = true;
        } else if (sameSource && pageNumber != noPage) {
            pageList->addItem(QString::number(pageNumber));
        }
        QString reference = t;
        const QString resolved = MainWindow::resolveDocumentPath(reference);
        // A source that names no place in the documents folders has no
        // folder to show.
        if (!resolved.isEmpty())
            targetFolder = QFileInfo(resolved).absolutePath();
    }
    pageList->setEnabled(listed);
    if (!targetFolder.isEmpty())
        folderButton->setToolTip(tr("Zobrazit složku\n") + QDir::toNativeSeparators(targetFolder));
    folderButton->setVisible(!targetFolder.isEmpty());
}

void VQItemSrc::readPageChoice()
{
    if (!pageList->isEnabled())
        return;
    const QString text = pageList->currentText();
    int digits = 0;
    while (digits < text.size() && text.at(digits) >= QLatin1Char('0') && text.at(digits) <= QLatin1Char('9'))
        ++digits;
    bool ok = false;
    const int number = text.left(digits).toInt(&ok, 10);
    if (ok) {
        pageNumber = number;
        pageSyncId = pageList->currentData(Qt::UserRole).toString();
    } else {
        pageNumber = noPage;
        pageSyncId.clear();
    }
}

void VQItemSrc::getSource(QString &source, QString &options)
{
    options = optionText;
    readPageChoice();
    source = srcField->text().trimmed();
    if (source == listedSource) {
        if (pageNumber != noPage)
            source += QLatin1Char('#') + QString::number(pageNumber);
        VQItem::setOpenPageSyncId(options, pageSyncId);
    } else {
        // No page list was made for this source: no page of it is known.
        VQItem::setOpenPageSyncId(options, QString());
    }
    VQItem::setOpenReplace(options, openReplaceBox->isChecked());
}

void VQItemSrc::slot_selSrc_clicked()
{
    const QString file = prompts::getOpenFileName(dialog, tr("Zvol soubor"), titlecontext::documentsDir(),
                                                     tr("Soubor Folvexu (*.vq)"));
    if (file.isEmpty())
        return;
    QString text;
    const QString home = titlecontext::homeDocumentsDir();
    if (prefs.flag(PrefFlag::createItemInHome) && !home.isEmpty() && isInsideDir(file, QDir(home)))
        text = QStringLiteral("documents/") + QDir(home).relativeFilePath(file);
    else
        text = QDir(QStringLiteral("../")).relativeFilePath(file);
    srcField->setText(QDir::toNativeSeparators(text));
}

void VQItemSrc::slot_butFolder_clicked()
{
    if (targetFolder.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QFileInfo(targetFolder).isDir()) {
        // A local-file address, so that "#", "?" and "%" in names stay part
        // of the path.
        QDesktopServices::openUrl(QUrl::fromLocalFile(targetFolder));
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    prompts::warning(dialog, tr("Složka neexistuje"),
                        tr("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(targetFolder)), QMessageBox::Ok);
}

} // namespace vq

#include "moc_VQItemSrc.cpp"
