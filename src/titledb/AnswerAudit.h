#ifndef VQ_ANSWERAUDIT_H
#define VQ_ANSWERAUDIT_H

#include "titledb/AuditItems.h"

namespace vq {

// The audit fields of an answers row and the question it belongs to.
struct AnswerAudit : public AuditItems
{
    int questId = 0;
};

} // namespace vq

#endif
