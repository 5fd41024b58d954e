#include "support/shots.h"

#include <QDir>
#include <QFileInfo>

namespace tc::test {

namespace {

QString ShotsFolder() {
    return qEnvironmentVariable("TRIPCONF_SHOTS");
}

} // namespace

bool ShotsWanted() {
    return !ShotsFolder().isEmpty();
}

QString ShotPath(const QString& name) {
    const QString folder = ShotsFolder();
    if (folder.isEmpty()) return {};
    QDir().mkpath(folder); // when this fails, so does the save, and the caller learns of it
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

QString ShotInput(const QString& name) {
    const QString folder = qEnvironmentVariable("TRIPCONF_SHOTS_INPUT");
    if (!ShotsWanted() || folder.isEmpty()) return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".ordvp"));
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace tc::test
