#include "interchange/AutoBackup.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleFolders.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "app/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace vq {

namespace {

// The heading and the window title are the form's texts.
QString autoBackupFormText(const char *text)
{
    return QCoreApplication::translate("AutoBackup", text);
}

} // namespace

AutoBackup::AutoBackup(QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AutoBackup"));
    resize(480, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(autoBackupFormText("Automatické zálohy"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(14);
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    layout->addWidget(label);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->horizontalHeader()->setHighlightSections(false);
    tableWidget->verticalHeader()->setVisible(false);
    layout->addWidget(tableWidget);
    setWindowTitle(autoBackupFormText("Automatické zálohy"));
    backupFolder = openTitleFolder() + QStringLiteral("bak") + QDir::separator();
    fillTable();
    QMetaObject::connectSlotsByName(this);
}

AutoBackup::~AutoBackup() = default;

void AutoBackup::fillTable()
{
    QStringList entries;
    // A "bak" that is a link or leads elsewhere holds no backups of this title.
    const QString root = openTitleFolder().isEmpty() ? QString() : resolveInside(openTitleFolder(), QStringLiteral("bak"));
    if (!root.isEmpty() && !QFileInfo(root).isSymLink()) {
        const QStringList days = QDir(root).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QString &day : days) {
            bool number = false;
            day.toLongLong(&number);
            if (day.size() != 8 || !number)
                continue;
            const QStringList files = QDir(root + QLatin1Char('/') + day)
                                          .entryList({QStringLiteral("*.vq")}, QDir::Files, QDir::NoSort);
            for (const QString &file : files)
                entries << day + QDir::separator() + file;
        }
    }
    tableWidget->setColumnCount(2);
    tableWidget->setRowCount(entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        const QString &entry = entries.at(row);
        auto *path = new QTableWidgetItem(entry);
        auto *day = new QTableWidgetItem(entry.mid(6, 2) + QLatin1Char('.') + entry.mid(4, 2) + QLatin1Char('.')
                                         + entry.left(4));
        path->setFlags(Qt::ItemIsEnabled);
        day->setFlags(Qt::ItemIsEnabled);
        tableWidget->setItem(row, 0, path);
        tableWidget->setItem(row, 1, day);
    }
    tableWidget->sortItems(0, Qt::DescendingOrder);
    tableWidget->setHorizontalHeaderLabels({tr("Záloha"), tr("Vytvořeno dne")});
}

void AutoBackup::on_tableWidget_cellDoubleClicked(int row, int column)
{
    Q_UNUSED(column)
    const QTableWidgetItem *item = tableWidget->item(row, 0);
    if (!item || !openTitle)
        return;
    const QString entry = item->text();
    if (prompts::warning(this, tr("Návrat ke starší verzi dokumentu"),
                            tr("Skutečně chcete aktuální soubor nahradit souborem %1?\nAktuální soubor bude navždy "
                               "ztracen!")
                                .arg(entry),
                            QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    const QString backup = resolveInside(backupFolder, QDir::fromNativeSeparators(entry));
    const QString target = openTitle->fileName();
    // Closing the title backs it up as today's copy, which may be the very
    // file chosen: the chosen copy is taken aside first.
    QTemporaryDir aside;
    const QString held = aside.filePath(QStringLiteral("backup.vq"));
    const bool taken = !backup.isEmpty() && aside.isValid() && copyFileWithProgress(backup, held);
    MainWindow *window = MainWindow::instance();
    window->releaseOpenTitle();
    if (!taken || !copyFileWithProgress(held, target)) {
        prompts::critical(this, tr("Chyba při obnovování zálohy"),
                             tr("Nepodařilo se zkopírovat soubor %1 na soubor %2")
                                 .arg(backupFolder + entry, target));
    }
    window->loadDocument(target, 0, 0, QByteArray(), true);
    accept();
}

bool AutoBackup::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void AutoBackup::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int width = tableWidget->viewport()->width();
    tableWidget->setColumnWidth(0, (width / 3) * 2);
    tableWidget->setColumnWidth(1, width / 3);
}

} // namespace vq
