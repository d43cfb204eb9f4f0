// Re-reading the recordings list without losing the user's place in it.
#pragma once

class UIFileList;

// Reads the list's folder again, keeping the first visible row and the selected row.
void RefreshFileList(UIFileList* list);
