#ifndef VQ_GAME11DIALOGCARDDIALOG_H
#define VQ_GAME11DIALOGCARDDIALOG_H

#include <QDialog>
#include <QDir>
#include <QPixmap>

namespace Ui {
class Game11DialogCardDialog;
}

namespace vq {

// The editor of one card of game 11: its picture with a preview, its
// description and its two sounds.
class Game11DialogCardDialog : public QDialog
{
    Q_OBJECT

public:
    Game11DialogCardDialog(const QDir &folder, QWidget *parent);
    ~Game11DialogCardDialog() override;

    void setSoundFlip(const QString &name);
    void setSoundClick(const QString &name);
    void setDescription(const QString &text);
    void setImage(const QString &name);
    QString soundFlip() const;
    QString soundClick() const;
    QString description() const;
    QString image() const;
    QPixmap pixmap() const { return picture; }

    Ui::Game11DialogCardDialog *form() const { return ui; }

    // A card's picture, named relative to the exercise folder, decoded only
    // when it lies inside the title and its header tells a size within the
    // picture limit; null otherwise.
    static QPixmap loadCardPicture(const QDir &folder, const QString &name);
    // The same for a card's icon in the grid, decoded at most 256 pixels wide.
    static QPixmap loadCardIcon(const QDir &folder, const QString &name);

public slots:
    void on_btnImageAdd_clicked();
    void on_btnSoundFlipAdd_clicked();
    void on_btnSoundClickAdd_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPicture(const QString &name);
    void showPreview();

    Ui::Game11DialogCardDialog *ui;
    QDir folder;
    QPixmap picture;
};

} // namespace vq

#endif
