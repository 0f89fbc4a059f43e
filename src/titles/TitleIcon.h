#ifndef VQ_TITLEICON_H
#define VQ_TITLEICON_H

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vq {

// The picture of a title folder: its readable plain files named "index.*"
// handed to pickTitleIcon.
void loadTitleIcon(QImage &image, QString &fileName, const QDir &folder);
// "index.png" in any letter case is taken first when it loads; then the
// other names in ascending order, the first that loads. None: a null image,
// and fileName is left as it was.
void pickTitleIcon(QImage &image, QString &fileName, const QDir &folder, const QStringList &names);

} // namespace vq

#endif
