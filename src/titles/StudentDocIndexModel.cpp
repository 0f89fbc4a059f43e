#include "titles/StudentDocIndexModel.h"

#include "app/Prompts.h"
#include "net/ModalDownload.h"
#include "titles/CommonDocIndexData.h"
#include "titles/ModalTitleDownload.h"
#include "titles/ShowDocIndexModel.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>

namespace vq {

namespace {

QString studentModelTr(const char *text)
{
    return QCoreApplication::translate("vq::StudentDocIndexModel", text);
}

// The downloads work by themselves and ask nothing: the progress-dialog run
// of the main window (stays-on-top hints lifted, on the dialog stack).
int runStudentModal(QDialog *dialog)
{
    return prompts::runProgressDialog(dialog);
}

} // namespace

StudentDocIndexModel::StudentDocIndexModel(QList<CommonDocIndexData *> *records) : CommonDocIndexModel(records)
{
}

int StudentDocIndexModel::columnCount(const QModelIndex &) const
{
    return 8;
}

QVariant StudentDocIndexModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    const CommonDocIndexData *record = recordOfRow(index.row());
    if (!record)
        return QVariant();
    const int column = index.column();
    const bool shown = record->infoState != 0 && record->infoState != -1;
    if (role == Qt::ForegroundRole) {
        if (column == 1 && shown)
            return QColor(record->infoState > 0 ? Qt::gray : Qt::red);
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case 1: {
        if (!shown)
            return QVariant();
        const QString file = QDir::toNativeSeparators(record->fileName);
        if (record->infoState == -2)
            return studentModelTr("Databázi %1 nelze otevřít!").arg(file);
        if (record->infoState < 0)
            return studentModelTr("Databáze %1 je poškozená!").arg(file);
        return QString(file + studentModelTr(" - informace se načítají..."));
    }
    case 2: {
        const QString text = ShowDocIndexModel::gradeText(record->grade);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case 3:
        return record->subject;
    default:
        return QVariant();
    }
}

void StudentDocIndexModel::announceLayoutChange(StudentDocIndexModel *model)
{
    emit model->layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
}

int StudentDocIndexModel::runModal(ModalTitleDownload *dialog)
{
    return runStudentModal(dialog);
}

int StudentDocIndexModel::runModal(ModalDownload *dialog)
{
    return runStudentModal(dialog);
}

} // namespace vq
