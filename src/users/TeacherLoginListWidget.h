#ifndef VQ_TEACHERLOGINLISTWIDGET_H
#define VQ_TEACHERLOGINLISTWIDGET_H

#include <QListWidget>
#include <QString>

class QAction;
class QContextMenuEvent;
class QMenu;

namespace vq {

class QsKineticScroller;
class TeacherLogin;

// The account list of the teacher login: large icons, flick scrolling and a
// context menu that removes a removable entry.
class TeacherLoginListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit TeacherLoginListWidget(TeacherLogin *owner);
    ~TeacherLoginListWidget() override;

    // Whether an entry of that code can be removed from the list.
    static bool isRemovableCode(const QString &code) { return code.size() > 1; }

public slots:
    void slot_del();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TeacherLogin *owner = nullptr;
    QsKineticScroller *scroller = nullptr;
    QMenu *menu = nullptr;
    QAction *delAction = nullptr;
    QString menuCode;
};

} // namespace vq

#endif
