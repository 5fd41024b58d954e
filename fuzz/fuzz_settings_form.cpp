// A settings file's bytes through the settings blocks and the editor's form as "fields" and "edit" use them.
// The first byte chooses the language (bit 0) and the stage after the opening (bit 1): OK and save, or every
// control's state as "fields" prints it; one stage per input keeps the rate up. The rest is the file.
#include "cli/form_cli.h"
#include "common/errors.h"
#include "common/language.h"
#include "fuzz/fuzz_support.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"

using namespace tc;
using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    SetEnglish(data[0] & 1);
    const QString in = WriteScratch(QStringLiteral("in.ordvp"), Bytes(data + 1, size - 1));
    // One model for both, so each input costs one load and one opening.
    TMK model;
    try {
        LoadModelFromFile(model, in);
        TEditSession session(model, TEditKind::Settings);
        form::TSettingsForm form(session);
        if (data[0] & 2) {
            cli::FormJson(form);
        } else {
            form.Ok();
            SaveModelToFile(model, Scratch(QStringLiteral("out.ordvp")));
        }
    } catch (const Error&) {
    }
    return 0;
}
