#ifndef VQ_MACROREC_H
#define VQ_MACROREC_H

#include "scene/ToolsSnapshot.h"

#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace vq {

class FreeHandScene;
class MainWindow;
struct RecordedStroke;
class VarnelFile;

// Records what a presenter does on the page (instruments shown, moved and
// hidden, free-hand strokes, optionally tool changes) into a page script
// that replays it with the recorded timing. A recording belongs to the title
// open when it started: stopping puts the script on the active page of that
// title as a new script item, and nowhere else. The script holds only
// numbers, colour texts and fixed call names.
class MacroRec : public QObject
{
    Q_OBJECT

public:
    MacroRec(QObject *parent, bool recordCursor);
    ~MacroRec() override;

    void start();
    void stop();
    // Ends the recording as stop does but writes nothing: what was recorded
    // is dropped.
    void discard();
    // The recording's title goes on in another file (saved under another
    // name): the script goes there.
    void followTitle(VarnelFile *copy);
    bool isRecording() const { return timer.isActive(); }
    // Files the text under the current recording time, before what that
    // time holds already; false and nothing filed while not recording.
    bool addLine(const QString &text);
    QString buildScript() const;
    // The id of the script row the last stop inserted; -1 when none.
    int insertedItemId() const { return lastItemId; }

public slots:
    void tick();

private:
    void sampleTools();
    void collectStrokes();
    void recordToolChange();
    void clearStrokes();
    // Gives the stroke list back when the scene still holds it.
    void takeStrokeListBack();
    // Stops the clock and takes the stroke list back; false when idle.
    bool endRecording();
    void insertScript(const QString &script);
    FreeHandScene *scene() const;
    int currentTool() const;

    MainWindow *mainWindow = nullptr;
    ToolsSnapshot previous;
    QTimer timer;
    QMultiMap<qint64, QString> lines;
    qint64 recordingTime = 0;
    int tickCount = 0;
    QList<RecordedStroke> strokes;
    bool recordCursor = false;
    bool cursorChanged = false;
    // The last record of the previous tick was a dot left in the list.
    bool dotHeld = false;
    int lastTool = 0;
    QPointer<FreeHandScene> lendingScene;
    QPointer<VarnelFile> title;
    int lastItemId = -1;
};

} // namespace vq

#endif
