#include "extras/NewsDialog.h"

#include "extras/GetNewsThread.h"
#include "extras/NewsState.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"

#include <QApplication>
#include <QAtomicInt>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

namespace {

QAtomicInt &newsAutoShown()
{
    static QAtomicInt shown(0);
    return shown;
}

} // namespace

NewsDialog::NewsDialog(bool *hasNews, const QString &context, QWidget *parent)
    : QDialog(parent)
    , titleContext(context)
{
    if (hasNews)
        *hasNews = false;
    QMutexLocker lock(&newsMutex);
    // Older news may be missing: fetch them all for the paging buttons.
    if (newsCompleteAfterId != 0)
        startNewsThread();
    for (int i = newsList.size() - 1; i >= 0; --i) {
        if (!newsList.at(i).accepts(titleContext))
            continue;
        if (hasNews)
            *hasNews = true;
        setupUi();
        showNewsAt(i);
        break;
    }
}

NewsDialog::~NewsDialog()
{
    if (newsThread) {
        // A fetch still running goes on for the next window; it deletes
        // itself when done.
        if (newsThread->isFinished()) {
            delete newsThread;
        } else {
            newsThread->disconnect(this);
            connect(newsThread, &QThread::finished, newsThread, &QObject::deleteLater);
        }
        newsThread = nullptr;
    }
}

void NewsDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NewsDialog"));
    resize(455, 75);
    setWindowTitle(tr("Důležité sdělení"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setOpenExternalLinks(true);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    cbDontShowNextTime = new QCheckBox(tr("Tuto zprávu příště nezobrazovat"), this);
    cbDontShowNextTime->setObjectName(QStringLiteral("cbDontShowNextTime"));
    buttons->addWidget(cbDontShowNextTime);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butNewer = new QPushButton(tr("< Novější"), this);
    butNewer->setObjectName(QStringLiteral("butNewer"));
    butNewer->setAutoDefault(false);
    buttons->addWidget(butNewer);
    butOlder = new QPushButton(tr("Starší >"), this);
    butOlder->setObjectName(QStringLiteral("butOlder"));
    butOlder->setAutoDefault(false);
    buttons->addWidget(butOlder);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));
    butClose = new QPushButton(tr("Zavřít"), this);
    butClose->setObjectName(QStringLiteral("butClose"));
    buttons->addWidget(butClose);
    layout->addLayout(buttons);
    connect(butClose, &QPushButton::clicked, this, &QDialog::close);
    QMetaObject::connectSlotsByName(this);
}

void NewsDialog::startNewsThread()
{
    newsThread = new GetNewsThread;
    connect(newsThread, &GetNewsThread::newsUpdated, this, &NewsDialog::slot_newsUpdated, Qt::QueuedConnection);
    connect(newsThread, &GetNewsThread::error, this, &NewsDialog::slot_error, Qt::QueuedConnection);
    newsThread->start(QThread::InheritPriority);
}

void NewsDialog::forgetNewsThread()
{
    if (!newsThread)
        return;
    newsThread->wait();
    delete newsThread;
    newsThread = nullptr;
}

int NewsDialog::neighbourIndex(int step) const
{
    int found = -1;
    for (int i = 0; i < newsList.size(); ++i) {
        const NewsItem &item = newsList.at(i);
        const bool wanted = step > 0 ? item.id > currentId : item.id < currentId;
        if (!wanted || !item.accepts(titleContext))
            continue;
        // The closest one: the oldest of the newer, the newest of the older.
        if (found < 0 || (step > 0 ? item.id < newsList.at(found).id : item.id > newsList.at(found).id))
            found = i;
    }
    return found;
}

void NewsDialog::showNewsAt(int index)
{
    const NewsItem &item = newsList.at(index);
    currentId = item.id;
    QByteArray html = item.html;
    const int zero = html.indexOf('\0');
    if (zero >= 0)
        html.truncate(zero);
    label->setTextFormat(Qt::AutoText);
    label->setText(QString::fromUtf8(html));
    cbDontShowNextTime->hide();
    updateButtons();
}

void NewsDialog::updateButtons()
{
    if (!butNewer)
        return;
    butNewer->setEnabled(neighbourIndex(1) >= 0);
    butOlder->setEnabled(neighbourIndex(-1) >= 0 || newsCompleteAfterId != 0);
}

void NewsDialog::slot_newsUpdated()
{
    forgetNewsThread();
    QMutexLocker lock(&newsMutex);
    updateButtons();
}

void NewsDialog::slot_error(bool networkError, const QString &text)
{
    forgetNewsThread();
    if (networkError)
        NetErrMsg::showText(tr("Načtení starých zpráv se nezdařilo.\nSpojení nefunguje - chyba %1").arg(text), this,
                            false);
    else
        MainWindow::critical(this, tr("Chyba"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void NewsDialog::on_butNewer_clicked()
{
    QMutexLocker lock(&newsMutex);
    const int index = neighbourIndex(1);
    if (index >= 0)
        showNewsAt(index);
    else
        butNewer->setEnabled(false);
}

void NewsDialog::on_butOlder_clicked()
{
    {
        QMutexLocker lock(&newsMutex);
        const int index = neighbourIndex(-1);
        if (index >= 0) {
            showNewsAt(index);
            return;
        }
        if (newsCompleteAfterId == 0) {
            butOlder->setEnabled(false);
            return;
        }
    }
    // The cache lacks older items: wait for the whole fetch.
    if (!newsThread)
        startNewsThread();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    newsThread->wait();
    QApplication::restoreOverrideCursor();
    QMutexLocker lock(&newsMutex);
    const int index = neighbourIndex(-1);
    if (index >= 0)
        showNewsAt(index);
}

bool generalNewsOffered()
{
    return newsAutoShown().loadAcquire() != 0;
}

void showTitleNews(const QString &titleName)
{
    if (titleName.isEmpty() && (!isNewsLoaded() || !newsAutoShown().testAndSetOrdered(0, 1)))
        return;
    bool hasNews = false;
    QWidget *parent = MainWindow::exists() ? MainWindow::dialogParent() : nullptr;
    auto *dialog = new NewsDialog(&hasNews, titleName, parent);
    if (hasNews)
        MainWindow::runDialog(dialog);
    delete dialog;
}

} // namespace vq

#include "moc_NewsDialog.cpp"
