#ifndef VQ_ASSOCVQFILES_H
#define VQ_ASSOCVQFILES_H

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QListWidget;

namespace vq {

// The choice among a title's associated files (its workbooks): a list of the
// entries, placed at the button that asked for it and kept on the screen.
class AssocVQFiles : public QDialog
{
    Q_OBJECT
public:
    AssocVQFiles(const QStringList &files, const QRect &screen, const QPoint &at, QWidget *parent = nullptr);
    // The chosen row, -1 when none.
    int chosenRow() const;
    void setChosenRow(int row);

private:
    QListWidget *list = nullptr;
};

} // namespace vq

#endif
