#include "form/param_names.h"

#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"

namespace tc::form {

namespace {
// Full name, name with unit, short name; a null text leaves that name as it is.
struct TNames {
    BiText name;
    BiText withUnit;
    BiText shortName;
    bool hasUnit = true;
    bool hasShort = true;
};

void Rename(TMK& model, uint8_t id, const TNames& n, bool english) {
    TMeasParBase* p = model.FindMeasuredParameter(id);
    // Where id 11 is the low-beam flag there is no temperature to rename.
    if (!p || (id == 11 && p->ClassName != QLatin1String("TTemperAir"))) return;
    p->Name = n.name.text(english);
    if (n.hasUnit) p->Title = n.withUnit.text(english);
    if (n.hasShort) p->Caption1 = n.shortName.text(english);
}

BiText AirShortName(int label) {
    switch (label) {
    case 1:
        return {"Tводы", "Twater"};
    case 2:
        return {"T дв.", "T eng."};
    default:
        return {"Tвозд", "T air"};
    }
}
} // namespace

void AdaptParameterNames(TSettingsForm& form) {
    const TFormContext& c = form.Context();
    const TDeviceCaps& caps = c.Caps();
    TMK& model = form.Session().Model();
    const bool en = c.english;

    // Parameter 11 has no unit of its own in these names: the one name serves both.
    if (caps.HasVariatorTemp)
        Rename(model, 11, {{"Твариат", "Tvariat"}, {"Твариат", "Tvariat"}, {"Твар", "Tvar"}}, en);
    else if (!caps.HasUniversalInput && !caps.IsBoat)
        Rename(model, 11, {{"Tвоздуха", "T air"}, {"Tвоздуха", "T air"}, {"Tвозд", "T air"}}, en);
    else
        Rename(
            model, 11,
            {{"Твоз/вод/дв", "Tair/wat/eng"}, {"Твоз/вод/дв", "Tair/wat/eng"}, AirShortName(c.Byte(4, 67))},
            en);

    if (caps.HasMarineSet)
        Rename(model, 9,
               {{"Запас хода", "Power res."}, {"Запас хода,км", "Power res,km"}, {"Запас Хд", "PowerRes"}},
               en);
    else
        Rename(model, 9,
               {{"Прогноз проб", "Mileage progn"},
                {"Прогноз пробега,км", "Mileage progn,km"},
                {"Прогн.Пр", "MilePrgn"}},
               en);

    if (caps.HasMarineSet)
        Rename(model, 55, {{"Тангаж", "Pitch"}, {}, {}, false, false}, en);
    else
        Rename(model, 55, {{"Дифферент", "Pitch"}, {"Дифферент,гр.", "Pitch,deg"}, {}, true, false}, en);
}

} // namespace tc::form
