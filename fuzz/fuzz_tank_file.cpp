// A tank settings file's bytes into a settings file ("tank import") or into the open editor.
#include "fuzz/setting_file_target.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tc::fuzz::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tc::fuzz::LoadSettingFileBytes(tc::form::TankFile(), "tank", data, size);
    return 0;
}
