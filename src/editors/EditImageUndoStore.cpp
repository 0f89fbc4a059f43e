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
    undoStack.append(record);
    qDeleteAll(redoStack);
    redoStack.clear();
}

} // namespace vq
