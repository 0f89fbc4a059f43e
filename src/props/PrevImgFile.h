#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace vq {

// The preview picture of the item and link property dialogs: choosing and
// bringing one into the title, and reading back what the dialog's field names.
class PrevImgFile
{
    Q_DECLARE_TR_FUNCTIONS(vq::PrevImgFile)

public:
    // A path from a row or typed by the user, inside the folder: the file it
    // names, or empty when it leaves the folder.
    static QString inside(const QString &folder, QString relative);

    // Lets the user choose a picture and copies it, scaled down to the scene
    // area, into the title: its path, or empty when none was chosen, it was
    // too big or could not be saved (the user has been told).
    static QString chooseAndImport(QWidget *parent);

    // The field's text as stored: a resource (":/...") stays as it is (1); a
    // picture inside the title's images folder becomes "images/<entry>" with
    // full its file (-1); anything else is no picture (1, both empty).
    static int decode(const QString &text, const QString &titleFolder, QString &stored, QString &full);
};

} // namespace vq
