#ifndef VQ_IMAGEMAPDIALOGTEXTFIELD_H
#define VQ_IMAGEMAPDIALOGTEXTFIELD_H

#include <QGraphicsProxyWidget>
#include <QString>

class QMenu;
class QStringList;

namespace vq {

class LineEditBG;

// The line edit laid over an answer box while "Správné odpovědi" is checked:
// it shows and stores the box's text (entry 0 of its texts, escaped), is laid
// out at the view's resolution and scaled back over the box, and its context
// menu "MathML" turns the text into a formula rendered into a picture
// (entry 1).
class ImageMapDialogTextField : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    // dialog is the editor, an ImageMapDialog when the default font size is
    // to be shared with it; texts is the box's list in its region node.
    ImageMapDialogTextField(QWidget *dialog, int x, int y, int width, int height, QStringList *texts);
    ~ImageMapDialogTextField() override;

    void fitToView();
    bool checkSize();
    LineEditBG *edit() const { return lineEdit; }

public slots:
    void slot_lineEdit_textChanged(const QString &text);
    void slot_math();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QWidget *dialog = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 1;
    QStringList *texts = nullptr;
    LineEditBG *lineEdit = nullptr;
    QMenu *menu = nullptr;
    // The default font size when the editor gives none.
    int ownDefaultSize = 30;
};

} // namespace vq

#endif
