#ifndef VQ_EXERCISEPREVIEW_H
#define VQ_EXERCISEPREVIEW_H

class QString;
class QWidget;

namespace vq {

// The configurators' preview: the exercise's page unpacked beside its
// configuration file and opened in the browser over parent.
void previewExercisePage(const QString &page, QWidget *parent);

} // namespace vq

#endif
