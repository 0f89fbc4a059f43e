#ifndef VQ_TMPL11DIALOG_H
#define VQ_TMPL11DIALOG_H

#include "templates/tmpl11/Tmpl11Category.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11Settings.h"
#include "mainwindow/HelpContext.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QSize>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vq {

class Tmpl11DialogModel;

// The quiz configurator of templates 11 and 24 (template24 set): look of
// the exercise, quiz options, the optional title page with point
// categories, and the question table. It reads "tmpl11_sample.xml" or
// "tmpl24_sample.xml" of the exercise folder when the file exists and
// writes it whole on "Náhled" and "OK" once the quiz passes its checks.
class Tmpl11Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl11Dialog(const QDir &folder, const QString &pageFile, QWidget *parent, bool template24);
    ~Tmpl11Dialog() override;

    // The whole file for the current widgets, members and questions.
    QString configXml() const;
    // The quiz-wide settings as the widgets and members hold them.
    Tmpl11Settings settings() const;
    // Checks a quiz with a title page, then writes the file whole; false
    // (after a message) when a check fails or the file cannot be written.
    bool saveConfig();
    void loadConfig();

    void setBgColor(const QColor &c);
    void setHdrColor(const QColor &c);
    void setTodoColor(const QColor &c);
    void fillAllotCount();
    void buildRow(int i);
    void scrollToRow(int i);

    struct Ui {
        QVBoxLayout *verticalLayout = nullptr;
        QLabel *label_5 = nullptr;
        QLineEdit *bgImg = nullptr;
        QPushButton *selBgImg = nullptr;
        QPushButton *clearBgImg = nullptr;
        QPushButton *selBgCol = nullptr;
        QCheckBox *cbNumerate = nullptr;
        QCheckBox *cbTime = nullptr;
        QCheckBox *cbScore = nullptr;
        QCheckBox *cbSymbols = nullptr;
        QLabel *label_4 = nullptr;
        QLineEdit *hdrText = nullptr;
        QPushButton *selHdrFont = nullptr;
        QPushButton *selHdrCol = nullptr;
        QCheckBox *cbAllot = nullptr;
        QComboBox *cbAllotCnt = nullptr;
        QLabel *label_19 = nullptr;
        QLineEdit *todoText = nullptr;
        QPushButton *selTodoFont = nullptr;
        QPushButton *selTodoCol = nullptr;
        QCheckBox *cbTwoPlayers = nullptr;
        QLabel *label_6 = nullptr;
        QCheckBox *cbRandQuest = nullptr;
        QCheckBox *cbRandAnsw = nullptr;
        QLabel *label_3 = nullptr;
        QCheckBox *cbPointsEval = nullptr;
        QCheckBox *cbTextEval = nullptr;
        QLabel *label = nullptr;
        QSpinBox *modeES5SpinBox = nullptr;
        QTableView *tableView = nullptr;
        QPushButton *newQuestButton = nullptr;
        QPushButton *selAllFonts = nullptr;
        QCheckBox *cbTitlePage = nullptr;
        QPushButton *butConfig = nullptr;
        QToolButton *keybButton = nullptr;
        QPushButton *prevButton = nullptr;
        QPushButton *saveButton = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;

    bool template24 = false;
    QDir exerciseDir;
    QString folderPath;
    QString pageFile;
    QString cfgFile;
    QColor bgColor;
    QFont hdrFont;
    QColor hdrColor;
    QFont todoFont;
    QColor todoColor;
    QTableView *table = nullptr;
    QList<Tmpl11QuestionData *> questions;
    Tmpl11DialogModel *model = nullptr;
    QString imageCaption, imageFilter, audioCaption, audioFilter, videoCaption, videoFilter;
    QPixmap upPixmap, downPixmap, upGreyPixmap, downGreyPixmap;
    QList<Tmpl11Category> categories;
    QString cardBg;
    QColor cardTextColor = QColor(0, 0, 0, 255);

    static QSize lastSize;
    static QByteArray headerState;
    static QFont allFontsLast;

public slots:
    void rowButAnswers();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void rowButSelFont();
    void rowButSelCol();
    void slot_vsbRangeChanged();
    void slot_hsbSectionResized();

private slots:
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoCol_clicked();
    void on_selHdrFont_clicked();
    void on_selTodoFont_clicked();
    void on_newQuestButton_clicked();
    void on_cbAllot_toggled(bool on);
    void on_selAllFonts_clicked();
    void on_cbTitlePage_clicked();
    void on_butConfig_clicked();
    void on_prevButton_clicked();
    void on_saveButton_clicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int senderRow() const;
    // The least width a column's heading and cells need.
    int neededWidth(int column) const;
    // Opens wide enough for every column, as far as the screen allows.
    void widenToColumns();
    // Rows whose delete buttons need another digit refit the columns.
    void refitWhenDigitsChanged(int before);

    HelpContext help;
};

} // namespace vq

#endif
