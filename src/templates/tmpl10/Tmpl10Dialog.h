#ifndef VQ_TMPL10DIALOG_H
#define VQ_TMPL10DIALOG_H

#include "templates/tmpl10/Tmpl10Parent.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vq {

class Tmpl10SceneEditor;

// "Konfigurátor scény": the configurator of template 10, a scene of
// 1024 x 768 pixels with a background, pictures and paths along which
// pictures travel. It hosts the scene editor and reads and writes
// "tmpl10_sample.xml".
class Tmpl10Dialog : public QDialog, public Tmpl10Parent
{
    Q_OBJECT

public:
    Tmpl10Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl10Dialog() override;

    // The whole file text; in mode "move" it clears every path's start-all
    // flag, and it stores the pictures that have no file reference yet.
    QString toXml();
    // False, after the warning, when the file could not be written.
    bool writeConfig();
    void loadConfig();

    // The mode the scene's pictures are edited for.
    QString mode() override;

    struct Ui {
        QLabel *label_5 = nullptr;
        QLineEdit *bgImg = nullptr;
        QPushButton *selBgImg = nullptr;
        QPushButton *clearBgImg = nullptr;
        QPushButton *selBgCol = nullptr;
        QLabel *label = nullptr;
        QComboBox *mode = nullptr;
        QLabel *label_4 = nullptr;
        QLineEdit *hdrText = nullptr;
        QPushButton *selHdrFont = nullptr;
        QPushButton *selHdrCol = nullptr;
        QLabel *label_19 = nullptr;
        QLineEdit *todoText = nullptr;
        QPushButton *selTodoFont = nullptr;
        QPushButton *selTodoCol = nullptr;
        QVBoxLayout *layoutGV = nullptr;
        QPushButton *newPathButton = nullptr;
        QPushButton *newImgButton = nullptr;
        QPushButton *delButton = nullptr;
        QVBoxLayout *bottomCenterLayout = nullptr;
        QToolButton *keybButton = nullptr;
        QPushButton *butZoomMinus = nullptr;
        QPushButton *butZoomPlus = nullptr;
        QPushButton *butHand = nullptr;
        QPushButton *prevButton = nullptr;
        QPushButton *saveButton = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;

    QDir exerciseDir;
    QString folderPath;
    QString pageFile;
    QString configPath;
    QColor bgColor;
    QPixmap *bgPicture = nullptr;
    QFont hdrFont;
    QColor hdrColor;
    QFont todoFont;
    QColor todoColor;

public slots:
    void on_butZoomPlus_clicked() override;
    void on_butZoomMinus_clicked() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void slot_mode_currentIndexChanged(int index);
    void on_newPathButton_clicked();
    void on_newImgButton_clicked();
    void on_delButton_clicked();
    void on_butHand_clicked();
    void on_prevButton_clicked();
    void on_saveButton_clicked();

private:
    void repaintBackground();
    void showColors();
    // Loads the background picture from the exercise folder; false when the
    // name leaves the folder or the picture does not load.
    bool loadBackground(const QString &name, bool scaleToScene);

    HelpContext help;
};

} // namespace vq

#endif
