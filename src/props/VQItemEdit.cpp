#include "props/VQItemEdit.h"

#include "items/VQItem.h"
#include "mainwindow/MainWindow.h"
#include "util/PathConfinement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace vq {

VQItemEdit::VQItemEdit(const QString &src, const QString &options, QWidget *parent)
    : QDialog(parent), initialOptions(options)
{
    setWindowTitle(tr("Odkaz na soubor VQ"));
    QString target = src;
    int page = 0;
    const int hash = src.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        const int number = src.mid(hash + 1).toInt(&ok);
        if (ok) {
            page = qMax(0, number);
            target = src.left(hash);
        }
    }
    srcEdit = new QLineEdit(target, this);
    srcEdit->setObjectName(QStringLiteral("src"));
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("butSrc"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &VQItemEdit::chooseFile);
    auto *srcRow = new QHBoxLayout;
    srcRow->addWidget(srcEdit);
    srcRow->addWidget(browse);

    pageBox = new QSpinBox(this);
    pageBox->setObjectName(QStringLiteral("sbPage"));
    pageBox->setRange(0, std::numeric_limits<int>::max());
    pageBox->setSpecialValueText(tr("(žádná)"));
    pageBox->setValue(page);

    replaceBox = new QCheckBox(tr("Při otevírání nahradit stávající titul"), this);
    replaceBox->setObjectName(QStringLiteral("cbReplace"));
    replaceBox->setChecked(VQItem::openReplace(options));

    auto *form = new QFormLayout;
    form->addRow(tr("Zdroj:"), srcRow);
    form->addRow(tr("Strana:"), pageBox);
    form->addRow(replaceBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("butOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("butCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

VQItemEdit::~VQItemEdit() = default;

QString VQItemEdit::sourceOfFile(const QString &path, const QString &documentsFolder)
{
    if (path.isEmpty())
        return QString();
    if (!documentsFolder.isEmpty() && isInsideDir(path, QDir(documentsFolder))) {
        const QString relative = QDir(documentsFolder).relativeFilePath(QDir::cleanPath(path));
        if (!resolveInside(documentsFolder, relative).isEmpty())
            return QStringLiteral("documents/") + relative;
    }
    return QDir::cleanPath(path);
}

void VQItemEdit::chooseFile()
{
    const QString chosen = MainWindow::getOpenFileName(this, tr("Odkaz na VQ soubor"), MainWindow::documentsDir(),
                                                       tr("Tituly VQ (*.vq)"));
    if (!chosen.isEmpty())
        srcEdit->setText(sourceOfFile(chosen, MainWindow::documentsDir()));
}

void VQItemEdit::values(QString &src, QString &options) const
{
    src = srcEdit->text().trimmed();
    if (pageBox->value() > 0)
        src += QLatin1Char('#') + QString::number(pageBox->value());
    options = initialOptions;
    VQItem::setOpenReplace(options, replaceBox->isChecked());
}

} // namespace vq

#include "moc_VQItemEdit.cpp"
