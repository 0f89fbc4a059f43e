#include "scene/AnswerOverlay.h"

namespace vq {

AnswerOverlay::AnswerOverlay(QObject *parent)
    : QObject(parent)
{
}

AnswerOverlay::~AnswerOverlay() = default;

} // namespace vq

#include "moc_AnswerOverlay.cpp"
