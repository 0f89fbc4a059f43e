#ifndef VQ_TMPL23DIALOG_H
#define VQ_TMPL23DIALOG_H

#include "templates/tmpl23/Tmpl23Choice.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QString>

class QLineEdit;
class QTableView;
class QXmlStreamReader;

namespace Ui {
class Tmpl23Dialog;
}

namespace vq {

class GameHeaderDialog;
class Tmpl23DialogModel;

// The configurator of template 23 (blinking text): the mode and the rules
// for drawing answers, the display style, fonts, colours and pictures, the
// answer boxes, the five speeds and the levels with their cards. OK writes
// "tmpl23_config.xml" whole; a file that cannot be written keeps the
// dialog open. A file that could be read only in part is kept beside the
// new one under a free name before it is first written over.
class Tmpl23Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl23Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl23Dialog() override;

    // --- the configuration file (Tmpl23DialogConfig.cpp)
    QString configXml();
    // True when the whole file was written.
    bool saveConfig();
    // What keeps the pupil from playing the levels, or an empty text.
    QString missingContent() const;
    void loadConfig();
    void readElements(QXmlStreamReader &reader, const QString &parentName);
    void skipElement(QXmlStreamReader &reader, const QString &name);
    QString headerXml() const;
    QString styleValue() const;
    void setStyleValue(const QString &value);
    QString alignValue() const;
    void setAlignValue(const QString &value);
    void setBgColor(const QColor &color);
    void padBoxes();
    void showBoxes();

    // The level editor for level row; true when the author accepted it.
    bool rowEdit(int row);
    void addLevelRow();
    // Appends a level with its table row, as an accepted level editor does.
    void addLevel(const Tmpl23Choice &level);
    void fitPreviewColumn();

    // What the dialog holds, for its callers' checks.
    const QList<Tmpl23Choice> &levels() const { return choices; }
    const QList<Tmpl23Box> &answerBoxes() const { return boxes; }
    Tmpl23DialogModel *model() const { return levelModel; }
    GameHeaderDialog *header() const { return headerDialog; }
    QColor backgroundColor() const { return bgColor; }
    // The file was read only up to a fault (or not at all): the original is
    // kept under backupName (beside it) before it is first written over.
    bool readOnlyInPart() const { return partial; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    void on_btnHeader_clicked();
    void on_btnAdd_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgColor_clicked();
    void on_btnBgReset_clicked();
    void on_btnNextAdd_clicked();
    void on_btnNextReset_clicked();
    void on_btnBoxBg1_clicked();
    void on_btnBoxBgAdd1_clicked();
    void on_btnBoxBgReset1_clicked();
    void on_btnBoxBg2_clicked();
    void on_btnBoxBgAdd2_clicked();
    void on_btnBoxBgReset2_clicked();
    void on_btnBoxBg3_clicked();
    void on_btnBoxBgAdd3_clicked();
    void on_btnBoxBgReset3_clicked();
    void on_btnBoxBg4_clicked();
    void on_btnBoxBgAdd4_clicked();
    void on_btnBoxBgReset4_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnFinalImageReset_clicked();
    void on_btnFontColor_clicked();
    void on_btnFontBoxesColor_clicked();
    void on_btnOk_clicked();
    void on_rbMemory_toggled(bool memory);
    void on_cbKeepCards_toggled(bool keep);
    void rowDelete();
    void rowEdit();
    void on_cbStyle_currentIndexChanged(int index);
    void on_cbRandom_toggled();
    void on_cbCombine_toggled(bool combine);

private:
    void chooseImage(QLineEdit *field, const QString &title);
    void chooseBoxColor(int box);
    // Levels that do not suit the current "Kombinovat" setting: their rows
    // light red, the others white.
    void markUnsuitableLevels();
    bool keepOriginalFile();
    int senderRow() const;

    Ui::Tmpl23Dialog *ui = nullptr;
    GameHeaderDialog *headerDialog = nullptr;
    QString pageFile;
    bool loaded = false;
    HelpContext helpContext;
    QString configPath;
    QDir exerciseDir;
    QTableView *tableView = nullptr;
    Tmpl23DialogModel *levelModel = nullptr;
    QColor bgColor;
    QColor fontColor;
    QColor fontBoxesColor;
    QList<Tmpl23Choice> choices;
    QList<Tmpl23Box> boxes;
    // Reading met a fault: what was read is not the whole file.
    bool partial = false;
    // Where the original of such a file is kept, and whether it is.
    QString backupName;
    bool originalKept = false;
};

} // namespace vq

#endif
