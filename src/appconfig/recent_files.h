// The settings files opened or saved last, newest first, kept in the program settings file.
#pragma once

#include <QString>
#include <QStringList>

namespace tc {

class TAppSettings;

class TRecentFiles {
  public:
    static constexpr int MaxCount = 8;
    // Section "RecentFiles", keys "File1" (the newest) ... "File8".
    static const char* const Section;

    const QStringList& Files() const { return m_files; }
    bool IsEmpty() const { return m_files.isEmpty(); }

    // Puts the file first as an absolute path; an entry for the same file moves there, the ninth goes.
    void Add(const QString& path);
    // False when the file was not in the list.
    bool Remove(const QString& path);
    void Clear() { m_files.clear(); }

    // Empty values and repeats are skipped, so a hand-edited file cannot fill the list with them.
    void Load(const TAppSettings& ini);
    // Writes the list and removes the keys it no longer fills.
    void Save(TAppSettings& ini) const;

  private:
    QStringList m_files;
};

} // namespace tc
