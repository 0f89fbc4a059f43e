#ifndef VQ_TEXT2IMAGE_H
#define VQ_TEXT2IMAGE_H

#include "editors/HtmlEditJavaScriptObject.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

class QTimer;
class QWebFrame;
class QWebView;

namespace Ui {
class Text2Image;
}

namespace vq {

class Text2ImageW;

// "Vykreslení MathML": lays an answer box's formula out in an off-screen web
// page with MathJax, trims it into a picture that fits the rendering box (the
// font size steps down until it does) and lets the author choose the font,
// the size and the picture's place in the box. The caller reads mathml and
// resultText() after an accepted run.
class Text2Image : public QDialog
{
    Q_OBJECT

public:
    Text2Image(int *defaultSize, int fontPixelSize, const QString &fontFamily, int boxWidth, int boxHeight,
               double relX, double relY, const QString &mathml, QWidget *parent = nullptr);
    ~Text2Image() override;

    // "x,y,size,family,PNG in base64" of the preview's picture; empty when
    // there is none.
    QString resultText() const;
    // 0 idle, 1 waiting for MathJax, 2 MathJax done, 3 ready to render.
    int layoutState() const { return state; }
    Text2ImageW *previewWidget() const { return preview; }
    // The off-screen page of the current layout.
    QWebFrame *pageFrame() const { return frame; }

    // A trimmed text that begins with "<math" and ends with "</math>" (any
    // letter case) and whose attribute list after "<math" parses.
    static bool isMathML(const QString &text);
    // The rendering text taken apart: the picture's rectangle in the rendering
    // box, with the font size and family; a null rectangle, size -1 and no
    // family when the text is not one (too long, too few fields, bad
    // numbers, a damaged or oversized picture).
    static QRect parseResultText(int *fontPixelSize, QString *fontFamily, const QString &text);
    // The picture of a rendering text with its position (at least 0); a null
    // image, x and y untouched, when the text is not one.
    static QImage resultImage(int *x, int *y, const QString &text);
    // The font family in a field of the rendering text: "\" as "\\", "|" as
    // "\v", "," as "\c".
    static QString &escapeField(QString &text);
    static QString &unescapeField(QString &text);

    // The process-wide family last chosen with OK; "Arial" until then.
    static QString lastFontFamily;

    Ui::Text2Image *ui = nullptr;
    QString mathml;

public slots:
    void slot_initHtml();
    void slot_statusBarMessage();
    void slot_afterMathJax();
    void slot_render();
    void slot_wf_javaScriptWindowObjectCleared();
    void on_butEditMathML_clicked();
    void on_butOK_clicked();

private:
    void showError(bool tooSmall);

    QWebView *webView = nullptr;
    QWebFrame *frame = nullptr;
    HtmlEditJavaScriptObject bridge;
    int state = 0;
    int *defaultSize = nullptr;
    Text2ImageW *preview = nullptr;
    // MathJax set up without progress messages may never write the status
    // bar: while it works the page is also looked at on this beat.
    QTimer *mathJaxPoll = nullptr;
};

} // namespace vq

#endif
