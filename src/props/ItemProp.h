#ifndef VQ_ITEMPROP_H
#define VQ_ITEMPROP_H

#include "util/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPoint;
class QStringList;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vq {

// The item property dialog: position, size, rotation and layer of a page
// item, and, group by group, its name, description, preview picture and
// source. It only collects values: the caller fills it, runs it and saves
// what it reads back. Every widget has the object name the callers and the
// tests address it by: id, left, top, width, height, refPoint, angle, layer,
// cbResizeProp, name, desc, prevImg, selPrevImg, src, selSrc, cbNoFill,
// buttonBox.
class ItemProp : public QDialog
{
    Q_OBJECT

public:
    // folder: the item kind's source folder relative to the title folder
    // ("audio", "video", "ext", "images" or empty); lastFolder: the caller's
    // remembered start folder of the source file dialog (may be null);
    // fileFilter: empty gives "Soubory (*.*)".
    ItemProp(int itemId, const QString &folder, QString *lastFolder, const QString &fileFilter);
    ~ItemProp() override;

    // --- position, size, rotation, layer
    void setLeft(int value);
    void setTop(int value);
    void setItemWidth(int value);
    void setItemHeight(int value);
    void setWidth(int value) { setItemWidth(value); }
    void setHeight(int value) { setItemHeight(value); }
    void setAngle(int value);
    void setLayer(int value);
    int left() const;
    int top() const;
    int itemWidth() const;
    int itemHeight() const;
    // The size fields (not the dialog's own size, which QWidget::size gives).
    int width() const { return itemWidth(); }
    int height() const { return itemHeight(); }
    int angle() const;
    int layer() const;
    // The reference point chosen on the dialog, 0 (top-left) to 8.
    int refPoint() const;
    void setHeightEnabled();
    void enableHeight() { setHeightEnabled(); }
    void setItemWidthMinimum(int value);
    void setItemHeightMinimum(int value);
    void setWidthMinimum(int value) { setItemWidthMinimum(value); }
    void setHeightMinimum(int value) { setItemHeightMinimum(value); }
    void hideAngle();
    void disablePos();
    // The keep-proportions box keeps that size's ratio (shown by this call).
    void setAspectSize(const QSize &size, bool fixed);

    // --- name and description
    void setNameVisible(bool visible);
    void setName(const QString &text);
    void setNameText(const QString &text) { setName(text); }
    QString name() const;
    QString nameText() const { return name(); }
    void setDescVisible(bool visible);
    void setDesc(const QString &text);
    QString desc() const;

    // --- preview picture
    void setPrevImgVisible(bool visible);
    // prevImg: the row's picture, a path relative to the title folder that
    // begins with "images/", or a ":/" resource.
    void setPrevImg(bool home, const QString &prevImg, const QString &createdBy);
    // 0: unchanged (both outs untouched). A ":/" resource: 1, both outs the
    // entry. Otherwise relative = "images/" + entry and full = the file in the
    // title folder (its home copy in home mode): -1 when that is a file inside
    // the title's "images" folder, else 1 with both outs emptied.
    int prevImg(QString *relative, QString *full) const;

    // --- source
    void setSrcVisible(bool visible);
    void setSelSrcVisible(bool visible);
    void lockSrc();
    void disableSrc() { lockSrc(); }
    // kind 0: a file of the title's source folder; 2: an external file, stored
    // as "ext/" + a path in the title's ext folder or a path outside it.
    void setSrc(const QString &text, int kind, const QString &folderPath);
    QString src() const;
    bool isSrcChanged() const;
    // A text page "HTML+SVG (*.html)" chosen as the picture: the chooser
    // hands over the picture rendered from it and the page's path; take
    // gives them once, true when there was such a choice.
    void setSvgTextChoice(const QString &picturePath, const QString &pagePath);
    bool takeSvgTextChoice(QString *picturePath, QString *pagePath);

    bool noFill() const;
    void checkNoFill();

    // --- zoom: a fraction in zoomNumerator and zoomDenominator with its
    // percent in zoomPercent, and the scroll-bar boxes cbVertScrollbar and
    // cbHorizScrollbar
    void setZoomVisible(bool visible);
    // zoom: "numerator:denominator", then "&v" and "&h" as the boxes are
    // ticked; min and max mark values outside them in blue.
    void setZoom(const QString &zoom, double min, double max);
    // An invalid fraction gives an empty fraction part.
    QString zoom() const;
    // A decimal text as a reduced fraction; denominator 0 when it is not a
    // positive finite number.
    static void decimalToFraction(const QString &text, double &numerator, double &denominator);
    // The value of numerator text / denominator text, 0 when either is invalid.
    static double fractionValue(const QString &numeratorText, const QString &denominatorText);

    // --- colours and pen (selBgColor, selPenColor, penWidth)
    void setColorsVisible(bool visible);
    // true: the pen colour row is labelled "Barva obrysu:" and shows the pen
    // width; false: the pen width is hidden.
    void setOutlineMode(bool outline);
    void setBgColor(const QColor &color);
    QColor bgColor() const { return bg; }
    void setPenColor(const QColor &color);
    QColor penColor() const { return pen; }
    void setPenWidth(int width);
    int penWidth() const;

    // --- script id (field "scriptId")
    void setScriptIdVisible(bool visible);
    // Empty when below 1.
    void setScriptId(int id);
    // 0 when empty, not a number or negative.
    int scriptId() const;

    // --- snapping (snapMark, snapTarget, snapAccept, snapRevoke and the two
    // script fields snapAcceptScriptId, snapRevokeScriptId)
    void setSnapVisible(bool visible);
    // accept, revoke: the action number (1 based), optionally ":" and a
    // script id.
    void setSnap(int mark, int target, const QString &accept, const QString &revoke);
    // The actions as combo index + 1; the script ids -1 when not a number.
    void getSnap(int *mark, int *target, int *acceptAction, int *revokeAction, int *acceptScriptId,
                 int *revokeScriptId) const;

    // --- jump target (rbJmpHistPg, rbJmpPrevPg, rbJmpPgOrd, comboBoxPgOrd)
    void setJumpVisible(bool visible);
    // -999 the history, -1 the previous page, else a page ord.
    void setJumpTarget(int target);
    int jumpTarget() const;

    // --- animated picture (comboBoxRepeatMode, spinBoxRepetitions,
    // comboBoxGifStart, comboBoxGifOnClick; ItemPropGif.cpp)
    void setGifVisible(bool visible);
    void setGifSettings(int repeatMode, int repeatCount, int startMode, int clickPause);
    void gifSettings(int *repeatMode, int *repeatCount, int *startMode, int *clickPause) const;

    // --- single choice over pictures (comboBoxSCIIRollout, spinBoxSCIIRolloutX,
    // spinBoxSCIIRolloutY, checkBoxSCIIMark, spinBoxSCIIScriptOK,
    // spinBoxSCIIScriptWRONG, comboBoxSCIIRight, listWidgetSCIIImages;
    // ItemPropChoice.cpp)
    void setSCIIVisible(bool visible);
    void setSCIIImages(const QStringList &pictures);
    QStringList sciiImages() const;
    void setSCIIRight(int index);
    int sciiRight() const;
    void setSCIIRollout(int index, const QPoint &position);
    int sciiRollout(QPoint *position) const;
    void setSCIIMark(bool on);
    bool sciiMark() const;
    void setSCIIColours(const QColor &right, const QColor &wrong);
    QColor sciiRightColour() const { return sciiRightCol; }
    QColor sciiWrongColour() const { return sciiWrongCol; }
    void setSCIIScripts(int ok, int wrong);
    void sciiScripts(int *ok, int *wrong) const;

    // The title folder the dialog works in (ends with "/").
    static QString titleFolder();

public slots:
    void on_selPrevImg_clicked();
    void on_selSrc_clicked();
    void on_width_valueChanged(int value);
    void on_height_valueChanged(int value);
    void on_cbResizeProp_toggled(bool on);
    void slot_butOK_clicked();
    void zoomFractionEdited();
    void on_zoomPercent_textEdited(const QString &text);

private:
    void buildExtraRows();
    void buildZoomRows();
    void showSnapScripts();
    // One size box took value (it held last): the other box follows where
    // the proportions are kept (this side's and the other's share of
    // aspectSize), and position moves so that the reference point stays put:
    // by the whole change when the point is on the far edge (place 2), by
    // half of it when in the middle (place 1).
    void followSizeBox(int value, int &last, QSpinBox *other, int aspectThis, int aspectOther,
                       QSpinBox *position, int place);

    void row(int line, QLabel *label, QWidget *field, QWidget *extra = nullptr);

    QString folder;
    QString *lastFolder = nullptr;
    QString fileFilter;
    QGridLayout *grid = nullptr;
    QSpinBox *idBox = nullptr;
    QSpinBox *leftBox = nullptr;
    QSpinBox *topBox = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QSpinBox *refPointBox = nullptr;
    QLabel *angleLabel = nullptr;
    QSpinBox *angleBox = nullptr;
    QSpinBox *layerBox = nullptr;
    QCheckBox *resizePropBox = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLabel *descLabel = nullptr;
    QPlainTextEdit *descEdit = nullptr;
    QLabel *prevImgLabel = nullptr;
    QLineEdit *prevImgEdit = nullptr;
    QPushButton *selPrevImg = nullptr;
    QLabel *srcLabel = nullptr;
    QLineEdit *srcEdit = nullptr;
    QPushButton *selSrc = nullptr;
    QCheckBox *noFillBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QLabel *bgColorLabel = nullptr;
    QPushButton *selBgColor = nullptr;
    QLabel *penColorLabel = nullptr;
    QPushButton *selPenColor = nullptr;
    QLabel *penWidthLabel = nullptr;
    QSpinBox *penWidthBox = nullptr;
    QColor bg = QColor(255, 255, 255);
    QColor pen = QColor(0, 0, 0);
    bool outlineMode = false;
    QLabel *scriptIdLabel = nullptr;
    QLineEdit *scriptIdEdit = nullptr;
    QWidget *snapGroup = nullptr;
    QSpinBox *snapMark = nullptr;
    QComboBox *snapTarget = nullptr;
    QComboBox *snapAccept = nullptr;
    QComboBox *snapRevoke = nullptr;
    QLineEdit *snapAcceptScriptId = nullptr;
    QLineEdit *snapRevokeScriptId = nullptr;
    QLabel *pgOrdLabel = nullptr;
    QWidget *jumpGroup = nullptr;
    QRadioButton *rbJmpHistPg = nullptr;
    QRadioButton *rbJmpPrevPg = nullptr;
    QRadioButton *rbJmpPgOrd = nullptr;
    QComboBox *comboBoxPgOrd = nullptr;
    // The page ords behind the entries of comboBoxPgOrd.
    QList<int> jumpOrds;
    int givenJumpTarget = 0;

    QLabel *zoomLabel1 = nullptr;
    QWidget *zoomGroup = nullptr;
    QLineEdit *zoomPercent = nullptr;
    QLineEdit *zoomNumerator = nullptr;
    QLineEdit *zoomDenominator = nullptr;
    QCheckBox *cbVertScrollbar = nullptr;
    QCheckBox *cbHorizScrollbar = nullptr;
    // The fields' own text colours, to undo the error colouring.
    QColor zoomNormalColor;
    double zoomMin = 0.0;
    double zoomMax = 0.0;

    void buildGifRows();
    void buildChoiceRows();
    QLabel *sciiLabel = nullptr;
    QWidget *sciiGroup = nullptr;
    QComboBox *comboBoxSCIIRollout = nullptr;
    QSpinBox *spinBoxSCIIRolloutX = nullptr;
    QSpinBox *spinBoxSCIIRolloutY = nullptr;
    QCheckBox *checkBoxSCIIMark = nullptr;
    QSpinBox *spinBoxSCIIScriptOK = nullptr;
    QSpinBox *spinBoxSCIIScriptWRONG = nullptr;
    QComboBox *comboBoxSCIIRight = nullptr;
    QListWidget *listWidgetSCIIImages = nullptr;
    QColor sciiRightCol = QColor(Qt::green);
    QColor sciiWrongCol = QColor(Qt::red);
    QLabel *gifRepeatLabel = nullptr;
    QWidget *gifGroup = nullptr;
    QComboBox *comboBoxRepeatMode = nullptr;
    QSpinBox *spinBoxRepetitions = nullptr;
    QComboBox *comboBoxGifStart = nullptr;
    QComboBox *comboBoxGifOnClick = nullptr;

    QSize aspectSize = QSize(-1, -1);
    bool aspectFixed = false;
    bool sizeGuard = false;
    // Set while a setter fills a size box: no coupling, no position shift.
    bool quietSet = false;
    int lastWidth = 0;
    int lastHeight = 0;
    bool prevImgChosen = false;
    QString initialPrevImg;
    int srcKind = 0;
    bool srcChosen = false;
    QString initialSrc;
    QString shownSrc;
    QString initialFolder;
    QString svgTextPicture;
    QString svgTextPage;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
};

} // namespace vq

#endif
