/*
 * Keeps the recent list as cleaned absolute paths, newest first, capped at MaxCount. Add removes
 * any entry for the same file before putting it first, so the list never holds duplicates. Load
 * rebuilds the list from keys File1 to File8. Save writes every slot and removes the unused ones,
 * so a shorter list leaves no stale keys behind.
 */
#include "appconfig/recent_files.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "appconfig/app_settings.h"

namespace tc {

const char* const TRecentFiles::Section = "RecentFiles";

namespace {

QString Key(int i) {
    // Key(0) is "File1".
    return QStringLiteral("File%1").arg(i + 1);
}

QString Absolute(const QString& path) {
    // "/a/b/../c.ini" becomes "/a/c.ini", so two spellings of one file compare equal.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// One file under two spellings counts once: file names on Windows ignore case.
bool SameFile(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

void TRecentFiles::Add(const QString& path) {
    if (path.isEmpty()) return;
    const QString file = Absolute(path);
    // Adding the third entry again moves it to the front without changing the count.
    Remove(file);
    m_files.prepend(file);
    // Adding a new file to a full list drops the oldest one.
    while (m_files.size() > MaxCount)
        m_files.removeLast();
}

bool TRecentFiles::Remove(const QString& path) {
    const QString file = Absolute(path);
    return m_files.removeIf([&](const QString& f) { return SameFile(f, file); }) > 0;
}

void TRecentFiles::Load(const TAppSettings& ini) {
    m_files.clear();
    const QString section = QLatin1String(Section);
    for (int i = 0; i < MaxCount; ++i) {
        // Gaps close up: with File2 empty and File3 set, File3's file becomes the second entry.
        const QString file = ini.ReadString(section, Key(i), {}).trimmed();
        if (file.isEmpty()) continue;
        const QString absolute = Absolute(file);
        if (std::none_of(m_files.begin(), m_files.end(),
                         [&](const QString& f) { return SameFile(f, absolute); }))
            m_files.append(absolute);
    }
}

void TRecentFiles::Save(TAppSettings& ini) const {
    const QString section = QLatin1String(Section);
    for (int i = 0; i < MaxCount; ++i) {
        if (i < m_files.size())
            ini.WriteString(section, Key(i), QDir::toNativeSeparators(m_files[i]));
        else
            ini.RemoveKey(section, Key(i));
    }
}

} // namespace tc
