#include "titles/ShowDocIndexModel.h"

#include "titles/CommonDocIndexData.h"
#include "titles/TitleCatalogTitleDownload.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>

namespace vq {

namespace {

QString teacherModelTr(const char *text)
{
    return QCoreApplication::translate("vq::ShowDocIndexModel", text);
}

} // namespace

ShowDocIndexModel::ShowDocIndexModel(QList<CommonDocIndexData *> *records) : CommonDocIndexModel(records)
{
}

int ShowDocIndexModel::columnCount(const QModelIndex &) const
{
    return 8;
}

QString ShowDocIndexModel::gradeText(int grade)
{
    if (grade == 0)
        return QString();
    if (grade < 0)
        return teacherModelTr("MŠ");
    return QString::number(grade) + QLatin1Char('.');
}

QVariant ShowDocIndexModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    const CommonDocIndexData *record = recordOfRow(index.row());
    if (!record)
        return QVariant();
    const int column = index.column();
    if (role == Qt::ForegroundRole) {
        if (column == 1 && record->infoState != 0 && !record->isNotInstalled())
            return QColor(record->infoState > 0 ? Qt::gray : Qt::red);
        if (column == 5) {
            const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
            if (download && (download->downloadState() & TitleCatalogTitleDownload::Failed))
                return QColor(Qt::red);
        }
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case 1: {
        if (record->infoState == 0 || record->isNotInstalled() || record->infoLabel)
            return QVariant();
        const QString file = QDir::toNativeSeparators(record->fileName);
        if (record->infoState == -1)
            return teacherModelTr("Databáze %1 na disku není!").arg(file);
        if (record->infoState == -2)
            return teacherModelTr("Databázi %1 nelze otevřít!").arg(file);
        if (record->infoState < 0)
            return teacherModelTr("Databáze %1 je poškozená!").arg(file);
        return QString(file + teacherModelTr(" - informace se načítají..."));
    }
    case 2: {
        const QString text = gradeText(record->grade);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case 3:
        return record->subject;
    case 5:
        return record->publishedText;
    default:
        return QVariant();
    }
}

} // namespace vq
