#ifndef VQ_SCRIPTFUNC_H
#define VQ_SCRIPTFUNC_H

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

namespace vq {

// The script API object "q" of one script run, bound to the id of the item
// or group whose script runs.
class ScriptFunc : public QObject
{
    Q_OBJECT

public:
    explicit ScriptFunc(int id, QObject *parent = nullptr);
    ~ScriptFunc() override;

    int boundId() const { return id; }

    // The operations whose arguments hold item ids (one entry per id
    // argument, position from 1) and group ids. Stored scripts call them by
    // name with fixed argument orders: the lists are part of the title format.
    static QList<QPair<QString, int>> itemIdArguments();
    static QList<QPair<QString, int>> groupIdArguments();

protected:
    // Scripts reach every public slot, QObject's deleteLater too: the object
    // lives until whoever made it deletes it, so deferred deletion is refused.
    bool event(QEvent *event) override;

public slots:
    // The id of the item whose drag started last, and of the item dropped last.
    int getLastDragId() const;
    int getLastDropId() const;
    // The id the script runs for.
    int getId() const { return id; }

    // The fill tool's colour lists (ScriptFuncFill.cpp): a named colour is
    // added to the only-list or the ignore list, which empties the other;
    // the clear operations empty one list.
    void fillOnlyColor(const QString &name);
    void fillIgnoreColor(const QString &name);
    void clearFillOnlyColor();
    void clearFillIgnoreColor();

    // Items and groups of the shown page by id (ScriptFuncItems.cpp); an id
    // that names nothing on the page does nothing.
    // Moves the item to the page position.
    void pos(int itemId, int x, int y);
    // Takes the item off the page (an open dialog of it is rejected first)
    // and deletes it once the current event is over.
    void hide(int itemId);
    // The item's action, as a click runs it; an item not on the page is
    // built from its row for this.
    void action(int itemId);
    // The group's action, as a click on it runs it.
    void actionGroup(int groupId);
    // Turns the group by the angle (degrees, counter-clockwise) from where
    // it stands, on the page only.
    void rotateGroup(int groupId, double angle);

    // The answers of the shown page over it, in the named colour (green
    // without one); hideAnswers takes them away (ScriptFuncAnswers.cpp).
    void showAnswers(const QString &colourName, int number, const QString &text);
    void showAnswers(const QString &colourName) { showAnswers(colourName, 0, QString()); }
    void showAnswers() { showAnswers(QStringLiteral("green"), 0, QString()); }
    void hideAnswers();
    // Handwriting recognition (ScriptFuncOcr.cpp). The text of the
    // handwriting field with that id (empty for any other item), typeset
    // over the faded writing with trans; not cached.
    QString getOCRText(int itemId, const QString &language, const QString &whitelist = QString(),
                       bool trans = true, bool onechar = false);
    // The text of the writing a field handed over last, cached per language
    // and whitelist until the next hand-over.
    QString getLastOCRText(const QString &language, const QString &whitelist = QString());
    // Its digits: getLastOCRText("eng", "0123456789").
    QString getLastOCRNumbers();
    // Free-hand drawing of the shown page (ScriptFuncFreeHand.cpp). A call
    // that starts where the previous one ended continues its polyline in
    // the same undo step. Colours are colour texts ("#rrggbb", names).
    void drawFreeHand(int x, int y, int dx, int dy, const QString &color, int width, bool highlighter = false);
    void eraseFreeHand(int x, int y, int dx, int dy, double width);
    // The current user's drawing of the shown page goes, as one undo step.
    void clearFreeHand();
    // Takes back the newest step only when it is a free-hand one.
    void undoFreeHand();
    void showFreeHand();
    void hideFreeHand();
    // 1 to 4: the zoom the pen needs in the touch interface; other values
    // give the preference back.
    void setFreeHandScale(int scale);

    // The floating colour palette, the page shade and the page shield
    // (ScriptFuncPalette.cpp). The palette calls check or uncheck the main
    // window's palette action, as the user would; the shade shows at once
    // only while the shade option is on, else when it is switched on.
    void showColPal();
    void showColPalAt(int x, int y);
    void hideColPal();
    void showShade(int alpha = 127);
    void hideShade();
    // The page shield, the arguments passed on unchanged; moveShield answers
    // whether a move started.
    void showShield(int left, int top, int width, int height, const QString &color);
    bool moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration);
    void hideShield();

    // Instruments laid on the page; angles in degrees counter-clockwise.
    void showMarker(int x, int y, int angle = 0, int length = 660);
    void showRuler(int x, int y, int angle, float scale, int length = 660);
    void showTrigRuler(int x, int y, int angle, float scale);
    void showProtractor(int x, int y, int angle);
    void showCompass(int x, int y, int angle, int radius, int extent = 0);
    void hideMarker();
    void hideRuler();
    void hideTrigRuler();
    void hideProtractor();
    void hideCompass();

private:
    int id;
};

} // namespace vq

#endif
