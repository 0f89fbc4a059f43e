#ifndef VQ_SCRIPTITEM_H
#define VQ_SCRIPTITEM_H

#include "items/GraphicsFilePixmapItem.h"

#include <QMap>
#include <QPointer>

class QAction;

namespace vq {

class CodeEdit;
class ShieldCfg;

// A scripted button (type "script"); the items named "onPageLoad",
// "onPageReload", "onDrag" and "onDrop" are the page's event scripts.
class ScriptItem : public GraphicsFilePixmapItem
{
    Q_OBJECT

public:
    ScriptItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~ScriptItem() override;

    // Makes the three tinted icons of the class (once, with the main window).
    static void initIcons();
    static QPixmap *otherUserIcon;
    static QPixmap *currentUserIcon;
    static QPixmap *noOwnerIcon;
    // The untinted class icon of the title author's rows.
    static QPixmap plainIcon();

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    void doAction(bool force) override;
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, ScriptItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecordProp(FileItem &row, ScriptItem *item);


    // The pace of the script's setTimeout calls with plain numeric delays:
    // 0 nothing to retime (or divisors that differ), 1 delays without a
    // divisor, else the divisor all divided delays share. edits, when
    // given, receives the places to rewrite: for a plain delay the end of
    // its argument with length 0, for a divided one its "/" with the length
    // up to the argument's end.
    static double scanTimeoutDelays(const QString &script, QMap<int, int> *edits = nullptr);
    // The script with every delay of edits divided by factor (1 removes the
    // divisors).
    static QString retimedScript(const QString &script, const QMap<int, int> &edits, double factor);
    // Whether a script of that name and picture is a solution or check
    // button, which a teacher's lock can switch off.
    static bool isSolutionScript(const QString &name, const QString &prevImg);
    // Takes over an editor opened elsewhere on this item's script; a
    // previous editor of the item goes.
    void adoptCodeEdit(CodeEdit *editor);
    CodeEdit *scriptEditorWindow() const;
    ShieldCfg *shieldWindow() const;
    QAction *retimeAction() const { return speedAction; }

    // How often the script was started since the item was made.
    int actionCount() const { return actions; }

signals:
    // The item's script runs now (told before the script host runs it).
    void actionRequested(const QString &script);

public slots:
    void editScript();
    void chngSpeed();
    void editShield();
    void slot_doAction();

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // False while a teacher's solution lock of the open title holds for the
    // current user; the user is told so.
    bool solutionAllowed() const;

    int actions = 0;
    QPointer<CodeEdit> codeEdit;
    QPointer<ShieldCfg> shieldCfg;
    QAction *speedAction = nullptr;
};

} // namespace vq

#endif
