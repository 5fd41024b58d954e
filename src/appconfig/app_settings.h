// The application settings file: sections, keys and value forms the program has always used.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QSettings;

namespace tc {

// Where a window stood; State is 0 normal, 1 minimised, 2 maximised.
struct TWindowPlacement {
    int State = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// One open settings file. Integers are decimal, booleans 1/0 (any non-zero reads as true).
// Writes collect in a working copy and reach the file whole and atomically with Commit (or, without
// a report, when the object ends). Lines that are neither a section, a key nor a comment are left out
// and reported by ReadProblem; the valid keys around them are read.
class TAppSettings {
  public:
    // Creates the file (one line holding a space) when it does not exist yet.
    explicit TAppSettings(const QString& fileName);
    ~TAppSettings();

    const QString& FileName() const { return m_fileName; }
    // Empty, or which lines of the file could not be read (in the current language).
    QString ReadProblem() const;
    // Writes the file whole, or leaves it as it was and throws "Can not write ...".
    void Commit();
    // For objects that keep their own keys (the device link); what they set is written by Commit.
    QSettings& Raw() { return *m_settings; }

    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Nothing happens when the key is not there; a section left without keys disappears.
    void RemoveKey(const QString& section, const QString& key);

    // current: the window as it stands. A maximised state keeps position and size; a negative
    // Left/Top becomes 0; size is read back only for resizable windows (negative becomes 100).
    TWindowPlacement ReadWindowPlacement(const QString& section, const TWindowPlacement& current,
                                         bool resizable) const;
    void WriteWindowPlacement(const QString& section, const TWindowPlacement& placement);

  private:
    void Put(const QString& section, const QString& key, const QString& value);

    // The working copy goes to memory-backed storage when there is one: QSettings syncs its file and
    // its lock file to disk, and each sync can stall for a second on a busy disk.
    static QString WorkFolderTemplate();
    QString m_fileName;
    QTemporaryDir m_work{WorkFolderTemplate()};
    QByteArray m_onDisk; // the file as read, so that an unchanged file is not written again
    std::unique_ptr<QSettings> m_settings;
    QList<int> m_badLines;
    bool m_unreadable = false;
    bool m_dirty = false;
};

// [RS232] VerifyWrite: whether a write reads back what it sent; on unless set to 0. Only read: the file
// keeps what the user put there.
bool VerifyWriteSetting(const TAppSettings& ini);

// Folders of programs installed for the whole system (the install prefix's bin and the usual system
// folders). A settings file there would be shared by every user and, run as root, written into them.
QStringList InstalledProgramFolders();

// The program's settings file: beside the program when its folder is writable (a portable
// install), otherwise, and always for an installed program, in the user's configuration folder;
// named after the program file.
QString AppSettingsPath();
// The same rule for a given program file, configuration folder and installed program folders.
QString AppSettingsPathFor(const QString& programFile, const QString& configFolder,
                           const QStringList& installedFolders = InstalledProgramFolders());
std::unique_ptr<TAppSettings> OpenAppSettings();

// Where file dialogs start: the program's folder when portable, else the user's documents.
QString DefaultFilesFolder();

} // namespace tc
