#include "titles/DelTitle.h"

#include "app/Prompts.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleContext.h"
#include "titledb/FileDocument.h"
#include "util/PathConfinement.h"
#include "titles/ProgressDialogRemoveDownloadable.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace vq {

namespace {

const char delTitleConnection[] = "del_title_connection";

} // namespace

DelTitle::DelTitle(const QString &titlePath_, QWidget *parent)
    : QDialog(parent), titlePath(titlePath_)
{
    setObjectName(QStringLiteral("DelTitle"));
    resize(400, 200);
    setWindowTitle(tr("Odstranit titul"));
    auto *layout = new QVBoxLayout(this);
    auto addChoice = [this, layout](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        return button;
    };
    rbDelVQ = addChoice("rbDelVQ", tr("Odstranit celý titul"));
    rbKeepBase = addChoice("rbKeepBase", tr("Ponechat základ a uživatelské vrstvy"));
    rbDelBase = addChoice("rbDelBase", tr("Ponechat .vq soubor (bez podkladových stránek) a vrstvy"));
    rbDelVideo = addChoice("rbDelVideo", tr("Odstranit videa"));
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(tr("Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setDefault(true);
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    row->addWidget(butCancel);
    row->addWidget(butOK);
    layout->addLayout(row);
    QMetaObject::connectSlotsByName(this);

    insideHome = !titlecontext::homeDocumentsDir().isEmpty()
                 && isInsideDir(titlePath, QDir(titlecontext::homeDocumentsDir()));
    // Titles of the shared documents folder cannot go as a whole from here.
    if (insideHome) {
        rbDelVQ->setChecked(true);
    } else {
        rbDelVQ->setEnabled(false);
        rbKeepBase->setChecked(true);
    }
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
}

void DelTitle::on_butOK_clicked()
{
    if (rbDelVQ->isChecked()) {
        deleteWhole = true;
        accept();
        return;
    }
    const int mode = rbDelVideo->isChecked() ? 2 : rbKeepBase->isChecked() ? 1 : 0;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(delTitleConnection));
        db.setDatabaseName(titlePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const QString native = QDir::toNativeSeparators(titlePath);
        // A missing file must not be created by the opening.
        const QString refusal = databaseSideFileRefusal(titlePath);
        if (!QFileInfo(titlePath).isFile() || !refusal.isEmpty() || !db.open()) {
            const QString reason = refusal.isEmpty() ? QString() : refusal + QLatin1Char('\n');
            prompts::critical(this, tr("Nelze otevřít databázi"),
                              tr("Nepodařilo se otevřít databázi %1.\n%2Žádné mazání neproběhlo.")
                                  .arg(native, reason));
        } else {
            const FileDocument document = FileDocument::loadWithoutBgcol1(db, 1);
            if (document.id != 1) {
                prompts::critical(this, tr("Nelze načíst vlastnosti"),
                                  tr("Nepodařilo se načíst vlastnosti dokumentu %1.\nŽádné mazání neproběhlo.")
                                      .arg(native));
            } else if (document.createdBy.isEmpty() || document.createdOn.isEmpty()) {
                prompts::information(this, tr("Dokument není vypublikován"),
                                     tr("Dokument %1 není vypublikován.\nŽádné mazání neproběhlo.").arg(native));
            } else {
                ProgressDialogRemoveDownloadable removal(this, &db, QFileInfo(titlePath).path() + QLatin1Char('/'),
                                                         mode);
                removal.setWindowTitle(tr("Mazání souborů"));
                prompts::runProgressDialog(&removal);
                done = removal.finished;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(delTitleConnection));
    if (done)
        accept();
}

} // namespace vq

#include "moc_DelTitle.cpp"
