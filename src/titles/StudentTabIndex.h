#ifndef VQ_STUDENTTABINDEX_H
#define VQ_STUDENTTABINDEX_H

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace vq {

// The title index: the titles under the documents folders (each in a folder
// of its own), one of which the user opens. The window opens it itself, as
// the open title of the main window, and closes.
class StudentTabIndex : public QDialog
{
    Q_OBJECT
public:
    StudentTabIndex(bool showPreview, const QString &pendingText, QWidget *parent = nullptr);
    // The title files listed, absolute paths.
    QStringList titles() const { return files; }
    // Opens the title of the row; true when it is now the open title.
    bool openRow(int row);

private slots:
    void openChosen();

private:
    QListWidget *list = nullptr;
    QStringList files;
};

} // namespace vq

#endif
