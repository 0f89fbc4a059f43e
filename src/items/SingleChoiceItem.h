#ifndef VQ_SINGLECHOICEITEM_H
#define VQ_SINGLECHOICEITEM_H

#include "items/GraphicsProxyWidgetFileItem.h"

#include <QChar>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QRgb>
#include <QString>

class QGroupBox;

namespace vq {

// A single-choice question (type "singlechoice"): one radio button left of
// each answer item that lies on the page already. The row's script lists
// the answers as "id:mark" entries separated by "#", the mark "Y" for a
// right one (101:N#102:Y#103:N); it is never run. The item does not judge:
// page scripts ask it whether the checked button is a right one, what text
// the chosen or the right answer shows, and give it a colour to underlay
// the checked button with. The checked state lives only in the buttons.
class SingleChoiceItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    SingleChoiceItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceItem() override;

    // --- the answer queries (SingleChoiceItemAnswers.cpp)
    // 'Y' when the checked button belongs to a right answer, otherwise 'N'
    // (also when none is checked).
    QChar value() const;
    // The plain text of the checked answer's page item, or of the right one
    // (the last marked right); empty when there is none or its item is not
    // a web view on the main window's page.
    QString checkedText() const;
    QString correctText() const;

    // Underlays the checked button with the colour; an invalid colour, or
    // no button checked, leaves no highlight. The highlight stays with that
    // button when another is checked later.
    void setBgCol(const QColor &colour);

    // One per accepted answer, in stored order: the row id of the answer
    // item, negated for a right answer (never 0), and its button.
    const QList<int> &answerIdList() const { return answerIds; }
    const QList<QRadioButton *> &buttonList() const { return buttons; }
    QRadioButton *highlightedButton() const { return highlighted; }
    QRgb highlightColour() const { return highlight; }

    // A pixel of the highlighted button's surroundings mixed with the
    // highlight colour: white takes the colour, black stays, grey is mixed
    // in proportion.
    static QRgb highlightPixel(QRgb pixel, QRgb colour);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The size follows from the answers.
    void setSize(int width, int height) override;
    // The question has no entries of its own (no "Vlastnosti...").
    void addMenuEntries() override;

private:
    void buildAnswers(const QString &config);
    // Index of the checked button, examined from the last; -1 when none.
    int checkedIndex() const;
    QString answerItemText(int itemId) const;
    void underlayHighlight(QImage &image) const;

    QGroupBox *box = nullptr;
    QList<int> answerIds;
    QList<QRadioButton *> buttons;
    QRgb highlight = 0;
    QPointer<QRadioButton> highlighted;
};

} // namespace vq

#endif
