// tripconf-cli params: the measured-parameter registry of a model, as the previews see it.
#include "catalogues/device_caps.h"
#include "catalogues/meas_params.h"
#include "cli/catalogue_args.h"
#include "cli/json_out.h"

namespace tc::cli {

namespace {
// Every field is written, including the texts and the numbers that PrepareData fills in, so
// callers see exactly what a preview uses.
JsonObject ParamJson(const TMeasParBase& p) {
    return JsonObject()
        .add("class", p.ClassName)
        .add("id", int(p.Id))
        .add("name", p.Name)
        .add("unit", p.Unit)
        .add("title", p.Title)
        .add("caption1", p.Caption1)
        .add("unit1", p.Unit1)
        .add("caption2", p.Caption2)
        .add("unit2", p.Unit2)
        .add("caption3", p.Caption3)
        .add("arrowCaption", p.ArrowCaption)
        .add("arrowUnit", p.ArrowUnit)
        .add("longCaption", p.LongCaption)
        .add("sample", int(p.Sample))
        .add("min", int(p.Min))
        .add("max", int(p.Max))
        .add("decimals", int(p.Decimals))
        .add("width", int(p.Width))
        .add("arrowMin", int(p.ArrowMin))
        .add("arrowMax", int(p.ArrowMax))
        .add("arrowKind", (long long)p.ArrowKind)
        .add("onGraph", p.OnGraph)
        .add("hasBar", p.HasBar)
        .add("hasScaleMark", p.HasScaleMark)
        .add("sampleText", p.SampleText)
        .add("minText", p.MinText)
        .add("maxText", p.MaxText);
}

int Run(const Args& args) {
    const CatalogueArgs device = ReadCatalogueArgs(args);
    // The registry depends only on the model code and the variant, so this command needs no
    // settings file.
    const TMeasParList params = CreateMeasuredParameters(DeviceCapsFor(device.modelCode, device.variant));
    JsonArray list;
    // Each parameter is prepared just before it is written, so the numbers and texts are those a
    // preview would show.
    for (const auto& p : params) {
        p->PrepareData(); // the numbers and range texts as a preview shows them
        list.add(ParamJson(*p));
    }
    // The list keeps the registry's own order.
    Out(JsonObject().add("params", list).text() + '\n');
    return 0;
}

const bool registered = Register({"params", "params --model CODE --variant V [--lang en|ru]", Run});
} // namespace

} // namespace tc::cli
