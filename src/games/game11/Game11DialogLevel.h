#ifndef VQ_GAME11DIALOGLEVEL_H
#define VQ_GAME11DIALOGLEVEL_H

class QLineEdit;
class QSpinBox;

namespace vq {

class Game11DialogCardLayout;

// The widgets of one level tab of the game-11 configurator; they belong to
// the tab's page.
struct Game11DialogLevel
{
    Game11DialogCardLayout *cardLayout = nullptr;
    QLineEdit *finalImageEdit = nullptr;
    QLineEdit *soundEdit = nullptr;
    QSpinBox *widthSpin = nullptr;
    QSpinBox *heightSpin = nullptr;
};

} // namespace vq

#endif
