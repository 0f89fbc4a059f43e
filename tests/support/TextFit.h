#ifndef VQTEST_TEXTFIT_H
#define VQTEST_TEXTFIT_H

#include <QString>

class QHeaderView;
class QTableView;
class QWidget;

namespace vqtest {

// Scales the application's font for the life of the object (1.5 for a
// user who reads large), and puts the old one back.
class ScaledAppFont
{
public:
    explicit ScaledAppFont(double factor);
    ~ScaledAppFont();
    ScaledAppFont(const ScaledAppFont &) = delete;
    ScaledAppFont &operator=(const ScaledAppFont &) = delete;

private:
    double oldPointSize;
};

// Every visible label, check box, radio button and spin box under root
// against its text measured in its own font: a description of each that
// cuts its text ("label 'Počet úrovní:' needs 90, has 60"), empty when all
// of them show it whole.
QString clippedTexts(QWidget *root);

// Every visible push and tool button under root with a text against that
// text measured in its own font, beside its icon and inside the style's
// frame: a description of each that cuts it, empty when all show it whole.
QString clippedButtons(QWidget *root);

// Every visible combo box under root against its current text: the text's
// width in its own font beside the room of the style's edit field.
QString clippedCombos(QWidget *root);

// Every section of the header against its measured title and the view's
// width: sections that cut their title or lie beyond the visible part.
QString clippedSections(QHeaderView *header);

// Every cell of the shown rows of table against its texts: a display text
// that its cell cuts, a cell widget's button or line edit whose text does
// not fit it, and a cell that lies beyond the visible part of the view.
QString clippedCells(QTableView *table);

} // namespace vqtest

#endif
