#ifndef VQ_FILESELECT_H
#define VQ_FILESELECT_H

#include "templates/common/FileSelectModel.h"
#include "templates/common/FileSelectValue.h"

#include <QDir>
#include <QSize>
#include <QString>
#include <QTableView>

class QLineEdit;
class QToolButton;

namespace vq {

// A file-name cell: a line edit, a "+" button that brings a chosen file into
// the title and a reset button. Every change is written into the bound value
// at once; the value must outlive the cell.
class FileSelect : public QTableView
{
    Q_OBJECT
public:
    FileSelect(FileSelectValue *ref, const QString &caption, QString *lastFolder, const QString &filter,
               const QDir &exerciseDir, const QString &kind, QSize maxImageSize);
    ~FileSelect() override;

    void bind(FileSelectValue *ref);
    void setFile(bool local, const QString &path);

public slots:
    void slotEdited(const QString &text);
    void slotClear();
    void slotSelect();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString importChosenFile(const QString &file) const;

protected:

    FileSelectValue *ref = nullptr;
    FileSelectModel model;
    QLineEdit *edit = nullptr;
    QToolButton *selectButton = nullptr;
    QToolButton *resetButton = nullptr;
    QString caption;
    QString *lastFolder = nullptr;
    QString filter;
    QDir exerciseDir;
    QString kind;
    QSize maxImageSize;
};

} // namespace vq

#endif
