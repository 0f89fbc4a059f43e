#ifndef VQ_TMPL2DIALOG_H
#define VQ_TMPL2DIALOG_H

#include "templates/tmpl2/Tmpl2Option.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QString>

#include <memory>

class QAction;
class QPoint;

namespace Ui {
class Tmpl2Dialog;
}

namespace vq {

// The configurator of template 2 (choices marked in a text): the author types
// the text, marks places in it (each a link to its place number) and gives
// every place its options; OK writes "tmpl2_sample.xml" into the exercise
// folder and unpacks the player there again.
class Tmpl2Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl2Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl2Dialog() override;

    // The whole "tmpl2_sample.xml" for the given settings; writes no file.
    // On failure the error text is set and the data is left as it was.
    static void buildConfig(QString &error, QByteArray &data, int mode, bool confirm,
                            const QString &editedHtml, const Tmpl2PlaceList &places,
                            const QString &workspaceImage, const QColor &workspaceColor,
                            const QFont &headerFont, const QColor &headerColor,
                            const QString &headerText, const QFont &taskFont,
                            const QColor &taskColor, const QString &taskText,
                            const QString &exerciseImage, const QColor &exerciseColor,
                            const QString &exerciseFontSize);
    // Appends the question contents of the editor's HTML (every marked place
    // a link to its place number) to out; false when the HTML is malformed.
    static bool textToQuestions(QString &out, int mode, const QString &editedHtml,
                                const Tmpl2PlaceList &places);
    // Reads a file that buildConfig wrote: the error text, empty on success.
    // Each output is written only when the file gives its value; the places
    // and the edited text are replaced once the questions are reached.
    static QString parseConfig(const QByteArray &data, int &mode, bool &confirm,
                               QString &editedText, Tmpl2PlaceList &places,
                               QString &workspaceImage, QColor &workspaceColor,
                               QFont &headerFont, QColor &headerColor, QString &headerText,
                               QFont &taskFont, QColor &taskColor, QString &taskText,
                               QString &exerciseImage, QColor &exerciseColor,
                               QString &exerciseFontSize, bool &hasPlaces);
    // The stored code of a place: "S;..." in modes 0 and 2, "T;..." in mode 1.
    static QString placeCode(int mode, const Tmpl2Place &place);
    // The first correct non-empty option text, "_" when there is none.
    static QString placeLabel(const Tmpl2Place &place);
    // The HTML of the link that marks a place in the edited text.
    static QString placeLink(int number, const Tmpl2Place &place);

    // Places only grow: a place's number is its index, the number its link names.
    Tmpl2PlaceList places;
    int placeStart = 0;
    int placeEnd = 0;
    int placeIndex = -1;
    QString placeText;
    int lastPlace = -1;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selBgExerciseImg_clicked();
    void on_clearBgExerciseImg_clicked();
    void on_selBgExerciseCol_clicked();
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_zadatButton_clicked();
    void on_zrusitButton_clicked();
    void on_mode_currentIndexChanged(int index);
    void on_saveButton_clicked();
    void on_prevButton_clicked();
    void slot_zadatMoznosti();
    void slot_zrusitMoznosti();
    void slot_generMath();
    void slot_contextMenu(const QPoint &point);
    void slot_changed();

private:
    // Sets placeStart, placeEnd, placeIndex and placeText for the document
    // range from..to (from <= to).
    void locatePlace(int from, int to);
    void setTodoColor(const QColor &color);
    // False after the failure was shown.
    bool writeConfigFile(const QString &path);
    bool writeAndUnpack();
    void selectPlaceRange();
    QString chooseImage(const QString &caption);

    std::unique_ptr<Ui::Tmpl2Dialog> ui;
    QDir exerciseDir;
    QString pageFile;
    QFont headerFont;
    QColor headerColor;
    QFont todoFont;
    QColor todoColor;
    QColor backgroundColor;
    QColor exerciseColor;
    QAction *actChange = nullptr;
    QAction *actCancel = nullptr;
    QAction *actMath = nullptr;
    QString zadatText;
    QString zrusitText;
    HelpContext help;
};

} // namespace vq

#endif
