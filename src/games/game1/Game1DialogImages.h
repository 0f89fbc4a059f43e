#ifndef VQ_GAME1DIALOGIMAGES_H
#define VQ_GAME1DIALOGIMAGES_H

#include "games/game1/Game1Choice.h"

#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QStringList>

class QTableView;

namespace Ui {
class Game1DialogImages;
}

namespace vq {

class Game1DialogImagesModel;

// Edits one level of game 1 on a copy: its heading, its pieces with a
// preview each, the order of pictures and the sound of each piece.
class Game1DialogImages : public QDialog
{
    Q_OBJECT

public:
    Game1DialogImages(const Game1Choice &item, const QDir &folder, QWidget *parent);
    ~Game1DialogImages() override;

    Game1Choice choice() const;

    void appendTableRow();
    void refreshRowPreview(int row);
    void appendImages(const QStringList &paths);
    QString pickSound();
    QStringList pickImages();
    static QPixmap textPixmap(const QString &text);

    Ui::Game1DialogImages *form() const { return ui; }
    QTableView *tableView() const { return table; }
    Game1DialogImagesModel *tableModel() const { return model; }

    QPixmap upArrow;
    QPixmap downArrow;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void on_btnNew_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_text_textChanged(const QString &text);
    void on_btnHeaderAdd_clicked();
    void on_btnHeaderReset_clicked();
    void rowDelete();
    void rowSound();
    void rowUp();
    void rowDw();

private:
    void updateColumnWidths();
    int senderRow() const;
    // The picture of a part scaled to the preview height; null when it does
    // not load.
    QPixmap partPicture(int row) const;

    Ui::Game1DialogImages *ui;
    Game1DialogImagesModel *model = nullptr;
    QTableView *table = nullptr;
    Game1Choice item;
    QDir folder;
};

} // namespace vq

#endif
