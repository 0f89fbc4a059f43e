// The object manager's window: its four modes, the filter widgets of the
// header, the row widgets, the type filter, the column sets, the switch
// between objects and text, paging and the picker result.
#include "lists/ShowMediaList.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "lists/SearchLetterCoordsData.h"
#include "lists/ShowExcListNameLabel.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaListButton.h"
#include "lists/ShowMediaListChBox.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListForm.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "lists/ShowMediaListTVH.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "templates/common/CenterWidget.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "users/UserRegistry.h"
#include "util/FontFunctions.h"
#include "util/ItemIcons.h"
#include "util/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace vq {

namespace {

// Base size of the touch controls; a preference of zero or less falls back to 64. Callers derive
// their sizes from it, so 64 gives a 32 pixel font and header rows of 44 pixels (0.7 * 64, cut to
// an int).
int mediaListTabletSize()
{
    return prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64;
}

// One entry of the type filter: the first type names the entry, the data
// lists the types and, after ";", the plural title.
struct MediaListTypeEntry {
    const char *types;
    const char *plural;
    // Bit n stands for mode n: 0b1011 offers the entry in modes 0, 1 and 3, 0b1010 in modes 1 and
    // 3, 0b0010 in mode 1 alone. Bit 2 is set nowhere, because mode 2 fills the combo with two
    // entries of its own.
    int modes; // bit per mode
};

// The order matters. "Vše" takes combo index 0, so the image entry lands on 1 and the text entry
// on 6 in modes 0, 1 and 3, and other methods compare the current index with these numbers. A new
// entry belongs after the text entry, or those numbers have to change too.
const MediaListTypeEntry mediaListTypeEntries[] = {
    {"image", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Obrázky"), 0b1011},
    {"audio", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Audio"), 0b1011},
    {"video,jump", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Video"), 0b1011},
    {"flash,jump", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Animace"), 0b1011},
    {"link", QT_TRANSLATE_NOOP("vq::ShowMediaList", "WWW"), 0b1011},
    {"text,note", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Texty"), 0b1011},
    {"web", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Webstránky"), 0b1011},
    {"svg", QT_TRANSLATE_NOOP("vq::ShowMediaList", "SVG"), 0b1011},
    {"script", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Skripty"), 0b1010},
    {"jump", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Skoky"), 0b1010},
    {"line", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Čáry"), 0b0010},
    {"point", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Body"), 0b0010},
    {"rect", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Obdélníky"), 0b0010},
    {"poly", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Polygony"), 0b0010},
    {"polyline", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Lomené čáry"), 0b0010},
    {"arc", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Oblouky"), 0b0010},
    {"ellipse", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Elipsy"), 0b0010},
    {"game", QT_TRANSLATE_NOOP("vq::ShowMediaList", "Hry"), 0b0010},
};


// The width of 1 is only a lower bound: expanding while keeping the ratio lets the height decide,
// so a 64x32 picture at height 20 becomes 40x20. A null picture is returned as it is, since there
// is nothing to scale.
QPixmap mediaListScaledIcon(const QPixmap &picture, int height)
{
    if (picture.isNull())
        return picture;
    return picture.scaled(1, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

// Each path is both the source of the picture and its key in the icon store, so a lookup has to
// use exactly the same string.
const char *const mediaListIconResources[] = {
    ":/general/resources/images/jump.png",
    ":/general/resources/images/anim.png",
    ":/general/resources/images/weblink_gray.png",
    ":/graphicstoolbox/resources/images/line.png",
    ":/graphicstoolbox/resources/images/point.png",
    ":/graphicstoolbox/resources/images/rect.png",
    ":/graphicstoolbox/resources/images/poly.png",
    ":/graphicstoolbox/resources/images/ellipse.png",
    ":/games/game1/resources/images/game1/worm_head.png",
    ":/general/resources/images/game.png",
};

} // namespace

ShowMediaList::ShowMediaList(bool startInTextMode, int listMode, int albumId, int pageId)
    : QDialog(nullptr), ui(new ShowMediaListForm), mode(listMode), excludedAlbumId(albumId),
      fixedPageId(pageId)
{
    // No slot holds a row yet; -1 is used because 0 would be a valid row.
    for (int &row : slotRow)
        row = -1;
    // The rows show user names from the registry, whose key the credential
    // store may answer in an event loop: fetched here, not in a paint or a
    // thumbnail tick that such a loop could enter again.
    prepareUserRegistryKey();
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    touch = prompts::isTouchInterface();

    header = new ShowMediaListTVH(this, ui->rbTxt);
    ui->centralLayoutHead->addWidget(header);
    if (prefs.flag(PrefFlag::tabletOpt)) {
        const int size = mediaListTabletSize();
        for (QPushButton *button : {ui->pgLL, ui->pgL, ui->pgR, ui->pgRR}) {
            button->setMaximumWidth(size);
            button->setMaximumHeight(int(size * 0.5));
        }
        // Has to be set before the icon store is filled further down, because the pictures are
        // scaled to this height.
        iconHeight = 37;
    }
    // The destructor takes the window out of this list again, so that no dangling pointer stays in
    // it.
    MainWindow::listDialogs.append(this);
    typeNames = itemTypeChoices(mode);
    ui->cbIconsOnly->hide();

    QHash<QString, QPixmap> &icons = rowIconStore();
    if (icons.isEmpty()) {
        icons.insert(QStringLiteral("audio"), mediaListScaledIcon(*iconAudio(), iconHeight));
        icons.insert(QStringLiteral("video"), mediaListScaledIcon(*iconVideo(), iconHeight));
        for (const char *resource : mediaListIconResources)
            icons.insert(QLatin1String(resource), mediaListScaledIcon(QPixmap(QLatin1String(resource)), iconHeight));
    }

    placeholder = new QPixmap(1, 1);
    placeholder->fill(Qt::transparent);
    table = new ShowMediaListTV;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    ui->centralLayout->addWidget(table);
    listFont = table->font();
    fixFontFamily(listFont);
    fontCssText = fontCss(listFont);
    model = new ShowMediaListModel(ui->rbTxt, listFont);
    table->setModel(model);
    header->setColumnWidth(0, table->frameWidth());
    connect(table, &ShowMediaListTV::signalColumnExplicitlyResized, this,
            &ShowMediaList::slot_tableView_columnExplicitlyResized);
    // Needs the model already set on the table, since the widgets are attached through the model's
    // indexes, and listFont, which the labels receive.
    buildRowWidgets();
    connect(table, &QAbstractItemView::clicked, this, &ShowMediaList::slot_tableView_clicked);
    connect(table, &QAbstractItemView::doubleClicked, this, &ShowMediaList::slot_tableView_doubleClicked);
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowMediaList::slot_vsbRangeChanged);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &ShowMediaList::makeShownHitButtons);
    table->viewport()->installEventFilter(this);
    // The header strip follows the table's horizontal scrolling, so the filter widgets stay above
    // their columns. The link runs one way only: scrolling the strip does not move the table.
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, header->horizontalScrollBar(),
            &QScrollBar::setValue);

    buildHeader(startInTextMode);
    setInitialColumnWidths();
    if (prefs.flag(PrefFlag::tabletOpt)) {
        const int size = mediaListTabletSize();
        header->setRowHeight(0, int(0.7 * size));
        header->setRowHeight(2, int(0.7 * size));
        header->setFixedHeight(int(1.4 * size));
        ui->cbIconsOnly->setFixedHeight(size / 2);
        ui->rbObj->setFixedHeight(size / 2);
        ui->butMoreColumns->setFixedHeight(int(0.55 * size));
        ui->butMoreColumns->setStyleSheet(QStringLiteral("font-size:%1px").arg(size / 2));
    }
    markText = tr("Označit");
    // Connects the slots whose names follow the on_, object name, signal pattern, such as
    // on_pgL_clicked. Slots without that prefix, such as butNext_clicked, depend on the explicit
    // connects in buildHeader.
    QMetaObject::connectSlotsByName(this);
}

// The row icons, made once per process at the first dialog's icon height.
QHash<QString, QPixmap> &ShowMediaList::rowIconStore()
{
    static QHash<QString, QPixmap> icons;
    return icons;
}

const QHash<QString, QPixmap> &ShowMediaList::rowIcons()
{
    return rowIconStore();
}

// Creates the buttons, check box and labels of every slot once. A slot is a place on the page, not
// an item: the item at position i of the shown list belongs to slot i % slotCount, so a widget has
// to be told apart by its slot and column, which its constructor receives.
void ShowMediaList::buildRowWidgets()
{
    const QString tabletStyle = prefs.flag(PrefFlag::tabletOpt) ? QStringLiteral("font-size:%1px").arg(mediaListTabletSize() / 2)
                                               : QString();
    // Indexed by table column. Columns 1 to 9 carry no button and column 15 shows an icon instead
    // of a text, hence the empty strings; a column moved in the table has to move here as well.
    const QString captions[columnCount] = {QString(QChar(0x00D7)), QString(), QString(), QString(), QString(),
                                           QString(), QString(), QString(), QString(), QString(),
                                           tr("Zobrazit"), tr("Upravit"), tr("Vlastnosti"), tr("Označit"),
                                           tr("Nahradit"), QString()};
    for (int s = 0; s < slotCount; ++s) {
        for (int c : {0, 10, 11, 12, 13, 14, 15}) {
            auto *button = new ShowMediaListButton(captions[c], this, s, c);
            if (c == 15) {
                button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/hand.png")));
                button->setToolTip(tr("Aktualizovat datum změny"));
            }
            if (!tabletStyle.isEmpty())
                button->setStyleSheet(tabletStyle);
            rowButtons[s][c] = button;
            table->setIndexWidget(model->index(s, c), button);
        }
        checkBoxes[s] = new ShowMediaListChBox(this, s);
        checkBoxes[s]->setObjectName(QStringLiteral("showBox_%1").arg(s));
        // The table takes ownership of every widget given to setIndexWidget; the arrays only keep
        // pointers for quick access by slot.
        table->setIndexWidget(model->index(s, 1), new CenterWidget(checkBoxes[s], false));
        nameLabels[s] = new ShowExcListNameLabel(listFont);
        table->setIndexWidget(model->index(s, 4), nameLabels[s]);
        chapterLabels[s] = new ShowExcListNameLabel(listFont);
        table->setIndexWidget(model->index(s, 7), chapterLabels[s]);
    }
}

// Creates the filter widgets, places them in the cells of the header strip and sets title and type
// entries by mode. The initial choices are made before the signals are connected, so nothing is
// loaded here; the first rows come with showEvent.
void ShowMediaList::buildHeader(bool startInTextMode)
{
    searchEdit = new QLineEdit;
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    typeCombo = new QComboBox;
    typeCombo->setObjectName(QStringLiteral("typeFilter"));
    typeCombo->setMaxVisibleItems(50);
    authorCombo = new QComboBox;
    authorCombo->setObjectName(QStringLiteral("createdByFilter"));
    authorCombo->setStyleSheet(fontCssText);
    searchButton = new QPushButton(tr("Hledat"));
    searchButton->setObjectName(QStringLiteral("butApplyFilter"));
    // Return searches: without a default of its own the dialog would make
    // the first row button (delete) the default.
    searchButton->setDefault(true);
    QFont bold = searchButton->font();
    bold.setWeight(75);
    searchButton->setFont(bold);
    nextButton = new QPushButton(tr("Další >"));
    nextButton->setObjectName(QStringLiteral("butNext"));
    if (prefs.flag(PrefFlag::tabletOpt)) {
        const QString style = QStringLiteral("font-size: %1px").arg(mediaListTabletSize() / 2);
        searchButton->setStyleSheet(style);
        nextButton->setStyleSheet(style);
    }
    QAbstractItemModel *strip = header->model();
    const auto place = [&](int row, int column, QWidget *widget) {
        header->setIndexWidget(strip->index(row, column), widget);
    };
    header->setSpan(0, 0, 2, 3);
    header->setSpan(2, 0, 1, 2);
    header->setSpan(0, 3, 1, 9);
    place(0, 3, searchEdit);
    place(0, 13, typeCombo);
    // With a fixed page there is nothing to restrict, so chaptersFilter is not created and every
    // use elsewhere tests it first. The chapter and page columns of the table are hidden for the
    // same reason.
    if (fixedPageId < 0) {
        chaptersFilter = new ShowListChaptersFilter(listFont);
        place(0, 15, chaptersFilter->chapterCombo);
        place(0, 17, chaptersFilter->pageCombo);
        // Queued, so the reload starts only after the combo box has finished handling the user's
        // choice.
        connect(chaptersFilter, &ShowListChaptersFilter::changedByUser, this, &ShowMediaList::butApplyFilter_clicked,
                Qt::QueuedConnection);
    } else {
        table->setColumnHidden(7, true);
        table->setColumnHidden(8, true);
    }
    place(0, 19, authorCombo);
    place(0, 21, searchButton);
    place(0, 27, nextButton);
    header->setSpan(0, 28, 2, 6);

    if (mode == 1) {
        setWindowTitle(tr("Vyhledávání"));
        ui->label->setText(tr("Vyhledávání"));
        replaceButton = new QPushButton(tr("Nahradit"));
        replaceButton->setObjectName(QStringLiteral("butReplace"));
        replaceButton->setEnabled(false);
        place(0, 23, replaceButton);
        // The bulk replacement is a slot of its own file; the string form
        // keeps this window independent of it.
        connect(replaceButton, SIGNAL(clicked()), this, SLOT(butReplace_clicked()), Qt::QueuedConnection);
        // The empty span ends just before the next button in column 27 in both branches: 24 + 3
        // here, 22 + 5 without the replace button.
        header->setSpan(0, 24, 2, 3);
    } else {
        header->setSpan(0, 22, 2, 5);
    }
    if (mode == 2) {
        setWindowTitle(tr("Výběr videa"));
        ui->label->setText(tr("Video"));
        // In this mode every entry restricts the list, so the combo is highlighted for good; the
        // slot for type changes leaves its style alone in mode 2.
        typeCombo->setStyleSheet(fontCssText + QStringLiteral("; background: yellow"));
        typeCombo->addItem(itemTypeName(QStringLiteral("video")), QStringLiteral("video,jump;"));
        typeCombo->addItem(itemTypeName(QStringLiteral("jump")), QStringLiteral("jump;"));
    } else {
        if (mode == 3) {
            setWindowTitle(tr("Výběr položky"));
            ui->label->setText(tr("Výběr položky"));
        }
        typeCombo->setStyleSheet(fontCssText);
        addTypeEntries();
        if (mode == 0 || mode == 1) {
            if (startInTextMode) {
                // Index 6 is the text entry. Choosing it also keeps the object/text radio buttons
                // visible once the user goes back to objects.
                typeCombo->setCurrentIndex(6);
                ui->rbTxt->setChecked(true);
            } else {
                ui->rbObj->setChecked(true);
            }
        }
    }
    objectTitle = windowTitle();
    textTitle = tr("Vyhledávání v textu učebnice");
    // Watching one radio button is enough: the two exclude each other, so checking rbObj unchecks
    // rbTxt and toggles it.
    connect(ui->rbTxt, &QRadioButton::toggled, this, &ShowMediaList::slot_rbTxt_toggled);
    connect(searchEdit, &QLineEdit::textChanged, this, &ShowMediaList::slot_enabButReplace, Qt::QueuedConnection);
    connect(typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowMediaList::slot_typeFilter_currentIndexChanged);
    connect(authorCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowMediaList::slot_createdByFilter_currentIndexChanged);
    connect(searchButton, &QPushButton::clicked, this, &ShowMediaList::butApplyFilter_clicked, Qt::QueuedConnection);
    connect(nextButton, &QPushButton::clicked, this, &ShowMediaList::butNext_clicked, Qt::QueuedConnection);
    authorCombo->installEventFilter(this);
}

// The item data has the form "types;title", for example "video,jump;Video". The part before ";" is
// what selectedTypes reads, the part after it becomes the heading in updateTitleLabel.
void ShowMediaList::addTypeEntries()
{
    // No types before ";" means no restriction. The title is taken from the label, so the mode's
    // own label text has to be set before this call.
    typeCombo->addItem(tr("Vše"), QString(QStringLiteral(";") + ui->label->text()));
    // Mode 3 gives bit 8, which matches 0b1011 and 0b1010: ten entries follow "Vše". Mode 0 gets
    // eight and mode 1 all eighteen.
    const int bit = 1 << mode;
    for (const MediaListTypeEntry &entry : mediaListTypeEntries) {
        if (!(entry.modes & bit))
            continue;
        const QString types = QLatin1String(entry.types);
        const QString first = types.section(QLatin1Char(','), 0, 0);
        typeCombo->addItem(itemTypeName(first), QString(types + QLatin1Char(';') + tr(entry.plural)));
    }
}

void ShowMediaList::setInitialColumnWidths()
{
    table->setColumnWidth(0, 21);
    table->setColumnWidth(1, 60);
    table->setColumnWidth(2, 40);
    table->setColumnWidth(6, 120);
    table->setColumnWidth(8, 80);
    for (int c = 10; c <= 14; ++c)
        table->setColumnWidth(c, 70);
    table->setColumnWidth(15, 23);
}

// The rows are cleared while table and model still exist. The table does not own its model, so it
// is detached first and the model deleted afterwards. The text hits, the hit array and the
// placeholder are owned here too.
ShowMediaList::~ShowMediaList()
{
    clearRows();
    MainWindow::listDialogs.removeAll(this);
    delete audioPlayer.data();
    table->setModel(nullptr);
    delete model;
    delete[] hitArray;
    qDeleteAll(textHits);
    delete placeholder;
    delete ui;
    delete chaptersFilter;
}

bool ShowMediaList::textMode() const
{
    return ui->rbTxt->isChecked();
}

ShowMediaListChBox *ShowMediaList::slotCheckBox(int slot) const
{
    return slot >= 0 && slot < slotCount ? checkBoxes[slot] : nullptr;
}

QPushButton *ShowMediaList::slotButton(int slot, int column) const
{
    if (slot < 0 || slot >= slotCount || column < 0 || column >= columnCount)
        return nullptr;
    return rowButtons[slot][column];
}

// --- the type filter

QStringList ShowMediaList::selectedTypes() const
{
    // "video,jump;Video" gives the two types video and jump; the data of "Vše" starts with ";" and
    // gives an empty list, because empty parts are skipped.
    const QString data = typeCombo->currentData().toString();
    return data.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Changes the choice in the combo without loading rows; the caller loads. An empty type chooses
// the first entry, and a type whose name is not offered leaves the choice as it was. The search
// goes by the displayed name, since the data of one entry may list several types.
void ShowMediaList::selectTypeFilter(const QString &type)
{
    pendingType = false;
    if (type == itemkind::image)
        ui->cbIconsOnly->setChecked(true);
    int index = typeCombo->currentIndex();
    if (type.isEmpty()) {
        index = 0;
    } else {
        const QString name = itemTypeName(type);
        for (int i = 0; i < typeCombo->count(); ++i) {
            if (!name.isEmpty() && typeCombo->itemText(i) == name) {
                index = i;
                break;
            }
        }
    }
    if (index == typeCombo->currentIndex())
        return;
    // The slot for index changes still runs and updates the highlight, the heading and the replace
    // button; only its load is held back, so that the list is not loaded twice.
    suppressReload = true;
    typeCombo->setCurrentIndex(index);
    suppressReload = false;
}

// Before the first show the type is only remembered, and showEvent applies it together with its
// own load. Later calls take effect at once and switch the window to objects.
void ShowMediaList::setTypeFilter(const QString &type)
{
    if (chaptersFilter) {
        // For video the chapter choice goes back to "Vše"; for other types refreshChapters tries
        // to keep it.
        if (type == itemkind::video)
            chaptersFilter->fillChapters();
        else
            chaptersFilter->refreshChapters();
    }
    if (!shown) {
        pendingType = true;
        pendingTypeName = type;
        return;
    }
    selectTypeFilter(type);
    showObjects();
}

void ShowMediaList::offerOnlyType(const QString &type)
{
    selectTypeFilter(type);
    // All pictures, not only the icons the image entry starts with.
    ui->cbIconsOnly->setChecked(false);
    typeCombo->setEnabled(false);
    ui->rbTxt->setEnabled(false);
}

// A type still waiting for the first show wins over the combo, which does not show it yet. An
// empty string means "Vše".
QString ShowMediaList::typeFilter() const
{
    return pendingType ? pendingTypeName : selectedTypes().value(0);
}

void ShowMediaList::showObjects()
{
    if (!shown)
        return;
    // Checking a button that is already checked emits no signal, so the load has to be called
    // directly. Otherwise the toggle leads through setTextMode, which loads by itself;
    // showTextSearch works the same way.
    if (ui->rbObj->isChecked())
        load(false, false, false);
    else
        ui->rbObj->setChecked(true);
}

void ShowMediaList::showTextSearch()
{
    if (chaptersFilter)
        chaptersFilter->refreshChapters();
    if (!shown)
        return;
    if (ui->rbTxt->isChecked())
        load(false, false, false);
    else
        ui->rbTxt->setChecked(true);
}

// Returns false when the window has a fixed page or the page cannot be chosen; the rows are then
// left alone.
bool ShowMediaList::restorePageFilter(int pageId)
{
    if (!chaptersFilter || !chaptersFilter->selectPage(pageId))
        return false;
    // Before the first show the show itself loads the rows for the page.
    if (shown)
        load(false, false, false);
    return true;
}

void ShowMediaList::updateTitleLabel()
{
    if (mode != 2) {
        if (textMode()) {
            ui->label->setText(textTitle);
            ui->cbIconsOnly->hide();
        } else {
            ui->label->setText(typeCombo->currentData().toString().section(QLatin1Char(';'), 1));
            // Index 1 is the image entry, the only one for which the icons box makes sense.
            ui->cbIconsOnly->setVisible(typeCombo->currentIndex() == 1);
        }
    }
    updateSearchModeButtons();
}

void ShowMediaList::updateSearchModeButtons()
{
    // In modes 0 and 1 the buttons disappear only when the details are shown for objects of an
    // entry other than text. In text mode they have to stay, or there would be no way back to
    // objects.
    const bool visible = (mode == 0 || mode == 1)
        && (detailsHidden || textMode() || typeCombo->currentIndex() == 6);
    ui->rbObj->setVisible(visible);
    ui->rbTxt->setVisible(visible);
}

// Picks one of three column sets: text hits, objects without details, objects with details. In the
// detailed set modes 0 and 1 show columns 0 to 14, the other modes 2 to 10, which leaves out the
// delete button, the check box and the editing buttons. The mode is read from the radio button, so
// that has to be switched before the call.
void ShowMediaList::applyColumnVisibility()
{
    QList<int> visible;
    if (textMode()) {
        visible = {4, 7, 8, 10};
        ui->butMoreColumns->hide();
    } else if (detailsHidden) {
        visible = {3, 4, 7, 8, 10};
        ui->butMoreColumns->show();
        ui->butMoreColumns->setText(tr("Podrobnosti"));
    } else {
        for (int c = (mode == 0 || mode == 1) ? 0 : 2; c <= ((mode == 0 || mode == 1) ? 14 : 10); ++c)
            visible << c;
        ui->butMoreColumns->show();
        ui->butMoreColumns->setText(tr("Skrýt podrobnosti"));
    }
    for (int c = 0; c < columnCount; ++c) {
        bool show = visible.contains(c);
        // Every row would show the same chapter and page, so the two columns stay hidden in every
        // set.
        if (fixedPageId >= 0 && (c == 7 || c == 8))
            show = false;
        table->setColumnHidden(c, !show);
    }
    updateSearchModeButtons();
    table->columnsExplicitlyResized = false;
    fitColumns();
}

// --- filter slots

void ShowMediaList::slot_typeFilter_currentIndexChanged(int index)
{
    if (mode != 2)
        typeCombo->setStyleSheet(fontCssText + (index != 0 ? QStringLiteral("; background: yellow") : QString()));
    slot_enabButReplace();
    updateTitleLabel();
    if (!suppressReload)
        load(true, false, false);
}

void ShowMediaList::slot_createdByFilter_currentIndexChanged(int index)
{
    // Refilling the combo changes its index several times; without this test each change would
    // load the list. fillAuthorCombo sets the style itself at its end.
    if (authorRebuilding)
        return;
    authorCombo->setStyleSheet(fontCssText + (index > 0 ? QStringLiteral("; background: yellow") : QString()));
    if (!suppressReload)
        load(true, false, false);
}

void ShowMediaList::butApplyFilter_clicked()
{
    load(true, false, false);
}

// The replace button is enabled only while the search field still equals the text of the loaded
// search and the shown rows include a text or note. After a search for "abc", typing "abcd"
// disables it until the search is run again, so a replacement cannot work on rows found for
// another text.
void ShowMediaList::slot_enabButReplace()
{
    if (!replaceButton || textMode())
        return;
    bool enable = !searchEdit->text().isEmpty() && searchEdit->text() == objectKey.filter.search;
    if (enable) {
        enable = false;
        for (int index : model->shownRows) {
            const QString &type = rows[index]->type;
            if (type == itemkind::text || type == itemkind::note) {
                enable = true;
                break;
            }
        }
    }
    replaceButton->setEnabled(enable);
}

void ShowMediaList::on_butMoreColumns_clicked()
{
    detailsHidden = !detailsHidden;
    applyColumnVisibility();
}

// --- showing and switching

void ShowMediaList::showEvent(QShowEvent *event)
{
    if (!isPicker())
        MainWindow::closeOtherContentLists(this);
    // The first show makes the window as high as the screen, its frame
    // included; every show keeps the whole frame on the screen, where the
    // buttons at the bottom can be reached.
    fitFrameIntoScreen(this, !shown);
    // A window the desktop shows again (restored from an icon) keeps what
    // the user set; the program showing it starts afresh.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    searchEdit->clear();
    // Set after fitFrameIntoScreen, which needs to know whether this is the first show, and before
    // the loads below. From here on the setters act at once instead of waiting.
    shown = true;
    if (chaptersFilter) {
        // Both choices are read first because fillChapters goes back to "Vše".
        const int chapter = chaptersFilter->currentChapterId();
        const int page = keepPageFilter ? chaptersFilter->currentPageId() : -1;
        chaptersFilter->fillChapters();
        if (chapter >= 0)
            chaptersFilter->selectChapter(chapter);
        // Comes after the chapter because a chosen page clears the chapter: when both could be
        // restored, the page wins. A page that can no longer be chosen resets the filter.
        if (page < 0 || !chaptersFilter->selectPage(page))
            chaptersFilter->resetPageFilter();
    }
    applyColumnVisibility();
    QDialog::showEvent(event);
    if (pendingType) {
        selectTypeFilter(pendingTypeName);
        if (textMode()) {
            // The toggle would call setTextMode without going to the active page. It is silenced
            // here and the call made directly with that argument set, so the rows are loaded once.
            radioSuppress = true;
            ui->rbObj->setChecked(true);
            radioSuppress = false;
            setTextMode(false, true);
        } else {
            load(false, false, true);
        }
    } else if (textMode()) {
        // Called even though the radio button is already checked: a window started in text mode
        // has had no toggle, so its name labels and paging buttons are still those of the object
        // list.
        setTextMode(true, true);
    } else {
        updateTitleLabel();
        load(false, false, true);
    }
    searchEdit->setFocus();
}

void ShowMediaList::slot_rbTxt_toggled(bool checked)
{
    if (!radioSuppress)
        setTextMode(checked, false);
}

// Switches the table between objects and text hits. The radio button must already have the state
// given by text, because applyColumnVisibility, updateTitleLabel and the model look at the button
// and not at the argument.
void ShowMediaList::setTextMode(bool text, bool gotoActivePage)
{
    table->scrollToTop();
    applyColumnVisibility();
    updateTitleLabel();
    model->emitLayoutChanged();
    if (text) {
        clearMark();
        setWindowTitle(textTitle);
        for (int s = 0; s < slotCount; ++s) {
            // The table deletes the label when its index widget is replaced, so the stored pointer
            // is cleared with it. The hits thus leave column 4 free of labels.
            table->setIndexWidget(model->index(s, 4), nullptr);
            nameLabels[s] = nullptr;
        }
    } else {
        clearTextHitMark();
        setWindowTitle(objectTitle);
        // The slots get their name labels back; their action buttons, which
        // the hits used, are captioned again when the page is filled.
        for (int s = 0; s < slotCount; ++s) {
            nameLabels[s] = new ShowExcListNameLabel(listFont);
            table->setIndexWidget(model->index(s, 4), nameLabels[s]);
            table->setRowHidden(s, false);
        }
    }
    load(false, true, gotoActivePage);
    slot_enabButReplace();
    // Paging belongs to the object list; text hits are shown without it.
    for (QWidget *w : {static_cast<QWidget *>(ui->pgLabel), static_cast<QWidget *>(ui->pgLL),
                       static_cast<QWidget *>(ui->pgL), static_cast<QWidget *>(ui->pgR),
                       static_cast<QWidget *>(ui->pgRR)})
        w->setVisible(!text);
}

// Closing the window by its frame and by Escape both end here.
void ShowMediaList::reject()
{
    // Each mode has a mark of its own, so only the one belonging to the current mode is cleared
    // before the dialog closes.
    if (textMode())
        clearTextHitMark();
    else
        clearMark();
    QDialog::reject();
}

// --- paging

void ShowMediaList::on_pgLL_clicked()
{
    // On the first page there is nothing to do, and the test keeps the index from going below 0.
    if (pageIndex > 0) {
        pageIndex = 0;
        showPage();
    }
}

void ShowMediaList::on_pgL_clicked()
{
    if (pageIndex > 0) {
        --pageIndex;
        showPage();
    }
}

void ShowMediaList::on_pgR_clicked()
{
    ++pageIndex;
    showPage();
}

void ShowMediaList::on_pgRR_clicked()
{
    // Asks for a page far beyond any real list. The division keeps pageIndex * slotCount within an
    // int: with 100 slots the index would be 21474836 and the product 2147483600.
    pageIndex = 2147483647 / slotCount;
    showPage();
}

bool ShowMediaList::event(QEvent *event)
{
    // helpEvent stands first in the condition so that it sees every event, in text mode too. The
    // event goes on to QDialog in any case.
    if (help.helpEvent(event) && !textMode() && MainWindow::exists())
        MainWindow::instance()->showHelpPage(mode == 1 ? QStringLiteral("pages/editmenu.html#search")
                                                       : QStringLiteral("pages/mainpanel.html#medialist"));
    return QDialog::event(event);
}

// The author combo is filled afresh each time it is opened.
bool ShowMediaList::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed: the combo receives it afterwards and opens with the new entries.
    if (watched == authorCombo && event->type() == QEvent::MouseButtonPress)
        fillAuthorCombo();
    if (watched == table->viewport() && event->type() == QEvent::Resize)
        makeShownHitButtons();
    return QDialog::eventFilter(watched, event);
}

// Built again on each press, before the list opens: the logged-in user and
// the other authors may have changed since.
void ShowMediaList::fillAuthorCombo()
{
    authorRebuilding = true;
    const int oldIndex = authorCombo->currentIndex();
    // The anonymous entry is remembered by its position, not its text, because the position moves:
    // it is 1 when nobody is logged in and 2 after a login. A user whose display name is also
    // "Anonymous" is thus not mistaken for it.
    const bool anonymous = oldIndex > 0 && oldIndex == anonymousIndex;
    const QString oldText = oldIndex > 0 ? authorCombo->currentText() : QString();
    authorCombo->clear();
    authorCombo->addItem(QString(), QString());
    const QString login = sessionuser::login();
    anonymousIndex = 1;
    if (!login.isEmpty()) {
        authorCombo->addItem(userDisplayName(login), login);
        anonymousIndex = 2;
    }
    authorCombo->addItem(QStringLiteral("Anonymous"), QStringLiteral("Anonymous"));
    if (openTitle) {
        // Maps a login to the types of the items it created. An author is listed only if at least
        // one of those types is among the types this mode offers.
        QMultiMap<QString, QString> typesOf;
        const QStringList others = VarnelFile::itemCreatedByLogins(login, nullptr, &typesOf);
        for (const QString &other : others) {
            const QList<QString> types = typesOf.values(other);
            bool listed = false;
            for (const ItemTypeChoice &choice : qAsConst(typeNames))
                listed = listed || types.contains(choice.type);
            if (listed)
                authorCombo->addItem(userDisplayName(other), other);
        }
    }
    int index = 0;
    if (anonymous)
        index = anonymousIndex;
    else if (!oldText.isEmpty())
        index = authorCombo->findText(oldText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    authorCombo->setCurrentIndex(index);
    authorCombo->setStyleSheet(fontCssText + (index > 0 ? QStringLiteral("; background: yellow") : QString()));
    authorRebuilding = false;
}

// --- the picker

bool ShowMediaList::pickItem(int itemId)
{
    if (!isPicker())
        return false;
    // A copy of the list, so that the positions stay valid while showPage and the button's handler
    // run.
    const QList<int> listed = model->shownRows;
    for (int i = 0; i < listed.size(); ++i) {
        if (rows[listed.at(i)]->mediaId != itemId)
            continue;
        // With 20 slots, for example, position 45 lies on page 2 in slot 5. The page has to be
        // shown first, because the click below refers to a slot and not to an item.
        pageIndex = i / slotCount;
        showPage();
        // Takes the same path as a user's click on the button of column 10. The method succeeds
        // only if that click really stored the item as picked.
        rowButtonClicked(i % slotCount, 10);
        return pickedId == itemId;
    }
    return false;
}

} // namespace vq

#include "moc_ShowMediaList.cpp"
