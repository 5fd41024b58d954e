// The tank and maintenance targets: the same two paths for either file.
#pragma once

#include "common/errors.h"
#include "form/setting_files.h"
#include "form/settings_form.h"
#include "fuzz/fuzz_support.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"

namespace tc::fuzz {

// The settings the file goes into: a new model's, saved once.
inline const QString& BaseSettings() {
    static const QString path = [] {
        TMK model;
        const QString p = Scratch(QStringLiteral("base.ordvp"));
        SaveModelToFile(model, p);
        return p;
    }();
    return path;
}

// The first byte chooses the path (bit 0): into a settings file on the command line, or through the page's
// load button; one path per input keeps the rate up. The rest is the file.
inline void LoadSettingFileBytes(const form::TSettingFile& file, const char* command, const uint8_t* data,
                                 size_t size) {
    if (size < 1) return;
    const QString in =
        WriteScratch(QStringLiteral("in.%1").arg(QLatin1String(file.extension)), Bytes(data + 1, size - 1));
    if (!(data[0] & 1)) {
        RunCli({QLatin1String(command), QStringLiteral("import"), BaseSettings(), in, QStringLiteral("-o"),
                Scratch(QStringLiteral("out.ordvp"))});
        return;
    }
    // The page's load button: into the open editor, the rules re-applied, then OK.
    TMK model;
    LoadModelFromFile(model, BaseSettings());
    TEditSession session(model, TEditKind::Settings);
    form::TSettingsForm form(session);
    const auto before = model.Blocks;
    try {
        form::LoadSettingFile(file, form, in);
    } catch (const Error&) {
        // A refused file leaves the settings as they were.
        if (model.Blocks != before) qFatal("a refused %s file changed the settings", command);
        return;
    }
    form.Ok();
}

} // namespace tc::fuzz
