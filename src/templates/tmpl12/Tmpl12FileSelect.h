#ifndef VQ_TMPL12FILESELECT_H
#define VQ_TMPL12FILESELECT_H

#include "templates/tmpl12/Tmpl12FileSelectModel.h"

#include <QDir>
#include <QSize>
#include <QTableView>

class QLineEdit;
class QToolButton;

namespace vq {

// The clue picture cell of a crossword word: a line edit, a "Vyber" button
// that brings a chosen file into the title, and a reset button. Tab and
// Backtab leave the cell at its ends. The bound values must outlive it.
class Tmpl12FileSelect : public QTableView
{
    Q_OBJECT
public:
    Tmpl12FileSelect(bool *picked, QString *path, const QString &dialogTitle, QString *lastFolder,
                     const QString &filter, const QDir &exerciseDir, QWidget *parent, const QString &kind,
                     const QSize &maxSize);
    ~Tmpl12FileSelect() override;

    void setFile(bool pickedFile, const QString &filePath);
    QLineEdit *lineEdit() const { return edit; }

public slots:
    void slotEdited(const QString &text);
    void slotSelect();
    void slotClear();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Tmpl12FileSelectModel model;
    bool *picked;
    QString *path;
    QString dialogTitle;
    QString *lastFolder;
    QString filter;
    QDir exerciseDir;
    QString kind;
    QSize maxSize;
    QLineEdit *edit = nullptr;
    QToolButton *selectButton = nullptr;
    QToolButton *resetButton = nullptr;
};

} // namespace vq

#endif
