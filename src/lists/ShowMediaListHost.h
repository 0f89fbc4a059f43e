#ifndef VQ_SHOWMEDIALISTHOST_H
#define VQ_SHOWMEDIALISTHOST_H

namespace vq {

// What the header strip, the table view's row boxes and the column grips of
// a list ask of the dialog that shows them.
class ShowMediaListHost
{
public:
    virtual ~ShowMediaListHost() = default;

    // The sort key of the shown mode changed: sort the rows again.
    virtual void resort() = 0;
    // A drag of the border of a list column starts; the dialog remembers the
    // column and its width.
    virtual void beginColumnDrag(int listColumn) = 0;
    // The drag moved by offset pixels from where it started.
    virtual void dragColumn(int offset) = 0;
    // Gives the focus to the list itself.
    virtual void focusTable() = 0;
    // The visibility box of a table row was clicked into a new state.
    virtual void rowVisibilityClicked(int row, bool checked) = 0;

    // The names the other lists know the same operations by.
    void beginColumnResize(int listColumn) { beginColumnDrag(listColumn); }
    void dragColumnResize(int offset) { dragColumn(offset); }
    void focusList() { focusTable(); }
};

} // namespace vq

#endif
