#include "appconfig/app_settings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "common/errors.h"
#include "common/language.h"

namespace tc {

namespace {

QString KeyPath(const QString& section, const QString& key) {
    return section + '/' + key;
}

bool FolderWritable(const QString& folder) {
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString ProgramFile() {
    QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("tripconf") : path;
}

} // namespace

TAppSettings::TAppSettings(const QString& fileName) : m_fileName(fileName) {
    if (!QFileInfo::exists(fileName)) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(" \n") != 2)
            throw Error(BiText("Не могу создать файл настроек программы %1",
                               "Can not create the program settings file %1")
                            .text()
                            .arg(QDir::toNativeSeparators(fileName)));
    }
    m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    if (m_settings->status() != QSettings::NoError)
        throw Error(BiText("Не могу прочитать файл настроек программы %1",
                           "Can not read the program settings file %1")
                        .text()
                        .arg(QDir::toNativeSeparators(fileName)));
}

TAppSettings::~TAppSettings() = default;

int TAppSettings::ReadInteger(const QString& section, const QString& key, int fallback) const {
    QVariant v = m_settings->value(KeyPath(section, key));
    if (!v.isValid()) return fallback;
    bool ok = false;
    int n = v.toString().trimmed().toInt(&ok, 10);
    return ok ? n : fallback;
}

bool TAppSettings::ReadBool(const QString& section, const QString& key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

QString TAppSettings::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    QVariant v = m_settings->value(KeyPath(section, key));
    return v.isValid() ? v.toString() : fallback;
}

void TAppSettings::Put(const QString& section, const QString& key, const QString& value) {
    m_settings->setValue(KeyPath(section, key), value);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw Error(BiText("Не могу записать файл настроек программы %1",
                           "Can not write the program settings file %1")
                        .text()
                        .arg(QDir::toNativeSeparators(m_fileName)));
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

TWindowPlacement TAppSettings::ReadWindowPlacement(const QString& section, const TWindowPlacement& current,
                                                   bool resizable) const {
    TWindowPlacement p = current;
    p.State = ReadInteger(section, QStringLiteral("State"), current.State);
    if (p.State == 2) return p;
    p.Left = std::max(0, ReadInteger(section, QStringLiteral("Left"), current.Left));
    p.Top = std::max(0, ReadInteger(section, QStringLiteral("Top"), current.Top));
    if (resizable) {
        p.Width = ReadInteger(section, QStringLiteral("Width"), current.Width);
        p.Height = ReadInteger(section, QStringLiteral("Height"), current.Height);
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

QString AppSettingsPathFor(const QString& programFile, const QString& configFolder) {
    QFileInfo program(programFile);
    QString name = program.completeBaseName() + QStringLiteral(".ini");
    QString beside = program.absoluteDir().filePath(name);
    QFileInfo existing(beside);
    if (existing.exists() ? existing.isWritable() : FolderWritable(program.absolutePath())) return beside;
    return QDir(configFolder).filePath(name);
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
    if (QFileInfo(AppSettingsPath()).absolutePath() == programFolder) return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace tc
