// The work that follows the open of a title: the recent title remembered,
// the check for a newer version of the title with the user's notes, the
// questionnaire of English titles, the read-only warning and the news.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/LoginNames.h"
#include "net/ChkTitleUpdateThread.h"
#include "net/GenericRequest.h"
#include "net/ServiceWait.h"
#include "net/TitleAnswerCache.h"
#include "net/TitleCode.h"
#include "net/WsClient.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "titledb/VarnelFile.h"
#include "users/Q1.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>

namespace vq {

QString MainWindow::docRelativePath()
{
    return titlecontext::docRelativePath();
}

namespace {

// The reason code of the news request after a title was opened.
const int afterOpenNewsReason = 15;
// The news is shown this long after the open.
const int afterOpenNewsDelayMs = 500;
// Then this many passes of the event loop, so the page is drawn first.
const int afterOpenNewsPasses = 15;

} // namespace

int MainWindow::titleUpdateDate(const QString &updatedOn)
{
    if (updatedOn.size() < 10 || updatedOn.at(4) != QLatin1Char('-') || updatedOn.at(7) != QLatin1Char('-'))
        return 0;
    const QString digits = updatedOn.left(4) + updatedOn.mid(5, 2) + updatedOn.mid(8, 2);
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    return digits.toInt();
}

bool MainWindow::isTitleUpdateNewer(const QString &answer, int updateDate)
{
    QString digits;
    return isTitleCode(digits, answer) && digits.toInt() > updateDate;
}

void MainWindow::setCurrentUser(const FileUser &user, const QString &password)
{
    currentUserRecord = user;
    onlineOnceServiceAnswers = false;
    userLogin = user.login;
    currentUserPassword = password;
    setCurrentUserId(user.id);
    updateUserStatusText();
    // Title preferences may differ by user: read them again.
    if (openTitle)
        openTitle->readPreferences();
    if (navigPanelObj)
        navigPanelObj->refreshLists();
    for (ShowMediaList *list : mediaListWindows())
        list->reload();
    PreviewDock::documentChanged();
    if (QAction *userMenu = uiAction(&Ui::MainWindow::actionUserMenu))
        userMenu->setIcon(QIcon(userRoleIconPath(user.login, user.role)));
}

void MainWindow::startTitleUpdate(const QString &relativePath)
{
    requestedTitleUpdates.append(relativePath);
    startTitleUpdateDownload(relativePath);
}

void MainWindow::docWriteErrMsg()
{
    if (prefs.flag(PrefFlag::suppressDocWriteErrMsg))
        return;
    bool checked = false;
    MessageBoxWithCheckBox::warning(checked, tr("Toto upozornění už příště nezobrazovat."), dialogParent(),
                                    tr("Varování"),
                                    tr("\nSoubor se nepodařilo otevřít pro zápis.\n"
                                       "Provedené změny nebude možné uložit.\n"),
                                    QMessageBox::Ok);
    if (checked)
        prefs.setFlag(PrefFlag::suppressDocWriteErrMsg, true);
}

void MainWindow::afterTitleOpened(bool fromLink)
{
    // Once per open, and only for the title that was opened.
    if (lastOpenedTitlePath.isEmpty())
        return;
    const QString opened = lastOpenedTitlePath;
    lastOpenedTitlePath.clear();
    if (!openTitle || opened != openTitle->fileName())
        return;

    const QString relativePath = docRelativePath();
    if (!hasControlChannel() && !relativePath.isEmpty()) {
        if (VarnelSettings *store = settingsStore())
            store->setValue(QStringLiteral("recentTitle"), relativePath);
    }

    const QString updatedOn = openTitle->document().updatedOn;
    const int updateDate = titleUpdateDate(updatedOn);
    QString answer;

    ChkTitleUpdateThread *worker = nullptr;
    QString noteOwner;
    int noteUserId = 0;
    if (!relativePath.isEmpty()) {
        const FileUser user = currentUserRecord;
        const UserCredentials web = vq::currentUser();
        QString login;
        QString password;
        QString notePath;
        if (user.id > 0 && !isAnonymousLogin(user.login)
            && user.role != QLatin1String("teacher")) {
            login = web.login;
            password = web.password;
            if (web.login == user.login) {
                notePath = relativePath;
                noteOwner = web.login;
            }
        } else if (user.id > 0 && !isAnonymousLogin(user.login)) {
            login = user.login;
            password = currentUserPassword;
            notePath = relativePath;
            noteUserId = user.id;
        } else {
            login = web.login;
            password = web.password;
            notePath = relativePath;
            noteOwner = web.login;
        }
        // An answer of the last two hours is not asked again.
        if (!cachedTitleAnswer(answer, login, password, relativePath)) {
            QHash<QString, QString> dates;
            dates.insert(relativePath, updatedOn);
            worker = new ChkTitleUpdateThread(login, password, dates, notePath);
            worker->start(QThread::InheritPriority);
        }
    }

    // The questionnaire of English titles, while the check runs.
    if (!fromLink && loginDone && relativePath.left(7).toLower() == QLatin1String("english") && wsClient) {
        QString login;
        QString password;
        currentCredentials(login, password);
        // 0: the user has not sent the questionnaire yet.
        int code = -1;
        const int asked = ServiceWait::askCode(dialogParent(), wsClientOwner, code,
                                               [login, password](WsClient &client, int &answer) {
                                                   return client.isQNCreated(answer, password, login, 1);
                                               });
        // The window ran meanwhile: the questionnaire belongs to the title
        // still open.
        if (asked == 1 && code == 0 && openTitle && openTitle->fileName() == opened) {
            Q1 questionnaire(dialogParent());
            runDialog(&questionnaire);
        }
    }

    bool notesTaken = false;
    // The check is waited for with the window running; given up, its answer
    // goes with the thread.
    if (worker
        && ServiceWait::waitUntil(dialogParent(), [worker] { return worker->isFinished(); })
            == ServiceWait::Cancelled) {
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        if (worker->isFinished())
            worker->deleteLater();
        worker = nullptr;
        notesTaken = true;
    }
    if (worker) {
        worker->wait();
        if (worker->notesFetched) {
            QList<NoteRec> notes = worker->notes;
            // The web-service user's own notes are kept by the title itself.
            if (!noteOwner.isEmpty()) {
                for (int i = notes.size() - 1; i >= 0; --i) {
                    if (notes.at(i).userName == noteOwner)
                        notes.removeAt(i);
                }
            }
            if (openTitle && openTitle->fileName() == opened) {
                applyFetchedNotes(noteUserId, relativePath, notes);
                notesTaken = true;
            }
        }
        answer = worker->updates.value(relativePath);
        delete worker;
    }
    if (!notesTaken)
        startNoteListThread(false);

    if (!openTitle || openTitle->fileName() != opened)
        return;
    const bool writable = titleWritable() && !openTitle->isReadOnly();
    QString digits;
    if (!answer.isEmpty() && isTitleCode(digits, answer))
        titleCode = digits;
    const bool updateAvailable = isTitleUpdateNewer(answer, updateDate);
    if (updateAvailable) {
        if (writable) {
            const int choice = information(dialogParent(), tr("Nová verze titulu"),
                                           tr("Je k dispozici aktualizace titulu.\nPřejete si ji nyní provést?"),
                                           QMessageBox::Yes | QMessageBox::No);
            if (choice == QMessageBox::Yes)
                startTitleUpdate(relativePath);
        } else {
            warning(dialogParent(), tr("Nová verze titulu"),
                    tr("Je k dispozici aktualizace titulu, nelze ji však provést, protože soubor se "
                       "nepodařilo otevřít pro zápis.\n\nProvedené změny nebude možné uložit."),
                    QMessageBox::Ok);
        }
    } else if (!writable && !openTitle->readOnlyNoticeShown) {
        // Once per open: a title that said so itself while opening is not
        // reported a second time.
        docWriteErrMsg();
    }

    if (!openTitle)
        return;
    // News items name the title by its bare file name ("atlas.vq").
    newsFileName = QFileInfo(openTitle->fileName()).fileName();
    newsReason = afterOpenNewsReason;
    newsDueTime = QDateTime::currentMSecsSinceEpoch() + afterOpenNewsDelayMs;
    newsPasses = afterOpenNewsPasses;
    QTimer::singleShot(afterOpenNewsDelayMs, this, &MainWindow::slot_showNews);
}

} // namespace vq
