// Page "Озвуч.сообщения" (tsVoice): sound settings and the announcement kinds of the 24 alarms.
#include "form/alarm_rules.h"
#include "form/page_tables.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {
// The announcement kinds. An alarm radio's index 0..4 picks one of these letters.
const BiText kKinds[] = {{"О", "O"}, {"Н", "N"}, {"Б", "B"}, {"М", "M"}, {"Г", "V"}};
// rgSayHelloMode's choices, in the index order its byte at block 9 offset 361 holds.
const BiText kHello[] = {{"Вкл.", "On"}, {"Раз в сутки", "Once a day"}, {"Откл.", "Off"}};

// One alarm group; `part` First on a single-group row stores the index in both fields.
TRow Group(const char* name, const BiText& caption, int n, TAlarmPart part) {
    // Every alarm radio commits when focus leaves it and greys out the kinds that
    // AlarmDisabledItems returns. `n` is the alarm number 0..23. `part` chooses which of the
    // alarm's two fields Alarm(n, part) edits.
    return Radio(name, caption, Alarm(n, part), kKinds)
        .CommitOn(TCommit::OnExit)
        .DisabledItems(AlarmDisabledItems);
}
// A single-radio alarm uses TAlarmPart::Both, so its one index reaches both fields. Alarms 6, 9,
// 12..16 and 21 are only ever single. Alarm 17 is single as the particulate-filter row but a pair
// as the water-in-fuel rows.
TRow First(const char* name, const BiText& caption, int n) {
    return Group(name, caption, n, TAlarmPart::Both);
}
// The _F half of a two-radio alarm. It is stored through StoreAlarmPair instead of a plain write.
TRow PairF(const char* name, const BiText& caption, int n) {
    return Group(name, caption, n, TAlarmPart::First).StoredBy(StoreAlarmPair);
}
// The _N half, also stored through StoreAlarmPair, so both halves of one alarm take the same store
// path.
TRow PairN(const char* name, const BiText& caption, int n) {
    return Group(name, caption, n, TAlarmPart::Second).StoredBy(StoreAlarmPair);
}
} // namespace

// The sound rows bind to block 9 bytes 361..374, except the speeding thinning at block 8 byte 35.
// Going by their captions, a period of 4 means off and a thinning of -1 has its own meaning. Alarm
// rows follow in alarm order 0..23. Alarm 17 is shared: the particulate-filter row and the
// water-in-fuel pair all go through StoreAlarm17 but are shown under different rules. Alarm 23
// goes through StoreAlarm23. Rows with an empty caption get their text from CaptionFrom.
std::span<const TRow> VoiceRows() {
    // clang-format off
    static const TRow rows[] = {
        Spin("seSoundVolume", {"Громкость", "Sound volume"}, Int(I8(9, 362)), Limits(0, 8))
            .Shown(shown::Voice),
        Radio("rgFlagSound", {"Откл.звук", "Sound off"}, Item(U8(9, 363)))
            .ItemsFrom(SoundOffItems),
        Radio("rgSayHelloMode", {"Произносить \"Здравствуйте\"", "Say \"Hello\""}, Item(U8(9, 361)), kHello)
            .Shown(shown::Voice),
        Spin("seSayParamPeriod", {"Период автоповтора озвуч. параметров  (4=откл)",
                                  "Period of auto.rep. of the sound of parameters (4=Off)"}, Int(I8(9, 367)), Limits(4, 99))
            .Shown(shown::Voice),
        Spin("seAlarmVelSecNoSayMax", {"Прореживание сообщений о превыш. скорости, мин (-1=П) ",
                                       "Thinning out reports of speeding(-1=N)"}, Int(I8(8, 35)), Limits(-1, 99)),
        Spin("seSayEconomPeriod", {"Эконометр период", "Econometer period"}, Int(I8(9, 366)), Limits(1, 20)),
        Check("cbSoundKeys", {"Вкл. звук при нажатии кнопок", "Sound on when key pressed"}, Flag(9, 373)),
        Check("cbSoundLock", {"Вкл. звук при включении замка зажигания", "Sound on when lock on"}, Flag(9, 374)),

        PairF("rgapUAccHigh_F", {"Высокое U АКБ", "High batt.volt."}, 0),
        PairN("rgapUAccHigh_N", {"Высокое U АКБ", "High batt.volt."}, 0),
        PairF("rgapUAccLow_F", {"Низкое U АКБ", "Low batt.volt."}, 1),
        PairN("rgapUAccLow_N", {"Низкое U АКБ", "Low batt.volt."}, 1),
        PairF("rgapVel_F", {"Превыш.скорость", "High speed"}, 2),
        PairN("rgapVel_N", {"Превыш.скорость", "High speed"}, 2),
        PairF("rgapRev_F", {"Превыш.обороты", "High eng.speed"}, 3),
        PairN("rgapRev_N", {"Превыш.обороты", "High eng.speed"}, 3),
        PairF("rgapTank_F", {"Остаток бака", "Fuel rem."}, 4),
        PairN("rgapTank_N", {"Остаток бака", "Fuel rem."}, 4),
        PairF("rgapHolo_F", {"Гололед", "Glaze ice"}, 5).Shown(shown::Glaze),
        PairN("rgapHolo_N", {"Гололед", "Glaze ice"}, 5).Shown(shown::Glaze),
        First("rgapTO_F", {"Выполнить ТО", "Make TS"}, 6),
        PairF("rgap100_F", {"Разгон", "Acceleration"}, 7).Shown(shown::Braking),
        PairN("rgap100_N", {"Разгон", "Acceleration"}, 7).Shown(shown::Braking),
        PairF("rgap100Down_F", {"Торможение", "Brakihg"}, 8).Shown(shown::Braking),
        PairN("rgap100Down_N", {"Торможение", "Brakihg"}, 8).Shown(shown::Braking),
        First("rgapError_F", {"Неисправность", "Fault"}, 9).Shown(shown::Faults),
        PairF("rgapLiqTempHigh_F", {"", ""}, 10).CaptionFrom(CoolantAlarmCaption).Shown(shown::CoolantLimit),
        PairN("rgapLiqTempHigh_N", {"", ""}, 10).CaptionFrom(CoolantAlarmCaption).Shown(shown::CoolantLimit),
        PairF("rgapEconom_F", {"Эконометр", "Econometer"}, 11),
        PairN("rgapEconom_N", {"Эконометр", "Econometer"}, 11),
        First("rgapGabar_F", {"Габариты", "PArk.lights"}, 12).Shown(shown::SideLightsAlarm),
        First("rgapTankFull_F", {"Полный бак", "Full tank"}, 13),
        First("rgapInjTime_F", {"%Впрыск/расход", "%Inj/Exp"}, 14),
        First("rgapLiqTempReady_F", {"Прогрев ДВС", "Eng.heat."}, 15).Shown(shown::CoolantTemp),
        First("rgapLights_F", {"Ближн.Свет", "Low beam"}, 16).Shown(shown::SideLightsAlarm),
        First("rgapSFilter_F", {"Сажевый фильтр", "Diesel filter"}, 17)
            .Shown(shown::ParticulateFilter).StoredBy(StoreAlarm17),
        Group("rgapWaterInFuel_F", {"", ""}, 17, TAlarmPart::First)
            .CaptionFrom(WaterAlarmCaption).Shown(shown::WaterInFuel).StoredBy(StoreAlarm17),
        Group("rgapWaterInFuel_N", {"", ""}, 17, TAlarmPart::Second)
            .CaptionFrom(WaterAlarmCaption).Shown(shown::WaterInFuel).StoredBy(StoreAlarm17),
        PairF("rgapHVBTemperHigh_F", {"Перегрев ВВБ", "HVB overheat"}, 18).Shown(shown::Hybrid),
        PairN("rgapHVBTemperHigh_N", {"Перегрев ВВБ", "HVB overheat"}, 18).Shown(shown::Hybrid),
        PairF("rgapTemperOilAKPPHigh_F", {"Перегрев АКПП", "AT overheat"}, 19).Shown(shown::GearboxOil),
        PairN("rgapTemperOilAKPPHigh_N", {"Перегрев АКПП", "AT overheat"}, 19).Shown(shown::GearboxOil),
        PairF("rgapTemperOilEngHigh_F", {"Перегрев масла ДВС", "Eng.overheat"}, 20).Shown(shown::EngineOil),
        PairN("rgapTemperOilEngHigh_N", {"Перегрев масла ДВС", "Eng.overheat"}, 20).Shown(shown::EngineOil),
        First("rgapCVTFDeterior_F", {"Износ масла АКПП", "AT iol deter."}, 21).Shown(shown::GearboxWearAlarm),
        PairF("rgapRetarderOilTemperHigh_F", {"", ""}, 22).CaptionFrom(RetarderAlarmCaption).Shown(shown::RetarderOil),
        PairN("rgapRetarderOilTemperHigh_N", {"", ""}, 22).CaptionFrom(RetarderAlarmCaption).Shown(shown::RetarderOil),
        PairF("rgapInvTemperHigh_F", {"", ""}, 23)
            .CaptionFrom(InverterAlarmCaption).Shown(shown::InverterOrTrim).StoredBy(StoreAlarm23),
        PairN("rgapInvTemperHigh_N", {"", ""}, 23)
            .CaptionFrom(InverterAlarmCaption).Shown(shown::InverterOrTrim).StoredBy(StoreAlarm23),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
