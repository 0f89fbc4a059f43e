/*
 * Turns what happens on the page during a recording into the text of a replay script. While the 50
 * ms timer runs, each tick advances a time count, compares the instruments with the last snapshot,
 * empties the stroke list lent to the scene and, if asked, notes a tool change. What it finds is
 * filed as script text under the current time. Stopping joins these texts into timed functions
 * that start one another and stores the result as a new item of the open title. The running timer
 * is itself the recording state: addLine, stop and discard have no effect without it.
 */
#include "scene/MacroRec.h"

#include <QGuiApplication>

#include "app/Prompts.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "scene/RecordedStroke.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include <QDebug>

#include <QGraphicsView>
#include <QtMath>
#include <limits>

namespace vq {

namespace {

// Six significant digits: 1234.5678 becomes 1234.57 and 1234567 becomes 1.23457e+06. The decimal
// sign is a point in any locale, so a comma in the script only separates arguments.
QString macroNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// The call text brings its own opening parenthesis: "q.showRuler(" with the values 5 and 7 gives
// q.showRuler(5, 7); and a line end.
QString macroShowLine(const char *call, const QStringList &values)
{
    return QLatin1String(call) + values.join(QStringLiteral(", ")) + QStringLiteral(");\n");
}

} // namespace

MacroRec::MacroRec(QObject *parent, bool recordCursorFlag)
    : QObject(parent), recordCursor(recordCursorFlag)
{
    // May be null; scene, currentTool and insertScript check for that.
    mainWindow = MainWindow::existing();
    // The interval is also the resolution of the replay: tick adds it to the recording time, so
    // filed times are multiples of 50.
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, &MacroRec::tick);
}

MacroRec::~MacroRec()
{
    // The scene must not go on filing strokes into a list that is gone.
    takeStrokeListBack();
    clearStrokes();
}

FreeHandScene *MacroRec::scene() const
{
    return mainWindow ? mainWindow->pageScene() : nullptr;
}

// Without a window or tool bar this is 0, the same number as the select tool that buildScript ends
// with.
int MacroRec::currentTool() const
{
    return mainWindow && mainWindow->graphicsToolBarObj ? mainWindow->graphicsToolBarObj->tool() : 0;
}

void MacroRec::start()
{
    if (timer.isActive())
        return;
    qDebug() << "Macro Recording Started.";
    title = openTitle;
    // The baseline for sampleTools: an instrument that is already on the page is not written until
    // it changes.
    previous = ToolsSnapshot::take(scene());
    recordingTime = 0;
    tickCount = 0;
    // The timer has to run before the first sampleTools, since addLine refuses text while it is
    // idle.
    timer.start();
    sampleTools();
    clearStrokes();
    dotHeld = false;
    takeStrokeListBack();
    // Remembered because the list must later be withdrawn from this very scene, even if scene()
    // returns another one by then.
    lendingScene = scene();
    if (lendingScene)
        lendingScene->setStrokeRecording(&strokes);
    cursorChanged = false;
    // The tool in use at the start is only noted; the script sets a tool from the first change on.
    lastTool = currentTool();
}

void MacroRec::tick()
{
    ++tickCount;
    // Time is counted in ticks, not read from a clock: after three ticks the recording stands at
    // 150 ms.
    recordingTime += timer.interval();
    sampleTools();
    collectStrokes();
    // Texts of one tick are replayed newest first, so this setCursor comes before the strokes
    // collectStrokes has just filed.
    if (recordCursor)
        recordToolChange();
}

// Takes a sample on every second tick, that is every 100 ms, and once from start, where the count
// is 0. An instrument moved several times between two samples gives one line with its latest
// place.
void MacroRec::sampleTools()
{
    if (tickCount % 2 != 0)
        return;
    const ToolsSnapshot now = ToolsSnapshot::take(scene());
    if (now.markerDiffers(previous)) {
        addLine(now.marker.present ? macroShowLine("q.showMarker(", {macroNumber(now.marker.x),
                                                                     macroNumber(now.marker.y),
                                                                     macroNumber(now.marker.angle),
                                                                     macroNumber(now.marker.size)})
                                   : QStringLiteral("q.hideMarker();\n"));
    }
    if (now.rulerDiffers(previous)) {
        addLine(now.ruler.present ? macroShowLine("q.showRuler(", {macroNumber(now.ruler.x),
                                                                   macroNumber(now.ruler.y),
                                                                   macroNumber(now.ruler.angle),
                                                                   QStringLiteral("1"),
                                                                   macroNumber(now.ruler.size)})
                                  : QStringLiteral("q.hideRuler();\n"));
    }
    if (now.trigRulerDiffers(previous)) {
        addLine(now.trigRuler.present
                    ? macroShowLine("q.showTrigRuler(", {macroNumber(now.trigRuler.x), macroNumber(now.trigRuler.y),
                                                         macroNumber(now.trigRuler.angle), QStringLiteral("1")})
                    : QStringLiteral("q.hideTrigRuler();\n"));
    }
    if (now.protractorDiffers(previous)) {
        addLine(now.protractor.present
                    ? macroShowLine("q.showProtractor(", {macroNumber(now.protractor.x),
                                                          macroNumber(now.protractor.y),
                                                          macroNumber(now.protractor.angle), QStringLiteral("1")})
                    : QStringLiteral("q.hideProtractor();\n"));
    }
    if (now.compassDiffers(previous)) {
        addLine(now.compass.present ? macroShowLine("q.showCompass(", {macroNumber(now.compass.x),
                                                                       macroNumber(now.compass.y),
                                                                       macroNumber(now.compass.angle),
                                                                       macroNumber(now.compass.size)})
                                    : QStringLiteral("q.hideCompass();\n"));
    }
    // Replaced as a whole, changed or not, so the next sample reports only what is new since this
    // one.
    previous = now;
}

void MacroRec::collectStrokes()
{
    if (strokes.isEmpty())
        return;
    // A press is filed as a dot that its first move turns into a segment.
    // A dot that came last is held back for a tick, and for as long as the
    // button is still down, so that the first move still finds it: the
    // stroke is then written as one line, not as a dot and a line.
    const RecordedStroke &last = strokes.last();
    const bool hold = (!dotHeld || QGuiApplication::mouseButtons() != Qt::NoButton) && last.startX == last.endX
                      && last.startY == last.endY;
    dotHeld = hold;
    RecordedStroke held;
    if (hold) {
        held = strokes.takeLast();
        // The dot was the only record, so it goes back and nothing is filed in this tick.
        // Otherwise the strokes before it are written now and the dot waits in `held`.
        if (strokes.isEmpty()) {
            strokes.append(held);
            return;
        }
    }
    const QColor highlighter(255, 255, 0, 112);
    // Read once for the whole batch: it is the tool at collection time, not the one each stroke
    // was made with.
    const int tool = currentTool();
    QString text;
    for (const RecordedStroke &record : qAsConst(strokes)) {
        const RecordedStroke *stroke = &record;
        // An invalid colour marks an erasing stroke, which is written without a colour.
        const bool drawing = stroke->color.isValid();
        text += drawing ? QStringLiteral("q.drawFreeHand(") : QStringLiteral("q.eraseFreeHand(");
        // The end is written as an offset from the start: a stroke from 10, 20 to 15, 18 gives 10,
        // 20, 5, -2. Subtracting in 64 bits keeps coordinates that lie far apart from overflowing
        // an int.
        text += QStringLiteral("%1, %2, %3, %4, ")
                    .arg(stroke->startX)
                    .arg(stroke->startY)
                    .arg(qint64(stroke->endX) - stroke->startX)
                    .arg(qint64(stroke->endY) - stroke->startY);
        if (drawing) {
            text += QLatin1Char('"') + colorToString(stroke->color) + QStringLiteral("\", ")
                    + QString::number(qRound64(stroke->width));
            if (stroke->color == highlighter && tool == 10)
                text += QStringLiteral(", true");
        } else {
            text += macroNumber(stroke->width);
        }
        text += QStringLiteral(");\n");
    }
    // The list cannot be empty here, because a list with nothing but the held dot has returned
    // above. The cursor is left at the end of the last stroke written.
    if (recordCursor)
        text += QStringLiteral("q.setCursorPos(%1, %2);\n").arg(strokes.last().endX).arg(strokes.last().endY);
    // Cleared only after the last use of the records; the held dot is put back after that, or the
    // clear would drop it.
    clearStrokes();
    if (hold)
        strokes.append(held);
    addLine(text);
}

void MacroRec::recordToolChange()
{
    const int tool = currentTool();
    if (tool == lastTool)
        return;
    lastTool = tool;
    cursorChanged = true;
    addLine(QStringLiteral("q.setCursor(%1);\n").arg(tool));
}

bool MacroRec::addLine(const QString &text)
{
    if (!timer.isActive())
        return false;
    // QMultiMap hands out the values of one key newest first.
    lines.insert(recordingTime, text);
    return true;
}

// Each distinct time becomes one function that starts the next, counted from the first filed time.
// With texts at 150 and 400, time_0 runs the first ones and ends with setTimeout(time_250, 250),
// and time_250 runs the rest. The idle time before the first text is thus left out of the replay.
QString MacroRec::buildScript() const
{
    if (lines.isEmpty())
        return QString();
    QString script = QStringLiteral("time_0();\n\n");
    const QList<qint64> times = lines.uniqueKeys();
    const qint64 t0 = times.first();
    for (int i = 0; i < times.size(); ++i) {
        const qint64 t = times.at(i);
        script += QStringLiteral("function time_%1()\n{\n").arg(t - t0);
        for (const QString &text : lines.values(t))
            script += text;
        if (i + 1 < times.size()) {
            const qint64 next = times.at(i + 1);
            script += QStringLiteral("setTimeout(time_%1, %2);\n").arg(next - t0).arg(next - t);
        } else if (cursorChanged && lastTool != 0) {
            // Replaying ends with the select tool.
            script += QStringLiteral("q.setCursor(0);\n");
        }
        script += QStringLiteral("}\n\n");
    }
    return script;
}

void MacroRec::clearStrokes()
{
    strokes.clear();
}

void MacroRec::takeStrokeListBack()
{
    // Withdraws the list only if the scene still files into this one; a list that someone else has
    // set since stays. A scene deleted meanwhile has already cleared the pointer.
    if (lendingScene && lendingScene->strokeRecordingList() == &strokes)
        lendingScene->setStrokeRecording(nullptr);
    lendingScene.clear();
}

// Common end of stop and discard. The filed lines stay for the caller to use or drop, but strokes
// not yet collected by a tick are dropped here.
bool MacroRec::endRecording()
{
    if (!timer.isActive())
        return false;
    timer.stop();
    qDebug() << "Macro Recording Stopped.";
    takeStrokeListBack();
    clearStrokes();
    return true;
}

void MacroRec::stop()
{
    if (!endRecording())
        return;
    // Built before the lines are cleared; start does not clear them, so they must be gone before
    // the next recording.
    const QString script = buildScript();
    lines.clear();
    insertScript(script);
}

void MacroRec::discard()
{
    if (endRecording())
        lines.clear();
}

// Without this, insertScript would find the open title different from the recorded one and refuse
// the script.
void MacroRec::followTitle(VarnelFile *copy)
{
    if (timer.isActive())
        title = copy;
}

void MacroRec::insertScript(const QString &script)
{
    // Reset first, so that every early return below leaves -1 and not the id of an earlier
    // recording.
    lastItemId = -1;
    // The script belongs in the title the recording started in, and only
    // while that title is still the open one.
    if (!mainWindow || !openTitle || !openTitle->isOpen()) {
        prompts::information(prompts::dialogParent(), tr("Makrorekordér"),
                                tr("Záznam nebyl uložen, protože není otevřen žádný titul."));
        return;
    }
    // Also true when the recorded title has been deleted, as its guarded pointer is then null.
    if (openTitle != title) {
        prompts::information(prompts::dialogParent(), tr("Makrorekordér"),
                                tr("Záznam nebyl uložen, protože byl pořízen v jiném titulu, než je teď otevřen."));
        return;
    }
    const QPointF centre = mainWindow->viewCenterScenePos();
    // Half of the 32 by 32 item is taken off to centre it in the view: a centre of 400, 300 gives
    // 384, 284.
    const int left = int(centre.x() - 16);
    const int top = int(centre.y() - 16);
    FileItem row(-1, -1, QStringLiteral("script"), left, top, 32, 32, script, newItemLayer, QString(), QString(),
                 QString(), QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                 QStringLiteral("1"), 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const int id = openTitle->insertItem(row, -1, nullptr, nullptr);
    // No id means that the row was not stored, so no item is put on the page for it.
    if (id < 1)
        return;
    row.id = id;
    row.setCreatedBy(mainWindow->currentUserLogin());
    lastItemId = id;
    // Without a scene the row is still in the title; only the item on the page is left out.
    if (FreeHandScene *page = scene())
        page->addItem(new ScriptItem(mainWindow->view(), row));
}

} // namespace vq

#include "moc_MacroRec.cpp"
