/*
 * Reads the program settings file into a working copy in a temporary folder, leaving out the lines
 * that are neither a section, a key nor a comment and keeping their numbers for ReadProblem. Every
 * read and write goes through QSettings on that copy. Put and RemoveKey mark the object dirty, and
 * Commit (or the destructor, silently) writes the copy's text back over the file through
 * QSaveFile, skipping the write when the text equals what was read. The free functions choose
 * where the file lives, and DefaultFilesFolder follows that choice.
 */
#include "appconfig/app_settings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "common/errors.h"
#include "common/language.h"

namespace tc {

namespace {

// QSettings takes one path per key, so section "RS232" and key "VerifyWrite" become
// "RS232/VerifyWrite".
QString KeyPath(const QString& section, const QString& key) {
    return section + '/' + key;
}

bool FolderWritable(const QString& folder) {
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Compared by path and by where links lead: on merged-/usr systems /bin is /usr/bin.
bool IsInstalledFolder(const QString& folder, const QStringList& installedFolders) {
    // The cleaned path matches spellings such as "/usr/bin/" and "/usr/bin". The canonical path is
    // empty for a folder that does not exist, hence the check on real, which keeps two missing
    // folders from matching on empty strings.
    const QString path = QDir::cleanPath(folder);
    const QString real = QFileInfo(folder).canonicalFilePath();
    for (const QString& installed : installedFolders) {
        // An empty entry would clean to an empty path, so it is skipped rather than compared.
        if (installed.isEmpty()) continue;
        const QString other = QFileInfo(installed).canonicalFilePath();
        if (QDir::cleanPath(installed) == path || (!real.isEmpty() && other == real)) return true;
    }
    return false;
}

QString ProgramFile() {
    QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("tripconf") : path;
}

// Keeps blank lines, comments, sections and key lines; the others are reported by line number.
QByteArray CleanIniText(const QByteArray& text, QList<int>& badLines) {
    QByteArray out;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines[i].trimmed();
        // Example: "[A]" and "key=" are kept, while "[]", "=x" and "[a=b" are reported. The trim
        // also drops a carriage return, so Windows line ends pass.
        const bool ok = t.isEmpty() || t.startsWith(';') || t.startsWith('#') ||
                        (t.startsWith('[') && t.endsWith(']') && t.size() > 2) ||
                        (t.contains('=') && !t.startsWith('=') && !t.startsWith('['));
        if (ok)
            out += lines[i] + '\n';
        else
            badLines << i + 1;
    }
    return out;
}

} // namespace

TAppSettings::TAppSettings(const QString& fileName) : m_fileName(fileName) {
    // The folder is made first, since a configuration folder may not exist yet. QSaveFile replaces
    // the file only on commit, and a failure at any step throws.
    if (!QFileInfo::exists(fileName)) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(" \n") != 2 || !file.commit())
            throw Error(BiText("Не могу создать файл настроек программы %1",
                               "Can not create the program settings file %1")
                            .text()
                            .arg(QDir::toNativeSeparators(fileName)));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(BiText("Не могу прочитать файл настроек программы %1",
                           "Can not read the program settings file %1")
                        .text()
                        .arg(QDir::toNativeSeparators(fileName)));
    // The keys live in a working copy without the lines that are neither a section, a key nor a
    // comment: one such line must not cost the valid keys, and the file is written whole at the end.
    QList<int> badLines;
    // The raw bytes, bad lines included, are kept so that Commit can tell whether anything
    // changed.
    m_onDisk = file.readAll();
    const QByteArray text = CleanIniText(m_onDisk, badLines);
    // m_work was built before this body ran; it is invalid when no temporary folder could be made.
    if (!m_work.isValid()) throw Error(QStringLiteral("QTemporaryDir: ") + m_work.errorString());
    const QString workPath = m_work.filePath(QStringLiteral("settings.ini"));
    QFile work(workPath);
    if (!work.open(QIODevice::WriteOnly) || work.write(text) != text.size())
        throw Error(QStringLiteral("%1: %2").arg(workPath, work.errorString()));
    work.close();
    m_settings = std::make_unique<QSettings>(workPath, QSettings::IniFormat);
    m_badLines = badLines;
    // A file QSettings could not parse is reported by ReadProblem even without bad lines.
    m_unreadable = m_settings->status() != QSettings::NoError;
}

QString TAppSettings::ReadProblem() const {
    if (m_badLines.isEmpty() && !m_unreadable) return {};
    QStringList numbers;
    for (int n : m_badLines)
        numbers << QString::number(n);
    return BiText("В файле настроек программы %1 есть строки, которые не удалось прочитать (%2); "
                  "они пропущены, остальные настройки прочитаны.",
                  "The program settings file %1 has lines that can not be read (%2); they are left "
                  "out, the other settings were read.")
        .text()
        .arg(QDir::toNativeSeparators(m_fileName), numbers.join(QStringLiteral(", ")));
}

TAppSettings::~TAppSettings() {
    // Commit() reports; here a failure can only be swallowed.
    if (m_dirty) {
        try {
            Commit();
        } catch (const std::exception&) {
        }
    }
}

void TAppSettings::Commit() {
    // Nothing was set or removed, so the file is left as it is.
    if (!m_dirty) return;
    // The sync puts the pending changes into the working copy so that they can be read back as
    // bytes.
    m_settings->sync();
    QFile work(m_settings->fileName());
    QByteArray text;
    if (work.open(QIODevice::ReadOnly)) text = work.readAll();
    // Closing the program should be immediate: a file that would not change is left alone (each
    // write waits for the disk).
    if (!text.isEmpty() && text == m_onDisk && m_settings->status() == QSettings::NoError) {
        m_dirty = false;
        return;
    }
    QSaveFile file(m_fileName);
    // All or nothing: the old file stays whole unless the new one is complete.
    if (m_settings->status() != QSettings::NoError || text.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(text) != text.size() || !file.commit())
        throw Error(BiText("Не могу записать файл настроек программы %1",
                           "Can not write the program settings file %1")
                        .text()
                        .arg(QDir::toNativeSeparators(m_fileName)));
    // The next Commit then compares against what is on disk now.
    m_onDisk = text;
    m_dirty = false;
}

QString TAppSettings::WorkFolderTemplate() {
    // When XDG_RUNTIME_DIR is unset, missing or not writable, the system temporary folder is used.
    // QTemporaryDir replaces the XXXXXX.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return QDir(runtime).filePath(QStringLiteral("tripconf-settings-XXXXXX"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tripconf-XXXXXX"));
}

int TAppSettings::ReadInteger(const QString& section, const QString& key, int fallback) const {
    QVariant v = m_settings->value(KeyPath(section, key));
    if (!v.isValid()) return fallback;
    bool ok = false;
    // The value is read as trimmed decimal text: " 12 " gives 12, while "0x10" or "abc" give the
    // fallback, as does a missing key.
    int n = v.toString().trimmed().toInt(&ok, 10);
    return ok ? n : fallback;
}

bool TAppSettings::ReadBool(const QString& section, const QString& key, bool fallback) const {
    // The fallback becomes 1 or 0, so "2" reads true and "abc" returns the fallback unchanged.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

QString TAppSettings::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    QVariant v = m_settings->value(KeyPath(section, key));
    // A key that is present but empty returns an empty string, not the fallback.
    return v.isValid() ? v.toString() : fallback;
}

void TAppSettings::Put(const QString& section, const QString& key, const QString& value) {
    m_settings->setValue(KeyPath(section, key), value);
    m_dirty = true;
}

void TAppSettings::WriteInteger(const QString& section, const QString& key, int value) {
    Put(section, key, QString::number(value));
}

void TAppSettings::WriteBool(const QString& section, const QString& key, bool value) {
    Put(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TAppSettings::WriteString(const QString& section, const QString& key, const QString& value) {
    Put(section, key, value);
}

void TAppSettings::RemoveKey(const QString& section, const QString& key) {
    // A missing key leaves the object clean, so Commit writes nothing for it.
    if (!m_settings->contains(KeyPath(section, key))) return;
    m_settings->remove(KeyPath(section, key));
    m_dirty = true;
}

TWindowPlacement TAppSettings::ReadWindowPlacement(const QString& section, const TWindowPlacement& current,
                                                   bool resizable) const {
    TWindowPlacement p = current;
    p.State = ReadInteger(section, QStringLiteral("State"), current.State);
    // For a maximised window the position and size stay as current has them.
    if (p.State == 2) return p;
    // A negative position such as -20 becomes 0.
    p.Left = std::max(0, ReadInteger(section, QStringLiteral("Left"), current.Left));
    p.Top = std::max(0, ReadInteger(section, QStringLiteral("Top"), current.Top));
    if (resizable) {
        p.Width = ReadInteger(section, QStringLiteral("Width"), current.Width);
        p.Height = ReadInteger(section, QStringLiteral("Height"), current.Height);
        // A negative size such as -5 becomes 100, while 0 is kept.
        if (p.Width < 0) p.Width = 100;
        if (p.Height < 0) p.Height = 100;
    }
    return p;
}

void TAppSettings::WriteWindowPlacement(const QString& section, const TWindowPlacement& p) {
    WriteInteger(section, QStringLiteral("State"), p.State);
    WriteInteger(section, QStringLiteral("Left"), p.Left);
    WriteInteger(section, QStringLiteral("Top"), p.Top);
    WriteInteger(section, QStringLiteral("Width"), p.Width);
    WriteInteger(section, QStringLiteral("Height"), p.Height);
}

QStringList InstalledProgramFolders() {
    QStringList folders{QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/bin")};
#ifdef TRIPCONF_INSTALL_BINDIR
    // When the build defines its install folder, that folder is checked first.
    folders.prepend(QStringLiteral(TRIPCONF_INSTALL_BINDIR));
#endif
    return folders;
}

QString AppSettingsPathFor(const QString& programFile, const QString& configFolder,
                           const QStringList& installedFolders) {
    QFileInfo program(programFile);
    // completeBaseName drops only the last suffix: "tripconf.exe" gives "tripconf.ini" and
    // "a.b.exe" gives "a.b.ini".
    QString name = program.completeBaseName() + QStringLiteral(".ini");
    QString beside = program.absoluteDir().filePath(name);
    if (!IsInstalledFolder(program.absolutePath(), installedFolders)) {
        QFileInfo existing(beside);
        // An existing file must itself be writable; without one, the folder must be. A program in
        // a writable /opt/tc gets /opt/tc/tripconf.ini, and one in /usr/bin gets the configuration
        // folder.
        if (existing.exists() ? existing.isWritable() : FolderWritable(program.absolutePath())) return beside;
    }
    return QDir(configFolder).filePath(name);
}

bool VerifyWriteSetting(const TAppSettings& ini) {
    // A missing key or unreadable value reads as true.
    return ini.ReadBool(QStringLiteral("RS232"), QStringLiteral("VerifyWrite"), true);
}

QString AppSettingsPath() {
    return AppSettingsPathFor(ProgramFile(),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

std::unique_ptr<TAppSettings> OpenAppSettings() {
    return std::make_unique<TAppSettings>(AppSettingsPath());
}

QString DefaultFilesFolder() {
    QString programFolder = QFileInfo(ProgramFile()).absolutePath();
    // The program counts as portable when its settings file sits beside it.
    if (QFileInfo(AppSettingsPath()).absolutePath() == programFolder) return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace tc
