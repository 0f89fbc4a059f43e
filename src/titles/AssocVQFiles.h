#ifndef VQ_ASSOCVQFILES_H
#define VQ_ASSOCVQFILES_H

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QModelIndex;
class QTableView;
class QVBoxLayout;

namespace vq {

class AssocVQFilesModel;
class AssocVQFilesSID;

// "Pracovní sešity": the workbooks of the open title with icon, name,
// description and issue date. It opens at once above the button that asked
// for it and reads one database or one icon every 50 ms while it is shown.
class AssocVQFiles : public QDialog
{
    Q_OBJECT
public:
    AssocVQFiles(const QStringList &files, const QRect &screen, const QPoint &at, QWidget *parent = nullptr);
    ~AssocVQFiles() override;
    // The chosen workbook, -1 when none was chosen.
    int selectedIndex() const;

public slots:
    void on_tableView_clicked(const QModelIndex &index);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slot_pressed();
    void slot_vsbRangeChanged(int minimum, int maximum);
    void slot_step();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int entry);
    void layOutFirstTime();
    QSize frameSize() const;
    void placeFrame();
    QVBoxLayout *verticalLayout = nullptr;
    QTableView *tableView = nullptr;
    AssocVQFilesModel *model = nullptr;
    AssocVQFilesSID *delegate = nullptr;
    QRect available;
    QPoint buttonAt;
    bool shown = false;
    bool fitsAbove = true;
    int chosen = -1;
};

} // namespace vq

#endif
