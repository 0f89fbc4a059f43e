/*
 * Moves record pointers between two lists and keeps a running byte total for the undo list alone.
 * take and putBack form a pair called with the same stack number, and in between the caller holds
 * the record.
 */
#include "editors/EditImageUndoStore.h"

#include "editors/EditImageUndoRecord.h"

namespace vq {

EditImageUndoStore::EditImageUndoStore() = default;

EditImageUndoStore::~EditImageUndoStore()
{
    qDeleteAll(undoStack);
    qDeleteAll(redoStack);
}

void EditImageUndoStore::push(EditImageUndoRecord *record)
{
    if (!record)
        return;
    clearStack(Redo);
    undoTotal += record->byteSize();
    // The new record is counted but not yet listed, so this loop cannot delete it.
    while (undoTotal > byteLimit && !undoStack.isEmpty()) {
        EditImageUndoRecord *oldest = undoStack.takeFirst();
        undoTotal -= oldest->byteSize();
        delete oldest;
    }
    undoStack.append(record);
}

EditImageUndoRecord *EditImageUndoStore::take(int stack)
{
    QList<EditImageUndoRecord *> &records = stackOf(stack);
    if (records.isEmpty())
        return nullptr;
    EditImageUndoRecord *record = records.takeLast();
    // Subtracted here and added again in putBack, because applying the record in between can
    // change its size.
    if (stack == Undo)
        undoTotal -= record->byteSize();
    return record;
}

void EditImageUndoStore::putBack(int stack, EditImageUndoRecord *record)
{
    if (!record)
        return;
    const int other = stack == Undo ? Redo : Undo;
    stackOf(other).append(record);
    if (other == Undo)
        undoTotal += record->byteSize();
}

bool EditImageUndoStore::isEmpty(int stack) const
{
    return (stack == Undo ? undoStack : redoStack).isEmpty();
}

void EditImageUndoStore::clearStack(int stack)
{
    QList<EditImageUndoRecord *> &records = stackOf(stack);
    qDeleteAll(records);
    records.clear();
    if (stack == Undo)
        undoTotal = 0;
}

} // namespace vq
