/*
 * Lets the user choose a file to be opened by an external application and settles how the title
 * refers to it. chooseFile() is the way in: it runs the file chooser first and shows this dialog
 * only for a file outside the title's ext folder. Its result is empty when the user backs out, a
 * path starting with ext/ for a file already there, the import's answer when copying, or the
 * chosen path itself.
 */
#include "props/ExtAppFile.h"

#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleUserFiles.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

ExtAppFile::ExtAppFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtAppFile"));
    resize(600, 100);
    setWindowTitle(tr("Soubor spouštěný externí aplikací"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // This spacer and the one after the label both expand, which keeps the path centred in height
    // when the dialog grows.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    path = new QLabel(this);
    path->setObjectName(QStringLiteral("path"));
    verticalLayout->addWidget(path);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    cbCopy = new QCheckBox(tr("Kopírovat soubor"), this);
    cbCopy->setObjectName(QStringLiteral("cbCopy"));
    // Copying is the default, so confirming at once imports the file.
    cbCopy->setChecked(true);
    horizontalLayout->addWidget(cbCopy);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout->addWidget(butCancel);
    verticalLayout->addLayout(horizontalLayout);
    butOK->setFocus(Qt::OtherFocusReason);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ExtAppFile::~ExtAppFile() = default;

bool ExtAppFile::isCopy() const
{
    return cbCopy->isChecked();
}

QString ExtAppFile::chooseFile(QWidget *parent)
{
    const QString file = prompts::getOpenFileName(parent, tr("Zvol soubor"),
                                                     prompts::extFileDialogPath(), QString());
    if (file.isEmpty())
        return QString();
    // The call returns a reference, so this sets the folder where the next chooser starts, even if
    // the dialog below is cancelled.
    prompts::extFileDialogPath() = QFileInfo(file).absolutePath();
    const QString titleFolder = titlecontext::docFolderPath(titlecontext::homeMode != 0);
    // No separator is added here, so this relies on the title folder's path ending with one.
    const QString extFolder = titleFolder + QStringLiteral("ext");
    // A file reached through a link out of the title is offered for copying.
    const QString relative = relativePathInside(file, QDir(extFolder));
    // A file at sub/a.pdf within the folder gives ext/sub/a.pdf, with no question asked.
    if (!relative.isEmpty())
        return QStringLiteral("ext/") + relative;

    ExtAppFile dialog(parent);
    dialog.path->setText(QDir::toNativeSeparators(file));
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return QString();
    if (dialog.isCopy())
        return importUserFileToDocumentsOrTell(file, QStringLiteral("ext"));
    // Without a copy the title refers to the file where it lies, so moving or deleting it breaks
    // the reference.
    return file;
}

} // namespace vq

#include "moc_ExtAppFile.cpp"
