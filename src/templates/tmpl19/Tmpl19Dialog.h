#ifndef VQ_TMPL19DIALOG_H
#define VQ_TMPL19DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QPixmap>

class QTableView;

namespace Ui {
class Tmpl19Dialog;
}

namespace vq {

struct Tmpl19Question;
class Tmpl19DialogModel;

// "Konfigurátor šibenice": the configurator of template 19, the hangman
// game. It reads "tmpl19_sample.xml" of the exercise folder when it is made
// and writes it on "Náhled" and "OK".
class Tmpl19Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl19Dialog(const QDir &exerciseDir, const QString &pageFile, QWidget *parent);
    ~Tmpl19Dialog() override;

    // The whole configuration file for the dialog's state.
    QString configXml() const;
    // What keeps the pupil from guessing: no word, or an answer without a
    // letter (row gets its row); empty when every word can be guessed.
    QString missingContent(int *row) const;
    // Writes the file whole; false (after its message) when it cannot.
    bool saveConfig();
    void loadConfig();
    QString configFilePath() const { return configPath; }
    const QList<Tmpl19Question *> &questionList() const { return questions; }
    QColor backgroundColor() const { return bgColor; }
    QFont headerFontValue() const { return headerFont; }
    QFont todoFontValue() const { return todoFont; }

public slots:
    void on_selBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_newQuestButton_clicked();
    void on_prevButton_clicked();
    void on_saveButton_clicked();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void slot_vsbRangeChanged(int min, int max);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setBgColor(const QColor &color);
    void setHeaderColor(const QColor &color);
    void setTodoColor(const QColor &color);
    void addRowWidgets(int row);
    void revealRow(int row);
    int senderRow() const;

    Ui::Tmpl19Dialog *ui = nullptr;
    HelpContext helpContext;
    QDir exerciseDir;
    QString folderPath;
    QString pageFile;
    QString configPath;
    QColor bgColor;
    QFont headerFont;
    QColor headerColor;
    QFont todoFont;
    QColor todoColor;
    QTableView *table = nullptr;
    QList<Tmpl19Question *> questions;
    Tmpl19DialogModel *model = nullptr;
    QString imageCaption;
    QString imageFilter;
    QPixmap arrowUp;
    QPixmap arrowDown;
    QPixmap arrowUpGrey;
    QPixmap arrowDownGrey;
};

} // namespace vq

#endif
