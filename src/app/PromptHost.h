#ifndef VQ_PROMPTHOST_H
#define VQ_PROMPTHOST_H

#include <QtGlobal>

namespace vq {

// What a prompt asks of the program's window while it runs: the windows that
// stay on top give up that flag for the time of the prompt, so that the
// prompt is not hidden behind them, and get it back afterwards. The main
// window registers itself (prompts::setHost) when it is made; without a host
// the prompts lift the flags of the top-level windows themselves.
class PromptHost
{
public:
    virtual ~PromptHost() = default;
    // Lifts the flags; the token (0: nothing was lifted) undoes it.
    virtual quint64 liftStaysOnTopHints() = 0;
    virtual void restoreLiftedStaysOnTopHints(quint64 token) = 0;
};

} // namespace vq

#endif
