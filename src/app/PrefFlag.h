#ifndef VQ_PREFFLAG_H
#define VQ_PREFFLAG_H

namespace vq {

// The boolean preferences by the stable numbers they are stored and counted
// by; each is named after its settings key (so "snapToPoins" keeps the
// stored key's spelling).
enum class PrefFlag : int {
    suppressWarningToolFill = 0, // no warning before the fill tool
    confirmDelete = 1,           // ask before deleting items
    cp2HomeMsg = 2,              // ask before copying a title home
    update = 3,                  // look for program updates
    video2home = 4,              // play videos from the home cache
    createItemInHome = 5,        // titles are kept in a per-user home copy
    insImgDialog = 6,            // the picture-insert dialog after a pick
    measure = 7,                 // the measuring tool's marks
    snapToPoins = 8,             // snap to points
    suppressAuthErrMsg = 9,      // no message on an authorisation error
    showNavigPanel = 10,
    showQuickLaunchPanel = 11,
    showTrashPanel = 12,
    showGraphicsToolBar = 13,
    showColPalToolBar = 14,
    showPreviewDock = 15,
    tabletOpt = 16,              // the touch interface
    showDockedChapLabel = 17,
    suppressWarningToolHand = 18,
    alwaysAllTools = 19,
    searchSelChap = 20,          // search in the chosen chapter only
    playAnimExt = 21,            // animations play in an external program
    suppressConfirmSplit2Words = 22,
    showPropPanel = 23,          // always off
    suppressUNCPathWarning = 24,
    closeWinBut = 25,            // detail windows get a close button
    allowHidePanel = 26,         // panels may be hidden; else three are forced on
    suppressTabletOptDialog = 27, // no touch-interface question at start
    suppressWarningWinAdmin = 28,
    searchSelPage = 29,          // search from the chosen page
    printHighRes = 30,           // pages print fitted at full resolution
    suppressNetConfig = 31,      // no network wizard at start
    enableQML = 32,              // always off
    suppressDocWriteErrMsg = 33, // no message when a title cannot be written
    suppressWarningTmplUnpack = 34,
};

constexpr int prefFlagIndex(PrefFlag flag) { return static_cast<int>(flag); }

} // namespace vq

#endif
