#ifndef VQ_INSIMGSET_H
#define VQ_INSIMGSET_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStringList>

class QCheckBox;
class QGraphicsScene;
class QGraphicsView;
class QGraphicsWebView;
class QTabWidget;
class QToolButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vq {

class InsImgSetPic;
class TransformHandles;

// "Sbírka s popisky": a set of pictures laid out in rows on the active page,
// each with an optional caption under it, by the automatic flow ("Automaticky")
// or moved and sized one by one ("Ručně"). OK brings the pictures into the
// title and inserts per picture an image row and, with a caption, a text row
// with the caption's HTML, the two joined in a group.
class InsImgSet : public QDialog
{
    Q_OBJECT

public:
    InsImgSet(QWidget *parent, const QStringList &files);
    ~InsImgSet() override;

    // A last-rendered position or size that no position or size equals, so
    // that the first render draws everything.
    static constexpr int neverRendered = -2147483647 - 1;

    // One picture of the set, in page units.
    struct Picture {
        QString path;
        int origWidth = 0;
        int origHeight = 0;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        QString legend;
        int captionHeight = 0;
        QPixmap preview;
        InsImgSetPic *item = nullptr;
        QGraphicsWebView *captionView = nullptr;
        // The caption as the web engine serialised it: what OK stores.
        QString html;
        // What was rendered last; render redoes only what changed.
        int lastLeft = neverRendered;
        int lastTop = 0;
        int lastWidth = neverRendered;
        int lastHeight = 0;
        QString lastLegend;
        QFont lastFont;
    };
    static const int notPlaced = -2147483647;

    // min(size / 32 + 1, 20).
    static int gapFor(int size);
    // The picture's size on the page from the requested and maximal box;
    // never enlarged.
    static void computeSize(Picture &picture, int rw, int rh, int mw, int mh, const QFont &font);
    // Places the picture at the layout cursor; false when it does not fit.
    static bool place(Picture &picture, int &cursorX, int &cursorY, int &rowHeight, int pageWidth,
                      int pageHeight, int gapH, int gapV);
    // The script that centres the selection and gives it the font family;
    // the family is a quoted script string, whatever characters it holds.
    static QString fontNameScript(const QString &family);
    // The picture-count label: "1 obrázek", "%1 obrázky" (2 to 4), "%1 obrázků".
    static QString countText(int n);

    int pictureCount() const { return pictures.size(); }
    const Picture &picture(int index) const { return pictures.at(index); }
    // The order in which the automatic flow places the pictures (indexes).
    const QList<int> &layoutOrder() const { return flowOrder; }
    // True while the tab "Automaticky" is shown and "Rychlejší překreslování" is checked.
    bool fastScaling() const;
    QFont captionFont() const { return legendFont; }
    void setCaptionFont(const QFont &font);
    // Selects one picture (-1: none), as a click on it does.
    void selectPicture(int index);
    int currentPicture() const { return current; }
    // Sets the caption of a picture and lays the set out again.
    void setLegend(int index, const QString &legend);
    // Runs the layout with the spin boxes' values; true when all fit.
    bool layoutFits();

    QLabel *labelObrCnt = nullptr;
    QLabel *labelNevejdeSe = nullptr;
    QSpinBox *spinBoxRidVys = nullptr;
    QSpinBox *spinBoxRidSir = nullptr;
    QSpinBox *spinBoxMaxVys = nullptr;
    QSpinBox *spinBoxMaxSir = nullptr;
    QSpinBox *spinBoxSpaceVert = nullptr;
    QSpinBox *spinBoxSpaceHor = nullptr;
    QLineEdit *legend = nullptr;
    QTabWidget *tabWidget = nullptr;
    QCheckBox *fast = nullptr;
    QSpinBox *spinBoxPosX = nullptr;
    QSpinBox *spinBoxPosY = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QPushButton *selFont = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QGraphicsView *graphicsView = nullptr;

public slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void on_legend_textEdited(const QString &text);
    void on_selFont_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_spinBoxPosX_valueChanged(int value);
    void on_spinBoxPosY_valueChanged(int value);
    void on_spinBoxWidth_valueChanged(int value);
    void on_spinBoxHeight_valueChanged(int value);
    void upd();
    void scaleGV();
    void updRidSir(int value);
    void updRidVys(int value);
    void updMaxSir(int value);
    void updMaxVys(int value);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool layoutPass(int rw, int rh, int mw, int mh, int gapH, int gapV);
    bool fitsWith(int w, int h);
    void addPicture(const QString &file, const QImage &image);
    void initialSearch();
    int searchPass(bool byHeight, double aspect, int start, int &w, int &h);
    void render(Picture &picture);
    void buildCaption(Picture &picture);
    void selectionChanged();
    void syncManualFields();
    void createHandles();
    void removeHandles();
    void updateHandles();
    void pictureMoved(int index);
    void pictureScaled(int index);
    void manualSize(bool widthLeads, int value);

    int pageWidth = 0;
    int pageHeight = 0;
    QGraphicsScene *scene = nullptr;
    QList<Picture> pictures;   // in the order of the files: the order of insertion
    QList<int> flowOrder;
    int maxOrigWidth = 0;
    int maxOrigHeight = 0;
    int gapOverrideH = -1;
    int gapOverrideV = -1;
    QFont legendFont;
    int current = -1;
    TransformHandles *handles = nullptr;
    bool syncing = false;
    bool sizeAdjusted = false;
    QRect screenRect;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/insimg.html#imgset")};
};

} // namespace vq

#endif
