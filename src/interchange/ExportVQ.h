#ifndef VQ_EXPORTVQ_H
#define VQ_EXPORTVQ_H

namespace vq {

// The two directions of the synchronisation of a title with its copy. This
// program cannot exchange changes yet: each tells the user so and changes
// nothing.
class ExportVQ
{
public:
    static void runExport();
    static void runImport();
};

void exportSyncChanges();
// proposeFile: the documents folder with the open title's file name is
// offered as the input.
void importSyncChanges(bool proposeFile);

} // namespace vq

#endif
