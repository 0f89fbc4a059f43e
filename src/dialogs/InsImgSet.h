#ifndef VQ_INSIMGSET_H
#define VQ_INSIMGSET_H

#include "util/HelpContext.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QStringList>

class QCheckBox;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vq {

// "Sbírka s popisky": a set of pictures laid out in rows on the active page,
// each with an optional caption under it. OK brings the pictures into the
// title and inserts one picture row per picture and a text row per caption.
class InsImgSet : public QDialog
{
    Q_OBJECT

public:
    InsImgSet(QWidget *parent, const QStringList &files);
    ~InsImgSet() override;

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
        QGraphicsPixmapItem *item = nullptr;
        QGraphicsSimpleTextItem *caption = nullptr;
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
    // The caption's HTML as stored in the text row (the legend escaped).
    static QString captionHtml(const QString &legend, const QFont &font);

    int pictureCount() const { return pictures.size(); }
    const Picture &picture(int index) const { return pictures.at(index); }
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
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QGraphicsView *graphicsView = nullptr;

public slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void on_legend_textEdited(const QString &text);
    void upd();
    void updRidSir(int value);
    void updRidVys(int value);
    void updMaxSir(int value);
    void updMaxVys(int value);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool layoutPass(int rw, int rh, int mw, int mh, int gapH, int gapV);
    bool fitsWith(int w, int h);
    void initialSearch();
    int searchPass(bool byHeight, double aspect, int start, int &w, int &h);
    void render(Picture &picture);
    void selectionChanged();
    void scaleView();

    int pageWidth = 0;
    int pageHeight = 0;
    QGraphicsScene *scene = nullptr;
    QList<Picture> pictures;
    int maxOrigWidth = 0;
    int maxOrigHeight = 0;
    int gapOverrideH = -1;
    int gapOverrideV = -1;
    QFont captionFont;
    int current = -1;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/insimg.html#imgset")};
};

} // namespace vq

#endif
