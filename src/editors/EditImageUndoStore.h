#ifndef VQ_EDITIMAGEUNDOSTORE_H
#define VQ_EDITIMAGEUNDOSTORE_H

#include <QList>

namespace vq {

class EditImageUndoRecord;

// The undo and redo stacks of the picture editor. It owns its records; a
// push empties the redo stack.
class EditImageUndoStore
{
public:
    EditImageUndoStore();
    ~EditImageUndoStore();
    EditImageUndoStore(const EditImageUndoStore &) = delete;
    EditImageUndoStore &operator=(const EditImageUndoStore &) = delete;

    void push(EditImageUndoRecord *record);
    const QList<EditImageUndoRecord *> &undoRecords() const { return undoStack; }
    const QList<EditImageUndoRecord *> &redoRecords() const { return redoStack; }

private:
    QList<EditImageUndoRecord *> undoStack;
    QList<EditImageUndoRecord *> redoStack;
};

} // namespace vq

#endif
