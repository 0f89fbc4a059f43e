// The 100 ms poll of the control channel, the commands it runs, the messages
// a window leaves for the other side, and the companion processes that end
// with the title.
#include "MainWindow.h"

#include "player/NavigPanel.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSharedMemory>
#include <QTimer>

#include <cstring>

namespace vq {

namespace {

// The text of a segment up to its first NUL, never past its size.
QByteArray pollSegmentText(QSharedMemory *segment)
{
    // The bytes are copied out, so the caller can rewrite the segment or unlock it and still hold
    // the message. A segment without a NUL yields exactly its size in bytes.
    const char *data = static_cast<const char *>(segment->constData());
    return QByteArray(data, int(qstrnlen(data, uint(segment->size()))));
}

// Writes the text and zeroes the rest of the segment. A text that does not
// fit is dropped whole: the fallback is written instead (or nothing).
void pollWriteSegment(QSharedMemory *segment, const QByteArray &text, const QByteArray &fallback = QByteArray())
{
    // The caller must hold the segment's lock. The comparison is strict, so at least one zero byte
    // always ends the text: a segment of 8 bytes takes 7 characters, and an 8-character text goes
    // to the fallback.
    const int size = segment->size();
    const QByteArray &fits = text.size() < size ? text : (fallback.size() < size ? fallback : QByteArray());
    char *data = static_cast<char *>(segment->data());
    std::memcpy(data, fits.constData(), size_t(fits.size()));
    // Zeroing the tail keeps the end of a longer earlier message from being read as part of this
    // one.
    std::memset(data + fits.size(), 0, size_t(size - fits.size()));
}

// A decimal number and nothing else (an optional leading "-").
bool pollStrictNumber(const QByteArray &text, int *value)
{
    // At most nine digits are accepted, so the value always fits an int and toInt() cannot
    // overflow. "-12" gives -12; "", "-", "+5" and "1 2" are refused and leave *value untouched.
    const int digitsFrom = text.startsWith('-') ? 1 : 0;
    if (text.size() <= digitsFrom || text.size() - digitsFrom > 9)
        return false;
    for (int i = digitsFrom; i < text.size(); ++i)
        if (text.at(i) < '0' || text.at(i) > '9')
            return false;
    *value = text.toInt();
    return true;
}

// Puts a command behind the acknowledgement in the ';' separated form that handleControlCommands()
// splits; without an answer no leading ';' is written.
QByteArray pollWithAnswer(const QByteArray &answer, const QByteArray &command)
{
    return answer.isEmpty() ? command : answer + ';' + command;
}

} // namespace

// May be called repeatedly: the timer is created and connected once, and a further call only
// restarts the interval. The timer has no parent, so it lives until sharedMemoryTic() or
// stopChildProcesses() deletes it.
void MainWindow::startControlPoll()
{
    if (!controlTimer) {
        controlTimer = new QTimer;
        connect(controlTimer, &QTimer::timeout, this, &MainWindow::sharedMemoryTic);
    }
    controlTimer->start(100);
}

// One segment carries both directions, and a leading '<' tells them apart: with it the text goes
// from a child up to its parent, without it from the parent down. Each side therefore takes only
// the other's text and leaves its own waiting.
void MainWindow::sharedMemoryTic()
{
    if (controlSegment && controlSegment->lock()) {
        const QByteArray text = pollSegmentText(controlSegment);
        QByteArray taken;
        if (!text.isEmpty() && text.at(0) != '<') {
            taken = text;
            const QByteArray answer = putAcknowledgement(taken);
            pollWriteSegment(controlSegment, answer.isEmpty() ? QByteArray() : '<' + answer);
        }
        // The commands run only after the unlock, because they may open titles or change pages and
        // the other side would be kept out of the segment meanwhile.
        controlSegment->unlock();
        if (!taken.isEmpty())
            handleControlCommands(taken, true);
    }
    // A command can shorten the child lists while this loop runs, so the index is checked against
    // the current size on each round. Going downwards lets an entry be removed without skipping
    // its neighbour.
    for (int i = childSegments.size() - 1; i >= 0 && i < childSegments.size(); --i) {
        QSharedMemory *segment = childSegments.at(i);
        QProcess *process = childProcesses.at(i);
        QByteArray taken;
        // A segment that someone else has attached is not read.
        if (segment && segmentPeerChecked(segment, QCoreApplication::applicationPid(), 2) && segment->lock()) {
            const QByteArray text = pollSegmentText(segment);
            if (text.startsWith('<')) {
                taken = text.mid(1);
                // The child's text is replaced by its acknowledgement under the same lock that
                // read it, so no message is run twice and none slips in between.
                pollWriteSegment(segment, putAcknowledgement(taken));
            }
            segment->unlock();
        }
        if (!taken.isEmpty())
            handleControlCommands(taken, process && process == partnerProcess);
        // The commands may have removed this child or emptied the lists. The old pointer is only
        // compared here, not followed, until the entry is known to be the same one.
        if (i >= childProcesses.size() || childProcesses.at(i) != process)
            continue;
        // This comes after the segment was read, so the last message a child left before it ended
        // is still carried out.
        if (!process || process->state() == QProcess::NotRunning) {
            if (partnerProcess == process)
                partnerProcess = nullptr;
            delete process;
            delete segment;
            // The three lists are parallel: one index means the same child in each, so they must
            // be shortened together.
            childProcesses.removeAt(i);
            childTitles.removeAt(i);
            childSegments.removeAt(i);
        }
    }
    // A window with a control segment keeps polling even without children, since its parent may
    // still write to it.
    if (!controlSegment && childProcesses.isEmpty()) {
        delete controlTimer;
        controlTimer = nullptr;
    }
}

// Runs the commands of one message in order, such as "m;g12". The first character selects the
// command and the rest is its argument; unknown and empty ones are skipped. The caller must have
// released the segment's lock. fromPartner matters only to 'g'.
void MainWindow::handleControlCommands(const QByteArray &message, bool fromPartner)
{
    for (const QByteArray &command : message.split(';')) {
        if (command.isEmpty())
            continue;
        const QByteArray rest = command.mid(1);
        switch (command.at(0)) {
        case 'm':
            // A full-screen window leaves full screen first and keeps its
            // view for the way back.
            minimizeOrRestore(false);
            break;
        case 'g': {
            int page = 0;
            if (fromPartner && pollStrictNumber(rest, &page) && navigPanelObj)
                navigPanelObj->setAssociatedActivePage(page);
            break;
        }
        // The argument is "number,syncId", either part optional. In "p12,abc" the number 12 is
        // looked up first, then a page whose sync id is "abc" replaces the result; if no page has
        // that id, the number's page stands. With neither found the page stays and the window is
        // only brought to the front.
        case 'p': {
            const int comma = rest.indexOf(',');
            const QByteArray syncId = comma < 0 ? QByteArray() : decodeLinkText(rest.mid(comma + 1));
            int number = 0;
            int ord = -1;
            if (openTitle && pollStrictNumber(comma < 0 ? rest : rest.left(comma), &number))
                ord = openTitle->ordFromPageNumber(number, nullptr);
            if (openTitle && !syncId.isEmpty())
                for (const FilePage *page : qAsConst(openTitle->pagesCache()))
                    if (page && page->syncId == syncId) {
                        ord = page->ord;
                        break;
                    }
            if (ord >= 0)
                setCurrentPageId(ord);
            minimizeOrRestore(true);
            activateWindow();
            raise();
            break;
        }
        case 'r': {
            // Outside input: strict Base64, and only a title inside the
            // documents folders is opened.
            const auto decoded = QByteArray::fromBase64Encoding(rest, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                break;
            const QByteArray bytes = *decoded;
            const QString reference = QString::fromUtf8(bytes.left(int(qstrnlen(bytes.constData(), uint(bytes.size())))));
            // The path is resolved on a copy, so the check works on the resolved file while
            // openAssociatedWorkbook() gets the reference as it was sent.
            QString copy = reference;
            const QString file = reference.startsWith(QLatin1String("documents/")) ? resolveDocumentPath(copy)
                                                                                  : reference;
            if (!confinedTitlePath(file).isEmpty())
                openAssociatedWorkbook(reference);
            break;
        }
        default:
            break;
        }
    }
}

// Tells the parent and the children which page is active. Only the newest page matters, so an
// announcement still waiting is replaced rather than followed by another.
void MainWindow::announceActivePage()
{
    if (!openTitle)
        return;
    if (controlSegment && controlSegment->lock()) {
        const QByteArray text = pollSegmentText(controlSegment);
        const QByteArray announcement = "g" + QByteArray::number(openTitle->activePageId());
        QByteArray taken;
        if (text.isEmpty()) {
            pollWriteSegment(controlSegment, '<' + announcement);
        } else if (text.at(0) == '<') {
            const QByteArray kept = '<' + dropPageAnnouncements(text.mid(1));
            // When the new announcement does not fit, the other waiting commands are kept without
            // it.
            pollWriteSegment(controlSegment, kept + announcement, kept);
        } else {
            // The segment holds text from the parent. It has to be taken now, as writing the
            // announcement would overwrite it, and it is run after the unlock.
            taken = text;
            const QByteArray answer = putAcknowledgement(taken);
            pollWriteSegment(controlSegment, '<' + pollWithAnswer(answer, announcement), '<' + answer);
        }
        controlSegment->unlock();
        if (!taken.isEmpty())
            handleControlCommands(taken, true);
    }
    const QByteArray announcement = "g" + QByteArray::number(openTitle->pageOrd(openTitle->activePageId()));
    for (int i = childSegments.size() - 1; i >= 0 && i < childSegments.size(); --i) {
        QSharedMemory *segment = childSegments.at(i);
        QProcess *process = childProcesses.at(i);
        if (!segment || !segmentPeerChecked(segment, QCoreApplication::applicationPid(), 2) || !segment->lock())
            continue;
        const QByteArray text = pollSegmentText(segment);
        QByteArray taken;
        if (text.isEmpty()) {
            pollWriteSegment(segment, announcement);
        } else if (text.at(0) == '<') {
            taken = text.mid(1);
            const QByteArray answer = putAcknowledgement(taken);
            pollWriteSegment(segment, pollWithAnswer(answer, announcement), answer);
        } else {
            const QByteArray kept = dropPageAnnouncements(text);
            // The child has not read its text yet. If the longer one does not fit, the text stays
            // exactly as it was.
            pollWriteSegment(segment, kept + announcement, text);
        }
        segment->unlock();
        if (!taken.isEmpty())
            handleControlCommands(taken, process && process == partnerProcess);
    }
}

// Like putRequestForParent(), this hands back commands that were waiting in the segment; they are
// no longer stored there, so the caller has to run them.
QByteArray MainWindow::requestParentFront()
{
    return putRequestForParent(QByteArray());
}

QByteArray MainWindow::putRequestForParent(const QByteArray &argument)
{
    if (!controlSegment || !controlSegment->lock())
        return QByteArray();
    const QByteArray text = pollSegmentText(controlSegment);
    QByteArray taken;
    QByteArray waiting;
    // Text with '<' is this window's own unread message and the request joins it; other text came
    // from the parent and is returned to the caller.
    if (text.startsWith('<'))
        waiting = text.mid(1);
    else
        taken = text;
    pollWriteSegment(controlSegment, '<' + putPageCommand(waiting, argument), "<");
    controlSegment->unlock();
    return taken;
}

void MainWindow::requestControllerPage(int pageNumber)
{
    const QByteArray taken = putRequestForParent(QByteArray::number(pageNumber));
    if (!taken.isEmpty())
        handleControlCommands(taken, true);
}

void MainWindow::writeOpenRequest(const QString &reference)
{
    if (!controlSegment || !controlSegment->lock())
        return;
    const QByteArray text = pollSegmentText(controlSegment);
    QByteArray taken;
    QByteArray waiting;
    if (text.startsWith('<')) {
        waiting = text.mid(1);
    } else if (!text.isEmpty()) {
        taken = text;
        waiting = putAcknowledgement(taken);
    }
    // Base64 contains neither ';' nor ',', so any reference passes through the splitting of the
    // message unharmed; the 'r' command decodes it.
    const QByteArray request = putOpenCommand(waiting, reference.toUtf8().toBase64());
    // If the request does not fit, it is dropped and what was waiting before it stays.
    pollWriteSegment(controlSegment, '<' + request, '<' + waiting);
    controlSegment->unlock();
    if (!taken.isEmpty())
        handleControlCommands(taken, true);
}

void MainWindow::sendPageToChild(int index, const QByteArray &argument)
{
    if (index < 0 || index >= childSegments.size())
        return;
    QSharedMemory *segment = childSegments.at(index);
    QProcess *process = childProcesses.at(index);
    if (!segment || !segmentPeerChecked(segment, QCoreApplication::applicationPid(), 2) || !segment->lock())
        return;
    const QByteArray text = pollSegmentText(segment);
    QByteArray taken;
    QByteArray head;
    QByteArray waiting;
    if (text.startsWith('<')) {
        taken = text.mid(1);
    } else if (text.startsWith('S')) {
        // The start block is not taken yet: the request waits behind it.
        const int semicolon = text.indexOf(';');
        // For "Sabc;g4" the head is "Sabc;" and "g4" is waiting. A block without ';' gets one, so
        // that the request does not run into it.
        head = semicolon < 0 ? text + ';' : text.left(semicolon + 1);
        waiting = semicolon < 0 ? QByteArray() : text.mid(semicolon + 1);
    } else {
        waiting = text;
    }
    // Without room the child's unread text is put back unchanged; a message from the child is
    // cleared instead, because it has already been taken.
    pollWriteSegment(segment, head + putPageCommand(waiting, argument), text.startsWith('<') ? QByteArray() : text);
    segment->unlock();
    if (!taken.isEmpty())
        handleControlCommands(taken, process && process == partnerProcess);
}

void MainWindow::stopChildProcesses()
{
    // With a control segment the timer stays, because the parent's commands must still be polled.
    if (controlTimer && !controlSegment) {
        delete controlTimer;
        controlTimer = nullptr;
    }
    // All are told to end before any is waited for, and all share one
    // bound: a child that a kill does not end is left to the system, as
    // deleting it would wait for it again.
    for (QProcess *process : qAsConst(childProcesses))
        if (process)
            process->kill();
    const QDeadlineTimer deadline(childStopMs);
    for (QProcess *process : qAsConst(childProcesses)) {
        if (!process)
            continue;
        // Once the shared time is used up, each remaining child still gets a wait of 1 ms. The
        // lower bound also keeps a negative value, which would mean waiting without limit, from
        // reaching waitForFinished().
        if (process->state() == QProcess::NotRunning
            || process->waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1))))
            delete process;
    }
    qDeleteAll(childSegments);
    partnerProcess = nullptr;
    childProcesses.clear();
    childSegments.clear();
    childTitles.clear();
}

} // namespace vq
