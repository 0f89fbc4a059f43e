#ifndef VQ_SINGLECHOICEIMAGEITEM_H
#define VQ_SINGLECHOICEIMAGEITEM_H

#include "items/GraphicsProxyWidgetFileItem.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QStringList>

class QLabel;

namespace vq {

// A single-choice question with pictures (type "singlechoice", script
// "##IMAGES##..."): one of the pictures is the right one. On the page it is
// a rounded frame of the row's size; while the item is locked a press rolls
// out a strip of the pictures beside it (right, left, up, down or at a place
// of the page), and a press on one of them puts it into the frame, records
// the answer and triggers the item configured for a right or a wrong choice.
// Its widget is a bare label that only carries the item's place and size:
// the item paints the frame and the strip itself.
class SingleChoiceImageItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    SingleChoiceImageItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceImageItem() override;

    // 'Y' when the picture chosen last is the right one, else 'N' (also
    // before any choice).
    QChar value() const { return answerState == 0 ? QLatin1Char('Y') : QLatin1Char('N'); }
    // The reader chose picture index: it goes into the frame, the strip
    // rolls in, the answer is recorded, then the item configured for a
    // right or a wrong choice is triggered. An index that names no picture
    // changes nothing.
    void choosePicture(int index);

    // --- the options
    QStringList images() const { return pictures; }
    void setImages(const QStringList &list);
    int pictureCount() const { return pictures.size(); }
    int rightIndex() const { return rightPicture; }
    int rolloutMode() const { return rollout; }
    bool frameColouring() const { return markColours; }
    QColor rightColour() const { return rightFrame; }
    QColor wrongColour() const { return wrongFrame; }
    int rightItemId() const { return rightItem; }
    int wrongItemId() const { return wrongItem; }

    // --- the reader's state (never saved)
    bool isRolledOut() const { return rolledOut; }
    int hoverIndex() const { return hoveredPicture; }
    QImage chosenImage() const { return chosen; }
    // 2 not answered, 0 right, 1 wrong.
    int answer() const { return answerState; }

    // Rolls the strip out beside the frame (or at its place of the page).
    void openRollout();
    // Rolls the strip in; nothing when it is in.
    void closeRollout();

    // Reads a configuration text: the pictures, the roll-out mode (0 right,
    // 1 left, 2 at rolloutAt, 3 up, 4 down), the frame colouring, the two
    // frame colours and the two item ids; returns the right picture's index
    // (0 when no picture is marked right). What no entry sets is left as
    // the caller gave it.
    static int parseConfig(const QString &text, QStringList &pictures, int &rollout, QPoint &rolloutAt,
                           bool &markColours, QColor &rightColour, QColor &wrongColour, int &rightItem,
                           int &wrongItem);
    // The configuration text of the row's script: "##IMAGES##", each
    // picture with ":Y" (the right one) or ":N" and "#", then the roll-out
    // (0 right, 1 left, 2 "pos" x "," y, 3 up, 4 down, anything else
    // nothing), the frame colouring, the two colours and the two item ids,
    // each entry closed by "#".
    static QString configText(int rightIndex, const QStringList &pictures, int rollout, int x, int y,
                              bool markColours, const QColor &rightColour, const QColor &wrongColour,
                              int rightItem, int wrongItem);

    // The property dialog of the row (the item, when given, follows an
    // accepted dialog). True when it was accepted.
    static bool editRecord(const FileItem &row, SingleChoiceImageItem *item);
    // Writes the edited row's changes to the title (save) and to the item.
    static void applyRecord(const FileItem &row, SingleChoiceImageItem *item, bool save);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setSize(int width, int height) override;
    void postprocess() override;
    void applyProp(const FileItem &row, bool save) override;
    // Rolls the strip in, then shows the common menu.
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void addMenuEntries() override;
    // The label that carries the item's place and size.
    QLabel *placeLabel() const { return label; }

public slots:
    void editProp();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    // The cell length along the strip and the pointer's place along it.
    double cellLength() const;
    double alongStrip(const QPointF &itemPoint) const;
    // The picture a press at p on the open strip chooses; -1 for the frame's
    // cell or no cell.
    int pictureAtPress(double p) const;
    QSize rolledOutSize() const;
    // The label's place and size, which are the item's.
    void moveLabel(const QPoint &to);
    void resizeLabel(const QSize &size);
    void triggerAnswerAction();
    // A picture of the list from the title folder (kept once read); null
    // when it does not load or lies outside the folder.
    QImage stripPicture(int index);
    void readConfig(const QString &text);

    QStringList pictures;
    int rightPicture = 0;
    // Without a roll-out entry the strip opens to the right.
    int rollout = 0;
    QPoint rolloutAt;
    bool markColours = false;
    QColor rightFrame;
    QColor wrongFrame;
    int rightItem = 0;
    int wrongItem = 0;
    int answerState = 2;
    QImage chosen;
    bool rolledOut = false;
    bool hovered = false;
    int hoveredPicture = -1;
    QString folderPrefix;
    QPoint savedPos;
    QHash<QString, QImage> loaded;
    // Owned by the proxy once it is its widget.
    QLabel *label = nullptr;
};

} // namespace vq

#endif
