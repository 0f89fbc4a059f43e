#ifndef VQ_GAME10DIALOGLEVEL_H
#define VQ_GAME10DIALOGLEVEL_H

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace vq {

// One level of the game-10 configurator: the widgets of its tab page (which
// own them) that hold its words, its layout and its category picture.
struct Game10DialogLevel {
    QListWidget *words = nullptr;
    QCheckBox *column = nullptr;
    QLineEdit *category = nullptr;
};

} // namespace vq

#endif
