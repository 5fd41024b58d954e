// tripconf-cli params: the measured-parameter registry of a model, as the previews see it.
#include "catalogues/meas_params.h"
#include "cli/cli_command.h"
#include "cli/device_args.h"
#include "cli/json_text.h"

namespace tc::cli {

namespace {
QString ParamText(const TMeasParBase& p) {
    return JsonObjectText()
        .add(QStringLiteral("class"), p.ClassName)
        .add(QStringLiteral("id"), int(p.Id))
        .add(QStringLiteral("name"), p.Name)
        .add(QStringLiteral("unit"), p.Unit)
        .add(QStringLiteral("title"), p.Title)
        .add(QStringLiteral("caption1"), p.Caption1)
        .add(QStringLiteral("unit1"), p.Unit1)
        .add(QStringLiteral("caption2"), p.Caption2)
        .add(QStringLiteral("unit2"), p.Unit2)
        .add(QStringLiteral("caption3"), p.Caption3)
        .add(QStringLiteral("arrowCaption"), p.ArrowCaption)
        .add(QStringLiteral("arrowUnit"), p.ArrowUnit)
        .add(QStringLiteral("longCaption"), p.LongCaption)
        .add(QStringLiteral("sample"), p.Sample)
        .add(QStringLiteral("min"), p.Min)
        .add(QStringLiteral("max"), p.Max)
        .add(QStringLiteral("decimals"), p.Decimals)
        .add(QStringLiteral("width"), p.Width)
        .add(QStringLiteral("arrowMin"), p.ArrowMin)
        .add(QStringLiteral("arrowMax"), p.ArrowMax)
        .add(QStringLiteral("arrowKind"), qint64(p.ArrowKind))
        .add(QStringLiteral("onGraph"), p.OnGraph)
        .add(QStringLiteral("hasBar"), p.HasBar)
        .add(QStringLiteral("hasScaleMark"), p.HasScaleMark)
        .add(QStringLiteral("sampleText"), p.SampleText)
        .add(QStringLiteral("minText"), p.MinText)
        .add(QStringLiteral("maxText"), p.MaxText)
        .text();
}

int Run(const Args& args) {
    SelectDevice(args);
    const TMeasParList params = CreateMeasuredParameters();
    QStringList items;
    for (const auto& p : params) {
        p->PrepareData(); // the numbers and range texts as a preview shows them
        items.append(ParamText(*p));
    }
    Out(JsonListDocument(QStringLiteral("params"), items));
    return 0;
}

const bool registered = Register({"params", "params --model CODE --variant V [--lang en|ru]", Run});
} // namespace

} // namespace tc::cli
