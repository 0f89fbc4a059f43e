#include "users/CreatedPasswords.h"

#include "app/Prompts.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vq {

CreatedPasswords::CreatedPasswords(const QList<LDAPUserMan::CreatedAccount> &accounts_, QWidget *parent)
    : QDialog(parent), accounts(accounts_)
{
    setObjectName(QStringLiteral("CreatedPasswords"));
    setWindowTitle(tr("Hesla založených účtů"));
    resize(480, 360);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Hesla se zobrazí jen nyní. Uložte si je nebo je předejte uživatelům."), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    table = new QTableWidget(accounts.size(), 2, this);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({tr("Email"), tr("Heslo")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < accounts.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(accounts.at(i).email));
        table->setItem(i, 1, new QTableWidgetItem(accounts.at(i).password));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto *buttons = new QHBoxLayout;
    butSave = new QPushButton(tr("Uložit..."), this);
    butSave->setObjectName(QStringLiteral("butSave"));
    butClose = new QPushButton(tr("Zavřít"), this);
    butClose->setObjectName(QStringLiteral("butClose"));
    buttons->addWidget(butSave);
    buttons->addStretch();
    buttons->addWidget(butClose);
    layout->addLayout(buttons);
    connect(butClose, &QPushButton::clicked, this, &CreatedPasswords::reject);
    QMetaObject::connectSlotsByName(this);
}

CreatedPasswords::~CreatedPasswords() = default;

QByteArray CreatedPasswords::csvText(const QList<LDAPUserMan::CreatedAccount> &accounts)
{
    QByteArray bytes("email;heslo\n");
    for (const LDAPUserMan::CreatedAccount &account : accounts)
        bytes += account.email.toUtf8() + ';' + account.password.toUtf8() + '\n';
    return bytes;
}

bool CreatedPasswords::writePrivateFile(const QString &path, const QByteArray &bytes, QString *problem)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *problem = file.errorString();
        return false;
    }
    // Made private before the first byte goes in, and the replaced file's
    // mode is not taken over.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *problem = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !commitWhole(file)) {
        *problem = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void CreatedPasswords::on_butSave_clicked()
{
    const QString path = prompts::getSaveFileName(this, tr("Uložit hesla"),
                                                  QDir::home().filePath(QStringLiteral("hesla.csv")),
                                                  tr("Soubory CSV (*.csv)"));
    if (path.isEmpty())
        return;
    QString problem;
    if (!writePrivateFile(path, csvText(accounts), &problem)) {
        prompts::critical(this, tr("Chyba"), tr("Soubor %1 se nepodařilo uložit:\n%2").arg(path, problem));
        return;
    }
    saved = true;
}

void CreatedPasswords::reject()
{
    if (!saved
        && prompts::question(this, tr("Hesla založených účtů"), tr("Hesla se už nikde jinde nezobrazí. Zavřít?"),
                             QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    QDialog::reject();
}

} // namespace vq

#include "moc_CreatedPasswords.cpp"
