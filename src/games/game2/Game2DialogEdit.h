#ifndef VQ_GAME2DIALOGEDIT_H
#define VQ_GAME2DIALOGEDIT_H

#include <QDialog>
#include <QString>

class QSpinBox;

namespace Ui {
class Game2DialogEdit;
}

namespace vq {

class FileItem;

// "Editace položky": one item of game 2, with the snap mark and the name of
// its page object and the marks of the objects tied to it, which are picked
// among the objects of the page.
class Game2DialogEdit : public QDialog
{
    Q_OBJECT

public:
    Game2DialogEdit(const QString &value, const FileItem &object, int highlight, int detail, int label,
                    bool moveLayer, QWidget *parent);
    ~Game2DialogEdit() override;

    QString value() const;
    int snapMark() const;
    QString name() const;
    int highlightId() const;
    int detailId() const;
    int labelId() const;
    bool moveLayer() const;

    // The snap mark of one page object chosen in the region action table;
    // the object gets a mark unique on the page first. -1 for any other
    // outcome.
    static int pickMark();

    Ui::Game2DialogEdit *form() const { return ui; }

public slots:
    void on_done_clicked();
    void on_cancel_clicked();
    void on_btnHighlight_pressed();
    void on_btnDetail_pressed();
    void on_btnLabel_pressed();

private:
    Ui::Game2DialogEdit *ui;
};

} // namespace vq

#endif
