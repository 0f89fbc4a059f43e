// The title index shown at start without a title and from the menu.
#include "titles/StudentTabIndex.h"

#include "mainwindow/MainWindow.h"
#include "titles/TitleInfo.h"
#include "util/PathConfinement.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

StudentTabIndex::StudentTabIndex(bool showPreview, const QString &pendingText, QWidget *parent)
    : QDialog(parent)
{
    Q_UNUSED(showPreview);
    Q_UNUSED(pendingText);
    setWindowTitle(tr("Tituly"));
    setObjectName(QStringLiteral("StudentTabIndex"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("titleList"));
    // A title lies in a folder of its own: <documents>/<folder>/<name>.vq.
    for (const QString &base : {MainWindow::documentsDir(), MainWindow::homeDocumentsDir()}) {
        if (base.isEmpty())
            continue;
        const QDir root(base);
        const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString &folder : folders) {
            const QStringList names =
                QDir(root.filePath(folder)).entryList({QStringLiteral("*.vq")}, QDir::Files, QDir::Name);
            for (const QString &name : names) {
                const QString path = resolveInside(base, folder + QLatin1Char('/') + name);
                QString title, description, published, updated, assoc;
                if (path.isEmpty() || files.contains(path)
                    || readTitleInfo(title, description, published, updated, assoc, path) != 0)
                    continue;
                files << path;
                auto *row = new QListWidgetItem(title.isEmpty() ? QFileInfo(name).completeBaseName() : title, list);
                row->setToolTip(QDir::toNativeSeparators(path));
            }
        }
    }
    if (!files.isEmpty())
        list->setCurrentRow(0);
    connect(list, &QListWidget::itemActivated, this, &StudentTabIndex::openChosen);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Open)->setText(tr("Otevřít"));
    buttons->button(QDialogButtonBox::Open)->setEnabled(!files.isEmpty());
    buttons->button(QDialogButtonBox::Close)->setText(tr("Zavřít"));
    connect(buttons, &QDialogButtonBox::accepted, this, &StudentTabIndex::openChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(480, 360);
}

bool StudentTabIndex::openRow(int row)
{
    if (row < 0 || row >= files.size())
        return false;
    QString path = files.at(row);
    return MainWindow::instance()->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
}

void StudentTabIndex::openChosen()
{
    if (openRow(list->currentRow()))
        accept();
}

} // namespace vq
