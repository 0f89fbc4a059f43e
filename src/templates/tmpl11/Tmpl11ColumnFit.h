#ifndef VQ_TMPL11COLUMNFIT_H
#define VQ_TMPL11COLUMNFIT_H

class QLineEdit;
class QString;
class QTableView;
class QWidget;

namespace vq {

// The widths that the cells of the quiz tables (the question table of the
// configurator and the answers editor) need, measured in their own fonts.

// How much room one text field of a cell is given: at least leastChars and
// at most mostChars average characters, between them its text's width.
struct Tmpl11TextRoom {
    int leastChars = 0;
    int mostChars = 0;
};

// The width a line edit needs to show text whole: the text's advance with
// the edit's frame and margins.
int tmpl11LineEditWidth(const QLineEdit *edit, const QString &text);

// The width a cell widget needs: where it holds a line edit, that edit's
// text within room beside the buttons that share the cell; otherwise its
// own size hint.
int tmpl11CellWidth(const QWidget *cell, Tmpl11TextRoom room);

// The width a column needs: least, its heading, and the cell of every row
// below rows.
int tmpl11ColumnWidth(const QTableView *table, int column, int rows, int least, Tmpl11TextRoom room);

} // namespace vq

#endif
