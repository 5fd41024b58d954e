/*
 * Gives each of the 14 settings blocks, by descriptor index, a Russian and an English description,
 * and builds block names for messages from it; BlockName adds the block number in parentheses, in
 * the same language.
 */
#include "model/block_names.h"

#include <array>

#include "common/errors.h"

namespace tc {

namespace {

// By descriptor index, from the pages and viewers that edit each block. Blocks 7 and 11 are carried
// for the device and edited nowhere.
const std::array<BiText, 14> kMeanings = {{
    {"счётчики и статистика", "counters and statistics"},
    {"настройки парктроника", "parking sensor settings"},
    {"настройки бака", "fuel tank settings"},
    {"тарировка бака", "fuel tank tare table"},
    {"ТО, допсистемы и универсальный вход", "maintenance, additional systems and universal input"},
    {"поправки, источники и границы", "corrections, sources and limits"},
    {"цены и журналы поездок и заправок", "prices, trip and refuelling journals"},
    {"служебные данные МК", "device's own data"},
    {"озвучивание сообщений", "alarm announcements"},
    {"настройки дисплеев", "display settings"},
    {"протокол и опции", "protocol and options"},
    {"служебные данные МК", "device's own data"},
    {"журнал ошибок ЭБУ", "engine fault journal"},
    {"загрузка и доп. панель", "load and info panel"},
}};

} // namespace

// An index outside 0 ... 13 throws ListIndexError carrying that index, so -1 or 14 never reads
// past the table.
BiText BlockMeaning(int block) {
    if (block < 0 || block >= int(kMeanings.size())) throw ListIndexError(block);
    return kMeanings[size_t(block)];
}

QString BlockName(int block) {
    return BlockName(block, IsEnglish());
}

// Block 9 in English gives "display settings (block 9)"; the meaning and the word for block both
// follow the same flag.
QString BlockName(int block, bool english) {
    return BlockMeaning(block).text(english) + QStringLiteral(" (") +
           BiText("блок %1", "block %1").text(english).arg(block) + ')';
}

} // namespace tc
