// The folder the file dialogs used last, shared by all of them and kept from one run to the next.
#pragma once

#include <QString>

namespace tc {

// Empty until a file has been chosen (or the settings file named an existing folder).
QString LastFileFolder();
// Takes the folder of a chosen file (or a folder); ignored when empty.
void SetLastFileFolder(const QString& folderOrFile, bool isFile = true);
// Back to none (the program starts with what its settings file says).
void ForgetLastFileFolder();
// The key it is kept under in the program settings, section "Common".
inline const char* const LastFolderKey = "LastFolder";

} // namespace tc
