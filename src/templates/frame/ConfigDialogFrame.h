#ifndef VQ_CONFIGDIALOGFRAME_H
#define VQ_CONFIGDIALOGFRAME_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QPixmap>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QXmlStreamReader;

namespace vq {

// The frame of the exercise configurators that share the look controls
// (background picture and colour, header, task, the two answer sounds), a
// table of rows with move and delete buttons, the preview and OK. A
// template derives from it, adds its own controls and calls
// finishConstruction at the end of its constructor.
class ConfigDialogFrame : public QDialog
{
    Q_OBJECT
public:
    ConfigDialogFrame(const QDir &folder, const QString &pageFile, const QString &configFileName,
                      const QString &helpPage, QWidget *parent);

    // The whole file into xml; false when it cannot be built.
    virtual bool toXml(QString &xml) = 0;
    // Fills the controls from configPath; true when all of it was read.
    virtual bool readConfig() = 0;
    // Writes the file whole; false (after a message) when it was not written.
    virtual bool saveConfig();

    QString configFilePath() const { return configPath; }
    QColor bgColorValue() const { return bgColor; }
    QColor hdrColorValue() const { return hdrColor; }
    QColor todoColorValue() const { return todoColor; }

public slots:
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_selSoundSrcOk_clicked();
    void on_clearSoundSrcOk_clicked();
    void on_selSoundSrcErr_clicked();
    void on_clearSoundSrcErr_clicked();
    void on_prevButton_clicked();
    void on_saveButton_clicked();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void slot_hsbSectionResized();

protected:
    bool event(QEvent *event) override;

    void setBgColor(const QColor &color);
    void setHdrColor(const QColor &color);
    void setTodoColor(const QColor &color);

    // Reads the file when it exists (else gives the sounds their default
    // names), builds the rows and disables the preview in the touch frame.
    void finishConstruction();

    // For the configurators that read their file themselves: configPath
    // read whole for their reader (readTitleXmlFile), and the reader moved
    // on to the next element of that name; false after a message ("Chyba")
    // over the dialog where the file cannot be read, is too large or nests
    // too deep, or holds no such element.
    bool openConfigForReading(QByteArray &document);
    bool findConfigElement(QXmlStreamReader &reader, const QString &name);

    // The table frame: the model, the columns' widths (restored from
    // headerState or the defaults, then remembered there).
    void initTable(QTableView *view, QByteArray &headerState, const QList<int> &defaultWidths);
    void showNewRow(int row);
    // The row a row widget acts on, from its dynamic property.
    int senderRow() const;

    // What a template's rows are.
    virtual int rowCount() const = 0;
    virtual void swapRows(int first, int second) = 0;
    // Frees the item of the row.
    virtual void removeRowItem(int row) = 0;
    virtual void setRowWidgets(int row) = 0;
    virtual void announceLayoutChange() = 0;
    // The dynamic property naming a row widget's row.
    virtual const char *rowProperty() const = 0;
    // Asked by OK before anything is written; false (after its own
    // message) keeps the dialog open.
    virtual bool confirmSave() { return true; }

    HelpContext help;
    QDir exerciseDir;
    QString folderPath;
    QString pageFile;
    QString configPath;
    QColor bgColor;
    QFont hdrFont;
    QColor hdrColor;
    QFont todoFont;
    QColor todoColor;
    QString pictureDialogTitle;
    QString pictureFilter;
    QString soundDialogTitle;
    QString soundFilter;
    QPixmap arrowUpPixmap;
    QPixmap arrowDownPixmap;

    QVBoxLayout *mainLayout = nullptr;
    QFormLayout *formLayout = nullptr;
    QHBoxLayout *bgRow = nullptr;
    QHBoxLayout *hdrRow = nullptr;
    QHBoxLayout *todoRow = nullptr;
    QHBoxLayout *soundRow = nullptr;
    QHBoxLayout *bottomRow = nullptr;
    QLabel *label_5 = nullptr;
    QLineEdit *bgImg = nullptr;
    QPushButton *selBgImg = nullptr;
    QPushButton *clearBgImg = nullptr;
    QPushButton *selBgCol = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *hdrText = nullptr;
    QPushButton *selHdrFont = nullptr;
    QPushButton *selHdrCol = nullptr;
    QLabel *label_19 = nullptr;
    QLineEdit *todoText = nullptr;
    QPushButton *selTodoFont = nullptr;
    QPushButton *selTodoCol = nullptr;
    QLabel *labelSound = nullptr;
    QLabel *soundLabel1 = nullptr;
    QLineEdit *soundSrcOk = nullptr;
    QPushButton *selSoundSrcOk = nullptr;
    QPushButton *clearSoundSrcOk = nullptr;
    QLabel *soundLabel2 = nullptr;
    QLineEdit *soundSrcErr = nullptr;
    QPushButton *selSoundSrcErr = nullptr;
    QPushButton *clearSoundSrcErr = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *saveButton = nullptr;
    QTableView *tableView = nullptr;

private:
    void chooseSound(QLineEdit *field);
    QPushButton *newResetButton(const QString &name, const QString &toolTip);
    QPushButton *newSwatchButton(const QString &name);
    QByteArray *tableHeaderState = nullptr;
};

} // namespace vq

#endif
