#ifndef VQ_DRAGANDDROPDIALOG2_H
#define VQ_DRAGANDDROPDIALOG2_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QJsonValue>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class QSpinBox;

namespace Ui {
class DragAndDropDialog2;
}

namespace vq {

class DragAndDropDialogAnswerButton;
class DragAndDropDialogPosition;
class FileItem;
class ImageMapRegion;

// The generator of a drag-and-drop exercise over a picture with an image
// map: one field (tab) per region's detail item, the answer pictures in a
// grid, the items that evaluate and show the result. The whole
// configuration is kept in the script of the picture item, from which the
// dialog reads it back. Ids are item ids of the open title, -1 for none;
// rectangles have inclusive right and bottom, null for none.
class DragAndDropDialog2 : public QDialog
{
    Q_OBJECT

public:
    struct Field {
        int detailId = -1;
        QList<int> selected;          // accepted answers, each at most once
        int correctId = -1;
        int wrongId = -1;
        QRect highlight;
        QSpinBox *answerFieldBox = nullptr;  // on the field's tab page; shared by copies
        int scrDetailId = -1;
        int scrDropId = -1;
    };

    struct Answer {
        int id = -1;
        QPixmap picture;
        DragAndDropDialogAnswerButton *button = nullptr;
        QList<int> copies;
        QString cardList;
        QList<int> details;
    };

    explicit DragAndDropDialog2(QWidget *parent = nullptr);
    ~DragAndDropDialog2() override;

    // --- fields and answers (DragAndDropDialog2Fields.cpp)
    // A field at the end for the item of that id, or with fromRegion for the
    // item cut from the image-map region of that id.
    void addField(int id, bool fromRegion);
    // A tab at the end for an existing record, with its own answer-field box.
    void addFieldTab(const Field &field);
    // Labels 1, 2, ... per run of fields with the same detail item; runs of
    // several fields get letters (2a, 2b).
    void renumberTabs();
    // Lays the answer buttons out again when the column count changed.
    void relayoutAnswers();
    // Adds the item as an answer unless it is one already.
    void addAnswer(const FileItem &item);

    // --- the picture and the stored configuration (DragAndDropDialog2Config.cpp)
    // True when the text is a stored configuration ("var cfg = " ... "}")
    // and was read into the dialog; false leaves the dialog unchanged. The
    // text is only parsed, never run.
    bool readConfiguration(const QString &text);
    // The item id in a configuration value (a "q.itemId(n)" string, or with
    // idsAsNumbers a plain number); -1 when there is none or, with a required
    // type, when the item is missing, of another type or on another page
    // (each shown in a "Chyba konfigurace" box).
    int resolveConfigId(const QJsonValue &value, bool idsAsNumbers, const QString &requiredType);
    // Rebuilds the tabs in the order of the picture's regions (ord).
    void reorderFieldsByRegions();
    // The configuration text of the dialog state.
    QString configurationText() const;
    // Stores the configuration in the picture's script and removes the item
    // of an older configuration's "scr_limit".
    void writeConfiguration();
    // "q.itemId(n)": an item id as it stands in generated scripts.
    static QString itemIdRef(int id);

    // --- the page items of the exercise (DragAndDropDialog2Items.cpp)
    // A hidden 32 x 32 script item running the text, at cell (column, row)
    // of the active page, written to the title only; its id, -1 when none.
    int createScriptItem(const QString &text, int column, int row);
    // Makes the item a card: snapping onto fields, not movable by the
    // author's drag handling, no script; the updated row.
    FileItem prepareDraggable(int id, int snapMark, bool visible);
    // With "Vysekat pole podle barvy": for every field a rectangle of the
    // field colour over the area of that colour painted in the picture
    // inside the field's highlight, which becomes the field's answer field.
    void autoMakeFields();

    // --- the shared scripts (DragAndDropDialog2Scripts.cpp). Each returns
    // the id of its script item (-1: none); without regenerate an existing
    // item is returned unchanged, else its text is written anew.
    int generateDetailScript(bool regenerate);
    int generateClickScript(bool regenerate);
    int generateDecksScript(bool regenerate);
    int generateDragScript(bool regenerate);
    int generateDropScript(bool regenerate);
    int generateReloadScript(bool regenerate);

    // --- the generation run (DragAndDropDialog2Generate.cpp)
    // Writes the whole exercise and last the configuration; false, with
    // nothing changed, when the evaluation or back item does not exist.
    bool generate();

    QList<Answer> answers;
    QList<Field> fields;
    int answerColumns = -1;
    int imageMapId = -1;
    int baseLayer = -1;
    QRect detailArea;
    int scrDetailId = -1;
    int scrLimitId = -1;
    int scrReloadId = -1;
    int scrClickId = -1;
    int scrDragId = -1;
    int scrDropId = -1;
    int scrDecksId = -1;
    int highlightId = -1;
    int fieldRectId = -1;
    QColor fieldColor;
    DragAndDropDialogPosition *positionDialog = nullptr;
    int markedItemId = -1;
    bool markedItemState = false;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnSelImageMap_clicked();
    void on_btnSelAnswers_clicked();
    void slot_answer_clicked();
    void slot_answer_deleted();
    void slot_cloneTab();
    void slot_showField();
    void slot_resultFieldSelect_clicked();
    void slot_tabClosed(int index);
    void on_twLevels_currentChanged(int index);
    void on_cbAutoMakeFields_toggled(bool checked);
    void on_btnEvalIdSel_clicked();
    void on_btnBackIdSel_clicked();
    void on_btnCorrectIdSel_clicked();
    void on_btnWrongIdSel_clicked();
    void on_btnDetailPosSet_clicked();
    void slot_detailPos_accepted();
    void on_btnFieldColor_clicked();
    void slot_fieldColorSelect(const QColor &color);
    void on_btnCancel_clicked();
    void on_btnOk_clicked();

private:
    // The tab page of a field with its preview of the item (null: none asked
    // for) and its answer-field box.
    QWidget *makeFieldPage(const FileItem *item, int shownId, bool idBoxEnabled, QSpinBox *answerFieldBox);
    QSpinBox *newAnswerFieldBox();
    void pickSelectedId(QSpinBox *target);
    void takeFieldColor(const QColor &color);
    void warnConfiguration(const QString &text);
    // The value of the field's answer-field box, -1 without one.
    static int answerFieldIdOf(const Field &field);
    // The answer fields of all fields as "q.itemId(a),q.itemId(b)".
    QString fieldListText() const;
    // The text into the script item of member (written anew), or a new item
    // at the cell, then named; the member afterwards.
    int storeGeneratedScript(int &member, const QString &text, int column, int row, const QString &name);
    // The factor from the first answer to the first answer field; 1 when a
    // size is missing or 0, so that the scripts hold a finite number.
    double firstAnswerScale(bool &readable) const;
    void writeAnswerScripts();
    int makeFrameRect();
    QString detailItemsTable() const;
    QString detailAnswersTable();
    void fitDetail(FileItem &detail);
    void generateField(int k, const FileItem &correctTemplate, const FileItem &wrongTemplate,
                       QList<ImageMapRegion> &regions, QList<int> &handledRegions, QString &evalText,
                       QString &backText);
    void placeMark(int markId, const FileItem &fieldRow);
    int markFor(int currentId, int k, const FileItem &templateRow);

    Ui::DragAndDropDialog2 *ui;
    HelpContext help;
};

// The picture of an item's file in the title folder (by its home flag);
// null when the source lies outside the title or cannot be loaded.
QPixmap titleItemPicture(const FileItem &item);

} // namespace vq

#endif
