#ifndef VQ_TMPL8DIALOG_H
#define VQ_TMPL8DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace vq {

class Tmpl8Model;

// "Konfigurátor cvičení s kontejnery": the configurator of template 8, in
// which the pupil sorts items into containers. It reads "sample.xml" of the
// exercise folder when it is made and writes it on "OK" and "Náhled".
class Tmpl8Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl8Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl8Dialog() override;

    // The whole configuration file for the dialog's state.
    QString configText();
    // Writes "sample.xml" whole; false (after a message) when it cannot.
    bool saveConfig();
    void loadConfig(const QString &path);
    QString configPath() const;
    // What keeps the pupil from finishing: no container, or no item that
    // belongs to one; empty when the exercise can be finished.
    QString missingContent() const;

    Tmpl8Model *containersModel() const { return contModel; }
    Tmpl8Model *itemsTableModel() const { return itemsModel; }
    QColor backgroundColor() const { return bgColor; }
    QColor headerColor() const { return hdrColor; }
    QColor taskColor() const { return todoColor; }
    QFont headerFont() const { return hdrFont; }
    QFont taskFont() const { return todoFont; }

    // The generated interface.
    QLineEdit *bgImg = nullptr;
    QPushButton *selBgImg = nullptr;
    QPushButton *clearBgImg = nullptr;
    QPushButton *selBgCol = nullptr;
    QComboBox *selMode = nullptr;
    QLineEdit *hdrText = nullptr;
    QPushButton *selHdrFont = nullptr;
    QPushButton *selHdrCol = nullptr;
    QLineEdit *todoText = nullptr;
    QPushButton *selTodoFont = nullptr;
    QPushButton *selTodoCol = nullptr;
    QPushButton *addCont = nullptr;
    QComboBox *contMode = nullptr;
    QComboBox *showDropArea = nullptr;
    QPushButton *selAllContFont = nullptr;
    QPushButton *selAllContCol = nullptr;
    QPushButton *placeBoxes = nullptr;
    QTableView *contsTableView = nullptr;
    QPushButton *addItem = nullptr;
    QPushButton *selAllItemsFont = nullptr;
    QPushButton *selAllItemsCol = nullptr;
    QTableView *itemsTableView = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *saveButton = nullptr;

public slots:
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selAllContFont_clicked();
    void on_selAllContCol_clicked();
    void on_placeBoxes_clicked();
    void on_selAllItemsFont_clicked();
    void on_selAllItemsCol_clicked();
    void on_saveButton_clicked();
    void on_prevButton_clicked();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void setFontForAll(Tmpl8Model *model, const QString &question);
    void setColorForAll(Tmpl8Model *model, QColor &last, QPushButton *button, const QString &question);
    void chooseColor(QColor &color, QPushButton *button, bool withAlpha);

    HelpContext helpContext;
    QString pageFile;
    QDir dir;
    QColor hdrColor;
    QFont hdrFont;
    QColor todoColor;
    QFont todoFont;
    QColor bgColor;
    QColor allContColor;
    QColor allItemsColor;
    Tmpl8Model *contModel = nullptr;
    Tmpl8Model *itemsModel = nullptr;
};

} // namespace vq

#endif
