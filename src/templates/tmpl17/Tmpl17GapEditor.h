#ifndef VQ_TMPL17GAPEDITOR_H
#define VQ_TMPL17GAPEDITOR_H

#include "templates/tmpl17/Tmpl17Model.h"
#include "templates/tmpl17/Tmpl17RowDelegate.h"

#include <QDir>
#include <QMap>
#include <QObject>

class QComboBox;
class QModelIndex;
class QPushButton;
class QRegularExpression;
class QTableView;
class QTextCursor;
class QTextEdit;
class QWidget;

namespace vq {

// The gaps of an animated fill-in question, shared by the configurator and
// the wizard's question page: in the rich-text editor every gap is a link
// whose target is its number; the choices table shows the model of the gap
// under the cursor, with its animation, font and background. Gap numbers
// only grow while the editor lives, and a gap's model stays bound to its
// number when the link leaves the text.
class Tmpl17GapEditor : public QObject
{
    Q_OBJECT
public:
    struct Controls {
        QTextEdit *editor = nullptr;
        QTableView *table = nullptr;
        QComboBox *animationBox = nullptr;
        QPushButton *addButton = nullptr;
        QPushButton *bgButton = nullptr;
        QPushButton *fontButton = nullptr;
    };
    // owner is the parent of the models and of the dialogs shown.
    Tmpl17GapEditor(const Controls &controls, const QDir &exerciseDir, QWidget *owner);

    // The animation names, by number.
    static QStringList animationNames();

    // The gap under the cursor: the add button, the choice controls and the
    // table follow it; the cursor and its selection stay.
    void followCursor();
    // A new gap from the selection, or a new empty choice of the gap under
    // the cursor.
    void addChoice();
    // Every gap link, or the one under the cursor, back to plain text.
    void resetAll();
    void resetSelected();
    // Column 1 marks the right choice; column 0 deletes a row after a
    // question (the last row of a gap stays).
    void tableClicked(const QModelIndex &index);
    void chooseBackground();
    void chooseFont();
    void setAnimation(int index);

    // A gap read from a file: its link appended to html, its model made.
    Tmpl17Model *addReadGap(const QString &forValue, QString &html);

    QString questionXml() const;
    // What keeps the pupil from filling in the question (a gap in its
    // text); empty when it has one.
    QString missingContent() const;

    const QMap<int, Tmpl17Model *> &models() const { return gapModels; }
    Tmpl17Model *current() const { return currentModel; }
    int gap() const { return currentGap; }

    // Where the cursor's position lies in the editor's HTML (the editor's
    // document is rebuilt on the way).
    int cursorHtmlOffset(const QTextCursor &cursor);
    // The gap whose link holds the offset (its ends included), -1 for none.
    int gapAtHtmlOffset(int offset) const;

private:
    void showGapChoices();
    void setRowWidgets(int row);
    void setChoiceControlsEnabled(bool enabled);
    void removeGapLinks(const QRegularExpression &pattern);
    void removeRow(int row);

    Controls c;
    QDir exerciseDir;
    QWidget *owner = nullptr;
    QMap<int, Tmpl17Model *> gapModels;
    Tmpl17Model placeholderModel;
    Tmpl17Model *currentModel = nullptr;
    Tmpl17RowDelegate rowDelegate;
    int currentGap = -1;
    int gapCounter = 0;
    QString pictureDialogTitle;
    QString pictureFilter;
};

} // namespace vq

#endif
