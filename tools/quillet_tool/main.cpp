#include "platform/files/pending_file.h"
#include "tool.h"

int main(int argc, char** argv) {
    // Ctrl-C during an import or export leaves neither a temporary file nor a partial target.
    platform::RemovePendingFilesOnInterrupt();
    return RunQuilletTool(argc, argv, stdout, stderr);
}
