#ifndef VQ_ITEMPROP_H
#define VQ_ITEMPROP_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QFile;
class QSpinBox;

namespace Ui {
class ItemProp;
}

namespace vq {

class ItemPropContent;
class MainWindow;
class RefPoint;

// The item property dialog: position, size, rotation and layer of a page
// item, and, group by group, its name, description, source, preview
// picture, poster, colours, outline, zoom, page jump, script id, snapping,
// content shift, animation and single-choice options. It only collects
// values: the caller switches on the groups of its item kind, fills them,
// runs the dialog and saves what it reads back. The only files it writes are
// copies of chosen files brought into the title's folders.
class ItemProp : public QDialog
{
    Q_OBJECT

public:
    // folder: the item kind's source folder relative to the title folder
    // ("images", "audio", "video", "ext", a web item's folder or empty);
    // lastFolder: the caller's remembered start folder of the source file
    // dialog (may be null); fileFilter: empty gives "Soubory (*.*)".
    ItemProp(int itemId, const QString &folder, QString *lastFolder, const QString &fileFilter);
    ~ItemProp() override;

    // --- groups (all hidden after construction)
    void setNameVisible(bool visible);
    void setDescVisible(bool visible);
    void setPrevImgVisible(bool visible);
    void setSrcVisible(bool visible);
    void setSelSrcVisible(bool visible);
    void setJumpVisible(bool visible);
    void setScriptIdVisible(bool visible);
    void setColorsVisible(bool visible);
    void setBgColorVisible(bool colour, bool reset);
    // true: the pen colour row reads "Barva obrysu:" and the pen width row
    // shows; false: the form's label and no pen width.
    void setOutlineVisible(bool visible);
    void setZoomVisible(bool visible);
    void setPosterVisible(bool visible);
    void setGifVisible(bool visible);
    void setSCIIVisible(bool visible);
    void hideAngle();
    // Shows the content-shift row, creating its widget on first use.
    void showContent(bool withScrollBarBoxes);
    void disablePos();
    void enableHeight();
    void setHeightEnabled() { enableHeight(); }
    void disableSrc();

    // --- position, size, rotation, layer
    int left() const;
    int top() const;
    void setLeft(int value);
    void setTop(int value);
    int itemWidth() const;
    int itemHeight() const;
    // Filling a size box never couples the other one nor moves the position.
    void setItemWidth(int value);
    void setItemHeight(int value);
    void setItemWidthMinimum(int value);
    void setItemHeightMinimum(int value);
    // The size fields under their short names (not the dialog's own size).
    int width() const { return itemWidth(); }
    int height() const { return itemHeight(); }
    void setWidth(int value) { setItemWidth(value); }
    void setHeight(int value) { setItemHeight(value); }
    void setWidthMinimum(int value) { setItemWidthMinimum(value); }
    void setHeightMinimum(int value) { setItemHeightMinimum(value); }
    int angle() const;
    void setAngle(int value);
    int layer() const;
    void setLayer(int value);
    // The point chosen on the reference-point button; 0 (top left) until
    // the user picks one.
    int refPoint() const;

    // --- name, description
    QString name() const;
    void setName(const QString &text);
    QString nameText() const { return name(); }
    void setNameText(const QString &text) { setName(text); }
    QString desc() const;
    void setDesc(const QString &text);

    // --- outline, script id, colours
    int penWidth() const;
    void setPenWidth(int width);
    // 0 unless the text is a whole number of 0 or more.
    int scriptId() const;
    // Empty for values below 1.
    void setScriptId(int id);
    QColor bgColor() const { return chosenBgColor; }
    QColor penColor() const { return chosenPenColor; }

    // --- proportions: the box "Proporcionálně" (the row's keep_aspect_ratio),
    // shown by setAspectSize; ticking it does not show it.
    bool keepAspectRatio() const;
    void setKeepAspectRatio(bool on);
    // The proportions the box keeps; fixed: ticking the box keeps them.
    void setAspectSize(const QSize &size, bool fixed);
    QSize aspectRatioSize() const { return aspectSize; }
    // The box "Neměnit velikost na 1024x768", shown by its setter: web rows
    // keep in keep_aspect_ratio whether their page keeps its own size
    // instead of the 1024 x 768 layout of exercise pages.
    bool keepsLayoutSize() const;
    void setKeepLayoutSize(bool on);
    bool noFill() const;
    void checkNoFill();

    // --- animation
    int repeatMode() const;
    int repetitions() const;
    // The count is taken only for mode 2 ("Zadat počet").
    void setRepeat(int mode, int count);
    int gifStart() const;
    void setGifStart(int index);
    int gifOnClick() const;
    void setGifOnClick(int index);

    // --- single choice over pictures
    int sciiRollout() const;
    int sciiRolloutX() const;
    int sciiRolloutY() const;
    void setSCIIRollout(int mode, int x, int y);
    bool sciiMark() const;
    void setSCIIMark(bool on);
    QColor sciiMarkOkColor() const { return okMarkColor; }
    QColor sciiMarkWrongColor() const { return wrongMarkColor; }
    void setSCIIMarkOkColor(const QColor &color);
    void setSCIIMarkWrongColor(const QColor &color);
    int sciiScriptOk() const;
    int sciiScriptWrong() const;
    void setSCIIScriptOk(int id);
    void setSCIIScriptWrong(int id);
    QStringList sciiImages() const { return sciiImageList; }
    void setSCIIImages(const QStringList &images);
    int sciiCorrect() const { return sciiCorrectIndex; }
    void setSCIICorrect(int index);

    // --- zoom: "numerator:denominator", then "&v" and "&h" as the
    // scroll-bar boxes are ticked; values outside min..max show in blue.
    QString zoom() const;
    void setZoom(const QString &zoom, double min, double max);
    // A decimal text as a reduced fraction; denominator 0 when it is not a
    // positive finite number.
    static void decimalToFraction(const QString &text, double &numerator, double &denominator);
    // numerator text / denominator text, 0 when either is invalid.
    static double fractionValue(const QString &numeratorText, const QString &denominatorText);

    // --- jump: -999 back through the history, -1 the previous page, else
    // the sheet ord of a page
    int jump() const;
    void setJump(int value);

    // --- snapping: accept and revoke are an action number 1 to 4,
    // optionally ":" and a script id
    void getSnap(int &mark, int &target, int &accept, int &revoke, int &acceptScript,
                 int &revokeScript) const;
    void setSnap(int mark, int target, const QString &accept, const QString &revoke);

    // --- content shift of web items
    void contentShift(int &left, int &top, bool &noHorizontalScrollBar, bool &noVerticalScrollBar);
    void setContentShift(int left, int top, bool noHorizontalScrollBar, bool noVerticalScrollBar);

    // --- source (kind 0: a file of the title's folder; 1: any readable file,
    // held open; 2: an external application's file, "ext/..." or a path
    // outside the title; 3: as 1 or an address with "://")
    void setSrc(const QString &src, int kind, const QString &folderPath);
    QString src() const;
    bool isSrcChanged() const;
    // Opens the file and holds it; false (after saying so) when it cannot be
    // read.
    bool openSrcFile(const QString &path);
    // A text page "HTML+SVG (*.html)" chosen as the picture: the chooser
    // hands over the picture rendered from it and the page's path; take
    // gives them once, true when there was such a choice.
    void setSvgTextChoice(const QString &picturePath, const QString &pagePath);
    bool takeSvgTextChoice(QString *picturePath, QString *pagePath);

    // --- preview picture: prevImg is the item's stored picture ("images/..."
    // relative to the title folder, or a ":/" resource), createdBy the
    // author of its row (which copy of the title holds its files)
    void setPrevImg(bool home, const QString &prevImg, const QString &createdBy);
    // 0 untouched (outputs left alone); 1 a resource, or no picture (empty
    // outputs); -1 a picture file of the title (stored "images/...", full
    // its path).
    int prevImg(QString &stored, QString &full) const;
    int prevImg(QString *stored, QString *full) const;

    // --- poster of web videos
    void setPoster(const QString &text);
    QString poster() const;

    // The title folder the dialog works in (ends with "/").
    static QString titleFolder();

    // The visible pages of the open title in page order, labelled as the
    // page strip labels them; the ids of the added entries.
    static QList<int> fillPageCombo(QComboBox *box);

public slots:
    void setBgColor(const QColor &color);
    void setPenColor(const QColor &color);
    void on_selPrevImg_clicked();
    void on_selSrc_clicked();
    void on_rbJmpPgOrd_toggled(bool checked);
    void on_butBgColor_clicked();
    void on_butBgColorReset_clicked();
    void on_butPenColor_clicked();
    void on_width_valueChanged(int w);
    void on_height_valueChanged(int h);
    void on_scriptId_textEdited(const QString &text);
    void on_zoomPercent_textEdited(const QString &text);
    void on_selPoster_clicked();
    void on_resetPoster_clicked();
    void on_snapMark_valueChanged(int mark);
    void on_cbResizeProp_toggled(bool on);
    void slot_butOK_clicked();
    void on_comboBoxRepeatMode_currentIndexChanged(int index);
    void on_src_textChanged();
    void on_butFolder_clicked();
    void zoomFractionEdited();
    void on_comboBoxSCIIRollout_currentIndexChanged(int index);
    void on_checkBoxSCIIMark_toggled(bool on);
    void on_pushButtonSCIIMarkOK_clicked();
    void on_pushButtonSCIIMarkWRONG_clicked();
    void on_pushButtonSCIIImages_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;
    // At least as large as the rows shown need, also those shown after the
    // dialog took its first size.
    void showEvent(QShowEvent *event) override;

private:
    ItemPropContent *contentWidget(bool withScrollBarBoxes);
    void closeSrcFile();
    void closePosterFile();
    // The source typed, resolved against the title's source folder when a
    // file of that name lies there (inside the title only).
    QString srcPathForOpening(const QString &text) const;
    QString baseFolder() const;
    void setSizeQuietly(QSpinBox *box, int value);

    QColor okMarkColor;
    QColor wrongMarkColor;
    Ui::ItemProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
    QString folder;
    QString *lastFolder = nullptr;
    QString fileFilter;
    MainWindow *mainWindow = nullptr;
    QList<int> pageIds;
    bool prevImgChosen = false;
    bool srcChosen = false;
    QString initialPrevImg;
    QString shownSrc;
    QString initialSrc;
    QString initialFolder;
    QColor chosenBgColor;
    QColor chosenPenColor;
    QSize aspectSize = QSize(-1, -1);
    bool aspectFixed = false;
    bool sizeGuard = false;
    QColor scriptIdTextColor;
    QColor numeratorTextColor;
    QColor denominatorTextColor;
    QColor percentTextColor;
    double zoomMin = 0.0;
    double zoomMax = 0.0;
    QString penLabelText;
    QFile *posterFile = nullptr;
    QFile *srcFile = nullptr;
    QStringList sciiImageList;
    int sciiCorrectIndex = 0;
    int srcKind = 0;
    RefPoint *refPointButton = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
    QString srcFolderPath;
    ItemPropContent *content = nullptr;
    int jumpValue = -8;
    QString svgTextPicture;
    QString svgTextPage;
    // The external application's file as the chooser gave it ("ext/..." or
    // a path outside the title), while the field shows it.
    QString chosenExtSrc;
};

} // namespace vq

#endif
