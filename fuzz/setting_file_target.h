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

// The editor opened on the base settings once. Every input starts again from that opening: the form's
// blocks, protocol and controls put back as they stood (what undo uses) and the model's image beside them.
// Opening the same base again per input took four fifths of each input's time.
class TOpenEditor {
  public:
    TOpenEditor()
        : m_session(Loaded(m_model), TEditKind::Settings), m_form(m_session), m_image(m_model.Image),
          m_opened(m_form.State()) {}

    TMK& Model() { return m_model; }
    form::TSettingsForm& Reopened() {
        m_model.Image = m_image;
        m_form.Restore(m_opened);
        return m_form;
    }
    // Whether this editor, put back, stands exactly as one opened afresh on the base settings.
    bool SameAsFresh() {
        Reopened();
        TMK model;
        TEditSession session(Loaded(model), TEditKind::Settings);
        form::TSettingsForm fresh(session);
        const auto a = m_form.State();
        const auto b = fresh.State();
        return m_model.Image == model.Image && a.blocks == b.blocks && a.prot == b.prot &&
               a.controls == b.controls && a.groups == b.groups;
    }

  private:
    static TMK& Loaded(TMK& model) {
        LoadModelFromFile(model, BaseSettings());
        return model;
    }

    TMK m_model;
    TEditSession m_session;
    form::TSettingsForm m_form;
    QByteArray m_image;
    form::TSettingsForm::TState m_opened;
};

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
    static TOpenEditor editor;
    form::TSettingsForm& form = editor.Reopened();
    const auto before = editor.Model().Blocks;
    try {
        form::LoadSettingFile(file, form, in);
    } catch (const Error&) {
        // A refused file leaves the settings as they were.
        if (editor.Model().Blocks != before) qFatal("a refused %s file changed the settings", command);
        return;
    }
    form.Ok();
    // Now and then: what the input left must not outlive the next start (a finding would not reproduce).
    static unsigned inputs = 0;
    if (++inputs % 4096 == 1 && !editor.SameAsFresh())
        qFatal("the %s target's editor, put back, differs from a fresh opening", command);
}

} // namespace tc::fuzz
