#include "titles/TitleCatalog.h"

#include "app/FloatKeyboard.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "util/BalancedSortTree.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "net/WsHelpers.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titles/CommonDocIndex.h"
#include "titles/ShownRowWatch.h"
#include "titles/StudentDocIndex.h"
#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogSID0.h"
#include "titles/TitleCatalogSID1.h"
#include "titles/TitleCatalogTV.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "net/BrowserWindows.h"
#include "util/PathConfinement.h"

#include "ui_TitleCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QVector>

#include <cmath>
#include <memory>

namespace vq {

TitleCatalog *TitleCatalog::current = nullptr;

bool TitleCatalog::execCatalog(QWidget *parent, const LibraryLookup &library)
{
    MainWindow *window = MainWindow::instance();
    if (!window->programIsCurrent()) {
        if (!MainWindow::newestBuild().isEmpty())
            window->offerProgramUpdate(parent, 0);
        else
            prompts::warning(parent, tr("Neaktuální Folvex"),
                                tr("Nepodařilo se zjistit číslo aktuálního buildu.\n"
                                   "Katalog titulů je dostupný pouze s aktuálním Folvex."));
        return false;
    }
    // The window runs while the service is asked for the catalogue: a
    // second click then opens no second one.
    static bool asking = false;
    if (asking)
        return false;
    bool ok = false;
    asking = true;
    TitleCatalog catalogue(ok, parent, library);
    asking = false;
    if (ok) {
        if (prompts::isTouchInterface()) {
            prompts::execInFrame(&catalogue);
        } else {
            const quint64 token = prompts::cancelStaysOnTopHints();
            prompts::dialogStack.append(&catalogue);
            catalogue.exec();
            prompts::dialogStack.removeAll(&catalogue);
            prompts::restoreStaysOnTopHints(token);
        }
    }
    const bool changed = catalogue.titlesChanged;
    return changed;
}

TitleCatalog::TitleCatalog(bool &ok, QWidget *messageParent, const LibraryLookup &library)
    : QDialog(nullptr), ui(new Ui::TitleCatalog), titleLibrary(library)
{
    ok = false;
    ui->setupUi(this);
    MainWindow *window = MainWindow::instance();
    floatkeyboard::setupButton(ui->keybButton, true);
    connect(ui->keybButton, &QToolButton::clicked, ui->searchPattern, [this](bool) { ui->searchPattern->setFocus(); });
    const UserCredentials user = currentUser();
    userName = user.name.isEmpty() ? user.login : user.name;
    password = user.password;
    if (!window->wsClient)
        return;
    GenericRequestFields fields;
    fields.filter = QStringLiteral("Y");
    QList<GenericResult> results;
    // Waited for with the window running; given up or with its caller gone,
    // the catalogue does not open.
    if (ServiceWait::genericRequest(messageParent, window->wsClientHandle(), nullptr, results, password, userName,
                                    {QStringLiteral("getAllTitles")}, fields)
        != 0)
        return;
    if (!readAnswer(results.isEmpty() ? QString() : results.first().str, messageParent))
        return;
    ok = true;
    setUpTable();
}

TitleCatalog::TitleCatalog() : QDialog(nullptr), ui(new Ui::TitleCatalog)
{
    ui->setupUi(this);
}

TitleCatalog::~TitleCatalog()
{
    if (current == this)
        current = nullptr;
    if (view)
        view->setModel(nullptr);
    delete iconDelegate;
    for (TitleCatalogSID1 *delegate : textDelegates)
        delete delegate;
    delete model;
    dropRows();
    delete ui;
}

void TitleCatalog::dropRows()
{
    for (int i = 0; i < titleCount; ++i)
        delete rows[i];
    delete[] rows;
    rows = nullptr;
    titleCount = 0;
}

bool TitleCatalog::isPlainCatalogPath(const QString &path)
{
    if (path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.trimmed() != part)
            return false;
    }
    const QString &file = parts.at(1);
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot < 1 || file.size() - dot - 1 != 3)
        return false;
    for (int i = dot + 1; i < file.size(); ++i) {
        if (!file.at(i).isLetterOrNumber())
            return false;
    }
    return true;
}

bool TitleCatalog::readAnswer(const QString &text, QWidget *messageParent)
{
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    static const QRegularExpression datePattern(QStringLiteral("^2[0123456789]{7,7}$"));
    // Without the documents folder nothing can lead out of it yet; the path
    // is checked again before the disk is asked.
    const QString documents = documentsFolder();
    const bool haveDocuments = QFileInfo(documents).isDir();
    bool refused = pieces.size() > maxTitles;
    QVector<TitleCatalogData *> made;
    for (int i = 0; !refused && i < pieces.size(); ++i) {
        const QStringList fields = pieces.at(i).split(QLatin1Char('|'));
        bool isNumber = false;
        const int state = fields.size() >= 11 ? fields.at(4).toInt(&isNumber) : -1;
        if (fields.size() < 11 || !datePattern.match(fields.at(3)).hasMatch() || !isNumber
            || (state != 0 && state != 1) || !isPlainCatalogPath(fields.at(0))
            || (haveDocuments && resolveInside(documents, fields.at(0)).isEmpty())) {
            refused = true;
            break;
        }
        int grade = 0;
        QString subject;
        QString description;
        splitCommentHeader(grade, subject, description, fields.at(2));
        const QString code = fields.at(7).section(QLatin1Char(','), 0, 0);
        made.append(new TitleCatalogData(this, fields.at(0), fields.at(1), description, fields.at(6), fields.at(3),
                                         code, grade, subject, fields.at(10), QFont()));
    }
    if (refused) {
        qDeleteAll(made);
        prompts::critical(messageParent, tr("Chyba"), tr("Data vrácená serverem mají neznámý formát."));
        return false;
    }
    titleCount = made.size();
    rows = titleCount > 0 ? new TitleCatalogData *[titleCount] : nullptr;
    for (int i = 0; i < titleCount; ++i)
        rows[i] = made.at(i);
    return true;
}

void TitleCatalog::setUpTable()
{
    view = new TitleCatalogTV(this);
    columns[0].setColumn(QString(), false, false);
    columns[1].setColumn(QString(), false, true);
    columns[2].setColumn(tr("Titul"), true, true);
    columns[3].setColumn(tr("Akce"), true, true);
    columns[4].setColumn(tr("Roč."), true, true);
    columns[5].setColumn(tr("Předmět"), true, true);
    columns[6].setColumn(QString(), true, true);
    columns[7].setColumn(QString(), false, true);
    columns[8].setColumn(QString(), false, false);
    header = new CommonDocIndexHeader(view, columns, 9, 0x763254);
    sortRows();
    ui->centralLayout->addWidget(header);
    ui->centralLayout->addWidget(view);
    connect(header, &CommonDocIndexHeader::compareOrdChanged, this, &TitleCatalog::sort);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, header,
            static_cast<void (QWidget::*)()>(&QWidget::update));
    model = new TitleCatalogModel(rows, titleCount);
    // Set before any row's button is made: each is then styled once, as it
    // is first shown, where a style sheet set later restyles them all.
    view->setStyleSheet(QStringLiteral("padding: 2px; vertical-align: top;"));
    // The rows are sized and hidden in one go, with one repaint at the end.
    view->setUpdatesEnabled(false);
    view->setModel(model);
    view->setColumnHidden(0, true);
    view->setColumnHidden(8, true);
    static const int heights[4] = {4, 65, 4, 5};
    for (int row = 0; row < model->rowCount(); ++row) {
        view->setRowHeight(row, heights[row % 4]);
        if (row % 2 == 0)
            view->setRowHidden(row, true);
    }
    view->setUpdatesEnabled(true);
    iconDelegate = new TitleCatalogSID0(rows, titleCount);
    view->setItemDelegateForColumn(1, iconDelegate);
    // A title's icon is asked for when its line comes into sight.
    new ShownRowWatch(view, [this](int row) {
        if (TitleCatalogData *title = model ? TitleCatalogSID0::titleOfLine(rows, titleCount, model->index(row, 1))
                                            : nullptr)
            title->startIcon();
    });
    for (int j = 3; j >= 0; --j) {
        textDelegates[j] = new TitleCatalogSID1(rows, titleCount, j);
        view->setItemDelegateForColumn(j + 2, textDelegates[j]);
    }
    applyTouchSizes();
    // The rows' buttons are made while the view is not shown yet: a widget
    // put into a shown view is shown and placed at once, one at a time, at
    // several times the cost of showing them all with the view. The first
    // show brings their texts and the columns up to date.
    rebuildRows();
}

void TitleCatalog::applyTouchSizes()
{
    if (!prefs.flag(PrefFlag::tabletOpt))
        return;
    const int size = prefs.tabletToolsSize;
    ui->butSearch->setStyleSheet(QStringLiteral("font-size: ") + QString::number(size / 2) + QStringLiteral("px"));
    ui->searchPattern->setFixedHeight(size < 128 ? size / 2 : int(size / 1.55));
}

QString TitleCatalog::documentsFolder() const
{
    if (CommonDocIndex *library = titleLibrary ? titleLibrary() : nullptr)
        return library->documentsPath;
    if (prefs.flag(PrefFlag::createItemInHome))
        return titlecontext::homeDocumentsDir();
    return titlecontext::documentsDir() + QLatin1Char('/');
}

bool TitleCatalog::refreshProgress()
{
    if (!current)
        return false;
    current->refreshProgressColumn();
    return true;
}

bool TitleCatalog::updateRows()
{
    if (!current)
        return false;
    current->rebuildRows();
    return true;
}

void TitleCatalog::refreshProgressColumn()
{
    if (model)
        model->refreshColumns(7, 7);
}

void TitleCatalog::sort()
{
    sortRows();
    rebuildRows();
}

void TitleCatalog::iconDownloaded(int)
{
    resizeColumns();
    if (model)
        model->refreshColumns(1, 1);
}

void TitleCatalog::sortRows()
{
    if (titleCount == 0 || !header)
        return;
    const int order = header->sortOrder();
    QVector<BalancedSortTree::Node> nodes(titleCount);
    BalancedSortTree::initNode(&nodes[0], rows[0], order);
    for (int i = titleCount - 1; i >= 1; --i) {
        BalancedSortTree::initNode(&nodes[i], rows[i], order);
        BalancedSortTree::insert(&nodes[0], &nodes[i]);
    }
    QVector<BalancedSortTreeData *> sorted(titleCount);
    BalancedSortTreeData **cursor = sorted.data();
    BalancedSortTree::collect(&nodes[0], cursor);
    for (int i = 0; i < titleCount; ++i)
        rows[i] = static_cast<TitleCatalogData *>(sorted.at(i));
}

bool TitleCatalog::isInstalled(const TitleCatalogData *title, const QHash<QString, int> &presence, bool &foldersRead,
                               QHash<QString, QStringList> &folders)
{
    const QString folder = QFileInfo(title->catalogPath).path();
    const QString key = folder.toLower();
    if (!presence.isEmpty() && presence.contains(key))
        return presence.value(key) == 1;
    if (installCache.contains(key))
        return installCache.value(key) == 1;
    const QString documents = documentsFolder();
    if (!foldersRead) {
        foldersRead = true;
        const QStringList names = QDir(documents).entryList(QDir::AllDirs | QDir::Readable | QDir::NoDotAndDotDot,
                                                             QDir::NoSort);
        // Looked up by lower-cased name, once for the whole listing.
        for (const QString &name : names)
            folders[name.toLower()].append(name);
    }
    // The folder on the disk may differ from the record in letter case only.
    const QStringList candidates = folders.value(key);
    QString diskFolder;
    for (const QString &name : candidates) {
        if (diskFolder.isEmpty() || name == folder)
            diskFolder = name;
    }
    bool installed = false;
    if (!diskFolder.isEmpty()) {
        // The title is taken under its key, which drops only a lower-case
        // "dvd_": the file it is installed under keeps any other spelling.
        QString name = QFileInfo(title->catalogPath).completeBaseName();
        if (name.startsWith(QLatin1String("dvd_")))
            name = name.mid(4);
        const QString relative = diskFolder + QLatin1Char('/') + name + QStringLiteral(".vq");
        const QString file = resolveInside(documents, relative);
        installed = !file.isEmpty() && QFileInfo(file).isFile();
    }
    installCache.insert(key, installed ? 1 : 0);
    return installed;
}

void TitleCatalog::rebuildRows()
{
    if (!view || !model)
        return;
    const int horizontal = view->horizontalScrollBar()->value();
    const int vertical = view->verticalScrollBar()->value();
    CommonDocIndex *library = titleLibrary ? titleLibrary() : nullptr;
    const QHash<QString, int> presence = library ? library->titleFolderMap() : QHash<QString, int>();
    bool foldersRead = false;
    QHash<QString, QStringList> folders;
    // One repaint and layout for all rows: only rows whose state changes are
    // touched, and a row's button is kept, with its text brought up to date.
    view->setUpdatesEnabled(false);
    for (int k = titleCount - 1; k >= 0; --k) {
        TitleCatalogData *title = rows[k];
        const int line = 4 * k + 1;
        const bool last = k == titleCount - 1;
        setRowHiddenIfChanged(line, title->hidden);
        if (!last)
            setRowHiddenIfChanged(line + 2, title->hidden);
        if (title->hidden)
            continue;
        const QModelIndex progress = model->index(line, 7);
        if (view->indexWidget(progress))
            view->setIndexWidget(progress, nullptr);
        QString label;
        if (title->kind == QLatin1String("DB")) {
            label = tr("Otevřít");
        } else if (!isInstalled(title, presence, foldersRead, folders)) {
            label = tr("Stáhnout");
        } else {
            // An installed title whose files did not all come offers, as in
            // the library, to try again.
            const TitleCatalogTitleDownload *download = downloadOfRow(k);
            label = download && download->endedIncomplete() ? tr("Chyba stahování, zkusit znovu") : tr("Volby");
        }
        showRowButton(k, QStringLiteral("   ") + label + QStringLiteral("   "));
    }
    view->setUpdatesEnabled(true);
    model->refreshColumns(0, 8);
    resizeColumns();
    view->horizontalScrollBar()->setValue(horizontal);
    view->verticalScrollBar()->setValue(vertical);
}

void TitleCatalog::setRowHiddenIfChanged(int line, bool hidden)
{
    if (view->isRowHidden(line) != hidden)
        view->setRowHidden(line, hidden);
}

void TitleCatalog::showRowButton(int k, const QString &text)
{
    const QModelIndex cell = model->index(4 * k + 1, 6);
    auto *shown = qobject_cast<CenterWidget *>(view->indexWidget(cell));
    if (auto *button = shown ? qobject_cast<QPushButton *>(shown->widget()) : nullptr) {
        if (button->text() != text)
            button->setText(text);
        button->setProperty("i", k);
        return;
    }
    auto *button = new QPushButton(text);
    button->setProperty("i", k);
    connect(button, &QPushButton::clicked, this, &TitleCatalog::slot_rowButDownload_clicked, Qt::QueuedConnection);
    view->setIndexWidget(cell, new CenterWidget(button, false, nullptr));
}

QString TitleCatalog::titleFilePath(const TitleCatalogData *title)
{
    const QFileInfo info(title->catalogPath);
    QString base = info.completeBaseName();
    if (base.left(4).toLower() == QLatin1String("dvd_"))
        base = base.mid(4);
    return info.path() + QLatin1Char('/') + base + QStringLiteral(".vq");
}

void TitleCatalog::slot_rowButDownload_clicked()
{
    QObject *button = sender();
    if (!button)
        return;
    bool isNumber = false;
    const int k = button->property("i").toInt(&isNumber);
    if (!isNumber || k < 0 || k >= titleCount)
        return;
    TitleCatalogData *title = rows[k];
    if (title->kind == QLatin1String("DB")) {
        openUrl(StudentDocIndex::onlineTitleUrl(titleFilePath(title)));
        return;
    }
    takeTitle(title);
}

void TitleCatalog::takeTitle(TitleCatalogData *title)
{
    QString key = title->catalogPath;
    key.replace(QStringLiteral("/dvd_"), QStringLiteral("/"));
    StudentDocIndex::downloadFromCatalogue(key, this, title->grade, title->subject);
    forgetInstallState(title);
}

void TitleCatalog::forgetInstallState(TitleCatalogData *title)
{
    installCache.remove(QFileInfo(title->catalogPath).path().toLower());
    rebuildRows();
}

void TitleCatalog::on_butSearch_clicked()
{
    const QString pattern = ui->searchPattern->text().toLower();
    for (int k = 0; k < titleCount; ++k) {
        TitleCatalogData *title = rows[k];
        title->hidden = !title->name.toLower().contains(pattern) && !title->description.toLower().contains(pattern)
                        && !title->actionText.toLower().contains(pattern);
    }
    rebuildRows();
}

void TitleCatalog::slot_resizeColumnsIfNotResizing()
{
    if (header && header->mode() != 1)
        resizeColumns();
}

int TitleCatalog::titleWidthOf(int column) const
{
    const int width = header->titleLabelWidth(column);
    return width > 0 ? width + 3 : 0;
}

int TitleCatalog::labelWidth(const TitleCatalogData *title, int index)
{
    // Every record has the default font, so a label's width follows from its
    // text: one label is measured for each text, and the titles' own labels
    // are made only when their rows are painted.
    QHash<QString, int> &known = labelWidths[index - 1];
    const QString text = title->labelText(index);
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return found.value();
    const std::unique_ptr<QLabel> measured(TitleCatalogData::makeLabel(index, text, QFont()));
    const int width = measured->sizeHint().width();
    known.insert(text, width);
    return width;
}

void TitleCatalog::resizeColumns()
{
    if (!view || !header)
        return;
    if (header->mode() == 1) {
        QTimer::singleShot(100, this, &TitleCatalog::resizeColumns);
        return;
    }
    int widths[3] = {40, 40, 100};
    int iconWidth = 0;
    // The labels are drawn from the left edge of their cells: without room
    // after the widest, an action and a grade read as one word.
    const int gap = QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("  "));
    for (int k = 0; k < titleCount; ++k) {
        const TitleCatalogData *title = rows[k];
        for (int i = 0; i < textColumnCount; ++i)
            widths[i] = qMax(widths[i], labelWidth(title, i + 1) + gap);
        if (!title->hidden)
            iconWidth = qMax(iconWidth, title->icon.width());
    }
    view->setColumnWidth(1, iconWidth > 0 ? iconWidth + 6 : 0);
    for (int i = 0; i < textColumnCount; ++i)
        view->setColumnWidth(3 + i, qMax(widths[i], titleWidthOf(3 + i)));
    view->setColumnWidth(7, qMax(100, titleWidthOf(7)));
    int buttonWidth = qMax(50, titleWidthOf(6));
    for (int k = 0; k < titleCount && model; ++k) {
        if (auto *cell = qobject_cast<CenterWidget *>(view->indexWidget(model->index(4 * k + 1, 6))))
            buttonWidth = qMax(buttonWidth, cell->widget()->sizeHint().width());
    }
    view->setColumnWidth(6, buttonWidth);
    int rest = view->contentsRect().width();
    for (int column = 0; column < 9; ++column) {
        if (column != 2 && !view->isColumnHidden(column))
            rest -= view->columnWidth(column);
    }
    if (view->verticalScrollBar()->maximum() != 0)
        rest -= view->verticalScrollBar()->sizeHint().width();
    view->setColumnWidth(2, qMax(10, rest));
    header->update();
}

void TitleCatalog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const int h = ui->butSearch->height();
    const int w = ui->keybButton->width();
    const int g = ui->keybButton->height();
    const QSize icon = ui->keybButton->iconSize();
    ui->keybButton->setIconSize(
        QSize(icon.width() + h + 2 * int(std::lround(0.15 * h)) - w, icon.height() + h - g));
    if (shown)
        return;
    shown = true;
    current = this;
    rebuildRows();
    if (view)
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                &TitleCatalog::slot_resizeColumnsIfNotResizing);
}

void TitleCatalog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (shown)
        resizeColumns();
}

void TitleCatalog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        announceBackgroundDownloads();
    QDialog::keyPressEvent(event);
}

void TitleCatalog::closeEvent(QCloseEvent *event)
{
    announceBackgroundDownloads();
    QDialog::closeEvent(event);
}

void TitleCatalog::announceBackgroundDownloads()
{
    int running = 0;
    for (int k = 0; k < titleCount; ++k) {
        const TitleCatalogTitleDownload *download = downloadOfRow(k);
        if (!download)
            continue;
        const int state = download->downloadState();
        if (state != 0 && !(state & TitleCatalogTitleDownload::Paused) && !(state & TitleCatalogTitleDownload::Failed))
            ++running;
    }
    if (running < 1)
        return;
    prompts::information(this, tr("Probíhá stahování"),
                            running == 1 ? tr("Stahování titulu bude pokračovat na pozadí.")
                                         : tr("Stahování titulů bude pokračovat na pozadí."));
}

TitleCatalogTitleDownload *TitleCatalog::downloadOfRow(int k) const
{
    if (k < 0 || k >= titleCount || !rows || !rows[k])
        return nullptr;
    return TitleCatalogTitleDownload::find(rows[k]->folderKey());
}

} // namespace vq

#include "moc_TitleCatalog.cpp"
