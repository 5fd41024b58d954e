/*
 * Holds the last folder in one file-local string. The setter stores a chosen file as the absolute
 * path of its folder.
 */
#include "appconfig/last_folder.h"

#include <QFileInfo>

namespace tc {

namespace {
QString g_lastFolder;
} // namespace

QString LastFileFolder() {
    return g_lastFolder;
}

void ForgetLastFileFolder() {
    g_lastFolder.clear();
}

void SetLastFileFolder(const QString& folderOrFile, bool isFile) {
    if (folderOrFile.isEmpty()) return;
    // "/home/u/a.ini" gives "/home/u"; a relative path resolves against the current folder.
    g_lastFolder =
        isFile ? QFileInfo(folderOrFile).absolutePath() : QFileInfo(folderOrFile).absoluteFilePath();
}

} // namespace tc
