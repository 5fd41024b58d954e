#include "support/shots.h"

#include <QDir>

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

} // namespace tc::test
