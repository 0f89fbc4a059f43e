#ifndef VQ_SCRIPTFUNC_H
#define VQ_SCRIPTFUNC_H

#include <QHash>
#include <QList>
#include "script/PageScriptObject.h"

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTransform>

class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsObject;
class QGraphicsPixmapItem;

namespace vq {

class CustomButton;
class GraphicsWebViewOpt;

// The geometry and visibility of a page item as saveItemState took it.
struct ScriptItemState
{
    double x = 0;
    double y = 0;
    double rotation = 0;
    double originX = 0;
    double originY = 0;
    QTransform transform;
    double z = 0;
    bool visible = true;
};

// The script API object "q" of one script run, bound to the id of the item
// or group whose script runs. Every public slot is an operation that stored
// scripts call by name: names, parameter orders and defaults are part of the
// title format. An id that names nothing on the shown page makes an
// operation do nothing or return its failure value (false, 0, -1 or "").
// The operations are split by concern over ScriptFunc*.cpp.
class ScriptFunc : public PageScriptObject
{
    Q_OBJECT

public:
    explicit ScriptFunc(int id, QObject *parent = nullptr);
    ~ScriptFunc() override;

    // The operations whose arguments hold item ids (one entry per id
    // argument, position from 1) and group ids.
    static QList<QPair<QString, int>> itemIdArguments();
    static QList<QPair<QString, int>> groupIdArguments();

    // --- state shared by every run for the whole process (GUI thread only)
    // The row id of the item whose drag started last, and of the item
    // dropped last; -1 before any.
    static int lastDragId;
    static int lastDropId;
    // The value store of get and set: never emptied.
    static QHash<QString, QString> scriptStore;
    // States kept by saveItemState; emptied when a title is opened.
    static QHash<int, ScriptItemState> savedItemStates;
    // Keys of the animations run once since the page was last shown.
    static QStringList onceAnimationKeys;
    // Text views printed over the page; the page scene owns them.
    static QList<QPointer<QGraphicsObject>> printedTexts;
    // True for a text view that printText made, also once the list above
    // has forgotten it: script output, no part of the page's picture.
    static bool isPrintedText(const QGraphicsItem *item);
    // The free-hand zoom a script set; -1 when none.
    static int freeHandScaleOverride;
    // The fill tool's colour lists (opaque RGB) that fillOnlyColor and
    // fillIgnoreColor build: at most one of them holds colours. The fill
    // tool's colour test reads them (colorsSimilar); emptied when another
    // page is shown.
    static QList<QRgb> fillOnlyColors;
    static QList<QRgb> fillIgnoreColors;
    // The zoom scale the pen needs in the touch interface: the script's,
    // else the preference freeHandScale.
    static int freeHandScale();
    // Opening or creating a title: the saved item states and the free-hand
    // zoom override go; the value store stays.
    static void resetSharedState();
    // Showing another page: what scripts set for the former page goes.
    static void resetPageState();

public slots:
    int id() const { return ownerId; }
    // Items of the shown page (ScriptFuncItems.cpp, ScriptFuncItemTests.cpp).
    int getIdByName(const QString &itemName);
    int itemId(int itemId) const { return itemId; }
    void hide(int itemId);
    void show(int itemId);
    void showAt(int itemId, int x, int y, int width, int height);
    void move(int itemId, double dx, double dy);
    void pos(int itemId, double x, double y);
    void rotate(int itemId, double angle);
    void scale(int itemId, double factor);
    void action(int itemId);
    void setLayer(int itemId, int layer);
    // Messages, pauses and the user (ScriptFuncMessages.cpp).
    void alert(const QString &message);
    // Free-hand drawing of the shown page (ScriptFuncFreeHand.cpp).
    void clearFreeHand();
    void hideFreeHand();
    void showFreeHand();
    // The answers of the shown page over it (ScriptFuncAnswers.cpp).
    void showAnswers(const QString &color = QStringLiteral("#FF0000FF"), int fontPixelSize = -1,
                     const QString &fontFamily = QString());
    void hideAnswers();
    void switchLayer(int item1Id, int item2Id);
    void switchVisibility(int item1Id, int item2Id);
    int getLastDropId() const { return lastDropId; }
    bool isLastDropId(int id) const { return id == lastDropId; }
    int getLastDragId() const { return lastDragId; }
    bool isLastDragId(int id) const { return id == lastDragId; }
    bool getSingleChoiceImageValue(int id);
    void dice(int n = 6);
    void diceAtScreenPos(int hpos, int vpos, int n = 6);
    void diceAtScenePos(double hpos, double vpos, int n = 6);
    void vkeyb();
    // Item groups of the shown page (ScriptFuncGroups.cpp).
    int groupId(int groupId) const { return groupId; }
    void hideGroup(int groupId);
    void showGroup(int groupId);
    void actionGroup(int groupId);
    void posGroup(int groupId, double x, double y);
    void moveGroup(int groupId, double dx, double dy);
    void scaleGroup(int groupId, double factor);
    void rotateGroup(int groupId, double angle);
    bool isGroupVisible(int groupId);
    // The floating colour palette and the page shade (ScriptFuncPalette.cpp).
    void hideColPal();
    void showColPal();
    // Unchecks the palette action and takes the palette off the page; the
    // palette's own close mark uses it too.
    static void hideColorPalette();
    void hideShade();
    void showShade(int alpha = 127);
    void showColPalAt(int x, int y);
    // The drawing tool, the colours, the pen width and the options
    // (ScriptFuncTools.cpp); the pointer (ScriptFuncPointer.cpp).
    void setTool(int ord);
    void setCursor(int ord);
    void showPerTab() {}
    void sleep(int ms);
    // New images and image copies.
    void newImg(int x, int y, int width, int height, bool fileDialog = false, bool edit = true);
    int copyNewImg(int id, int x, int y, int width, int height, bool autoSave = false,
                   const QString &script = QString(), bool edit = true);
    void flipImg(int id, bool horizontal, bool vertical);
    bool isOverRect(int id, int x, int y, int width, int height);
    bool isOverItem(int item1Id, int item2Id);
    bool isVisible(int id);
    void setFgCol(const QString &color);
    void setBgCol(const QString &color);
    // The value store and the item states (ScriptFuncState.cpp).
    void saveItemState(int id);
    void restoreItemState(int id);
    void deleteItemState(int id);
    QString get(const QString &key) const;
    void set(const QString &key, const QString &val);
    // Text recognition (ScriptFuncOcr.cpp).
    QString getLastOCRText(const QString &language, const QString &whitelist = QString());
    QString getLastOCRNumbers();
    QString getOCRText(int id, const QString &language, const QString &whitelist = QString(),
                       bool trans = true, bool onechar = false);
    bool isLayer(int id, int layer);
    // Instruments laid on the page (ScriptFuncFreeHand.cpp).
    void showMarker(int x, int y, int angle = 0, int length = 660);
    void hideMarker();
    void showRuler(int x, int y, int angle, float scale, int length = 660);
    void hideRuler();
    void showTrigRuler(int x, int y, int angle, float scale);
    void hideTrigRuler();
    void showProtractor(int x, int y, int angle);
    void hideProtractor();
    void showCompass(int x, int y, int angle, int len, int height = 0);
    void hideCompass();
    // The fill tool's colour lists (ScriptFuncFill.cpp).
    void fillIgnoreColor(const QString &color);
    void clearFillIgnoreColor();
    void fillOnlyColor(const QString &color);
    void clearFillOnlyColor();
    QString getFgCol();
    QString getBgCol();
    void setMeasure(bool measure);
    void setSnapToPoints(bool snapToPoints);
    void resetActPage(bool refreshPages = false);
    void edit(int itemId, bool autoSave = false, bool undoLog = true);
    double getX(int itemId);
    double getY(int itemId);
    double getWidth(int itemId);
    double getHeight(int itemId);
    QString getTextField(int itemId);
    void mapImg(int sourceId, int targetId1, int targetId2, int targetId3 = 0);
    void setItemScript(int itemId, const QString &script);
    void setItemHidden(int itemId);
    void setTextBgCol(int itemId, const QString &color);
    QString getUserRole();
    bool isLoggedIn();
    // Test publishing and title information.
    int pubTest(const QString &titleResource, int pageOrd, const QString &rightResults, const QString &testName);
    int getTestId();
    void resetTestId();
    int getTestPageOrd();
    void resetTestPageOrd();
    int getActPgOrd();
    QString getActPgName();
    QString getTitleResource();
    int sendRes(const QString &results);
    void setTextFieldBgCol(int itemId, const QString &color);
    void setPenWidth(int penWidth);
    void drawFreeHand(int x, int y, int dx, int dy, const QString &color, int lineWidth, bool highLighter = false);
    void eraseFreeHand(int x, int y, int dx, int dy, double eraserWidth);
    void setCursorPos(int x, int y);
    int getCursorX();
    int getCursorY();
    // Navigation, quitting, shield, buttons and web files (ScriptFuncNavigation.cpp).
    bool gotoPage(int pageNum);
    void playAudio(int itemId, bool showPlayer = true);
    void playVideo2(int itemId, int startVttIdx = 0, int stopVttIdx = 0);
    void playAudioFile(const QString &path, bool showPlayer = true);
    void scrollPageBottom();
    QString getSingleChoiceText(int itemId);
    bool getSingleChoiceValue(int itemId);
    void setSingleChoiceBgCol(int itemId, const QString &color);
    // Plain shapes (ScriptFuncDrawing.cpp) and printed texts
    // (ScriptFuncPrintedText.cpp) on the page or in the detail window opened
    // last; null when nothing was drawn.
    QGraphicsLineItem *drawLine(int left, int top, int width, int height, const QString &color, int penWidth,
                                bool detWin = true);
    QGraphicsPixmapItem *drawRect(int left, int top, int width, int height, const QString &penColor,
                                  const QString &fillColor, int cornerRadius, int penWidth, bool detWin = true);
    QGraphicsEllipseItem *drawEllipse(int left, int top, int width, int height, const QString &penColor,
                                      const QString &fillColor, int penWidth, bool detWin = true);
    GraphicsWebViewOpt *printText(int left, int top, int width, const QString &plainText, const QString &color,
                                  int fontSize, const QString &fontFamily = QStringLiteral("sans"),
                                  bool detWin = true, bool alignToCenter = false);
    void showShield(int left, int top, int width, int height, const QString &color);
    void hideShield();
    void hidePrintedText();
    bool moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration);
    void undoFreeHand();
    int showCustomButton(int x, int y, int w, int h, const QString &src);
    void showCustomButton(int id);
    bool custButPressed(int id);
    void hideCustomButton(int id);
    void deleteCustomButton(int id);
    void setFreeHandScale(int fhs);
    void resetPageHist();
    void exit(bool prompt = true);
    void showFloatMainMenu();
    // Animated pictures and animation along curves.
    void gifPlay(int itemId);
    void gifPause(int itemId);
    void gifStop(int itemId);
    void gifModify(int itemId, int playMode, int onClick, int repeatMode, int repeatCount = 0);
    void animate(int curveId, int msecs, int easing = 0, int scriptId = 0, bool repeat = false);
    void animateItem(int itemId, int curveId, int msecs, int easing = 0, int scriptId = 0, bool repeat = false);
    void setSnapMark(int itemId, int snapMark);
    int getSnapMark(int itemId);
    void openWebFile(const QString &path);
    void callJSFunc();

private:
    // The size a script asks for a new image item: false for a side under 1
    // and, after a warning, for one beyond the largest picture of a title.
    static bool newImageSizeAccepted(int width, int height);
    // The end of newImg and copyNewImg: the new item's id, -1 when none.
    static int insertNewImage(int x, int y, int width, int height, const QImage &picture, bool autoSave,
                              const QString &script, bool edit);

    int ownerId;
    // The animations of this run that trigger an item when they end.
    QSet<const QObject *> ownAnimations;
};

} // namespace vq

#endif
