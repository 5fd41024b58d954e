/*
 * Holds the main window's fixed texts, each a BiText pair written with the Russian string first
 * and the English one second. Captions pairs a control's object name with its caption. Every other
 * function builds and returns a fresh pair on each call. Captions instead builds its list once and
 * hands back a reference to it, so every caller shares the same list.
 */
#include "ui/app/main_window_texts.h"

namespace tc::main_text {

// The static local is built on the first call only, and C++ makes that first build thread-safe.
// The returned reference stays valid until the program ends.
const QList<TCaption>& Captions() {
    static const QList<TCaption> captions = {
        {"",
         {"Просмотр и настройка параметров МК (Версия 04.10.24)",
          "Viewing and configuring trip computer parameters (Version 04.10.24)"}},
        {"lWarning",
         {"Внимание! Для правильной работы программы НЕОБХОДИМО предварительно загрузить в МК последнюю "
          "версию ПО.",
          "Attention! For the program to work correctly, you MUST first download the latest version of the "
          "software "
          "to the device."}},
        {"cbAuto", {"Искать МК автоматически", "Search for the device automatically"}},
        {"bRS232", {"Выбрать СОМ-порт вручную", "Select the COM port manually"}},
        {"gbStep1", {"Шаг 1", "Step 1"}},
        {"lStep1",
         {"Для адекватного отображения возможных вариантов настроек считайте текущие настройки МК.",
          "For an adequate display of possible settings, read the current settings of the device."}},
        {"bGetParams", {"Считать настройки из МК", "Read settings from the device"}},
        {"lStep1Alt",
         {"или, если Вы ранее уже сохраняли настройки на диск, считайте файл с диска.",
          "or, if you have previously saved the settings to disk, read the file from disk."}},
        {"bLoadParams", {"Считать настройки из файла на диске", "Read settings from a file on disk"}},
        {"gbStep2", {"Шаг 2", "Step 2"}},
        {"lStep2", {"Произведите изменения настроек.", "Make changes to the settings."}},
        {"bEditParams", {"Редактировать настройки", "Edit settings"}},
        {"gbStep2a", {"Шаг 2a", "Step 2a"}},
        {"lStep2a",
         {"Просмотрите журналы поездок, заправок и ошибок",
          "View the logs of trips, gas stations and faults"}},
        {"bViewJournals", {"Просмотреть журналы", "View logs"}},
        {"gbStep2b", {"Шаг 2b", "Step 2b"}},
        {"lStep2b",
         {"Просмотрите записанные данные осциллографа", "View the recorded data of the oscilloscope"}},
        {"bViewOsc", {"Просмотреть данные осциллографа", "View the oscilloscope data"}},
        {"gbStep3", {"Шаг 3", "Step 3"}},
        {"lStep3",
         {"Для возможности повторного просмотра или редактирования сохраните настройки на диск.",
          "To be able to view or edit the settings again, save the settings to disk."}},
        {"bSaveParams", {"Сохранить настройки в файл на диске", "Save the settings to a file on disk"}},
        {"gbStep4", {"Шаг 4", "Step 4"}},
        {"lStep4", {"Запишите настройки в МК", "Write the settings to the device"}},
        {"bSetParams", {"Записать настройки в МК", "Write the settings to the device"}},
    };
    return captions;
}

// Only the Russian text carries \r\n breaks, three lines in all. The English text is one run, and
// the "lWarning" entry in Captions has the same words without any breaks.
BiText WarningDesign() {
    return {"Внимание! Для правильной работы программы \r\nНЕОБХОДИМО \r\nпредварительно загрузить в МК "
            "последнюю версию ПО.",
            "Attention! For the program to work correctly, you MUST first download the latest version of the "
            "software "
            "to the device."};
}

BiText CancelProcedureQuestion() {
    return {"Идёт обмен с МК. Прервать его и закрыть программу?",
            "The program is talking to the device. Stop that and close the program?"};
}

BiText SaveQuestion() {
    return {"Возможно, настройки были изменены, но не сохранены на диске. Сохранить?",
            "It is possible that the settings were changed, but not saved to disk. Save it?"};
}

BiText RecentFilesHint() {
    return {"Последние файлы настроек", "Recent settings files"};
}

BiText ClearRecentFiles() {
    return {"Очистить список", "Clear the list"};
}

BiText NoRecentFiles() {
    return {"(список пуст)", "(no files yet)"};
}

// Both languages keep exactly one %1, so a single QString::arg call with the file name fills
// either text.
BiText RecentFileMissing() {
    return {"Файл %1 не найден. Он убран из списка последних файлов.",
            "The file %1 was not found. It has been removed from the recent files."};
}

} // namespace tc::main_text
