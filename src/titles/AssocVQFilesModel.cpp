// The table model of the workbooks dialog.
#include "titles/AssocVQFilesModel.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "util/PathConfinement.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

// True when the path names a title file inside the folder.
bool assocLiesInside(const QString &path, const QString &folder)
{
    // QDir takes an empty name for the current directory, which would then count as a documents
    // folder.
    if (folder.isEmpty())
        return false;
    const QString relative = QDir(folder).relativeFilePath(path);
    const QString inside = resolveInside(folder, relative);
    // The answer of resolveInside counts only when it names the same absolute file as the path
    // given; an empty answer or another file is refused.
    return !inside.isEmpty() && QFileInfo(inside).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

} // namespace

AssocVQFilesModel::AssocVQFilesModel(const QStringList &names)
    : names(names)
{
    // Both lists get one place per name at once, because workbookPath writes to them by entry
    // number.
    for (int i = 0; i < names.size(); ++i)
        resolved.append(QString());
    resolvedDone.fill(false, names.size());
}

int AssocVQFilesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2 * names.size();
}

int AssocVQFilesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QModelIndex AssocVQFilesModel::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    // No range is checked here, so data tests the row and the entry itself.
    return createIndex(row, column);
}

QModelIndex AssocVQFilesModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child);
    return QModelIndex();
}

// The length of results tells how far reading has come: an entry below it has been read, one at or
// above it still shows the loading text. Gap rows have no data in any role.
QVariant AssocVQFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() % 2 != 0)
        return QVariant();
    const int entry = index.row() / 2;
    // Red is seen only on the two failure messages, since an entry read with status 0 has no text
    // here.
    if (role == Qt::ForegroundRole && index.column() == 1)
        return QBrush(entry < results.size() ? Qt::red : Qt::gray);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 2)
        return entry < results.size() ? QVariant(results.at(entry).issued) : QVariant();
    if (index.column() != 1 || entry >= names.size())
        return QVariant();
    const QString file = QFileInfo(names.at(entry)).fileName();
    if (entry >= results.size())
        return QString(file + QObject::tr(" - informace se načítají..."));
    const int status = results.at(entry).status;
    if (status == -1)
        return QObject::tr("Databázi %1 nelze otevřít!").arg(file);
    if (status != 0)
        return QObject::tr("Databáze %1 je poškozená!").arg(file);
    return QVariant();
}

int AssocVQFilesModel::infoCount() const
{
    return results.size();
}

// A result belongs to the entry at its position in the list, so results must arrive in the order
// of the names. Those beyond the last name are dropped.
void AssocVQFilesModel::appendInfo(int status, const QString &issued)
{
    if (results.size() >= names.size())
        return;
    results.append({status, issued});
    // The third result belongs to entry 2 and so to row 4; its text and date cells change
    // together.
    const int row = 2 * (results.size() - 1);
    emit dataChanged(index(row, 1), index(row, 2));
}

void AssocVQFilesModel::iconChanged(int entry)
{
    if (names.isEmpty())
        return;
    if (entry < 0)
        emit dataChanged(index(0, 0), index(2 * names.size() - 2, 0));
    else if (entry < names.size())
        emit dataChanged(index(2 * entry, 0), index(2 * entry, 0));
}

// Resolves a name on first use and keeps the answer. resolvedDone is separate because an empty
// path is also an answer: a refused name is not tried again, and choose sees the same path that
// slot_step read from.
QString AssocVQFilesModel::workbookPath(int entry)
{
    if (entry < 0 || entry >= names.size())
        return QString();
    if (!resolvedDone.at(entry)) {
        QString name = names.at(entry);
        QString path = MainWindow::resolveDocumentPath(name);
        // Only a title file inside one of the documents folders is read.
        if (!path.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive)
            || !(assocLiesInside(path, titlecontext::documentsDir())
                 || assocLiesInside(path, titlecontext::homeDocumentsDir())))
            path.clear();
        resolved[entry] = path;
        resolvedDone[entry] = true;
    }
    return resolved.at(entry);
}

int AssocVQFilesModel::entryCount() const
{
    return names.size();
}

} // namespace vq

#include "moc_AssocVQFilesModel.cpp"
