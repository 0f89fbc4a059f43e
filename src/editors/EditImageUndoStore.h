#ifndef VQ_EDITIMAGEUNDOSTORE_H
#define VQ_EDITIMAGEUNDOSTORE_H

#include <QList>

namespace vq {

class EditImageUndoRecord;

// The undo and redo stacks of the picture editor, oldest record first. It
// owns its records. The undo stack holds at most byteLimit bytes of
// snapshots: a push drops the oldest undo records beyond it, but the record
// pushed always stays, however large. The redo stack holds only what undo
// moved there and is emptied by every push.
class EditImageUndoStore
{
public:
    static constexpr qint64 byteLimit = 524288000;
    enum Stack { Undo = 0, Redo = 1 };

    EditImageUndoStore();
    ~EditImageUndoStore();
    EditImageUndoStore(const EditImageUndoStore &) = delete;
    EditImageUndoStore &operator=(const EditImageUndoStore &) = delete;

    void push(EditImageUndoRecord *record);
    // The newest record of the stack, taken off it; null when it is empty.
    EditImageUndoRecord *take(int stack);
    // A record taken from one stack goes onto the other one; nothing is
    // dropped here.
    void putBack(int stack, EditImageUndoRecord *record);
    bool isEmpty(int stack) const;
    void clearStack(int stack);

    // The sum of byteSize over the undo stack.
    qint64 total() const { return undoTotal; }
    const QList<EditImageUndoRecord *> &undoRecords() const { return undoStack; }
    const QList<EditImageUndoRecord *> &redoRecords() const { return redoStack; }

private:
    QList<EditImageUndoRecord *> &stackOf(int stack) { return stack == Undo ? undoStack : redoStack; }

    QList<EditImageUndoRecord *> undoStack;
    QList<EditImageUndoRecord *> redoStack;
    qint64 undoTotal = 0;
};

} // namespace vq

#endif
