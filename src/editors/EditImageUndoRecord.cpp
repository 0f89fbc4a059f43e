#include "editors/EditImageUndoRecord.h"

namespace vq {

EditImageUndoRecord::EditImageUndoRecord(int kind)
    : recordKind(kind)
{
}

EditImageUndoRecord::~EditImageUndoRecord() = default;

} // namespace vq
