#ifndef VQ_CODEEDIT_H
#define VQ_CODEEDIT_H

#include <QWidget>

class QPlainTextEdit;

namespace vq {

// The script editor window of an item (mode 1) or a group.
class CodeEdit : public QWidget
{
    Q_OBJECT

public:
    CodeEdit(QWidget *parent, const QString &script, int mode, int id, bool home, int kind,
             bool group);
    ~CodeEdit() override;

    QString text() const;
    int editedId() const { return id; }
    int mode() const { return editMode; }
    bool isGroupScript() const { return group; }

private:
    QPlainTextEdit *editor = nullptr;
    int editMode;
    int id;
    bool home;
    int kind;
    bool group;
};

} // namespace vq

#endif
