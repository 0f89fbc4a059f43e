#ifndef VQ_ANSWEROVERLAY_H
#define VQ_ANSWEROVERLAY_H

#include <QObject>

namespace vq {

// The answers overlay of a page script's showAnswers, owned by the page scene.
class AnswerOverlay : public QObject
{
    Q_OBJECT

public:
    explicit AnswerOverlay(QObject *parent = nullptr);
    ~AnswerOverlay() override;
};

} // namespace vq

#endif
