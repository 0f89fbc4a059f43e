#ifndef VQ_MATHMLITEM_H
#define VQ_MATHMLITEM_H

#include "items/GraphicsFilePixmapItem.h"

#include <QSize>

namespace vq {

// A MathML formula (type "mathml"): src holds the markup, brush_color the
// background and pen_color the formula's colour.
class MathMLItem : public GraphicsFilePixmapItem
{
public:
    MathMLItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~MathMLItem() override;
    // The size the formula takes when laid out at its natural size; 300 x 300
    // when the text is no readable MathML (MathMLFormulaSize.cpp).
    static QSize formulaSize(const QString &formula);

    // The formula drawn at a width (at most 1000 pixels, grown in font steps
    // until it is as wide, never shrunk) in the pen colour on the brush
    // colour; a filled formula stored for the item comes first. Markup that
    // is no MathML gives the red-on-yellow error picture
    // (MathMLFormulaSize.cpp).
    static QPixmap renderFormula(int itemId, const QString &formula, const QString &brush,
                                 const QString &pen, int width, MainWindow *window);
    // The error text shown for the markup; empty when it is readable MathML.
    static QString formulaError(const QString &formula);

    // The key of one rendering: background, "$", colour, "$", formula, the
    // colours in their normalised text form.
    static QString formulaKey(const QString &formula, const QString &brush, const QString &pen);

    // The formula picture for a width (at most 1000 pixels), kept and made
    // again only when a wider one is asked for.
    QPixmap itemPixmap(bool &pending, int width) override;
    // Never empty: the formula key.
    QString prevImg() const override;
    void addMenuEntries() override;
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, MathMLItem *item, bool save);
    static bool editRecordProp(FileItem &row, MathMLItem *item);
    // The formula's source in the code editor, modally; after a stored save
    // the item shows what was stored. Another user's formula is refused.
    void edit();

protected:
    void editOwnRecord(FileItem &row) override;
    // The press that activates the formula: its script runs, else its link
    // opens, else the click opens the detail window; nothing while the fill
    // tool colours it.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPixmap formulaPicture;
};

} // namespace vq

#endif
