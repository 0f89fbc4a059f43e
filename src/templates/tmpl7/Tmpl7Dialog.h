#ifndef VQ_TMPL7DIALOG_H
#define VQ_TMPL7DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QMenu>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace vq {

class Tmpl7Card;
class Tmpl7Model;
class Tmpl7Pair;
class Tmpl7TableView;

// The configurator of template 7 (memory cards): background, back side and
// centre card, header and task, help text, display time, board size and
// inverse mode, and the list of card pairs shown as thumbnails in a table of
// two columns. It reads "tmpl7_sample.xml" of the exercise folder when the
// file exists and writes it whole on "Náhled" and "Ok".
class Tmpl7Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl7Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl7Dialog() override;

    // The whole configuration file for the current widgets, colours, fonts
    // and pairs.
    QString buildXml() const;
    // " fixed_image=\"...\"" on the boards "3 x 3", "4 x 4" and "5 x 5"
    // when a centre card is named, otherwise empty.
    QString fixedImageAttribute() const;
    // Writes the file whole; a failure is reported to the user and gives false.
    bool writeConfig();
    // Fills the dialog from the file; problems are reported, what was read stays.
    void readConfig();

    void clearPairs();
    void refreshTable();
    void showCardThumbnail(int row, int column, Tmpl7Card *card);
    // The card drawn at 320 x 320 pixels, as its thumbnail shows it.
    QPixmap cardPicture(const Tmpl7Card *card) const;
    // The same for the cards of an exercise folder (given by its path).
    static QPixmap cardPictureIn(const QString &folderPath, const Tmpl7Card *card);
    // The card's background with its picture centred, side x side pixels,
    // without its text.
    static QPixmap cardFaceIn(const QString &folderPath, const Tmpl7Card *card, int side);
    // Called by the table after its own press handling.
    void tablePressed(QMouseEvent *event);

    // The board sizes in the order the file lists them.
    static QStringList boardSizes();

    // The widgets, built in code with the object names the slots connect by.
    struct Ui {
        QLineEdit *bgImg = nullptr;
        QPushButton *selBgImg = nullptr;
        QToolButton *clearBgImg = nullptr;
        QPushButton *selBgCol = nullptr;
        QComboBox *defaultCount = nullptr;
        QCheckBox *invMode = nullptr;
        QLineEdit *revImg = nullptr;
        QPushButton *selRevImg = nullptr;
        QToolButton *clearRevImg = nullptr;
        QPushButton *selRevCol = nullptr;
        QLineEdit *fixedImg = nullptr;
        QPushButton *selFixedImg = nullptr;
        QToolButton *clearFixedImg = nullptr;
        QPushButton *selFixedCol = nullptr;
        QLineEdit *hdrText = nullptr;
        QPushButton *selHdrFont = nullptr;
        QPushButton *selHdrCol = nullptr;
        QLineEdit *todoText = nullptr;
        QPushButton *selTodoFont = nullptr;
        QPushButton *selTodoCol = nullptr;
        QLineEdit *help = nullptr;
        QSlider *slDelay = nullptr;
        QLabel *lbDelay = nullptr;
        QVBoxLayout *verticalLayoutForTableView = nullptr;
        QPushButton *addButton = nullptr;
        QPushButton *delButton = nullptr;
        QPushButton *editAllButton = nullptr;
        QToolButton *keybButton = nullptr;
        QPushButton *prevButton = nullptr;
        QPushButton *saveButton = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;
    Tmpl7TableView *view = nullptr;
    Tmpl7Pair *pairs = nullptr;
    int pairCount = 0;
    QColor bgColor;
    QColor backColor;
    QFont hdrFont;
    QColor hdrColor;
    QFont todoFont;
    QColor todoColor;
    QMenu contextMenu;

public slots:
    void slot_actionEnterCard();
    void slot_actionDeleteRow();

protected:
    bool event(QEvent *event) override;

private slots:
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selRevImg_clicked();
    void on_clearRevImg_clicked();
    void on_selRevCol_clicked();
    void on_selFixedImg_clicked();
    void on_clearFixedImg_clicked();
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_defaultCount_currentTextChanged(const QString &text);
    void on_slDelay_valueChanged(int value);
    void on_addButton_clicked();
    void on_editAllButton_clicked();
    void on_prevButton_clicked();
    void on_saveButton_clicked();

private:
    void chooseImage(QLineEdit *field, const QString &title);
    void chooseColor(QColor &color, QPushButton *button, const QString &title);
    // A card picture's file through the title folder: empty when the name
    // leads outside it.
    static QString cardFilePath(const QString &folderPath, const QString &relative);

    HelpContext help;
    QDir exerciseDir;
    QString folderPath;
    QString pageFile;
    QString configPath;
    Tmpl7Model *model = nullptr;
    QAction *actionEnterCard = nullptr;
    QAction *actionDeleteRow = nullptr;
    int clickedRow = -1;
    int clickedColumn = -1;
};

} // namespace vq

#endif
