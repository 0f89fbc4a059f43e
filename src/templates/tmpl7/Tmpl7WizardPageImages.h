#ifndef VQ_TMPL7WIZARDPAGEIMAGES_H
#define VQ_TMPL7WIZARDPAGEIMAGES_H

#include <QDir>
#include <QMenu>
#include <QWizardPage>

class QAction;
class QMouseEvent;
class QPushButton;

namespace vq {

class Tmpl7Card;
class Tmpl7Model;
class Tmpl7Pair;
class Tmpl7TableView;

// The content page of the memory-card wizard: the table of card pairs, each
// card with the configurator's card editor. New pairs go to the front: the
// newest pair is row 0 and the first pair of the file.
class Tmpl7WizardPageImages : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl7WizardPageImages(const QDir &folder, QWidget *parent = nullptr);
    ~Tmpl7WizardPageImages() override;

    bool validatePage() override;

    void refreshTable();
    void showCardThumbnail(int row, int column, Tmpl7Card *card);
    // Called by the table after its own press handling.
    void tablePressed(QMouseEvent *event);

    Tmpl7Pair *pairs = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDel = nullptr;
    QString folderPath;
    QDir exerciseDir;
    Tmpl7TableView *view = nullptr;
    Tmpl7Model *model = nullptr;
    int pairCount = 0;
    QAction *actionEnterCard = nullptr;
    QAction *actionDeleteRow = nullptr;
    int clickedRow = -1;
    int clickedColumn = -1;
    QMenu contextMenu;

public slots:
    void on_btnAdd_clicked();
    void slot_actionDeleteRow();
    void slot_actionEnterCard();

private:
};

} // namespace vq

#endif
